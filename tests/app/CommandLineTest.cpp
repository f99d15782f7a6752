/*
 * Drives the command line parser with argument lists and checks what it decides, what it prints
 * and what it leaves for GLUT. Most tests go through one helper that builds an argv and parses it,
 * and a second that also collects the answer's status and text. The decision tests compare action
 * and problem row by row, while the answer tests look at the two streams separately. The test of
 * taking out -iconic builds its own writable argv, since that call changes the array and its count
 * in place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Action = CommandLine::Action;

// The pointers lead into the caller's strings, and the array itself ends with this function, so
// the tests use the result when that array is already gone.
CommandLine parseArguments(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"pelloria"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    // As in main, a null follows the last argument and is not counted: for {"--help"} the array
    // holds 3 pointers and the count passed is 2.
    argv.push_back(nullptr);
    return CommandLine::parse(static_cast<int>(argv.size()) - 1, argv.data());
}

struct Answer {
    int status;
    std::string out;
    std::string err;
};

Answer respondTo(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = parseArguments(arguments).respond(out, err);
    return {status, out.str(), err.str()};
}

// The quotes keep an empty argument visible: {""} gives " ''", while an empty list gives "
// (none)".
std::string describe(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        text += " '" + argument + "'";
    }
    return text.empty() ? " (none)" : text;
}

} // namespace

TEST(CommandLine, RefusesAnyArgumentNotTheGamesNorGlutsAndElseDecidesByTheFirstOfItsOwn) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string problem;
    };
    // A leading dash decides the wording of a refusal, so "-" is an unknown option but "" an
    // unexpected argument. In {"-display", ":0", ":1"} the option takes ":0" as its value, which
    // leaves ":1" over.
    const std::vector<Case> cases = {
        {{}, Action::Play, ""},
        {{"-direct", "-indirect", "-iconic", "-gldebug", "-sync"}, Action::Play, ""},
        {{"-display", ":7", "-geometry", "320x200+5+5"}, Action::Play, ""},
        // The value after -display or -geometry is GLUT's, however it looks.
        {{"-display", "--help"}, Action::Play, ""},
        {{"-geometry", "--bogus", "-sync"}, Action::Play, ""},
        {{"--help"}, Action::ShowHelp, ""},
        {{"--version"}, Action::ShowVersion, ""},
        {{"-sync", "-display", ":0", "--version"}, Action::ShowVersion, ""},
        {{"--version", "--help"}, Action::ShowVersion, ""},
        {{"--help", "-sync", "--version"}, Action::ShowHelp, ""},
        // After --help or --version as anywhere else.
        {{"--help", "--bogus"}, Action::Refuse, "unknown option '--bogus'"},
        {{"--version", "extra"}, Action::Refuse, "unexpected argument 'extra'"},
        {{"--help", "-display"}, Action::Refuse, "option '-display' needs a value"},
        {{"--version", "--help", "-x"}, Action::Refuse, "unknown option '-x'"},
        {{"--bogus", "--help"}, Action::Refuse, "unknown option '--bogus'"},
        {{"-iconic", "-x"}, Action::Refuse, "unknown option '-x'"},
        {{"-help"}, Action::Refuse, "unknown option '-help'"},
        {{"--help=all"}, Action::Refuse, "unknown option '--help=all'"},
        {{"-Display", ":0"}, Action::Refuse, "unknown option '-Display'"},
        {{"-"}, Action::Refuse, "unknown option '-'"},
        {{"level2"}, Action::Refuse, "unexpected argument 'level2'"},
        {{""}, Action::Refuse, "unexpected argument ''"},
        {{"-display", ":0", ":1"}, Action::Refuse, "unexpected argument ':1'"},
        // GLUT itself would stop with status 1 for these; they are refused as mistakes instead.
        {{"-display"}, Action::Refuse, "option '-display' needs a value"},
        {{"-sync", "-geometry"}, Action::Refuse, "option '-geometry' needs a value"},
    };
    for (const Case& c : cases) {
        const CommandLine commandLine = parseArguments(c.arguments);
        EXPECT_EQ(commandLine.action, c.action) << describe(c.arguments);
        EXPECT_EQ(commandLine.problem, c.problem) << describe(c.arguments);
    }
}

TEST(CommandLine, RefusalIsOneLineOnTheErrorStreamNamingTheArgumentAndPointingAtHelp) {
    const Answer answer = respondTo({"-sync", "--bogus"});
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, "pelloria: unknown option '--bogus'; try 'pelloria --help'\n");
}

TEST(CommandLine, VersionIsTheNameAndAVersionNumberOnOneLine) {
    const Answer answer = respondTo({"--version"});
    EXPECT_EQ(answer.status, 0);
    // regex_match must cover the whole output, so a second line or a missing newline fails.
    EXPECT_TRUE(std::regex_match(answer.out, std::regex("Pelloria! [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << answer.out;
    EXPECT_EQ(answer.err, "");
}

TEST(CommandLine, HelpNamesEveryKeyAndEveryOptionOfItsSystemAndFitsAnEightyColumnTerminal) {
    const Answer answer = respondTo({"--help"});
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.err, "");
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(answer.out.rfind("Usage: pelloria ", 0), 0u) << answer.out;
    for (const char* word : {"Left", "Right", "Up", "Down", "a, d, w, s", "space", "Escape", "--help",
                             "--version", "-geometry", "-iconic", "-gldebug"}) {
        EXPECT_NE(answer.out.find(word), std::string::npos) << word;
    }
    // GLUT's options for X only where there is X: not on Windows, not on the web.
    for (const char* word : {"-display", "-direct", "-indirect", "-sync"}) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
        EXPECT_EQ(answer.out.find(word), std::string::npos) << word;
#else
        // The dash is part of the word: "-indirect" does not contain "-direct", so each of the two
        // must appear by itself.
        EXPECT_NE(answer.out.find(word), std::string::npos) << word;
#endif
    }
    // The alternative with \n catches a mark at the start of any line, not just the first.
    EXPECT_FALSE(std::regex_search(answer.out, std::regex("(^|\n)[a-z0-9,]+\\|")))
        << "a mark of data/help.txt is left";
    std::istringstream lines(answer.out);
    int count = 0;
    // getline drops the newline, so the size is that of the text alone, and a final newline adds
    // no empty line to the count.
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    EXPECT_LE(count, 24) << "more than a terminal's screen";
}

TEST(CommandLine, HelpIsTheHelpFileAsItIsAndSaysTheWindowKeepsItsSizeAndPlace) {
    // Binary mode keeps line ends untranslated, so the comparison is byte for byte.
    std::ifstream file(PELLORIA_HELP_FILE, std::ios::binary);
    ASSERT_TRUE(file) << PELLORIA_HELP_FILE;
    // With parentheses instead of braces this would declare a function.
    const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const Answer answer = respondTo({"--help"});
    EXPECT_EQ(answer.out, written);
    EXPECT_NE(answer.out.find("640 x 480 at (100, 100); -geometry does not change that"), std::string::npos);
}

TEST(CommandLine, TakesOutEveryIconicButNoValueOfGlutsAndKeepsTheRestInOrder) {
    struct Case {
        std::vector<std::string> arguments;
        bool iconic;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {{}, false, {}},
        {{"-sync"}, false, {"-sync"}},
        {{"-iconic"}, true, {}},
        {{"-sync", "-iconic", "-gldebug", "-iconic"}, true, {"-sync", "-gldebug"}},
        // A value of GLUT's stays, whatever it looks like.
        {{"-display", "-iconic"}, false, {"-display", "-iconic"}},
        {{"-geometry", "-iconic", "-iconic"}, true, {"-geometry", "-iconic"}},
    };
    for (const Case& c : cases) {
        // argv points into these strings, so the list must be complete before the first pointer is
        // taken; adding to it later could move them.
        std::vector<std::string> copies = {"pelloria"};
        copies.insert(copies.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& copy : copies) {
            argv.push_back(copy.data());
        }
        argv.push_back(nullptr);
        int argc = static_cast<int>(argv.size()) - 1;
        const CommandLine commandLine = CommandLine::parse(argc, argv.data());
        // Stops the whole test, because the steps below are meant for a command line that plays.
        ASSERT_EQ(commandLine.action, Action::Play) << describe(c.arguments);
        EXPECT_EQ(commandLine.startsIconic(), c.iconic) << describe(c.arguments);
        commandLine.takeOutIconic(&argc, argv.data());
        // The vector keeps its old size, so the new argc marks the end. For {"-sync", "-iconic",
        // "-gldebug", "-iconic"} argc falls from 5 to 3, leaving argv[1] and argv[2], with the
        // null now at argv[3].
        std::vector<std::string> left(argv.begin() + 1, argv.begin() + argc);
        EXPECT_EQ(left, c.left) << describe(c.arguments);
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr) << describe(c.arguments);
        EXPECT_STREQ(argv[0], "pelloria");
    }
}

// Status 0 is also what --help and --version give, so the action, not the status, tells that the
// game should start.
TEST(CommandLine, PlayAnswersNothing) {
    const Answer answer = respondTo({"-sync"});
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, "");
}
