/*
 * Turns fixed-function GL calls into lit, transformed triangles. A vertex takes the current normal
 * and colour through the stage, the assembler groups the results into the batch, and flush hands
 * the batch to the target. While a list is being compiled, the immediate-mode and material calls
 * record a command instead of acting, and replay later sends the commands down the same path.
 * Calls that a list cannot hold go through outsideLists first, which aborts during compilation;
 * the client array calls set their state at once either way.
 */
#include "platform/web/gl/FixedFunctionGl.h"

#include <cstdio>
#include <cstdlib>
#include <GL/gl.h>

#include "platform/web/gl/Vectors.h"

void FixedFunctionGl::refuse(const char* call, unsigned value) {
    std::fprintf(stderr, "The web's GL subset does not take %s with 0x%04X\n", call, value);
    std::abort();
}

// The value printed is GL_COMPILE, which tells that a list was open; it is not an argument of the
// refused call.
void FixedFunctionGl::outsideLists(const char* call) const {
    if (lists.isCompiling()) {
        refuse(call, GL_COMPILE);
    }
}

// Only selects the stack that the matrix calls work on. No matrix changes, so the stage need not
// be given them again.
void FixedFunctionGl::matrixMode(unsigned mode) {
    outsideLists("glMatrixMode");
    if (mode == GL_MODELVIEW) {
        current = &modelview;
    } else if (mode == GL_PROJECTION) {
        current = &projection;
    } else {
        refuse("glMatrixMode", mode);
    }
}

void FixedFunctionGl::loadIdentity() {
    outsideLists("glLoadIdentity");
    current->loadIdentity();
    // One flag covers both stacks: a change to either makes the next vertex hand both tops to the
    // stage.
    matrixChanged();
}

void FixedFunctionGl::pushMatrix() {
    outsideLists("glPushMatrix");
    // A push duplicates the top, so the current matrix keeps its value and matrixChanged is not
    // needed; a pop can bring back a different one.
    current->push();
}

void FixedFunctionGl::popMatrix() {
    outsideLists("glPopMatrix");
    current->pop();
    matrixChanged();
}

void FixedFunctionGl::translate(float x, float y, float z) {
    outsideLists("glTranslatef");
    current->top().translate(x, y, z);
    matrixChanged();
}

void FixedFunctionGl::scale(float x, float y, float z) {
    outsideLists("glScalef");
    current->top().scale(x, y, z);
    matrixChanged();
}

void FixedFunctionGl::rotate(float angle, float x, float y, float z) {
    outsideLists("glRotatef");
    current->multiply(Matrix4::rotation(angle, x, y, z));
    matrixChanged();
}

void FixedFunctionGl::frustum(double left, double right, double bottom, double top, double nearVal,
                              double farVal) {
    outsideLists("glFrustum");
    // Multiplies onto the current matrix as GL does, so a projection that is to be set afresh
    // needs glLoadIdentity before it.
    current->multiply(Matrix4::frustum(static_cast<float>(left), static_cast<float>(right),
                                       static_cast<float>(bottom), static_cast<float>(top),
                                       static_cast<float>(nearVal), static_cast<float>(farVal)));
    matrixChanged();
}

// Builds a rotation from three perpendicular axes and then moves the eye to the origin. The eye
// and the centre must differ, and up must not be parallel to the line between them, or an axis has
// no direction.
void FixedFunctionGl::lookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY,
                             double centerZ, double upX, double upY, double upZ) {
    outsideLists("gluLookAt");
    float forward[3] = {static_cast<float>(centerX - eyeX), static_cast<float>(centerY - eyeY),
                        static_cast<float>(centerZ - eyeZ)};
    float up[3] = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
    normalize3(forward);
    float side[3];
    cross3(forward, up, side);
    normalize3(side);
    // The up given need only lean the right way; this replaces it with the one perpendicular to
    // both other axes. It has unit length because they do.
    cross3(side, forward, up);
    Matrix4 view = Matrix4::identity();
    // Matrices are stored column by column, so side, up and the reversed forward become the rows.
    // With the eye at (0, 0, 5), the centre at the origin and up (0, 1, 0), side is (1, 0, 0) and
    // the rotation is the identity.
    for (int i = 0; i < 3; ++i) {
        view.m[i * 4 + 0] = side[i];
        view.m[i * 4 + 1] = up[i];
        view.m[i * 4 + 2] = -forward[i];
    }
    current->multiply(view);
    // Applied after the rotation is multiplied in, so that points are moved first and turned
    // second. In the example above the centre lands at z = -5, in front of the eye.
    current->top().translate(static_cast<float>(-eyeX), static_cast<float>(-eyeY), static_cast<float>(-eyeZ));
    matrixChanged();
}

