# Shortens ctest's report for a person reading it in a terminal or a CI log.
#
# ctest pads every result line with dots to the longest test name (hundreds of
# columns with our parameterised names) and prints one line per test, which
# buries the few lines that matter. This filter prints:
#   - a short progress line every tenth of the run;
#   - every test that did not pass, with its full output (ctest's
#     --output-on-failure text is passed through unchanged);
#   - ctest's own closing summary ("N% tests passed, ...") as the very last line.

function unpad(line) {
  # "name ........   Passed" -> "name  Passed"
  gsub(/ \.\.+ */, "  ", line)
  return line
}

BEGIN { done = 0; total = 0; next_mark = 0; summary = ""; in_failure = 0 }

# " 12/720 Test  #12: unit.Foo.Bar ......   Passed    0.01 sec"
match($0, /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /) {
  split($1, count, "/")
  done = count[1] + 0
  total = count[2] + 0
  if (next_mark == 0) next_mark = int(total / 10) > 0 ? int(total / 10) : 1
  if ($0 ~ / Passed +[0-9.]+ sec$/) {
    in_failure = 0
    if (done >= next_mark || done == total) {
      printf "  %d/%d tests run\n", done, total
      while (next_mark <= done) next_mark += int(total / 10) > 0 ? int(total / 10) : 1
    }
  } else {
    in_failure = 1
    print unpad($0)
  }
  fflush()
  next
}

/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ { summary = $0; next }

# Lines of ctest's own preamble ("Test project /path", "Start 12: name").
/^Test project / { print; next }
/^ *Start +[0-9]+: / { next }

# Everything else, unchanged: failure output, the list of failed tests, timing.
{ print; fflush() }

END { if (summary != "") print summary }
