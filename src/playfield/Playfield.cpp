/*
 * Holds the colour and search mark of each lattice cell and converts between cell addresses and
 * world points. The constructor allocates both arrays, fills the starting block and compiles one
 * display list per colour. Sphere positions are not stored: they follow from the address and
 * ceilingY, so moving the ceiling moves the whole block. The danger, overrun and cleared tests
 * scan layers on one side or the other of deadlineLayer.
 */
#include "playfield/Playfield.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include <GL/glut.h>

#include "playfield/LatticeSpacing.h"
#include "playfield/SphereColors.h"

namespace {

// The reciprocals nearestCell multiplies by, as decimal constants of their own.
const double INVERSE_LAYER_SPACING = 0.612369871402327;
// Negative because row numbers grow downward while z grows upward.
const double NEGATED_INVERSE_ROW_SPACING = -0.5773672055427251;

// The block the game starts with: a stepped pyramid of this many layers on the back wall.
const int INITIAL_BLOCK_LAYERS = 3;

const double SPHERE_RADIUS = 1.0;
const int SPHERE_SLICES = 5;
const int SPHERE_STACKS = 5;

// Rounds half up: 2.5 gives 3, -2.5 gives -2.
int roundHalfUp(double value) {
    double below = std::floor(value);
    return static_cast<int>(value - below >= 0.5 ? std::ceil(value) : below);
}

// The cells come back uninitialized; the constructor writes each one before use.
template <typename T> T*** allocateCells(int layers, int rows, int cols) {
    T*** cells = new T**[layers];
    for (int layer = 0; layer < layers; ++layer) {
        cells[layer] = new T*[rows];
        for (int row = 0; row < rows; ++row) {
            cells[layer][row] = new T[cols];
        }
    }
    return cells;
}

// Needs the same layers and rows as the allocation, and frees the inner arrays before the pointers
// that lead to them.
template <typename T> void freeCells(T*** cells, int layers, int rows) {
    for (int layer = 0; layer < layers; ++layer) {
        for (int row = 0; row < rows; ++row) {
            delete[] cells[layer][row];
        }
    }
    for (int layer = 0; layer < layers; ++layer) {
        delete[] cells[layer];
    }
    delete[] cells;
}

} // namespace

Playfield::Playfield(int cols, int layers, int rows)
    : colors(nullptr), marks(nullptr), cols(cols), layers(layers), rows(rows), deadlineLayer(layers - 1),
      ceilingY(static_cast<float>((layers - 1) * LAYER_SPACING + 1)), listBase(0) {
    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    colors = allocateCells<int>(layers, rows, cols);
    marks = allocateCells<unsigned char>(layers, rows, cols);
    for (int layer = 0; layer < layers; ++layer) {
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                // Each layer loses one cell on every side: with 10 columns, layer 0 fills columns
                // 0 to 9, layer 1 columns 1 to 8 and layer 2 columns 2 to 7.
                bool inBlock = layer < INITIAL_BLOCK_LAYERS && layer <= row && row <= rows - 1 - layer &&
                               layer <= col && col <= cols - 1 - layer;
                colors[layer][row][col] = inBlock ? std::rand() % SPHERE_COLOR_COUNT : EMPTY_CELL;
                marks[layer][row][col] = 0;
            }
        }
    }

    listBase = glGenLists(SPHERE_COLOR_COUNT);
    for (int color = 0; color < SPHERE_COLOR_COUNT; ++color) {
        glNewList(listBase + static_cast<unsigned int>(color), GL_COMPILE);
        // Recorded in the list, so calling it sets the colour as well as drawing the sphere.
        glMaterialfv(GL_FRONT, GL_DIFFUSE, SPHERE_COLORS[color]);
        glutSolidSphere(SPHERE_RADIUS, SPHERE_SLICES, SPHERE_STACKS);
        glEndList();
    }
}

Playfield::~Playfield() {
    freeCells(colors, layers, rows);
    freeCells(marks, layers, rows);
}

bool Playfield::isInside(int col, int layer, int row) const {
    return col >= 0 && col < cols && layer >= 0 && layer < layers && row >= 0 && row < rows;
}

int Playfield::cellAt(int col, int layer, int row) const {
    return isInside(col, layer, row) ? colors[layer][row][col] : EMPTY_CELL;
}

// The colour is not checked here; it must be EMPTY_CELL or a valid index, since randomPresentColor
// indexes an array with it.
void Playfield::setCell(int col, int layer, int row, int color) {
    if (isInside(col, layer, row)) {
        colors[layer][row][col] = color;
    }
}

