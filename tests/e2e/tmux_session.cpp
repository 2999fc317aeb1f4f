#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace vantori::e2e {
namespace {

constexpr Duration kPollInterval{25};
constexpr const char* kSessionName = "vantori";

struct ProcessResult {
  int status = -1;  // as from waitpid
  std::string out;
  std::string err;
};

// The tmux client runs with our environment, minus what would tie it to a
// tmux that happens to run the tests.
std::vector<std::string> ClientEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("TMUX=") || entry.starts_with("TMUX_PANE=")) continue;
    env.emplace_back(entry);
  }
  return env;
}

// A child of a process: the process in /proc whose parent it is; 0 when
// it has none.
pid_t ChildOf(pid_t parent) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    // /proc/PID/stat: pid (command) state ppid ...; the command may hold
    // blanks and parentheses, so the fields are counted after its last ')'.
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    pid_t ppid = 0;
    if (fields >> state >> ppid && ppid == parent) return static_cast<pid_t>(std::stol(name));
  }
  return 0;
}

std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs a program with an argument vector (no shell) and collects its output.
ProcessResult Run(std::vector<std::string> argv) {
  int out_pipe[2];
  int err_pipe[2];
  // Close-on-exec, so that no other child keeps a copy; the dup2 below
  // gives the client plain ones.
  if (pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    close(out_pipe[0]);
    close(out_pipe[1]);
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<std::string> env = ClientEnvironment();
  std::vector<char*> argp = PointersTo(argv);
  std::vector<char*> envp = PointersTo(env);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (spawned != 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }

  // A tmux client that starts the server hands our pipes down to it, and
  // the server keeps them open: the end of the output is the client's exit,
  // not the end of the pipes.
  ProcessResult result;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  bool exited = false;
  for (;;) {
    if (!exited) {
      pid_t done = waitpid(pid, &result.status, WNOHANG);
      while (done < 0 && errno == EINTR) done = waitpid(pid, &result.status, WNOHANG);
      exited = done != 0;
    }
    // Once the client has gone, only what it left in the pipes is read.
    const int ready = poll(fds, 2, exited ? 0 : 10);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      if (exited) break;
      continue;
    }
    bool got_data = false;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[8192];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
        got_data = true;
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
    if (fds[0].fd < 0 && fds[1].fd < 0) break;
    if (exited && !got_data) break;
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  if (!exited) {
    while (waitpid(pid, &result.status, 0) < 0 && errno == EINTR) {
    }
  }
  return result;
}

std::string UniqueSocketName() {
  static std::atomic<int> counter{0};
  return "vantori-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
}

std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantori-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error(std::string("mkdtemp failed: ") + std::strerror(errno));
  }
  return pattern;
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Applies one SGR sequence's parameters (the text between "\e[" and "m").
void ApplySgr(std::string_view params, Cell& pen) {
  std::vector<int> values;
  int value = 0;
  bool any = false;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';' || c == ':') {
      values.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  values.push_back(any ? value : 0);

  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    // 38/48 take either 5;n or 2;r;g;b; a true colour has no index to
    // report, so it reads as the default.
    auto extended = [&](int& target) {
      if (i + 2 < values.size() && values[i + 1] == 5) {
        target = values[i + 2];
        i += 2;
      } else if (i + 4 < values.size() && values[i + 1] == 2) {
        target = kDefaultColour;
        i += 4;
      }
    };
    if (v == 0) {
      pen = Cell{};
    } else if (v == 1) {
      pen.bold = true;
    } else if (v == 22) {
      pen.bold = false;
    } else if (v == 5 || v == 6) {
      pen.blink = true;
    } else if (v == 25) {
      pen.blink = false;
    } else if (v == 7) {
      pen.reverse = true;
    } else if (v == 27) {
      pen.reverse = false;
    } else if (v >= 30 && v <= 37) {
      pen.fg = v - 30;
    } else if (v == 38) {
      extended(pen.fg);
    } else if (v == 39) {
      pen.fg = kDefaultColour;
    } else if (v >= 40 && v <= 47) {
      pen.bg = v - 40;
    } else if (v == 48) {
      extended(pen.bg);
    } else if (v == 49) {
      pen.bg = kDefaultColour;
    } else if (v >= 90 && v <= 97) {
      pen.fg = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      pen.bg = v - 100 + 8;
    }
    // Other attributes (italics, underline, ...) do not matter here.
  }
}

}  // namespace

