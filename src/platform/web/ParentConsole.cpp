#include "platform/Platform.h"

// The standard output and error go to the browser's console.
void attachParentConsole() {}
