// A sample program run headless: its main program (or its menu routine with
// chosen values) on a headless terminal with a script of keys, until it ends
// through END or waits for a key the script no longer has. The samples do not
// switch Caps Lock on, so the keys arrive as scripted.
#pragma once

#include <functional>
#include <ostream>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/clock.h"
#include "console/screen/console.h"
#include "tests/support/headless_terminal.h"
#include "console/screen/program_errors.h"
#include "console/screen/text_screen.h"
#include "samples/samples.h"
#include "tests/screens/screen_fixture.h"

namespace vantori {

struct SampleRun {
  enum class End { kStopped, kWaiting };

  SampleRun(const std::function<void(Console&)>& program, std::vector<std::string> keys)
      : term(clock, std::move(keys)) {
    try {
      program(con);
      ADD_FAILURE() << "the program returned instead of ending";
    } catch (const ProgramEnd& e) {
      end = End::kStopped;
      status = e.status;
    } catch (const ScriptEnded&) {
      end = End::kWaiting;
    }
  }

  const TextScreen& screen() const { return con.screen(); }

  void ExpectText(int row, int col, std::string_view utf8, int attr,
                  std::source_location where = std::source_location::current()) const {
    const testing::AssertionResult held = CellsHold(screen(), row, col, utf8, attr);
    if (!held) ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << held.message();
  }

  void ExpectSegments(const std::vector<Segment>& segments,
                      std::source_location where = std::source_location::current()) const {
    for (const Segment& s : segments) ExpectText(s.row, s.col, s.text, s.attr, where);
  }

  FakeClock clock;
  HeadlessTerminal term;
  Console con{term, clock};
  End end = End::kWaiting;
  int status = -1;
};

inline std::string Blocks(int count) { return RepeatText("█", count); }

// After the backdrop of 2080 blocks has scrolled: rows 1-23 full of blocks in
// light grey on black, the row scrolled in by the last line end (24) and the
// row that never scrolls (25) blank.
inline void ExpectBackdropOutside(const SampleRun& run, Rect box,
                                  std::source_location where = std::source_location::current()) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (box.Contains(row, col)) continue;
      const Cell want{static_cast<std::uint8_t>(row <= 23 ? 219 : ' '), 7};
      const Cell got = run.screen().At(row, col);
      if (got == want) continue;
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
          << "backdrop at row " << row << ", col " << col << ": expected " << DescribeCell(want)
          << ", found " << DescribeCell(got);
      return;
    }
  }
}

// A key that a sample answers, named for the test's name.
struct SampleKeyCase {
  std::string name;
  std::string key;
  friend void PrintTo(const SampleKeyCase& c, std::ostream* os) { *os << c.name; }
};

}  // namespace vantori
