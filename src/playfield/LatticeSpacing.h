#pragma once

// Hexagonal close packing of unit spheres, in the decimal constants the game's geometry is
// built on.
const double ROW_SPACING = 1.732;     // between rows of a layer, along z
const double LAYER_SPACING = 1.633;   // between layers, along y
const double ODD_LAYER_SHIFT = 0.577; // of odd layers, along z
