#include "platform/Platform.h"

// Started from a terminal, the game writes there already; started from a menu, nothing reads it.
void attachParentConsole() {}
