#include "app/CommandLine.h"

#include <cstring>
#include <ostream>

namespace {

const int REFUSED_STATUS = 2;

// freeglut 3.4's glutInit takes these out of the arguments, each option with the value after it.
const char* const GLUT_OPTIONS_WITH_VALUE[] = {"-display", "-geometry"};
const char* const GLUT_FLAGS[] = {"-direct", "-indirect", "-gldebug", "-sync"};
// GLUT's too, but taken out before GLUT sees it: freeglut 3.4 waits for an iconic window to
// show before glutCreateWindow returns, which it never does until the player restores it.
const char ICONIC[] = "-iconic";

// data/help.txt, built in.
const char* const HELP =
#include "app/HelpText.inc"
    ;

bool isOneOf(const char* argument, const auto& names) {
    for (const char* name : names) {
        if (std::strcmp(argument, name) == 0) {
            return true;
        }
    }
    return false;
}

CommandLine refusal(const std::string& problem) {
    CommandLine commandLine;
    commandLine.action = CommandLine::Action::Refuse;
    commandLine.problem = problem;
    return commandLine;
}

} // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    CommandLine commandLine;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const bool help = std::strcmp(argument, "--help") == 0;
        if (help || std::strcmp(argument, "--version") == 0) {
            // The first decides; what follows is still read, so that nothing wrong passes.
            if (commandLine.action == Action::Play) {
                commandLine.action = help ? Action::ShowHelp : Action::ShowVersion;
            }
        } else if (isOneOf(argument, GLUT_OPTIONS_WITH_VALUE)) {
            // GLUT would stop with status 1 for a missing value; refuse it like any other mistake.
            if (i + 1 == argc) {
                return refusal("option '" + std::string(argument) + "' needs a value");
            }
            ++i; // the value is GLUT's, whatever it looks like
        } else if (std::strcmp(argument, ICONIC) == 0) {
            commandLine.iconicArguments.push_back(i);
        } else if (!isOneOf(argument, GLUT_FLAGS)) {
            if (argument[0] == '-') {
                return refusal("unknown option '" + std::string(argument) + "'");
            }
            return refusal("unexpected argument '" + std::string(argument) + "'");
        }
    }
    return commandLine;
}

bool CommandLine::startsIconic() const {
    return !iconicArguments.empty();
}

void CommandLine::takeOutIconic(int* argc, char** argv) const {
    int kept = 0;
    std::size_t next = 0;
    for (int i = 0; i < *argc; ++i) {
        if (next < iconicArguments.size() && iconicArguments[next] == i) {
            ++next;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argv[kept] = nullptr;
    *argc = kept;
}

int CommandLine::respond(std::ostream& out, std::ostream& err) const {
    switch (action) {
    case Action::ShowHelp:
        out << HELP;
        return 0;
    case Action::ShowVersion:
        out << "Pelloria! " << PELLORIA_VERSION << '\n';
        return 0;
    case Action::Refuse:
        err << "pelloria: " << problem << "; try 'pelloria --help'\n";
        return REFUSED_STATUS;
    case Action::Play:
        break;
    }
    return 0;
}
