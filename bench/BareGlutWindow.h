#pragma once

// Opens the game's window as a bare freeglut program does, under a title of its own: 640 x 480 at
// (100, 100), RGB, double-buffered with a depth buffer, with DISPLAY as its display callback and
// Escape quitting. What the game's window is measured against.
void openBareWindow(int* argc, char** argv, const char* title, void (*display)());
