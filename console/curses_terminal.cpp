#include "console/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/cp437.h"
#include "console/program_errors.h"

namespace vantori {
namespace {

using namespace std::chrono_literals;

// Within this time after an Esc, more bytes belong to the same key
// (Alt+letter, an arrow's sequence); none means Esc was pressed alone.
constexpr int kEscDelayMs = 25;

volatile std::sig_atomic_t g_signal = 0;
volatile std::sig_atomic_t g_resized = 0;

extern "C" void OnEndSignal(int sig) { g_signal = sig; }
extern "C" void OnResize(int) { g_resized = 1; }

struct sigaction g_old_actions[4];
constexpr int kHandled[4] = {SIGINT, SIGHUP, SIGTERM, SIGWINCH};

// No SA_RESTART: a signal must wake a waiting poll() at once.
void InstallHandlers() {
  for (int i = 0; i < 4; ++i) {
    struct sigaction sa {};
    sa.sa_handler = kHandled[i] == SIGWINCH ? OnResize : OnEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    sigaction(kHandled[i], &sa, &g_old_actions[i]);
  }
}

void RestoreHandlers() {
  for (int i = 0; i < 4; ++i) sigaction(kHandled[i], &g_old_actions[i], nullptr);
}

// CGA numbers colours blue 1, green 2, red 4; ANSI numbers them red 1,
// green 2, blue 4.
constexpr short kCgaToAnsi[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair numbers are chosen so that light grey on black, the terminal's
// default pair 0, falls on 0: index = background * width + (foreground ^ 7).
short PairIndex(int fg, int bg, bool sixteen) {
  return static_cast<short>(sixteen ? bg * 16 + (fg ^ 7) : bg * 8 + ((fg & 7) ^ 7));
}

}  // namespace

CursesTerminal::CursesTerminal() {
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // Our handlers first: ncurses leaves alone signals that already have one.
  InstallHandlers();
  // newterm, unlike initscr, reports an unknown terminal type instead of
  // ending the program.
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    RestoreHandlers();
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type \"") +
                             (term ? term : "") + "\"");
  }
  set_term(screen_);
  cbreak();  // Ctrl+C stays a signal
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are decoded from the raw bytes
  curs_set(0);
  // Ctrl+S and Ctrl+Q are keys here, not flow control.
  termios tio{};
  if (tcgetattr(STDIN_FILENO, &tio) == 0) {
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDIN_FILENO, TCSANOW, &tio);
    def_prog_mode();
  }
  if (has_colors()) {
    start_color();
    colors_ = true;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    sixteen_colors_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    const int fgs = sixteen_colors_ ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < fgs; ++fg) {
        const short pair = PairIndex(fg, bg, sixteen_colors_);
        if (pair == 0) continue;
        const short ansi_fg = static_cast<short>(kCgaToAnsi[fg & 7] + (fg >= 8 ? 8 : 0));
        init_pair(pair, ansi_fg, kCgaToAnsi[bg]);
      }
    }
  }
  wanted_ = TextScreen();
  erase();
  refresh();
}

CursesTerminal::~CursesTerminal() {
  curs_set(1);
  endwin();
  delscreen(screen_);
  RestoreHandlers();
}

bool CursesTerminal::TooSmall() const { return LINES < kScreenRows || COLS < kScreenCols; }

namespace {

// A signal that ends the program unwinds it from wherever it waits.
void ThrowIfEndSignal() {
  if (g_signal != 0) {
    const int sig = g_signal;
    g_signal = 0;
    throw Interrupted{sig};
  }
}

// Takes a resize that was signalled: ncurses learns the new size, and the
// next drawing repaints the whole screen.
bool TakeResize() {
  if (g_resized == 0) return false;
  g_resized = 0;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  clearok(curscr, TRUE);
  return true;
}

}  // namespace

void CursesTerminal::CheckSignals() {
  ThrowIfEndSignal();
  if (TakeResize()) {
    shown_valid_ = false;
    Present(wanted_);
  }
}

void CursesTerminal::WaitForSize() {
  while (TooSmall()) {
    erase();
    attrset(A_NORMAL);
    const std::string message = "Needs a terminal of 80x25 or more; this one is " +
                                std::to_string(COLS) + "x" + std::to_string(LINES) + ".";
    mvaddnstr(0, 0, message.c_str(), COLS);
    curs_set(0);
    refresh();
    shown_valid_ = false;
    // Sleep until a signal (a resize, or one that ends the program) arrives.
    while (g_resized == 0 && g_signal == 0) poll(nullptr, 0, 200);
    ThrowIfEndSignal();
    TakeResize();
  }
}

