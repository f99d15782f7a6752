#pragma once

#include <vector>

// The game's window with its real callbacks, opened under a title of its own and on the screen
// before anything is measured: frames drawn into a window not yet mapped would cost less than
// real ones. False when there is no display or the window never appeared; says why on stderr.
bool openBenchWindow(int* argc, char** argv, const char* title);

// The picture in the current GL window as the X server shows it: red, green and blue of every
// pixel of the game's client size, row by row from the top, the way xwd would read it. Empty when
// it cannot be read.
std::vector<unsigned long> shownFrame();

// Something besides black, so that a comparison of two frames means something.
bool anyLitPixel(const std::vector<unsigned long>& pixels);
