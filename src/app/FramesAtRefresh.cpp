#include "app/FramesAtRefresh.h"

bool FramesAtRefresh::drawn(int64_t start, int64_t) {
    bool atRefresh = !started || start - lastStart >= HALF_FRAME_MICROS; // not at the ticks' pace
    started = true;
    lastStart = start;
    return atRefresh;
}
