#include "tests/fuzz/basic_run_checks.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <vector>

#include "console/screen/console.h"
#include "console/screen/keys.h"
#include "basic/interpreter/error_numbers.h"
#include "basic/interpreter/interpreter.h"
#include "basic/reader/reader.h"
#include "runner/menu_arguments.h"
#include "tests/support/headless_terminal.h"

namespace vantori {
namespace {

// The interpreter shows its screen every few thousand statements; after
// this many showings a run that never waits for a key has shown enough.
constexpr int kMaxPresents = 8;

struct RunBudgetSpent {};

// The headless terminal, ending a run that has gone on long enough.
class BudgetTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  void Present(const TextScreen& screen) override {
    if (++presents_ > kMaxPresents) throw RunBudgetSpent{};
    HeadlessTerminal::Present(screen);
  }

 private:
  int presents_ = 0;
};

// Keys that each kind of menu answers, so runs go past their first poll.
std::vector<std::string> Keys() {
  return {ExtendedKey(kScanDown), ExtendedKey(kScanUp), "5", ExtendedKey(kScanF1 + 2),
          ExtendedKey(kScanEnd),  "\x1b",               "\r"};
}

std::string LineFault(int line, int lines, std::string_view what) {
  if (line >= 0 && line <= lines) return "";
  return std::string(what) + " names line " + std::to_string(line) + " of a file of " + std::to_string(lines);
}

}  // namespace

std::string BasicRunFault(std::string_view bytes) {
  basic::Program program;
  try {
    program = basic::ReadProgram(bytes);
  } catch (const basic::ReadError& error) {
    if (error.internal) return "reading threw: " + error.message;
    if (error.message.empty()) return "a read error without a message";
    // A file over the limit is named at a line of its first megabyte.
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    return LineFault(error.line, lines, "read error \"" + error.message + "\"");
  } catch (const std::exception& e) {
    return std::string("reading threw ") + e.what();
  }
  const int lines = static_cast<int>(program.lines.size());
  basic::SubArguments arguments;
  try {
    arguments = ResolveArguments(program, {});
  } catch (const UsageError&) {
    return "";  // arguments that do not fit: refused before anything runs
  }
  FakeClock clock;
  BudgetTerminal terminal(clock, Keys());
  Console console(terminal, clock);
  try {
    const int end = basic::RunBasicProgram(program, console, arguments);
    // Line 0: the module has no statement to run.
    if (end < 0 || (end == 0 && !program.module.empty())) return "the run ended on line " + std::to_string(end);
    return LineFault(end, lines, "END");
  } catch (const basic::BasicError& error) {
    if (error.internal) return "running threw on line " + std::to_string(error.line);
    // Any of BASIC's run-time errors (ERROR n raises each), by its own name.
    if (!basic::IsErrorMessage(error.message)) {
      return "run-time error \"" + error.message + "\" on line " + std::to_string(error.line);
    }
    if (error.line < 1) return "run-time error \"" + error.message + "\" without a line";
    return LineFault(error.line, lines, "run-time error \"" + error.message + "\"");
  } catch (const ScriptEnded&) {
    return "";
  } catch (const RunBudgetSpent&) {
    return "";
  } catch (const std::exception& e) {
    return std::string("running threw ") + e.what();
  }
}

}  // namespace vantori
