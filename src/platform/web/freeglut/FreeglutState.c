/* The state that freeglut's solids read, and its two messages. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "fg_internal.h"
#include "fg_gl2.h"

const SFG_State fgState = {GL_TRUE, GL_FALSE};
const SFG_Structure fgStructure = {NULL};

/* The buffer functions of freeglut's GL 2.0 path, which HasOpenGL20 keeps unused: none is loaded. */
FGH_PFNGLGENBUFFERSPROC fghGenBuffers = NULL;
FGH_PFNGLDELETEBUFFERSPROC fghDeleteBuffers = NULL;
FGH_PFNGLBINDBUFFERPROC fghBindBuffer = NULL;
FGH_PFNGLBUFFERDATAPROC fghBufferData = NULL;
FGH_PFNGLENABLEVERTEXATTRIBARRAYPROC fghEnableVertexAttribArray = NULL;
FGH_PFNGLDISABLEVERTEXATTRIBARRAYPROC fghDisableVertexAttribArray = NULL;
FGH_PFNGLVERTEXATTRIBPOINTERPROC fghVertexAttribPointer = NULL;

static void say(const char* fmt, va_list args) {
    fputs("freeglut: ", stderr);
    vfprintf(stderr, fmt, args);
    fputc('\n', stderr);
}

void fgError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    say(fmt, args);
    va_end(args);
    exit(1);
}

void fgWarning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    say(fmt, args);
    va_end(args);
}
