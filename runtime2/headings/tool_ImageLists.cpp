/*
 * Answers which picture index a tag has in the list of a given pixel size, by binary search over
 * one of three constant tables sorted by tag, chosen by ListOfSize. Two tags hold negative
 * sentinels instead of an index. For those, ImageListMainNum reads current_tool_var, maps it to a
 * tag through ToolTypeToTagNumber (running tool) or ToolTypeGearToTagNumber (its settings), and
 * searches again with that tag. Static asserts check each table's length and strict tag order at
 * compile time. QMicon_table is built from the same picture ranges to say at which sizes each
 * small-list picture exists.
 */
#include "runtime2/headings/tool_ImageLists.h"

#include <algorithm>
#include <span>

namespace qm7 {
namespace {

// Both tags appear in all three tables, so the running tool resolves at every size that has a
// list.
constexpr int32_t kRunningToolTag = 161;
constexpr int32_t kRunningToolSettingsTag = 66;
// Pictures standing for the tags above in the tables below.
constexpr int32_t kRunningTool = -2;
// Negative, so they never collide with a real index, which is 0 or more; the tags they resolve to
// never map to a sentinel, so ImageListMainNum never returns one.
constexpr int32_t kRunningToolSettings = -3;

// One row of a table: a tag and its picture index, or one of the two sentinels above.
struct TTagPicture {
    int32_t tag;
    int32_t picture;
};

// Sorted by tag. Pictures 0 to 16 and 138 to 142 are the tools and their
// settings; the other actions share pictures 17 to 137 and 143 to 148.
constexpr TTagPicture kSmallList[] = {
    {0, 38},
    {1, 39},
    {2, 70},
    {3, 113},
    {4, 18},
    {5, 19},
    {6, 20},
    {7, 17},
    {8, 38},
    {9, 21},
    {10, 22},
    {11, 23},
    {12, 24},
    {13, 25},
    {14, 26},
    {15, 27},
    {16, 28},
    {17, 29},
    {18, 30},
    {19, 31},
    {20, 32},
    {21, 33},
    {22, 34},
    {23, 35},
    {24, 36},
    {25, 37},
    {26, 40},
    {27, 41},
    {28, 42},
    {29, 43},
    {30, 44},
    {31, 45},
    {32, 46},
    {33, 47},
    {34, 48},
    {35, 49},
    {36, 50},
    {37, 51},
    {38, 52},
    {39, 53},
    {40, 54},
    {41, 55},
    {42, 56},
    {43, 57},
    {44, 58},
    {45, 59},
    {46, 60},
    {47, 61},
    {48, 62},
    {49, 3},
    {50, 2},
    {51, 1},
    {52, 63},
    {53, 64},
    {54, 65},
    {55, 66},
    {56, 67},
    {57, 68},
    {58, 69},
    {59, 71},
    {60, 72},
    {61, 5},
    {62, 15},
    {63, 73},
    {64, 74},
    {65, 75},
    {kRunningToolSettingsTag, kRunningToolSettings},
    {67, 76},
    {68, 77},
    {69, 78},
    {70, 79},
    {71, 80},
    {72, 81},
    {73, 82},
    {74, 83},
    {75, 84},
    {76, 85},
    {77, 86},
    {78, 87},
    {79, 88},
    {80, 89},
    {81, 90},
    {82, 91},
    {83, 92},
    {84, 93},
    {85, 94},
    {86, 95},
    {87, 96},
    {88, 97},
    {89, 98},
    {90, 99},
    {91, 100},
    {92, 101},
    {93, 102},
    {94, 103},
    {95, 104},
    {96, 105},
    {97, 106},
    {98, 107},
    {99, 108},
    {100, 109},
    {101, 110},
    {102, 111},
    {103, 112},
    {104, 114},
    {105, 115},
    {106, 116},
    {107, 117},
    {108, 118},
    {109, 119},
    {110, 120},
    {111, 121},
    {112, 122},
    {113, 123},
    {114, 125},
    {115, 126},
    {116, 127},
    {117, 128},
    {118, 129},
    {119, 130},
    {120, 131},
    {121, 132},
    {122, 133},
    {123, 134},
    {124, 135},
    {125, 136},
    {126, 137},
    {127, 143},
    {128, 144},
    {129, 146},
    {130, 147},
    {131, 148},
    {132, 17},
    {133, 138},
    {134, 139},
    {135, 140},
    {136, 141},
    {137, 142},
    {138, 18},
    {139, 19},
    {140, 20},
    {141, 21},
    {142, 22},
    {143, 23},
    {144, 24},
    {145, 25},
    {146, 26},
    {147, 27},
    {148, 28},
    {149, 29},
    {150, 30},
    {151, 31},
    {152, 32},
    {153, 33},
    {154, 34},
    {155, 35},
    {156, 36},
    {157, 37},
    {158, 38},
    {159, 4},
    {160, 6},
    {kRunningToolTag, kRunningTool},
    {162, 39},
    {163, 40},
    {164, 15},
    {165, 41},
    {166, 42},
    {167, 43},
    {168, 44},
    {169, 45},
    {170, 46},
    {171, 113},
    {300, 10},
    {301, 12},
    {302, 11},
    {303, 13},
    {304, 9},
    {305, 0},
    {306, 8},
    {307, 14},
    {308, 5},
    {309, 16},
    {310, 7},
    {4109, 145},
};

// The tool and settings pictures of the 64-pixel list, sorted by tag.
constexpr TTagPicture kList64[] = {
    {49, 3},   {50, 2},
    {51, 1},   {61, 5},
    {62, 15},  {kRunningToolSettingsTag, kRunningToolSettings},
    {133, 17}, {134, 18},
    {135, 19}, {136, 20},
    {137, 21}, {159, 4},
    {160, 6},  {kRunningToolTag, kRunningTool},
    {164, 15}, {300, 10},
    {301, 12}, {302, 11},
    {303, 13}, {304, 9},
    {305, 0},  {306, 8},
    {307, 14}, {308, 5},
    {309, 16}, {310, 7},
};

// The same for the 96- and 128-pixel lists, which have no picture for the
// language picker.
constexpr TTagPicture kList96[] = {
    {49, 3},
    {50, 2},
    {51, 1},
    {61, 5},
    {kRunningToolSettingsTag, kRunningToolSettings},
    {133, 16},
    {134, 17},
    {135, 18},
    {136, 19},
    {137, 20},
    {159, 4},
    {160, 6},
    {kRunningToolTag, kRunningTool},
    {300, 10},
    {301, 12},
    {302, 11},
    {303, 13},
    {304, 9},
    {305, 0},
    {306, 8},
    {307, 14},
    {308, 5},
    {309, 15},
    {310, 7},
};

// Requires strictly rising tags, so a duplicate tag fails too; std::lower_bound in
// ImageListMainNum relies on this order to find a tag's only row.
constexpr bool IsSorted(std::span<const TTagPicture> list) {
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i - 1].tag >= list[i].tag)
            return false;
    return true;
}
// A row added or dropped without updating the count, or placed out of order, stops the build here.
static_assert(std::size(kSmallList) == 184 && IsSorted(kSmallList));
static_assert(std::size(kList64) == 26 && IsSorted(kList64));
static_assert(std::size(kList96) == 24 && IsSorted(kList96));

