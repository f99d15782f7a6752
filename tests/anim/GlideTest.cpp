/*
 * Runs the rules shared by launcher moves and aim turns once for each of the eight pairs of kind
 * and heading. Each case names the one float of the game state that its motion may change, with
 * its limit and rate. Most tests build a motion outside the list and call update and isFinished by
 * hand, with the fixture's clock advanced in between; one puts motions into the global list and
 * lets the idle tick run and delete them. A motion ends at 35 ms of age or when its variable has
 * reached the limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "anim/AimTurn.h"
#include "anim/AnimationList.h"
#include "anim/LauncherMove.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "support/GameFixture.h"

namespace {

// The launcher move and the aim turn are twins: the rules that every heading of both obey run
// over one table here. Their own examples are in LauncherMoveTest and AimTurnTest.
using MakeMotion = std::unique_ptr<Animation> (*)(int heading);

// Plain functions rather than constructors, since the table needs one pointer type for both kinds.
// The motion gets the global list as its owner but is not added to it, so the caller must delete
// or release it.
std::unique_ptr<Animation> makeLauncherMove(int heading) {
    return std::make_unique<LauncherMove>(&animations, heading);
}

std::unique_ptr<Animation> makeAimTurn(int heading) {
    return std::make_unique<AimTurn>(&animations, heading);
}

// Pointers to members, so a test can check every variable that any motion moves, whichever case is
// running.
float GameState::*const MOVABLE[] = {&GameState::launcherX, &GameState::launcherZ, &GameState::aimYaw,
                                     &GameState::aimPitch};

struct MotionCase {
    const char* name;
    MakeMotion make;
    int heading;
    float GameState::*variable;
    float limit;
    double rate;     // per ms
    float nearLimit; // one 20 ms step from here passes the limit: 5.4 + 0.14, 44 + 1.2
    // The limit lies on the side the motion heads for, so its sign is also the direction: -5.5
    // gives -1 for LauncherLeft.
    double sign() const { return limit > 0 ? 1.0 : -1.0; }
};

const MotionCase MOTION_CASES[] = {
    {"LauncherUp", makeLauncherMove, HEADING_UP, &GameState::launcherZ, 4.0f, 0.007, 3.9f},
    {"LauncherDown", makeLauncherMove, HEADING_DOWN, &GameState::launcherZ, -4.0f, 0.007, -3.9f},
    {"LauncherLeft", makeLauncherMove, HEADING_LEFT, &GameState::launcherX, -5.5f, 0.007, -5.4f},
    {"LauncherRight", makeLauncherMove, HEADING_RIGHT, &GameState::launcherX, 5.5f, 0.007, 5.4f},
    {"AimUp", makeAimTurn, HEADING_UP, &GameState::aimPitch, 40.0f, 0.06, 39.0f},
    {"AimDown", makeAimTurn, HEADING_DOWN, &GameState::aimPitch, -40.0f, 0.06, -39.0f},
    {"AimLeft", makeAimTurn, HEADING_LEFT, &GameState::aimYaw, -45.0f, 0.06, -44.0f},
    {"AimRight", makeAimTurn, HEADING_RIGHT, &GameState::aimYaw, 45.0f, 0.06, 44.0f},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of MotionCase;
// failures then show the case's name instead of its bytes.
void PrintTo(const MotionCase& c, std::ostream* out) {
    *out << c.name;
}

class MotionTest : public GameFixture, public ::testing::WithParamInterface<MotionCase> {
  protected:
    float& variable() { return game.*GetParam().variable; }

    // Expects exact zeros, so it holds only where the test has set none of the other variables
    // itself.
    void expectOthersUntouched() {
        for (float GameState::*other : MOVABLE) {
            if (other != GetParam().variable) {
                EXPECT_EQ(game.*other, 0.0f);
            }
        }
    }
};

// The state's floats are moved in double precision and stored back as floats, so the expected
// values below are computed the same way and compared exactly.
TEST_P(MotionTest, MovesOnlyItsVariableAtItsRateUntilAnUpdateSeesThirtyFiveMillis) {
    const MotionCase& c = GetParam();
    auto motion = c.make(c.heading);

    advance(34);
    EXPECT_TRUE(motion->update());
    auto afterFirst = static_cast<float>(c.sign() * 34 * c.rate);
    EXPECT_EQ(variable(), afterFirst);
    EXPECT_FALSE(motion->isFinished());

    // The second update moves by the 1 ms since the first, not by the whole age. An aim turn goes
    // from 2.04 to 2.1 degrees, and its age of 35 ms ends it.
    advance(1);
    EXPECT_TRUE(motion->update());
    EXPECT_EQ(variable(), static_cast<float>(afterFirst + c.sign() * 1 * c.rate));
    EXPECT_TRUE(motion->isFinished());
    expectOthersUntouched();
}

TEST_P(MotionTest, AtOrBeyondTheLimitMovesNothingAndIsFinishedAtOnce) {
    const MotionCase& c = GetParam();
    // The second start is one unit past the limit, 6.5 for LauncherRight. It must stay there: a
    // motion does not pull its variable back to the limit.
    const float starts[] = {c.limit, c.limit + static_cast<float>(c.sign())};
    for (float start : starts) {
        SCOPED_TRACE(start);
        variable() = start;
        auto motion = c.make(c.heading);
        advance(16);
        EXPECT_FALSE(motion->update());
        EXPECT_EQ(variable(), start);
        EXPECT_TRUE(motion->isFinished());
    }
}

TEST_P(MotionTest, AStepPastTheLimitStopsExactlyOnItAndFinishes) {
    const MotionCase& c = GetParam();
    variable() = c.nearLimit;
    auto motion = c.make(c.heading);
    advance(20);
    EXPECT_TRUE(motion->update());
    EXPECT_EQ(variable(), c.limit);
    EXPECT_TRUE(motion->isFinished());
}

// With no time passed the step is zero, but the answer is still true: only a variable already at
// its limit makes update answer false.
TEST_P(MotionTest, AnUpdateInTheSameMillisecondMovesNothingButAsksForARedraw) {
    const MotionCase& c = GetParam();
    auto motion = c.make(c.heading);
    advance(10);
    ASSERT_TRUE(motion->update());
    float before = variable();
    EXPECT_TRUE(motion->update());
    EXPECT_EQ(variable(), before);
    EXPECT_FALSE(motion->isFinished());
}

TEST_P(MotionTest, SeveralRunningAtOnceStopTogetherAtTheLimit) {
    const MotionCase& c = GetParam();
    // One motion's 20 ms step stays inside, two together would pass the limit; all three end
    // on the limit, well before 35 ms.
    variable() = c.limit - static_cast<float>(c.sign() * 1.5 * 20 * c.rate);
    // The list takes ownership through release. For LauncherRight the start is 5.5 - 0.21 = 5.29;
    // the first motion reaches 5.43, the second is stopped at 5.5 and the third finds nothing to
    // do. All are updated before any is tested, so all three see the limit and are deleted.
    for (int i = 0; i < 3; ++i) {
        animations.add(c.make(c.heading).release());
    }
    advance(20);
    onIdle();
    EXPECT_EQ(variable(), c.limit);
    EXPECT_TRUE(animations.items.empty());
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(BothKinds, MotionTest, ::testing::ValuesIn(MOTION_CASES),
                         [](const ::testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

class GlideTest : public GameFixture {};

TEST_F(GlideTest, AHeadingOutsideZeroToThreeMovesNothingAndEndsByAgeAlone) {
    const MakeMotion kinds[] = {makeLauncherMove, makeAimTurn};
    const int headings[] = {-1, 4, 100};
    for (MakeMotion make : kinds) {
        for (int heading : headings) {
            SCOPED_TRACE(heading);
            // The clock runs on from case to case, so the second motion is built at 35 ms; its age
            // still counts from its own start.
            auto motion = make(heading);
            advance(34);
            EXPECT_TRUE(motion->update());
            EXPECT_FALSE(motion->isFinished());
            advance(1);
            EXPECT_TRUE(motion->update());
            EXPECT_TRUE(motion->isFinished());
            for (float GameState::*variable : MOVABLE) {
                EXPECT_EQ(game.*variable, 0.0f);
            }
        }
    }
}

} // namespace
