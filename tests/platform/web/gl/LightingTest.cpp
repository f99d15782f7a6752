/*
 * Compares the lighting of the web build's fixed-function GL with Mesa's for the same calls. Small
 * helpers set the light, the materials, the camera and single triangles of known facing, and each
 * case combines them so that one rule of GL lighting decides the colours. The order of calls
 * matters throughout: a light's position is transformed by the model view current when it is
 * given, so whether a case places the light before or after the camera decides what it tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SameCalls.h"
#include "app/LightColors.h"
#include "playfield/SphereColors.h"

namespace {

// The game's light 0 is given under the identity model view: (1, 3, 4, 0.8) is a point light at
// (1.25, 3.75, 5), behind and above the eye.
const float LIGHT_POSITION[4] = {1.0f, 3.0f, 4.0f, 0.8f};
// A sphere's list (colour 0), the box's walls and the stripe.
const float* const SPHERE_DIFFUSE = SPHERE_COLORS[0];
const float BOX_BACK_SPECULAR[4] = {1.0f, 0.0f, 0.0f, 0.5f};
const float BOX_DIFFUSE[4] = {0.0f, 1.0f, 0.0f, 0.5f};
const float BOX_BACK_SHININESS[1] = {3.0f};
const float STRIPE_DIFFUSE[4] = {1.0f, 0.0f, 0.0f, 0.5f};

// Called under the identity, this fixes the light relative to the eye, and a camera set afterwards
// does not move it. Called after lookAt, it places the light in the scene.
template <class Gl> void gameLight(Gl& gl, const float* position = LIGHT_POSITION) {
    gl.light(GL_LIGHT0, GL_AMBIENT, LIGHT_AMBIENT);
    gl.light(GL_LIGHT0, GL_DIFFUSE, PLAIN_LIGHT_DIFFUSE);
    gl.light(GL_LIGHT0, GL_POSITION, position);
    gl.setCapability(GL_LIGHT0, true);
    gl.setCapability(GL_LIGHTING, true);
    gl.setCapability(GL_NORMALIZE, true);
}

struct Point {
    float x, y, z;
};

template <class Gl> void triangle(Gl& gl, Point normal, Point a, Point b, Point c) {
    gl.begin(GL_TRIANGLES);
    gl.normal(normal.x, normal.y, normal.z);
    for (Point p : {a, b, c}) {
        gl.vertex(p.x, p.y, p.z);
    }
    gl.end();
}

// Counter-clockwise on the screen, so front-facing, in eye space: just beyond the near plane, so
// close to the light that the direction toward it turns across the triangle, and far away.
template <class Gl> void nearTriangle(Gl& gl, Point normal) {
    triangle(gl, normal, {-0.3f, -0.2f, -1.5f}, {0.3f, -0.2f, -1.6f}, {0.0f, 0.25f, -1.4f});
}
// The corners of nearTriangle with the last two swapped: the same place on the screen, but
// clockwise and so a back face.
template <class Gl> void nearTriangleTurned(Gl& gl, Point normal) {
    triangle(gl, normal, {-0.3f, -0.2f, -1.5f}, {0.0f, 0.25f, -1.4f}, {0.3f, -0.2f, -1.6f});
}
template <class Gl> void farTriangle(Gl& gl, Point normal) {
    triangle(gl, normal, {-20.0f, -15.0f, -90.0f}, {25.0f, -15.0f, -95.0f}, {0.0f, 20.0f, -85.0f});
}

// The game's play camera at rest, and the box's transformation for the starting ceiling.
template <class Gl> void insideTheBox(Gl& gl) {
    // The eye stands at (0, -8, 0) and looks along positive y with z up.
    gl.lookAt(0.0, -8.0, 0.0, 0.0, -7.0, 0.0, 0.0, 0.0, 1.0);
    // The box's centre lies at y = -2.569, so its 32 units of length reach from -18.569 to 13.431,
    // with the eye inside.
    gl.translate(0.0f, 12.431f - 16.0f + 1.0f, 0.0f);
    gl.scale(17.0f, 32.0f, 14.701f);
}

// A piece of the box's left wall, x = -0.5 in the box's unit frame, whose outward normal points
// away from the camera inside.
template <class Gl> void leftWall(Gl& gl, bool seenFromInside) {
    Point a{-0.5f, 0.4f, -0.3f}, b{-0.5f, 0.48f, -0.3f}, c{-0.5f, 0.44f, 0.3f};
    // The outward normal is the same both ways and only the winding differs. In the order a, c, b
    // the wall is counter-clockwise from outside, so the camera inside sees its back, lit with the
    // normal turned inward. In the order a, b, c it sees a front face whose normal points away
    // from it.
    if (seenFromInside) {
        triangle(gl, {-1.0f, 0.0f, 0.0f}, a, c, b);
    } else {
        triangle(gl, {-1.0f, 0.0f, 0.0f}, a, b, c);
    }
}

// Only the back gets specular and shininess, while the diffuse colour goes to both faces. A face
// lit with the wrong side's material therefore differs in its highlight.
template <class Gl> void boxMaterial(Gl& gl) {
    gl.material(GL_BACK, GL_SPECULAR, BOX_BACK_SPECULAR);
    gl.material(GL_FRONT_AND_BACK, GL_DIFFUSE, BOX_DIFFUSE);
    gl.material(GL_BACK, GL_SHININESS, BOX_BACK_SHININESS);
}

std::vector<SameCalls> cases() {
    return {
        sameCalls("FrontNearTheLight",
                  [](auto& gl) {
                      gameLight(gl);
                      gl.material(GL_FRONT, GL_DIFFUSE, SPHERE_DIFFUSE);
                      nearTriangle(gl, {0.2f, 0.3f, 1.0f});
                  }),
        sameCalls("FrontFarFromTheLight",
                  [](auto& gl) {
                      gameLight(gl);
                      gl.material(GL_FRONT, GL_DIFFUSE, SPHERE_DIFFUSE);
                      farTriangle(gl, {-0.1f, 0.05f, 1.0f});
                  }),
        sameCalls("FrontTurnedFromTheLightHasOnlyAmbient",
                  [](auto& gl) {
                      gameLight(gl);
                      // The normal is the reverse of the direction in which the light lies, so the
                      // diffuse term would be negative and has to be clamped to zero.
                      nearTriangle(gl, {-1.0f, -3.0f, -4.0f});
                  }),
        sameCalls("BackFaceWithoutTwoSidesIsLitAsTheFront",
                  [](auto& gl) {
                      gameLight(gl);
                      boxMaterial(gl);
                      // Replaces the box's green on the front only. The back keeps it, so taking
                      // the back material by mistake would show.
                      gl.material(GL_FRONT, GL_DIFFUSE, SPHERE_DIFFUSE);
                      nearTriangleTurned(gl, {0.0f, 0.0f, 1.0f});
                  }),
        sameCalls("BackFaceTwoSidedTakesTheBackMaterialAndTurnedNormal",
                  [](auto& gl) {
                      gameLight(gl);
                      boxMaterial(gl);
                      gl.lightModel(GL_LIGHT_MODEL_TWO_SIDE, 1);
                      // The normal points away from the eye. Two-sided lighting turns it to (-0.1,
                      // 0.2, 1) for the back face, toward the light; unturned, it would get no
                      // diffuse light.
                      nearTriangleTurned(gl, {0.1f, -0.2f, -1.0f});
                      farTriangle(gl, {0.0f, 0.0f, -1.0f});
                  }),
        sameCalls("FrontFaceTwoSidedKeepsTheFrontMaterial",
                  [](auto& gl) {
                      gameLight(gl);
                      boxMaterial(gl);
                      gl.lightModel(GL_LIGHT_MODEL_TWO_SIDE, 1);
                      nearTriangle(gl, {0.1f, 0.2f, 1.0f});
                  }),
        sameCalls("BoxWallSeenFromInside",
                  [](auto& gl) {
                      gameLight(gl);
                      gl.lightModel(GL_LIGHT_MODEL_TWO_SIDE, 1);
                      // Comes after the light, which thus keeps its place relative to the eye, and
                      // before the wall, which is given in the box's unit frame.
                      insideTheBox(gl);
                      boxMaterial(gl);
                      leftWall(gl, true);
                      leftWall(gl, false);
                  }),
        sameCalls("NormalizedUnderAScaledModelView",
                  [](auto& gl) {
                      gameLight(gl);
                      // Normals go through the inverse of the scale: (0.3, 0.3, 1) becomes (0.1,
                      // 0.6, 1), about 1.17 long, and is then brought to length 1. Scaling it like
                      // a vertex would tilt it the other way.
                      gl.scale(3.0f, 0.5f, 1.0f);
                      gl.material(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, SPHERE_DIFFUSE);
                      triangle(gl, {0.3f, 0.3f, 1.0f}, {-0.1f, -0.4f, -1.5f}, {0.1f, -0.4f, -1.6f},
                               {0.0f, 0.5f, -1.4f});
                  }),
        sameCalls("NotNormalizedUnderAScaledModelView",
                  [](auto& gl) {
                      gameLight(gl);
                      // The length of the normal now counts. Under the scale of 0.5, (0.1, 0.2,
                      // 0.4) doubles to (0.2, 0.4, 0.8), about 0.92 long.
                      gl.setCapability(GL_NORMALIZE, false);
                      gl.scale(0.5f, 0.5f, 0.5f);
                      triangle(gl, {0.1f, 0.2f, 0.4f}, {-0.6f, -0.4f, -3.0f}, {0.6f, -0.4f, -3.2f},
                               {0.0f, 0.5f, -2.8f});
                      // Scales multiply, so the model view now enlarges by 2 and the same normal
                      // shrinks to (0.05, 0.1, 0.2), about 0.23 long. The second triangle has to
                      // come out darker, though it lies about as deep as the first.
                      gl.scale(4.0f, 4.0f, 4.0f);
                      triangle(gl, {0.1f, 0.2f, 0.4f}, {-0.1f, -0.1f, -0.75f}, {0.1f, -0.1f, -0.8f},
                               {0.0f, 0.12f, -0.7f});
                  }),
        sameCalls("MarkerUnderTheDefeatLight",
                  [](auto& gl) {
                      gameLight(gl);
                      // Changes only the diffuse colour; the light's ambient part and position
                      // stay as gameLight set them.
                      gl.light(GL_LIGHT0, GL_DIFFUSE, DEFEAT_DIFFUSE);
                      // Shrinks the corners to a depth of about -1.5 and makes the normal ten
                      // times as long, which GL_NORMALIZE has to undo.
                      gl.scale(0.1f, 0.1f, 0.1f);
                      gl.material(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, SPHERE_DIFFUSE);
                      triangle(gl, {0.0f, 0.6f, 1.0f}, {-3.0f, -2.0f, -15.0f}, {3.0f, -2.0f, -16.0f},
                               {0.0f, 2.5f, -14.0f});
                  }),
        sameCalls("DirectionalLightAndSpecularFront",
                  [](auto& gl) {
                      // A w of 0 makes the light directional: the direction toward it is the same
                      // at each vertex, however near the triangle is.
                      const float direction[4] = {1.0f, 3.0f, 4.0f, 0.0f};
                      gameLight(gl, direction);
                      const float diffuse[4] = {0.3f, 0.2f, 0.1f, 1.0f};
                      const float specular[4] = {0.2f, 0.1f, 0.3f, 1.0f};
                      const float shininess[1] = {12.5f};
                      gl.material(GL_FRONT, GL_DIFFUSE, diffuse);
                      gl.material(GL_FRONT, GL_SPECULAR, specular);
                      gl.material(GL_FRONT, GL_SHININESS, shininess);
                      nearTriangle(gl, {0.2f, 0.3f, 1.0f});
                  }),
        sameCalls("LightPlacedUnderACameraWithEmissionAndShininessZero",
                  [](auto& gl) {
                      // The camera comes before the light here, so the light's position is carried
                      // into eye space by it.
                      gl.lookAt(1.0, -6.0, 2.0, 0.5, 0.0, 0.0, 0.0, 0.0, 1.0);
                      const float position[4] = {2.0f, -1.0f, 3.0f, 1.0f};
                      gameLight(gl, position);
                      const float emission[4] = {0.1f, 0.05f, 0.0f, 1.0f};
                      const float specular[4] = {0.3f, 0.3f, 0.3f, 1.0f};
                      // Anything to the power of 0 is 1, so the specular colour is added in full
                      // wherever the light reaches the face, whatever the angle of the highlight.
                      const float shininess[1] = {0.0f};
                      gl.material(GL_FRONT_AND_BACK, GL_EMISSION, emission);
                      gl.material(GL_FRONT, GL_SPECULAR, specular);
                      gl.material(GL_FRONT, GL_SHININESS, shininess);
                      triangle(gl, {0.0f, -1.0f, 0.2f}, {-1.0f, 0.0f, -1.0f}, {1.0f, 0.5f, -1.0f},
                               {0.0f, 0.2f, 1.0f});
                  }),
        sameCalls("StripeQuadsWithTheirMaterialInsideBegin",
                  [](auto& gl) {
                      gameLight(gl);
                      gl.lookAt(0.0, -30.0, 0.0, 0.0, -29.0, 0.0, 0.0, 0.0, 1.0);
                      gl.begin(GL_QUADS);
                      // GL allows material changes between begin and end; this one has to hold for
                      // the vertices of both quads.
                      gl.material(GL_FRONT_AND_BACK, GL_DIFFUSE, STRIPE_DIFFUSE);
                      gl.normal(1.0f, 0.0f, 0.0f);
                      gl.vertex(-8.49f, 2.633f, 7.35f);
                      gl.vertex(-8.49f, 1.633f, 7.35f);
                      gl.vertex(-8.49f, 1.633f, -7.35f);
                      gl.vertex(-8.49f, 2.633f, -7.35f);
                      // The normal is taken with each vertex, so the first four keep (1, 0, 0) and
                      // only the second quad gets this one.
                      gl.normal(0.0f, -1.0f, 0.0f);
                      gl.vertex(8.49f, 2.633f, -7.30f);
                      gl.vertex(8.49f, 1.633f, -7.30f);
                      gl.vertex(-8.49f, 1.633f, -7.30f);
                      gl.vertex(-8.49f, 2.633f, -7.30f);
                      gl.end();
                  }),
        sameCalls("UnlitTakesTheCurrentColour",
                  [](auto& gl) {
                      // Lighting is never enabled in this case, so the colour has to come through
                      // unchanged and the normal to play no part.
                      gl.color(0.25f, 0.5f, 0.75f, 1.0f);
                      nearTriangle(gl, {0.0f, 0.0f, 1.0f});
                  }),
    };
}

TEST(Lighting, LitColoursAreMesasForTheSameCalls) {
    expectSameFeedbackForEach(cases());
}

} // namespace
