/*
 * Ties GLUT to the one framePacer: GLUT's callbacks forward into it, and it is handed the
 * functions that tick, draw, finish, show and arm the timers.
 */
#include "app/PacerCallbacks.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include "app/FramePacer.h"
#include "app/FrameRendering.h"
#include "app/IdleTick.h"
#include "platform/Platform.h"
#include "time/TimeSource.h"

namespace {

// A GLUT timer fires once and cannot be cancelled, so each arming brings one later onTickTimer.
void armTickTimer(unsigned int millis) {
    glutTimerFunc(millis, onTickTimer, 0);
}

void armFrameTimer(unsigned int millis) {
    glutTimerFunc(millis, onFrameTimer, 0);
}

void armSwapTimer(unsigned int millis) {
    glutTimerFunc(millis, onSwapTimer, 0);
}

void finishDrawing() {
    // Blocks until GL has carried out the drawing, not merely queued it.
    glFinish();
}

} // namespace

FramePacer framePacer(TimeSource::machine(), {onIdle, drawFrame, finishDrawing, showFrame, armTickTimer,
                                              armFrameTimer, armSwapTimer, unsyncSwaps});

void onDisplayRequest() {
    framePacer.frameRequested();
}

void onTickTimer(int) {
    framePacer.tickTimerFired();
}

void onFrameTimer(int) {
    framePacer.frameTimerFired();
}

void onSwapTimer(int) {
    framePacer.swapTimerFired();
}
