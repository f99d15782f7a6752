#pragma once

// What the machine's clock owes the game where it is a nanosecond counter (X11, the web): checked
// the same way in each room's tests.
#include <gtest/gtest.h>

#include <cstdint>

#include "time/GameClock.h"
#include "time/TimeSource.h"

// The counter ticks 10^9 times a second and never decreases; the timer is the counter in whole
// milliseconds, kept to its low 32 bits.
inline void expectNanosecondCounterThatTheTimerFollows(TimeSource& source) {
    int64_t frequency = 0;
    ASSERT_TRUE(source.queryCounterFrequency(frequency));
    EXPECT_EQ(frequency, 1000000000);

    int64_t previous = 0;
    source.queryCounter(previous);
    for (int reading = 0; reading < 100000; ++reading) {
        int64_t count = 0;
        source.queryCounter(count);
        ASSERT_GE(count, previous);
        previous = count;
    }

    int64_t before = 0;
    int64_t after = 0;
    source.queryCounter(before);
    uint32_t timer = source.timerMillis();
    source.queryCounter(after);
    uint32_t span = static_cast<uint32_t>(after / 1000000 - before / 1000000);
    EXPECT_LE(timer - static_cast<uint32_t>(before / 1000000), span);
    EXPECT_LE(static_cast<uint32_t>(after / 1000000) - timer, span);
}

// A default GameClock runs on the machine's counter, from near zero.
inline void expectDefaultClockOnTheCounterFromNearZero() {
    GameClock clock;
    int start = clock.elapsedMillis();
    EXPECT_TRUE(clock.usePerformanceCounter);
    EXPECT_EQ(clock.frequency, 1000000000);
    EXPECT_GE(start, 0);
    // Only a bound against a wrong origin (a reading since boot would be far larger), not a speed
    // claim: a second is generous even on a loaded machine.
    EXPECT_LT(start, 1000);
    EXPECT_GE(clock.elapsedMillis(), start);
}
