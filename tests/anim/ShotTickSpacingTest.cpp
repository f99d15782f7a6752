// A shot flies the same path and leaves the same board however far apart the idle ticks come.
// The reference flies each shot by the plain rule of one position per tick, at ticks 1 ms apart,
// where that rule passes through every millisecond of the flight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "anim/AnimationList.h"
#include "anim/FallingSphere.h"
#include "anim/PoppingSphere.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "support/GameFixture.h"
#include "time/GameClock.h"

namespace {

const int MATCH_DELAY_MILLIS = 300;
const int LONGEST_GAME_MILLIS = 10000; // far beyond the longest flight and its wait

struct Aim {
    float launcherX;
    float launcherZ;
    float yaw;   // degrees
    float pitch; // degrees
};
// The aim's limits in every corner, launchers at the glides' limits, and shots that bounce off
// one wall or both on their way.
const Aim AIMS[] = {
    {0.0f, 0.0f, 0.0f, 0.0f},    {0.0f, 0.0f, 45.0f, 40.0f},    {0.0f, 0.0f, -45.0f, -40.0f},
    {5.5f, 4.0f, 45.0f, -40.0f}, {-5.5f, -4.0f, -45.0f, 40.0f}, {5.5f, -4.0f, 45.0f, 0.0f},
    {-5.5f, 4.0f, 0.0f, 40.0f},  {2.5f, -1.5f, 30.0f, -20.0f},  {-3.75f, 2.0f, -12.5f, 7.5f},
    {1.0f, 3.5f, 20.0f, -35.0f}, {-1.0f, -2.0f, -35.0f, 25.0f}, {4.0f, 0.5f, -5.0f, -3.0f},
};
const int COLORS[] = {0, 3, 6};
// Seeds colouring the opening block.
const unsigned int BOARD_SEEDS[] = {7, 1999, 20240601};

// Milliseconds between ticks, repeated in turn. None starts with a tick in the millisecond of
// the firing: like the reference, all first fly millisecond 1 (a shot launched beyond a wall
// bounces in its first tick, and a tick at millisecond 0 would start its next segment there).
struct Spacing {
    const char* name;
    std::vector<int> millis;
};
const Spacing COARSER_SPACINGS[] = {
    {"1 ms", {1}},       {"16 ms", {16}},
    {"50 ms", {50}},     {"450 ms", {450}},
    {"2000 ms", {2000}}, {"irregular", {3, 0, 1, 7, 0, 130, 450, 16, 0, 2, 999, 61, 2000, 5}},
};

bool operator==(const Point3& a, const Point3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

struct Effect {
    bool popping; // a popping sphere, else a falling one
    int color;
    Point3 center;

    bool operator==(const Effect&) const = default;
};

// All a shot leaves behind once it is done.
struct Outcome {
    std::vector<int> board; // every cell, in the lattice's filling order
    bool burst;
    int burstAt;       // the millisecond its wait began, when it burst
    Point3 attachedAt; // where it stopped
    bool won;
    std::vector<Effect> effects; // newest first

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    out << (outcome.burst ? "burst at " : "no burst ") << outcome.burstAt << ", stopped at ("
        << outcome.attachedAt.x << ", " << outcome.attachedAt.y << ", " << outcome.attachedAt.z << "), "
        << outcome.effects.size() << " effects, board";
    for (int color : outcome.board) {
        out << ' ' << color;
    }
    return out;
}

// One tick by the rule of one position per tick: the shot is put where its segment takes it at
// the present millisecond and tested there only.
void tickAtOnePosition(Shot& shot) {
    Playfield& field = *game.playfield;
    int now = game.clock->elapsedMillis();
    if (shot.matched) {
        if (GameClock::ageMillis(now, shot.startMillis) > MATCH_DELAY_MILLIS) {
            field.dropLoose(animations);
            game.won = field.isCleared();
            shot.landed = true;
        }
        return;
    }
    Point3 backLayer{};
    field.cellCenter(0, 0, 0, backLayer);
    int t = GameClock::ageMillis(now, shot.startMillis);
    shot.position.x = shot.origin.x + t * shot.direction.x * 0.015;
    shot.position.y = shot.origin.y + t * shot.direction.y * 0.015;
    shot.position.z = shot.origin.z + t * shot.direction.z * 0.015;
    if (shot.position.x <= -7.5 || shot.position.x >= 7.5) {
        shot.direction.x = -shot.direction.x;
        shot.position.x = shot.position.x < 0 ? -7.49 : 7.49;
        shot.startMillis = now;
        shot.origin = shot.position;
    }
    if (shot.position.z <= -6.35 || shot.position.z >= 6.35) {
        shot.direction.z = -shot.direction.z;
        shot.position.z = shot.position.z < 0 ? -6.34 : 6.34;
        shot.startMillis = now;
        shot.origin = shot.position;
    }
    shot.lastStepMillis = now; // the millisecond at which a contact attaches
    if (shot.collideAndAttach() || shot.position.y < backLayer.y) {
        return;
    }
    CellIndex cell{};
    field.nearestCell(shot.position, cell);
    field.setCell(cell.col, cell.layer, cell.row, shot.color);
    if (field.popMatches(animations, cell.col, cell.layer, cell.row)) {
        shot.matched = true;
        shot.startMillis = now;
    } else {
        shot.landed = true;
    }
}

class ShotTickSpacingTest : public GameFixture {
  protected:
    // The opening block, coloured from the seed in the order in which the game fills it.
    void setBoard(unsigned int seed) {
        Playfield& field = *game.playfield;
        clearLattice();
        std::srand(seed);
        for (int layer = 0; layer < 3; ++layer) {
            for (int row = layer; row < field.rows - layer; ++row) {
                for (int col = layer; col < field.cols - layer; ++col) {
                    field.setCell(col, layer, row, std::rand() % 7);
                }
            }
        }
    }

    // Fires from the aim on the seed's board and ticks at the spacing until the shot is done.
    template <typename Tick>
    Outcome fly(const Aim& aim, int color, unsigned int seed, const std::vector<int>& spacing, Tick tick) {
        deleteAnimations();
        setBoard(seed);
        time.counter = 0;
        game.won = false;
        game.launcherX = aim.launcherX;
        game.launcherZ = aim.launcherZ;
        game.aimYaw = aim.yaw;
        game.aimPitch = aim.pitch;
        Shot shot(&animations, color);
        Outcome outcome{};
        for (size_t i = 0; !shot.landed && time.counter < LONGEST_GAME_MILLIS; ++i) {
            bool flying = !shot.matched;
            advance(spacing[i % spacing.size()]);
            tick(shot);
            if (flying && (shot.matched || shot.landed)) {
                outcome.attachedAt = shot.position;
                outcome.burst = shot.matched;
                outcome.burstAt = shot.matched ? shot.startMillis : -1;
            }
        }
        EXPECT_TRUE(shot.landed) << "the shot is not done after " << LONGEST_GAME_MILLIS << " ms";
        Playfield& field = *game.playfield;
        for (int layer = 0; layer < field.layers; ++layer) {
            for (int row = 0; row < field.rows; ++row) {
                for (int col = 0; col < field.cols; ++col) {
                    outcome.board.push_back(field.cellAt(col, layer, row));
                }
            }
        }
        outcome.won = game.won;
        for (Animation* animation : animations.items) {
            if (auto* popping = dynamic_cast<PoppingSphere*>(animation)) {
                outcome.effects.push_back({true, popping->color, popping->center});
            } else if (auto* falling = dynamic_cast<FallingSphere*>(animation)) {
                outcome.effects.push_back({false, falling->color, falling->center});
            }
        }
        return outcome;
    }

    Outcome flyAtOnePositionPerTick(const Aim& aim, int color, unsigned int seed,
                                    const std::vector<int>& spacing) {
        return fly(aim, color, seed, spacing, tickAtOnePosition);
    }

    Outcome flyByUpdate(const Aim& aim, int color, unsigned int seed, const std::vector<int>& spacing) {
        return fly(aim, color, seed, spacing, [](Shot& shot) {
            bool waiting = shot.matched;
            EXPECT_EQ(shot.update(), !waiting) << "true in every flying tick, false while waiting";
        });
    }
};

} // namespace

TEST_F(ShotTickSpacingTest, EveryShotLeavesTheSameBoardAndEffectsWhateverTheTickSpacing) {
    int bursts = 0;
    for (unsigned int seed : BOARD_SEEDS) {
        for (int color : COLORS) {
            for (const Aim& aim : AIMS) {
                SCOPED_TRACE(::testing::Message()
                             << "board " << seed << ", colour " << color << ", launcher (" << aim.launcherX
                             << ", " << aim.launcherZ << "), aim (" << aim.yaw << ", " << aim.pitch << ")");
                Outcome reference = flyAtOnePositionPerTick(aim, color, seed, {1});
                bursts += reference.burst ? 1 : 0;
                for (const Spacing& spacing : COARSER_SPACINGS) {
                    SCOPED_TRACE(spacing.name);
                    EXPECT_EQ(flyByUpdate(aim, color, seed, spacing.millis), reference);
                }
            }
        }
    }
    EXPECT_GT(bursts, 0) << "the table should hold bursts and their drops";
}

// The table above would not tell much if coarse ticks could not go wrong: at one position per
// tick, shots far apart in time pass through spheres and land elsewhere.
TEST_F(ShotTickSpacingTest, OnePositionPerTickLandsElsewhereAtCoarseTicks) {
    struct Case {
        int millis;
        int atLeastElsewhere; // of the 108 flights, leaving another board than at 1 ms
    };
    // As measured on this table: the rule gives the same every run.
    const Case cases[] = {{16, 24}, {50, 42}, {450, 103}, {2000, 107}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.millis << " ms apart");
        int elsewhere = 0;
        for (unsigned int seed : BOARD_SEEDS) {
            for (int color : COLORS) {
                for (const Aim& aim : AIMS) {
                    Outcome fine = flyAtOnePositionPerTick(aim, color, seed, {1});
                    Outcome coarse = flyAtOnePositionPerTick(aim, color, seed, {c.millis});
                    elsewhere += coarse.board != fine.board ? 1 : 0;
                }
            }
        }
        EXPECT_GE(elsewhere, c.atLeastElsewhere);
    }
}
