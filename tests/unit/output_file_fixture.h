// A fresh directory per test for the output file tests, with helpers to
// write, read and look at the files in it.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vantori {

namespace fs = std::filesystem;

inline const std::string kName = "KORBELIN.BAS";

class OutputFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantori-output-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    saved_cwd_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(saved_cwd_);
    // Give back the write bits a test took away, so everything can go.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      if (entry.symlink_status().type() == fs::file_type::directory) chmod(entry.path().c_str(), 0755);
    }
    chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::string FilePath() const { return PathOf(kName); }

  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }
  static struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
  }
  // Temporary files anywhere under the directory: the writer's temporaries
  // are the only names that start with a dot.
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name[0] == '.') found.push_back(entry.path().string());
    }
    return found;
  }

  fs::path dir_;
  fs::path saved_cwd_;
};

}  // namespace vantori