Screen Screen::Parse(std::string_view capture) {
  Screen screen;
  Cell pen;
  std::vector<Cell> row;
  std::size_t i = 0;
  while (i < capture.size()) {
    const unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == '\x1b') {
      if (i + 1 < capture.size() && capture[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < capture.size() &&
               !(capture[end] >= 0x40 && capture[end] <= 0x7e)) {
          ++end;
        }
        if (end < capture.size() && capture[end] == 'm') {
          ApplySgr(capture.substr(i + 2, end - i - 2), pen);
        }
        i = end + 1;
      } else if (i + 1 < capture.size() && capture[i + 1] == ']') {
        // An OSC sequence (a hyperlink, say) ends with BEL or ESC backslash.
        std::size_t end = i + 2;
        while (end < capture.size() && capture[end] != '\a' &&
               !(capture[end] == '\x1b' && end + 1 < capture.size() &&
                 capture[end + 1] == '\\')) {
          ++end;
        }
        i = end + (end < capture.size() && capture[end] == '\a' ? 1 : 2);
      } else {
        i += 2;
      }
      continue;
    }
    if (c == '\n') {
      screen.cells_.push_back(std::move(row));
      row.clear();
      ++i;
      continue;
    }
    const std::size_t length = std::min(Utf8Length(c), capture.size() - i);
    Cell cell = pen;
    cell.glyph = std::string(capture.substr(i, length));
    row.push_back(std::move(cell));
    i += length;
  }
  if (!row.empty()) screen.cells_.push_back(std::move(row));
  return screen;
}

int Screen::cols(int row) const {
  if (row < 1 || row > rows()) return 0;
  return static_cast<int>(cells_[row - 1].size());
}

const Cell& Screen::At(int row, int col) const {
  static const Cell kBlank;
  if (row < 1 || row > rows() || col < 1 || col > cols(row)) return kBlank;
  return cells_[row - 1][col - 1];
}

std::string Screen::Row(int row) const { return Text(row, 1, cols(row)); }

std::string Screen::Text(int row, int col, int length) const {
  std::string text;
  for (int c = col; c < col + length; ++c) text += At(row, c).glyph;
  return text;
}

