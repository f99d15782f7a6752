#pragma once

#include "app/FramePolicy.h"

// Where nothing meets the refresh: the frames keep a pace of their own, at most one a frame
// spacing, a frame asked for sooner waiting for its slot.
class FreeRunningFrames : public FramePolicy {
  public:
    bool drawn(int64_t, int64_t) override { return true; }

  protected:
    int64_t paceDueAt(int64_t lastSlot, int64_t, int64_t) const override { return lastSlot + FRAME_MICROS; }
};
