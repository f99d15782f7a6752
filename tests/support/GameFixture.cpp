/*
 * Gives each test a started game and takes it down afterwards.
 */
#include "support/GameFixture.h"

#include "app/GameState.h"
#include "app/Startup.h"
#include "support/FreshGame.h"
#include "support/RedrawCounter.h"

void GameFixture::SetUp() {
    startFreshGame(time);
    // Last, so redraws requested during start-up are not counted.
    resetRedrawRequests();
}

void GameFixture::TearDown() {
    deleteAnimations();
    shutdownScene();
}

void GameFixture::clearLattice() {
    emptyLattice();
}
