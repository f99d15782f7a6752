#pragma once

#include "app/FramePolicy.h"

// Where the system asks for each frame at the refresh and the swaps do not wait (a browser's
// animation frames): each drawn at once. Two that start within HALF_FRAME_MICROS of each other were
// not asked for at the refresh: the frames then run free.
class FramesAtRefresh : public FramePolicy {
  public:
    static constexpr int64_t HALF_FRAME_MICROS = FRAME_MICROS / 2;

    bool waitsForTicks() const override { return false; }
    bool drawn(int64_t started, int64_t drawMicros) override;

  protected:
    int64_t paceDueAt(int64_t, int64_t, int64_t now) const override { return now; }

  private:
    bool started = false;
    int64_t lastStart = 0;
};
