#include <gtest/gtest.h>

#include "time/GameClock.h"
#include "time/ManualTimeSource.h"

TEST(GameClock, StartsAtZero) {
    ManualTimeSource source(true, 1000);
    source.counter = 123456;
    GameClock clock(source);
    EXPECT_EQ(clock.elapsedMillis(), 0);
}
