/*
 * Gathers the string helpers the program relies on: page-list number strings, sentence splitting,
 * number formatting, character-code lists, typed escapes turned into work strings, markup removal,
 * word-processor document text, replacements, word and n-gram frequency lists, repeated chunks and
 * sentences across files, string-list and tab-field helpers, white-space clean-up, and case and
 * code-page conversion. Positions handed in and out are mostly 1-based, with -1 or 0 for not
 * found, while the scans inside work on 0-based indexes. TMarkupRemover and TParagraphEndsToCRLF
 * keep undecided text in held_ between Feed calls, so every stream must end with Finish. State
 * shared between calls: sort_descending, set by SetSortDescendingAndSort and read by the tab-field
 * comparators; one seeded random generator; and two fixed buffers that every GetCopyOf call
 * overwrites. Long loops call MyYieldProcess, either directly or through TYieldEvery.
 */
#include "runtime1/strings/my_string_functions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <unordered_map>

#include "platform/chartype.h"
#include "platform/codepage.h"
#include "platform/coding.h"
#include "platform/datetime.h"
#include "platform/folder.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/core/GeneralRuntime1Const.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/files/FileOfChar.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/scanning/WinGenOk.h"
#include "runtime1/scanning/bare_assemb.h"
#include "runtime1/strings/sentence_terminators.h"

namespace qm7 {

using platform::TStringList;

namespace {

// --- Characters and small texts ----------------------------------------------

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

using platform::HexDigitValue;
using platform::TryParseInt32;

// Widens each char to one UTF-16 unit by value; the callers here pass the ASCII digits that
// std::to_string writes.
std::u16string Ascii(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

std::u16string DecimalText(int64_t v) {
    return Ascii(std::to_string(v));
}

// The text without the characters at or below U+0020 at either end.
std::u16string_view TrimmedView(std::u16string_view s) {
    size_t first = 0, last = s.size();
    while (first < last && s[first] <= u' ')
        ++first;
    while (last > first && s[last - 1] <= u' ')
        --last;
    return s.substr(first, last - first);
}

std::invalid_argument NotAnInteger(std::u16string_view s) {
    return std::invalid_argument("'" + platform::Utf16ToUtf8(s) + "' is not a valid integer value");
}

// Throws std::invalid_argument naming the text when TryParseInt32 rejects it; callers such as
// ForceItemsToInclude and IntegerInsideSquareBrackets let that exception through.
int32_t StrToInt(std::u16string_view s) {
    int32_t value = 0;
    if (!TryParseInt32(s, value))
        throw NotAnInteger(s);
    return value;
}

// --- Number lists ------------------------------------------------------------

// The page-list form of values taken in order.
std::u16string AbbreviatedList(const std::vector<int64_t>& values) {
    // Consecutive ascending values become "first-last", a run of only two stays "a,b", and any
    // other value is listed on its own. Traced for 1,2,3,5,7,8: "1", then 2 opens "1-", 3 extends
    // it, 5 closes it as "1-3,5", 7 gives "1-3,5,7", and 8 opens "7-" but, being last and only one
    // above 7, has its dash turned into a comma: "1-3,5,7,8".
    std::u16string text;
    std::optional<int64_t> prev; // unset: above every value
    int64_t start = 0;
    const auto ends_with = [&text](char16_t c) { return !text.empty() && text.back() == c; };
    const auto append = [&text](int64_t v) {
        if (!text.empty() && IsAsciiDigit(text.back()))
            text += u',';
        text += DecimalText(v);
    };
    for (size_t k = 0; k < values.size(); ++k) {
        const int64_t v = values[k];
        const bool last = k + 1 == values.size();
        // The minimum check keeps v - 1 from overflowing. Only a step of exactly +1 joins a run,
        // so descending or repeated values are each listed separately.
        if (prev && v != std::numeric_limits<int64_t>::min() && v - 1 == *prev) {
            if (!ends_with(u'-')) {
                start = *prev;
                text += u'-';
            }
            if (last) {
                // A run of exactly two values ends as "a,b": the dash just appended is overwritten
                // by a comma before the last value goes in.
                if (v == start + 1)
                    text.back() = u',';
                append(v);
            }
        } else if (ends_with(u'-')) {
            // The open run ends at prev. Its dash becomes a comma when the run held only two
            // values, and then the run's end and the new value are appended.
            if (*prev == start + 1)
                text.back() = u',';
            append(*prev);
            append(v);
        } else {
            append(v);
        }
        prev = v;
    }
    return text;
}

// An inclusive, ascending run of numbers of a page list.
struct TNumberRun {
    int64_t first, last;
};

// ASCII digits gathered into a number that fits 32 bits.
struct TDigits {
    // Digits stop being added once the value passes the int32 maximum, so value never overflows
    // int64; too_large then marks the number as unusable.
    int64_t value = 0;
    bool any = false;
    bool too_large = false;

    // Every call sets any, even after the value has become too large, so a long digit string still
    // counts as a number that was typed.
    void Add(char16_t c) {
        any = true;
        if (!too_large) {
            value = value * 10 + (c - u'0');
            too_large = value > std::numeric_limits<int32_t>::max();
        }
    }
    // Valid needs at least one digit, so an empty number, such as the text between two commas,
    // adds nothing.
    bool Valid() const { return any && !too_large; }
};

// Digits build a number, a comma ends a single value, and a dash reads the digits right after it
// as the end of a range. Any other character is skipped without ending the number, so "1 2" reads
// as 12. Example: "-4,7-9,5-3" gives 0..4 (a missing start counts as 0) and 7..9, and it drops 5-3
// because the end is below the start.
std::vector<TNumberRun> ParseNumberList(std::u16string_view text) {
    std::vector<TNumberRun> runs;
    TDigits number;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsAsciiDigit(c)) {
            number.Add(c);
        } else if (c == u',') {
            if (number.Valid())
                runs.push_back({number.value, number.value});
            number = {};
        } else if (c == u'-') {
            const bool start_valid = !number.too_large;
            const int64_t start = number.any ? number.value : 0;
            number = {};
            // Only digits directly after the dash count as the end. "3- 5" therefore has no end,
            // so that range is dropped and 5 is read afterwards as a value of its own.
            TDigits end;
            while (i + 1 < text.size() && IsAsciiDigit(text[i + 1]))
                end.Add(text[++i]);
            if (start_valid && end.Valid() && end.value >= start)
                runs.push_back({start, end.value});
        }
    }
    if (number.Valid())
        runs.push_back({number.value, number.value});
    return runs;
}

// Counts every number the list covers by summing each run's length, so 1-3,9 counts 4.
int64_t CountOf(const std::vector<TNumberRun>& runs) {
    int64_t total = 0;
    for (const TNumberRun& run : runs)
        total += run.last - run.first + 1;
    return total;
}

// The runs of a page list that may be expanded in full.
std::vector<TNumberRun> ExpandableRuns(std::u16string_view text) {
    std::vector<TNumberRun> runs = ParseNumberList(text);
    // Lists that would expand past kMaxExpandedNumbers values are refused with
    // std::invalid_argument before anything is allocated for them.
    if (CountOf(runs) > kMaxExpandedNumbers)
        throw std::invalid_argument("the number list \"" + platform::Utf16ToUtf8(text) +
                                    "\" holds more than " + std::to_string(kMaxExpandedNumbers) +
                                    " numbers");
    return runs;
}

// --- Formatting ------------------------------------------------------------------

// The double nearest to the float's shortest decimal form, so that 0.125f
// and 2.675f round as they are written.
double AsWritten(float x) {
    // Infinities and NaN have no decimal text to read back, so they are widened directly.
    if (!std::isfinite(x))
        return double(x);
    char buffer[64];
    // std::to_chars without a precision writes the shortest text that reads back as the same
    // float, so 0.1f becomes "0.1". from_chars then yields the double nearest 0.1 rather than the
    // float's exact widening, and if parsing fails, value keeps that widening.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x);
    double value = double(x);
    std::from_chars(buffer, written.ptr, value);
    return value;
}

// --- Sentences -------------------------------------------------------------------

// Latin-1 punctuation that never ends a sentence in SentencesFromParagraph.
bool IsLatin1PunctNotEndingSent(char16_t c) {
    // MayEndSentence reaches this list only for other punctuation that is not a sentence
    // terminator. Characters above U+00BF have already been checked against IsPunctNotEndingSent,
    // and none of them is in this list.
    switch (c) {
    case 0x0022:
    case 0x0023:
    case 0x0025:
    case 0x0026:
    case 0x0027:
    case 0x002A:
    case 0x002C:
    case 0x002F:
    case 0x003A:
    case 0x003B:
    case 0x0040:
    case 0x005C:
    case 0x00A1:
    case 0x00B7:
    case 0x00BF:
        return true;
    default:
        return false;
    }
}

// Pieces that are empty after trimming are dropped, so repeated separators and blank stretches add
// no items.
void AddTrimmed(TStringList& list, std::u16string_view piece) {
    const std::u16string_view trimmed = TrimmedView(piece);
    if (!trimmed.empty())
        list.Add(std::u16string(trimmed));
}

// The text from 1-based position first to 1-based position last, cut to the
// text; empty when last < first.
std::u16string_view Slice(std::u16string_view text, int64_t first, int64_t last) {
    // Example: Slice("abcdef", 0, 9) is the whole text, Slice("abcdef", 3, 4) is "cd", and
    // Slice("abcdef", 5, 2) is empty.
    first = std::max<int64_t>(first, 1);
    last = std::min<int64_t>(last, int64_t(text.size()));
    if (last < first)
        return {};
    return text.substr(size_t(first - 1), size_t(last - first + 1));
}

// Every occurrence of separator ends a piece. Each piece, including the one after the last
// separator, is trimmed and kept only if it is not empty. With separator "|", "A | B||C " gives
// "A", "B" and "C".
std::unique_ptr<TStringList> SentencesBySeparator(std::u16string_view text,
                                                  std::u16string_view separator) {
    auto list = std::make_unique<TStringList>();
    size_t start = 0;
    for (;;) {
        const size_t found = text.find(separator, start);
        if (found == std::u16string_view::npos)
            break;
        AddTrimmed(*list, text.substr(start, found - start));
        // White space after the separator goes with the trimming; nothing
        // else is stepped over.
        start = found + separator.size();
    }
    AddTrimmed(*list, text.substr(start));
    return list;
}

// Gives tags (from "<" up to, not including, the next ">") of at most
// max_tag characters the punctuation flag alone.
void MaskTags(std::u16string_view text, std::vector<uint16_t>& t, int32_t max_tag) {
    // Masking removes the letter, digit and space flags from a tag's units, so the look-ahead in
    // SentencesByCharacterTypes steps over a tag and a terminator placed before a tag is judged by
    // what follows the tag. A tag with more than max_tag units before its ">" is restored from
    // saved. With max_tag 3, "<ab>" has three units and is masked, while "<abc>" has four and
    // keeps its flags.
    if (max_tag <= 0)
        return;
    std::vector<uint16_t> saved;
    const size_t n = text.size();
    size_t i = text.find(u'<');
    while (i != std::u16string_view::npos) {
        saved.clear();
        size_t j = i;
        bool too_long = false;
        while (j < n && text[j] != u'>') {
            // saved already holds max_tag units and no ">" has come, so this tag is too long to
            // mask.
            if (saved.size() == size_t(max_tag)) {
                too_long = true;
                break;
            }
            saved.push_back(t[j]);
            t[j] = platform::C1_PUNCT;
            ++j;
        }
        if (too_long)
            std::copy(saved.begin(), saved.end(), t.begin() + std::ptrdiff_t(i));
        // A "<" with no ">" after it is masked to the end of the text when short enough, and
        // nothing is left to scan after it.
        if (j >= n)
            break;
        i = text.find(u'<', j + 1);
    }
}

// Whether character i (0-based) of a paragraph may end a sentence by its own
// kind, before the characters after it are looked at.
bool MayEndSentence(char16_t c, const std::vector<uint16_t>& t, size_t i) {
    // Three tests apply in order. First, the character must carry the punctuation flag and be
    // other punctuation in Unicode terms. Second, characters above U+00BF on the
    // IsPunctNotEndingSent list never end a sentence. Third, terminators end one only when the
    // next character is neither lower case nor a digit, so "3.5" and "e.g. it" stay whole. Any
    // other punctuation ends a sentence unless it is on the Latin-1 list. t[i + 1] always exists
    // because t holds n + 2 entries.
    if (!(t[i] & platform::C1_PUNCT) ||
        platform::GeneralCategory(c) != platform::gcOtherPunctuation)
        return false;
    if (c > 0x00BF && IsPunctNotEndingSent(c))
        return false;
    if (IsBasicSentTerminator(c) || IsOtherSentTerminator(c))
        // A decimal point, or a stop followed directly by lower case.
        return !(t[i + 1] & (platform::C1_LOWER | platform::C1_DIGIT));
    return !IsLatin1PunctNotEndingSent(c);
}

std::unique_ptr<TStringList> SentencesByCharacterTypes(std::u16string_view text, uint32_t locale,
                                                       int32_t max_tag) {
    auto list = std::make_unique<TStringList>();
    const size_t n = text.size();
    // Two spare entries: t[n] stays 0, so a terminator at the end is never followed by lower case,
    // and t[n + 1] is set below as the stop for the look-ahead.
    std::vector<uint16_t> t(n + 2, 0);
    // The character-type call takes at most 2^31 - 1 units at a time.
    for (size_t done = 0; done < n;) {
        const size_t chunk = std::min<size_t>(n - done, std::numeric_limits<int32_t>::max());
        // A failed type lookup returns the list while it is still empty, not a partial split.
        if (!GetStringTypeExNT2000(true, locale, CT_CTYPE1, text.data() + done, int32_t(chunk),
                                   t.data() + done))
            return list;
        done += chunk;
    }
    // Tags are masked only when the text holds a "<", after the types are known and before any
    // look-ahead reads them.
    if (text.find(u'<') != std::u16string_view::npos)
        MaskTags(text, t, max_tag);
    t[n + 1] = platform::C1_ALPHA; // stops every look-ahead
    constexpr uint16_t kAlnum = platform::C1_ALPHA | platform::C1_DIGIT;
    constexpr uint16_t kWhite = platform::C1_SPACE | platform::C1_CNTRL | platform::C1_BLANK;
    int64_t start = 1;               // 1-based
    for (size_t i = 1; i < n; ++i) { // the first character ends nothing
        if (!MayEndSentence(text[i], t, i))
            continue;
        // The sentence takes the punctuation after the terminator and the
        // first white space; it ends unless the next letter is lower case.
        size_t j = i + 1;
        int64_t end = int64_t(j); // 1-based position of the terminator
        bool passed_white = false;
        while (!(t[j] & kAlnum)) {
            if (!passed_white) {
                ++end;
                passed_white = (t[j] & kWhite) != 0;
            }
            ++j;
        }
        // A lower-case letter after the terminator and the punctuation that follows it means the
        // sentence goes on, as after an abbreviation.
        if (t[j] & platform::C1_LOWER)
            continue;
        // Worked case, taking "." as a terminator: in "Hi. there. Yes" the first "." is followed
        // by a lower-case "t" and ends nothing. The second "." is at position 10; it takes the
        // space, so end becomes 11 and "Hi. there." is added. The rest, "Yes", is added after the
        // loop.
        AddTrimmed(*list, Slice(text, start, end));
        // start never moves back. end can reach n + 1 on the sentinel, and Slice clips it.
        start = std::max(start, end + 1);
    }
    AddTrimmed(*list, Slice(text, start, int64_t(n)));
    return list;
}

// The categories that can open a sentence in SentencesExtractedFromParagraph; a lower-case letter
// never does.
bool IsLetterOrNumberStart(platform::TGeneralCategory category) {
    switch (category) {
    case platform::gcUppercaseLetter:
    case platform::gcTitlecaseLetter:
    case platform::gcOtherLetter:
    case platform::gcDecimalDigitNumber:
    case platform::gcLetterNumber:
    case platform::gcOtherNumber:
        return true;
    default:
        return false;
    }
}

// The categories that count towards a sentence's length but cannot start one.
bool IsInsideSentenceLetter(platform::TGeneralCategory category) {
    switch (category) {
    case platform::gcLowercaseLetter:
    case platform::gcModifierLetter:
    case platform::gcCombiningSpacingMark:
    case platform::gcEnclosingMark:
    case platform::gcNonSpacingMark:
        return true;
    default:
        return false;
    }
}

// Locale 0 and the system default map to the system code page. The user default is first resolved
// to the user's LCID, and any other value is looked up directly.
uint32_t CodePageOfLocale(uint32_t locale) {
    constexpr uint32_t kUserDefault = 0x0400, kSystemDefault = 0x0800;
    if (locale == 0 || locale == kSystemDefault)
        return platform::SystemCodePage();
    return CodePageFromLocale(locale == kUserDefault ? platform::UserLCID() : locale);
}

} // namespace

// --- Sentences -------------------------------------------------------------------

bool GetStringTypeExNT2000(bool wide, uint32_t locale, uint32_t info_type, const void* text,
                           int32_t length, uint16_t* types) {
    // Only CT_CTYPE1 is served. Any other info type, a null pointer or a negative length fails
    // with false and leaves types unwritten. The narrow form converts through the code page of
    // locale.
    if (info_type != CT_CTYPE1 || !text || !types || length < 0)
        return false;
    if (wide)
        platform::StringType1W(static_cast<const char16_t*>(text), size_t(length), types);
    else
        platform::StringType1A(static_cast<const char*>(text), size_t(length),
                               CodePageOfLocale(locale), types);
    return true;
}

// A non-empty separator decides the split on its own; locale and max_tag matter only for the split
// by character types.
std::unique_ptr<TStringList> SentencesFromParagraph(std::u16string_view text,
                                                    std::u16string_view separator, uint32_t locale,
                                                    int32_t max_tag) {
    if (!separator.empty())
        return SentencesBySeparator(text, separator);
    return SentencesByCharacterTypes(text, locale, max_tag);
}

