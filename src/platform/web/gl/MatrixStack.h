#pragma once

#include <vector>

#include "platform/web/gl/Matrix4.h"

// One of GL's matrix stacks: the top is the current matrix, and it starts as the identity.
class MatrixStack {
  public:
    MatrixStack();

    const Matrix4& top() const { return stack.back(); }
    Matrix4& top() { return stack.back(); }
    void push() { stack.push_back(stack.back()); }
    // Popping the last matrix is an error that GL ignores, and so does this.
    void pop();
    void loadIdentity() { stack.back() = Matrix4::identity(); }
    // top := top × matrix.
    void multiply(const Matrix4& matrix) { stack.back() = stack.back().times(matrix); }
    std::size_t depth() const { return stack.size(); }

  private:
    std::vector<Matrix4> stack;
};
