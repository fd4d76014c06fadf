/*
 * Maps each list command's column keys to the standard column headings of the suite's list types,
 * and converts between list types and their names. HeadingTitle scans kKeyHeadings for the command
 * and key, asks ColumnHeading for that list type's column, and returns the heading as UTF-8.
 * ColumnHeading finds the column in StandardHeadings and looks up its text by localization number.
 * HeadingTitles applies HeadingTitle to a whole row of keys. ListTypeName and ListTypeNamed both
 * go by a name's position in kListTypeNames, so that position is the list type's number.
 */
#include "tools/qm/column_headings.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "runtime2/headings/Base_HeadingsU.h"
#include "runtime2/headings/base_heading_consts.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

namespace {

// clang-format off
constexpr TKeyHeading kKeyHeadings[] = {
    {"concord",    "file",       lt_concordance_list,         C_hn_File1013},
    {"concord",    "word",       lt_concordance_list,         C_hn_Word104},
    {"concord",    "sentence",   lt_concordance_list,         C_hn_Sent105},
    {"concord",    "paragraph",  lt_concordance_list,         C_hn_Para107},
    {"concord",    "left",       lt_concordance_list,         C_hn_Concordance101},
    {"concord",    "hit",        lt_concordance_list,         C_hn_Concordance101},
    {"concord",    "right",      lt_concordance_list,         C_hn_Concordance101},
    {"wordlist",   "word",       lt_word_list,                W_hn_Word01},
    {"wordlist",   "freq",       lt_word_list,                W_hn_Freq02},
    {"wordlist",   "pct",        lt_word_list,                W_hn_pc03},
    {"wordlist",   "texts",      lt_word_list,                W_hn_Texts04},
    {"wordlist",   "lemmas",     lt_word_list,                W_hn_Lemmas07},
    {"ngrams",     "ngram",      lt_concordance_cluster_list, CCL_hn_Cluster131},
    {"ngrams",     "freq",       lt_concordance_cluster_list, CCL_hn_Freq132},
    {"ngrams",     "texts",      lt_word_list,                W_hn_Texts04},
    {"chunks",     "sentence",   lt_aligner_list,             AL_hn_Sentences211},
    {"chunks",     "passage",    lt_aligner_plaintext_list,   TL_hn_Text221},
    {"chunks",     "freq",       lt_word_list,                W_hn_Freq02},
    {"chunks",     "texts",      lt_word_list,                W_hn_Texts04},
    {"chunks",     "position",   lt_chargram_list,            CL_hn_Position332},
    {"chunks",     "text",       lt_concordance_list,         C_hn_File1013},
    {"keywords",   "word",       lt_keyword_list,             K_hn_Keyword11},
    {"keywords",   "freq",       lt_keyword_list,             K_hn_Freq12},
    {"keywords",   "pct",        lt_keyword_list,             K_hn_pc13},
    {"keywords",   "texts",      lt_keyword_list,             K_hn_Texts14},
    {"keywords",   "ref_freq",   lt_keyword_list,             K_hn_RCFreq15},
    {"keywords",   "ref_pct",    lt_keyword_list,             K_hn_RCpc16},
    {"keywords",   "bic",        lt_keyword_list,             K_hn_BIC17},
    {"keywords",   "ll",         lt_keyword_list,             K_hn_LogL18},
    {"keywords",   "log_ratio",  lt_keyword_list,             K_hn_LogR19},
    {"keywords",   "p",          lt_keyword_list,             K_hn_P110},
    {"keywords",   "lemmas",     lt_keyword_list,             K_hn_Lemmas111},
    {"collocates", "collocate",  lt_collocate_list,           CL_hn_Word51},
    {"collocates", "f2",         lt_relationship_list,        MIL_hn_Freq284},
    {"collocates", "j",          lt_collocate_list,           CL_hn_Total512},
    {"collocates", "left",       lt_collocate_list,           CL_hn_TotalLeft513},
    {"collocates", "right",      lt_collocate_list,           CL_hn_TotalRight514},
    {"collocates", "dice",       lt_collocate_list,           CL_hn_Dice53},
    {"collocates", "mi",         lt_collocate_list,           CL_hn_MI54},
    {"collocates", "mi3",        lt_collocate_list,           CL_hn_MI55},
    {"collocates", "z",          lt_collocate_list,           CL_hn_Z56},
    {"collocates", "ll",         lt_collocate_list,           CL_hn_LogL57},
    {"collocates", "t",          lt_collocate_list,           CL_hn_T58},
    {"collocates", "log_ratio",  lt_collocate_list,           CL_hn_LogR59},
    {"files",      "name",       lt_filename_list,            FL_hn_Filename171},
    {"files",      "size",       lt_statistics_list,          SL_hn_filesize192},
    {"files",      "date",       lt_concordance_list,         C_hn_Date1014},
};

// Position i holds the name of list type i; ListTypeName and ListTypeNamed both index it that way,
// so reordering entries changes which name maps to which type.
constexpr std::array<const char*, kListTypeCount> kListTypeNames = {
    "lt_word_list", "lt_keyword_list", "lt_KW_database_list",
    "lt_detailed_consistency_relations_list", "lt_detailed_consistency_list", "lt_collocate_list",
    "lt_KWs_as_word_list", "lt_KWDB_as_word_list", "lt_associates_as_word_list",
    "lt_clumps_as_word_list", "lt_concordance_list", "lt_KW_plot_list",
    "lt_concordance_plot_list", "lt_concordance_cluster_list", "lt_concordance_pattern_list",
    "lt_associate_list", "lt_clump_list", "lt_filename_list", "lt_link_list",
    "lt_statistics_list", "lt_timeline_list", "lt_aligner_list", "lt_aligner_plaintext_list",
    "lt_wordlist_index_list", "lt_kw_cluster_list", "lt_none_in_use", "lt_notes",
    "lt_source_text", "lt_relationship_list", "lt_viewer_list", "lt_concgram_list",
    "lt_markup_list", "lt_sections_list", "lt_chargram_list", "spare10", "lt_boll", "lt_boll2",
    "lt_boll3", "ly_boll4", "lt_boll5", "lt_bol6", "lt_bol7", "lt_sorting"};
// clang-format on

std::string Lower(std::string_view s) {
    std::string out(s);
    // Only ASCII A to Z are lowered; other bytes, including those of multibyte UTF-8 characters,
    // pass unchanged, so name matching ignores case for ASCII letters only.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return out;
}

} // namespace