// Walks 1-based positions. A sentence starts at the first upper-case letter, title-case letter,
// other letter or number, counts letters as it goes, and ends at a potential terminator once
// min_size letters are counted and the next character is not a digit. A trimmed sentence is kept
// only when it is longer than min_size units. With include_unterminated, the last character closes
// the sentence that is open, or else the text after the last sentence end. Example with min_size
// 1: "Yes. and no. Ok" yields "Yes." and, with include_unterminated, "Ok"; "and no." never
// started, so it is dropped.
std::unique_ptr<TStringList> SentencesExtractedFromParagraph(bool include_unterminated,
                                                             int32_t min_size,
                                                             std::u16string_view text) {
    auto list = std::make_unique<TStringList>();
    const int64_t n = int64_t(text.size());
    int64_t start = -1;     // no sentence begun
    int64_t after_last = 1; // where the text after the last sentence end begins
    int64_t count = 0;
    const auto emit = [&](int64_t from, int64_t p) {
        const std::u16string_view sentence = TrimmedView(Slice(text, from, p));
        // Trimming can leave fewer units than the letter count, so the size is tested again here.
        // count and after_last restart after every end, whether the sentence is kept or not.
        if (!sentence.empty() && int64_t(sentence.size()) > min_size)
            list->Add(std::u16string(sentence));
        count = 0;
        after_last = p + 1;
    };
    for (int64_t p = 1; p <= n; ++p) {
        const char16_t c = text[size_t(p - 1)];
        if (p == n && include_unterminated) {
            // The unterminated tail: the sentence begun, or else whatever
            // follows the last sentence end.
            emit(start >= 0 ? start : after_last, p);
            break;
        }
        const platform::TGeneralCategory category = platform::GeneralCategory(c);
        if (IsInsideSentenceLetter(category)) {
            ++count;
        } else if (IsLetterOrNumberStart(category)) {
            if (start < 0)
                start = p;
            ++count;
        } else if (category == platform::gcOtherPunctuation) {
            // A terminator followed by a digit, as in "1.5", does not end the sentence.
            if (count >= min_size && start >= 0 && IsPotentialSentenceTerminator(c) &&
                (p == n || !IsADigitChar(text[size_t(p)]))) {
                emit(start, p);
                start = -1;
            }
        }
    }
    return list;
}

// --- Number lists ------------------------------------------------------------------

std::u16string HumanAbbreviatedNumberListString(const TStringList& list) {
    // Items that do not parse as 32-bit integers are left out. The rest keep the list's order,
    // which decides what AbbreviatedList can join.
    std::vector<int64_t> values;
    values.reserve(size_t(list.Count()));
    for (int k = 0; k < list.Count(); ++k) {
        int32_t v = 0;
        if (TryParseInt32(list.Strings(k), v))
            values.push_back(v);
    }
    return AbbreviatedList(values);
}

// The offset is added in 64 bits, so shifting a value near the int32 limit cannot overflow.
// Example: values 0,1,2,4 with offset 1 give "1-3,5".
std::u16string HumanAbbreviatedNumberListString(const TArrayOfIntegers& values, int32_t offset) {
    std::vector<int64_t> shifted;
    shifted.reserve(values.size());
    for (const int32_t v : values)
        shifted.push_back(int64_t(v) + offset);
    return AbbreviatedList(shifted);
}

// Each value plus offset becomes one decimal line, in array order.
std::unique_ptr<TStringList> TArrayOfIntegersToStringlist(const TArrayOfIntegers& values,
                                                          int32_t offset) {
    auto list = std::make_unique<TStringList>();
    for (const int32_t v : values)
        list->Add(DecimalText(int64_t(v) + offset));
    return list;
}

void HumanAbbreviatedNumberListStringAsIntegers(std::u16string_view text, int32_t offset,
                                                TArrayOfIntegers& result) {
    // result is cleared before parsing, so it is left empty when ExpandableRuns throws.
    result.clear();
    const std::vector<TNumberRun> runs = ExpandableRuns(text);
    result.reserve(size_t(CountOf(runs)));
    for (const TNumberRun& run : runs)
        for (int64_t v = run.first; v <= run.last; ++v) {
            // Subtracting offset undoes the shift of the abbreviated form, so "1-3" with offset 1
            // gives 0,1,2. Values that fall outside the int32 range after the shift are dropped.
            const int64_t shifted = v - offset;
            if (shifted >= std::numeric_limits<int32_t>::min() &&
                shifted <= std::numeric_limits<int32_t>::max())
                result.push_back(int32_t(shifted));
        }
}

// Example: "1-3,7" becomes "1,2,3,7". Too long a list throws, as in ExpandableRuns.
std::u16string HumanAbbreviatedNumberListStringExpanded(std::u16string_view text) {
    std::u16string expanded;
    for (const TNumberRun& run : ExpandableRuns(text))
        for (int64_t v = run.first; v <= run.last; ++v) {
            if (!expanded.empty())
                expanded += u',';
            expanded += DecimalText(v);
        }
    return expanded;
}

std::u16string ANumberInHumanString(std::u16string_view text, int32_t n) {
    const std::vector<TNumberRun> runs = ParseNumberList(TrimmedView(text));
    const int64_t total = CountOf(runs);
    if (total == 0)
        return {};
    // n is clamped into 1..total, so 0 or less picks the first number and anything past the end
    // picks the last. With "2-4,9", n = 2 gives "3", and n = 4 and n = 10 both give "9".
    int64_t index = std::clamp<int64_t>(n, 1, total) - 1;
    for (const TNumberRun& run : runs) {
        const int64_t size = run.last - run.first + 1;
        if (index < size)
            return DecimalText(run.first + index);
        index -= size;
    }
    return {};
}

// For months 1 to 12 in turn, the first "01" to "12" in the text is replaced by that month's short
// name from UserDefaultFormatSettings; later occurrences and one-digit forms stay. Each search
// runs on the text already changed for earlier months, so in "101" the "01" is found first.
std::u16string HumanAbbreviatedNumberListStringToMonths(std::u16string_view text) {
    std::u16string result(text);
    const platform::TMonthNames& names = UserDefaultFormatSettings.ShortMonthNames;
    for (int month = 1; month <= 12; ++month) {
        const char16_t digits[2] = {char16_t(u'0' + month / 10), char16_t(u'0' + month % 10)};
        const size_t at = result.find(std::u16string_view(digits, 2));
        if (at != std::u16string::npos)
            result.replace(at, 2, names[size_t(month - 1)]);
    }
    return result;
}

// Adds n as a decimal item unless that exact text is already present. A sorted list places it
// itself. Otherwise it goes before the first item above n whose predecessor is below n, or at the
// end. Examples: "1,5,3,9" with 4 gives "1,4,5,3,9", and "9,2" with 5 gives "5,9,2". An item that
// is not an integer throws from StrToInt.
void ForceItemsToInclude(TStringList& list, int32_t n) {
    std::u16string text = DecimalText(n);
    if (list.IndexOf(text) >= 0)
        return;
    if (list.Sorted()) {
        list.Add(std::move(text));
        return;
    }
    std::optional<int32_t> previous; // the first item's predecessor is below n
    for (int k = 0; k < list.Count(); ++k) {
        const int32_t item = StrToInt(list.Strings(k));
        if (item > n && (!previous || *previous < n)) {
            list.Insert(k, std::move(text));
            return;
        }
        previous = item;
    }
    list.Add(std::move(text));
}

// The text is split at commas and each piece trimmed: "a-b" marks a..b, "-b" marks 1..b and "a"
// marks a alone. Pieces that do not parse, and ranges whose end is below their start, mark
// nothing.
void ConvertStringToRangeOfBoolean(std::u16string_view text, bool one_based,
                                   std::vector<bool>& marks) {
    std::fill(marks.begin(), marks.end(), false);
    const int64_t last_index = int64_t(marks.size()) - 1;
    // Marks the numbers first to last, their indexes clamped to the array.
    const auto mark = [&](int64_t first, int64_t last) {
        if (last < first || last_index < 0)
            return;
        // With one_based set, a number is used as the index itself; otherwise number 1 is index 0.
        // Indexes outside the array are clamped, so with five marks and one_based set, "3-20"
        // marks indexes 3 and 4, and "20" marks index 4.
        const int64_t shift = one_based ? 0 : 1;
        const int64_t from = std::clamp<int64_t>(first - shift, 0, last_index);
        const int64_t to = std::clamp<int64_t>(last - shift, 0, last_index);
        for (int64_t i = from; i <= to; ++i)
            marks[size_t(i)] = true;
    };
    size_t begin = 0;
    bool first_piece = true;
    for (;;) {
        const size_t comma = text.find(u',', begin);
        const std::u16string_view piece = TrimmedView(text.substr(
            begin, comma == std::u16string_view::npos ? text.size() - begin : comma - begin));
        // The yield hook runs between pieces, not before the first one.
        if (!first_piece)
            MyYieldProcess();
        first_piece = false;
        int32_t a = 0, b = 0;
        const size_t dash = piece.find(u'-');
        if (dash == 0) {
            if (TryParseInt32(TrimmedView(piece.substr(1)), b))
                mark(1, b);
        } else if (dash != std::u16string_view::npos) {
            if (TryParseInt32(TrimmedView(piece.substr(0, dash)), a) &&
                TryParseInt32(TrimmedView(piece.substr(dash + 1)), b))
                mark(a, b);
        } else if (TryParseInt32(piece, a)) {
            mark(a, a);
        }
        if (comma == std::u16string_view::npos)
            break;
        begin = comma + 1;
    }
}

// --- Tests and small conversions ---------------------------------------------------

bool IsANumber(std::u16string_view s) {
    // Empty text counts as a number. Otherwise the text is a number when it parses as an int32, or
    // when every character is a digit by IsADigitChar, "%", "," or "."; so "12.5%" and "1,000"
    // pass and "1e5" fails.
    if (s.empty())
        return true;
    int32_t value = 0;
    if (TryParseInt32(s, value))
        return true;
    for (const char16_t c : s) {
        if (IsAsciiLetter(c))
            return false;
        if (!IsADigitChar(c) && c != u'%' && c != u',' && c != u'.')
            return false;
    }
    return true;
}

// A text that parses as an int32 comes back unchanged. Otherwise only its ASCII digits are kept,
// so "1,234" gives "1234" and "-1.5" gives "15".
std::u16string DigitsOnlyOf(std::u16string_view s) {
    int32_t value = 0;
    if (TryParseInt32(s, value))
        return std::u16string(s);
    std::u16string digits;
    for (const char16_t c : s)
        if (IsAsciiDigit(c))
            digits += c;
    return digits;
}

// Returns -1 when there is no tab or no number after it. The text after the first tab is first
// reduced to its digits, so "name\t12 files" gives 12.
int32_t AfterTabIntegerOf(std::u16string_view s) {
    const size_t tab = s.find(u'\t');
    if (tab == std::u16string_view::npos)
        return -1;
    int32_t value = 0;
    return TryParseInt32(DigitsOnlyOf(s.substr(tab + 1)), value) ? value : -1;
}

// Returns 0 when the text has no "[". The run of IsOrdinaryNumberChar characters after the bracket
// is parsed by StrToInt, which throws when that run is empty, as in "[x]".
int32_t IntegerInsideSquareBrackets(std::u16string_view s) {
    const size_t bracket = s.find(u'[');
    if (bracket == std::u16string_view::npos)
        return 0;
    size_t end = bracket + 1;
    while (end < s.size() && IsOrdinaryNumberChar(s[end]))
        ++end;
    return StrToInt(s.substr(bracket + 1, end - bracket - 1));
}

// Returns the 1-based position of the first ASCII digit at or after start, or -1; a start below 1
// counts as 1.
int64_t PositionOfNumberInString(std::u16string_view s, int64_t start) {
    for (int64_t p = std::max<int64_t>(start, 1); p <= int64_t(s.size()); ++p)
        if (IsAsciiDigit(s[size_t(p - 1)]))
            return p;
    return -1;
}

// The text after the first "=", or empty text when there is none, so "a=b=c" gives "b=c".
std::u16string ValueString(std::u16string_view s) {
    const size_t equals = s.find(u'=');
    return equals == std::u16string_view::npos ? std::u16string()
                                               : std::u16string(s.substr(equals + 1));
}

std::u16string WithLeftZeros(int32_t width, int64_t v) {
    // The magnitude is taken in unsigned arithmetic so the most negative int64 still has one.
    // Zeros go between the sign and the digits, and width counts the sign. Examples: width 5 and
    // -42 give "-0042"; width 2 and 12345 give "12345", which is never cut.
    const uint64_t magnitude = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
    std::u16string digits = Ascii(std::to_string(magnitude));
    const std::u16string sign = v < 0 ? u"-" : u"";
    const int64_t missing = int64_t(width) - int64_t(sign.size() + digits.size());
    if (missing > 0)
        digits.insert(0, size_t(missing), u'0');
    return sign + digits;
}

// Code points outside the BMP cannot fit in one unit, so they become "?".
char16_t WideCharFromCardinal(uint32_t n) {
    return n < 0x10000 ? char16_t(n) : u'?';
}

std::u16string WideStringFromCardinal(uint32_t n) {
    return std::u16string(1, WideCharFromCardinal(n));
}

std::u16string YesorNo(bool b) {
    return LoadResString(b ? GeneralRuntime1Const::QMYes : GeneralRuntime1Const::QMNo);
}

// --- Formatting ----------------------------------------------------------------------

std::u16string FormattedWithDecimals(int32_t decimals, bool thousands, bool percent, float x) {
    // decimals is clamped to 0..20. The "n" pattern adds thousand separators and "f" does not.
    // percent only appends "%" and does not scale the value, so 12.5f with one decimal gives
    // "12.5%" under a "." decimal separator.
    decimals = std::clamp(decimals, 0, 20);
    const std::u16string pattern =
        u"%." + DecimalText(decimals) + (thousands ? std::u16string(u"n") : std::u16string(u"f"));
    std::u16string text = platform::Format(pattern, {AsWritten(x)}, UserDefaultFormatSettings);
    if (percent)
        text += u'%';
    return text;
}

std::u16string EasiestNRepresentationOfLargeNumber(float x) {
    static constexpr std::u16string_view kPatterns[] = {u"%0.n", u"%.1nK", u"%.1nM", u"%.1nG",
                                                        u"%.1nYikes"};
    double value = AsWritten(x);
    size_t divisions = 0;
    // Divides by 1000 while the value is above 1000, so exactly 1000 stays unscaled. Example:
    // 2,500,000 is divided twice to 2.5 and formatted with the "M" pattern, while 1000 keeps the
    // first, whole-number pattern.
    while (std::isfinite(value) && value > 1000) {
        value /= 1000;
        ++divisions;
    }
    // The pattern index stops at the last pattern, though the value keeps being divided for every
    // step past it.
    return platform::Format(kPatterns[std::min<size_t>(divisions, 4)], {value});
}

// Values up to 1 MiB are shown in bytes, above that up to 8 MiB in kilobytes, then megabytes up to
// 8 GiB, and gigabytes beyond; each uses whole-number division. Example: 5 MiB, which is
// 5,242,880, shows 5120 with the kilobyte unit.
std::u16string ValueToByteStr(int64_t v) {
    constexpr int64_t kKilo = int64_t(1) << 10, kMega = int64_t(1) << 20, kGiga = int64_t(1) << 30;
    if (v > 8 * kGiga)
        return DecimalText(v / kGiga) + LoadResString(GeneralRuntime1Const::QMGigabyte);
    if (v > 8 * kMega)
        return DecimalText(v / kMega) + LoadResString(GeneralRuntime1Const::QMMegabyte);
    if (v <= kMega)
        return DecimalText(v) + LoadResString(GeneralRuntime1Const::QMByte);
    return DecimalText(v / kKilo) + LoadResString(GeneralRuntime1Const::QMKilobyte);
}

std::u16string PValueStr(double p) {
    static constexpr double kLevels[] = {0.05, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5,
                                         1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
    // A value lying within one ten-thousandth of itself of a listed level is snapped to that
    // level, so a p computed as 0.0100000001 prints as 0.01. Zero never snaps.
    for (const double level : kLevels)
        if (std::fabs(p - level) < std::fabs(p) / 10000) {
            p = level;
            break;
        }
    std::u16string text = platform::Format(u"%.16f", {p}, UserDefaultFormatSettings);
    // Trailing zeros from the 16 fixed decimals are dropped only when the decimal separator is
    // present, so 0.01 gives "0.0100000000000000" and then "0.01".
    if (text.find(UserDefaultFormatSettings.DecimalSeparator) != std::u16string::npos)
        while (!text.empty() && text.back() == u'0')
            text.pop_back();
    return text;
}

// Returns a format pattern, not the number. 1, 21 and 101 give "%dst"; 2 and 22 give "%dnd"; 11,
// 12, 13 and 111 give "%dth"; any negative number gives "%dth".
std::u16string OrdinalFormatOf(int32_t n) {
    if (n < 0 || (n % 100 >= 11 && n % 100 <= 13))
        return u"%dth";
    switch (n % 10) {
    case 1:
        return u"%dst";
    case 2:
        return u"%dnd";
    case 3:
        return u"%drd";
    default:
        return u"%dth";
    }
}

// --- Character-code lists ------------------------------------------------------------

std::u16string PwdToNumStr(std::u16string_view s) {
    // Each code unit is written as a decimal followed by a comma, the last one included, so "AB"
    // gives "65,66,". FromNumStr reads only entries that a comma closes, so the last unit needs
    // that trailing comma.
    std::u16string out;
    out.reserve(s.size() * 4);
    for (const char16_t c : s) {
        out += DecimalText(c);
        out += u',';
    }
    return out;
}

// Reads each entry that a comma closes. Text after the last comma is ignored, as are entries that
// do not parse or lie outside 0..0xFFFF, so "65,x,66," gives "AB" while "65,66" gives only "A".
std::u16string FromNumStr(std::u16string_view s) {
    std::u16string out;
    size_t begin = 0;
    for (size_t comma = s.find(u','); comma != std::u16string_view::npos;
         comma = s.find(u',', begin)) {
        MyYieldProcess();
        int32_t code = 0;
        if (TryParseInt32(s.substr(begin, comma - begin), code) && code >= 0 && code <= 0xFFFF)
            out += char16_t(code);
        begin = comma + 1;
    }
    return out;
}

// Units below 0x100 take two hex digits and the rest take four, each followed by a comma, so "A"
// followed by U+20AC gives "41,20AC,".
std::u16string ToHexNumStr(std::u16string_view s) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string out;
    out.reserve(s.size() * 3);
    for (const char16_t c : s) {
        if (c > 0xFF) {
            out += kDigits[c >> 12];
            out += kDigits[(c >> 8) & 0xF];
        }
        out += kDigits[(c >> 4) & 0xF];
        out += kDigits[c & 0xF];
        out += u',';
    }
    return out;
}

std::u16string FromHexNumStr(std::u16string_view s) {
    std::u16string out;
    char16_t previous = 0;
    size_t i = 0;
    while (i + 2 <= s.size()) {
        // A group is read as four digits only when a comma or the end of the text follows it;
        // otherwise two digits and one separator are consumed. A pair that is not hex adds the
        // previous character again, or U+0000 at the start. "41,20AC," gives "A" and then U+20AC.
        const bool four = i + 4 <= s.size() && HexDigitValue(s[i]) >= 0 &&
                          HexDigitValue(s[i + 1]) >= 0 && HexDigitValue(s[i + 2]) >= 0 &&
                          HexDigitValue(s[i + 3]) >= 0 && (i + 4 == s.size() || s[i + 4] == u',');
        if (four) {
            previous = char16_t(HexDigitValue(s[i]) << 12 | HexDigitValue(s[i + 1]) << 8 |
                                HexDigitValue(s[i + 2]) << 4 | HexDigitValue(s[i + 3]));
            out += previous;
            i += 5;
            continue;
        }
        if (HexDigitValue(s[i]) >= 0 && HexDigitValue(s[i + 1]) >= 0)
            previous = char16_t(HexDigitValue(s[i]) << 4 | HexDigitValue(s[i + 1]));
        out += previous;
        i += 3;
    }
    return out;
}

