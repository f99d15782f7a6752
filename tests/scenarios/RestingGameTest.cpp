// Whole games played twice from the same keys at the same clock readings: once with the tick
// called at every chance, as if the game never rested, and once through the pacer's tick timer,
// which ticks only while the game keeps its ticks running, as GLUT's main loop fires it. The game
// must pass through the same states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <GL/glut.h>

#include "anim/AnimationList.h"
#include "app/FramePacer.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/Playfield.h"
#include "support/GameFixture.h"
#include "support/GameSnapshot.h"
#include "support/RedrawCounter.h"
#include "support/WinnableBlock.h"
#include "time/GameClock.h"

namespace {

const unsigned char SPACE = 32;
const int FRAME_MILLIS = 16;
const int GLIDE_MILLIS = 35;
const unsigned int SHOWER_SEED = 11;

// One input of a scripted game: the clock moves on, then a tick, a key, a special key or a change
// of the board by the test's own hand.
struct Event {
    enum Kind { Tick, Key, Special, Edit } kind;
    int value; // the key
    int millisBefore;
    std::function<void()> edit;
};

class Script {
  public:
    Script& tick(int millis = FRAME_MILLIS, int count = 1) {
        for (int i = 0; i < count; ++i) {
            events.push_back({Event::Tick, 0, millis, {}});
        }
        return *this;
    }
    // A long wait with nothing pressed, then the tick that ends it.
    Script& rest(int millis) { return tick(millis); }
    Script& key(unsigned char key, int millisBefore = 0) {
        events.push_back({Event::Key, key, millisBefore, {}});
        return *this;
    }
    Script& special(int key, int millisBefore = 0) {
        events.push_back({Event::Special, key, millisBefore, {}});
        return *this;
    }
    Script& edit(const std::function<void()>& change) {
        events.push_back({Event::Edit, 0, 0, change});
        return *this;
    }

    std::vector<Event> events;
};

// What one run went through.
struct Playthrough {
    std::vector<std::string> states; // after every event
    int skippedTicks = 0;            // tick timers that found the ticks stopped
    int shotsFromRest = 0;           // shots fired while the ticks were stopped
};

class RestingGameTest : public GameFixture {
  protected:
    // Plays the script on a new game prepared the same way each time. With honour false the tick
    // runs at every tick of the script; with honour true the pacer's tick timer fires there.
    Playthrough play(const std::function<void()>& prepare, const Script& script, bool honour) {
        TearDown();
        time.counter = 0;
        time.timer = 0;
        SetUp();
        prepare();
        std::srand(SHOWER_SEED);
        Playthrough run;
        for (const Event& event : script.events) {
            advance(event.millisBefore);
            resetRedrawRequests();
            bool resting = !framePacer.state().ticking;
            switch (event.kind) {
            case Event::Tick:
                if (!honour) {
                    onIdle();
                    break;
                }
                // Every tick of the script lies at least one slot after the last: a running
                // pacer ticks, a resting one does nothing.
                run.skippedTicks += resting ? 1 : 0;
                framePacer.tickTimerFired();
                break;
            case Event::Key: {
                size_t before = animations.items.size();
                onKeyboard(static_cast<unsigned char>(event.value), 0, 0);
                if (event.value == SPACE && resting && animations.items.size() > before) {
                    ++run.shotsFromRest;
                }
                break;
            }
            case Event::Special:
                onSpecialKey(event.value, 0, 0);
                break;
            case Event::Edit:
                event.edit();
                break;
            }
            run.states.push_back(gameSnapshot());
        }
        return run;
    }

