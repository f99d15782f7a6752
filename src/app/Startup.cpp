#include "app/Startup.h"

#include <GL/glut.h>

#include "app/FramePacer.h"
#include "app/FrameRendering.h"
#include "app/GameState.h"
#include "app/KeyCommands.h"
#include "app/LightColors.h"
#include "app/PacerCallbacks.h"
#include "platform/Platform.h"
#include "playfield/Playfield.h"
#include "playfield/SphereColors.h"
#include "time/GameClock.h"

namespace {

const int WINDOW_WIDTH = 640;
const int WINDOW_HEIGHT = 480;
const int WINDOW_X = 100;
const int WINDOW_Y = 100;
const unsigned int DISPLAY_MODE = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH; // 18 in GLUT's bits

// Given under the identity model-view matrix, so the light sits at (1.25, 3.75, 5) in eye space
// and moves with the camera.
const float LIGHT_POSITION[4] = {1.0f, 3.0f, 4.0f, 0.8f};

const int LATTICE_COLS = 8;
const int LATTICE_LAYERS = 8;
const int LATTICE_ROWS = 8;

} // namespace

void initWindow(int* argc, char** argv, const char* title) {
    glutInit(argc, argv);
    game.windowWidth = WINDOW_WIDTH;
    game.windowHeight = WINDOW_HEIGHT;
    glutInitDisplayMode(DISPLAY_MODE);
    glutInitWindowSize(game.windowWidth, game.windowHeight);
    glutInitWindowPosition(WINDOW_X, WINDOW_Y);
    nameWindowBeforeItShows(title);
    glutCreateWindow(title);
    joinDesktop();
    // Frames and ticks go through the pacer, which calls onDisplay and onIdle in their time.
    glutDisplayFunc(onDisplayRequest);
    glutReshapeFunc(onReshape);
    glutMouseFunc(nullptr);
    framePacer.startTicks();
    glutVisibilityFunc(nullptr);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
    glutMotionFunc(nullptr);
    framePacer.followRefresh(syncSwapsToRefresh());
}

void initScene() {
    game.launcherX = 0.0f;
    game.launcherZ = 0.0f;
    game.aimYaw = 0.0f;
    game.aimPitch = 0.0f;
    game.lost = false;
    game.won = false;

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glLightfv(GL_LIGHT0, GL_AMBIENT, LIGHT_AMBIENT);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, PLAIN_LIGHT_DIFFUSE);
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_POSITION);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    // GLUT replaces it by the real client's at the first reshape; for 640 x 480 it is the same.
    loadProjection(static_cast<double>(WINDOW_HEIGHT) / WINDOW_WIDTH);

    game.playfield = new Playfield(LATTICE_COLS, LATTICE_LAYERS, LATTICE_ROWS);
    game.clock = new GameClock();
    game.currentColor = game.playfield->randomPresentColor();
    game.nextColor = game.playfield->randomPresentColor();
    game.shotsSinceDrop = 0;
}

void shutdownScene() {
    if (game.playfield != nullptr) {
        // The playfield leaves its display lists to whoever owns the GL context.
        glDeleteLists(game.playfield->displayListBase(), SPHERE_COLOR_COUNT);
        delete game.playfield;
        game.playfield = nullptr;
    }
    delete game.clock;
    game.clock = nullptr;
}
