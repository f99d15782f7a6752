#include "support/DriverLibraries.h"

#ifdef _WIN32
// No leak check runs on Windows, so nothing of the driver's needs naming.
void keepDriverLibrariesLoaded() {}
#else
#include <cstring>

#include <dlfcn.h>
#include <link.h>

namespace {

int pinDriverLibrary(dl_phdr_info* info, size_t, void*) {
    const char* path = info->dlpi_name;
    if (path != nullptr &&
        (std::strstr(path, "/dri/") != nullptr || std::strstr(path, "libGLX_mesa") != nullptr)) {
        dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace

void keepDriverLibrariesLoaded() {
    dl_iterate_phdr(pinDriverLibrary, nullptr);
}

#ifdef __SANITIZE_ADDRESS__
// LeakSanitizer asks for these at start-up: what the driver keeps is found by its module, so
// neither a file nor LSAN_OPTIONS is needed. The list is tests/support/lsan.supp.
extern "C" const char* __lsan_default_suppressions() {
    return
#include "LeakSuppressions.inc"
        ;
}

// The table of suppressions used, printed at every exit, would only ever list the driver.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Left on, the tracking of dynamically loaded libraries' thread-local blocks now and then
// records a block at a bogus address once the GL context has gone, and the leak check at exit
// crashes scanning it. Only the driver keeps such blocks, and what it keeps is its own.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
#endif
