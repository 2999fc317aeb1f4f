// The interpreter: statements with the meaning QBasic gives them, run on a
// headless console, and the run-time errors named with their lines.
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "basic/interpreter/number_print.h"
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

// The default arguments {1, 2} reach Menu's parameters, so every body sees a = 1 and b% = 2 unless
// a test passes its own; keys default to none.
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
  // The fourth cell is checked blank so that nothing else was printed after "two" on that row.
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, "two ", 7));
  EXPECT_TRUE(CellsHold(run.screen(), 2, 1, "three", 7));
}

TEST(Interpreter, OneLineIfWithElseIf) {
  struct Case {
    double a;
    const char* shown;
  };
  // a = 0 takes the THEN, a = 5 takes the nested IF's THEN, and a = 1 falls through to the inner
  // ELSE; b% is 0 and unused.
  for (const Case c : {Case{0, "low"}, Case{1, "one"}, Case{5, "high"}}) {
    HeadlessRun run;
    RunMenu(run, Menu({"IF a < 1 THEN PRINT \"low\" ELSE IF a > 1 THEN PRINT \"high\" ELSE PRINT \"one\"", "END"}),
        {c.a, 0});
    // The trailing blank shows that only one branch printed; the value of a is streamed to name
    // the failing case.
    EXPECT_TRUE(CellsHold(run.screen(), 1, 1, std::string(c.shown) + " ", 7)) << c.a;
  }
}

// What PRINT shows on row 1 for each expression: operators with BASIC's
// precedence and types, constants of every form, and the functions.
struct PrintCase {
  std::string name;
  // Run as Menu's body, so these lines may read a and b%; the test appends END.
  std::vector<std::string> body;  // from line 4 on; a = 1 and b% = 2
  // The cells expected from row 1, column 1 on, all in colour 7.
  std::string shown;
};

