#include "app/CommandLine.h"

#include <cstring>
#include <ostream>

namespace {

const int REFUSED_STATUS = 2;

// freeglut 3.4's glutInit takes these out of the arguments, each option with the value after it.
const char* const GLUT_OPTIONS_WITH_VALUE[] = {"-display", "-geometry"};
const char* const GLUT_FLAGS[] = {"-direct", "-indirect", "-iconic", "-gldebug", "-sync"};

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
        if (std::strcmp(argument, "--help") == 0) {
            commandLine.action = Action::ShowHelp;
            return commandLine;
        }
        if (std::strcmp(argument, "--version") == 0) {
            commandLine.action = Action::ShowVersion;
            return commandLine;
        }
        if (isOneOf(argument, GLUT_OPTIONS_WITH_VALUE)) {
            // GLUT would stop with status 1 for a missing value; refuse it like any other mistake.
            if (i + 1 == argc) {
                return refusal("option '" + std::string(argument) + "' needs a value");
            }
            ++i; // the value is GLUT's, whatever it looks like
        } else if (!isOneOf(argument, GLUT_FLAGS)) {
            if (argument[0] == '-') {
                return refusal("unknown option '" + std::string(argument) + "'");
            }
            return refusal("unexpected argument '" + std::string(argument) + "'");
        }
    }
    return commandLine;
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
