// Section lists, extra fonts, condition texts and the self-saving string
// list. Expected bytes were worked out with Python's struct and hashlib.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "platform/stream.h"
#include "runtime1/core/Useful_Classes.h"
#include "runtime1/definitions/Wdef.h"

namespace qm7 {
namespace {

// Each byte becomes two lowercase digits, high nibble first, so 0xd2 gives "d2". Taking the byte
// as unsigned char keeps bytes above 0x7f from turning negative in the shift.
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reads the digits in pairs, so "0100" gives the two bytes 0x01 and 0x00. A trailing odd digit is
// dropped because i + 1 must stay below the size. A pair that is not hex makes std::stoi throw.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// Reads the whole file in binary mode, so the saved bytes are compared exactly as written, with no
// newline translation.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A memory stream holding the bytes, read from the start.
struct TBytes : platform::TMemoryStream {
    // WriteBuffer leaves the position at the end, so it is moved back to 0 before the code under
    // test reads.
    explicit TBytes(std::string_view bytes) {
        WriteBuffer(bytes);
        SetPosition(0);
    }
};

class ToolFixture : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so concurrent runs and tests never
    // share a folder. The tool is forced to tt_controller because the section-list file carries a
    // signature that depends on current_tool_var.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("wdef_lists_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        saved_tool_ = current_tool_var;
        current_tool_var = tt_controller;
    }
    // Puts the global tool back before deleting the folder, so a test that switches tools does not
    // leak its choice into later tests.
    void TearDown() override {
        current_tool_var = saved_tool_;
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
    tool_type saved_tool_ = tt_no_tool;
};

// ---- sections ----

using SectionList = ToolFixture;

// Flattens the list into (start, title) pairs so that two lists can be compared with a single
// EXPECT_EQ.
std::vector<std::pair<int32_t, std::u16string>> Sections(const TSectionStartsList& list) {
    std::vector<std::pair<int32_t, std::u16string>> out;
    for (int i = 0; i < list.Count(); ++i)
        out.emplace_back(list.GetASection(i).start_byte_position, list.GetASection(i).w);
    return out;
}

TEST_F(SectionList, FileBytesAndTheToolCheck) {
    TSectionStartsList list;
    list.AddSection(0, u"Intro");
    list.AddSection(1234, u"Chapter 1");
    const auto path = folder_ / "book.sec";
    ASSERT_TRUE(list.SaveToFile(path));
    const std::string bytes = ReadFile(path);
    // 57 header bytes plus 48 of body: the 4-byte count, then 4 + 4 + 10 bytes for "Intro" and 4 +
    // 4 + 18 bytes for "Chapter 1".
    ASSERT_EQ(bytes.size(), 105u);
    // sha256 f436a8a1bbc9d29913c6231142017d1f8677f4b51d31c4b6234860afef031413
    EXPECT_EQ(Hex(bytes.substr(0, 57)), "25000000000000000000000000000000"
                                        "0e53656374696f6e204c6973743332" +
                                            std::string(52, '0'));
    // The body is the count 2, then for each section its start (0x04d2 is 1234), its length in
    // UTF-16 units (5 and 9) and the UTF-16LE text with no terminator.
    EXPECT_EQ(Hex(bytes.substr(57)), "02000000"
                                     "00000000"
                                     "05000000"
                                     "49006e00740072006f00"
                                     "d2040000"
                                     "09000000"
                                     "430068006100700074006500720020003100");

    TSectionStartsList same_tool;
    ASSERT_TRUE(same_tool.ReadFromFile(path));
    EXPECT_EQ(Sections(same_tool), Sections(list));

    // Under another tool the expected signature no longer matches the 37 in the file. The read
    // then returns false and leaves the entry already in the list as it was.
    current_tool_var = tt_line_finder; // signature 36, not 37
    TSectionStartsList other_tool;
    other_tool.AddSection(5, u"kept");
    EXPECT_FALSE(other_tool.ReadFromFile(path));
    EXPECT_EQ(Sections(other_tool),
              (std::vector<std::pair<int32_t, std::u16string>>{{5, u"kept"}}));

    // A missing file raises EFOpenError instead of returning false, unlike a signature mismatch.
    EXPECT_THROW(other_tool.ReadFromFile(folder_ / "missing.sec"), platform::EFOpenError);
}

TEST_F(SectionList, ASaveThatFailsKeepsTheOldFile) {
    const auto path = folder_ / "book.sec";
    TSectionStartsList good;
    good.AddSection(7, u"Seven");
    ASSERT_TRUE(good.SaveToFile(path));
    const std::string before = ReadFile(path);

    TSectionStartsList too_long;
    too_long.AddSection(1, u"fine");
    // One unit over global_string_safety_limit, so the second title is refused at save time.
    too_long.AddSection(2, std::u16string(size_t(global_string_safety_limit) + 1, u'x'));
    EXPECT_FALSE(too_long.SaveToFile(path));
    EXPECT_EQ(ReadFile(path), before);
    std::error_code error;
    // Only the earlier book.sec remains in the folder, so the failed save left no partial or extra
    // file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_, error), {}), 1);

    platform::TMemoryStream s;
    // The check happens before anything is written, so the stream stays at size 0 rather than
    // holding the first section.
    EXPECT_FALSE(too_long.SaveToStream(s));
    EXPECT_EQ(s.Size(), 0); // nothing written
}

TEST(SectionStream, CountsAndShortStreams) {
    // A count the stream cannot hold (8 bytes at least per section).
    for (const char* hex : {"03000000"
                            "0000000000000000"
                            "0000000000000000",
                            "ffffff7f",
                            "00000080"
                            "0000000000000000"}) {
        // Case one: a count of 3 with only 16 bytes left, where 3 sections need at least 24. Case
        // two: 0x7fffffff with no bytes after it. Both throw before any section is added.
        // 0x80000000 is negative, so it reads no sections and succeeds.
        SCOPED_TRACE(hex);
        TSectionStartsList list;
        list.AddSection(1, u"a");
        TBytes s(FromHex(hex));
        if (std::string_view(hex).starts_with("00000080")) {
            EXPECT_TRUE(list.ReadFromStream(s)); // a negative count reads nothing
        } else {
            EXPECT_THROW(list.ReadFromStream(s), platform::EReadError);
        }
        EXPECT_EQ(list.Count(), 1);
    }
    TSectionStartsList list;
    // Two bytes cannot hold the 4-byte count, so the read returns false instead of throwing.
    TBytes no_count(FromHex("0100"));
    EXPECT_FALSE(list.ReadFromStream(no_count));
    // A title longer than the stream holds raises the error and adds nothing.
    TBytes long_title(FromHex("01000000"
                              "05000000"
                              "09000000"
                              "4100"));
    EXPECT_THROW(list.ReadFromStream(long_title), platform::EReadError);
    EXPECT_EQ(list.Count(), 0);
    // Sections are appended to what is there.
    list.AddSection(1, u"first");
    // Count 1, start 10, length 1, text "B"; it lands after the "first" entry already present.
    TBytes one(FromHex("01000000"
                       "0a000000"
                       "01000000"
                       "4200"));
    EXPECT_TRUE(list.ReadFromStream(one));
    EXPECT_EQ(Sections(list),
              (std::vector<std::pair<int32_t, std::u16string>>{{1, u"first"}, {10, u"B"}}));
}

TEST(SectionStream, LookupsAndOrder) {
    TSectionStartsList list;
    list.AddSection(300, u"C");
    list.AddSection(0, u"A");
    list.AddSection(100, u"B");
    list.AddSection(100, u"B2");
    // The two entries starting at 100 keep their insertion order, B before B2.
    list.Sort(SortSectionTags);
    EXPECT_EQ(Sections(list), (std::vector<std::pair<int32_t, std::u16string>>{
                                  {0, u"A"}, {100, u"B"}, {100, u"B2"}, {300, u"C"}}));
    // An index outside 0..Count()-1 gives a section with start -1 and an empty title instead of
    // failing.
    EXPECT_EQ(list.GetASection(-1).start_byte_position, -1);
    EXPECT_EQ(list.GetASection(4).start_byte_position, -1);
    EXPECT_EQ(list.GetASection(4).w, u"");

    // from is the index where the search begins. A miss gives an empty title with number 0, which
    // is the same number as a hit on the first section, so the title is what tells them apart.
    // With start 100 shared by B and B2, a search from 0 reports B at index 1. A search from 2
    // reaches only B2 and C. A negative from acts like 0, and a from at or past the end finds
    // nothing.
    const struct {
        int from;
        int32_t position;
        std::u16string section;
        int32_t number;
    } cases[] = {
        {0, 0, u"A", 0},    {0, 99, u"A", 0},  {0, 100, u"B", 1},  {0, 250, u"B", 1},
        {0, 1000, u"C", 3}, {0, -1, u"", 0},   {2, 150, u"B2", 2}, {3, 150, u"", 0},
        {9, 150, u"", 0},   {-4, 50, u"A", 0},
    };
    for (const auto& c : cases) {
        const TSectionStartInfo info = list.SectionFromBytePosition(c.from, c.position);
        EXPECT_EQ(info.section, c.section) << c.from << " " << c.position;
        EXPECT_EQ(info.section_number, c.number) << c.from << " " << c.position;
    }
    // Any order: the greatest start at or below the position.
    TSectionStartsList unordered;
    // Added out of order and never sorted; the lookup still picks the largest start that is not
    // above the position.
    unordered.AddSection(500, u"late");
    unordered.AddSection(10, u"early");
    EXPECT_EQ(unordered.SectionFromBytePosition(0, 20).section, u"early");
    EXPECT_EQ(unordered.SectionFromBytePosition(0, 600).section, u"late");
}

// ---- extra fonts ----

// 10 to open end; colours 0, FFFFFF, FFFFFF, 660000; bold; the centre word;
// bold typefaces.
TExtraFontRec SampleFont() {
    // Its bytes must equal kSampleFontHex below.
    TExtraFontRec rec;
    rec.basics.switch_on_at_char = 10;
    rec.basics.switch_off_at_char = -1;
    // The four colours become the four ints after the two switch points, each little-endian: 0,
    // 0xffffff, 0xffffff and 0x660000.
    rec.basics.colour_rec.colours = {0, 0xFFFFFF, 0xFFFFFF, 0x660000};
    rec.basics.spare_typefaces = {tf_bold};
    rec.applies_to = efc_centre_word;
    rec.default_typeface = {tf_bold};
    rec.highlight_typeface = {tf_bold};
    return rec;
}

// struct.pack('<2i4iB3x6B2x9i', 10, -1, 0, 0xFFFFFF, 0xFFFFFF, 0x660000,
//             1, 0, 0, 3, 1, 1, 0, *[0] * 9)
const std::string kSampleFontHex = "0a000000"
                                   "ffffffff"
                                   "00000000ffffff00ffffff0000006600"
                                   "01000000"
                                   "000003010100"
                                   "0000"
                                   "000000000000000000000000000000000000"
                                   "000000000000000000000000000000000000";

// An entry is 72 bytes: two ints, four colours, a byte with three bytes of padding, six bytes with
// two of padding, and nine spare ints.
TEST(ExtraFonts, EntryBytes) {
    EXPECT_EQ(Hex(ExtraFontRecBytes(SampleFont())), kSampleFontHex);
    TExtraFontRec odd = SampleFont();
    // The round trip copies every byte: a Boolean of 7, nonzero padding and a spare int of -2 all
    // survive, so reading does not normalise the record.
    odd.default_ = 7; // a Boolean byte keeps its value
    odd.basics.padding = {1, 2, 3};
    odd.spareInts[8] = -2;
    const TExtraFontRec back = ExtraFontRecFromBytes(ExtraFontRecBytes(odd));
    EXPECT_EQ(back.default_, 7);
    EXPECT_EQ(ExtraFontRecBytes(back), ExtraFontRecBytes(odd));
}

TEST(ExtraFonts, SavedAndReadBack) {
    TExtraFontList list;
    // A new list reports version 0; saving stamps version 3 on the list itself.
    EXPECT_EQ(list.EFVersion(), 0);
    // Adding SampleFont turns insert_space_between_words on, while the plain records added in
    // IndexesAndLookups leave it off.
    list.AddOne(SampleFont());
    EXPECT_TRUE(list.insert_space_between_words);
    platform::TMemoryStream s;
    ASSERT_TRUE(list.XSaveToStream(s, 0));
    EXPECT_EQ(list.EFVersion(), 3);
    // The stream holds the count 1, the version 3 and one 72-byte entry.
    EXPECT_EQ(Hex(s.Bytes()), "0100000003000000" + kSampleFontHex);

    // Base 20 and base 57 read the same layout. Each read restores the version and the flag, and
    // saving the result again gives the same bytes.
    for (const int32_t base : {20, 57}) {
        TExtraFontList back;
        s.SetPosition(0);
        ASSERT_TRUE(back.XReadFromStream(s, base));
        ASSERT_EQ(back.Count(), 1);
        EXPECT_EQ(back.EFVersion(), 3);
        EXPECT_EQ(ExtraFontRecBytes(back.GetAFontFrec(0)), ExtraFontRecBytes(SampleFont()));
        EXPECT_TRUE(back.insert_space_between_words);
        platform::TMemoryStream again;
        back.XSaveToStream(again, 0);
        EXPECT_EQ(again.Bytes(), s.Bytes());
    }
}

TEST(ExtraFonts, EarlierForms) {
    // Base 19: a count and 28-byte entries, the typefaces from byte 24.
    const std::string old_entry = kSampleFontHex.substr(0, 56);
    TExtraFontList list;
    TBytes s(FromHex("02000000" + old_entry + old_entry));
    ASSERT_TRUE(list.XReadFromStream(s, 19));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.EFVersion(), 0);
    const TExtraFontRec rec = list.GetAFontFrec(1);
    // Both typefaces are filled from the single byte at offset 24, applies_to defaults to efc_tag,
    // and the flag is switched on.
    EXPECT_EQ(rec.default_typeface, Ttypeface_Set{tf_bold});
    EXPECT_EQ(rec.highlight_typeface, Ttypeface_Set{tf_bold});
    EXPECT_EQ(rec.applies_to, efc_tag);
    EXPECT_TRUE(list.insert_space_between_words);
    // Exactly two 28-byte entries after the count were read, with nothing left over and nothing
    // read too far.
    EXPECT_EQ(s.Position(), s.Size());

