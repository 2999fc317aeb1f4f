// File #1 for output: lines with CR LF, the bytes unchanged, the previous
// file kept until Close replaces it, no temporary left behind, and the BASIC
// messages for files and directories that cannot be written.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen/clock.h"
#include "console/screen/console.h"
#include "tests/support/headless_terminal.h"
#include "console/files/file_calls.h"
#include "console/files/output_file.h"
#include "console/screen/program_errors.h"
#include "console/terminal/program_runner.h"
#include "tests/unit/output_file_fixture.h"

namespace vantori {
namespace {

TEST_F(OutputFileTest, WritesLinesWithCrLfAndTheBytesUnchanged) {
  OutputFile file(FilePath());
  file.PrintItem("DECLARE SUB VerticalMenu ()");
  file.EndLine();
  file.PrintItem("LOCATE ");
  file.PrintItem(" 12 ");
  file.PrintItem(",");
  file.PrintItem("-3 ");
  file.PrintItem(" 0 ");
  file.EndLine();
  file.PrintItem(std::string(300, '\xC4'));  // a file has no width: no break added
  file.EndLine();
  file.PrintItem("END SUB");
  file.EndLine();
  file.Close();

  EXPECT_EQ(Read(FilePath()), "DECLARE SUB VerticalMenu ()\r\n"
                              "LOCATE  12 ,-3  0 \r\n" +
                                  std::string(300, '\xC4') + "\r\n" +
                                  "END SUB\r\n");
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(OutputFileTest, ARelativeNameIsWrittenInTheCurrentDirectory) {
  fs::current_path(dir_);
  OutputFile file(kName);
  file.PrintItem("CLS");
  file.EndLine();
  file.Close();
  EXPECT_EQ(Read(FilePath()), "CLS\r\n");
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(OutputFileTest, TheOldFileStaysUntilCloseReplacesIt) {
  Write(FilePath(), "OLD\r\n");
  std::vector<std::string> renamed;
  FileCalls calls = SystemFileCalls();
  calls.rename = [&](const char* from, const char* to, unsigned flags) {
    renamed.push_back(from);
    return SystemFileCalls().rename(from, to, flags);
  };
  OutputFile file(FilePath(), calls);
  file.PrintItem("NEW");
  file.EndLine();
  EXPECT_EQ(Read(FilePath()), "OLD\r\n");
  // Unnamed until the rename where the file system allows.
  EXPECT_LE(TempFiles().size(), 1u) << "the new text goes to one temporary file";

  file.Close();
  EXPECT_EQ(Read(FilePath()), "NEW\r\n");
  EXPECT_TRUE(TempFiles().empty());
  ASSERT_EQ(renamed.size(), 1u);
  EXPECT_EQ(fs::path(renamed[0]).parent_path(), dir_) << "beside the file, so the rename is atomic";
}

TEST_F(OutputFileTest, AnAbandonedFileLeavesTheOldFileAndNoTemporary) {
  for (const std::optional<std::string>& old : {std::optional<std::string>("OLD\r\n"), std::optional<std::string>()}) {
    fs::remove(FilePath());
    if (old) Write(FilePath(), *old);
    {
      OutputFile file(FilePath());
      file.PrintItem("NEW");
      file.EndLine();
    }
    if (old) {
      EXPECT_EQ(Read(FilePath()), *old);
    } else {
      EXPECT_FALSE(fs::exists(FilePath())) << "an abandoned new file is not created";
    }
    EXPECT_TRUE(TempFiles().empty());
  }
}

// A long text goes to the temporary file as it is written, not gathered
// whole in memory first; the old file still stays until Close, and an
// abandoned text leaves it as it was.
TEST_F(OutputFileTest, ALongTextIsWrittenAsItComes) {
  Write(FilePath(), "OLD\r\n");
  std::size_t written = 0;
  FileCalls calls = SystemFileCalls();
  calls.write = [&written](int fd, const void* data, std::size_t size) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) written += static_cast<std::size_t>(n);
    return n;
  };
  const std::string piece(65536, 'x');
  for (const bool keep : {false, true}) {
    written = 0;
    OutputFile file(FilePath(), calls);
    for (int i = 0; i < 48; ++i) file.PrintItem(piece);  // 3 MB
    EXPECT_GE(written, std::size_t{2} << 20) << "the text waits in memory";
    EXPECT_EQ(Read(FilePath()), "OLD\r\n");
    if (keep) {
      file.Close();
      EXPECT_EQ(Read(FilePath()).size(), 48 * piece.size());
    }
  }
  EXPECT_TRUE(TempFiles().empty());
}

// --- files that cannot be written ---------------------------------------------

struct OpenErrorCase {
  const char* what;
  // Prepares the directory and gives the name to open.
  std::function<std::string(const fs::path& dir)> setup;
  const char* message;
};
void PrintTo(const OpenErrorCase& c, std::ostream* os) { *os << c.what; }

class OutputFileErrorTest : public OutputFileTest, public testing::WithParamInterface<OpenErrorCase> {};

TEST_P(OutputFileErrorTest, StopsWithTheMessageAndLeavesEverythingAsItWas) {
  const OpenErrorCase& c = GetParam();
  const std::string name = c.setup(dir_);
  const bool existed = fs::is_regular_file(name);
  const std::string old = existed ? Read(name) : "";
  try {
    OutputFile file(name);
    ADD_FAILURE() << c.what << ": opened";
  } catch (const OutputFileError& error) {
    EXPECT_EQ(error.message(), c.message) << c.what;
  }
  if (existed) {
    EXPECT_EQ(Read(name), old) << c.what;
  }
  EXPECT_TRUE(TempFiles().empty()) << c.what;
}

std::string ReadOnlyFile(const fs::path& dir) {
  const std::string path = (dir / kName).string();
  std::ofstream(path, std::ios::binary) << "OLD\r\n";
  chmod(path.c_str(), 0444);
  return path;
}

std::string InReadOnlyDirectory(const fs::path& dir, bool with_old_file) {
  const fs::path sub = dir / "locked";
  fs::create_directory(sub);
  if (with_old_file) std::ofstream((sub / kName).string(), std::ios::binary) << "OLD\r\n";
  chmod(sub.c_str(), 0555);
  return (sub / kName).string();
}

// Write bits count even for root, who could write anyway: DOS's read-only
// attribute binds everybody.
INSTANTIATE_TEST_SUITE_P(
    Errors, OutputFileErrorTest,
    testing::Values(
        OpenErrorCase{"read-only file", ReadOnlyFile, "Permission denied"},
        OpenErrorCase{"new file in a read-only directory",
                      [](const fs::path& dir) { return InReadOnlyDirectory(dir, false); }, "Permission denied"},
        OpenErrorCase{"missing directory",
                      [](const fs::path& dir) { return (dir / "missing" / kName).string(); }, "Path not found"},
        OpenErrorCase{"a file where a directory should be",
                      [](const fs::path& dir) {
                        std::ofstream((dir / "plain").string()) << "x";
                        return (dir / "plain" / kName).string();
                      },
                      "Path not found"},
        OpenErrorCase{"a directory of that name",
                      [](const fs::path& dir) {
                        fs::create_directory(dir / kName);
                        return (dir / kName).string();
                      },
                      "Path/File access error"}));

// --- permission bits ------------------------------------------------------------

struct ModeCase {
  std::optional<mode_t> old_mode;  // none: there is no old file
  mode_t umask;
  mode_t expected;
};
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << std::oct << "old " << c.old_mode.value_or(0) << ", umask " << c.umask << std::dec;
}

class OutputFileModeTest : public OutputFileTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(OutputFileModeTest, TheNewFileKeepsTheOldFilesPermissions) {
  const ModeCase& c = GetParam();
  if (c.old_mode) {
    Write(FilePath(), "OLD\r\n");
    chmod(FilePath().c_str(), *c.old_mode);
  }
  const mode_t saved_umask = umask(c.umask);
  {
    OutputFile file(FilePath());
    file.PrintItem("NEW");
    file.EndLine();
    file.Close();
  }
  umask(saved_umask);
  EXPECT_EQ(ModeOf(FilePath()), c.expected) << std::oct << "old " << c.old_mode.value_or(0) << ", umask "
                                            << c.umask;
  EXPECT_EQ(Read(FilePath()), "NEW\r\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, OutputFileModeTest,
                         testing::Values(ModeCase{0600, 022, 0600}, ModeCase{0640, 022, 0640},
                                         ModeCase{0666, 077, 0666},
                                         // setuid, setgid and sticky bits are not handed on
                                         ModeCase{04755, 022, 0755}, ModeCase{02775, 022, 0775},
                                         ModeCase{07777, 0, 0777},
                                         ModeCase{std::nullopt, 022, 0644},
                                         ModeCase{std::nullopt, 077, 0600},
                                         ModeCase{std::nullopt, 0, 0666}));

// --- file #1 through the console ----------------------------------------------

class ConsoleFileTest : public OutputFileTest {
 protected:
  FakeClock clock;
  HeadlessTerminal term{clock};
  Console con{term, clock};
};

TEST_F(ConsoleFileTest, CloseFileWritesFileOne) {
  Write(FilePath(), "OLD\r\n");
  con.OpenOutput(FilePath());
  con.File().PrintItem("CLS");
  con.File().EndLine();
  EXPECT_EQ(Read(FilePath()), "OLD\r\n");
  con.CloseFile();
  EXPECT_EQ(Read(FilePath()), "CLS\r\n");
  EXPECT_THROW(con.File(), RuntimeError) << "file #1 is closed";
}

TEST_F(ConsoleFileTest, StopProgramClosesTheFileAndEndsWithStatus0) {
  con.OpenOutput(FilePath());
  con.File().PrintItem("END");
  con.File().EndLine();
  con.Locate(4, 4);
  con.PrintItem("menu");
  const TextScreen before = con.screen();
  try {
    con.StopProgram();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(Read(FilePath()), "END\r\n");
  EXPECT_EQ(con.screen(), before) << "END leaves the screen as it is";
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(ConsoleFileTest, AFileThatCannotBeCreatedIsReportedAtTheCursor) {
  const std::string name = InReadOnlyDirectory(dir_, false);
  fs::current_path(fs::path(name).parent_path());
  con.Locate(5, 10);
  con.PrintItem("Saving");
  try {
    con.OpenOutput(kName);
    FAIL() << "opened a file in a read-only directory";
  } catch (const RuntimeError& error) {
    term.AddKeys({"x"});
    ShowRuntimeError(con, error, "vantgen");
  }
  const std::string message = con.screen().RowText(6);
  EXPECT_EQ(message.rfind("Permission denied in module VANTGEN", 0), 0u) << message;
  EXPECT_NE(message.find(kName), std::string::npos) << message;
  EXPECT_EQ(con.screen().RowText(7, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(term.keys_left(), 0u) << "the report waits for a key";
}

// Names up to the longest a directory takes are written, replaced and
// rewritten in place: the temporary's and the copy's names are shortened to
// fit, never the file's.
TEST_F(OutputFileTest, TheLongestNamesAreWritten) {
  for (const std::size_t length : {240u, 249u, 250u, 255u}) {
    const std::string name = PathOf(std::string(length - 4, 'K') + ".BAS");
    for (const char* how : {"new", "replaced", "in place"}) {
      SCOPED_TRACE(testing::Message() << length << " bytes, " << how);
      fs::remove(name);
      fs::remove(PathOf("COPY.BAS"));
      if (std::string(how) != "new") Write(name, "OLD\r\n");
      if (std::string(how) == "in place") fs::create_hard_link(name, PathOf("COPY.BAS"));
      try {
        OutputFile file(name);
        file.PrintItem("NEW");
        file.EndLine();
        file.Close();
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
      EXPECT_EQ(Read(name), "NEW\r\n");
      EXPECT_TRUE(TempFiles().empty());
    }
  }
}

}  // namespace
}  // namespace vantori
