// One stored settings, statistics, chosen-file, heading or word-pair record
// of a saved list, read at a given offset of a file the way the libraries
// read it (older layouts converted to the current record) and described
// field by field for qm inspect --record.
//
// Every field of the current record is given by name (nested records and
// arrays as "language_info.nome", "minima[MI_MI]"), with its value as text
// and as JSON: texts decoded, colours in hex, Booleans true or false (any
// other stored byte as its number), enumerations and sets by row name
// (values beyond their rows as numbers), reserved bytes in hex with their
// trailing zeros left out. Padding and the slots of in-memory-only fields
// are not shown. Stored dates show as the real date beside their value:
// "2000-02-29 (4095195.0)". Settings users type or read also come as they
// read them, beside the raw fields, in fields named "..._readable": ignore
// tags as "<*>,[*]", tag treatments as their sentence, section markers with
// their control characters written "<Tab>", "<Enter>" and "*", and
// collocation and context horizons as "L5 … R5".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm7::tool {

enum class TRecordKind {
    textsett,
    lang,
    conc,
    kw,
    kw_old,
    kw4,
    mi,
    chosen,
    extrastats,
    heading,
    heading_old,
    pair,
    pair_old,
    textstats,
    textstats_old
};

// "textsett", "lang", "conc", "kw", "kw-old", "kw4", "mi", "chosen",
// "extrastats", "heading", "heading-old", "pair", "pair-old", "textstats" or
// "textstats-old".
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
// long_form chooses the 60-byte form of heading-old (else 40 bytes).
TDecodedRecord DecodeRecord(const std::filesystem::path& file, TRecordKind kind, int64_t offset,
                            int32_t file_version, bool long_form = false);

} // namespace qm7::tool