const std::vector<PrintCase> kPrinted = {
    {"arithmetic", {"PRINT 7 * 3; 7 / 2; 7 \\ 2; -7 MOD 3; 2 ^ 10; 2 ^ -1"}, " 21  3.5  3 -1  1024  .5 "},
    {"precedence", {"PRINT 2 + 3 * 4; (2 + 3) * 4; 10 - 2 - 3; -2 ^ 2; 2 ^ 3 ^ 2; 7 \\ 2 * 2; 5 MOD 3 + 1"},
     " 14  20  5 -4  64  1  3 "},
    {"whole_division_rounds_its_operands", {"PRINT 7.5 \\ 2; 8.5 MOD 3; -7 \\ 2"}, " 4  2 -3 "},
    {"constants_with_exponents", {"PRINT 1E+30; 2.5D-3; 1.5E3; 1e-5; 2.5d+20"}, " 1E+30  .0025  1500  .00001  2.5D+20 "},
    {"constants_with_suffixes", {"PRINT 7% \\ 2; 100000& * 3; 1! / 3; 1# / 3"}, " 3  300000  .3333333  .3333333333333333 "},
    {"constants_beyond_an_integer", {"PRINT 40000 + 1; 3000000000; 1.23456789"}, " 40001  3000000000  1.23456789 "},
    {"logical_operators", {"PRINT 12 AND 10; 12 OR 3; NOT 0; 5 XOR 1; a = 1 AND b% = 2; a = 2 OR b% = 3"},
     " 8  15 -1  4 -1  0 "},
    {"text_functions",
     {"PRINT CHR$(65); ASC(\"B\"); LEN(\"abc\"); LEFT$(\"hello\", 2); \"|\"; RIGHT$(\"hello\", 3); \"|\";",
      "PRINT MID$(\"hello\", 2, 3); \"|\"; MID$(\"hello\", 4); \"|\"; MID$(\"hi\", 5); \"|\""},
     "A 66  3 he|llo|ell|lo||"},
    {"case_and_blanks",
     {"PRINT UCASE$(\"aB1\"); LCASE$(\"aB1\"); \"[\"; LTRIM$(\"  x \"); \"][\"; RTRIM$(\" x  \"); \"]\""},
     "AB1ab1[x ][ x]"},
    {"numbers_and_text", {"PRINT STR$(5); STR$(-2.5); VAL(\" 1 2.5e1x\"); VAL(\"&HFF\"); VAL(\"abc\"); VAL(\"123456789\")"},
     " 5-2.5 125  255  0  123456789 "},
    {"whole_parts_and_signs", {"PRINT INT(-2.5); FIX(-2.5); INT(2.7); ABS(-3); ABS(b%); SGN(-7); SGN(0)"},
     "-3 -2  2  3  2 -1  0 "},
    {"repeated_characters", {"? STRING$(3, 65); STRING$(2, \"xy\"); SPACE$(2); \"|\""}, "AAAxx  |"},
    // A single shows at most 7 digits, a double 16, in plain notation while
    // they fit in that many places, zeros after the point included.
    {"number_notation",
     {"PRINT 1 / 11; 1 / 256; 1E-07; 1E-08; 1234567!; 12345678!; 1.5E-05"},
     " 9.090909E-02  3.90625E-03  .0000001  1E-08  1234567  1.234568E+07  .000015 "},
    {"double_notation",
     {"PRINT 1# / 11; 1D-20; 1D+100; 1D-16; 1D-17; VAL(\".6666667\")"},
     " 9.090909090909091D-02  1D-20  1D+100  .0000000000000001  1D-17  .6666667 "},
    // A double just past the largest single rounds to it, in a variable
    // as through CSNG.
    {"double_rounding_to_the_largest_single",
     {"d# = 3.4028235D+38: x! = d#: PRINT x!; CSNG(d#)"}, " 3.402823E+38  3.402823E+38 "},
    // VAL reads &H and &O as the constants are read: by their value.
    {"val_of_radix_constants",
     {"PRINT VAL(\"&H0FFFF\"); &H0FFFF; VAL(\"&HFFFF\"); VAL(\"&H10000\"); VAL(\"&O0177777\"); VAL(\"&HFFFFFFFF\")"},
     "-1 -1 -1  65536 -1 -1 "},
    {"str_follows_the_notation", {"PRINT STR$(1 / 11); STR$(1E-05); STR$(1# / 11); \"|\""},
     " 9.090909E-02 .00001 9.090909090909091D-02|"},
    // Control characters act: 7 rings, 9 tabs to the next stop of 8, 28
    // and 29 move right and left; at the screen's edges they stay.
    {"control_characters_move_the_cursor",
     {"PRINT \"A\"; CHR$(7); \"B\"; CHR$(9); \"C\"; \"de\" + CHR$(29) + CHR$(29) + \"x\"; CHR$(28); \"y\""},
     "AB      Cxey"},
    {"line_ends_and_home_in_printed_text",
     {"PRINT \"ab\" + CHR$(10) + \"cd\"; CHR$(13); \"ef\";", "PRINT CHR$(11); \"X\""}, "Xb "},
    {"clear_screen_in_printed_text", {"PRINT \"gone\"; CHR$(12); \"Y\""}, "Y   "},
    {"cursor_moves_stay_on_the_screen",
     {"PRINT CHR$(30); CHR$(29); \"a\";", "LOCATE 1, 80: PRINT CHR$(28); \"b\";"},
     "a" + std::string(78, ' ') + "b"},
    // An integer counter takes the limit and the step as integers.
    {"for_integer_counter_fractional_limit_and_step",
     {"FOR i% = 1 TO 7 STEP 1.5: PRINT i%;: NEXT: PRINT i%;", "FOR i% = 1 TO 3.5: PRINT i%;: NEXT: PRINT i%"},
     " 1  3  5  7  9  1  2  3  4  5 "},
    // Five zones of 14 columns; a comma past the fifth goes to column 80.
    {"comma_zones_at_the_right_edge", {"PRINT 1, 2, 3, 4, 5, \"x\", 6"}, " 1             2             3             4             5                     x"},
    {"items_without_a_separator", {"x = 5: PRINT \"a\" \"b\" x \"cm\""}, "ab 5 cm"},
    {"not_as_an_operand", {"PRINT 3 * NOT 25; -NOT 0; 3 * NOT 2 + 1; 2 ^ NOT -3"}, "-78  1 -12  4 "},
    {"select_case_values_take_the_selectors_type",
     {"SELECT CASE b%", "CASE 2.5: PRINT \"b% is 2.5\";", "END SELECT", "SELECT CASE a", "CASE 1.4: PRINT \"a is 1.4\";",
      "CASE 1: PRINT \"; a is 1\"", "END SELECT"},
     "b% is 2.5; a is 1"},
    {"comments_anywhere",
     {"REM the first line", "PRINT \"a\"; : REM after a colon", "' a quote comment", "PRINT \"b\"; ' after a statement",
      "IF a = 1 THEN PRINT \"c\"; ' in a one-line IF", "IF a = 1 THEN ' opens a block IF", "PRINT \"d\";",
      "END IF", "IF a = 1 THEN REM a one-line IF that does nothing", "PRINT \"e\";"},
     "abcde"},
};

