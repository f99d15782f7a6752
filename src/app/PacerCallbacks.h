#pragma once

// GLUT's callbacks of the pacer (FramePacer.h): the display callback and the two timers.
void onDisplayRequest();
void onTickTimer(int count);
void onFrameTimer(int count);
