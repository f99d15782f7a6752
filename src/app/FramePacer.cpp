#include "app/FramePacer.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/glut.h>
#ifndef _WIN32
#include <GL/glx.h>
#include <X11/Xlib.h>
#endif

#include "app/FrameRendering.h"
#include "app/IdleTick.h"
#include "time/TimeSource.h"

namespace {

const int64_t MICROS_PER_SECOND = 1000000;
const int64_t MICROS_PER_MILLI = 1000;

// Whether a space-separated extension list names the extension, as a whole word.
bool offered(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        bool starts = at == list || at[-1] == ' ';
        bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

} // namespace

FramePacer framePacer(TimeSource::machine());

FramePacer::FramePacer(TimeSource& source) : source(&source) {}

int64_t FramePacer::slotAfter(int64_t slot, int64_t now, int64_t period) {
    if (now < slot) {
        return slot;
    }
    return slot + ((now - slot) / period + 1) * period;
}

int FramePacer::timerMillis(int64_t due, int64_t now) {
    if (due <= now) {
        return 0;
    }
    return static_cast<int>((due - now + MICROS_PER_MILLI - 1) / MICROS_PER_MILLI);
}

int64_t FramePacer::frameDueAt(int64_t now) const {
    // A clock that went back (the millisecond timer's wrap) counts as a long wait.
    if (!framePresented || now - lastFrameMicros >= frameMicros || now < lastFrameMicros) {
        return now;
    }
    return lastFrameMicros + frameMicros;
}

int64_t FramePacer::now() const {
    int64_t frequency = 0;
    if (source->queryCounterFrequency(frequency) && frequency > 0) {
        int64_t count = 0;
        source->queryCounter(count);
        return count / frequency * MICROS_PER_SECOND + count % frequency * MICROS_PER_SECOND / frequency;
    }
    return static_cast<int64_t>(source->timerMillis()) * MICROS_PER_MILLI;
}

void FramePacer::startTicks() {
    if (ticking) {
        return;
    }
    ticking = true;
    nextTickMicros = now();
    if (!tickTimerArmed) {
        armTickTimer(0);
    }
}

void FramePacer::stopTicks() {
    ticking = false;
}

void FramePacer::tickTimerFired() {
    tickTimerArmed = false;
    if (!ticking) {
        return;
    }
    int64_t firedAt = now();
    // A clock that went back (the millisecond timer's wrap) would otherwise hold the ticks off.
    if (nextTickMicros - firedAt > TICK_MICROS) {
        nextTickMicros = firedAt;
    }
    if (firedAt < nextTickMicros) {
        armTickTimer(timerMillis(nextTickMicros, firedAt)); // early: GLUT counts whole milliseconds
        return;
    }
    ++tickCount;
    onIdle();
    if (!ticking) {
        return; // at rest: no timer, no wake-up
    }
    nextTickMicros = slotAfter(nextTickMicros, firedAt, TICK_MICROS);
    armTickTimer(timerMillis(nextTickMicros, now()));
}

void FramePacer::frameRequested() {
    if (framePending) {
        return; // the frame timer draws it, with whatever the latest tick left
    }
    int64_t at = now();
    int64_t due = frameDueAt(at);
    if (due <= at) {
        present(due);
        return;
    }
    framePending = true;
    if (!frameTimerArmed) {
        armFrameTimer(timerMillis(due, at));
    }
}

void FramePacer::frameTimerFired() {
    frameTimerArmed = false;
    if (!framePending) {
        return;
    }
    int64_t at = now();
    int64_t due = frameDueAt(at);
    if (at < due) {
        armFrameTimer(timerMillis(due, at));
        return;
    }
    framePending = false;
    // A frame drawn a little after its slot keeps the slot, so that the cadence does not drift.
    int64_t slot = lastFrameMicros + frameMicros;
    present(at >= slot && at - slot < frameMicros ? slot : at);
}

void FramePacer::armTickTimer(int millis) {
    tickTimerArmed = true;
    glutTimerFunc(static_cast<unsigned int>(millis), onTickTimer, tickCount);
}

void FramePacer::armFrameTimer(int millis) {
    frameTimerArmed = true;
    glutTimerFunc(static_cast<unsigned int>(millis), onFrameTimer, frameCount);
}

void FramePacer::present(int64_t slot) {
    bool afterAFrame = framePresented;
    lastFrameMicros = slot;
    framePresented = true;
    ++frameCount;
    onDisplay();
    if (frameMicros == 0) {
        // A swap that waits for the refresh never comes back twice within half a frame spacing;
        // one that does drew at the loop's pace, and the frames need their own again.
        int64_t swapped = now();
        if (afterAFrame && swapped - lastSwapMicros < FRAME_MICROS / 2) {
            frameMicros = FRAME_MICROS;
        }
        lastSwapMicros = swapped;
    }
}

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

#ifndef _WIN32

namespace {

int swapErrors = 0;

int countSwapError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    ++swapErrors;
    return 0;
}

} // namespace

// Only the extensions of the display itself count: the client library may list swap control
// where the server cannot give it, and there the request is an X error that ends the program.
void syncSwapsToRefresh() {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) {
        return;
    }
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    bool ext = offered(extensions, "GLX_EXT_swap_control");
    if (!ext && !offered(extensions, "GLX_MESA_swap_control")) {
        return;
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
            swapInterval(display, drawable, 1);
            asked = true;
        }
    } else {
        using SwapInterval = int (*)(unsigned int);
        auto swapInterval = reinterpret_cast<SwapInterval>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        asked = swapInterval != nullptr && swapInterval(1) == 0;
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (asked && swapErrors == 0) {
        framePacer.frameMicros = 0;
    }
}

#else

void syncSwapsToRefresh() {
    using ExtensionsString = const char*(WINAPI*)();
    using SwapInterval = BOOL(WINAPI*)(int);
    // Cast through void (*)(), GCC's generic function pointer, from wglGetProcAddress's PROC.
    auto extensionsString = reinterpret_cast<ExtensionsString>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglGetExtensionsStringEXT")));
    const char* extensions = extensionsString != nullptr
                                 ? extensionsString()
                                 : reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!offered(extensions, "WGL_EXT_swap_control")) {
        return;
    }
    auto swapInterval =
        reinterpret_cast<SwapInterval>(reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT")));
    if (swapInterval != nullptr && swapInterval(1)) {
        framePacer.frameMicros = 0;
    }
}

#endif