// Indexed by TImageDimensions; the three false rows of kSmallSizes are dim64, dim96 and dim128,
// whose lists hold only tool and settings pictures.
constexpr std::array<bool, kImageDimensionCount> kAllSizes{true, true, true, true, true,
                                                           true, true, true, true};
constexpr std::array<bool, kImageDimensionCount> kSmallSizes{true, true,  true,  true, true,
                                                             true, false, false, false};

constexpr std::array<std::array<bool, kImageDimensionCount>, kSmallListPictures> IconTable() {
    std::array<std::array<bool, kImageDimensionCount>, kSmallListPictures> table{};
    for (int i = 0; i < kSmallListPictures; ++i)
        table[i] = (i <= 16 || (i >= 138 && i <= 142)) ? kAllSizes : kSmallSizes;
    return table;
}

// The tag of each tool_type row.
constexpr std::array<int32_t, kToolTypeCount> kToolTags{
    51,  50, 49,  159, 305, -1, 308, 160, 310, 62, -1,
    306, -1, 304, 300, 302, -1, 301, 303, 307, -1, -1,
};

// Any size not listed, such as the 0 an out-of-range dimension converts to, gives an empty span,
// and the search then finds nothing.
std::span<const TTagPicture> ListOfSize(int32_t pixel_size) {
    switch (pixel_size) {
    case 16:
    case 20:
    case 24:
    case 32:
    case 40:
    case 48:
        return kSmallList;
    case 64:
        return kList64;
    case 96:
    case 128:
        return kList96;
    default:
        return {};
    }
}

} // namespace

// Its initializer is a constant expression, so the table is filled by constant initialization,
// before any dynamic initializer in another file can read it.
const std::array<std::array<bool, kImageDimensionCount>, kSmallListPictures> QMicon_table =
    IconTable();

int32_t ToolTypeToTagNumber(tool_type tool) {
    // Rows holding -1 and values from kToolTypeCount up both give -1.
    return tool < kToolTypeCount ? kToolTags[tool] : -1;
}

int32_t ToolTypeGearToTagNumber(tool_type tool) {
    // The five tools with their own settings tags get 133 to 137, which map to pictures 138 to 142
    // in the small lists, 17 to 21 at 64 pixels and 16 to 20 at 96 and 128; every other tool
    // shares its tool tag.
    switch (tool) {
    case tt_word_lister:
        return 136;
    case tt_line_finder:
        return 133;
    case tt_key_finder:
        return 135;
    case tt_chargram_finder:
        return 137;
    case tt_concgram_finder:
        return 134;
    default:
        return ToolTypeToTagNumber(tool);
    }
}

int32_t ImageListMainNum(int32_t tag, int32_t pixel_size) {
    const std::span<const TTagPicture> list = ListOfSize(pixel_size);
    // Finds the first row whose tag is not below tag: tag 49 at 64 pixels lands on {49, 3} and
    // gives 3, while tag 52 at 64 pixels lands on {61, 5} and, the tag differing, gives -1.
    const auto at = std::lower_bound(list.begin(), list.end(), tag,
                                     [](const TTagPicture& e, int32_t t) { return e.tag < t; });
    // An empty span from an unlisted size ends here at once, since begin equals end.
    if (at == list.end() || at->tag != tag)
        return -1;
    // The running tool's tags resolve to one of the tool tags, which are
    // never indirect themselves.
    if (at->picture == kRunningTool)
        return ImageListMainNum(ToolTypeToTagNumber(current_tool_var), pixel_size);
    // Example: tag 66 at 96 pixels, while current_tool_var has the settings tag 133, searches
    // again and gives 16; a tool with no tag gives -1, which no table holds, so the second search
    // returns -1.
    if (at->picture == kRunningToolSettings)
        return ImageListMainNum(ToolTypeGearToTagNumber(current_tool_var), pixel_size);
    return at->picture;
}

// A dimension outside the nine rows converts to 0, which has no list, so the result is -1.
int32_t ImageListMainNum(int32_t tag, TImageDimensions d) {
    return ImageListMainNum(tag, ImageDimensionToInteger(d));
}

} // namespace qm7