    // A negative count under base 19 reads nothing.
    TExtraFontList negative;
    // 0xfffffffd is -3.
    TBytes n(FromHex("fdffffff" + old_entry));
    ASSERT_TRUE(negative.XReadFromStream(n, 19));
    EXPECT_EQ(negative.Count(), 0);

    // Count -3 under base 20: three entries, here of version 2.
    TExtraFontList three;
    // Under base 20 a negative count gives the number of entries by its size, so -3 reads three
    // entries. The version word that follows, 2, uses the 72-byte layout and is kept on the list.
    TBytes t(FromHex("fdffffff02000000" + kSampleFontHex + kSampleFontHex + kSampleFontHex));
    ASSERT_TRUE(three.XReadFromStream(t, 20));
    EXPECT_EQ(three.Count(), 3);
    EXPECT_EQ(three.EFVersion(), 2);

    // Version 0 under base 20: 28-byte entries.
    TExtraFontList zero;
    // Count 1, version 0, then a single 28-byte entry.
    TBytes z(FromHex("0100000000000000" + old_entry));
    ASSERT_TRUE(zero.XReadFromStream(z, 20));
    EXPECT_EQ(zero.GetAFontFrec(0).basics.switch_on_at_char, 10);
}

TEST(ExtraFonts, CountsTheStreamCannotHoldLeaveTheListAlone) {
    const std::string hundred(200, '0');
    // Three cases, all with version 3: a count of 0x80000000; 1000 entries with only 100 bytes;
    // and 2 entries with one 72-byte entry present. Each throws, and the list keeps its one entry
    // and its version.
    for (const std::string& hex : {std::string("00000080"
                                               "03000000"),
                                   "e8030000"
                                   "03000000" +
                                       hundred,
                                   "02000000"
                                   "03000000" +
                                       kSampleFontHex}) {
        SCOPED_TRACE(hex.substr(0, 16));
        TExtraFontList list;
        list.AddOne(SampleFont());
        list.SetEFVersion(3);
        TBytes s(FromHex(hex));
        EXPECT_THROW(list.XReadFromStream(s, 20), platform::EReadError);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_EQ(list.EFVersion(), 3);
    }
    TExtraFontList list;
    TBytes truncated(FromHex("0100"));
    // Two bytes cannot hold the count; here that throws, whereas the section list returns false.
    EXPECT_THROW(list.XReadFromStream(truncated, 20), platform::EReadError);
}

