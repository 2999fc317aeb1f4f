// The soak: a seeded random walk of keys through the whole of vantgen,
// headless on a fake clock, started again whenever EXIT ends it. It checks
// what no key sequence may break: no crash, no hang (every key taken within
// a bounded number of steps), a flat stack at every wait, and every
// KORBELIN.BAS left complete with no temporary file beside it.
//
// VANTORI_SOAK_KEYS sets the number of keys (10,000 in the test suite,
// 100,000 with ./dev soak); VANTORI_SOAK_SEED repeats a walk.
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "console/screen/console.h"
#include "console/screen/program_errors.h"
#include "generator/vantgen.h"
#include "tests/soak/soak_terminal.h"
#include "vantgen/emitter_table.h"
#include "tests/support/file_bytes.h"

namespace vantori::soak {
namespace {

namespace fs = std::filesystem;

// The last line of each kind of generated file, by the SUB its first line
// declares.
struct KindEnding {
  std::string declare;
  std::string last_line;
};
const KindEnding kKindEndings[] = {
    {"DECLARE SUB AltKeyMenu", "END SUB"},     {"DECLARE SUB FkeyMenu", "END SUB"},
    {"DECLARE SUB HorizontalMenu", "END SUB"}, {"DECLARE SUB NumbersMenu", "END SUB"},
    {"DECLARE SUB VerticalMenu", "END SUB"},
};

long FromEnvironment(const char* name, long fallback) {
  const char* text = getenv(name);
  return text != nullptr && *text != '\0' ? std::stol(text) : fallback;
}

std::uint64_t SeedFromEnvironment() {
  const char* text = getenv("VANTORI_SOAK_SEED");
  if (text != nullptr && *text != '\0') return std::stoull(text);
  std::random_device device;
  return (std::uint64_t{device()} << 32) | device();
}

// Why a generated file is not complete, or "" when it is: one kind's first
// line, that kind's last line, every line ended by CR LF.
std::string IncompleteBecause(const std::string& text) {
  const KindEnding* kind = nullptr;
  for (const KindEnding& k : kKindEndings) {
    if (text.rfind(k.declare, 0) == 0) kind = &k;
  }
  if (kind == nullptr) return "it does not start with a known DECLARE line";
  const std::string ending = kind->last_line + "\r\n";
  if (text.size() < ending.size() || text.compare(text.size() - ending.size(), ending.size(), ending) != 0) {
    return "it does not end with \"" + kind->last_line + "\" and CR LF";
  }
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
    if (i == 0 || text[i - 1] != '\r') return "a line ends without CR LF at byte " + std::to_string(i);
  }
  return "";
}

// The temporary directory the walk runs in: vantgen starts in `work`, a few
// levels down, so the drive screen has directories to move between. Before
// each key the walk is brought back to `work` if the drive screen took it
// outside.
class WalkDirectory {
 public:
  WalkDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "vantori-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = fs::canonical(pattern);
    work_ = root_ / "D" / "E" / "W";
    fs::create_directories(work_);
    fs::current_path(work_);
  }
  ~WalkDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(root_, ignored);
  }
  WalkDirectory(const WalkDirectory&) = delete;
  WalkDirectory& operator=(const WalkDirectory&) = delete;

  const fs::path& root() const { return root_; }

  // Brings the process back into the walk's directories when the drive
  // screen left them; counts how often.
  void KeepInside() {
    const std::string here = fs::current_path().string();
    const std::string root = root_.string();
    if (here == root || here.rfind(root + "/", 0) == 0) return;
    fs::current_path(work_);
    ++returns_;
  }
  int returns() const { return returns_; }

  // Checks every KORBELIN.BAS under the root: complete, and, when it is new
  // since the last look, alone in its directory (its temporary is gone).
  // Throws SoakFault.
  void CheckGeneratedFiles() {
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (!entry.is_regular_file() || entry.path().filename() != "KORBELIN.BAS") continue;
      const std::string text = ReadBytes(entry.path());
      const auto stamp = entry.last_write_time();
      std::string& seen = seen_[entry.path().string()];
      const std::string key = text + std::to_string(stamp.time_since_epoch().count());
      if (seen == key) continue;
      seen = key;
      ++generations_;
      if (const std::string why = IncompleteBecause(text); !why.empty()) {
        throw SoakFault(entry.path().string() + " is not complete: " + why);
      }
      CheckNoTemporaryIn(entry.path().parent_path());
    }
  }

  // Throws SoakFault when any file but KORBELIN.BAS lies under the root.
  void CheckNoTemporaries() {
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (entry.is_directory()) continue;
      if (entry.path().filename() != "KORBELIN.BAS") throw SoakFault("a stray file: " + entry.path().string());
    }
  }

  int generations() const { return generations_; }

 private:
  static void CheckNoTemporaryIn(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.is_directory() || entry.path().filename() == "KORBELIN.BAS") continue;
      throw SoakFault("a file beside KORBELIN.BAS: " + entry.path().string());
    }
  }

  fs::path previous_;
  fs::path root_;
  fs::path work_;
  std::map<std::string, std::string> seen_;
  int returns_ = 0;
  int generations_ = 0;
};

