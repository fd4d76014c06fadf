// Outside text through the string-list and clean-up routines: quoted fields,
// comma lists, custom sort orders, line-end clean-up, the quote-aware search
// of 8-bit buffers and the code-page conversions of every supported page.
// The first byte chooses the separator and counts; the rest is UTF-16 (two
// bytes a unit, so lone surrogates come too) and, for the 8-bit routines,
// the bytes themselves.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "platform/codepage.h"
#include "platform/settings.h"
#include "runtime1/strings/my_string_functions.h"

using namespace qm7;

namespace {

using qm7::fuzz::Fail;

// Runs outside text through string-list, line-end, quote-search and code-page routines, checking
// each result against properties the test can count for itself rather than against exact outputs.
// The first byte chooses, by its value mod 6, both the field separator and the character sought
// outside quotes, and by its high four bits minus 2 the line-end limit, from -2 to 13. The
// remaining bytes go unchanged to the 8-bit routines and, paired little-endian into UTF-16 units
// with an odd last byte dropped, to the others. Every code page listed is converted in both
// directions.
constexpr uint32_t kCodePages[] = {874,  932,  936,  949,  950,  1250, 1251,
                                   1252, 1253, 1254, 1255, 1256, 1257, 1258};

std::vector<std::u16string> Items(const platform::TStringList& list) {
    std::vector<std::u16string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Strings(i));
    return items;
}

// The field count may come back negative, so only its size is compared with the list; fields never
// hold a quotation mark or, unless it is the quote itself, the separator, and together are never
// longer than the text.
void CheckFields(char16_t separator, const std::u16string& text) {
    platform::TStringList list;
    const int32_t n = StringToStringList(separator, text, list);
    if ((n < 0 ? -n : n) != list.Count())
        Fail("field count and list disagree");
    size_t total = 0;
    for (const auto& field : Items(list)) {
        total += field.size();
        if (field.find(u'"') != std::u16string::npos)
            Fail("a quotation mark was copied");
        if (separator != u'"' && field.find(separator) != std::u16string::npos)
            Fail("a field holds the separator");
    }
    if (total > text.size())
        Fail("fields longer than the text");
}

void CheckCommaList(const std::u16string& text) {
    const auto list = CommaSeparatedStrings(text);
    const auto commas = size_t(std::count(text.begin(), text.end(), u','));
    // Commas bound the pieces: "a,,b" holds two commas, so at most three pieces.
    if (size_t(list->Count()) > commas + 1)
        Fail("more comma pieces than commas allow");
    for (const auto& item : Items(*list)) {
        if (item.find(u',') != std::u16string::npos)
            Fail("a comma piece holds a comma");
        if (!item.empty() && (item.front() <= u' ' || item.back() <= u' '))
            Fail("a comma piece is not trimmed");
    }
}

void CheckCustomOrder(const std::u16string& text) {
    // The first half of the units makes the sort order and the second half the lines; sorted
    // copies of both lists are compared, so the sort must only reorder lines.
    const size_t half = text.size() / 2;
    const auto prepared = CustomSortPreparedStringlist(text.substr(0, half));
    const auto lines = StringListFromString(std::u16string_view(text).substr(half));
    for (int i = 0; i < lines->Count(); ++i)
        if (NormalisedLineForCustomSort(lines->Strings(i), *prepared).size() !=
            lines->Strings(i).size())
            Fail("a sort key changed the line's length");
    const auto sorted = CustomLinesSorted(*lines, *prepared);
    auto before = Items(*lines), after = Items(*sorted);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before != after)
        Fail("custom sort lost or made lines");
}

void CheckLineEnds(int32_t n, const std::u16string& text) {
    const std::u16string once = StrippedMultipleLineEnds(text, n);
    if (once.size() > text.size())
        Fail("line-end clean-up grew the text");
    if (StrippedMultipleLineEnds(once, n) != once)
        Fail("line-end clean-up is not stable");
    // With n from -2 to 13, keep is twice the larger of n and 1: an n of 1 or less lets a run of
    // line ends starting with CR hold at most two units.
    const size_t keep = 2 * size_t(std::max(n, 1));
    for (size_t i = 0; i < once.size();) {
        size_t j = i;
        while (j < once.size() && (once[j] == u'\r' || once[j] == u'\n'))
            ++j;
        if (j > i && once[i] == u'\r' && j - i > keep)
            Fail("a run of line ends was left too long");
        // Moving on by at least one keeps the scan going where no run starts at i.
        i = std::max(j, i + 1);
    }

    int32_t count = 0;
    // The conversion stops at the first zero unit and count is the number of units it added:
    // "a\nb" becomes "a\r\nb" with count 1, so 3 + 1 = 4.
    const std::u16string windows = UnixStringToWindowsStringW(count, text);
    const size_t end = std::min(text.find(u'\0'), text.size());
    if (windows.size() != end + size_t(count))
        Fail("completed line ends miscounted");
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i] == u'\r' && (i + 1 == windows.size() || windows[i + 1] != u'\n'))
            Fail("a CR left without its LF");
        if (windows[i] == u'\n' && (i == 0 || windows[i - 1] != u'\r'))
            Fail("an LF left without its CR");
    }
    // Starting at -1 shows that a second conversion sets the count, which must be 0 for text
    // already in CR LF form.
    int32_t again = -1;
    if (UnixStringToWindowsStringW(again, windows) != windows || again != 0)
        Fail("Windows line ends changed again");
}

void CheckQuotes(std::string bytes, char c) {
    // The copy gains a closing zero; a found pointer must lie within the original bytes, match c,
    // and c may never be a quote character.
    bytes.push_back('\0');
    const char* found = FirstCharInBufferNotInQuotes(bytes.data(), c);
    if (found == nullptr)
        return;
    if (found < bytes.data() || found >= bytes.data() + bytes.size() - 1 || *found != c ||
        c == '"' || c == '\'')
        Fail("quote-aware search gave a wrong character");
}

void CheckCodePages(const std::string& bytes, const std::u16string& text) {
    for (const uint32_t cp : kCodePages) {
        const std::u16string wide = ConvertedToWideString(cp, bytes.data(), int64_t(bytes.size()));
        if (wide.size() > bytes.size())
            Fail("more units than bytes");
        // Zero units become spaces so c_str passes the whole text; a single-byte page may then
        // write at most one byte per unit, and the last call is only run, not checked.
        std::u16string zero_free = text;
        std::replace(zero_free.begin(), zero_free.end(), u'\0', u' ');
        const std::string narrow = ConvertedFromWideString(cp, zero_free.c_str());
        if (platform::IsSingleByteCodePage(cp) && narrow.size() > zero_free.size())
            Fail("a single-byte page wrote more bytes than units");
        (void)GetCopyOfWideSTringEncodedAsAnsi(zero_free, cp == 932 ? 0x0411 : 0x0409);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 8192)
        return 0;
    const uint8_t control = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);

    // One byte value chooses both the separator here and the sought character, so the two vary
    // together.
    static const char16_t separators[] = {u'\t', u',', u';', u'"', u' ', u'\r'};
    CheckFields(separators[control % 6], text);
    CheckCommaList(text);
    CheckCustomOrder(text);
    CheckLineEnds(int32_t(control >> 4) - 2, text);
    CheckQuotes(bytes, "=,;\"'a"[control % 6]);
    CheckCodePages(bytes, text);
    return 0;
}
