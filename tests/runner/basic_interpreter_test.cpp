// The interpreter: statements with the meaning QBasic gives them, run on a
// headless console, and the run-time errors named with their lines.
#include <string>
#include <vector>

#include "tests/runner/runner_fixture.h"

namespace vantori::runner_test {
namespace {

// A module that calls Menu, whose body is `body` (from line 4 on).
basic::Program Menu(std::vector<std::string> body) {
  std::vector<std::string> lines = {"DECLARE SUB Menu (a, b%)", "Menu", "SUB Menu (a, b%)"};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("END SUB");
  return ReadLines(lines);
}

RunOutcome RunMenu(HeadlessRun& run, const basic::Program& program, std::vector<double> args = {1, 2},
               const Keys& keys = {}) {
  return run.Run(program, args, keys);
}

TEST(Interpreter, KeywordsInAnyCaseAndSelectCaseWithExpressions) {
  HeadlessRun run;
  const auto outcome = RunMenu(run, Menu({"row% = 3", "Select case row%", "case a + 1: PRINT \"one\"",
                                      "cASE a + b%: print \"two\": PRINT \"three\"", "CASE ELSE: PRINT \"else\"",
                                      "end select", "End"}));
  ASSERT_EQ(outcome.end_line, 10);
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, "two ", 7));
  EXPECT_TRUE(CellsHold(run.screen(), 2, 1, "three", 7));
}

TEST(Interpreter, OneLineIfWithElseIf) {
  struct Case {
    double a;
    const char* shown;
  };
  for (const Case c : {Case{0, "low"}, Case{1, "one"}, Case{5, "high"}}) {
    HeadlessRun run;
    RunMenu(run, Menu({"IF a < 1 THEN PRINT \"low\" ELSE IF a > 1 THEN PRINT \"high\" ELSE PRINT \"one\"", "END"}),
        {c.a, 0});
    EXPECT_TRUE(CellsHold(run.screen(), 1, 1, std::string(c.shown) + " ", 7)) << c.a;
  }
}

TEST(Interpreter, LoopsAndAssignments) {
  HeadlessRun run;
  const auto outcome = RunMenu(run, Menu({"DIM menu$(0 to 3 )", "FOR set = 0 to 3 ",
                                      "menu$(set) = STRING$(set + 1, \"*\") + SPACE$(1)", "NEXT",
                                      "n = 0", "DO", "n = n + 1", "LOOP WHILE n < 5",
                                      "PRINT menu$(0) + menu$(3);", "PRINT n; set", "END"}));
  ASSERT_EQ(outcome.end_line, 14);
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, "* ****  5  4 ", 7));
}

TEST(Interpreter, IntegerVariablesRoundHalfToEven) {
  HeadlessRun run;
  RunMenu(run, Menu({"i% = 2.5: j% = 3.5: k% = -2.5", "PRINT i%; j%; k%", "END"}));
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, " 2  4 -2 ", 7));
}

TEST(Interpreter, StringConstantsLeftOpenKeepTheirTrailingBlanks) {
  HeadlessRun run;
  RunMenu(run, Menu({"x$ = \"ab  ", "PRINT x$; \"|\"", "END"}));
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, "ab  |", 7));
}

TEST(Interpreter, ColorShowsBlinkAndBackgroundsAboveSeven) {
  HeadlessRun run;
  RunMenu(run, Menu({"COLOR 31, 9: PRINT \"x\";", "color 1, 14: PRINT \"y\"", "END"}));
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, "x", 128 + 16 + 15));
  EXPECT_TRUE(CellsHold(run.screen(), 1, 2, "y", 6 * 16 + 1));
}

TEST(Interpreter, LocateMovesAndShowsOrHidesTheCursor) {
  HeadlessRun run;
  RunMenu(run, Menu({"LOCATE 5, 10, 1", "END"}));
  EXPECT_EQ(run.screen().cursor_row, 5);
  EXPECT_EQ(run.screen().cursor_col, 10);
  EXPECT_TRUE(run.screen().cursor_visible);
  HeadlessRun hidden;
  RunMenu(hidden, Menu({"LOCATE 5, 10, 1: LOCATE 6, 11, 0", "END"}));
  EXPECT_FALSE(hidden.screen().cursor_visible);
}

TEST(Interpreter, PrintFollowsTheCursorRules) {
  HeadlessRun run;
  RunMenu(run, Menu({"LOCATE 3, 79: PRINT \"ab\";", "PRINT \"c\"",   // fills column 80, then wraps
                 "LOCATE 5, 78: PRINT \"wxyz\"",                   // does not fit: starts the next row
                 "LOCATE 25, 1: PRINT \"last\";", "END"}));
  EXPECT_TRUE(CellsHold(run.screen(), 3, 79, "ab", 7));
  EXPECT_TRUE(CellsHold(run.screen(), 4, 1, "c", 7));
  EXPECT_TRUE(CellsHold(run.screen(), 5, 78, "   ", 7));
  EXPECT_TRUE(CellsHold(run.screen(), 6, 1, "wxyz", 7));
  EXPECT_TRUE(CellsHold(run.screen(), 25, 1, "last", 7));
}

TEST(Interpreter, PrintOnTheLastRowsScrollsRowsOneTo24) {
  HeadlessRun run;
  RunMenu(run, Menu({"LOCATE 1, 1: PRINT \"top\"", "LOCATE 2, 1: PRINT \"second\"", "LOCATE 25, 1: PRINT \"bottom\"",
                 "END"}));
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, "second", 7));
  EXPECT_TRUE(CellsHold(run.screen(), 24, 1, "      ", 7));
  EXPECT_TRUE(CellsHold(run.screen(), 25, 1, "bottom", 7));
}

