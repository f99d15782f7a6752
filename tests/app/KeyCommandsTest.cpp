#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <GL/glut.h>

#include "anim/AimTurn.h"
#include "anim/AnimationList.h"
#include "anim/FallingSphere.h"
#include "anim/LauncherMove.h"
#include "anim/PoppingSphere.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/Playfield.h"
#include "support/GameFixture.h"
#include "support/ListedAnimations.h"
#include "support/RedrawCounter.h"

namespace {

const unsigned char ESCAPE = 27;
const unsigned char SPACE = 32;
const int TICK_MILLIS = 16;

class KeyCommandsTest : public GameFixture {
  protected:
    void tick() {
        advance(TICK_MILLIS);
        onIdle();
    }

    // Presses every key of both callbacks except Escape, with the launcher ready to fire.
    static void pressEveryKeyButEscape() {
        for (int key = 0; key < 256; ++key) {
            if (key != ESCAPE) {
                onKeyboard(static_cast<unsigned char>(key), 0, 0);
            }
            onSpecialKey(key, 0, 0);
        }
    }
};

TEST_F(KeyCommandsTest, EachAimKeyAddsOneNewAimTurnPerPressWithItsHeading) {
    struct Case {
        unsigned char key;
        int heading;
    };
    const Case cases[] = {{'w', HEADING_UP}, {'s', HEADING_DOWN}, {'a', HEADING_LEFT}, {'d', HEADING_RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        deleteAnimations();
        onKeyboard(c.key, 12, 34);
        onKeyboard(c.key, 0, 0);
        std::vector<AimTurn*> turns = listed<AimTurn>();
        ASSERT_EQ(animations.items.size(), 2u);
        ASSERT_EQ(turns.size(), 2u);
        EXPECT_NE(turns[0], turns[1]);
        for (AimTurn* turn : turns) {
            EXPECT_EQ(turn->heading, c.heading);
            EXPECT_EQ(turn->owner, &animations);
        }
    }
    EXPECT_EQ(redrawRequests(), 0);
}

TEST_F(KeyCommandsTest, EachArrowKeyAddsOneNewLauncherMovePerPressWithItsHeading) {
    struct Case {
        int key;
        int heading;
    };
    const Case cases[] = {{GLUT_KEY_LEFT, HEADING_LEFT},
                          {GLUT_KEY_UP, HEADING_UP},
                          {GLUT_KEY_RIGHT, HEADING_RIGHT},
                          {GLUT_KEY_DOWN, HEADING_DOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        deleteAnimations();
        onSpecialKey(c.key, 12, 34);
        onSpecialKey(c.key, 0, 0);
        std::vector<LauncherMove*> moves = listed<LauncherMove>();
        ASSERT_EQ(animations.items.size(), 2u);
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_NE(moves[0], moves[1]);
        for (LauncherMove* move : moves) {
            EXPECT_EQ(move->heading, c.heading);
            EXPECT_EQ(move->owner, &animations);
        }
    }
    EXPECT_EQ(redrawRequests(), 0);
}

// Matched on the exact codes: upper-case W, A, S and D, and the arrows' codes (100 to 103) sent
// as characters, are other keys; 'd' (100) sent as a special key is the left arrow.
TEST_F(KeyCommandsTest, EveryOtherCodeAddsNothing) {
    onIdle();
    ASSERT_TRUE(game.readyToFire);
    for (int key = 0; key < 256; ++key) {
        SCOPED_TRACE(key);
        bool handled = key == ESCAPE || key == SPACE || key == 'w' || key == 's' || key == 'a' || key == 'd';
        if (!handled) {
            onKeyboard(static_cast<unsigned char>(key), 0, 0);
        }
        bool arrow =
            key == GLUT_KEY_LEFT || key == GLUT_KEY_UP || key == GLUT_KEY_RIGHT || key == GLUT_KEY_DOWN;
        if (!arrow) {
            onSpecialKey(key, 0, 0);
        }
        ASSERT_TRUE(animations.items.empty());
    }
    EXPECT_EQ(redrawRequests(), 0);
}

TEST_F(KeyCommandsTest, EveryKeyIsIgnoredOnceTheGameIsWonOrLost) {
    struct Case {
        bool won;
        bool lost;
    };
    const Case cases[] = {{true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "won " << c.won << ", lost " << c.lost);
        game.won = c.won;
        game.lost = c.lost;
        game.readyToFire = true;
        int currentColor = game.currentColor;
        int nextColor = game.nextColor;
        pressEveryKeyButEscape();
        EXPECT_TRUE(animations.items.empty());
        EXPECT_EQ(game.currentColor, currentColor);
        EXPECT_EQ(game.nextColor, nextColor);
    }
    EXPECT_EQ(redrawRequests(), 0);
}

// Escape ends the process from inside the callback; the fork style of death test would crash
// with the window's X connection open.
TEST_F(KeyCommandsTest, EscapeEndsTheProcessWithStatusZeroInPlay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(onKeyboard(ESCAPE, 0, 0), testing::ExitedWithCode(0), "");
}

TEST_F(KeyCommandsTest, EscapeIsIgnoredOnceTheGameIsOver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The status 3 shows that the process went past the key.
    EXPECT_EXIT(
        {
            game.won = true;
            onKeyboard(ESCAPE, 0, 0);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EXIT(
        {
            game.lost = true;
            onKeyboard(ESCAPE, 0, 0);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(KeyCommandsTest, SpaceBeforeTheFirstTickFiresNothing) {
    int currentColor = game.currentColor;
    int nextColor = game.nextColor;
    onKeyboard(SPACE, 0, 0);
    EXPECT_TRUE(animations.items.empty());
    EXPECT_EQ(game.currentColor, currentColor);
    EXPECT_EQ(game.nextColor, nextColor);
}

TEST_F(KeyCommandsTest, FiringLoadsThePreviewAndDrawsTheNextFromTheColoursPresentAtThatMoment) {
    struct Case {
        std::vector<int> present; // ascending
        unsigned int seed;
    };
    const Case cases[] = {{{3}, 1u}, {{2, 6}, 7u}, {{2, 6}, 8u}, {{0, 4, 5}, 11u}, {{0, 4, 5}, 12u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        deleteAnimations();
        clearLattice();
        for (int i = 0; i < static_cast<int>(c.present.size()); ++i) {
            game.playfield->setCell(2 * i, 0, 0, c.present[i]);
        }
        // Colour 1 is in none of the lattices: the shot carries it, but it is not yet in the block.
        game.currentColor = 1;
        game.nextColor = 5;
        onIdle();

        std::srand(c.seed);
        int expectedNext = c.present[static_cast<size_t>(std::rand() % static_cast<int>(c.present.size()))];
        std::srand(c.seed);
        onKeyboard(SPACE, 0, 0);

        std::vector<Shot*> shots = listed<Shot>();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->color, 1);
        EXPECT_EQ(shots[0]->owner, &animations);
        EXPECT_EQ(game.currentColor, 5);
        EXPECT_EQ(game.nextColor, expectedNext);
    }
    EXPECT_EQ(redrawRequests(), 0);
}

// A straight shot from the start bursts a pair of its colour, (3, 0, 3) and (4, 0, 4), at
// (3, 1, 4); the sphere at (4, 1, 5), held only by that pair, falls after the burst, and the one
// at (0, 0, 7) keeps the game from being won.
TEST_F(KeyCommandsTest, SpaceIsDeadFromTheShotUntilItsBurstAndFallHaveRunOut) {
    clearLattice();
    game.playfield->setCell(0, 0, 7, 4);
    game.playfield->setCell(3, 0, 3, 2);
    game.playfield->setCell(4, 0, 4, 2);
    game.playfield->setCell(4, 1, 5, 6);
    game.currentColor = 2;
    game.nextColor = 6;
    onIdle();
    onKeyboard(SPACE, 0, 0);
    ASSERT_EQ(listed<Shot>().size(), 1u);

    bool flying = false;
    bool waiting = false;
    bool popping = false;
    bool falling = false;
    for (int ticks = 0; !animations.items.empty() && ticks < 500; ++ticks) {
        tick();
        std::vector<Shot*> shots = listed<Shot>();
        if (!shots.empty()) {
            (shots[0]->matched ? waiting : flying) = true;
        } else if (!listed<PoppingSphere>().empty()) {
            popping = true;
        } else if (!listed<FallingSphere>().empty()) {
            falling = true;
        }
        int currentColor = game.currentColor;
        int nextColor = game.nextColor;
        size_t count = animations.items.size();
        onKeyboard(SPACE, 0, 0);
        ASSERT_EQ(animations.items.size(), count);
        ASSERT_EQ(game.currentColor, currentColor);
        ASSERT_EQ(game.nextColor, nextColor);
    }
    EXPECT_TRUE(flying);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(popping);
    EXPECT_TRUE(falling);
    EXPECT_EQ(game.playfield->cellAt(4, 1, 5), -1);
    ASSERT_FALSE(game.won);

    tick();
    onKeyboard(SPACE, 0, 0);
    EXPECT_EQ(listed<Shot>().size(), 1u);
}

// Two shots fired before a tick would fly side by side and finish in the same tick: the counter
// would step from 19 to 21 and never meet 20, and the back wall would never advance again. The
// second press finds the game no longer ready to fire and fires nothing.
TEST_F(KeyCommandsTest, TwoPressesBeforeATickFireOneShotAndTheTwentiethAdvancesTheWall) {
    clearLattice();
    game.shotsSinceDrop = 19;
    onIdle();
    int nextColor = game.nextColor;
    onKeyboard(SPACE, 0, 0);
    onKeyboard(SPACE, 0, 0);
    ASSERT_EQ(listed<Shot>().size(), 1u);
    EXPECT_EQ(game.currentColor, nextColor);

    for (int ticks = 0; !animations.items.empty() && ticks < 500; ++ticks) {
        tick();
    }
    ASSERT_TRUE(animations.items.empty());
    EXPECT_EQ(game.shotsSinceDrop, 0);
    EXPECT_EQ(game.playfield->deadlineLayer, 6);
}

} // namespace
