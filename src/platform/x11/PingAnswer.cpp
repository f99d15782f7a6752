#include "platform/x11/PingAnswer.h"

#include <cstring>
#include <vector>

#include <X11/Xlibint.h>

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

Window pingedWindow = None;
Window rootWindow = None;
Atom wmProtocols = None;
Atom netWmPing = None;
WireToEvent convertClientMessage = nullptr;

// Runs as Xlib turns each ClientMessage from the wire into an event, with the display's lock
// held: the answer goes into Xlib's request buffer as XSendEvent itself would put it there, and
// leaves with the next flush, which GLUT's loop makes before it waits again.
Bool onClientMessageArrives(Display* dpy, XEvent* event, xEvent* wire) {
    const Bool queued = convertClientMessage(dpy, event, wire);
    const XClientMessageEvent& message = event->xclient;
    if (!queued || event->type != ClientMessage || message.window != pingedWindow ||
        message.message_type != wmProtocols || message.format != 32 ||
        static_cast<Atom>(message.data.l[0]) != netWmPing) {
        return queued;
    }
    // The same message back to the root window, which tells the window manager that the game
    // lives; the server marks it as sent.
    xEvent answer = *wire;
    answer.u.u.type = ClientMessage;
    answer.u.clientMessage.window = static_cast<CARD32>(rootWindow);
    xSendEventReq* request = nullptr;
    GetReq(SendEvent, request);
    request->destination = static_cast<CARD32>(rootWindow);
    request->propagate = xFalse;
    request->eventMask = SubstructureNotifyMask | SubstructureRedirectMask;
    std::memcpy(&request->event, &answer, sizeof answer);
    return False; // answered: nothing in it for GLUT
}

} // namespace

void answerPings(Display* display, Window window) {
    pingedWindow = window;
    rootWindow = DefaultRootWindow(display);
    wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    netWmPing = XInternAtom(display, "_NET_WM_PING", False);
    convertClientMessage = XESetWireToEvent(display, ClientMessage, onClientMessageArrives);

    // Beside what GLUT lists (WM_DELETE_WINDOW), once.
    std::vector<Atom> protocols;
    Atom* listed = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &listed, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            if (listed[i] != netWmPing) {
                protocols.push_back(listed[i]);
            }
        }
        XFree(listed);
    }
    protocols.push_back(netWmPing);
    XSetWMProtocols(display, window, protocols.data(), static_cast<int>(protocols.size()));
}
