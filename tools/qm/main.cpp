// qm: concordances, word lists, lemma look-ups and key words over a folder of
// corpus texts, from the command line.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/folder.h"
#include "runtime1/core/my_types.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime1/definitions/Wdef.h"
#include "tools/qm/progress.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

namespace {

// Each command comes from the Commands() registry, its name padded to 10 columns; the usage goes
// to stderr when it answers a missing command and to stdout when asked for.
void PrintUsage(std::FILE* out) {
    std::fputs("Usage: qm COMMAND [OPTIONS] [ARGUMENTS]\n\n"
               "Concordances, word lists, lemma look-ups and key words over corpus texts.\n"
               "With no PATH, commands that read texts use the sample corpus.\n\n"
               "Commands:\n",
               out);
    for (const TCommand& c : Commands())
        std::fprintf(out, "  %-10s %s\n", c.name.c_str(), c.summary.c_str());
    std::fputs("\nOptions:\n"
               "  --help      show this help (qm help COMMAND for a command's options)\n"
               "  --version   show the version\n\n"
               "Exit status: 0 success, 1 bad input, 2 usage error, 130 stopped by Ctrl-C.\n",
               out);
}

// An exact, case-sensitive match on the name; nullptr when no command has it, which callers turn
// into a usage error.
const TCommand* FindCommand(const std::string& name) {
    for (const TCommand& c : Commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

void PrintCommandHelp(const TCommand& c) {
    std::printf("Usage: qm %s %s\n\n%s\n", c.name.c_str(), c.synopsis.c_str(), c.summary.c_str());
    if (!c.help.empty())
        std::printf("\n%s", c.help.c_str());
}

// Global flags count only as the first argument; anything else there must be a command name or
// "help".
int Run(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        PrintUsage(stdout);
        return kExitOk;
    }
    if (first == "--version") {
        std::printf("qm %s (Quillmark Tools %s)\n", QM_VERSION_STRING,
                    ToUtf8(CurrentQMMajorVersion100Str()).c_str());
        return kExitOk;
    }
    if (first == "help") {
        // "qm help" alone prints the general usage; "qm help X" for an unknown X is a usage error
        // rather than silence.
        const TCommand* c = argc > 2 ? FindCommand(argv[2]) : nullptr;
        if (argc > 2 && c == nullptr)
            throw TUsageError("There is no command called \"" + std::string(argv[2]) + "\".");
        c ? PrintCommandHelp(*c) : PrintUsage(stdout);
        return kExitOk;
    }
    const TCommand* command = FindCommand(first);
    if (command == nullptr)
        throw TUsageError("There is no command called \"" + first + "\"; see qm --help.");
    // Drops the program name and the command name.
    std::vector<std::string> rest(argv + 2, argv + argc);
    // --help or -h anywhere after the command wins before TArgs parses anything, so "qm ngrams
    // --help" prints help even when the command's required arguments are missing.
    for (const std::string& a : rest)
        if (a == "--help" || a == "-h") {
            PrintCommandHelp(*command);
            return kExitOk;
        }
    TArgs args(std::move(rest));
    // The command's return value becomes the exit status.
    return command->run(args);
}

// Messages not to be shown again are remembered in $XDG_CONFIG_HOME/qm/
// (~/.config/qm/ when it is not set).
void SetMessageFolder() {
    // Only absolute paths are taken: a relative or empty XDG_CONFIG_HOME falls back to HOME, and
    // with neither Global_user_ReadWrite_folder keeps its previous value.
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
        folder = std::filesystem::path(config) / "qm";
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        folder = std::filesystem::path(home) / ".config" / "qm";
    if (!folder.empty())
        Global_user_ReadWrite_folder = platform::FileNameToUtf16(folder.string());
}

} // namespace

} // namespace qm7::tool

int main(int argc, char** argv) {
    using namespace qm7::tool;
    qm7::current_tool_var = qm7::tt_controller;
    // The folder is set before any command runs and may read it.
    SetMessageFolder();
    InstallHooks();
    int status = kExitOk;
    // Usage errors exit with kExitUsage; TInputError and any other std::exception exit with
    // kExitBadInput.
    try {
        status = Run(argc, argv);
    } catch (const TUsageError& e) {
        // The progress display is ended before the message is printed to stderr.
        Progress().End();
        std::fprintf(stderr, "qm: %s\n", e.what());
        status = kExitUsage;
    } catch (const TInputError& e) {
        Progress().End();
        std::fprintf(stderr, "qm: %s\n", e.what());
        status = kExitBadInput;
    } catch (const std::exception& e) {
        Progress().End();
        std::fprintf(stderr, "qm: %s\n", e.what());
        status = kExitBadInput;
    }
    // This is reached after the catch blocks too, so End runs twice when an error was caught.
    Progress().End();
    std::fflush(stdout);
    // A stop request overrides any status, including success, with kExitInterrupted.
    return StopRequested() ? kExitInterrupted : status;
}
