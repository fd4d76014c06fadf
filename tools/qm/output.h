// Output to a file instead of standard output, without ever losing the file
// that was there, and the suite's own texts for inputs that cannot be used.
//
// A command that takes --output creates a TOutputFile first thing, before
// anything looks at standard output, and calls Commit() once its output is
// complete. Until then everything written to standard output goes to a
// temporary file beside FILE; Commit() keeps an existing FILE as its ".bak"
// (after asking "Overwrite FILE (with backup)?" when standard input is a
// terminal; elsewhere the answer is Yes), flushes the new file to disk and
// renames it into place. Without Commit (an error was thrown, or no text
// could be read at all) the temporary file is removed and FILE is
// untouched. With --new-name an existing FILE stays as it is: the output
// goes to the first free name of the batch numbering (out.txt gives
// out_001.txt, then out_001_002.txt; see ForcedToBeNewFile), which is said
// on standard error. Before the output is put in place the user is asked
// to go on when the drive has less room than the bytes still to be written
// (the output, and the backup copy when one is made). Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/qm/qm.h"

namespace qm7 {
struct TMessageEntry;
}

namespace qm7::tool {

// The help line of the option.
inline constexpr std::string_view kOutputOptionHelp =
    "  --output FILE      write to FILE (through a temporary file; an existing\n"
    "                     FILE is kept as its .bak)\n"
    "  --new-name         with --output: leave an existing FILE alone and write\n"
    "                     to a new numbered name (out_001.txt)\n";

class TOutputFile {
public:
    // Takes --output from the arguments; without it nothing changes.
    explicit TOutputFile(TArgs& args);
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Puts the output in place (TInputError when it cannot be written or
    // the user will not have FILE replaced).
    void Commit();

private:
    void Restore();
    // Renames the temporary file to a free name (new-name mode).
    void PlaceUnderNewName();

    std::filesystem::path target_;
    std::filesystem::path requested_; // the name --output gave
    bool new_name_ = false;
    std::string temp_;
    int saved_stdout_ = -1;
};

// The text of a message entry with one %s, filled with a name ("Couldn't
// find file called %s", "Failed to read %s", "%s is empty").
std::string MessageAbout(const TMessageEntry& entry, std::string_view name);

} // namespace qm7::tool
