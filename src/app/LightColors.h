#pragma once

// Light 0's colours. initScene sets the ambient and the plain diffuse; the idle tick puts the
// plain diffuse back when the warning pulse ends and when the game is won, and turns the diffuse
// red when it is lost.
const float LIGHT_AMBIENT[4] = {0.8f, 0.8f, 0.8f, 1.0f};
const float PLAIN_LIGHT_DIFFUSE[4] = {0.8f, 0.8f, 0.8f, 1.0f};
const float DEFEAT_DIFFUSE[4] = {0.8f, 0.0f, 0.0f, 1.0f};
