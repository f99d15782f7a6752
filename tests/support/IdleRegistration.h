#pragma once

// What the game last handed to glutIdleFunc, which still receives it. The idle callback that
// GLUT would call now: null while the game rests.
using IdleCallback = void (*)();
IdleCallback idleRegistration();
// How many times the game has called glutIdleFunc since the last reset.
int idleRegistrations();
void resetIdleRegistrations();
