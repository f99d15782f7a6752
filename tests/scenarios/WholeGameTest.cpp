#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include <GL/glu.h>
#include <GL/glut.h>

#include "anim/AnimationList.h"
#include "anim/CelebrationSphere.h"
#include "anim/FallingSphere.h"
#include "anim/LauncherMove.h"
#include "anim/PoppingSphere.h"
#include "anim/Shot.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/Playfield.h"
#include "support/Feedback.h"
#include "support/GameFixture.h"
#include "support/ListedAnimations.h"
#include "support/RedrawCounter.h"
#include "support/WinnableBlock.h"
#include "time/GameClock.h"

namespace {

const unsigned char SPACE = 32;
const int FRAME_MILLIS = 16;
const int GLIDE_MILLIS = 35; // one tick this long after an arrow key: a single whole glide
const int BURST_WAIT = 300;  // between a shot's burst and its end
const float LAYER_STEP = 1.633f;

using Matrix = std::array<float, 16>;

Matrix currentModelView() {
    Matrix m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

Matrix lookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ) {
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, 0.0, 0.0, 1.0);
    Matrix m = currentModelView();
    glPopMatrix();
    return m;
}

// The camera of the play view with the aim unturned, and the fixed one of the victory view.
Matrix playCamera() {
    return lookAt(game.launcherX, -8.0, game.launcherZ, game.launcherX, -7.0, game.launcherZ);
}

Matrix victoryCamera() {
    return lookAt(9.0, 1.0, 1.0, 0.0, 6.0, 1.5);
}

// A frame's camera is the model-view matrix the frame leaves behind.
void expectFrameSeenFrom(const Matrix& camera) {
    onDisplay();
    Matrix drawn = currentModelView();
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Single precision of entries up to about 10.
        EXPECT_NEAR(drawn[i], camera[i], 1e-5) << "entry " << i;
    }
}

// The window depth of the nearest vertex that a frame hands to the rasteriser. The aim marker
// sits on the near plane (depth 0) and the preview just behind it (about 0.09); everything else
// of the play view lies at least 3 units from the eye (above 0.6).
float nearestDepthInFrame() {
    // The game draws nothing but polygons.
    Feedback frame = captureFeedback(onDisplay);
    EXPECT_FALSE(frame.polygons.empty());
    float nearest = 1.0f;
    for (const FeedbackPolygon& polygon : frame.polygons) {
        for (const FeedbackVertex& vertex : polygon.vertices) {
            nearest = std::min(nearest, vertex.window[2]);
        }
    }
    return nearest;
}

// A popping sphere stands where the cell's sphere stood.
bool poppedAt(int col, int layer, int row) {
    Point3 center{};
    game.playfield->cellCenter(col, layer, row, center);
    for (PoppingSphere* sphere : listed<PoppingSphere>()) {
        if (sphere->center.x == center.x && sphere->center.y == center.y && sphere->center.z == center.z) {
            return true;
        }
    }
    return false;
}

std::array<float, 4> lightDiffuse() {
    std::array<float, 4> diffuse{};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse.data());
    return diffuse;
}

class WinningGameTest : public GameFixture {
  protected:
    void tick(int millis = FRAME_MILLIS) {
        advance(millis);
        onIdle();
    }

    // Glides the launcher one whole glide per press, as a player tapping an arrow key does.
    void glideLauncher(int key, int presses) {
        for (int i = 0; i < presses; ++i) {
            onSpecialKey(key, 0, 0);
            tick(GLIDE_MILLIS);
        }
        ASSERT_TRUE(animations.items.empty());
    }

    // Fires and lets frames run until the shot has burst a group; then it is waiting.
    Shot* fireAndBurst(int color) {
        onKeyboard(SPACE, 0, 0);
        std::vector<Shot*> shots = listed<Shot>();
        EXPECT_EQ(shots.size(), 1u);
        if (shots.size() != 1u) {
            return nullptr;
        }
        Shot* shot = shots[0];
        EXPECT_EQ(shot->color, color);
        for (int frames = 0; !shot->matched && frames < 200; ++frames) {
            tick();
            EXPECT_EQ(listed<Shot>().size(), 1u) << "the shot landed without a burst";
            if (listed<Shot>().empty()) {
                return nullptr;
            }
        }
        EXPECT_TRUE(shot->matched);
        return shot->matched ? shot : nullptr;
    }

