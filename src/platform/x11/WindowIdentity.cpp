/*
 * Writes the window's class, process id, titles and icon as X properties, replacing earlier
 * values, and flushes them to the server.
 */
#include "platform/x11/WindowIdentity.h"

#include <cstring>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "platform/x11/WindowIcon.h"

namespace {

// Writable arrays, because XClassHint's members are pointers to non-const char.
char RESOURCE_NAME[] = "pelloria";
char RESOURCE_CLASS[] = "Pelloria";

// Xlib takes 32-bit property values as longs.
void setCardinals(Display* display, Window window, const char* property, const unsigned long* values,
                  int count) {
    // Format 32 makes Xlib read unsigned longs, even where they are 8 bytes wide, so count is in
    // elements, not bytes.
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), count);
}

// Format 8 counts bytes, so strlen gives the right length for multibyte text and leaves out the
// terminating null.
void setUtf8(Display* display, Window window, const char* property, const char* text) {
    XChangeProperty(display, window, XInternAtom(display, property, False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
}

} // namespace

void setWindowIdentity(Display* display, Window window, const char* title) {
    XClassHint classHint;
    classHint.res_name = RESOURCE_NAME;
    classHint.res_class = RESOURCE_CLASS;
    XSetClassHint(display, window, &classHint);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    setCardinals(display, window, "_NET_WM_PID", &pid, 1);
    setUtf8(display, window, "_NET_WM_NAME", title);
    setUtf8(display, window, "_NET_WM_ICON_NAME", title);
    setCardinals(display, window, "_NET_WM_ICON", WINDOW_ICON, WINDOW_ICON_LENGTH);
    XFlush(display);
}
