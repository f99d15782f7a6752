#pragma once

#include "app/FramePolicy.h"

// Where nothing meets the refresh: at most one frame a frame spacing, one asked for sooner waiting.
class FreeRunningFrames : public FramePolicy {
  public:
    bool drawn(int64_t, int64_t) override { return true; }

  protected:
    int64_t paceDueAt(int64_t lastSlot, int64_t, int64_t) const override { return lastSlot + FRAME_MICROS; }
};
