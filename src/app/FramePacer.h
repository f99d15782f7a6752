#pragma once

#include <cstdint>

class TimeSource;

// What the pacer drives: the game's tick and its frame, and the main loop's two timers, each armed
// to come back after whole milliseconds with the count it was armed with (PacerCallbacks.h).
struct PacedCalls {
    void (*tick)();
    void (*draw)();
    void (*armTickTimer)(unsigned int millis, int count);
    void (*armFrameTimer)(unsigned int millis, int count);
};

// Paces the game's loop so that it sleeps in the kernel between callbacks: while anything moves,
// a tick every 4 ms on a fixed schedule; at rest no tick and no timer at all; and at most one
// frame per 1/60 s, the last one always drawn. It calls only what it is given: in the game the
// tick is onIdle and the frame onDisplay. Times are microseconds of the time source. GLUT's timers
// count whole milliseconds and may fire up to 1 ms early, so every timer is checked against the
// clock when it fires and re-armed for what is left.
//
// A frame and a tick share the one thread, so a tick that falls due while a frame is drawn waits
// for it. A frame that is due when a tick is due too, or that would hold the next tick back longer
// than the frame would wait for that tick, is drawn right after the tick instead: whichever of the
// two waits less, and a frame never more than a tick spacing.
class FramePacer {
  public:
    static constexpr int64_t TICK_MICROS = 4000;
    // A 60 Hz refresh, rounded up, so that no second holds more than 60 frames.
    static constexpr int64_t FRAME_MICROS = 16667;
    // Where swaps wait for the refresh, how long before the refresh a frame starts: at first and at
    // least a tick spacing, at most all of a refresh but one, which the ticks keep; LEAD_STEP_MICROS
    // longer after the second swap that missed its refresh since the lead last changed, and
    // LEAD_TRIM_MICROS shorter after LEAD_HOLD_FRAMES swaps in a row on time. One miss alone may be
    // the machine's, not the frame's.
    static constexpr int64_t LEAST_LEAD_MICROS = TICK_MICROS;
    static constexpr int64_t LONGEST_LEAD_MICROS = FRAME_MICROS - TICK_MICROS;
    static constexpr int64_t LEAD_STEP_MICROS = 2000;
    static constexpr int LEAD_HOLD_FRAMES = 60;
    static constexpr int64_t LEAD_TRIM_MICROS = 250;
    // A swap that waits comes back at the refresh it waited for, or later when the machine is
    // slow to wake the game: swaps EARLY_SWAPS times running this much before their refresh, as
    // judged from the last swap's return, did not wait.
    static constexpr int64_t EARLY_SWAP_MICROS = 250;
    static constexpr int EARLY_SWAPS = 3;

    FramePacer(TimeSource& source, const PacedCalls& calls);

    // The first slot of the schedule through slot, spaced by period, that lies after now: where
    // the tick after one at now is due. Slots a stall has missed are skipped, not made up.
    static int64_t slotAfter(int64_t slot, int64_t now, int64_t period);
    // The whole milliseconds a GLUT timer armed at now needs to reach due: rounded up, 0 when due.
    static int timerMillis(int64_t due, int64_t now);
    // When a frame asked for at now may be drawn: at once after no frame or after one at least a
    // frame spacing ago, otherwise one frame spacing after the last; where swaps wait, the lead
    // before the refresh after the last swap's.
    int64_t frameDueAt(int64_t now) const;
    // Whether a frame due at now is better drawn right after the next tick: ticks run, and the
    // next one is due, or a frame drawn now, taking as long as the last, would hold it back longer
    // than the frame would wait for it.
    bool frameWaitsForTick(int64_t now) const;

    // Microseconds of the time source since its zero.
    int64_t now() const;

    // Ticks from now on, the first at once; nothing when they run already.
    void startTicks();
    // No more ticks until startTicks. A timer still armed finds nothing to do.
    void stopTicks();
    // The tick timer has fired: the tick if its slot has come, the frame waiting for it, and the
    // timer for the next one.
    void tickTimerFired();
    // GLUT asks for the window to be drawn (a redraw request, an expose or a reshape).
    void frameRequested();
    // The frame timer has fired: the frame if its slot has come.
    void frameTimerFired();
    // The buffer swap itself waits for the display's refresh from now on: each frame is drawn a
    // lead before the refresh after the last, as long as the swaps keep to the refresh.
    void swapsWaitForRefresh();
    // The system calls for each frame at the display's refresh, and its swaps do not wait: each
    // frame is drawn when asked for, as long as they keep that pace.
    void drawsAtRefresh();

    TimeSource* source;
    PacedCalls calls;
    bool ticking = false;        // between startTicks and stopTicks
    bool tickTimerArmed = false; // a tick timer is set in GLUT
    int64_t nextTickMicros = 0;  // the slot the next tick is due at, while ticking
    int tickCount = 0;           // ticks so far; each tick timer carries the count it waits for
    bool framePending = false;   // a frame is asked for and waits for its slot or for a tick
    bool frameAfterTick = false; // the frame asked for is due and is drawn right after the next tick
    int64_t pendingSlot = 0;     // the slot of that frame
    bool frameTimerArmed = false;
    bool framePresented = false; // a frame has been drawn
    int64_t lastFrameMicros = 0; // the slot of the last frame drawn
    int64_t drawMicros = 0;      // how long the last frame took, while the frames keep their own pace
    int frameCount = 0;          // frames drawn so far; each frame timer carries the count
    // Where the swaps wait for the refresh: the frames start leadMicros before the refresh after
    // the last swap came back. Swaps that come back early do not wait, and the frames keep their
    // own pace again for good.
    bool swapsWait = false;
    // Where the system asks for each frame at the refresh, each is drawn at once; frames that
    // start within half a frame spacing of each other are not asked for at the refresh, and the
    // frames keep their own pace again for good.
    bool atRefresh = false;
    int64_t lastStartMicros = 0; // when the last frame started, while atRefresh
    int64_t leadMicros = LEAST_LEAD_MICROS;
    int64_t lastSwapMicros = 0; // when the last frame's swap came back, while swapsWait
    int earlySwaps = 0;         // swaps running that came back before their refresh
    int swapsOnTime = 0;        // swaps running that came back at their refresh
    int swapsMissed = 0;        // swaps that missed their refresh since the lead last changed

  private:
    void armTickTimer(int millis);
    void armFrameTimer(int millis);
    // The frame due at slot, now or right after the next tick.
    void drawOrWait(int64_t slot, int64_t at);
    void present(int64_t slot);
    void judgeSwap(int64_t started, int64_t swapped);
};

// The game's pacer, on the machine's clock, driving the game through GLUT (PacerCallbacks.cpp).
extern FramePacer framePacer;
