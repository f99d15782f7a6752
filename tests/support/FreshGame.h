#pragma once

#include "anim/AnimationList.h"

class TimeSource;

// A new game in the open window, started as the game starts: every earlier animation deleted,
// the state at its start values (the window's size kept), the real initScene under the identity
// model-view matrix, and the game clock and the pacer on the given time source.
void startFreshGame(TimeSource& time);
// The pacer as initWindow leaves it, ticking, with no frame drawn yet, on the given time source.
void restartPacer(TimeSource& time);
// Empties every cell of the game's lattice.
void emptyLattice();
// Deals every sphere of the game's block a new colour, in the playfield's own filling order, from
// the C library's generator seeded with seed: the same block in every run, whatever the calendar
// seeded the playfield with.
void recolourBlock(unsigned int seed);
// Deletes every animation in the list, the game's unless another is named, and empties it.
void deleteAnimations(AnimationList& list = animations);
