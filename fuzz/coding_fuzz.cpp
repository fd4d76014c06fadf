// The stored byte forms and the integer reader on arbitrary bytes.
//
// Byte 0 chooses the check. Integers: the rest, as UTF-16 text, goes through
// the three forms of the reader, which must agree where their forms overlap
// and match a plain decimal reading. Counted strings: the rest is a stream
// (one that can tell its size, or one that cannot) read as a sequence of
// counted strings and counts; whatever is read must be the bytes it came
// from, and a refused count or a short stream must throw EReadError with the
// reader's text.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "platform/coding.h"
#include "platform/numbers.h"
#include "platform/stream.h"
#include "tests/platform/unsized_stream.h"

using namespace qm7::platform;

namespace {

using qm7::fuzz::Fail;

using qm7::testing::TUnsizedStream;

// The decimal reading of sign and digits through the standard library.
bool PlainDecimal(std::u16string_view text, int32_t& value) {
    std::string ascii;
    for (char16_t c : text) {
        if (c > 0x7F)
            return false;
        ascii += char(c);
    }
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last;
}

void Integers(std::string_view bytes) {
    const std::u16string text = DecodeUtf16(bytes);
    int32_t v32 = 0, decimal = 0, plain = 0;
    int64_t v64 = 0;
    const bool ok32 = TryParseInt32(text, v32);
    const bool ok64 = TryParseInt64(text, v64);
    const bool ok_decimal = TryParseDecimalInt32(text, decimal);
    if (ok_decimal != PlainDecimal(text, plain) || (ok_decimal && decimal != plain))
        Fail("decimal form");
    if (ok_decimal && (!ok32 || v32 != decimal || !ok64 || v64 != decimal))
        Fail("decimal form inside the wider form");
    // A 32-bit decimal value is the same read as 64 bits; a 32-bit
    // hexadecimal one is the low half of the 64-bit one.
    if (ok32 && (!ok64 || uint32_t(v64) != uint32_t(v32)))
        Fail("32-bit reading inside the 64-bit one");
}

size_t Position(TMemoryStream& in) {
    return size_t(in.Position());
}
size_t Position(TUnsizedStream& in) {
    return in.At();
}

template <class TIn> void CountedStrings(TIn& in, std::string_view bytes, uint8_t kinds) {
    for (int step = 0; step < 64; ++step) {
        const size_t before = Position(in);
        if (before >= bytes.size())
            return;
        const int kind = (kinds >> (step % 4 * 2)) & 3;
        const int64_t limit = kind == 3 ? 3 : INT32_MAX;
        std::string again;
        try {
            switch (kind) {
            case 0:
            case 3:
                PutCountedUtf16(again, ReadCountedUtf16(in, limit, "Fuzz"));
                break;
            case 1:
                PutCounted8(again, ReadCounted8(in, limit, "Fuzz"));
                break;
            default: {
                const int64_t n = ReadCount(in, 1 + step % 2, "Fuzz");
                if (n < 0 || n > 0xFFFF)
                    Fail("narrow count");
                PutU16(again, uint16_t(n));
                again.resize(1 + step % 2);
                break;
            }
            }
        } catch (const EReadError& e) {
            if (std::strcmp(e.what(), "file read error : Fuzz") != 0)
                Fail("error text");
            return;
        }
        if (Position(in) - before != again.size() || bytes.substr(before, again.size()) != again)
            Fail("what was read is not the bytes it came from");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    switch (data[0] % 3) {
    case 0:
        Integers(bytes);
        break;
    case 1: {
        TMemoryStream in;
        in.WriteBuffer(bytes);
        in.SetPosition(0);
        CountedStrings(in, bytes, data[1]);
        break;
    }
    default: {
        TUnsizedStream in{std::string(bytes)};
        CountedStrings(in, bytes, data[1]);
        break;
    }
    }
    return 0;
}
