#include "support/WinnableBlock.h"

#include "app/GameState.h"
#include "playfield/Playfield.h"

void prepareWinnableBlock() {
    Playfield& playfield = *game.playfield;
    for (int layer = 0; layer < playfield.layers; ++layer) {
        for (int row = 0; row < playfield.rows; ++row) {
            for (int col = 0; col < playfield.cols; ++col) {
                playfield.setCell(col, layer, row, -1);
            }
        }
    }
    playfield.setCell(1, 0, 3, 2);
    playfield.setCell(2, 0, 4, 2);
    playfield.setCell(5, 0, 3, 5);
    playfield.setCell(6, 0, 4, 5);
    playfield.setCell(6, 1, 5, 6);
    game.currentColor = 2;
    game.nextColor = 5;
    game.shotsSinceDrop = 19;
}