    // Plays the small winnable block to its end by two aimed shots.
    void winTheGame() {
        prepareWinnableBlock();
        Playfield& playfield = *game.playfield;
        startCeiling = playfield.ceilingY;
        tick();

        ASSERT_NO_FATAL_FAILURE(glideLauncher(GLUT_KEY_LEFT, 16));
        ASSERT_NEAR(game.launcherX, -16 * 0.245, 1e-5); // sixteen float sums near 4
        ASSERT_NE(fireAndBurst(2), nullptr);
        EXPECT_EQ(game.currentColor, 5);
        EXPECT_EQ(listed<PoppingSphere>().size(), 3u);
        EXPECT_TRUE(poppedAt(1, 0, 3));
        EXPECT_TRUE(poppedAt(2, 0, 4));
        EXPECT_TRUE(poppedAt(1, 1, 4));
        EXPECT_EQ(playfield.cellAt(1, 0, 3), -1);
        for (int frames = 0; !listed<Shot>().empty() && frames < 100; ++frames) {
            tick();
        }
        ASSERT_TRUE(listed<Shot>().empty());
        EXPECT_FALSE(game.won);
        EXPECT_EQ(game.shotsSinceDrop, 0);
        EXPECT_EQ(playfield.deadlineLayer, 6);
        EXPECT_EQ(playfield.ceilingY, startCeiling - LAYER_STEP);
        // The burst's popping spheres hold the launcher back until they are gone.
        for (int frames = 0; !game.readyToFire && frames < 100; ++frames) {
            tick();
        }
        ASSERT_TRUE(game.readyToFire);

        ASSERT_NO_FATAL_FAILURE(glideLauncher(GLUT_KEY_RIGHT, 32));
        ASSERT_NEAR(game.launcherX, 16 * 0.245, 1e-5);
        Shot* second = fireAndBurst(5);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(listed<PoppingSphere>().size(), 3u);
        EXPECT_TRUE(poppedAt(5, 0, 3));
        EXPECT_TRUE(poppedAt(6, 0, 4));
        EXPECT_TRUE(poppedAt(5, 1, 4));
        ASSERT_EQ(playfield.cellAt(6, 1, 5), 6);

        // A wait of exactly 300 ms has not ended; the play view goes on. It runs from the
        // millisecond of the burst, which the frame that found it may have come after.
        advance(BURST_WAIT - GameClock::ageMillis(game.clock->elapsedMillis(), second->startMillis));
        onIdle();
        ASSERT_FALSE(game.won);
        expectFrameSeenFrom(playCamera());

        advance(1);
        onIdle();
        ASSERT_TRUE(game.won);
        EXPECT_FALSE(game.lost);
        EXPECT_TRUE(playfield.isCleared());
        EXPECT_EQ(playfield.cellAt(6, 1, 5), -1);
        EXPECT_EQ(listed<FallingSphere>().size(), 1u);
        EXPECT_EQ(listed<PoppingSphere>().size(), 3u);
        EXPECT_EQ(game.shotsSinceDrop, 1);
    }

    float startCeiling = 0.0f;
};

TEST_F(WinningGameTest, TwoAimedShotsClearTheBlockAndTheVictoryViewFollowsFromTheNextFrame) {
    ASSERT_NO_FATAL_FAILURE(winTheGame());
    expectFrameSeenFrom(victoryCamera());
}

