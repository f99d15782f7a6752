// Preloaded into a program (LD_PRELOAD) to count the frames it presents, from outside its code:
// every glXSwapBuffers is counted and passed on. On SIGUSR1 the count so far is written, in
// decimal, to the file named by PELLORIA_SWAP_COUNT_FILE.
#include <atomic>
#include <csignal>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <GL/glx.h>

namespace {

std::atomic<unsigned long> swaps{0};

// Only calls that are safe in a signal handler.
void writeCount(int) {
    const char* path = std::getenv("PELLORIA_SWAP_COUNT_FILE");
    if (path == nullptr) {
        return;
    }
    char digits[32];
    int length = 0;
    unsigned long count = swaps.load();
    do {
        digits[sizeof digits - 1 - static_cast<size_t>(length++)] = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count > 0);
    int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        ssize_t written =
            write(file, digits + sizeof digits - static_cast<size_t>(length), static_cast<size_t>(length));
        (void)written;
        close(file);
    }
}

__attribute__((constructor)) void installHandler() {
    std::signal(SIGUSR1, writeCount);
}

} // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    ++swaps;
    next(display, drawable);
}