TEST(ExtraFonts, IndexesAndLookups) {
    TExtraFontList list;
    for (const int32_t start : {30, 10, 20}) {
        TExtraFontRec rec;
        rec.basics.switch_on_at_char = start;
        rec.basics.switch_off_at_char = start + 5;
        list.AddOne(rec);
    }
    EXPECT_FALSE(list.insert_space_between_words);
    // The entries go in as 30, 10, 20; sorting gives 10, 20, 30 and sets sorted.
    list.SortOnStartpoints();
    ASSERT_TRUE(list.sorted);
    EXPECT_EQ(list.GetAFontFrec(0).basics.switch_on_at_char, 10);
    EXPECT_EQ(list.GetAFontFrec(2).basics.switch_on_at_char, 30);
    EXPECT_EQ(list.IndexOfStart(20), 1);
    EXPECT_EQ(list.IndexOfStart(15), -1);
    // Writing an entry does not clear sorted, so IndexOfStart still uses the sorted walk and
    // misses 15. After sorted is cleared it scans every entry and finds index 2.
    list.SetAFontFrec(2, [] {
        TExtraFontRec rec;
        rec.basics.switch_on_at_char = 15; // out of order: a sorted walk stops at 20
        return rec;
    }());
    EXPECT_EQ(list.IndexOfStart(15), -1);
    list.sorted = false;
    EXPECT_EQ(list.IndexOfStart(15), 2);

    TExtraFontList spans;
    // IndexOfStartAndEnd(10, 20) wants an entry lying inside 10..20. (12, 25) ends too late. (12,
    // 18) fits at index 1. Once it is deleted, (12, -1) moves to index 1 and matches, so an open
    // end of -1 counts as inside.
    const auto add = [&](int32_t on, int32_t off) {
        TExtraFontRec rec;
        rec.basics.switch_on_at_char = on;
        rec.basics.switch_off_at_char = off;
        spans.AddOne(rec);
    };
    add(12, 25);
    EXPECT_EQ(spans.IndexOfStartAndEnd(10, 20), -1);
    add(12, 18);
    EXPECT_EQ(spans.IndexOfStartAndEnd(10, 20), 1);
    add(12, -1);
    spans.Delete(1);
    EXPECT_EQ(spans.IndexOfStartAndEnd(10, 20), 1);

    // Indexes outside the list.
    EXPECT_EQ(ExtraFontRecBytes(spans.GetAFontFrec(-1)), ExtraFontRecBytes(TExtraFontRec{}));
    EXPECT_EQ(ExtraFontRecBytes(spans.GetAFontFrec(2)), ExtraFontRecBytes(TExtraFontRec{}));
    spans.SetAFontFrec(-1, SampleFont());
    spans.SetAFontFrec(2, SampleFont());
    spans.Delete(-1);
    spans.Delete(2);
    EXPECT_EQ(spans.Count(), 2);
    EXPECT_FALSE(spans.insert_space_between_words);

    spans.SetEFVersion(3);
    spans.insert_space_between_words = true;
    spans.sorted = true;
    // Clear empties the entries and resets sorted, but keeps the version and
    // insert_space_between_words.
    spans.Clear();
    EXPECT_EQ(spans.Count(), 0);
    EXPECT_FALSE(spans.sorted);
    EXPECT_EQ(spans.EFVersion(), 3);
    EXPECT_TRUE(spans.insert_space_between_words);
}

