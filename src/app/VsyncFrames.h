#pragma once

#include "app/FramePolicy.h"

// Where vsync holds each swap until the refresh (a swap interval of 1), and with it the game's one
// thread: each frame is drawn and finished in time for the refresh it can make, with a tick
// spacing to spare, and its swap issued a swap lead before that refresh, so that the ticks wait
// for it as little as they can. The first frame after a rest is drawn as soon as it shows the
// key's move and swapped at once: its refresh holds the ticks back, but the key shows a swap lead
// and a timer sooner. Falls back to free-running when the swaps do not wait after all,
// or the frames are too slow to leave the ticks room.
class VsyncFrames : public FramePolicy {
  public:
    // The swap lead: at first and at least enough for the copy to the window after a timer's late
    // millisecond, at most all of a refresh but a tick spacing. It grows by a step after
    // MISSES_TO_GROW swaps that missed their refresh, one alone maybe the machine's, and is trimmed
    // after HOLD_SWAPS in a row on time. A swap back MISSED_BY or more after its refresh missed it.
    static constexpr int64_t LEAST_LEAD_MICROS = 2500;
    static constexpr int64_t LONGEST_LEAD_MICROS = FRAME_MICROS - 4000;
    static constexpr int64_t LEAD_STEP_MICROS = 1000;
    static constexpr int64_t LEAD_TRIM_MICROS = 250;
    static constexpr int MISSES_TO_GROW = 2;
    static constexpr int HOLD_SWAPS = 60;
    static constexpr int64_t MISSED_BY_MICROS = FRAME_MICROS / 2;
    // Swaps back this much before their refresh, EARLY_SWAPS in a row, did not wait.
    static constexpr int64_t EARLY_BY_MICROS = 250;
    static constexpr int EARLY_SWAPS = 3;
    // Frames slower than this, SLOW_DRAWS in a row, leave a tick that falls due while one is drawn
    // waiting most of it. Two, so that the opening frame and the first move tell it.
    static constexpr int64_t SLOW_DRAW_MICROS = FRAME_MICROS / 2;
    static constexpr int SLOW_DRAWS = 2;
    // The refreshes after a swap's return are predicted for this many, half a second: a display's
    // refresh may differ from FRAME_MICROS by a fraction of a thousandth, which the lead takes up.
    static constexpr int KNOWN_REFRESHES = 30;

    int64_t swapLeadMicros() const { return lead; }
    // Whether the next frame is the first after a rest, swapped at once.
    bool afterRest() const { return restFrame; }
    // The refresh a frame drawn by done is shown at: the first predicted whose swap lead has not
    // begun by then; 0 when none is, before the first swap back or too long after the last.
    int64_t refreshAfterDrawing(int64_t done) const;
    // A swap meant for refresh (0 when unknown, which is not judged) came back at swapped; false
    // when the swaps do not wait.
    bool swapBack(int64_t refresh, int64_t swapped);

    int64_t slotAt(int64_t now, int64_t) const override { return now; }
    void ticksStarted() override { restFrame = true; }
    bool drawn(int64_t, int64_t drawMicros) override;

  protected:
    bool showsAsSoonAfter(int64_t tick, int64_t drawMicros, int64_t now) const override;
    int64_t paceDueAt(int64_t, int64_t drawMicros, int64_t now) const override;

  private:
    int64_t lead = LEAST_LEAD_MICROS;
    bool restFrame = false;
    bool swappedOnce = false;
    int64_t lastSwap = 0;
    int earlySwaps = 0;  // in a row
    int swapsOnTime = 0; // in a row
    int swapsMissed = 0; // since the lead last changed
    int slowDraws = 0;   // in a row
};
