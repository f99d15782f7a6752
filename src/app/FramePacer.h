#pragma once

#include <cstdint>

class TimeSource;

// What the pacer drives: the game's tick and its frame, and the main loop's two timers, each armed
// to come back after whole milliseconds with the count it was armed with (PacerCallbacks.h). A
// frame is drawn into the back buffer and shown by the swap; where swaps wait for the refresh, the
// drawing is finished first and the swap comes later, just before the refresh.
struct PacedCalls {
    void (*tick)();
    void (*draw)();
    void (*finish)(); // returns once the drawing is in the back buffer
    void (*swap)();
    void (*armTickTimer)(unsigned int millis, int count);
    void (*armFrameTimer)(unsigned int millis, int count);
    void (*stopSwapWaits)(); // the swaps no longer wait for the refresh
};

// Paces the game's loop so that it sleeps in the kernel between callbacks: while anything moves,
// a tick every 4 ms on a fixed schedule; at rest no tick and no timer at all; and at most one
// frame per 1/60 s, the last one always drawn. It calls only what it is given: in the game the
// tick is onIdle and the frame onDisplay's drawing and swap. Times are microseconds of the time
// source. GLUT's timers count whole milliseconds and may fire up to 1 ms early, so every timer is
// checked against the clock when it fires and re-armed for what is left.
//
// A frame and a tick share the one thread, so a tick that falls due while a frame is drawn waits
// for it. A frame that is due when a tick is due too, or that would hold the next tick back longer
// than the frame would wait for that tick, is drawn right after the tick instead: whichever of the
// two waits less, and a frame never more than a tick spacing.
//
// Where the swap waits for the refresh it holds the thread until then, so a frame is drawn and
// finished early enough for its refresh, and its swap issued only a swap lead before it.
class FramePacer {
  public:
    static constexpr int64_t TICK_MICROS = 4000;
    // A 60 Hz refresh, rounded up, so that no second holds more than 60 frames.
    static constexpr int64_t FRAME_MICROS = 16667;
    // Where swaps wait for the refresh, how long before its refresh a drawn frame's swap is issued:
    // at first and at least enough for the copy to the window after a timer's late millisecond, at
    // most all of a refresh but a tick spacing; SWAP_LEAD_STEP_MICROS longer after the second swap
    // that missed its refresh since the lead last changed, and SWAP_LEAD_TRIM_MICROS shorter after
    // SWAP_LEAD_HOLD_FRAMES swaps in a row on time. One miss alone may be the machine's.
    static constexpr int64_t LEAST_SWAP_LEAD_MICROS = 2500;
    static constexpr int64_t LONGEST_SWAP_LEAD_MICROS = FRAME_MICROS - TICK_MICROS;
    static constexpr int64_t SWAP_LEAD_STEP_MICROS = 1000;
    static constexpr int SWAP_LEAD_HOLD_FRAMES = 60;
    static constexpr int64_t SWAP_LEAD_TRIM_MICROS = 250;
    // A swap that waits comes back at the refresh it waited for, or later when the machine is
    // slow to wake the game: swaps EARLY_SWAPS times running this much before their refresh did
    // not wait.
    static constexpr int64_t EARLY_SWAP_MICROS = 250;
    static constexpr int EARLY_SWAPS = 3;
    // The refreshes after a swap's return are known for this many, half a second: a display's
    // refresh may differ from FRAME_MICROS by a fraction of a thousandth, and the swap lead takes
    // up what that adds up to.
    static constexpr int KNOWN_REFRESHES = 30;
    // Frames that take longer to draw than this, SLOW_DRAWS times running, leave the ticks too
    // little of each refresh for swaps that wait: a tick falling due while one is drawn waits for
    // most of it, wherever the display's refresh puts the frame. The game's own pace holds them
    // back less, as it times the frames from the key that started them. Two, so that the opening
    // frame and the first of the first move tell it, before that move's glide ends.
    static constexpr int64_t SLOW_DRAW_MICROS = FRAME_MICROS / 2;
    static constexpr int SLOW_DRAWS = 2;

