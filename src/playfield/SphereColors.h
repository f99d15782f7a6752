#pragma once

// Number of sphere colours; a colour index is 0..SPHERE_COLOR_COUNT-1, and -1 in a cell is empty.
const int SPHERE_COLOR_COUNT = 7;
const int EMPTY_CELL = -1;

// RGBA of each colour index, for the sphere display lists and the launcher's marker and preview.
const float SPHERE_COLORS[SPHERE_COLOR_COUNT][4] = {
    {0.5f, 1.0f, 0.5f, 0.5f}, {1.0f, 0.2f, 0.2f, 0.5f}, {0.5f, 0.5f, 1.0f, 0.5f}, {0.8f, 0.8f, 0.2f, 0.5f},
    {0.8f, 0.8f, 0.8f, 0.5f}, {0.1f, 0.1f, 0.1f, 0.5f}, {1.0f, 0.5f, 1.0f, 0.5f},
};
