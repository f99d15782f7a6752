#include "platform/web/gl/WebGlRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <webgl/webgl1.h>

namespace {

const char* const VERTEX_SHADER = R"(
attribute vec4 clip;
attribute vec4 color;
varying vec4 shade;
void main() {
    gl_Position = clip;
    shade = color;
}
)";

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

} // namespace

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
    clipAttribute = emscripten_glGetAttribLocation(program, "clip");
    colorAttribute = emscripten_glGetAttribLocation(program, "color");
    emscripten_glGenBuffers(1, &buffer);
}

void WebGlRenderer::drawTriangles(const TriangleBatch& batch) {
    prepare();
    const auto stride = static_cast<GLsizei>(TriangleBatch::FLOATS_PER_VERTEX * sizeof(float));
    emscripten_glUseProgram(program);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer);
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
    emscripten_glClear(mask);
}

void WebGlRenderer::clearColor(float red, float green, float blue, float alpha) {
    emscripten_glClearColor(red, green, blue, alpha);
}

void WebGlRenderer::viewport(int x, int y, int width, int height) {
    emscripten_glViewport(x, y, width, height);
}

void WebGlRenderer::depthTest(bool enabled) {
    if (enabled) {
        emscripten_glEnable(GL_DEPTH_TEST);
    } else {
        emscripten_glDisable(GL_DEPTH_TEST);
    }
}

void WebGlRenderer::queryFloat(unsigned name, float* values) {
    emscripten_glGetFloatv(name, values);
}
