#pragma once

#include "support/ManualTimeSource.h"

// A new game on the benchmark's window, started as the game starts it, with its clock on a time
// source the benchmark moves by hand (one counter tick per millisecond) and the opening block
// coloured from a fixed seed, so that every run measures the same scene.
class GameSession {
  public:
    GameSession();
    // Deletes every animation left in the list and releases what the start made.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Moves game time on.
    void advance(int millis) { time.advanceMillis(millis); }

    ManualTimeSource time{true, 1000};
};