class PrintedValue : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintedValue, ShowsWhatBasicShows) {
  const PrintCase& c = GetParam();
  std::vector<std::string> body = c.body;
  // END stops the run inside the body, before END SUB.
  body.push_back("END");
  // Each case gets a fresh run, so no screen or variable carries over from the case before.
  HeadlessRun run;
  const auto outcome = RunMenu(run, Menu(body));
  // The streamed text is built only when the assertion fails, which is when error holds a value,
  // so it is dereferenced only then; ASSERT also keeps the screen check from running after an
  // error.
  ASSERT_FALSE(outcome.error) << outcome.error->message << " in line " << outcome.error->line;
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, c.shown, 7));
}

// The lambda names each instance after its case, so a failure reads as
// Interpreter/PrintedValue.ShowsWhatBasicShows/precedence; names must stay unique and hold only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Interpreter, PrintedValue, testing::ValuesIn(kPrinted),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(Interpreter, BlockIfRunsTheFirstBranchThatHolds) {
  // Built once and reused for each case below; the nested IF inside the first ELSEIF checks that
  // its END IF closes only the inner block.
  const basic::Program program = Menu({"IF a < 1 THEN", "PRINT \"low\";", "ELSEIF a = 1 THEN", "PRINT \"one\";",
                                       "IF b% = 2 THEN", "PRINT \"two\";", "END IF", "ELSEIF a < 9 THEN",
                                       "PRINT \"some\";", "ELSE", "PRINT \"many\";", "END IF", "END"});
  struct Case {
    double a;
    double b;
    const char* shown;
  };
  // (1, 2) runs the first ELSEIF and its nested IF, (1, 3) skips only the nested PRINT, and (5, 2)
  // and (9, 2) split on a < 9; each trailing blank shows that no later branch printed.
  for (const Case c : {Case{0, 2, "low "}, Case{1, 2, "onetwo "}, Case{1, 3, "one "}, Case{5, 2, "some "},
                       Case{9, 2, "many "}}) {
    HeadlessRun run;
    RunMenu(run, program, {c.a, c.b});
    EXPECT_TRUE(CellsHold(run.screen(), 1, 1, c.shown, 7)) << c.a << ", " << c.b;
  }
}

