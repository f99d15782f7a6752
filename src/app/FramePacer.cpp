/*
 * Turns redraw requests and timer callbacks into ticks, drawn frames and swaps. A request asks the
 * current policy for its slot; the frame is then drawn at once, left to the frame timer, or held
 * until after the next tick. With SwapWaits the swap is usually put off to its own timer, and a
 * request made meanwhile waits for it. GLUT cannot take back an armed timer, so callbacks check
 * the pending flags before acting. A frame or swap that does not fit switches to free-running
 * until followRefresh is called again.
 */
#include "app/FramePacer.h"

#include "time/TimeSource.h"

namespace {

const int64_t MICROS_PER_SECOND = 1000000;
const int64_t MICROS_PER_MILLI = 1000;
// The ticks' first runs the animations at their age 0: only the second can show a key's move.
const int TICKS_BEFORE_A_MOVE = 2;

} // namespace

FramePacer::FramePacer(TimeSource& source, const PacedCalls& calls) : source(&source), paced(calls) {}

// The armed flags outlive the reset because GLUT still holds those timers; cleared, they would let
// a second timer of the same kind be armed.
void FramePacer::restart(TimeSource& clock) {
    bool tick = tickArmed;
    bool frame = frameArmed;
    bool swap = swapArmed;
    *this = FramePacer(clock, paced);
    tickArmed = tick;
    frameArmed = frame;
    swapArmed = swap;
}

FramePacer::State FramePacer::state() const {
    return {
        .ticking = running,
        .tickTimerArmed = tickArmed,
        .frameTimerArmed = frameArmed,
        .allShown = !framePending && !swapPending,
        .ticks = tickCount,
        .frames = frameCount,
        .nextTickSlot = schedule.nextSlot(),
        .lastFrameSlot = lastSlot,
        .swapLeadMicros = vsync.swapLeadMicros(),
        .refreshSync = sync,
    };
}

int64_t FramePacer::now() const {
    int64_t frequency = 0;
    if (source->queryCounterFrequency(frequency) && frequency > 0) {
        int64_t count = 0;
        source->queryCounter(count);
        // Whole seconds and remainder are converted apart, so that a large count does not overflow
        // when multiplied. At 10,000,000 counts a second, 25,000,005 gives 2,000,000 + 500,000
        // microseconds.
        return count / frequency * MICROS_PER_SECOND + count % frequency * MICROS_PER_SECOND / frequency;
    }
    return static_cast<int64_t>(source->timerMillis()) * MICROS_PER_MILLI;
}

void FramePacer::startTicks() {
    if (running) {
        return;
    }
    running = true;
    ticksSinceStart = 0;
    schedule.start(now());
    // After a quick stop and start the old timer may still be out; it then brings the first tick.
    if (!tickArmed) {
        arm(tickArmed, paced.armTickTimer, 0);
    }
}

void FramePacer::followRefresh(RefreshSync kind) {
    sync = kind;
    // What the policies measured under the previous kind of refresh is dropped.
    vsync = VsyncFrames();
    atRefresh = FramesAtRefresh();
}

FramePolicy& FramePacer::policy() {
    switch (sync) {
    case RefreshSync::SwapWaits:
        return vsync;
    case RefreshSync::FramesAsked:
        return atRefresh;
    case RefreshSync::NotSynced:
        break;
    }
    return freeRunning;
}

void FramePacer::tickTimerFired() {
    tickArmed = false;
    if (!running) {
        return;
    }
    int64_t firedAt = now();
    if (!schedule.dueAt(firedAt)) {
        arm(tickArmed, paced.armTickTimer, TickSchedule::millisToArm(schedule.nextSlot(), firedAt)); // early
        return;
    }
    ++tickCount;
    ++ticksSinceStart;
    paced.tick();
    // The tick itself may have stopped the ticks.
    if (running) {
        schedule.ticked(firedAt);
    }
    // A tick that came late, or on the frame's own slot, leaves the next one close: the frame may
    // wait for that one as well, as long as it stays within a tick spacing of its slot. Also when
    // this tick stopped the ticks, the change it made is shown.
    if (frameAfterTick && !(running && schedule.nextSlot() - pendingSlot <= TickSchedule::TICK_MICROS &&
                            frameWaitsForTick(now()))) {
        frameAfterTick = false;
        framePending = false;
        present(pendingSlot);
    }
    if (running) {
        // The clock is read again, since the tick and perhaps a frame have taken time since
        // firedAt.
        arm(tickArmed, paced.armTickTimer, TickSchedule::millisToArm(schedule.nextSlot(), now()));
    }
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
    int64_t due = policy().frameDueAt(anyDrawn, lastSlot, drawMicros, at);
    if (due <= at) {
        drawOrWait(due, at);
        return;
    }
    framePending = true;
    if (!frameArmed) {
        arm(frameArmed, paced.armFrameTimer, TickSchedule::millisToArm(due, at));
    }
}

