#pragma once

class GameClock;
class Playfield;

// The one record of the running game, reached directly by every callback and animation.
struct GameState {
    Playfield* playfield = nullptr; // owned; created by initScene
    GameClock* clock = nullptr;     // owned; created by initScene right after the playfield
    int currentColor = 0;           // colour index 0..6 loaded in the launcher
    int nextColor = 0;              // colour index 0..6 of the preview
    int shotsSinceDrop = 0;         // 0..20 shots finished since the back wall last advanced
    float launcherX = 0.0f;         // -5.5..5.5: launcher and camera x
    float launcherZ = 0.0f;         // -4..4: launcher and camera z
    float aimYaw = 0.0f;            // -45..45 degrees, toward +x
    float aimPitch = 0.0f;          // -40..40 degrees, toward +z
    bool won = false;               // the block was cleared
    bool lost = false;              // a sphere lies in or beyond the deadline layer
    bool readyToFire = false;       // a new shot may be fired; false until the first idle tick
    bool dangerLit = false;         // the warning pulse drives light 0
    bool endScenePending = true;    // the end of the game still has its lighting change to make
    int windowWidth = 0;            // client size in pixels, 0 until the window exists
    int windowHeight = 0;
};

extern GameState game;

// The back wall advances one layer each time shotsSinceDrop reaches SHOTS_PER_ADVANCE. The block
// shakes as a warning from FIRST_SHAKING_COUNT finished shots on, harder and faster from
// FIRST_STRONG_SHAKING_COUNT.
const int SHOTS_PER_ADVANCE = 20;
const int FIRST_SHAKING_COUNT = 16;
const int FIRST_STRONG_SHAKING_COUNT = 18;

// Turns aimYaw and aimPitch into radians. The aim direction, shared by the camera and a new
// shot, is (sin yaw, sqrt(1 - sin² yaw - sin² pitch), sin pitch).
const double DEGREES_TO_RADIANS = 0.01745328888888889;
