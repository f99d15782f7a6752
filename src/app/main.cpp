#include <GL/glut.h>

#include <iostream>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    if (commandLine.action != CommandLine::Action::Play) {
        attachParentConsole();
        return commandLine.respond(std::cout, std::cerr);
    }
    commandLine.takeOutIconic(&argc, argv);
    initWindow(&argc, argv, "Pelloria!");
    if (commandLine.startsIconic()) {
        iconifyWindow();
    }
    initScene();
    glutMainLoop();
    shutdownScene(); // only if the main loop returns: Escape and a closed window end the process in it
    return 0;
}
