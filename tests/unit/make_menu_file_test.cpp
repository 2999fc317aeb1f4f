// vantgen --make without the program around it: entries in, the file the
// screens would write out, byte for byte the expected files.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/cp437.h"
#include "menu_files/menu_in_program.h"
#include "vantgen/make_command.h"
#include "tests/support/file_bytes.h"

namespace vantori {
namespace {

namespace fs = std::filesystem;

// A stream holding `text`, read from its start.
struct TempStream {
  explicit TempStream(const std::string& text = "") : file(std::tmpfile()) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
  }
  ~TempStream() { std::fclose(file); }
  std::string Text() {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
  }
  std::FILE* file;
};

// The request that makes the expected file: its entries as a person would
// give them (UTF-8) and, for an alternate-key menu, its hot letters.
MakeRequest RequestFor(const MenuContent& content) {
  MakeRequest request;
  request.kind = content.kind;
  std::vector<int> hot;
  for (int i = 1; i <= content.count; ++i) {
    request.entries.push_back(Utf8FromCp437(content.entries[i]));
    hot.push_back(content.key_at[i]);
  }
  if (content.kind == MenuKind::kAltKey) request.hot = hot;
  return request;
}

TEST(MakeMenuFile, WritesEachExpectedFileFromItsEntries) {
  int seen = 0;
  for (const auto& item : fs::directory_iterator(GOLDEN_DIR)) {
    if (item.path().extension() != ".bas") continue;
    SCOPED_TRACE(item.path().filename().string());
    ++seen;
    const std::string golden = ReadBytes(item.path());
    const FoundMenu read = FindMenu(SplitProgram(golden), std::nullopt);
    ASSERT_TRUE(read.content);
    ASSERT_EQ(read.content->shown_at, read.content->key_at) << "--hot gives one position for both";
    MakeRequest request = RequestFor(*read.content);
    request.output = "-";
    TempStream in, out, err;
    if (item.path().stem() == "mixed-000-altkey-6") {
      // Typed on the screens, entries 1 and 6 both take Alt+G, and entry 6
      // can never be chosen: --make refuses that, naming both.
      EXPECT_EQ(MakeMenuFile(request, in.file, out.file, err.file), kStatusBadData);
      EXPECT_EQ(err.Text(), "vantgen: entry 1 \"G\" and entry 6 \"G\" both have Alt+G as their key; entry 6 could "
                            "never be chosen\n");
      EXPECT_EQ(out.Text(), "");
      continue;
    }
    EXPECT_EQ(MakeMenuFile(request, in.file, out.file, err.file), 0);
    EXPECT_EQ(err.Text(), "");
    EXPECT_TRUE(out.Text() == golden);
  }
  EXPECT_EQ(seen, 10);
}

// Entries one per line: a CR before the LF is a DOS line end, not part of
// the entry; an empty line is an empty entry; the last line needs no LF. A
// byte-order mark in front is no part of entry 1, and empty lines after the
// last entry are no entries, while a line of blanks is one.
TEST(MakeMenuFile, ReadsOneEntryPerLineOfStandardInput) {
  struct Case {
    std::string input;
    std::vector<std::string> entries;
  };
  const std::vector<Case> cases = {
      {"OPEN\nSAVE\n", {"OPEN", "SAVE"}},
      {"OPEN\r\nSAVE\r\n", {"OPEN", "SAVE"}},
      {"OPEN\n\nSAVE", {"OPEN", "", "SAVE"}},
      {" LEAD\nEND  \n", {" LEAD", "END  "}},
      {"\xEF\xBB\xBFOPEN\nSAVE\n", {"OPEN", "SAVE"}},
      {"\xEF\xBB\xBFOPEN\r\nSAVE\r\n", {"OPEN", "SAVE"}},
      {"OPEN\nSAVE\n\n", {"OPEN", "SAVE"}},
      {"OPEN\r\nSAVE\r\n\r\n\r\n", {"OPEN", "SAVE"}},
      {"OPEN\nSAVE\n\n\n", {"OPEN", "SAVE"}},
      {"OPEN\nSAVE\n \n", {"OPEN", "SAVE", " "}},
      {"OPEN\n\nSAVE\n\n", {"OPEN", "", "SAVE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MakeRequest from_input;
    from_input.kind = MenuKind::kHorizontal;
    from_input.entries_from_input = true;
    from_input.output = "-";
    MakeRequest from_arguments = from_input;
    from_arguments.entries_from_input = false;
    from_arguments.entries = c.entries;
    TempStream in(c.input), out, err, no_input, expected, expected_err;
    EXPECT_EQ(MakeMenuFile(from_input, in.file, out.file, err.file), 0);
    EXPECT_EQ(MakeMenuFile(from_arguments, no_input.file, expected.file, expected_err.file), 0);
    EXPECT_EQ(err.Text(), "");
    EXPECT_EQ(out.Text(), expected.Text());
  }
}

// From a terminal, the entries are announced on standard error with how to
// end them, rather than waiting without a word; Ctrl+D ends them.
TEST(MakeMenuFile, SaysWhatItWaitsForWhenStandardInputIsATerminal) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::FILE* terminal = std::fopen(ptsname(master), "r");
  ASSERT_NE(terminal, nullptr);
  const std::string typed = "OPEN\nSAVE\n\x04";  // Ctrl+D at the start of a line
  ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));

  MakeRequest request;
  request.kind = MenuKind::kHorizontal;
  request.entries_from_input = true;
  request.output = "-";
  TempStream out, err;
  EXPECT_EQ(MakeMenuFile(request, terminal, out.file, err.file), 0);
  std::fclose(terminal);
  close(master);
  EXPECT_EQ(err.Text(), "vantgen: reading the entries, one a line; end them with Ctrl+D at the start of a line\n");
  EXPECT_NE(out.Text().find("opt$ = \"SAVE"), std::string::npos) << "the entries read up to Ctrl+D";
}

}  // namespace
}  // namespace vantori
