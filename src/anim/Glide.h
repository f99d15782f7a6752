#pragma once

// The heading of a launcher or aim motion: which way its variable moves. Up and down move
// launcherZ or aimPitch, left and right launcherX or aimYaw; any other value moves nothing.
const int HEADING_UP = 0;
const int HEADING_DOWN = 1;
const int HEADING_LEFT = 2;
const int HEADING_RIGHT = 3;

// What the launcher and aim motions share: one game variable moved at a fixed rate toward a
// limit, for about 35 ms after a key press. Several glides of one variable may run at once;
// the limit test keeps them together from passing it.
struct Glide {
    float* value;    // the variable that moves; null for an unknown heading, which moves nothing
    bool increasing; // which way it moves
    float limit;     // where it stops, inclusive
    double rate;     // units per ms

    // The motion's update at the given age: moves the value by the time since the previous
    // update, stopping exactly at the limit, and stores the age in lastElapsed. False when the
    // value was already at the limit.
    bool update(int age, int& lastElapsed);
    // Done once an update has seen 35 ms, or once the value is at its limit.
    bool isFinished(int lastElapsed) const;

    static const int DURATION_MILLIS = 35;

  private:
    bool atLimit() const;
};
