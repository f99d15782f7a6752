#include <gtest/gtest.h>

#include "app/GameState.h"

TEST(GameState, StartsAtZeroExceptTheEndScenePending) {
    const GameState state{};
    EXPECT_EQ(state.playfield, nullptr);
    EXPECT_EQ(state.clock, nullptr);
    EXPECT_EQ(state.currentColor, 0);
    EXPECT_EQ(state.nextColor, 0);
    EXPECT_EQ(state.shotsSinceDrop, 0);
    EXPECT_EQ(state.launcherX, 0.0f);
    EXPECT_EQ(state.launcherZ, 0.0f);
    EXPECT_EQ(state.aimYaw, 0.0f);
    EXPECT_EQ(state.aimPitch, 0.0f);
    EXPECT_FALSE(state.won);
    EXPECT_FALSE(state.lost);
    // No shot before the first idle tick.
    EXPECT_FALSE(state.readyToFire);
    EXPECT_FALSE(state.dangerLit);
    // The end of the game has its one lighting change still to make.
    EXPECT_TRUE(state.endScenePending);
    // Until initWindow sets the window's size.
    EXPECT_EQ(state.windowWidth, 0);
    EXPECT_EQ(state.windowHeight, 0);
}
