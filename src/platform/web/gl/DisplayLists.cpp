/*
 * Keeps display lists by name. A list is built aside in pending and enters the map only when
 * finished, so until then a lookup finds the old one.
 */
#include "platform/web/gl/DisplayLists.h"

unsigned DisplayLists::generate(int range) {
    if (range <= 0) {
        return 0;
    }
    unsigned first = nextName;
    for (int i = 0; i < range; ++i) {
        lists[first + static_cast<unsigned>(i)] = DisplayList{};
    }
    // Starting from 1, a range of 3 gives names 1 to 3 and leaves 4 next; erasing does not bring
    // names back.
    nextName += static_cast<unsigned>(range);
    return first;
}

void DisplayLists::startCompiling(unsigned name) {
    compilingNow = true;
    compilingName = name;
    pending = DisplayList{};
}

void DisplayLists::finishCompiling() {
    compilingNow = false;
    lists[compilingName] = pending;
    pending = DisplayList{};
}

const DisplayList* DisplayLists::find(unsigned name) const {
    auto found = lists.find(name);
    return found == lists.end() ? nullptr : &found->second;
}

void DisplayLists::erase(unsigned name, int range) {
    for (int i = 0; i < range; ++i) {
        lists.erase(name + static_cast<unsigned>(i));
    }
}
