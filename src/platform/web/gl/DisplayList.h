#pragma once

#include <vector>

// The commands of one display list, recorded by glNewList ... glEndList and replayed by
// glCallList. Vertex arrays drawn while recording are stored element by element, as GL reads
// them when the list is compiled.
class DisplayList {
  public:
    enum class Kind { Material, Begin, Normal, Color, Vertex, End };

    struct Command {
        Kind kind;
        unsigned face;   // Material: GL_FRONT, GL_BACK or GL_FRONT_AND_BACK
        unsigned name;   // Material: the parameter; Begin: the mode
        float values[4]; // Material's parameter, the normal, the colour or the vertex
    };

    std::vector<Command> commands;

    void add(Kind kind, unsigned face, unsigned name, const float* values, int count);
};
