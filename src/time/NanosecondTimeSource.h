#pragma once

#include "time/TimeSource.h"

// A machine's monotonic nanosecond clock, offered both as a counter of 10^9 ticks a second and as
// a wrapping millisecond timer. Each machine's source gives only its nanoseconds.
class NanosecondTimeSource : public TimeSource {
  public:
    bool queryCounterFrequency(int64_t& ticksPerSecond) override;
    bool queryCounter(int64_t& count) override;
    uint32_t timerMillis() override;

  protected:
    // Nanoseconds since the clock's zero; never decreasing.
    virtual int64_t nanoseconds() = 0;
};
