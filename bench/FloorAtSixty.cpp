// A bare freeglut program that presents the floor's play frame (FloorScene) of a block shaped as
// the game's opening one 60 times a second, each frame at its slot of a steady 60 Hz schedule
// from GLUT's millisecond timers: the least that these pixels cost at this pace, for the game's
// main loop to be measured against. Its window is titled "Pelloria! floor"; Escape quits. Each
// timer carries the number of the frame it waits for.
#include <chrono>
#include <cstdlib>
#include <ctime>

#include <GL/glut.h>

#include "BareGlutWindow.h"
#include "FloorScene.h"

namespace {

const long long FRAME_MICROS = 16667;
const int OPENING_LAYERS = 3; // the opening block: layers 0..2, each a square one cell smaller all round
const int COLORS = 7;

FloorScene* floor = nullptr;
long long nextFrameMicros = 0;
int frames = 0;

long long nowMicros() {
    auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
}

void armFor(long long due) {
    long long left = due - nowMicros();
    auto millis = static_cast<unsigned int>(left > 0 ? (left + 999) / 1000 : 0);
    glutTimerFunc(
        millis,
        [](int) {
            if (nowMicros() < nextFrameMicros) {
                armFor(nextFrameMicros); // GLUT's whole milliseconds came early
                return;
            }
            floor->draw();
            ++frames;
            long long now = nowMicros();
            do {
                nextFrameMicros += FRAME_MICROS;
            } while (nextFrameMicros <= now);
            armFor(nextFrameMicros);
        },
        frames);
}

void onDisplay() {
    floor->draw();
}

} // namespace

int main(int argc, char** argv) {
    openBareWindow(&argc, argv, "Pelloria! floor", onDisplay);
    floor = new FloorScene();
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    for (int layer = 0; layer < OPENING_LAYERS; ++layer) {
        for (int row = layer; row < FloorScene::ROWS - layer; ++row) {
            for (int col = layer; col < FloorScene::COLS - layer; ++col) {
                floor->colors[layer][row][col] = std::rand() % COLORS;
            }
        }
    }
    floor->setUpState(640, 480);
    floor->prepare();
    nextFrameMicros = nowMicros();
    armFor(nextFrameMicros);
    glutMainLoop();
    return 0;
}
