/*
 * Checks the ini file class on its own: colour texts parsed by ColourFromIniText, the exact
 * UTF-16LE bytes written for the header, sections, strings and colours, lists stored as indexed
 * keys with optional check marks, and floats read with either decimal separator. Each fixture test
 * works in a temp folder named per process. TearDown turns the process-wide check switch back off.
 */
#include "styledcontrols/ReadAndSaveIni.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace qm7 {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("qm_myini_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        MEMINI_include_checklistbox_checkeds = false;
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST(ReadColor, IdentifiersNumbersAndDottedTriples) {
    // Any text that is not a colour identifier, a hex or decimal number, or three dotted values
    // from 0 to 255 should give this default.
    const TColor def = 0x123456;
    const struct {
        std::u16string_view text;
        TColor colour;
    } cases[] = {
        {u"clRed", 0x0000FF},      {u"$00FF0000", 0xFF0000},
        {u"#$00FF0000", 0xFF0000}, {u"16711680", 0xFF0000},
        {u"255.128.0", 0x0080FF},  {u"0.0.255", 0xFF0000},
        {u"clWebSnow", 0xFAFAFF},  {u"clBtnFace", TColor(0xFF00000F)},
        {u"300.0.0", def},         {u"1.2", def},
        {u"1.2.3.4", def},         {u"1..3", def},
        {u"-1.0.0", def},          {u"junk", def},
        {u"##$FF", def},           {u"", def},
    };
    // Dotted triples read as red.green.blue and are packed with red in the low byte: 255.128.0
    // gives 0x0080FF and 0.0.255 gives 0xFF0000. A part over 255, a negative or empty part, or a
    // count other than three gives the default.
    for (const auto& c : cases)
        EXPECT_EQ(ColourFromIniText(c.text, def), c.colour)
            << std::string(c.text.begin(), c.text.end());
}

TEST_F(IniFileTest, WritesHeaderSectionsAndColoursAsPythonExpects) {
    const fs::path file = folder_ / "a.ini";
    {
        TMyIniFile ini(file);
        ini.WriteBool(u"cbCase", u"checked", true);
        // A colour that has an identifier is written as that identifier (0x0000FF as clRed); the
        // other is written as $ followed by eight hex digits.
        ini.WriteColor(u"colours", u"text", 0x0000FF);
        ini.WriteColor(u"colours", u"back", 0x00FF8000);
        // Line breaks are removed from written strings, so the file holds abc.
        ini.WriteString(u"ed", u"text", u"a\r\nb\nc");
        // Nothing reaches the disk until UpdateFile. The block then ends the object before the
        // bytes are read.
        ini.UpdateFile();
    }
    // Made independently: Python's str.encode("utf-16-le") of the lines.
    const std::string expected =
        "\xff\xfe" + std::string("Automatically generated file. CAREFUL!!!\r\n"
                                 "A program from Tarnwick created this settings file.\r\n"
                                 "; Delete it if you want.\r\n"
                                 "; Modify it at your own risk!\r\n"
                                 "\r\n"
                                 "[cbCase]\r\nchecked=1\r\n\r\n"
                                 "[colours]\r\ntext=clRed\r\nback=$00FF8000\r\n\r\n"
                                 "[ed]\r\ntext=abc\r\n\r\n");
    // Widens the ASCII text to UTF-16LE by following each byte with a zero, keeping the two
    // byte-order-mark bytes as they are. This works only because every character here is ASCII.
    std::string utf16 = expected.substr(0, 2);
    for (size_t i = 2; i < expected.size(); ++i)
        utf16 += std::string{expected[i], '\0'};
    EXPECT_EQ(FileBytes(file), utf16);

    const TMyIniFile back(file);
    EXPECT_TRUE(back.ReadBool(u"cbCase", u"checked", false));
    EXPECT_EQ(back.ReadColor(u"colours", u"back", 0), 0x00FF8000);
    // For a missing key the default comes back unchanged, even with its high byte set.
    EXPECT_EQ(back.ReadColor(u"colours", u"missing", TColor(0xFF000005)), TColor(0xFF000005));
}

TEST_F(IniFileTest, ListsRoundTripWithChecksAndAClosingIndex) {
    platform::TStringList lines;
    lines.Add(u"first");
    // The integer 1 marks this item; with the switch on, it is written under the key [c1].
    lines.AddInteger(u"abc]", 1);
    lines.Add(u"x=y");
    lines.Add(u"last");
    MEMINI_include_checklistbox_checkeds = true;
    TMyIniFile ini(folder_ / "b.ini");
    ini.WriteString(u"lb", u"old", u"gone");
    // The count 3 writes only the first three lines, so last is dropped.
    ini.WriteMultiString(u"lb", lines, 3);
    ini.WriteInteger(u"lb", u"i", 1);
    EXPECT_EQ(ini.ReadString(u"lb", u"[c1]", u""), u"abc]");
    EXPECT_FALSE(ini.ValueExists(u"lb", u"old")) << "the section is erased first";
    ini.UpdateFile();

    const TMyIniFile back(folder_ / "b.ini");
    platform::TStringList read;
    back.ReadMultiString(u"lb", read);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Strings(0), u"first");
    EXPECT_EQ(read.Strings(1), u"abc]") << "[c1]=abc] is a key line, not a section";
    EXPECT_EQ(read.Strings(2), u"x=y");
    EXPECT_EQ(read.Integers(0), 0);
    EXPECT_EQ(read.Integers(1), 1);

    MEMINI_include_checklistbox_checkeds = false;
    back.ReadMultiString(u"lb", read);
    EXPECT_EQ(read.Integers(1), 0) << "checks are read only with the switch on";
}

TEST_F(IniFileTest, FloatsReadWithPointOrComma) {
    TMyIniFile ini(folder_ / "c.ini");
    ini.WriteString(u"s", u"a", u"2,5");
    ini.WriteString(u"s", u"b", u"2.5");
    ini.WriteString(u"s", u"c", u"2.5,1");
    EXPECT_DOUBLE_EQ(ini.ReadFloat(u"s", u"a", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(u"s", u"b", 0), 2.5);
    // A comma and a point together make no number, so the default comes back.
    EXPECT_DOUBLE_EQ(ini.ReadFloat(u"s", u"c", -1), -1);
}

} // namespace
} // namespace qm7
