// qm headings: the standard columns of the suite's list types, with their
// headings, hints, widths, help topics and settings, and the qm column keys
// that stand for them.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime1/definitions/Wdef.h"
#include "runtime2/headings/Base_HeadingsU.h"
#include "runtime2/headings/base_heading_consts.h"
#include "tools/qm/column_headings.h"
#include "tools/qm/qm.h"
#include "tools/qm/score_table.h"

namespace qm7::tool {

namespace {

// ---- what is shown of a column ----

std::string FloatText(float x) {
    char buffer[32];
    // std::to_chars without a precision writes the shortest text that reads back to the same
    // float: 0.5 gives "0.5" and 2 gives "2".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

const char* AlignmentName(TQMAlignment a) {
    static const char* const names[] = {"centre_aligned",  "default_aligned",  "right_aligned",
                                        "decimal_aligned", "plotting_aligned", "spare_aligned",
                                        "conc_aligned",    "spare2_aligned"};
    // The enum value indexes the table directly. A value past its end gives the placeholder rather
    // than reading outside the array.
    return a < std::size(names) ? names[a] : "alignment ?";
}

const char* CaseName(TOutput_results_case c) {
    static const char* const names[] = {"upper_case_output", "title_case_output",
                                        "lower_case_output", "as_it_comes_output"};
    // Same bounds check as AlignmentName, over the four case names.
    return c < std::size(names) ? names[c] : "output case ?";
}

// The settings of a column that differ from a plain one, in the words the
// tables are described in.
std::vector<std::string> Settings(const grid_head_type32& h) {
    // Only departures from a plain column are listed: right alignment, as_it_comes_output, a
    // visible heading and zero decimals or minimum add nothing. A plain column therefore gives an
    // empty list, which prints as an empty cell.
    std::vector<std::string> s;
    if (h.numerical)
        s.push_back("numerical");
    // The three editable modes exclude one another; any other value of editable adds nothing.
    if (h.editable == tanto_faz)
        s.push_back("editable");
    else if (h.editable == maiusc)
        s.push_back("editable (upper case)");
    else if (h.editable == minusc)
        s.push_back("editable (lower case)");
    if (h.allow_case_change)
        s.push_back("case change");
    if (h.percent_data)
        s.push_back("percent");
    if (h.decimals != 0)
        s.push_back(std::to_string(h.decimals) + " decimals");
    if (h.minimum != 0)
        s.push_back("minimum " + FloatText(h.minimum));
    if (h.wordwrap)
        s.push_back("word wrap");
    if (h.alignment != right_aligned)
        s.push_back(AlignmentName(h.alignment));
    if (h.output_case != as_it_comes_output)
        s.push_back(CaseName(h.output_case));
    if (!h.heading_visible)
        s.push_back("hidden");
    return s;
}

// The qm column keys that stand for a column, as "command key".
std::vector<std::string> KeysOf(list_type t, int column) {
    std::vector<std::string> keys;
    // Scans the whole KeyHeadings table on each call, so a column may get several keys or none.
    // PrintColumns later splits each entry at its first space to rebuild command and key.
    for (const TKeyHeading& k : KeyHeadings())
        if (k.list == t && k.column == column)
            keys.push_back(std::string(k.command) + " " + k.key);
    return keys;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    // The separator goes only between parts: {"a","b","c"} with ", " gives "a, b, c". One part
    // gives itself, and none gives "".
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? separator : "") + parts[i];
    return out;
}

std::string Title(list_type t) {
    // list_type_as_string is indexed by the kind with no bounds check, so callers pass only kinds
    // below kListTypeCount.
    return ToUtf8(list_type_as_string[t]);
}

// The name of a kind's default table; empty for a kind without one.
std::string TableName(list_type t) {
    static const std::pair<list_type, const char*> names[] = {
        {lt_word_list, "QMBH_WORD_LIST"},
        {lt_keyword_list, "QMBH_KEY_WORD_LIST"},
        {lt_KW_database_list, "QMBH_KEYWORDS_DATABASE"},
        {lt_detailed_consistency_relations_list, "QMBH_DETAILED_CONSISTENCY_RELATIONS_LIST"},
        {lt_detailed_consistency_list, "QMBH_DETAILED_CONSISTENCY_LIST"},
        {lt_collocate_list, "QMBH_COLLOCATE_LIST"},
        {lt_concordance_list, "QMBH_CONCORDANCE_LIST"},
        {lt_KW_plot_list, "QMBH_KEYWORDS_PLOT_LIST"},
        {lt_concordance_plot_list, "QMBH_CONCORDANCE_PLOT_LIST"},
        {lt_concordance_cluster_list, "QMBH_CONCORDANCE_CLUSTER_LIST"},
        {lt_concordance_pattern_list, "QMBH_CONCORDANCE_PATTERN_LIST"},
        {lt_associate_list, "QMBH_ASSOCIATE_LIST"},
        {lt_filename_list, "QMBH_FILENAME_LIST"},
        {lt_link_list, "QMBH_LINK_LIST"},
        {lt_statistics_list, "QMBH_STATISTICS_LIST"},
        {lt_timeline_list, "QMBH_TIMELINE_LIST"},
        {lt_aligner_list, "QMBH_ALIGNER_LIST"},
        {lt_aligner_plaintext_list, "QMBH_TEXT_LIST"},
        {lt_kw_cluster_list, "QMBH_KEYWORDS_CLUSTER_LIST"},
        {lt_relationship_list, "QMBH_MUTUAL_INFORMATION_LIST"},
        {lt_chargram_list, "QMBH_CHARGRAM_LIST"}};
    // A linear search over the pairs. A kind missing from them gives an empty name, which the text
    // table shows as "-" and tsv or json leave empty.
    for (const auto& [kind, name] : names)
        if (kind == t)
            return name;
    return {};
}

// ---- an aligned text table ----

size_t Width(const std::string& s) {
    size_t n = 0;
    for (const char c : s)
        n += (uint8_t(c) & 0xC0) != 0x80;
    return n;
}

// Rows of cells under a header; the columns flagged numeric to the right.
void PrintAligned(const std::vector<std::vector<std::string>>& rows,
                  const std::vector<bool>& numeric) {
    // One width per flag, so every row, the header row included, has at most numeric.size() cells.
    // Each width is the widest cell in its column across all rows.
    std::vector<size_t> widths(numeric.size());
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], Width(row[c]));
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            // The pad is the column width minus the cell's own width. In a numeric column 5 wide,
            // "12" becomes "   12"; elsewhere it becomes "12   ".
            const std::string pad(widths[c] - Width(row[c]), ' ');
            line += (c ? "  " : "") + (numeric[c] ? pad + row[c] : row[c] + pad);
        }
        // Trailing padding is cut, so a short cell in a left-aligned last column leaves no blanks
        // at the end of the line.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::printf("%s\n", line.c_str());
    }
}

