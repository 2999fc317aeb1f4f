// The alternate-key emitter: KORBELIN.BAS opened first, then on the
// hot-letter grid the count, the entries, and twice a hot-letter position per
// entry; then the SUB AltKeyMenu written and the file closed.
#include <array>
#include <string>
#include <string_view>

#include "console/screen/cp437.h"
#include "console/pc/direct_screen.h"
#include "console/pc/dos.h"
#include "emitters/alt_key_menu_text.h"
#include "emitters/emitters.h"
#include "emitters/generated_file.h"
#include "emitters/generated_line.h"
#include "generator/hint_line.h"

namespace vantori {
namespace {

constexpr int kGridAttr = 79;  // bright white on red
constexpr int kMarkAttr = 31;  // bright white on blue: a letter taken, the entry's characters
constexpr int kQuestionRow = 20;
constexpr int kGridRightInside = 68;  // the last column inside the grid's frame

// Rows 8-21 from column 17. Letter cells on rows 9 and 11 start at columns
// 18, 22, ... 66; the number grid's cells (row 15 the digits, row 17 the
// entry's characters) at 30, 34, ... 62; rows 14-20 of the left panel take
// the chosen positions at column 22.
constexpr std::array<std::string_view, 14> kGrid = {
    "╔═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╦═══╗",
    "║ A ║ B ║ C ║ D ║ E ║ F ║ G ║ H ║ I ║ J ║ K ║ L ║ M ║",
    "╠═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╬═══╣",
    "║ N ║ O ║ P ║ Q ║ R ║ S ║ T ║ U ║ V ║ W ║ X ║ Y ║ Z ║",
    "╠═══╩═══╬═══╩═══╩═══╩═══╩═══╩═══╩═══╩═══╩═══╩═══╩═══╣",
    "║ E   H ║            Letter Q locked out            ║",
    "║ 1 =   ║   ┌───┬───┬───┬───┬───┬───┬───┬───┬───┐   ║",
    "║ 2 =   ║   │ 1 │ 2 │ 3 │ 4 │ 5 │ 6 │ 7 │ 8 │ 9 │   ║",
    "║ 3 =   ║   ├───┼───┼───┼───┼───┼───┼───┼───┼───┤   ║",
    "║ 4 =   ║   │   │   │   │   │   │   │   │   │   │   ║",
    "║ 5 =   ║   └───┴───┴───┴───┴───┴───┴───┴───┴───┘   ║",
    "║ 6 =   ╠═══════════════════════════════════════════╣",
    "║ 7 =   ║         ALT KEY ENTRIES (2-7)             ║",
    "╚═══════╩═══════════════════════════════════════════╝",
};
constexpr int kGridTop = 8;
constexpr int kGridLeft = 17;
constexpr std::string_view kEmptyCharacterRow = "│   │   │   │   │   │   │   │   │   │";

void DrawGrid(TextScreen& s) {
  for (int i = 0; i < static_cast<int>(kGrid.size()); ++i) {
    PrintAt(s, Cp437FromUtf8(kGrid[i]), kGridTop + i, kGridLeft, kGridAttr);
  }
  PrintAt(s, " Q ", 11, 30, kMarkAttr);  // Alt+Q is the menu's Quit key
}

// Marks the letter's cell as taken; a small letter marks its capital.
void MarkLetter(TextScreen& s, char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  const std::string cell = std::string(" ") + letter + " ";
  if (letter >= 'A' && letter <= 'M') PrintAt(s, cell, 9, 18 + 4 * (letter - 'A'), kMarkAttr);
  else if (letter >= 'N' && letter <= 'Z') PrintAt(s, cell, 11, 18 + 4 * (letter - 'N'), kMarkAttr);
}

// What an edit offers: the old entries and positions, each question's
// line starting with its old answer as if typed.
struct OldAnswers {
  const EntryList& entries;
  const HotPositions& shown_at;
  const HotPositions& key_at;
};

// The position as it was typed; nothing when no old answer is offered.
std::string OfferedPosition(const HotPositions* positions, int i) {
  return positions ? IntToText((*positions)[i]) : "";
}

// Reads a number with the input's blank at (20, col). An answer that `fits`
// refuses plays tune 7, is blanked, and the question is asked again there;
// `offered` stands in the first answer's line only.
template <typename Fits>
int AskNumber(Vantgen& v, int col, Fits fits, const std::string& offered = "") {
  for (std::string offer = offered;; offer.clear()) {
    v.con.Locate(kQuestionRow, col);
    const int answer = v.con.ReadInteger(-32768, 32767, offer);
    if (fits(answer)) return answer;
    PlayTune(v.con, 7);
    ClearRect(v.screen, kQuestionRow, col, kQuestionRow, kGridRightInside, kGridAttr);
  }
}

// Only counts the menu has columns for; more than nine entries could not
// even be kept.
int AskCount(Vantgen& v) {
  v.con.SetColor(15, 4);
  return AskNumber(v, 56, [](int n) { return n >= 2 && n <= 7; });
}

// A position that names a letter of the entry, other than Q, in the first
// nine characters.
int AskHotPosition(Vantgen& v, int col, const std::string& entry, const std::string& offered) {
  return AskNumber(v, col, [&entry](int k) { return IsHotLetterPosition(entry, k); }, offered);
}

std::string ReadEntry(Vantgen& v, int i, const std::string& offered) {
  PrintAt(v.screen, "ENTRY " + IntToText(i) + std::string(10, '.'), kQuestionRow, 38, kGridAttr);
  v.con.Locate(kQuestionRow, 45);
  v.con.SetColor(15, 4);
  return v.con.ReadLine(offered);
}

void RefuseEntry(Vantgen& v) {
  PlayTune(v.con, 7);
  ClearRect(v.screen, kQuestionRow, 30, kQuestionRow, 63, kGridAttr);
}

// An entry longer than the nine cells of the number grid is refused once
// (tune 7, no message); the retyped text is taken whatever its length. An
// entry with no letter that could be its hot letter (empty, only digits, Q
// and signs) would leave no answer to the position questions, so it is
// refused the same way until it has one. An entry holding a double quote,
// which no BASIC string constant can hold, is refused every time it is
// typed, with hint 7 shown until the retype has paused. In an edit each
// line starts with the old entry, and a refused text is offered again for
// change.
void AskEntries(Vantgen& v, int n, const EntryList* offered) {
  auto again = [&](int i) { return offered ? v.entries[i] : std::string(); };
  auto refuse_quotes = [&](int i) {
    while (!FitsStringConstant(v.entries[i])) {
      RefuseEntry(v);
      ShowHint(v.screen, kQuoteHint, kQuoteHintCol);
      v.entries[i] = ReadEntry(v, i, again(i));
      v.con.Pause(1);
      ShowHint(v.screen, 5, 17);
    }
  };
  for (int i = 1; i <= n; ++i) {
    v.entries[i] = ReadEntry(v, i, offered ? (*offered)[i] : "");
    refuse_quotes(i);
    if (TextLength(v.entries[i]) > 9) {
      RefuseEntry(v);
      v.entries[i] = ReadEntry(v, i, again(i));
      v.con.Pause(1);
      ShowHint(v.screen, 5, 17);
      refuse_quotes(i);
    }
    while (!HasHotLetter(v.entries[i])) {
      RefuseEntry(v);
      v.entries[i] = ReadEntry(v, i, again(i));
      refuse_quotes(i);
    }
  }
}

// First pass: the entry's characters in the number grid, the position, the
// letter marked as taken and the position in the left panel.
int AskShownPosition(Vantgen& v, int i, const std::string& offered) {
  TextScreen& s = v.screen;
  const std::string& entry = v.entries[i];
  for (int p = 1; p <= 9; ++p) PrintAt(s, " " + SubText(entry, p, 1) + " ", 17, 30 + 4 * (p - 1), kMarkAttr);
  PrintAt(s, "PICK A NUMBER TO SET HOT KEY ", kQuestionRow, 30, kGridAttr);
  PrintAt(s, "  ", kQuestionRow, 59, kGridAttr);
  v.con.SetColor(15, 4);
  const int k = AskHotPosition(v, 59, entry, offered);
  MarkLetter(s, entry[static_cast<std::size_t>(k - 1)]);
  v.con.Locate(i + 13, 22);
  v.con.PrintItem(k);
  v.con.EndLine();
  return k;
}

// Second pass: every position is asked again; these choose the keys.
int AskKeyPosition(Vantgen& v, int i, const std::string& offered) {
  PrintAt(v.screen, "RE-TYPE HOT LETTER NUMBER FOR ENTRY " + IntToText(i) + ":", kQuestionRow, 28, kGridAttr);
  const int k = AskHotPosition(v, 66, v.entries[i], offered);
  PrintAt(v.screen, "  ", kQuestionRow, 66, kGridAttr);
  return k;
}

char KeyLetter(const Vantgen& v, const HotPositions& key_at, int i) {
  const char letter = v.entries[i][static_cast<std::size_t>(key_at[i] - 1)];
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// Entry i on the Alt key of an earlier entry can never be chosen. The
// answer is taken, as it always was, but the hint line says so, naming both
// entries and the key.
void WarnOfSharedKey(Vantgen& v, const HotPositions& key_at, int i) {
  const char letter = KeyLetter(v, key_at, i);
  for (int j = 1; j < i; ++j) {
    if (KeyLetter(v, key_at, j) != letter) continue;
    ShowHintText(v.screen, " ENTRY " + IntToText(j) + " (" + v.entries[j] + ") AND ENTRY " + IntToText(i) + " (" +
                               v.entries[i] + ") BOTH USE ALT+" + std::string(1, letter) + " ");
    return;
  }
}

// The whole flow; an edit (`old`) knows the count and offers its answers.
Next AskAndWrite(Vantgen& v, const SaveTarget& target, int old_count, const OldAnswers* old) {
  // Opened before any question, so a file that cannot be written stops the
  // program before anything is typed. The old file stays until the close.
  v.con.OpenOutput(target.file);
  TextScreen& s = v.screen;
  DrawGrid(s);
  ShowHint(s, 5, 17);

  const int n = old ? old_count : AskCount(v);
  ClearRect(s, kQuestionRow, 30, kQuestionRow, 63, kGridAttr);
  AskEntries(v, n, old ? &old->entries : nullptr);

  HotPositions shown_at{};
  for (int i = 1; i <= n; ++i) {
    shown_at[i] = AskShownPosition(v, i, OfferedPosition(old ? &old->shown_at : nullptr, i));
  }
  PrintAt(s, Cp437FromUtf8(kEmptyCharacterRow), 17, 29, kGridAttr);
  PrintAt(s, std::string(38, ' '), kQuestionRow, 29, kGridAttr);

  HotPositions key_at{};
  for (int i = 1; i <= n; ++i) {
    key_at[i] = AskKeyPosition(v, i, OfferedPosition(old ? &old->key_at : nullptr, i));
    WarnOfSharedKey(v, key_at, i);
  }

  return WriteGeneratedFile(v, AltKeyMenuText(v.entries, n, shown_at, key_at), target);
}

}  // namespace

Next EmitAltKeyMenu(Vantgen& v) { return AskAndWrite(v, SaveTarget{}, 0, nullptr); }

Next EditAltKeyMenu(Vantgen& v, int n, const EntryList& old, const HotPositions& shown_at,
                    const HotPositions& key_at, const SaveTarget& target) {
  const OldAnswers answers{old, shown_at, key_at};
  return AskAndWrite(v, target, n, &answers);
}

}  // namespace vantori
