// ./dev explains itself when asked, and turns away what it does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command.h"

namespace vantori::cli {
namespace {

const std::string kUsage =
    "usage: ./dev run | ./dev test [--sanitize] | ./dev bench | ./dev soak | ./dev fuzz [SECONDS [TARGET...]]";

TEST(DevScript, HelpGoesToStandardOutputAndUnknownCommandsAreRefused) {
  struct Case {
    std::string command;
    int status;
    bool on_stdout;
  };
  for (const Case& c : std::vector<Case>{{"help", 0, true}, {"--help", 0, true}, {"-h", 0, true}, {"sing", 64, false}}) {
    SCOPED_TRACE(c.command);
    const CommandResult result = RunCommand({SOURCE_DIR "/dev", c.command});
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(FirstLine(c.on_stdout ? result.out : result.err), kUsage);
    if (c.on_stdout) {
      EXPECT_EQ(result.err, "");
      EXPECT_NE(result.out.find("./dev test "), std::string::npos) << "each command explained";
    }
  }
}

}  // namespace
}  // namespace vantori::cli
