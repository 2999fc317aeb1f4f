// The closing screen: a verse, the maker's banner and address, then the end.
#include <array>
#include <string>
#include <string_view>

#include "console/screen/cp437.h"
#include "console/pc/direct_screen.h"
#include "generator/vantgen.h"

namespace vantori {
namespace {

// The maker's name in block letters, columns 1-80.
constexpr std::array<std::string_view, 5> kMakerBanner = {
    "    ██   ██ ███████  ██████ ███████ ██████   █████  ██   ██ ███████ ██   ██     ",
    "    ██  ██  ██      ██        ██    ██   ██ ██   ██ ██   ██ ██      ███  ██     ",
    "    █████   █████    █████    ██    ██████  ███████ ██   ██ █████   ██ █ ██     ",
    "    ██  ██  ██           ██   ██    ██  ██  ██   ██  ██ ██  ██      ██  ███     ",
    "    ▀▀   ▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀    ▀▀    ▀▀   ▀▀ ▀▀   ▀▀   ▀▀▀   ▀▀▀▀▀▀▀ ▀▀   ▀▀     ",
};

struct VerseRow {
  int row;
  std::string_view text;  // 41 characters, columns 21-61
};
constexpr std::array<VerseRow, 5> kVerse = {{
    {3, "                                         "},
    {4, "     For God so loved the world that He  "},
    {5, " gave His only Son . . .                 "},
    {6, "                        JOHN 3:16        "},
    {7, "                                         "},
}};

// A full-width row: 28 blanks, the text, blanks to column 80.
std::string FullRow(std::string_view text) {
  std::string row(28, ' ');
  row += text;
  row.resize(80, ' ');
  return row;
}

}  // namespace

Next ExitScreen(Vantgen& v) {
  TextScreen& s = v.screen;
  FillRect(s, 1, 1, 25, 80, 15, 219, -1);
  for (const auto& line : kVerse) PrintAt(s, line.text, line.row, 21, 79);
  const std::string stars(80, '*');
  PrintAt(s, stars, 10, 1, 31);
  for (int i = 0; i < 5; ++i) PrintAt(s, Cp437FromUtf8(kMakerBanner[i]), 11 + i, 1, 31);
  PrintAt(s, stars, 16, 1, 31);
  PrintAt(s, FullRow("KESTRAVEN SOFTWARE"), 20, 1, 79);
  PrintAt(s, FullRow("P.O. BOX 2718"), 21, 1, 59);
  PrintAt(s, FullRow("FENWICK HOLLOW ND 58999"), 22, 1, 31);
  // Keys typed from here on end the pause but are left for whatever runs
  // after vantgen, and arrive as it expects them.
  v.con.terminal().LeaveKeysToTheNextProgram();
  v.con.Pause(15);
  ClearRect(s, 1, 1, 25, 80, 0);
  CapsLockOff(v.con);
  v.con.StopProgram();
}

}  // namespace vantori
