// The Tools menu in a real terminal: the drive and directory screen sends
// the next KORBELIN.BAS elsewhere, the colour chart's sample box shows the
// chosen colours, and the box-style preview walks its four boxes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tests/e2e/vantgen_run.h"
#include "tests/support/file_bytes.h"

namespace vantori::e2e {
namespace {

namespace fs = std::filesystem;

bool ShowsToolsMenu(const Screen& s) {
  return s.Text(2, 35, 10) == "TOOLS MENU" && s.Text(5, 28, 26) == " F 1 = SELECT COLORS      " &&
         s.Text(8, 28, 25) == " F 4 = BACK TO MAIN MENU ";
}

// From the title screen with MENUS highlighted: Right, Enter, the Tools menu.
::testing::AssertionResult OpenTools(VantgenRun& run) {
  auto right = run.Press("Right");
  if (!right) return right;
  run.tmux().SendKeys("Enter");
  return run.tmux().WaitFor(ShowsToolsMenu, "the Tools menu after Enter on TOOLS");
}

TEST(VantgenTools, DirectoryChosenOnTheDriveScreenReceivesTheNextFile) {
  VantgenRun run;
  const fs::path target = run.dir() / "work" / "menus";
  fs::create_directories(target);
  ASSERT_TRUE(run.WaitForStart());
  ASSERT_TRUE(OpenTools(run));

  TmuxSession& tmux = run.tmux();
  tmux.SendKeys("F3");
  ASSERT_TRUE(tmux.WaitFor(
      [](const Screen& s) {
        return s.Text(16, 23, 21) == "NEW DRIVE/DIR/PATH(S)" && s.Text(14, 42, 2) == "Z:" &&
               s.Text(12, 23, 12) == "Drive Z has ";
      },
      "the drive and directory screen after F3"));
  // Caps Lock is on: the keys w-o-r-k arrive as capitals, the directory is
  // in small letters.
  tmux.SendText("work\\menus");
  ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return s.Text(16, 45, 10) == "WORK\\MENUS"; },
                           "the answer typed in the field"));
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor(
      [](const Screen& s) {
        return s.Text(18, 23, 31) == "Drive or Directory switched to:" &&
               s.Text(18, 55, 10) == "WORK\\MENUS";
      },
      "the answer after \"Drive or Directory switched to:\""));
  // After the pause, the main menu afresh.
  ASSERT_TRUE(run.WaitForStart());

  ASSERT_TRUE(run.Replay(ReadKeySteps(GoldenPath("vertical-5-open.keys"))));
  const std::string golden = ReadBytes(GoldenPath("vertical-5-open.bas"));
  EXPECT_TRUE(ReadBytes(target / "KORBELIN.BAS") == golden) << "the file in the chosen directory";
  EXPECT_FALSE(fs::exists(run.dir() / "KORBELIN.BAS")) << "nothing written where vantgen started";
  EXPECT_TRUE(run.LeaveThroughExit());
}

TEST(VantgenTools, ColourChartShowsTheSampleBoxYellowOnBlue) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  ASSERT_TRUE(OpenTools(run));
  TmuxSession& tmux = run.tmux();
  tmux.SendKeys("F1");
  ASSERT_TRUE(tmux.WaitFor(
      [](const Screen& s) {
        return s.Text(11, 27, 3) == "┌──" && s.Text(21, 27, 18) == "│TYPE color NUMBER" &&
               s.Text(13, 28, 9) == "█████████";
      },
      "the colour chart after F1"));
  tmux.SendText("14");
  tmux.SendKeys("Enter");
  tmux.SendText("1");
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor(
      [](const Screen& s) { return s.Text(22, 48, 28) == "│ {1} REPEAT {2} MAIN MENU │"; },
      "the sample box"));

  const Screen s = tmux.Capture();
  EXPECT_EQ(s.Text(21, 48, 28), "┌──────────────────────────┐");
  EXPECT_EQ(s.Text(23, 48, 28), "└──────────────────────────┘");
  for (int row = 21; row <= 23; ++row) {
    for (int col = 48; col <= 75; ++col) {
      const Cell& cell = s.At(row, col);
      // Yellow is the bright form of CGA brown: colour 11, or 3 in bold.
      const bool yellow = cell.fg == 11 || (cell.fg == 3 && cell.bold);
      EXPECT_TRUE(yellow && cell.bg == kAnsiBlue && !cell.blink)
          << "row " << row << ", col " << col << ": fg " << cell.fg << " bg " << cell.bg;
    }
  }
  tmux.SendKeys("2");
  EXPECT_TRUE(run.WaitForStart());
  EXPECT_TRUE(run.LeaveThroughExit());
}

TEST(VantgenTools, BoxStylePreviewWalksTheFourBoxes) {
  VantgenRun run;
  ASSERT_TRUE(run.WaitForStart());
  ASSERT_TRUE(OpenTools(run));
  TmuxSession& tmux = run.tmux();

  struct Step {
    std::string key;
    int row, col;  // the box's label
    int background;
  };
  const Step kSteps[] = {
      {"F2", 2, 16, kAnsiBlue},
      {"Space", 4, 20, kAnsiRed},
      {"x", 6, 24, kAnsiCyan},
      {"Enter", 8, 28, kAnsiMagenta},
  };
  int number = 0;
  for (const Step& step : kSteps) {
    ++number;
    const std::string label = " Box Style " + std::to_string(number) + " ";
    tmux.SendKeys(step.key);
    ASSERT_TRUE(tmux.WaitFor(
        [&](const Screen& s) {
          return s.Text(step.row, step.col, 13) == label &&
                 SpanIsBrightWhiteOn(s, step.row, step.col, 13, step.background);
        },
        "\"" + label + "\" after " + step.key));
    // The next box is not there before its key.
    if (number < 4) {
      const Step& next = kSteps[number];
      EXPECT_EQ(tmux.Capture().Text(next.row, next.col, 13), std::string(13, ' '));
    }
  }
  const Screen s = tmux.Capture();
  EXPECT_EQ(s.Text(24, 25, 31), "  PRESS ANY KEY FOR MAIN MENU  ");
  EXPECT_TRUE(SpanIsBrightWhiteOn(s, 24, 25, 31, kAnsiRed));
  EXPECT_EQ(s.Text(8, 24, 4), "╓───");
  EXPECT_EQ(s.Text(16, 24, 1), "╙");
  EXPECT_EQ(s.Text(6, 20, 4), "╒═══");
  EXPECT_EQ(s.Text(4, 16, 4), "╔═══");
  EXPECT_EQ(s.Text(2, 12, 4), "┌───");

  tmux.SendKeys("Space");
  EXPECT_TRUE(run.WaitForStart());
  EXPECT_TRUE(run.LeaveThroughExit());
}

}  // namespace
}  // namespace vantori::e2e
