#pragma once

#include "time/TimeSource.h"

// The machine's monotonic clock, offered both as a nanosecond counter and as a wrapping
// millisecond timer.
class SystemTimeSource : public TimeSource {
  public:
    bool queryCounterFrequency(int64_t& ticksPerSecond) override;
    bool queryCounter(int64_t& count) override;
    uint32_t timerMillis() override;

    // The one instance the game's clock runs on.
    static SystemTimeSource& instance();
};