// Calls that write their arguments: in the module and from SUB to SUB,
// variables by reference, everything else by value; the command line's
// values replace the first arguments the module writes.
TEST(Interpreter, CallsPassTheirArguments) {
  struct Case {
    const char* name;
    std::vector<std::string> module;
    std::vector<double> command_line;
    const char* shown;
  };
  // Shared by every case: Inc (x) in parentheses passes a copy, so x stays at the 2 that Inc x
  // made it, while Inc v(1) writes the element back, 5 to 6; Show receives b% * 2.
  const std::vector<std::string> subs = {
      "SUB Menu (a, b%)", "PRINT a; b%;", "x = 1: Inc x: Inc (x): PRINT x;", "DIM v(2): v(1) = 5: Inc v(1): PRINT v(1);",
      "Show \"t\" + \"u\", b% * 2", "END SUB", "SUB Inc (n)", "n = n + 1", "END SUB", "SUB Show (t$, k%)",
      "PRINT t$; k%", "END SUB"};
  // With CALL Menu(3, 4) and command line {7}, only a is replaced, giving 7 and 4; with a bare
  // Menu and {5, 6}, both come from the command line, so Show prints 6 * 2 = 12.
  const std::vector<Case> cases = {
      {"written", {"Menu 3, 4"}, {}, " 3  4  2  6 tu 8 "},
      {"with_call", {"CALL Menu(3, 4)"}, {}, " 3  4  2  6 tu 8 "},
      {"replaced_by_the_command_line", {"CALL Menu(3, 4)"}, {7}, " 7  4  2  6 tu 8 "},
      {"from_the_command_line_alone", {"Menu"}, {5, 6}, " 5  6  2  6 tu 12 "},
      {"variables_of_the_module", {"p = 3: q% = 4", "Menu p, q%", "PRINT p; q%"}, {}, " 3  4  2  6 tu 8 "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"DECLARE SUB Menu (a, b%)", "DECLARE SUB Inc (n)", "DECLARE SUB Show (t$, k%)"};
    lines.insert(lines.end(), c.module.begin(), c.module.end());
    lines.insert(lines.end(), subs.begin(), subs.end());
    HeadlessRun run;
    const auto outcome = run.Run(ReadLines(lines), c.command_line, {});
    ASSERT_FALSE(outcome.error) << c.name << ": " << outcome.error->message;
    EXPECT_TRUE(CellsHold(run.screen(), 1, 1, c.shown, 7)) << c.name;
  }
}

TEST(Interpreter, SubChangesReachTheCallersVariable) {
  HeadlessRun run;
  // k% goes from 3 to 6 through the reference; Twice (k%) doubles only a copy, so row 1 shows 6,
  // not 12.
  const auto outcome =
      run.Run(ReadLines({"DECLARE SUB Twice (n%)", "DECLARE SUB Menu ()", "Menu", "SUB Menu", "k% = 3: Twice k%",
                         "Twice (k%): PRINT k%", "END SUB", "SUB Twice (n%)", "n% = n% * 2", "END SUB"}),
              {}, {});
  ASSERT_FALSE(outcome.error);
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, " 6 ", 7));
}

// SLEEP waits its seconds or until a key, which it leaves for INKEY$; BEEP
// rings the bell for a quarter of a second.
TEST(Interpreter, SleepAndBeepTakeTheirTime) {
  struct Case {
    const char* name;
    std::vector<std::string> body;
    Keys keys;
    std::chrono::milliseconds took;
    int bells;
  };
  using std::chrono::milliseconds;
  // Times are read from the fake clock, so they compare exactly: SLEEP 1.5 rounds to 2 seconds,
  // two BEEPs take 500 ms, and a key already queued ends SLEEP at once and stays for INKEY$, whose
  // ASC is 97 for "a".
  const std::vector<Case> cases = {
      {"sleep_its_seconds", {"SLEEP 2"}, {}, milliseconds(2000), 0},
      {"sleep_rounds_its_seconds", {"SLEEP 1.5"}, {}, milliseconds(2000), 0},
      {"sleep_ended_by_a_key", {"SLEEP 5", "PRINT ASC(INKEY$)"}, {"a"}, milliseconds(0), 0},
      {"sleep_until_a_key", {"SLEEP", "PRINT ASC(INKEY$)"}, {"a"}, milliseconds(0), 0},
      {"beep", {"BEEP: BEEP"}, {}, milliseconds(500), 2},
      {"bell_character_rings_at_once", {"PRINT \"A\"; CHR$(7); \"B\""}, {}, milliseconds(0), 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> body = c.body;
    body.push_back("END");
    HeadlessRun run;
    // Only the time passed from here is compared, whatever the fake clock read before the run.
    const auto start = run.clock.Now();
    const auto outcome = RunMenu(run, Menu(body), {1, 2}, c.keys);
    // end_line must be set: each body ends with END, so a run-time error fails here.
    ASSERT_TRUE(outcome.end_line) << c.name;
    EXPECT_EQ(std::chrono::duration_cast<milliseconds>(run.clock.Now() - start), c.took) << c.name;
    EXPECT_EQ(run.term.bells(), c.bells) << c.name;
    // Only the cases with a key print ASC(INKEY$); " 97 " shows that SLEEP left the key unread.
    if (!c.keys.empty()) {
      EXPECT_TRUE(CellsHold(run.screen(), 1, 1, " 97 ", 7)) << c.name;
    }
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

// A STATIC SUB's variables and arrays keep their values from one call to
// the next; its parameters still stand for each call's arguments.
TEST(Interpreter, StaticSubKeepsItsVariablesFromCallToCall) {
  HeadlessRun run;
  // Each Count call adds n% + 1 to total% and 1 to a%(1): k% = 0 gives 1 and 1, then n% = 10
  // writes back; k% = 10 gives 2 and 12; the constant 5 gives 3 and 18, and its +10 reaches no
  // variable, so k% prints 20. The DIM running again on later calls raises no error.
  const auto outcome = run.Run(
      ReadLines({"DECLARE SUB Count (n%)", "DECLARE SUB Menu ()", "Menu", "SUB Menu",
                 "k% = 0: Count k%: Count k%: Count 5: PRINT k%", "END SUB", "SUB Count (n%) STATIC", "DIM a%(2)",
                 "a%(1) = a%(1) + 1: total% = total% + n% + 1", "PRINT a%(1); total%;", "n% = n% + 10", "END SUB"}),
      {}, {});
  ASSERT_FALSE(outcome.error) << outcome.error->message;
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, " 1  1  2  12  3  18  20 ", 7));
}

TEST(Interpreter, IntegerVariablesRoundHalfToEven) {
  HeadlessRun run;
  // Half-way values go to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2.
  RunMenu(run, Menu({"i% = 2.5: j% = 3.5: k% = -2.5", "PRINT i%; j%; k%", "END"}));
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, " 2  4 -2 ", 7));
}

