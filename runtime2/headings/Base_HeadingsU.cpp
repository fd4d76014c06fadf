/*
 * Builds the standard column headings of each kind of list from compact per-column tables. Each
 * table is a constexpr array of TColumnSpec rows giving a column's width, help topic, decimals and
 * TColumnFlag bits, and a static_assert with InColumnOrder proves at compile time that row c
 * describes column c. Table passes every row through Heading to fill the grid_head_type32 array
 * for its list type. Because Heading is not constexpr, this happens while the program's
 * namespace-scope objects are initialized. StandardHeadings then hands out a read-only view of the
 * array that belongs to a list type.
 */
#include "runtime2/headings/Base_HeadingsU.h"

#include <cstddef>

namespace qm7 {

namespace {

// The settings of a column besides its width, help topic and decimals.
enum TColumnFlag : uint16_t {
    // Flags are combined with |. Heading tests each bit separately, and when bits for one field
    // clash, the order of Heading's checks settles it.
    num = 1 << 0,           // numerical
    edit = 1 << 1,          // editable in any case
    cc = 1 << 2,            // the case of its text may be changed
    pct = 1 << 3,           // percentages
    wrap = 1 << 4,          // word wrap
    // Wins over min_floor when both are set; with neither, Heading sets the minimum to 0.
    min_hundredth = 1 << 5, // minimum 0.01
    min_floor = 1 << 6,     // minimum -9999999
    // Heading checks conc before plot and plot before left; a column with none of the three is
    // right-aligned.
    conc = 1 << 7,          // concordance alignment
    plot = 1 << 8,          // plotting alignment
    // Only the text list's column 1 carries this bit; number columns carry no alignment bit and so
    // come out right-aligned.
    left = 1 << 9,          // default alignment
    // Checked before lower, so a column given both is shown in upper case; with neither, text is
    // shown as it comes.
    upper = 1 << 10,        // shown in upper case
    lower = 1 << 11,        // shown in lower case
};

// One column as the tables give it.
struct TColumnSpec {
    // Must equal the row's position in its table, which InColumnOrder checks. Heading uses it as
    // the heading's original column and adds it to the localization number.
    int16_t column;
    int16_t width; // pixels at 96 dots per inch
    int32_t help;  // help topic, 0 for none
    uint8_t decimals;
    // TColumnFlag bits or-ed together; twelve bits are defined, so uint16_t holds them all.
    uint16_t flags;
};

// Turns one table row into the heading of column spec.column in a list of type t. Each flag bit
// sets one field; the alignment, case and minimum fields are picked by precedence when more than
// one of their bits is set.
grid_head_type32 Heading(list_type t, const TColumnSpec& spec) {
    grid_head_type32 h;
    // For example {6, 480, 2390, 0, cc | plot | upper} gives plotting_aligned here and
    // upper_case_output below, while {2, 48, 4560, 0, num | edit} has no alignment bit and gives
    // right_aligned.
    h.alignment = spec.flags & conc   ? conc_aligned
                  : spec.flags & plot ? plotting_aligned
                  : spec.flags & left ? default_aligned
                                      : right_aligned;
    h.heading_visible = 1;
    h.output_case = spec.flags & upper   ? upper_case_output
                    : spec.flags & lower ? lower_case_output
                                         : as_it_comes_output;
    h.original_column = spec.column;
    // Gives each list type its own block of 100 numbers: for a list type whose value is 2, column
    // 5 gets 100 * 3 + 5 = 305. No table has more than 78 columns, so the blocks never overlap.
    h.localization_number = 100 * (int32_t(t) + 1) + spec.column;
    h.pixel_width96 = spec.width;
    h.HelpContext = spec.help;
    h.decimals = spec.decimals;
    h.numerical = (spec.flags & num) != 0;
    // Only edit decides this; a column without it gets nao_pode, whatever its other flags.
    h.editable = spec.flags & edit ? tanto_faz : nao_pode;
    h.allow_case_change = (spec.flags & cc) != 0;
    h.percent_data = (spec.flags & pct) != 0;
    h.wordwrap = (spec.flags & wrap) != 0;
    // Rows with min_hundredth, such as the percentage columns, get 0.01f; rows with min_floor,
    // such as the keyword score columns, get -9999999.0f; every other row gets 0.0f.
    h.minimum = spec.flags & min_hundredth ? 0.01f : spec.flags & min_floor ? -9999999.0f : 0.0f;
    return h;
}

// Every description must stand at its own column.
template <size_t N> consteval bool InColumnOrder(const std::array<TColumnSpec, N>& specs) {
    // Compares each row's column with its index. A row that is missing, repeated or out of place
    // therefore makes the static_assert after its table fail to compile.
    for (size_t c = 0; c < N; ++c)
        if (specs[c].column != int16_t(c))
            return false;
    return true;
}

// Maps every row of specs through Heading in order, so entry c of the result is the heading of
// column c, as InColumnOrder has proved of the rows.
template <size_t N>
std::array<grid_head_type32, N> Table(list_type t, const std::array<TColumnSpec, N>& specs) {
    std::array<grid_head_type32, N> table;
    for (size_t c = 0; c < N; ++c)
        table[c] = Heading(t, specs[c]);
    return table;
}

} // namespace

// clang-format off
const std::array<int32_t, kListTypeCount> OfficialStandardNOfHeaders{
    9, 13, 8, 8, 6, 15, 9, 9, 9, 9,  // lt_word_list ..
    16, 7, 7, 6, 12, 6, 1, 2, 5, 78, // lt_concordance_list ..
    7, 3, 2, 9, 3, 1, 1, 1, 16, 1,   // lt_timeline_list ..
    1, 1, 1, 9, 1, 1, 1, 1, 1, 1,    // lt_concgram_list ..
    1, 1, 1};                        // lt_bol6 ..
// clang-format on

constexpr std::array<TColumnSpec, 9> kWordList{{
    {0, 48, 0, 0, num},
    {1, 144, 4560, 0, edit | cc},
    {2, 48, 4560, 0, num | edit},
    {3, 48, 4560, 2, num | pct | min_hundredth},
    {4, 48, 2770, 0, num | edit},
    {5, 48, 2770, 2, num | pct | min_hundredth},
    {6, 48, 2770, 2, num | pct},
    {7, 48, 2790, 0, cc | lower},
    {8, 24, 1950, 0, edit | cc},
}};
// Checked at compile time, before the headings array below is filled from the table at startup.
static_assert(InColumnOrder(kWordList));
const std::array<grid_head_type32, 9> QMBH_WORD_LIST = Table(lt_word_list, kWordList);

// Columns 7 to 10 hold values that may go below zero, hence min_floor; column 10 is the widest of
// them and shows 10 decimals.
constexpr std::array<TColumnSpec, 13> kKeyWordList{{
    {0, 48, 0, 0, num},
    {1, 192, 2420, 0, edit | cc},
    {2, 48, 2420, 0, num | edit},
    {3, 48, 2420, 2, num | pct | min_hundredth},
    {4, 48, 2420, 0, num},
    {5, 48, 2420, 0, num},
    {6, 48, 2420, 2, num | pct | min_hundredth},
    {7, 72, 2420, 2, num | min_floor},
    {8, 72, 2420, 2, num | min_floor},
    {9, 72, 2420, 2, num | min_floor},
    {10, 144, 2420, 10, num | min_floor},
    {11, 48, 2790, 0, cc | lower},
    {12, 24, 1950, 0, edit | cc},
}};
static_assert(InColumnOrder(kKeyWordList));
const std::array<grid_head_type32, 13> QMBH_KEY_WORD_LIST = Table(lt_keyword_list, kKeyWordList);

constexpr std::array<TColumnSpec, 8> kKeywordsDatabase{{
    {0, 48, 0, 0, num},
    {1, 144, 2310, 0, edit | cc},
    {2, 48, 2310, 0, num},
    {3, 48, 2310, 2, num | pct | min_hundredth},
    {4, 48, 2310, 0, num},
    {5, 48, 2310, 0, num},
    {6, 288, 2310, 0, cc | lower},
    {7, 48, 1950, 0, edit | cc},
}};
static_assert(InColumnOrder(kKeywordsDatabase));
const std::array<grid_head_type32, 8> QMBH_KEYWORDS_DATABASE =
    Table(lt_KW_database_list, kKeywordsDatabase);

// Two word columns, 1 and 3, each followed by its count; column 6 shows 3 decimals and may be
// negative.
constexpr std::array<TColumnSpec, 8> kDetailedConsistencyRelationsList{{
    {0, 48, 0, 0, num},
    {1, 144, 2760, 0, edit | cc},
    {2, 48, 2760, 0, num},
    {3, 144, 2760, 0, edit | cc},
    {4, 48, 2760, 0, num},
    {5, 48, 2760, 0, num},
    {6, 48, 2760, 3, num | min_floor},
    {7, 24, 1950, 0, edit | cc},
}};
static_assert(InColumnOrder(kDetailedConsistencyRelationsList));
const std::array<grid_head_type32, 8> QMBH_DETAILED_CONSISTENCY_RELATIONS_LIST =
    Table(lt_detailed_consistency_relations_list, kDetailedConsistencyRelationsList);

constexpr std::array<TColumnSpec, 6> kDetailedConsistencyList{{
    {0, 48, 0, 0, num},
    {1, 144, 2760, 0, edit | cc},
    {2, 48, 2760, 0, num},
    {3, 48, 2760, 0, num},
    {4, 24, 2790, 0, num},
    {5, 24, 1950, 0, edit | cc},
}};
static_assert(InColumnOrder(kDetailedConsistencyList));
const std::array<grid_head_type32, 6> QMBH_DETAILED_CONSISTENCY_LIST =
    Table(lt_detailed_consistency_list, kDetailedConsistencyList);

constexpr std::array<TColumnSpec, 15> kCollocateList{{
    {0, 48, 0, 0, num},
    {1, 96, 1980, 0, edit | cc},
    {2, 96, 1980, 0, edit | cc},
    {3, 48, 1980, 2, num | min_floor},
    {4, 48, 1980, 2, num | min_floor},
    {5, 48, 1980, 2, num | min_floor},
    {6, 48, 1980, 2, num | min_floor},
    {7, 48, 1980, 2, num | min_floor},
    {8, 48, 1980, 2, num | min_floor},
    {9, 48, 1980, 2, num | min_floor},
    {10, 24, 1950, 0, edit | cc},
    {11, 48, 1980, 0, num},
    {12, 48, 1980, 0, num},
    {13, 48, 1980, 0, num},
    {14, 48, 1980, 0, num},
}};
static_assert(InColumnOrder(kCollocateList));
const std::array<grid_head_type32, 15> QMBH_COLLOCATE_LIST =
    Table(lt_collocate_list, kCollocateList);

// Column 1 is the 480-pixel line and the only row in any table with conc, so it alone gets
// conc_aligned.
constexpr std::array<TColumnSpec, 16> kConcordanceList{{
    {0, 48, 2040, 0, num},
    {1, 480, 2040, 0, cc | conc},
    {2, 24, 1950, 0, edit | cc},
    {3, 24, 2120, 0, cc},
    {4, 48, 2040, 0, num},
    {5, 24, 2040, 0, num},
    {6, 24, 2040, 0, num},
    {7, 24, 2040, 0, num},
    {8, 24, 2040, 0, num},
    {9, 24, 2040, 0, num},
    {10, 24, 2040, 0, num},
    {11, 24, 2040, 0, num},
    {12, 24, 2040, 0, num},
    {13, 96, 2040, 0, cc},
    {14, 96, 2040, 0, cc},
    {15, 48, 2040, 0, num | pct},
}};
static_assert(InColumnOrder(kConcordanceList));
const std::array<grid_head_type32, 16> QMBH_CONCORDANCE_LIST =
    Table(lt_concordance_list, kConcordanceList);

// Column 6 is the plot: 480 pixels, plotting_aligned and shown in upper case. The concordance plot
// and timeline tables end with a row of the same shape.
constexpr std::array<TColumnSpec, 7> kKeywordsPlotList{{
    {0, 48, 0, 0, num},
    {1, 144, 2390, 0, edit | cc},
    {2, 40, 4600, 3, num | min_floor},
    {3, 40, 2420, 2, num | min_floor},
    {4, 48, 2390, 0, num},
    {5, 48, 2390, 0, num},
    {6, 480, 2390, 0, cc | plot | upper},
}};
static_assert(InColumnOrder(kKeywordsPlotList));
const std::array<grid_head_type32, 7> QMBH_KEYWORDS_PLOT_LIST =
    Table(lt_KW_plot_list, kKeywordsPlotList);

constexpr std::array<TColumnSpec, 7> kConcordancePlotList{{
    {0, 48, 0, 0, num},
    {1, 96, 2010, 0, cc | wrap},
    {2, 48, 2010, 0, num},
    {3, 48, 2010, 0, num},
    {4, 48, 2010, 2, num | min_hundredth},
    {5, 48, 4600, 3, num | min_floor},
    {6, 480, 2010, 0, cc | plot | upper},
}};
static_assert(InColumnOrder(kConcordancePlotList));
const std::array<grid_head_type32, 7> QMBH_CONCORDANCE_PLOT_LIST =
    Table(lt_concordance_plot_list, kConcordancePlotList);

constexpr std::array<TColumnSpec, 6> kConcordanceClusterList{{
    {0, 48, 0, 0, num},
    {1, 288, 2000, 0, edit | cc},
    {2, 48, 2000, 0, num},
    {3, 24, 1950, 0, edit | cc},
    {4, 48, 2000, 0, num},
    {5, 288, 2000, 0, cc},
}};
static_assert(InColumnOrder(kConcordanceClusterList));
const std::array<grid_head_type32, 6> QMBH_CONCORDANCE_CLUSTER_LIST =
    Table(lt_concordance_cluster_list, kConcordanceClusterList);

// Twelve 72-pixel columns: column 0 is the number and columns 1 to 11 are editable text.
constexpr std::array<TColumnSpec, 12> kConcordancePatternList{{
    {0, 72, 0, 0, num},
    {1, 72, 2130, 0, edit | cc},
    {2, 72, 2130, 0, edit | cc},
    {3, 72, 2130, 0, edit | cc},
    {4, 72, 2130, 0, edit | cc},
    {5, 72, 2130, 0, edit | cc},
    {6, 72, 2130, 0, edit | cc},
    {7, 72, 2130, 0, edit | cc},
    {8, 72, 2130, 0, edit | cc},
    {9, 72, 2130, 0, edit | cc},
    {10, 72, 2130, 0, edit | cc},
    {11, 72, 2130, 0, edit | cc},
}};
static_assert(InColumnOrder(kConcordancePatternList));
const std::array<grid_head_type32, 12> QMBH_CONCORDANCE_PATTERN_LIST =
    Table(lt_concordance_pattern_list, kConcordancePatternList);

constexpr std::array<TColumnSpec, 6> kAssociateList{{
    {0, 48, 2230, 0, num},
    {1, 144, 2230, 0, edit | cc},
    {2, 64, 2230, 3, num | min_floor},
    {3, 48, 2230, 0, num},
    {4, 48, 2230, 2, num | pct | min_hundredth},
    {5, 24, 1950, 0, edit | cc},
}};
static_assert(InColumnOrder(kAssociateList));
const std::array<grid_head_type32, 6> QMBH_ASSOCIATE_LIST =
    Table(lt_associate_list, kAssociateList);

constexpr std::array<TColumnSpec, 2> kFilenameList{{
    {0, 48, 0, 0, num},
    {1, 336, 1450, 0, edit | cc},
}};
static_assert(InColumnOrder(kFilenameList));
const std::array<grid_head_type32, 2> QMBH_FILENAME_LIST = Table(lt_filename_list, kFilenameList);

constexpr std::array<TColumnSpec, 5> kLinkList{{
    {0, 48, 0, 0, num},
    {1, 144, 2340, 0, edit | cc},
    {2, 48, 2340, 0, num},
    {3, 48, 2340, 0, num},
    {4, 288, 2340, 0, cc | lower},
}};
static_assert(InColumnOrder(kLinkList));
const std::array<grid_head_type32, 5> QMBH_LINK_LIST = Table(lt_link_list, kLinkList);

// Columns 0 to 27; then one column per word length, 1 to 50 letters.
constexpr std::array<TColumnSpec, 28> kStatisticsFirst{{
    {0, 48, 2850, 0, num},
    {1, 96, 2850, 0, edit | cc},
    {2, 60, 2850, 0, num | edit},
    {3, 60, 2850, 0, num | edit},
    {4, 60, 2850, 0, num},
    {5, 48, 2850, 0, num},
    {6, 48, 2850, 0, num},
    {7, 48, 2850, 2, num | min_hundredth},
    {8, 48, 2850, 2, num | min_hundredth},
    {9, 48, 2850, 2, num | min_hundredth},
    {10, 48, 2850, 0, num},
    {11, 48, 2850, 2, num | min_hundredth},
    {12, 48, 2850, 2, num | min_hundredth},
    {13, 48, 2850, 0, num},
    {14, 48, 2850, 2, num | min_hundredth},
    {15, 48, 2850, 2, num | min_hundredth},
    {16, 48, 2850, 0, num},
    {17, 48, 2850, 2, num | min_hundredth},
    {18, 48, 2850, 2, num | min_hundredth},
    {19, 48, 2850, 0, num},
    {20, 48, 2850, 2, num | min_hundredth},
    {21, 48, 2850, 2, num | min_hundredth},
    {22, 48, 2850, 0, num},
    {23, 48, 2850, 2, num | min_hundredth},
    {24, 48, 2850, 2, num | min_hundredth},
    {25, 48, 2850, 0, num},
    {26, 48, 2850, 0, num},
    {27, 48, 2850, 0, num},
}};

// Returns 78 rows: rows 0 to 27 are copied from kStatisticsFirst, and each later row c is made as
// {c, 48, 2850, 0, num}. Column 28 is thus the first of the 50 word-length columns and 77 the
// last; row 30, for instance, becomes {30, 48, 2850, 0, num}.
constexpr std::array<TColumnSpec, 78> StatisticsColumns() {
    std::array<TColumnSpec, 78> specs{};
    for (size_t c = 0; c < specs.size(); ++c)
        specs[c] = c < kStatisticsFirst.size() ? kStatisticsFirst[c]
                                               : TColumnSpec{int16_t(c), 48, 2850, 0, num};
    return specs;
}

// Being constexpr, the filled table can be checked by the static_assert below just like the
// literal tables.
constexpr std::array<TColumnSpec, 78> kStatisticsList = StatisticsColumns();
static_assert(InColumnOrder(kStatisticsList));
const std::array<grid_head_type32, 78> QMBH_STATISTICS_LIST =
    Table(lt_statistics_list, kStatisticsList);

constexpr std::array<TColumnSpec, 7> kTimelineList{{
    {0, 48, 0, 0, num},
    {1, 96, 5560, 0, cc},
    {2, 48, 5560, 0, num},
    {3, 48, 5560, 0, num},
    {4, 48, 5560, 2, num | min_hundredth},
    {5, 48, 4600, 3, num | min_floor},
    {6, 480, 5560, 0, cc | plot | upper},
}};
static_assert(InColumnOrder(kTimelineList));
const std::array<grid_head_type32, 7> QMBH_TIMELINE_LIST = Table(lt_timeline_list, kTimelineList);

constexpr std::array<TColumnSpec, 3> kAlignerList{{
    {0, 48, 0, 0, num},
    {1, 480, 2600, 0, edit | cc},
    {2, 480, 2600, 0, edit | cc},
}};
static_assert(InColumnOrder(kAlignerList));
const std::array<grid_head_type32, 3> QMBH_ALIGNER_LIST = Table(lt_aligner_list, kAlignerList);

constexpr std::array<TColumnSpec, 2> kTextList{{
    {0, 48, 0, 0, num},
    {1, 336, 2640, 0, edit | cc | left},
}};
static_assert(InColumnOrder(kTextList));
// The list type passed to Table fixes the localization numbers. It must therefore be the one
// StandardHeadings returns this array for, here lt_aligner_plaintext_list.
const std::array<grid_head_type32, 2> QMBH_TEXT_LIST = Table(lt_aligner_plaintext_list, kTextList);

constexpr std::array<TColumnSpec, 3> kKeywordsClusterList{{
    {0, 48, 4570, 0, num},
    {1, 384, 4570, 0, edit | cc},
    {2, 48, 4570, 0, num},
}};
static_assert(InColumnOrder(kKeywordsClusterList));
const std::array<grid_head_type32, 3> QMBH_KEYWORDS_CLUSTER_LIST =
    Table(lt_kw_cluster_list, kKeywordsClusterList);

// Columns 8 to 14 are scores that may be negative, each shown with 2 decimals.
constexpr std::array<TColumnSpec, 16> kMutualInformationList{{
    {0, 48, 0, 0, num},
    {1, 144, 2820, 0, edit | cc},
    {2, 48, 2820, 0, num | edit},
    {3, 144, 2820, 0, cc},
    {4, 48, 2820, 0, num | edit},
    {5, 48, 2820, 0, num | edit},
    {6, 36, 2820, 0, num | edit},
    {7, 48, 2820, 0, num | edit},
    {8, 72, 2820, 2, num | min_floor},
    {9, 72, 2820, 2, num | min_floor},
    {10, 72, 2820, 2, num | min_floor},
    {11, 72, 2820, 2, num | min_floor},
    {12, 72, 2820, 2, num | min_floor},
    {13, 72, 2820, 2, num | min_floor},
    {14, 72, 2820, 2, num | min_floor},
    {15, 24, 1950, 0, edit | cc},
}};
static_assert(InColumnOrder(kMutualInformationList));
// Built for lt_relationship_list, which is also the case StandardHeadings returns it for.
const std::array<grid_head_type32, 16> QMBH_MUTUAL_INFORMATION_LIST =
    Table(lt_relationship_list, kMutualInformationList);

constexpr std::array<TColumnSpec, 9> kChargramList{{
    {0, 48, 0, 0, num},
    {1, 144, 2986, 0, edit | cc},
    {2, 144, 2986, 0, edit | cc},
    {3, 48, 2986, 0, num | edit},
    {4, 48, 2986, 0, num | edit},
    {5, 48, 2986, 0, num | edit},
    {6, 48, 2986, 2, num | pct | min_hundredth},
    {7, 288, 2986, 0, cc | lower},
    {8, 24, 1950, 0, edit | cc},
}};
static_assert(InColumnOrder(kChargramList));
const std::array<grid_head_type32, 9> QMBH_CHARGRAM_LIST = Table(lt_chargram_list, kChargramList);

// Returns a read-only view of the namespace-scope array for t, which lives for the whole program.
// Each case returns the array built with the same list type, so the headings' localization numbers
// match t.
std::span<const grid_head_type32> StandardHeadings(list_type t) {
    switch (t) {
    case lt_word_list:
        return QMBH_WORD_LIST;
    case lt_keyword_list:
        return QMBH_KEY_WORD_LIST;
    case lt_KW_database_list:
        return QMBH_KEYWORDS_DATABASE;
    case lt_detailed_consistency_relations_list:
        return QMBH_DETAILED_CONSISTENCY_RELATIONS_LIST;
    case lt_detailed_consistency_list:
        return QMBH_DETAILED_CONSISTENCY_LIST;
    case lt_collocate_list:
        return QMBH_COLLOCATE_LIST;
    case lt_concordance_list:
        return QMBH_CONCORDANCE_LIST;
    case lt_KW_plot_list:
        return QMBH_KEYWORDS_PLOT_LIST;
    case lt_concordance_plot_list:
        return QMBH_CONCORDANCE_PLOT_LIST;
    case lt_concordance_cluster_list:
        return QMBH_CONCORDANCE_CLUSTER_LIST;
    case lt_concordance_pattern_list:
        return QMBH_CONCORDANCE_PATTERN_LIST;
    case lt_associate_list:
        return QMBH_ASSOCIATE_LIST;
    case lt_filename_list:
        return QMBH_FILENAME_LIST;
    case lt_link_list:
        return QMBH_LINK_LIST;
    case lt_statistics_list:
        return QMBH_STATISTICS_LIST;
    case lt_timeline_list:
        return QMBH_TIMELINE_LIST;
    case lt_aligner_list:
        return QMBH_ALIGNER_LIST;
    case lt_aligner_plaintext_list:
        return QMBH_TEXT_LIST;
    case lt_kw_cluster_list:
        return QMBH_KEYWORDS_CLUSTER_LIST;
    case lt_relationship_list:
        return QMBH_MUTUAL_INFORMATION_LIST;
    case lt_chargram_list:
        return QMBH_CHARGRAM_LIST;
    // Any other list type has no standard table here and gets an empty span, so a caller must
    // handle a size of 0.
    default:
        return {};
    }
}

} // namespace qm7
