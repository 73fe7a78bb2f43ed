// server/stop_signals.cpp - SIGTERM and SIGINT end the server's loop: a flag their handler sets, and the
// signal mask under which the loop's wait lets them in
#include "server/server.h"

#include <pthread.h>
#include <signal.h>

static const int STOP_SIGNALS[] = { SIGTERM, SIGINT };
static volatile sig_atomic_t stopSignalled;
static bool stopSignalsCaught;
static sigset_t waitMask;                    // the mask while the loop waits: the stop signals let through

static void NoteStopSignal(int)
{
    stopSignalled = 1;
}

void CatchStopSignals()
{
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : STOP_SIGNALS)
    {
        struct sigaction old;
        if (sigaction(signal, 0, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;                        // a signal ignored from the start (a background job's SIGINT) stays so
        struct sigaction action = {};
        action.sa_handler = NoteStopSignal;
        sigemptyset(&action.sa_mask);
        if (sigaction(signal, &action, 0) == 0)
            sigaddset(&stops, signal);
    }
    // blocked everywhere but in the wait, and before the layer's thread starts, which takes the mask with
    // it: a signal that comes between the loop's look at the flag and its wait is let in by the wait,
    // which then ends at once, instead of being caught before it and leaving the wait to sleep on
    sigset_t old;
    if (pthread_sigmask(SIG_BLOCK, &stops, &old) != 0)
        return;
    waitMask = old;
    for (int signal : STOP_SIGNALS)
        if (sigismember(&stops, signal))
            sigdelset(&waitMask, signal);
    stopSignalsCaught = true;
}

bool StopSignalled()
{
    return stopSignalled != 0;
}

const sigset_t *StopSignalWaitMask()
{
    return stopSignalsCaught ? &waitMask : 0;
}
