/*
 * Drives onIdle one tick at a time at chosen clock readings and checks what each tick leaves in
 * the game state, the animation list, light 0's diffuse colour and the count of requested redraws.
 * Probe animations stand in for real ones: they record their calls in a shared log and run
 * callbacks that change the game in the middle of a tick. The early tests cover play, with its
 * warning light, shaking, back wall advance and readiness to fire. The later ones set won or lost
 * and follow the single lighting change and what still runs after it. Random draws are checked by
 * reseeding and replaying the same sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <GL/glut.h>

#include "anim/AnimationList.h"
#include "anim/CelebrationSphere.h"
#include "anim/FallingSphere.h"
#include "anim/PoppingSphere.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/GameFixture.h"
#include "support/ProbeAnimation.h"
#include "support/RedrawCounter.h"
#include "time/GameClock.h"

namespace {

using Log = ProbeAnimation::Log;

// GL hands the light's colour back as the floats it was given.
const float FLOAT_PLACES = 1e-6f;

// The back wall's height is a float near 12.
const double CEILING_PLACES = 1e-5;
// Seven layers of 1.633 plus 1 give 12.431; one layer less gives 10.798, the height after a single
// advance.
const double START_CEILING_Y = 7 * 1.633 + 1;
const double LOWERED_CEILING_Y = 6 * 1.633 + 1;

class IdleTickTest : public GameFixture {
  protected:
    // The list deletes a probe once it reports itself finished, so the returned pointer must not
    // be used after a tick that runs a probe whose finishedResult is true.
    ProbeAnimation* addProbe(const std::string& name) {
        auto* probe = new ProbeAnimation(&animations, name, log);
        animations.add(probe);
        return probe;
    }

    // A sphere in layer 5: one of the two layers before the deadline layer, both at the start and
    // after one advance of the back wall.
    static void putInDanger() { game.playfield->setCell(4, 5, 4, 3); }

    // Puts a marker colour in the light; finding it unchanged after a tick shows that the tick did
    // not set the light.
    static void setDiffuse(float r, float g, float b) {
        const float diffuse[4] = {r, g, b, 1.0f};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    }

    // Reads the colour back from GL and compares all four components, alpha against 1. A mismatch
    // carries the actual values into the failure message.
    static ::testing::AssertionResult diffuseIs(float r, float g, float b) {
        float diffuse[4];
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        const float expected[4] = {r, g, b, 1.0f};
        for (int i = 0; i < 4; ++i) {
            if (std::abs(diffuse[i] - expected[i]) > FLOAT_PLACES) {
                return ::testing::AssertionFailure()
                       << "light 0 diffuse is (" << diffuse[0] << ", " << diffuse[1] << ", " << diffuse[2]
                       << ", " << diffuse[3] << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Ticks with the clock moved on to a reading, and returns the redraws that tick asked for.
    int tickAt(int millis) {
        // advance takes a step, not a reading, so the difference is passed: tickAt(200) after
        // tickAt(100) moves the clock by 100. Readings within a test must therefore not go
        // backwards.
        advance(millis - game.clock->elapsedMillis());
        // Cleared just before the tick so that requests from setup or earlier ticks are not
        // counted.
        resetRedrawRequests();
        onIdle();
        return redrawRequests();
    }

    // Shared by all probes of a test, so it also shows the order of calls between them.
    Log log;
};

TEST_F(IdleTickTest, WarningLightPulsesWithTheClockWhileInDanger) {
    struct Case {
        int millis;
        float v; // |sin(t * 0.0021)| + 0.2, at most 0.8
    };
    // At 100 the sine of 0.21 is 0.2085, giving 0.4085. At 310 the sum 0.806 is capped to 0.8, and
    // 748 is near the peak, where it would be 1.2. At 1600 the sine is negative, which checks the
    // absolute value.
    const Case cases[] = {
        {0, 0.2f}, {100, 0.4084599f}, {300, 0.7891448f}, {310, 0.8f}, {748, 0.8f}, {1600, 0.4166751f},
    };
    putInDanger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millis);
        EXPECT_EQ(tickAt(c.millis), 1);
        EXPECT_TRUE(diffuseIs(0.8f, c.v, c.v));
        EXPECT_TRUE(game.dangerLit);
    }
}

TEST_F(IdleTickTest, LightTurnsPlainOnceInTheTickThatEndsTheDanger) {
    putInDanger();
    tickAt(100);
    ASSERT_TRUE(diffuseIs(0.8f, 0.4084599f, 0.4084599f));

    // A burst during the tick's updates takes the danger away.
    addProbe("burst")->onUpdate = [] { game.playfield->setCell(4, 5, 4, EMPTY_CELL); };
    // The probe clears the cell during the updates, so the danger has to be judged after them for
    // the light to turn plain in this same tick.
    EXPECT_EQ(tickAt(200), 0);
    EXPECT_TRUE(diffuseIs(0.8f, 0.8f, 0.8f));
    EXPECT_FALSE(game.dangerLit);

    // Out of danger the light is no longer the tick's to set.
    setDiffuse(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(tickAt(300), 0);
    EXPECT_TRUE(diffuseIs(0.1f, 0.2f, 0.3f));
}

TEST_F(IdleTickTest, RedrawsEveryTickDuringTheLastFourShotsBeforeTheAdvance) {
    struct Case {
        int shots;
        int redraws;
    };
    // Shaking covers counts 16 to 19; 15 and 16 sit on either side of its start.
    const Case cases[] = {{0, 0}, {15, 0}, {16, 1}, {19, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        game.shotsSinceDrop = c.shots;
        EXPECT_EQ(tickAt(game.clock->elapsedMillis() + 16), c.redraws);
        EXPECT_EQ(game.shotsSinceDrop, c.shots);
        EXPECT_EQ(game.playfield->deadlineLayer, 7);
    }
}

struct AdvanceCase {
    const char* name;
    bool sphereInLayerSix; // the deadline layer after the advance
    bool lost;
    int redraws; // the warning light's, while layer 6 is still before the deadline
};

void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << c.name;
}

class IdleTickAdvanceTest : public IdleTickTest, public ::testing::WithParamInterface<AdvanceCase> {};

// The count reaches 20 only while finished animations are collected, so the advance has to be
// checked after that step. A count left at 19 would ask for a shake redraw; StartBlock expects
// none because the advance has already reset it to 0.
TEST_P(IdleTickAdvanceTest, TwentiethFinishedShotAdvancesTheBackWallInTheSameTick) {
    const AdvanceCase& c = GetParam();
    if (c.sphereInLayerSix) {
        game.playfield->setCell(0, 6, 0, 1);
    }
    game.shotsSinceDrop = 19;
    // Stands in for a landed shot, which counts itself when it is found finished.
    ProbeAnimation* shot = addProbe("shot");
    shot->finishedResult = true;
    shot->onIsFinished = [] { ++game.shotsSinceDrop; };

    EXPECT_EQ(tickAt(16), c.redraws);

    EXPECT_TRUE(animations.items.empty());
    EXPECT_EQ(game.shotsSinceDrop, 0);
    EXPECT_EQ(game.playfield->deadlineLayer, 6);
    EXPECT_NEAR(game.playfield->ceilingY, LOWERED_CEILING_Y, CEILING_PLACES);
    EXPECT_EQ(game.lost, c.lost);
}

INSTANTIATE_TEST_SUITE_P(Lattices, IdleTickAdvanceTest,
                         ::testing::Values(AdvanceCase{"StartBlock", false, false, 0},
                                           AdvanceCase{"SphereInTheNextDeadlineLayer", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdleTickTest, ReadyToFireIsSetBeforeTheUpdatesAndClearedByPoppingAndFallingSpheres) {
    struct Case {
        const char* effect;
        Animation* (*make)();
        bool ready;
    };
    const Case cases[] = {
        {"none", [] { return static_cast<Animation*>(nullptr); }, true},
        {"celebration", [] { return static_cast<Animation*>(new CelebrationSphere(0.0f, 5.5f, 1.0f, 2)); },
         true},
        {"popping", [] { return static_cast<Animation*>(new PoppingSphere(3, 1, 2)); }, false},
        {"falling", [] { return static_cast<Animation*>(new FallingSphere(5, 0, 3)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // Also removes the previous pass's observer, whose callback refers to a flag local to that
        // pass.
        deleteAnimations();
        if (Animation* effect = c.make()) {
            animations.add(effect);
        }
        bool readyAtUpdate = false;
        // Added last, the observer sits at the front of the list and updates before the effect, so
        // it sees the flag before a popping or falling sphere can clear it.
        addProbe("observer")->onUpdate = [&readyAtUpdate] { readyAtUpdate = game.readyToFire; };
        game.readyToFire = false;

        tickAt(game.clock->elapsedMillis() + 16);

        EXPECT_TRUE(readyAtUpdate);
        EXPECT_EQ(game.readyToFire, c.ready);
    }
}

// A flag that an update changes takes effect from the next tick; the rest of the tick runs as it
// began.
struct FlagCase {
    const char* name;
    // A pointer to member lets one test body set either won or lost.
    bool GameState::*flag;
    int shots;
    int redraws; // the warning light's and the shake's
    int shotsAfter;
    int deadlineAfter;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class IdleTickFlagTest : public IdleTickTest, public ::testing::WithParamInterface<FlagCase> {};

// With 20 shots the wall still advances after won is set: the count returns to 0, the deadline
// moves to 6 and the warning light asks for one redraw. With 17 the warning light and the shake
// ask for one each, and nothing advances.
TEST_P(IdleTickFlagTest, FlagSetDuringTheUpdatesLeavesTheRestOfThePlayTick) {
    const FlagCase& c = GetParam();
    putInDanger();
    game.shotsSinceDrop = c.shots;
    addProbe("shot")->onUpdate = [&c] { game.*c.flag = true; };

    EXPECT_EQ(tickAt(100), c.redraws);

    EXPECT_EQ(log, (Log{"shot update", "shot isFinished"}));
    EXPECT_TRUE(diffuseIs(0.8f, 0.4084599f, 0.4084599f));
    EXPECT_EQ(game.shotsSinceDrop, c.shotsAfter);
    EXPECT_EQ(game.playfield->deadlineLayer, c.deadlineAfter);
    EXPECT_TRUE(game.endScenePending);

    // The next tick is the first to see the flag on entry, and it uses up the pending end scene.
    tickAt(200);
    EXPECT_FALSE(game.endScenePending);
}

INSTANTIATE_TEST_SUITE_P(Flags, IdleTickFlagTest,
                         ::testing::Values(FlagCase{"WonBeforeTheAdvance", &GameState::won, 20, 1, 0, 6},
                                           FlagCase{"LostWhileShaking", &GameState::lost, 17, 2, 17, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    bool won;
    bool lost;
    float green; // light 0 diffuse after the first end tick is (0.8, green, green, 1)
    int redraws;
    double ceilingY;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class IdleTickEndTest : public IdleTickTest, public ::testing::WithParamInterface<EndCase> {
  protected:
    void SetUp() override {
        IdleTickTest::SetUp();
        // Lowered beforehand so that a victory, which puts the wall back at its start height, can
        // be told from a defeat, which leaves it.
        game.playfield->lowerCeiling();
        putInDanger();
        tickAt(100); // the warning pulse is on when the game ends
        // Set after the pulse tick; set earlier, that tick would already be the first end tick and
        // use up the lighting change.
        game.won = GetParam().won;
        game.lost = GetParam().lost;
        log.clear();
    }
};

TEST_P(IdleTickEndTest, FirstEndTickOnlyChangesTheLightOnce) {
    const EndCase& c = GetParam();
    ProbeAnimation* probe = addProbe("probe");
    // If the tick ran the probe, it would be logged, ask for a redraw and be deleted.
    probe->updateResult = true;
    probe->finishedResult = true;
    const unsigned int seed = 5;
    std::srand(seed);
    // Learns the seed's first number, then the sequence is rewound; drawing the same number after
    // the tick proves that none was taken.
    int firstDraw = std::rand();
    std::srand(seed);

    EXPECT_EQ(tickAt(200), c.redraws);

    EXPECT_TRUE(diffuseIs(0.8f, c.green, c.green));
    EXPECT_NEAR(game.playfield->ceilingY, c.ceilingY, CEILING_PLACES);
    EXPECT_EQ(game.playfield->deadlineLayer, 6);
    EXPECT_FALSE(game.endScenePending);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(std::rand(), firstDraw); // the tick drew no random number

    // Neither the end lighting nor the warning pulse comes back.
    setDiffuse(0.1f, 0.2f, 0.3f);
    tickAt(300);
    EXPECT_TRUE(diffuseIs(0.1f, 0.2f, 0.3f));
}

TEST_P(IdleTickEndTest, AfterTheFirstEndTickAnimationsRunOnOnlyAfterAVictory) {
    const EndCase& c = GetParam();
    // Spends the first end tick, which runs no animations, so that the loop below sees the later
    // ones.
    tickAt(200);
    ProbeAnimation* running = addProbe("running");
    running->updateResult = true;
    addProbe("ending")->finishedResult = true;
    game.readyToFire = false;
    const int ticks = 3;
    const unsigned int seed = 1; // a seed whose first draws throw no celebration sphere
    std::srand(seed);
    for (int tick = 0; tick < ticks; ++tick) {
        // Stops the test if this library's rand would throw a sphere in these ticks, as that would
        // upset the redraw counts and list size.
        ASSERT_NE(std::rand() % 50, 0);
    }
    std::srand(seed);

    for (int tick = 0; tick < ticks; ++tick) {
        SCOPED_TRACE(tick);
        log.clear();
        int redraws = tickAt(300 + 100 * tick);
        if (!c.won) {
            EXPECT_EQ(redraws, 0);
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(animations.items.size(), 2u);
        } else if (tick == 0) {
            EXPECT_EQ(redraws, 1);
            // All updates come before the finished checks, and the newest animation goes first in
            // both passes. "ending" is deleted here, so later ticks log "running" alone.
            EXPECT_EQ(log, (Log{"ending update", "running update", "ending isFinished", "ending deleted",
                                "running isFinished"}));
        } else {
            EXPECT_EQ(redraws, 1);
            EXPECT_EQ(log, (Log{"running update", "running isFinished"}));
        }
    }
    EXPECT_FALSE(game.readyToFire);
}

// Reuses the end-game setup under its own suite name, so it can be instantiated with just the won
// cases; a defeat throws no spheres.
class IdleTickVictoryTest : public IdleTickEndTest {};

TEST_P(IdleTickVictoryTest, ThrowsCelebrationSpheresAsTheRandomDrawsSay) {
    tickAt(200);
    const unsigned int seed = 7;
    const int ticks = 300;
    // The game's draws replayed: one per tick, and a second one, the colour, on a hit.
    std::srand(seed);
    // -1 marks a tick that throws nothing.
    std::vector<int> colors(ticks, -1);
    for (int& color : colors) {
        if (std::rand() % 50 == 0) {
            color = std::rand() % 7;
        }
    }
    int nextDraw = std::rand();
    // Demands at least two throws, so the checks on a thrown sphere are sure to run.
    ASSERT_GT(std::count_if(colors.begin(), colors.end(), [](int color) { return color >= 0; }), 1);
    std::srand(seed);

    for (int tick = 0; tick < ticks; ++tick) {
        SCOPED_TRACE(tick);
        size_t before = animations.items.size();
        // Steps of 1 ms keep the run within readings 300 to 599. The size checks hold only while
        // no earlier sphere finishes and leaves the list.
        tickAt(300 + tick);
        if (colors[tick] < 0) {
            EXPECT_EQ(animations.items.size(), before);
            continue;
        }
        ASSERT_EQ(animations.items.size(), before + 1);
        auto* thrown = dynamic_cast<CelebrationSphere*>(animations.items.front());
        ASSERT_NE(thrown, nullptr);
        EXPECT_EQ(thrown->color, colors[tick]);
        EXPECT_EQ(thrown->center.x, 0.0);
        EXPECT_EQ(thrown->center.y, 5.5);
        EXPECT_EQ(thrown->center.z, 1.0);
        EXPECT_EQ(thrown->startMillis, 300 + tick);
    }
    // An extra or missing draw in any tick would shift the sequence and show here.
    EXPECT_EQ(std::rand(), nextDraw);
}

const EndCase DEFEAT{"Defeat", false, true, 0.0f, 1, LOWERED_CEILING_Y};
const EndCase VICTORY{"Victory", true, false, 0.8f, 0, START_CEILING_Y};
// With both flags set, the light, redraw and wall follow the defeat, yet animations and
// celebration spheres run on as after a victory.
const EndCase WON_AND_LOST{"WonAndLost", true, true, 0.0f, 1, LOWERED_CEILING_Y};

INSTANTIATE_TEST_SUITE_P(Ends, IdleTickEndTest, ::testing::Values(DEFEAT, VICTORY, WON_AND_LOST),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Ends, IdleTickVictoryTest, ::testing::Values(VICTORY, WON_AND_LOST),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
