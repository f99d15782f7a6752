#pragma once

// GLUT's display callback: the play view from the launcher, or the victory view.
void onDisplay();
// GLUT's reshape callback: the projection keeps the horizontal field and follows the aspect.
void onReshape(int width, int height);
