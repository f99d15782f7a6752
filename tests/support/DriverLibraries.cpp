#include "support/DriverLibraries.h"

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
