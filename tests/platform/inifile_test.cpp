/*
 * Exercises TMemIniFile, which keeps INI content in memory. The tests cover parsing with SetText,
 * lookups by section and key, typed reads and writes, and deletions. Text() rebuilds the content
 * in a normalised form, with CRLF line ends and a blank line after each section. Loading from a
 * file and calling UpdateFile keep the encoding that was read.
 */
#include "platform/inifile.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

TEST(MemIniFileTest, ParsingRules) {
    // This store is filled by SetText, not from a file.
    TMemIniFile ini("");
    ini.SetText(u"orphan=dropped\r\n"
                u"  [First]  \n"
                u"; a comment\n"
                u"Key = value with = sign \r"
                u"bare line\n"
                u"\n"
                u"[second]\n"
                u"n=$1F\n"
                u"m=-12\n"
                u"big=99999999999\n"
                u"f=2.5\n"
                u"[FIRST]\n"
                u"extra=1\n");
    // Section and key names match without regard to case, spaces around key and value are dropped,
    // and only the first = splits the key from the value.
    EXPECT_EQ(ini.ReadString(u"first", u"key", u""), u"value with = sign");
    // A key that comes before any section header is dropped.
    EXPECT_EQ(ini.ReadString(u"First", u"orphan", u"none"), u"none");
    // A repeated header, here [FIRST], merges into the earlier [First], and the first spelling is
    // kept.
    EXPECT_EQ(ini.ReadString(u"First", u"extra", u""), u"1");
    EXPECT_EQ(ini.ReadInteger(u"second", u"n", 0), 31);
    EXPECT_EQ(ini.ReadInteger(u"second", u"m", 0), -12);
    // 99999999999 does not fit the integer, so the default 7 comes back.
    EXPECT_EQ(ini.ReadInteger(u"second", u"big", 7), 7);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(u"second", u"f", 0), 2.5);
    // The nonzero value -12 reads as true.
    EXPECT_TRUE(ini.ReadBool(u"second", u"m", false));
    // A line with no = is kept as a key with no value.
    EXPECT_TRUE(ini.ValueExists(u"FIRST", u"bare line"));
    // Comments, blank lines and the orphan key are gone from the rebuilt text.
    EXPECT_EQ(ini.Text(), u"[First]\r\nKey=value with = sign\r\nbare line\r\nextra=1\r\n\r\n"
                          u"[second]\r\nn=$1F\r\nm=-12\r\nbig=99999999999\r\nf=2.5\r\n\r\n");

    TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(list.Count(), 2);
    ini.ReadSection(u"second", list);
    // The four keys of second come back in file order: n, m, big and f.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Strings(3), u"f");
    // DeleteKey and EraseSection ignore case too.
    ini.DeleteKey(u"SECOND", u"F");
    ini.EraseSection(u"first");
    EXPECT_EQ(ini.Text(), u"[second]\r\nn=$1F\r\nm=-12\r\nbig=99999999999\r\n\r\n");
}

TEST(MemIniFileTest, ABracketedKeyLineIsNoSectionAndAPreambleComesFirst) {
    TMemIniFile ini("");
    // Lines such as [v0]=a begin with a bracket but contain =, so they stay values of [list];
    // [v3]=abc] even ends in a bracket.
    ini.SetText(u"[list]\n[v0]=a\n[v3]=abc]\n[v4]=z\n[next]\nk=1\n");
    TStringList values;
    ini.ReadSectionValues(u"list", values);
    ASSERT_EQ(values.Count(), 3);
    EXPECT_EQ(values.Strings(1), u"[v3]=abc]");
    EXPECT_EQ(values.Strings(2), u"[v4]=z");
    EXPECT_TRUE(ini.SectionExists(u"next"));

    ini.SetPreamble({u"first note", u"; second"});
    // Text() writes the preamble and a blank line before the first section; the reparse ignores
    // them, so the output carries them only once.
    ini.SetText(ini.Text()); // the preamble reads back as nothing
    EXPECT_EQ(ini.Text(), u"first note\r\n; second\r\n\r\n[list]\r\n[v0]=a\r\n[v3]=abc]\r\n"
                          u"[v4]=z\r\n\r\n[next]\r\nk=1\r\n\r\n");
}

TEST(MemIniFileTest, WritesKeepOrderAndReplaceInPlace) {
    TMemIniFile ini("");
    ini.WriteInteger(u"B", u"x", 1);
    ini.WriteBool(u"A", u"y", true);
    ini.WriteFloat(u"B", u"z", 0.25);
    ini.WriteString(u"b", u"X", u"2");
    // Writing b/X replaces x inside [B] in place. Sections keep the order of their first write,
    // and true is written as 1.
    EXPECT_EQ(ini.Text(), u"[B]\r\nx=2\r\nz=0.25\r\n\r\n[A]\r\ny=1\r\n\r\n");
}

TEST(MemIniFileTest, KeepsTheEncodingItRead) {
    const auto path = std::filesystem::temp_directory_path() / "qm7_platform_ini_test.ini";
    std::ofstream(path, std::ios::binary) << "[S]\r\nk=\xC3\xA9\r\n";
    {
        TMemIniFile ini(path);
        // The file starts with plain text and has no byte-order mark, yet its UTF-8 bytes are
        // detected as teUtf8.
        EXPECT_EQ(ini.Encoding(), teUtf8);
        EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u"\u00E9");
        // UpdateFile writes the rebuilt text back in UTF-8; the only change in the bytes is the
        // blank line after the section.
        ini.UpdateFile();
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[S]\r\nk=\xC3\xA9\r\n\r\n");
    std::filesystem::remove(path);
}

} // namespace
} // namespace qm7::platform
