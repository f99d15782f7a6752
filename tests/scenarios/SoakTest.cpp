// Many whole games of seeded random input through the real callbacks, on the controlled clock
// and in the real GL context, with the game's promises checked after every event.
//
//   PELLORIA_SOAK_EVENTS=N   how many events, 1 to 1000000000 (default below)
//   PELLORIA_SOAK_SEED=S     the seed of the event stream, 0 to 4294967295 (default below)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include <GL/freeglut.h>

#include "anim/Animation.h"
#include "anim/AnimationList.h"
#include "anim/Shot.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "app/IdleTick.h"
#include "app/KeyCommands.h"
#include "playfield/Playfield.h"
#include "support/GameFixture.h"
#include "support/ListedAnimations.h"
#include "support/WholeNumberSetting.h"
#include "time/GameClock.h"

namespace {

const uint32_t DEFAULT_SEED = 20240611;
const long DEFAULT_EVENT_COUNT = 300000;
const long MAX_EVENT_COUNT = 1000000000; // about two days

const unsigned char KEY_ESCAPE = 27; // ends the process by design: never sent here

// How long a game lasts at most, and how long its end phase is played before the next game.
const long MAX_EVENTS_PER_GAME = 60000;
const int EVENTS_AFTER_END = 400;

// Every effect and motion is gone by the first tick past its end: a celebration sphere, the
// longest lived, falls below -12 after 1300 ms.
const int LONGEST_EFFECT_MILLIS = 1300;
const int MATCH_DELAY_MILLIS = 300;

// The slowest shot flies at the aim's limits from y -5 to the back layer at its starting
// height; it has attached by the first tick at least this long after it was fired.
int longestFlightMillis(float startCeilingY) {
    double sideways = std::sin(45.0 * DEGREES_TO_RADIANS);
    double upward = std::sin(40.0 * DEGREES_TO_RADIANS);
    double forward = std::sqrt(1 - sideways * sideways - upward * upward) * 0.015;
    return static_cast<int>(std::ceil((startCeilingY + 5.0) / forward)) + 1; // + 1: truncated ages
}

enum class EventKind { Idle, Key, SpecialKey, Frame, Reshape, Pump };

struct Event {
    EventKind kind;
    int a; // idle: ms advanced; keys: the code; reshape: width
    int b; // reshape: height
};

std::string describe(const Event& event) {
    std::ostringstream text;
    switch (event.kind) {
    case EventKind::Idle:
        text << "idle tick after " << event.a << " ms";
        break;
    case EventKind::Key:
        text << "key " << event.a;
        break;
    case EventKind::SpecialKey:
        text << "special key " << event.a;
        break;
    case EventKind::Frame:
        text << "frame";
        break;
    case EventKind::Reshape:
        text << "reshape to " << event.a << " x " << event.b;
        break;
    case EventKind::Pump:
        text << "GLUT event pump";
        break;
    }
    return text.str();
}

// What the checks compare against: the state just before the event.
struct Before {
    bool won;
    bool lost;
    bool readyToFire;
    bool endScenePending;
    int currentColor;
    int nextColor;
    size_t animationCount;
    int shotCount;
};

class SoakTest : public GameFixture {
  protected:
    // The window's size and projection back as the other tests expect them.
    void TearDown() override {
        onReshape(640, 480);
        GameFixture::TearDown();
    }

    uint32_t pick(uint32_t count) { return static_cast<uint32_t>(stream()) % count; }

