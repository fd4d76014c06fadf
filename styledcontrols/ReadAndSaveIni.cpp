#include "styledcontrols/ReadAndSaveIni.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/colourident.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "runtime1/files/logging_utilities.h"

namespace qm7 {

bool MEMINI_include_Listboxes = false;
bool MEMINI_include_checklistbox_checkeds = false;
bool MEMINI_include_Memos = false;

const std::array<std::u16string_view, 4> kFormIniHeader{
    u"Automatically generated file. CAREFUL!!!",
    u"A program from Tarnwick created this settings file.",
    u"; Delete it if you want.",
    u"; Modify it at your own risk!",
};

namespace {

std::u16string Decimal(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// A number of one to three decimal digits, 0 to 255.
bool ByteNumber(std::u16string_view text, int32_t& value) {
    if (text.empty() || text.size() > 3)
        return false;
    value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return value <= 255;
}

} // namespace

TColor ColourFromIniText(std::u16string_view text, TColor def) {
    if (text.find(u'.') == std::u16string_view::npos) {
        if (!text.empty() && text.front() == u'#')
            text.remove_prefix(1);
        int32_t colour = def;
        return platform::TryStringToColor(text, colour) ? colour : def;
    }
    int32_t rgb[3] = {};
    size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t dot = k < 2 ? text.find(u'.', start) : text.size();
        if (dot == std::u16string_view::npos ||
            !ByteNumber(text.substr(start, dot - start), rgb[k]))
            return def;
        start = dot + 1;
    }
    return rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
}

TMyIniFile::TMyIniFile(const std::filesystem::path& name) : TMemIniFile(name) {
    SetEncoding(platform::teUtf16LE);
    SetPreamble({kFormIniHeader.begin(), kFormIniHeader.end()});
}

void TMyIniFile::WriteString(std::u16string_view section, std::u16string_view ident,
                             std::u16string_view value) {
    if (value.find_first_of(u"\r\n") == std::u16string_view::npos) {
        TMemIniFile::WriteString(section, ident, value);
        return;
    }
    std::u16string clean(value);
    std::erase_if(clean, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    if (keeping_log)
        AddToLogFile(u"line breaks dropped from the value of [" + std::u16string(section) + u"] " +
                     std::u16string(ident));
    TMemIniFile::WriteString(section, ident, clean);
}

double TMyIniFile::ReadFloat(std::u16string_view section, std::u16string_view ident,
                             double def) const {
    const std::u16string text = platform::Trim(ReadString(section, ident, u""));
    std::string ascii;
    for (const char16_t c : text) {
        if (c > 0x7F)
            return def;
        ascii.push_back(c == u',' ? '.' : char(c));
    }
    if (ascii.empty())
        return def;
    double value = 0;
    const char* first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return def;
    return value;
}

void TMyIniFile::WriteMultiString(std::u16string_view section, const platform::TStringList& lines,
                                  int max_to_write) {
    EraseSection(section);
    const int count = std::min(max_to_write, lines.Count());
    for (int n = 0; n < count; ++n)
        WriteOneString(section, lines.Strings(n), lines.Integers(n) != 0, n);
}

void TMyIniFile::WriteOneString(std::u16string_view section, std::u16string_view s, bool checked,
                                int n) {
    const bool as_checked = MEMINI_include_checklistbox_checkeds && checked;
    WriteString(section, (as_checked ? u"[c" : u"[v") + Decimal(n) + u"]", s);
}

void TMyIniFile::ReadMultiString(std::u16string_view section, platform::TStringList& lines) const {
    ReadSectionValues(section, lines);
    if (lines.Count() > 0) {
        const std::u16string& last = lines.Strings(lines.Count() - 1);
        int32_t ignored = 0;
        if (last.starts_with(u"i=") &&
            platform::TryParseInt32(std::u16string_view(last).substr(2), ignored))
            lines.Delete(lines.Count() - 1);
    }
    for (int n = 0; n < lines.Count(); ++n) {
        const std::u16string line = lines.Strings(n);
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        const bool checked =
            MEMINI_include_checklistbox_checkeds &&
            std::u16string_view(line).substr(0, eq).find(u"[c") != std::u16string_view::npos;
        lines.SetString(n, line.substr(eq + 1));
        if (checked)
            lines.SetInteger(n, 1);
    }
}

void TMyIniFile::WriteColor(std::u16string_view section, std::u16string_view ident, TColor colour) {
    WriteString(section, ident, platform::ColorToString(colour));
}

TColor TMyIniFile::ReadColor(std::u16string_view section, std::u16string_view ident,
                             TColor def) const {
    const std::u16string text = ReadString(section, ident, platform::ColorToString(def));
    return ColourFromIniText(text, def);
}

} // namespace qm7