TEST(ExtraFonts, EqualStartsSortByCategory) {
    TExtraFontList list;
    const std::pair<int32_t, TExtraFontCategory> entries[] = {
        {20, efc_sort2}, {10, efc_sort1}, {20, efc_tag}, {10, efc_centre_word}, {20, efc_sort1}};
    for (const auto& [start, category] : entries) {
        TExtraFontRec rec;
        rec.basics.switch_on_at_char = start;
        rec.applies_to = category;
        list.AddOne(rec);
    }
    // Starts sort ascending, and entries with the same start follow the category order in the
    // expected vector below, not the order they were added.
    list.SortOnStartpoints();
    std::vector<std::pair<int32_t, int>> order;
    for (int i = 0; i < list.Count(); ++i)
        order.emplace_back(list.GetAFontFrec(i).basics.switch_on_at_char,
                           int(list.GetAFontFrec(i).applies_to));
    EXPECT_EQ(order, (std::vector<std::pair<int32_t, int>>{{10, efc_centre_word},
                                                           {10, efc_sort1},
                                                           {20, efc_tag},
                                                           {20, efc_sort1},
                                                           {20, efc_sort2}}));
}

// ---- condition texts ----

TEST(Conditions, DropdownLines) {
    const struct {
        TColourCategSeeks how;
        std::u16string_view text;
    } cases[] = {
        {ccp_Ignore, u"ignore"},
        {ccp_FoundAnywhereIn, u"!X found anywhere in !C"},
        {ccp_FoundWithinNWordsOf, u"!X found in !C within 99999 words of !W"},
        {ccp_FoundWithinNWordsToLeftOf, u"!X found in !C within 99999 words left of !W"},
        {ccp_EndsWith, u"!C ends with !X"},
        {ccp_WordLengthEquals, u"length of !C = !X"},
        {ccp_WordLengthLessThan, u"length of !C is below !X"},
        {ccp_Between, u"!C is between !X and !Y"},
        {ccp_GreaterThan, u"!C is above !X"},
        {ccp_is_Joined_member, u"item is a member of a joined group"},
        {ccp_spare4, u""},
    };
    // Each case gives the template line for one test; ccp_spare4 has an empty line.
    for (const auto& c : cases)
        EXPECT_EQ(ConditionDropdownOption(c.how), c.text) << int(c.how);
}

