/*
 * Scans help-map lines for one whose number after "=" equals the wanted number, and returns the
 * leading word of that line. The file form loads the lines and then uses the list form.
 */
#include "runtime2/headings/help_file_includes.h"

#include "platform/text.h"

namespace qm7 {

namespace {

// The number after the first "=" of a line; false when there is none that
// fits in 32 bits.
bool NumberAfterEquals(std::u16string_view line, int64_t& value) {
    size_t at = line.find(u'=');
    if (at == std::u16string_view::npos)
        return false;
    ++at;
    while (at < line.size() && line[at] == u' ')
        ++at;
    value = 0;
    size_t digits = 0;
    for (; at < line.size() && line[at] >= u'0' && line[at] <= u'9'; ++at, ++digits) {
        value = value * 10 + (line[at] - u'0');
        // The check runs after every digit, so a long run fails before int64 can overflow. For
        // example, "=9999999999" fails at its tenth digit.
        if (value > INT32_MAX)
            return false;
    }
    return digits > 0;
}

} // namespace

std::u16string NameFromNumber(int32_t number, const platform::TStringList& lines) {
    for (int i = 0; i < lines.Count(); ++i) {
        const std::u16string line = platform::Trim(lines.Strings(i));
        int64_t value = 0;
        // The comparison is made in 64 bits, so only an exact value match is accepted.
        if (!NumberAfterEquals(line, value) || value != number)
            continue;
        size_t end = 0;
        // The name stops at the first character at or below space, so "IDH_INDEX = 1234" gives
        // "IDH_INDEX".
        while (end < line.size() && line[end] > u' ')
            ++end;
        return line.substr(0, end);
    }
    return {};
}

std::u16string NameFromNumber(int32_t number, const std::filesystem::path& file) {
    platform::TStringList lines;
    lines.LoadFromFile(file);
    return NameFromNumber(number, lines);
}

} // namespace qm7
