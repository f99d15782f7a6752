#include <GL/glut.h>

#include <iostream>

#include "app/CommandLine.h"
#ifdef _WIN32
#include "app/ParentConsole.h"
#endif
#include "app/Startup.h"

int main(int argc, char** argv) {
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    if (commandLine.action != CommandLine::Action::Play) {
#ifdef _WIN32
        attachParentConsole();
#endif
        return commandLine.respond(std::cout, std::cerr);
    }
    initWindow(&argc, argv, "Pelloria!");
    initScene();
    glutMainLoop();
    shutdownScene(); // only if the main loop returns: Escape and a closed window end the process in it
    return 0;
}
