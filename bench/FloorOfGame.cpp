/*
 * Copies the game's current state into a FloorScene and checks the result by drawing both in the
 * same window and comparing what the display shows. The copy must come first, and again whenever
 * the game's scene changes.
 */
#include "FloorOfGame.h"

#include <cstddef>
#include <vector>

#include <GL/gl.h>

#include "BenchWindow.h"
#include "FloorScene.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"

void setFloorToGame(FloorScene& floor) {
    const Playfield& playfield = *game.playfield;
    for (int layer = 0; layer < FloorScene::LAYERS; ++layer) {
        for (int row = 0; row < FloorScene::ROWS; ++row) {
            for (int col = 0; col < FloorScene::COLS; ++col) {
                // The playfield takes column, layer, row, while the floor's array is indexed by
                // layer, row, column.
                floor.colors[layer][row][col] = playfield.cellAt(col, layer, row);
            }
        }
    }
    floor.ceilingY = playfield.ceilingY;
    floor.currentColor = game.currentColor;
    floor.nextColor = game.nextColor;
    floor.eyeX = game.launcherX;
    floor.eyeZ = game.launcherZ;
    floor.aimYaw = game.aimYaw;
    floor.aimPitch = game.aimPitch;
    floor.setUpState(game.windowWidth, game.windowHeight);
    floor.prepare();
}

long pixelsDifferingFromGame(const FloorScene& floor) {
    onDisplay();
    glFinish();
    std::vector<unsigned long> gamePixels = shownFrame();
    floor.draw();
    glFinish();
    std::vector<unsigned long> floorPixels = shownFrame();
    // An unreadable picture is empty and so unlit; an all-black game frame also ends here, since a
    // match with it would prove nothing.
    if (!anyLitPixel(gamePixels) || gamePixels.size() != floorPixels.size()) {
        return -1;
    }
    long differing = 0;
    for (std::size_t i = 0; i < gamePixels.size(); ++i) {
        differing += gamePixels[i] != floorPixels[i] ? 1 : 0;
    }
    return differing;
}
