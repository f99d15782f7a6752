#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What the command line asks of the program. The game has two options of its own, --help and
// --version; GLUT's options are left where they are for glutInit to take out, but -iconic, which
// the game carries out itself; anything else is refused before a window opens, wherever it
// stands.
class CommandLine {
  public:
    enum class Action { Play, ShowHelp, ShowVersion, Refuse };

    // Reads the arguments after the program name in order: the first argument that neither the
    // game nor GLUT knows is refused; otherwise the first --help or --version decides.
    static CommandLine parse(int argc, const char* const* argv);

    // Whether the window is to start minimised (-iconic).
    bool startsIconic() const;
    // Takes every -iconic out of the arguments that were parsed, before glutInit sees them.
    void takeOutIconic(int* argc, char** argv) const;

    // Prints the help or the version to out, or the refusal to err, and returns the exit
    // status: 0, or 2 for a refusal. Nothing to do for Play.
    int respond(std::ostream& out, std::ostream& err) const;

    Action action = Action::Play;
    // For Refuse: what is wrong, naming the argument, e.g. "unknown option '--bogus'".
    std::string problem;
    // Where -iconic stands in the arguments, in order.
    std::vector<int> iconicArguments;
};
