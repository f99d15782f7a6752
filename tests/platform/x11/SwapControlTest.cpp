// Asking GLX for swaps at the refresh, on the tests' virtual display.
#include <gtest/gtest.h>

#include "platform/Platform.h"

TEST(SwapControl, TheOnlySwapIntervalAskedForOnAVirtualDisplayIsNone) {
    // The display of the tests offers no swap control of its own, though its client library
    // lists it: asking there would end the program with an X error.
    EXPECT_EQ(syncSwapsToRefresh(), RefreshSync::NotSynced);
}
