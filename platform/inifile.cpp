/*
 * Parses ini text into an ordered vector of sections, each an ordered vector of entries, and
 * writes it back out; every lookup is a linear scan compared by ICU case folding. Load reads the
 * file's bytes, decodes them with DecodeText, keeps the encoding found for UpdateFile and hands
 * the text to SetText. UpdateFile builds the text with Text, encodes it in the kept encoding and
 * writes it through AtomicWriteFile. The typed reads and writes all go through ReadString and
 * WriteString, turning numbers into and out of ASCII text. The preamble is never parsed; it is
 * only set by callers and written out.
 */
#include "platform/inifile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "platform/numbers.h"
#include "platform/stream.h"
#include "platform/text.h"

namespace qm7::platform {

namespace {

// Compares under full case folding; an ICU failure status counts as a difference.
bool SameText(std::u16string_view a, std::u16string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    return u_strCaseCompare(reinterpret_cast<const UChar*>(a.data()), int32_t(a.size()),
                            reinterpret_cast<const UChar*>(b.data()), int32_t(b.size()),
                            U_FOLD_CASE_DEFAULT, &status) == 0 &&
           U_SUCCESS(status);
}

// The lines of a text, split at CR LF, LF or CR.
std::vector<std::u16string_view> LinesOf(std::u16string_view text) {
    // CR LF is one break. A last line without a break is kept, but a trailing break adds no empty
    // line: "a\r\nb\rc\n" gives "a", "b", "c".
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// ASCII text of a value, or empty when it holds anything else.
std::string AsciiOf(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const char16_t c : s) {
        // Any non-ASCII character empties the whole result, so FloatOfText falls back to its
        // default instead of parsing a prefix.
        if (c > 0x7F)
            return {};
        out.push_back(char(c));
    }
    return out;
}

// "[name]", but not a key line such as "[v3]=abc]", whose first "]" is
// followed by "=".
bool IsSectionLine(std::u16string_view line) {
    if (line.size() < 2 || line.front() != u'[' || line.back() != u']')
        return false;
    // The line ends with ']', so a ']' is always found. "[v3]=abc]": close = 3 and line[4] is '=',
    // so it is a key line; "[a]b]" is a section named "a]b".
    const size_t close = line.find(u']');
    return close + 1 == line.size() || line[close + 1] != u'=';
}

std::u16string AsciiToUtf16(std::string_view s) {
    // Widens each byte as it is, which holds only for ASCII, as std::to_string and std::to_chars
    // produce.
    return std::u16string(s.begin(), s.end());
}

} // namespace

TMemIniFile::TMemIniFile(const std::filesystem::path& file_name) : file_name_(file_name) {
    Load();
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Load() {
    sections_.clear();
    std::error_code ec;
    // For a missing or non-regular file the sections stay empty and encoding_ keeps its current
    // value.
    if (file_name_.empty() || !std::filesystem::is_regular_file(file_name_, ec))
        return;
    TMemoryStream stream;
    try {
        stream.LoadFromFile(file_name_);
    } catch (const EStreamError&) {
        return;
    }
    TTextEncoding found = teUtf16LE;
    const std::u16string text = DecodeText(stream.Bytes(), &found);
    // encoding_ is only replaced once the file's bytes have been read.
    encoding_ = found;
    SetText(text);
}

void TMemIniFile::SetText(std::u16string_view text) {
    sections_.clear();
    TSection* current = nullptr;
    // current stays null until the first section line, so the lines before it are dropped. A
    // repeated section header merges into the first section through AddSection; repeated keys are
    // all kept, and lookups find the first.
    for (const std::u16string_view raw : LinesOf(text)) {
        const std::u16string line = Trim(raw);
        if (line.empty() || line[0] == u';')
            continue;
        if (IsSectionLine(line)) {
            // The brackets are stripped but the name is not trimmed: "[ a ]" gives " a ".
            current = &AddSection(std::u16string_view(line).substr(1, line.size() - 2));
            continue;
        }
        if (!current)
            continue;
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos) {
            // A line without "=" is kept whole as a key with no value, and Text writes it back
            // without "=".
            current->entries.push_back({line, {}, false});
            continue;
        }
        // The line is already trimmed, so only the sides of "=" need it: "a = b" gives key "a" and
        // value "b".
        current->entries.push_back({TrimRight(std::u16string_view(line).substr(0, eq)),
                                    TrimLeft(std::u16string_view(line).substr(eq + 1)), true});
    }
}

std::u16string TMemIniFile::Text() const {
    std::u16string text;
    for (const std::u16string& line : preamble_)
        text += line + u"\r\n";
    // The empty line after the preamble is written only when there is a preamble.
    if (!preamble_.empty())
        text += u"\r\n";
    for (const TSection& section : sections_) {
        text += u"[" + section.name + u"]\r\n";
        for (const TEntry& entry : section.entries) {
            text += entry.key;
            if (entry.has_value) {
                text += u'=';
                text += entry.value;
            }
            text += u"\r\n";
        }
        text += u"\r\n";
    }
    return text;
}

const TMemIniFile::TSection* TMemIniFile::FindSection(std::u16string_view name) const {
    for (const TSection& section : sections_)
        if (SameText(section.name, name))
            return &section;
    return nullptr;
}

TMemIniFile::TSection* TMemIniFile::FindSection(std::u16string_view name) {
    // The non-const overload reuses the const scan; casting const away is sound because *this is
    // non-const here.
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

TMemIniFile::TSection& TMemIniFile::AddSection(std::u16string_view name) {
    // A case-insensitive match is returned, keeping the spelling it was first given.
    if (TSection* found = FindSection(name))
        return *found;
    sections_.push_back({std::u16string(name), {}});
    return sections_.back();
}

const TMemIniFile::TEntry* TMemIniFile::FindEntry(const TSection& section,
                                                  std::u16string_view key) {
    for (const TEntry& entry : section.entries)
        if (SameText(entry.key, key))
            return &entry;
    return nullptr;
}

std::u16string TMemIniFile::ReadString(std::u16string_view section, std::u16string_view ident,
                                       std::u16string_view def) const {
    const TSection* s = FindSection(section);
    const TEntry* e = s ? FindEntry(*s, ident) : nullptr;
    // An entry without "=" has an empty value, so it yields "" rather than def.
    return e ? e->value : std::u16string(def);
}

void TMemIniFile::WriteString(std::u16string_view section, std::u16string_view ident,
                              std::u16string_view value) {
    TSection& s = AddSection(section);
    // Only the first matching entry changes; it keeps its key's spelling, and a line that had no
    // "=" gains one.
    if (auto* e = const_cast<TEntry*>(FindEntry(s, ident))) {
        e->value = value;
        e->has_value = true;
        return;
    }
    s.entries.push_back({std::u16string(ident), std::u16string(value), true});
}

int32_t TMemIniFile::ReadInteger(std::u16string_view section, std::u16string_view ident,
                                 int32_t def) const {
    int32_t value = 0;
    // A missing key reads as "", which the parse is left to reject.
    return TryParseInt32(Trim(ReadString(section, ident, u"")), value) ? value : def;
}

void TMemIniFile::WriteInteger(std::u16string_view section, std::u16string_view ident,
                               int32_t value) {
    WriteString(section, ident, AsciiToUtf16(std::to_string(value)));
}

bool TMemIniFile::ReadBool(std::u16string_view section, std::u16string_view ident, bool def) const {
    // Goes through ReadInteger, so text such as "true" gives def.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(std::u16string_view section, std::u16string_view ident, bool value) {
    WriteString(section, ident, value ? u"1" : u"0");
}

double TMemIniFile::ReadFloat(std::u16string_view section, std::u16string_view ident,
                              double def) const {
    return FloatOfText(Trim(ReadString(section, ident, u"")), def);
}

double TMemIniFile::FloatOfText(std::u16string_view text, double def) {
    const std::string s = AsciiOf(text);
    if (s.empty())
        return def;
    double value = 0;
    // std::from_chars rejects a leading '+', so it is skipped; e.g. "+2.5" gives 2.5, while "+"
    // alone leaves nothing to parse and gives def.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    // The whole text must be consumed ("2.5x" gives def); "inf" and "nan", which from_chars
    // accepts, are turned away by isfinite.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return def;
    return value;
}

void TMemIniFile::WriteFloat(std::u16string_view section, std::u16string_view ident, double value) {
    char buffer[64];
    // std::to_chars writes the shortest text that reads back as the same double, e.g. 0.1 as
    // "0.1"; a failure writes "0".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    WriteString(section, ident,
                ec == std::errc() ? AsciiToUtf16(std::string_view(buffer, size_t(end - buffer)))
                                  : u"0");
}

bool TMemIniFile::SectionExists(std::u16string_view section) const {
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(std::u16string_view section, std::u16string_view ident) const {
    const TSection* s = FindSection(section);
    return s && FindEntry(*s, ident);
}

void TMemIniFile::ReadSection(std::u16string_view section, TStringList& keys) const {
    keys.Clear();
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->entries)
            keys.Add(e.key);
}

void TMemIniFile::ReadSections(TStringList& sections) const {
    sections.Clear();
    for (const TSection& s : sections_)
        sections.Add(s.name);
}

void TMemIniFile::ReadSectionValues(std::u16string_view section, TStringList& values) const {
    values.Clear();
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->entries)
            values.Add(e.has_value ? e.key + u"=" + e.value : e.key);
}

void TMemIniFile::EraseSection(std::u16string_view section) {
    // Every section whose name matches is removed.
    std::erase_if(sections_, [&](const TSection& s) { return SameText(s.name, section); });
}

void TMemIniFile::DeleteKey(std::u16string_view section, std::u16string_view ident) {
    if (TSection* s = FindSection(section))
        std::erase_if(s->entries, [&](const TEntry& e) { return SameText(e.key, ident); });
}

void TMemIniFile::Clear() {
    sections_.clear();
}

void TMemIniFile::UpdateFile() const {
    std::string error;
    if (!AtomicWriteFile(file_name_, EncodeText(Text(), encoding_), &error))
        throw EStreamError("cannot write the ini file " + file_name_.string() + ": " + error);
}

void TMemIniFile::Rename(const std::filesystem::path& file_name, bool reload) {
    // Without reload the sections in memory are kept, and the next UpdateFile writes them to the
    // new name.
    file_name_ = file_name;
    if (reload)
        Load();
}

} // namespace qm7::platform
