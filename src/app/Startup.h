#pragma once

// Light 0's diffuse colour as initScene sets it; the idle tick puts it back when the warning
// pulse ends and when the game is won.
const float PLAIN_LIGHT_DIFFUSE[4] = {0.8f, 0.8f, 0.8f, 1.0f};

// GLUT's initialisation with the game's arguments, the 640 x 480 window and its callbacks.
void initWindow(int* argc, char** argv, const char* title);
// The fixed GL state the game draws with, the playfield, the clock and the first two colours.
// Needs the window's GL context.
void initScene();
// Releases what initScene made, for when GLUT's main loop returns.
void shutdownScene();
