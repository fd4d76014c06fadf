// qm files --png and qm wordlist --png: the lists drawn as the suite's
// column list box, read back as pixels.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cairocanvas.h"
#include "qm_runner.h"
#include "runtime1/display/TMS_utils.h"

namespace {

namespace fs = std::filesystem;
using qm7::platform::ReadPngPixels;
using qm7::platform::TPngPixels;
using qm7::testing::RunQm;

// Sets the font configuration and leak-sanitiser options in this process's environment at static
// initialisation, before any test runs.
const bool kEnvironment = [] {
    ::setenv("FONTCONFIG_FILE", QM_FONTCONFIG_FILE, 1);
    ::setenv("LSAN_OPTIONS", "print_suppressions=0:suppressions=" QM_LSAN_SUPPRESSIONS, 1);
    return true;
}();

bool Dark(uint32_t c) {
    // Counts as dark only when each of the three low bytes is below 128.
    return (c & 0xFF) < 128 && (c >> 8 & 0xFF) < 128 && (c >> 16 & 0xFF) < 128;
}

class FilesPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process, shared by this fixture's tests and removed after each test.
        dir_ = fs::temp_directory_path() / ("qm_files_png_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "texts");
        // Sizes of one, three and five digits.
        std::ofstream(dir_ / "texts" / "b.txt") << std::string(100, 'b');
        // Sizes are 10000, 100 and 1 bytes, which is five, three and one digits. The files are
        // written in the order b, a, c.
        std::ofstream(dir_ / "texts" / "a.txt") << std::string(10000, 'a');
        std::ofstream(dir_ / "texts" / "c.txt") << "c";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Draws the texts folder to f.png, checks that nothing reaches standard output, and reads the
    // pixels back. On failure it returns empty pixels, so later checks fail instead of crashing.
    TPngPixels Picture(std::vector<std::string> options) {
        std::vector<std::string> args{"files", "--png", Path("f.png")};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(Path("texts"));
        const auto run = RunQm(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, ""); // the list goes to the picture
        const auto png = ReadPngPixels(Path("f.png"));
        EXPECT_TRUE(png.has_value());
        return png ? *png : TPngPixels{};
    }

    // The header band's height: the rows of the style's colour at the left.
    static int32_t BandHeight(const TPngPixels& png, uint32_t band) {
        // Walks down column x = 1 and stops at the first pixel that is not the band colour.
        int32_t y = 0;
        while (y < png.height && png.At(1, y) == band)
            ++y;
        return y;
    }

    // The leftmost ink of each row within the size column (55% to 67%).
    static std::vector<int32_t> SizeInkPerRow(const TPngPixels& png, int32_t band, int rows) {
        // Splits the height below the band evenly among the rows. The column span is 660 to 803 at
        // a width of 1200. A row with no ink keeps the value png.width.
        const int32_t row = (png.height - band) / rows;
        std::vector<int32_t> ink;
        for (int r = 0; r < rows; ++r) {
            int32_t left = png.width;
            for (int32_t y = band + r * row; y < band + (r + 1) * row; ++y)
                for (int32_t x = png.width * 55 / 100; x < png.width * 67 / 100; ++x)
                    if (Dark(png.At(x, y)))
                        left = std::min(left, x);
            ink.push_back(left);
        }
        return ink;
    }

    fs::path dir_;
};

TEST_F(FilesPictures, HeaderInTheStyleAndSizesSortedByValueEitherWay) {
    // The expected band colour is that of style 7.
    const uint32_t band = uint32_t(qm7::GetABaseTMSScrollDarkBackgroundColour(7));
    const TPngPixels down = Picture({"--sort", "-size"});
    // Without --width the picture is 1200 wide.
    ASSERT_EQ(down.width, 1200);
    const int32_t band_height = BandHeight(down, band);
    ASSERT_GT(band_height, 10);
    // The red triangle stands in the size column only.
    int red_size = 0, red_elsewhere = 0;
    // 660 and 804 are 55% and 67% of 1200, the size column's span.
    for (int32_t y = 0; y < band_height; ++y)
        for (int32_t x = 0; x < down.width; ++x)
            if (down.At(x, y) == 0x0000FFu)
                ++(x >= 660 && x < 804 ? red_size : red_elsewhere);
    EXPECT_GT(red_size, 5);
    EXPECT_EQ(red_elsewhere, 0);
    // Right-aligned: the more digits, the further left the ink starts.
    const std::vector<int32_t> d = SizeInkPerRow(down, band_height, 3);
    // Sorted by -size, a (five digits) is first, so its ink starts furthest left and the later
    // rows move right.
    EXPECT_LT(d[0], d[1]);
    EXPECT_LT(d[1], d[2]);

    const TPngPixels up = Picture({"--sort", "size"});
    const std::vector<int32_t> u = SizeInkPerRow(up, BandHeight(up, band), 3);
    // Ascending order must be the exact reverse of descending.
    EXPECT_EQ(u, (std::vector<int32_t>{d[2], d[1], d[0]}));
}

TEST_F(FilesPictures, NamesSortByCollation) {
    const uint32_t band = uint32_t(qm7::GetABaseTMSScrollDarkBackgroundColour(7));
    // a.txt holds five digits' worth of bytes, b.txt three, c.txt one.
    const TPngPixels up = Picture({"--sort", "file"});
    const std::vector<int32_t> u = SizeInkPerRow(up, BandHeight(up, band), 3);
    // Sorted by name, the rows run a, b, c, so the digit counts fall from five to one and the ink
    // moves right.
    EXPECT_LT(u[0], u[1]);
    EXPECT_LT(u[1], u[2]);
    const TPngPixels down = Picture({"--sort", "-file"});
    EXPECT_EQ(SizeInkPerRow(down, BandHeight(down, band), 3),
              (std::vector<int32_t>{u[2], u[1], u[0]}));
}

TEST_F(FilesPictures, StyleAndWidth) {
    const TPngPixels png = Picture({"--style", "3", "--width", "500"});
    EXPECT_EQ(png.width, 500);
    // The top-left pixel has style 3's band colour and the bottom-left pixel has its background
    // colour.
    EXPECT_EQ(png.At(1, 1), uint32_t(qm7::GetABaseTMSScrollDarkBackgroundColour(3)));
    EXPECT_EQ(png.At(1, png.height - 1), uint32_t(qm7::GetABaseTMSBackgroundColour(3)));
}

TEST_F(FilesPictures, AWordListDrawsTheSameWayARowPerWord) {
    const uint32_t band = uint32_t(qm7::GetABaseTMSScrollDarkBackgroundColour(7));
    const TPngPixels files = Picture({});
    // Row height from the files picture, which is reused to check the word list's rows.
    const int32_t row = (files.height - BandHeight(files, band)) / 3;
    const auto run = RunQm({"wordlist", "--png", Path("w.png"), "--limit", "5", Path("texts")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const auto words = ReadPngPixels(Path("w.png"));
    ASSERT_TRUE(words.has_value());
    // Each file holds one distinct word, so --limit 5 still gives three rows of the same height.
    EXPECT_EQ(words->height - BandHeight(*words, band), 3 * row); // a, b and c
    const auto limited = RunQm({"wordlist", "--png", Path("w.png"), "--limit", "2", Path("texts")});
    EXPECT_EQ(limited.status, 0) << limited.err;
    const auto two = ReadPngPixels(Path("w.png"));
    ASSERT_TRUE(two.has_value());
    // --limit 2 cuts the list to two rows.
    EXPECT_EQ(two->height - BandHeight(*two, band), 2 * row);
}

TEST_F(FilesPictures, NoTextsNoPicture) {
    fs::create_directories(dir_ / "empty");
    // An empty folder fails with status 1 and writes no picture.
    const auto run = RunQm({"files", "--png", Path("e.png"), Path("empty")});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(Path("e.png")));
}

TEST_F(FilesPictures, UsageErrors) {
    struct TCase {
        std::vector<std::string> args;
        std::string says;
    };
    // Each case is a usage error: status 2, the phrase on standard error, and no x.png. --sort
    // without --png is rejected as well.
    for (const TCase& c : std::vector<TCase>{
             {{"files", "--png", Path("x.png"), "--sort", "colour"}, "--sort takes a column"},
             {{"files", "--png", Path("x.png"), "--style", "14"}, "--style"},
             {{"files", "--sort", "size"}, "picture of --png"},
             {{"files", "--png", Path("x.png"), "--text"}, "--text"}}) {
        const auto run = RunQm(c.args);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(Path("x.png")));
    }
}

} // namespace
