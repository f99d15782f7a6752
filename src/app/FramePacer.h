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
class FramePacer {
  public:
    static constexpr int64_t TICK_MICROS = 4000;
    // A 60 Hz refresh, rounded up, so that no second holds more than 60 frames.
    static constexpr int64_t FRAME_MICROS = 16667;

    FramePacer(TimeSource& source, const PacedCalls& calls);

    // The first slot of the schedule through slot, spaced by period, that lies after now: where
    // the tick after one at now is due. Slots a stall has missed are skipped, not made up.
    static int64_t slotAfter(int64_t slot, int64_t now, int64_t period);
    // The whole milliseconds a GLUT timer armed at now needs to reach due: rounded up, 0 when due.
    static int timerMillis(int64_t due, int64_t now);
    // When a frame asked for at now may be drawn: at once after no frame or after one at least
    // frameMicros ago, otherwise one frame spacing after the last.
    int64_t frameDueAt(int64_t now) const;

    // Microseconds of the time source since its zero.
    int64_t now() const;

    // Ticks from now on, the first at once; nothing when they run already.
    void startTicks();
    // No more ticks until startTicks. A timer still armed finds nothing to do.
    void stopTicks();
    // The tick timer has fired: the tick if its slot has come, and the timer for the next one.
    void tickTimerFired();
    // GLUT asks for the window to be drawn (a redraw request, an expose or a reshape).
    void frameRequested();
    // The frame timer has fired: the frame if its slot has come.
    void frameTimerFired();
    // The buffer swap itself waits for the display's refresh from now on: frames are drawn when
    // asked for, as long as the swaps keep that pace.
    void swapsWaitForRefresh();

    TimeSource* source;
    PacedCalls calls;
    bool ticking = false;        // between startTicks and stopTicks
    bool tickTimerArmed = false; // a tick timer is set in GLUT
    int64_t nextTickMicros = 0;  // the slot the next tick is due at, while ticking
    int tickCount = 0;           // ticks so far; each tick timer carries the count it waits for
    bool framePending = false;   // a frame is asked for and waits for its slot on the frame timer
    bool frameTimerArmed = false;
    bool framePresented = false; // a frame has been drawn
    int64_t lastFrameMicros = 0; // the slot of the last frame drawn
    int frameCount = 0;          // frames drawn so far; each frame timer carries the count
    // The least spacing of frames: FRAME_MICROS, or 0 where the buffer swap itself waits for the
    // display's refresh. Swaps said to wait that come back within half a frame spacing of each
    // other do not: the pace goes back to FRAME_MICROS for good.
    int64_t frameMicros = FRAME_MICROS;
    int64_t lastSwapMicros = 0; // when the last frame's swap came back, while frameMicros is 0

  private:
    void armTickTimer(int millis);
    void armFrameTimer(int millis);
    void present(int64_t slot);
};

// The game's pacer, on the machine's clock, driving the game through GLUT (PacerCallbacks.cpp).
extern FramePacer framePacer;
