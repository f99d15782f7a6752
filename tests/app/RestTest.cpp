// The game at rest: when its ticks stop, and when they start again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <GL/glut.h>

#include "anim/AnimationList.h"
#include "anim/PoppingSphere.h"
#include "app/FramePacer.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/Playfield.h"
#include "support/GameFixture.h"
#include "support/ProbeAnimation.h"

namespace {

// Checks that the idle ticks stop once a further tick would change nothing, and that a key which
// adds an animation starts them again. The tests walk tables of cases: they rebuild the game,
// bring it into the case's state, let a tick or key handler run, and compare the pacer's ticking
// flag before and after it. Handlers and tests share the globals game, animations and framePacer,
// so a case needs a fresh setup. The flag must be noted directly before the event, because only
// the change across that event is judged.
const unsigned char SPACE = 32;

// What one tick or key did to the ticks.
enum class Registration { Untouched, Rested, Woken };

const char* nameOf(Registration registration) {
    switch (registration) {
    case Registration::Untouched:
        return "untouched";
    case Registration::Rested:
        return "rested";
    case Registration::Woken:
        return "woken";
    }
    // Reached only by a value outside the three enumerators; the switch returns for each of those.
    return "?";
}

// The ticks were running (or not) before the event; a woken pacer must have a tick timer set.
::testing::AssertionResult registrationWasFrom(bool tickingBefore, Registration expected) {
    // Stands when the flag is the same before and after, so ticks that stay off count as Untouched
    // just like ticks that stay on.
    Registration seen = Registration::Untouched;
    if (tickingBefore && !framePacer.state().ticking) {
        seen = Registration::Rested;
    } else if (!tickingBefore && framePacer.state().ticking) {
        seen = Registration::Woken;
        // Fails even where Woken was expected: a pacer marked as ticking with no timer armed would
        // never deliver the next tick.
        if (!framePacer.state().tickTimerArmed) {
            return ::testing::AssertionFailure() << "the ticks started without a timer";
        }
    }
    if (seen != expected) {
        return ::testing::AssertionFailure() << "the ticks were " << nameOf(seen);
    }
    return ::testing::AssertionSuccess();
}

// The members are public because the cases' lambdas reach them through a RestTest&, which the test
// body's generated subclass could not do with protected ones.
class RestTest : public GameFixture {
  public:
    // For the cases' preparations.
    using GameFixture::advance;
    using GameFixture::clearLattice;

    // Moves the clock first, then notes the flag, then ticks. With the note after onIdle, before
    // and after would be equal and each tick would look Untouched.
    void tick(int millis) {
        advance(millis);
        watch();
        onIdle();
    }
    // Notes whether the ticks run, for registrationWas after the next event.
    void watch() { tickingBefore = framePacer.state().ticking; }
    ::testing::AssertionResult registrationWas(Registration expected) const {
        return registrationWasFrom(tickingBefore, expected);
    }

    // A sphere in layer 5, one of the two layers just before the deadline layer.
    static void putInDanger() { game.playfield->setCell(4, 5, 4, 3); }

