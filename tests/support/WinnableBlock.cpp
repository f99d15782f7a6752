/*
 * Writes a fixed position straight into the global game; the lattice is emptied first, since doing
 * so later would wipe the cells set here.
 */
#include "support/WinnableBlock.h"

#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "support/FreshGame.h"

void prepareWinnableBlock() {
    emptyLattice();
    Playfield& playfield = *game.playfield;
    playfield.setCell(1, 0, 3, 2);
    playfield.setCell(2, 0, 4, 2);
    playfield.setCell(5, 0, 3, 5);
    playfield.setCell(6, 0, 4, 5);
    playfield.setCell(6, 1, 5, 6);
    game.currentColor = 2;
    game.nextColor = 5;
    game.shotsSinceDrop = 19;
}
