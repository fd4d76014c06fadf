// The styled controls drawn on an image through cairo, read back as pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/cairocanvas.h"
#include "platform/text.h"
#include "runtime1/display/TMS_utils.h"
#include "runtime1/display/colour_utils.h"
#include "styledcontrols/ColourListBoxesAndCombos.h"
#include "styledcontrols/MyStyledTMSComponents.h"

// fontconfig's lifelong caches are not leaks of this process.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace qm7 {
namespace {

const bool kEnvironment = [] {
    ::setenv("FONTCONFIG_FILE", QM_FONTCONFIG_FILE, 1);
    return true;
}();

// The canvas written as a PNG file and read back.
platform::TPngPixels ThroughPng(platform::TCairoCanvas& canvas, const char* name) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    {
        std::ofstream out(file, std::ios::binary);
        out << canvas.PngBytes();
    }
    std::optional<platform::TPngPixels> pixels = platform::ReadPngPixels(file);
    std::filesystem::remove(file);
    if (!pixels)
        throw std::runtime_error("no PNG read back");
    return *pixels;
}

TEST(StyledPictures, HeaderBandInTheStyleWithARedTriangleOnTheSortedColumn) {
    platform::TCairoCanvas canvas(400, 120);
    platform::THeaderControl header(nullptr);
    TStyledColumnListbox box(nullptr);
    header.SetBounds(0, 0, 404, 24);
    box.SetBounds(0, 24, 404, 96);
    box.SetHeaderControl(&header);
    box.DefineHeaders({{u"word", 50}, {u"freq", 50}}, false);
    box.OnSortTheColumn = [](platform::TObject*, int32_t, bool) { return true; };
    header.Click(1);
    box.Items().Add(u"the\t120");
    header.Paint(canvas);
    canvas.Origin = {0, 24};
    box.Paint(canvas);
    box.SetHeaderControl(nullptr);
    const platform::TPngPixels png = ThroughPng(canvas, "qm_styled_header.png");
    const uint32_t band = uint32_t(GetABaseTMSScrollDarkBackgroundColour(GlobalTMSStyle));
    EXPECT_EQ(png.At(3, 22), band);   // left of the first caption, low in the band
    EXPECT_EQ(png.At(250, 22), band); // the second section, away from its mark
    int red_in_first = 0, red_in_second = 0;
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 400; ++x)
            if (png.At(x, y) == 0x0000FFu)
                ++(x < 200 ? red_in_first : red_in_second);
    EXPECT_EQ(red_in_first, 0);
    EXPECT_GT(red_in_second, 10);
}

TEST(StyledPictures, EverySwatchOfTheNamedColoursIsExactlyItsColour) {
    const TMyColourArray& table = MyColourArray;
    const int32_t rows = int32_t(table.size());
    platform::TCairoCanvas canvas(304, rows * 16 + 4);
    TColourSharingListbox box(nullptr);
    box.SetBounds(0, 0, 304, rows * 16 + 4);
    box.ItemHeight = 16;
    box.Paint(canvas);
    const platform::TPngPixels png = ThroughPng(canvas, "qm_styled_colours.png");
    const int32_t m = canvas.TextWidth(u"M");
    for (int32_t i = 0; i < rows; ++i) {
        // The swatch spans m + 1 .. m + 1 + its width, rows 1 .. 14 of the item.
        for (int32_t x : {m + 2, m + 20})
            for (int32_t y : {i * 16 + 2, i * 16 + 13})
                EXPECT_EQ(png.At(x, y), uint32_t(table[size_t(i)].Value))
                    << platform::Utf16ToUtf8(table[size_t(i)].Name);
    }
}

} // namespace
} // namespace qm7
