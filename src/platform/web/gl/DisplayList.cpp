/*
 * Appends one recorded command to a display list, with unused values left at zero.
 */
#include "platform/web/gl/DisplayList.h"

void DisplayList::add(Kind kind, unsigned face, unsigned name, const float* values, int count) {
    Command command{kind, face, name, {0.0f, 0.0f, 0.0f, 0.0f}};
    // count is at most 4, the room in values; at 0 a null pointer is not read.
    for (int i = 0; i < count; ++i) {
        command.values[i] = values[i];
    }
    commands.push_back(command);
}
