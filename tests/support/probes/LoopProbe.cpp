// Preloaded into a program (LD_PRELOAD) to watch its main loop from outside its code. It counts
// every glXSwapBuffers and keeps the time of each; it counts the program's ticks, as the firings of
// the first timer callback it arms (the tick timer) but those that only re-arm it for the last
// millisecond, asking for no frame: a timer GLUT fired early, before its tick; and it keeps the
// eye's x of the last gluLookAt, the launcher's place in the game's play view. With
// PELLORIA_PROBE_SAME_DRAWS=N the first N draws of rand() give 0, so that the game's block is of
// one colour and one shot clears it. On SIGUSR1 it writes, to the file named by
// PELLORIA_PROBE_FILE:
//   micros T                 (CLOCK_MONOTONIC microseconds of the writing)
//   swaps COUNT
//   ticks COUNT
//   eye_x_micro X            (the eye's x in millionths)
//   swap_micros T...         (CLOCK_MONOTONIC microseconds of each swap since the last writing,
//                             the latest 8192 at most)
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <GL/glu.h>
#include <GL/glut.h>
#include <GL/glx.h>

namespace {

using TimerCallback = void (*)(int);

const unsigned SWAP_TIMES = 8192;
const unsigned HELD_TIMERS = 4096; // timers armed and not fired yet, at most

std::atomic<unsigned long> swaps{0};
long swapMicros[SWAP_TIMES];
std::atomic<unsigned long> swapsWritten{0};
std::atomic<unsigned long> ticks{0};
std::atomic<long> eyeXMicro{0};

struct HeldTimer {
    TimerCallback callback;
    int value;
};
HeldTimer held[HELD_TIMERS];
unsigned nextHeld = 0;
TimerCallback tickCallback = nullptr;
// What the program armed and asked for, to tell a tick from a tick timer fired early.
unsigned long timersArmed = 0;
TimerCallback lastArmed = nullptr;
unsigned int lastArmedMillis = 0;
unsigned long redisplays = 0;
long sameDrawsLeft = 0;

long monotonicMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000L + now.tv_nsec / 1000;
}

// Only calls that are safe in a signal handler.
void put(char* buffer, int& length, const char* text) {
    while (*text != '\0') {
        buffer[length++] = *text++;
    }
}

void put(char* buffer, int& length, long value) {
    char digits[24];
    int count = 0;
    bool negative = value < 0;
    unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (negative) {
        buffer[length++] = '-';
    }
    while (count > 0) {
        buffer[length++] = digits[--count];
    }
}

char report[SWAP_TIMES * 22 + 256];

void writeReport(int) {
    const char* path = std::getenv("PELLORIA_PROBE_FILE");
    if (path == nullptr) {
        return;
    }
    int length = 0;
    unsigned long count = swaps.load();
    put(report, length, "micros ");
    put(report, length, monotonicMicros());
    put(report, length, "\nswaps ");
    put(report, length, static_cast<long>(count));
    put(report, length, "\nticks ");
    put(report, length, static_cast<long>(ticks.load()));
    put(report, length, "\neye_x_micro ");
    put(report, length, eyeXMicro.load());
    put(report, length, "\nswap_micros");
    unsigned long from = swapsWritten.load();
    if (count - from > SWAP_TIMES) {
        from = count - SWAP_TIMES;
    }
    for (unsigned long i = from; i < count; ++i) {
        put(report, length, " ");
        put(report, length, swapMicros[i % SWAP_TIMES]);
    }
    swapsWritten = count;
    put(report, length, "\n");
    int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        ssize_t written = write(file, report, static_cast<size_t>(length));
        (void)written;
        close(file);
    }
}

const unsigned int EARLY_REARM_MILLIS = 1; // GLUT fires a timer at most a millisecond early

void firedTimer(int slot) {
    HeldTimer timer = held[static_cast<unsigned>(slot) % HELD_TIMERS];
    unsigned long armedBefore = timersArmed;
    unsigned long redisplaysBefore = redisplays;
    unsigned long swapsBefore = swaps.load();
    timer.callback(timer.value);
    bool onlyRearmed = timersArmed == armedBefore + 1 && lastArmed == tickCallback &&
                       lastArmedMillis <= EARLY_REARM_MILLIS && redisplays == redisplaysBefore &&
                       swaps.load() == swapsBefore;
    if (timer.callback == tickCallback && !onlyRearmed) {
        ++ticks;
    }
}

__attribute__((constructor)) void installHandler() {
    std::signal(SIGUSR1, writeReport);
    const char* same = std::getenv("PELLORIA_PROBE_SAME_DRAWS");
    sameDrawsLeft = same != nullptr ? std::atol(same) : 0;
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static auto swap = next<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    swap(display, drawable);
    swapMicros[swaps.load() % SWAP_TIMES] = monotonicMicros();
    ++swaps;
}

extern "C" void glutTimerFunc(unsigned int millis, TimerCallback callback, int value) {
    static auto arm = next<void (*)(unsigned int, TimerCallback, int)>("glutTimerFunc");
    if (tickCallback == nullptr) {
        tickCallback = callback;
    }
    ++timersArmed;
    lastArmed = callback;
    lastArmedMillis = millis;
    unsigned slot = nextHeld++ % HELD_TIMERS;
    held[slot] = {callback, value};
    arm(millis, firedTimer, static_cast<int>(slot));
}

extern "C" void glutPostRedisplay() {
    static auto post = next<void (*)()>("glutPostRedisplay");
    ++redisplays;
    post();
}

extern "C" void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
                          GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
    static auto look = next<void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
                                     GLdouble, GLdouble)>("gluLookAt");
    eyeXMicro = static_cast<long>(eyeX * 1000000.0 + (eyeX < 0 ? -0.5 : 0.5));
    look(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
}

extern "C" int rand() {
    static auto draw = next<int (*)()>("rand");
    if (sameDrawsLeft > 0) {
        --sameDrawsLeft;
        return 0;
    }
    return draw();
}
