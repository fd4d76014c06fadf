// The per-text statistics, extra statistics, chosen-file, column-heading and
// word-pair records: every stored form read, the older ones converted, the
// current ones written back. Stored bytes were packed independently with
// Python's struct module (formats in the comments).
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/stream.h"
#include "runtime1/definitions/convert_old_record_types.h"

namespace qm7 {
namespace {

// Reads pairs of hex digits; a trailing odd digit is ignored.
std::string Unhex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A memory stream preloaded with the bytes and rewound to position 0 so reads start at the first
// byte.
struct TBytes : platform::TMemoryStream {
    explicit TBytes(std::string_view bytes) {
        if (!bytes.empty())
            WriteBuffer(bytes);
        SetPosition(0);
    }
};

// Bytes after a record, to show that a reader takes no more than its own.
const std::string kTrailer = Unhex("a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5");

// ---- chosen files ----

// '<ihdii3B24x' (3, -2, 36585.5, 123456, 789, 1, cf_wanted, {_UTF8})
const char* const kOldChosen =
    "03000000feff0000000030dde14040e2010015030000010102000000000000000000"
    "000000000000000000000000000000";
// '<iidqiB3s2B2xidi8s4x' (-8, 5, 36585.25, 2**40 + 3, 77, 1, 0, cf_unwanted,
// {_8_bit, _16_bit}, 3, 4095195.0, 12, 0)
const char* const kCurrentChosen =
    "f8ffffff050000000000000028dde14003000000000100004d00000001000000020500000300000000000080"
    "6d3e4f410c000000000000000000000000000000";

// The earlier form is '<ihdii3B24x', 49 bytes, and the reader stops there, leaving the trailer.
// The missing Julian date is made from Date, so 36585.5 becomes 4095195.0. version, ShortFileName
// and jump_to are reset, not left as they were.
TEST(ChosenFileRecords, TheEarlierFormTakesFortyNineBytesAndGetsItsJulianDate) {
    TBytes s(Unhex(kOldChosen) + kTrailer);
    TChosenFile_BaseRec rec;
    rec.ShortFileName = u"stale";
    ASSERT_TRUE(TChosenFileRecFromStream(s, rec));
    EXPECT_EQ(s.Position(), 49);
    EXPECT_EQ(rec.FolderData, 3);
    EXPECT_EQ(rec.Zip_Num, -2);
    EXPECT_EQ(rec.Date, 36585.5);
    EXPECT_EQ(rec.Size, 123456);
    EXPECT_EQ(rec.Words, 789);
    EXPECT_EQ(rec.encrypted, 1);
    EXPECT_EQ(rec.Wanted, cf_wanted);
    EXPECT_EQ(rec.KindOfFile.ToBits(), 1 << _UTF8);
    EXPECT_EQ(rec.version, 0);
    EXPECT_EQ(rec.TextualDateAndTime, 4095195.0); // 29 February 2000
    EXPECT_TRUE(rec.ShortFileName.empty());
    EXPECT_EQ(rec.jump_to, nullptr);
}

// The current form is 64 bytes, and its stored folder -8 reads as 7. Writing the record gives the
// same 64 bytes back.
TEST(ChosenFileRecords, TheCurrentFormReadsAndWritesBackByteForByte) {
    const std::string stored = Unhex(kCurrentChosen);
    TBytes s(stored + kTrailer);
    TChosenFile_BaseRec rec;
    ASSERT_TRUE(TChosenFileRecFromStream(s, rec));
    EXPECT_EQ(s.Position(), 64);
    EXPECT_EQ(rec.FolderData, 7);
    EXPECT_EQ(rec.Zip_Num, 5);
    EXPECT_EQ(rec.Date, 36585.25);
    EXPECT_EQ(rec.Size, (int64_t(1) << 40) + 3);
    EXPECT_EQ(rec.Wanted, cf_unwanted);
    EXPECT_EQ(rec.KindOfFile.ToBits(), 0x05);
    EXPECT_EQ(rec.version, 3);
    EXPECT_EQ(rec.TextualDateAndTime, 4095195.0);
    EXPECT_EQ(rec.hits, 12);
    platform::TMemoryStream out;
    ASSERT_TRUE(TChosenFileRecToStream(out, rec));
    EXPECT_EQ(Hex(out.Bytes()), kCurrentChosen);
}

TEST(ChosenFileRecords, FolderNumbersRoundTripOverTheWholeRange) {
    struct TCase {
        int32_t stored;
        int32_t folder;
    };
    // The stored value is -(folder + 1): -1 gives 0, -8 gives 7, and INT_MIN gives INT_MAX with no
    // overflow. Folders 0 to INT_MAX thus fill the negative range both ways.
    const TCase cases[] = {{-1, 0},
                           {-8, 7},
                           {std::numeric_limits<int32_t>::min(), 2147483647},
                           {-2147483647, 2147483646}};
    for (const TCase& c : cases) {
        std::string stored = Unhex(kCurrentChosen);
        std::memcpy(stored.data(), &c.stored, 4);
        // Byte 60 starts the four bytes after the hits field and its padding; the reader ignores
        // them and the writer puts zeros there, hence the reset before comparing.
        stored[60] = 'x'; // the jump_to slot carries nothing
        TBytes s(stored);
        TChosenFile_BaseRec rec;
        ASSERT_TRUE(TChosenFileRecFromStream(s, rec));
        EXPECT_EQ(rec.FolderData, c.folder) << c.stored;
        platform::TMemoryStream out;
        ASSERT_TRUE(TChosenFileRecToStream(out, rec));
        stored[60] = 0;
        EXPECT_EQ(out.Bytes(), stored) << c.stored;
    }
}

TEST(ChosenFileRecords, AWriterRefusesANegativeFolder) {
    // A negative folder has no place in that mapping; the writer answers false and writes nothing.
    TChosenFile_BaseRec rec;
    rec.FolderData = -1;
    platform::TMemoryStream out;
    EXPECT_FALSE(TChosenFileRecToStream(out, rec));
    EXPECT_EQ(out.Size(), 0);
}

TEST(ChosenFileRecords, AMissingJulianDateComesFromTheDateOnlyWhenItCanBeStored) {
    struct TCase {
        double date;
        double julian;
    };
    const TCase cases[] = {{36585.5, 4095195.0}, // 2000-02-29 12:00
                           {std::nan(""), 0.0},
                           {std::numeric_limits<double>::infinity(), 0.0},
                           {1e300, 0.0}};
    for (const TCase& c : cases) {
        std::string stored = Unhex(kCurrentChosen);
        // Date sits at offset 8 and the Julian date at 40; zeroing the latter makes the reader
        // derive it. Only a finite date in range gives a value, while NaN, infinity and 1e300
        // leave 0.
        std::memcpy(stored.data() + 8, &c.date, 8);
        std::memset(stored.data() + 40, 0, 8);
        TBytes s(stored);
        TChosenFile_BaseRec rec;
        ASSERT_TRUE(TChosenFileRecFromStream(s, rec));
        EXPECT_EQ(rec.TextualDateAndTime, c.julian) << c.date;
    }
}

TEST(ChosenFileRecords, ShortStreamsAnswerFalseWithWhatCame) {
    const std::string old = Unhex(kOldChosen);
    // Fields fully read before the stream ends keep their values and the position stops where the
    // bytes ran out. An empty stream leaves a cleared record, so FolderData is 0 though 7 was
    // there before.
    TBytes s(old.substr(0, 30));
    TChosenFile_BaseRec rec;
    EXPECT_FALSE(TChosenFileRecFromStream(s, rec));
    EXPECT_EQ(rec.FolderData, 3);
    EXPECT_EQ(rec.Words, 789);
    EXPECT_EQ(s.Position(), 30);

    const std::string current = Unhex(kCurrentChosen);
    TBytes c(current.substr(0, 60));
    EXPECT_FALSE(TChosenFileRecFromStream(c, rec));
    EXPECT_EQ(rec.FolderData, 7);
    EXPECT_EQ(rec.hits, 12);
    EXPECT_EQ(c.Position(), 60);

    TBytes empty("");
    EXPECT_FALSE(TChosenFileRecFromStream(empty, rec));
    EXPECT_EQ(rec.FolderData, 0);
}

// ---- extra statistics ----

TEST(ExtraStatsRecords, TheNumberAtTwelveChoosesTheForm) {
    // '<4i' (-5, 3, 1, 1): the earlier form.
    TBytes old(Unhex("fbffffff030000000100000001000000") + kTrailer);
    TFileInfoExtraStatsRec rec;
    // The 32-bit number at offset 12 chooses the form: 1 in the earlier 16-byte '<4i' record, the
    // version 2 in the current 40-byte '<q2i24s' one.
    ASSERT_TRUE(ExtraStatsRecFromStream(old, rec));
    EXPECT_EQ(old.Position(), 16);
    EXPECT_EQ(rec.total_bytes, -5);
    EXPECT_EQ(rec.zips_added, 3);
    EXPECT_EQ(rec.version, 1);

    // '<q2i24s' (2**33 + 7, 4, 2, 0): the current form.
    const char* const current = "0700000002000000040000000200000000000000000000000000000000000000"
                                "0000000000000000";
    TBytes cur(Unhex(current) + kTrailer);
    ASSERT_TRUE(ExtraStatsRecFromStream(cur, rec));
    EXPECT_EQ(cur.Position(), 40);
    EXPECT_EQ(rec.total_bytes, (int64_t(1) << 33) + 7);
    EXPECT_EQ(rec.zips_added, 4);
    EXPECT_EQ(rec.version, 2);
    platform::TMemoryStream out;
    ASSERT_TRUE(ExtraStatsRecToStream(out, rec));
    EXPECT_EQ(Hex(out.Bytes()), current);

    // One byte short of either form fails.
    TBytes short_current(Unhex(current).substr(0, 39));
    EXPECT_FALSE(ExtraStatsRecFromStream(short_current, rec));
    TBytes short_old(Unhex("fbffffff0300"));
    EXPECT_FALSE(ExtraStatsRecFromStream(short_old, rec));
}

TEST(ExtraStatsRecords, TheWriterKeepsTheVersionAtTwoOrMore) {
    // A default record gets version 2 on writing, so reading it back picks the 40-byte form.
    TFileInfoExtraStatsRec rec;
    rec.total_bytes = 9;
    rec.zips_added = 1;
    platform::TMemoryStream out;
    ASSERT_TRUE(ExtraStatsRecToStream(out, rec));
    // '<q2i24s' (9, 1, 2, 0)
    EXPECT_EQ(Hex(out.Bytes()), "0900000000000000010000000200000000000000000000000000000000000000"
                                "0000000000000000");
    out.SetPosition(0);
    TFileInfoExtraStatsRec back;
    ASSERT_TRUE(ExtraStatsRecFromStream(out, back));
    EXPECT_EQ(back.total_bytes, 9);
    EXPECT_EQ(out.Position(), 40);
}

// ---- earlier column headings ----

// '<3BfBii4B2h8B2i' (3, {bold, underline}, minusc, 1.5, 2, 0x112233,
// 0x445566, 1, 0, 1, 1, 7, 120, lower_case_output, 1, 1, 4, 1, 0, 1, 9,
// 1234, 567), then '<5f' (10, 20, -1, 2.5, 0.25) for the long form.
const char* const kOldHeadingShort =
    "0305020000c03f02332211006655440001000101070078000301010401000109d204000037020000";
const char* const kOldHeadingColumns = "000020410000a041000080bf000020400000803e";

// '<3BxfB3x2i4B2h8B2i17f5B3sB3s3B5s2i56s8x' of the converted heading: the
// colours, SpareB4 and may_have_old_data_unsafe dropped, span 101.
std::string ConvertedHeading(const std::string& columns) {
    std::string hex = "030502000000c03f02000000000000000000000001000101070078000300000401000109"
                      "d204000037020000" +
                      columns;
    // The column data fills 68 bytes, seventeen floats, and columns that were not stored stay
    // zero.
    hex += std::string(2 * 68 - columns.size(), '0');
    hex += "00000000"
           "65";
    // Four zero bytes, then the span 101, then zeros to the heading's 204 bytes.
    hex.resize(2 * 204, '0');
    return hex;
}

TEST(OldGridHeadings, BothFormsConvertIntoTheCurrentHeading) {
    struct TCase {
        int32_t long_form;
        std::string columns;
        int64_t taken;
    };
    // long_form 0 reads the 40-byte short form, and any nonzero value, -3 included, also reads the
    // five floats, 60 bytes in all. The hint is cleared and the span set to span_R51 in every
    // case.
    const TCase cases[] = {{0, "", 40}, {1, kOldHeadingColumns, 60}, {-3, kOldHeadingColumns, 60}};
    for (const TCase& c : cases) {
        TBytes s(Unhex(std::string(kOldHeadingShort) + kOldHeadingColumns) + kTrailer);
        grid_head_type32 heading;
        heading.hint = u"stale";
        bool success = false;
        ReadOldGridHeadings(s, c.long_form, success, heading);
        EXPECT_TRUE(success);
        EXPECT_EQ(s.Position(), c.taken);
        EXPECT_EQ(heading.span, span_R51);
        EXPECT_TRUE(heading.hint.empty());
        EXPECT_EQ(Hex(GridHeadType32Bytes(heading)), ConvertedHeading(c.columns)) << c.long_form;
    }
}

TEST(OldGridHeadings, SucceedOnlyWhenEveryByteCame) {
    const std::string stored = Unhex(kOldHeadingShort);
    // Thirty-nine bytes fail; fields read before the cut keep their values, and the span is still
    // set.
    TBytes s(stored.substr(0, 39));
    grid_head_type32 heading;
    bool success = true;
    ReadOldGridHeadings(s, 0, success, heading);
    EXPECT_FALSE(success);
    EXPECT_EQ(heading.localization_number, 567); // its last byte (zero) did not come
    EXPECT_EQ(heading.HelpContext, 1234);
    EXPECT_EQ(heading.span, span_R51);

    // success is not reset here; it is already false, and the long form needs 60 bytes where only
    // 40 came, so the column total stays 0.
    TBytes long_short(stored); // 40 of the 60 bytes
    ReadOldGridHeadings(long_short, 1, success, heading);
    EXPECT_FALSE(success);
    EXPECT_EQ(heading.column_data[gc_total], 0.0f);

    TBytes empty("");
    success = true;
    // With nothing read the whole heading is zero, the span included, although it held values
    // before.
    ReadOldGridHeadings(empty, 0, success, heading);
    EXPECT_FALSE(success);
    EXPECT_EQ(Hex(GridHeadType32Bytes(heading)), std::string(2 * 204, '0'));
}

TEST(OldGridHeadings, ExchangeTwoHeadingsSwapsTextsAndIgnoresStrayIndexes) {
    std::array<grid_head_type32, 3> headings{};
    for (size_t i = 0; i < headings.size(); ++i) {
        headings[i].heading = u"h" + std::u16string(1, char16_t(u'0' + i));
        headings[i].localization_number = int32_t(i);
    }
    // Whole records are swapped, text and numbers together; an index outside 0 to 2 leaves every
    // heading where it was.
    ExchangeTwoHeadings(0, 2, headings);
    EXPECT_EQ(headings[0].heading, u"h2");
    EXPECT_EQ(headings[0].localization_number, 2);
    EXPECT_EQ(headings[2].heading, u"h0");
    for (const auto& [a, b] : {std::pair{-1, 0}, std::pair{0, 3}, std::pair{3, 3}})
        ExchangeTwoHeadings(a, b, headings);
    EXPECT_EQ(headings[0].heading, u"h2");
    EXPECT_EQ(headings[1].heading, u"h1");
    EXPECT_EQ(headings[2].heading, u"h0");
}

// ---- word pairs ----

TEST(WordPairRecords, TheEarlierPairConvertsAndTheCurrentRoundTrips) {
    // '<5i3f6f2I8x' (4, 100, 200, 30, 2, 9.5, 8.5, 7.5, 1 ... 6, 0xdeadbeef, 42)
    const std::string old_bytes =
        Unhex("0400000064000000c80000001e0000000200000000001841000008410000f0400000803f0000004000"
              "004040000080400000a0400000c040efbeadde2a0000000000000000000000");
    TMutualInfo_recOld old;
    // The old record's stored part is built from the packed bytes, and p1 and p2 point at local
    // words so the pointers can be followed through the conversion.
    static_cast<TMutualInfo_stored_recOld&>(old) = [&] {
        TMutualInfo_stored_recOld stored;
        std::memcpy(&stored, old_bytes.data(), sizeof stored);
        return stored;
    }();
    int words[2];
    old.p1 = &words[0];
    old.p2 = &words[1];
    // Conversion keeps the pointers. The written form '<5i7f36s2I8x' holds the five ints, the six
    // old scores plus a zero, 36 zero bytes and the two unsigned ints. The three old floats 9.5,
    // 8.5 and 7.5 do not appear.
    const TMutualInfo_recFeb2016 rec = TMutual_info_Rec32FromOld(old);
    EXPECT_EQ(rec.p1, &words[0]);
    EXPECT_EQ(rec.p2, &words[1]);
    platform::TMemoryStream out;
    ASSERT_TRUE(TMutual_info_Rec32ToStream(out, rec));
    // '<5i7f36s2I8x' (4, 100, 200, 30, 2, 1 ... 6, 0, 0, 0xdeadbeef, 42)
    EXPECT_EQ(Hex(out.Bytes()),
              "0400000064000000c80000001e000000020000000000803f0000004000004040000080400000a040"
              "0000c04000000000000000000000000000000000000000000000000000000000000000000000000000"
              "000000efbeadde2a0000000000000000000000");

    // '<5i7f36s2I8x' (1, 2, 3, 4, 5, 0.5, -1, 2, 3, 4, 5, 6.25, b'\x01', 7, 8)
    const char* const current =
        "01000000020000000300000004000000050000000000003f000080bf0000004000004040000080400000a040"
        "0000c84001000000000000000000000000000000000000000000000000000000000000000000000007000000"
        "080000000000000000000000";
    std::string stored = Unhex(current);
    // Bytes 92 to 99 are the pointer slots: the reader leaves p1 null and the writer puts zeros
    // there, so the bytes written back match the clean record.
    stored[92] = 'p'; // the slots carry nothing
    stored[99] = 'q';
    TBytes s(stored + kTrailer);
    TMutualInfo_recFeb2016 back;
    ASSERT_TRUE(TMutual_info_Rec32FromStream(s, back));
    EXPECT_EQ(s.Position(), 100);
    EXPECT_EQ(back.scores[MI_Log_Ratio], 6.25f);
    EXPECT_EQ(back.p1, nullptr);
    platform::TMemoryStream again;
    ASSERT_TRUE(TMutual_info_Rec32ToStream(again, back));
    EXPECT_EQ(Hex(again.Bytes()), current);

    // Ninety-nine of the 100 bytes fail.
    TBytes short_pair(Unhex(current).substr(0, 99));
    EXPECT_FALSE(TMutual_info_Rec32FromStream(short_pair, back));
}

// ---- per-text statistics ----

// '<' + 'iff' * 5 + '7i8sB3sIiff51i2i': text_info (10 + i, 1.5 + i, 0.25 i),
// 1000, 20, 5, 3, 400, 0, 900, the date 4095195.0, 1, 0, 0xfffffff0, (50,
// 0.75, 0.5), word lengths 1 to 51, 6, 2.
const char* const kTextStatsBase =
    "0a0000000000c03f000000000b000000000020400000803e0c000000000060400000003f0d000000000090400000"
    "403f0e0000000000b0400000803fe8030000140000000500000003000000900100000000000084030000000000806d"
    "3e4f4101000000f0ffffff320000000000403f0000003f0100000002000000030000000400000005000000060000"
    "000700000008000000090000000a0000000b0000000c0000000d0000000e0000000f00000010000000110000001200"
    "0000130000001400000015000000160000001700000018000000190000001a0000001b0000001c0000001d000000"
    "1e0000001f000000200000002100000022000000230000002400000025000000260000002700000028000000290000"
    "002a0000002b0000002c0000002d0000002e0000002f000000300000003100000032000000330000000600000002"
    "000000";

TEST(TextStatsRecords, TheEarlierRecordKeepsItsBaseAndTheCurrentRoundTrips) {
    const std::string base = Unhex(kTextStatsBase);
    ASSERT_EQ(base.size(), 328u);
    one_text_stats_rec_old old;
    // The earlier record is filled from the 328 packed base bytes, with four more bytes after
    // them.
    std::memcpy(&old, (base + "slot").data(), sizeof old);
    const TOne_text_stats_rec rec = OneTextStatsRecFromOld(old);
    // text_info holds the five (n, f, f) triples, and section_stats picks the fifth, whose n is 10
    // + 4.
    EXPECT_EQ(rec.base.text_info[section_stats].n, 14);
    EXPECT_EQ(rec.base.file_size, 0xfffffff0u);
    EXPECT_EQ(rec.base.word_lengths[50], 51);
    EXPECT_TRUE(rec.filename.empty());
    double date = 0;
    std::memcpy(&date, rec.base.TextualDateAndTimeArr.data(), 8);
    EXPECT_EQ(date, 4095195.0);
    platform::TMemoryStream out;
    ASSERT_TRUE(OneTextStatsRecToStream(out, rec));
    // The current form is the base followed by 36 zero bytes, 364 in all.
    const std::string current = base + std::string(36, '\0');
    EXPECT_EQ(out.Bytes(), current);

    std::string stored = current;
    // Byte 330 is kept on reading and written back, while the file name's slot at 361 is ignored
    // by the reader and written as zero.
    stored[330] = 7; // spare is kept
    stored[361] = 9; // the file name's slot is not
    TBytes s(stored + kTrailer);
    TOne_text_stats_rec back;
    back.filename = u"stale";
    ASSERT_TRUE(OneTextStatsRecFromStream(s, back));
    EXPECT_EQ(s.Position(), 364);
    EXPECT_TRUE(back.filename.empty());
    platform::TMemoryStream again;
    ASSERT_TRUE(OneTextStatsRecToStream(again, back));
    stored[361] = 0;
    EXPECT_EQ(again.Bytes(), stored);

    TBytes short_stats(current.substr(0, 363));
    // Three hundred sixty-three bytes fail, but foldernum, the last base field, had already come.
    EXPECT_FALSE(OneTextStatsRecFromStream(short_stats, back));
    EXPECT_EQ(back.base.foldernum, 2);
}

// ---- search statistics ----

TEST(SearchStatistics, ChunksAddUpAndWrapWithoutOverflow) {
    // Chunks add element by element into the global GlobalOneFilesStats, so it is cleared first
    // and again at the end for later tests.
    ClearGlobalOneTextStats();
    TSearchStatsRec chunk;
    for (int i = 0; i < 5; ++i) {
        chunk.number[i] = i + 1;
        chunk.position[i] = 10 * i;
        chunk.out_of[i] = -i;
    }
    CopyAChunkTextStats(chunk);
    CopyAChunkTextStats(chunk);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GlobalOneFilesStats.number[i], 2 * (i + 1));
        EXPECT_EQ(GlobalOneFilesStats.position[i], 20 * i);
        EXPECT_EQ(GlobalOneFilesStats.out_of[i], -2 * i);
    }
    TSearchStatsRec big;
    big.number[0] = std::numeric_limits<int32_t>::max();
    // After two chunks number[0] is 2, and adding INT_MAX wraps to INT_MIN + 1 rather than
    // overflowing.
    CopyAChunkTextStats(big);
    EXPECT_EQ(GlobalOneFilesStats.number[0], std::numeric_limits<int32_t>::min() + 1);
    ClearGlobalOneTextStats();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GlobalOneFilesStats.number[i] | GlobalOneFilesStats.position[i] |
                      GlobalOneFilesStats.out_of[i],
                  0);
}

} // namespace
} // namespace qm7
