#include "app/PacerCallbacks.h"

#include <GL/gl.h>
#include <GL/glut.h>

#include "app/FramePacer.h"
#include "app/FrameRendering.h"
#include "app/IdleTick.h"
#include "platform/Platform.h"
#include "time/TimeSource.h"

namespace {

void armTickTimer(unsigned int millis, int count) {
    glutTimerFunc(millis, onTickTimer, count);
}

void armFrameTimer(unsigned int millis, int count) {
    glutTimerFunc(millis, onFrameTimer, count);
}

void finishDrawing() {
    glFinish();
}

} // namespace

FramePacer framePacer(TimeSource::machine(), {onIdle, drawFrame, finishDrawing, showFrame, armTickTimer,
                                              armFrameTimer, unsyncSwaps});

void onDisplayRequest() {
    framePacer.frameRequested();
}

void onTickTimer(int count) {
    (void)count;
    framePacer.tickTimerFired();
}

void onFrameTimer(int count) {
    (void)count;
    framePacer.frameTimerFired();
}
