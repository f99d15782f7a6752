#include "platform/Platform.h"

// The page names the game, with its title and icon, and the game ends with the page.
void joinDesktop(const char* title) {
    (void)title;
}
