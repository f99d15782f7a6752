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
// Deletes every animation in the list, the game's unless another is named, and empties it.
void deleteAnimations(AnimationList& list = animations);