    // A fresh game: the state torn down and built again. The playfield drew its block from the
    // time, so it is drawn again from the stream, the same cells in the same order, and the first
    // two colours after it, as initScene does. Every other game starts from a thin block of one
    // colour instead, so that random play clears it now and then.
    void startGame() {
        if (games > 0) {
            GameFixture::TearDown();
            GameFixture::SetUp();
        }
        ++games;
        eventsInGame = 0;
        eventsAfterEnd = 0;
        std::srand(static_cast<unsigned int>(stream()));
        Playfield& playfield = *game.playfield;
        if (games % 2 == 1) {
            for (int layer = 0; layer < playfield.layers; ++layer) {
                for (int row = 0; row < playfield.rows; ++row) {
                    for (int col = 0; col < playfield.cols; ++col) {
                        if (playfield.cellAt(col, layer, row) != -1) {
                            playfield.setCell(col, layer, row, std::rand() % 7);
                        }
                    }
                }
            }
        } else {
            clearLattice();
            int color = static_cast<int>(pick(7));
            int centerCol = 2 + static_cast<int>(pick(4));
            int centerRow = 2 + static_cast<int>(pick(4));
            for (int placed = 0; placed < 4; ++placed) {
                playfield.setCell(centerCol - 1 + static_cast<int>(pick(3)), 0,
                                  centerRow - 1 + static_cast<int>(pick(3)), color);
            }
        }
        game.currentColor = playfield.randomPresentColor();
        game.nextColor = playfield.randomPresentColor();
        flightLimit = longestFlightMillis(game.playfield->ceilingY);
        shotFiredAt = 0;
        attachedBy = 0;
        tracingShot = false;
        pastFlightLimit = false;
    }

    // Biased toward firing and aiming so that games end, with every kind of input mixed in.
    Event nextEvent() {
        uint32_t roll = pick(1000);
        if (roll < 550) {
            return Event{EventKind::Idle, randomStep(), 0};
        }
        if (roll < 700) {
            return Event{EventKind::Key, ' ', 0};
        }
        if (roll < 800) {
            const char aimKeys[] = {'w', 'a', 's', 'd'};
            return Event{EventKind::Key, aimKeys[pick(4)], 0};
        }
        if (roll < 870) {
            return Event{EventKind::SpecialKey, GLUT_KEY_LEFT + static_cast<int>(pick(4)), 0};
        }
        if (roll < 920) {
            int key = static_cast<int>(pick(255));
            return Event{EventKind::Key, key >= KEY_ESCAPE ? key + 1 : key, 0};
        }
        if (roll < 950) {
            return Event{EventKind::SpecialKey, randomSpecialCode(), 0};
        }
        if (roll < 985) {
            return Event{EventKind::Frame, 0, 0};
        }
        if (roll < 995) {
            return randomReshape();
        }
        return Event{EventKind::Pump, 0, 0};
    }

    // From two ticks in one millisecond up to stalls of several seconds.
    int randomStep() {
        uint32_t roll = pick(100);
        if (roll < 15) {
            return 0;
        }
        if (roll < 75) {
            return 1 + static_cast<int>(pick(20));
        }
        if (roll < 92) {
            return 21 + static_cast<int>(pick(100));
        }
        if (roll < 98) {
            return 121 + static_cast<int>(pick(880));
        }
        return 1001 + static_cast<int>(pick(7000));
    }

    // GLUT's own codes, freeglut's extra ones, and codes nobody sends.
    int randomSpecialCode() {
        const int oddCodes[] = {0, -1, 13, 99, 104, 108, 109, 0x78, 0x7f, 1000, INT32_MAX, INT32_MIN};
        uint32_t roll = pick(3);
        if (roll == 0) {
            return 1 + static_cast<int>(pick(12)); // F1 to F12
        }
        if (roll == 1) {
            return 0x64 + static_cast<int>(pick(20)); // arrows, paging, and freeglut's modifiers
        }
        return oddCodes[pick(sizeof(oddCodes) / sizeof(oddCodes[0]))];
    }

    Event randomReshape() {
        const int oddSizes[][2] = {{0, 0}, {1, 10000}, {10000, 1}, {0, 480}, {640, 0}, {1, 1}};
        if (pick(3) == 0) {
            const int* size = oddSizes[pick(6)];
            return Event{EventKind::Reshape, size[0], size[1]};
        }
        return Event{EventKind::Reshape, static_cast<int>(pick(4001)), static_cast<int>(pick(4001))};
    }

