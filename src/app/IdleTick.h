#pragma once

// GLUT's idle callback and the game's tick: runs the animations and the rules of the whole
// board in play, and the lighting change and victory shower once the game is over.
void onIdle();

// Registers onIdle with GLUT again. A play tick that leaves nothing for the next one to change,
// and the end tick of a defeat, unregister it so that the game at rest costs no processor;
// whatever starts an animation from outside a tick calls this.
void wakeIdle();
