/*
 * Makes heap copies of zero-terminated strings through one NewCopy routine that always appends a
 * terminator, and offers small UTF-16 helpers. It expands the "{chr(n)}" and "#n" notations in
 * place, converts the 81-unit search-word field, and measures text through a replaceable procedure
 * pointer. That pointer starts as a procedure that always fails. A static object writes to the log
 * at unload when logging is on.
 */
#include "runtime1/scanning/myUnicodeNew.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "platform/numbers.h"
#include "runtime1/files/logging_utilities.h"

namespace qm7 {

namespace {

// The default measuring procedure: returning false makes GetTextExtentW give a zero size until the
// display layer installs its own.
bool NoExtent(TDeviceContext, const char16_t*, int32_t, TSize&) {
    return false;
}

struct TMyUnicodeNewUnloader {
    // Runs during static destruction of the module and writes to the log only when keeping_log is
    // set.
    ~TMyUnicodeNewUnloader() {
        if (keeping_log)
            AddToLogFile(u"quit myUnicodeNew, ");
    }
} unloader;

// The length of p, but at most n.
template <class T> size_t BoundedLength(const T* p, int64_t n) {
    size_t length = 0;
    // Stops at n or at the first zero; a null p or n of 0 or below gives 0, so the copy is an
    // empty string.
    if (p && n > 0)
        while (int64_t(length) < n && p[length] != 0)
            ++length;
    return length;
}

template <class T> T* NewCopy(const T* p, size_t length) {
    // Allocating length + 1 elements of sizeof(T) must not overflow, so a too-large length throws
    // bad_alloc rather than wrapping.
    if (length >= size_t(PTRDIFF_MAX) / sizeof(T))
        throw std::bad_alloc();
    T* copy = new T[length + 1];
    // A null p reaches here only with length 0, giving a one-element array holding the terminator.
    if (p)
        std::copy_n(p, length, copy);
    copy[length] = 0;
    return copy;
}

template <class T> T* NewCopy(const T* p) {
    return NewCopy(p, p ? std::char_traits<T>::length(p) : 0);
}

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Position of "{chr(" at or after from, ignoring case.
size_t FindChrOpening(const std::u16string& text, size_t from) {
    static constexpr std::u16string_view kOpening = u"{chr(";
    for (size_t i = from; i + kOpening.size() <= text.size(); ++i) {
        size_t k = 0;
        // Only the text side is lowered, and only A-Z, so "{CHR(" and "{Chr(" match the lowercase
        // pattern.
        while (k < kOpening.size() && AsciiLower(text[i + k]) == kOpening[k])
            ++k;
        if (k == kOpening.size())
            return i;
    }
    return std::u16string::npos;
}

char16_t CodeUnitOf(int32_t code) {
    // Keeps the low 16 bits: 65601 (0x10041) gives 0x0041, and -1 gives 0xFFFF.
    return char16_t(uint32_t(code) & 0xFFFF);
}

} // namespace

TTextExtentProc TextExtentProc = NoExtent;

char* MyNewPAnsichar(const char* p) {
    return NewCopy(p);
}

char16_t* MyNewPChar(const char16_t* p) {
    return NewCopy(p);
}

char* CheckedNewLenPAnsichar(const char* p, int64_t n) {
    return NewCopy(p, BoundedLength(p, n));
}

char16_t* CheckedNewLenPchar(const char16_t* p, int64_t n) {
    return NewCopy(p, BoundedLength(p, n));
}

void DeletePAnsichar(char* p) {
    delete[] p;
}

void DeletePWideChar(char16_t* p) {
    delete[] p;
}

int64_t StrScanIndex(std::u16string_view text, char16_t c, int64_t from) {
    // For text "abc", c 'c' and from 2, the search starts at index 1, finds index 2 and returns 3.
    if (from < 1)
        from = 1;
    if (uint64_t(from) > text.size())
        return 0;
    const size_t at = text.find(c, size_t(from - 1));
    return at == std::u16string_view::npos ? 0 : int64_t(at) + 1;
}

std::u16string ExpandTabbedWideString(std::u16string_view text, int64_t n) {
    // A negative n gives no spaces, so tabs are then simply dropped.
    const std::u16string spaces(size_t(std::max<int64_t>(n, 0)), u' ');
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        if (c == u'\t')
            out += spaces;
        else
            out += c;
    }
    return out;
}

void FillWChar(char16_t* buffer, int64_t byte_count, char16_t c) {
    // An odd byte count drops the last byte: 5 bytes fill 2 units.
    if (buffer && byte_count >= 2)
        std::fill_n(buffer, byte_count / 2, c);
}

bool IsHashSymbol(char16_t c) {
    return c == 0x001B;
}

bool IsHashOrBrace(char16_t c) {
    return c == u'#' || c == u'{';
}

int32_t MyFormatValidNumberStr(std::u16string& text) {
    int32_t result = -1;
    static constexpr size_t kOpeningLength = 5; // "{CHR("
    size_t from = 0;
    for (;;) {
        const size_t open = FindChrOpening(text, from);
        if (open == std::u16string::npos)
            break;
        const size_t close = text.find(u")}", open + kOpeningLength);
        // Without a ")}" after this opening, no later opening can close either, so the pass ends.
        if (close == std::u16string::npos)
            break;
        int32_t code = 0;
        const std::u16string_view digits =
            std::u16string_view(text).substr(open + kOpeningLength, close - open - kOpeningLength);
        if (!platform::TryParseDecimalInt32(digits, code)) {
            // Moving past this opening leaves the unconverted notation in the text and searches on
            // after it.
            from = open + 1;
            continue;
        }
        // "{chr(65)}" shrinks to the one unit 'A'; resuming at open + 1 keeps the produced unit
        // from being read as a new opening.
        text.replace(open, close + 2 - open, 1, CodeUnitOf(code));
        result = int32_t(CodeUnitOf(code));
        from = open + 1;
    }
    // This pass runs after the "{chr(n)}" pass, so "{chr(35)}12" first becomes "#12" and then the
    // unit with code 12.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'#')
            continue;
        size_t end = i + 1;
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        int32_t code = 0;
        // A "#" with no digits after it stays unchanged.
        if (end == i + 1 || !platform::TryParseDecimalInt32(
                                std::u16string_view(text).substr(i + 1, end - i - 1), code))
            continue;
        text.replace(i, end - i, 1, CodeUnitOf(code));
        result = int32_t(CodeUnitOf(code));
    }
    return result;
}

search_word_type32 StringToSearch_word_type32(std::u16string_view text) {
    search_word_type32 field{};
    // At most 80 units are copied, so the last element always stays zero and the field remains
    // terminated.
    std::copy_n(text.begin(), std::min<size_t>(text.size(), field.size() - 1), field.begin());
    return field;
}

std::u16string Search_word_type32ToString(const search_word_type32& field) {
    const auto end = std::find(field.begin(), field.end(), u'\0');
    return std::u16string(field.begin(), end);
}

TSize GetTextExtentW(TDeviceContext dc, std::u16string_view text, int32_t n) {
    // n is then clamped to the text length: n 10 on "abc" measures 3 units.
    if (n <= 0 || text.empty() || !TextExtentProc)
        return {};
    n = int32_t(std::min<size_t>(size_t(n), text.size()));
    TSize size;
    return TextExtentProc(dc, text.data(), n, size) ? size : TSize{};
}

} // namespace qm7
