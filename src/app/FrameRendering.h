#pragma once

// The frame drawn and shown at once: drawFrame, then showFrame. GLUT's display callback is
// onDisplayRequest (PacerCallbacks.h), which leaves the frame's time to the pacer.
void onDisplay();
// The play view from the launcher, or the victory view, into the back buffer.
void drawFrame();
// Shows the frame drawn: the buffer swap.
void showFrame();
// GLUT's reshape callback: the projection keeps the horizontal field and follows the aspect.
void onReshape(int width, int height);
// The perspective projection for a client of the given height-to-width ratio: the near plane
// spans -0.5..0.5 across and follows the ratio upward.
void loadProjection(double heightToWidth);
