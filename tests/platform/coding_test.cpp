/*
 * Checks the binary coding helpers: little-endian numbers written to strings and streams, UTF-16
 * text as bytes in either order, length-prefixed texts and their limits, counts of several widths,
 * and zero-terminated text in fixed arrays. Hex and Unhex turn byte strings to and from lowercase
 * hex so expected bytes can be written inline. TBytesStream gives a memory stream positioned at
 * the start of given bytes, and TUnsizedStream stands for a stream that cannot report its size.
 */
#include "platform/coding.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "platform/stream.h"
#include "tests/platform/unsized_stream.h"

namespace qm7::platform {
namespace {

// Two lowercase digits for each byte, high nibble first; the cast to uint8_t keeps negative chars
// from indexing below the table.
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        out += kDigits[uint8_t(c) >> 4];
        out += kDigits[uint8_t(c) & 0xF];
    }
    return out;
}

// Reads two digits at a time; a last odd digit is ignored because i + 1 must stay inside the text.
std::string Unhex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// A memory stream holding the bytes, read from the start.
class TBytesStream : public TMemoryStream {
public:
    explicit TBytesStream(std::string_view bytes) {
        WriteBuffer(bytes);
        // Writing leaves the position at the end, so it is moved back to let reads start at the
        // first byte.
        SetPosition(0);
    }
};

using qm7::testing::TUnsizedStream;

// Expected bytes from Python's struct.pack and str.encode.
TEST(Coding, NumbersAndUnitsHaveTheirLittleEndianBytes) {
    std::string out;
    PutU16(out, 0xBEEF);
    PutU32(out, 0x12345678);
    PutU64(out, 0x0102030405060708);
    PutF32(out, -1.5f);
    PutF64(out, 3.141592653589793);
    EXPECT_EQ(Hex(out), "efbe"
                        "78563412"
                        "0807060504030201"
                        "0000c0bf"
                        "182d4454fb210940");
    // Offsets 2 and 6 skip the 16-bit value, then that value and the 32-bit one.
    EXPECT_EQ(DecodeU16(out.data()), 0xBEEF);
    EXPECT_EQ(DecodeU32(out.data() + 2), 0x12345678u);
    EXPECT_EQ(DecodeU64(out.data() + 6), 0x0102030405060708u);

    EXPECT_EQ(Hex(Utf16Bytes(u"h\u00e9\u20ac")), "6800e900ac20");
    // With the flag set each unit is written high byte first.
    EXPECT_EQ(Hex(Utf16Bytes(u"h\u00e9\u20ac", true)), "006800e920ac");
    EXPECT_EQ(DecodeUtf16(Unhex("6800e900ac20ff")), u"h\u00e9\u20ac"); // odd byte left out
    EXPECT_EQ(DecodeUtf16(Unhex("006800e920ac"), true), u"h\u00e9\u20ac");

    std::string counted;
    PutCountedUtf16(counted, u"h\u00e9\u20ac");
    PutCounted8(counted, "ab");
    // The UTF-16 count is 3 units, not the 6 bytes behind it, while the 8-bit count is 2 bytes,
    // each count as 4 little-endian bytes.
    EXPECT_EQ(Hex(counted), "03000000"
                            "6800e900ac20"
                            "02000000"
                            "6162");
}

TEST(Coding, StreamNumbersRoundTripAndThrowAtTheEnd) {
    TMemoryStream s;
    WriteI8(s, -2);
    WriteI16(s, -300);
    WriteI32(s, std::numeric_limits<int32_t>::min());
    WriteI64(s, -5);
    WriteF32(s, 0.25f);
    WriteF64(s, -0.0);
    s.SetPosition(0);
    EXPECT_EQ(ReadI8(s), -2);
    EXPECT_EQ(ReadI16(s), -300);
    EXPECT_EQ(ReadI32(s), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ReadI64(s), -5);
    EXPECT_EQ(ReadF32(s), 0.25f);
    EXPECT_TRUE(std::signbit(ReadF64(s)));
    // Every value has been read back, so one more byte is past the end.
    EXPECT_THROW(ReadU8(s), EReadError);

    TBytesStream shorter("\x01\x02\x03");
    int32_t v = 7;
    // Only three bytes are present, so the read fails and leaves v at its old value 7.
    EXPECT_FALSE(TryReadI32(shorter, v));
    EXPECT_EQ(v, 7);
}

