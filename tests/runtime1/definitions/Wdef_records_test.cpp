// The shared records, enumerations and tables of the tools.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/stream.h"
#include "runtime1/definitions/Wdef.h"

namespace qm7 {
namespace {

// Every byte of a record a different value (mod 251), through its raw bytes.
template <class Rec> Rec Patterned() {
    // Each byte is 1 + (7i + i/251) mod 251, never zero, so every byte differs from a zero-filled
    // record. The i/251 term shifts each later cycle of 251 bytes. The bytes are copied over a
    // default record so no constructor can change them.
    unsigned char bytes[sizeof(Rec)];
    for (size_t i = 0; i < sizeof(Rec); ++i)
        bytes[i] = static_cast<unsigned char>(1 + (i * 7 + i / 251) % 251);
    Rec rec;
    std::memcpy(&rec, bytes, sizeof(Rec));
    return rec;
}

template <class Rec> class StoredRecordTest : public ::testing::Test {};
using StoredRecords =
    ::testing::Types<wordlist_settings_rec, wordlist_counts_rec, collocation_settings,
                     wordlist_index_settings_rec, TCharGramSettings, TConcgramSettings,
                     TDetConsistSettings, TKeyWord_Database_settings, TMovingWindowSettings,
                     TCollocateScriptSettings, TWordCloudSettingsRec, TRulerPlotWordCloudColoursRec,
                     TMediaParseRec, TQMClipboardSettings, TProxySettings,
                     TConcordance_Sort_and_Wanted_type, TFilenameWideStringAndInteger,
                     TFileHandledRec, TwordAndFreqRec, TRicheditHighlights>;
// Each listed record type runs the round-trip test below on its own.
TYPED_TEST_SUITE(StoredRecordTest, StoredRecords);

TYPED_TEST(StoredRecordTest, StreamRoundTripIsByteExact) {
    const TypeParam original = Patterned<TypeParam>();
    platform::TMemoryStream stream;
    WriteStoredRecord(stream, original);
    // The record is written as exactly sizeof bytes, with no header or length prefix, and in the
    // same byte order as memory.
    ASSERT_EQ(stream.Size(), int64_t(sizeof(TypeParam)));
    EXPECT_EQ(std::memcmp(stream.Bytes().data(), &original, sizeof(TypeParam)), 0);

    stream.SetPosition(0);
    TypeParam read{};
    ReadStoredRecord(stream, read);
    EXPECT_EQ(std::memcmp(&read, &original, sizeof(TypeParam)), 0);

    // One byte short: an error, and the record as it was.
    platform::TMemoryStream short_stream;
    short_stream.WriteBuffer(stream.Bytes().substr(0, sizeof(TypeParam) - 1));
    short_stream.SetPosition(0);
    TypeParam untouched{};
    // Reading one byte short throws, and the target still matches a value-initialised record, so
    // no partial copy took place.
    EXPECT_THROW(ReadStoredRecord(short_stream, untouched), platform::EReadError);
    const TypeParam fresh{};
    EXPECT_EQ(std::memcmp(&untouched, &fresh, sizeof(TypeParam)), 0);
}

TEST(WdefRecordsTest, FieldsLandWhereTheFileFormatPutsThem) {
    TMediaParseRec media;
    media.filename_location_method = tmf_via_LookupTable;
    media.default_duration = 0x01020304;
    media.grow_by = 1.5f;
    StringToUnterminatedWide(media.duration_marker, u"<duration=>"); // all 11 units
    StringToFixedWide(media.filename_extensions[1], u".mp3");
    platform::TMemoryStream stream;
    WriteStoredRecord(stream, media);
    const std::string bytes(stream.Bytes());
    // tmf_via_LookupTable is stored as the single byte 2 at offset 0.
    EXPECT_EQ(bytes[0], 2);
    // default_duration is at offset 1108, little-endian.
    EXPECT_EQ(bytes.substr(1108, 4), std::string("\x04\x03\x02\x01", 4));
    // 1.5f is the IEEE single 0x3fc00000, written least significant byte first.
    EXPECT_EQ(bytes.substr(1288, 4), std::string("\x00\x00\xc0\x3f", 4)); // 1.5f
    EXPECT_EQ(bytes.substr(1112, 4), std::string("<\0d\0", 4));
    // The marker starts at 1112 and uses all 11 units, so its last unit '>' is at 1132. The next
    // unit, at 1134, is the first byte of the field that follows, not a terminator.
    EXPECT_EQ(bytes.substr(1132, 4), std::string(">\0\0\0", 4)); // no terminator
    EXPECT_EQ(bytes.substr(1178, 4), std::string(".\0m\0", 4));  // second extension
    EXPECT_EQ(FixedWideToString(media.duration_marker), u"<duration=>");

    TCharGramSettings chargrams;
    chargrams.word_positions = {word_initial, word_final};
    // The set is a bitmask: word_initial and word_final are bits 0 and 2 of the first byte.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&chargrams)[0], 0b101);

    TConcordance_Sort_and_Wanted_type sort;
    sort.Wanted[third_sort] = 1;
    // Wanted[third_sort] sits at byte 5 of the record.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&sort)[5], 1);
}

TEST(WdefRecordsTest, FixedTextsAreCutAtACodePoint) {
    tenwidechar marker;
    // Ten units plus a two-unit surrogate pair make 12, one more than the 11 units of tenwidechar.
    const std::u16string ten_and_pair = std::u16string(10, u'a') + u"\U0001F600";
    StringToUnterminatedWide(marker, ten_and_pair);
    // The pair is dropped whole rather than split, and the unused unit 10 is zeroed.
    EXPECT_EQ(FixedWideToString(marker), std::u16string(10, u'a')); // the pair does not fit
    EXPECT_EQ(marker[10], 0);
    // Twelve plain units are cut to 11 with no terminator.
    StringToUnterminatedWide(marker, std::u16string(12, u'b'));
    EXPECT_EQ(FixedWideToString(marker), std::u16string(11, u'b'));

    TProxySettings proxy;
    // portnumber holds at most 30 units, so 29 units plus a pair (31) loses the pair. 40 plain
    // units are cut to 30.
    StringToFixedWide(proxy.portnumber, std::u16string(29, u'1') + u"\U0001F600");
    EXPECT_EQ(FixedWideToString(proxy.portnumber), std::u16string(29, u'1'));
    StringToFixedWide(proxy.portnumber, std::u16string(40, u'2'));
    EXPECT_EQ(FixedWideToString(proxy.portnumber), std::u16string(30, u'2'));
}

TEST(WdefRecordsTest, TablesOfTheEnumerations) {
    EXPECT_EQ(MathsFunctionName(mf_pi), u"(pi)");
    EXPECT_EQ(MathsFunctionName(mf_Absolute), u"Abs");
    // A value past the end of any of these enumerations gives an empty string or code page 0.
    EXPECT_EQ(MathsFunctionName(TMathsFunctions(10)), u"");
    EXPECT_EQ(WinCodepageOf(nao_precisa), 0);
    EXPECT_EQ(WinCodepageOf(_1258_Vietnam), 1258);
    EXPECT_EQ(WinCodepageOf(_874_Thai), 874);
    EXPECT_EQ(WinCodepageOf(_950TradChineseBig5), 950);
    EXPECT_EQ(WinCodepageOf(Wincodepage_types(15)), 0);

    EXPECT_EQ(BaseDescriptivesString(gc_total), u"Total");
    EXPECT_EQ(BaseDescriptivesString(gc_sd), u"Sd.");
    for (int row = gc_1; row <= gc_12; ++row)
        EXPECT_EQ(BaseDescriptivesString(TBaseDescriptivesSet(row)), u"%d/%d");
    EXPECT_EQ(BaseDescriptivesString(TBaseDescriptivesSet(17)), u"");
    EXPECT_EQ(TimeLinePlotbaseString(tlpb_unknown), u"unknown");
    EXPECT_EQ(TimeLinePlotbaseString(tlpb_datafield), u"data field");
    EXPECT_EQ(TimeLinePlotbaseString(tlpb_spare), u"spare");
    EXPECT_EQ(TimeLinePlotbaseString(TTimeLinePlotbase(12)), u"");
    EXPECT_EQ(default_tag_switch_off, u'/');
    EXPECT_EQ(default_tag_translation_starter, u'&');
}

TEST(WdefRecordsTest, ProgressThresholdsByListKind) {
    const std::map<int32_t, std::vector<int>> groups = {
        {80000, {0, 6, 7, 8, 23, 33}},
        {10000, {1, 3, 4, 5}},
        {8000, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {2000, {2, 10, 20, 21, 22, 24, 29, 30}},
        {1000, {9, 28}},
        {2147483647, {25, 26, 27, 31, 32, 34, 35, 36, 37, 38, 39, 40, 41, 42}}};
    int rows = 0;
    for (const auto& [threshold, members] : groups)
        for (int row : members) {
            EXPECT_EQ(ProgressShowInShellThreshold(list_type(row)), threshold) << row;
            ++rows;
        }
    // The groups together cover exactly the kListTypeCount kinds, 0 to 42. Values past them, such
    // as 43 and 255, fall back to INT32_MAX.
    EXPECT_EQ(rows, kListTypeCount);
    EXPECT_EQ(ProgressShowInShellThreshold(list_type(43)), 2147483647);
    EXPECT_EQ(ProgressShowInShellThreshold(list_type(255)), 2147483647);
}

TEST(WdefRecordsTest, CheckableMenuItemsAreExactlyTheirTags) {
    EXPECT_TRUE(std::is_sorted(CheckableMenuItems.begin(), CheckableMenuItems.end()));
    int checkable = 0;
    for (int tag = -1; tag <= 400; ++tag)
        checkable += IsCheckableMenuItem(tag);
    // Exactly 45 tags from -1 to 400 are checkable.
    EXPECT_EQ(checkable, 45);
    for (int tag : {46, 55, 255, 256, 265, 313})
        EXPECT_TRUE(IsCheckableMenuItem(tag)) << tag;
    // 0, 9 and 57 are not checkable, so tags are matched in full, not by their low byte.
    for (int tag : {45, 47, 257, 312, 314, 0, 9, 57}) // 0, 9, 57: 256, 265, 313 less 256
        EXPECT_FALSE(IsCheckableMenuItem(tag)) << tag;
}

} // namespace
} // namespace qm7
