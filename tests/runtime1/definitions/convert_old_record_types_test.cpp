// Reading every stored version of the settings records and converting the
// older layouts. Each older record is built here byte by byte at its stored
// offsets; the expected current records were packed independently with
// Python's struct module (formats in the comments) and are given as their
// non-zero runs.
#include "runtime1/definitions/convert_old_record_types.h"

#include <cstring>
#include <random>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "platform/stream.h"

namespace qm7 {
namespace {

// One stretch of non-zero bytes in an expected record: the byte offset where it starts, and its
// bytes as pairs of hex digits.
struct TRun {
    size_t offset;
    const char* hex;
};

// The record of the given size that is zero but for the runs.
template <size_t N> std::string Expand(size_t size, const TRun (&runs)[N]) {
    // Every byte not covered by a run stays zero. bytes.at throws std::out_of_range if a run
    // reaches past the given size, so a wrong size fails loudly instead of writing out of bounds.
    std::string bytes(size, '\0');
    for (const TRun& run : runs) {
        const std::string hex = run.hex;
        // Two digits are taken at a time, so a trailing odd digit is skipped. For example, the run
        // {4, "0904"} sets byte 4 to 0x09 and byte 5 to 0x04.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.at(run.offset + i / 2) = char(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Copies the whole object representation, padding included, so comparisons with SameBytes also
// check the padding bytes.
template <class T> std::string BytesOf(const T& rec) {
    return std::string(reinterpret_cast<const char*>(&rec), sizeof(T));
}

// A size mismatch is reported but does not stop the test: the shorter length is copied and the
// rest of the record stays value-initialised to zero.
template <class T> T FromBytes(const std::string& bytes) {
    EXPECT_EQ(bytes.size(), sizeof(T));
    T rec{};
    std::memcpy(&rec, bytes.data(), std::min(bytes.size(), sizeof(T)));
    return rec;
}

// Lower-case hex with two digits per byte, high nibble first. For example, 0x0a gives "0a", the
// same notation the runs use.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The first differing offset, for readable failures.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
    if (got == want)
        return ::testing::AssertionSuccess();
    // Walks to the first unequal byte. If one string is a prefix of the other, i stops at the
    // shorter length, and substr there yields an empty string for that side.
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    return ::testing::AssertionFailure()
           << "sizes " << got.size() << "/" << want.size() << ", first difference at " << i
           << ": got " << Hex(got.substr(i, 16)) << ", want " << Hex(want.substr(i, 16));
}

// Little-endian values written at an offset of a record under construction.
struct TBuilder {
    // Starts all zero, so fields not written read as zero. The writers below lay values out
    // little-endian whatever the host order is.
    explicit TBuilder(size_t size) : bytes(size, '\0') {}
    TBuilder& U8(size_t at, uint8_t v) {
        bytes.at(at) = char(v);
        return *this;
    }
    // For example, 1252 (0x04E4) puts E4 at the offset and 04 at the next byte.
    TBuilder& U16(size_t at, uint16_t v) { return U8(at, uint8_t(v)).U8(at + 1, uint8_t(v >> 8)); }
    TBuilder& U32(size_t at, uint32_t v) {
        return U16(at, uint16_t(v)).U16(at + 2, uint16_t(v >> 16));
    }
    // The float's bit pattern is written as a 32-bit integer. For example, 3.0f has bits
    // 0x40400000 and is stored as 00 00 40 40.
    TBuilder& F32(size_t at, float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return U32(at, bits);
    }
    // Overwrites s.size() bytes in place, so the record keeps its length while the text fits. An
    // offset past the end throws std::out_of_range.
    TBuilder& Raw(size_t at, std::string_view s) {
        bytes.replace(at, s.size(), s);
        return *this;
    }
    TBuilder& Fill(size_t at, size_t n, uint8_t v) { return Raw(at, std::string(n, char(v))); }
    // A length byte, then the characters.
    TBuilder& Short(size_t at, std::string_view s) {
        // The length is cut to 8 bits. For example, "Arial" writes 05 and then the five
        // characters.
        return U8(at, uint8_t(s.size())).Raw(at + 1, s);
    }
    // Each UTF-16 unit goes in as two little-endian bytes. No terminator is written; the zero
    // bytes already there end the text.
    TBuilder& Wide(size_t at, std::u16string_view s) {
        for (size_t i = 0; i < s.size(); ++i)
            U16(at + 2 * i, s[i]);
        return *this;
    }
    // Embeds an already built record, such as an old language record, at its offset inside a
    // larger one.
    TBuilder& Record(size_t at, const std::string& inner) { return Raw(at, inner); }
    std::string bytes;
};

// A memory stream holding the bytes, at its start.
class TBytes : public platform::TMemoryStream {
public:
    // The written bytes leave the position at the end, so it is reset to 0 for the reader under
    // test.
    explicit TBytes(std::string_view bytes) {
        WriteBuffer(bytes);
        SetPosition(0);
    }
};

// kEnglishFromOld: 1040 bytes
const TRun kEnglishFromOld[] = {
    {0, "01"},
    {4, "0904"},
    {9, "0a05417269616c"},
    {43, "030001e404520327002d"},
    {331, "0a41007200690061006c"},
    {936, "45006e0067006c006900730068"},
};
// kEnglishRead: 1040 bytes
const TRun kEnglishRead[] = {
    {0, "01"},
    {4, "0904"},
    {9, "0a05417269616c"},
    {43, "030001e404520327002d"},
    {331, "0a41007200690061006c"},
    {548, "ffffff00ffffff"},
    {558, "66"},
    {936, "45006e0067006c006900730068"},
};
// kGermanRead: 1040 bytes
const TRun kGermanRead[] = {
    {0, "010101000704"},
    {43, "010100e404b50127002d"},
    {330, "010c540069006d00650073"},
    {548, "ffffff00ffffff"},
    {558, "66"},
    {936, "44006500750074007300630068"},
};
// kTextSettingsFromOld: 3028 bytes
const TRun kTextSettingsFromOld[] = {
    {0, "01"},
    {4, "0904"},
    {9, "0a05417269616c"},
    {43, "030001e404520327002d"},
    {331, "0a41007200690061006c"},
    {548, "ffffff00ffffff"},
    {558, "66"},
    {936, "45006e0067006c006900730068"},
    {1040, "0201"},
    {1045, "0100013c005b"},
    {1060, "3e005d"},
    {1072, "3c0068006500610064003e"},
    {1276, "6100750074006f"},
    {1477, "0100003c002f0070003e"},
    {1682, "01"},
};
// kConcFromOld: 2580 bytes
const TRun kConcFromOld[] = {
    {0, "6300610074"},
    {162, "64006f0067"},
    {324, "78"},
    {486, "6d00610074"},
    {648, "64"},
    {652, "02"},
    {656, "03"},
    {660, "a00f"},
    {1704, "05000400030003"},
    {1714, "0200020005000100010100000100010000010100010100020300f40102000505"},
    {1746, "06000100010101"},
    {1756, "0103020005000102010403010101010050"},
};
// kKeywordsFromV5Old: 2664 bytes
const TRun kKeywordsFromV5Old[] = {
    {0, "01"},
    {4, "0904"},
    {9, "0a05417269616c"},
    {43, "030001e404520327002d"},
    {331, "0a41007200690061006c"},
    {936, "45006e0067006c006900730068"},
    {1040, "0ad7233c03"},
    {1048, "f4010000e8030000a086010003"},
    {1064, "01"},
    {1068, "07"},
    {1072, "03"},
    {1076, "01"},
    {1080, "05"},
    {1579, "01010101"},
    {1588, "0101000005"},
    {1596, "2a"},
    {1620, "2f0063006f0072007000750073002f0061002e007400780074"},
    {2142, "2f007200650066002f0062006e0063002e006c00730074"},
};
// kKeywordsFromV4: 2664 bytes
const TRun kKeywordsFromV4[] = {
    {0, "01"},
    {4, "0904"},
    {9, "0a05417269616c"},
    {43, "030001e404520327002d"},
    {331, "0a41007200690061006c"},
    {936, "45006e0067006c006900730068"},
    {1040, "f628d44002"},
    {1048, "64"},
    {1052, "d007000050c3"},
    {1068, "09"},
    {1579, "010001"},
    {1588, "01"},
    {1592, "04"},
    {1620, "630061006600e9002e007400780074"},
    {2142, "7200650066002e006c00730074"},
};
// kRelationshipFromOld: 180 bytes
const TRun kRelationshipFromOld[] = {
    {1, "020101000101"},
    {16, "05"},
    {26, "4841f02374c900004040f02374c9f02374c9f02374c9f02374c9f02374c9"},
    {96, "01"},
};
// kRelationshipBackToOld: 32 bytes
const TRun kRelationshipBackToOld[] = {
    {1, "030100010001"},
    {12, "04"},
    {16, "07"},
    {22, "20400000f041"},
};

// ---- old records built at their offsets ----

// The pre-32-bit English record: lcid 0409, code page 1252, font 0/10/05
// "Arial", middle letters 03 27 20 2D, nome 07 "English", with reserved and
// dropped fields full of other bytes.
std::string OldEnglish() {
    // Offsets follow the 632-byte old language record; the reader tests check that a version-3
    // read consumes exactly this many bytes.
    TBuilder b(632);
    // Byte 3 and bytes 4 to 7 hold filler that kEnglishFromOld does not contain, while the value
    // written at 8 appears at offset 4 of the converted record.
    b.U8(0, 1).U8(3, 0x11).U32(4, 0x22222222).U32(8, 0x0409);
    b.U8(12, 0).U8(13, 10).Short(14, "Arial");
    b.U8(47, 3).U8(48, 0).U8(49, 1).U16(50, 1252).U16(52, 850);
    b.Fill(54, 19, 0x33); // spare_currency, bytes 73 and 74 left zero
    // Per LengthBytesBeyondTheirFieldAreCut, only bytes above 32 are kept here, so 03 and 20 drop
    // out and the converted middle letters are "'-".
    b.Raw(75, "\x03\x27\x20\x2d");
    // Bytes 86 to 341 carry content absent from kEnglishFromOld, so the conversion must not copy
    // any of it.
    b.Wide(86, u"xyz").Fill(108, 234, 0x44);
    // These two 8-bit strings also have no counterpart in the expected record.
    b.Short(342, "abc").Short(471, "ABC");
    // The name is read from here and widened into the 16-bit name field of the current record.
    b.Short(600, "English");
    return b.bytes;
}

// The version-5 German record: 1040 bytes, an 8-bit upper-case alphabet,
// UTF-16 name. The lower-case alphabet is left empty, as the test by data
// for other versions needs bytes 73, 74, 84 and 85 zero.
std::string Version5German() {
    // Byte 2 is set; the readers use it, together with zeros at 73, 74, 84 and 85, to recognise
    // this form under version numbers other than 5.
    TBuilder b(1040);
    // The value written at 4 sits at the same offset as in the current record, as kGermanRead
    // shows.
    b.U8(0, 1).U8(1, 1).U8(2, 1).U32(4, 0x0407);
    b.U8(8, 1).U8(9, 12).Short(10, "Times");
    b.U8(43, 1).U8(44, 1).U8(45, 0).U16(46, 1252).U16(48, 437);
    b.Wide(50, u"'-").Short(201, "ABC");
    // This 0x55 fill does not appear in kGermanRead, so reading the version-5 form rebuilds this
    // span rather than copying it.
    b.Fill(332, 604, 0x55);
    b.Wide(936, u"Deutsch");
    return b.bytes;
}

TEST(LanguageRecords, OldFormConvertsFieldByField) {
    const auto old = FromBytes<fixed_lang_details_rec_old>(OldEnglish());
    // The old record converts without a stream, so the whole of its output is checked against the
    // independently packed image.
    const fixed_lang_details_rec32 rec = LangDetNewFromOld(old);
    // '<3BxI2B33s3B2H22s129s129s2B202s2xi4s4ii4s12s356s102s2x'
    EXPECT_TRUE(SameBytes(BytesOf(rec), Expand(1040, kEnglishFromOld)));
    EXPECT_EQ(FixedWideToString(rec.allowable_middle_letters), u"'-");
    EXPECT_EQ(FixedWideToString(rec.new_win_font.fontname), u"Arial");
    EXPECT_EQ(FixedWideToString(rec.nome), u"English");
    // Zero marks a record that came from the old form; the version-5 read in
    // TheDataDecidesForOtherVersions gives 1.
    EXPECT_EQ(rec.is_32_version, 0);
}

TEST(LanguageRecords, ReadersPickTheFormByVersionAndData) {
    // '<3BxI2B33s3B2H22s129s129s2B202s2xi4s4ii4s12s356s102s2x', cores repaired
    const std::string english = Expand(1040, kEnglishRead);
    const std::string german = Expand(1040, kGermanRead);
    const struct {
        std::string stored;
        int32_t version;
        // A reference to english or german above, which outlive the loop.
        const std::string& want;
        // Bytes consumed from the stream. The old form takes 632 even with more data behind it, as
        // the "tail" case shows.
        int64_t taken;
    } cases[] = {
        {OldEnglish(), 3, english, 632},
        {OldEnglish() + "tail", 0, english, 632},
        {Version5German(), 5, german, 1040},
        {Version5German(), 4, german, 1040}, // byte 2 set: the version-5 form
        {english, 6, english, 1040},
        {english, 18, english, 1040},
    };
    // Versions 3 and 0 read the old form; 5 and 4 with byte 2 set read the version-5 form; 6 and
    // 18 read the current form as stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TBytes s(c.stored);
        fixed_lang_details_rec32 rec;
        EXPECT_TRUE(Readfixed_lang_details_rec(s, rec, c.version));
        EXPECT_TRUE(SameBytes(BytesOf(rec), c.want));
        EXPECT_EQ(s.Position(), c.taken);
    }
    const TMyCanvasColourRec standard{{0x000000, 0xFFFFFF, 0xFFFFFF, 0x660000}};
    // The colour runs at 548 and 558 of kEnglishRead decode to this standard set, so reading a
    // current record with them changes nothing.
    EXPECT_EQ(FromBytes<fixed_lang_details_rec32>(english).cores, standard);
}

// Each case is one byte or more short of the form its version and data select, and the reader
// reports false instead of a partial record.
TEST(LanguageRecords, ShortStreamsAnswerFalse) {
    const struct {
        std::string stored;
        int32_t version;
    } cases[] = {
        {OldEnglish().substr(0, 631), 3},
        {OldEnglish().substr(0, 2), 3},
        {"", 3},
        {Version5German().substr(0, 1039), 5},
        {Version5German().substr(0, 700), 2},
        {std::string(1039, '\1'), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.size());
        TBytes s(c.stored);
        fixed_lang_details_rec32 rec;
        EXPECT_FALSE(Readfixed_lang_details_rec(s, rec, c.version));
    }
}

// Length bytes of 255 must not carry a copy past the field that holds them, whether the field is
// kept or dropped.
TEST(LanguageRecords, LengthBytesBeyondTheirFieldAreCut) {
    TBuilder b(632);
    b.U8(14, 255).Fill(15, 32, 'f');   // font name: 32 characters at most
    b.U8(600, 255).Fill(601, 31, 'n'); // nome: 31 at most
    // The middle letters take at most 10 units plus a terminator, which the check on index 10
    // confirms.
    b.Fill(75, 11, '!');               // 11 bytes above 32: 10 kept
    // A length of 255 in a span the conversion drops must leave the result alone.
    b.U8(342, 255);
    const fixed_lang_details_rec32 rec =
        LangDetNewFromOld(FromBytes<fixed_lang_details_rec_old>(b.bytes));
    EXPECT_EQ(FixedWideToString(rec.new_win_font.fontname), std::u16string(32, u'f'));
    EXPECT_EQ(FixedWideToString(rec.nome), std::u16string(31, u'n'));
    EXPECT_EQ(FixedWideToString(rec.allowable_middle_letters), std::u16string(10, u'!'));
    EXPECT_EQ(rec.allowable_middle_letters[10], 0);
}

// The font name is widened byte by byte, so 0xE9 becomes U+00E9 and 0xFF becomes U+00FF, with no
// code page applied.
TEST(LanguageRecords, FontNameWidensEachByte) {
    old_fixed_character_format_rec old;
    old.charset_old = 0xA1;
    old.fontsize_old = 14;
    old.fontname_old = {3, 'A', 0xE9, 0xFF};
    const fixed_character_format_rec32 font = New_WinFontFromOldWin_Font(old);
    EXPECT_EQ(font.charset, 0xA1);
    EXPECT_EQ(font.fontsize, 14);
    EXPECT_EQ(FixedWideToString(font.fontname), u"A\u00e9\u00ff");
}

// ---- text settings ----

// '<1040sB7B24s1632siB3x316s' with '<200s4B' markers.
std::string OldTextSettings() {
    // The old English record fills the first 632 bytes, and the text fields follow from 632 on.
    TBuilder b(2500);
    b.Record(0, OldEnglish());
    b.U8(632, 2).U8(633, 1).U8(634, 1).U8(635, 1).U8(636, 0).U8(637, 1);
    b.Wide(638, u"<[").Wide(650, u">]");
    b.Wide(662, u"<head>");
    // Markers are 204 bytes apart, 200 of text and 4 flag bytes, so 662 + 204 is the second
    // marker, whose "auto" text decides its flag.
    b.Wide(662 + 204, u"auto");
    b.Wide(662 + 408, u"</p>").U8(662 + 408 + 202, 1);
    // Nothing from this span appears in kTextSettingsFromOld, so the conversion drops it.
    b.Wide(2294, u"dropped").Fill(2294 + 200, 4, 1);
    return b.bytes;
}

// The German record puts byte 2 and the zero checks into the first 1040 bytes, so the data marks
// this whole 3028-byte record as version 5.
std::string Version5TextSettings() {
    TBuilder b(3028);
    b.Record(0, Version5German());
    // The value at 2704 comes back as max_texts = 12.
    b.U8(1040, 1).U8(1041, 1).U32(2704, 12);
    b.Wide(1072 + 204, u"auto");
    return b.bytes;
}

TEST(TextSettings, OldRecordConverts) {
    TBytes s(OldTextSettings() + "next");
    textsett_rec32 rec;
    EXPECT_TRUE(ReadInTextSettings(s, rec, 3));
    EXPECT_TRUE(SameBytes(BytesOf(rec), Expand(3028, kTextSettingsFromOld)));
    // Exactly the 2500 old bytes are consumed, and "next" is left in the stream.
    EXPECT_EQ(s.Position(), 2500);
}

TEST(TextSettings, TheDataDecidesForOtherVersions) {
    // Byte 2 set with 73, 74, 84, 85 zero: a version-5 record, 3028 bytes.
    TBytes v5(Version5TextSettings());
    textsett_rec32 rec;
    EXPECT_TRUE(ReadInTextSettings(v5, rec, 3));
    EXPECT_EQ(v5.Position(), 3028);
    EXPECT_EQ(FixedWideToString(rec.language_info.nome), u"Deutsch");
    // One marks a record read from the version-5 form.
    EXPECT_EQ(rec.language_info.is_32_version, 1);
    EXPECT_EQ(rec.max_texts, 12);
    EXPECT_EQ(rec.standard_markers[1].auto_process, 1);

    // The same as version 5 proper.
    TBytes again(Version5TextSettings());
    textsett_rec32 same;
    EXPECT_TRUE(ReadInTextSettings(again, same, 5));
    // Byte for byte the same as the version-3 read above, so detection by data and an explicit
    // version 5 agree.
    EXPECT_TRUE(SameBytes(BytesOf(same), BytesOf(rec)));

    // Byte 2 set but byte 73 in use: still the old layout.
    std::string old = OldTextSettings();
    old[2] = 1;
    old[73] = 0x33;
    TBytes s(old);
    EXPECT_TRUE(ReadInTextSettings(s, rec, 3));
    EXPECT_EQ(s.Position(), 2500);
    EXPECT_EQ(FixedWideToString(rec.language_info.nome), u"English");
    EXPECT_EQ(rec.language_info.is_32_version, 0);
}

TEST(TextSettings, ShortReadsAnswerFalse) {
    const struct {
        std::string stored;
        int32_t version;
    } cases[] = {
        {std::string(3027, '\0'), 6},
        {Version5TextSettings().substr(0, 3027), 5},
        {Version5TextSettings().substr(0, 1000), 5},
        {OldTextSettings().substr(0, 2499), 3},
        {Version5TextSettings().substr(0, 2600), 3}, // re-read as version 5, then short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.size());
        TBytes s(c.stored);
        textsett_rec32 rec;
        EXPECT_FALSE(ReadInTextSettings(s, rec, c.version));
    }
}

// The reader derives the flag of the second marker from its text: only the exact, case-sensitive
// "auto" sets it to 1, whatever flag was stored.
TEST(TextSettings, MarkerFifteenIsAutoOnlyForAuto) {
    const struct {
        std::u16string text;
        uint8_t stored_flag;
        uint8_t want;
    } cases[] = {
        {u"auto", 0, 1}, {u"Auto", 1, 0}, {u"auto ", 1, 0}, {u"", 1, 0}, {u"aut", 0, 0},
    };
    for (const auto& c : cases) {
        textsett_rec32 stored{};
        stored.language_info.cores = BogStandardColours();
        StringToFixedWide(stored.standard_markers[1].marker, c.text);
        stored.standard_markers[1].auto_process = c.stored_flag;
        platform::TMemoryStream s;
        // Written through the writer so that the reader sees a current record for version 7.
        ASSERT_TRUE(WriteTextSettings(s, stored));
        s.SetPosition(0);
        textsett_rec32 rec;
        EXPECT_TRUE(ReadInTextSettings(s, rec, 7));
        EXPECT_EQ(rec.standard_markers[1].auto_process, c.want);
    }
    // A marker filling all 100 units has no terminator: read no further.
    textsett_rec32 full{};
    // The marker fills all 100 units with no terminator, so the reader has no zero to stop at; it
    // reads no further than the field and the flag comes out 0.
    full.standard_markers[1].marker.fill(u'a');
    full.standard_markers[1].auto_process = 1;
    platform::TMemoryStream s;
    ASSERT_TRUE(WriteTextSettings(s, full));
    s.SetPosition(0);
    textsett_rec32 rec;
    EXPECT_TRUE(ReadInTextSettings(s, rec, 6));
    EXPECT_EQ(rec.standard_markers[1].auto_process, 0);
}

// ---- concordance settings ----

std::string OldConcordance() {
    // The 1368-byte old concordance record: four 162-byte wide strings, four ints, the 632-byte
    // old language record at 664, then small fields up to 1367.
    TBuilder b(1368);
    b.Wide(0, u"cat").Wide(162, u"dog").Wide(324, u"x").Wide(486, u"mat");
    b.U32(648, 100).U32(652, 2).U32(656, 3).U32(660, 4000);
    b.Record(664, OldEnglish());
    b.U16(1296, 5).U16(1298, 4).U16(1300, 3).U16(1302, 3);
    b.U16(1304, 0).U16(1306, 2).U16(1308, 2).U16(1310, 5).U8(1312, 1).U8(1313, 0);
    b.U8(1314, 1);
    // plot .. with_context, 1315 to 1328
    const uint8_t flags[] = {1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 0};
    for (size_t i = 0; i < sizeof flags; ++i)
        b.U8(1315 + i, flags[i]);
    b.U8(1329, 2).U8(1330, 3).U8(1331, 1).U16(1332, 500).U16(1334, 2);
    b.U8(1336, 0b101).U8(1337, 5).U8(1338, 6).U8(1339, 0);
    const uint8_t features[] = {1, 0, 1, 1, 1, 0, 0, 0, 1};
    for (size_t i = 0; i < sizeof features; ++i)
        b.U8(1340 + i, features[i]);
    b.U8(1349, 3).U16(1350, 2).U16(1352, 5).U8(1354, 1).U8(1355, 2).U8(1356, 1).U8(1357, 4);
    b.U8(1358, 3).U8(1359, 1).U8(1360, 1).U8(1361, 1).U8(1362, 1).U8(1363, 0x77);
    // This value at the last four bytes appears nowhere in kConcFromOld, so the conversion drops
    // it.
    b.U32(1364, 0x12345678);
    return b.bytes;
}

TEST(ConcordanceSettings, OldRecordConverts) {
    TBytes s(OldConcordance() + "next");
    TConcSettingsRec32 rec;
    // Version 4 with byte 1355 not equal to 3 (it is 2 here) selects the old layout.
    EXPECT_TRUE(ReadInConcSettRec(s, rec, 4));
    EXPECT_EQ(s.Position(), 1368);
    // '<162s162s162s162s4i2hi1032s2h2h4hBxB14BBBB2HB3B9BB2hBBBBB4Bxi8B2i788s'
    const std::string bytes = BytesOf(rec);
    EXPECT_TRUE(SameBytes(bytes, Expand(2580, kConcFromOld)));
    EXPECT_EQ(bytes[1730], 0);                                    // show_raw_numbers was 1
    EXPECT_EQ(bytes.substr(1704, 4), std::string("\5\0\4\0", 4)); // horizons (5, 4)
    EXPECT_EQ(uint8_t(bytes[1772]), 80);
    // Every byte from 1776 to the end of the 2580-byte record stays zero.
    EXPECT_EQ(bytes.find_first_not_of('\0', 1776), std::string::npos);
}

// Any non-zero stored flag becomes 0 and zero becomes 1: 2 gives 0 here, and 1 gave 0 in
// OldRecordConverts.
TEST(ConcordanceSettings, RawNumbersInvert) {
    std::string old = OldConcordance();
    old[1322] = 0;
    TConcSettingsRec32 rec = ConcSettNewFromOld(FromBytes<conc_settings_rec_old>(old));
    EXPECT_EQ(rec.show_percents_not_raw_numbers, 1);
    old[1322] = 2;
    rec = ConcSettNewFromOld(FromBytes<conc_settings_rec_old>(old));
    EXPECT_EQ(rec.show_percents_not_raw_numbers, 0);
}

// Byte 1355 equal to 3 makes even version 2 read the 2580-byte current record verbatim; the extra
// four bytes are left unread.
TEST(ConcordanceSettings, AMarkOfThreeMeansTheCurrentRecord) {
    TBuilder b(2580 + 4);
    b.Wide(0, u"cat").U8(1355, 3).U32(1772, 0xABCD).U8(2579, 9);
    TBytes s(b.bytes);
    TConcSettingsRec32 rec;
    EXPECT_TRUE(ReadInConcSettRec(s, rec, 2));
    EXPECT_EQ(s.Position(), 2580);
    EXPECT_TRUE(SameBytes(BytesOf(rec), b.bytes.substr(0, 2580)));

    // The marked record cut to 2000 bytes, the old record one byte short, and a current-version
    // stream one byte short all give false.
    TBytes cut(b.bytes.substr(0, 2000));
    EXPECT_FALSE(ReadInConcSettRec(cut, rec, 2));
    TBytes shorter(OldConcordance().substr(0, 1367));
    EXPECT_FALSE(ReadInConcSettRec(shorter, rec, 2));
    TBytes current(std::string(2579, '\0'));
    EXPECT_FALSE(ReadInConcSettRec(current, rec, 5));
}

// ---- key-words settings ----

TEST(KeywordsSettings, Version5OldRecordConverts) {
    // The 2256-byte old keywords record: the old language record, the numeric settings, two 8-bit
    // names, flags, and wide paths at 1212 and 1734.
    TBuilder b(2256);
    b.Record(0, OldEnglish());
    // The filler 0xEEEE at 638 does not appear in kKeywordsFromV5Old.
    b.F32(632, 0.01f).U16(636, 3).U16(638, 0xEEEE).U32(640, 500).U32(644, 1000).U32(648, 100000);
    // The 8-bit names have no trace in the expected record; the wide paths at 1620 and 2142 come
    // from the wide strings written at 1212 and 1734.
    b.Short(652, "old name").Short(908, "old ref");
    b.U8(1164, 1).Fill(1165, 6, 1);
    b.U8(1171, 1).U8(1172, 1).U8(1173, 1).U8(1174, 1).U32(1176, 7);
    b.U8(1180, 1).U8(1181, 1).U8(1182, 1).U8(1183, 1).U32(1184, 5).U32(1188, 42);
    // Twenty bytes of 0x99 that the conversion must drop.
    b.Fill(1192, 20, 0x99);
    b.Wide(1212, u"/corpus/a.txt").Wide(1734, u"/ref/bnc.lst");
    const QM_keywords_settings_type32 rec =
        QM_keywords_settings_type32FromV5OLd(FromBytes<QM_keywords_settings_type_old>(b.bytes));
    // '<1040sfh2xi2i6i446sB9s32sB6sBBBBxiBBBBiifff8s522s522s'
    EXPECT_TRUE(SameBytes(BytesOf(rec), Expand(2664, kKeywordsFromV5Old)));
    const TLinksMaxMinRec& links = rec.links_max_min;
    EXPECT_EQ(links.min_cluster_freq, 3);
    EXPECT_EQ(links.min_linked_KW_types, 1);
    EXPECT_EQ(links.max_links, 7);
    EXPECT_EQ(links.min_strength, 3);
    EXPECT_EQ(links.min_span, 1);
    EXPECT_EQ(links.max_span, 5);
}

TEST(KeywordsSettings, Version4RecordConverts) {
    // Unlike the font name, the 8-bit file names are converted through the system code page, so
    // the expected "café" holds only when that page is 1252.
    ASSERT_EQ(platform::SystemCodePage(), 1252u);
    TBuilder b(1212);
    b.Record(0, OldEnglish());
    b.F32(632, 6.63f).U16(636, 2).U32(640, 100).U32(644, 2000).U32(648, 50000);
    b.Short(652, "caf\xe9.txt").Short(908, "ref.lst");
    b.U8(1164, 1).Fill(1165, 6, 1);
    b.U8(1171, 1).U8(1172, 1).U8(1173, 1).U8(1174, 0).U32(1176, 9);
    // The 0x99 fill from 1188 to the record's end at 1211 is dropped, as kKeywordsFromV4 shows.
    b.U8(1180, 1).U8(1181, 0).U8(1182, 1).U8(1183, 1).U32(1184, 4).Fill(1188, 24, 0x99);
    const QM_keywords_settings_type32 rec =
        QM_keywords_settings_type32FromV4(FromBytes<QM4_keywords_settings_type>(b.bytes));
    EXPECT_TRUE(SameBytes(BytesOf(rec), Expand(2664, kKeywordsFromV4)));
    EXPECT_EQ(rec.min_LL_P_value, 6.63f);
    EXPECT_EQ(FixedWideToString(rec.source_text_filename), u"caf\u00e9.txt");
    EXPECT_EQ(rec.handle_amount, KW_each_word_in_little);
}

// A length byte of 255 with 255 characters fills the 8-bit name completely, and all 255 characters
// must fit in the wide field.
TEST(KeywordsSettings, LongEightBitNamesStayInTheirField) {
    TBuilder b(1212);
    b.U8(652, 255).Fill(653, 255, 'a');
    b.U8(908, 255).Fill(909, 255, 'b');
    const QM_keywords_settings_type32 rec =
        QM_keywords_settings_type32FromV4(FromBytes<QM4_keywords_settings_type>(b.bytes));
    EXPECT_EQ(FixedWideToString(rec.source_text_filename), std::u16string(255, u'a'));
    EXPECT_EQ(FixedWideToString(rec.ref_corpus_wordlist_filename), std::u16string(255, u'b'));
}

// ---- relationship settings ----

std::string OldRelationship(uint8_t first) {
    // The 32-byte old relationship record, with the first byte left to the caller so that the 6
    // threshold can be tried.
    TBuilder b(32);
    b.U8(0, first).U8(1, 2).U8(2, 1).U8(3, 1).U8(4, 0).U8(5, 1).U8(6, 1).U8(7, 1).U8(8, 1);
    b.U32(12, 5).U32(16, 9).F32(20, 3.0f).F32(24, 12.5f).U16(28, 1).U16(30, 1);
    return b.bytes;
}

TEST(RelationshipSettings, FirstByteBelowSixIsTheOldForm) {
    for (const uint8_t first : {uint8_t(0), uint8_t(5)}) {
        // The trailing bytes of 7 must stay unread: the position after reading is 32.
        TBytes s(OldRelationship(first) + std::string(200, '\7'));
        TMutual_info_settings32 rec;
        EXPECT_TRUE(TMutual_info_settings32FromStream(s, rec));
        EXPECT_EQ(s.Position(), 32);
        // '<9B7s2if7f40si80s'
        EXPECT_TRUE(SameBytes(BytesOf(rec), Expand(180, kRelationshipFromOld)));
        EXPECT_EQ(rec.minima[MI_MI], 3.0f);
        // Minima with no value in the old record come back as -999999.
        EXPECT_EQ(rec.minima[MI_Dice], -999999.0f);
        EXPECT_EQ(rec.MI_min_texts, 1);
    }
}

// A first byte of 6 selects the 180-byte current form, copied as stored, and the last ten bytes
// stay unread.
TEST(RelationshipSettings, FirstByteOfSixIsTheCurrentForm) {
    TBuilder b(190);
    b.U8(0, 6).U8(1, 3).U32(16, 4).U32(96, 2).Fill(100, 80, 0x5A);
    TBytes s(b.bytes);
    TMutual_info_settings32 rec;
    EXPECT_TRUE(TMutual_info_settings32FromStream(s, rec));
    EXPECT_EQ(s.Position(), 180);
    EXPECT_TRUE(SameBytes(BytesOf(rec), b.bytes.substr(0, 180)));

    TBytes cut(b.bytes.substr(0, 179));
    EXPECT_FALSE(TMutual_info_settings32FromStream(cut, rec));
    // An old record one byte short and an empty stream both fail as well.
    TBytes old(OldRelationship(5).substr(0, 31));
    EXPECT_FALSE(TMutual_info_settings32FromStream(old, rec));
    TBytes empty("");
    EXPECT_FALSE(TMutual_info_settings32FromStream(empty, rec));
}

// The conversion back packs the current record into the 32-byte old layout checked against
// kRelationshipBackToOld.
TEST(RelationshipSettings, BackToTheOldForm) {
    TMutual_info_settings32 rec{};
    rec.spare_stop = Tcollocates_stop_at_type(7);
    rec.stop_at = coll_stop_paragraph;
    rec.omit_left_right_matches = 1;
    rec.show_pairs_twice = 1;
    rec.two_way = 1;
    rec.MIStopListOption = mis_filter_word2;
    rec.use_OR_for_minima = 1;
    rec.MI_span = 4;
    rec.spare_MI_min_freq = 7;
    rec.MI_max_percent = 30.0f;
    rec.minima.fill(1.0f);
    rec.minima[MI_MI] = 2.5f;
    rec.MI_min_texts = 3;
    // '<9B3x2i2f2h'
    EXPECT_TRUE(SameBytes(BytesOf(TMutual_info_settingsOldFrom32(rec)),
                          Expand(32, kRelationshipBackToOld)));
}

// A first byte below 6 is written as 6, so the record reads back as the current form rather than
// the old one.
TEST(RelationshipSettings, WriterKeepsTheFirstByteAtSixOrMore) {
    for (const uint8_t first : {uint8_t(0), uint8_t(2), uint8_t(5)}) {
        TMutual_info_settings32 rec{};
        rec.spare_stop = Tcollocates_stop_at_type(first);
        rec.MI_span = 5;
        platform::TMemoryStream s;
        ASSERT_TRUE(TMutual_info_settings32ToStream(s, rec));
        EXPECT_EQ(s.Bytes()[0], 6);
        s.SetPosition(0);
        TMutual_info_settings32 back;
        EXPECT_TRUE(TMutual_info_settings32FromStream(s, back));
        EXPECT_EQ(s.Position(), 180);
        EXPECT_EQ(back.MI_span, 5);
    }
}

// ---- round trips ----

// Every byte random, then the few constraints of each record.
template <class T> T Random(uint32_t seed) {
    // A fixed seed makes each run reproducible. Each byte is the low 8 bits of one 32-bit draw.
    std::mt19937 generator(seed);
    std::string bytes(sizeof(T), '\0');
    for (char& c : bytes)
        c = char(generator());
    return FromBytes<T>(bytes);
}

// Round trips need the colours to read back as written, so text and background are kept unequal.
// For example, both equal to 0x123456 turn the background into 0x123457.
void DistinctCores(fixed_lang_details_rec32& rec) {
    if (rec.cores.colours[tct_text] == rec.cores.colours[tct_background])
        rec.cores.colours[tct_background] ^= 1;
}

// The writer must emit exactly sizeof(T) bytes, and the reader must restore all of them, padding
// included.
template <class T, class Write, class Read> void RoundTrip(const T& rec, Write write, Read read) {
    platform::TMemoryStream s;
    ASSERT_TRUE(write(s, rec));
    ASSERT_EQ(s.Size(), int64_t(sizeof(T)));
    s.SetPosition(0);
    T back;
    EXPECT_TRUE(read(s, back));
    EXPECT_TRUE(SameBytes(BytesOf(back), BytesOf(rec)));
}

TEST(RoundTrips, CurrentRecordsComeBackByteForByte) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // Versions 6, 7 and 18 are in the current group, as EachVersionFallsInOneGroup checks.
        for (const int32_t version : {6, 7, 18}) {
            auto language = Random<fixed_lang_details_rec32>(seed);
            DistinctCores(language);
            RoundTrip(language, Writefixed_lang_details_rec,
                      [&](platform::TStream& s, fixed_lang_details_rec32& r) {
                          return Readfixed_lang_details_rec(s, r, version);
                      });

            auto text = Random<textsett_rec32>(seed);
            DistinctCores(text.language_info);
            // The reader derives the flag from the marker text, so a random marker needs flag 0
            // and the marker "auto" needs flag 1 for the bytes to match.
            text.standard_markers[1].auto_process = 0;
            RoundTrip(text, WriteTextSettings, [&](platform::TStream& s, textsett_rec32& r) {
                return ReadInTextSettings(s, r, version);
            });
            StringToFixedWide(text.standard_markers[1].marker, u"auto");
            text.standard_markers[1].auto_process = 1;
            RoundTrip(text, WriteTextSettings, [&](platform::TStream& s, textsett_rec32& r) {
                return ReadInTextSettings(s, r, version);
            });
        }
        // For concordance settings, version 5 also reads the 2580-byte current record.
        for (const int32_t version : {5, 6, 7, 18})
            RoundTrip(Random<TConcSettingsRec32>(seed), WriteConcSettRec,
                      [&](platform::TStream& s, TConcSettingsRec32& r) {
                          return ReadInConcSettRec(s, r, version);
                      });