    // Both runs, compared after every event; the resting run's own figures for the checks of
    // what the script covers.
    Playthrough expectSameGame(const std::function<void()>& prepare, const Script& script) {
        Playthrough always = play(prepare, script, false);
        GameState alwaysEnd = game;
        Playthrough honoured = play(prepare, script, true);
        EXPECT_EQ(always.states.size(), honoured.states.size());
        for (size_t i = 0; i < always.states.size() && i < honoured.states.size(); ++i) {
            if (always.states[i] != honoured.states[i]) {
                ADD_FAILURE() << "the games part after event " << i << "\nticked always:\n"
                              << always.states[i] << "through the pacer:\n"
                              << honoured.states[i];
                break;
            }
        }
        EXPECT_EQ(game.won, alwaysEnd.won);
        EXPECT_EQ(game.lost, alwaysEnd.lost);
        return honoured;
    }
};

const CellIndex CORNER{0, 4, 0};
const int CORNER_COLOR = 3;

// One sphere far in a corner, shots of its colour that each land alone in one long tick, their
// spheres taken away by hand while the game rests: the wall advances every 20 shots, the block
// shakes before, pulses in danger after the first advance, and is lost at the third. Rests of
// seconds and glides between the shots; the last shot flies frame by frame while the left arrow
// is held.
TEST_F(RestingGameTest, ALostGameWithRestsBetweenItsShotsPassesThroughTheSameStates) {
    // The lattice emptied but for the corner sphere: each shot then flies to the back wall alone.
    auto keepOnlyTheCornerSphere = [this] {
        clearLattice();
        game.playfield->setCell(CORNER.col, CORNER.layer, CORNER.row, CORNER_COLOR);
    };
    auto prepare = [&] {
        keepOnlyTheCornerSphere();
        game.currentColor = CORNER_COLOR;
        game.nextColor = CORNER_COLOR;
    };
    Script script;
    script.tick().tick();
    for (int shot = 1; shot < 60; ++shot) {
        script.key(SPACE, 5)
            .tick(2000)
            .tick(FRAME_MILLIS, 3)
            .rest(1500 + 37 * shot)
            .edit(keepOnlyTheCornerSphere);
        if (shot % 7 == 0) {
            script.special(GLUT_KEY_UP, 200).tick(GLIDE_MILLIS).rest(900).special(GLUT_KEY_DOWN, 3000);
            script.tick(20).tick(20).rest(2500);
        }
    }
    script.key(SPACE, 1000).tick(700);
    for (int frame = 0; frame < 60; ++frame) {
        script.special(GLUT_KEY_LEFT).tick(10);
    }
    script.tick(FRAME_MILLIS, 5).rest(4000).key(SPACE).key('w').special(GLUT_KEY_RIGHT).tick(FRAME_MILLIS, 3);

    Playthrough run = expectSameGame(prepare, script);
    EXPECT_TRUE(game.lost);
    EXPECT_FALSE(game.won);
    EXPECT_GT(run.skippedTicks, 100);
    EXPECT_GT(run.shotsFromRest, 10);
}

// Two aimed shots burst the two pairs of a small block, one sphere falls with the second, and
// the victory's shower follows; the launcher glides one tap at a time with a rest after each.
TEST_F(RestingGameTest, AWonGameWithItsShowerPassesThroughTheSameStates) {
    Script script;
    script.tick().rest(2000);
    for (int press = 0; press < 16; ++press) {
        script.special(GLUT_KEY_LEFT, 300).tick(GLIDE_MILLIS).rest(700);
    }
    script.key(SPACE, 1200).tick(FRAME_MILLIS, 100).rest(3000);
    for (int press = 0; press < 32; ++press) {
        script.special(GLUT_KEY_RIGHT, 250).tick(GLIDE_MILLIS).rest(400);
    }
    script.key(SPACE, 2000)
        .tick(FRAME_MILLIS, 100)
        .tick(FRAME_MILLIS, 300)
        .rest(5000)
        .key(SPACE)
        .tick(FRAME_MILLIS, 50);

    Playthrough run = expectSameGame(prepareWinnableBlock, script);
    EXPECT_TRUE(game.won);
    EXPECT_GT(run.skippedTicks, 30);
    EXPECT_EQ(run.shotsFromRest, 1); // the first is fired during the shake
}

// The opening block, recoloured from a seed: aim turns, glides and shots that fly frame by frame
// into it, bursting and dropping spheres, with rests of seconds between them, until it is lost.
TEST_F(RestingGameTest, TheOpeningBlockPlayedWithRestsPassesThroughTheSameStates) {
    auto prepare = [] {
        std::srand(2024);
        Playfield& playfield = *game.playfield;
        for (int layer = 0; layer < playfield.layers; ++layer) {
            for (int row = 0; row < playfield.rows; ++row) {
                for (int col = 0; col < playfield.cols; ++col) {
                    if (playfield.cellAt(col, layer, row) != -1) {
                        playfield.setCell(col, layer, row, std::rand() % 7);
                    }
                }
            }
        }
        game.currentColor = playfield.randomPresentColor();
        game.nextColor = playfield.randomPresentColor();
    };
    const unsigned char turns[] = {'a', 'w', 'd', 's', 'd', 'w', 'a', 's'};
    const int glides[] = {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_RIGHT, GLUT_KEY_DOWN};
    Script script;
    script.tick().rest(1000);
    for (int shot = 0; shot < 12; ++shot) {
        for (int i = 0; i <= shot % 5; ++i) {
            script.key(turns[(shot + i) % 8], 120).tick(GLIDE_MILLIS + 5);
        }
        script.rest(1800).special(glides[shot % 4], 60).tick(12).tick(12).tick(12).rest(2200);
        // A shot fired while the last one still flies is refused.
        script.key(SPACE, 400).tick().key(SPACE).tick(FRAME_MILLIS, 120).rest(2500 + 111 * shot);
    }

    Playthrough run = expectSameGame(prepare, script);
    // The seed's block reaches the deadline at the seventh shot; the keys after it are dead.
    EXPECT_TRUE(game.lost);
    EXPECT_GT(run.skippedTicks, 500);
    EXPECT_GE(run.shotsFromRest, 3);
}

} // namespace
