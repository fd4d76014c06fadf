// Conversion between UTF-16 and the 8-bit Windows code pages through ICU
// converters. A character that the code page cannot hold becomes "?": ICU's
// own substitute (0x1A) is never produced.
//
// The functions convert a whole text at once and may be called from any
// thread. TAnsiDecoder and TAnsiEncoder convert a text that comes in pieces,
// giving exactly what the functions give for the pieces joined; each object
// belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace qm7::platform {

// Bytes in the code page to UTF-16. An unsupported code page converts as
// Windows-1252. A byte with no mapping becomes U+FFFD.
QM7_EXPORT std::u16string AnsiToUnicode(std::string_view bytes, uint32_t code_page);
// UTF-16 to bytes in the code page; unmappable characters become "?".
QM7_EXPORT std::string UnicodeToAnsi(std::u16string_view text, uint32_t code_page);
// As above, and says whether every character had a mapping.
QM7_EXPORT std::string UnicodeToAnsi(std::u16string_view text, uint32_t code_page,
                                     bool& all_mapped);

// Both through the system code page of the settings.
QM7_EXPORT std::u16string SystemAnsiToUnicode(std::string_view bytes);
QM7_EXPORT std::string SystemUnicodeToAnsi(std::u16string_view text);

// True for a code page with one byte per character (every supported page
// but 932, 936, 949 and 950).
QM7_EXPORT bool IsSingleByteCodePage(uint32_t code_page);

// The name of the ICU converter that a code page converts through (that of
// Windows-1252 for an unsupported page).
QM7_EXPORT const char* IcuConverterName(uint32_t code_page);

// Bytes in a code page to UTF-16, piece by piece: a character whose bytes are
// cut between two pieces is read whole, and the pieces together read as
// AnsiToUnicode reads them joined.
class QM7_EXPORT TAnsiDecoder {
public:
    explicit TAnsiDecoder(uint32_t code_page);
    ~TAnsiDecoder();
    TAnsiDecoder(const TAnsiDecoder&) = delete;
    TAnsiDecoder& operator=(const TAnsiDecoder&) = delete;

    // Appends the UTF-16 of the next piece. With last, the piece ends the
    // text, and bytes that were left unfinished read as AnsiToUnicode reads
    // them at the end of a text.
    void Decode(std::string_view bytes, bool last, std::u16string& out);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

// UTF-16 to bytes in a code page, piece by piece: a surrogate pair cut
// between two pieces is converted whole, and the pieces together give what
// UnicodeToAnsi gives for them joined.
class QM7_EXPORT TAnsiEncoder {
public:
    explicit TAnsiEncoder(uint32_t code_page);
    ~TAnsiEncoder();
    TAnsiEncoder(const TAnsiEncoder&) = delete;
    TAnsiEncoder& operator=(const TAnsiEncoder&) = delete;

    // Appends the bytes of the next piece (last: it ends the text). Sets
    // all_mapped to false when a character of the piece had no mapping; it
    // is left alone otherwise.
    void Encode(std::u16string_view text, bool last, std::string& out, bool& all_mapped);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

} // namespace qm7::platform
