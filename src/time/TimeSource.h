#pragma once

#include <cstdint>

// Where the game clock reads time: a high-resolution counter when the machine has one, and a
// millisecond timer otherwise. The game runs on the machine's, which the room of the platform it
// is built for gives (src/platform/<room>); tests hand the clock a ManualTimeSource so that every
// millisecond is under their control.
class TimeSource {
  public:
    virtual ~TimeSource() = default;

    // Writes the counter's ticks per second; false when there is no high-resolution counter.
    virtual bool queryCounterFrequency(int64_t& ticksPerSecond) = 0;
    // Writes the counter's current value, which never decreases. The clock ignores the result.
    virtual bool queryCounter(int64_t& count) = 0;
    // Milliseconds of a free-running timer that wraps after 2^32 ms.
    virtual uint32_t timerMillis() = 0;

    // The clock of the system the game is built for, which the game runs on.
    static TimeSource& machine();
};