// ---- every list type ----

void PrintKinds(TTableFormat format) {
    if (format == TTableFormat::json) {
        std::printf("[");
        // One object per list type, row numbers 0 to kListTypeCount - 1. Each object but the first
        // is preceded by a comma and a newline.
        for (int t = 0; t < kListTypeCount; ++t)
            std::printf("%s{\"row\":%d,\"name\":%s,\"title\":%s,\"columns\":%d,\"table\":%s}",
                        t ? ",\n " : "", t, JsonString(ListTypeName(list_type(t))).c_str(),
                        JsonString(Title(list_type(t))).c_str(), OfficialStandardNOfHeaders[t],
                        JsonString(TableName(list_type(t))).c_str());
        std::printf("]\n");
        return;
    }
    if (format == TTableFormat::tsv) {
        std::printf("row\tname\ttitle\tcolumns\ttable\n");
        for (int t = 0; t < kListTypeCount; ++t)
            std::printf("%d\t%s\t%s\t%d\t%s\n", t, ListTypeName(list_type(t)).c_str(),
                        Title(list_type(t)).c_str(), OfficialStandardNOfHeaders[t],
                        TableName(list_type(t)).c_str());
        return;
    }
    // The header is the first row, so PrintAligned sizes the columns to fit the titles too.
    std::vector<std::vector<std::string>> rows{{"row", "list type", "title", "columns", "table"}};
    for (int t = 0; t < kListTypeCount; ++t) {
        const std::string table = TableName(list_type(t));
        rows.push_back({std::to_string(t), ListTypeName(list_type(t)), Title(list_type(t)),
                        std::to_string(OfficialStandardNOfHeaders[t]),
                        table.empty() ? "-" : table});
    }
    PrintAligned(rows, {true, false, false, true, false});
}

// ---- the columns of one ----

struct TColumnLine {
    // Points into the span StandardHeadings returned; the line keeps no copy of the heading
    // record.
    const grid_head_type32* h;
    int column;
    std::string heading, hint;
    std::vector<std::string> settings, keys;
};

std::vector<TColumnLine> ColumnLines(list_type t) {
    std::vector<TColumnLine> lines;
    // One line per entry of the kind's standard table, indexed from 0. An empty span gives no
    // lines.
    const std::span<const grid_head_type32> table = StandardHeadings(t);
    for (size_t c = 0; c < table.size(); ++c) {
        const grid_head_type32& h = table[c];
        lines.push_back(
            {&h, int(c), ToUtf8(WideHStringFromN(h.localization_number)),
             ToUtf8(WideHStringFromN(h.localization_number + base_heading_consts::kHintOffset)),
             Settings(h), KeysOf(t, int(c))});
    }
    return lines;
}

std::string JsonArray(const std::vector<std::string>& items) {
    std::vector<std::string> quoted;
    for (const std::string& item : items)
        quoted.push_back(JsonString(item));
    return "[" + Joined(quoted, ",") + "]";
}

