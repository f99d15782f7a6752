#pragma once

#include <iosfwd>
#include <string>

// What the command line asks of the program. The game has two options of its own, --help and
// --version; GLUT's options are left where they are for glutInit to take out; anything else is
// refused before a window opens.
class CommandLine {
  public:
    enum class Action { Play, ShowHelp, ShowVersion, Refuse };

    // Reads the arguments after the program name in order: the first --help, --version or
    // argument that neither the game nor GLUT knows decides.
    static CommandLine parse(int argc, const char* const* argv);

    // Prints the help or the version to out, or the refusal to err, and returns the exit
    // status: 0, or 2 for a refusal. Nothing to do for Play.
    int respond(std::ostream& out, std::ostream& err) const;

    Action action = Action::Play;
    // For Refuse: what is wrong, naming the argument, e.g. "unknown option '--bogus'".
    std::string problem;
};
