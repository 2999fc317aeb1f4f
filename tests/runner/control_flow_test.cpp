// Jumps across blocks, as BASIC allows them: GOTO out of an IF inside a
// FOR, RETURN back into a loop, RESUME NEXT into a nested block, EXIT from
// inside another block, RESUME to a label from a SUB. Each program prints
// its trace on the first row with ";".
#include <string>
#include <vector>

#include "tests/runner/runner_fixture.h"

namespace vantori::runner_test {
namespace {

struct JumpCase {
  std::string name;
  std::vector<std::string> lines;
  std::string row1;  // what the first row shows at the end
};

const std::vector<JumpCase> kJumps = {
    {"goto_out_of_an_if_inside_a_for",
     {"FOR i = 1 TO 5", "  IF i = 3 THEN", "    GOTO done", "  END IF", "  PRINT i;", "NEXT", "done: PRINT \"at\"; i"},
     " 1  2 at 3"},
    {"return_back_into_a_loop",
     {"FOR i = 1 TO 3", "  GOSUB show", "NEXT", "PRINT \"end\"", "END", "show: PRINT i;", "RETURN"},
     " 1  2  3 end"},
    {"gosub_from_inside_a_do_inside_a_select",
     {"n = 0", "DO", "  n = n + 1", "  SELECT CASE n", "    CASE 2: GOSUB two", "  END SELECT", "LOOP UNTIL n = 3",
      "PRINT \"n\"; n", "END", "two: PRINT \"two\";: RETURN"},
     "twon 3"},
    {"resume_next_into_a_nested_block",
     {"ON ERROR GOTO handler", "FOR i = 1 TO 2", "  IF i = 2 THEN", "    DO", "      x = 1 / 0",
      "      PRINT \"after\";", "      EXIT DO", "    LOOP", "  END IF", "NEXT", "PRINT \"end\"", "END",
      "handler: PRINT \"err\"; ERR;", "RESUME NEXT"},
     "err 11 afterend"},
    {"resume_next_to_the_next_statement_of_the_same_line",
     {"ON ERROR GOTO handler", "DIM a(1)", "IF 1 THEN a(5) = 1: PRINT \"same line\";", "PRINT \".\"", "END",
      "handler: RESUME NEXT"},
     "same line."},
    {"resume_to_a_label_out_of_a_sub",
     {"DECLARE SUB Fails ()", "ON ERROR GOTO handler", "Fails", "PRINT \"not here\"", "done: PRINT \"done\"", "END",
      "handler: PRINT \"caught\";: RESUME done", "SUB Fails", "  FOR k = 1 TO 3", "    ERROR 7", "  NEXT", "END SUB"},
     "caughtdone"},
    {"resume_next_inside_the_sub_that_failed",
     {"DECLARE SUB Fails ()", "ON ERROR GOTO handler", "Fails", "PRINT \"back\"", "END",
      "handler: PRINT \"caught\";: RESUME NEXT", "SUB Fails", "  x = SQR(-1)", "  PRINT \"in sub\";", "END SUB"},
     "caughtin subback"},
    {"exit_for_from_inside_a_select",
     {"FOR i = 1 TO 9", "  SELECT CASE i", "    CASE 4", "      EXIT FOR", "  END SELECT", "  PRINT i;", "NEXT",
      "PRINT \"at\"; i"},
     " 1  2  3 at 4"},
    {"exit_do_from_a_for_inside_it",
     {"DO", "  FOR j = 1 TO 3", "    IF j = 2 THEN EXIT DO", "    PRINT j;", "  NEXT", "LOOP", "PRINT \"out\"; j"},
     " 1 out 2"},
    {"goto_back_up_makes_a_loop",
     {"n = 0", "again: n = n + 1", "IF n < 4 THEN GOTO again", "PRINT n"}, " 4"},
    {"one_line_if_then_and_else_line_numbers",
     {"10 x = 2", "20 IF x = 1 THEN 40 ELSE 50", "30 END", "40 PRINT \"one\": END", "50 PRINT \"two\""}, "two"},
    {"on_gosub_in_a_while",
     {"k = 0", "WHILE k < 3", "  k = k + 1", "  ON k GOSUB a, b, c", "WEND", "END", "a: PRINT \"a\";: RETURN",
      "b: PRINT \"b\";: RETURN", "c: PRINT \"c\";: RETURN"},
     "abc"},
    {"on_goto_past_its_labels_goes_on",
     {"ON 5 GOTO a, b", "PRINT \"on\";", "END", "a: PRINT \"a\"", "b: PRINT \"b\""}, "on"},
    {"next_closing_two_loops",
     {"FOR i = 1 TO 2: FOR j = 1 TO 2: PRINT i * 10 + j;: NEXT j, i: PRINT \"end\""}, " 11  12  21  22 end"},
    {"goto_inside_a_sub_to_its_own_label",
     {"DECLARE SUB Count ()", "Count", "SUB Count", "  n = 0", "top: n = n + 1", "  IF n < 3 THEN GOTO top",
      "  PRINT \"n\"; n", "END SUB"},
     "n 3"},
    {"exit_sub_from_inside_a_loop",
     {"DECLARE SUB Find ()", "Find", "PRINT \"back\"", "SUB Find", "  DO", "    FOR i = 1 TO 9",
      "      IF i = 2 THEN EXIT SUB", "      PRINT i;", "    NEXT", "  LOOP", "END SUB"},
     " 1 back"},
    {"return_to_a_label",
     {"GOSUB sub1", "PRINT \"skipped\"", "there: PRINT \"there\"", "END", "sub1: RETURN there"}, "there"},
    // A one-line IF holds loops, which end on its line.
    {"one_line_if_holds_a_for", {"IF 1 THEN FOR i = 1 TO 3: PRINT i;: NEXT i"}, " 1  2  3"},
    {"one_line_if_holds_a_do_and_a_while",
     {"IF 1 THEN DO: n = n + 1: PRINT n;: LOOP UNTIL n = 2: WHILE n < 4: n = n + 1: PRINT n;: WEND"}, " 1  2  3  4"},
    {"one_line_if_after_then_colon", {"IF 1 THEN : FOR i = 1 TO 2: PRINT i;: NEXT: PRINT \"x\";"}, " 1  2 x"},
    {"one_line_if_with_a_loop_and_else",
     {"IF 0 THEN FOR i = 1 TO 2: PRINT i;: NEXT ELSE FOR j = 3 TO 4: PRINT j;: NEXT", "PRINT \"end\""}, " 3  4 end"},
    // ELSEIF with its first statement on its own line.
    {"elseif_with_a_statement_after_then",
     {"a = 2", "IF a = 1 THEN", "PRINT \"one\";", "ELSEIF a = 2 THEN PRINT \"two\";", "PRINT \"+\";", "ELSE",
      "PRINT \"other\";", "END IF", "PRINT \".\""},
     "two+."},
    // GOSUB inside a DEF FN has return addresses of its own.
    {"gosub_inside_a_def_fn",
     {"DEF FNt (x)", "GOSUB twice", "FNt = x", "EXIT DEF", "twice: x = x * 2: RETURN", "END DEF", "GOSUB show",
      "PRINT \"end\"", "END", "show: PRINT FNt(3);: RETURN"},
     " 6 end"},
};

class JumpAcrossBlocks : public testing::TestWithParam<JumpCase> {};

TEST_P(JumpAcrossBlocks, GoesWhereBasicGoes) {
  const JumpCase& c = GetParam();
  EXPECT_EQ(FirstRowOfRun(c.lines), c.row1);
}

INSTANTIATE_TEST_SUITE_P(Interpreter, JumpAcrossBlocks, testing::ValuesIn(kJumps),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace vantori::runner_test
