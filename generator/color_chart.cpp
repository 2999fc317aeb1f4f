// The colour chart: the fifteen colour numbers as swatches, then a try-out
// of a foreground and background pair on a small sample box.
#include <array>
#include <string>
#include <string_view>

#include "console/screen/cp437.h"
#include "console/pc/direct_screen.h"
#include "generator/menu_key.h"
#include "generator/tools_screens.h"
#include "generator/vantgen.h"

namespace vantori {
namespace {

constexpr int kChartAttr = 15;  // bright white on black
constexpr int kChartCol = 27;

constexpr std::string_view kTopLine = "┌─────────┬─────────┬─────────┬─────────┬─────────┐";
constexpr std::string_view kEmptyCells = "│         │         │         │         │         │";
constexpr std::string_view kMiddleLine = "├─────────┼─────────┼─────────┼─────────┼─────────┤";

struct ChartRow {
  int row;
  std::string_view text;  // 51 characters, columns 27-77
};
constexpr std::array<ChartRow, 14> kChartRows = {{
    {11, kTopLine},
    {12, "│    1    │    2    │    3    │    4    │    5    │"},
    {13, kEmptyCells},
    {14, kMiddleLine},
    {15, "│    6    │    7    │    8    │    9    │   10    │"},
    {16, kEmptyCells},
    {17, kMiddleLine},
    {18, "│   11    │   12    │   13    │   14    │   15    │"},
    {19, kEmptyCells},
    {20, "├─────────┴─────────┴─────────┴─────────┴─────────┤"},
    {21, "│TYPE color NUMBER                                │"},
    {22, "│FOREGROUND color                                 │"},
    {23, "│BACKGROUND color                                 │"},
    {24, "└─────────────────────────────────────────────────┘"},
}};

// Swatch rows for colours 1-5, 6-10 and 11-15; the columns of the five cells.
constexpr std::array<int, 3> kSwatchRows = {13, 16, 19};
constexpr std::array<int, 5> kSwatchCols = {28, 38, 48, 58, 68};

// The sample box, printed at column 48 in the chosen colours.
constexpr std::array<std::string_view, 3> kSampleBox = {
    "┌──────────────────────────┐",
    "│ {1} REPEAT {2} MAIN MENU │",
    "└──────────────────────────┘",
};

void DrawChart(TextScreen& s) {
  ClearRect(s, 11, 25, 24, 79, 0);
  for (const auto& line : kChartRows) PrintAt(s, Cp437FromUtf8(line.text), line.row, kChartCol, kChartAttr);
  const std::string swatch(9, static_cast<char>(219));  // █
  int colour = 1;
  for (int row : kSwatchRows) {
    for (int col : kSwatchCols) PrintAt(s, swatch, row, col, colour++);
  }
}

}  // namespace

Next ColorChart(Vantgen& v) {
  Console& con = v.con;
  DrawChart(v.screen);

  con.Locate(22, 44);
  con.SetColor(15, 0);
  // The colour service stops the program with "Illegal function call" outside
  // foregrounds 0-31 and backgrounds 0-15; here such a number is a typing
  // slip and gets "Redo from start", as a non-number does.
  const int foreground = con.ReadInteger(0, 31);
  con.Locate(23, 44);
  const int background = con.ReadInteger(0, 15);

  con.SetColor(foreground, background);
  for (int i = 0; i < 3; ++i) {
    con.Locate(21 + i, 48);
    con.PrintItem(Cp437FromUtf8(kSampleBox[i]));
    con.EndLine();
  }

  for (;;) {
    switch (ReadMenuKey(con)) {
      case '1': return Go(ColorChart);
      case '2': return Go(MainMenu);
      default: break;
    }
  }
}

}  // namespace vantori
