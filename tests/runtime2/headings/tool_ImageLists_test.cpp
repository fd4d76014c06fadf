/*
 * Checks how tool types and tag numbers map to picture indexes in the image lists of each size,
 * how pixel sizes convert to and from TImageDimensions, and how strings are cut down to XML
 * element names. RunningTool swaps the global current_tool_var for one scope, because tags 66 and
 * 161 resolve through whichever tool is running. The tests hold whole tables of expected numbers,
 * and one sweeps every tag from -10 to 70000 to fix how many tags have pictures at each size.
 */
#include "runtime2/headings/tool_ImageLists.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "runtime2/headings/my_xml.h"
#include "runtime2/headings/tool_image_basics.h"

namespace qm7 {
namespace {

// Sets the running tool for one test.
class RunningTool {
public:
    // Saves the current tool before overwriting it, so the destructor can put it back when the
    // scope ends, even after a failed ASSERT returns early from the test.
    explicit RunningTool(tool_type t) : saved_(current_tool_var) { current_tool_var = t; }
    ~RunningTool() { current_tool_var = saved_; }

private:
    tool_type saved_;
};

// Unknown enum values such as 9 or 255 convert to 0 pixels, while a pixel count not in the list
// (30, 0, -20) falls back to dim16 rather than failing.
TEST(ImageDimensions, SizesAndTheirRows) {
    EXPECT_EQ(ImageDimensionToInteger(dim96), 96);
    EXPECT_EQ(ImageDimensionToInteger(dim16), 16);
    EXPECT_EQ(ImageDimensionToInteger(TImageDimensions(9)), 0);
    EXPECT_EQ(ImageDimensionToInteger(TImageDimensions(255)), 0);
    const std::map<int32_t, TImageDimensions> rows{
        {16, dim16}, {20, dim20}, {24, dim24},   {32, dim32}, {40, dim40}, {48, dim48},
        {64, dim64}, {96, dim96}, {128, dim128}, {30, dim16}, {0, dim16},  {-20, dim16}};
    for (const auto& [n, d] : rows)
        EXPECT_EQ(IntegerToImageDimension(n), d) << n;
    // The globals must still hold their defaults at this point: dim20, 20 pixels high and a font
    // scale of 1.0.
    EXPECT_EQ(GlobalImageDimension, dim20);
    EXPECT_EQ(GlobalImageHeight, 20);
    EXPECT_EQ(GlobalMonitorFontScale, 1.0f);
}

// Each row gives a tool's tag, its gear tag and the picture expected at the small sizes (dim16 to
// dim48), at dim64 and at dim96, which also serves dim128; tt_language_picker, for example, has
// picture 15 up to 64 pixels and none above.
TEST(ToolImages, EveryToolAtEverySize) {
    struct Row {
        tool_type tool;
        int32_t tag, gear, small, large64, large96;
    };
    // -1 where the tool has no picture.
    const Row rows[] = {
        {tt_word_lister, 51, 136, 1, 1, 1},
        {tt_line_finder, 50, 133, 2, 2, 2},
        {tt_key_finder, 49, 135, 3, 3, 3},
        {tt_chargram_finder, 159, 137, 4, 4, 4},
        {tt_controller, 305, 305, 0, 0, 0},
        {tt_any_main, -1, -1, -1, -1, -1},
        {tt_converter, 308, 308, 5, 5, 5},
        {tt_concgram_finder, 160, 134, 6, 6, 6},
        {tt_reserved_8, 310, 310, 7, 7, 7},
        {tt_language_picker, 62, 62, 15, 15, -1},
        {tt_spare_10, -1, -1, -1, -1, -1},
        {tt_text_aligner, 306, 306, 8, 8, 8},
        {tt_spare_12, -1, -1, -1, -1, -1},
        {tt_char_profiler, 304, 304, 9, 9, 9},
        {tt_pair_finder, 300, 300, 10, 10, 10},
        {tt_file_toolkit, 302, 302, 11, 11, 11},
        {tt_api, -1, -1, -1, -1, -1},
        {tt_text_viewer, 301, 301, 12, 12, 12},
        {tt_corpus_verifier, 303, 303, 13, 13, 13},
        {tt_update_checker, 307, 307, 14, 14, 14},
        {tt_word_buffer, -1, -1, -1, -1, -1},
        {tt_no_tool, -1, -1, -1, -1, -1},
    };
    // Fails to compile if a tool_type is added or removed without a matching row here.
    static_assert(std::size(rows) == kToolTypeCount);
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.tool));
        EXPECT_EQ(ToolTypeToTagNumber(r.tool), r.tag);
        EXPECT_EQ(ToolTypeGearToTagNumber(r.tool), r.gear);
        for (int d = dim16; d < kImageDimensionCount; ++d) {
            const int32_t want = d <= dim48 ? r.small : d == dim64 ? r.large64 : r.large96;
            EXPECT_EQ(ImageListMainNum(r.tag, TImageDimensions(d)), want) << d;
            // The overload taking a pixel count, fed from ImageDimensionSizes, must agree with the
            // one taking the enum.
            EXPECT_EQ(ImageListMainNum(r.tag, ImageDimensionSizes[d]), want) << d;
        }
    }
    // The table has 22 rows, so tool_type(22) is the first value past the enum; like 200, it maps
    // to no tag.
    EXPECT_EQ(ToolTypeToTagNumber(tool_type(22)), -1);
    EXPECT_EQ(ToolTypeGearToTagNumber(tool_type(200)), -1);
}

