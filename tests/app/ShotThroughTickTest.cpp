#include <gtest/gtest.h>

#include "anim/AnimationList.h"
#include "anim/FallingSphere.h"
#include "anim/PoppingSphere.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/Playfield.h"
#include "support/GameFixture.h"
#include "support/ListedAnimations.h"
#include "support/RedrawCounter.h"
#include "time/GameClock.h"

namespace {

const int TICK = 16; // ms between idle ticks

class ShotThroughTickTest : public GameFixture {};

} // namespace

// Fired straight ahead from the launcher's start, the shot reaches layer 0 at cell (3, 0, 3),
// whose row holds two spheres of its colour further left; a sphere in front of the outer one
// hangs only through them, and a sphere in a far corner keeps the board from being cleared.
// In 16 ms ticks from the press at 0 ms:
//   1168  the first tick at which -5 + 0.015 t reaches layer 0's height 12.431: the three burst
//   1472  the first tick more than 300 ms after that: the hanging sphere falls, the shot is done
//   1680  the first tick more than 500 ms after the burst: the popping spheres are gone
//   2288  the first tick at which the falling sphere, starting at height 1.1545, is below -12
//   2304  the first tick with nothing left: the launcher is free again
TEST_F(ShotThroughTickTest, FiredShotBurstsDropsAndFreesTheLauncherOnlyWhenAllIsOver) {
    clearLattice();
    Playfield& field = *game.playfield;
    field.setCell(2, 0, 3, 0);
    field.setCell(1, 0, 3, 0);
    field.setCell(1, 1, 3, 5); // hangs from (1, 0, 3) alone
    field.setCell(7, 0, 7, 6);
    game.currentColor = 0;
    game.nextColor = 6;

    onIdle();
    ASSERT_TRUE(game.readyToFire);
    onKeyboard(' ', 0, 0);
    ASSERT_EQ(animations.items.size(), 1u);
    auto* fired = dynamic_cast<Shot*>(animations.items.front());
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->color, 0);
    EXPECT_EQ(game.currentColor, 6);

    int burst = -1;
    int dropped = -1;
    int poppingGone = -1;
    int fallingGone = -1;
    int free = -1;
    for (int now = TICK; free < 0 && now <= 4000; now += TICK) {
        SCOPED_TRACE(::testing::Message() << "tick at " << now);
        advance(TICK);
        ASSERT_EQ(game.clock->elapsedMillis(), now);
        bool busy = !animations.items.empty();
        resetRedrawRequests();

        onIdle();

        int shots = countOf<Shot>();
        int popping = countOf<PoppingSphere>();
        int falling = countOf<FallingSphere>();
        if (busy) {
            EXPECT_FALSE(game.readyToFire);
            EXPECT_EQ(redrawRequests(), 1);
        } else {
            EXPECT_TRUE(game.readyToFire);
            EXPECT_EQ(redrawRequests(), 0);
            free = now;
        }
        if (burst < 0 && popping > 0) {
            burst = now;
            EXPECT_EQ(popping, 3);
            EXPECT_EQ(shots, 1) << "waiting";
            EXPECT_EQ(field.cellAt(3, 0, 3), -1);
            EXPECT_EQ(field.cellAt(2, 0, 3), -1);
            EXPECT_EQ(field.cellAt(1, 0, 3), -1);
        }
        if (dropped < 0 && falling > 0) {
            dropped = now;
            EXPECT_EQ(falling, 1);
            EXPECT_EQ(shots, 0) << "done in the tick that ends its wait";
        }
        if (burst > 0 && poppingGone < 0 && popping == 0) {
            poppingGone = now;
        }
        if (dropped > 0 && fallingGone < 0 && falling == 0) {
            fallingGone = now;
        }
        EXPECT_EQ(field.cellAt(1, 1, 3), dropped < 0 ? 5 : -1);
        EXPECT_EQ(game.shotsSinceDrop, shots == 0 ? 1 : 0);
    }

    EXPECT_EQ(burst, 1168);
    EXPECT_EQ(dropped, 1472);
    EXPECT_EQ(poppingGone, 1680);
    EXPECT_EQ(fallingGone, 2288);
    EXPECT_EQ(free, 2304);
    EXPECT_EQ(game.shotsSinceDrop, 1);
    EXPECT_EQ(field.cellAt(7, 0, 7), 6);
    EXPECT_FALSE(game.won);
    EXPECT_FALSE(game.lost);
}
