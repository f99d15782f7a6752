// Opens the game's window, with its real callbacks and GL context, once before any test runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <GL/freeglut.h>

#include "app/Startup.h"
#include "support/DriverLibraries.h"

namespace {

class GlEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            std::fprintf(stderr, "These tests need an X display: run them through ./scripts/test or "
                                 "scripts/virtual-display.\n");
            std::exit(1);
        }
        static char program[] = "pelloria_tests";
        static char* argv[] = {program, nullptr};
        int argc = 1;
        // Not the game's own title, so that a search for the game's window never finds this one.
        initWindow(&argc, argv, "Pelloria! tests");
        keepDriverLibrariesLoaded();
    }

    // Closes the window and the display, so that the GL driver frees what it holds.
    void TearDown() override { glutExit(); }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

} // namespace