// Upper-cases the text, turns a leading "X" into "$", and turns a trailing "H" into a leading "$".
// So "x1f" and "1Fh" both give "$1F", and "65" stays as it is. This is the same "$" form that
// ConvertHashEscapes builds for hex digits before calling TryParseInt32.
std::u16string BracedNumberStrToDigitalformat(std::u16string_view s) {
    std::u16string text = platform::UpperCase(s);
    if (!text.empty() && text.front() == u'X')
        text.front() = u'$';
    if (!text.empty() && text.back() == u'H') {
        text.pop_back();
        if (text.empty() || text.front() != u'$')
            text.insert(0, 1, u'$');
    }
    return text;
}

// ---- typed escapes -------------------------------------------------------------

namespace {

bool IsDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

using platform::HexDigitValue;

// True when c is one of the characters of HexSignalStr, which introduce a hex number after "#".
bool IsHexSignal(char16_t c) {
    return HexSignalStr.find(c) != std::u16string_view::npos;
}

// "{CHR(" at or after from, the letters in any case.
size_t FindChrEscape(std::u16string_view s, size_t from) {
    static constexpr std::u16string_view kOpen = u"{CHR(";
    for (size_t at = s.find(u'{', from); at != std::u16string_view::npos;
         at = s.find(u'{', at + 1)) {
        if (s.size() - at < kOpen.size())
            return std::u16string_view::npos;
        bool same = true;
        // The find has already matched the leading "{", so comparison starts at k = 1. Only a to z
        // are folded, so "{chr(" and "{Chr(" match but "(" must be exact.
        for (size_t k = 1; k < kOpen.size() && same; ++k) {
            char16_t c = s[at + k];
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - u'a' + u'A');
            same = c == kOpen[k];
        }
        if (same)
            return at;
    }
    return std::u16string_view::npos;
}

// Replaces each "{CHR(n)}" by the unit n masked to 16 bits, with n first put through
// BracedNumberStrToDigitalformat; "{CHR(65)}" gives "A". An escape with no ")}" or with an empty
// number ends the whole conversion, leaving it and everything after it as typed.
void ConvertChrEscapes(std::u16string& s) {
    size_t p = 0;
    for (;;) {
        const size_t open = FindChrEscape(s, p);
        if (open == std::u16string::npos)
            return;
        const size_t inner = open + 5;
        const size_t close = s.find(u")}", inner);
        if (close == std::u16string::npos || close == inner)
            return;
        const std::u16string number =
            BracedNumberStrToDigitalformat(std::u16string_view(s).substr(inner, close - inner));
        if (number.empty())
            return;
        int32_t v = 0;
        if (platform::TryParseInt32(number, v)) {
            s.replace(open, close + 2 - open, 1, char16_t(uint32_t(v) & 0xFFFF));
            // The search resumes one unit later, so a following escape can still be found.
            ++p;
        } else {
            // Unchanged text: the searches from p + 1 up to here would only
            // find this same escape again.
            p = open + 1;
        }
    }
}

void ConvertHashEscapes(std::u16string& s) {
    for (;;) {
        const size_t hash = s.find(u'#');
        if (hash == std::u16string::npos)
            return;
        size_t k = hash + 1;
        int32_t value = 0;
        // After "#", hex-signal characters introduce hex digits, which may be closed by a ";";
        // otherwise decimal digits follow, so "#65" gives "A". A "#" whose number fails to parse
        // stops the conversion there, leaving it and every later "#" as typed.
        if (k < s.size() && IsHexSignal(s[k])) {
            while (k < s.size() && IsHexSignal(s[k]))
                ++k;
            const size_t digits = k;
            while (k < s.size() && HexDigitValue(s[k]) >= 0)
                ++k;
            if (!platform::TryParseInt32(u"$" + s.substr(digits, k - digits), value))
                return;
            if (k < s.size() && s[k] == u';')
                ++k;
        } else {
            while (k < s.size() && IsDecimalDigit(s[k]))
                ++k;
            if (!platform::TryParseInt32(std::u16string_view(s).substr(hash + 1, k - hash - 1),
                                         value))
                return;
        }
        // The whole escape, meaning the "#", its digits and any ";", becomes one unit masked to 16
        // bits. The next search starts again from the beginning of the text.
        s.replace(hash, k - hash, 1, char16_t(uint32_t(value) & 0xFFFF));
    }
}

} // namespace

std::u16string QMFormattedReadableStringToWorkString(std::u16string_view text) {
    std::u16string s(text);
    // The "{CHR(...)}" pass runs first, so a "#" that it produces, as from "{CHR(35)}", is then
    // read by the "#" pass as the start of an escape.
    ConvertChrEscapes(s);
    ConvertHashEscapes(s);
    return s;
}

// ==== Markup, document text and replacements ====================================

namespace {

constexpr size_t kNone = std::u16string_view::npos;

// Calls the yield hook once every so many steps.
class TYieldEvery {
public:
    // left_ starts at 0, so the first Step yields at once, and after that one yield comes every
    // `every` steps.
    explicit TYieldEvery(int64_t every) : every_(every) {}
    void Step(int64_t steps = 1) {
        left_ -= steps;
        if (left_ <= 0) {
            left_ = every_;
            MyYieldProcess();
        }
    }

private:
    int64_t every_, left_ = 0;
};

constexpr int64_t kCharsPerYield = 4096;

// 0-based index of needle in text at or after from; kNone for an empty needle.
size_t FindFrom(std::u16string_view text, std::u16string_view needle, size_t from) {
    // Unlike std::u16string_view::find, an empty needle finds nothing, so callers never loop on
    // zero-length matches; a start past the end also gives kNone.
    if (needle.empty() || from > text.size())
        return kNone;
    return text.find(needle, from);
}

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// text at i starts with the ASCII pattern, letters in any case.
bool StartsWithNoCase(std::u16string_view text, size_t i, std::u16string_view pattern) {
    // pattern must be lower-case ASCII, because only the text side is folded, and only for A to Z.
    // i must not be past the end.
    if (text.size() - i < pattern.size())
        return false;
    for (size_t k = 0; k < pattern.size(); ++k)
        if (AsciiLower(text[i + k]) != pattern[k])
            return false;
    return true;
}

// Both ends are clamped into the text, and a to below from gives an empty view instead of
// throwing.
std::u16string_view Between(std::u16string_view text, size_t from, size_t to) {
    from = std::min(from, text.size());
    to = std::clamp(to, from, text.size());
    return text.substr(from, to - from);
}

// Compares the text with its upper-case copy, so digits, punctuation and empty text all count as
// upper case.
bool AllUpperCase(std::u16string_view s) {
    return platform::UpperCase(s) == s;
}

} // namespace

// ---- markup runs ------------------------------------------------------------------

void TMarkupRemover::Drain(std::u16string& out, bool at_end) {
    // A run from open_ to the next close_ with close - open at most max_ is dropped along with
    // both delimiters. A longer run keeps its opening character as text, and scanning resumes
    // right after that character. With max_ 5, "a<b>c" gives "ac" while "x<abcdefg>y" is kept
    // whole.
    const size_t n = held_.size();
    size_t i = 0;
    size_t close = kNone;
    bool close_known = false;
    while (i < n) {
        const size_t open = held_.find(open_, i);
        if (open == kNone) {
            out.append(held_, i, n - i);
            i = n;
            break;
        }
        out.append(held_, i, open - i);
        // The close position is cached and looked up again only when it lies before the new
        // opening. A cached kNone means no close exists anywhere in held_, so no later opening can
        // have one either.
        if (!close_known || (close != kNone && close < open)) {
            close = held_.find(close_, open);
            close_known = true;
        }
        if (close != kNone) {
            if (close - open <= size_t(max_)) {
                i = close + 1; // the run is dropped
            } else {
                out += held_[open]; // too long a run: the opening character is text
                i = open + 1;
            }
            continue;
        }
        // When at least max_ units already follow an unclosed opening, no later close could come
        // within reach, so the opening is text at once.
        if (n - 1 - open >= size_t(max_)) {
            out += held_[open];
            i = open + 1;
            continue;
        }
        // No closing character yet within reach: undecided until more text
        // comes; at the end the run reaches to the end and is dropped.
        i = at_end ? n : open;
        break;
    }
    // Only decided text leaves held_; an undecided opening and what follows it wait for the next
    // Feed.
    held_.erase(0, i);
}

// With max_ below 1 nothing is removed: pieces pass straight through and are never held.
void TMarkupRemover::Feed(std::u16string_view piece, std::u16string& out) {
    if (max_ < 1) {
        out.append(piece);
        return;
    }
    held_.append(piece);
    Drain(out, false);
}

// Must end every stream. at_end drops a run still open at the end, if it is short enough, and
// whatever remains in held_ is flushed.
void TMarkupRemover::Finish(std::u16string& out) {
    if (max_ >= 1)
        Drain(out, true);
    out += held_;
    held_.clear();
}

// Runs TMarkupRemover once over the whole text, so a short run left open at the end is dropped:
// with max 5, "a<bc" gives "a".
std::u16string WithoutMarkup(std::u16string_view text, char16_t open, char16_t close, int32_t max) {
    std::u16string out;
    out.reserve(text.size());
    TMarkupRemover remover(open, close, max);
    remover.Feed(text, out);
    remover.Finish(out);
    return out;
}

std::u16string WithoutMarkup(std::u16string_view text, int32_t max) {
    return WithoutMarkup(text, u'<', u'>', max);
}

// Joins every run from an opening character through the next closing one, delimiters included, and
// stops at the first opening with no closing after it. A second opening inside a run starts a run
// of its own, so "<a<b>" gives "<a<b><b>".
std::u16string MarkupWithoutText(std::u16string_view text, char16_t open, char16_t close) {
    std::u16string out;
    TYieldEvery yield(kCharsPerYield);
    size_t close_at = kNone;
    bool close_known = false;
    for (size_t at = text.find(open); at != kNone; at = text.find(open, at + 1)) {
        if (!close_known || (close_at != kNone && close_at < at)) {
            close_at = text.find(close, at);
            close_known = true;
        }
        if (close_at == kNone)
            break;
        out.append(text.substr(at, close_at + 1 - at));
        yield.Step();
    }
    return out;
}

std::u16string MarkupWithoutText(std::u16string_view text) {
    return MarkupWithoutText(text, u'<', u'>');
}

// Returns the text between the first start_mark and the first end_mark found from the start mark's
// own position, or empty text when either mark is missing. Because that search includes the start
// mark itself, equal marks always give an empty result.
std::u16string ExtractMarkupDataFromText(std::u16string_view text, std::u16string_view start_mark,
                                         std::u16string_view end_mark) {
    const size_t start = FindFrom(text, start_mark, 0);
    if (start == kNone)
        return {};
    const size_t end = FindFrom(text, end_mark, start);
    if (end == kNone)
        return {};
    return std::u16string(Between(text, start + start_mark.size(), end));
}

// Matches "<name>" and "</name>" exactly, so a start tag with attributes is not found. found is
// true only when the first start tag comes before the first end tag.
std::u16string SimpleTagValue(std::u16string_view name, std::u16string_view text, bool& found) {
    const std::u16string on = u"<" + std::u16string(name) + u">";
    const std::u16string off = u"</" + std::u16string(name) + u">";
    const size_t a = text.find(on), b = text.find(off);
    found = a != kNone && b != kNone && a < b;
    return found ? std::u16string(Between(text, a + on.size(), b)) : std::u16string();
}

std::u16string TrimmedSimpleTagValue(std::u16string_view name, std::u16string_view text,
                                     bool& found) {
    return platform::Trim(SimpleTagValue(name, text, found));
}

bool IsAnOffTag(std::u16string_view tag) {
    return tag.starts_with(u"</");
}

// The "/" goes after a leading "<", or else at the front: "<b>" gives "</b>" and "b" gives "/b".
std::u16string SameTagButSwitchedOff(std::u16string_view tag) {
    if (tag.empty())
        return {};
    std::u16string out(tag);
    if (out.front() == u'<')
        out.insert(1, 1, u'/');
    else
        out.insert(0, 1, u'/');
    return out;
}

// Inserts a quoted number before a closing ">", so "<x>" with 3 gives <x "3">. Text that does not
// end in ">" is returned unchanged.
std::u16string TagOnNumbered(std::u16string_view tag, int32_t n) {
    std::u16string out(tag);
    if (out.ends_with(u'>'))
        out.insert(out.size() - 1, u" \"" + DecimalText(n) + u"\"");
    return out;
}

// Takes up to n units before the 1-based position, so "abcdef" with n 3 and position 5 gives
// "bcd". The result is empty when n is not positive or position is 0 or less.
std::u16string PrecedingContext(std::u16string_view text, int32_t n, int64_t position) {
    if (n <= 0)
        return {};
    const int64_t m = std::min<int64_t>(n, position);
    if (m <= 0)
        return {};
    const int64_t from = std::max<int64_t>(1, position - m);
    if (from > int64_t(text.size()))
        return {};
    return std::u16string(text.substr(size_t(from - 1), size_t(m)));
}

// The first two parameters are not read. Returns the first tag, from "<" through the next ">",
// that is not an end tag, whose switched-off form appears nowhere in the text, and that passes the
// capitals, percent and filter tests. Returns empty text when no tag qualifies, or when a "<" has
// no ">" after it.
std::u16string OpenWithoutCloseTagInText(std::u16string_view, std::u16string_view,
                                         std::u16string_view text, bool skip_percent,
                                         bool capitals_only, int32_t context_length,
                                         const TOpenTagFilter& filter) {
    size_t close_at = kNone;
    bool close_known = false;
    for (size_t at = text.find(u'<'); at != kNone; at = text.find(u'<', at + 1)) {
        MyYieldProcess();
        if (!close_known || (close_at != kNone && close_at < at)) {
            close_at = text.find(u'>', at);
            close_known = true;
        }
        if (close_at == kNone)
            return {};
        const std::u16string_view tag = text.substr(at, close_at + 1 - at);
        if (IsAnOffTag(tag) || (capitals_only && !AllUpperCase(UNAngle_Bracketed(tag))) ||
            (skip_percent && tag.find(u'%') != kNone) ||
            text.find(SameTagButSwitchedOff(tag)) != kNone)
            continue;
        if (filter) {
            T2StringsAndIntegerRec rec;
            // The filter receives the tag's 1-based position, the tag itself, and up to
            // context_length units before it.
            rec.int_ = int32_t(at + 1);
            rec.s1 = std::u16string(tag);
            rec.s2 = PrecedingContext(text, context_length, int64_t(at + 1));
            if (!filter(rec))
                continue;
        }
        return std::u16string(tag);
    }
    return {};
}

// Counts runs from each start_mark through the end_mark found from that start, marks included, and
// passes each run with its 1-based count to callback. A true return stops the scan after that run
// is counted. A start with no end after it is skipped, and an empty mark finds nothing.
int32_t FindAndStudyStringInText(std::u16string_view text, std::u16string_view start_mark,
                                 std::u16string_view end_mark, int32_t user_value,
                                 const TStudyRunProc& callback) {
    int32_t count = 0;
    size_t p = 0;
    for (;;) {
        const size_t start = FindFrom(text, start_mark, p);
        if (start == kNone)
            break;
        p = start + start_mark.size();
        const size_t end = FindFrom(text, end_mark, start);
        if (end == kNone)
            continue;
        // The next start is searched for after this run's end, so runs never overlap.
        p = end + end_mark.size();
        ++count;
        MyYieldProcess();
        TStringAndIntegerRec run;
        run.s = std::u16string(Between(text, start, p));
        run.i = count;
        if (callback && callback(run, user_value))
            break;
    }
    return count;
}

// Unlike the counting form, the search resumes one unit after a start that has no end. callback
// receives the context before the run, the run itself, its position as a percentage of the text's
// length, and its 1-based position; returning true stops the scan.
void FindAndStudyStringInText(std::u16string_view text, std::u16string_view start_mark,
                              std::u16string_view end_mark, const TStudyRunMethod& callback,
                              int32_t context_length) {
    size_t p = 0;
    for (;;) {
        const size_t start = FindFrom(text, start_mark, p);
        if (start == kNone)
            return;
        p = start + 1;
        const size_t end = FindFrom(text, end_mark, start);
        if (end == kNone)
            continue;
        p = end + end_mark.size();
        MyYieldProcess();
        const int64_t position = int64_t(start + 1);
        const int32_t percent = int32_t(position * 100 / int64_t(text.size()));
        if (callback && callback(PrecedingContext(text, context_length, position),
                                 std::u16string(Between(text, start, p)), percent, position))
            return;
    }
}

// Stops once the count passes max, so the result is at most max + 1, which is enough to tell "more
// than max" without counting the rest.
int32_t NumberOfTagsWithinChunk(std::u16string_view text, int32_t max) {
    return FindAndStudyStringInText(
        text, u"<", u">", max,
        [](const TStringAndIntegerRec& run, int32_t limit) { return run.i > limit; });
}

int32_t NumberOfTagsWithinChunk(std::u16string_view text) {
    return NumberOfTagsWithinChunk(text, std::numeric_limits<int32_t>::max());
}

// Appends the piece to the held text and converts what can already be decided; Finish must follow
// the last piece.
void TParagraphEndsToCRLF::Feed(std::u16string_view piece, std::u16string& out) {
    held_.append(piece);
    Drain(out, false);
}

void TParagraphEndsToCRLF::Finish(std::u16string& out) {
    Drain(out, true);
}

// Each "</p>", "</div>" or "</head>", in any case, becomes CR LF, and any other "<" is copied. A
// "<" with fewer units after it than "</head>" has (seven) could be the start of a split tag, so
// it waits for more text unless at_end. Example: "a</P>b" gives "a", CR LF, "b".
void TParagraphEndsToCRLF::Drain(std::u16string& out, bool at_end) {
    static constexpr std::u16string_view kEnds[] = {u"</p>", u"</div>", u"</head>"};
    const std::u16string_view text = held_;
    size_t i = 0;
    for (;;) {
        const size_t lt = text.find(u'<', i);
        if (lt == kNone) {
            out.append(text.substr(i));
            i = text.size();
            break;
        }
        out.append(text.substr(i, lt - i));
        // Too near the end to tell: wait for more text.
        if (!at_end && text.size() - lt < kEnds[2].size()) {
            i = lt;
            break;
        }
        size_t matched = 0;
        for (const std::u16string_view end : kEnds)
            if (StartsWithNoCase(text, lt, end)) {
                matched = end.size();
                break;
            }
        if (matched > 0) {
            out += u"\r\n";
            i = lt + matched;
        } else {
            out += u'<';
            i = lt + 1;
        }
    }
    held_.erase(0, i);
}

