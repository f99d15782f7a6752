// Watches, as a window manager would, what the next top-level window carries when it first asks to
// be shown. It takes the root window's redirection, so that it sees each map request before the
// window shows and no other window manager may run: it prints a line for each thing in order:
//   watching                  once it watches the root window
//   created                   the window exists
//   present NAME              a property the window already had when the watcher looked at it
//   property NAME             a property that the window's client set or changed since
//   map-request               the client asks for the window to be shown; the watcher shows it
//   mapped                    the window's first MapNotify
// It goes on printing the window's property changes, each line as it happens, until it is killed or
// the window is destroyed. DISPLAY names the server.
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>

namespace {

void say(const char* what, const char* name = nullptr) {
    if (name == nullptr) {
        std::printf("%s\n", what);
    } else {
        std::printf("%s %s\n", what, name);
    }
    std::fflush(stdout);
}

void sayAtom(Display* display, const char* what, Atom atom) {
    char* name = XGetAtomName(display, atom);
    say(what, name);
    XFree(name);
}

int redirectRefused(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    std::fprintf(stderr, "watch_window_naming: another client, a window manager, holds the root window\n");
    std::_Exit(1);
}

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "watch_window_naming: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSetErrorHandler(redirectRefused);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    XSetErrorHandler(nullptr);
    say("watching");

    Window watched = None;
    bool mapped = false;
    for (bool ended = false; !ended;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case CreateNotify:
            if (watched == None && event.xcreatewindow.parent == root &&
                !event.xcreatewindow.override_redirect) {
                watched = event.xcreatewindow.window;
                // While the server is held, nothing of the client's comes between the look at what
                // the window has and the watch on what it gets.
                XGrabServer(display);
                XSelectInput(display, watched, PropertyChangeMask | StructureNotifyMask);
                say("created");
                int count = 0;
                Atom* properties = XListProperties(display, watched, &count);
                for (int i = 0; i < count; ++i) {
                    sayAtom(display, "present", properties[i]);
                }
                if (properties != nullptr) {
                    XFree(properties);
                }
                XUngrabServer(display);
                XSync(display, False);
            }
            break;
        case PropertyNotify:
            if (event.xproperty.window == watched && event.xproperty.state == PropertyNewValue) {
                sayAtom(display, "property", event.xproperty.atom);
            }
            break;
        case MapRequest:
            if (event.xmaprequest.window == watched && !mapped) {
                say("map-request");
            }
            XMapWindow(display, event.xmaprequest.window);
            break;
        case ConfigureRequest: {
            // Granted as asked, as no window manager at all would.
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            XWindowChanges changes{
                request.x,     request.y,     request.width, request.height, request.border_width,
                request.above, request.detail};
            XConfigureWindow(display, request.window, static_cast<unsigned int>(request.value_mask),
                             &changes);
            break;
        }
        case MapNotify:
            if (event.xmap.window == watched && !mapped) {
                mapped = true;
                say("mapped");
            }
            break;
        case DestroyNotify:
            if (event.xdestroywindow.window == watched) {
                ended = true;
            }
            break;
        default:
            break;
        }
    }
    XCloseDisplay(display);
    return 0;
}
