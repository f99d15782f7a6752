#include "platform/Platform.h"

// The page names the game, with its title and icon; the game ends with the page, and a page is
// not minimised.
void nameWindowBeforeItShows(const char* title) {
    (void)title;
}

void joinDesktop() {}

void iconifyWindow() {}
