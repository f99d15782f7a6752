// Opens the game's window on the test page's canvas, with its real callbacks and WebGL context
// behind the web's GL, once before any test runs.
#include <gtest/gtest.h>

#include "app/Startup.h"

namespace {

class GlEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static char program[] = "pelloria_web_tests";
        static char* argv[] = {program, nullptr};
        int argc = 1;
        initWindow(&argc, argv, "Pelloria! tests");
    }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

} // namespace
