/*
 * Turns a typed search entry into parsed search-item records. SplitSWList cuts an entry into
 * alternatives. Parse_SWChunk translates each alternative's typed symbols into work-string codes,
 * with quoted literals held aside as placeholder codes meanwhile. Parsed_SearchWord then fills a
 * record with the flags, the trimmed search text, a context word if one was typed, and four case
 * copies. UnParsed_SearchWord fills the same record with no symbol translation.
 */
#include "runtime1/search/search_parsing.h"

#include <algorithm>

#include "platform/numbers.h"
#include "runtime1/core/Useful_Classes.h"
#include "runtime1/scanning/WinGenOk.h"
#include "runtime1/strings/my_string_functions.h"

namespace qm7 {

// ---- splitting ---------------------------------------------------------------

std::unique_ptr<platform::TStringList> SplitSWList(std::u16string& entry, bool split) {
    auto list = std::make_unique<platform::TStringList>();
    if (!split) {
        list->Add(entry);
        return list;
    }
    // A slash splits only between two characters, neither of them a quote, so one at the very
    // start or end stays. For "cat/dog" the slash at 3 adds "cat", leaves "dog" in entry and the
    // loop ends. The caller's entry is cut down in place.
    size_t i = 1;
    while (i + 1 < entry.size()) {
        if (entry[i] == u'/' && entry[i - 1] != u'"' && entry[i + 1] != u'"') {
            list->Add(entry.substr(0, i));
            entry.erase(0, i + 1);
            i = 1;
            continue;
        }
        ++i;
    }
    // When splitting, an empty remainder adds nothing, so an empty entry yields an empty list;
    // unsplit, it yields one empty string.
    if (!entry.empty())
        list->Add(entry);
    return list;
}

// ---- translation -----------------------------------------------------------------

bool DoMainParse_Translates(std::u16string& s) {
    // The single-character symbols become codes before the any-string symbol is replaced.
    Parse_Translate(s, u"^", sw_code_letter);
    Parse_Translate(s, u"#", sw_code_digits);
    Parse_Translate(s, u"*", sw_code_star);
    Parse_Translate(s, u"?", sw_code_any_char);
    bool changed = false;
    // The scan resumes one past the single code just written. The result is true only when an
    // any-string symbol was found, whatever the four calls above changed.
    for (size_t at = s.find(any_string_symbol_str); at != std::u16string::npos;
         at = s.find(any_string_symbol_str, at + 1)) {
        s.replace(at, any_string_symbol_str.size(), 1, sw_code_any_string);
        changed = true;
    }
    return changed;
}

// A slot counts only when its opening character is in s and its closing character is either 0 in
// the table or also in s. Then both become the markup codes.
bool ContainsPairedTagMarkup(const TIgnore_tag_type& ignore_tags, std::u16string& s) {
    bool paired = false;
    for (size_t slot = 0; slot < ignore_tags[0].size(); ++slot) {
        const char16_t opening = ignore_tags[0][slot];
        const char16_t closing = ignore_tags[1][slot];
        if (opening == 0 || s.find(opening) == std::u16string::npos)
            continue;
        // An opening character without its closing one is an ordinary
        // character of the search word.
        if (closing != 0 && s.find(closing) == std::u16string::npos)
            continue;
        std::replace(s.begin(), s.end(), opening, sw_code_markup_on);
        if (closing != 0)
            std::replace(s.begin(), s.end(), closing, sw_code_markup_off);
        paired = true;
    }
    return paired;
}

namespace {

// Any-word symbols: every asterisk standing between two spaces.
void TranslateAnyWords(std::u16string& s) {
    // The character after each symbol found becomes the any-word code.
    for (size_t at = s.find(any_word_symbol_char); at != std::u16string::npos;
         at = s.find(any_word_symbol_char, at + 1))
        s[at + 1] = sw_code_any_word;
}

void TranslateLineSymbol(std::u16string& s) {
    const size_t n = crlf_symbol_string.size();
    if (s.find(crlf_symbol_string) == std::u16string::npos)
        return;
    // Only a symbol at the end, or failing that at the start, is replaced, and only once; one in
    // the middle stays.
    if (s.ends_with(crlf_symbol_string))
        s.replace(s.size() - n, n, u"#x13;");
    else if (s.starts_with(crlf_symbol_string))
        s.replace(0, n, u"#x10;");
}

// Half-open: base up to, but not including, base + kRetainedSymbolCount.
bool InRange(char16_t c, char16_t base) {
    return c >= base && c < base + kRetainedSymbolCount;
}

size_t CountInRange(std::u16string_view s, char16_t base) {
    return size_t(
        std::count_if(s.begin(), s.end(), [base](char16_t c) { return InRange(c, base); }));
}

// A placeholder base whose codes neither the text nor the markup characters
// use: the parse's own base unless the user typed one of its codes.
bool PlaceholderBaseIsFree(std::u16string_view s, const TIgnore_tag_type& ignore_tags,
                           char16_t base) {
    for (const auto& row : ignore_tags)
        for (const char16_t c : row)
            if (c != 0 && InRange(c, base))
                return false;
    return CountInRange(s, base) == 0;
}

// Steps from the quoted literals through the typed escapes, with the
// literals held as placeholders base + n. False when an escape produced one
// of the placeholder codes.
bool TranslateWithPlaceholders(const TIgnore_tag_type& ignore_tags, std::u16string& s,
                               char16_t base, bool& contains_a_tag) {
    Parse_Retain(s, base);
    const size_t placeholders = CountInRange(s, base);
    TranslateAnyWords(s);
    DoMainParse_Translates(s);
    TranslateLineSymbol(s);
    contains_a_tag = ContainsPairedTagMarkup(ignore_tags, s);
    s = QMFormattedReadableStringToWorkString(s);
    // A changed count means an escape produced, or removed, a code in the placeholder range, so
    // restoring would be wrong. The caller then tries the next base.
    if (CountInRange(s, base) != placeholders)
        return false;
    Parse_Restore(s, base);
    return true;
}

} // namespace

TMySearchFlags Parse_SWChunk(const TIgnore_tag_type& ignore_tags, std::u16string& alternative,
                             bool& contains_a_tag) {
    // Flags come from the alternative as typed, before any translation.
    const TMySearchFlags flags = FlagsFromSW(alternative);
    // Placeholder ranges of the private use area, then of the noncharacters.
    constexpr char16_t kBases[][2] = {{0xE000, 0xF8FF}, {0xFDD0, 0xFDEF}};
    for (const auto& range : kBases) {
        // Bases step by whole blocks, each block kept inside its range. With a count of 16, the
        // bases would be 0xE000, 0xE010 and so on, while base + 15 ≤ 0xF8FF.
        for (uint32_t base = range[0]; base + kRetainedSymbolCount - 1 <= range[1];
             base += kRetainedSymbolCount) {
            if (!PlaceholderBaseIsFree(alternative, ignore_tags, char16_t(base)))
                continue;
            // A copy per attempt leaves alternative untouched for the next base. contains_a_tag is
            // rewritten by each attempt, so the successful one sets it last.
            std::u16string s = alternative;
            if (TranslateWithPlaceholders(ignore_tags, s, char16_t(base), contains_a_tag)) {
                alternative = std::move(s);
                return flags;
            }
        }
    }
    // Every range in use: the parse's own base, come what may.
    std::u16string s = alternative;
    // No check is made here: the same steps run on the parse's own base.
    Parse_Retain(s, kRetainPlaceholderBase);
    TranslateAnyWords(s);
    DoMainParse_Translates(s);
    TranslateLineSymbol(s);
    contains_a_tag = ContainsPairedTagMarkup(ignore_tags, s);
    s = QMFormattedReadableStringToWorkString(s);
    Parse_Restore(s, kRetainPlaceholderBase);
    alternative = std::move(s);
    return flags;
}

// ---- records ---------------------------------------------------------------------

namespace {

bool IsSpaceOrTab(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Spaces and tabs only: the control codes of the work string stay.
std::u16string TrimSpacesAndTabs(std::u16string_view s) {
    while (!s.empty() && IsSpaceOrTab(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpaceOrTab(s.back()))
        s.remove_suffix(1);
    return std::u16string(s);
}

bool HoldsWildcardCode(std::u16string_view s) {
    // Every code from sw_code_any_word through sw_code_not, inclusive, counts.
    return std::any_of(s.begin(), s.end(),
                       [](char16_t c) { return c >= sw_code_any_word && c <= sw_code_not; });
}

size_t FirstCodePointLength(std::u16string_view s) {
    // A surrogate pair counts as one code point, so the title copy keeps a whole character
    // uppercase.
    if (s.size() >= 2 && s[0] >= 0xD800 && s[0] <= 0xDBFF && s[1] >= 0xDC00 && s[1] <= 0xDFFF)
        return 2;
    return s.empty() ? 0 : 1;
}

} // namespace

void MakeCaseCopies(TSearch_word_format_rec& rec) {
    // The copies are as parsed, uppercase, lowercase, and title case, which takes its first code
    // point from the uppercase copy and the rest from the lowercase one. For "cAT", these are
    // "cAT", "CAT", "cat" and "Cat".
    rec.copies[0] = rec.search_text;
    rec.copies[1] = Uppercase(rec.search_text);
    rec.copies[2] = Lowercase(rec.search_text);
    rec.copies[3].clear();
    if (!rec.copies[1].empty()) {
        const size_t first = FirstCodePointLength(rec.copies[1]);
        rec.copies[3] = rec.copies[1].substr(0, first) + rec.copies[2].substr(first);
    }
}

void Parsed_SearchWord(const TIgnore_tag_type& ignore_tags, std::u16string& alternative,
                       TSearch_word_format_rec& rec) {
    rec = TSearch_word_format_rec{};
    rec.typed_in_text = alternative;
    // Everything after the marker becomes the needed context word. The alternative is cut at the
    // marker before parsing, so neither part is searched, while typed_in_text keeps the whole
    // entry.
    const size_t context = alternative.find(kContextWordMarker);
    if (context != std::u16string::npos) {
        rec.has_file_based_context_word = true;
        rec.sw_context_needed = alternative.substr(context + kContextWordMarker.size());
        alternative.erase(context);
    }
    rec.flags = Parse_SWChunk(ignore_tags, alternative, rec.contains_a_tag);
    rec.search_text = TrimSpacesAndTabs(alternative);
    // A record is ambiguous whenever parsing or trimming changed the text, including any cut-off
    // context word, or a wildcard code remains.
    rec.ambiguous = rec.search_text != rec.typed_in_text || HoldsWildcardCode(rec.search_text);
    MakeCaseCopies(rec);
}

void UnParsed_SearchWord(std::u16string& alternative, TSearch_word_format_rec& rec) {
    rec = TSearch_word_format_rec{};
    rec.typed_in_text = alternative;
    rec.flags = FlagsFromSW(alternative);
    // The search text is used as typed, with no translation, trimming or context split.
    rec.search_text = alternative;
    rec.ambiguous = rec.search_text != rec.typed_in_text;
    MakeCaseCopies(rec);
}

} // namespace qm7