void PrintColumns(list_type t, TTableFormat format) {
    const std::vector<TColumnLine> lines = ColumnLines(t);
    if (format == TTableFormat::json) {
        std::printf("{\"row\":%d,\"name\":%s,\"title\":%s,\"columns\":%d,\"table\":%s,"
                    "\"headings\":[",
                    int(t), JsonString(ListTypeName(t)).c_str(), JsonString(Title(t)).c_str(),
                    OfficialStandardNOfHeaders[t], JsonString(TableName(t)).c_str());
        for (const TColumnLine& l : lines) {
            std::vector<std::string> keys;
            for (const std::string& k : l.keys) {
                // Everything before the first space is the command, and the rest is the key,
                // reversing the "command key" form that KeysOf builds.
                const size_t space = k.find(' ');
                keys.push_back("{\"command\":" + JsonString(k.substr(0, space)) +
                               ",\"key\":" + JsonString(k.substr(space + 1)) + "}");
            }
            // column equals the line's index, so only the first entry, column 0, goes without a
            // leading comma.
            std::printf("%s\n {\"column\":%d,\"number\":%d,\"heading\":%s,\"hint\":%s,"
                        "\"width\":%d,\"help\":%d,\"settings\":%s,\"qm\":[%s]}",
                        l.column ? "," : "", l.column, l.h->localization_number,
                        JsonString(l.heading).c_str(), JsonString(l.hint).c_str(),
                        l.h->pixel_width96, l.h->HelpContext, JsonArray(l.settings).c_str(),
                        Joined(keys, ",").c_str());
        }
        // The newline before the closing brackets comes only after entries, so a kind with no
        // table prints "[]}".
        std::printf("%s]}\n", lines.empty() ? "" : "\n");
        return;
    }
    if (format == TTableFormat::tsv) {
        std::printf("column\tnumber\theading\thint\twidth\thelp\tsettings\tqm\n");
        for (const TColumnLine& l : lines)
            std::printf("%d\t%d\t%s\t%s\t%d\t%d\t%s\t%s\n", l.column, l.h->localization_number,
                        l.heading.c_str(), l.hint.c_str(), l.h->pixel_width96, l.h->HelpContext,
                        Joined(l.settings, ", ").c_str(), Joined(l.keys, ", ").c_str());
        return;
    }
    const int32_t n = OfficialStandardNOfHeaders[t];
    // n comes from OfficialStandardNOfHeaders, not from the number of lines. n == 1 reads "1
    // standard column", and 3 reads "3 standard columns".
    std::string head = ListTypeName(t) + " (" + Title(t) + "): " + std::to_string(n) +
                       " standard column" + (n == 1 ? "" : "s");
    // A kind with an empty table prints just its head line and no table.
    if (lines.empty()) {
        std::printf("%s, no table of its own\n", head.c_str());
        return;
    }
    // The range is read from the first and last lines of the table as listed.
    std::printf("%s in %s, heading numbers %d to %d\n\n", head.c_str(), TableName(t).c_str(),
                lines.front().h->localization_number, lines.back().h->localization_number);
    std::vector<std::vector<std::string>> rows{
        {"col", "number", "heading", "hint", "width", "help", "settings", "qm"}};
    for (const TColumnLine& l : lines)
        rows.push_back({std::to_string(l.column), std::to_string(l.h->localization_number),
                        l.heading, l.hint.empty() ? "-" : l.hint,
                        std::to_string(l.h->pixel_width96),
                        l.h->HelpContext ? std::to_string(l.h->HelpContext) : "-",
                        Joined(l.settings, ", "), Joined(l.keys, ", ")});
    PrintAligned(rows, {true, true, false, false, true, true, false, false});
}

int Run(TArgs& args) {
    const TTableFormat format = TakeTableFormat(args);
    const std::vector<std::string> names = args.Positionals();
    // More than one positional is a usage error, raised before anything is printed.
    if (names.size() > 1)
        throw TUsageError("qm headings takes at most one LISTTYPE.");
    if (names.empty()) {
        PrintKinds(format);
        return kExitOk;
    }
    // An unknown name is an input error, not a usage error, and its message points to the plain qm
    // headings list.
    const std::optional<list_type> t = ListTypeNamed(names[0]);
    if (!t)
        throw TInputError("There is no list type called \"" + names[0] +
                          "\"; qm headings lists them.");
    PrintColumns(*t, format);
    return kExitOk;
}

const std::string kHelp =
    "  --format F         text (default), tsv or json\n"
    "\nWithout LISTTYPE: every list type of the suite with its number of standard\n"
    "columns and the name of its table of default columns (\"-\": none of its\n"
    "own). With LISTTYPE (its row number, or its name with or without \"lt_\" and\n"
    "\"_list\", such as concordance or word): its standard columns, each with its\n"
    "heading number, heading, hint (the tooltip text), width in pixels at 96 dots\n"
    "per inch, help topic and other settings, and under qm the column keys of\n"
    "qm's commands (their TSV header and JSON keys) that stand for it: qm's text\n"
    "tables show these headings over their columns.\n";

const TRegisterCommand reg({"headings", "[--format text|tsv|json] [LISTTYPE]",
                            "the standard columns of the suite's list types and their headings",
                            kHelp, &Run});

} // namespace

} // namespace qm7::tool
