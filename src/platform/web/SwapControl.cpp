#include "platform/Platform.h"

// The browser's GLUT draws a frame asked for in the next animation frame, at the display's
// refresh, as a swap that waits for it would: the frames need no pace of their own.
RefreshSync syncSwapsToRefresh() {
    return RefreshSync::FramesAsked;
}

void unsyncSwaps() {}
