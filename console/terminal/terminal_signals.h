// The signals a program on the terminal answers. Every signal whose default
// would end the process ends the program through the runner instead, so the
// terminal is restored first; a resize and a continue after a stop redraw the
// screen.
//
// While the signals are taken over they stay blocked except inside a wait
// (ppoll with WaitMask()), so one that arrives just before a wait wakes that
// wait at once instead of being noticed only when the wait times out.
#pragma once

#include <signal.h>

namespace vantori {

// Installs the handlers and blocks the signals outside waits. A signal that
// was ignored when the program started (nohup, a shell's trap '') stays
// ignored. Safe to call again after GiveBackSignals().
void TakeOverSignals();

// Puts back the handlers and the signal mask found by TakeOverSignals(). A
// signal that arrived but was not taken yet stays recorded (see
// TakeEndSignal()).
void GiveBackSignals();

// The signal mask to wait with: the one the program started with, so that
// the signals taken over can arrive during the wait.
const sigset_t& WaitMask();

// Lets signals that arrived while blocked run their handlers now.
void CollectPendingSignals();

// The first signal that would end the program, or 0; taking it clears it.
int TakeEndSignal();
// True once after the terminal's size changed.
bool TakeResize();
// True once after the program was continued (SIGCONT) after a stop.
bool TakeContinue();

// True for the signals whose default action ends the process and that are
// sent from outside (Ctrl+C, Ctrl+\, kill, a closed terminal, timers ...).
bool EndsProgramByDefault(int sig);

}  // namespace vantori