bool Screen::Contains(std::string_view text) const {
  for (int r = 1; r <= rows(); ++r) {
    if (Row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string Screen::ToString() const {
  std::ostringstream out;
  for (int r = 1; r <= rows(); ++r) out << (r < 10 ? " " : "") << r << "|" << Row(r) << "|\n";
  return out.str();
}

TmuxSession::TmuxSession(std::vector<std::string> command, SessionOptions options)
    : socket_(UniqueSocketName()), dir_(MakeTempDir()) {
  for (const std::filesystem::path& file : options.files) {
    std::filesystem::copy_file(file, dir_ / file.filename());
  }
  // The program runs through env so that nothing from the test's own
  // environment decides its locale or terminal type, and under the keeper,
  // so that the pane ends only once tmux has shown all the program wrote.
  std::vector<std::string> program = {"env",           "-u",      "LC_ALL",
                                      "-u",            "LC_CTYPE", "LANG=C.UTF-8",
                                      "TERM=" + options.term, BUILD_DIR "/tests/pane_keeper"};
  if (!options.stderr_file.empty()) {
    // The file name and the program travel as arguments, never inside the
    // shell's script.
    program.insert(program.end(), {"sh", "-c", "exec \"$@\" 2>\"$0\"", options.stderr_file});
  }
  program.insert(program.end(), command.begin(), command.end());

  std::vector<std::string> args = {
      // Options first, so that a program that ends at once still leaves its
      // status and last screen behind.
      "start-server", ";",
      "set-option", "-g", "remain-on-exit", "on", ";",
      "set-option", "-g", "default-terminal", options.term, ";",
      "set-option", "-g", "status", "off", ";",
      "new-session", "-d", "-s", kSessionName,
      "-x", std::to_string(options.width), "-y", std::to_string(options.height),
      "-c", dir_.string(), "--"};
  args.insert(args.end(), program.begin(), program.end());
  try {
    Tmux(std::move(args));
    socket_path_ = Tmux({"display-message", "-p", "#{socket_path}"});
    while (!socket_path_.empty() && socket_path_.back() == '\n') socket_path_.pop_back();
  } catch (...) {
    try {
      Run({"tmux", "-L", socket_, "kill-server"});
    } catch (...) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    throw;
  }
}

TmuxSession::~TmuxSession() {
  try {
    Run({"tmux", "-L", socket_, "kill-server"});
  } catch (...) {
    // Nothing more to do: the server goes with its last session anyway.
  }
  // tmux leaves its socket file behind.
  std::error_code ignored;
  if (!socket_path_.empty()) std::filesystem::remove(socket_path_, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxSession::Tmux(std::vector<std::string> args) const {
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessResult result = Run(argv);
  if (!WIFEXITED(result.status) || WEXITSTATUS(result.status) != 0) {
    std::string line;
    for (const auto& a : args) line += " " + a;
    throw std::runtime_error("tmux" + line + " failed: " + result.err);
  }
  return result.out;
}

void TmuxSession::SendKeyList(const std::vector<std::string>& names) {
  std::vector<std::string> args = {"send-keys", "-t", kSessionName};
  args.insert(args.end(), names.begin(), names.end());
  Tmux(std::move(args));
}

void TmuxSession::SendText(std::string_view text) {
  Tmux({"send-keys", "-t", kSessionName, "-l", "--", std::string(text)});
}

Screen TmuxSession::Capture() const {
  return Screen::Parse(Tmux({"capture-pane", "-t", kSessionName, "-p", "-e", "-N"}));
}

std::string TmuxSession::CaptureWithHistory() const {
  return Tmux({"capture-pane", "-t", kSessionName, "-p", "-S", "-"});
}

::testing::AssertionResult TmuxSession::WaitFor(const std::function<bool(const Screen&)>& done,
                                                std::string_view what, Duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The status is read first: a screen captured after it is the last one.
    const std::optional<ExitStatus> ended = Status();
    Screen screen = Capture();
    if (done(screen)) return ::testing::AssertionSuccess();
    if (ended) {
      return ::testing::AssertionFailure()
             << "waiting for " << what << ": the program ended (exit code " << ended->code
             << ", signal " << ended->signal << ") with this screen:\n"
             << screen.ToString();
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return ::testing::AssertionFailure() << "waited " << timeout.count() << " ms for " << what
                                           << "; the screen is:\n"
                                           << screen.ToString();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

::testing::AssertionResult TmuxSession::WaitForText(std::string_view text, Duration timeout) {
  return WaitFor([&](const Screen& s) { return s.Contains(text); },
                 "\"" + std::string(text) + "\"", timeout);
}

void TmuxSession::Resize(int width, int height) {
  Tmux({"resize-window", "-t", kSessionName, "-x", std::to_string(width), "-y",
        std::to_string(height)});
}

std::optional<ExitStatus> TmuxSession::Status() const {
  std::istringstream fields(
      Tmux({"display-message", "-t", kSessionName, "-p",
            "#{pane_dead}|#{pane_dead_status}|#{pane_dead_signal}|#{pid}"}));
  std::string dead, code, signal, server_pid;
  std::getline(fields, dead, '|');
  std::getline(fields, code, '|');
  std::getline(fields, signal, '|');
  std::getline(fields, server_pid);
  if (dead != "1") return std::nullopt;
  if (code.empty() && signal.empty()) {
    // The terminal has closed but tmux has not collected the process yet.
    // tmux 3.3 now and then misses the SIGCHLD and leaves the process a
    // zombie for good; another SIGCHLD to our own server makes it look again.
    if (!server_pid.empty()) kill(static_cast<pid_t>(std::stol(server_pid)), SIGCHLD);
    return std::nullopt;
  }
  ExitStatus status;
  if (!code.empty()) status.code = std::stoi(code);
  if (!signal.empty()) status.signal = std::stoi(signal);
  return status;
}

// The pane's own process is the keeper; the program is its one child.
pid_t TmuxSession::ProgramPid() const {
  const std::string keeper = Tmux({"display-message", "-t", kSessionName, "-p", "#{pane_pid}"});
  const pid_t keeper_pid = static_cast<pid_t>(std::stol(keeper));
  const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
  for (;;) {
    if (const pid_t child = ChildOf(keeper_pid); child > 0) return child;
    if (std::chrono::steady_clock::now() >= deadline) {
      throw std::runtime_error("the pane's keeper " + std::to_string(keeper_pid) + " runs no program");
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<ExitStatus> TmuxSession::WaitForExit(Duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (auto status = Status()) return status;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace vantori::e2e