    ProbeAnimation::Log log;
    bool tickingBefore = false;
};

// One row of the play table: prepare runs on a fresh game, then a single tick comes tickMillis
// later and its effect on the ticks must equal expected.
struct PlayCase {
    const char* name;
    std::function<void(RestTest&)> prepare; // the state before the tick under test
    int tickMillis;
    Registration expected;
};

// The last tick of each case is the one watched; whatever the case prepares by ticking itself is
// not.
TEST_F(RestTest, APlayTickRestsOnlyWhenTheNextTickWouldChangeNothing) {
    const PlayCase cases[] = {
        {"the first tick of the opening block", [](RestTest&) {}, 16, Registration::Rested},
        {"a glide under way",
         [](RestTest&) {
             // The key adds the glide and the tick after it runs it once; another 10 ms leave it
             // unfinished, so the ticks must go on.
             onSpecialKey(GLUT_KEY_LEFT, 0, 0);
             onIdle();
         },
         10, Registration::Untouched},
        {"the tick that ends the last glide", [](RestTest&) { onKeyboard('d', 0, 0); }, 35,
         Registration::Rested},
        // The sphere's update holds the fire command back in the tick it ends.
        {"the tick that ends the last popping sphere",
         [](RestTest& test) {
             animations.add(new PoppingSphere(3, 0, 3));
             // Only the clock moves here. The watched tick adds 101 ms, which makes 501, just past
             // the 500 ms a popping sphere lasts. The list is then empty, but the launcher is not
             // yet free, so one more tick is needed.
             test.advance(400);
         },
         101, Registration::Untouched},
        {"a shot in flight",
         [](RestTest&) {
             // A tick with an empty list arms the launcher; without it the space key would add no
             // shot.
             onIdle();
             onKeyboard(SPACE, 0, 0);
         },
         16, Registration::Untouched},
        {"spheres next to the deadline", [](RestTest&) { putInDanger(); }, 16, Registration::Untouched},
        // Only the light is restored; the tick after it would do nothing.
        {"the tick in which the danger ends",
         [](RestTest&) {
             putInDanger();
             // Lets a tick see the danger first, so that the watched tick has a warning light to
             // put back. Setting the cell to -1 then empties it.
             onIdle();
             game.playfield->setCell(4, 5, 4, -1);
         },
         16, Registration::Rested},
        {"15 shots since the last advance", [](RestTest&) { game.shotsSinceDrop = 15; }, 16,
         Registration::Rested},
        {"16 shots: the shake begins", [](RestTest&) { game.shotsSinceDrop = 16; }, 16,
         Registration::Untouched},
        {"19 shots: the last shake", [](RestTest&) { game.shotsSinceDrop = 19; }, 16,
         Registration::Untouched},
        // The advance may bring the block into danger; its warning starts with the next tick.
        {"the twentieth shot lands and the wall advances",
         [](RestTest& test) {
             test.clearLattice(); // the shot lands alone in layer 0 and bursts nothing
             // The shot fired below makes it 20. The single 2000 ms tick carries it all the way:
             // at 0.015 per ms from -5 it would be at 25, well past layer 0 at about 12.4.
             game.shotsSinceDrop = 19;
             onIdle();
             onKeyboard(SPACE, 0, 0);
         },
         2000, Registration::Untouched},
        {"a landing shot finds a sphere in the deadline layer",
         [](RestTest& test) {
             test.clearLattice();
             // Layer 7 is the last of the eight. The tick that lands the shot does not rest
             // itself; after a defeat it is the following tick that does.
             game.playfield->setCell(0, 7, 0, 2);
             onIdle();
             onKeyboard(SPACE, 0, 0);
         },
         2000, Registration::Untouched},
        {"the list empties in the tick that wins",
         [](RestTest& test) {
             auto* probe = new ProbeAnimation(&animations, "winner", test.log);
             probe->finishedResult = true;
             // Sets the victory in the middle of the tick, while the probe is asked whether it is
             // finished. The list ends up empty, which in play could mean rest, but a won game
             // must keep ticking.
             probe->onIsFinished = [] { game.won = true; };
             animations.add(probe);
         },
         16, Registration::Untouched},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test body, so the game is torn down and built again by hand; the
        // framework's own SetUp and TearDown enclose the loop and keep the calls paired.
        TearDown();
        SetUp();
        c.prepare(*this);
        // A preparation that ended the game would test the end scene's rules instead of those of
        // play.
        ASSERT_FALSE(game.won || game.lost);
        tick(c.tickMillis);
        EXPECT_TRUE(registrationWas(c.expected));
    }
}

TEST_F(RestTest, ATickThatWouldChangeNothingFollowsEveryRestingTick) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"the opening block", [] {}},
        {"after a glide", [] { onSpecialKey(GLUT_KEY_UP, 0, 0); }},
        {"after the danger ended",
         [] {
             putInDanger();
             onIdle();
             game.playfield->setCell(4, 5, 4, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.prepare();
        // Ticks until the pacer rests, three times at most so that a pacer that never rests cannot
        // hang the test. Each tick notes the flag anew, so the assertion below judges the last
        // one.
        for (int i = 0; i < 3 && framePacer.state().ticking; ++i) {
            tick(40);
        }
        ASSERT_TRUE(registrationWas(Registration::Rested));
        GameState before = game;
        // Calls the handler although the ticks are off, five seconds later, to show that the tick
        // left out would have changed none of the compared values.
        tick(5000);
        EXPECT_TRUE(animations.items.empty());
        EXPECT_EQ(game.readyToFire, before.readyToFire);
        EXPECT_EQ(game.dangerLit, before.dangerLit);
        EXPECT_EQ(game.shotsSinceDrop, before.shotsSinceDrop);
        EXPECT_EQ(game.launcherX, before.launcherX);
        EXPECT_EQ(game.launcherZ, before.launcherZ);
        EXPECT_FALSE(game.won || game.lost);
    }
}

struct EndCase {
    const char* name;
    bool won;
    bool lost;
    bool firstEndTick;
    Registration expected;
};

TEST_F(RestTest, AfterADefeatTheTicksStayOffAndAfterAVictoryTheyRunOn) {
    const EndCase cases[] = {
        {"the first tick after a defeat", false, true, true, Registration::Rested},
        {"a later tick after a defeat", false, true, false, Registration::Rested},
        {"the first tick after a victory", true, false, true, Registration::Untouched},
        {"a later tick after a victory", true, false, false, Registration::Untouched},
        // The red light is set, and the victory's shower runs from the next tick.
        {"the first tick after both", true, true, true, Registration::Untouched},
        {"a later tick after both", true, true, false, Registration::Untouched},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        onSpecialKey(GLUT_KEY_LEFT, 0, 0); // a glide left running when the game ends
        game.won = c.won;
        game.lost = c.lost;
        // Separates the first tick of the end scene from later ones; both must give the same
        // result.
        game.endScenePending = c.firstEndTick;
        tick(16);
        EXPECT_TRUE(registrationWas(c.expected));
    }
}

// The special flag picks the handler, because the two key ranges overlap: GLUT_KEY_LEFT is 100,
// which is also the character 'd'.
struct KeyCase {
    const char* name;
    bool special;
    int key;
    bool readyToFire;
    bool startsSomething;
};

TEST_F(RestTest, EveryKeyThatAddsAnAnimationStartsTheTicksAgainAndNoOtherKeyDoes) {
    const KeyCase cases[] = {
        {"w", false, 'w', true, true},
        {"s", false, 's', true, true},
        {"a", false, 'a', true, true},
        {"d", false, 'd', true, true},
        {"space, armed", false, SPACE, true, true},
        {"space, not armed", false, SPACE, false, false},
        {"W", false, 'W', true, false},
        {"x", false, 'x', true, false},
        {"left", true, GLUT_KEY_LEFT, true, true},
        {"right", true, GLUT_KEY_RIGHT, true, true},
        {"up", true, GLUT_KEY_UP, true, true},
        {"down", true, GLUT_KEY_DOWN, true, true},
        {"page up", true, GLUT_KEY_PAGE_UP, true, false},
        {"F1", true, GLUT_KEY_F1, true, false},
    };
    for (bool over : {false, true}) {
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (over ? " after the defeat" : " in play"));
            TearDown();
            SetUp();
            // Brings the ticks to rest, since Woken can only be seen from there. It comes before
            // readyToFire is set because a tick with an empty list arms the launcher.
            tick(16);
            ASSERT_TRUE(registrationWas(Registration::Rested));
            game.readyToFire = c.readyToFire;
            game.lost = over;
            // The tick above noted the flag as running. Without a new note, a key that does
            // nothing would read as Rested.
            watch();
            if (c.special) {
                onSpecialKey(c.key, 0, 0);
            } else {
                onKeyboard(static_cast<unsigned char>(c.key), 0, 0);
            }
            bool starts = c.startsSomething && !over;
            EXPECT_EQ(animations.items.size(), starts ? 1u : 0u);
            EXPECT_TRUE(registrationWas(starts ? Registration::Woken : Registration::Untouched));
        }
    }
}

} // namespace
