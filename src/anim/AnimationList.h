#pragma once

#include <list>

class Animation;

// The live animations, newest first. Every pass runs from the front to the end, so animations
// added during a pass (at the front) are not met by it.
class AnimationList {
  public:
    AnimationList() = default;
    // Frees the links only: animations still listed at process exit end with the process.
    ~AnimationList() = default;
    AnimationList(const AnimationList&) = delete;
    AnimationList& operator=(const AnimationList&) = delete;

    // Takes ownership; allowed at any time, also from inside an update.
    void add(Animation* animation);
    // Updates every animation and asks for one redraw when any of them changed.
    void updateAll();
    // Deletes every animation that reports itself finished.
    void removeFinished();
    void drawAll();

    std::list<Animation*> items;
    std::list<Animation*>::iterator cursor = items.end(); // the element the pass is visiting
};

// The game's animations, alive before main runs.
extern AnimationList animations;
