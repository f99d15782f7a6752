#pragma once

// GLUT's callbacks of the pacer (FramePacer.h): the display callback and the three timers.
void onDisplayRequest();
void onTickTimer(int);
void onFrameTimer(int);
void onSwapTimer(int);
