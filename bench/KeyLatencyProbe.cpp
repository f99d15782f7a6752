// Preloaded into a program (LD_PRELOAD) to time, from outside its code, how soon a key shows on
// the screen. It writes to the file named by PELLORIA_LATENCY_LOG, as they happen, one line for
// each key press the program reads and one for each buffer swap it makes:
//   key T       (CLOCK_MONOTONIC microseconds at which the key callback was called)
//   swap T H D  (microseconds at which glXSwapBuffers came back; H, a digest of the back buffer's
//                pixels right before it, the picture the swap shows; and D, the microseconds from
//                the frame's first glClear to the return of its first glFinish, or else to the
//                swap's call: its drawing)
// Preloaded before any library that makes the swaps wait, so that T is when the swap returned.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <GL/gl.h>
#include <GL/glut.h>
#include <GL/glx.h>

namespace {

using KeyboardCallback = void (*)(unsigned char, int, int);
using SpecialCallback = void (*)(int, int, int);

int logFile = -1;
long drawingSince = -1; // the first glClear since the last swap
long finishedAt = -1;   // the first glFinish's return since then
KeyboardCallback keyboard = nullptr;
SpecialCallback special = nullptr;

long monotonicMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000L + now.tv_nsec / 1000;
}

void writeLine(const char* line, int length) {
    if (logFile >= 0 && length > 0) {
        ssize_t written = write(logFile, line, static_cast<size_t>(length));
        (void)written;
    }
}

void logKey() {
    char line[48];
    writeLine(line, std::snprintf(line, sizeof line, "key %ld\n", monotonicMicros()));
}

void onKeyboard(unsigned char key, int x, int y) {
    logKey();
    keyboard(key, x, y);
}

void onSpecial(int key, int x, int y) {
    logKey();
    special(key, x, y);
}

// FNV-1a over the viewport's pixels in the back buffer, eight bytes at a time.
uint64_t backBufferDigest() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    static std::vector<uint64_t> pixels;
    pixels.resize((static_cast<size_t>(viewport[2]) * viewport[3] + 1) / 2);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    uint64_t digest = 14695981039346656037ULL;
    for (uint64_t word : pixels) {
        digest = (digest ^ word) * 1099511628211ULL;
    }
    return digest;
}

__attribute__((constructor)) void openLog() {
    const char* path = std::getenv("PELLORIA_LATENCY_LOG");
    if (path != nullptr) {
        logFile = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    }
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" void glutKeyboardFunc(KeyboardCallback callback) {
    static auto set = next<void (*)(KeyboardCallback)>("glutKeyboardFunc");
    keyboard = callback;
    set(callback != nullptr ? onKeyboard : nullptr);
}

extern "C" void glutSpecialFunc(SpecialCallback callback) {
    static auto set = next<void (*)(SpecialCallback)>("glutSpecialFunc");
    special = callback;
    set(callback != nullptr ? onSpecial : nullptr);
}

extern "C" void glClear(GLbitfield mask) {
    static auto clear = next<void (*)(GLbitfield)>("glClear");
    if (drawingSince < 0) {
        drawingSince = monotonicMicros();
    }
    clear(mask);
}

extern "C" void glFinish() {
    static auto finish = next<void (*)()>("glFinish");
    finish();
    if (drawingSince >= 0 && finishedAt < 0) {
        finishedAt = monotonicMicros();
    }
}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static auto swap = next<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    long called = monotonicMicros();
    long drawing = drawingSince < 0 ? 0 : (finishedAt >= 0 ? finishedAt : called) - drawingSince;
    drawingSince = -1;
    finishedAt = -1;
    uint64_t digest = backBufferDigest();
    swap(display, drawable);
    char line[80];
    writeLine(line, std::snprintf(line, sizeof line, "swap %ld %llx %ld\n", monotonicMicros(),
                                  static_cast<unsigned long long>(digest), drawing));
}