void FixedFunctionGl::requirePolygons(const char* call, unsigned mode) {
    if (mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP && mode != GL_QUADS) {
        refuse(call, mode);
    }
}

void FixedFunctionGl::begin(unsigned mode) {
    // Checked before recording, so a wrong mode aborts where the list is made and not where it is
    // called.
    requirePolygons("glBegin", mode);
    if (DisplayList* list = lists.compiling()) {
        list->add(DisplayList::Kind::Begin, 0, mode, nullptr, 0);
        return;
    }
    // Set only when the call is carried out. A recorded glBegin leaves it alone until replay calls
    // this method again.
    inside = true;
    assembler.begin(mode);
}

void FixedFunctionGl::end() {
    if (DisplayList* list = lists.compiling()) {
        list->add(DisplayList::Kind::End, 0, 0, nullptr, 0);
        return;
    }
    inside = false;
    assembler.end();
}

void FixedFunctionGl::normal(float x, float y, float z) {
    const float values[3] = {x, y, z};
    if (DisplayList* list = lists.compiling()) {
        list->add(DisplayList::Kind::Normal, 0, 0, values, 3);
        return;
    }
    // Stays current for the vertices that follow, across glBegin and glEnd, until another normal
    // replaces it; a replayed list leaves its last one behind too.
    currentNormal[0] = x;
    currentNormal[1] = y;
    currentNormal[2] = z;
}

void FixedFunctionGl::color(float red, float green, float blue, float alpha) {
    const float values[4] = {red, green, blue, alpha};
    if (DisplayList* list = lists.compiling()) {
        list->add(DisplayList::Kind::Color, 0, 0, values, 4);
        return;
    }
    copy4(values, currentColor);
}

void FixedFunctionGl::vertex(float x, float y, float z) {
    const float object[4] = {x, y, z, 1.0f};
    if (DisplayList* list = lists.compiling()) {
        // Three values are enough: replay calls this method with x, y and z, which puts w = 1
        // back.
        list->add(DisplayList::Kind::Vertex, 0, 0, object, 3);
        return;
    }
    if (!inside) {
        refuse("glVertex outside glBegin", 0);
    }
    // Hands the matrices over only when a vertex needs them: a translate, a rotate and a scale
    // before 100 vertices cost one hand-over, not three.
    if (!stageHasMatrices) {
        stage.useMatrices(modelview.top(), projection.top());
        stageHasMatrices = true;
    }
    // The vertex is processed now, with the state of this moment, so a later change of matrix,
    // normal, colour or material does not touch triangles already in the batch.
    assembler.add(stage.process(object, currentNormal, currentColor), batch);
}

void FixedFunctionGl::enableClientState(unsigned array, bool enabled) {
    if (array == GL_VERTEX_ARRAY) {
        arrays.vertex.enabled = enabled;
    } else if (array == GL_NORMAL_ARRAY) {
        arrays.normal.enabled = enabled;
    } else if (array == GL_TEXTURE_COORD_ARRAY) {
        arrays.texCoord.enabled = enabled;
    } else {
        refuse(enabled ? "glEnableClientState" : "glDisableClientState", array);
    }
}

void FixedFunctionGl::vertexPointer(int size, unsigned type, int stride, const void* pointer) {
    if (size != 3) {
        refuse("glVertexPointer's size", static_cast<unsigned>(size));
    }
    if (type != GL_FLOAT) {
        refuse("glVertexPointer", type);
    }
    // Enabling is separate state in GL, so the flag is carried over. Only the pointer is kept: the
    // caller's data must stay in place until the draw calls have read it.
    arrays.vertex = {arrays.vertex.enabled, size, stride, pointer};
}

void FixedFunctionGl::normalPointer(unsigned type, int stride, const void* pointer) {
    if (type != GL_FLOAT) {
        refuse("glNormalPointer", type);
    }
    arrays.normal = {arrays.normal.enabled, 3, stride, pointer};
}

void FixedFunctionGl::texCoordPointer(int size, unsigned type, int stride, const void* pointer) {
    if (type != GL_FLOAT) {
        refuse("glTexCoordPointer", type);
    }
    // Kept as GL keeps it; without texturing the coordinates change no pixel.
    arrays.texCoord = {arrays.texCoord.enabled, size, stride, pointer};
}