        auto relationship = Random<TMutual_info_settings32>(seed);
        // A first byte below 6 would be read as the old form and rewritten as 6 by the writer, so
        // it is moved to 6 + seed, which runs from 7 to 26.
        if (uint8_t(relationship.spare_stop) < 6)
            relationship.spare_stop = Tcollocates_stop_at_type(6 + seed);
        RoundTrip(relationship, TMutual_info_settings32ToStream, TMutual_info_settings32FromStream);

        const auto keywords = Random<QM_keywords_settings_type32>(seed);
        RoundTrip(keywords, WriteKeywordsSettings,
                  [](platform::TStream& s, QM_keywords_settings_type32& r) {
                      // The keywords record is read back raw, so only the writer is under test: it
                      // must store the record unchanged.
                      return s.Read(&r, sizeof r) == int64_t(sizeof r);
                  });
    }
}

// Only 5 forms its own group and only 6, 7 and 18 among those tried are current; every other
// value, negative or large, falls in the older group.
TEST(VersionGroups, EachVersionFallsInOneGroup) {
    EXPECT_EQ(SettingsVersionGroup(6), TSettingsVersionGroup::current);
    EXPECT_EQ(SettingsVersionGroup(7), TSettingsVersionGroup::current);
    EXPECT_EQ(SettingsVersionGroup(18), TSettingsVersionGroup::current);
    EXPECT_EQ(SettingsVersionGroup(5), TSettingsVersionGroup::version5);
    for (const int32_t v : {-1, 0, 3, 4, 8, 17, 19, 255})
        EXPECT_EQ(SettingsVersionGroup(v), TSettingsVersionGroup::older);
}

} // namespace
} // namespace qm7
