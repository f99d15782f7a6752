#pragma once

// The game's icon for the window manager, made by the build from the committed icon PNGs: for
// each size its width, its height and its pixels as 0xAARRGGBB, rows from the top, as the
// _NET_WM_ICON property lays them out (an unsigned long for each of its 32-bit values).
extern const unsigned long WINDOW_ICON[];
// How many values WINDOW_ICON holds.
extern const int WINDOW_ICON_LENGTH;