TEST(Interpreter, KeysArriveAsTypedAndOnlyTheLastCharacterCounts) {
  HeadlessRun run;
  const auto outcome =
      RunMenu(run,
          Menu({"DO", "DO", "keys$ = INKEY$", "LOOP WHILE keys$ = \"\"", "keymove = ASC(RIGHT$(keys$, 1))",
                "PRINT keymove;", "IF keymove = 13 THEN END", "LOOP"}),
          {0, 0}, {"a", "A", kUp, kEnter});
  ASSERT_EQ(outcome.end_line, 10);
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, " 97  65  72  13 ", 7));
}

TEST(Interpreter, AnArrayUsedWithoutDimHasElementsZeroToTen) {
  HeadlessRun run;
  EXPECT_EQ(RunMenu(run, Menu({"x$(10) = \"ok\": PRINT x$(10)", "END"})).end_line, 5);
  HeadlessRun beyond;
  const auto outcome = RunMenu(beyond, Menu({"x$(11) = \"no\"", "END"}));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->message, "Subscript out of range");
}

TEST(Interpreter, FallingOffTheEndEndsTheRunAtEndSub) {
  HeadlessRun run;
  EXPECT_EQ(RunMenu(run, Menu({"PRINT \"x\""})).end_line, 5);
}

struct ErrorCase {
  std::string name;
  std::vector<std::string> body;  // from line 4 on
  int line;
  std::string message;
};

const std::vector<ErrorCase> kErrors = {
    {"foreground_above_31", {"COLOR 32, 1"}, 4, "Illegal function call"},
    {"background_above_15", {"x = 1", "color 7, 16"}, 5, "Illegal function call"},
    {"colour_from_a_parameter", {"COLOR a + 40, 1"}, 4, "Illegal function call"},
    {"row_26", {"LOCATE 26, 1"}, 4, "Illegal function call"},
    {"column_0", {"LOCATE 1, 0"}, 4, "Illegal function call"},
    {"cursor_flag_2", {"LOCATE 1, 1, 2"}, 4, "Illegal function call"},
    {"subscript_above_the_bounds", {"DIM menu$(0 to 4 )", "menu$( 5 ) = \"x\""}, 5, "Subscript out of range"},
    {"subscript_below_the_bounds", {"DIM menu$(1 TO 4)", "PRINT menu$(0)"}, 5, "Subscript out of range"},
    {"asc_of_nothing", {"k = ASC(RIGHT$(\"\", 1))"}, 4, "Illegal function call"},
    {"right_with_a_negative_count", {"x$ = RIGHT$(\"ab\", -1)"}, 4, "Illegal function call"},
    {"string_of_code_256", {"PRINT STRING$(80, 256)"}, 4, "Illegal function call"},
    {"space_of_a_negative_count", {"x$ = SPACE$(-1)"}, 4, "Illegal function call"},
    {"integer_sum_too_big", {"b% = 32767", "b% = b% + 1"}, 5, "Overflow"},
    {"too_big_for_an_integer", {"b% = 40000"}, 4, "Overflow"},
    {"string_growing_without_end", {"DO", "x$ = x$ + SPACE$(1000)", "LOOP"}, 5, "Out of string space"},
    {"dimensioned_twice", {"DIM x$(2)", "DIM x$(2)"}, 5, "Array already dimensioned"},
    {"a_sub_that_calls_itself", {"Menu"}, 4, "Out of stack space"},
    {"single_precision_sum_too_big", {"x = 300000000000000000000000000000000000000", "x = x + x"}, 5, "Overflow"},
    {"single_precision_difference_too_big", {"x = 300000000000000000000000000000000000000", "y = -x - x"}, 5,
     "Overflow"},
    {"for_counter_passing_single_precision",
     {"x = 340000000000000000000000000000000000000", "FOR i = x TO x + 1 STEP x", "NEXT"}, 6, "Overflow"},
    {"strings_filling_the_string_space",
     {"DIM a$(-32768 TO 32767)", "FOR i% = -32768 TO 32767", "a$(i%) = SPACE$(32767)", "NEXT"}, 6,
     "Out of string space"},
    {"arrays_filling_the_memory", {"DIM a(-32768 TO 32767), b(-32768 TO 32767)", "DIM c(-32768 TO 32767), d(-32768 TO 32767)",
      "DIM e(-32768 TO 32767), f(-32768 TO 32767)", "DIM g(-32768 TO 32767), h(-32768 TO 32767)"}, 7, "Out of memory"},
    {"error_in_the_else_of_a_one_line_if", {"IF a = 0 THEN PRINT ELSE LOCATE 0, 0"}, 4, "Illegal function call"},
};

class RuntimeErrorRun : public testing::TestWithParam<ErrorCase> {};

TEST_P(RuntimeErrorRun, IsNamedWithItsLine) {
  const ErrorCase& c = GetParam();
  HeadlessRun run;
  const auto outcome = RunMenu(run, Menu(c.body));
  ASSERT_TRUE(outcome.error) << "no error";
  EXPECT_EQ(outcome.error->line, c.line);
  EXPECT_EQ(outcome.error->message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Interpreter, RuntimeErrorRun, testing::ValuesIn(kErrors),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(Interpreter, NumbersPrintAsBasicPrintsThem) {
  EXPECT_EQ(basic::NumberText(7), " 7 ");
  EXPECT_EQ(basic::NumberText(-3), "-3 ");
  EXPECT_EQ(basic::NumberText(0.5), " .5 ");
  EXPECT_EQ(basic::NumberText(-2.25), "-2.25 ");
}

}  // namespace
}  // namespace vantori::runner_test
