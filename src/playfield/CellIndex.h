#pragma once

// Address of one lattice cell: column along x, layer along y (0 at the back wall), row along z
// (0 at the top). Every operation takes them in this order.
struct CellIndex {
    int col;
    int layer;
    int row;
};
