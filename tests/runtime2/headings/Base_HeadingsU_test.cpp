// The default heading tables. Expected bytes were worked out with Python's
// struct module ('<3BxfB3x2i4B2h8B2i17f5B3sB3s3B5s2i56s8x').
#include "runtime2/headings/Base_HeadingsU.h"

#include <numeric>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "runtime2/headings/base_heading_consts.h"

namespace qm7 {
namespace {

// Reads two hex digits per byte; an odd last digit is dropped.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// The stored bytes: the non-zero start given, zeros to 204.
std::string Stored(std::string_view hex) {
    // Pads with zeros to the full 204-byte record, so the comparison also checks that every byte
    // after the given ones is zero.
    std::string bytes = FromHex(hex);
    bytes.resize(204, '\0');
    return bytes;
}

// One default table, with the figures it must agree with.
struct TableRow {
    list_type kind;
    std::span<const grid_head_type32> table;
    // The last enumerator of the table's column enumeration plus one, i.e. its column count.
    int enumeration_rows;         // of its THeaderNum* enumeration
    std::set<int> without_hint{}; // columns whose hint number has no text
};

// Inclusive at both ends: Range(0, 77) has 78 columns.
std::set<int> Range(int first, int last) {
    std::set<int> s;
    for (int c = first; c <= last; ++c)
        s.insert(c);
    return s;
}

TEST(DefaultHeadings, EveryTableAgreesWithItsKindAndTexts) {
    // Each row pairs a list kind with its table, its column count and the columns without hint
    // text.
    const TableRow rows[] = {
        {lt_word_list, QMBH_WORD_LIST, W_hn_Set08 + 1, {0, 1}},
        {lt_keyword_list, QMBH_KEY_WORD_LIST, K_hn_Set112 + 1, {0}},
        {lt_KW_database_list, QMBH_KEYWORDS_DATABASE, KD_hn_Set27 + 1, {0}},
        {lt_detailed_consistency_relations_list,
         QMBH_DETAILED_CONSISTENCY_RELATIONS_LIST,
         DCRL_hn_Set37 + 1,
         {0, 1, 3}},
        {lt_detailed_consistency_list, QMBH_DETAILED_CONSISTENCY_LIST, DCL_hn_Set45 + 1, {0, 1}},
        {lt_collocate_list, QMBH_COLLOCATE_LIST, CL_hn_TotalRight514 + 1, {0, 1}},
        {lt_concordance_list, QMBH_CONCORDANCE_LIST, C_hn_pc1015 + 1, {0}},
        {lt_KW_plot_list, QMBH_KEYWORDS_PLOT_LIST, KWP_hn_Plot116 + 1, {0}},
        {lt_concordance_plot_list, QMBH_CONCORDANCE_PLOT_LIST, CP_hn_Plot126 + 1, {0, 1}},
        {lt_concordance_cluster_list, QMBH_CONCORDANCE_CLUSTER_LIST, CCL_hn_Related135 + 1, {0}},
        {lt_concordance_pattern_list, QMBH_CONCORDANCE_PATTERN_LIST, CPL_hn_R1411 + 1, {0}},
        {lt_associate_list, QMBH_ASSOCIATE_LIST, AL_hn_Set155 + 1, {0}},
        {lt_filename_list, QMBH_FILENAME_LIST, FL_hn_Filename171 + 1, {0}},
        {lt_link_list, QMBH_LINK_LIST, LL_hn_LinkedKWs184 + 1, {0}},
        {lt_statistics_list, QMBH_STATISTICS_LIST, SL_hn_letterwords1977 + 1, Range(0, 77)},
        {lt_timeline_list, QMBH_TIMELINE_LIST, TL_hn_Timeline206 + 1, {0, 1}},
        {lt_aligner_list, QMBH_ALIGNER_LIST, AL_hn_Paragraphs212 + 1, {0}},
        {lt_aligner_plaintext_list, QMBH_TEXT_LIST, TL_hn_Text221 + 1, {0}},
        {lt_kw_cluster_list, QMBH_KEYWORDS_CLUSTER_LIST, KWC_hn_Freq242 + 1, {0}},
        {lt_relationship_list, QMBH_MUTUAL_INFORMATION_LIST, MIL_hn_Set2815 + 1, {0, 1, 3}},
        {lt_chargram_list, QMBH_CHARGRAM_LIST, CL_hn_Set338 + 1, {0, 1}},
    };
    std::set<int> kinds;
    for (const TableRow& row : rows) {
        SCOPED_TRACE(int(row.kind));
        kinds.insert(row.kind);
        // The table length, the kind's official header count and the enumeration all agree.
        EXPECT_EQ(int(row.table.size()), OfficialStandardNOfHeaders[row.kind]);
        EXPECT_EQ(row.enumeration_rows, OfficialStandardNOfHeaders[row.kind]);
        // StandardHeadings must return the same storage as the table, not a copy, so the data
        // pointers are compared.
        EXPECT_EQ(StandardHeadings(row.kind).data(), row.table.data());
        EXPECT_EQ(StandardHeadings(row.kind).size(), row.table.size());
        for (int c = 0; c < int(row.table.size()); ++c) {
            SCOPED_TRACE(c);
            const grid_head_type32& h = row.table[size_t(c)];
            // Each column's localization number is 100 × (kind + 1) + column, e.g. kind 0, column
            // 3 gives 103.
            const int32_t number = 100 * (row.kind + 1) + c;
            EXPECT_EQ(h.localization_number, number);
            EXPECT_EQ(h.original_column, c);
            EXPECT_EQ(h.heading_visible, 1);
            // Heading and hint strings are empty in the table; the texts are looked up by number.
            EXPECT_TRUE(h.heading.empty() && h.hint.empty());
            EXPECT_GT(h.pixel_width96, 0);
            EXPECT_FALSE(WideHStringFromN(number).empty());
            // A hint's text is looked up at the number plus 32768, and it is missing exactly for
            // the columns listed in without_hint.
            EXPECT_EQ(WideHStringFromN(number + 32768).empty(), row.without_hint.contains(c));
        }
    }
    // The 21 rows name 21 distinct kinds, and exactly 21 kinds in the whole enumeration have a
    // table.
    EXPECT_EQ(kinds.size(), 21u);
    int with_table = 0;
    for (int t = 0; t < kListTypeCount; ++t)
        with_table += !StandardHeadings(list_type(t)).empty();
    EXPECT_EQ(with_table, 21);
    // A kind outside the enumeration gives an empty table rather than failing.
    EXPECT_TRUE(StandardHeadings(list_type(200)).empty());
}

TEST(DefaultHeadings, ColumnCounts) {
    // The kinds shown as word lists have the word list's nine columns.
    const int word_list_like[] = {KWWL_hn_Set68 + 1, KWDBWL_hn_Set78 + 1, AWL_hn_Set88 + 1,
                                  CWL_hn_Set98 + 1, WIL_hn_Set238 + 1};
    const list_type kinds[] = {lt_KWs_as_word_list, lt_KWDB_as_word_list,
                               lt_associates_as_word_list, lt_clumps_as_word_list,
                               lt_wordlist_index_list};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(word_list_like[i], 9);
        EXPECT_EQ(OfficialStandardNOfHeaders[kinds[i]], 9);
        EXPECT_TRUE(StandardHeadings(kinds[i]).empty());
    }
    // The header counts of all kinds add up to 300.
    EXPECT_EQ(
        std::accumulate(OfficialStandardNOfHeaders.begin(), OfficialStandardNOfHeaders.end(), 0),
        300);
    EXPECT_EQ(OfficialStandardNOfHeaders[lt_clump_list], 1);
    EXPECT_EQ(OfficialStandardNOfHeaders[lt_statistics_list], 78);
    EXPECT_EQ(OfficialStandardNOfHeaders[lt_sorting], 1);
    EXPECT_EQ(SL_hn_letterwords1928, 28);
}

// Serialises chosen columns and compares every byte of the stored record with a fixed expected
// image.
TEST(DefaultHeadings, StoredBytesOfPinnedColumns) {
    struct Pinned {
        const grid_head_type32& heading;
        const char* hex; // up to the last non-zero byte
    };
    const Pinned pinned[] = {
        // "%": numerical, percent, 2 decimals, minimum 0.01, width 48, help 4560
        {QMBH_WORD_LIST[3], "020000000ad7233c020000000000000000000000000001010300300003000000"
                            "00000100d011000067"},
        // "Lemmas": case change, lower case
        {QMBH_WORD_LIST[7], "020000000000000000000000000000000000000001000001070030000200000000"
                            "000000e60a00006b"},
        // "Concordance": conc_aligned
        {QMBH_CONCORDANCE_LIST[1], "06000000000000000000000000000000000000000100000101"
                                   "00e0010300000000000000f80700004d04"},
        // "Plot": plotting_aligned, upper case
        {QMBH_CONCORDANCE_PLOT_LIST[6], "0400000000000000000000000000000000000000010000010600"
                                        "e0010000000000000000da0700001a05"},
        // "File": word wrap
        {QMBH_CONCORDANCE_PLOT_LIST[1], "020000000000000000000000000000000000000001000001010060"
                                        "000300000001000000da0700001505"},
        // "Log_L": minimum -9999999
        {QMBH_KEY_WORD_LIST[8], "020000007f9618cb0200000000000000000000000000010108004800030000"
                                "000000000074090000d0"},
        // "Text": default_aligned, editable
        {QMBH_TEXT_LIST[1], "010003000000000000000000000000000000000001000001010050010300000000"
                            "000000500a0000fd08"},
    };
    for (const Pinned& p : pinned) {
        SCOPED_TRACE(p.heading.localization_number);
        // GridHeadType32Bytes must produce exactly 204 bytes, equal to the padded hex.
        EXPECT_EQ(GridHeadType32Bytes(p.heading), Stored(p.hex));
    }
}

} // namespace
} // namespace qm7
