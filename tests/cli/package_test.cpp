// The .deb that cpack builds passes Debian's package checker: lintian finds
// no error, no warning and nothing of note (hardening, stripping, man pages,
// copyright and changelog).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "command.h"

namespace vantori::cli {
namespace {

namespace fs = std::filesystem;

// lintian's findings: its lines of errors (E:), warnings (W:) and
// information (I:). A sanitizer build is built without Debian's hardening
// flags on purpose (fortified copies would hide accesses from the
// sanitizers), so there the hardening findings are expected and left out.
std::string Findings(const std::string& report) {
  std::istringstream lines(report);
  std::string line;
  std::string findings;
  while (std::getline(lines, line)) {
    if (!VANTORI_HARDENED && line.find(" hardening-") != std::string::npos) continue;
    if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0 || line.rfind("I: ", 0) == 0) {
      findings += line + "\n";
    }
  }
  return findings;
}

TEST(DebianPackage, LintianFindsNothing) {
  if (RunCommand({"sh", "-c", "command -v lintian"}).status != 0) {
    GTEST_SKIP() << "lintian is not installed (./dev test installs it)";
  }
  char dir[] = "/tmp/vantori-package-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const CommandResult pack = RunCommand({CPACK_COMMAND, "-G", "DEB", "--config", BUILD_DIR "/CPackConfig.cmake", "-B", dir});
  std::string deb;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  }
  if (pack.status == 0 && !deb.empty()) {
    const CommandResult lint = RunCommand({"lintian", "--display-info", deb});
    EXPECT_EQ(Findings(lint.out), "") << lint.out;
  }
  fs::remove_all(dir);
  ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
  ASSERT_NE(deb, "") << "cpack made no .deb: " << pack.out;
}

}  // namespace
}  // namespace vantori::cli