TEST(Interpreter, StringConstantsLeftOpenKeepTheirTrailingBlanks) {
  HeadlessRun run;
  // The closing quote is missing, so the string runs to the end of the line and keeps both blanks.
  RunMenu(run, Menu({"x$ = \"ab  ", "PRINT x$; \"|\"", "END"}));
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, "ab  |", 7));
}

TEST(Interpreter, ColorShowsBlinkAndBackgroundsAboveSeven) {
  HeadlessRun run;
  // Foreground 31 is 16 + 15, which gives blink (attribute bit 128) and colour 15; background 9
  // shows as 1 (16) and 14 as 6 (96), so the cells hold 159 and 97.
  RunMenu(run, Menu({"COLOR 31, 9: PRINT \"x\";", "color 1, 14: PRINT \"y\"", "END"}));
  EXPECT_TRUE(CellsHold(run.screen(), 1, 1, "x", 128 + 16 + 15));
  EXPECT_TRUE(CellsHold(run.screen(), 1, 2, "y", 6 * 16 + 1));
}

TEST(Interpreter, LocateMovesAndShowsOrHidesTheCursor) {
  HeadlessRun run;
  // The third LOCATE argument sets the cursor's visibility: 1 shows it, and the second run shows
  // that 0 hides it again.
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
  // "ab" fills columns 79 and 80; "wxyz" needs four cells but only 78 to 80 are left, so it starts
  // row 6 and leaves row 5's cells blank; the trailing semicolon after "last" keeps row 25 from
  // scrolling.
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
  // The line end after "bottom" on row 25 scrolls rows 1 to 24 up by one: "top" is lost, "second"
  // moves to row 1, row 24 is blank, and row 25 keeps "bottom".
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
  // The program line the error must name: body line k is line k + 3.
  int line;
  // Compared exactly, in BASIC's wording.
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
    {"error_in_an_elseif_condition", {"IF a = 0 THEN", "ELSEIF b% = 1 / 0 THEN", "END IF"}, 5, "Division by zero"},
    {"division_by_zero", {"x = 1 / (a - 1)"}, 4, "Division by zero"},
    {"modulo_by_zero", {"x = 5 MOD 0.4"}, 4, "Division by zero"},
    {"integer_product_too_big", {"x = b% * 20000"}, 4, "Overflow"},
    {"single_product_too_big", {"x = 1E+30 * 1E+30"}, 4, "Overflow"},
    {"power_too_big", {"x = 10 ^ 39"}, 4, "Overflow"},
    {"root_of_a_negative_number", {"x = (-8) ^ (1 / 3)"}, 4, "Illegal function call"},
    {"long_constant_times_a_long", {"x = 100000 * 100000"}, 4, "Overflow"},
    {"chr_of_256", {"x$ = CHR$(256)"}, 4, "Illegal function call"},
    {"mid_from_0", {"x$ = MID$(\"ab\", 0)"}, 4, "Illegal function call"},
    {"left_of_a_negative_count", {"x$ = LEFT$(\"ab\", -1)"}, 4, "Illegal function call"},
    {"val_too_big", {"x = VAL(\"1E+40\")"}, 4, "Overflow"},
    // ERASE frees a dynamic array and only clears a static one: '$DYNAMIC
    // and REM $STATIC decide which the DIMs after them make.
    {"erase_frees_only_dynamic_arrays",
     {"'$DYNAMIC", "DIM a(3)", "REM $STATIC", "DIM b(3)", "ERASE a, b", "x = UBOUND(b)", "x = UBOUND(a)"}, 10,
     "Subscript out of range"},
    {"double_rounding_past_the_largest_single", {"d# = 3.4028236D+38", "x! = d#"}, 5, "Overflow"},
    // RND's argument is a single: a double past its range is an overflow.
    {"rnd_of_a_double_past_single_precision", {"x = RND(1D+300)"}, 4, "Overflow"},
    {"abs_of_the_lowest_integer", {"b% = -32768: b% = ABS(b%)"}, 4, "Overflow"},
};

