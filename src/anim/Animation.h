#pragma once

class AnimationList;

// Anything in the game that changes over time. The animation list owns every animation, updates
// and tests it once per idle tick, and draws it in every frame.
class Animation {
  public:
    // Records the game clock's reading as startMillis; the clock must exist.
    explicit Animation(AnimationList* owner);
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Advances to the clock's present time; may add animations to owner. True: redraw.
    virtual bool update() = 0;
    // Draws in world coordinates and leaves the model-view matrix as it found it.
    virtual void draw() = 0;
    // True when done: the list then deletes the animation at once.
    virtual bool isFinished() = 0;

    // Milliseconds since startMillis, right across the clock's wrap.
    int age() const;

    int startMillis;      // clock reading at construction, or at a restart of the kind's timing
    AnimationList* owner; // where spawned animations go; null for kinds that spawn nothing
};
