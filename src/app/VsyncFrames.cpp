#include "app/VsyncFrames.h"

#include <algorithm>

#include "app/TickSchedule.h"

static_assert(VsyncFrames::LONGEST_LEAD_MICROS == VsyncFrames::FRAME_MICROS - TickSchedule::TICK_MICROS,
              "the longest swap lead leaves a tick spacing of each refresh");

int64_t VsyncFrames::refreshAfterDrawing(int64_t done) const {
    if (!swappedOnce || done < lastSwap) {
        return 0;
    }
    for (int64_t refresh = lastSwap + FRAME_MICROS; refresh <= lastSwap + KNOWN_REFRESHES * FRAME_MICROS;
         refresh += FRAME_MICROS) {
        if (done <= refresh - lead) {
            return refresh;
        }
    }
    return 0;
}

int64_t VsyncFrames::paceDueAt(int64_t, int64_t drawMicros, int64_t now) const {
    int64_t refresh = refreshAfterDrawing(now + drawMicros);
    return refresh == 0 ? now : refresh - lead - drawMicros - TickSchedule::TICK_MICROS;
}

bool VsyncFrames::showsAsSoonAfter(int64_t tick, int64_t drawMicros, int64_t now) const {
    int64_t refresh = refreshAfterDrawing(now + drawMicros);
    return tick <= now || refresh == 0 || refreshAfterDrawing(tick + drawMicros) == refresh;
}

bool VsyncFrames::drawn(int64_t, int64_t drawMicros) {
    slowDraws = drawMicros > SLOW_DRAW_MICROS ? slowDraws + 1 : 0;
    return slowDraws < SLOW_DRAWS;
}

bool VsyncFrames::swapBack(int64_t refresh, int64_t swapped) {
    lastSwap = swapped;
    swappedOnce = true;
    if (refresh == 0) {
        return true;
    }
    if (refresh - swapped > EARLY_BY_MICROS) {
        // Several in a row, so that a late wake-up at the last swaps' returns is no proof.
        return ++earlySwaps < EARLY_SWAPS;
    }
    earlySwaps = 0;
    if (swapped - refresh >= MISSED_BY_MICROS) {
        // Issued too late for its refresh: issue the next ones earlier.
        swapsOnTime = 0;
        if (++swapsMissed >= MISSES_TO_GROW) {
            swapsMissed = 0;
            lead = std::min(lead + LEAD_STEP_MICROS, LONGEST_LEAD_MICROS);
        }
    } else if (++swapsOnTime >= HOLD_SWAPS) {
        // The copies may have become quicker, and the ticks wait less behind a shorter lead.
        swapsOnTime = 0;
        swapsMissed = 0;
        lead = std::max(lead - LEAD_TRIM_MICROS, LEAST_LEAD_MICROS);
    }
    return true;
}