std::span<const TKeyHeading> KeyHeadings() {
    return kKeyHeadings;
}

std::string ColumnHeading(list_type t, int column) {
    // A list type with no standard headings gives an empty span, so every column of it falls to
    // the empty result below.
    const std::span<const grid_head_type32> table = StandardHeadings(t);
    if (column < 0 || size_t(column) >= table.size())
        return {};
    // The heading text is looked up by the column's localization number, then converted from the
    // wide string to UTF-8.
    return ToUtf8(WideHStringFromN(table[size_t(column)].localization_number));
}

std::string HeadingTitle(std::string_view command, std::string_view key,
                         std::string_view fallback) {
    // The scan is linear and in table order. Several keys may share one column, as concord's left,
    // hit and right do. A matching row whose heading is empty does not end the scan, so a later
    // row for the same pair could still supply one; otherwise the fallback is returned.
    for (const TKeyHeading& k : kKeyHeadings)
        if (command == k.command && key == k.key) {
            const std::string heading = ColumnHeading(k.list, k.column);
            if (!heading.empty())
                return heading;
        }
    return std::string(fallback);
}

std::vector<std::string> HeadingTitles(std::string_view command,
                                       const std::vector<std::string>& keys) {
    std::vector<std::string> titles;
    titles.reserve(keys.size());
    // Each key is its own fallback, so keys with no heading pass through unchanged and the result
    // keeps the keys' count and order.
    for (const std::string& key : keys)
        titles.push_back(HeadingTitle(command, key, key));
    return titles;
}

std::string ListTypeName(list_type t) {
    // A type at or beyond kListTypeCount gives an empty name rather than reading past the table.
    return t < kListTypeCount ? kListTypeNames[t] : "";
}

std::optional<list_type> ListTypeNamed(std::string_view text) {
    int row = -1;
    // from_chars accepts a leading minus sign. Text such as "5x" stops early, leaving end short of
    // the text's end, so it is treated as a name.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    // Whole-number text never falls through to name matching: "3" gives list type 3, while "-1" or
    // "99" give nothing. Text whose number overflows int reports an error and goes on to the name
    // match, where digits match no name.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size())
        return row >= 0 && row < kListTypeCount ? std::optional(list_type(row)) : std::nullopt;
    const std::string wanted = Lower(text);
    // Empty text fails the number test above and ends here.
    if (wanted.empty())
        return std::nullopt;
    // For "Word" the forms are "word", "lt_word", "word_list" and "lt_word_list", and the last
    // matches row 0. Text already in full form, such as "LT_WORD_LIST", matches through its first
    // form.
    const std::string forms[] = {wanted, "lt_" + wanted, wanted + "_list",
                                 "lt_" + wanted + "_list"};
    // Rows are tried in order, so the lowest-numbered row whose lowered name equals any form wins.
    for (int t = 0; t < kListTypeCount; ++t) {
        const std::string name = Lower(kListTypeNames[size_t(t)]);
        if (std::find(std::begin(forms), std::end(forms), name) != std::end(forms))
            return list_type(t);
    }
    return std::nullopt;
}

} // namespace qm7::tool