TEST(ToolImages, SettingsAndSharedTags) {
    // tag: small, 64, 96 and 128
    const std::map<int32_t, std::array<int32_t, 3>> rows{
        {133, {138, 17, 16}}, {134, {139, 18, 17}}, {135, {140, 19, 18}}, {136, {141, 20, 19}},
        {137, {142, 21, 20}}, {61, {5, 5, 5}},      {164, {15, 15, -1}},  {309, {16, 16, 15}}};
    // Pixel size 20 stands for the small list; these tags belong to no tool row above, and 164 has
    // no picture at 96 or 128.
    for (const auto& [tag, want] : rows) {
        EXPECT_EQ(ImageListMainNum(tag, 20), want[0]) << tag;
        EXPECT_EQ(ImageListMainNum(tag, 64), want[1]) << tag;
        EXPECT_EQ(ImageListMainNum(tag, 96), want[2]) << tag;
        EXPECT_EQ(ImageListMainNum(tag, 128), want[2]) << tag;
    }
    EXPECT_EQ(ImageListMainNum(51, 24), 1);
    EXPECT_EQ(ImageListMainNum(51, 64), 1);
    EXPECT_EQ(ImageListMainNum(62, 96), -1);
    // 30 is not a listed size and gives -1 here, unlike IntegerToImageDimension, which turns 30
    // into dim16.
    EXPECT_EQ(ImageListMainNum(51, 30), -1);
    EXPECT_EQ(ImageListMainNum(-1, 16), -1);
    EXPECT_EQ(ImageListMainNum(51, TImageDimensions(12)), -1);
}

// Tags 161 and 66 have no pictures of their own: with the key finder running, 161 gives its small
// picture 3, and 66 gives what its gear tag 135 gives (140, 19, 18). Under a tool with no picture,
// or a value outside the enum, both give -1.
TEST(ToolImages, TheRunningToolsTagsFollowIt) {
    {
        RunningTool key(tt_key_finder);
        EXPECT_EQ(ImageListMainNum(161, 20), 3);
        EXPECT_EQ(ImageListMainNum(66, 20), 140);
        EXPECT_EQ(ImageListMainNum(66, 64), 19);
        EXPECT_EQ(ImageListMainNum(66, 128), 18);
    }
    for (const tool_type t : {tt_api, tool_type(99)}) {
        RunningTool other(t);
        EXPECT_EQ(ImageListMainNum(161, 20), -1);
        EXPECT_EQ(ImageListMainNum(66, 20), -1);
    }
}

TEST(ToolImages, TheSmallListAsData) {
    RunningTool word_lister(tt_word_lister); // so that 66 and 161 have pictures
    std::map<int32_t, int32_t> tags;
    // Only tags with a picture at 16 pixels are kept, and each must give that same picture at
    // every other small size.
    for (int32_t tag = -10; tag <= 70000; ++tag)
        if (const int32_t picture = ImageListMainNum(tag, 16); picture >= 0) {
            tags[tag] = picture;
            for (int32_t size : {20, 24, 32, 40, 48})
                EXPECT_EQ(ImageListMainNum(tag, size), picture) << tag;
        }
    // The 184 include 66 and 161, which count only because a tool is running; several tags share a
    // picture, as 0 and 8 both give 38.
    EXPECT_EQ(tags.size(), 184u);
    EXPECT_EQ(tags.begin()->first, 0);
    EXPECT_EQ(tags.rbegin()->first, 4109);
    const std::map<int32_t, int32_t> examples{{0, 38},  {8, 38},    {1, 39}, {2, 70},
                                              {3, 113}, {171, 113}, {7, 17}, {4109, 145}};
    for (const auto& [tag, picture] : examples)
        EXPECT_EQ(tags[tag], picture) << tag;

    std::set<int32_t> used;
    for (const auto& [tag, picture] : tags)
        used.insert(picture);
    // Every picture index of the small list is reached by some tag except 124.
    for (int32_t p = 0; p < kSmallListPictures; ++p)
        EXPECT_EQ(used.count(p), p == 124 ? 0u : 1u) << p;

    int in64 = 0, in96 = 0;
    for (int32_t tag = 0; tag <= 70000; ++tag) {
        in64 += ImageListMainNum(tag, 64) >= 0;
        in96 += ImageListMainNum(tag, 96) >= 0;
    }
    EXPECT_EQ(in64, 26);
    EXPECT_EQ(in96, 24);
}

TEST(ToolImages, IconTableSaysWhichSizesExist) {
    for (int p = 0; p < kSmallListPictures; ++p) {
        // Every picture exists at dim16 to dim48; only pictures 0 to 16 and 138 to 142 also exist
        // at the larger sizes.
        const bool all = p <= 16 || (p >= 138 && p <= 142);
        for (int d = dim16; d < kImageDimensionCount; ++d)
            EXPECT_EQ(QMicon_table[p][d], d <= dim48 || all) << p << " " << d;
    }
}

// Only ASCII letters survive, keeping their case; digits, spaces, punctuation, underscores,
// accented letters and a character outside the Basic Multilingual Plane (a surrogate pair in
// UTF-16) are dropped, so a name made only of digits and symbols becomes empty.
TEST(XmlNames, OnlyAsciiLettersStay) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Sent. Pos.", u"SentPos"},        {u"Log_L", u"LogL"}, {u"% of texts", u"oftexts"},
        {u"\u00DCn\u00EFcode 9", u"ncode"}, {u"3.5 %", u""},     {u"", u""},
        {u"a-b.c\U0001D400d", u"abcd"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LegalXMLElementTypeNamefromString(in), out);
}

} // namespace
} // namespace qm7
