#pragma once

#include <vector>

#include "playfield/CellIndex.h"
#include "playfield/Point3.h"

class AnimationList;

// The board: a lattice of sphere cells in hexagonal close packing hanging from the back wall.
// Spheres have radius 1. In a layer, cells of a row lie 2 apart along x and rows 1.732 apart
// along z (row 0 on top); layers lie 1.633 apart along y, layer 0 at the back wall. A row is
// shifted +1 along x when layer + row is odd, and odd layers are shifted +0.577 along z.
//
// Out-of-range addresses are answered, not refused: cellAt gives -1, setCell ignores the write,
// cellCenter returns false and nearestCell clamps into the lattice.
class Playfield {
  public:
    // Seeds the C library's generator from the time, fills the initial stepped block with random
    // colours and compiles the seven sphere display lists (needs a current GL context).
    Playfield(int cols, int layers, int rows);
    // Frees the cell arrays only; the display lists are deleted by whoever tears down GL.
    ~Playfield();
    Playfield(const Playfield&) = delete;
    Playfield& operator=(const Playfield&) = delete;

    // Colour index 0..6 of the cell, or -1 when it is empty or outside the lattice.
    int cellAt(int col, int layer, int row) const;
    void setCell(int col, int layer, int row, int color);
    // Display list of colour 0; colour i is drawn by list displayListBase() + i.
    unsigned int displayListBase() const;

    // World centre of the cell; false, leaving center untouched, for a cell outside.
    bool cellCenter(int col, int layer, int row, Point3& center) const;
    // The cell whose centre is nearest to the point, always inside the lattice.
    void nearestCell(const Point3& point, CellIndex& cell) const;

    // The back wall back at its starting height; deadlineLayer stays where it is.
    void resetCeiling();
    // The back wall, with the whole block, one layer toward the player.
    void lowerCeiling();

    // A sphere lies in one of the two layers just before the deadline layer.
    bool inDanger() const;
    // A sphere lies in the deadline layer or beyond it.
    bool isOverrun() const;
    // No sphere lies before the deadline layer.
    bool isCleared() const;
    // A colour drawn uniformly from those present in the lattice; 0 when it is empty.
    int randomPresentColor();

    // Bursts the same-colour group of the cell just written, when it has three or more spheres,
    // into PoppingSpheres handed to the list. True when it burst.
    bool popMatches(AnimationList& list, int col, int layer, int row);
    // Every sphere no longer connected to layer 0, through spheres of any colour, becomes a
    // FallingSphere handed to the list.
    void dropLoose(AnimationList& list);

    // How a search reaches cells: those of its colour, counted in *counter, or any sphere at
    // all, with counter null.
    enum class SearchMode { SameColor, AnySphere };
    void clearMarks();
    // Reaches one cell, when it belongs to the search, and continues the search from it.
    void visitCell(SearchMode mode, int* counter, int color, int col, int layer, int row);
    // visitCell on each of the cell's neighbours, in neighbour order.
    void markNeighbours(SearchMode mode, int* counter, int color, int col, int layer, int row);

    // Number of lattice neighbours a cell can have.
    static const int NEIGHBOUR_COUNT = 12;
    // The cells whose centres lie 2 from the cell's, in the order the searches and the shot's
    // contact test visit them. Some may lie outside the lattice: those do not exist.
    static void neighbours(int col, int layer, int row, CellIndex (&around)[NEIGHBOUR_COUNT]);

    // Every occupied cell with its colour's display list, at its centre, layer by layer from the
    // one nearest the player.
    void drawSpheres() const;
    // The green box around the lattice and the red deadline stripe inside it.
    void drawContainer() const;

    int*** colors;          // [layer][row][col]: colour index, -1 = empty
    unsigned char*** marks; // [layer][row][col]: 1 = reached by the latest search
    int cols;               // cells per row, along x
    int layers;             // layers, along y
    int rows;               // rows per layer, along z
    int deadlineLayer;      // lowest layer whose occupancy loses the game
    float ceilingY;         // world y of the centres of layer 0
    unsigned int listBase;  // display list of colour 0

  private:
    bool isInside(int col, int layer, int row) const;
    bool anySphereInLayers(int first, int last) const;
    void searchFrom(SearchMode mode, int* counter, int color, int col, int layer, int row);

    // Cells reached but whose neighbours are still to be visited. An explicit stack keeps a
    // search on a large lattice from running out of call stack.
    std::vector<CellIndex> pending;
    bool searching = false;
};
