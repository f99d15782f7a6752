// Pings a window as a window manager does to tell a live client from a hung one (_NET_WM_PING),
// and waits for the answer on the root window as a window manager does: holding the root's
// SubstructureRedirectMask, and only that, so an answer sent for the notify mask alone never
// comes. Only one client at a time may hold it: no window manager may run beside this.
//
//   ping_window WINDOW_ID [COUNT [PAUSE_MILLIS]]
//     sends COUNT pings (1 by default), PAUSE_MILLIS apart (100 by default), one at a time; prints
//     each answer's round trip in microseconds, one a line; exits 1 when one is not answered
//     within 2 s. DISPLAY names the server.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <poll.h>

#include <X11/Xlib.h>

namespace {

const int GIVE_UP_MILLIS = 2000;

bool refused = false;

int noteRefusal(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

long parseNumber(const char* text, const char* program, const char* what) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 0);
    if (end == text || *end != '\0' || number < 0) {
        std::fprintf(stderr, "%s: not a %s: %s\n", program, what, text);
        std::exit(2);
    }
    return number;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s WINDOW_ID [COUNT [PAUSE_MILLIS]]\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<Window>(parseNumber(argv[1], argv[0], "window id"));
    const long count = argc > 2 ? parseNumber(argv[2], argv[0], "count") : 1;
    const long pauseMillis = argc > 3 ? parseNumber(argv[3], argv[0], "pause") : 100;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Atom wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom netWmPing = XInternAtom(display, "_NET_WM_PING", False);
    XSetErrorHandler(noteRefusal);
    XSelectInput(display, root, SubstructureRedirectMask);
    XSync(display, False);
    if (refused) {
        std::fprintf(stderr, "%s: another client, a window manager, holds the root window\n", argv[0]);
        return 1;
    }

    for (long i = 1; i <= count; ++i) {
        XEvent ping{};
        ping.xclient.type = ClientMessage;
        ping.xclient.window = window;
        ping.xclient.message_type = wmProtocols;
        ping.xclient.format = 32;
        ping.xclient.data.l[0] = static_cast<long>(netWmPing);
        ping.xclient.data.l[1] = i; // stands for the time stamp, which the answer carries back
        ping.xclient.data.l[2] = static_cast<long>(window);
        const auto sent = std::chrono::steady_clock::now();
        XSendEvent(display, window, False, NoEventMask, &ping);
        XFlush(display);

        bool answered = false;
        while (!answered) {
            const auto waited = std::chrono::steady_clock::now() - sent;
            const long left =
                GIVE_UP_MILLIS - std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
            if (XPending(display) == 0) {
                pollfd connection{ConnectionNumber(display), POLLIN, 0};
                if (left <= 0 || poll(&connection, 1, static_cast<int>(left)) <= 0) {
                    std::fprintf(stderr, "%s: ping %ld was not answered within %d ms\n", argv[0], i,
                                 GIVE_UP_MILLIS);
                    return 1;
                }
                continue;
            }
            XEvent event;
            XNextEvent(display, &event);
            const XClientMessageEvent& answer = event.xclient;
            answered = event.type == ClientMessage && answer.window == root &&
                       answer.message_type == wmProtocols &&
                       static_cast<Atom>(answer.data.l[0]) == netWmPing && answer.data.l[1] == i &&
                       static_cast<Window>(answer.data.l[2]) == window;
        }
        const auto roundTrip = std::chrono::steady_clock::now() - sent;
        std::printf("%lld\n", static_cast<long long>(
                                  std::chrono::duration_cast<std::chrono::microseconds>(roundTrip).count()));
        std::fflush(stdout);
        if (i < count) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMillis));
        }
    }
    XCloseDisplay(display);
    return 0;
}