    FramePacer(TimeSource& source, const PacedCalls& calls);

    // The first slot of the schedule through slot, spaced by period, that lies after now: where
    // the tick after one at now is due. Slots a stall has missed are skipped, not made up.
    static int64_t slotAfter(int64_t slot, int64_t now, int64_t period);
    // The whole milliseconds a GLUT timer armed at now needs to reach due: rounded up, 0 when due.
    static int timerMillis(int64_t due, int64_t now);
    // When a frame asked for at now may be drawn: at once after no frame or after one at least a
    // frame spacing ago, otherwise one frame spacing after the last; where swaps wait, in time for
    // the refresh it can still make, with a tick spacing to spare.
    int64_t frameDueAt(int64_t now) const;
    // Whether a frame due at now is better drawn right after the next tick: ticks run, and the
    // next one is due, or a frame drawn now, taking as long as the last, would hold it back longer
    // than the frame would wait for it. Where swaps wait, only if the frame still makes its refresh.
    bool frameWaitsForTick(int64_t now) const;
    // Where swaps wait: the refresh a frame drawn by done is shown at, the first of the
    // KNOWN_REFRESHES after the last swap's whose swap lead has not begun by then; 0 when none, and
    // the refreshes are not known after so long.
    int64_t refreshAfterDrawing(int64_t done) const;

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
    // The frame timer has fired: the frame if its slot has come, or the swap of a drawn frame.
    void frameTimerFired();
    // The buffer swap itself waits for the display's refresh from now on: each frame is drawn in
    // time for the refresh after the last and swapped just before it, as long as the swaps keep to
    // the refresh and the frames are quick enough.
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
    int64_t drawMicros = 0;      // how long the last frame took, swap and all where the swap does not wait
    int frameCount = 0;          // frames drawn so far; each frame timer carries the count
    // Where the swaps wait for the refresh: a drawn frame's swap is issued swapLeadMicros before
    // its refresh. Swaps that come back early do not wait, and frames too slow for the refresh
    // leave the ticks too little: in both cases the frames keep their own pace again for good.
    bool swapsWait = false;
    // Where the system asks for each frame at the refresh, each is drawn at once; frames that
    // start within half a frame spacing of each other are not asked for at the refresh, and the
    // frames keep their own pace again for good.
    bool atRefresh = false;
    int64_t lastStartMicros = 0; // when the last frame started, while atRefresh
    int64_t swapLeadMicros = LEAST_SWAP_LEAD_MICROS;
    bool swapPending = false;   // a frame is drawn and waits for its swap
    int64_t swapRefresh = 0;    // the refresh it is meant for
    bool swappedOnce = false;   // a swap has come back while swapsWait
    int64_t lastSwapMicros = 0; // when the last one came back
    int earlySwaps = 0;         // swaps running that came back before their refresh
    int swapsOnTime = 0;        // swaps running that came back at their refresh
    int swapsMissed = 0;        // swaps that missed their refresh since the lead last changed
    int slowDraws = 0;          // frames running that took longer than SLOW_DRAW_MICROS

  private:
    void armTickTimer(int millis);
    void armFrameTimer(int millis);
    // A frame asked for at now: drawn now or right after the next tick, or a timer for its slot.
    void askForFrame(int64_t at);
    // The frame due at slot, now or right after the next tick.
    void drawOrWait(int64_t slot, int64_t at);
    void present(int64_t slot);
    // Where swaps wait: the drawn frame's swap, now or by the frame timer at its swap lead.
    void swapForRefresh(int64_t refresh, int64_t at);
    void swapNow(int64_t refresh);
    void judgeSwap(int64_t refresh, int64_t swapped);
    void paceOwnFrames();
};

// The game's pacer, on the machine's clock, driving the game through GLUT (PacerCallbacks.cpp).
extern FramePacer framePacer;
