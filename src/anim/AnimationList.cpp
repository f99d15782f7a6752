#include "anim/AnimationList.h"

#include <GL/glut.h>

#include "anim/Animation.h"

AnimationList animations;

void AnimationList::add(Animation* animation) {
    items.push_front(animation);
}

void AnimationList::updateAll() {
    bool redraw = false;
    for (cursor = items.begin(); cursor != items.end(); ++cursor) {
        redraw |= (*cursor)->update();
    }
    if (redraw) {
        glutPostRedisplay();
    }
}

void AnimationList::removeFinished() {
    cursor = items.begin();
    while (cursor != items.end()) {
        // Step past the element first: it may be erased, and its isFinished may add to the front.
        auto visited = cursor++;
        Animation* animation = *visited;
        if (animation->isFinished()) {
            items.erase(visited);
            delete animation;
        }
    }
}

void AnimationList::drawAll() {
    for (cursor = items.begin(); cursor != items.end(); ++cursor) {
        (*cursor)->draw();
    }
}
