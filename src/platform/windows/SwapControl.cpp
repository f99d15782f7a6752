/*
 * Makes buffer swaps wait for the screen's refresh, or stops them waiting, through the WGL swap
 * control extension. Entry points are looked up on each call, so a GL context must be current.
 */
#include "platform/Platform.h"

#include <windows.h>

#include <GL/gl.h>

#include "platform/ExtensionList.h"

namespace {

using SwapInterval = BOOL(WINAPI*)(int);

SwapInterval swapIntervalFunction() {
    // Cast through void (*)(), GCC's generic function pointer, from wglGetProcAddress's PROC.
    return reinterpret_cast<SwapInterval>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT")));
}

} // namespace

RefreshSync syncSwapsToRefresh() {
    using ExtensionsString = const char*(WINAPI*)();
    auto extensionsString = reinterpret_cast<ExtensionsString>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglGetExtensionsStringEXT")));
    // The function that returns the WGL list is itself an extension; without it the general GL
    // list is searched.
    const char* extensions = extensionsString != nullptr
                                 ? extensionsString()
                                 : reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!listsExtension(extensions, "WGL_EXT_swap_control")) {
        return RefreshSync::NotSynced;
    }
    SwapInterval swapInterval = swapIntervalFunction();
    // A listed extension is not enough: SwapWaits also needs the entry point and a call that
    // succeeds.
    return swapInterval != nullptr && swapInterval(1) ? RefreshSync::SwapWaits : RefreshSync::NotSynced;
}

void unsyncSwaps() {
    if (SwapInterval swapInterval = swapIntervalFunction()) {
        swapInterval(0);
    }
}
