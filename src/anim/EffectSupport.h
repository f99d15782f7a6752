#pragma once

#include "playfield/Point3.h"

// What the sphere effects share; the shot draws itself with them.

// Loose spheres drift toward the player (along -y) while they fall, and are gone once below
// the bottom height. Speeds in units per ms, the gravity term in units per ms².
const double DRIFT_PER_MILLI = 0.0033;
const double HALF_GRAVITY = 0.00002;
const double BOTTOM_HEIGHT = -12.0;

// The update of the popping and falling spheres: while one runs no shot can be fired, and it
// asks for a redraw on every tick.
bool holdFireAndRedraw();

// The sphere of a colour at a world point, drawn with the lattice's display list for that
// colour: scaled about its centre (popping and celebration spheres), or at the list's own size
// with no scaling issued at all, not even by 1 (falling sphere and shot).
void drawEffectSphere(int color, const Point3& center, double scale);
void drawEffectSphere(int color, const Point3& center);
