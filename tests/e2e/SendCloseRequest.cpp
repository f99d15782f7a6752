// Asks a window to close the way a window manager does when its user clicks the close button:
// a WM_DELETE_WINDOW client message. Closing it by other means (destroying it, killing the
// client's connection) is not what a user does and is answered differently.
//
//   send_close_request WINDOW_ID     the id in decimal or 0x hexadecimal; DISPLAY names the server
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>

#include "CloseRequest.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    Window window = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }

    Status sent = requestClose(display, window);
    XCloseDisplay(display);
    if (sent == 0) {
        std::fprintf(stderr, "%s: the server refused the message\n", argv[0]);
        return 1;
    }
    return 0;
}
