#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "anim/AnimationList.h"
#include "anim/FallingSphere.h"
#include "anim/PoppingSphere.h"
#include "anim/Shot.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "support/Feedback.h"
#include "support/GameFixture.h"
#include "support/ListedAnimations.h"
#include "time/GameClock.h"

namespace {

const double DEGREES = 0.01745328888888889; // radians per degree, as the game rounds it
const double SPEED = 0.015;                 // units per ms
const int TICK = 16;                        // ms between the idle ticks these tests make

// The cell a shot fired straight ahead from the launcher's start reaches in layer 0, and two
// spheres beside it, out of the shot's way, that make a group of three with it.
const CellIndex TARGET{3, 0, 3};
const CellIndex PARTNERS[] = {{2, 0, 3}, {1, 0, 3}};
// In front of the outer partner and touching nothing else: it hangs only through the group.
const CellIndex ISLAND{1, 1, 3};
// Far from everything else in layer 0.
const CellIndex ANCHOR{7, 0, 7};
// With the launcher at (0, 0) and the aim straight ahead, the first millisecond at which
// -5 + 0.015 t is no longer below layer 0's height 7 * 1.633 + 1 = 12.431 (t = 1162.07), and
// the 16 ms tick that flies it.
const int BACK_LAYER_MILLIS = 1163;
const int BACK_LAYER_TICK = 1168;

// A coordinate from which a travel of the given length ends exactly on the target, in double
// arithmetic.
double startReaching(double target, double travel) {
    double start = target - travel;
    while (start + travel < target) {
        start = std::nextafter(start, std::numeric_limits<double>::infinity());
    }
    while (start + travel > target) {
        start = std::nextafter(start, -std::numeric_limits<double>::infinity());
    }
    return start;
}

class ShotTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        clearLattice();
    }

    Playfield& field() { return *game.playfield; }

    // A shot of the colour fired now, from the launcher's present place and aim.
    static std::unique_ptr<Shot> fire(int color) { return std::make_unique<Shot>(&animations, color); }

    Point3 centre(const CellIndex& cell) {
        Point3 point{};
        EXPECT_TRUE(field().cellCenter(cell.col, cell.layer, cell.row, point));
        return point;
    }

    double backLayerHeight() { return centre({0, 0, 0}).y; }

    void put(const CellIndex& cell, int color) { field().setCell(cell.col, cell.layer, cell.row, color); }
    int colourAt(const CellIndex& cell) { return field().cellAt(cell.col, cell.layer, cell.row); }

    int countSpheres() {
        int count = 0;
        for (int layer = 0; layer < field().layers; ++layer) {
            for (int row = 0; row < field().rows; ++row) {
                for (int col = 0; col < field().cols; ++col) {
                    count += field().cellAt(col, layer, row) != -1 ? 1 : 0;
                }
            }
        }
        return count;
    }

    // Flies the shot in idle-tick steps until it attaches; every tick, that of the attachment
    // included, asks for a redraw. Gives the time of the tick of the attachment.
    int flyUntilAttached(Shot& shot, int tickMillis = TICK) {
        for (int tick = 0; tick < 5000; ++tick) {
            advance(tickMillis);
            int now = game.clock->elapsedMillis();
            EXPECT_TRUE(shot.update()) << "at " << now;
            if (shot.landed || shot.matched) {
                return now;
            }
            EXPECT_LT(shot.position.y, backLayerHeight()) << "still flying at " << now;
        }
        ADD_FAILURE() << "the shot never attached";
        return -1;
    }
};

} // namespace

