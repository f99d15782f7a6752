#include "app/FramePacer.h"

#include "time/TimeSource.h"

namespace {

const int64_t MICROS_PER_SECOND = 1000000;
const int64_t MICROS_PER_MILLI = 1000;

} // namespace

FramePacer::FramePacer(TimeSource& source, const PacedCalls& calls) : source(&source), calls(calls) {}

int64_t FramePacer::slotAfter(int64_t slot, int64_t now, int64_t period) {
    if (now < slot) {
        return slot;
    }
    return slot + ((now - slot) / period + 1) * period;
}

int FramePacer::timerMillis(int64_t due, int64_t now) {
    if (due <= now) {
        return 0;
    }
    return static_cast<int>((due - now + MICROS_PER_MILLI - 1) / MICROS_PER_MILLI);
}

int64_t FramePacer::frameDueAt(int64_t now) const {
    // A clock that went back (the millisecond timer's wrap) counts as a long wait.
    if (!framePresented || now - lastFrameMicros >= frameMicros || now < lastFrameMicros) {
        return now;
    }
    return lastFrameMicros + frameMicros;
}

int64_t FramePacer::now() const {
    int64_t frequency = 0;
    if (source->queryCounterFrequency(frequency) && frequency > 0) {
        int64_t count = 0;
        source->queryCounter(count);
        return count / frequency * MICROS_PER_SECOND + count % frequency * MICROS_PER_SECOND / frequency;
    }
    return static_cast<int64_t>(source->timerMillis()) * MICROS_PER_MILLI;
}

void FramePacer::startTicks() {
    if (ticking) {
        return;
    }
    ticking = true;
    nextTickMicros = now();
    if (!tickTimerArmed) {
        armTickTimer(0);
    }
}

void FramePacer::stopTicks() {
    ticking = false;
}

void FramePacer::tickTimerFired() {
    tickTimerArmed = false;
    if (!ticking) {
        return;
    }
    int64_t firedAt = now();
    // A clock that went back (the millisecond timer's wrap) would otherwise hold the ticks off.
    if (nextTickMicros - firedAt > TICK_MICROS) {
        nextTickMicros = firedAt;
    }
    if (firedAt < nextTickMicros) {
        armTickTimer(timerMillis(nextTickMicros, firedAt)); // early: GLUT counts whole milliseconds
        return;
    }
    ++tickCount;
    calls.tick();
    if (!ticking) {
        return; // at rest: no timer, no wake-up
    }
    nextTickMicros = slotAfter(nextTickMicros, firedAt, TICK_MICROS);
    armTickTimer(timerMillis(nextTickMicros, now()));
}

void FramePacer::frameRequested() {
    if (framePending) {
        return; // the frame timer draws it, with whatever the latest tick left
    }
    int64_t at = now();
    int64_t due = frameDueAt(at);
    if (due <= at) {
        present(due);
        return;
    }
    framePending = true;
    if (!frameTimerArmed) {
        armFrameTimer(timerMillis(due, at));
    }
}

void FramePacer::frameTimerFired() {
    frameTimerArmed = false;
    if (!framePending) {
        return;
    }
    int64_t at = now();
    int64_t due = frameDueAt(at);
    if (at < due) {
        armFrameTimer(timerMillis(due, at));
        return;
    }
    framePending = false;
    // A frame drawn a little after its slot keeps the slot, so that the cadence does not drift.
    int64_t slot = lastFrameMicros + frameMicros;
    present(at >= slot && at - slot < frameMicros ? slot : at);
}

void FramePacer::swapsWaitForRefresh() {
    frameMicros = 0;
}

void FramePacer::armTickTimer(int millis) {
    tickTimerArmed = true;
    calls.armTickTimer(static_cast<unsigned int>(millis), tickCount);
}

void FramePacer::armFrameTimer(int millis) {
    frameTimerArmed = true;
    calls.armFrameTimer(static_cast<unsigned int>(millis), frameCount);
}

void FramePacer::present(int64_t slot) {
    bool afterAFrame = framePresented;
    lastFrameMicros = slot;
    framePresented = true;
    ++frameCount;
    calls.draw();
    if (frameMicros == 0) {
        // A swap that waits for the refresh never comes back twice within half a frame spacing;
        // one that does drew at the loop's pace, and the frames need their own again.
        int64_t swapped = now();
        if (afterAFrame && swapped - lastSwapMicros < FRAME_MICROS / 2) {
            frameMicros = FRAME_MICROS;
        }
        lastSwapMicros = swapped;
    }
}