unsigned int Playfield::displayListBase() const {
    return listBase;
}

bool Playfield::cellCenter(int col, int layer, int row, Point3& center) const {
    if (!isInside(col, layer, row)) {
        return false;
    }
    int rowShift = (layer + row) % 2;
    int layerShift = layer % 2;
    // Centres span 0.5 - cols to cols - 0.5 over both shifts, symmetric about x = 0: with 10
    // columns, -9.5 to 9.5.
    center.x = 2 * col - cols + 0.5 + rowShift;
    center.y = ceilingY - LAYER_SPACING * layer;
    center.z =
        ((rows - 1) * ROW_SPACING - ODD_LAYER_SHIFT) * 0.5 + ODD_LAYER_SHIFT * layerShift - ROW_SPACING * row;
    return true;
}

void Playfield::nearestCell(const Point3& point, CellIndex& cell) const {
    // Inverts cellCenter one axis at a time. The order matters: the row needs the layer's parity,
    // and the column needs both parities.
    int layer = roundHalfUp((ceilingY - point.y) * INVERSE_LAYER_SPACING);
    // The parities come from the unclamped indices, so that a point outside the lattice maps
    // onto the cell it would have, and only then is clamped.
    int layerParity = layer % 2;
    int row = roundHalfUp(
        (point.z - ((rows - 1) * ROW_SPACING - ODD_LAYER_SHIFT) * 0.5 - layerParity * ODD_LAYER_SHIFT) *
        NEGATED_INVERSE_ROW_SPACING);
    int rowParity = row % 2;
    // Two odd parities must cancel, 1 + 1 - 2 = 0, to match the shift (layer + row) % 2 in
    // cellCenter.
    int bothOdd = layerParity != 0 && rowParity != 0 ? 2 : 0;
    int col = roundHalfUp((cols + point.x - 0.5 - layerParity - rowParity + bothOdd) * 0.5);

    col = col < 0 ? 0 : col;
    layer = layer < 0 ? 0 : layer;
    row = row < 0 ? 0 : row;
    cell.col = col >= cols ? cols - 1 : col;
    cell.layer = layer >= layers ? layers - 1 : layer;
    cell.row = row >= rows ? rows - 1 : row;
}

void Playfield::resetCeiling() {
    ceilingY = static_cast<float>((layers - 1) * LAYER_SPACING + 1);
}

// Both values change together, which keeps the deadline layer at the same world height: with 10
// layers, 15.697 - 9 * 1.633 = 1 before the first call and 14.064 - 8 * 1.633 = 1 after it.
void Playfield::lowerCeiling() {
    ceilingY -= static_cast<float>(LAYER_SPACING);
    --deadlineLayer;
}

// Both ends are inclusive and clamped to the lattice; a range left empty gives false.
bool Playfield::anySphereInLayers(int first, int last) const {
    first = first < 0 ? 0 : first;
    last = last >= layers ? layers - 1 : last;
    for (int layer = first; layer <= last; ++layer) {
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                if (colors[layer][row][col] != EMPTY_CELL) {
                    return true;
                }
            }
        }
    }
    return false;
}

// With deadlineLayer 1 the range -1 to 0 is clamped, so only layer 0 is scanned.
bool Playfield::inDanger() const {
    return anySphereInLayers(deadlineLayer - 2, deadlineLayer - 1);
}

bool Playfield::isOverrun() const {
    return anySphereInLayers(deadlineLayer, layers - 1);
}

// Spheres at or beyond the deadline layer do not count here; isOverrun covers those.
bool Playfield::isCleared() const {
    return !anySphereInLayers(0, deadlineLayer - 1);
}

int Playfield::randomPresentColor() {
    bool present[SPHERE_COLOR_COUNT] = {};
    for (int layer = 0; layer < layers; ++layer) {
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                int color = colors[layer][row][col];
                if (color != EMPTY_CELL) {
                    present[color] = true;
                }
            }
        }
    }
    int count = 0;
    for (bool isPresent : present) {
        count += isPresent ? 1 : 0;
    }
    // An empty lattice leaves no colour to draw, and the modulo below would divide by zero.
    if (count == 0) {
        return 0;
    }
    int remaining = std::rand() % count;
    for (int color = 0; color < SPHERE_COLOR_COUNT; ++color) {
        // Only present colours use up the draw: with colours 1, 4 and 6 present and a draw of 1,
        // colour 1 brings remaining to 0 and colour 4 to -1, so 4 is returned.
        if (present[color] && --remaining < 0) {
            return color;
        }
    }
    return 0;
}
