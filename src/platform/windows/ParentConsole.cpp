#include "platform/Platform.h"

#include <cstdio>

#include <windows.h>

namespace {

// A handle the C library's stream already writes through: a file, a pipe or a console.
bool leadsSomewhere(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void attachParentConsole() {
    bool outputLeads = leadsSomewhere(STD_OUTPUT_HANDLE);
    bool errorLeads = leadsSomewhere(STD_ERROR_HANDLE);
    if ((outputLeads && errorLeads) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    // std::cout and std::cerr write through these streams, so they follow.
    if (!outputLeads) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!errorLeads) {
        std::freopen("CONOUT$", "w", stderr);
    }
}
