#include "time/GameClock.h"

#include "time/TimeSource.h"

namespace {

// The low 32 bits as a two's complement int, without relying on an implementation-defined
// narrowing conversion.
int lowBitsAsInt(uint64_t value) {
    auto bits = static_cast<uint32_t>(value);
    if (bits <= INT32_MAX) {
        return static_cast<int>(bits);
    }
    return static_cast<int>(bits - 2147483648u) - 2147483647 - 1;
}

} // namespace

GameClock::GameClock() : GameClock(TimeSource::machine()) {}

GameClock::GameClock(TimeSource& source)
    : frequency(0), tickSeconds(0.0f), startMillis(0), usePerformanceCounter(false), startCount(0),
      source(&source) {
    if (source.queryCounterFrequency(frequency)) {
        source.queryCounter(startCount);
        usePerformanceCounter = true;
        tickSeconds = static_cast<float>(1.0 / static_cast<double>(frequency));
    } else {
        usePerformanceCounter = false;
        startMillis = source.timerMillis();
        frequency = 1000;
        tickSeconds = 0.001f;
    }
}

int GameClock::elapsedMillis() const {
    int64_t ticks;
    if (usePerformanceCounter) {
        int64_t count;
        source->queryCounter(count);
        ticks = count - startCount;
    } else {
        // Unsigned, so the timer's wrap gives the right difference and it is never negative.
        ticks = static_cast<int64_t>(source->timerMillis() - startMillis);
    }
    // Two separate double multiplications, in this order, and the float tick length: the result
    // carries the float's error on purpose (in timer mode the clock runs a millisecond ahead after
    // about 5 h 51 min). The game's feel and its timing figures depend on these very milliseconds,
    // and the tests pin them.
    double seconds = static_cast<double>(ticks) * static_cast<double>(tickSeconds);
    double millis = seconds * 1000;
    return lowBitsAsInt(static_cast<uint64_t>(static_cast<int64_t>(millis)));
}

int GameClock::ageMillis(int now, int then) {
    return lowBitsAsInt(static_cast<uint64_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then)));
}
