#include "app/PacerCallbacks.h"

#include <GL/glut.h>

#include "app/FramePacer.h"
#include "app/FrameRendering.h"
#include "app/IdleTick.h"
#include "time/TimeSource.h"

namespace {

void armTickTimer(unsigned int millis, int count) {
    glutTimerFunc(millis, onTickTimer, count);
}

void armFrameTimer(unsigned int millis, int count) {
    glutTimerFunc(millis, onFrameTimer, count);
}

} // namespace

FramePacer framePacer(TimeSource::machine(), {onIdle, onDisplay, armTickTimer, armFrameTimer});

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