void FixedFunctionGl::arrayElement(int i) {
    // The normal has to be set before the vertex, which uses it at once. With the normal array
    // off, the vertices share the current normal.
    if (arrays.normal.enabled) {
        const float* n = arrays.normal.element(i);
        normal(n[0], n[1], n[2]);
    }
    const float* v = arrays.vertex.element(i);
    vertex(v[0], v[1], v[2]);
}

void FixedFunctionGl::drawArrays(unsigned mode, int first, int count) {
    requirePolygons("glDrawArrays", mode);
    if (!arrays.vertex.enabled) {
        return; // GL draws nothing without the vertex array
    }
    // Goes through the immediate-mode calls, so the same loop either draws or, in an open list,
    // records the values the arrays hold now.
    begin(mode);
    for (int i = first; i < first + count; ++i) {
        arrayElement(i);
    }
    end();
}

void FixedFunctionGl::drawElements(unsigned mode, int count, unsigned type, const void* indices) {
    requirePolygons("glDrawElements", mode);
    if (type != GL_UNSIGNED_SHORT) {
        refuse("glDrawElements", type);
    }
    if (!arrays.vertex.enabled) {
        return;
    }
    // Indices are read from client memory as 16-bit values, so they reach elements 0 to 65535.
    const auto* index = static_cast<const unsigned short*>(indices);
    begin(mode);
    for (int i = 0; i < count; ++i) {
        arrayElement(index[i]);
    }
    end();
}

unsigned FixedFunctionGl::genLists(int range) {
    outsideLists("glGenLists");
    return lists.generate(range);
}

void FixedFunctionGl::newList(unsigned name, unsigned mode) {
    outsideLists("glNewList");
    // GL_COMPILE_AND_EXECUTE is refused because the recording calls return without drawing.
    if (mode != GL_COMPILE) {
        refuse("glNewList", mode);
    }
    // 0 is what genLists returns when it made no names, so it cannot name a list.
    if (name == 0) {
        refuse("glNewList's name", name);
    }
    lists.startCompiling(name);
}

void FixedFunctionGl::endList() {
    if (!lists.isCompiling()) {
        refuse("glEndList outside glNewList", 0);
    }
    lists.finishCompiling();
}

void FixedFunctionGl::callList(unsigned name) {
    outsideLists("glCallList");
    // A name without a list is ignored, as in GL. Since glCallList is refused during compilation,
    // a list holds no calls of other lists and replay does not nest.
    if (const DisplayList* list = lists.find(name)) {
        replay(*list);
    }
}

// Runs with no list open, so the methods called here act and do not record. Vertices were stored
// in object coordinates and take the matrices current at this call, so one list can be drawn in
// many places.
void FixedFunctionGl::replay(const DisplayList& list) {
    for (const DisplayList::Command& command : list.commands) {
        const float* v = command.values;
        switch (command.kind) {
        case DisplayList::Kind::Material:
            // Goes straight to the lighting: material checked face and name before it recorded
            // them.
            stage.lighting.setMaterial(command.face, command.name, v);
            break;
        case DisplayList::Kind::Begin:
            begin(command.name);
            break;
        case DisplayList::Kind::Normal:
            normal(v[0], v[1], v[2]);
            break;
        case DisplayList::Kind::Color:
            color(v[0], v[1], v[2], v[3]);
            break;
        case DisplayList::Kind::Vertex:
            vertex(v[0], v[1], v[2]);
            break;
        case DisplayList::Kind::End:
            end();
            break;
        }
    }
}

void FixedFunctionGl::deleteLists(unsigned name, int range) {
    outsideLists("glDeleteLists");
    // Names in the range that hold no list are skipped, and a range of 0 or less erases nothing.
    lists.erase(name, range);
}

void FixedFunctionGl::light(unsigned which, unsigned name, const float* values) {
    outsideLists("glLightfv");
    if (which != GL_LIGHT0) {
        refuse("glLightfv", which);
    }
    Light& l = stage.lighting.light;
    if (name == GL_AMBIENT) {
        copy4(values, l.ambient);
    } else if (name == GL_DIFFUSE) {
        copy4(values, l.diffuse);
    } else if (name == GL_SPECULAR) {
        copy4(values, l.specular);
    } else if (name == GL_POSITION) {
        // Fixed in eye coordinates by the model-view matrix of this call.
        modelview.top().transform(values, l.position);
    } else {
        refuse("glLightfv", name);
    }
}

void FixedFunctionGl::lightModel(unsigned name, int value) {
    outsideLists("glLightModeli");
    if (name != GL_LIGHT_MODEL_TWO_SIDE) {
        refuse("glLightModeli", name);
    }
    stage.lighting.twoSide = value != 0;
}