void CursesTerminal::DrawCell(int row, int col, const Cell& cell) {
  wchar_t glyph[2] = {L' ', L'\0'};
  if (utf8_) {
    glyph[0] = static_cast<wchar_t>(Cp437ToUnicode(cell.ch));
  } else {
    glyph[0] = static_cast<wchar_t>(Cp437ToAscii(cell.ch));
  }
  const int fg = cell.attr & 15;
  const int bg = (cell.attr >> 4) & 7;
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (colors_) {
    pair = PairIndex(fg, bg, sixteen_colors_);
    if (!sixteen_colors_ && fg >= 8) attrs |= A_BOLD;
  } else {
    if (fg >= 8) attrs |= A_BOLD;
    if (bg != 0 && bg != fg) attrs |= A_REVERSE;
  }
  if (cell.attr & 128) attrs |= A_BLINK;
  cchar_t cc{};
  setcchar(&cc, glyph, attrs, pair, nullptr);
  mvadd_wch(row - 1, col - 1, &cc);
}

void CursesTerminal::Draw(bool everything) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell cell = wanted_.At(row, col);
      if (everything || !(cell == shown_.At(row, col))) DrawCell(row, col, cell);
    }
  }
  if (wanted_.cursor_visible) {
    const int col = wanted_.cursor_col > kScreenCols ? kScreenCols : wanted_.cursor_col;
    move(wanted_.cursor_row - 1, col - 1);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
  shown_ = wanted_;
  shown_valid_ = true;
}

void CursesTerminal::Present(const TextScreen& screen) {
  wanted_ = screen;
  if (TooSmall()) WaitForSize();
  if (!shown_valid_) erase();
  Draw(!shown_valid_);
}

std::vector<std::string> CursesTerminal::ReadAvailable() {
  std::vector<std::string> keys;
  char buffer[256];
  // Reads only what poll() says is there, so the descriptor can stay
  // blocking (it is shared with the shell that started us).
  for (pollfd pfd{STDIN_FILENO, POLLIN, 0}; poll(&pfd, 1, 0) > 0; pfd.revents = 0) {
    if (!(pfd.revents & POLLIN)) throw Interrupted{SIGHUP};  // the terminal is gone
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) throw Interrupted{SIGHUP};
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      throw Interrupted{SIGHUP};
    }
    for (auto& key : decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) {
      keys.push_back(std::move(key));
    }
  }
  return keys;
}

std::vector<std::string> CursesTerminal::Wait(Clock::Duration timeout, WaitPurpose) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    CheckSignals();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&pfd, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready < 0 && errno == EINTR) continue;
    std::vector<std::string> keys;
    if (ready > 0) {
      keys = ReadAvailable();
      // Bytes that end in the middle of a key: give the rest a moment to come.
      while (decoder_.Pending()) {
        pollfd more{STDIN_FILENO, POLLIN, 0};
        if (poll(&more, 1, kEscDelayMs) > 0) {
          for (auto& key : ReadAvailable()) keys.push_back(std::move(key));
        } else {
          for (auto& key : decoder_.Flush()) keys.push_back(std::move(key));
        }
      }
    }
    if (!keys.empty()) return keys;
    if (std::chrono::steady_clock::now() >= deadline) return {};
  }
}

bool CursesTerminal::WaitForInput(Clock::Duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    CheckSignals();
    if (decoder_.Pending()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&pfd, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
}

void CursesTerminal::DiscardPending() {
  tcflush(STDIN_FILENO, TCIFLUSH);
  decoder_ = KeyDecoder();
}

void CursesTerminal::Bell() {
  beep();
  refresh();
}

AnsiStyle CursesTerminal::PlainTextStyle() const {
  return AnsiStyle{utf8_, colors_, sixteen_colors_, COLS};
}

bool CursesTerminal::HasAlternateScreen() const {
  const char* leave = tigetstr("rmcup");
  return leave != nullptr && leave != reinterpret_cast<char*>(-1) && *leave != '\0';
}

}  // namespace vantori
