#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <set>
#include <thread>
#include <vector>

#include <GL/glut.h>

#include "anim/AnimationList.h"
#include "app/GameState.h"
#include "app/Startup.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/GameFixture.h"
#include "support/ProbeAnimation.h"
#include "time/GameClock.h"

namespace {

void expectFloats(const float* actual, std::vector<float> expected, const char* what) {
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << what << " [" << i << "]";
    }
}

// The colours initScene should have drawn, replayed from the playfield's seed: the block's
// draws, then one each for the current and the next colour among the colours present in the
// block, in ascending order. False when the block is not the one of that seed.
bool replayFirstColours(unsigned int seed, int& current, int& next, int& drawnAfter) {
    std::srand(seed);
    std::set<int> present;
    for (int layer = 0; layer < 3; ++layer) {
        for (int row = layer; row < 8 - layer; ++row) {
            for (int col = layer; col < 8 - layer; ++col) {
                int color = std::rand() % 7;
                if (game.playfield->cellAt(col, layer, row) != color) {
                    return false;
                }
                present.insert(color);
            }
        }
    }
    std::vector<int> ascending(present.begin(), present.end());
    const int count = static_cast<int>(ascending.size());
    current = ascending[std::rand() % count];
    next = ascending[std::rand() % count];
    drawnAfter = std::rand();
    return true;
}

} // namespace

// initScene runs on a GL state that differs everywhere it sets something, so that every value
// read back is its own and none a default; the model-view matrix is the identity, as at start-up.
class StartupTest : public GameFixture {
  protected:
    void SetUp() override {
        const float odd[4] = {0.3f, 0.4f, 0.5f, 0.6f};
        glClearColor(0.3f, 0.4f, 0.5f, 0.6f);
        glColor4f(0.7f, 0.6f, 0.5f, 0.4f);
        glShadeModel(GL_FLAT);
        glLightfv(GL_LIGHT0, GL_AMBIENT, odd);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, odd);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, odd);
        glDisable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_NORMALIZE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-3, 3, -2, 2, -1, 1);
        glMatrixMode(GL_TEXTURE);
        GameFixture::SetUp();
        savedWidth = game.windowWidth;
        savedHeight = game.windowHeight;
    }
    void TearDown() override {
        game.windowWidth = savedWidth;
        game.windowHeight = savedHeight;
        GameFixture::TearDown();
    }

    int savedWidth = 0;
    int savedHeight = 0;
    ProbeAnimation::Log log;
};

TEST_F(StartupTest, InitSceneSetsTheFixedGlState) {
    float values[16];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, values);
    expectFloats(values, {0.0f, 0.0f, 0.0f, 0.0f}, "clear colour");
    glGetFloatv(GL_CURRENT_COLOR, values);
    expectFloats(values, {0.0f, 0.0f, 0.0f, 1.0f}, "current colour");

    int shadeModel = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    EXPECT_EQ(shadeModel, GL_SMOOTH);

    glGetLightfv(GL_LIGHT0, GL_AMBIENT, values);
    expectFloats(values, {0.8f, 0.8f, 0.8f, 1.0f}, "light 0 ambient");
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, values);
    expectFloats(values, {0.8f, 0.8f, 0.8f, 1.0f}, "light 0 diffuse");
    // Read back in eye space: given under the identity, it is unchanged, a point light at
    // (1.25, 3.75, 5) once divided by w.
    glGetLightfv(GL_LIGHT0, GL_POSITION, values);
    expectFloats(values, {1.0f, 3.0f, 4.0f, 0.8f}, "light 0 position");

    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    // glFrustum(-0.5, 0.5, -0.375, 0.375, 1, 100), column by column.
    const float frustum[16] = {
        2.0f,
        0.0f,
        0.0f,
        0.0f,
        0.0f,
        2.0f / 0.75f,
        0.0f,
        0.0f,
        0.0f,
        0.0f,
        -101.0f / 99.0f,
        -1.0f,
        0.0f,
        0.0f,
        -200.0f / 99.0f,
        0.0f,
    };
    glGetFloatv(GL_PROJECTION_MATRIX, values);
    for (int i = 0; i < 16; ++i) {
        // GL keeps the matrix in single precision: a few float steps at values near 2.
        EXPECT_NEAR(values[i], frustum[i], 1e-6) << "projection [" << i << "]";
    }

    int matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
}

