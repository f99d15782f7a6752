#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MesaGl.h"
#include "platform/web/gl/FixedFunctionGl.h"
#include "support/Feedback.h"

// How near the subset's drawing must come to Mesa's. Window coordinates come from float matrices
// over a 640-pixel window, where a float step is 6e-5 pixels: four steps, for sums taken in
// another order. Both light in single precision by GL 1.1's equations, in orders that may differ:
// about eight float steps of 1.0, the brightest colour (a colour level is 1/255, some 30000 steps).
const double SAME_PIXELS = 2.5e-4;
const double SAME_COLOR = 1e-6;

// One sequence of GL calls, written once as a generic lambda and run on Mesa and on the subset.
struct SameCalls {
    std::string name;
    std::function<void(MesaGl&)> onMesa;
    std::function<void(FixedFunctionGl&)> onSubset;
};

template <class Calls> SameCalls sameCalls(std::string name, Calls calls) {
    return SameCalls{std::move(name), calls, calls};
}

// Both matrices after the calls, which start from identities: model view, then projection.
struct Matrices {
    float modelview[16];
    float projection[16];
};
Matrices mesaMatrices(const SameCalls& calls);
Matrices subsetMatrices(const SameCalls& calls);

// What each one hands the rasteriser for the calls, under the game's window and projection (a
// 640 x 480 viewport, the frustum of the game's start) and an identity model view, with every
// other state at GL's initial value: Mesa's from its feedback mode, the subset's from its batch.
// Mesa's state is restored afterwards.
Feedback mesaFeedback(const SameCalls& calls);
Feedback subsetFeedback(const SameCalls& calls);

// What Mesa draws for the calls, under the same view, into a cleared window: RGBA bytes, row by
// row from the bottom. Mesa's state is restored afterwards.
std::vector<unsigned char> mesaPixels(const SameCalls& calls);

// For each sequence, Mesa drew something and the subset drew the same, as below.
void expectSameFeedbackForEach(const std::vector<SameCalls>& cases);

// Both gave the same polygons, vertex for vertex, in window coordinates within the pixels and
// with colour components within the tolerance.
void expectSameFeedback(const Feedback& mesa, const Feedback& subset, double pixels, double color);
