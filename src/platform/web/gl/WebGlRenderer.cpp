/*
 * Sends finished triangle batches to WebGL and keeps the drawing going across a lost context. The
 * state setters record their values even while the context is lost, and contextRestored() plays
 * them back through the same setters. The program and buffer are made lazily: contextLost() zeroes
 * their names, and the next drawTriangles() has prepare() build them anew. The flag lost guards
 * the calls that reach WebGL from outside, and the timer decides when the player is told.
 */
#include "platform/web/gl/WebGlRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <emscripten/em_js.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <GL/glut.h>
#include <webgl/webgl1.h>

namespace {

// The positions arrive already in clip space, so no matrix is applied; the GPU still clips them
// and divides by w.
const char* const VERTEX_SHADER = R"(
attribute vec4 clip;
attribute vec4 color;
varying vec4 shade;
void main() {
    gl_Position = clip;
    shade = color;
}
)";

// A WebGL 1 fragment shader has no default float precision and need not support highp, hence the
// choice.
const char* const FRAGMENT_SHADER = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 shade;
void main() {
    gl_FragColor = shade;
}
)";

// Returns a shader that has compiled, or ends the program with the log on stderr, so callers need
// no check of their own.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = emscripten_glCreateShader(kind);
    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    GLint compiled = 0;
    emscripten_glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        char log[1024] = "";
        emscripten_glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "The web's GL subset could not compile its shader: %s\n", log);
        std::abort();
    }
    return shader;
}

const char* const CANVAS = "#canvas";
const char* const PICTURE_LOST = "The picture was lost. Reload the page to start a new game.";

// The page's status line, through the page's own function where it has one; an empty text
// clears what the last call showed, unless the line has been given other words since.
// clang-format off
EM_JS(void, sayOnStatusLine, (const char* text), {
    var line = document.getElementById("status");
    var toSay = UTF8ToString(text);
    if (toSay == "" && (!line || line.textContent != Module.pelloriaStatusShown)) {
        return;
    }
    if (typeof window.pelloriaStatus == "function") {
        window.pelloriaStatus(toSay);
    } else if (line) {
        line.textContent = toSay;
    }
    Module.pelloriaStatusShown = line ? line.textContent : "";
});
// clang-format on

} // namespace

// Both callbacks keep the this pointer, so the object must stay at its address for as long as they
// are registered.
WebGlRenderer::WebGlRenderer() {
    // Returning true lets the browser give the context back.
    emscripten_set_webglcontextlost_callback(CANVAS, this, EM_FALSE,
                                             [](int, const void*, void* self) -> EM_BOOL {
                                                 static_cast<WebGlRenderer*>(self)->contextLost();
                                                 return EM_TRUE;
                                             });
    emscripten_set_webglcontextrestored_callback(CANVAS, this, EM_FALSE,
                                                 [](int, const void*, void* self) -> EM_BOOL {
                                                     static_cast<WebGlRenderer*>(self)->contextRestored();
                                                     return EM_TRUE;
                                                 });
}

// A repeated event returns early; otherwise it would start a second timer and overwrite the id of
// the first, which could then no longer be cancelled.
void WebGlRenderer::contextLost() {
    if (lost) {
        return;
    }
    lost = true;
    // The objects went with the context.
    program = 0;
    // The zero in program is what makes prepare() run again; the attribute locations are looked up
    // afresh there as well.
    buffer = 0;
    lostTimer = emscripten_set_timeout([](void* self) { static_cast<WebGlRenderer*>(self)->lostForGood(); },
                                       LOST_FOR_GOOD_MILLIS, this);
}

void WebGlRenderer::lostForGood() {
    // The timer has fired, so contextRestored() must find no id left to cancel.
    lostTimer = 0;
    saidLost = true;
    sayOnStatusLine(PICTURE_LOST);
}

