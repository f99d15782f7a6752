#pragma once

#include "time/TimeSource.h"

// A time source whose readings are set by hand, so that tests and benchmarks control game time
// exactly. With hasCounter false the clock falls back to the millisecond timer.
class ManualTimeSource : public TimeSource {
  public:
    ManualTimeSource(bool hasCounter, int64_t frequency) : hasCounter(hasCounter), frequency(frequency) {}

    bool queryCounterFrequency(int64_t& ticksPerSecond) override {
        ticksPerSecond = frequency;
        return hasCounter;
    }
    bool queryCounter(int64_t& count) override {
        count = counter;
        return true;
    }
    uint32_t timerMillis() override { return timer; }

    // Moves both readings on by the same number of milliseconds (frequency ticks per second).
    void advanceMillis(int64_t millis) {
        counter += millis * frequency / 1000;
        timer += static_cast<uint32_t>(static_cast<uint64_t>(millis));
    }

    bool hasCounter;
    int64_t frequency; // ticks per second of the counter
    int64_t counter = 0;
    uint32_t timer = 0;
};
