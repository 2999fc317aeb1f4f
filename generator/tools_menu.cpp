// The Tools menu: a red box over the title screen offering the colour chart,
// the box-style preview and the drive and directory screen.
#include <array>
#include <string_view>

#include "console/pc/direct_screen.h"
#include "generator/menu_key.h"
#include "generator/tools_screens.h"
#include "generator/vantgen.h"

namespace vantori {
namespace {

constexpr int kFrameAttr = 78;  // yellow on red
constexpr int kInnerAttr = 47;  // bright white on green
constexpr int kTitleAttr = 31;  // bright white on blue

struct ToolsLine {
  int row;
  std::string_view text;
};
// Printed at column 28, inside the green box.
constexpr std::array<ToolsLine, 4> kToolsLines = {{
    {5, " F 1 = SELECT COLORS      "},
    {6, " F 2 = STYLES OF BOXES    "},
    {7, " F 3 = CHANGE DRIVE/DIR   "},
    {8, " F 4 = BACK TO MAIN MENU "},
}};

// The title band spans the whole inside of the double box, columns 21-59.
constexpr std::string_view kTitleBand = "              TOOLS MENU               ";

}  // namespace

Next ToolsMenu(Vantgen& v) {
  TextScreen& s = v.screen;
  ClearRect(s, 1, 20, 12, 60, kFrameAttr);
  DrawBox(s, 1, 20, 12, 60, 2, kFrameAttr);
  DrawBox(s, 4, 26, 9, 55, 1, kInnerAttr);
  PaintRect(s, 4, 27, 9, 54, kInnerAttr);
  PrintAt(s, kTitleBand, 2, 21, kTitleAttr);
  for (const auto& line : kToolsLines) PrintAt(s, line.text, line.row, 28, kInnerAttr);

  // The hint line keeps the title screen's message.
  for (;;) {
    switch (ReadMenuKey(v.con)) {
      case 59: return Go(ColorChart);       // F1
      case 60: return Go(BoxStylePreview);  // F2
      case 61: return Go(DriveDirScreen);   // F3
      case 62: return Go(MainMenu);         // F4
      default: break;
    }
  }
}

}  // namespace vantori
