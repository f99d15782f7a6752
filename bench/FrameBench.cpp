// Whole frames of the game in its real window, each against the bare renderer's frame of the
// same scene drawn in the same loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xutil.h>

#include "BareScene.h"
#include "GameSession.h"
#include "anim/AnimationList.h"
#include "anim/CelebrationSphere.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"

namespace {

const int CELEBRATION_SPHERES = 100;
// Spheres thrown this far apart are spread over the whole of their flight, about 1.3 s.
const int THROW_INTERVAL_MILLIS = 12;
const float THROW_X = 0.0f;
const float THROW_Y = 5.5f;
const float THROW_Z = 1.0f;

// Wall time of one frame until llvmpipe has finished it, buffer swap included.
template <typename Draw> double timedFrame(Draw draw) {
    auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The frame on the screen, as the X server shows it in the window: red, green and blue of every
// pixel, the way xwd would read it.
std::vector<unsigned long> shownFrame() {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable window = glXGetCurrentDrawable();
    auto width = static_cast<unsigned int>(game.windowWidth);
    auto height = static_cast<unsigned int>(game.windowHeight);
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    for (unsigned int y = 0; y < height; ++y) {
        for (unsigned int x = 0; x < width; ++x) {
            pixels.push_back(XGetPixel(image, static_cast<int>(x), static_cast<int>(y)) &
                             (image->red_mask | image->green_mask | image->blue_mask));
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool anyLitPixel(const std::vector<unsigned long>& pixels) {
    for (unsigned long pixel : pixels) {
        if (pixel != 0) {
            return true;
        }
    }
    return false;
}

// The floor is only a floor if it shows what the game shows.
template <typename GameFrame, typename BareFrame>
bool drawsTheSameFrame(benchmark::State& state, GameFrame gameFrame, BareFrame bareFrame) {
    gameFrame();
    glFinish();
    std::vector<unsigned long> gamePixels = shownFrame();
    bareFrame();
    glFinish();
    std::vector<unsigned long> barePixels = shownFrame();
    if (!anyLitPixel(gamePixels)) {
        state.SkipWithError("the game's frame could not be read back from the window");
        return false;
    }
    if (gamePixels != barePixels) {
        state.SkipWithError("the bare renderer's frame differs from the game's");
        return false;
    }
    return true;
}

// The reported time is the game's frame; bare_ms and ratio come from bare frames drawn in the
// same iterations, alternately before and after the game's, so that both meet the same machine.
template <typename GameFrame, typename BareFrame>
void measureAgainstBare(benchmark::State& state, GameFrame gameFrame, BareFrame bareFrame) {
    if (!drawsTheSameFrame(state, gameFrame, bareFrame)) {
        return;
    }
    double gameSeconds = 0.0;
    double bareSeconds = 0.0;
    bool gameFirst = true;
    for (auto _ : state) {
        double gameFrameSeconds = 0.0;
        double bareFrameSeconds = 0.0;
        if (gameFirst) {
            gameFrameSeconds = timedFrame(gameFrame);
            bareFrameSeconds = timedFrame(bareFrame);
        } else {
            bareFrameSeconds = timedFrame(bareFrame);
            gameFrameSeconds = timedFrame(gameFrame);
        }
        gameFirst = !gameFirst;
        state.SetIterationTime(gameFrameSeconds);
        gameSeconds += gameFrameSeconds;
        bareSeconds += bareFrameSeconds;
    }
    state.counters["bare_ms"] = benchmark::Counter(bareSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = gameSeconds / bareSeconds;
}

void copyPlayScene(BareScene& bare) {
    const Playfield& playfield = *game.playfield;
    for (int layer = 0; layer < BareScene::LAYERS; ++layer) {
        for (int row = 0; row < BareScene::ROWS; ++row) {
            for (int col = 0; col < BareScene::COLS; ++col) {
                bare.colors[layer][row][col] = playfield.cellAt(col, layer, row);
            }
        }
    }
    bare.ceilingY = playfield.ceilingY;
    bare.currentColor = game.currentColor;
    bare.nextColor = game.nextColor;
    bare.eyeX = game.launcherX;
    bare.eyeZ = game.launcherZ;
    bare.aimX = static_cast<float>(std::sin(game.aimYaw * DEGREES_TO_RADIANS));
    bare.aimZ = static_cast<float>(std::sin(game.aimPitch * DEGREES_TO_RADIANS));
    bare.aimY = std::sqrt(1.0f - bare.aimX * bare.aimX - bare.aimZ * bare.aimZ);
    bare.width = game.windowWidth;
    bare.height = game.windowHeight;
}

// The shower as the frame shows it now, in the list's drawing order.
void copyVictoryScene(BareScene& bare) {
    bare.ceilingY = game.playfield->ceilingY;
    bare.celebration.clear();
    for (Animation* animation : animations.items) {
        const auto* sphere = dynamic_cast<const CelebrationSphere*>(animation);
        double age = sphere->age();
        Point3 position = sphere->positionAt(age);
        bare.celebration.push_back({static_cast<float>(position.x), static_cast<float>(position.y),
                                    static_cast<float>(position.z),
                                    static_cast<float>(CelebrationSphere::scaleAt(age)), sphere->color});
    }
    bare.width = game.windowWidth;
    bare.height = game.windowHeight;
}

// The opening block from the launcher: 116 spheres, the box, the stripe, the marker and preview.
void BM_PlayFrame(benchmark::State& state) {
    GameSession session;
    BareScene bare;
    copyPlayScene(bare);
    measureAgainstBare(state, onDisplay, [&bare] { bare.drawPlayFrame(); });
}
BENCHMARK(BM_PlayFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The empty box and the teapot from the side camera, under a shower of 100 spheres.
void BM_VictoryFrame(benchmark::State& state) {
    GameSession session;
    game.won = true;
    for (int i = 0; i < CELEBRATION_SPHERES; ++i) {
        animations.add(new CelebrationSphere(THROW_X, THROW_Y, THROW_Z, i % 7));
        session.advance(THROW_INTERVAL_MILLIS);
    }
    BareScene bare;
    copyVictoryScene(bare);
    measureAgainstBare(state, onDisplay, [&bare] { bare.drawVictoryFrame(); });
}
BENCHMARK(BM_VictoryFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
