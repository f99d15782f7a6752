#pragma once

#include <cstdint>

#include "app/FramesAtRefresh.h"
#include "app/FreeRunningFrames.h"
#include "app/TickSchedule.h"
#include "app/VsyncFrames.h"
#include "platform/Platform.h"

class TimeSource;

// What the pacer drives: the game's tick, its frame drawn into the back buffer and shown by the
// swap, and GLUT's three timers (PacerCallbacks.h), each armed to come back after whole milliseconds.
struct PacedCalls {
    using Call = void (*)();
    using Arm = void (*)(unsigned int millis);
    Call tick, draw, finish, swap; // finish returns once the drawing is in the back buffer
    Arm armTickTimer, armFrameTimer, armSwapTimer;
    Call stopSwapWaits; // a swap interval of 0 from now on
};

// Paces the game's loop so that it sleeps in the kernel between callbacks. While anything moves, a
// tick every 4 ms on a fixed schedule; at rest no tick and no timer at all. A frame is drawn when
// GLUT asks for one, as the display's kind of refresh has it:
//   free-running (RefreshSync::NotSynced): at most one a frame spacing of 1/60 s;
//   asked for at the refresh (FramesAsked): at once, each; free-running once asked for faster;
//   vsync (SwapWaits): in time for the refresh it can make, its swap issued a swap lead before it;
//   free-running from the first sign that this does not fit.
// A frame and a tick share the one thread. A due frame that would hold the next tick back longer
// than it would wait for it is drawn right after that tick, if still shown as soon; so is one
// asked for before the second tick since the ticks started, the first moving nothing yet. The last
// change before a rest is always drawn. Times are microseconds of the time source; GLUT's timers
// may fire up to 1 ms early, so each is checked against the clock and re-armed for what is left.
class FramePacer {
  public:
    // What the pacer is at, for the tests to read; allShown: every frame asked for is swapped.
    struct State {
        bool ticking, tickTimerArmed, frameTimerArmed, allShown;
        int ticks, frames;
        int64_t nextTickSlot, lastFrameSlot, swapLeadMicros;
        RefreshSync refreshSync;
    };

    FramePacer(TimeSource& source, const PacedCalls& calls);
    // As constructed on source, with the same calls; the timers GLUT holds stay counted as armed.
    void restart(TimeSource& source);
    int64_t now() const; // microseconds of the time source since its zero
    State state() const;
    const PacedCalls& calls() const { return paced; }

    void startTicks();                    // from now on, the first at once; nothing when they run
    void stopTicks() { running = false; } // until startTicks: a timer still armed finds nothing to do
    void followRefresh(RefreshSync sync); // the frames meet the refresh as sync says from now on

    // GLUT's callbacks: a redraw asked for (a request, an expose or a reshape), and the timers.
    void frameRequested();
    void tickTimerFired();
    void frameTimerFired();
    void swapTimerFired();

  private:
    FramePolicy& policy();
    bool frameWaitsForTick(int64_t now);
    void askForFrame(int64_t now);
    void drawOrWait(int64_t slot, int64_t now);
    void present(int64_t slot);
    void swapForRefresh(int64_t refresh, int64_t now);
    void swapNow(int64_t refresh);
    void arm(bool& armed, PacedCalls::Arm timer, int millis);

    TimeSource* source;
    PacedCalls paced;
    TickSchedule schedule;
    RefreshSync sync = RefreshSync::NotSynced;
    FreeRunningFrames freeRunning;
    FramesAtRefresh atRefresh;
    VsyncFrames vsync;
    bool running = false, tickArmed = false, frameArmed = false, swapArmed = false;
    int tickCount = 0, ticksSinceStart = 0, frameCount = 0;
    bool framePending = false;   // asked for, waiting for its slot, a tick or the swap before it
    bool frameAfterTick = false; // drawn right after the next tick, on pendingSlot
    bool anyDrawn = false, swapPending = false;
    int64_t pendingSlot = 0, lastSlot = 0;
    int64_t drawMicros = 0;  // the last frame's, swap and all where the swap does not wait
    int64_t swapRefresh = 0; // the refresh the pending swap is meant for
};

// The game's pacer, on the machine's clock, driving the game through GLUT (PacerCallbacks.cpp).
extern FramePacer framePacer;