std::u16string ParaDivHeadingEndToCRLF(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    TParagraphEndsToCRLF ends;
    ends.Feed(text, out);
    ends.Finish(out);
    return out;
}

// Adds a missing "(" or ")". A lone "(" counts only as the start, so it becomes "()"; text already
// in parentheses is returned as is.
std::u16string Bracketed(std::u16string_view text) {
    std::u16string out(text);
    if (!out.starts_with(u'('))
        out.insert(0, 1, u'(');
    if (!out.ends_with(u')') || out.size() == 1)
        out += u')';
    return out;
}

// Works like Bracketed with "<" and ">": "b" gives "<b>" and "<" gives "<>".
std::u16string Angle_Bracketed(std::u16string_view text) {
    std::u16string out(text);
    if (!out.starts_with(u'<'))
        out.insert(0, 1, u'<');
    if (!out.ends_with(u'>') || out.size() == 1)
        out += u'>';
    return out;
}

bool IsAngleBracketed(std::u16string_view text) {
    return text.starts_with(u'<') && text.ends_with(u'>');
}

// Strips at most one "<" at the front and one ">" at the end, each independently of the other.
std::u16string UNAngle_Bracketed(std::u16string_view text) {
    if (text.starts_with(u'<'))
        text.remove_prefix(1);
    if (text.ends_with(u'>'))
        text.remove_suffix(1);
    return std::u16string(text);
}

// Splits the text at markers "<#digits>". The text before each marker becomes a plain item, and
// the text after its ">" up to and including the next space becomes an item carrying the colour
// parsed from "$" plus the digits. Digits that do not parse throw, and a marker with no space
// after it colours nothing. Example: "red <#FF0000>word rest" gives "red ", then "word " with that
// colour, then "rest".
std::unique_ptr<TStringList> StringlistFromStringWithHexColourWords(std::u16string_view text) {
    auto list = std::make_unique<TStringList>();
    size_t p = 0;
    for (;;) {
        const size_t mark = FindFrom(text, u"<#", p);
        if (mark == kNone)
            break;
        const size_t gt = text.find(u'>', mark + 2);
        if (gt == kNone)
            break;
        const std::u16string digits = u"$" + std::u16string(Between(text, mark + 2, gt));
        int32_t colour = 0;
        if (!TryParseInt32(digits, colour))
            throw NotAnInteger(digits);
        list->Add(std::u16string(Between(text, p, mark)));
        const size_t space = text.find(u' ', gt + 1);
        if (space != kNone) {
            list->AddInteger(std::u16string(Between(text, gt + 1, space + 1)), colour);
            p = space + 1;
        } else {
            p = gt + 1;
        }
        MyYieldProcess();
    }
    list->Add(std::u16string(Between(text, p, text.size())));
    return list;
}

// ---- word-processor documents -------------------------------------------------------

namespace {

// The position of the element start tag "<name" (followed by ">", "/" or
// white space) at or after from, or kNone.
size_t FindElement(std::u16string_view xml, std::u16string_view name, size_t from) {
    // Requires the character after the name to be ">", "/", white space or the end, so "<w:p" does
    // not match "<w:pPr>". Reaching the end counts as a match, and callers pass a piece one unit
    // longer than the name.
    for (size_t at = FindFrom(xml, name, from); at != kNone; at = xml.find(name, at + 1)) {
        const size_t after = at + name.size();
        if (after >= xml.size())
            return at;
        const char16_t c = xml[after];
        if (c == u'>' || c == u'/' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            return at;
    }
    return kNone;
}

// Alternate-content blocks and their fallbacks, matched in one pass.
struct TAlternateBlocks {
    // end, fallback and fallback_end stay kNone when the document never supplies them, and
    // ResolvedAlternateContent then copies the block unchanged.
    struct TBlock {
        size_t start = 0;            // "<mc:AlternateContent"
        size_t end = kNone;          // its "</mc:AlternateContent>"
        size_t fallback = kNone;     // "<mc:Fallback" of this block
        size_t fallback_end = kNone; // that fallback's "</mc:Fallback>"
    };
    std::vector<TBlock> blocks; // in order of their starts
};

constexpr std::u16string_view kAlternateOn = u"<mc:AlternateContent";
constexpr std::u16string_view kAlternateOff = u"</mc:AlternateContent>";
constexpr std::u16string_view kFallbackOn = u"<mc:Fallback";
constexpr std::u16string_view kFallbackOff = u"</mc:Fallback>";

// One pass over every "<". Open blocks sit on a stack, and so do open fallbacks, each paired with
// the block that was innermost when it started. A closing tag pairs with the innermost open
// element of its kind. A fallback is given to its block only when it is complete, is the first
// such, and its block is still the innermost open one.
TAlternateBlocks MatchAlternateBlocks(std::u16string_view xml) {
    TAlternateBlocks found;
    std::vector<size_t> open_blocks;                   // indexes into blocks
    std::vector<std::pair<size_t, size_t>> open_falls; // (block index, fallback start)
    for (size_t at = xml.find(u"<"); at != kNone; at = xml.find(u'<', at + 1)) {
        if (FindElement(xml.substr(at, kAlternateOn.size() + 1), kAlternateOn, 0) == 0) {
            open_blocks.push_back(found.blocks.size());
            found.blocks.push_back({at});
        } else if (xml.substr(at).starts_with(kAlternateOff)) {
            if (!open_blocks.empty()) {
                found.blocks[open_blocks.back()].end = at;
                open_blocks.pop_back();
            }
        } else if (FindElement(xml.substr(at, kFallbackOn.size() + 1), kFallbackOn, 0) == 0) {
            open_falls.emplace_back(open_blocks.empty() ? kNone : open_blocks.back(), at);
        } else if (xml.substr(at).starts_with(kFallbackOff)) {
            if (!open_falls.empty()) {
                const auto [block, start] = open_falls.back();
                open_falls.pop_back();
                // The first complete fallback directly inside a block is its own.
                if (block != kNone && found.blocks[block].fallback == kNone &&
                    (open_blocks.empty() || open_blocks.back() == block)) {
                    found.blocks[block].fallback = start;
                    found.blocks[block].fallback_end = at;
                }
            }
        }
    }
    return found;
}

// Each alternate-content block replaced by its fallback (from "<mc:Fallback"
// up to its end tag, the block's own end tag kept); a block without a
// fallback, or never closed, stays as it is. Nested blocks inside a fallback
// are resolved in turn.
std::u16string ResolvedAlternateContent(std::u16string_view xml) {
    const TAlternateBlocks found = MatchAlternateBlocks(xml);
    if (found.blocks.empty())
        return std::u16string(xml);
    std::u16string out;
    out.reserve(xml.size());
    // Ranges still to copy, innermost last: (from, to, resume after).
    struct TFrame {
        // to is the limit of the range being copied when the block was met. resume is the block's
        // end tag, where copying continues once the fallback is done.
        size_t to, resume;
    };
    std::vector<TFrame> frames;
    size_t i = 0, limit = xml.size();
    size_t next_block = 0;
    for (;;) {
        // Blocks that start before i, such as those inside the choice part just jumped over, are
        // passed by. Blocks inside a fallback start after i and are resolved in turn.
        while (next_block < found.blocks.size() && found.blocks[next_block].start < i)
            ++next_block;
        const bool block_here =
            next_block < found.blocks.size() && found.blocks[next_block].start < limit;
        if (!block_here) {
            out.append(Between(xml, i, limit));
            if (frames.empty())
                break;
            i = frames.back().resume;
            limit = frames.back().to;
            frames.pop_back();
            continue;
        }
        const TAlternateBlocks::TBlock& b = found.blocks[next_block];
        ++next_block;
        // A block that is not closed, has no fallback, or ends past the current range is copied in
        // place, and blocks nested inside it are still met in turn.
        if (b.end == kNone || b.fallback == kNone || b.end > limit) {
            continue; // copied as it stands
        }
        out.append(Between(xml, i, b.start));
        // Worked order: for
        // "A<mc:AlternateContent>C<mc:Fallback>F</mc:Fallback></mc:AlternateContent>B" the output
        // is "A", then "<mc:Fallback>F" up to the fallback's end tag, then
        // "</mc:AlternateContent>B".
        frames.push_back({limit, b.end});
        i = b.fallback;
        limit = b.fallback_end;
    }
    return out;
}

} // namespace

// Resolves alternate content first. The text of each "<w:t>" element then goes into the innermost
// open paragraph, and a "</w:p>" writes that paragraph followed by CR LF. Nested paragraphs are
// written innermost first as they close, text outside any paragraph is dropped, and entities in
// the text are copied as they stand. Example: "<w:p><w:r><w:t>Hi</w:t></w:r></w:p>" gives "Hi" and
// CR LF.
std::u16string DOCXDocumentText(std::u16string_view document) {
    const std::u16string resolved = ResolvedAlternateContent(document);
    const std::u16string_view xml = resolved;
    std::u16string out;
    std::vector<std::u16string> open; // paragraphs begun and not yet ended, innermost last
    size_t at = xml.find(u'<');
    while (at != kNone) {
        size_t next = at + 1;
        if (FindElement(xml.substr(at, 5), u"<w:p", 0) == 0) {
            const size_t gt = xml.find(u'>', at);
            if (gt == kNone)
                break;
            // A self-closing "<w:p/>" opens nothing. gt lies at least four units past at, so gt -
            // 1 is in range.
            if (xml[gt - 1] != u'/')
                open.emplace_back();
            next = gt + 1;
            MyYieldProcess();
        } else if (xml.substr(at).starts_with(u"</w:p>")) {
            if (!open.empty()) {
                out += open.back();
                out += u"\r\n";
                open.pop_back();
            }
            next = at + 6;
        } else if (FindElement(xml.substr(at, 5), u"<w:t", 0) == 0) {
            const size_t gt = xml.find(u'>', at);
            if (gt == kNone)
                break;
            next = gt + 1;
            if (xml[gt - 1] != u'/') {
                const size_t end = FindFrom(xml, u"</w:t>", gt + 1);
                if (end != kNone) {
                    if (!open.empty())
                        open.back() += Between(xml, gt + 1, end);
                    next = end + 6;
                }
            }
        }
        at = xml.find(u'<', next);
    }
    // A document cut short: the paragraphs it was in, innermost first.
    while (!open.empty()) {
        // Only paragraphs that gathered text are written here, whereas closed paragraphs are
        // written even when empty.
        if (!open.back().empty())
            out += open.back() + u"\r\n";
        open.pop_back();
    }
    return out;
}

// Prefers the exact entry "word/document.xml". Failing that, it takes the first entry whose name
// after the last "/" or "\" is "document.xml" in any case. DOCXFileText treats a negative result
// as having no document part.
int64_t DOCXDocumentPart(const platform::TZipFile& zip) {
    int64_t part = zip.IndexOf("word/document.xml");
    for (int64_t i = 0; part < 0 && i < zip.Count(); ++i) {
        MyYieldProcess();
        const std::u16string name = platform::Utf8ToUtf16(zip.Entry(i).name);
        if (platform::LowerCase(BothSlashesExtractFilename(name)) == u"document.xml")
            part = i;
    }
    return part;
}

std::u16string DOCXFileText(const platform::TZipFile& zip) {
    const int64_t part = DOCXDocumentPart(zip);
    if (part < 0)
        return {};
    std::string bytes = zip.Read(part);
    // The bytes are cut at the first NUL before UTF-8 decoding, so anything after it is ignored.
    if (const size_t nul = bytes.find('\0'); nul != std::string::npos)
        bytes.resize(nul);
    return DOCXDocumentText(platform::Utf8ToUtf16(bytes));
}

// Anything but an existing regular file gives empty text without being opened.
std::u16string DOCXFileText(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return {};
    return DOCXFileText(platform::TZipFile(file));
}

std::u16string BothSlashesExtractFilename(std::u16string_view path) {
    const size_t slash = path.find_last_of(u"/\\");
    return std::u16string(slash == kNone ? path : path.substr(slash + 1));
}

// Each unit below limit becomes "{CHR(n)}" with n in decimal, the form ConvertChrEscapes reads
// back, so with limit 32 a tab becomes "{CHR(9)}". A limit of 0 or less changes nothing.
std::u16string QMFormattedWorkStringToReadableString(std::u16string_view text, int32_t limit) {
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        if (int32_t(c) < limit)
            out += u"{CHR(" + DecimalText(c) + u")}";
        else
            out += c;
    }
    return out;
}

// ---- replacing ------------------------------------------------------------------------

TInsertedTextPositionList::~TInsertedTextPositionList() {
    // The qualified call runs this class's own Clear, although Clear is virtual.
    TInsertedTextPositionList::Clear();
}

void TInsertedTextPositionList::Clear() {
    platform::TList::Clear();
}

// Replaces old by new_text at each listed hit. Places are 1-based starts, or with at_right the
// position just after the hit. A hit that starts before the end of the previous replacement, or
// runs past the text, is skipped, so overlapping or out-of-order places cannot copy text twice.
// Example: "abcabc" with "bc" to "X" and places 2 and 5 gives "aXaX".
std::u16string CopyStringsReplacing(std::u16string_view text, std::u16string_view old,
                                    std::u16string_view new_text,
                                    const TInsertedTextPositionList& places, TRightOrLeft side) {
    std::u16string out;
    out.reserve(text.size());
    int64_t src = 1; // the next character of the text to copy
    const int64_t length = int64_t(text.size()), old_length = int64_t(old.size());
    for (int i = 0; i < places.Count(); ++i) {
        MyYieldProcess();
        int64_t start = places.GetAHitStart(i);
        // With at_right a place such as 4, for "bc" found at 2, maps back to start 2.
        if (side == at_right)
            start -= old_length;
        if (start < 1 || start < src || start + old_length - 1 > length)
            continue;
        out.append(text.substr(size_t(src - 1), size_t(start - src)));
        out.append(new_text);
        src = start + old_length;
    }
    if (src <= length)
        out.append(text.substr(size_t(src - 1)));
    return out;
}

// Replaces every a by b in place and returns how many were replaced. The yield hook runs on the
// first replacement and then every 4096 after it.
int32_t Replace1With2In(char16_t a, char16_t b, std::u16string& text) {
    int32_t n = 0;
    TYieldEvery yield(kCharsPerYield);
    for (char16_t& c : text)
        if (c == a) {
            c = b;
            ++n;
            yield.Step();
        }
    return n;
}

int32_t Replace1With2In(char a, char b, std::string& text) {
    int32_t n = 0;
    TYieldEvery yield(kCharsPerYield);
    for (char& c : text)
        if (c == a) {
            c = b;
            ++n;
            yield.Step();
        }
    return n;
}

// Two full passes, the second working on the first's result. With a1 "x" to "y" and a2 "y" to "z",
// every x and y ends up as z, and the two counts are summed.
int32_t Replace2With4In(char16_t a1, char16_t a2, char16_t b1, char16_t b2, std::u16string& text) {
    const int32_t first = Replace1With2In(a1, b1, text);
    return first + Replace1With2In(a2, b2, text);
}

std::u16string ReplaceAnyOfTheseWithChar(std::u16string_view chars, std::u16string_view text,
                                         char16_t c) {
    std::u16string out(text);
    for (char16_t& x : out)
        if (chars.find(x) != kNone)
            x = c;
    return out;
}

namespace {

// Each byte of the system code page upper-cased through that code page (a
// byte whose upper case is no single byte stays as it is).
std::array<char, 256> CodePageUpperCase() {
    // A byte keeps itself unless it decodes to exactly one unit other than U+FFFD, and its upper
    // case encodes back to a single byte that decodes to that same upper case.
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[size_t(b)] = char(b);
        const std::string one(1, char(b));
        const std::u16string wide = platform::SystemAnsiToUnicode(one);
        if (wide.size() != 1 || wide[0] == 0xFFFD)
            continue;
        const std::u16string upper = platform::UpperCase(wide);
        const std::string back = platform::SystemUnicodeToAnsi(upper);
        if (back.size() == 1 && platform::SystemAnsiToUnicode(back) == upper)
            table[size_t(b)] = back[0];
    }
    return table;
}

} // namespace

std::string AnsiStringReplace(std::string_view text, std::string_view old,
                              std::string_view new_text, TReplaceFlags flags) {
    // Empty old or text returns the text unchanged. Matching goes left to right without overlap,
    // and only the first match is replaced unless rfReplaceAll is set. With rfIgnoreCase, both the
    // key and the text are compared through the code-page upper-case table, while new_text goes in
    // as given.
    if (old.empty() || text.empty())
        return std::string(text);
    const bool all = flags.Contains(rfReplaceAll);
    const bool ignore_case = flags.Contains(rfIgnoreCase);
    std::array<char, 256> upper{};
    std::string key(old);
    if (ignore_case) {
        // The table is built only when case is ignored, at the cost of one conversion per byte
        // value.
        upper = CodePageUpperCase();
        for (char& c : key)
            c = upper[uint8_t(c)];
    }
    const auto matches = [&](size_t i) {
        if (text.size() - i < key.size())
            return false;
        for (size_t k = 0; k < key.size(); ++k) {
            const char c = ignore_case ? upper[uint8_t(text[i + k])] : text[i + k];
            if (c != key[k])
                return false;
        }
        return true;
    };
    std::string out;
    out.reserve(text.size());
    TYieldEvery yield(kCharsPerYield);
    size_t i = 0;
    while (i < text.size()) {
        if (matches(i)) {
            out.append(new_text);
            i += key.size();
            yield.Step();
            if (!all) {
                out.append(text.substr(i));
                break;
            }
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Every c becomes U+000B, the vertical tab; the list form then splits the result into lines with
// SetText.
std::u16string FromColumnedWidestringToVerticalTabbed(std::u16string_view text, char16_t c) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), c, char16_t(11));
    return out;
}

std::unique_ptr<TStringList> FromColumnedWidestringListToVerticalTabbed(std::u16string_view text,
                                                                        char16_t c) {
    auto list = std::make_unique<TStringList>();
    list->SetText(FromColumnedWidestringToVerticalTabbed(text, c));
    return list;
}

// ==== Word lists, n-grams and repeated chunks ========================================

int32_t BasicWordCount(std::u16string_view text) {
    // Counts the starts of runs of word characters as WordCharacterAt reports them. A position
    // with no word character still moves on one unit, and a multi-unit word character is stepped
    // over whole.
    int32_t n = 0;
    bool in_word = false;
    TYieldEvery yield(kCharsPerYield);
    for (size_t i = 0; i < text.size();) {
        const size_t units = WordCharacterAt(text, i);
        if (units > 0 && !in_word)
            ++n;
        in_word = units > 0;
        i += std::max<size_t>(units, 1);
        yield.Step();
    }
    return n;
}

