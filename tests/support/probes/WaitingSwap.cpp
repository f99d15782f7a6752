// Preloaded into the game (LD_PRELOAD) to give it a display whose swaps wait for the refresh, as a
// real driver's do once asked: the display offers GLX_EXT_swap_control, glXSwapIntervalEXT takes
// the interval, and while it is 1 or more every glXSwapBuffers returns at the next 1/60 s boundary
// of the monotonic clock. Written to the file named by PELLORIA_SWAP_LOG: a line "interval N" for
// each interval asked for, and a line "refresh N" for each swap that waited, N the number of the
// 1/60 s it came back at, which is when a display would show the frame. With PELLORIA_SWAP_WAITS=0
// the swaps are only said to wait: they come back at once. With PELLORIA_FINISH_MICROS=N every
// glFinish takes N microseconds more, as on a renderer that slow.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <dlfcn.h>

#include <GL/glx.h>

namespace {

const long long NANOS_PER_SECOND = 1000000000LL;
const long long REFRESH_PER_SECOND = 60;
const char SWAP_CONTROL[] = "GLX_EXT_swap_control";

int interval = 0;

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool swapsWait() {
    const char* waits = std::getenv("PELLORIA_SWAP_WAITS");
    return waits == nullptr || std::strcmp(waits, "0") != 0;
}

long long monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * NANOS_PER_SECOND + now.tv_nsec;
}

void log(const char* what, long long number) {
    const char* path = std::getenv("PELLORIA_SWAP_LOG");
    if (path == nullptr) {
        return;
    }
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s %lld\n", what, number);
        std::fclose(file);
    }
}

void sleepUntil(long long nanos) {
    timespec at{};
    at.tv_sec = static_cast<time_t>(nanos / NANOS_PER_SECOND);
    at.tv_nsec = static_cast<long>(nanos % NANOS_PER_SECOND);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

// Sleeps until the first 1/60 s boundary of the clock after now; gives its number.
long long waitForRefresh() {
    long long refresh = monotonicNanos() * REFRESH_PER_SECOND / NANOS_PER_SECOND + 1;
    sleepUntil((refresh * NANOS_PER_SECOND + REFRESH_PER_SECOND - 1) / REFRESH_PER_SECOND);
    return refresh;
}

void swapInterval(Display* display, GLXDrawable drawable, int wanted) {
    (void)display;
    (void)drawable;
    interval = wanted;
    log("interval", wanted);
}

void (*lookUp(const GLubyte* name, void (*real)()))() {
    if (std::strcmp(reinterpret_cast<const char*>(name), "glXSwapIntervalEXT") == 0) {
        return reinterpret_cast<void (*)()>(swapInterval);
    }
    return real;
}

} // namespace

extern "C" const char* glXQueryExtensionsString(Display* display, int screen) {
    static auto query = next<const char* (*)(Display*, int)>("glXQueryExtensionsString");
    static std::string offered;
    const char* real = query(display, screen);
    offered = real != nullptr ? real : "";
    if (offered.find(SWAP_CONTROL) == std::string::npos) {
        offered += offered.empty() || offered.back() == ' ' ? "" : " ";
        offered += SWAP_CONTROL;
    }
    return offered.c_str();
}

extern "C" void (*glXGetProcAddressARB(const GLubyte* name))() {
    static auto get = next<void (*(*)(const GLubyte*))()>("glXGetProcAddressARB");
    return lookUp(name, get(name));
}

extern "C" void (*glXGetProcAddress(const GLubyte* name))() {
    static auto get = next<void (*(*)(const GLubyte*))()>("glXGetProcAddress");
    return lookUp(name, get(name));
}

extern "C" void glXSwapIntervalEXT(Display* display, GLXDrawable drawable, int wanted) {
    swapInterval(display, drawable, wanted);
}

extern "C" void glFinish() {
    static auto finish = next<void (*)()>("glFinish");
    static const char* extra = std::getenv("PELLORIA_FINISH_MICROS");
    finish();
    if (extra != nullptr) {
        sleepUntil(monotonicNanos() + std::atoll(extra) * 1000LL);
    }
}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static auto swap = next<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    static const bool waits = swapsWait();
    swap(display, drawable);
    if (interval > 0 && waits) {
        log("refresh", waitForRefresh());
    }
}
