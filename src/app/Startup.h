#pragma once

// GLUT's initialisation with the game's arguments, the 640 x 480 window and its callbacks.
void initWindow(int* argc, char** argv, const char* title);
// The fixed GL state the game draws with, the playfield, the clock and the first two colours.
// Needs the window's GL context.
void initScene();
// Releases what initScene made, for when GLUT's main loop returns.
void shutdownScene();