TEST_F(ShotTest, StartsThreeUnitsAlongTheAimAtYMinusFiveWhateverTheAim) {
    struct Case {
        float launcherX;
        float launcherZ;
        float yaw;
        float pitch;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},      {2.5f, -1.5f, 30.0f, -20.0f}, {-5.5f, 4.0f, 45.0f, 40.0f},
        {5.5f, -4.0f, -45.0f, -40.0f}, {1.25f, 0.75f, -12.5f, 7.5f},
    };
    advance(1234);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << ", pitch " << c.pitch);
        game.launcherX = c.launcherX;
        game.launcherZ = c.launcherZ;
        game.aimYaw = c.yaw;
        game.aimPitch = c.pitch;
        double x = std::sin(c.yaw * DEGREES);
        double z = std::sin(c.pitch * DEGREES);

        std::unique_ptr<Shot> shot = fire(4);

        EXPECT_EQ(shot->color, 4);
        EXPECT_FALSE(shot->landed);
        EXPECT_FALSE(shot->matched);
        EXPECT_EQ(shot->startMillis, 1234);
        EXPECT_EQ(shot->owner, &animations);
        EXPECT_DOUBLE_EQ(shot->direction.x, x);
        EXPECT_DOUBLE_EQ(shot->direction.y, std::sqrt(1 - x * x - z * z));
        EXPECT_DOUBLE_EQ(shot->direction.z, z);
        EXPECT_DOUBLE_EQ(shot->origin.x, c.launcherX + 3 * x);
        EXPECT_EQ(shot->origin.y, -5.0);
        EXPECT_DOUBLE_EQ(shot->origin.z, c.launcherZ + 3 * z);
        EXPECT_EQ(shot->position.x, shot->origin.x);
        EXPECT_EQ(shot->position.y, shot->origin.y);
        EXPECT_EQ(shot->position.z, shot->origin.z);
    }
}

TEST_F(ShotTest, IsDrawnAtItsStartBeforeItsFirstUpdateThenWhereItFlew) {
    game.launcherX = 2.5f;
    game.launcherZ = -1.5f;
    game.aimYaw = 20.0f;
    game.aimPitch = -10.0f;
    std::unique_ptr<Shot> shot = fire(3);
    for (int age : {0, 200}) {
        SCOPED_TRACE(::testing::Message() << "age " << age);
        if (age > 0) {
            advance(age);
            ASSERT_TRUE(shot->update());
            ASSERT_FALSE(shot->landed || shot->matched);
        }
        DrawnSphere drawn = captureDrawnSphere(*shot);

        Point3 expected = age == 0 ? shot->origin : shot->position;
        ASSERT_GT(drawn.vertexCount, 0);
        // Feedback hands window coordinates back as floats: good to about 1e-5 units here.
        expectPointNear(drawn.center, expected, 1e-4);
        EXPECT_TRUE(drawn.modelViewKept);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(drawn.diffuse[i], SPHERE_COLORS[3][i]) << "its colour's display list";
        }
    }
}

TEST_F(ShotTest, FliesStraightAlongYAtFifteenThousandthsPerMillisecondAtAimZero) {
    game.launcherX = 1.5f;
    game.launcherZ = -2.25f;
    std::unique_ptr<Shot> shot = fire(0);
    for (int at : {16, 100, 250, 1000}) {
        SCOPED_TRACE(::testing::Message() << "at " << at);
        advanceTo(at);
        EXPECT_TRUE(shot->update());
        EXPECT_EQ(shot->position.x, 1.5);
        EXPECT_EQ(shot->position.y, -5.0 + at * SPEED);
        EXPECT_EQ(shot->position.z, -2.25);
        EXPECT_FALSE(shot->landed || shot->matched);
    }
}

TEST_F(ShotTest, BouncesOffASideWallOnlyOnceItReachesIt) {
    enum Axis { X, Z };
    struct Case {
        Axis axis;
        double reached; // the coordinate at the tick
        bool bounces;
        double after; // the coordinate the tick leaves
    };
    const Case cases[] = {
        {X, 7.5, true, 7.49},     {X, -7.5, true, -7.49},   {X, 7.505, true, 7.49},  {X, 7.49, false, 7.49},
        {X, -7.49, false, -7.49}, {Z, 6.35, true, 6.34},    {Z, -6.35, true, -6.34}, {Z, -6.355, true, -6.34},
        {Z, 6.34, false, 6.34},   {Z, -6.34, false, -6.34},
    };
    // 64 ms at half speed along the axis: a travel of 32 * 0.015, exact whatever the order of
    // the products, so the tick lands precisely on the coordinate wanted. A millisecond before,
    // 0.0075 short of it, the shot is still inside every wall: beyond 7.505 it would have
    // bounced at an earlier millisecond of the tick.
    const int age = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.axis == X ? "x " : "z ") << c.reached);
        deleteAnimations();
        time.counter = 0;
        double toward = c.reached > 0 ? 0.5 : -0.5;
        std::unique_ptr<Shot> shot = fire(0);
        double& along = c.axis == X ? shot->position.x : shot->position.z;
        double& originAlong = c.axis == X ? shot->origin.x : shot->origin.z;
        double& directionAlong = c.axis == X ? shot->direction.x : shot->direction.z;
        shot->direction = {0.0, 0.8, 0.0};
        directionAlong = toward;
        originAlong = startReaching(c.reached, age * toward * SPEED);
        Point3 start = shot->origin;

        advance(age);
        EXPECT_TRUE(shot->update());

        EXPECT_EQ(along, c.after);
        if (c.bounces) {
            EXPECT_EQ(directionAlong, -toward);
            EXPECT_EQ(shot->startMillis, age);
            EXPECT_EQ(shot->origin.x, shot->position.x);
            EXPECT_EQ(shot->origin.y, shot->position.y);
            EXPECT_EQ(shot->origin.z, shot->position.z);
            // The next tick goes on from the wall, along the reflected direction.
            advance(32);
            EXPECT_TRUE(shot->update());
            EXPECT_DOUBLE_EQ(along, c.after - 32 * toward * SPEED);
        } else {
            EXPECT_EQ(directionAlong, toward);
            EXPECT_EQ(shot->startMillis, 0);
            EXPECT_EQ(shot->origin.x, start.x);
            EXPECT_EQ(shot->origin.z, start.z);
        }
        EXPECT_FALSE(shot->landed || shot->matched);
    }
}