// With sort_by_freq, counts are sorted descending and ties go in code-unit order. Otherwise the
// list's own comparison sorts the entries once, and they are added with duplicates accepted, so
// entries that the comparison calls equal all stay; duplicates are ignored again for any later
// Add.
std::unique_ptr<TStringList> FrequencyListOf(std::vector<TCountedEntry> entries,
                                             bool sort_by_freq) {
    auto list = std::make_unique<TStringList>();
    if (sort_by_freq) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const TCountedEntry& a, const TCountedEntry& b) {
                             if (a.freq != b.freq)
                                 return a.freq > b.freq;
                             return a.text < b.text;
                         });
        for (TCountedEntry& e : entries)
            list->AddInteger(std::move(e.text), e.freq);
        return list;
    }
    // Sorted once by the list's own comparison; entries it calls equal are
    // kept side by side, in code-unit order.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const TCountedEntry& a, const TCountedEntry& b) {
                         const int c = list->CompareStrings(a.text, b.text);
                         return c != 0 ? c < 0 : a.text < b.text;
                     });
    // Sorted is set after the pre-sort, so each Add lands at the end of the list in order, without
    // reordering.
    list->SetSorted(true);
    list->SetDuplicates(platform::dupAccept);
    for (TCountedEntry& e : entries)
        list->AddInteger(std::move(e.text), e.freq);
    list->SetDuplicates(platform::dupIgnore);
    return list;
}

namespace {

// Feeds a text to a counter a few thousand characters at a time, yielding
// between; progress is told the position reached.
template <class TCounter>
void FeedYielding(TCounter& counter, std::u16string_view text,
                  const std::function<void(size_t)>& reached = {}) {
    // The text is cut every kCharsPerYield units regardless of word boundaries, so the counter
    // must accept a word split across two Feed calls. BeginText and EndText bracket the feeding,
    // and reached is given the end of the chunk just fed.
    counter.BeginText();
    for (size_t at = 0; at < text.size(); at += size_t(kCharsPerYield)) {
        counter.Feed(text.substr(at, size_t(kCharsPerYield)));
        if (reached)
            reached(std::min(text.size(), at + size_t(kCharsPerYield)));
        MyYieldProcess();
    }
    counter.EndText();
}

} // namespace

std::unique_ptr<TStringList> SimpleWordListOfTxt(std::u16string_view text, int32_t min_length,
                                                 bool sort_by_freq) {
    // Minimum lengths below 1 are raised to 1.
    TWordCounter counter(std::max(min_length, 1));
    FeedYielding(counter, text);
    return FrequencyListOf(counter.Counts().TakeEntries(), sort_by_freq);
}

std::unique_ptr<TStringList>
SimpleWordListOfTxt(std::u16string_view text,
                    const std::function<bool(const std::u16string&)>& test, bool sort_by_freq) {
    TFoldedCounts counts;
    TYieldEvery yield(kCharsPerYield);
    std::u16string word;
    // The loop bound includes the size itself, so WordCharacterAt is also called one index past
    // the last unit, and a word still held is counted when that call reports no word character.
    for (size_t i = 0; i <= text.size();) {
        const size_t units = WordCharacterAt(text, i);
        if (units > 0) {
            word.append(text.substr(i, units));
        } else if (!word.empty()) {
            if (!test || test(word))
                counts.Add(word, 1, 1);
            word.clear();
        }
        i += std::max<size_t>(units, 1);
        yield.Step();
    }
    return FrequencyListOf(counts.TakeEntries(), sort_by_freq);
}

// Progress reports come from the counter's on_count hook, only for new n-grams, as a percentage of
// the text fed so far. tell lives on this stack frame, which outlives every Feed.
std::unique_ptr<TStringList> SimpleNGramListOfTxt(std::u16string_view text, int32_t n,
                                                  int32_t max_tag, bool sort_by_freq,
                                                  const TTellCountEvent& progress) {
    TNGramCounter counter(n, max_tag);
    struct TTell {
        const TTellCountEvent* progress;
        int64_t position, length;
    } tell{&progress, 0, int64_t(text.size())};
    if (progress) {
        counter.owner = &tell;
        counter.on_count = [](void* owner, bool is_new) {
            const auto* t = static_cast<const TTell*>(owner);
            if (is_new && t->length > 0)
                (*t->progress)(int32_t(t->position * 100 / t->length));
        };
    }
    // tell.position moves after each chunk, so during a chunk's Feed the percentage shows the end
    // of the chunk before it.
    FeedYielding(counter, text, [&](size_t reached) { tell.position = int64_t(reached); });
    return FrequencyListOf(counter.Counts().TakeEntries(), sort_by_freq);
}

// Both texts are upper-cased and listed by frequency, and the list with more distinct words is
// checked against an index of the other. The first word of the larger list with frequency min_freq
// or more, whose frequency differs from the other list's by more than max_diff, is returned with
// both frequencies in text order; a word missing from the other list counts 0 there. Words found
// only in the smaller list are never checked. Example: "THE" at 10 against 6, with max_diff 3, is
// reported.
TFreqDifference BagOfWordsSimilar(std::u16string_view s1, std::u16string_view s2, int32_t max_diff,
                                  int32_t min_freq, int32_t min_len) {
    TFreqDifference result;
    auto list1 = SimpleWordListOfTxt(platform::UpperCase(s1), min_len, true);
    auto list2 = SimpleWordListOfTxt(platform::UpperCase(s2), min_len, true);
    // When the counts are equal, the second text's list is taken as the larger.
    const bool first_larger = list1->Count() > list2->Count();
    const TStringList& larger = first_larger ? *list1 : *list2;
    const TStringList& smaller = first_larger ? *list2 : *list1;
    TFoldedCounts index; // the smaller list's words
    for (int i = 0; i < smaller.Count(); ++i)
        index.Add(smaller.Strings(i), smaller.Integers(i), 0);
    for (int i = 0; i < larger.Count(); ++i) {
        MyYieldProcess();
        const int64_t f_larger = larger.Integers(i);
        if (f_larger < min_freq)
            continue;
        const int64_t at = index.Find(FoldedText(larger.Strings(i)));
        const int64_t f_smaller = at < 0 ? 0 : index.Entry(size_t(at)).freq;
        if (std::llabs(f_larger - f_smaller) > max_diff) {
            result.wd = larger.Strings(i);
            result.first_text_freq = int32_t(first_larger ? f_larger : f_smaller);
            result.second_text_freq = int32_t(first_larger ? f_smaller : f_larger);
            break;
        }
    }
    return result;
}

namespace {

// Throws platform::EFOpenError for anything but a regular file; otherwise the lines are read and
// returned joined by the list's Text.
std::u16string TextOfFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw platform::EFOpenError("Cannot open file \"" + file.string() +
                                    "\". No such file or directory");
    TStringList lines;
    lines.LoadFromFile(file);
    return lines.Text();
}

} // namespace

// Both files lose their markup first. {0, 0} means the texts are equal or hold no words, and {-1,
// -1} means not compared or too different. max_pct 0 accepts only equal texts, and a length gap
// above max_pct rejects the pair before any word is counted.
T2_longint_rec TypeAndTokenDifferences2Files(const std::filesystem::path& file1,
                                             const std::filesystem::path& file2, char16_t open_ch,
                                             char16_t close_ch, int32_t max_tag, int32_t max_pct,
                                             std::u16string& diff_word) {
    T2_longint_rec result{-1, -1};
    diff_word.clear();
    const std::u16string text1 = WithoutMarkup(TextOfFile(file1), open_ch, close_ch, max_tag);
    const std::u16string text2 = WithoutMarkup(TextOfFile(file2), open_ch, close_ch, max_tag);
    if (text1 == text2)
        return {0, 0};
    if (max_pct == 0)
        return result;
    const double len1 = double(text1.size()), len2 = double(text2.size());
    // The length gap, at least one unit, as a percentage of the mean length: 900 and 1100 units
    // give 200 / 2000 × 200 = 20. Equal texts have already returned, so the sum of the lengths is
    // not zero here.
    const double length_pct = std::max(1.0, std::fabs(len1 - len2)) / (len1 + len2) * 200.0;
    if (length_pct > max_pct)
        return result;
    const auto list1 = SimpleWordListOfTxt(text1, 1, false);
    const auto list2 = SimpleWordListOfTxt(text2, 1, false);
    // Each of list2's words is stored with its row as the frequency, so a hit gives back that
    // word's row in list2.
    TFoldedCounts second; // list2's words, their indexes as frequencies
    for (int i = 0; i < list2->Count(); ++i)
        second.Add(list2->Strings(i), i, 0);
    std::vector<bool> marked(size_t(list2->Count()), false);
    // tokens sums all of text1 plus the words that only text2 has. difference sums the frequency
    // gaps of shared words and the full counts of unshared ones. diff_word ends as the last
    // unshared word met, with text2's words coming last.
    int64_t tokens = 0, difference = 0, common = 0, only_second = 0;
    for (int i = 0; i < list1->Count(); ++i) {
        MyYieldProcess();
        const int64_t f1 = list1->Integers(i);
        tokens += f1;
        const int64_t at = second.Find(FoldedText(list1->Strings(i)));
        if (at < 0) {
            diff_word = list1->Strings(i);
            difference += f1;
            continue;
        }
        const int j = int(second.Entry(size_t(at)).freq);
        marked[size_t(j)] = true;
        difference += std::llabs(list2->Integers(j) - f1);
        ++common;
    }
    for (int j = 0; j < list2->Count(); ++j) {
        if (marked[size_t(j)])
            continue;
        diff_word = list2->Strings(j);
        ++only_second;
        difference += list2->Integers(j);
        tokens += list2->Integers(j);
    }
    const int64_t types = list1->Count() + only_second;
    if (types == 0 || tokens == 0)
        return {0, 0}; // neither text holds a word
    const double common_pct = double(common) * 100.0 / double(types);
    const double difference_pct = double(difference) * 100.0 / double(tokens);
    // Worked case: text1 with a×3 and b×1, and text2 with a×2 and c×1, give tokens 5, difference 1
    // + 1 + 1 = 3, common 1 and types 3. That is a 60% difference and 33% shared types, so with
    // max_pct 60 the result is {2, 3}.
    if (max_pct >= difference_pct || common_pct >= 100.0 - max_pct)
        result = T2_longint_rec{int32_t(types - common), int32_t(difference)};
    return result;
}

// Cuts the text into consecutive chunks of len units from position 1 and looks for each trimmed
// chunk later in the text; only chunks longer than 100 units after trimming are searched. The
// first later hit adds the chunk with count 1 and that hit's position, and each further hit adds
// 1. After a sort on frequency, entries below min_freq are removed.
std::unique_ptr<TStringListWith2LongintList> RepeatedXCharChunks(int32_t len, int32_t min_freq,
                                                                 int32_t enough,
                                                                 std::u16string_view text,
                                                                 const TTellCountEvent& progress) {
    auto list = std::make_unique<TStringListWith2LongintList>();
    list->SetSorted(true);
    if (len <= 0)
        return list;
    const int64_t n = int64_t(text.size());
    int64_t repeating = 0; // entries with more than one repeat
    int64_t p = 1;
    // A chunk is taken only while it fits in the text and starts before the text's last unit.
    while (p < n && p + len - 1 <= n) {
        const std::u16string chunk = platform::Trim(text.substr(size_t(p - 1), size_t(len)));
        p += len;
        if (progress)
            progress(int32_t(p * 100 / n));
        if (chunk.size() <= 100)
            continue;
        const std::boyer_moore_horspool_searcher searcher(chunk.begin(), chunk.end());
        // The search starts just after the chunk's own text, because p has already moved past it.
        int64_t from = p;
        while (from <= n) {
            MyYieldProcess();
            const auto hit = std::search(text.begin() + (from - 1), text.end(), searcher);
            if (hit == text.end())
                break;
            const int64_t h = int64_t(hit - text.begin()) + 1;
            int index = -1;
            if (list->Find(chunk, index)) {
                list->IncOne(index, t2_long0);
                if (list->GetOne(index).long0 == 2)
                    ++repeating;
            } else {
                list->AddOne(chunk, T2_longint_rec{1, int32_t(h)});
            }
            from = h + 1;
            // Searching for the current chunk stops once the list holds enough entries and enough
            // of them have repeated; later chunks are still searched.
            if (list->Count() >= enough && repeating >= enough)
                break;
        }
    }
    if (list->Count() > 1)
        list->SortOnFreq();
    // Goes backwards so that deletions leave the rows still to visit in place.
    for (int i = list->Count(); i-- > 0;)
        if (list->GetOne(i).long0 < min_freq)
            list->Delete(i);
    return list;
}

// Splits at the first "<" and the first ">" after it. A bracket at the very start is the prefix
// and the rest is the root. A bracket that ends the text is the suffix. Any other bracket is the
// infix, and the two sides are joined as the root. Without a closing ">", the whole text is the
// root. "<re>do" gives prefix "<re>", "walk<ed>" gives suffix "<ed>", and "ab<x>cd" gives root
// "abcd" with infix "<x>".
TPalavra PalavraFromString(std::u16string_view s) {
    TPalavra w;
    const size_t lt0 = s.find(u'<');
    const int64_t lt = lt0 == kNone ? 0 : int64_t(lt0) + 1;
    int64_t gt = 0;
    if (lt > 0) {
        const size_t g = s.find(u'>', size_t(lt));
        gt = g == kNone ? 0 : int64_t(g) + 1;
    }
    const int64_t length = int64_t(s.size());
    if (lt == 1) {
        w.prefixo = std::u16string(s.substr(0, size_t(gt)));
        w.raiz = std::u16string(s.substr(size_t(gt)));
    } else if (gt == length) {
        w.raiz = std::u16string(s.substr(0, size_t(std::max<int64_t>(lt - 1, 0))));
        w.sufixo = std::u16string(s.substr(size_t(std::max<int64_t>(lt - 1, 0))));
    } else if (gt <= 0) {
        w.raiz = std::u16string(s);
    } else {
        w.raiz = std::u16string(s.substr(0, size_t(lt - 1))) + std::u16string(s.substr(size_t(gt)));
        w.infixo = std::u16string(s.substr(size_t(lt - 1), size_t(gt - lt + 1)));
    }
    return w;
}

// The same test PalavraFromString applies for a bracketed part: a "<" with a ">" somewhere after
// it.
bool HasAffixes(std::u16string_view s) {
    const size_t lt = s.find(u'<');
    return lt != kNone && s.find(u'>', lt + 1) != kNone;
}

// ---- lists of occurrences -------------------------------------------------------------

TStringlistWithListOfOccurrences::TStringlistWithListOfOccurrences() {
    // The list owns its TListOfOccurrences objects from construction on. index_ maps each entry's
    // folded text to its row and goes stale after Delete or a sort.
    OwnObjects<TListOfOccurrences>();
}

TStringlistWithListOfOccurrences::~TStringlistWithListOfOccurrences() {
    TStringlistWithListOfOccurrences::Clear();
}

void TStringlistWithListOfOccurrences::Clear() {
    TStringList::Clear();
    index_.clear();
    index_valid_ = true;
}

void TStringlistWithListOfOccurrences::Delete(int index) {
    TStringList::Delete(index);
    index_valid_ = false;
}

int TStringlistWithListOfOccurrences::AddOrIncOneByFreq(std::u16string S, int32_t file_number,
                                                        int32_t freq) {
    // The index is rebuilt lazily here; emplace keeps the first row when two entries fold to the
    // same text.
    if (!index_valid_) {
        index_.clear();
        for (int i = 0; i < Count(); ++i)
            index_.emplace(FoldedText(Strings(i)), i);
        index_valid_ = true;
    }
    std::u16string key = FoldedText(S);
    int index = -1;
    if (const auto found = index_.find(key); found != index_.end()) {
        index = found->second;
    } else {
        // The unique_ptr frees the new list if AddObject throws. Once the list is added, the
        // string list owns it and the pointer is released.
        auto list = std::make_unique<TListOfOccurrences>();
        index = AddObject(std::move(S), list.get());
        list.release();
        index_.emplace(std::move(key), index);
    }
    TListOfOccurrences& pairs = *GetAListOfOccurrences(index);
    // One pair per file number: another report for the same file adds to that pair's frequency
    // instead of adding a pair.
    const int at = pairs.LongIndexOf(file_number, t2_long0);
    if (at >= 0)
        pairs.AddToOneFreq(at, freq, t2_long1);
    else
        pairs.AddOne(T2_longint_rec{file_number, freq});
    return index;
}

TListOfOccurrences* TStringlistWithListOfOccurrences::GetAListOfOccurrences(int i) const {
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<TListOfOccurrences*>(Objects(i));
}

// Counts entries reported from more than one file, since each pair stands for one file.
int32_t TStringlistWithListOfOccurrences::Repeateds() const {
    int32_t n = 0;
    for (int i = 0; i < Count(); ++i)
        if (GetAListOfOccurrences(i)->Count() > 1)
            ++n;
    return n;
}

namespace {

// Swapping the operands gives descending code-unit order for ties.
int DescendingCodeUnits(const TStringList& list, int a, int b) {
    return list.Strings(b).compare(list.Strings(a));
}

} // namespace

// The total frequency goes into each entry's integer so it moves with the entry during the sort.
// Ties fall back to descending code units, and the index is stale afterwards.
void TStringlistWithListOfOccurrences::SortAllOccurrencesFreqDescending() {
    for (int i = 0; i < Count(); ++i) // carried with the entry through the sort
        SetInteger(i, GetAListOfOccurrences(i)->TotalOf(t2_long1));
    CustomSort([](const TStringList& list, int a, int b) {
        if (list.Integers(a) != list.Integers(b))
            return list.Integers(a) > list.Integers(b) ? -1 : 1;
        return DescendingCodeUnits(list, a, b);
    });
    index_valid_ = false;
}

// Sorts on the file number of each entry's first pair, which is the file it was first reported in,
// or on 0 when it has no pairs.
void TStringlistWithListOfOccurrences::SortAllOccurrencesFileAscending() {
    for (int i = 0; i < Count(); ++i) {
        const TListOfOccurrences& pairs = *GetAListOfOccurrences(i);
        SetInteger(i, pairs.Count() > 0 ? pairs.GetADouble(0).long0 : 0);
    }
    CustomSort([](const TStringList& list, int a, int b) {
        if (list.Integers(a) != list.Integers(b))
            return list.Integers(a) < list.Integers(b) ? -1 : 1;
        return DescendingCodeUnits(list, a, b);
    });
    index_valid_ = false;
}

// ---- repeated sentences ----------------------------------------------------------------

TRepeatedChunks::TRepeatedChunks()
    : processing(true), display_index(std::make_unique<TQMLongintList>()),
      fnames(std::make_unique<TFolderEfficientFileStringlist>()),
      chunks_list(std::make_unique<TStringlistWithListOfOccurrences>()) {}

TRepeatedChunks::~TRepeatedChunks() = default;

void TRepeatedChunks::Clear() {
    if (display_index)
        display_index->Clear();
    if (fnames)
        fnames->Clear();
    if (chunks_list)
        chunks_list->Clear();
}

