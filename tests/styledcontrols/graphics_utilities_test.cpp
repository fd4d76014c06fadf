/*
 * Checks the styled controls' drawing, icon, image-list and font helpers against exact numbers.
 * The numbers come from geometry results, from pixels read back off a cairo canvas, and from the
 * fills and polygons a recording canvas keeps. Icon tests read prepared .ico files from the data
 * folder, and image-list tests write strips into a per-process temporary folder and load them
 * back. GlobalImageHeight is state shared between tests: the test that changes it puts it back to
 * 20, and the dimension table test sets 20 before relying on it.
 */
#include "styledcontrols/graphics_utilities.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/recordingcanvas.h"
#include "runtime1/display/colour_utils.h"
#include "styledcontrols/tool_imagelist_master.h"

namespace qm7 {
namespace {

namespace fs = std::filesystem;
using platform::TPoint;
using platform::TRect;

// The data folder is a sibling of QM_TEST_DATA_DIR: its parent folder, then styledcontrols/data.
const fs::path kData = fs::path(QM_TEST_DATA_DIR).parent_path() / "styledcontrols" / "data";

TEST(Geometry, FontSizesRectsAndCrownPoints) {
    EXPECT_EQ(MapFontHeight(10), -35);
    EXPECT_EQ(MapFontSize(35), 9);
    EXPECT_EQ(RectCentredOnPoint({100, 100}, 20, 40), (TRect{58, 79, 142, 121}));
    EXPECT_EQ(ShrinkRect({0, 0, 10, 20}, 3), (TRect{3, 3, 7, 17}));
    // With a count of 4 and radius 10 round {50, 50}, index 0 lies below the centre, 2 above it
    // and 1 to its right; a count of zero or less gives the centre itself.
    EXPECT_EQ(CrownPos(0, 4, 10, {50, 50}), (TPoint{50, 60}));
    EXPECT_EQ(CrownPos(1, 4, 10, {50, 50}), (TPoint{62, 50}));
    EXPECT_EQ(CrownPos(2, 4, 10, {50, 50}), (TPoint{50, 40}));
    EXPECT_EQ(CrownPos(3, 0, 10, {50, 50}), (TPoint{50, 50})) << "no count: the centre";
    EXPECT_EQ(CrownPos(3, -2, 10, {50, 50}), (TPoint{50, 50}));
}

TEST(Gradient, BlackToWhiteInSixStepsOverThirteenPixels) {
    platform::TCairoCanvas canvas(20, 4);
    // The rect's left is 13 and its right 0, yet the bands cover columns 0 to 12, so the helper
    // orders the edges itself. Six steps make seven levels of two columns each, which leaves the
    // last level one column.
    MyDrawGradient(canvas, 0x000000, 0xFFFFFF, 6, {13, 0, 0, 4}, true); // left and right swapped
    // Python: [round(k * 255 / 6) for k in range(7)], each band two pixels.
    const int expected[] = {0, 0, 42, 42, 85, 85, 128, 128, 170, 170, 212, 212, 255};
    for (int x = 0; x < 13; ++x)
        EXPECT_EQ(canvas.PixelAt(x, 2), uint32_t(expected[x] * 0x010101)) << x;
    // Column 13 keeps the canvas's initial white.
    EXPECT_EQ(canvas.PixelAt(13, 2), 0xFFFFFFu) << "nothing past the rect";
}

TEST(Gradient, NoColoursEmptyRectsAndVerticalBands) {
    platform::TRecordingCanvas canvas;
    // Both colours kNoColour, or a rect whose top equals its bottom, draw nothing at all.
    MyDrawGradient(canvas, kNoColour, kNoColour, 4, {0, 0, 10, 10}, true);
    MyDrawGradient(canvas, 0, 0xFFFFFF, 4, {0, 5, 10, 5}, true);
    EXPECT_TRUE(canvas.Records().empty());
    // A kNoColour start with a real end colour gives one solid fill of the end colour.
    MyDrawGradient(canvas, kNoColour, 0x0000FF, 4, {0, 0, 10, 10}, false);
    ASSERT_EQ(canvas.Records().size(), 1u);
    EXPECT_EQ(canvas.Records()[0].fill, 0x0000FFu);
    canvas.ClearRecords();
    // A height of 3 spans 2, so 100 steps fall to 2 and three bands are filled. Band 1 runs from
    // row 1 to the bottom and holds the midpoint of 0 and 0xFF.
    MyDrawGradient(canvas, 0x000000, 0x0000FF, 100, {0, 0, 10, 3}, false);
    ASSERT_EQ(canvas.Records().size(), 3u) << "steps capped at the span of 2";
    EXPECT_EQ(canvas.Records()[1].rect, (TRect{0, 1, 10, 3}));
    EXPECT_EQ(canvas.Records()[1].fill, 0x000080u) << "round(127.5) is 128";
}

TEST(Triangle, CornersDownAndUpWithTheBrushKept) {
    platform::TRecordingCanvas canvas;
    canvas.Brush.Color = 0x123456;
    // A triangle 10 wide and 9 high at {80, 6}: pointing down, its base lies on y 6 from x 75 to
    // 85 with the tip at y 15; pointing up, the base is at y 15 and the tip at y 6.
    DrawATriangle(canvas, 0x0000FF, {80, 6}, 9, 10, true);
    DrawATriangle(canvas, 0x0000FF, {80, 6}, 9, 10, false);
    ASSERT_EQ(canvas.Records().size(), 2u);
    EXPECT_EQ(canvas.Records()[0].points, (std::vector<TPoint>{{75, 6}, {85, 6}, {80, 15}}));
    EXPECT_EQ(canvas.Records()[1].points, (std::vector<TPoint>{{75, 15}, {85, 15}, {80, 6}}));
    EXPECT_EQ(canvas.Records()[0].fill, 0x0000FFu);
    // The triangle's colour goes only to the polygon, and the caller's brush colour is back
    // afterwards.
    EXPECT_EQ(canvas.Brush.Color, 0x123456);
}

TEST(Icons, SizesOfTheDirectoryByBitcount) {
    std::vector<int32_t> valid;
    // Each call replaces valid rather than appending to it, giving the candidate sizes that have
    // an entry of the given bit count. two_sizes.ico has 32-bit entries for 16 and 256 and a
    // 24-bit one for 32, while 48 has no entry.
    IconsizesInAnIconfile(kData / "two_sizes.ico", 32, {16, 32, 48, 256}, valid);
    EXPECT_EQ(valid, (std::vector<int32_t>{16, 256}));
    IconsizesInAnIconfile(kData / "two_sizes.ico", 24, {16, 32, 256}, valid);
    EXPECT_EQ(valid, (std::vector<int32_t>{32}));
    IconsizesInAnIconfile(kData / "two_sizes.ico", 32, {256, 16}, valid);
    // The result comes out in the same order whatever the order of the candidates.
    EXPECT_EQ(valid, (std::vector<int32_t>{16, 256})) << "256 matches only the width-0 entry";
    IconsizesInAnIconfile(kData / "count_past_end.ico", 32, {16}, valid);
    EXPECT_EQ(valid, (std::vector<int32_t>{16})) << "five claimed, one there";
    // A missing file leaves valid empty, clearing the earlier result.
    IconsizesInAnIconfile(kData / "missing.ico", 32, {16}, valid);
    EXPECT_TRUE(valid.empty());
    EXPECT_TRUE(DimensionIsInArrayOfValidIconSizes(32, {16, 32}));
    EXPECT_FALSE(DimensionIsInArrayOfValidIconSizes(20, {16, 32}));
}

TEST(Icons, EachSizeDecodedFromItsOwnEntry) {
    const auto i16 = platform::LoadIconOfSize(kData / "two_sizes.ico", 16);
    ASSERT_TRUE(i16);
    EXPECT_EQ(i16->Width(), 16);
    // Pixels come back as 0xAARRGGBB.
    EXPECT_EQ(i16->Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(i16->Pixel(5, 9), 0xFFC86432u);
    const auto i32 = platform::LoadIconOfSize(kData / "two_sizes.ico", 32);
    ASSERT_TRUE(i32);
    // In the 32 image the corner pixel has alpha 0 while its neighbour is opaque.
    EXPECT_EQ(i32->Pixel(0, 0) >> 24, 0u) << "masked out";
    EXPECT_EQ(i32->Pixel(1, 0), 0xFF00A000u);
    const auto i256 = platform::LoadIconOfSize(kData / "two_sizes.ico", 256);
    ASSERT_TRUE(i256);
    EXPECT_EQ(i256->Pixel(200, 100), 0xFF0A141Eu);
    // Only sizes stored in the file load; no other size is made by scaling.
    EXPECT_FALSE(platform::LoadIconOfSize(kData / "two_sizes.ico", 48)) << "never scaled";
    EXPECT_FALSE(platform::LoadIconOfSize(kData / "offset_past_end.ico", 16));
    // Found by the fuzzer: an entry of 256 whose bitmap header claims 40960
    // pixels a side took the decoder seconds; a header of another size than
    // the entry's is not decoded.
    EXPECT_FALSE(platform::LoadIconOfSize(kData / "oversized_entry.ico", 256));
    // The 16 entry of the same file still loads, so the size check is made per entry.
    EXPECT_TRUE(platform::LoadIconOfSize(kData / "oversized_entry.ico", 16));
}

// Gives each test a folder under the temporary directory named by process id, removed with all its
// content afterwards.
class ImageListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("qm_imagelists_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(ImageListFiles, IconsMakeAStripThatLoadsBack) {
    // Of these four entries only the first yields a 16 image. The second file is missing, the
    // third entry lists only 32 and the fourth file has an offset past its end.
    const std::vector<T2StringAndIntArray> icons = {
        {(kData / "two_sizes.ico").u16string(), u"both", {16, 32}},
        {(kData / "missing.ico").u16string(), u"gone", {16}},
        {(kData / "two_sizes.ico").u16string(), u"large only", {32}},
        {(kData / "offset_past_end.ico").u16string(), u"broken", {16}},
    };
    std::vector<int32_t> indexes;
    ASSERT_TRUE(
        SaveImageListFromListOfIconFiles(icons, 16, folder_ / "ImageListMain16.res", indexes));
    // indexes names the entries of icons that went into the strip, here only entry 0.
    EXPECT_EQ(indexes, (std::vector<int32_t>{0}));
    std::vector<int32_t> none;
    // No entry has a 20 image, so the save fails and no file is written.
    EXPECT_FALSE(
        SaveImageListFromListOfIconFiles(icons, 20, folder_ / "ImageListMain20.res", none));
    EXPECT_FALSE(fs::exists(folder_ / "ImageListMain20.res"));

    // A strip for 24 of the wrong height, and junk for 32.
    platform::TImageList wrong(20, 20);
    wrong.Add(platform::TBitmap(20, 20));
    wrong.SaveToFile(folder_ / "ImageListMain24.res");
    std::ofstream(folder_ / "ImageListMain32.res") << "junk";

    // Reads one strip per dimension from the folder. A strip of the wrong height, junk or no file
    // at all leaves that list empty.
    LoadupAllTheImageLists(folder_);
    ASSERT_EQ(ImageLists[dim16].Count(), 1);
    EXPECT_EQ(ImageLists[dim16].Image(0).Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(ImageLists[dim24].Count(), 0);
    EXPECT_EQ(ImageLists[dim32].Count(), 0);
    EXPECT_EQ(ImageLists[dim20].Count(), 0);

    // GetABitmap picks its list from GlobalImageHeight, so the global is set to 16 here and put
    // back to 20 at the end for the other tests.
    GlobalImageHeight = 16;
    platform::TBitmap bitmap;
    EXPECT_TRUE(GetABitmap(0, bitmap));
    EXPECT_EQ(bitmap.Pixel(3, 3), 0xFFC86432u);
    // Index 1 lies past the strip's single image.
    EXPECT_FALSE(GetABitmap(1, bitmap));
    EXPECT_EQ(GlobalImageDimension, dim16);
    GlobalImageHeight = 20;
}

TEST_F(ImageListFiles, BitmapsThroughCanvasAndMetafile) {
    platform::TCairoCanvas canvas(30, 20);
    canvas.Brush.Color = 0x0000FF;
    canvas.FillRect({10, 5, 20, 15});
    platform::TBitmap region;
    // The 6 by 6 region starts at canvas (8, 3). Its (0, 0) is white, outside the fill, and its
    // (2, 2) is canvas (10, 5), the fill's corner.
    CopyARegionOfCanvasToABitmap(8, 3, 6, 6, region, canvas);
    EXPECT_EQ(region.Width(), 6);
    EXPECT_EQ(region.Pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(region.Pixel(2, 2), 0xFFFF0000u) << "ARGB of the red canvas pixel";
    // Copying the region's top-left 3 by 3 back to the canvas corner puts the red pixel at canvas
    // (2, 2); (3, 3) lies outside the target and stays white.
    CopyABitmapToARegionOfCanvas({0, 0, 3, 3}, region, canvas);
    EXPECT_EQ(canvas.PixelAt(2, 2), 0x0000FFu);
    EXPECT_EQ(canvas.PixelAt(3, 3), 0xFFFFFFu);

    // The saved file is SVG text whose width comes from the bitmap, and an empty bitmap gives
    // false.
    ASSERT_TRUE(ConvertBitmapToWindowsMetafileAndSave(region, folder_ / "a.svg"));
    std::ifstream in(folder_ / "a.svg");
    const std::string svg{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"6"), std::string::npos);
    EXPECT_FALSE(ConvertBitmapToWindowsMetafileAndSave(platform::TBitmap(), folder_ / "b.svg"));
}

TEST(ImageDimensions, NearestDimensionTable) {
    const struct {
        int32_t n;
        TImageDimensions d;
    } cases[] = {{17, dim16},  {18, dim20},  {21, dim20}, {22, dim24}, {26, dim24},
                 {27, dim32},  {35, dim32},  {36, dim40}, {43, dim40}, {44, dim48},
                 {55, dim48},  {56, dim64},  {79, dim64}, {80, dim96}, {111, dim96},
                 {112, dim20}, {500, dim20}, {-1, dim20}, {0, dim16}};
    // The table shows the bands: 18 to 21 give 20, 22 to 26 give 24, 27 to 35 give 32, 36 to 43
    // give 40, 44 to 55 give 48, 56 to 79 give 64 and 80 to 111 give 96. 0 and 17 give 16, while
    // 112 and above and negative numbers fall back to 20.
    for (const auto& c : cases)
        EXPECT_EQ(IntegerToNearestImageDimension(c.n), c.d) << c.n;
    EXPECT_EQ(IntegerToNearestImageHeight(29), 32);
    GlobalImageHeight = 20;
    // With the global height at 20, a factor of 2.0 gives the 40 list, and a factor whose product
    // leaves the integer range gives the 20 list.
    EXPECT_EQ(&ImageListMain_Times(2.0), &ImageLists[dim40]);
    EXPECT_EQ(&ImageListMain_Times(1e300), &ImageLists[dim20]);
}

TEST(Fonts, CodePointsTheFontCovers) {
    // The recording canvas covers every assigned code point.
    platform::TRecordingCanvas canvas;
    const auto list = CharNums16BitViewableInFont(canvas);
    ASSERT_GT(list->Count(), 0x7E);
    // Entry 0x20 holding 0x20 shows that the list starts at 0 with no gap below the space.
    EXPECT_EQ(list->GetAValue(0x20), 0x20u);
    EXPECT_EQ(list->IndexOf(0xD800), -1);
    // The values strictly ascend, so no code point is listed twice.
    for (int i = 1; i < list->Count(); ++i)
        ASSERT_LT(list->GetAValue(i - 1), list->GetAValue(i));
}

} // namespace
} // namespace qm7