// Ends the process, naming the seed, when the walk stops taking keys in
// real time: a loop that never waits escapes the step count.
class Watchdog {
 public:
  Watchdog(std::uint64_t seed, const std::atomic<long>& keys) {
    thread_ = std::thread([this, seed, &keys] {
      long last = -1;
      auto still = std::chrono::steady_clock::now();
      while (!done_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long now_keys = keys.load();
        if (now_keys != last) {
          last = now_keys;
          still = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - still > std::chrono::seconds(20)) {
          std::fprintf(stderr, "soak: no key taken for 20 s after key %ld: a hang (seed %llu)\n", now_keys,
                       static_cast<unsigned long long>(seed));
          std::abort();
        }
      }
    });
  }
  ~Watchdog() {
    done_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Runs vantgen from start-up; returns when EXIT ends it.
[[gnu::noinline]] void RunOnce(SoakTerminal& term, FakeClock& clock) {
  Console con(term, clock);
  try {
    RunVantgen(con, DefaultEmitters());
  } catch (const ProgramEnd&) {
    return;
  }
  throw SoakFault("vantgen's screens returned without END");
}

TEST(Soak, RandomWalkThroughVantgen) {
  SoakLimits limits;
  limits.keys = FromEnvironment("VANTORI_SOAK_KEYS", 10000);
  const std::uint64_t seed = SeedFromEnvironment();
  // Printed first, so that even a crash leaves the seed in the test's output.
  std::cout << "soak: " << limits.keys << " keys, seed " << seed << " (VANTORI_SOAK_SEED=" << seed
            << " repeats it)" << std::endl;

  WalkDirectory dir;
  FakeClock clock;
  std::atomic<long> keys_taken{0};
  const char stack_base = 0;
  SoakTerminal term(seed, limits, clock, &stack_base, [&] {
    ++keys_taken;
    dir.KeepInside();
    dir.CheckGeneratedFiles();
  });
  Watchdog watchdog(seed, keys_taken);

  int runs = 0;
  try {
    for (;;) {
      RunOnce(term, clock);
      ++runs;
      dir.CheckNoTemporaries();  // EXIT leaves no generation half done
      dir.KeepInside();
    }
  } catch (const WalkEnded&) {
    // The walk may end in the middle of a generation: the abandoned file
    // must take its temporary with it.
    try {
      dir.CheckGeneratedFiles();
      dir.CheckNoTemporaries();
    } catch (const SoakFault& fault) {
      ADD_FAILURE() << fault.what() << " at the end of the walk (seed " << seed << ")";
    }
  } catch (const SoakFault& fault) {
    ADD_FAILURE() << fault.what() << " (seed " << seed << ")";
  } catch (const RuntimeError& error) {
    ADD_FAILURE() << "run-time error \"" << error.message() << "\" " << error.place() << " after "
                  << term.keys_handed() << " keys, last key " << DescribeKey(term.last_key()) << " (seed " << seed
                  << ")";
  } catch (const std::exception& error) {
    ADD_FAILURE() << "exception: " << error.what() << " after " << term.keys_handed() << " keys (seed " << seed
                  << ")";
  }
  std::cout << "soak: " << term.keys_handed() << " keys, " << runs << " runs ended by EXIT, "
            << dir.generations() << " files generated, " << dir.returns()
            << " returns from outside the walk's directory, at most " << term.most_steps_for_a_key()
            << " steps for a key, deepest wait " << term.deepest_stack() << " bytes and "
            << term.deepest_frames() << " frames down" << std::endl;
  EXPECT_EQ(term.keys_handed(), limits.keys) << "seed " << seed;
}

}  // namespace
}  // namespace vantori::soak