void TRepeatedChunks::SetSettings(bool ainclude_unterminated_sentences, int32_t atag_span,
                                  int32_t amin_hits, int32_t amin_sent_len, TTellCountEvent athis,
                                  TTellCountEvent aoverall, TTellCountEvent arunning_total) {
    include_unterminated_sentences = ainclude_unterminated_sentences;
    tag_span = atag_span;
    min_hits = amin_hits;
    min_sentence_length = amin_sent_len;
    this_reporting = std::move(athis);
    overall_reporting = std::move(aoverall);
    running_total_reporting = std::move(arunning_total);
}

// Returns -1 and changes nothing for anything but a regular file. Otherwise the name is recorded
// and txt holds the file's text without tags of up to tag_span units, ready for
// AddToRepeatedSentencesInTxt.
int32_t TRepeatedChunks::LoadATextFile(const std::filesystem::path& filename) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filename, error))
        return -1;
    const int32_t index = fnames->AddOne(platform::Utf8ToUtf16(filename.string()));
    txt = WithoutMarkup(TextOfFile(filename), u'<', u'>', tag_span);
    return index;
}

// Call after LoadATextFile, since this works on txt. It reports file_number as a share of
// total_files, then the number of entries gathered so far.
void TRepeatedChunks::AddToRepeatedSentencesInTxt(int32_t file_number, int32_t total_files) {
    if (!chunks_list)
        throw std::logic_error("list not assigned");
    processing = true;
    if (overall_reporting)
        overall_reporting(total_files > 0 ? int32_t(int64_t(file_number) * 100 / total_files) : 0);
    AddedToRepeatedSentencesInTxt(file_number, txt);
    if (running_total_reporting)
        running_total_reporting(chunks_list->Count());
}

// Works paragraph by paragraph, split at CR LF. Each paragraph's sentences are taken once per file
// by folded text and then counted over the whole text by TPhraseCounter; those found min_hits
// times or more are added under this file's number. Returns the number of new entries, and
// clearing processing stops the walk early.
int32_t TRepeatedChunks::AddedToRepeatedSentencesInTxt(int32_t file_number,
                                                       std::u16string_view tagless) {
    if (!chunks_list)
        throw std::logic_error("chunks_list not assigned");
    const int before = chunks_list->Count();
    const int64_t length = int64_t(tagless.size());
    if (length == 0)
        return 0;
    std::unordered_map<std::u16string, size_t> handled; // folded -> phrase number
    std::vector<std::u16string> sentences;
    TPhraseCounter counter;
    int64_t start = FirstValidStartOfSentence(tagless, 1);
    while (processing && start >= 1 && start <= length) {
        const size_t crlf = tagless.find(u"\r\n", size_t(start - 1));
        const size_t end = crlf == kNone ? tagless.size() : crlf;
        const std::u16string paragraph = platform::Trim(Between(tagless, size_t(start - 1), end));
        if (!paragraph.empty()) {
            const auto found = SentencesExtractedFromParagraph(include_unterminated_sentences,
                                                               min_sentence_length, paragraph);
            for (int k = 0; k < found->Count(); ++k) {
                const std::u16string& sentence = found->Strings(k);
                // A sentence repeated in this file is taken only once; its count comes from the
                // whole-text pass below.
                if (sentence.empty() || !handled.emplace(FoldedText(sentence), 0).second)
                    continue;
                MyYieldProcess();
                // Per-file progress is reported only for texts longer than 100,000 units.
                if (length > 100000 && this_reporting)
                    this_reporting(int32_t(start * 100 / length));
                sentences.push_back(sentence);
                counter.Add(sentence);
            }
        }
        if (crlf == kNone)
            break;
        // crlf is 0-based, so crlf + 3 is the 1-based position just after the CR LF.
        start = FirstValidStartOfSentence(tagless, int64_t(crlf) + 3);
        if (int64_t(crlf) + 3 > length)
            break;
    }
    // All sentences are registered with Add before the text is fed, so each count covers the whole
    // text.
    counter.Feed(tagless);
    for (size_t k = 0; k < sentences.size(); ++k) {
        const int64_t count = counter.Occurrences(k);
        // Counts are capped at the int32 maximum.
        if (count >= min_hits && count > 0)
            chunks_list->AddOrIncOneByFreq(sentences[k], file_number,
                                           int32_t(std::min<int64_t>(count, INT32_MAX)));
    }
    return chunks_list->Count() - before;
}

// Returns empty text for rows out of range.
std::u16string TRepeatedChunks::GetAFilename(int i) const {
    if (!fnames || i < 0 || i >= fnames->Count())
        return {};
    return fnames->GetFullFilename(i);
}

void TRepeatedChunks::SortDescendingFreq() {
    if (chunks_list)
        chunks_list->SortAllOccurrencesFreqDescending();
}

void TRepeatedChunks::SortAScendingFilenumbers() {
    if (chunks_list)
        chunks_list->SortAllOccurrencesFileAscending();
}

} // namespace qm7

// =====================================================================================
// String lists, fields and clean-up
// =====================================================================================

namespace qm7 {

const std::string Ansicrlf = "\r\n";

namespace {

using platform::GeneralCategory;
using platform::TGeneralCategory;

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point whose first unit is at the 0-based index i.
char32_t CodePointAt(std::u16string_view s, size_t i) {
    size_t j = i;
    return platform::NextCodePoint(s, j);
}

// The code point whose last unit is at the 0-based index i.
char32_t CodePointEndingAt(std::u16string_view s, size_t i, size_t& first) {
    // Steps back to the high surrogate when i is the low half of a pair, so the whole code point
    // is read.
    first = (IsLow(s[i]) && i > 0 && IsHigh(s[i - 1])) ? i - 1 : i;
    return CodePointAt(s, first);
}

// Accepts the categories from upper-case letter to other letter in the enumeration's order, plus
// decimal digits.
bool IsLetterOrDigit(char32_t c) {
    const TGeneralCategory gc = GeneralCategory(c);
    return (gc >= platform::gcUppercaseLetter && gc <= platform::gcOtherLetter) ||
           gc == platform::gcDecimalDigitNumber;
}

bool IsPunctuation(char32_t c) {
    const TGeneralCategory gc = GeneralCategory(c);
    return (gc >= platform::gcDashPunctuation && gc <= platform::gcOtherPunctuation) ||
           gc == platform::gcInitialPunctuation || gc == platform::gcFinalPunctuation;
}

bool IsNumber(TGeneralCategory gc) {
    return gc == platform::gcDecimalDigitNumber || gc == platform::gcLetterNumber ||
           gc == platform::gcOtherNumber;
}

// Only BMP characters with the space type flag count as white space; code points outside the BMP
// never do.
bool IsWhiteSpace(char32_t c) {
    return c < 0x10000 && (platform::CharType1(char16_t(c)) & platform::C1_SPACE) != 0;
}

// Above code 32 and not white space.
bool IsValidChar(char16_t c) {
    // Rejects every code at or below U+0020, as well as any other white space.
    return c > u' ' && !IsWhiteSpace(c);
}

bool IsDelimiter(char16_t c) {
    return c == u'/' || c == u'\\';
}

// The 0-based starts of the code points of s.
std::vector<size_t> CodePointStarts(std::u16string_view s) {
    // Records the start of each code point, so a surrogate pair counts as one position.
    std::vector<size_t> starts;
    starts.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        starts.push_back(i);
        platform::NextCodePoint(s, i);
    }
    return starts;
}

std::u16string_view CodePointAtIndex(std::u16string_view s, const std::vector<size_t>& starts,
                                     size_t k) {
    const size_t end = k + 1 < starts.size() ? starts[k + 1] : s.size();
    return s.substr(starts[k], end - starts[k]);
}

bool sort_descending = false; // read by the tab-field comparators

std::mt19937& RandomGenerator() {
    // A fixed seed makes the sequence the same on every run until RandomizeStringFunctions reseeds
    // it.
    static std::mt19937 generator(5489u);
    return generator;
}

} // namespace

// --- String lists ---------------------------------------------------------------

void TNotifyStringlist::SetTextStr(std::u16string_view text) {
    // Splits the text with this list's own line break, then replaces the contents line by line.
    // OnTellContagem hears the count at 255, 511 and so on, and once more with the final count
    // when final_count is destroyed, even if an exception leaves early.
    platform::TStringList lines;
    lines.SetLineBreak(LineBreak());
    int32_t count = 0;
    struct TFinalCount {
        const TTellCountEvent& tell;
        const int32_t& count;
        ~TFinalCount() {
            if (tell)
                tell(count);
        }
    } final_count{OnTellContagem, count};
    lines.SetTextStr(text);
    Clear();
    for (int i = 0; i < lines.Count(); ++i) {
        Add(lines.Strings(i));
        ++count;
        if ((count & 0xFF) == 0xFF && OnTellContagem)
            OnTellContagem(count);
    }
}

// Returns the first tab-separated field that names an existing regular file, or empty text.
std::u16string TFilenamesStringlist::FilenameInLine(std::u16string_view line) const {
    size_t at = 0;
    for (;;) {
        const size_t tab = line.find(u'\t', at);
        const std::u16string_view field = line.substr(
            at, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - at);
        if (!field.empty() && IsAnExistingFilename(field))
            return std::u16string(field);
        if (tab == std::u16string_view::npos)
            return {};
        at = tab + 1;
    }
}

bool TFilenamesStringlist::IsAnExistingFilename(std::u16string_view name) const {
    std::error_code error;
    return !name.empty() &&
           std::filesystem::is_regular_file(platform::FileNameToBytes(name), error);
}

// Goes backwards so that deleting a row leaves the rows still to visit in place; each kept line is
// reduced to its file name.
void TFilenamesStringlist::ReduceToExistingFilenames() {
    for (int i = Count() - 1; i >= 0; --i) {
        std::u16string name = FilenameInLine(Strings(i));
        if (name.empty())
            Delete(i);
        else
            SetString(i, std::move(name));
    }
}

// A line with text and surrounding white space is trimmed and given one trailing space, and a line
// already trimmed is left alone. Blank lines are deleted. With keep_one_empty, a blank line stays
// unless the next line is exactly empty, so "", "", "x" becomes "", "x". Clearing processing stops
// the walk.
void TrimAStringlist(platform::TStringList& strings, bool keep_one_empty,
                     const TTellCountEvent& progress, bool& processing) {
    processing = true;
    int i = 0;
    const auto report = [&] {
        MyYieldProcess();
        if (progress && strings.Count() > 0)
            progress(int32_t(int64_t(i) * 100 / strings.Count()));
    };
    while (processing && i < strings.Count()) {
        const std::u16string_view line = strings.Strings(i);
        const std::u16string_view trimmed = TrimmedView(line);
        if (!trimmed.empty()) {
            if (trimmed.size() < line.size()) {
                report();
                strings.SetString(i, std::u16string(trimmed) + u" ");
            }
            ++i;
            continue;
        }
        report();
        if (!keep_one_empty || (i + 1 < strings.Count() && strings.Strings(i + 1).empty()))
            strings.Delete(i);
        else
            ++i;
    }
}

void TrimAStringlist(platform::TStringList& strings, const TTellCountEvent& progress,
                     bool& processing) {
    TrimAStringlist(strings, false, progress, processing);
}

// Splits at each separator and drops one LF directly after it, so "a\r\nb" gives "a" and "b". A
// trailing separator leaves an empty last item, and empty text gives one empty item.
std::unique_ptr<TStringList> StringListFromString(char16_t separator, std::u16string_view text) {
    auto list = std::make_unique<TStringList>();
    size_t p = 0;
    for (;;) {
        const size_t q = text.find(separator, p);
        if (q == std::u16string_view::npos) {
            list->Add(std::u16string(text.substr(p)));
            return list;
        }
        list->Add(std::u16string(text.substr(p, q - p)));
        p = q + 1;
        if (p < text.size() && text[p] == u'\n')
            ++p;
    }
}

std::unique_ptr<TStringList> StringListFromString(std::u16string_view text) {
    return StringListFromString(u'\r', text);
}

// Items are trimmed. The text after the last comma becomes an item only when it is not empty
// before trimming, so "a," gives "a" and ",a" gives "" and "a"; empty text gives no items.
std::unique_ptr<TStringList> CommaSeparatedStrings(std::u16string_view text) {
    auto list = std::make_unique<TStringList>();
    size_t p = 0;
    for (;;) {
        MyYieldProcess();
        const size_t q = text.find(u',', p);
        if (q == std::u16string_view::npos)
            break;
        list->Add(std::u16string(TrimmedView(text.substr(p, q - p))));
        p = q + 1;
    }
    if (p < text.size())
        list->Add(std::u16string(TrimmedView(text.substr(p))));
    return list;
}

// Pos is 1-based, so with a one-unit mark "a=b" gives "a" and "b". Without the mark, the first
// half is the whole text and the second is empty.
TTwoStringHalves StringHalvesSplitAtMark(std::u16string_view mark, std::u16string_view text) {
    const size_t q = platform::Pos(mark, text);
    if (q == 0)
        return {std::u16string(text), {}};
    return {std::u16string(text.substr(0, q - 1)), std::u16string(text.substr(q))};
}

// Every separator and every closing quote ends a piece, except a separator directly after a quote,
// so x,"y",z gives "x", "y" and "z". The final piece is always added. The count is negated when a
// quote is left open, and empty text gives 0 and no items.
int32_t StringToStringList(char16_t separator, std::u16string_view text,
                           platform::TStringList& list) {
    list.Clear();
    if (text.empty())
        return 0;
    std::u16string piece;
    bool in_quote = false;
    char16_t previous = 0;
    for (const char16_t c : text) {
        if (c == u'"') {
            in_quote = !in_quote;
            if (!in_quote) {
                list.Add(std::move(piece));
                piece.clear();
            }
        } else if (c == separator) {
            if (previous != u'"') {
                list.Add(std::move(piece));
                piece.clear();
            }
        } else {
            piece += c;
        }
        previous = c;
    }
    list.Add(std::move(piece));
    return in_quote ? -list.Count() : list.Count();
}

// Empty lines are skipped. Once the result reaches limit units the join stops, and when lines
// remain a space and the QMEtc resource string are added. A limit of 0 or less never stops the
// join.
std::u16string StringListToString(char16_t separator, const platform::TStringList& list,
                                  int32_t first, int32_t limit) {
    std::u16string out;
    for (int i = std::max(first, 0); i < list.Count(); ++i) {
        const std::u16string& line = list.Strings(i);
        if (line.empty())
            continue;
        if (!out.empty())
            out += separator;
        out += line;
        if (limit > 0 && out.size() >= size_t(limit)) {
            if (i + 1 < list.Count())
                out += u" " + LoadResString(GeneralRuntime1Const::QMEtc);
            break;
        }
    }
    return out;
}

std::u16string StringListToString(char16_t separator, const platform::TStringList& list) {
    return StringListToString(separator, list, 0, 0);
}

TArrayOfStringLists ArrayOfStringlists(const platform::TStringList& list, char16_t separator) {
    TArrayOfStringLists lists;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Strings(i).empty())
            continue;
        auto fields = std::make_unique<TStringList>();
        StringToStringList(separator, list.Strings(i), *fields);
        lists.push_back(std::move(fields));
    }
    return lists;
}

// The separator goes in only when text is not empty: "" and "a" give "a", while "a" and "b" with a
// tab give "a", tab, "b".
std::u16string AddToListWithSeparatorIfNeeded(std::u16string_view text,
                                              std::u16string_view addition,
                                              std::u16string_view separator) {
    std::u16string out(text);
    if (!out.empty())
        out += separator;
    return out += addition;
}

std::u16string AddWithTab(std::u16string_view text, std::u16string_view addition) {
    return AddToListWithSeparatorIfNeeded(text, addition, u"\t");
}

// Goes backwards so that deleting a row leaves the rows still to test in place; a null list does
// nothing.
void StringListRemoveLinesMeetingCondition(platform::TStringList* list,
                                           const TBooleanLineCondition& condition) {
    if (list == nullptr)
        return;
    for (int i = list->Count() - 1; i >= 0; --i)
        if (condition(list->Strings(i)))
            list->Delete(i);
}

// A chuck result drops the line; otherwise convert_it decides whether the converted text replaces
// the original.
std::unique_ptr<TStringList> StringListRemovingAnyLines(const platform::TStringList& list,
                                                        const TRemoveOrConvertALineFunct& funct) {
    auto out = std::make_unique<TStringList>();
    for (int i = 0; i < list.Count(); ++i) {
        const TConvertedStringAnd2BooleansRec r = funct(list.Strings(i));
        if (r.chuck)
            continue;
        out->Add(r.convert_it ? r.converted : list.Strings(i));
    }
    return out;
}

// Each row's integer is first set to minus its index, so after the swaps every line carries its
// original row negated; any integers stored earlier are lost.
void ReverseAStringList(platform::TStringList& list) {
    const int n = list.Count();
    if (n < 2)
        return;
    for (int i = 0; i < n; ++i)
        list.SetInteger(i, -i);
    for (int i = 0, j = n - 1; i < j; ++i, --j)
        list.Exchange(i, j);
}

void RandomizeStringFunctions(uint32_t seed) {
    RandomGenerator().seed(seed);
}

// Deletes random rows until n remain, a negative n counting as 0; the remaining rows keep their
// order.
int32_t RandomReduceStringlist(platform::TStringList& list, int32_t n) {
    n = std::max(n, 0);
    while (list.Count() > n) {
        std::uniform_int_distribution<int> pick(0, list.Count() - 1);
        list.Delete(pick(RandomGenerator()));
    }
    return list.Count();
}

void FormatStringListWithPOintersAsSingles(platform::TStringList& list,
                                           std::u16string_view separator) {
    for (int i = 0; i < list.Count(); ++i) {
        // Each row's integer holds the bits of a float, which is formatted with thousand
        // separators and no decimals.
        const float value = std::bit_cast<float>(uint32_t(list.Integers(i)));
        std::u16string line = list.Strings(i);
        line += separator;
        line += platform::Format(u"%0.n", {double(value)});
        list.SetString(i, std::move(line));
    }
}

// Each line is followed directly by its integer, formatted with format, and nothing is put between
// rows.
std::u16string StringListAsStringWithPointersFormattedAs(const platform::TStringList& list,
                                                         std::u16string_view format) {
    std::u16string out;
    for (int i = 0; i < list.Count(); ++i) {
        out += list.Strings(i);
        out += platform::Format(format, {int64_t(int32_t(list.Integers(i)))});
    }
    return out;
}

