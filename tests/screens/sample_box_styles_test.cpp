// The box styles of the three boxed samples: each menu routine called with
// styles 1 to 5 (its main program uses one of them) draws that style's top
// line, bottom line and sides around its entries.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/screens/sample_fixture.h"

namespace vantori {
namespace {

struct Style {
  int number;
  std::string side, top, bottom;
};
const Style kStyles[] = {
    {1, "│", "┌───────────────────────┐", "└───────────────────────┘"},
    {2, "║", "╔═══════════════════════╗", "╚═══════════════════════╝"},
    {3, "║", "╓───────────────────────╖", "╙───────────────────────╜"},
    {4, "│", "╒═══════════════════════╕", "╘═══════════════════════╛"},
    {5, "█", RepeatText("█", 25), RepeatText("█", 25)},
};

struct Sample {
  std::string name;
  std::function<void(Console&, int)> menu;  // the menu routine with a box style
  int top_row, left_col, attr;
  std::string first_entry;  // the text between the sides on the first entry's row
};
const Sample kSamples[] = {
    {"kelvor", [](Console& con, int style) { kelvor::VerticalMenu(con, style, 15, 9, 7, 22, 8); },
     7, 22, 31, "     ASHGROVE          "},
    {"fistral", [](Console& con, int style) { fistral::NumbersMenu(con, style, 5, 40, 1, 14); },
     5, 40, 97, "   1   QUICKBASIC      "},
    {"morvane", [](Console& con, int style) { morvane::FkeyMenu(con, style, 15, 4, 5, 44); },
     5, 44, 79, "  F 1  = ITEM 1        "},
};

TEST(SampleBoxStyles, EveryStyleDrawsItsLinesAndSides) {
  for (const Sample& sample : kSamples) {
    for (const Style& style : kStyles) {
      SCOPED_TRACE(sample.name + " style " + std::to_string(style.number));
      SampleRun run([&](Console& con) { sample.menu(con, style.number); }, {});
      const int top = sample.top_row;
      const int left = sample.left_col;
      // kelvor highlights its first entry; the sides keep the box's colours.
      run.ExpectText(top, left, style.top, sample.attr);
      for (int row = top + 1; row <= top + 10; ++row) {
        run.ExpectText(row, left, style.side, sample.attr);
        run.ExpectText(row, left + 24, style.side, sample.attr);
      }
      run.ExpectText(top + 1, left + 1, sample.first_entry, kAnyAttr);
      run.ExpectText(top + 11, left, style.bottom, sample.attr);
    }
  }
}

// morvane with a style it does not know draws no lines and no sides: its
// lines stand alone, starting at the box's left column.
TEST(SampleBoxStyles, MorvaneWithAnUnknownStyleDrawsOnlyTheLines) {
  for (int style : {0, 6}) {
    SCOPED_TRACE("style " + std::to_string(style));
    SampleRun run([&](Console& con) { morvane::FkeyMenu(con, style, 15, 4, 5, 44); }, {});
    run.ExpectText(5, 44, std::string(25, ' '), 7);
    run.ExpectText(6, 44, "  F 1  = ITEM 1        ", 79);
    run.ExpectText(6, 67, "  ", 7);
    run.ExpectText(15, 44, "  F 10 = EXIT PROGRAM  ", 79);
    run.ExpectText(16, 44, std::string(25, ' '), 7);
  }
}

}  // namespace
}  // namespace vantori
