// The flood searches that burst same-colour groups and drop spheres cut off from the back wall.
#include "playfield/Playfield.h"

#include "anim/AnimationList.h"
#include "anim/FallingSphere.h"
#include "anim/PoppingSphere.h"
#include "playfield/SphereColors.h"

namespace {

// A burst needs at least this many connected spheres of one colour.
const int SMALLEST_BURST = 3;

} // namespace

// A cell X touches six cells of its own layer, seen here along y:
//
//     row - 1      o   o         cols P - 1 and P, where P = (layer + row) % 2 is the
//     row        o   X   o       x shift of X's row
//     row + 1      o   o
//
// and three in each neighbouring layer, which sit in the hollows of the packing: cols P and
// P - 1 of X's row, and X's own col in the row 1 - 2 * (layer % 2) away.
void Playfield::neighbours(int col, int layer, int row, CellIndex (&around)[NEIGHBOUR_COUNT]) {
    int p = (layer + row) % 2;
    int hollowRow = row + 1 - 2 * (layer % 2);
    around[0] = {col - 1, layer, row};
    around[1] = {col + 1, layer, row};
    around[2] = {col + p - 1, layer, row - 1};
    around[3] = {col + p, layer, row - 1};
    around[4] = {col + p - 1, layer, row + 1};
    around[5] = {col + p, layer, row + 1};
    around[6] = {col + p, layer - 1, row}; // the layer behind, toward the back wall
    around[7] = {col + p - 1, layer - 1, row};
    around[8] = {col, layer - 1, hollowRow};
    around[9] = {col + p, layer + 1, row}; // the layer in front
    around[10] = {col + p - 1, layer + 1, row};
    around[11] = {col, layer + 1, hollowRow};
}

void Playfield::clearMarks() {
    for (int layer = 0; layer < layers; ++layer) {
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                marks[layer][row][col] = 0;
            }
        }
    }
}

void Playfield::visitCell(SearchMode mode, int* counter, int color, int col, int layer, int row) {
    if (!isInside(col, layer, row) || marks[layer][row][col] != 0) {
        return;
    }
    int cellColor = colors[layer][row][col];
    if (mode == SearchMode::SameColor) {
        if (cellColor != color) {
            return;
        }
        marks[layer][row][col] = 1;
        ++*counter;
    } else {
        if (cellColor == EMPTY_CELL) {
            return;
        }
        marks[layer][row][col] = 1;
    }
    searchFrom(mode, counter, color, col, layer, row);
}

void Playfield::markNeighbours(SearchMode mode, int* counter, int color, int col, int layer, int row) {
    CellIndex around[NEIGHBOUR_COUNT];
    neighbours(col, layer, row, around);
    for (const CellIndex& cell : around) {
        visitCell(mode, counter, color, cell.col, cell.layer, cell.row);
    }
}

// Continues the search from a cell just marked. Only the outermost visit works through the
// pending cells; nested visits just queue theirs, so the call depth stays at two whatever the
// size of the lattice. Cells are marked when reached, so the marks and the count are those of
// a recursive search.
void Playfield::searchFrom(SearchMode mode, int* counter, int color, int col, int layer, int row) {
    pending.push_back({col, layer, row});
    if (searching) {
        return;
    }
    searching = true;
    while (!pending.empty()) {
        CellIndex cell = pending.back();
        pending.pop_back();
        markNeighbours(mode, counter, color, cell.col, cell.layer, cell.row);
    }
    searching = false;
}

bool Playfield::popMatches(AnimationList& list, int col, int layer, int row) {
    if (cellAt(col, layer, row) == EMPTY_CELL) {
        return false; // nothing was written here: no group to search
    }
    int counter = 1; // the start cell, whose colour is not compared
    clearMarks();
    marks[layer][row][col] = 1;
    int color = cellAt(col, layer, row);
    markNeighbours(SearchMode::SameColor, &counter, color, col, layer, row);
    if (counter < SMALLEST_BURST) {
        return false;
    }
    for (int l = 0; l < layers; ++l) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (marks[l][r][c] != 0) {
                    // Built while the cell still holds the sphere: it takes its colour and centre.
                    list.add(new PoppingSphere(c, l, r));
                    colors[l][r][c] = EMPTY_CELL;
                }
            }
        }
    }
    return true;
}

void Playfield::dropLoose(AnimationList& list) {
    clearMarks();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (colors[0][row][col] != EMPTY_CELL) {
                marks[0][row][col] = 1;
                markNeighbours(SearchMode::AnySphere, nullptr, 0, col, 0, row);
            }
        }
    }
    for (int l = 0; l < layers; ++l) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (colors[l][r][c] != EMPTY_CELL && marks[l][r][c] == 0) {
                    list.add(new FallingSphere(c, l, r));
                    colors[l][r][c] = EMPTY_CELL;
                }
            }
        }
    }
}