// Non-empty items keep their listing order in their integers and are then sorted longest first, so
// NormalisedLineForCustomSort replaces long items before the shorter items inside them.
std::unique_ptr<TStringList> CustomSortPreparedStringlist(std::u16string_view comma_list) {
    const auto items = CommaSeparatedStrings(comma_list);
    auto prepared = std::make_unique<TStringList>();
    for (int i = 0; i < items->Count(); ++i)
        if (!items->Strings(i).empty())
            prepared->AddInteger(items->Strings(i), prepared->Count());
    prepared->CustomSort([](const TStringList& l, int a, int b) {
        const size_t la = l.Strings(a).size(), lb = l.Strings(b).size();
        if (la != lb)
            return la > lb ? -1 : 1;
        return CrudeStringComparison(l.Strings(a), l.Strings(b));
    });
    return prepared;
}

// Every occurrence of an item, taken longest first, has each of its units replaced by 64 plus the
// item's listing order, so items listed first get lower codes; units that belong to no item stay
// as they are. The scan stops once every unit is marked. With "low,high", "high" becomes four
// units of 65 and "low" becomes three of 64.
std::u16string NormalisedLineForCustomSort(std::u16string_view line,
                                           const platform::TStringList& prepared) {
    std::u16string key(line);
    std::vector<bool> marked(line.size(), false);
    size_t first_unmarked = 0;
    for (int k = 0; k < prepared.Count(); ++k) {
        const std::u16string& item = prepared.Strings(k);
        while (first_unmarked < marked.size() && marked[first_unmarked])
            ++first_unmarked;
        if (first_unmarked >= marked.size())
            break;
        if (item.empty())
            continue;
        const auto code = char16_t(64 + prepared.Integers(k));
        for (size_t hit = line.find(item, first_unmarked); hit != std::u16string_view::npos;
             hit = line.find(item, hit + item.size())) {
            for (size_t p = hit; p < hit + item.size(); ++p) {
                marked[p] = true;
                key[p] = code;
            }
        }
    }
    return key;
}

// Sorts the keys from NormalisedLineForCustomSort, each carrying its source row in the integer,
// then swaps each key back for its original line; the integers keep the source rows.
std::unique_ptr<TStringList> CustomLinesSorted(const platform::TStringList& lines,
                                               const platform::TStringList& prepared) {
    auto sorted = std::make_unique<TStringList>();
    for (int i = 0; i < lines.Count(); ++i)
        sorted->AddInteger(NormalisedLineForCustomSort(lines.Strings(i), prepared), i);
    sorted->CustomSort([](const TStringList& l, int a, int b) {
        return CrudeStringComparison(l.Strings(a), l.Strings(b));
    });
    for (int i = 0; i < sorted->Count(); ++i)
        sorted->SetString(i, lines.Strings(int(sorted->Integers(i))));
    return sorted;
}

// --- Tab-separated fields --------------------------------------------------------

std::u16string AfterTabPart(std::u16string_view line) {
    const size_t tab = line.find(u'\t');
    return tab == std::u16string_view::npos ? std::u16string()
                                            : std::u16string(line.substr(tab + 1));
}

// Returns empty text when there is no tab, like AfterTabPart.
std::u16string PreTabPart(std::u16string_view line) {
    const size_t tab = line.find(u'\t');
    return tab == std::u16string_view::npos ? std::u16string()
                                            : std::u16string(line.substr(0, tab));
}

std::u16string PreTabPathAndFilenameOf(std::u16string_view line) {
    return PreTabPart(line);
}

// The part before the tab, cut after its last "/" or "\".
std::u16string PreTabFilenameOf(std::u16string_view line) {
    const std::u16string pre = PreTabPart(line);
    const size_t slash = pre.find_last_of(u"/\\");
    return slash == std::u16string::npos ? pre : pre.substr(slash + 1);
}

// Compares the whole field before the first tab, case as given; lines without a tab never match.
// Returns -1 when no line matches.
int32_t IndexOfPreTabFnameOnly(const platform::TStringList& strings, std::u16string_view name) {
    for (int i = 0; i < strings.Count(); ++i) {
        const std::u16string_view line = strings.Strings(i);
        const size_t tab = line.find(u'\t');
        if (tab != std::u16string_view::npos && line.substr(0, tab) == name)
            return i;
    }
    return -1;
}

// Tries the short date with the long time first, then the short date alone, with the time parts
// zeroed beforehand. Text that fits neither gives the current time, so such rows sort as "now".
double AfterTabDateOf(std::u16string_view line) {
    const std::u16string after = AfterTabPart(line);
    const TStringToDateTimeFormat& f = Global_StringToDateTimeFormat;
    for (const std::u16string& pattern :
         {f.ShortDateFormat + u" " + f.LongTimeFormat, f.ShortDateFormat}) {
        platform::TDateTimeParts parts;
        parts.hour = parts.minute = parts.second = parts.millisecond = 0;
        double value = 0;
        if (platform::ReadDateTime(after, pattern, f.settings, parts) &&
            platform::TryEncodeDateTime(parts, value))
            return value;
    }
    return platform::Now();
}

// sort_descending stays set after the sort and is read by all three comparators below.
void SetSortDescendingAndSort(bool descending, platform::TStringList& list,
                              const platform::TStringListSortCompare& compare) {
    sort_descending = descending;
    list.CustomSort(compare);
}

int StringListCompareStringsFilenamePreTab(const platform::TStringList& list, int i, int j) {
    const int c = Compare2Strings(platform::UpperCase(PreTabFilenameOf(list.Strings(i))),
                                  platform::UpperCase(PreTabFilenameOf(list.Strings(j))));
    return sort_descending ? -c : c;
}

int StringListCompareStringsDateAfterTab(const platform::TStringList& list, int i, int j) {
    const double a = AfterTabDateOf(list.Strings(i)), b = AfterTabDateOf(list.Strings(j));
    const int c = a < b ? -1 : (a > b ? 1 : 0);
    return sort_descending ? -c : c;
}

// Here sort_descending false gives -c, so larger integers come first, and true gives ascending
// order.
int StringListCompareStringsIntegerAfterTab(const platform::TStringList& list, int i, int j) {
    const int c =
        CompareLongints(AfterTabIntegerOf(list.Strings(i)), AfterTabIntegerOf(list.Strings(j)));
    return sort_descending ? c : -c;
}

// --- Line ends, spaces and clean-up ------------------------------------------------

std::u16string StrippedOfSingleAmpersands(std::u16string_view text) {
    // "&&" becomes "&" and a single "&" is dropped, so "&File && Edit" gives "File & Edit".
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            out += u'&';
            ++i;
        }
    }
    return out;
}

// Runs of spaces shrink to one space; other white space is left alone.
std::u16string StrippedDoubleSpaces(std::u16string_view text) {
    std::u16string out(text.size(), u'\0');
    size_t n = 0;
    const TYieldHook yield;
    for (size_t i = 0; i < text.size(); ++i) {
        yield();
        if (text[i] == u' ' && n > 0 && out[n - 1] == u' ')
            continue;
        out[n++] = text[i];
    }
    out.resize(n);
    return out;
}

std::u16string StrippedOfChar(std::u16string_view text, char16_t c) {
    std::u16string out(text.size(), u'\0');
    size_t n = 0;
    const TYieldHook yield;
    for (const char16_t ch : text) {
        yield();
        if (ch != c)
            out[n++] = ch;
    }
    out.resize(n);
    return out;
}

std::u16string StrippedOfChars(std::u16string_view text, std::u16string_view chars) {
    std::u16string out(text.size(), u'\0');
    size_t n = 0;
    const TYieldHook yield;
    for (const char16_t ch : text) {
        yield();
        if (chars.find(ch) == std::u16string_view::npos)
            out[n++] = ch;
    }
    out.resize(n);
    return out;
}

std::u16string StrippedOfCommas(std::u16string_view text) {
    return StrippedOfChar(text, u',');
}

std::u16string StrippedSpacesBeforePunctuation(std::u16string_view text) {
    // Spaces wait until the next valid character decides them.
    std::vector<bool> drop(text.size(), false);
    // A space is held until the next character that is neither at or below U+0020 nor white space,
    // and it is dropped when that character is punctuation, so "word ,x" gives "word,x".
    std::vector<size_t> waiting;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t c = platform::NextCodePoint(text, i);
        if (text[at] == u' ')
            waiting.push_back(at);
        if (c <= u' ' || IsWhiteSpace(c))
            continue;
        if (IsPunctuation(c))
            for (const size_t s : waiting)
                drop[s] = true;
        waiting.clear();
    }
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!drop[i])
            out += text[i];
    return out;
}

// Looks from the 1-based position onward, past codes at or below U+0020 and white space; returns
// false when nothing follows.
bool NextValidCharIsPunctuation(int64_t position, std::u16string_view text) {
    for (size_t i = size_t(std::max<int64_t>(position, 1) - 1); i < text.size();) {
        const char32_t c = platform::NextCodePoint(text, i);
        if (c <= u' ' || IsWhiteSpace(c))
            continue;
        return IsPunctuation(c);
    }
    return false;
}

// Works on the first n units only. Each run of codes at or below U+0020 becomes one space, so
// "a\r\n\tb" gives "a b".
std::u16string StripWhiteSpaceAndCRLFW(std::u16string_view text, int64_t n) {
    const size_t count = size_t(std::clamp<int64_t>(n, 0, int64_t(text.size())));
    std::u16string out(count, u'\0');
    size_t k = 0;
    bool in_run = false;
    const TYieldHook yield;
    for (size_t i = 0; i < count; ++i) {
        yield();
        const char16_t c = text[i];
        if (c > u' ') {
            out[k++] = c;
            in_run = false;
        } else if (!in_run) {
            out[k++] = u' ';
            in_run = true;
        }
    }
    out.resize(k);
    return out;
}

std::u16string StrippedMultipleLineEnds(std::u16string_view text, int32_t n) {
    // keep is twice n, so a CR LF pair counts as two units. With n 1, a run of six line-end units
    // led by CR becomes that CR plus the run's last unit; runs led by LF are kept as they are.
    const size_t keep = 2 * size_t(std::max(n, 1));
    const auto is_line_end = [](char16_t c) { return c == u'\r' || c == u'\n'; };
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t j = i;
        while (j < text.size() && is_line_end(text[j]))
            ++j;
        if (j == i) {
            out += text[i++];
            continue;
        }
        // A run led by a CR keeps that CR and its last keep - 1 characters.
        if (text[i] == u'\r' && j - i > keep) {
            out += u'\r';
            out.append(text.substr(j - (keep - 1), keep - 1));
        } else {
            out.append(text.substr(i, j - i));
        }
        i = j;
    }
    return out;
}

std::u16string StrippedMultipleLineEnds(std::u16string_view text) {
    return StrippedMultipleLineEnds(text, 1);
}

// Spaces after each CR LF are dropped; spaces after a lone CR or LF, or at the very start of the
// text, stay.
std::u16string StrippedSpacesAtLineStarts(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        out += text[i];
        if (text[i] == u'\n' && i > 0 && text[i - 1] == u'\r') {
            ++i;
            while (i < text.size() && text[i] == u' ')
                ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// Lines split at CR LF that are empty or blank are dropped. The part after the last CR LF is kept
// even when it is blank.
std::u16string RemovedEmptyLinesOf(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t end; (end = text.find(u"\r\n", start)) != std::u16string_view::npos;
         start = end + 2) {
        const std::u16string_view line = text.substr(start, end - start);
        if (!TrimmedView(line).empty()) {
            out.append(line);
            out += u"\r\n";
        }
    }
    out.append(text.substr(start));
    return out;
}

// Trims only the characters that IsWhiteSpace accepts.
std::u16string WideTrimSpaceOnly(std::u16string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && IsWhiteSpace(text[first]))
        ++first;
    while (last > first && IsWhiteSpace(text[last - 1]))
        --last;
    return std::u16string(text.substr(first, last - first));
}

std::u16string DoubleQuotesAdded(std::u16string_view text) {
    return u"\"" + std::u16string(TrimmedView(text)) + u"\"";
}

std::u16string DoubleQuotesRemoved(std::u16string_view text) {
    return ChrClearedFromString(u'"', TrimmedView(text));
}

std::u16string RemovedInitialChar(std::u16string_view text, char16_t c) {
    if (!text.empty() && text.front() == c)
        text.remove_prefix(1);
    return std::u16string(text);
}

// A space follows every code point, the last one included, and surrogate pairs stay together.
std::u16string InterspersedWithSpaces(std::u16string_view text) {
    const std::vector<size_t> starts = CodePointStarts(text);
    std::u16string out;
    out.reserve(text.size() * 2);
    for (size_t k = 0; k < starts.size(); ++k) {
        out += CodePointAtIndex(text, starts, k);
        out += u' ';
    }
    return out;
}

// Reverses code points rather than units, so each surrogate pair keeps its order.
std::u16string BackwardsStr(std::u16string_view text) {
    const std::vector<size_t> starts = CodePointStarts(text);
    std::u16string out;
    out.reserve(text.size());
    for (size_t k = starts.size(); k-- > 0;)
        out += CodePointAtIndex(text, starts, k);
    return out;
}

// Breaks after a mark once that mark lies at least n units past the chunk's start. Each chunk gets
// prefix and ends with CR LF, and the rest of the text gets prefix alone. "aa bb cc" with mark "
// ", n 2 and prefix ">" gives ">aa ", CR LF, ">bb ", CR LF, ">cc".
std::u16string StringInNCharacterChunks(std::u16string_view text, std::u16string_view prefix,
                                        std::u16string_view mark, int32_t n) {
    std::u16string out;
    size_t start = 1, search = 1;
    for (;;) {
        const size_t q = platform::Pos(mark, text, search);
        if (q == 0) {
            out += prefix;
            if (start <= text.size())
                out += text.substr(start - 1);
            return out;
        }
        search = q + 1;
        if (int64_t(q) - int64_t(start) >= n) {
            out += prefix;
            out += text.substr(start - 1, q - start + 1);
            out += u"\r\n";
            start = search;
        }
    }
}

namespace {

template <typename Char>
std::basic_string<Char> UnixToWindows(int32_t& count, std::basic_string_view<Char> text) {
    // Text after a NUL is dropped.
    const size_t nul = text.find(Char(0));
    if (nul != std::basic_string_view<Char>::npos)
        text = text.substr(0, nul);
    count = 0;
    // Room for a partner of every line-end character, counted first: a
    // buffer of twice the text costs more to clear than the loop.
    const size_t ends = size_t(std::count(text.begin(), text.end(), Char('\n')) +
                               std::count(text.begin(), text.end(), Char('\r')));
    std::basic_string<Char> out(text.size() + ends, Char(0));
    size_t k = 0;
    const TYieldHook yield;
    for (size_t i = 0; i < text.size(); ++i) {
        yield();
        const Char c = text[i];
        // A LF with no CR before it gets one, and a CR with no LF after it gets one; count is the
        // number of units added. "a\nb\r" gives "a\r\nb\r\n" with count 2.
        if (c == Char('\n') && (i == 0 || text[i - 1] != Char('\r'))) {
            out[k++] = Char('\r');
            ++count;
        }
        out[k++] = c;
        if (c == Char('\r') && (i + 1 == text.size() || text[i + 1] != Char('\n'))) {
            out[k++] = Char('\n');
            ++count;
        }
    }
    out.resize(k);
    return out;
}

} // namespace

std::u16string UnixStringToWindowsStringW(int32_t& count, std::u16string_view text) {
    return UnixToWindows<char16_t>(count, text);
}

std::string UnixStringToWindowsString(int32_t& count, std::string_view text) {
    return UnixToWindows<char>(count, text);
}

// Lower-cases everything, then upper-cases the first code point and, with every_word, each code
// point that follows a character below "0", between ":" and "@", or between "[" and "`". So
// "o'neill-smith" gives "O'Neill-Smith", while letters after non-ASCII letters stay lower case.
std::u16string TitleCase(std::u16string_view text, bool every_word) {
    const std::u16string lower = platform::LowerCase(text);
    std::u16string out;
    out.reserve(lower.size());
    char32_t previous = 0;
    for (size_t i = 0; i < lower.size();) {
        const bool first = i == 0;
        const char32_t c = platform::NextCodePoint(lower, i);
        const bool after_break = previous < 48 || (previous >= 58 && previous <= 64) ||
                                 (previous >= 91 && previous <= 96);
        platform::AppendCodePoint(out, first || (every_word && after_break) ? platform::UpperChar(c)
                                                                            : c);
        previous = c;
    }
    return out;
}

std::u16string OutputConvertedStr(TOutput_results_case output_case, std::u16string_view text) {
    switch (output_case) {
    case upper_case_output:
        return platform::UpperCase(text);
    case title_case_output:
        return TitleCasedString(text);
    case lower_case_output:
        return platform::LowerCase(text);
    default:
        return std::u16string(text);
    }
}

// Keeps the first n code points, and adds the ellipsis only when something was cut.
std::u16string FirstXCharactersOfString(std::u16string_view text, int32_t n, bool ellipsis) {
    const std::vector<size_t> starts = CodePointStarts(text);
    const size_t keep = size_t(std::max(n, 0));
    if (starts.size() <= keep)
        return std::u16string(text);
    std::u16string out(text.substr(0, starts[keep]));
    if (ellipsis)
        out += u'\u2026';
    return out;
}

// --- Positions and character tests --------------------------------------------------

bool IsAllUppercase(std::u16string_view text) {
    // True unless some code point is a lower-case letter, so digits and empty text pass.
    for (size_t i = 0; i < text.size();)
        if (GeneralCategory(platform::NextCodePoint(text, i)) == platform::gcLowercaseLetter)
            return false;
    return true;
}

bool ContainsAPercent(std::u16string_view text) {
    return text.find(u'%') != std::u16string_view::npos;
}

bool ContainsAlphanumCharacter(std::u16string_view text) {
    for (size_t i = 0; i < text.size();)
        if (IsLetterOrDigit(platform::NextCodePoint(text, i)))
            return true;
    return false;
}

// Looks only at the first code point, so "\"Hello" gives false.
bool FirstLetterIsCapitalised(std::u16string_view text) {
    return !text.empty() && GeneralCategory(CodePointAt(text, 0)) == platform::gcUppercaseLetter;
}

// From the 1-based position, skips unit by unit over anything that is not a letter or digit,
// stopping at the last unit, and tests the character it lands on.
bool NextWordCapitalised(std::u16string_view text, int64_t position) {
    if (text.empty() || position > int64_t(text.size()))
        return false;
    size_t i = size_t(std::max<int64_t>(position, 1) - 1);
    while (i + 1 < text.size() && !IsLetterOrDigit(CodePointAt(text, i)))
        ++i;
    return GeneralCategory(CodePointAt(text, i)) == platform::gcUppercaseLetter;
}

// Returns the first lower-case letter when no upper-case letter, title-case letter, number or
// currency symbol comes before it, and 0 otherwise: "(abc" gives "a" and "Abc" gives 0.
char32_t FirstCharIsLowerCase(std::u16string_view text) {
    for (size_t i = 0; i < text.size();) {
        const char32_t c = platform::NextCodePoint(text, i);
        const TGeneralCategory gc = GeneralCategory(c);
        if (gc == platform::gcLowercaseLetter)
            return c;
        if (gc == platform::gcUppercaseLetter || gc == platform::gcTitlecaseLetter ||
            IsNumber(gc) || gc == platform::gcCurrencySymbol)
            return 0;
    }
    return 0;
}

