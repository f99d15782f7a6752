/*
 * Keeps at least one matrix stacked, so top() stays valid after pop().
 */
#include "platform/web/gl/MatrixStack.h"

MatrixStack::MatrixStack() : stack{Matrix4::identity()} {}

void MatrixStack::pop() {
    if (stack.size() > 1) {
        stack.pop_back();
    }
}
