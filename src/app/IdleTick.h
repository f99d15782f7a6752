#pragma once

// The game's tick, every 4 ms of the pacer's schedule (FramePacer.h): runs the animations and
// the rules of the whole board in play, and the lighting change and victory shower once the
// game is over.
void onIdle();

// Starts the ticks again. A play tick that leaves nothing for the next one to change, and the
// end tick of a defeat, stop them so that the game at rest costs no processor; whatever starts
// an animation from outside a tick calls this.
void wakeIdle();
