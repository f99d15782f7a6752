#include "platform/x11/WindowLifetime.h"

#include <GL/freeglut.h>
#include <cstdlib>
#include <unistd.h>

#include <X11/Xlibint.h>

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

// None once GLUT destroys the window itself, which the close callback tells.
Window watchedWindow = None;
// The window another client destroyed, once it has.
Window goneWindow = None;
WireToEvent convertDestroyNotify = nullptr;
XErrorHandler previousErrorHandler = nullptr;

const char LOST_CONNECTION[] = "pelloria: lost the connection to the display\n";

void onWindowGone(int unused) {
    (void)unused;
    std::exit(0);
}

// Runs as Xlib turns each DestroyNotify from the wire into an event, whoever reads it. Xlib
// holds the display's lock here, and GLUT's exit handler needs it: the game leaves from GLUT's
// main loop instead, at once, through a timer that only this event sets.
Bool onDestroyNotifyArrives(Display* display, XEvent* event, xEvent* wire) {
    const Bool queued = convertDestroyNotify(display, event, wire);
    if (event->type == DestroyNotify && watchedWindow != None &&
        event->xdestroywindow.window == watchedWindow) {
        goneWindow = watchedWindow;
        watchedWindow = None;
        glutTimerFunc(0, onWindowGone, 0);
    }
    return queued;
}

void onGlutClosesWindow() {
    watchedWindow = None;
}

// GLUT's exit handler still destroys the window that is gone, and the server answers that it
// has no such window: that is no fault.
int onXError(Display* display, XErrorEvent* error) {
    if (goneWindow != None && error->resourceid == goneWindow) {
        return 0;
    }
    return previousErrorHandler(display, error);
}

// Xlib's own handler prints a line and exits through the exit handlers. GLUT's closes the
// display, Mesa's hook on that frees its drawable's shared memory through XShmDetach, which
// finds no MIT-SHM on the lost server and prints a second, misleading line: none of them runs.
int onLostConnection(Display* display) {
    (void)display;
    const ssize_t written = write(STDERR_FILENO, LOST_CONNECTION, sizeof LOST_CONNECTION - 1);
    (void)written;
    _exit(1);
}

} // namespace

void endWithWindow(Display* display, Window window) {
    watchedWindow = window;
    convertDestroyNotify = XESetWireToEvent(display, DestroyNotify, onDestroyNotifyArrives);
    glutCloseFunc(onGlutClosesWindow);
    previousErrorHandler = XSetErrorHandler(onXError);
    XSetIOErrorHandler(onLostConnection);
}
