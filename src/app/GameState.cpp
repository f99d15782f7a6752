/*
 * Defines the one shared game record; its pointers stay null until initScene.
 */
#include "app/GameState.h"

GameState game;
