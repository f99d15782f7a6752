#pragma once

// A world position or a direction, in sphere radii: x across the opening (right positive),
// y from the player toward the back wall, z up.
struct Point3 {
    double x;
    double y;
    double z;
};
