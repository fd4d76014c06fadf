// qm concord --png and --html: pixels of the picture, the page parsed by
// Python's html.parser, and the page's own sorting run in headless Chromium.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/cairocanvas.h"
#include "qm_runner.h"

namespace {

namespace fs = std::filesystem;
using qm7::platform::ReadPngPixels;
using qm7::platform::TPngPixels;
using qm7::testing::RunQm;
using qm7::testing::ShellQuoted;

constexpr uint32_t kMaroon = 0x000080; // the hit's background, 0x00BBGGRR

// The qm these tests run draws with the fonts of fonts-dejavu-core only, and
// fontconfig's lifelong caches are not taken for leaks.
const bool kEnvironment = [] {
    ::setenv("FONTCONFIG_FILE", QM_FONTCONFIG_FILE, 1);
    ::setenv("LSAN_OPTIONS", "print_suppressions=0:suppressions=" QM_LSAN_SUPPRESSIONS, 1);
    return true;
}();

// Standard output of a shell command.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// Clearly blue: blue above both red and green by a margin (the search
// words' blue and the context words' slate blue, drawn over white).
bool Bluish(uint32_t c) {
    const int r = int(c & 0xFF), g = int(c >> 8 & 0xFF), b = int(c >> 16 & 0xFF);
    return b > r + 40 && b > g + 40;
}

struct TSpan {
    int32_t from = -1, to = -1; // x range, inclusive
    bool Empty() const { return from < 0; }
};

// The x range of the pixels of a row band that pass the test.
TSpan SpanOf(const TPngPixels& png, int32_t top, int32_t bottom, bool (*test)(uint32_t)) {
    TSpan s;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = 0; x < png.width; ++x)
            if (test(png.At(x, y))) {
                if (s.Empty() || x < s.from)
                    s.from = x;
                s.to = std::max(s.to, x);
            }
    return s;
}

bool IsMaroon(uint32_t c) {
    return c == kMaroon;
}

class ConcordPictures : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qm_pictures_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // The picture of a concordance, with its height in rows.
    TPngPixels Picture(const std::vector<std::string>& args, size_t rows) {
        std::vector<std::string> all{"concord", "--png", Path("c.png")};
        all.insert(all.end(), args.begin(), args.end());
        const auto run = RunQm(all);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        const auto png = ReadPngPixels(Path("c.png"));
        EXPECT_TRUE(png.has_value());
        if (!png)
            return {};
        EXPECT_EQ(png->height % int32_t(rows), 0);
        return *png;
    }
    fs::path dir_;
};

// The hit on dark red starts at the centre, and nowhere else is dark red; another
// search word is blue only on the side where it stands.
TEST_F(ConcordPictures, HitOnDarkRedAtTheCentreSearchWordsBlue) {
    const std::string text = Write("a.txt", "the sea met a wave at noon");
    const TPngPixels png = Picture({"sea/wave", text}, 2);
    ASSERT_EQ(png.width, 1200);
    const int32_t row = png.height / 2;
    const TSpan hit1 = SpanOf(png, 0, row, IsMaroon), hit2 = SpanOf(png, row, png.height, IsMaroon);
    EXPECT_EQ(hit1.from, 600);
    EXPECT_EQ(hit2.from, 600);
    EXPECT_GT(hit1.to - hit1.from, 20);
    EXPECT_LT(hit1.to - hit1.from, 60);
    // The dark red box is solid along its top line, above the letters.
    int32_t top = 0;
    while (top < row && png.At(hit1.from, top) != kMaroon)
        ++top;
    for (int32_t x = hit1.from; x <= hit1.to; ++x)
        EXPECT_EQ(png.At(x, top), kMaroon) << "a gap in the hit's background at " << x;
    const TSpan blue1 = SpanOf(png, 0, row, Bluish), blue2 = SpanOf(png, row, png.height, Bluish);
    ASSERT_FALSE(blue1.Empty());
    ASSERT_FALSE(blue2.Empty());
    EXPECT_GT(blue1.from, hit1.to) << "wave, right of the hit sea";
    EXPECT_LT(blue2.to, hit2.from) << "sea, left of the hit wave";

    const TPngPixels narrow = Picture({"--width", "500", "sea", text}, 1);
    EXPECT_EQ(narrow.width, 500);
    EXPECT_EQ(SpanOf(narrow, 0, narrow.height, IsMaroon).from, 250);
}

