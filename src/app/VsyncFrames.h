#pragma once

#include "app/FramePolicy.h"

// Where vsync holds each swap, and the game's one thread, until the refresh: a frame is finished in
// time for the refresh it can make with a tick spacing to spare, its swap issued a swap lead before it.
class VsyncFrames : public FramePolicy {
  public:
    // The swap lead: at least the copy to the window after a timer's late millisecond, at most a
    // refresh but a tick spacing; a step longer after MISSES_TO_GROW swaps back MISSED_BY or more
    // after their refresh (one may be the machine's), a trim shorter after HOLD_SWAPS on time in a row.
    static constexpr int64_t LEAST_LEAD_MICROS = 2500, LONGEST_LEAD_MICROS = FRAME_MICROS - 4000;
    static constexpr int64_t LEAD_STEP_MICROS = 1000, LEAD_TRIM_MICROS = 250;
    static constexpr int64_t MISSED_BY_MICROS = FRAME_MICROS / 2;
    static constexpr int MISSES_TO_GROW = 2, HOLD_SWAPS = 60;
    // Free-running after EARLY_SWAPS swaps in a row back EARLY_BY before their refresh (they do not
    // wait), or after SLOW_DRAWS frames in a row slower than SLOW_DRAW (the opening frame and the
    // first move's), which leave a tick falling due while one is drawn waiting most of it.
    static constexpr int64_t EARLY_BY_MICROS = 250, SLOW_DRAW_MICROS = FRAME_MICROS / 2;
    static constexpr int EARLY_SWAPS = 3, SLOW_DRAWS = 2;
    // Refreshes predicted after a swap's return, half a second's: a display's refresh may differ
    // from FRAME_MICROS by a fraction of a thousandth, which the lead takes up.
    static constexpr int KNOWN_REFRESHES = 30;

    int64_t swapLeadMicros() const { return lead; }
    // The refresh a frame drawn by done is shown at: the first predicted whose swap lead has not
    // begun by then; 0 when none is, before the first swap back or too long after the last.
    int64_t refreshAfterDrawing(int64_t done) const;
    // A swap meant for refresh (0: unknown, not judged) came back at swapped; false: swaps do not wait.
    bool swapBack(int64_t refresh, int64_t swapped);

    int64_t slotAt(int64_t now, int64_t) const override { return now; }
    bool drawn(int64_t, int64_t drawMicros) override;

  protected:
    bool showsAsSoonAfter(int64_t tick, int64_t drawMicros, int64_t now) const override;
    int64_t paceDueAt(int64_t, int64_t drawMicros, int64_t now) const override;

  private:
    int64_t lead = LEAST_LEAD_MICROS, lastSwap = 0;
    bool swappedOnce = false;
    int earlySwaps = 0, swapsOnTime = 0, slowDraws = 0; // in a row
    int swapsMissed = 0;                                // since the lead last changed
};