    static Before observe() {
        return Before{game.won,          game.lost,      game.readyToFire,        game.endScenePending,
                      game.currentColor, game.nextColor, animations.items.size(), countOf<Shot>()};
    }

    void apply(const Event& event) {
        switch (event.kind) {
        case EventKind::Idle:
            advance(event.a);
            onIdle();
            break;
        case EventKind::Key:
            onKeyboard(static_cast<unsigned char>(event.a), static_cast<int>(pick(640)),
                       static_cast<int>(pick(480)));
            break;
        case EventKind::SpecialKey:
            onSpecialKey(event.a, 0, 0);
            break;
        case EventKind::Frame:
            onDisplay();
            break;
        case EventKind::Reshape:
            onReshape(event.a, event.b);
            break;
        case EventKind::Pump:
            glutMainLoopEvent(); // whatever redraw the game asked for reaches onDisplay
            break;
        }
    }

    // The first promise the event broke, or nothing.
    std::string brokenPromise(const Event& event, const Before& before) {
        const Playfield& playfield = *game.playfield;
        for (int layer = 0; layer < playfield.layers; ++layer) {
            for (int row = 0; row < playfield.rows; ++row) {
                for (int col = 0; col < playfield.cols; ++col) {
                    int color = playfield.colors[layer][row][col];
                    if (color < -1 || color > 6 || playfield.marks[layer][row][col] > 1) {
                        std::ostringstream text;
                        text << "cell (" << col << ", " << layer << ", " << row << ") holds " << color
                             << " with mark " << int{playfield.marks[layer][row][col]};
                        return text.str();
                    }
                }
            }
        }
        if (game.shotsSinceDrop < 0 || game.shotsSinceDrop > 19) {
            return "shotsSinceDrop is " + std::to_string(game.shotsSinceDrop);
        }
        if (!(game.launcherX >= -5.5f && game.launcherX <= 5.5f && game.launcherZ >= -4.0f &&
              game.launcherZ <= 4.0f)) {
            return "the launcher left its range";
        }
        if (!(game.aimYaw >= -45.0f && game.aimYaw <= 45.0f && game.aimPitch >= -40.0f &&
              game.aimPitch <= 40.0f)) {
            return "the aim left its range";
        }
        if (game.currentColor < 0 || game.currentColor > 6 || game.nextColor < 0 || game.nextColor > 6) {
            return "a colour outside 0..6";
        }
        if ((before.won && !game.won) || (before.lost && !game.lost)) {
            return "the game went back from its end to play";
        }
        int shots = countOf<Shot>();
        if (shots > 1) {
            return std::to_string(shots) + " unfinished shots";
        }
        if (animations.cursor != animations.items.end()) {
            return "a pass left the cursor inside the list";
        }
        if (event.kind == EventKind::Frame || event.kind == EventKind::Reshape) {
            if (glGetError() != GL_NO_ERROR) {
                return "a GL error";
            }
            double projection[16];
            glGetDoublev(GL_PROJECTION_MATRIX, projection);
            for (double entry : projection) {
                if (!std::isfinite(entry)) {
                    return "a projection entry is not finite";
                }
            }
        }
        bool inPlay = !before.won && !before.lost;
        bool key = event.kind == EventKind::Key || event.kind == EventKind::SpecialKey;
        if (key && !inPlay && animations.items.size() != before.animationCount) {
            return "a key acted after the game's end";
        }
        if (event.kind == EventKind::Key && event.a == ' ' && inPlay) {
            std::string problem = brokenFirePromise(before, shots);
            if (!problem.empty()) {
                return problem;
            }
        }
        if (event.kind == EventKind::Idle) {
            bool ranAnimations = inPlay || (before.won && !before.endScenePending);
            if (ranAnimations) {
                int now = game.clock->elapsedMillis();
                for (Animation* animation : animations.items) {
                    if (dynamic_cast<Shot*>(animation) == nullptr &&
                        GameClock::ageMillis(now, animation->startMillis) > LONGEST_EFFECT_MILLIS) {
                        return "an effect or motion outlived its end";
                    }
                }
            }
            if (inPlay) {
                return brokenShotPromise();
            }
        }
        return "";
    }

