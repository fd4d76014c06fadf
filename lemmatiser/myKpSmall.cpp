/*
 * Holds the lemmatiser's yield hook, reading of UTF-16 text at any address, conversion between
 * 8-bit system-code-page text and UTF-16, cutting of texts to a size without splitting a
 * character, and upper-casing under a locale. AYieldProcessProc is global state: the exported
 * setter writes it, the slot destructor clears it, and MyYieldProcess reads it at each step of a
 * load or walk. TAnsiUpperCaser reads the system code page when it is built, so one made before a
 * code page change keeps upper-casing under the old page.
 */
#include "lemmatiser/myKpSmall.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace qm7::lemmatiser {

// A null code means there is no hook, and MyYieldProcess does nothing.
TYieldProcessProc AYieldProcessProc;

void MyYieldProcess() {
    if (AYieldProcessProc.code != nullptr)
        AYieldProcessProc.code(AYieldProcessProc.object);
}

char16_t WideUnitAt(const void* text, size_t i) {
    char16_t unit;
    // memcpy reads the unit without assuming the text is aligned to two bytes.
    std::memcpy(&unit, static_cast<const char*>(text) + 2 * i, sizeof unit);
    return unit;
}

size_t WideLength(const void* text) {
    size_t n = 0;
    // The text must end in a zero unit; nothing else bounds the scan.
    while (WideUnitAt(text, n) != 0)
        ++n;
    return n;
}

std::u16string WideTextOf(const void* text) {
    std::u16string result(WideLength(text), u'\0');
    std::memcpy(result.data(), text, result.size() * sizeof(char16_t));
    return result;
}

std::u16string AnsiToWide(std::string_view text) {
    return platform::AnsiToUnicode(text, platform::SystemCodePage());
}

std::string WideToAnsi(std::u16string_view text) {
    return platform::UnicodeToAnsi(text, platform::SystemCodePage());
}

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The table of upper-case bytes of a single-byte code page under a locale.
std::array<char, 256> UpperCaseTable(uint32_t code_page, uint32_t lcid) {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        // Each byte maps to itself unless every check below passes: it decodes to one character
        // that is not a replacement or a surrogate half, its upper case is another character
        // within one unit, and the page holds that upper case as a single byte.
        table[size_t(b)] = byte;
        const std::u16string wide = platform::AnsiToUnicode(std::string_view(&byte, 1), code_page);
        if (wide.size() != 1 || wide[0] == 0xFFFD || IsHighSurrogate(wide[0]) ||
            IsLowSurrogate(wide[0]))
            continue;
        const char32_t upper = platform::UpperChar(wide[0], lcid);
        // A table entry holds one byte, so an upper case outside the first 65536 code points is
        // dropped.
        if (upper == wide[0] || upper > 0xFFFF)
            continue;
        bool all_mapped = true;
        const std::string back =
            platform::UnicodeToAnsi(std::u16string(1, char16_t(upper)), code_page, all_mapped);
        if (all_mapped && back.size() == 1)
            table[size_t(b)] = back[0];
    }
    return table;
}

} // namespace

std::u16string_view WideCut(std::u16string_view s, size_t max_units) {
    if (s.size() <= max_units)
        return s;
    size_t n = max_units;
    // Keeps a pair whole: with max_units 3 and s two letters then a pair, s[2] is high and s[3]
    // low, so 2 units come back.
    if (n > 0 && IsHighSurrogate(s[n - 1]) && IsLowSurrogate(s[n]))
        --n;
    return s.substr(0, n);
}

std::string WideToAnsiCut(std::u16string_view s, size_t max_bytes) {
    std::string whole = WideToAnsi(s);
    // The common case costs one conversion; the slow path below runs only on overflow.
    if (whole.size() <= max_bytes)
        return whole;
    // Too long: convert one character at a time and stop before the first
    // one that would not fit whole.
    std::string result;
    size_t i = 0;
    while (i < s.size()) {
        size_t n = 1;
        if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1]))
            n = 2;
        const std::string one = WideToAnsi(s.substr(i, n));
        // Stops at the first character that does not fit, so a double-byte character is never
        // split.
        if (result.size() + one.size() > max_bytes)
            break;
        result += one;
        i += n;
    }
    return result;
}

void UpperCaseWideInPlace(std::u16string& text, uint32_t lcid) {
    std::u16string upper = platform::UpperCase(text, lcid);
    // When upper-casing would change the length, the text stays as it was, so positions into it
    // stay the same.
    if (upper.size() == text.size())
        text = std::move(upper);
}

void UpperCaseAnsiInPlace(std::string& text, uint32_t lcid) {
    // Builds a fresh table on every call; TAnsiUpperCaser reuses one for many texts.
    const TAnsiUpperCaser upper_case(lcid);
    upper_case(text);
}

TAnsiUpperCaser::TAnsiUpperCaser(uint32_t lcid)
    : lcid_(lcid), code_page_(platform::SystemCodePage()),
      single_byte_(platform::IsSingleByteCodePage(code_page_)) {
    if (single_byte_)
        table_ = UpperCaseTable(code_page_, lcid_);
}

void TAnsiUpperCaser::operator()(std::string& text) const {
    if (single_byte_) {
        // The cast keeps bytes above 0x7F from indexing with a negative value.
        for (char& c : text)
            c = table_[static_cast<unsigned char>(c)];
        return;
    }
    // A double-byte code page: the whole text goes through UTF-16, as long as
    // it survives the round trip unchanged (else it is left as it is). A
    // character whose upper case the code page cannot hold stays as it is.
    std::u16string wide = platform::AnsiToUnicode(text, code_page_);
    bool all_mapped = true;
    // A text that does not survive the round trip, or holds bytes the page cannot map, is left
    // untouched.
    if (platform::UnicodeToAnsi(wide, code_page_, all_mapped) != text || !all_mapped)
        return;
    // Remembers each unit's result within this call, so repeated characters are looked up once.
    std::unordered_map<char16_t, char16_t> known;
    for (char16_t& unit : wide) {
        if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
            continue;
        auto found = known.find(unit);
        if (found == known.end()) {
            char16_t upper = unit;
            const char32_t mapped = platform::UpperChar(unit, lcid_);
            if (mapped != unit && mapped <= 0xFFFF) {
                bool fits = true;
                // The upper case is used only if the code page can hold it.
                platform::UnicodeToAnsi(std::u16string(1, char16_t(mapped)), code_page_, fits);
                if (fits)
                    upper = char16_t(mapped);
            }
            found = known.emplace(unit, upper).first;
        }
        unit = found->second;
    }
    text = platform::UnicodeToAnsi(wide, code_page_);
}

} // namespace qm7::lemmatiser
