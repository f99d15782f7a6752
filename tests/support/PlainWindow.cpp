// The game's window without joining the desktop, for the test that compares a game played with
// and without it: joinDesktop does nothing in a program linked with this and
// -Wl,--wrap=_Z11joinDesktopPKc.
extern "C" void __wrap__Z11joinDesktopPKc(const char* title) {
    (void)title;
}