TEST_F(StartupTest, InitSceneResetsThePlayAndDrawsTheCurrentThenTheNextColour) {
    auto* probe = new ProbeAnimation(nullptr, "probe", log);
    animations.add(probe);
    // The playfield seeds the generator with the calendar time, so the test replays that seed.
    // It runs initScene again when the second turned during it (the seed is then unknown) or
    // when the seed draws the same colour twice (the order of the draws would not show).
    for (int attempt = 0; attempt < 20; ++attempt) {
        shutdownScene();
        game.launcherX = 3.0f;
        game.launcherZ = -2.0f;
        game.aimYaw = 10.0f;
        game.aimPitch = -20.0f;
        game.lost = true;
        game.won = true;
        game.shotsSinceDrop = 13;
        game.currentColor = -5;
        game.nextColor = -5;
        game.readyToFire = true;
        game.dangerLit = true;
        game.endScenePending = false;
        game.windowWidth = 321;
        game.windowHeight = 123;

        const std::time_t before = std::time(nullptr);
        initScene();
        const int drawnByGame = std::rand();
        if (std::time(nullptr) != before) {
            continue;
        }
        int current = -1;
        int next = -1;
        int drawnAfter = -1;
        ASSERT_TRUE(replayFirstColours(static_cast<unsigned int>(before), current, next, drawnAfter));
        if (current == next) {
            while (std::time(nullptr) == before) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            continue;
        }
        EXPECT_EQ(game.currentColor, current);
        EXPECT_EQ(game.nextColor, next);
        // Two draws, and no more.
        EXPECT_EQ(drawnByGame, drawnAfter);

        EXPECT_EQ(game.launcherX, 0.0f);
        EXPECT_EQ(game.launcherZ, 0.0f);
        EXPECT_EQ(game.aimYaw, 0.0f);
        EXPECT_EQ(game.aimPitch, 0.0f);
        EXPECT_FALSE(game.lost);
        EXPECT_FALSE(game.won);
        EXPECT_EQ(game.shotsSinceDrop, 0);
        // Not initScene's to set: they keep whatever they held.
        EXPECT_TRUE(game.readyToFire);
        EXPECT_TRUE(game.dangerLit);
        EXPECT_FALSE(game.endScenePending);
        EXPECT_EQ(game.windowWidth, 321);
        EXPECT_EQ(game.windowHeight, 123);
        ASSERT_EQ(animations.items.size(), 1u);
        EXPECT_EQ(animations.items.front(), probe);

        ASSERT_NE(game.playfield, nullptr);
        EXPECT_EQ(game.playfield->cols, 8);
        EXPECT_EQ(game.playfield->layers, 8);
        EXPECT_EQ(game.playfield->rows, 8);
        ASSERT_NE(game.clock, nullptr);
        EXPECT_GE(game.clock->elapsedMillis(), 0);
        // Only a bound against a clock started elsewhere: a second is generous on any machine.
        EXPECT_LT(game.clock->elapsedMillis(), 1000);
        return;
    }
    FAIL() << "no usable seed in 20 runs of initScene";
}

TEST_F(StartupTest, InitWindowOpensADoubleBufferedDepthBufferedRgbWindowOf640By480) {
    EXPECT_EQ(game.windowWidth, 640);
    EXPECT_EQ(game.windowHeight, 480);
    // What initWindow asked GLUT for before it created the window.
    EXPECT_EQ(glutGet(GLUT_INIT_WINDOW_WIDTH), 640);
    EXPECT_EQ(glutGet(GLUT_INIT_WINDOW_HEIGHT), 480);
    EXPECT_EQ(glutGet(GLUT_INIT_WINDOW_X), 100);
    EXPECT_EQ(glutGet(GLUT_INIT_WINDOW_Y), 100);
    EXPECT_EQ(glutGet(GLUT_INIT_DISPLAY_MODE), 18);
    // What it got.
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 640);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 480);
    EXPECT_EQ(glutGet(GLUT_WINDOW_RGBA), 1);
    EXPECT_EQ(glutGet(GLUT_WINDOW_DOUBLEBUFFER), 1);
    EXPECT_GT(glutGet(GLUT_WINDOW_DEPTH_SIZE), 0);
}

TEST_F(StartupTest, ShutdownSceneFreesTheDisplayListsAndTheObjects) {
    const unsigned int base = game.playfield->displayListBase();
    for (unsigned int color = 0; color < SPHERE_COLOR_COUNT; ++color) {
        ASSERT_TRUE(glIsList(base + color)) << color;
    }
    shutdownScene();
    for (unsigned int color = 0; color < SPHERE_COLOR_COUNT; ++color) {
        EXPECT_FALSE(glIsList(base + color)) << color;
    }
    EXPECT_EQ(game.playfield, nullptr);
    EXPECT_EQ(game.clock, nullptr);
}
