#pragma once

#include <map>

#include "platform/web/gl/DisplayList.h"

// A context's display lists by name: the names glGenLists hands out, the list being compiled
// between glNewList and glEndList, and the lists that glCallList replays.
class DisplayLists {
  public:
    // The first of `range` consecutive new names, each an empty list; 0 for no names.
    unsigned generate(int range);
    void startCompiling(unsigned name);
    // The list being compiled, or null outside glNewList ... glEndList.
    DisplayList* compiling() { return compilingNow ? &pending : nullptr; }
    bool isCompiling() const { return compilingNow; }
    // Stores the compiled list under its name, in place of any list there.
    void finishCompiling();
    // Null for a name that holds no list.
    const DisplayList* find(unsigned name) const;
    void erase(unsigned name, int range);

  private:
    std::map<unsigned, DisplayList> lists;
    unsigned nextName = 1;
    bool compilingNow = false;
    unsigned compilingName = 0;
    DisplayList pending;
};
