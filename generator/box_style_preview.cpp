// The box-style preview: the four frame styles the generated menus offer,
// drawn one inside the other, a key apiece.
#include <array>
#include <string_view>

#include "console/pc/direct_screen.h"
#include "console/pc/dos.h"
#include "generator/tools_screens.h"
#include "generator/vantgen.h"

namespace vantori {
namespace {

constexpr int kPromptAttr = 79;  // bright white on red

struct PreviewBox {
  int top, left, bottom, right;
  int style;
  int attr;
  std::string_view label;  // on the top line, four columns right of the corner
};
constexpr std::array<PreviewBox, 4> kBoxes = {{
    {2, 12, 22, 68, 1, 31, " Box Style 1 "},  // single; bright white on blue
    {4, 16, 20, 64, 2, 79, " Box Style 2 "},  // double; bright white on red
    {6, 20, 18, 60, 3, 63, " Box Style 3 "},  // double across, single down; on cyan
    {8, 24, 16, 56, 4, 95, " Box Style 4 "},  // single across, double down; on magenta
}};

// The last prompt is one character longer and covers the first completely.
constexpr std::string_view kNextBoxPrompt = "  PRESS ANY KEY FOR NEXT BOX  ";
constexpr std::string_view kMainMenuPrompt = "  PRESS ANY KEY FOR MAIN MENU  ";

}  // namespace

Next BoxStylePreview(Vantgen& v) {
  TextScreen& s = v.screen;
  // Blanks the middle of the screen, the hint line and parts of the title
  // frame included.
  ClearRect(s, 1, 10, 25, 70, 15);
  PrintAt(s, kNextBoxPrompt, 24, 25, kPromptAttr);
  for (std::size_t i = 0; i < kBoxes.size(); ++i) {
    const PreviewBox& box = kBoxes[i];
    DrawBox(s, box.top, box.left, box.bottom, box.right, box.style, box.attr);
    PrintAt(s, box.label, box.top, box.left + 4, box.attr);
    // Keys typed ahead do not skip a box: each wait ends on a new key only.
    if (i + 1 < kBoxes.size()) WaitKey(v.con);
  }
  PrintAt(s, kMainMenuPrompt, 24, 25, kPromptAttr);
  WaitKey(v.con);
  return Go(MainMenu);
}

}  // namespace vantori
