// Measures how long a program takes from its start to its first frame on the screen, from the
// outside, as a person watching the display would see it:
//
//   pelloria_first_frame TITLE SETTLE_MS COMMAND [ARGUMENTS...]
//
// starts COMMAND, watches the display for a top-level window named TITLE, and reads the window's
// content back (XGetImage, the request xwd makes) every millisecond until any pixel is no longer
// black. A freeglut window shows black until its first buffer swap, and a swap replaces the whole
// picture at once, so the first lit poll is the first frame. It prints the milliseconds from just
// before the start to that poll, lets the program run on for SETTLE_MS, then closes its window as
// a person does (the window manager's close request) and exits with the program's status.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "CloseRequest.h"

namespace {

using Clock = std::chrono::steady_clock;

const auto POLL_INTERVAL = std::chrono::milliseconds(1);
const auto GIVE_UP_AFTER = std::chrono::seconds(30);

// A window may vanish or not yet be viewable between two requests; such a poll just finds nothing.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

Window findTopLevel(Display* display, const char* title) {
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strcmp(name, title) == 0) {
                found = children[i];
            }
            XFree(name);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool showsAFrame(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned int>(attributes.width),
                              static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    unsigned long colour = image->red_mask | image->green_mask | image->blue_mask;
    bool lit = false;
    for (int y = 0; y < image->height && !lit; ++y) {
        for (int x = 0; x < image->width && !lit; ++x) {
            lit = (XGetPixel(image, x, y) & colour) != 0;
        }
    }
    XDestroyImage(image);
    return lit;
}

int statusOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SETTLE_MS COMMAND [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const char* title = argv[1];
    auto settle = std::chrono::milliseconds(std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: no X display to watch (DISPLAY is '%s')\n", argv[0],
                     std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "");
        return 2;
    }
    XSetErrorHandler(ignoreError);

    Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }

    Window window = 0;
    bool shown = false;
    while (!shown && Clock::now() - start < GIVE_UP_AFTER) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "%s: %s ended before it showed a frame\n", argv[0], argv[3]);
            return 1;
        }
        if (window == 0) {
            window = findTopLevel(display, title);
        }
        shown = window != 0 && showsAFrame(display, window);
        if (!shown) {
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
    }
    double millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!shown) {
        std::fprintf(stderr, "%s: no frame in a window named '%s'\n", argv[0], title);
        kill(child, SIGTERM);
        statusOf(child);
        return 1;
    }
    std::printf("%.1f\n", millis);
    std::fflush(stdout);

    std::this_thread::sleep_for(settle);
    requestClose(display, window);
    int status = statusOf(child);
    XCloseDisplay(display);
    return status;
}
