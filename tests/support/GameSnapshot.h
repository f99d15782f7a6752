#pragma once

#include <string>

// Everything a tick or a key can change, written out exactly (floats in hexadecimal): the game
// state, the board, the animation list in its order, light 0's diffuse colour, the redraws asked
// for since the counter's last reset and the clock. Two games that pass through the same states
// give the same snapshots.
std::string gameSnapshot();
