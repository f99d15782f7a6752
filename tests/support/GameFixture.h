#pragma once

#include <gtest/gtest.h>

#include "support/FreshGame.h"
#include "support/ManualTimeSource.h"

// A fresh game for every test: the state at its start values, the real initScene, and the
// game clock on a time source the test moves by hand, one counter tick per millisecond.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Moves game time on.
    void advance(int millis) { time.advanceMillis(millis); }
    // Moves game time on to the given milliseconds after the counter's zero, where each test
    // starts.
    void advanceTo(int millis) { time.advanceMillis(millis - time.counter); }
    // Empties every cell, for lattices written by hand with setCell. deleteAnimations, from
    // FreshGame.h, empties the animation list.
    void clearLattice();

    ManualTimeSource time{true, 1000};
};
