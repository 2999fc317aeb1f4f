#include "console/terminal/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/screen/cp437.h"
#include "console/screen/program_errors.h"
#include "console/terminal/crash_restore.h"
#include "console/terminal/curses_terminal_type.h"
#include "console/terminal/terminal_signals.h"

namespace vantori {
namespace {

// CGA numbers colours blue 1, green 2, red 4; ANSI numbers them red 1,
// green 2, blue 4.
constexpr short kCgaToAnsi[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair numbers are chosen so that light grey on black, the terminal's
// default pair 0, falls on 0: index = background * width + (foreground ^ 7).
short PairIndex(int fg, int bg, bool sixteen) {
  return static_cast<short>(sixteen ? bg * 16 + (fg ^ 7) : bg * 8 + ((fg & 7) ^ 7));
}

// ncurses learns the terminal's new size after a resize.
void LearnNewSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
}

}  // namespace

CursesTerminal::CursesTerminal()
    : input_(STDIN_FILENO, [this] { TakeSizeAndModeChanges(); }) {
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  CheckTerminalType();
  termios shell_mode{};
  const bool have_shell_mode = tcgetattr(STDOUT_FILENO, &shell_mode) == 0;
  // Our handlers first: ncurses leaves alone signals that already have one.
  TakeOverSignals();
  // newterm, unlike initscr, reports an unusable terminal instead of ending
  // the program.
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    GiveBackSignals();
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type \"") +
                             (term ? term : "") + "\"");
  }
  set_term(screen_);
  if (have_shell_mode) {
    ArmCrashRestore(STDOUT_FILENO, shell_mode, LeaveFullScreenCodes());
  }
  cbreak();  // Ctrl+C stays a signal
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are decoded from the raw bytes
  // Keys are read only by the program's waits; without this, every refresh
  // would look at the input first and might stop drawing half-way.
  typeahead(-1);
  curs_set(0);
  // Ctrl+S and Ctrl+Q are keys here, not flow control.
  termios tio{};
  if (tcgetattr(STDIN_FILENO, &tio) == 0) {
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDIN_FILENO, TCSANOW, &tio);
    def_prog_mode();
  }
  start_color();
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
  wanted_ = TextScreen();
  erase();
  refresh();
}

CursesTerminal::~CursesTerminal() {
  curs_set(1);
  endwin();
  delscreen(screen_);
  DisarmCrashRestore();
  GiveBackSignals();
}

bool CursesTerminal::TooSmall() const { return LINES < kScreenRows || COLS < kScreenCols; }

// A resize or a continue after an outside stop (kill -STOP, then fg) woke a
// wait: the next drawing repaints the whole screen, in the program's
// terminal mode, which the shell replaced while the program was stopped.
void CursesTerminal::TakeSizeAndModeChanges() {
  bool repaint = false;
  if (TakeResize()) {
    LearnNewSize();
    repaint = true;
  }
  if (TakeContinue()) {
    reset_prog_mode();
    repaint = true;
  }
  if (!repaint) return;
  clearok(curscr, TRUE);
  shown_valid_ = false;
  Present(wanted_);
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
    // Sleeps until a signal: a resize, a continue, or one that ends the program.
    sigsuspend(&WaitMask());
    if (const int sig = TakeEndSignal(); sig != 0) throw Interrupted{sig};
    if (TakeResize()) {
      LearnNewSize();
      clearok(curscr, TRUE);
    }
    if (TakeContinue()) {
      reset_prog_mode();
      clearok(curscr, TRUE);
    }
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
  const short pair = PairIndex(fg, bg, sixteen_colors_);
  if (!sixteen_colors_ && fg >= 8) attrs |= A_BOLD;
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
  // A menu presents its screen before every poll; when nothing on it
  // changed, nothing is done at all.
  if (shown_valid_ && LooksTheSame(screen, shown_)) return;
  wanted_ = screen;
  if (TooSmall()) WaitForSize();
  if (!shown_valid_) erase();
  Draw(!shown_valid_);
}

std::vector<std::string> CursesTerminal::Wait(Clock::Duration timeout, WaitPurpose) {
  return input_.Wait(timeout);
}

bool CursesTerminal::WaitForInput(Clock::Duration timeout) { return input_.WaitForInput(timeout); }

void CursesTerminal::Sleep(Clock::Duration duration) { input_.Sleep(duration); }

void CursesTerminal::DiscardPending() { input_.Discard(); }

void CursesTerminal::Bell() {
  beep();
  refresh();
}

AnsiStyle CursesTerminal::PlainTextStyle() const {
  // Terminals without colours are refused at start, so colours are always on.
  return AnsiStyle{utf8_, true, sixteen_colors_, COLS};
}

bool CursesTerminal::HasAlternateScreen() const {
  const char* leave = tigetstr("rmcup");
  return leave != nullptr && leave != reinterpret_cast<char*>(-1) && *leave != '\0';
}

}  // namespace vantori