class RuntimeErrorRun : public testing::TestWithParam<ErrorCase> {};

TEST_P(RuntimeErrorRun, IsNamedWithItsLine) {
  const ErrorCase& c = GetParam();
  HeadlessRun run;
  const auto outcome = RunMenu(run, Menu(c.body));
  // Asserted first so that the two checks below never read an empty error.
  ASSERT_TRUE(outcome.error) << "no error";
  EXPECT_EQ(outcome.error->line, c.line);
  EXPECT_EQ(outcome.error->message, c.message);
}

// Each instance is named after its case, as for the printed values.
INSTANTIATE_TEST_SUITE_P(Interpreter, RuntimeErrorRun, testing::ValuesIn(kErrors),
                         [](const auto& param_info) { return param_info.param.name; });

// A terminal whose bell fails with an exception no BASIC statement names.
class BellFailingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  void Bell() override { throw std::out_of_range("bell"); }
};

// Whatever else escapes a statement ends the run as a run-time error at
// its line, never as an abort.
TEST(Interpreter, AnUnexpectedExceptionIsAnInternalErrorAtItsLine) {
  FakeClock clock;
  BellFailingTerminal term{clock};
  Console con{term, clock};
  try {
    basic::RunBasicProgram(ReadLines({"PRINT 1", "BEEP", "PRINT 2"}), con, {});
    FAIL() << "ran without an error";
  } catch (const basic::BasicError& error) {
    EXPECT_EQ(error.message, "Internal error");
    EXPECT_EQ(error.line, 2);
    // internal must be set here, telling this error apart from BASIC's named ones such as
    // Overflow.
    EXPECT_TRUE(error.internal);
  }
}

TEST(Interpreter, NumbersPrintAsBasicPrintsThem) {
  // In each case below, a non-negative value gets a leading blank and a negative one a minus in
  // its place, both with a trailing blank; the double's exponent is written with D.
  EXPECT_EQ(basic::NumberText(40000000, basic::Type::kLong), " 40000000 ");
  EXPECT_EQ(basic::NumberText(1e20, basic::Type::kDouble), " 1D+20 ");
  EXPECT_EQ(basic::NumberText(7), " 7 ");
  EXPECT_EQ(basic::NumberText(-3), "-3 ");
  EXPECT_EQ(basic::NumberText(0.5), " .5 ");
  EXPECT_EQ(basic::NumberText(-2.25), "-2.25 ");
}

}  // namespace
}  // namespace vantori::runner_test
