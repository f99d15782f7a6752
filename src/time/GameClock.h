#pragma once

#include <cstdint>

class TimeSource;

// The game's single time base: whole milliseconds since construction. Counts on the
// high-resolution counter when there is one (counter mode), on the millisecond timer otherwise
// (timer mode); the mode is fixed at construction.
class GameClock {
  public:
    // Runs on the machine's own clock.
    GameClock();
    explicit GameClock(TimeSource& source);

    // Milliseconds since construction. Wraps like a 32-bit int after about 24.8 days, so ages are
    // taken with ageMillis, never by plain subtraction.
    int elapsedMillis() const;

    // Wrapping 32-bit difference now - then, right across the wrap of elapsedMillis.
    static int ageMillis(int now, int then);

    int64_t frequency;          // ticks per second of the active source; 1000 in timer mode
    float tickSeconds;          // seconds per tick, in single precision in both modes
    uint32_t startMillis;       // timer reading at construction (timer mode only)
    bool usePerformanceCounter; // counter mode
    int64_t startCount;         // counter reading at construction (counter mode only)

  private:
    TimeSource* source;
};
