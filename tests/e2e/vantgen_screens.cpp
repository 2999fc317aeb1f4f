#include "tests/e2e/vantgen_screens.h"

#include <array>

namespace vantori::e2e {
namespace {

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const std::string kBlankInside(78, ' ');

// The words of each bar item where its highlight text puts them.
struct BarWords {
  BarItem item;
  int col;
  int length;
};
constexpr std::array<BarWords, 3> kBarWords = {{
    {BarItem::kMenus, 12, 5},   // "  MENUS" from column 10
    {BarItem::kTools, 32, 5},   // "  TOOLS" from column 30
    {BarItem::kExit, 53, 12},   // "   EXIT Vantori" from column 50
}};

// The pull-down's entries, rows 4-9 from column 5.
constexpr std::array<std::string_view, 6> kPullDownEntries = {
    "ALTERNATE KEY MENUS", "FUNCTION KEY MENUS",  "HORIZONTAL BAR MENUS",
    "NUMBER CHOICE MENUS", "VERTICAL BAR MENUS",  "Vantori MAIN MENU",
};

}  // namespace

bool IsBrightWhiteOn(const Cell& cell, int ansi_background) {
  const bool bright_white = cell.fg == 15 || (cell.fg == kAnsiWhite && cell.bold);
  return bright_white && cell.bg == ansi_background && !cell.reverse;
}

bool SpanIsBrightWhiteOn(const Screen& screen, int row, int col, int length,
                         int ansi_background) {
  for (int c = col; c < col + length; ++c) {
    if (!IsBrightWhiteOn(screen.At(row, c), ansi_background)) return false;
  }
  return true;
}

bool ShowsHint(const Screen& screen, std::string_view message, int col) {
  return screen.Text(23, col, static_cast<int>(message.size())) == message &&
         SpanIsBrightWhiteOn(screen, 23, col, static_cast<int>(message.size()), kAnsiRed);
}

BarItem HighlightedBarItem(const Screen& screen) {
  BarItem found = BarItem::kNone;
  for (const auto& words : kBarWords) {
    if (SpanIsBrightWhiteOn(screen, 2, words.col, words.length, kAnsiRed)) {
      if (found != BarItem::kNone) return BarItem::kSeveral;
      found = words.item;
    } else if (!SpanIsBrightWhiteOn(screen, 2, words.col, words.length, kAnsiBlue)) {
      // Half red, half blue, or some other colour: no clean highlight.
      return BarItem::kSeveral;
    }
  }
  return found;
}

BarItem BarItemAt(int position) {
  switch (position) {
    case 10: return BarItem::kMenus;
    case 30: return BarItem::kTools;
    case 50: return BarItem::kExit;
    default: return BarItem::kNone;
  }
}

std::string ToString(BarItem item) {
  switch (item) {
    case BarItem::kNone: return "no item";
    case BarItem::kMenus: return "MENUS";
    case BarItem::kTools: return "TOOLS";
    case BarItem::kExit: return "EXIT";
    case BarItem::kSeveral: return "several items";
  }
  return "?";
}

bool ShowsTitleScreen(const Screen& screen) {
  const std::string separator = "╟" + Repeat("─", 78) + "╢";
  if (screen.Row(1) != "╔" + Repeat("═", 78) + "╗") return false;
  if (screen.Row(25) != "╚" + Repeat("═", 78) + "╝") return false;
  if (screen.Row(3) != separator || screen.Row(21) != separator) return false;
  const std::string bar = screen.Row(2);
  if (!bar.starts_with("║") || !bar.ends_with("║") || bar.find("MENUS") == std::string::npos ||
      bar.find("TOOLS") == std::string::npos || bar.find("EXIT Vantori") == std::string::npos) {
    return false;
  }
  // Rows that nothing but the frame covers.
  for (int row : {4, 5, 17, 22, 24}) {
    if (screen.Text(row, 2, 78) != kBlankInside) return false;
  }
  // The banner: block letters on rows 7-13, row 6's line again on 14-16.
  for (int row = 7; row <= 13; ++row) {
    if (screen.Text(row, 3, 76).find("█") == std::string::npos) return false;
  }
  for (int row = 14; row <= 16; ++row) {
    if (screen.Text(row, 3, 76) != screen.Text(6, 3, 76)) return false;
  }
  return screen.Text(18, 40, 38) == " VERSION 1.6 FOR QUICKBASIC AND QBASIC" &&
         screen.Text(19, 48, 18) == "KESTRAVEN SOFTWARE" &&
         ShowsHint(screen, kHintLeftRight, 6) && IsBrightWhiteOn(screen.At(1, 1), kAnsiBlue) &&
         IsBrightWhiteOn(screen.At(18, 41), kAnsiBlue);
}

bool ShowsPullDown(const Screen& screen, int row) {
  for (int r = 4; r <= 9; ++r) {
    const std::string_view entry = kPullDownEntries[r - 4];
    if (screen.Text(r, 5, static_cast<int>(entry.size())) != entry) return false;
    const Cell& cell = screen.At(r, 5);
    if (r == row) {
      if (!SpanIsBrightWhiteOn(screen, r, 3, 25, kAnsiMagenta)) return false;
    } else if (!(cell.fg == kAnsiBlack && cell.bg == kAnsiWhite)) {
      return false;
    }
  }
  return ShowsHint(screen, kHintUpDown, 8);
}

bool ShowsVerticalChooser(const Screen& screen, int row) {
  for (int r = 5; r <= 13; ++r) {
    const std::string entry = r <= 12 ? "Vertical bar ══  " + std::to_string(r - 3) +
                                            " menu entries"
                                      : "Return to Vantori main menu    ";
    if (screen.Text(r, 22, 31) != entry) return false;
    if (!SpanIsBrightWhiteOn(screen, r, 21, 34, r == row ? kAnsiBlue : kAnsiMagenta)) {
      return false;
    }
  }
  return ShowsHint(screen, kHintUpDown, 8);
}

bool ShowsNumbersChooser(const Screen& screen) {
  return screen.Text(4, 26, 25) == "  2 = two numbers entries" &&
         screen.Text(11, 26, 26) == "  9 = nine numbers entries" &&
         screen.Text(12, 26, 30) == "  0 = return to Vantori menu  " &&
         ShowsHint(screen, kHintNumber, 17);
}

bool ShowsFunctionKeyChooser(const Screen& screen) {
  return screen.Text(13, 17, 55) ==
             "│ F 2 │ F 3 │ F 4 │ F 5 │ F 6 │ F 7 │ F 8 │ F 9 │ F10 │" &&
         screen.Text(16, 17, 55) ==
             "│  2  │  3  │  4  │  5  │  6  │  7  │  8  │  9  │MAIN │" &&
         ShowsHint(screen, kHintFunctionKey, 14);
}

bool ShowsHorizontalChooser(const Screen& screen, int position) {
  // A highlight moves its item's words one column left, so only MAIN MENU,
  // whose highlight lines up with it, is read at a fixed place.
  if (screen.Row(15).find("7 ENTRIES") == std::string::npos || screen.Text(15, 70, 9) != "MAIN MENU" ||
      !ShowsHint(screen, kHintLeftRight, 6)) {
    return false;
  }
  // Only the highlighted item is red; the rest of the bar is green.
  for (int col = 3; col <= 69; col += 11) {
    const int background = col == position ? kAnsiRed : kAnsiGreen;
    if (!SpanIsBrightWhiteOn(screen, 15, col + 1, 9, background)) return false;
  }
  return true;
}

EntryField EntryFieldOf(EntryKind kind) {
  switch (kind) {
    case EntryKind::kVertical: return {16, 27, 35};
    case EntryKind::kNumbers: return {14, 30, 38};
    case EntryKind::kFunctionKey: return {19, 33, 41};
    case EntryKind::kHorizontal: return {17, 30, 38};
  }
  return {};
}

std::string EntryLabel(int entry) { return "ENTRY " + std::to_string(entry) + ".............."; }

bool ShowsEntryPrompt(const Screen& screen, EntryKind kind, int entry) {
  const EntryField field = EntryFieldOf(kind);
  // The input's prompt, one blank, covers the first of the label's dots.
  std::string shown = EntryLabel(entry);
  shown[static_cast<std::size_t>(field.text_col - 1 - field.label_col)] = ' ';
  return screen.Text(field.row, field.label_col, static_cast<int>(shown.size())) == shown &&
         ShowsHint(screen, kHintTypeEntry, 17);
}

int AltAnswerCol(AltQuestion question) {
  switch (question) {
    case AltQuestion::kCount: return 57;
    case AltQuestion::kEntry: return 46;
    case AltQuestion::kShownAt: return 60;
    case AltQuestion::kKeyAt: return 67;
  }
  return 0;
}

bool ShowsAltKeyQuestion(const Screen& screen, AltQuestion question, int entry) {
  if (screen.Text(13, 17, 53) != "║ E   H ║            Letter Q locked out            ║" ||
      !IsBrightWhiteOn(screen.At(11, 31), kAnsiBlue) || !ShowsHint(screen, kHintTypeEntry, 17)) {
    return false;
  }
  const std::string number = std::to_string(entry);
  // Each question leaves its answer field blank until something is typed.
  const int answer = AltAnswerCol(question);
  if (screen.Text(20, answer - 1, 2) != (question == AltQuestion::kEntry ? " ." : "  ")) return false;
  switch (question) {
    case AltQuestion::kCount:
      return screen.Text(20, 35, 21) == "ALT KEY ENTRIES (2-7)";
    case AltQuestion::kEntry:
      return screen.Text(20, 38, 8) == "ENTRY " + number + " ";
    case AltQuestion::kShownAt:
      // The panel has the positions of the entries before this one only.
      return screen.Text(20, 30, 29) == "PICK A NUMBER TO SET HOT KEY " &&
             screen.Text(13 + entry, 22, 3) == "   " &&
             (entry == 1 || screen.Text(12 + entry, 22, 3) != "   ");
    case AltQuestion::kKeyAt:
      return screen.Text(20, 28, 38) == "RE-TYPE HOT LETTER NUMBER FOR ENTRY " + number + ":";
  }
  return false;
}

bool ShowsSaveChooser(const Screen& screen, int row) {
  const int other = row == 19 ? 21 : 19;
  return screen.Row(19).find("SAVE TO KORBELIN.BAS") != std::string::npos &&
         screen.Row(21).find("RETURN TO MAIN MENU") != std::string::npos &&
         IsBrightWhiteOn(screen.At(row, 30), kAnsiBlue) &&
         !IsBrightWhiteOn(screen.At(other, 31), kAnsiBlue) && ShowsHint(screen, kHintUpDown, 8);
}

bool ShowsClosingScreen(const Screen& screen) {
  const std::string stars(80, '*');
  return screen.Row(1) == Repeat("█", 80) && screen.Row(10) == stars &&
         screen.Row(16) == stars && screen.Text(20, 29, 18) == "KESTRAVEN SOFTWARE" &&
         IsBrightWhiteOn(screen.At(20, 29), kAnsiRed);
}

std::string WithCapsLock(std::string_view typed) {
  std::string arrived(typed);
  for (char& c : arrived) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return arrived;
}

}  // namespace vantori::e2e
