#pragma once

// A small block that two aimed shots clear, written into the game's emptied lattice:
//   left pair (1, 0, 3) and (2, 0, 4) of colour 2, burst from x about -4 at (1, 1, 4);
//   right pair (5, 0, 3) and (6, 0, 4) of colour 5, burst from x about 4 at (5, 1, 4);
//   (6, 1, 5) of colour 6, held by the right pair alone, falls after the second burst.
// The launcher holds colour 2 and then 5; the counter starts at 19, so the first shot's end also
// advances the back wall.
void prepareWinnableBlock();
