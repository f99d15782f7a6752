#pragma once

// A vertex after transformation and lighting: its clip coordinates and the colours it has on a
// front-facing and on a back-facing polygon (the same unless two-sided lighting is on). RGBA
// in 0..1.
struct LitVertex {
    float clip[4];
    float front[4];
    float back[4];
};
