// The main of the tests in a page. Their window's GLUT timers and animation frames outlive the
// tests, and while any is pending a plain return from main leaves the runtime running: they would
// then call the game's callbacks with the state the last test left. Ending the runtime at once,
// as the game's own end does, stops them all and hands the status to the page.
#include <emscripten.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    emscripten_force_exit(RUN_ALL_TESTS());
}
