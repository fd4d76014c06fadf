/*
 * Encodes and decodes the stored little-endian forms, both in memory and on a TStream. Fixed-width
 * values go through PutLE and DecodeLE, which build or read a uint64_t one byte at a time, so the
 * result does not depend on the host's byte order. Floats travel as the bits of the unsigned
 * integer of the same size, through std::bit_cast. Exact-length and counted stream readers all go
 * through ReadChecked, which compares each request with BytesLeft before it grows a string. Their
 * errors all come from ThrowReadError.
 */
#include "platform/coding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "platform/stream.h"

namespace qm7::platform {

namespace {

// The most a reader allocates ahead of the bytes it has actually read, when
// the stream cannot tell how many it holds.
constexpr int64_t kReadStep = int64_t(1) << 16;

// Appends the low N bytes of v, least significant first. For N = 2 and v = 0x1234 it pushes 0x34
// and then 0x12; any bits above the first N bytes are dropped.
template <size_t N> void PutLE(std::string& out, uint64_t v) {
    for (size_t i = 0; i < N; ++i)
        out.push_back(char(uint8_t(v >> (8 * i))));
}

// The inverse of PutLE: byte i lands at bits 8i to 8i+7, so the bytes 34 12 give 0x1234. It reads
// exactly N bytes from p and checks nothing.
template <size_t N> uint64_t DecodeLE(const void* p) {
    const auto* b = static_cast<const uint8_t*>(p);
    uint64_t v = 0;
    for (size_t i = 0; i < N; ++i)
        v |= uint64_t(b[i]) << (8 * i);
    return v;
}

// The unsigned integer of T's size, whose bits T is stored as.
template <class T>
using TBitsOf =
    std::conditional_t<sizeof(T) == 1, uint8_t,
                       std::conditional_t<sizeof(T) == 2, uint16_t,
                                          std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

template <class T> T ReadAs(TStream& s) {
    // The array starts zeroed, so any byte that ReadBuffer does not fill decodes as zero rather
    // than as indeterminate memory.
    std::array<uint8_t, sizeof(T)> bytes{};
    s.ReadBuffer(bytes.data(), int64_t(bytes.size()));
    return std::bit_cast<T>(TBitsOf<T>(DecodeLE<sizeof(T)>(bytes.data())));
}

template <class T> void WriteAs(TStream& s, T v) {
    // The value is built in a temporary string first, so the stream receives a single WriteBuffer
    // call of sizeof(T) bytes.
    std::string bytes;
    PutLE<sizeof(T)>(bytes, std::bit_cast<TBitsOf<T>>(v));
    s.WriteBuffer(bytes);
}

// A value of type T from its little-endian bytes; false, and v left as it
// was, on a short read.
template <class T> bool TryReadAs(TStream& s, T& v) {
    std::array<uint8_t, sizeof(T)> bytes{};
    if (s.Read(bytes.data(), int64_t(bytes.size())) != int64_t(bytes.size()))
        return false;
    // v is assigned only after the full count has arrived, which is what leaves it unchanged on a
    // short read.
    v = std::bit_cast<T>(TBitsOf<T>(DecodeLE<sizeof(T)>(bytes.data())));
    return true;
}

// Exactly n bytes, checking the bytes left before allocating; a stream that
// cannot tell is read a step at a time.
std::string ReadChecked(TStream& s, int64_t n, const char* what) {
    // left is -1 when the stream cannot tell its size, and then only a negative n is rejected up
    // front. n = 0 passes both checks and returns an empty string without reading.
    const int64_t left = BytesLeft(s);
    if (n < 0 || (left >= 0 && n > left))
        ThrowReadError(what);
    std::string bytes;
    // With a known size, the whole of n is read in one step; the max with 1 keeps step positive.
    // Otherwise each pass grows the string by at most kReadStep. A count of 2^40 on an unsized
    // stream therefore fails after at most 64 KiB past the bytes really read.
    const int64_t step = left >= 0 ? std::max<int64_t>(n, 1) : kReadStep;
    while (int64_t(bytes.size()) < n) {
        const int64_t chunk = std::min(n - int64_t(bytes.size()), step);
        const size_t at = bytes.size();
        // The string grows before each Read, so a short read throws and the partly filled string
        // is discarded with the stack.
        bytes.resize(at + size_t(chunk));
        if (s.Read(bytes.data() + at, chunk) != chunk)
            ThrowReadError(what);
    }
    return bytes;
}

} // namespace

// ---- in memory ----

void PutU16(std::string& out, uint16_t v) {
    PutLE<2>(out, v);
}
void PutU32(std::string& out, uint32_t v) {
    PutLE<4>(out, v);
}
void PutU64(std::string& out, uint64_t v) {
    PutLE<8>(out, v);
}
void PutF32(std::string& out, float v) {
    PutU32(out, std::bit_cast<uint32_t>(v));
}
void PutF64(std::string& out, double v) {
    PutU64(out, std::bit_cast<uint64_t>(v));
}

uint16_t DecodeU16(const void* p) {
    return uint16_t(DecodeLE<2>(p));
}
uint32_t DecodeU32(const void* p) {
    return uint32_t(DecodeLE<4>(p));
}
uint64_t DecodeU64(const void* p) {
    return DecodeLE<8>(p);
}

void PutUtf16(std::string& out, std::u16string_view text, bool big_endian) {
    // Reserves two bytes per code unit. Each unit is split independently, and surrogates are not
    // paired: 0x20AC gives AC 20 little-endian, or 20 AC big-endian.
    out.reserve(out.size() + 2 * text.size());
    for (char16_t c : text) {
        const char low = char(c & 0xFF);
        const char high = char(c >> 8);
        out.push_back(big_endian ? high : low);
        out.push_back(big_endian ? low : high);
    }
}

std::string Utf16Bytes(std::u16string_view text, bool big_endian) {
    std::string bytes;
    PutUtf16(bytes, text, big_endian);
    return bytes;
}

std::u16string DecodeUtf16(std::string_view bytes, bool big_endian) {
    // The size rounds down, so 5 bytes give 2 code units and the fifth byte is ignored.
    std::u16string text(bytes.size() / 2, u'\0');
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t k = 0; k < text.size(); ++k) {
        const uint8_t first = b[2 * k], second = b[2 * k + 1];
        text[k] = big_endian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    return text;
}

void PutCounted8(std::string& out, std::string_view text) {
    // The count is the size as uint32_t. For PutCountedUtf16 it counts code units, not bytes.
    PutU32(out, uint32_t(text.size()));
    out.append(text);
}

void PutCountedUtf16(std::string& out, std::u16string_view text) {
    PutU32(out, uint32_t(text.size()));
    PutUtf16(out, text);
}

// ---- zero-terminated texts ----

size_t ZeroTerminatedLength(const char16_t* p) {
    return p == nullptr ? 0 : std::char_traits<char16_t>::length(p);
}

size_t ZeroTerminatedLength(const char* p) {
    return p == nullptr ? 0 : std::strlen(p);
}

std::u16string FixedArrayText(std::span<const char16_t> array) {
    // find returns end when the array holds no zero, so the whole array is taken.
    const auto end = std::find(array.begin(), array.end(), u'\0');
    return std::u16string(array.begin(), end);
}

void SetFixedArrayText(std::span<char16_t> array, std::u16string_view text) {
    if (array.empty())
        return;
    // One slot is kept for the terminator: an array of 4 given "hello" receives "hel" and a zero.
    // The fill also zeroes every slot after the text, so no earlier text shows past the
    // terminator.
    const size_t n = std::min(text.size(), array.size() - 1);
    std::copy_n(text.begin(), n, array.begin());
    std::fill(array.begin() + ptrdiff_t(n), array.end(), u'\0');
}

// ---- on a stream ----

uint8_t ReadU8(TStream& s) {
    return ReadAs<uint8_t>(s);
}
int8_t ReadI8(TStream& s) {
    return ReadAs<int8_t>(s);
}
uint16_t ReadU16(TStream& s) {
    return ReadAs<uint16_t>(s);
}
int16_t ReadI16(TStream& s) {
    return ReadAs<int16_t>(s);
}
uint32_t ReadU32(TStream& s) {
    return ReadAs<uint32_t>(s);
}
int32_t ReadI32(TStream& s) {
    return ReadAs<int32_t>(s);
}
uint64_t ReadU64(TStream& s) {
    return ReadAs<uint64_t>(s);
}
int64_t ReadI64(TStream& s) {
    return ReadAs<int64_t>(s);
}
float ReadF32(TStream& s) {
    return ReadAs<float>(s);
}
double ReadF64(TStream& s) {
    return ReadAs<double>(s);
}

void WriteU8(TStream& s, uint8_t v) {
    WriteAs(s, v);
}
void WriteI8(TStream& s, int8_t v) {
    WriteAs(s, v);
}
void WriteU16(TStream& s, uint16_t v) {
    WriteAs(s, v);
}
void WriteI16(TStream& s, int16_t v) {
    WriteAs(s, v);
}
void WriteU32(TStream& s, uint32_t v) {
    WriteAs(s, v);
}
void WriteI32(TStream& s, int32_t v) {
    WriteAs(s, v);
}
void WriteU64(TStream& s, uint64_t v) {
    WriteAs(s, v);
}
void WriteI64(TStream& s, int64_t v) {
    WriteAs(s, v);
}
void WriteF32(TStream& s, float v) {
    WriteAs(s, v);
}
void WriteF64(TStream& s, double v) {
    WriteAs(s, v);
}

bool TryReadU16(TStream& s, uint16_t& v) {
    return TryReadAs(s, v);
}
bool TryReadU32(TStream& s, uint32_t& v) {
    return TryReadAs(s, v);
}
bool TryReadI32(TStream& s, int32_t& v) {
    return TryReadAs(s, v);
}
bool TryReadI64(TStream& s, int64_t& v) {
    return TryReadAs(s, v);
}
bool TryReadF32(TStream& s, float& v) {
    return TryReadAs(s, v);
}

bool TryWriteBytes(TStream& s, std::string_view bytes) {
    return s.Write(bytes.data(), int64_t(bytes.size())) == int64_t(bytes.size());
}

int64_t BytesLeft(TStream& s) {
    try {
        // The max with 0 makes a position past the end report 0 rather than a negative value,
        // which would read as "cannot tell". An EStreamError from Size or Position means the
        // stream cannot tell, hence -1.
        return std::max<int64_t>(0, s.Size() - s.Position());
    } catch (const EStreamError&) {
        return -1;
    }
}

void ThrowReadError(const char* what) {
    throw EReadError(std::string("file read error : ") + what);
}

int64_t ReadCount(TStream& s, int width, const char* what) {
    // Only these three widths are decoded below, so any other width is a caller error and is
    // reported as std::invalid_argument, not as a read error.
    if (width != 1 && width != 2 && width != 4)
        throw std::invalid_argument("ReadCount: a count is 1, 2 or 4 bytes wide");
    const std::string bytes = ReadChecked(s, width, what);
    switch (width) {
    case 1:
        return uint8_t(bytes[0]);
    case 2:
        return DecodeU16(bytes.data());
    default:
        // The 4-byte count is read as signed, so the bytes FF FF FF FF give -1, which the counted
        // readers reject as below 0.
        return int32_t(DecodeU32(bytes.data()));
    }
}

std::string ReadExactBytes(TStream& s, int64_t n, const char* what) {
    return ReadChecked(s, n, what);
}

std::u16string ReadExactUtf16(TStream& s, int64_t n, const char* what) {
    // Capping n at INT64_MAX / 2 keeps 2 * n from overflowing before ReadChecked sees it.
    if (n < 0 || n > INT64_MAX / 2)
        ThrowReadError(what);
    return DecodeUtf16(ReadChecked(s, 2 * n, what));
}

std::string ReadCounted8(TStream& s, int64_t limit, const char* what) {
    const int64_t n = ReadCount(s, 4, what);
    // The limit is checked before ReadExactBytes, so an oversized count fails without allocating;
    // ReadChecked then checks the count against the bytes the stream holds.
    if (n < 0 || n > limit)
        ThrowReadError(what);
    return ReadExactBytes(s, n, what);
}

std::u16string ReadCountedUtf16(TStream& s, int64_t limit, const char* what) {
    const int64_t n = ReadCount(s, 4, what);
    if (n < 0 || n > limit)
        ThrowReadError(what);
    return ReadExactUtf16(s, n, what);
}

} // namespace qm7::platform
