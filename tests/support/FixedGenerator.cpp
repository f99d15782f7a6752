// Linked into the fixed-block game only, whose link sends its calls of the C library's generator
// here: the same block and colours on every run and on every system, whose own generators differ
// (msvcrt's rand is not glibc's).
#include <cstdint>

namespace {

uint32_t state = 1;

} // namespace

// The seed, from the time, is ignored: every run deals as the first.
extern "C" void __wrap_srand(unsigned int) {}

// The C standard's example generator: values 0 to 32767, as many as either library's RAND_MAX
// covers.
extern "C" int __wrap_rand() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>(state / 65536u % 32768u);
}