TEST(Coding, CountedReadersRefuseWhatTheStreamDoesNotHold) {
    struct Case {
        const char* hex;
        int64_t limit;
        bool ok;
    };
    // The limit applies to the count in units, so a count of 3 fails with limit 2; "feffffff" is
    // -2 as a signed 32-bit count.
    const Case cases[] = {
        {"030000006800e900ac20", 3, true},
        {"030000006800e900ac20", 2, false}, // above the limit
        {"feffffff", 100, false},           // negative
        {"ffffff7f6800", INT32_MAX, false}, // more than the stream holds
        {"0300000068", 3, false},           // cut short
        {"000000", 3, false},               // no whole count
        {"00000000", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        TBytesStream s(Unhex(c.hex));
        if (c.ok) {
            EXPECT_NO_THROW(ReadCountedUtf16(s, c.limit, "Test"));
            continue;
        }
        try {
            ReadCountedUtf16(s, c.limit, "Test");
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            // The message ends with the context name passed to the reader.
            EXPECT_STREQ(e.what(), "file read error : Test");
        }
    }
}

TEST(Coding, StreamsThatCannotTellTheirSizeAreReadInSteps) {
    TUnsizedStream good(Unhex("02000000"
                              "6162"
                              "0300000068"));
    EXPECT_EQ(ReadCounted8(good, 10, "Test"), "ab");
    // The count says 3 units but only one byte follows it.
    EXPECT_THROW(ReadCountedUtf16(good, 10, "Test"), EReadError);
    // A huge count with nothing behind it fails without allocating for it.
    TUnsizedStream huge(Unhex("ffffff7f"
                              "6800"));
    EXPECT_THROW(ReadCountedUtf16(huge, INT32_MAX, "Test"), EReadError);
}

TEST(Coding, CountsOfEachWidth) {
    TBytesStream s(Unhex("ff"
                         "ffff"
                         "ffffffff"));
    EXPECT_EQ(ReadCount(s, 1, "Test"), 255);
    EXPECT_EQ(ReadCount(s, 2, "Test"), 65535);
    // A 4-byte count is read as signed, so all bits set gives -1, while the 1- and 2-byte counts
    // are unsigned.
    EXPECT_EQ(ReadCount(s, 4, "Test"), -1);
    // The seven bytes have all been read, so the stream is at its end.
    EXPECT_THROW(ReadCount(s, 1, "Test"), EReadError);
}

TEST(Coding, ZeroTerminatedTexts) {
    // A null pointer is treated as an empty text.
    EXPECT_EQ(ZeroTerminatedLength(static_cast<const char16_t*>(nullptr)), 0u);
    EXPECT_EQ(ZeroTerminatedLength(u"ab\0c"), 2u);
    EXPECT_EQ(ZeroTerminatedLength("abc"), 3u);

    std::array<char16_t, 4> a;
    // The array is not initialized, so it is filled to make the no-terminator case certain.
    a.fill(u'x');
    EXPECT_EQ(FixedArrayText(a), u"xxxx"); // no terminator: the whole array
    SetFixedArrayText(a, u"abcdef");
    // A too-long text is cut to three units so a terminator still fits in the last place.
    EXPECT_EQ(std::u16string(a.begin(), a.end()), std::u16string(u"abc\0", 4));
    SetFixedArrayText(a, u"z");
    // A shorter text is followed by zeros to the end of the array.
    EXPECT_EQ(std::u16string(a.begin(), a.end()), std::u16string(u"z\0\0\0", 4));
    EXPECT_EQ(FixedArrayText(a), u"z");
}

} // namespace
} // namespace qm7::platform