    std::string brokenFirePromise(const Before& before, int shots) {
        if (!before.readyToFire) {
            if (shots != before.shotCount || game.currentColor != before.currentColor ||
                game.nextColor != before.nextColor) {
                return "space fired while not ready";
            }
            return "";
        }
        Shot* shot = newestOf<Shot>();
        if (shots != 1 || before.shotCount != 0 || shot == nullptr) {
            return "space while ready did not fire exactly one shot";
        }
        if (shot->color != before.currentColor || game.currentColor != before.nextColor) {
            return "the colours did not move on with the shot";
        }
        tracingShot = true;
        shotFiredAt = game.clock->elapsedMillis();
        pastFlightLimit = false;
        return "";
    }

    // A shot has attached once its longest flight is over, and is gone once its wait is too.
    std::string brokenShotPromise() {
        Shot* shot = newestOf<Shot>();
        if (shot == nullptr) {
            tracingShot = false;
            return "";
        }
        if (!tracingShot) {
            return "a shot that was never fired";
        }
        int now = game.clock->elapsedMillis();
        if (!pastFlightLimit && GameClock::ageMillis(now, shotFiredAt) >= flightLimit) {
            if (!shot->matched) {
                return "a shot still flying " + std::to_string(GameClock::ageMillis(now, shotFiredAt)) +
                       " ms after it was fired";
            }
            pastFlightLimit = true;
            attachedBy = now;
        }
        if (pastFlightLimit && GameClock::ageMillis(now, attachedBy) > MATCH_DELAY_MILLIS) {
            return "a shot still waiting after its delay";
        }
        return "";
    }

    std::mt19937 stream;
    long games = 0;
    long eventsInGame = 0;
    int eventsAfterEnd = 0;
    int flightLimit = 0;
    bool tracingShot = false;
    int shotFiredAt = 0;
    bool pastFlightLimit = false;
    int attachedBy = 0;
};

TEST_F(SoakTest, RandomGamesKeepEveryPromiseOfTheGame) {
    auto seed = static_cast<uint32_t>(wholeNumberSetting("PELLORIA_SOAK_SEED", DEFAULT_SEED, 0, UINT32_MAX));
    auto eventCount = static_cast<long>(
        wholeNumberSetting("PELLORIA_SOAK_EVENTS", DEFAULT_EVENT_COUNT, 1, MAX_EVENT_COUNT));
    stream.seed(seed);
    long wins = 0;
    long losses = 0;
    long cutShort = 0;

    startGame();
    for (long index = 0; index < eventCount; ++index) {
        Event event = nextEvent();
        Before before = observe();
        apply(event);
        std::string problem = brokenPromise(event, before);
        ASSERT_EQ(problem, "") << "seed " << seed << ", game " << games << ", event " << index << " ("
                               << eventsInGame << " into the game): " << describe(event);

        ++eventsInGame;
        bool over = game.won || game.lost;
        if (over && eventsAfterEnd++ == 0) {
            wins += game.won ? 1 : 0;
            losses += game.lost ? 1 : 0;
        }
        bool lastEvent = index + 1 == eventCount;
        if (!lastEvent && (eventsAfterEnd > EVENTS_AFTER_END || eventsInGame >= MAX_EVENTS_PER_GAME)) {
            cutShort += over ? 0 : 1;
            startGame();
        }
    }
    if (eventCount >= DEFAULT_EVENT_COUNT) {
        EXPECT_GT(wins, 0) << "no game was won: the stream no longer reaches a victory";
        EXPECT_GT(losses, 0) << "no game was lost: the stream no longer reaches a defeat";
    }
    std::printf("soak: %ld events, %ld games, %ld won, %ld lost, %ld cut short (seed %u)\n", eventCount,
                games, wins, losses, cutShort, seed);
    std::fflush(stdout);
}

} // namespace