// Right to left the hit ends at the centre, and a context word after it
// lies to its left.
TEST_F(ConcordPictures, ArabicAndHebrewRunLeftwardsFromTheHit) {
    struct {
        const char* text;
        const char* search;
        const char* context;
    } cases[] = {
        {"\xD9\x83\xD8\xA7\xD9\x86 \xD8\xA7\xD9\x84\xD8\xA8\xD8\xAD\xD8\xB1 "
         "\xD9\x87\xD8\xA7\xD8\xAF\xD8\xA6\xD8\xA7 \xD8\xAC\xD8\xAF\xD8\xA7", // kana al-bahru
                                                                              // hadi'an
         "\xD8\xA7\xD9\x84\xD8\xA8\xD8\xAD\xD8\xB1", "\xD9\x87\xD8\xA7\xD8\xAF\xD8\xA6\xD8\xA7"},
        {"\xD7\x90\xD7\xAA\xD7\x9E\xD7\x95\xD7\x9C \xD7\x94\xD7\x99\xD7\x9D "
         "\xD7\x94\xD7\x99\xD7\x94 \xD7\xA9\xD7\xA7\xD7\x98", // etmol ha-yam haya shaket
         "\xD7\x94\xD7\x99\xD7\x9D", "\xD7\xA9\xD7\xA7\xD7\x98"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        const std::string text = Write("rtl.txt", c.text);
        const TPngPixels png = Picture({"--context-word", c.context, c.search, text}, 1);
        const TSpan hit = SpanOf(png, 0, png.height, IsMaroon);
        EXPECT_EQ(hit.to, 599) << "the hit's right end is the centre";
        EXPECT_GT(hit.to - hit.from, 15);
        const TSpan context = SpanOf(png, 0, png.height, Bluish);
        ASSERT_FALSE(context.Empty());
        EXPECT_LT(context.to, hit.from);
    }
}

TEST_F(ConcordPictures, AtMostAThousandRowsAndPlainErrors) {
    std::string many;
    for (int i = 0; i < 1003; ++i)
        many += "x ";
    const std::string text = Write("many.txt", many);
    const auto run =
        RunQm({"concord", "--png", Path("m.png"), "--width", "200", "--context", "4", "x", text});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("3 lines were left out of " + Path("m.png")), std::string::npos)
        << run.err;
    const auto png = ReadPngPixels(Path("m.png"));
    ASSERT_TRUE(png.has_value());
    EXPECT_LE(png->height, 32767);
    EXPECT_EQ(png->height % 1000, 0);

    const std::string one = Write("one.txt", "x");
    const auto bad = RunQm({"concord", "--png", Path("no/such/folder/x.png"), "x", one});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
    EXPECT_EQ(bad.err.rfind("qm: Cannot write ", 0), 0u) << bad.err;
    EXPECT_EQ(RunQm({"concord", "--html", Path("x.html"), "--lang", "zz_bad", "x", one}).status, 2);
    EXPECT_EQ(RunQm({"concord", "--html", Path("x.html"), "--lang", "0x0", "x", one}).status, 2);
    EXPECT_EQ(RunQm({"concord", "--html", Path("x.html"), "--lang", "he_IL", "x", one}).status, 0);
    EXPECT_EQ(RunQm({"concord", "--png", Path("x.png"), "--count", "x", one}).status, 2);
    EXPECT_FALSE(fs::exists(Path("x.png")));
}

