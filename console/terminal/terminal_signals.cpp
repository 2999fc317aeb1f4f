#include "console/terminal/terminal_signals.h"

#include <pthread.h>

#include <csignal>
#include <vector>

namespace vantori {
namespace {

volatile std::sig_atomic_t g_end_signal = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_continued = 0;

extern "C" void OnEndSignal(int sig) {
  if (g_end_signal == 0) g_end_signal = sig;
}
extern "C" void OnResize(int) { g_resized = 1; }
extern "C" void OnContinue(int) { g_continued = 1; }

// Signals whose default ends the process, apart from the faults a program
// raises on itself (SIGSEGV, SIGABRT, ...), which cannot wait for a
// wait to notice them; see crash_restore.h for those.
constexpr int kEndSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGPIPE, SIGALRM, SIGTERM, SIGUSR1,   SIGUSR2,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT,
};

struct Saved {
  int sig;
  struct sigaction action;
};

bool g_taken = false;
std::vector<Saved> g_saved;
sigset_t g_wait_mask;
sigset_t g_blocked;

std::vector<int> EndSignals() {
  std::vector<int> signals(std::begin(kEndSignals), std::end(kEndSignals));
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

void Install(int sig, void (*handler)(int), bool keep_ignored) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (keep_ignored && old.sa_handler == SIG_IGN) return;
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigfillset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: the signal must end the wait it lands in
  sigaction(sig, &sa, nullptr);
  g_saved.push_back({sig, old});
  sigaddset(&g_blocked, sig);
}

}  // namespace

bool EndsProgramByDefault(int sig) {
  for (int s : EndSignals()) {
    if (s == sig) return true;
  }
  return false;
}

void TakeOverSignals() {
  if (g_taken) return;
  g_saved.clear();
  sigemptyset(&g_blocked);
  for (int sig : EndSignals()) Install(sig, OnEndSignal, true);
  Install(SIGWINCH, OnResize, false);
  Install(SIGCONT, OnContinue, false);
  pthread_sigmask(SIG_BLOCK, &g_blocked, &g_wait_mask);
  // The wait lets exactly our signals through, whatever the caller blocked.
  for (const Saved& s : g_saved) sigdelset(&g_wait_mask, s.sig);
  g_taken = true;
}

void GiveBackSignals() {
  if (!g_taken) return;
  // Pending signals run our handlers first, so none is lost on the way out.
  CollectPendingSignals();
  for (const Saved& s : g_saved) sigaction(s.sig, &s.action, nullptr);
  pthread_sigmask(SIG_UNBLOCK, &g_blocked, nullptr);
  g_saved.clear();
  g_taken = false;
}

const sigset_t& WaitMask() {
  if (!g_taken) pthread_sigmask(SIG_SETMASK, nullptr, &g_wait_mask);
  return g_wait_mask;
}

void CollectPendingSignals() {
  if (!g_taken) return;
  sigset_t pending;
  sigpending(&pending);
  bool any = false;
  for (const Saved& s : g_saved) any = any || sigismember(&pending, s.sig) == 1;
  if (!any) return;
  sigset_t current;
  pthread_sigmask(SIG_UNBLOCK, &g_blocked, &current);
  pthread_sigmask(SIG_SETMASK, &current, nullptr);
}

int TakeEndSignal() {
  const int sig = g_end_signal;
  g_end_signal = 0;
  return sig;
}

bool TakeResize() {
  if (g_resized == 0) return false;
  g_resized = 0;
  return true;
}

bool TakeContinue() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

}  // namespace vantori
