/*
 * Exercises the Cairo-backed canvas end to end: text measurement and glyph coverage in DejaVu,
 * rectangle fills, right-to-left text drawn opaque, right-aligned and clipped, and a PNG round
 * trip through ReadPngPixels. The kEnvironment initializer sets FONTCONFIG_FILE during static
 * initialization, so it is in place before any test makes fontconfig read its configuration. The
 * last test checks that the constructor refuses image sides outside the range Cairo accepts.
 */
#include "platform/cairocanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

// fontconfig's lifelong caches are not leaks of this process.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace qm7::platform {
namespace {

// Only the fonts of fonts-dejavu-core (fontconfig reads this on first use).
const bool kEnvironment = [] {
    ::setenv("FONTCONFIG_FILE", QM_FONTCONFIG_FILE, 1);
    // The lambda returns a value only so it can initialize a namespace-scope constant, which makes
    // setenv run before main and so before any test.
    return true;
}();

TEST(CairoCanvasTest, MeasuresCoversAndDrawsInDejaVu) {
    TCairoCanvas canvas(300, 40);
    const TSize ab = canvas.TextExtent(u"ab");
    EXPECT_GT(ab.cx, 8);
    EXPECT_GT(ab.cy, 10);
    // Measuring the same text a second time must give the same size.
    EXPECT_EQ(canvas.TextExtent(u"ab"), ab);
    canvas.Font.Style = {fsBold};
    EXPECT_GT(canvas.TextWidth(u"abcdefgh"), 0);
    // The style goes back to regular, so the coverage checks and the drawing below do not use
    // bold.
    canvas.Font.Style = {};
    EXPECT_TRUE(canvas.Covers(U'A'));
    EXPECT_TRUE(canvas.Covers(0x05D0)); // Hebrew alef
    EXPECT_TRUE(canvas.Covers(0x0627)); // Arabic alef
    EXPECT_FALSE(canvas.Covers(0x4E00)) << "DejaVu has no ideographs";

    EXPECT_EQ(canvas.PixelAt(5, 5), 0xFFFFFFu) << "a new image is white";
    canvas.Brush.Color = 0x000080;
    canvas.FillRect({0, 0, 10, 10});
    // The right edge (10 + 20 is not used; right is 10) lies left of x = 20, so the rect is
    // inverted and must leave its pixels untouched.
    canvas.FillRect({20, 0, 10, 10}); // inverted: nothing
    EXPECT_EQ(canvas.PixelAt(5, 5), 0x000080u);
    // x = 15 lies between the two rects, so it stays white only if the inverted rect drew nothing.
    EXPECT_EQ(canvas.PixelAt(15, 5), 0xFFFFFFu);
    // Right-aligned, opaque, clipped: the box ends at x and nothing passes
    // the clip.
    canvas.Brush.Color = 0x00FF00;
    canvas.TextOut(
        200, 20, u"\u05E9\u05DC\u05D5\u05DD",
        {.clip = TRect{0, 0, 195, 40}, .right_to_left = true, .align_right = true, .opaque = true});
    // The clip's right edge is 195, so 194 is the last column inside it; the opaque box must fill
    // it with the brush colour.
    EXPECT_EQ(canvas.PixelAt(194, 21), 0x00FF00u);
    EXPECT_EQ(canvas.PixelAt(196, 21), 0xFFFFFFu);
    const std::string png = canvas.PngBytes();
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with one non-ASCII byte followed by the letters "PNG".
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto path = std::filesystem::temp_directory_path() /
                      ("qm_cairo_" + std::to_string(::getpid()) + ".png");
    std::ofstream(path, std::ios::binary) << png;
    const auto back = ReadPngPixels(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 300);
    EXPECT_EQ(back->At(5, 5), 0x000080u);
    // A file that cannot be opened gives an empty optional rather than an exception.
    EXPECT_FALSE(ReadPngPixels("/no/such/file.png").has_value());
}

TEST(CairoCanvasTest, SidesWithinCairosLimit) {
    EXPECT_THROW(TCairoCanvas(0, 10), std::invalid_argument);
    // Zero is below the smallest side accepted and 32768 is just past the largest, while a 1 by 1
    // image is allowed.
    EXPECT_THROW(TCairoCanvas(10, 32768), std::invalid_argument);
    EXPECT_NO_THROW(TCairoCanvas(1, 1));
}

} // namespace
} // namespace qm7::platform
