// The cross-check: a file generated with each sample program's entries, run
// by vantrun's interpreter with the sample's values, draws the same cells
// (characters and attributes) as the sample's menu routine and ends on the
// same keys. The emitters write the files here, the samples were written by
// hand, and the interpreter shares no code with either.
//
// Where the samples differ from the generated text on purpose: fistral's
// fifth, solid box style has no generated counterpart, so both draw style 2
// here; tebrisk takes its colours background first, the generated SUB
// foreground first, so the same screen comes from (1, 1, 7) and (1, 7, 1).
// The samples' main programs print a backdrop of blocks that the generated
// module does not, so both menus are drawn on a cleared screen.
#include <functional>
#include <string>
#include <vector>

#include "emitters/alt_key_menu_text.h"
#include "emitters/fkey_menu_text.h"
#include "emitters/horizontal_menu_text.h"
#include "emitters/numbers_menu_text.h"
#include "emitters/vertical_menu_text.h"
#include "samples/samples.h"
#include "tests/runner/runner_fixture.h"

namespace vantori::runner_test {
namespace {

EntryList Entries(const std::vector<std::string>& texts) {
  EntryList entries;
  for (std::size_t i = 0; i < texts.size(); ++i) entries[i + 1] = texts[i];
  return entries;
}

basic::Program Generated(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return basic::ReadProgram(bytes);
}

struct SampleCase {
  std::string name;
  std::function<void(Console&)> sample_menu;  // the sample's menu routine with its values
  std::function<std::vector<std::string>()> generated;
  std::vector<double> arguments;
  std::vector<Keys> scripts;  // each run from the start, by both
};

const std::vector<SampleCase> kSamples = {
    {"kelvor",
     [](Console& con) { kelvor::VerticalMenu(con, 1, 15, 9, 7, 22, 8); },
     [] {
       return VerticalMenuText(Entries({"ASHGROVE", "BELLAMIRE", "CORVETH", "DRAYMOOR", "ELLINGHAM", "FENWARD",
                                        "GARROWAY", "HOLLISTAN", "IVERSLEY"}),
                               9);
     },
     {1, 15, 9, 7, 22, 8},
     {{}, {kDown, kDown, kUp}, {kUp}, {kHome, kDown}, {"x", "H", "P", "G"}, {kDown, kEnter}, {kEnd, "\x0d"}}},
    {"fistral",
     [](Console& con) { fistral::NumbersMenu(con, 2, 5, 40, 1, 14); },
     [] {
       return NumbersMenuText(Entries({"QUICKBASIC", "POWERBASIC", "VISUAL BASIC", "TRUE BASIC", "GW BASIC",
                                       "Z BASIC", "VB FOR DOS", "GFA BASIC", "LIBERTY BASIC"}),
                              9);
     },
     {2, 5, 40, 1, 14},
     {{"a", kEnter, kUp}, {"1"}, {"9"}, {"0"}, {Alt('b')}, {Alt('v')}}},
    {"morvane",
     [](Console& con) { morvane::FkeyMenu(con, 2, 15, 4, 5, 44); },
     [] {
       return FkeyMenuText(Entries({"ITEM 1", "ITEM 2", "ITEM 3", "ITEM 4", "ITEM 5", "ITEM 6", "ITEM 7", "ITEM 8",
                                    "ITEM 9"}),
                           9);
     },
     {2, 15, 4, 5, 44},
     {{kEnter, "E", F(11)}, {F(1)}, {F(9)}, {F(10)}, {";"}, {"D"}}},
    {"tebrisk",
     [](Console& con) { tebrisk::HorizontalMenu(con, 1, 1, 7); },
     [] {
       return HorizontalMenuText(Entries({"FILES", "TOOLS", "SCAN", "KILL", "NAME", "LOOKUP", "WRITE"}), 7);
     },
     {1, 7, 1},
     {{}, {kRight, kRight}, {kLeft}, {kHome}, {"K", "M", "M"}, {kRight, kEnter}, {kEnd, kEnter}, {kLeft, kRight, kEnter}}},
    {"korbelin",
     [](Console& con) { korbelin::AltKeyMenu(con, 1, 15, 9); },
     [] {
       const HotPositions positions = {0, 1, 1, 1, 2, 4, 5, 2, 0, 0};
       return AltKeyMenuText(Entries({"PHILLIES", "CUBS", "METS", "EXPOS", "MARLINS", "PIRATES", "CARDS"}), 7,
                             positions, positions);
     },
     {1, 15, 9},
     {{"x", kEnter, Alt('b')}, {Alt('q')}, {Alt('x')}, {Alt('a')}, {"-"}, {"."}}},
};

struct Outcome {
  bool ended = false;
  std::size_t keys_left = 0;
  TextScreen screen;
};

Outcome RunSample(const SampleCase& c, const Keys& keys) {
  HeadlessRun run;
  run.term.AddKeys(keys);
  Outcome outcome;
  try {
    c.sample_menu(run.con);
  } catch (const ProgramEnd&) {
    outcome.ended = true;
  } catch (const ScriptEnded&) {
  }
  outcome.keys_left = run.term.keys_left();
  outcome.screen = run.screen();
  return outcome;
}

Outcome RunGenerated(const SampleCase& c, const basic::Program& program, const Keys& keys) {
  HeadlessRun run;
  const RunOutcome result = run.Run(program, c.arguments, keys);
  EXPECT_FALSE(result.error) << result.error->message << " at line " << result.error->line;
  return {result.end_line.has_value(), result.keys_left, run.screen()};
}

std::string FirstDifference(const TextScreen& sample, const TextScreen& generated) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell a = sample.At(row, col);
      const Cell b = generated.At(row, col);
      if (a == b) continue;
      return "row " + std::to_string(row) + ", col " + std::to_string(col) + ": sample " + std::to_string(a.ch) +
             " in attr " + std::to_string(a.attr) + ", generated " + std::to_string(b.ch) + " in attr " +
             std::to_string(b.attr) + "\n  sample:    " + sample.RowText(row) + "\n  generated: " +
             generated.RowText(row);
    }
  }
  return "";
}

class SampleCrossCheck : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleCrossCheck, GeneratedFileDrawsAndEndsAsTheSample) {
  const SampleCase& c = GetParam();
  const basic::Program program = Generated(c.generated());
  for (const Keys& keys : c.scripts) {
    SCOPED_TRACE("script of " + std::to_string(keys.size()) + " keys, last code " +
                 std::to_string(keys.empty() ? -1 : KeyCodeOf(keys.back())));
    const Outcome sample = RunSample(c, keys);
    const Outcome generated = RunGenerated(c, program, keys);
    EXPECT_EQ(generated.ended, sample.ended);
    EXPECT_EQ(generated.keys_left, sample.keys_left);
    EXPECT_EQ(FirstDifference(sample.screen, generated.screen), "");
  }
}

// The scripts above end some runs and leave others waiting: both kinds are
// compared, not only one.
TEST(SampleCrossCheck, ScriptsBothEndAndWait) {
  for (const SampleCase& c : kSamples) {
    bool some_end = false;
    bool some_wait = false;
    for (const Keys& keys : c.scripts) (RunSample(c, keys).ended ? some_end : some_wait) = true;
    EXPECT_TRUE(some_end && some_wait) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleCrossCheck, testing::ValuesIn(kSamples),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace vantori::runner_test
