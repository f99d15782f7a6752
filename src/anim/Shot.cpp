#include "anim/Shot.h"

#include <algorithm>
#include <cmath>

#include "anim/AnimationList.h"
#include "anim/EffectSupport.h"
#include "app/GameState.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "time/GameClock.h"

namespace {

const double LAUNCH_DISTANCE = 3.0; // from the launcher along the aim
const double LAUNCH_Y = -5.0;
const double SPEED_PER_MILLI = 0.015;
const int MATCH_DELAY_MILLIS = 300; // between a burst and the drop of loose spheres
const double CONTACT_DISTANCE = 2.0;

// Side walls: a shot reaching the wall is put back just inside it, moving away.
// The limits lie one radius inside the box's walls, at x = +-8.5 and z = +-7.35 for 8 x 8 x 8.
const double WALL_X = 7.5;
const double INSIDE_WALL_X = 7.49;
const double WALL_Z = 6.35;
const double INSIDE_WALL_Z = 6.34;

// True when the coordinate reached a wall; it then reflects the direction's component.
bool bounce(double& coordinate, double& directionComponent, double wall, double insideWall) {
    if (coordinate > -wall && coordinate < wall) {
        return false;
    }
    directionComponent = -directionComponent;
    coordinate = coordinate < 0 ? -insideWall : insideWall;
    return true;
}

} // namespace

Shot::Shot(AnimationList* owner, int color)
    : Animation(owner), color(color), landed(false), matched(false), origin{}, direction{}, position{},
      lastStepMillis(startMillis) {
    direction.x = std::sin(game.aimYaw * DEGREES_TO_RADIANS);
    direction.z = std::sin(game.aimPitch * DEGREES_TO_RADIANS);
    direction.y = std::sqrt(1 - direction.x * direction.x - direction.z * direction.z);
    origin = Point3{game.launcherX + LAUNCH_DISTANCE * direction.x, LAUNCH_Y,
                    game.launcherZ + LAUNCH_DISTANCE * direction.z};
    position = origin;
}

bool Shot::update() {
    int now = game.clock->elapsedMillis();
    if (matched) {
        if (GameClock::ageMillis(now, startMillis) > MATCH_DELAY_MILLIS) {
            game.playfield->dropLoose(*owner);
            game.won = game.playfield->isCleared();
            landed = true;
        }
        return false;
    }

    // Read every tick: the back wall may have advanced since the last one.
    Point3 backLayer{};
    game.playfield->cellCenter(0, 0, 0, backLayer);

    // Every millisecond since the last step is flown, so that ticks far apart cannot carry the
    // shot through the block. A tick in the same millisecond, or one that finds the clock stepped
    // back, flies the present millisecond once.
    int steps = std::max(GameClock::ageMillis(now, lastStepMillis), 1);
    for (int left = steps - 1; left >= 0; --left) {
        lastStepMillis = GameClock::ageMillis(now, left); // now - left, wrapping with the clock
        if (flyStep(backLayer.y)) {
            break;
        }
    }
    return true;
}

bool Shot::flyStep(double backLayerY) {
    int t = GameClock::ageMillis(lastStepMillis, startMillis);
    position.x = origin.x + t * direction.x * SPEED_PER_MILLI;
    position.y = origin.y + t * direction.y * SPEED_PER_MILLI;
    position.z = origin.z + t * direction.z * SPEED_PER_MILLI;
    // A bounce starts a new straight segment from the wall.
    if (bounce(position.x, direction.x, WALL_X, INSIDE_WALL_X)) {
        startMillis = lastStepMillis;
        origin = position;
    }
    if (bounce(position.z, direction.z, WALL_Z, INSIDE_WALL_Z)) {
        startMillis = lastStepMillis;
        origin = position;
    }

    if (collideAndAttach()) {
        return true;
    }
    if (position.y < backLayerY) {
        return false;
    }
    CellIndex cell{};
    game.playfield->nearestCell(position, cell);
    attachTo(cell.col, cell.layer, cell.row, lastStepMillis);
    return true;
}

bool Shot::collideAndAttach() {
    CellIndex nearest{};
    game.playfield->nearestCell(position, nearest);
    CellIndex around[Playfield::NEIGHBOUR_COUNT];
    Playfield::neighbours(nearest.col, nearest.layer, nearest.row, around);
    for (const CellIndex& cell : around) {
        if (touchesSphere(cell.col, cell.layer, cell.row)) {
            // The shot takes the nearest cell, not the one it touched.
            attachTo(nearest.col, nearest.layer, nearest.row, lastStepMillis);
            return true;
        }
    }
    return false;
}

// The cell is written whether or not it is empty: a sphere already there takes the shot's colour.
void Shot::attachTo(int col, int layer, int row, int attachedAt) {
    game.playfield->setCell(col, layer, row, color);
    if (game.playfield->popMatches(*owner, col, layer, row)) {
        matched = true;
        startMillis = attachedAt;
    } else {
        landed = true;
    }
}

bool Shot::touchesSphere(int col, int layer, int row) const {
    Point3 center{};
    if (!game.playfield->cellCenter(col, layer, row, center)) {
        return false;
    }
    if (game.playfield->cellAt(col, layer, row) == EMPTY_CELL) {
        return false;
    }
    double dx = position.x - center.x;
    double dy = position.y - center.y;
    double dz = position.z - center.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= CONTACT_DISTANCE;
}

bool Shot::isFinished() {
    game.lost = game.playfield->isOverrun();
    if (landed) {
        ++game.shotsSinceDrop;
        return true;
    }
    game.readyToFire = false;
    return false;
}

void Shot::draw() {
    drawEffectSphere(color, position);
}
