// Help topics by number: a help-map text file holds lines such as
// "IDH_INDEX = 1234", and the name of a topic is found from its number.
//
// Plain functions without state; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/export.h"
#include "platform/stringlist.h"

namespace qm7 {

// The name of the first line (trimmed) holding "=" followed, after any
// blanks, by a run of digits whose value is the number: the line's text up to
// its first blank or control character. A line without digits there, or
// with a run too large for 32 bits, names nothing. Empty when no line does.
QM7_EXPORT std::u16string NameFromNumber(int32_t number, const platform::TStringList& lines);
// The same for a file (read as the platform's string list reads text); a
// file that cannot be read throws platform::EFOpenError.
QM7_EXPORT std::u16string NameFromNumber(int32_t number, const std::filesystem::path& file);

} // namespace qm7
