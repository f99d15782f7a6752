#pragma once

#include <vector>

// The play frame's pixels at the least cost we know, drawn with none of the game's code: the
// block, its box, the deadline stripe, the aim marker and the preview. It knows its scene in
// advance, so it draws only the spheres that show in the picture, nearest first, so that the
// depth test turns away the hidden parts of the farther ones before they are shaded; each from
// the model-view matrix that the lattice's walk of single-precision steps gives it, since the
// pixels depend on its last bit. What a game frame of the same scene costs is measured against it.
class FloorScene {
  public:
    static const int COLS = 8;
    static const int LAYERS = 8;
    static const int ROWS = 8;

    // Compiles one display list of a unit sphere per colour; needs a current GL context.
    FloorScene();
    // Deletes the display lists.
    ~FloorScene();
    FloorScene(const FloorScene&) = delete;
    FloorScene& operator=(const FloorScene&) = delete;

    // The fixed lighting, capabilities and projection of the picture, for a client of this size.
    // The light is placed under the identity model-view matrix.
    void setUpState(int clientWidth, int clientHeight);
    // Fixes the scene: keeps the occupied cells that show in the picture, nearest first. Draws
    // into the back buffer and leaves it cleared.
    void prepare();
    // One frame, ending with the buffer swap.
    void draw() const;

    int colors[LAYERS][ROWS][COLS]; // [layer][row][col]: colour index 0..6, -1 = empty
    float ceilingY;                 // world y of layer 0's centres
    int currentColor = 0;           // aim marker
    int nextColor = 0;              // preview
    float eyeX = 0.0f;              // launcher x and z
    float eyeZ = 0.0f;
    float aimYaw = 0.0f; // degrees
    float aimPitch = 0.0f;
    int width = 640; // client size in pixels
    int height = 480;

    // A sphere of the picture: its colour and where it stands, as the model-view matrix that
    // draws the unit sphere there.
    struct Sphere {
        float modelView[16];
        int color;
    };
    std::vector<Sphere> shown; // after prepare: those that show, nearest first

  private:
    void lookThroughTheAim() const;
    void drawSphere(const Sphere& sphere) const;
    void drawBox() const;
    void drawMarkerAndPreview() const;

    unsigned int listBase;
    float camera[16];  // the model-view matrix of the view through the aim
    float aimX = 0.0f; // unit aim direction, from the angles
    float aimY = 1.0f;
    float aimZ = 0.0f;
};
