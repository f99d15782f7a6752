#include "app/FramePolicy.h"

int64_t FramePolicy::frameDueAt(bool drawn, int64_t lastSlot, int64_t drawMicros, int64_t now) const {
    if (!drawn || now < lastSlot) {
        return now;
    }
    int64_t due = paceDueAt(lastSlot, drawMicros, now);
    return due > now ? due : now;
}

bool FramePolicy::waitsForTick(int64_t tick, int64_t drawMicros, int64_t now) const {
    // Drawn now, the frame holds the tick back by what it takes beyond the tick's slot; waiting,
    // it is held back itself until that slot. Whichever waits less.
    int64_t untilTick = tick - now;
    if (!waitsForTicks() || !showsAsSoonAfter(tick, drawMicros, now)) {
        return false;
    }
    return untilTick <= 0 || untilTick < drawMicros - untilTick;
}

int64_t FramePolicy::slotAt(int64_t now, int64_t lastSlot) const {
    int64_t slot = lastSlot + FRAME_MICROS;
    return now >= slot && now - slot < FRAME_MICROS ? slot : now;
}
