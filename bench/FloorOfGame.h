#pragma once

class FloorScene;

// Gives the floor the scene of the game's present play frame (block, back wall, launcher, aim,
// colours, client size) and lets it fix what shows.
void setFloorToGame(FloorScene& floor);

// Draws the game's frame and then the floor's, and counts the pixels in which the window shows
// them differently: 0 when the floor is a floor of this frame; -1 when nothing could be read.
long pixelsDifferingFromGame(const FloorScene& floor);
