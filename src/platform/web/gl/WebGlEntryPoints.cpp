// The GL and GLU functions of the game and of freeglut's solids, as C functions that take the
// place of Emscripten's own: each hands its call to the one fixed-function state machine, which
// draws through WebGL. Every other legacy GL function stays undefined, so a call to it fails the
// link.
#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/web/gl/FixedFunctionGl.h"
#include "platform/web/gl/WebGlRenderer.h"

namespace {

WebGlRenderer& renderer() {
    static WebGlRenderer made;
    return made;
}

FixedFunctionGl& context() {
    static FixedFunctionGl gl = [] {
        FixedFunctionGl made;
        made.target = &renderer();
        return made;
    }();
    return gl;
}

} // namespace

void glMatrixMode(GLenum mode) {
    context().matrixMode(mode);
}
void glLoadIdentity() {
    context().loadIdentity();
}
void glPushMatrix() {
    context().pushMatrix();
}
void glPopMatrix() {
    context().popMatrix();
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    context().translate(x, y, z);
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    context().scale(x, y, z);
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    context().rotate(angle, x, y, z);
}
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearVal,
               GLdouble farVal) {
    context().frustum(left, right, bottom, top, nearVal, farVal);
}
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
    context().lookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
}

void glBegin(GLenum mode) {
    context().begin(mode);
}
void glEnd() {
    context().end();
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    context().vertex(x, y, z);
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    context().normal(x, y, z);
}
void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    context().color(red, green, blue, 1.0f);
}
void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    context().color(red, green, blue, alpha);
}

void glEnableClientState(GLenum array) {
    context().enableClientState(array, true);
}
void glDisableClientState(GLenum array) {
    context().enableClientState(array, false);
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    context().vertexPointer(size, type, stride, pointer);
}
void glNormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer) {
    context().normalPointer(type, stride, pointer);
}
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    context().texCoordPointer(size, type, stride, pointer);
}
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    context().drawArrays(mode, first, count);
}
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices) {
    context().drawElements(mode, count, type, indices);
}

GLuint glGenLists(GLsizei range) {
    return context().genLists(range);
}
void glNewList(GLuint list, GLenum mode) {
    context().newList(list, mode);
}
void glEndList() {
    context().endList();
}
void glCallList(GLuint list) {
    context().callList(list);
}
void glDeleteLists(GLuint list, GLsizei range) {
    context().deleteLists(list, range);
}

void glLightfv(GLenum light, GLenum name, const GLfloat* values) {
    context().light(light, name, values);
}
void glLightModeli(GLenum name, GLint value) {
    context().lightModel(name, value);
}
void glMaterialfv(GLenum face, GLenum name, const GLfloat* values) {
    context().material(face, name, values);
}
void glShadeModel(GLenum mode) {
    context().shadeModel(mode);
}

void glEnable(GLenum capability) {
    context().setCapability(capability, true);
}
// Not called by the game, but WebGL's own would leave the subset's lighting as it is.
void glDisable(GLenum capability) {
    context().setCapability(capability, false);
}
void glClear(GLbitfield mask) {
    context().clear(mask);
}
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    context().clearColor(red, green, blue, alpha);
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    context().viewport(x, y, width, height);
}
void glFlush() {
    context().flush();
}
// The browser shows the canvas once the animation frame returns: nothing to wait for beyond this.
void glFinish() {
    context().flush();
}
void glGetFloatv(GLenum name, GLfloat* values) {
    if (!context().getFloat(name, values)) {
        renderer().queryFloat(name, values);
    }
}
