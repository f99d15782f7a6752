// The decisions every frame policy shares, on the free-running one and the one asked for at the
// refresh: when a frame asked for is due, whether it waits for a tick, and the slot it keeps.
#include <gtest/gtest.h>

#include "app/FramesAtRefresh.h"
#include "app/FreeRunningFrames.h"

namespace {

TEST(FramePolicy, AFreeRunningFrameIsDueAtOnceAfterAFrameSpacingAndOtherwiseAtTheNextSlot) {
    struct Case {
        const char* name;
        bool drawn;
        int64_t last;
        int64_t now;
        int64_t expected;
    };
    const Case cases[] = {
        {"the first frame", false, 0, 123, 123},
        {"right after a frame", true, 10000, 10000, 26667},
        {"5 ms after a frame", true, 10000, 15000, 26667},
        {"a microsecond short of the spacing", true, 10000, 26666, 26667},
        {"exactly the spacing", true, 10000, 26667, 26667},
        {"long after", true, 10000, 500000, 500000},
        {"a clock that went back", true, 10000, 9000, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FreeRunningFrames().frameDueAt(c.drawn, c.last, 0, c.now), c.expected);
    }
}

TEST(FramePolicy, ADueFrameWaitsForTheNextTickWhenItWouldHoldThatTickBackLongerThanItWaits) {
    struct Case {
        const char* name;
        int64_t nextTick;
        int64_t drawMicros; // how long the last frame took
        int64_t now;
        bool expected;
    };
    const Case cases[] = {
        {"a tick due in 2 ms, frames of 7.6 ms", 36000, 7600, 33334, true},
        {"a tick due in 4 ms, frames of 3.2 ms", 4000, 3200, 0, false},
        {"a tick due in 1.6 ms, frames of 3.4 ms", 20000, 3400, 18400, true},
        {"a tick due halfway through the frame", 20000, 3400, 18300, false},
        {"a tick due in 4 ms, frames of 7.6 ms: held back 3.6 ms", 8000, 7600, 4000, false},
        {"a tick due in 3.3 ms, frames of 7.6 ms: held back 4.3 ms", 20000, 7600, 16667, true},
        {"a tick due now, before any frame", 5000, 0, 5000, true},
        {"a tick overdue", 4000, 0, 4500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FreeRunningFrames().waitsForTick(c.nextTick, c.drawMicros, c.now), c.expected);
        EXPECT_FALSE(FramesAtRefresh().waitsForTick(c.nextTick, c.drawMicros, c.now)); // keeps its refresh
    }
}

TEST(FramePolicy, AFrameTheTimerDrawsALittleAfterItsSlotKeepsTheSlot) {
    struct Case {
        const char* name;
        int64_t now;
        int64_t expected;
    };
    // The last frame was on 10000: the next slot is 26667.
    const Case cases[] = {
        {"on the slot", 26667, 26667},
        {"late within a spacing", 43333, 26667},
        {"a spacing late", 43334, 43334},
        {"before the slot", 20000, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FreeRunningFrames().slotAt(c.now, 10000), c.expected);
    }
}

TEST(FramePolicy, FramesAskedForAtTheRefreshAreDueAtOnceUntilTwoStartWithinHalfAFrameSpacing) {
    FramesAtRefresh frames;
    // Asked for at each refresh of a 60 Hz display, or of a 100 Hz one.
    const int64_t starts[] = {1000, 17667, 34334, 51001, 61001};
    for (int64_t start : starts) {
        SCOPED_TRACE(start);
        EXPECT_EQ(frames.frameDueAt(true, start - 10000, 0, start), start);
        EXPECT_TRUE(frames.drawn(start, 2000));
    }
    EXPECT_TRUE(frames.drawn(61001 + FramesAtRefresh::HALF_FRAME_MICROS, 2000));
    EXPECT_FALSE(frames.drawn(61001 + 2 * FramesAtRefresh::HALF_FRAME_MICROS - 1, 2000)); // the ticks' pace
}

} // namespace