TEST_F(ShotTest, BouncesOffBothWallsInOneTick) {
    std::unique_ptr<Shot> shot = fire(0);
    shot->direction = {0.5, 0.7, -0.5};
    shot->origin.x = startReaching(7.5, 64 * 0.5 * SPEED);
    shot->origin.z = startReaching(-6.35, 64 * -0.5 * SPEED);

    advance(64);
    EXPECT_TRUE(shot->update());

    EXPECT_EQ(shot->position.x, 7.49);
    EXPECT_EQ(shot->position.z, -6.34);
    EXPECT_EQ(shot->direction.x, -0.5);
    EXPECT_EQ(shot->direction.y, 0.7);
    EXPECT_EQ(shot->direction.z, 0.5);
    EXPECT_EQ(shot->origin.x, 7.49);
    EXPECT_EQ(shot->origin.y, shot->position.y);
    EXPECT_EQ(shot->origin.z, -6.34);
    EXPECT_EQ(shot->startMillis, 64);
}

// One tick 450 ms after the firing: the shot reaches the walls at 64 ms, within the tick, and
// bounces there, exactly as ticks 1 ms apart take it.
TEST_F(ShotTest, BouncesOffEachWallAndBothAtOnceAtTheMillisecondItReachesThemWithinALongTick) {
    struct Case {
        const char* name;
        double towardX; // direction components, half the speed toward the wall
        double towardZ;
    };
    const Case cases[] = {
        {"right wall", 0.5, 0.0},
        {"left wall", -0.5, 0.0},
        {"top wall", 0.0, 0.5},
        {"bottom wall", 0.0, -0.5},
        {"right and bottom walls", 0.5, -0.5},
    };
    const int bounceAt = 64;
    const int tickAt = 450;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteAnimations();
        time.counter = 0;
        auto aimAtWalls = [&c](Shot& shot) {
            shot.direction = {c.towardX, 0.7, c.towardZ};
            if (c.towardX != 0.0) {
                shot.origin.x = startReaching(c.towardX > 0 ? 7.5 : -7.5, bounceAt * c.towardX * SPEED);
            }
            if (c.towardZ != 0.0) {
                shot.origin.z = startReaching(c.towardZ > 0 ? 6.35 : -6.35, bounceAt * c.towardZ * SPEED);
            }
        };
        std::unique_ptr<Shot> inSteps = fire(0);
        std::unique_ptr<Shot> inOneTick = fire(0);
        aimAtWalls(*inSteps);
        aimAtWalls(*inOneTick);
        for (int at = 1; at <= tickAt; ++at) {
            advanceTo(at);
            ASSERT_TRUE(inSteps->update());
        }

        ASSERT_TRUE(inOneTick->update());

        EXPECT_EQ(inOneTick->startMillis, bounceAt) << "the segment restarts at the bounce";
        EXPECT_EQ(inOneTick->origin.x, c.towardX > 0 ? 7.49 : c.towardX < 0 ? -7.49 : inSteps->origin.x);
        EXPECT_EQ(inOneTick->origin.z, c.towardZ > 0 ? 6.34 : c.towardZ < 0 ? -6.34 : inSteps->origin.z);
        EXPECT_EQ(inOneTick->direction.x, -c.towardX);
        EXPECT_EQ(inOneTick->direction.z, -c.towardZ);
        EXPECT_EQ(inOneTick->startMillis, inSteps->startMillis);
        for (Point3 Shot::*point : {&Shot::origin, &Shot::direction, &Shot::position}) {
            EXPECT_EQ((inOneTick.get()->*point).x, (inSteps.get()->*point).x);
            EXPECT_EQ((inOneTick.get()->*point).y, (inSteps.get()->*point).y);
            EXPECT_EQ((inOneTick.get()->*point).z, (inSteps.get()->*point).z);
        }
        EXPECT_FALSE(inOneTick->landed || inOneTick->matched);
    }
}