// The light is still plain when the game is won, so a colour of the test's own shows that the
// first end tick sets it; the back wall returns to its first place for the view.
TEST_F(WinningGameTest, TheFirstTickAfterTheVictoryResetsTheLightAndTheBackWallAndNothingElse) {
    ASSERT_NO_FATAL_FAILURE(winTheGame());
    const float elsewhere[4] = {0.1f, 0.2f, 0.3f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, elsewhere);
    std::vector<Animation*> before(animations.items.begin(), animations.items.end());
    resetRedrawRequests();

    tick();
    EXPECT_EQ(lightDiffuse(), (std::array<float, 4>{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(game.playfield->ceilingY, startCeiling);
    EXPECT_EQ(game.playfield->deadlineLayer, 6);
    EXPECT_EQ(redrawRequests(), 0);
    EXPECT_EQ(std::vector<Animation*>(animations.items.begin(), animations.items.end()), before);
}

// The shower is thrown by chance per tick: the same seed replayed tells which ticks throw and
// which colours they throw.
TEST_F(WinningGameTest, AfterTheVictoryKeysAreDeadWhileTheShowerFallsAndTheLastEffectsRunOut) {
    ASSERT_NO_FATAL_FAILURE(winTheGame());
    tick();

    game.readyToFire = true;
    const size_t alive = animations.items.size();
    const int nextColor = game.nextColor;
    onKeyboard(SPACE, 0, 0);
    onKeyboard('w', 0, 0);
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(animations.items.size(), alive);
    EXPECT_EQ(game.nextColor, nextColor);

    const unsigned int seed = 5;
    const int showerTicks = 600;
    std::vector<int> thrown(showerTicks, -1); // colour thrown in each tick, -1 for none
    std::srand(seed);
    for (int& color : thrown) {
        if (std::rand() % 50 == 0) {
            color = std::rand() % 7;
        }
    }
    ASSERT_GE(std::count_if(thrown.begin(), thrown.end(), [](int color) { return color >= 0; }), 5);

    std::srand(seed);
    for (int i = 0; i < showerTicks; ++i) {
        SCOPED_TRACE(i);
        bool anyAlive = !animations.items.empty();
        resetRedrawRequests();
        tick();
        // Every kind still alive asks for a redraw in its update; the tick asks for none itself.
        ASSERT_EQ(redrawRequests(), anyAlive ? 1 : 0);
        auto* newest =
            animations.items.empty() ? nullptr : dynamic_cast<CelebrationSphere*>(animations.items.front());
        bool throwsNow = newest != nullptr && newest->startMillis == game.clock->elapsedMillis();
        ASSERT_EQ(throwsNow, thrown[static_cast<size_t>(i)] >= 0);
        if (throwsNow) {
            EXPECT_EQ(newest->color, thrown[static_cast<size_t>(i)]);
            EXPECT_EQ(newest->center.x, 0.0);
            EXPECT_EQ(newest->center.y, 5.5);
            EXPECT_EQ(newest->center.z, 1.0);
        }
    }
    EXPECT_TRUE(listed<PoppingSphere>().empty());
    EXPECT_TRUE(listed<FallingSphere>().empty());
    // A thrown sphere falls away about 1300 ms after it was thrown.
    for (Animation* animation : animations.items) {
        EXPECT_LE(animation->age(), 1300);
    }
    EXPECT_TRUE(game.won);
    EXPECT_FALSE(game.lost);
}

class LosingGameTest : public GameFixture {
  protected:
    void tick(int millis = FRAME_MILLIS) {
        advance(millis);
        onIdle();
    }

    // Only one sphere, far in a corner of layer 4, and shots of its colour: the block reaches
    // the deadline after three advances of the back wall, 60 shots.
    void SetUp() override {
        GameFixture::SetUp();
        clearLattice();
        game.playfield->setCell(0, 4, 0, 3);
        game.currentColor = 3;
        game.nextColor = 3;
        tick();
    }

    // Fires straight ahead, and a single long tick takes the shot all the way to the back wall:
    // it lands in layer 0 in one tick, on its own, and bursts nothing. The sphere of the shot
    // before is taken away first, so that this one finds the path free instead of stopping in
    // front of it.
    void landShotInOneLongTick() {
        game.playfield->setCell(3, 0, 3, -1);
        onKeyboard(SPACE, 0, 0);
        ASSERT_EQ(listed<Shot>().size(), 1u);
        tick(2000);
        ASSERT_TRUE(animations.items.empty());
        ASSERT_EQ(game.playfield->cellAt(3, 0, 3), 3);
    }

    // The last shot flies frame by frame while the left arrow is held, so that glides are still
    // running in the tick that loses the game. It stops in front of the sphere of the shot before.
    void landShotWithTheLeftArrowHeld() {
        onKeyboard(SPACE, 0, 0);
        ASSERT_EQ(listed<Shot>().size(), 1u);
        tick(700);
        for (int frames = 0; !listed<Shot>().empty() && frames < 100; ++frames) {
            onSpecialKey(GLUT_KEY_LEFT, 0, 0);
            tick(10);
        }
        ASSERT_TRUE(listed<Shot>().empty());
        ASSERT_TRUE(listed<PoppingSphere>().empty());
    }

    struct Advance {
        int deadlineLayer;
        int shotsSinceDrop;
        bool lost;
    };

    // Plays all 60 shots; the state after each twentieth.
    std::vector<Advance> playUntilLost() {
        std::vector<Advance> advances;
        for (int shot = 1; shot <= 60; ++shot) {
            if (shot < 60) {
                landShotInOneLongTick();
            } else {
                landShotWithTheLeftArrowHeld();
            }
            if (testing::Test::HasFatalFailure()) {
                return advances;
            }
            if (shot % 20 == 0) {
                advances.push_back({game.playfield->deadlineLayer, game.shotsSinceDrop, game.lost});
            } else if (game.lost) {
                ADD_FAILURE() << "lost before an advance, at shot " << shot;
                return advances;
            }
        }
        return advances;
    }
};

TEST_F(LosingGameTest, TwentyShotsLandedWithoutABurstAdvanceTheWallWhichShakesDuringTheLastFour) {
    const float startCeiling = game.playfield->ceilingY;
    for (int shot = 1; shot <= 20; ++shot) {
        SCOPED_TRACE(shot);
        bool shaking = shot >= 16 && shot <= 19;
        resetRedrawRequests();
        ASSERT_NO_FATAL_FAILURE(landShotInOneLongTick());
        // The landing shot's update asks for one redraw, the shake for another.
        EXPECT_EQ(redrawRequests(), shaking ? 2 : 1);
        EXPECT_EQ(game.shotsSinceDrop, shot % 20);
        EXPECT_EQ(game.playfield->deadlineLayer, shot < 20 ? 7 : 6);
        EXPECT_EQ(game.playfield->ceilingY, shot < 20 ? startCeiling : startCeiling - LAYER_STEP);

        // A tick with no shot asks only for the shake, and, once the advance has brought layer 4
        // next to the deadline, for the warning pulse.
        bool warning = shot == 20;
        resetRedrawRequests();
        tick();
        EXPECT_EQ(redrawRequests(), shaking || warning ? 1 : 0);
        EXPECT_EQ(game.dangerLit, warning);
    }
    EXPECT_FALSE(game.lost);
}

TEST_F(LosingGameTest, TheWallAdvancesAfterEveryTwentyShotsUntilTheBlockReachesTheDeadline) {
    std::vector<Advance> advances = playUntilLost();
    ASSERT_EQ(advances.size(), 3u);
    const Advance expected[] = {{6, 0, false}, {5, 0, false}, {4, 0, true}};
    for (size_t i = 0; i < advances.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(advances[i].deadlineLayer, expected[i].deadlineLayer);
        EXPECT_EQ(advances[i].shotsSinceDrop, expected[i].shotsSinceDrop);
        EXPECT_EQ(advances[i].lost, expected[i].lost);
    }
    EXPECT_FALSE(game.won);
}

TEST_F(LosingGameTest, AfterTheDefeatTheLightTurnsRedOnceAndTheRemainingGlidesStayFrozen) {
    EXPECT_LT(nearestDepthInFrame(), 0.05f) << "the aim marker shows in play";
    ASSERT_NO_FATAL_FAILURE(playUntilLost());
    ASSERT_TRUE(game.lost);
    std::vector<LauncherMove*> glides = listed<LauncherMove>();
    ASSERT_FALSE(glides.empty());
    std::vector<int> ages;
    for (LauncherMove* glide : glides) {
        ages.push_back(glide->lastElapsed);
    }
    const float launcherX = game.launcherX;

    resetRedrawRequests();
    tick();
    EXPECT_EQ(lightDiffuse(), (std::array<float, 4>{0.8f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(redrawRequests(), 1);

    resetRedrawRequests();
    for (int i = 0; i < 100; ++i) {
        tick();
    }
    EXPECT_EQ(redrawRequests(), 0);
    ASSERT_EQ(listed<LauncherMove>(), glides);
    for (size_t i = 0; i < glides.size(); ++i) {
        EXPECT_EQ(glides[i]->lastElapsed, ages[i]);
    }
    EXPECT_EQ(game.launcherX, launcherX);
    EXPECT_EQ(lightDiffuse(), (std::array<float, 4>{0.8f, 0.0f, 0.0f, 1.0f}));

    // Still the launcher's view, now without the marker and the preview.
    expectFrameSeenFrom(playCamera());
    EXPECT_GT(nearestDepthInFrame(), 0.5f);
}

} // namespace
