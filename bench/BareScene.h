#pragma once

#include <vector>

// The game's play and victory frames as plain OpenGL calls, with none of the game's code around
// them: the same seven sphere display lists, box, deadline stripe, camera, aim marker, preview and
// teapot, issued call for call in the game's order. What it draws is given as plain data, so a
// frame costs its OpenGL calls and nothing else: the floor a game frame cannot go below.
class BareScene {
  public:
    static const int COLS = 8;
    static const int LAYERS = 8;
    static const int ROWS = 8;

    // A celebration sphere of the victory view where the frame shows it.
    struct Sphere {
        float x;
        float y;
        float z;
        float scale; // of the unit sphere
        int color;   // colour index 0..6
    };

    // Compiles the seven sphere display lists; needs a current GL context.
    BareScene();
    // Deletes the display lists.
    ~BareScene();
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    // The fixed state the game draws with: clear colour, light 0, capabilities and projection.
    void setUpState();
    // The projection for a client of this size, which frames also take their viewport from.
    void reshape(int clientWidth, int clientHeight);
    // A new game's stepped block on the back wall, coloured by the C library's generator.
    void fillOpeningBlock();

    // Both end with the buffer swap, as the game's frames do.
    void drawPlayFrame() const;
    void drawVictoryFrame() const;

    int colors[LAYERS][ROWS][COLS]; // [layer][row][col]: colour index 0..6, -1 = empty
    float ceilingY;                 // world y of layer 0's centres
    int currentColor = 0;           // aim marker
    int nextColor = 0;              // preview
    float eyeX = 0.0f;              // launcher x and z
    float eyeZ = 0.0f;
    float aimX = 0.0f; // unit aim direction
    float aimY = 1.0f;
    float aimZ = 0.0f;
    std::vector<Sphere> celebration; // victory view, in drawing order
    int width = 640;                 // client size in pixels
    int height = 480;
    unsigned int listBase; // display list of colour 0

  private:
    void drawSpheres() const;
    void drawContainer() const;
};
