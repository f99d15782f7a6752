#pragma once

class GameClock;
class Playfield;

// The one record of the running game, reached directly by every callback and animation.
// initScene gives the game its starting values; beyond that, a field's comment says who writes it.
struct GameState {
    Playfield* playfield = nullptr; // owned; created by initScene, freed by shutdownScene
    GameClock* clock = nullptr;     // owned; created by initScene right after the playfield
    // Colour indices 0..6 loaded in the launcher and of the preview: the fire command
    // (KeyCommands.cpp) moves the preview into the launcher and draws a new preview.
    int currentColor = 0;
    int nextColor = 0;
    // 0..20 shots finished since the back wall last advanced: a landed shot's isFinished
    // (Shot.cpp) counts itself, the idle tick (IdleTick.cpp) puts it back to 0 as the wall advances.
    int shotsSinceDrop = 0;
    float launcherX = 0.0f; // -5.5..5.5: launcher and camera x; moved by LauncherMove
    float launcherZ = 0.0f; // -4..4: launcher and camera z; moved by LauncherMove
    float aimYaw = 0.0f;    // -45..45 degrees, toward +x; turned by AimTurn
    float aimPitch = 0.0f;  // -40..40 degrees, toward +z; turned by AimTurn
    bool won = false;       // the block was cleared; decided by a shot at the end of its wait (Shot.cpp)
    // A sphere lies in or beyond the deadline layer: refreshed by every isFinished of a shot
    // (Shot.cpp) and by the idle tick right after the back wall advances (IdleTick.cpp).
    bool lost = false;
    // A new shot may be fired; false until the first idle tick. Each play tick sets it
    // (IdleTick.cpp); within the tick it is cleared by every update of a popping or falling sphere
    // (holdFireAndRedraw, EffectSupport.cpp) and by the isFinished of a shot that has not landed
    // (Shot.cpp), and the fire command clears it too (KeyCommands.cpp).
    bool readyToFire = false;
    bool dangerLit = false;      // the warning pulse drives light 0; idle tick only
    bool endScenePending = true; // the end of the game still has its lighting change to make; idle tick only
    // Client size in pixels, 0 until the window exists: set by initWindow, then by onReshape.
    int windowWidth = 0;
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
