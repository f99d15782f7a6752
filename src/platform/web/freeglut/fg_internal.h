/* What freeglut's solids (fg_geometry.c, fg_teapot.c) take from freeglut's internals, for the
 * web, where Emscripten's GLUT stands in for the rest of freeglut. The guard is freeglut's own,
 * so that its fg_gl2.h, which includes the real header by its own folder, finds this one done.
 * There is no window record of freeglut's here: the solids then draw through client arrays, as
 * GL 1.1 draws them on the desktop. */
#ifndef FREEGLUT_INTERNAL_H
#define FREEGLUT_INTERNAL_H

#include <GL/freeglut.h>
/* The C headers that freeglut's own header brings its sources. */
#include <math.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
    struct {
        GLint attribute_v_coord;
        GLint attribute_v_normal;
        GLint attribute_v_texture;
    } Window;
    struct {
        GLboolean VisualizeNormals;
    } State;
} SFG_Window;

/* The game calls glutInit before it draws anything; freeglut's GL 2.0 path is never taken. */
typedef struct {
    GLboolean Initialised;
    GLboolean HasOpenGL20;
} SFG_State;

typedef struct {
    SFG_Window* CurrentWindow;
} SFG_Structure;

extern const SFG_State fgState;
extern const SFG_Structure fgStructure;

/* As freeglut's: the message on standard error, and an error ends the program. */
void fgError(const char* fmt, ...);
void fgWarning(const char* fmt, ...);

#define FREEGLUT_EXIT_IF_NOT_INITIALISED(string)                                                             \
    if (!fgState.Initialised) {                                                                              \
        fgError(" ERROR:  Function <%s> called without first calling 'glutInit'.", (string));                \
    }

#endif
