// The state of a form's controls in an ini file, and the ini file it uses.
//
// TMyIniFile is the platform's in-memory ini file, kept in UTF-16
// little-endian with its byte-order mark and written with four header lines
// and an empty line before its sections. Lists of strings fill a section
// line by line under the keys "[v0]", "[v1]", ... (or "[c" n "]" for an
// item marked checked when MEMINI_include_checklistbox_checkeds is on).
// Colours are written as identifiers where they have one, else as
// "$00BBGGRR". A value holding CR or LF is written without them (and
// logged), so that no value can start a section of its own.
//
// Module state: the three MEMINI_ switches, process-wide, false at load,
// meant to be set by the tool's user-interface thread before it reads or
// saves a form. Nothing here is safe to call from several threads at once.
#pragma once

#include <array>
#include <climits>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/export.h"
#include "platform/inifile.h"
#include "platform/stringlist.h"
#include "runtime1/core/my_types_mini.h"

namespace qm7 {

// List boxes are saved and read.
extern QM7_EXPORT bool MEMINI_include_Listboxes;
// The check marks of check-list boxes travel with their items.
extern QM7_EXPORT bool MEMINI_include_checklistbox_checkeds;
// Multi-line edits are saved and read.
extern QM7_EXPORT bool MEMINI_include_Memos;

// The lines a form-state file begins with.
extern QM7_EXPORT const std::array<std::u16string_view, 4> kFormIniHeader;

class QM7_EXPORT TMyIniFile : public platform::TMemIniFile {
public:
    // Reads the file when it exists; writes UTF-16 little-endian with FF FE.
    explicit TMyIniFile(const std::filesystem::path& name);

    // The value with every CR and LF removed (logged when there were any).
    void WriteString(std::u16string_view section, std::u16string_view ident,
                     std::u16string_view value);
    // As the base reads them, with "," taken as the decimal point too.
    double ReadFloat(std::u16string_view section, std::u16string_view ident, double def) const;

    // Erases the section, then writes the first min(max_to_write, count)
    // lines with WriteOneString; a line is checked when its integer is not 0.
    void WriteMultiString(std::u16string_view section, const platform::TStringList& lines,
                          int max_to_write = INT_MAX);
    // The key "[c" n "]" when MEMINI_include_checklistbox_checkeds is on and
    // the line is checked, else "[v" n "]".
    void WriteOneString(std::u16string_view section, std::u16string_view s, bool checked, int n);
    // lines := the section's "key=value" lines; a last line "i=" followed by
    // an integer is dropped; each line holding "=" becomes the text after its
    // first "=", and with MEMINI_include_checklistbox_checkeds on a line whose
    // key holds "[c" gets the integer 1 (checked).
    void ReadMultiString(std::u16string_view section, platform::TStringList& lines) const;

    void WriteColor(std::u16string_view section, std::u16string_view ident, TColor colour);
    // The text read (default: the default's text form). A text without "."
    // loses one leading "#" and is read as an identifier or an integer; three
    // decimal numbers R.G.B, each 0 to 255, give R + 256 G + 65536 B. Any
    // other text gives the default.
    TColor ReadColor(std::u16string_view section, std::u16string_view ident, TColor def) const;
};

// The colour of a colour text as ReadColor reads it, or def.
QM7_EXPORT TColor ColourFromIniText(std::u16string_view text, TColor def);

// ---- a form's controls ----
//
// Each named control the form owns (and, for any other component, the
// components that one owns) has a section of its own, by its name: check
// boxes and radio buttons "checked"; check groups "checked0", "checked1",
// ...; spin edits "value"; radio groups "i"; date pickers "text" (the date
// as dd/mm/yyyy with the user's date separator); list boxes (with
// MEMINI_include_Listboxes), combos of the packs and the filter combo their
// items as a list and "i"; edits "text", a password edit its text as
// numbers, a memo (with MEMINI_include_Memos) its lines, at most 50; file
// and folder names in the portable form, a multi-file field its files as a
// list of at most 50 and its text under "text". Reading sets every handled
// control, a missing key giving its default; only a missing or
// out-of-range "i" and a date that is no date leave the control as it was.

// The mark written in place of the program's drive root.
extern QM7_EXPORT const std::u16string app_drive_const; // "app_drive$"
// The root of the program's drive, with a trailing "/": the mount point of
// the file system the program lies on, unless one was set.
QM7_EXPORT std::u16string ProgramDriveRoot();
// Sets the root ProgramDriveRoot gives (with or without the trailing "/");
// empty: the program's own again. For tests and for tools run from a copy.
QM7_EXPORT void SetProgramDriveRoot(std::u16string_view root);
// A path beginning with the program's drive root (ASCII case ignored) with
// app_drive_const in its place; any other path unchanged.
QM7_EXPORT std::u16string PortablePath(std::u16string_view path);
// A path beginning with app_drive_const (exact case) with the program's
// drive root in its place, every "\" after it read as "/"; any other path
// unchanged.
QM7_EXPORT std::u16string PathFromPortable(std::u16string_view path);

// The program's file name with the extension ".ini"; with in_documents the
// same name in the suite's documents folder.
QM7_EXPORT std::u16string FormIniName(bool in_documents);

// Reads the controls' state from the file, when the name is not empty and
// the file exists; a missing file changes nothing.
QM7_EXPORT void ReadIni(platform::TComponent& form);
QM7_EXPORT void ReadIni(platform::TComponent& form, bool in_documents);
QM7_EXPORT void ReadIni(platform::TComponent& form, std::u16string_view name);
// Rewrites the file from the controls' state, for an absolute name whose
// folder part is longer than two characters (the folders are made). Never
// throws: a failure is logged and leaves the old file whole.
QM7_EXPORT void SaveIni(platform::TComponent& form);
QM7_EXPORT void SaveIni(platform::TComponent& form, bool in_documents);
QM7_EXPORT void SaveIni(platform::TComponent& form, std::u16string_view name);

} // namespace qm7
