#pragma once

// GLUT's keyboard callback: Escape quits, space fires, w, s, a and d turn the aim.
void onKeyboard(unsigned char key, int x, int y);
// GLUT's special-key callback: the arrow keys glide the launcher.
void onSpecialKey(int key, int x, int y);