void FramePacer::frameTimerFired() {
    frameArmed = false;
    // The frame may have been drawn already, handed to the next tick, or be waiting for a swap.
    if (!framePending || frameAfterTick || swapPending) {
        return;
    }
    int64_t at = now();
    int64_t due = policy().frameDueAt(anyDrawn, lastSlot, drawMicros, at);
    if (at < due) {
        arm(frameArmed, paced.armFrameTimer, TickSchedule::millisToArm(due, at));
        return;
    }
    drawOrWait(policy().slotAt(at, lastSlot), at);
}

void FramePacer::swapTimerFired() {
    swapArmed = false;
    if (!swapPending) {
        return;
    }
    int64_t at = now();
    int64_t issueAt = swapRefresh - vsync.swapLeadMicros();
    if (at < issueAt) {
        arm(swapArmed, paced.armSwapTimer, TickSchedule::millisToArm(issueAt, at));
        return;
    }
    if (at < swapRefresh) {
        swapNow(swapRefresh);
    } else {
        // Stalled past the refresh: swapped now, it would hold the thread to the next one.
        swapForRefresh(vsync.refreshAfterDrawing(at), at);
    }
    // swapForRefresh may have set swapPending again; the waiting frame then stays pending until
    // that swap is done.
    if (!swapPending && framePending) {
        framePending = false;
        askForFrame(now());
    }
}

bool FramePacer::frameWaitsForTick(int64_t at) {
    FramePolicy& frames = policy();
    if (!running) {
        return false;
    }
    // Holds the frame however long the tick would take to come, if the policy waits for ticks at
    // all.
    if (ticksSinceStart < TICKS_BEFORE_A_MOVE && frames.waitsForTicks()) {
        return true;
    }
    return frames.waitsForTick(schedule.nextSlot(), drawMicros, at);
}

void FramePacer::drawOrWait(int64_t slot, int64_t at) {
    if (frameWaitsForTick(at)) {
        framePending = true;
        frameAfterTick = true;
        // The slot is kept, so the frame counts for the time it was due and not for the tick it
        // waited for.
        pendingSlot = slot;
        return;
    }
    framePending = false;
    present(slot);
}

void FramePacer::present(int64_t slot) {
    lastSlot = slot;
    anyDrawn = true;
    ++frameCount;
    // Remembered here because sync may change below, while this frame must still be swapped the
    // way it was begun.
    bool swapWaits = sync == RefreshSync::SwapWaits;
    int64_t started = now();
    paced.draw();
    if (swapWaits) {
        paced.finish();
    } else {
        paced.swap();
    }
    int64_t done = now();
    drawMicros = done - started;
    // The policy that timed this frame judges it, so this comes before sync is changed.
    bool fits = policy().drawn(started, drawMicros);
    if (!fits) {
        sync = RefreshSync::NotSynced;
    }
    if (!swapWaits) {
        return;
    }
    if (!fits) {
        // Waiting is turned off before the swap, so this late frame is not held for another
        // refresh.
        paced.stopSwapWaits();
        paced.swap();
        return;
    }
    swapForRefresh(vsync.refreshAfterDrawing(done), done);
}

void FramePacer::swapForRefresh(int64_t refresh, int64_t at) {
    if (refresh == 0) {
        swapNow(0); // the refreshes are not known: the swap finds the next one itself
        return;
    }
    swapPending = true;
    swapRefresh = refresh;
    if (!swapArmed) {
        // The swap is issued ahead of its refresh: with a lead of 2,000 microseconds, a refresh at
        // 50,000 has it due at 48,000.
        arm(swapArmed, paced.armSwapTimer, TickSchedule::millisToArm(refresh - vsync.swapLeadMicros(), at));
    }
}

void FramePacer::swapNow(int64_t refresh) {
    swapPending = false;
    paced.swap();
    // The time is read after the swap returns, so swapBack can compare it with the refresh aimed
    // at.
    if (!vsync.swapBack(refresh, now())) {
        sync = RefreshSync::NotSynced;
        paced.stopSwapWaits();
    }
}

void FramePacer::arm(bool& armed, PacedCalls::Arm timer, int millis) {
    armed = true;
    timer(static_cast<unsigned int>(millis));
}
