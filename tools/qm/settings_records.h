// One stored settings record of a saved list, read at a given offset of a
// file the way the libraries read it (older layouts converted to the
// current record) and described field by field for qm inspect --record.
//
// Every field of the current record is given by name (nested records and
// arrays as "language_info.nome", "minima[MI_MI]"), with its value as text
// and as JSON: texts decoded, colours in hex, Booleans true or false (any
// other stored byte as its number), enumerations and sets by row name
// (values beyond their rows as numbers), reserved bytes in hex with their
// trailing zeros left out. Padding is not shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm7::tool {

enum class TRecordKind { textsett, lang, conc, kw, kw_old, kw4, mi };

// "textsett", "lang", "conc", "kw", "kw-old", "kw4" or "mi".
std::optional<TRecordKind> RecordKindFromName(std::string_view name);
// The names, joined by ", ".
std::string RecordKindNames();

struct TRecordField {
    std::string name;
    std::string text;
    std::string json;
};

struct TDecodedRecord {
    std::string kind;         // as the user named it
    std::string type;         // the current record it was read into
    std::string era;          // current, version 5, pre-32-bit or old
    std::string layout;       // the record type of the bytes read
    bool version_used = true; // whether the file version chose the layout
    int64_t offset = 0;
    int32_t file_version = 0;
    int64_t bytes = 0; // taken from the file
    std::vector<TRecordField> fields;
};

// Throws TInputError naming the record, the offset and the bytes missing
// when the file cannot hold the record, or when it cannot be read.
TDecodedRecord DecodeRecord(const std::filesystem::path& file, TRecordKind kind, int64_t offset,
                            int32_t file_version);

} // namespace qm7::tool
