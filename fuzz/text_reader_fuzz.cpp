// Arbitrary bytes read in pieces must give exactly what the whole-bytes
// decoding gives: the same answer to "is it a plain text", the same type,
// and the same UTF-16 once the pieces are joined, with no piece ending
// between the halves of a surrogate pair. The first bytes of the input pick
// the system code page, the piece size, how much is read from the source at
// a time, and whether the text is repeated past the 64 KiB that decide
// UTF-16, so that the first reading and the second both run over a long text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "platform/settings.h"
#include "runtime1/files/text_reader.h"

using namespace qm7;

namespace {

using qm7::fuzz::Fail;

constexpr uint32_t kPages[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                               1257, 1258, 874,  932,  936,  949,  950};
constexpr size_t kPieces[] = {1, 2, 3, 7, 64, 4096, 1 << 20, 5};
constexpr size_t kReads[] = {1, 2, 7, 64, 4096, kTextReadBytes, 3, 100000};

bool High(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool Low(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    platform::SetSystemCodePage(kPages[data[0] % (sizeof kPages / sizeof kPages[0])]);
    size_t max_units = kPieces[data[1] & 7];
    size_t read_bytes = kReads[(data[1] >> 3) & 7];
    const bool repeated = (data[1] & 0xC0) == 0xC0;
    std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    if (repeated) {
        // Past the window of the UTF-16 test, with whatever the input holds
        // (a bad byte, a signature's doubly encoded text) recurring late.
        // The short inputs try the small pieces and reads.
        const std::string once = bytes;
        while (bytes.size() < 65600)
            bytes += once;
        max_units = std::max<size_t>(max_units, 64);
        read_bytes = std::max<size_t>(read_bytes, 64);
        if ((data[0] & 0x80) != 0)
            bytes.pop_back();
    }

    std::u16string whole;
    TFileContentsSet type;
    std::string why;
    const bool text = DecodeCorpusBytes(bytes, whole, type, why);

    TTextReader reader(StringBytesOpener(bytes), {read_bytes, {}});
    std::string reader_why;
    if (reader.Open(reader_why) != text)
        Fail("plain text or not");
    if (reader.Type() != type)
        Fail("type");
    if (reader.Marked() != HasByteOrderMark(bytes))
        Fail("mark");
    if (!text) {
        if (reader_why != why)
            Fail("why");
        return 0;
    }
    std::u16string joined, piece;
    while (reader.Read(piece, max_units)) {
        if (piece.empty())
            Fail("empty piece");
        const bool pair = piece.size() == 2 && High(piece[0]) && Low(piece[1]);
        if (piece.size() > max_units && !(max_units == 1 && pair))
            Fail("piece too long");
        if (!joined.empty() && High(joined.back()) && Low(piece[0]))
            Fail("pair split between pieces");
        joined += piece;
        piece.clear();
        if (joined.size() > whole.size())
            Fail("more text than the whole");
    }
    if (joined != whole)
        Fail("pieces differ from the whole");
    if (reader.Size() != int64_t(bytes.size()) || reader.BytesDone() != reader.BytesTotal())
        Fail("bytes counted");
    return 0;
}