void FixedFunctionGl::material(unsigned face, unsigned name, const float* values) {
    // Both arguments are checked here because setMaterial does not: it would take an unknown face
    // for both faces and ignore an unknown name.
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) {
        refuse("glMaterialfv", face);
    }
    if (name != GL_AMBIENT && name != GL_DIFFUSE && name != GL_AMBIENT_AND_DIFFUSE && name != GL_SPECULAR &&
        name != GL_EMISSION && name != GL_SHININESS) {
        refuse("glMaterialfv", name);
    }
    if (DisplayList* list = lists.compiling()) {
        // Shininess is a single float, so copying four would read past the caller's value.
        list->add(DisplayList::Kind::Material, face, name, values, name == GL_SHININESS ? 1 : 4);
        return;
    }
    stage.lighting.setMaterial(face, name, values);
}

void FixedFunctionGl::shadeModel(unsigned mode) {
    outsideLists("glShadeModel");
    if (mode != GL_SMOOTH) {
        refuse("glShadeModel", mode);
    }
}

void FixedFunctionGl::setCapability(unsigned capability, bool enabled) {
    outsideLists(enabled ? "glEnable" : "glDisable");
    if (capability == GL_LIGHTING) {
        stage.lightingEnabled = enabled;
    } else if (capability == GL_LIGHT0) {
        stage.lighting.light.enabled = enabled;
    } else if (capability == GL_NORMALIZE) {
        stage.normalizeNormals = enabled;
    } else if (capability == GL_DEPTH_TEST) {
        // Triangles already batched were issued under the old depth test and must be drawn before
        // it changes. The settings above act on vertices as they are processed and need no flush.
        flush();
        if (target != nullptr) {
            target->depthTest(enabled);
        }
    } else {
        refuse(enabled ? "glEnable" : "glDisable", capability);
    }
}

void FixedFunctionGl::clear(unsigned mask) {
    outsideLists("glClear");
    // Any bit besides colour and depth is refused, even together with them.
    if ((mask & ~static_cast<unsigned>(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)) != 0) {
        refuse("glClear", mask);
    }
    // Earlier triangles must reach the target before it is cleared; left in the batch, they would
    // be drawn over the cleared picture.
    flush();
    if (target != nullptr) {
        target->clear(mask);
    }
}

void FixedFunctionGl::clearColor(float red, float green, float blue, float alpha) {
    outsideLists("glClearColor");
    if (target != nullptr) {
        target->clearColor(red, green, blue, alpha);
    }
}

void FixedFunctionGl::viewport(int x, int y, int width, int height) {
    outsideLists("glViewport");
    // The batched triangles belong to the old viewport, so they go out before the target gets the
    // new one.
    flush();
    viewportBox[0] = x;
    viewportBox[1] = y;
    viewportBox[2] = width;
    viewportBox[3] = height;
    if (target != nullptr) {
        target->viewport(x, y, width, height);
    }
}

void FixedFunctionGl::flush() {
    if (target != nullptr && !batch.empty()) {
        target->drawTriangles(batch);
        // Emptied once drawn, so that the next flush does not draw the same triangles again.
        batch.clear();
    }
}

// The caller provides room for 16 floats for a matrix, column by column, or 4 for the colour. An
// unknown name leaves values untouched and does not abort.
bool FixedFunctionGl::getFloat(unsigned name, float* values) const {
    if (name == GL_MODELVIEW_MATRIX || name == GL_PROJECTION_MATRIX) {
        const Matrix4& m = (name == GL_MODELVIEW_MATRIX ? modelview : projection).top();
        for (int i = 0; i < 16; ++i) {
            values[i] = m.m[i];
        }
        return true;
    }
    if (name == GL_CURRENT_COLOR) {
        copy4(currentColor, values);
        return true;
    }
    return false;
}

void FixedFunctionGl::windowPosition(const float clip[4], float out[3]) const {
    // The perspective divide; w must not be 0. In a viewport of 800 by 600 at (0, 0), clip (1, 0,
    // 0, 2) becomes (0.5, 0, 0), which is pixel (600, 300) at depth 0.5.
    float x = clip[0] / clip[3], y = clip[1] / clip[3], z = clip[2] / clip[3];
    out[0] = (x + 1.0f) * 0.5f * static_cast<float>(viewportBox[2]) + static_cast<float>(viewportBox[0]);
    out[1] = (y + 1.0f) * 0.5f * static_cast<float>(viewportBox[3]) + static_cast<float>(viewportBox[1]);
    out[2] = (z + 1.0f) * 0.5f;
}
