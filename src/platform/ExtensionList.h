#pragma once

// Whether a space-separated list of extensions, as GL, GLX and WGL give them, names the extension
// as a whole word; false for no list.
bool listsExtension(const char* list, const char* name);
