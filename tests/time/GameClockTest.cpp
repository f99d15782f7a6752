#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "support/ManualTimeSource.h"
#include "time/GameClock.h"

namespace {

const int64_t TWO_TO_32 = int64_t{1} << 32;

// A counter of 1024 ticks per second: its tick length is exact in single precision, so the only
// rounding left is the final truncation and a tick count can land on any millisecond wanted.
const int64_t BINARY_FREQUENCY = 1024;

ManualTimeSource counterSource(int64_t frequency, int64_t start) {
    ManualTimeSource source(true, frequency);
    source.counter = start;
    return source;
}

ManualTimeSource timerSource(uint32_t start) {
    // The frequency it writes must be ignored: the timer counts milliseconds.
    ManualTimeSource source(false, 12345);
    source.timer = start;
    return source;
}

} // namespace

TEST(GameClock, CounterModeKeepsTheCountersFrequencyAndFloatTickLength) {
    for (int64_t frequency : {int64_t{1000}, int64_t{1024}, int64_t{1000000}, int64_t{10000000}}) {
        SCOPED_TRACE(frequency);
        ManualTimeSource source = counterSource(frequency, 987654321);
        GameClock clock(source);
        EXPECT_TRUE(clock.usePerformanceCounter);
        EXPECT_EQ(clock.frequency, frequency);
        EXPECT_EQ(clock.startCount, 987654321);
        EXPECT_EQ(clock.tickSeconds, static_cast<float>(1.0 / static_cast<double>(frequency)));
        EXPECT_EQ(clock.elapsedMillis(), 0);
    }
}

TEST(GameClock, TimerModeCountsMillisecondsWithTheFloatThousandth) {
    ManualTimeSource source = timerSource(4000000000u);
    GameClock clock(source);
    EXPECT_FALSE(clock.usePerformanceCounter);
    EXPECT_EQ(clock.frequency, 1000);
    EXPECT_EQ(clock.tickSeconds, 0.001f);
    EXPECT_EQ(clock.startMillis, 4000000000u);
    EXPECT_EQ(clock.elapsedMillis(), 0);
}

TEST(GameClock, ReadsOnlyTheSourceOfItsMode) {
    ManualTimeSource counter = counterSource(1000, 0);
    GameClock counterClock(counter);
    counter.timer += 5000;
    EXPECT_EQ(counterClock.elapsedMillis(), 0);

    ManualTimeSource timer = timerSource(0);
    GameClock timerClock(timer);
    timer.counter += 5000;
    EXPECT_EQ(timerClock.elapsedMillis(), 0);
}

TEST(GameClock, TruncatesAndInheritsTheErrorOfTheFloatTickLength) {
    struct Case {
        int64_t frequency;
        int64_t ticks;
        int expected;
    };
    // The float nearest one millionth lies below it, the one nearest one ten-millionth above it.
    const Case cases[] = {
        {1000000, 1000000, 999},
        {1000000, 1000, 0},
        {10000000, 10000000, 1000},
        {10000000, 10000, 1},
        // Ticks times the tick length first, then times 1000: the other order, or the tick
        // length times 1000 first, rounds these the other way.
        {1000000000, 360725010202, 360724},
        {1000000000, 399018011285, 399018},
        {10000000, 19852649768, 1985264},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, " << c.ticks << " ticks");
        ManualTimeSource source = counterSource(c.frequency, 5000000);
        GameClock clock(source);
        source.counter += c.ticks;
        EXPECT_EQ(clock.elapsedMillis(), c.expected);
    }
}

TEST(GameClock, TimerModeEqualsTheRawDifferenceUntilFiveHoursFiftyOneThenRunsAhead) {
    ManualTimeSource source = timerSource(123456);
    GameClock clock(source);
    const uint32_t limit = 22000000;
    uint32_t firstAhead = 0;
    for (uint32_t millis = 0; millis < limit; ++millis) {
        source.timer = 123456 + millis;
        if (clock.elapsedMillis() != static_cast<int>(millis)) {
            firstAhead = millis;
            break;
        }
    }
    // 5 h 50.9 min: where 4.75e-8 of excess per millisecond adds up to a whole one.
    EXPECT_EQ(firstAhead, 21053762u);

    struct Case {
        uint32_t millis;
        int ahead;
    };
    const Case cases[] = {{21053762, 1}, {42107524, 2}, {100000000, 4}, {1000000000, 47}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millis);
        source.timer = 123456 + c.millis;
        EXPECT_EQ(clock.elapsedMillis() - static_cast<int>(c.millis), c.ahead);
    }
}

TEST(GameClock, CounterModeResultWrapsLikeAnInt) {
    struct Case {
        int64_t ticks;
        int expected;
    };
    // At 1024 Hz a tick is 0.9765625 ms; each tick count below is the first to reach its
    // millisecond value.
    const Case cases[] = {
        {2199023255, INT_MAX},       // 2^31 - 1 ms
        {2199023256, INT_MIN},       // 2^31 ms
        {2199023257, INT_MIN + 1},   // 2^31 + 1 ms
        {4398046511, -1},            // 2^32 - 1 ms
        {4398046512, 0},             // 2^32 ms
        {4398046517, 5},             // 2^32 + 5 ms
        {6597069767, INT_MIN},       // 3 * 2^31 ms
        {1024000000000, -727379968}, // 10^12 ms: the low 32 bits of the 64-bit truncation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        ManualTimeSource source = counterSource(BINARY_FREQUENCY, 77);
        GameClock clock(source);
        source.counter += c.ticks;
        EXPECT_EQ(clock.elapsedMillis(), c.expected);
    }
}

TEST(GameClock, AgeTakenWithAgeMillisStaysRightAcrossTheIntWrap) {
    ManualTimeSource source = counterSource(BINARY_FREQUENCY, 0);
    GameClock clock(source);
    // One second before the wrap, then two seconds later.
    source.counter = 2199023256 - 1024;
    int then = clock.elapsedMillis();
    ASSERT_EQ(then, INT_MAX - 999);
    source.counter += 2048;
    int now = clock.elapsedMillis();
    ASSERT_LT(now, 0);
    EXPECT_EQ(GameClock::ageMillis(now, then), 2000);

    struct Case {
        int now;
        int then;
        int age;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1500, 250, 1250},
        {INT_MIN, INT_MAX, 1},
        {5, -1, 6},
        {INT_MIN + 99, INT_MAX - 100, 200},
        {INT_MAX, INT_MIN, -1},
        {250, 1500, -1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " - " << c.then);
        EXPECT_EQ(GameClock::ageMillis(c.now, c.then), c.age);
    }
}

TEST(GameClock, TimerModeStepsBackWhenTheUnsignedDifferenceRestarts) {
    ManualTimeSource source = timerSource(1000);
    GameClock clock(source);
    // The last difference before the restart, 2^32 - 1, truncates to about 204 above 2^32 - 1.
    source.timer = 999;
    EXPECT_EQ(clock.elapsedMillis(), 203);
    source.timer = 1000;
    EXPECT_EQ(clock.elapsedMillis(), 0);
}

TEST(GameClock, TimerModeDifferenceIsRightAcrossTheTimersOwnWrap) {
    ManualTimeSource source = timerSource(static_cast<uint32_t>(TWO_TO_32 - 100));
    GameClock clock(source);
    source.timer = 50;
    EXPECT_EQ(clock.elapsedMillis(), 150);
}
