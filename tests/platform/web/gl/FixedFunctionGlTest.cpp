/*
 * Checks the fixed-function GL of the web build in three ways. Sequences of calls, written once as
 * generic lambdas so that they can run on more than one GL, are compared with Mesa by their
 * feedback or, where feedback is no guide, by their pixels. A recording target then shows when
 * gathered triangles are handed on and in which order against clears and other state. Death tests
 * pin down the message with which each unsupported call is refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SameCalls.h"

namespace {

const float LIGHT_POSITION[4] = {1.0f, 3.0f, 4.0f, 0.8f};
const float RED[4] = {1.0f, 0.2f, 0.2f, 0.5f};
const float BLUE[4] = {0.5f, 0.5f, 1.0f, 0.5f};

// The cases call this before they change the model view, so the light stays at (1.25, 3.75, 5) in
// eye space, its position divided by w = 0.8. GL_NORMALIZE lets them give normals of any length.
template <class Gl> void lit(Gl& gl) {
    gl.light(GL_LIGHT0, GL_POSITION, LIGHT_POSITION);
    gl.setCapability(GL_LIGHT0, true);
    gl.setCapability(GL_LIGHTING, true);
    gl.setCapability(GL_NORMALIZE, true);
}

// One triangle facing the eye, with whatever normal is current.
template <class Gl> void oneTriangle(Gl& gl) {
    gl.begin(GL_TRIANGLES);
    gl.vertex(-0.5f, -0.5f, -2.0f);
    gl.vertex(0.5f, -0.5f, -2.0f);
    gl.vertex(0.0f, 0.5f, -2.0f);
    gl.end();
}

// A band of a sphere's kind, as freeglut's solids draw it: shared vertices and their normals,
// indexed by strips of unsigned shorts.
struct Band {
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<unsigned short> strip;

    Band() {
        // Six columns from x = -1 to x = 1, each with a lower and an upper vertex, make 12
        // vertices. The depth follows x, from -3.7 at the sides to about -3.99 in the middle
        // columns, so that the normals and the lighting vary along the band.
        for (int i = 0; i < 6; ++i) {
            auto x = -1.0f + 0.4f * static_cast<float>(i);
            for (float y : {-0.5f, 0.5f}) {
                vertices.insert(vertices.end(), {x, y, -4.0f + 0.3f * x * x});
                normals.insert(normals.end(), {0.6f * x, y, 1.0f});
            }
        }
        // Taking the vertices in the order they were added zigzags between the lower and upper
        // edge, which is what a triangle strip needs: 12 indices give 10 triangles.
        for (unsigned short i = 0; i < 12; ++i) {
            strip.push_back(i);
        }
    }
};

// GL keeps only the pointers, so the band must outlive each draw that reads its arrays, and its
// vectors must not reallocate in between. That is why each case holds its own band as a local.
template <class Gl> void pointAt(Gl& gl, Band& band) {
    gl.enableClientState(GL_VERTEX_ARRAY, true);
    gl.enableClientState(GL_NORMAL_ARRAY, true);
    gl.vertexPointer(3, GL_FLOAT, 0, band.vertices.data());
    gl.normalPointer(GL_FLOAT, 0, band.normals.data());
}

std::vector<SameCalls> cases() {
    return {
        sameCalls("StripOfIndexedArrays",
                  [](auto& gl) {
                      Band band;
                      lit(gl);
                      pointAt(gl, band);
                      gl.drawElements(GL_TRIANGLE_STRIP, 12, GL_UNSIGNED_SHORT, band.strip.data());
                      // The same indices read from an offset and as separate triangles: entries 3
                      // to 8 give (3, 4, 5) and (6, 7, 8).
                      gl.drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, band.strip.data() + 3);
                  }),
        sameCalls("ArraysWithoutNormalsTakeTheCurrentNormal",
                  [](auto& gl) {
                      Band band;
                      lit(gl);
                      pointAt(gl, band);
                      // The normal pointer stays set and only its use is switched off, so the one
                      // normal given next has to hold for each vertex drawn.
                      gl.enableClientState(GL_NORMAL_ARRAY, false);
                      gl.normal(0.3f, -0.2f, 1.0f);
                      // Starts at vertex 2 and takes nine, vertices 2 to 10, for three triangles;
                      // a first vertex other than 0 shows whether the offset is honoured.
                      gl.drawArrays(GL_TRIANGLES, 2, 9);
                  }),
        sameCalls("ArraysInAListAreReadWhenItIsCompiled",
                  [](auto& gl) {
                      Band band;
                      lit(gl);
                      pointAt(gl, band);
                      // Two names are reserved in a row and only the second is compiled, so that
                      // the list is used under a name other than the first of its range. Deleting
                      // two from the first name on frees both.
                      unsigned list = gl.genLists(2);
                      gl.newList(list + 1, GL_COMPILE);
                      gl.material(GL_FRONT, GL_DIFFUSE, RED);
                      gl.drawElements(GL_TRIANGLE_STRIP, 12, GL_UNSIGNED_SHORT, band.strip.data());
                      gl.endList();
                      // Neither the new arrays nor the compile itself draw anything.
                      band.vertices.assign(band.vertices.size(), 0.0f);
                      // The vertices were zeroed in place and the array is now off, so a list that
                      // read them at the call would draw nothing visible.
                      gl.enableClientState(GL_VERTEX_ARRAY, false);
                      gl.callList(list + 1);
                      // The transformation is not part of the list: the second call must draw the
                      // same triangles under the model view current at that time, moved and turned
                      // by 20 degrees.
                      gl.translate(0.5f, 0.25f, -1.0f);
                      gl.rotate(20.0f, 0.0f, 0.0f, 1.0f);
                      gl.callList(list + 1);
                      gl.deleteLists(list, 2);
                  }),
        sameCalls("ListLeavesItsMaterialBehind",
                  [](auto& gl) {
                      lit(gl);
                      unsigned list = gl.genLists(1);
                      gl.newList(list, GL_COMPILE);
                      gl.material(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, BLUE);
                      gl.endList();
                      // Set at once, outside the list, and then overridden by the list's BLUE when
                      // it is called. The triangle after the list is therefore lit with BLUE; a
                      // list that restored the material would leave it RED.
                      gl.material(GL_FRONT, GL_DIFFUSE, RED);
                      gl.callList(list);
                      gl.normal(0.0f, 0.0f, 1.0f);
                      oneTriangle(gl);
                      gl.deleteLists(list, 1);
                  }),
        sameCalls("DeletedListDrawsNothing",
                  [](auto& gl) {
                      lit(gl);
                      unsigned list = gl.genLists(1);
                      gl.newList(list, GL_COMPILE);
                      oneTriangle(gl);
                      gl.endList();
                      gl.callList(list);
                      gl.deleteLists(list, 1);
                      // Only the call before the deletion draws. GL ignores a call of a list that
                      // does not exist, so the feedback holds one triangle and not two.
                      gl.callList(list);
                  }),
    };
}

TEST(FixedFunctionGl, DrawsOfArraysAndListsAreMesasForTheSameCalls) {
    expectSameFeedbackForEach(cases());
}

// Inside the box the camera sees walls whose far corners lie in front of it and whose near ones
// behind it: GL takes the facing of such a triangle from the part left after clipping. Mesa's
// rasteriser does; its feedback mode takes it from the unclipped corners instead, so that the
// pixels are compared here.
TEST(FixedFunctionGl, TrianglesReachingBehindTheEyeFaceAsMesaDrawsThem) {
    struct Corner {
        float x, y, z;
    };
    struct Case {
        const char* name;
        Corner corners[3];
    };
    // The eye looks along negative z, so corners with a positive z lie behind it. Each Turned case
    // swaps the last two corners of the one before, which reverses the winding and so the face
    // that shows.
    const Case cases[] = {
        {"OneCornerBehind", {{-1.0f, -1.0f, -3.0f}, {1.0f, -1.0f, -3.0f}, {0.0f, 0.5f, 2.0f}}},
        {"OneCornerBehindTurned", {{-1.0f, -1.0f, -3.0f}, {0.0f, 0.5f, 2.0f}, {1.0f, -1.0f, -3.0f}}},
        {"TwoCornersBehind", {{-1.0f, -1.0f, -3.0f}, {1.0f, -1.0f, 4.0f}, {0.0f, 1.5f, 2.0f}}},
        {"TwoCornersBehindTurned", {{-1.0f, -1.0f, -3.0f}, {0.0f, 1.5f, 2.0f}, {1.0f, -1.0f, 4.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlit but for the emission: red in front, green behind.
        SameCalls calls = sameCalls(c.name, [&c](auto& gl) {
            const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
            const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
            gl.setCapability(GL_LIGHTING, true);
            // Without two-sided lighting a back face would take the front material, and both
            // facings would come out red.
            gl.lightModel(GL_LIGHT_MODEL_TWO_SIDE, 1);
            // With black ambient and diffuse and no light enabled, the emission is the whole
            // colour, so a pixel tells directly which face was taken.
            gl.material(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, none);
            gl.material(GL_FRONT, GL_EMISSION, red);
            gl.material(GL_BACK, GL_EMISSION, green);
            gl.begin(GL_TRIANGLES);
            for (const Corner& p : c.corners) {
                gl.vertex(p.x, p.y, p.z);
            }
            gl.end();
        });
        Feedback subset = subsetFeedback(calls);
        // Guards the reading of the first polygon below; the comparison needs just one, whose
        // facing stands for the triangle.
        ASSERT_EQ(subset.polygons.size(), 1u);
        // The emission is the same over the whole face, so the first vertex speaks for all of it.
        // The values are 0 or 1 and become exactly 0 or 255.
        auto red = static_cast<unsigned char>(subset.polygons[0].vertices[0].color[0] * 255.0f);
        auto green = static_cast<unsigned char>(subset.polygons[0].vertices[0].color[1] * 255.0f);
        std::vector<unsigned char> pixels = mesaPixels(calls);
        int drawn = 0;
        int otherColor = 0;
        // Four bytes a pixel. One without red or green is background, since a drawn one has either
        // colour in full.
        for (std::size_t at = 0; at < pixels.size(); at += 4) {
            if (pixels[at] != 0 || pixels[at + 1] != 0) {
                ++drawn;
                otherColor += pixels[at] != red || pixels[at + 1] != green ? 1 : 0;
            }
        }
        // Without this, a triangle that Mesa did not draw at all would pass the comparison below
        // with no pixel of another colour.
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(otherColor, 0) << "of " << drawn << " pixels drawn";
    }
}

// What reaches WebGL, in order: each batch of triangles as one draw.
class RecordingTarget : public RasterTarget {
  public:
    std::vector<std::string> calls;
    // One entry for each draw, so that a test can tell one large batch from many small ones.
    std::vector<std::size_t> drawnVertices;

    void drawTriangles(const TriangleBatch& batch) override {
        calls.push_back("draw");
        drawnVertices.push_back(batch.vertexCount());
    }
    void clear(unsigned) override { calls.push_back("clear"); }
    void clearColor(float, float, float, float) override { calls.push_back("clearColor"); }
    void viewport(int, int, int, int) override { calls.push_back("viewport"); }
    void depthTest(bool) override { calls.push_back("depthTest"); }
};

TEST(FixedFunctionGl, AFrameOfListsReachesTheTargetAsOneDraw) {
    RecordingTarget target;
    FixedFunctionGl gl;
    gl.target = &target;
    gl.setCapability(GL_DEPTH_TEST, true);
    unsigned list = gl.genLists(1);
    gl.newList(list, GL_COMPILE);
    oneTriangle(gl);
    gl.endList();

    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.viewport(0, 0, 640, 480);
    for (int sphere = 0; sphere < 116; ++sphere) {
        gl.callList(list);
    }
    // Compiling and calling the lists has only gathered triangles so far. The state calls went
    // through at once, as nothing was pending before them.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"depthTest", "clear", "viewport"}));
    gl.flush();
    // A second flush finds nothing pending and must not add an empty draw.
    gl.flush();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"depthTest", "clear", "viewport", "draw"}));
    // All 116 calls of the one-triangle list end up in a single batch of 348 vertices.
    EXPECT_EQ(target.drawnVertices, std::vector<std::size_t>{116 * 3});
}

TEST(FixedFunctionGl, PendingTrianglesAreDrawnBeforeTheNextClearOrViewport) {
    RecordingTarget target;
    FixedFunctionGl gl;
    gl.target = &target;
    oneTriangle(gl);
    // Triangles drawn later than a clear that followed them would show where they should have been
    // wiped, and later than a new viewport or depth test they would land in the wrong place or be
    // tested wrongly. So each of these calls has to send the pending batch first.
    gl.clear(GL_DEPTH_BUFFER_BIT);
    oneTriangle(gl);
    gl.viewport(0, 0, 320, 240);
    oneTriangle(gl);
    gl.setCapability(GL_DEPTH_TEST, true);
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"draw", "clear", "draw", "viewport", "draw", "depthTest"}));
}

// freeglut's wire shapes draw lines, which the game never does.
TEST(FixedFunctionGl, LinesAreRefused) {
    FixedFunctionGl gl;
    // EXPECT_DEATH runs the call in a child process, so the refusal does not end the test and this
    // object can serve for the next one.
    EXPECT_DEATH(gl.begin(GL_LINES), "does not take glBegin with 0x0001");
    // No indices and a null pointer: the mode alone has to be enough for the refusal.
    EXPECT_DEATH(gl.drawElements(GL_LINE_LOOP, 0, GL_UNSIGNED_SHORT, nullptr), "glDrawElements with 0x0002");
}

// A refused call inside glNewList ... glEndList used to name itself glEnable whatever it was.
TEST(FixedFunctionGl, EachRefusalNamesItsOwnCall) {
    struct Case {
        const char* message;
        std::function<void(FixedFunctionGl&)> call;
    };
    // Leaves the list open on purpose, so that the call after it falls between glNewList and
    // glEndList. 0x1300 in the messages expected for these cases is GL_COMPILE, the mode of the
    // open list, and not the argument of the refused call.
    auto inList = [](FixedFunctionGl& gl) { gl.newList(gl.genLists(1), GL_COMPILE); };
    const Case cases[] = {
        {"glEnable with 0x0DE1", [](FixedFunctionGl& gl) { gl.setCapability(GL_TEXTURE_2D, true); }},
        {"glDisable with 0x0DE1", [](FixedFunctionGl& gl) { gl.setCapability(GL_TEXTURE_2D, false); }},
        {"glEnable with 0x1300",
         [&](FixedFunctionGl& gl) {
             inList(gl);
             gl.setCapability(GL_LIGHTING, true);
         }},
        {"glDisable with 0x1300",
         [&](FixedFunctionGl& gl) {
             inList(gl);
             gl.setCapability(GL_LIGHTING, false);
         }},
        {"glDisableClientState with 0x8076",
         [](FixedFunctionGl& gl) { gl.enableClientState(GL_COLOR_ARRAY, false); }},
        {"glLoadIdentity with 0x1300",
         [&](FixedFunctionGl& gl) {
             inList(gl);
             gl.loadIdentity();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts from a new object, and its call, the opening of a list included,
        // happens only in the child process.
        FixedFunctionGl gl;
        EXPECT_DEATH(c.call(gl), std::string("does not take ") + c.message);
    }
}

} // namespace
