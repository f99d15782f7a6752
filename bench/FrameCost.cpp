// Draws a number of play frames of the opening block, the game's or the floor's, after checking
// that both show the same pixels; for instruction counts under callgrind, where the difference
// between runs of N and 2N frames is the cost of N frames:
//
//   pelloria_frame_cost game|floor FRAMES
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <GL/freeglut.h>

#include "BenchWindow.h"
#include "FloorOfGame.h"
#include "FloorScene.h"
#include "GameSession.h"
#include "app/FrameRendering.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "game") != 0 && std::strcmp(argv[1], "floor") != 0)) {
        std::fprintf(stderr, "usage: %s game|floor FRAMES\n", argv[0]);
        return 2;
    }
    bool floorFrames = std::strcmp(argv[1], "floor") == 0;
    int frames = std::atoi(argv[2]);
    int glutArgc = 1;
    if (!openBenchWindow(&glutArgc, argv, "Pelloria! frame cost")) {
        return 1;
    }
    int status = 0;
    {
        GameSession session;
        FloorScene floor;
        setFloorToGame(floor);
        long differing = pixelsDifferingFromGame(floor);
        if (differing != 0) {
            std::fprintf(stderr, "%s: the floor's frame is not the game's (%ld pixels differ)\n", argv[0],
                         differing);
            status = 1;
        } else {
            for (int i = 0; i < frames; ++i) {
                if (floorFrames) {
                    floor.draw();
                } else {
                    onDisplay();
                }
                glFinish();
            }
            std::printf("%zu of the block's spheres show\n", floor.shown.size());
        }
    }
    glutExit();
    return status;
}