TEST(Conditions, FilledInForOneCategory) {
    // Every call shares the second value 'z', the word sea, the column name Word, column numbers 2
    // and 5 and a window of 4. Only the test, the sought text and the three flags change.
    const auto text = [](TColourCategSeeks how, std::u16string_view sought, bool numerical = false,
                         bool other = false, std::u16string_view other_name = u"Freq") {
        return ConditionArguments(how, sought, other_name, u"'z'", u"sea", u"Word", 2, 5, 4,
                                  numerical, other);
    };
    EXPECT_EQ(text(ccp_WordLengthEquals, u"'12'"), u"length of Word column text = 12");
    EXPECT_EQ(text(ccp_WordLengthEquals, u"'1x'"), u"length of Word column text = ??");
    EXPECT_EQ(text(ccp_WordLengthGreaterThan, u"2.5"), u"length of Word column text is above 2.5");
    EXPECT_EQ(text(ccp_WordLengthLessThan, u"''"), u"length of Word column text is below ??");
    EXPECT_EQ(text(ccp_FoundWithinNWordsToRightOf, u"'a'"),
              u"'a' found in Word column text within 4 words right of sea");
    EXPECT_EQ(text(ccp_Between, u"'a'"), u"Word column text is between 'a' and 'z'");
    EXPECT_EQ(text(ccp_GreaterThan, u"'m'"), u"Word column text follows 'm' alphabetically");
    EXPECT_EQ(text(ccp_LessThan, u"3", true), u"Word column value is below 3");
    // With other set, the compared value comes from the other column. When both columns are named
    // Word, the text adds the column numbers 2 and 5 to tell them apart.
    EXPECT_EQ(text(ccp_Equals, u"", false, true), u"value of column Word = value of column Freq");
    EXPECT_EQ(text(ccp_StartsWith, u"", false, true, u"Word"),
              u"col 2 (Word) value starts with col 5 (Word) value");
    EXPECT_EQ(text(ccp_is_marked, u"x"), u"item is marked");
}

