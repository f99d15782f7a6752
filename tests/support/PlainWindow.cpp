// The game's window without joining the desktop, for the test that compares a game played with
// and without it: the window is neither named nor watched in a program linked with this and
// -Wl,--wrap=_Z23nameWindowBeforeItShowsPKc -Wl,--wrap=_Z11joinDesktopv.
extern "C" void __wrap__Z23nameWindowBeforeItShowsPKc(const char* title) {
    (void)title;
}

extern "C" void __wrap__Z11joinDesktopv() {}
