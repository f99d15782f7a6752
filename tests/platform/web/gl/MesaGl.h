/*
 * Forwards each operation straight to a gl or glu function of the system. The class has no fields:
 * matrices, arrays, lists and lights live in the current GL context, which must exist before a
 * call and keeps its state after the object is gone. Two objects therefore act on the same state,
 * and callers that need isolation must save and restore it around them.
 */
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

// The system's GL (Mesa, in the tests' window) behind the operations of FixedFunctionGl, with
// the same names and arguments: a test written once as a generic lambda runs on both.
class MesaGl {
  public:
    void matrixMode(unsigned mode) { glMatrixMode(mode); }
    void loadIdentity() { glLoadIdentity(); }
    void pushMatrix() { glPushMatrix(); }
    void popMatrix() { glPopMatrix(); }
    void translate(float x, float y, float z) { glTranslatef(x, y, z); }
    void scale(float x, float y, float z) { glScalef(x, y, z); }
    void rotate(float angle, float x, float y, float z) { glRotatef(angle, x, y, z); }
    // Multiplies the current matrix rather than replacing it. GL refuses near or far distances
    // that are not positive and leaves the matrix as it was.
    void frustum(double left, double right, double bottom, double top, double nearVal, double farVal) {
        glFrustum(left, right, bottom, top, nearVal, farVal);
    }
    // Also multiplies the current matrix. The up vector need not be of unit length, but must not
    // be parallel to the line of sight.
    void lookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ,
                double upX, double upY, double upZ) {
        gluLookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
    }

    void begin(unsigned mode) { glBegin(mode); }
    void end() { glEnd(); }
    void vertex(float x, float y, float z) { glVertex3f(x, y, z); }
    void normal(float x, float y, float z) { glNormal3f(x, y, z); }
    void color(float red, float green, float blue, float alpha) { glColor4f(red, green, blue, alpha); }

    void enableClientState(unsigned array, bool enabled) {
        if (enabled) {
            glEnableClientState(array);
        } else {
            glDisableClientState(array);
        }
    }
    // GL keeps the address, not the data, so a client array must stay alive and in place until the
    // draw calls that read it have returned.
    void vertexPointer(int size, unsigned type, int stride, const void* pointer) {
        glVertexPointer(size, type, stride, pointer);
    }
    void normalPointer(unsigned type, int stride, const void* pointer) {
        glNormalPointer(type, stride, pointer);
    }
    void drawArrays(unsigned mode, int first, int count) { glDrawArrays(mode, first, count); }
    void drawElements(unsigned mode, int count, unsigned type, const void* indices) {
        glDrawElements(mode, count, type, indices);
    }

    // Returns the first of a contiguous run of names, or 0 if none could be allocated.
    unsigned genLists(int range) { return glGenLists(range); }
    void newList(unsigned name, unsigned mode) { glNewList(name, mode); }
    void endList() { glEndList(); }
    void callList(unsigned name) { glCallList(name); }
    void deleteLists(unsigned name, int range) { glDeleteLists(name, range); }

    // The name decides how many values are read: four for GL_POSITION, one for GL_SPOT_CUTOFF. A
    // position is transformed by the model view current at this call, so the order against matrix
    // calls matters.
    void light(unsigned light, unsigned name, const float* values) { glLightfv(light, name, values); }
    void lightModel(unsigned name, int value) { glLightModeli(name, value); }
    void material(unsigned face, unsigned name, const float* values) { glMaterialfv(face, name, values); }

    void setCapability(unsigned capability, bool enabled) {
        if (enabled) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }
    void viewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }
    // The name also decides how many floats are written, 16 for a matrix. The result is true
    // whatever the name; GL reports a rejected one through glGetError.
    bool getFloat(unsigned name, float* values) const {
        glGetFloatv(name, values);
        return true;
    }
};
