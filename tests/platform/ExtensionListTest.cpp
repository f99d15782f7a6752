// The whole-word reading of extension lists that GLX and WGL share.
#include <gtest/gtest.h>

#include "platform/ExtensionList.h"

TEST(ExtensionList, NamesAnExtensionOnlyAsAWholeWord) {
    struct Case {
        const char* list;
        bool expected;
    };
    // The lists below hold this name alone, first, in the middle and last, and also as a part of
    // longer names. Where GLX_EXT_swap_control_tear stands before GLX_EXT_swap_control, the first
    // match is only the start of a longer word, so the search has to go on past it.
    const char* name = "GLX_EXT_swap_control";
    const Case cases[] = {
        {"GLX_EXT_swap_control", true},
        {"GLX_EXT_swap_control GLX_MESA_swap_control", true},
        {"GLX_ARB_multisample GLX_EXT_swap_control", true},
        {"GLX_ARB_multisample GLX_EXT_swap_control GLX_SGI_video_sync", true},
        {"GLX_EXT_swap_control_tear", false},
        {"GLX_EXT_swap_control_tear GLX_EXT_swap_control", true},
        {"XGLX_EXT_swap_control", false},
        {"GLX_EXT_swap", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list == nullptr ? "no list" : c.list);
        EXPECT_EQ(listsExtension(c.list, name), c.expected);
    }
}
