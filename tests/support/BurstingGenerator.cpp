// Linked into the bursting game only, whose link sends its calls of the C library's generator
// here: a block of colour 1 but for one sphere of colour 2 in the back corner, (0, 0, 0), the
// first cell dealt. Every draw after the deal is 1: each shot is then of colour 2, the second
// colour present, so that shots fired at one place burst at every third, and the victory's
// shower would throw no sphere.
namespace {

bool dealt = false;

} // namespace

// The seed, from the time, is ignored.
extern "C" void __wrap_srand(unsigned int) {}

extern "C" int __wrap_rand() {
    if (!dealt) {
        dealt = true;
        return 2;
    }
    return 1;
}