// The page against --format tsv of the same concordance, checked by Python.
TEST_F(ConcordPictures, PageHoldsTheTsvColumnsAndRanks) {
    const std::string a =
        Write("a.txt", "one sea delta & more\ntwo sea alpha\nthree sea charlie\n");
    const std::string b = Write("b.txt", "in </script> a sea bravo\n");
    const std::string check = std::string(QM_TEST_SOURCE_DIR) + "/concord_html_check.py";
    const struct {
        std::vector<std::string> args;
        bool rtl;
    } cases[] = {
        {{"--context", "30", "sea", a, b}, false},
        {{"--context", "12", "--lang", "0x040D", "sea", a}, true},
        {{"--context", "20", "\xD7\x94\xD7\x99\xD7\x9D",
          std::string(QM_SAMPLES_DIR) + "/texts/yam_he_utf8.txt"},
         true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> tsv_args{"concord", "--format", "tsv"};
        tsv_args.insert(tsv_args.end(), c.args.begin(), c.args.end());
        const auto tsv = RunQm(tsv_args);
        ASSERT_EQ(tsv.status, 0) << tsv.err;
        std::vector<std::string> html_args{"concord", "--html", Path("c.html")};
        html_args.insert(html_args.end(), c.args.begin(), c.args.end());
        const auto html = RunQm(html_args);
        ASSERT_EQ(html.status, 0) << html.err;
        EXPECT_EQ(html.out, "");
        const std::string tsv_file = Write("c.tsv", tsv.out);
        EXPECT_EQ(Output("python3 " + ShellQuoted(check) + " " + ShellQuoted(Path("c.html")) + " " +
                         ShellQuoted(tsv_file) + (c.rtl ? " --rtl" : "")),
                  "ok\n")
            << c.args[1];
    }
}

// The page's script sorts the rows on load by the address's #sort=...
TEST_F(ConcordPictures, ChromiumSortsThePageOnLoad) {
    ASSERT_EQ(std::system("command -v chromium > /dev/null"), 0)
        << "chromium is missing: make deps installs it";
    const std::string a = Write("a.txt", "one sea delta\ntwo sea alpha\nthree sea charlie\n");
    const auto run = RunQm({"concord", "--html", Path("s.html"), "sea", a});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto order = [&](const std::string& fragment) {
        const std::string dom =
            Output("chromium --headless --no-sandbox --disable-gpu --user-data-dir=" +
                   ShellQuoted(Path("profile")) + " --dump-dom " +
                   ShellQuoted("file://" + Path("s.html") + fragment) + " 2>/dev/null");
        std::string positions;
        const std::regex pos("data-pos=\"([0-9]+)\"");
        for (auto it = std::sregex_iterator(dom.begin(), dom.end(), pos);
             it != std::sregex_iterator(); ++it)
            positions += (*it)[1].str();
        return positions;
    };
    EXPECT_EQ(order("#sort=R1"), "231");  // alpha, charlie, delta
    EXPECT_EQ(order("#sort=-L1"), "231"); // two, three, one
}

} // namespace

namespace {

// --ppi draws as a form at that density: the font, the row and item heights
// and the default width grow with it.
TEST_F(ConcordPictures, PpiScalesConcordanceAndListingPictures) {
    const std::string text = Write("a.txt", "the sea met a wave\nat sea at noon\n");
    const struct {
        std::vector<std::string> args;
    } commands[] = {{{"concord", "sea", text}}, {{"files", text}}};
    for (const auto& c : commands) {
        std::optional<TPngPixels> at[2];
        for (int k = 0; k < 2; ++k) {
            std::vector<std::string> all = c.args;
            all.insert(all.begin() + 1, {"--png", Path("p.png"), "--ppi", k ? "192" : "96"});
            const auto run = RunQm(all);
            ASSERT_EQ(run.status, 0) << run.err;
            at[k] = ReadPngPixels(Path("p.png"));
            ASSERT_TRUE(at[k].has_value());
        }
        EXPECT_EQ(at[0]->width, 1200) << c.args[0];
        EXPECT_EQ(at[1]->width, 2400) << c.args[0];
        const double ratio = double(at[1]->height) / at[0]->height;
        EXPECT_GT(ratio, 1.7) << c.args[0];
        EXPECT_LT(ratio, 2.3) << c.args[0];
    }
    EXPECT_EQ(RunQm({"files", "--ppi", "192", text}).status, 2) << "no picture";
    EXPECT_EQ(RunQm({"concord", "--png", Path("x.png"), "--ppi", "500", "sea", text}).status, 2);
    EXPECT_EQ(
        RunQm({"files", "--png", Path("w.png"), "--ppi", "192", "--width", "300", text}).status, 0);
    EXPECT_EQ(ReadPngPixels(Path("w.png"))->width, 300) << "a width given stays";
}

} // namespace