// The shot arrives at layer 0's height at 64 ms, 2 from a sphere of a group of its colour; the
// tick comes long after. It attaches by contact there and then, and waits from that millisecond.
TEST_F(ShotTest, ContactInTheMillisecondOfReachingLayerZeroWinsWithinALongTick) {
    for (const CellIndex& partner : PARTNERS) {
        put(partner, 0);
    }
    const int reachAt = 64;
    const Point3 target = centre(TARGET);
    std::unique_ptr<Shot> shot = fire(0);
    shot->direction = {0.0, 1.0, 0.0};
    shot->origin = {target.x, startReaching(target.y, reachAt * 1.0 * SPEED), target.z};
    ASSERT_EQ(target.y, backLayerHeight());

    advanceTo(450);
    EXPECT_TRUE(shot->update());

    EXPECT_TRUE(shot->matched);
    EXPECT_FALSE(shot->landed);
    EXPECT_EQ(shot->startMillis, reachAt);
    EXPECT_EQ(shot->position.y, target.y) << "it stops where it attached";
    EXPECT_EQ(countSpheres(), 0);
    EXPECT_EQ(countOf<PoppingSphere>(), 3);

    advance(1); // 387 ms after the attachment, though 1 ms after the tick that found it
    EXPECT_FALSE(shot->update());
    EXPECT_TRUE(shot->landed);
}

