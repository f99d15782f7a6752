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
    int64_t due = lastFrameMicros + FRAME_MICROS;
    if (swapsWait) {
        int64_t refresh = refreshAfterDrawing(now + drawMicros);
        due = refresh == 0 ? now : refresh - swapLeadMicros - drawMicros - TICK_MICROS;
    }
    return due > now ? due : now;
}

bool FramePacer::frameWaitsForTick(int64_t now) const {
    // Where the system asks for the frames, the frame keeps its refresh instead.
    if (atRefresh || !ticking) {
        return false;
    }
    // Drawn now, the frame holds the tick back by what it takes beyond the tick's slot; waiting,
    // it is held back itself until that slot. Whichever waits less.
    int64_t untilTick = nextTickMicros - now;
    if (swapsWait && untilTick > 0) {
        int64_t refresh = refreshAfterDrawing(now + drawMicros);
        if (refresh != 0 && refreshAfterDrawing(nextTickMicros + drawMicros) != refresh) {
            return false; // waiting, it would be shown a refresh later
        }
    }
    return untilTick <= 0 || untilTick < drawMicros - untilTick;
}

int64_t FramePacer::refreshAfterDrawing(int64_t done) const {
    if (!swappedOnce || done < lastSwapMicros) {
        return 0;
    }
    for (int64_t refresh = lastSwapMicros + FRAME_MICROS;
         refresh <= lastSwapMicros + KNOWN_REFRESHES * FRAME_MICROS; refresh += FRAME_MICROS) {
        if (done <= refresh - swapLeadMicros) {
            return refresh;
        }
    }
    return 0;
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
    if (ticking) {
        nextTickMicros = slotAfter(nextTickMicros, firedAt, TICK_MICROS);
    }
    // A tick that came late, or on the frame's own slot, leaves the next one close: the frame may
    // wait for that one as well, as long as it stays within a tick spacing of its slot. Also when
    // this tick stopped the ticks, the change it made is shown.
    if (frameAfterTick &&
        !(ticking && nextTickMicros - pendingSlot <= TICK_MICROS && frameWaitsForTick(now()))) {
        frameAfterTick = false;
        framePending = false;
        present(pendingSlot);
    }
    if (!ticking) {
        return; // at rest: no timer, no wake-up
    }
    armTickTimer(timerMillis(nextTickMicros, now()));
}

void FramePacer::frameRequested() {
    if (framePending) {
        return; // the frame timer or the next tick draws it, with whatever the latest tick left
    }
    if (swapPending) {
        framePending = true; // asked for once the frame drawn is swapped
        return;
    }
    askForFrame(now());
}

void FramePacer::askForFrame(int64_t at) {
    int64_t due = frameDueAt(at);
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
    if (swapPending) {
        int64_t at = now();
        if (at < swapRefresh - swapLeadMicros) {
            armFrameTimer(timerMillis(swapRefresh - swapLeadMicros, at));
            return;
        }
        if (at < swapRefresh) {
            swapNow(swapRefresh);
        } else {
            // Stalled past the refresh: swapped now, it would hold the thread to the next one.
            swapForRefresh(refreshAfterDrawing(at), at);
        }
        if (!swapPending && framePending) {
            framePending = false;
            askForFrame(now());
        }
        return;
    }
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
    swapLeadMicros = LEAST_SWAP_LEAD_MICROS;
    earlySwaps = 0;
    swapsOnTime = 0;
    swapsMissed = 0;
    slowDraws = 0;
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
    if (swapsWait) {
        calls.finish();
        int64_t done = now();
        drawMicros = done - started;
        slowDraws = drawMicros > SLOW_DRAW_MICROS ? slowDraws + 1 : 0;
        if (slowDraws >= SLOW_DRAWS) {
            paceOwnFrames();
            calls.swap();
            return;
        }
        swapForRefresh(refreshAfterDrawing(done), done);
        return;
    }
    calls.swap();
    int64_t done = now();
    if (atRefresh) {
        if (afterAFrame && started - lastStartMicros < FRAME_MICROS / 2) {
            atRefresh = false; // asked for at the ticks' pace, not the refresh's
        }
        lastStartMicros = started;
        return;
    }
    drawMicros = done - started;
}

void FramePacer::swapForRefresh(int64_t refresh, int64_t at) {
    if (refresh == 0) {
        swapNow(0); // the refreshes are not known: the swap finds the next one itself
        return;
    }
    swapPending = true;
    swapRefresh = refresh;
    if (!frameTimerArmed) {
        armFrameTimer(timerMillis(refresh - swapLeadMicros, at));
    }
}

void FramePacer::swapNow(int64_t refresh) {
    swapPending = false;
    calls.swap();
    int64_t swapped = now();
    if (refresh != 0) {
        judgeSwap(refresh, swapped);
    }
    lastSwapMicros = swapped;
    swappedOnce = true;
}

void FramePacer::judgeSwap(int64_t refresh, int64_t swapped) {
    if (refresh - swapped > EARLY_SWAP_MICROS) {
        // Several running, so that a late wake-up at the last swaps' returns is no proof.
        if (++earlySwaps >= EARLY_SWAPS) {
            paceOwnFrames();
        }
        return;
    }
    earlySwaps = 0;
    if (swapped - refresh >= FRAME_MICROS / 2) {
        // Issued too late for its refresh: issue the next ones earlier.
        swapsOnTime = 0;
        if (++swapsMissed >= 2) {
            swapsMissed = 0;
            swapLeadMicros = std::min(swapLeadMicros + SWAP_LEAD_STEP_MICROS, LONGEST_SWAP_LEAD_MICROS);
        }
    } else if (++swapsOnTime >= SWAP_LEAD_HOLD_FRAMES) {
        // The copies may have become quicker, and the ticks wait less behind a shorter lead.
        swapsOnTime = 0;
        swapsMissed = 0;
        swapLeadMicros = std::max(swapLeadMicros - SWAP_LEAD_TRIM_MICROS, LEAST_SWAP_LEAD_MICROS);
    }
}

void FramePacer::paceOwnFrames() {
    swapsWait = false;
    calls.stopSwapWaits();
}