// ---- string list ----

TEST(StreamableStrings, SavedAndReadBack) {
    TMyStreamableStringlist list;
    list.Add(u"b");
    list.Add(u"a");
    list.Add(u"b");
    platform::TMemoryStream s;
    ASSERT_TRUE(list.SaveToStream(s));
    // The count is written negated (-3) to mark this form. Each string is a 4-byte unit count and
    // UTF-16LE text; the duplicate "b" is kept.
    EXPECT_EQ(Hex(s.Bytes()), "fdffffff"
                              "010000006200"
                              "010000006100"
                              "010000006200");
    TMyStreamableStringlist back;
    back.Add(u"dropped");
    s.SetPosition(0);
    // Reading replaces the contents, so "dropped" is gone and only the three saved strings remain.
    ASSERT_TRUE(back.ReadFromStream(s));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Strings(0), u"b");
    EXPECT_EQ(back.Strings(2), u"b");

    TMyStreamableStringlist empty;
    platform::TMemoryStream e;
    ASSERT_TRUE(empty.SaveToStream(e));
    EXPECT_EQ(Hex(e.Bytes()), "00000000");
    e.SetPosition(0);
    // An empty list saves as a count of 0, and reading that clears the list.
    EXPECT_TRUE(back.ReadFromStream(e));
    EXPECT_EQ(back.Count(), 0);
}