// The shot is put down by its segment's origin and updated at age 0, so that its position is
// exactly the point chosen.
TEST_F(ShotTest, ContactCountsAtExactlyTwoRadii) {
    const CellIndex sphere{3, 3, 3};
    const CellIndex beside{4, 3, 3}; // the cell the shot's centre lies in
    put(sphere, 1);
    Point3 at = centre(sphere);
    at.x += 2.0; // exact: the centre's x is a half integer
    ASSERT_EQ(distance(at, centre(sphere)), 2.0);
    // The first point along x whose distance is computed as more than 2.
    Point3 beyond = at;
    while (distance(beyond, centre(sphere)) <= 2.0) {
        beyond.x = std::nextafter(beyond.x, 10.0);
    }
    struct Case {
        const char* name;
        double x;
        bool touches;
    };
    const Case cases[] = {
        {"exactly 2 away", at.x, true},
        {"just over 2 away", beyond.x, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(beside, -1);
        std::unique_ptr<Shot> shot = fire(2);
        shot->origin = {c.x, at.y, at.z};
        shot->position = shot->origin;
        EXPECT_EQ(shot->touchesSphere(sphere.col, sphere.layer, sphere.row), c.touches);

        EXPECT_TRUE(shot->update());

        EXPECT_EQ(shot->landed, c.touches);
        EXPECT_EQ(colourAt(beside), c.touches ? 2 : -1);
        EXPECT_EQ(colourAt(sphere), 1);
    }
}

TEST_F(ShotTest, TouchesOnlyASphereInsideTheLattice) {
    std::unique_ptr<Shot> shot = fire(0);
    shot->position = centre({4, 3, 3});
    EXPECT_FALSE(shot->touchesSphere(4, 3, 3)) << "an empty cell, though the shot sits on its centre";
    EXPECT_FALSE(shot->touchesSphere(-1, 3, 3));
    EXPECT_FALSE(shot->touchesSphere(4, 8, 3));
    put({4, 3, 3}, 0);
    EXPECT_TRUE(shot->touchesSphere(4, 3, 3));
}

// Attaching twice in one tick would write the emptied cell again after the burst, and end the
// wait before it began.
TEST_F(ShotTest, ContactWinsOverTheBackLayerInTheSameTick) {
    for (const CellIndex& partner : PARTNERS) {
        put(partner, 0);
    }
    std::unique_ptr<Shot> shot = fire(0);
    shot->origin = centre(TARGET); // layer 0's height itself, 2 from the first partner
    ASSERT_EQ(distance(shot->origin, centre(PARTNERS[0])), 2.0);

    EXPECT_TRUE(shot->update());

    EXPECT_TRUE(shot->matched);
    EXPECT_FALSE(shot->landed);
    EXPECT_EQ(colourAt(TARGET), -1);
    EXPECT_EQ(countSpheres(), 0);
    EXPECT_EQ(countOf<PoppingSphere>(), 3);
}

TEST_F(ShotTest, AttachesToTheNearestCellNotTheTouchedOneAndOverwritesIt) {
    const CellIndex touched{3, 3, 3};
    const CellIndex nearest{4, 3, 3};
    struct Case {
        const char* name;
        int nearestBefore;
    };
    const Case cases[] = {{"nearest cell empty", -1}, {"nearest cell holding a sphere", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLattice();
        put(touched, 1);
        put(nearest, c.nearestBefore);
        std::unique_ptr<Shot> shot = fire(2);
        shot->origin = centre(nearest);

        EXPECT_TRUE(shot->update());

        EXPECT_TRUE(shot->landed);
        EXPECT_EQ(colourAt(nearest), 2);
        EXPECT_EQ(colourAt(touched), 1);
        EXPECT_EQ(countSpheres(), 2);
        EXPECT_TRUE(animations.items.empty());
    }
}

TEST_F(ShotTest, AttachesAtTheBackLayerOnceNoLongerBelowItsHeight) {
    struct Case {
        const char* name;
        double y;
        bool attaches;
    };
    const double height = backLayerHeight();
    const Case cases[] = {
        {"at the height", height, true},
        {"just below it", std::nextafter(height, 0.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLattice();
        std::unique_ptr<Shot> shot = fire(6);
        Point3 at = centre(TARGET);
        shot->origin = {at.x, c.y, at.z};

        EXPECT_TRUE(shot->update());

        EXPECT_EQ(shot->landed, c.attaches);
        EXPECT_EQ(colourAt(TARGET), c.attaches ? 6 : -1);
        EXPECT_EQ(countSpheres(), c.attaches ? 1 : 0);
    }
}

TEST_F(ShotTest, FlightToTheBackLayerAttachesThereWithOrWithoutABurst) {
    struct Case {
        const char* name;
        bool partners;
    };
    const Case cases[] = {{"alone", false}, {"completing a group", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteAnimations();
        clearLattice();
        time.counter = 0;
        if (c.partners) {
            for (const CellIndex& partner : PARTNERS) {
                put(partner, 0);
            }
        }
        std::unique_ptr<Shot> shot = fire(0);

        ASSERT_EQ(flyUntilAttached(*shot), BACK_LAYER_TICK);

        CellIndex reached{};
        field().nearestCell(shot->position, reached);
        ASSERT_EQ(reached.col, TARGET.col);
        ASSERT_EQ(reached.layer, TARGET.layer);
        ASSERT_EQ(reached.row, TARGET.row);
        EXPECT_EQ(shot->matched, c.partners);
        EXPECT_EQ(shot->landed, !c.partners);
        EXPECT_EQ(colourAt(TARGET), c.partners ? -1 : 0);
        EXPECT_EQ(countSpheres(), c.partners ? 0 : 1);
        EXPECT_EQ(countOf<PoppingSphere>(), c.partners ? 3 : 0);
        if (c.partners) {
            EXPECT_EQ(shot->startMillis, BACK_LAYER_MILLIS) << "the wait starts at the attachment";
        }
    }
}

TEST_F(ShotTest, WaitsThreeHundredMillisecondsAfterABurstThenDropsAndDecidesVictory) {
    struct Case {
        const char* name;
        bool island;
        bool anchor;
        bool won;
    };
    const Case cases[] = {
        {"island and anchor", true, true, false},
        {"island alone", true, false, true},
        {"nothing left after the burst", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteAnimations();
        clearLattice();
        time.counter = 0;
        game.won = false;
        game.shotsSinceDrop = 0;
        for (const CellIndex& partner : PARTNERS) {
            put(partner, 0);
        }
        if (c.island) {
            put(ISLAND, 5);
        }
        if (c.anchor) {
            put(ANCHOR, 6);
        }
        std::unique_ptr<Shot> shot = fire(0);
        // Ticks 1 ms apart, so that the wait can be looked at from its first millisecond on.
        int attached = flyUntilAttached(*shot, 1);
        ASSERT_TRUE(shot->matched);
        ASSERT_EQ(shot->startMillis, attached);

        for (int wait : {1, 150, 300}) {
            SCOPED_TRACE(::testing::Message() << "waited " << wait);
            advance(attached + wait - game.clock->elapsedMillis());
            game.readyToFire = true;
            EXPECT_FALSE(shot->update());
            EXPECT_FALSE(shot->landed);
            EXPECT_FALSE(shot->isFinished());
            EXPECT_FALSE(game.readyToFire);
            EXPECT_EQ(colourAt(ISLAND), c.island ? 5 : -1);
            EXPECT_EQ(countOf<FallingSphere>(), 0);
            EXPECT_FALSE(game.won);
        }

        advance(1);
        EXPECT_FALSE(shot->update());

        EXPECT_TRUE(shot->landed);
        EXPECT_EQ(colourAt(ISLAND), -1);
        EXPECT_EQ(countOf<FallingSphere>(), c.island ? 1 : 0);
        EXPECT_EQ(colourAt(ANCHOR), c.anchor ? 6 : -1);
        EXPECT_EQ(game.won, c.won);
        EXPECT_EQ(game.shotsSinceDrop, 0);
        EXPECT_TRUE(shot->isFinished());
        EXPECT_EQ(game.shotsSinceDrop, 1);
    }
}

TEST_F(ShotTest, IsFinishedRefreshesLostOnEveryCallAndCountsOnlyALandedShot) {
    struct Case {
        const char* name;
        bool landed;
        bool matched;
        bool overrun;
    };
    const Case cases[] = {
        {"flying, clear of the deadline", false, false, false},
        {"flying, overrun", false, false, true},
        {"waiting, overrun", false, true, true},
        {"landed, clear of the deadline", true, false, false},
        {"landed after a wait, overrun", true, true, true},
    };
    const CellIndex inDeadlineLayer{2, 7, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLattice();
        put({4, 0, 4}, 3);
        put(inDeadlineLayer, c.overrun ? 1 : -1);
        std::unique_ptr<Shot> shot = fire(0);
        shot->landed = c.landed;
        shot->matched = c.matched;
        game.lost = !c.overrun;
        game.readyToFire = true;
        game.shotsSinceDrop = 5;

        EXPECT_EQ(shot->isFinished(), c.landed);
        EXPECT_EQ(game.lost, c.overrun);
        EXPECT_EQ(game.shotsSinceDrop, c.landed ? 6 : 5);
        EXPECT_EQ(game.readyToFire, c.landed);

        if (!c.landed) {
            put(inDeadlineLayer, c.overrun ? -1 : 1);
            game.readyToFire = true;
            EXPECT_FALSE(shot->isFinished());
            EXPECT_EQ(game.lost, !c.overrun) << "the second call";
            EXPECT_EQ(game.shotsSinceDrop, 5);
            EXPECT_FALSE(game.readyToFire);
        }
    }
}

// At 1100 ms a shot straight ahead is at y 11.5: short of layer 0 at 12.431, past it once the
// back wall has advanced to 10.798.
TEST_F(ShotTest, ReadsTheHeightOfLayerZeroAnewEveryTick) {
    for (bool advanced : {false, true}) { // the advance last: nothing puts the deadline back
        SCOPED_TRACE(advanced ? "back wall advanced during the flight" : "back wall in place");
        deleteAnimations();
        clearLattice();
        time.counter = 0;
        std::unique_ptr<Shot> shot = fire(3);
        advance(500);
        ASSERT_TRUE(shot->update());
        ASSERT_FALSE(shot->landed);
        if (advanced) {
            field().lowerCeiling();
        }

        advance(600);
        EXPECT_TRUE(shot->update());

        EXPECT_EQ(shot->landed, advanced);
        EXPECT_EQ(colourAt(TARGET), advanced ? 3 : -1);
        EXPECT_EQ(countSpheres(), advanced ? 1 : 0);
    }
}
