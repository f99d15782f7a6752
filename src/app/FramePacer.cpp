#include "app/FramePacer.h"

#include <algorithm>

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
    if (!framePresented || now < lastFrameMicros || atRefresh) {
        return now;
    }
    int64_t due = swapsWait ? lastSwapMicros + FRAME_MICROS - leadMicros : lastFrameMicros + FRAME_MICROS;
    return due > now ? due : now;
}

bool FramePacer::frameWaitsForTick(int64_t now) const {
    // Where the refresh paces the frames, the frame keeps its refresh instead.
    if (swapsWait || atRefresh || !ticking) {
        return false;
    }
    // Drawn now, the frame holds the tick back by what it takes beyond the tick's slot; waiting,
    // it is held back itself until that slot. Whichever waits less.
    int64_t untilTick = nextTickMicros - now;
    return untilTick <= 0 || untilTick < drawMicros - untilTick;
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
    if (frameAfterTick) {
        // Also when this tick stopped the ticks: the change it made is shown.
        frameAfterTick = false;
        framePending = false;
        present(pendingSlot);
    }
    if (!ticking) {
        return; // at rest: no timer, no wake-up
    }
    nextTickMicros = slotAfter(nextTickMicros, firedAt, TICK_MICROS);
    armTickTimer(timerMillis(nextTickMicros, now()));
}

void FramePacer::frameRequested() {
    if (framePending) {
        return; // the frame timer or the next tick draws it, with whatever the latest tick left
    }
    int64_t at = now();
    int64_t due = frameDueAt(at);
    int64_t refresh = lastSwapMicros + FRAME_MICROS;
    if (swapsWait && framePresented && refresh - leadMicros < at && at < refresh) {
        // Past the lead of the coming refresh, the frame would be shown at the one after either
        // way: drawn for that one, its swap does not hold the ticks for a whole refresh.
        due = refresh + FRAME_MICROS - leadMicros;
    }
    if (due <= at) {
        drawOrWait(due, at);
        return;
    }
    framePending = true;
    if (!frameTimerArmed) {
        armFrameTimer(timerMillis(due, at));
    }
}

void FramePacer::frameTimerFired() {
    frameTimerArmed = false;
    if (!framePending || frameAfterTick) {
        return;
    }
    int64_t at = now();
    int64_t due = frameDueAt(at);
    if (at < due) {
        armFrameTimer(timerMillis(due, at));
        return;
    }
    if (swapsWait) {
        drawOrWait(at, at);
        return;
    }
    // A frame drawn a little after its slot keeps the slot, so that the cadence does not drift.
    int64_t slot = lastFrameMicros + FRAME_MICROS;
    drawOrWait(at >= slot && at - slot < FRAME_MICROS ? slot : at, at);
}

void FramePacer::drawsAtRefresh() {
    atRefresh = true;
}

void FramePacer::swapsWaitForRefresh() {
    swapsWait = true;
    leadMicros = LEAST_LEAD_MICROS;
    earlySwaps = 0;
    swapsOnTime = 0;
    swapsMissed = 0;
}

void FramePacer::armTickTimer(int millis) {
    tickTimerArmed = true;
    calls.armTickTimer(static_cast<unsigned int>(millis), tickCount);
}

void FramePacer::armFrameTimer(int millis) {
    frameTimerArmed = true;
    calls.armFrameTimer(static_cast<unsigned int>(millis), frameCount);
}

void FramePacer::drawOrWait(int64_t slot, int64_t at) {
    if (frameWaitsForTick(at)) {
        framePending = true;
        frameAfterTick = true;
        pendingSlot = slot;
        return;
    }
    framePending = false;
    present(slot);
}

void FramePacer::present(int64_t slot) {
    bool afterAFrame = framePresented;
    lastFrameMicros = slot;
    framePresented = true;
    ++frameCount;
    int64_t started = now();
    calls.draw();
    int64_t done = now();
    if (atRefresh) {
        if (afterAFrame && started - lastStartMicros < FRAME_MICROS / 2) {
            atRefresh = false; // asked for at the ticks' pace, not the refresh's
        }
        lastStartMicros = started;
        return;
    }
    if (!swapsWait) {
        drawMicros = done - started;
        return;
    }
    // A frame started before the refresh after the last swap's was meant for that refresh, one
    // started before the next refresh for that one; after longer the refreshes are not known.
    if (afterAFrame && started < lastSwapMicros + 2 * FRAME_MICROS) {
        judgeSwap(lastSwapMicros + (started < lastSwapMicros + FRAME_MICROS ? 1 : 2) * FRAME_MICROS, done);
    }
    lastSwapMicros = done;
}

void FramePacer::judgeSwap(int64_t refresh, int64_t swapped) {
    if (refresh - swapped > EARLY_SWAP_MICROS) {
        // Several running, so that a late wake-up at the last swaps' returns is no proof.
        if (++earlySwaps >= EARLY_SWAPS) {
            swapsWait = false;
        }
        return;
    }
    earlySwaps = 0;
    if (swapped - refresh >= FRAME_MICROS / 2) {
        // Drawn too late for its refresh: start earlier.
        swapsOnTime = 0;
        if (++swapsMissed >= 2) {
            swapsMissed = 0;
            leadMicros = std::min(leadMicros + LEAD_STEP_MICROS, LONGEST_LEAD_MICROS);
        }
    } else if (++swapsOnTime >= LEAD_HOLD_FRAMES) {
        // The frames may have become quicker, and the ticks wait less behind a shorter lead.
        swapsOnTime = 0;
        swapsMissed = 0;
        leadMicros = std::max(leadMicros - LEAD_TRIM_MICROS, LEAST_LEAD_MICROS);
    }
}
