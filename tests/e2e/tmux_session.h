// Drives a program in a real terminal: a detached tmux session on a private
// socket, a fresh working directory, keys in with send-keys, screens out with
// capture-pane. Every wait polls for a condition until a deadline.
#pragma once

#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantori::e2e {

// A colour as the terminal reports it: ANSI numbering 0-15 (0 black,
// 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, +8 bright),
// 16-255 for the 256-colour palette, or kDefaultColour.
constexpr int kDefaultColour = -1;

struct Cell {
  std::string glyph = " ";  // one character, UTF-8
  int fg = kDefaultColour;
  int bg = kDefaultColour;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  bool operator==(const Cell&) const = default;
};

// One capture of the pane: rows of cells, counted from 1 as on the screen.
class Screen {
 public:
  // Reads the output of `capture-pane -p -e -N`: UTF-8 text with SGR
  // escape codes, one line per row. The attributes carry on from one row to
  // the next, as tmux only writes a code where something changes.
  static Screen Parse(std::string_view capture);

  int rows() const { return static_cast<int>(cells_.size()); }
  int cols(int row) const;
  // A cell outside the capture reads as a default blank.
  const Cell& At(int row, int col) const;
  // The characters of one row, or `length` of them from `col`.
  std::string Row(int row) const;
  std::string Text(int row, int col, int length) const;
  bool Contains(std::string_view text) const;
  // All rows, for failure messages.
  std::string ToString() const;

  bool operator==(const Screen&) const = default;

 private:
  std::vector<std::vector<Cell>> cells_;
};

// How the pane's program ended: an exit code, or the signal that ended it.
struct ExitStatus {
  int code = 0;
  int signal = 0;
  // As a shell reports it in $?: 128 + signal for a signal.
  int ShellStatus() const { return signal != 0 ? 128 + signal : code; }
};

struct SessionOptions {
  int width = 80;
  int height = 25;
  std::string term = "tmux-256color";
  // When set, the program's standard error goes to this file in the
  // session's directory.
  std::string stderr_file;
  // Files copied into the session's directory before the program starts,
  // under their own names, so a test can name them without a path: what
  // the program shows then does not depend on where the project is.
  std::vector<std::filesystem::path> files;
};

using Duration = std::chrono::milliseconds;
inline constexpr Duration kScreenTimeout{8000};

class TmuxSession {
 public:
  // Starts `command` (program and arguments, run without a shell) in a new
  // detached session with LANG=C.UTF-8 and the given TERM, its working
  // directory a fresh temporary directory.
  explicit TmuxSession(std::vector<std::string> command, SessionOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  // Keys by tmux's names (Enter, Down, F2, M-q, C-c, Escape, or a single
  // character), sent in one send-keys call, so they arrive back to back.
  template <typename... Names>
  void SendKeys(const Names&... names) {
    SendKeyList({std::string(names)...});
  }
  void SendKeyList(const std::vector<std::string>& names);
  // Characters typed literally (send-keys -l).
  void SendText(std::string_view text);

  Screen Capture() const;
  // The pane's plain text including lines scrolled off the top.
  std::string CaptureWithHistory() const;

  // Polls the screen every few milliseconds until `done` holds. Fails, with
  // the last screen, when the deadline passes or the program ends first.
  ::testing::AssertionResult WaitFor(const std::function<bool(const Screen&)>& done,
                                     std::string_view what, Duration timeout = kScreenTimeout);
  ::testing::AssertionResult WaitForText(std::string_view text, Duration timeout = kScreenTimeout);

  void Resize(int width, int height);

  // The exit status once the program has ended and tmux has collected it;
  // nothing if that does not happen before the deadline.
  std::optional<ExitStatus> WaitForExit(Duration timeout = kScreenTimeout);
  // The exit status if the program has already ended.
  std::optional<ExitStatus> Status() const;

  // The process id of the program in the pane.
  pid_t ProgramPid() const;

 private:
  std::string Tmux(std::vector<std::string> args) const;

  std::string socket_;
  std::string socket_path_;
  std::filesystem::path dir_;
};

}  // namespace vantori::e2e
