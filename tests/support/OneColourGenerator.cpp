// Linked into the one-colour game only, whose link sends its calls of the C library's generator
// here: the deal, the first two colours and the colour drawn as the first shot is fired are all
// colour 0, so that the first shot clears the block; every draw after it is 1, so that the
// victory throws no sphere and its view holds still, the same on every system.
namespace {

// The block's 116 cells, the first two colours and the one drawn at the first shot.
const int ONE_COLOUR_DRAWS = 119;
int draws = 0;

} // namespace

// The seed, from the time, is ignored.
extern "C" void __wrap_srand(unsigned int) {}

extern "C" int __wrap_rand() {
    return draws++ < ONE_COLOUR_DRAWS ? 0 : 1;
}
