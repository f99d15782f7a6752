#pragma once

// GLUT's idle callback and the game's tick: runs the animations and the rules of the whole
// board in play, and the lighting change and victory shower once the game is over.
void onIdle();