void WebGlRenderer::contextRestored() {
    // This has to come first, since the setters called below only record their values while lost
    // is true.
    lost = false;
    if (lostTimer != 0) {
        // Without this, a context that came back within the 3000 milliseconds would still be
        // reported as lost later on.
        emscripten_clear_timeout(lostTimer);
        lostTimer = 0;
    }
    if (saidLost) {
        saidLost = false;
        sayOnStatusLine("");
    }
    clearColor(clearRGBA[0], clearRGBA[1], clearRGBA[2], clearRGBA[3]);
    // Before the first viewport() call the box is all zeros, and giving that to WebGL would leave
    // nothing to draw in; its default stays instead.
    if (viewportSet) {
        viewport(viewportBox[0], viewportBox[1], viewportBox[2], viewportBox[3]);
    }
    depthTest(depthTestOn);
    // As after the window is uncovered: the game draws its state as it is now.
    glutPostRedisplay();
}

// Runs at each draw but does its work only when there is no program: at the first draw and at the
// first one after a loss.
void WebGlRenderer::prepare() {
    if (program != 0) {
        return;
    }
    program = emscripten_glCreateProgram();
    emscripten_glAttachShader(program, compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    emscripten_glAttachShader(program, compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    emscripten_glLinkProgram(program);
    GLint linked = 0;
    emscripten_glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        std::fprintf(stderr, "The web's GL subset could not link its shader\n");
        std::abort();
    }
    // Linking assigns the locations, so they can be asked for only now.
    clipAttribute = emscripten_glGetAttribLocation(program, "clip");
    colorAttribute = emscripten_glGetAttribLocation(program, "color");
    emscripten_glGenBuffers(1, &buffer);
}

void WebGlRenderer::drawTriangles(const TriangleBatch& batch) {
    if (lost) {
        return;
    }
    prepare();
    // 8 floats of 4 bytes make a stride of 32 bytes; the clip coordinates start at byte 0 and the
    // colour at byte 16.
    const auto stride = static_cast<GLsizei>(TriangleBatch::FLOATS_PER_VERTEX * sizeof(float));
    emscripten_glUseProgram(program);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The whole buffer is replaced for each batch, so nothing of an earlier, longer batch remains
    // in it.
    emscripten_glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.floats.size() * sizeof(float)),
                            batch.floats.data(), GL_STREAM_DRAW);
    auto clip = static_cast<GLuint>(clipAttribute);
    auto color = static_cast<GLuint>(colorAttribute);
    emscripten_glEnableVertexAttribArray(clip);
    emscripten_glVertexAttribPointer(clip, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    emscripten_glEnableVertexAttribArray(color);
    emscripten_glVertexAttribPointer(color, 4, GL_FLOAT, GL_FALSE, stride,
                                     reinterpret_cast<const void*>(4 * sizeof(float)));
    emscripten_glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertexCount()));
}

void WebGlRenderer::clear(unsigned mask) {
    if (!lost) {
        emscripten_glClear(mask);
    }
}

void WebGlRenderer::clearColor(float red, float green, float blue, float alpha) {
    // Recorded before the check, so a colour set during a loss is the one that the restored
    // context gets.
    clearRGBA[0] = red;
    clearRGBA[1] = green;
    clearRGBA[2] = blue;
    clearRGBA[3] = alpha;
    if (!lost) {
        emscripten_glClearColor(red, green, blue, alpha);
    }
}

void WebGlRenderer::viewport(int x, int y, int width, int height) {
    viewportBox[0] = x;
    viewportBox[1] = y;
    viewportBox[2] = width;
    viewportBox[3] = height;
    viewportSet = true;
    if (!lost) {
        emscripten_glViewport(x, y, width, height);
    }
}

void WebGlRenderer::depthTest(bool enabled) {
    depthTestOn = enabled;
    if (lost) {
        return;
    }
    if (enabled) {
        emscripten_glEnable(GL_DEPTH_TEST);
    } else {
        emscripten_glDisable(GL_DEPTH_TEST);
    }
}

// Writes nothing while the context is lost, so the caller should fill values beforehand if it
// reads them regardless.
void WebGlRenderer::queryFloat(unsigned name, float* values) const {
    if (!lost) {
        emscripten_glGetFloatv(name, values);
    }
}
