// The suite's column headings over qm's tables. Each column key a list
// command prints (the TSV header and JSON key, such as "freq") stands for a
// standard column of one of the suite's list types; the text table shows
// that column's heading ("Freq.") instead of the key. The keys themselves
// never change, so that what programs read stays as it was.
//
// Constant tables; main thread or any.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/definitions/Wdef.h"

namespace qm7::tool {

// A key of a command and the standard column it stands for.
struct TKeyHeading {
    const char* command;
    const char* key;
    list_type list;
    int column;
};

std::span<const TKeyHeading> KeyHeadings();

// The heading of column c of list type t (UTF-8); empty when it has none.
std::string ColumnHeading(list_type t, int column);
// The heading a command's key stands for; fallback when it stands for none.
std::string HeadingTitle(std::string_view command, std::string_view key, std::string_view fallback);
// The headings of a row of keys, each key that stands for none kept as it is.
std::vector<std::string> HeadingTitles(std::string_view command,
                                       const std::vector<std::string>& keys);

// The name of a list type's row as the code names it ("lt_word_list").
std::string ListTypeName(list_type t);
// The list type a person names: its row number, or its name with or without
// "lt_" and "_list", in any case. Nothing for any other text.
std::optional<list_type> ListTypeNamed(std::string_view text);

} // namespace qm7::tool
