#pragma once

#include <vector>

#include "anim/Animation.h"
#include "anim/AnimationList.h"

// The game's animations of one kind, newest first as the list holds them.
template <typename Kind> std::vector<Kind*> listed() {
    std::vector<Kind*> found;
    for (Animation* animation : animations.items) {
        if (auto* kind = dynamic_cast<Kind*>(animation)) {
            found.push_back(kind);
        }
    }
    return found;
}

// How many of the game's animations are of the kind.
template <typename Kind> int countOf() {
    return static_cast<int>(listed<Kind>().size());
}

// The newest of the game's animations of the kind, null when there is none.
template <typename Kind> Kind* newestOf() {
    std::vector<Kind*> found = listed<Kind>();
    return found.empty() ? nullptr : found.front();
}
