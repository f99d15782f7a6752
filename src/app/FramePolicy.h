#pragma once

#include <cstdint>

// When the frames are drawn under one kind of display refresh (RefreshSync, platform/Platform.h),
// from the time and the policy's own state alone; FramePacer carries it out. Microseconds.
class FramePolicy {
  public:
    // A 60 Hz refresh, rounded up, so that no second holds more than 60 free-running frames.
    static constexpr int64_t FRAME_MICROS = 16667;

    virtual ~FramePolicy() = default;
    // When a frame asked for at now may start, the last drawn on lastSlot in drawMicros: at once
    // after none (!drawn) or a clock gone back (the millisecond timer's wrap), else at the pace.
    int64_t frameDueAt(bool drawn, int64_t lastSlot, int64_t drawMicros, int64_t now) const;
    // Whether a frame due at now is drawn right after the tick due at tick (FramePacer.h).
    bool waitsForTick(int64_t tick, int64_t drawMicros, int64_t now) const;
    virtual bool waitsForTicks() const { return true; } // whether a due frame may wait for one at all
    // The slot kept by a frame the frame timer draws at now: one a little late keeps its slot.
    virtual int64_t slotAt(int64_t now, int64_t lastSlot) const;
    // A frame started at started took drawMicros; false when the policy no longer fits.
    virtual bool drawn(int64_t started, int64_t drawMicros) = 0;

  protected:
    // Whether a frame put off until right after the tick due at tick is still shown as soon.
    virtual bool showsAsSoonAfter(int64_t, int64_t, int64_t) const { return true; }
    virtual int64_t paceDueAt(int64_t lastSlot, int64_t drawMicros, int64_t now) const = 0;
};
