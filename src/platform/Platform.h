#pragma once

// What the game asks of the system it runs on. Each platform's folder beside this header provides
// all of it, and the machine's clock too (TimeSource::machine, time/TimeSource.h); the build takes
// the one folder of the system it builds for. None of it changes the game's drawing or input; the
// timing only through RefreshSync, which chooses how the pacer meets the refresh (FramePacer.h).

// Called right before GLUT creates the window: has the window known to the desktop by its name,
// class, process and icon, and answering the window manager's pings, from the moment it first
// shows. Nothing where the system knows the window without help or has no desktop.
void nameWindowBeforeItShows(const char* title);

// Called right after GLUT has created the window, with its GL context current: ends the game with
// the window however it goes. Nothing where GLUT's own close is the only way a window goes.
void joinDesktop();

// Minimises the window that GLUT has just created and shown, as -iconic asks; the game goes on as
// it would, and restoring the window shows it. Nothing where windows are not minimised.
void iconifyWindow();

// How the frames meet the display's refresh.
enum class RefreshSync {
    NotSynced,   // they do not: the frames are free-running, at a pace of their own
    SwapWaits,   // vsync: each buffer swap waits for the refresh, holding the game's one thread until then
    FramesAsked, // the system asks for each frame at the refresh and a swap does not wait (a
                 // browser's animation frames): a frame asked for is drawn at once
};

// Asks for the buffer swaps to wait for the display's refresh (a swap interval of 1) where the
// display offers it, and says how the frames meet the refresh from now on. Needs the window's GL
// context.
RefreshSync syncSwapsToRefresh();

// Asks for the buffer swaps to stop waiting for the refresh (a swap interval of 0), where
// syncSwapsToRefresh made them wait: the frames keep a pace of their own from now on.
void unsyncSwaps();

// A window program started from a console (cmd.exe, PowerShell) opens no console of its own: this
// points the standard output and error that lead nowhere at the console of the process that
// started it, if it has one; output already sent to a file or a pipe stays there. Nothing where
// the standard streams always lead where the program was started.
void attachParentConsole();
