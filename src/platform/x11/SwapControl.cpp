#include "platform/Platform.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "platform/ExtensionList.h"

namespace {

int swapErrors = 0;

int countSwapError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    ++swapErrors;
    return 0;
}

// Asks the current window's display for the swap interval; true when it took it. Only the
// extensions of the display itself count: the client library may list swap control where the
// server cannot give it, and there the request is an X error that ends the program.
bool askSwapInterval(int interval) {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) {
        return false;
    }
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    bool ext = listsExtension(extensions, "GLX_EXT_swap_control");
    if (!ext && !listsExtension(extensions, "GLX_MESA_swap_control")) {
        return false;
    }
    XSync(display, False);
    swapErrors = 0;
    XErrorHandler previous = XSetErrorHandler(countSwapError);
    bool asked = false;
    if (ext) {
        using SwapInterval = void (*)(Display*, GLXDrawable, int);
        auto swapInterval = reinterpret_cast<SwapInterval>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
        if (swapInterval != nullptr) {
            swapInterval(display, drawable, interval);
            asked = true;
        }
    } else {
        using SwapInterval = int (*)(unsigned int);
        auto swapInterval = reinterpret_cast<SwapInterval>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        asked = swapInterval != nullptr && swapInterval(static_cast<unsigned int>(interval)) == 0;
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    return asked && swapErrors == 0;
}

} // namespace

RefreshSync syncSwapsToRefresh() {
    return askSwapInterval(1) ? RefreshSync::SwapWaits : RefreshSync::NotSynced;
}

void unsyncSwaps() {
    askSwapInterval(0);
}