// Walks back over code points. A letter, number or currency symbol met first gives true,
// punctuation met first gives false, and meeting neither gives false.
bool LastCharIsNotPunctuation(std::u16string_view text) {
    for (size_t i = text.size(); i > 0;) {
        size_t first = 0;
        const char32_t c = CodePointEndingAt(text, i - 1, first);
        i = first;
        const TGeneralCategory gc = GeneralCategory(c);
        if (gc == platform::gcLowercaseLetter || gc == platform::gcUppercaseLetter ||
            gc == platform::gcTitlecaseLetter || IsNumber(gc) || gc == platform::gcCurrencySymbol)
            return true;
        if (IsPunctuation(c))
            return false;
    }
    return false;
}

// The 1-based position of the first unit above U+0020, or -1.
int64_t FirstCharPosAboveSpace(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] > u' ')
            return int64_t(i) + 1;
    return -1;
}

// Searches strictly after the 1-based position, or strictly before it when backwards, for a
// character that IsValidChar accepts; returns -1 when there is none.
int64_t NextOrLastNonSpaceCharPos(int64_t position, std::u16string_view text, bool backwards) {
    const int64_t len = int64_t(text.size());
    if (backwards) {
        for (int64_t p = std::min(position - 1, len); p >= 1; --p)
            if (IsValidChar(text[size_t(p - 1)]))
                return p;
    } else {
        for (int64_t p = std::max<int64_t>(position + 1, 1); p <= len; ++p)
            if (IsValidChar(text[size_t(p - 1)]))
                return p;
    }
    return -1;
}

char16_t NextOrLastNonSpaceChar(int64_t position, std::u16string_view text, bool backwards) {
    const int64_t p = NextOrLastNonSpaceCharPos(position, text, backwards);
    return p < 1 ? u'\0' : text[size_t(p - 1)];
}

bool BoundedAtLeft(std::u16string_view text, int64_t start, int64_t /*end*/) {
    return IsBoundedOnLeft(text, start);
}

// end is the 1-based position of the hit's last unit, so the 0-based index end is the unit after
// the hit. A hit at the very end of the text is bounded, and one past the end is not.
bool BoundedAtRight(std::u16string_view text, int64_t /*start*/, int64_t end) {
    const int64_t len = int64_t(text.size());
    if (end > len)
        return false;
    if (end == len)
        return true;
    return !IsLetterOrDigit(CodePointAt(text, size_t(std::max<int64_t>(end, 0))));
}

bool BoundedWholeWord(std::u16string_view text, int64_t start, int64_t end) {
    return BoundedAtLeft(text, start, end) && BoundedAtRight(text, start, end);
}

// position is 1-based: the code point ending just before it is tested, and a hit at the start of
// the text is bounded.
bool IsBoundedOnLeft(std::u16string_view text, int64_t position) {
    if (position <= 1 || position - 1 > int64_t(text.size()))
        return true;
    size_t first = 0;
    return !IsLetterOrDigit(CodePointEndingAt(text, size_t(position - 2), first));
}

// position is the 1-based unit after the hit; a position past the end is bounded.
bool IsBoundedOnRight(std::u16string_view text, int64_t position) {
    if (text.empty() || position > int64_t(text.size()))
        return true;
    return !IsLetterOrDigit(CodePointAt(text, size_t(std::max<int64_t>(position, 1) - 1)));
}

bool IsWholeWord(std::u16string_view text, int64_t start, int64_t position_after) {
    return IsBoundedOnLeft(text, start) && IsBoundedOnRight(text, position_after);
}

// Expects text already upper-cased. Returns the first 1-based whole-word hit at or after start, or
// 0.
int64_t WholeWordPositionOfXinUpcaseText(int64_t start, std::u16string_view word,
                                         std::u16string_view text) {
    for (size_t p = platform::Pos(word, text, size_t(std::max<int64_t>(start, 1))); p != 0;
         p = platform::Pos(word, text, p + 1))
        if (IsWholeWord(text, int64_t(p), int64_t(p + word.size())))
            return int64_t(p);
    return 0;
}

namespace {

// Each kept position of word in text, in order, until visit says stop.
template <typename Visit>
void ForEachBoundedHit(std::u16string_view word, std::u16string_view text, TMySearchFlags flags,
                       Visit visit) {
    const bool left = flags.Contains(myLeftBounded), right = flags.Contains(myRightBounded);
    // Hits may overlap, because each search starts one unit after the last hit: "ana" in "banana"
    // is found at 2 and 4.
    for (size_t p = platform::Pos(word, text); p != 0; p = platform::Pos(word, text, p + 1)) {
        const int64_t last = int64_t(p + word.size()) - 1;
        if ((!left || BoundedAtLeft(text, int64_t(p), last)) &&
            (!right || BoundedAtRight(text, int64_t(p), last)) && !visit(int64_t(p)))
            return;
    }
}

} // namespace

std::unique_ptr<TQMLongintList>
PositionsWordFoundIn(std::u16string_view word, std::u16string_view text, TMySearchFlags flags) {
    auto list = std::make_unique<TQMLongintList>();
    ForEachBoundedHit(word, text, flags, [&](int64_t p) {
        list->AddOne(int32_t(p));
        return true;
    });
    return list;
}

// Returns -1 when no hit is kept, unlike the 0 of the Pos-based helpers.
int64_t PosWordFoundIn(std::u16string_view word, std::u16string_view text, TMySearchFlags flags) {
    int64_t found = -1;
    ForEachBoundedHit(word, text, flags, [&](int64_t p) {
        found = p;
        return false;
    });
    return found;
}

// The result is 1-based, or 0 when not found; both sides are upper-cased on every call.
int64_t CaseInsensitivePos(std::u16string_view word, std::u16string_view text) {
    return int64_t(platform::Pos(platform::UpperCase(word), platform::UpperCase(text)));
}

int64_t CaseInsensitiveUpperedPos(std::u16string_view upper_word, std::u16string_view text) {
    return int64_t(platform::Pos(upper_word, platform::UpperCase(text)));
}

// 0 means not found, so the other value wins; otherwise the earlier position is returned.
int64_t NearerOfTwo(int64_t a, int64_t b) {
    if (a == 0)
        return b;
    if (b == 0)
        return a;
    return std::min(a, b);
}

int64_t PosExNearer(std::u16string_view text, std::u16string_view word1, std::u16string_view word2,
                    int64_t offset) {
    const size_t from = size_t(std::max<int64_t>(offset, 1));
    return NearerOfTwo(int64_t(platform::Pos(word1, text, from)),
                       int64_t(platform::Pos(word2, text, from)));
}

namespace {

template <typename Char>
const Char* PosNearer(const Char* text, const Char* word1, const Char* word2) {
    // Returns the earlier hit of the two words, pointing into text, or null. A null or empty word
    // is ignored.
    if (text == nullptr)
        return nullptr;
    const std::basic_string_view<Char> t(text);
    const Char* best = nullptr;
    for (const Char* word : {word1, word2}) {
        if (word == nullptr || *word == 0)
            continue;
        const size_t at = t.find(word);
        if (at != std::basic_string_view<Char>::npos && (best == nullptr || text + at < best))
            best = text + at;
    }
    return best;
}

// Lead bytes of the double-byte code pages.
bool IsLeadByte(uint32_t code_page, uint8_t b) {
    // Lead-byte ranges for the listed double-byte code pages; every other code page is treated as
    // single-byte.
    switch (code_page) {
    case 932:
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950:
        return b >= 0x81 && b <= 0xFE;
    default:
        return false;
    }
}

// How many of the bytes fit in limit without splitting a double-byte pair.
size_t WholeBytes(std::string_view bytes, uint32_t code_page, size_t limit) {
    // Stops before a step that would pass limit, so with a lead byte at index 254 and limit 255,
    // 254 bytes are kept. A lead byte that is the last byte counts on its own.
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t step =
            IsLeadByte(code_page, uint8_t(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        if (i + step > limit)
            break;
        i += step;
    }
    return i;
}

constexpr size_t kCopyLimit = 255;
// Shared buffers: each GetCopyOf call overwrites the result of the last call of its kind.
std::array<char16_t, kCopyLimit + 1> wide_copy_buffer{};
std::array<char, kCopyLimit + 1> ansi_copy_buffer{};

const char16_t* ToWideBuffer(std::u16string_view text) {
    size_t n = std::min(text.size(), kCopyLimit);
    // Cuts the text to 255 units, or one fewer when the cut would split a surrogate pair.
    if (n == kCopyLimit && n < text.size() && IsHigh(text[n - 1]))
        --n;
    std::copy_n(text.begin(), n, wide_copy_buffer.begin());
    wide_copy_buffer[n] = 0;
    return wide_copy_buffer.data();
}

const char* ToAnsiBuffer(std::string_view bytes, uint32_t code_page) {
    const size_t n = WholeBytes(bytes, code_page, kCopyLimit);
    std::copy_n(bytes.begin(), n, ansi_copy_buffer.begin());
    ansi_copy_buffer[n] = 0;
    return ansi_copy_buffer.data();
}

} // namespace

const char16_t* StrPosNearerW(const char16_t* text, const char16_t* word1, const char16_t* word2) {
    return PosNearer(text, word1, word2);
}

const char* StrPosNearerA(const char* text, const char* word1, const char* word2) {
    return PosNearer(text, word1, word2);
}

// Returns the 1-based position of the nearest CR or LF at or before position, so the line's text
// starts one unit after it; returns -1 on the first line.
int64_t BeginningOfSameLine(std::u16string_view text, int64_t position) {
    for (int64_t p = std::min(position, int64_t(text.size())); p >= 1; --p)
        if (text[size_t(p - 1)] == u'\r' || text[size_t(p - 1)] == u'\n')
            return p;
    return -1;
}

const char* FirstCharInBufferNotInQuotes(const char* buffer, char c) {
    if (buffer == nullptr)
        return nullptr;
    for (const char* p = buffer; *p != 0; ++p) {
        // Spans in single or double quotes are skipped. A quote preceded by a backslash does not
        // close a span, and an unclosed quote gives null.
        if (*p == '"' || *p == '\'') {
            const char quote = *p;
            do {
                ++p;
                if (*p == 0)
                    return nullptr;
            } while (*p != quote || p[-1] == '\\');
        } else if (*p == c) {
            return p;
        }
    }
    return nullptr;
}

// --- Code pages, case and display ----------------------------------------------------

std::u16string ConvertedToWideString(uint32_t code_page, const char* chars, int64_t length) {
    // A negative length means the text is NUL-terminated.
    if (chars == nullptr)
        return {};
    const size_t n = length < 0 ? std::strlen(chars) : size_t(length);
    return platform::AnsiToUnicode(std::string_view(chars, n), code_page);
}

std::u16string ConvertedToWideStringOfLocale(uint32_t locale, const char* text) {
    return ConvertedToWideString(LCIDToCodePage(locale), text, -1);
}

std::u16string ConvertedToWideString(const char* text) {
    return ConvertedToWideString(platform::SystemCodePage(), text, -1);
}

std::string ConvertedFromWideString(uint32_t code_page, const char16_t* text) {
    if (text == nullptr)
        return {};
    return platform::UnicodeToAnsi(std::u16string_view(text), code_page);
}

std::string ConvertedFromWideStringOfLocale(uint32_t locale, const char16_t* text) {
    return ConvertedFromWideString(LCIDToCodePage(locale), text);
}

std::string ConvertedFromWideString(const char16_t* text) {
    return ConvertedFromWideString(platform::SystemCodePage(), text);
}

const char16_t* GetCopyOfAnsiEncodedAsUnicode(std::string_view text, uint32_t locale) {
    return ToWideBuffer(platform::AnsiToUnicode(text, LCIDToCodePage(locale)));
}

const char16_t* GetCopyOfWideSTringEncodedASUnicode(std::u16string_view text, uint32_t /*locale*/) {
    return ToWideBuffer(text);
}

const char* GetCopyOfAnsiEncodedAsAnsi(std::string_view text, uint32_t locale) {
    // The locale only tells where a double-byte pair begins.
    return ToAnsiBuffer(text, LCIDToCodePage(locale));
}

const char* GetCopyOfWideSTringEncodedAsAnsi(std::u16string_view text, uint32_t locale) {
    const uint32_t code_page = LCIDToCodePage(locale);
    return ToAnsiBuffer(platform::UnicodeToAnsi(text, code_page), code_page);
}

namespace {

// Changes a NUL-terminated buffer in place. For wide text, each code point is mapped and written
// back only when the mapped form takes the same number of units. For narrow text, each character
// (one byte or a lead-byte pair) is mapped through Unicode and written back only when it converts
// back in full to the same number of bytes. Anything else stays as it was.
void* MapCase(uint32_t locale, void* buffer, bool wide, bool upper) {
    if (buffer == nullptr)
        return buffer;
    const auto map = [&](char32_t c) {
        return upper ? platform::UpperChar(c, locale) : platform::LowerChar(c, locale);
    };
    if (wide) {
        auto* p = static_cast<char16_t*>(buffer);
        const std::u16string_view text(p);
        for (size_t i = 0; i < text.size();) {
            const size_t at = i;
            const char32_t c = platform::NextCodePoint(text, i);
            std::u16string mapped;
            platform::AppendCodePoint(mapped, map(c));
            if (mapped.size() == i - at)
                std::copy(mapped.begin(), mapped.end(), p + at);
        }
        return buffer;
    }
    auto* p = static_cast<char*>(buffer);
    const std::string_view bytes(p);
    const uint32_t code_page = LCIDToCodePage(locale);
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = IsLeadByte(code_page, uint8_t(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        const std::u16string wide_char = platform::AnsiToUnicode(bytes.substr(i, n), code_page);
        if (wide_char.size() == 1 || (wide_char.size() == 2 && IsHigh(wide_char[0]))) {
            std::u16string mapped;
            size_t j = 0;
            platform::AppendCodePoint(mapped, map(platform::NextCodePoint(wide_char, j)));
            bool all_mapped = true;
            const std::string back = platform::UnicodeToAnsi(mapped, code_page, all_mapped);
            if (all_mapped && back.size() == n)
                std::copy(back.begin(), back.end(), p + i);
        }
        i += n;
    }
    return buffer;
}

} // namespace

void* WinLowerCased(uint32_t locale, void* buffer, bool wide) {
    return MapCase(locale, buffer, wide, false);
}

void* WinUpperCased(uint32_t locale, void* buffer, bool wide) {
    return MapCase(locale, buffer, wide, true);
}

// Upper-cases the whole buffer and returns its length plus one, counting the terminator; returns 0
// for null.
int32_t Capitalise(uint32_t locale, void* buffer, bool wide) {
    if (buffer == nullptr)
        return 0;
    WinUpperCased(locale, buffer, wide);
    const size_t n = wide ? std::u16string_view(static_cast<const char16_t*>(buffer)).size()
                          : std::strlen(static_cast<const char*>(buffer));
    return int32_t(n + 1);
}

std::u16string EnsurePrecomposed(std::u16string_view text) {
    return platform::NormalizedNFC(text);
}

// An exception from TextExtent gives a zero size.
platform::TSize TextSizeOfString(platform::TCanvas& canvas, std::u16string_view text) {
    try {
        return canvas.TextExtent(text);
    } catch (const std::exception&) {
        return {};
    }
}

int32_t TextWidthOfWideString(platform::TCanvas& canvas, std::u16string_view text) {
    return TextSizeOfString(canvas, text).cx;
}

// --- File names ---------------------------------------------------------------------

std::u16string AcceptableFilename(std::u16string_view name) {
    // "<" becomes "(", ">" becomes ")", and any other character of InvalidFilenameChars becomes
    // "_".
    std::u16string out(name);
    for (char16_t& c : out) {
        if (InvalidFilenameChars.find(c) == std::u16string_view::npos)
            continue;
        c = c == u'<' ? u'(' : (c == u'>' ? u')' : u'_');
    }
    return out;
}

// The insertion goes before the last dot of the file name. With before_extension off, with no dot,
// or with a dot only in a folder name, it goes at the end. "rep.txt" with "_2" gives "rep_2.txt".
std::u16string FilenameWithInsertion(std::u16string_view name, std::u16string_view insertion,
                                     bool before_extension) {
    std::u16string out(name);
    const size_t dot = out.find_last_of(u'.');
    const size_t slash = out.find_last_of(u"/\\");
    if (!before_extension || dot == std::u16string::npos ||
        (slash != std::u16string::npos && dot < slash))
        return out += insertion;
    out.insert(dot, insertion);
    return out;
}

// Names the folders in rows 0 to n, each by its last component once trailing slashes are removed,
// joined by "+": "C:\a\b\" and "d/e" give "b+e".
std::u16string FolderNamesAsText(const platform::TStringList& folders, int32_t n) {
    std::u16string out;
    const int last = std::min(n, folders.Count() - 1);
    for (int i = 0; i <= last; ++i) {
        std::u16string_view folder = folders.Strings(i);
        while (!folder.empty() && IsDelimiter(folder.back()))
            folder.remove_suffix(1);
        const size_t slash = folder.find_last_of(u"/\\");
        if (i > 0)
            out += u'+';
        out += slash == std::u16string_view::npos ? folder : folder.substr(slash + 1);
    }
    return out;
}

// --- Text files -----------------------------------------------------------------------

std::u16string GetTextFromFile(const std::filesystem::path& FileName) {
    // Returns empty text for anything but a regular file. Otherwise the whole file is read,
    // decoded by LoadedText, and passed through a string list.
    std::error_code error;
    if (!std::filesystem::is_regular_file(FileName, error))
        return {};
    platform::TFileStream file(FileName, platform::fmOpenRead);
    platform::TStringList list;
    list.SetText(LoadedText(platform::ReadExactBytes(file, platform::BytesLeft(file), "text")));
    return list.Text();
}

// Opens an existing file for writing, seeks to its end, and writes every line in the system code
// page followed by CR LF, all from one buffer.
void AnsiAppendToTextFile(const std::filesystem::path& FileName,
                          const platform::TStringList& list) {
    platform::TFileStream file(FileName, platform::fmOpenReadWrite);
    file.Seek(0, platform::soEnd);
    std::string bytes;
    for (int i = 0; i < list.Count(); ++i) {
        bytes += platform::SystemUnicodeToAnsi(list.Strings(i));
        bytes += Ansicrlf;
    }
    file.WriteBuffer(bytes);
}

void UnicodeAppendToTextFile(const std::filesystem::path& FileName,
                             const platform::TStringList& list) {
    AddToFileOfChar(FileName, list.Text());
}

uint32_t CheckSumOfABufferful(const void* p, int64_t count) {
    return My4Checksum(p, count);
}

} // namespace qm7
