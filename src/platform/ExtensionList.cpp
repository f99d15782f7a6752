/*
 * Searches for the name as a substring and accepts a hit only when a space or the list's edge
 * bounds it.
 */
#include "platform/ExtensionList.h"

#include <cstring>

bool listsExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const size_t length = std::strlen(name);
    // Goes on past a rejected hit, as the name may first occur inside a longer one.
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        bool starts = at == list || at[-1] == ' ';
        bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}
