// UTF-16 text helpers with the semantics the libraries expect of their
// string type: 1-based positions, trimming of control characters and spaces,
// case mapping by code point, and UTF-8 conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm7::platform {

// 1-based position of the first occurrence of needle in haystack at or after
// the 1-based position from, or 0 when there is none. An empty needle is
// never found.
QM7_EXPORT size_t Pos(std::u16string_view needle, std::u16string_view haystack, size_t from = 1);

// Remove characters at or below U+0020 from both ends, the start or the end.
QM7_EXPORT std::u16string Trim(std::u16string_view s);
QM7_EXPORT std::u16string TrimLeft(std::u16string_view s);
QM7_EXPORT std::u16string TrimRight(std::u16string_view s);

// Compared with only A-Z and a-z taken as the same letter: the way
// identifiers and property names are matched.
QM7_EXPORT bool SameAsciiText(std::u16string_view a, std::u16string_view b);

// Case mapping by code point: ICU's simple mapping, so the length never
// changes. With a Turkish or Azeri locale identifier, i and I map to the
// dotted and dotless forms of those languages.
QM7_EXPORT char32_t UpperChar(char32_t c, uint32_t lcid = 0x0409);
QM7_EXPORT char32_t LowerChar(char32_t c, uint32_t lcid = 0x0409);
QM7_EXPORT std::u16string UpperCase(std::u16string_view s, uint32_t lcid = 0x0409);
QM7_EXPORT std::u16string LowerCase(std::u16string_view s, uint32_t lcid = 0x0409);
// Upper and lower case under the user locale of the settings.
QM7_EXPORT std::u16string AnsiUpperCase(std::u16string_view s);
QM7_EXPORT std::u16string AnsiLowerCase(std::u16string_view s);

// Unicode's simple default case folding of one code point.
QM7_EXPORT char32_t FoldCase(char32_t c);
// The code point at s[i], a well-formed surrogate pair read as one, a lone
// surrogate as itself; i moves past it. i must be below s.size().
QM7_EXPORT char32_t NextCodePoint(std::u16string_view s, size_t& i);

// The text in Unicode normal form C (canonical composition); the text as it
// is when ICU cannot normalise it (a lone surrogate stays as it is).
QM7_EXPORT std::u16string NormalizedNFC(std::u16string_view s);

// Appends the code point as one unit or a surrogate pair.
QM7_EXPORT void AppendCodePoint(std::u16string& out, char32_t c);

// UTF-8 conversions. A lone surrogate survives the round trip: it is written
// as its three-byte (generalised UTF-8) form and read back as itself. Invalid
// bytes read as U+FFFD.
QM7_EXPORT std::string Utf16ToUtf8(std::u16string_view s);
QM7_EXPORT std::u16string Utf8ToUtf16(std::string_view s);
// True when the bytes are strictly valid UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
QM7_EXPORT bool IsValidUtf8(std::string_view s);

// Widens the run of ASCII bytes at p into d, sixteen at a time while
// sixteen are left, moving both past what was widened; stops before the
// first byte of 0x80 or above, or with fewer than sixteen left (the caller
// takes the rest one at a time). d needs room for as many units as there
// are bytes left: up to sixteen units may be stored past the ones counted.
inline void WidenAsciiRun(const uint8_t*& p, const uint8_t* end, char16_t*& d) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(v, zero));
        if (const int high = _mm_movemask_epi8(v); high != 0) {
            const int ascii = __builtin_ctz(unsigned(high));
            p += ascii;
            d += ascii;
            return;
        }
        p += 16;
        d += 16;
    }
#else
    (void)p, (void)end, (void)d;
#endif
}

} // namespace qm7::platform
