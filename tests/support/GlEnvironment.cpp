// Opens the game's window, with its real callbacks and GL context, once before any test runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <link.h>

#include <GL/freeglut.h>

#include "app/Startup.h"

namespace {

// Keeps the GL driver's libraries loaded until the process ends. They are unloaded at exit
// otherwise, and LeakSanitizer could no longer tell that what they keep is theirs; the
// suppressions file names them.
int pinDriverLibrary(dl_phdr_info* info, size_t, void*) {
    const char* path = info->dlpi_name;
    if (path != nullptr &&
        (std::strstr(path, "/dri/") != nullptr || std::strstr(path, "libGLX_mesa") != nullptr)) {
        dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

class GlEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            std::fprintf(stderr, "These tests need an X display: run them through ./scripts/test.\n");
            std::exit(1);
        }
        static char program[] = "pelloria_tests";
        static char* argv[] = {program, nullptr};
        int argc = 1;
        // Not the game's own title, so that a search for the game's window never finds this one.
        initWindow(&argc, argv, "Pelloria! tests");
        dl_iterate_phdr(pinDriverLibrary, nullptr);
    }

    // Closes the window and the display, so that the GL driver frees what it holds.
    void TearDown() override { glutExit(); }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

} // namespace
