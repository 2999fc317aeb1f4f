// cmake --install puts exactly the programs, the man pages and the README
// under the prefix, and the installed man pages render without warnings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "command.h"

namespace vantori::cli {
namespace {

namespace fs = std::filesystem;

class Installed : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char dir[] = "/tmp/vantori-install-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    prefix_ = dir;
    install_ = RunCommand({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix_});
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }

  static std::string prefix_;
  static CommandResult install_;
};

std::string Installed::prefix_;
CommandResult Installed::install_;

TEST_F(Installed, PrefixHoldsExactlyTheProgramsManPagesAndReadme) {
  ASSERT_EQ(install_.status, 0) << install_.err;
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
    if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(prefix_).string());
  }
  std::sort(files.begin(), files.end());
  const std::vector<std::string> expected = {
      "bin/fistral",           "bin/kelvor",           "bin/korbelin",          "bin/morvane",
      "bin/tebrisk",           "bin/vantgen",          "bin/vantrun",           "share/doc/vantori/README.md",
      "share/man/man1/fistral.1.gz", "share/man/man1/kelvor.1.gz",  "share/man/man1/korbelin.1.gz",
      "share/man/man1/morvane.1.gz", "share/man/man1/tebrisk.1.gz", "share/man/man1/vantgen.1.gz",
      "share/man/man1/vantrun.1.gz",
  };
  EXPECT_EQ(files, expected);
  for (const char* program : {"fistral", "kelvor", "korbelin", "morvane", "tebrisk", "vantgen", "vantrun"}) {
    const auto perms = fs::status(fs::path(prefix_) / "bin" / program).permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << program;
  }
}

// Each page, the sample programs' links to kelvor's included, renders without
// a warning (groff -ww) and has the sections people look for.
TEST_F(Installed, ManPagesRenderWithoutWarningsAndHaveTheirSections) {
  ASSERT_EQ(install_.status, 0) << install_.err;
  const std::string man_dir = prefix_ + "/share/man";
  for (const char* page : {"vantgen", "vantrun", "kelvor", "fistral", "morvane", "tebrisk", "korbelin"}) {
    SCOPED_TRACE(page);
    const std::string page_gz = "'" + man_dir + "/man1/" + page + ".1.gz'";
    const CommandResult check = RunCommand({"bash", "-c", "set -o pipefail; zcat " + page_gz + " | groff -man -ww -z"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.err, "");
    const CommandResult text =
        RunCommand({"sh", "-c", "zcat " + page_gz + " | groff -man -ww -Tutf8 -P-cbou"});
    EXPECT_EQ(text.err, "");
    for (const char* section : {"\nNAME\n", "\nSYNOPSIS\n", "\nDESCRIPTION\n", "\nKEYS\n", "\nFILES\n",
                                "\nEXIT STATUS\n", "\nEXAMPLES\n"}) {
      EXPECT_NE(text.out.find(section), std::string::npos) << section;
    }
    EXPECT_NE(text.out.find(page), std::string::npos);
    EXPECT_NE(text.out.find("Vantori " VANTORI_VERSION), std::string::npos) << "the version in the footer";
  }
}

}  // namespace
}  // namespace vantori::cli
