#pragma once

#include "time/TimeSource.h"

// Windows' own clocks: the high-resolution performance counter (QueryPerformanceFrequency,
// QueryPerformanceCounter) and the multimedia millisecond timer (timeGetTime, winmm).
class WindowsTimeSource : public TimeSource {
  public:
    bool queryCounterFrequency(int64_t& ticksPerSecond) override;
    bool queryCounter(int64_t& count) override;
    uint32_t timerMillis() override;

    // The one instance the game's clock runs on.
    static WindowsTimeSource& instance();
};
