/*
 * Starts a fresh game on the session's own clock and tears it down when the session ends.
 */
#include "GameSession.h"

#include "app/GameState.h"
#include "app/Startup.h"
#include "playfield/Playfield.h"
#include "support/FreshGame.h"

namespace {

const unsigned int BLOCK_SEED = 20240601;

} // namespace

GameSession::GameSession() {
    startFreshGame(time);

    recolourBlock(BLOCK_SEED);
    // Must follow the recolouring, as only colours present in the block are drawn.
    game.currentColor = game.playfield->randomPresentColor();
    game.nextColor = game.playfield->randomPresentColor();
}

GameSession::~GameSession() {
    deleteAnimations();
    shutdownScene();
}