TEST(StreamableStrings, OlderFormAndBadStreams) {
    platform::ResetSettings(); // code page 1252
    TMyStreamableStringlist list;
    // A positive count marks the older form: each string is a length byte and then single-byte
    // characters, read through code page 1252, where 0xe9 is é.
    TBytes old(FromHex("01000000"
                       "01e9"));
    ASSERT_TRUE(list.ReadFromStream(old));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), u"é");

    // INT32_MIN; 1000 one-byte strings with one byte left; -16 strings needing at least 4 bytes
    // each with 4 left; a 2-byte count. Each returns false and leaves the list empty, so the é
    // entry is cleared first.
    for (const char* hex : {"00000080",
                            "e8030000"
                            "00",
                            "f0ffffff"
                            "00000000",
                            "0100"}) {
        TBytes s(FromHex(hex));
        EXPECT_FALSE(list.ReadFromStream(s)) << hex;
        EXPECT_EQ(list.Count(), 0) << hex;
    }
    // The strings read before a bad one stay.
    TBytes partial(FromHex("feffffff"
                           "010000004100"
                           "ffffffff"));
    EXPECT_FALSE(list.ReadFromStream(partial));
    EXPECT_EQ(list.Count(), 1);

    // A string longer than the safety limit is refused when saving.
    TMyStreamableStringlist long_one;
    long_one.Add(u"fine");
    // 6000 units is above the safety limit, so the save fails before writing and the stream stays
    // empty.
    long_one.Add(std::u16string(6000, u'x'));
    platform::TMemoryStream s;
    EXPECT_FALSE(long_one.SaveToStream(s));
    EXPECT_EQ(s.Size(), 0);
}

} // namespace
} // namespace qm7
