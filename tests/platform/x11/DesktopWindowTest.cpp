// The window's identity on the desktop, and that joining the desktop changes nothing of the
// game: a scripted game records every frame's pixels and every tick's state, and the same test
// built without joinDesktop (pelloria_plain_window_tests) must record the same, byte for byte.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "anim/AnimationList.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/GameFixture.h"
#include "support/GameSnapshot.h"
#include "time/GameClock.h"

namespace {

const int WINDOW_WIDTH = 640;
const int WINDOW_HEIGHT = 480;
const int TICK_MILLIS = 33;
const unsigned char SPACE = ' ';

std::string textProperty(const char* name) {
    Display* display = glXGetCurrentDisplay();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, glXGetCurrentDrawable(), XInternAtom(display, name, False), 0, 1024, False,
                       AnyPropertyType, &type, &format, &count, &left, &data);
    std::string text;
    if (data != nullptr) {
        text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return text;
}

std::uint64_t fnv1a(const unsigned char* data, std::size_t size,
                    std::uint64_t hash = 14695981039346656037ull) {
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
    }
    return hash;
}

// What the game is after a tick and its frame: the frame's pixels and every state a tick or a key
// can change.
std::string record() {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(WINDOW_WIDTH * WINDOW_HEIGHT * 4));
    // On this driver the swap leaves the frame in the back buffer.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::ostringstream frame;
    frame << "frame " << std::hex << fnv1a(pixels.data(), pixels.size()) << '\n';
    return frame.str() + gameSnapshot();
}

class ScriptedGame : public GameFixture {
  protected:
    // Ticks and draws for MILLIS of game time, recording each frame.
    void play(int millis) {
        for (int t = 0; t < millis; t += TICK_MILLIS) {
            advance(TICK_MILLIS);
            onIdle();
            onDisplay();
            lines += record();
        }
    }

    std::string lines;
};

} // namespace

TEST(DesktopWindow, NamesTheWindowByItsClassAndItsTitleInUtf8) {
    EXPECT_EQ(textProperty("WM_CLASS"), std::string("pelloria\0Pelloria\0", 18));
    EXPECT_EQ(textProperty("_NET_WM_NAME"), "Pelloria! tests");
}

TEST_F(ScriptedGame, RecordsTheSameFramesAndStatesWithAndWithoutTheDesktop) {
    // A block of its own, the same in every run.
    recolourBlock(20261230);
    game.currentColor = std::rand() % SPHERE_COLOR_COUNT;
    game.nextColor = std::rand() % SPHERE_COLOR_COUNT;
    onDisplay();
    lines += record();

    play(100);
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    onKeyboard('a', 0, 0);
    play(400);
    onKeyboard(SPACE, 0, 0);
    play(2500);
    onKeyboard('w', 0, 0);
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    play(300);
    onKeyboard(SPACE, 0, 0);
    play(2500);

    if (const char* file = std::getenv("PELLORIA_GAME_RECORD")) {
        std::ofstream(file) << lines;
    }
    EXPECT_GT(lines.size(), 0u);
}
