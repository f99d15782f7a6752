#pragma once

#include <X11/Xlib.h>

// Asks WINDOW to close the way a window manager does when its user clicks the close button: a
// WM_DELETE_WINDOW client message, sent with an empty event mask, so that it reaches the client
// that created the window and no one else. Zero when the server refused it.
inline Status requestClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return sent;
}
