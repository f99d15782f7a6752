/*
 * Reads the performance counter and the millisecond timer, and supplies the one WindowsTimeSource
 * as the machine's time source.
 */
#include "platform/windows/WindowsTimeSource.h"

#include <windows.h>

#include <mmsystem.h>

bool WindowsTimeSource::queryCounterFrequency(int64_t& ticksPerSecond) {
    LARGE_INTEGER frequency;
    // Zeroed first, so a failed query yields 0 along with false.
    frequency.QuadPart = 0;
    BOOL found = QueryPerformanceFrequency(&frequency);
    ticksPerSecond = frequency.QuadPart;
    return found != 0;
}

bool WindowsTimeSource::queryCounter(int64_t& count) {
    LARGE_INTEGER counter;
    counter.QuadPart = 0;
    BOOL read = QueryPerformanceCounter(&counter);
    count = counter.QuadPart;
    return read != 0;
}

// Wraps to 0 after 2^32 ms, about 49.7 days.
uint32_t WindowsTimeSource::timerMillis() {
    return timeGetTime();
}

WindowsTimeSource& WindowsTimeSource::instance() {
    static WindowsTimeSource source;
    return source;
}

TimeSource& TimeSource::machine() {
    return WindowsTimeSource::instance();
}
