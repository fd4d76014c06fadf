// String functions shared by the tools: paragraphs cut into sentences,
// conversions between numbers and the strings users read and type, markup
// and word-processor text, copies with replacements, and quick word lists,
// n-grams and repeated passages of a text held in memory.
//
// Every routine that returns a new list gives it to the caller. Long loops
// call the yield hook (MyYieldProcess) every few thousand characters or at
// each entry, and run on the caller's thread; a routine that yields must not
// see its text or list changed from inside the yield.
//
// Positions in strings are 1-based; "integer" is a 32-bit signed integer
// read the way the run-time library reads one: optional leading spaces, an
// optional sign, decimal digits or hexadecimal digits after "$", "x" or "0x",
// nothing after the digits. Numbers written for the user take their
// separators from UserDefaultFormatSettings unless a routine says otherwise.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/enumset.h"
#include "platform/export.h"
#include "platform/pointerlist.h"
#include "platform/stringlist.h"
#include "runtime1/core/Useful_Classes.h"
#include "runtime1/core/basic_types.h"
#include "runtime1/strings/word_counts.h"

namespace qm7::platform {
class TZipFile;
} // namespace qm7::platform

namespace qm7 {

using TArrayOfIntegers = std::vector<int32_t>;

// --- Sentences ----------------------------------------------------------------

// The kinds of character-type information GetStringTypeExNT2000 knows.
inline constexpr uint32_t CT_CTYPE1 = 0x0001;

// Fills types[0 .. length - 1] with the character-type-1 flags of the text:
// UTF-16 units when wide is set, otherwise bytes in the locale's code page.
// False (and nothing written) for another kind of information, a missing
// text or array, or a negative length.
QM7_EXPORT bool GetStringTypeExNT2000(bool wide, uint32_t locale, uint32_t info_type,
                                      const void* text, int32_t length, uint16_t* types);

// The sentences of a paragraph, trimmed, in text order.
//
// With a separator the text is cut at each occurrence of it (white space
// after an occurrence is skipped). Without one a sentence ends at a
// terminator that is not followed directly by a lower-case letter or digit
// and whose next letter or digit, after any closing punctuation and white
// space, is not lower case; the closing punctuation stays with the sentence.
// Markup tags ("<" up to ">") of at most max_tag characters count as
// punctuation; a max_tag of 0 or below leaves tags as text.
QM7_EXPORT std::unique_ptr<platform::TStringList>
SentencesFromParagraph(std::u16string_view text, std::u16string_view separator, uint32_t locale,
                       int32_t max_tag);

// The sentences of a paragraph by Unicode categories: a sentence starts at
// its first capital, caseless letter or digit, ends at a terminator (not
// followed by a digit) once it holds at least min_size letters, digits and
// marks, and is kept when its trimmed length exceeds min_size. With
// include_unterminated the tail after the last sentence end is a sentence
// too.
QM7_EXPORT std::unique_ptr<platform::TStringList>
SentencesExtractedFromParagraph(bool include_unterminated, int32_t min_size,
                                std::u16string_view text);

// --- Number lists -------------------------------------------------------------

// A number list expands to at most this many numbers; a longer one is refused
// with std::invalid_argument.
inline constexpr int64_t kMaxExpandedNumbers = 1'000'000;

// Ascending integers written the way page lists are: runs of three or more as
// "first-last", the rest separated by commas (1, 2, 3, 7 gives "1-3,7").
// Items that are not integers are skipped.
QM7_EXPORT std::u16string HumanAbbreviatedNumberListString(const platform::TStringList& list);
// The same for the values plus offset.
QM7_EXPORT std::u16string HumanAbbreviatedNumberListString(const TArrayOfIntegers& values,
                                                           int32_t offset);
// One item per value: the decimal text of value + offset.
QM7_EXPORT std::unique_ptr<platform::TStringList>
TArrayOfIntegersToStringlist(const TArrayOfIntegers& values, int32_t offset);

// Reads a page list back: ASCII digits make numbers, "," ends one, "a-b"
// gives every number from a to b (a missing a is 0; nothing when b < a),
// other characters are ignored. result receives each number minus offset
// (numbers that then leave the 32-bit range are skipped). Throws
// std::invalid_argument when the list holds more than kMaxExpandedNumbers.
QM7_EXPORT void HumanAbbreviatedNumberListStringAsIntegers(std::u16string_view text, int32_t offset,
                                                           TArrayOfIntegers& result);
// Every number of the page list, separated by ","; "1-3,7" gives "1,2,3,7".
// Throws as HumanAbbreviatedNumberListStringAsIntegers.
QM7_EXPORT std::u16string HumanAbbreviatedNumberListStringExpanded(std::u16string_view text);
// The n-th number (1-based) of the page list as text: the first for n below
// 1, the last when the list is shorter, empty when it has none. Ranges are
// counted, never expanded.
QM7_EXPORT std::u16string ANumberInHumanString(std::u16string_view text, int32_t n);
// The first occurrence of each of "01" to "12" replaced by the user locale's
// short name of that month.
QM7_EXPORT std::u16string HumanAbbreviatedNumberListStringToMonths(std::u16string_view text);
// Inserts the decimal text of n into a list of ascending integers, in order,
// unless the text is already there. Throws std::invalid_argument when an item
// it has to compare is not an integer.
QM7_EXPORT void ForceItemsToInclude(platform::TStringList& list, int32_t n);

// Clears every mark, then marks the indexes a selection such as "2, 5-6, -3"
// names: "k" one number, "-n" the numbers 1 to n, "a-b" the numbers a to b.
// Number k is index k when one_based is set, k - 1 otherwise; indexes are
// clamped to the array, so a number beyond it selects its last element.
// Yields between pieces.
QM7_EXPORT void ConvertStringToRangeOfBoolean(std::u16string_view text, bool one_based,
                                              std::vector<bool>& marks);

// --- Tests and small conversions ----------------------------------------------

// True for an integer, and for text made only of digits of any script, "%",
// "," and "."; true for an empty text, which a cell of numbers may hold.
QM7_EXPORT bool IsANumber(std::u16string_view s);
// s itself when it is an integer, otherwise its ASCII digits.
QM7_EXPORT std::u16string DigitsOnlyOf(std::u16string_view s);
// The integer made of the digits after the first tab; -1 when there are none.
QM7_EXPORT int32_t AfterTabIntegerOf(std::u16string_view s);
// The integer written right after the first "["; 0 when there is no "[".
// Throws std::invalid_argument when no digits follow it.
QM7_EXPORT int32_t IntegerInsideSquareBrackets(std::u16string_view s);
// The first position at or after max(start, 1) holding an ASCII digit, or -1.
QM7_EXPORT int64_t PositionOfNumberInString(std::u16string_view s, int64_t start);
// The text after the first "="; empty when there is none.
QM7_EXPORT std::u16string ValueString(std::u16string_view s);
// The decimal text of v with zeros after any minus sign up to width
// characters ("0007", "-007").
QM7_EXPORT std::u16string WithLeftZeros(int32_t width, int64_t v);
// The code unit n, or "?" for n above U+FFFF.
QM7_EXPORT char16_t WideCharFromCardinal(uint32_t n);
QM7_EXPORT std::u16string WideStringFromCardinal(uint32_t n);
// The message texts "Yes" and "No".
QM7_EXPORT std::u16string YesorNo(bool b);

// --- Formatting -----------------------------------------------------------------

// x with the given number of decimals (0 to 20; no decimal separator for 0),
// with or without thousands separators, and "%" after it when percent is set.
// Halves round away from zero.
QM7_EXPORT std::u16string FormattedWithDecimals(int32_t decimals, bool thousands, bool percent,
                                                float x);
// 1000 as "1,000", 1500 as "1.5K", then "M", "G" and "Yikes"; the process's
// format settings.
QM7_EXPORT std::u16string EasiestNRepresentationOfLargeNumber(float x);
// A byte count in "bytes", "Kb", "Mb" or "Gb", without a space.
QM7_EXPORT std::u16string ValueToByteStr(int64_t v);
// A p-value, snapped to 0.05 or a power of ten when within 1/10000 of it,
// with up to 16 decimals and no trailing zeros.
QM7_EXPORT std::u16string PValueStr(double p);
// "%dst", "%dnd", "%drd" or "%dth" for n (11, 12 and 13 take "th").
QM7_EXPORT std::u16string OrdinalFormatOf(int32_t n);

// --- Character-code lists -----------------------------------------------------

// Each code unit in decimal followed by ","; FromNumStr reads it back
// (pieces that are no code from 0 to 65535 are skipped, as is text after the
// last ","), yielding per piece.
QM7_EXPORT std::u16string PwdToNumStr(std::u16string_view s);
QM7_EXPORT std::u16string FromNumStr(std::u16string_view s);
// Each code unit in upper-case hexadecimal followed by ",": two digits up to
// FF, four above. FromHexNumStr reads two-digit codes in steps of three
// characters and four-digit codes ended by "," or the text's end; a pair that
// is not hexadecimal repeats the previous character (0 at the start).
QM7_EXPORT std::u16string ToHexNumStr(std::u16string_view s);
QM7_EXPORT std::u16string FromHexNumStr(std::u16string_view s);
// Upper case, with a leading "X" or a trailing "H" turned into the "$"
// notation of hexadecimal numbers ("x1f" and "1fh" give "$1F").
QM7_EXPORT std::u16string BracedNumberStrToDigitalformat(std::u16string_view s);

// --- Markup -------------------------------------------------------------------
//
// A markup run goes from an opening character to the first closing character
// at or after it, both included ("<" and ">" unless given). An empty mark or
// pattern is never found.

// The text without its runs of at most max characters from open to close
// (the distance from the opening to the closing character; a run without a
// closing character reaches to the end of the text). An opening character
// that starts a longer run stays as text. max below 1: the text unchanged.
// Linear in the text's length.
QM7_EXPORT std::u16string WithoutMarkup(std::u16string_view text, char16_t open, char16_t close,
                                        int32_t max);
QM7_EXPORT std::u16string WithoutMarkup(std::u16string_view text, int32_t max);

// Removes markup from a text handed over piece by piece: the pieces joined
// give what WithoutMarkup gives of the whole text. Holds back at most max
// characters of a run not yet closed.
class QM7_EXPORT TMarkupRemover {
public:
    TMarkupRemover(char16_t open, char16_t close, int32_t max)
        : open_(open), close_(close), max_(max) {}
    // Appends to out what is known of the text so far.
    void Feed(std::u16string_view piece, std::u16string& out);
    // The end of the text: appends what was held back.
    void Finish(std::u16string& out);

private:
    void Drain(std::u16string& out, bool at_end);
    char16_t open_, close_;
    int32_t max_;
    std::u16string held_; // from an opening character whose run is undecided
};

// Every run, one after another; a run holding further opening characters is
// followed by the runs that start at them ("<<a>b>" gives "<<a><a>").
QM7_EXPORT std::u16string MarkupWithoutText(std::u16string_view text, char16_t open,
                                            char16_t close);
QM7_EXPORT std::u16string MarkupWithoutText(std::u16string_view text);

// The text between the first start mark and the first end mark at or after
// it; empty when either is missing.
QM7_EXPORT std::u16string ExtractMarkupDataFromText(std::u16string_view text,
                                                    std::u16string_view start_mark,
                                                    std::u16string_view end_mark);
// The text between the first "<name>" and the first "</name>", found set
// when both are there in that order.
QM7_EXPORT std::u16string SimpleTagValue(std::u16string_view name, std::u16string_view text,
                                         bool& found);
QM7_EXPORT std::u16string TrimmedSimpleTagValue(std::u16string_view name, std::u16string_view text,
                                                bool& found);
// Begins with "</".
QM7_EXPORT bool IsAnOffTag(std::u16string_view tag);
// "<b>" gives "</b>", "b" gives "/b", "" stays "".
QM7_EXPORT std::u16string SameTagButSwitchedOff(std::u16string_view tag);
// "<s>", 3 gives "<s "3">"; a tag not ending with ">" stays as it is.
QM7_EXPORT std::u16string TagOnNumbered(std::u16string_view tag, int32_t n);

// Asked of each candidate of OpenWithoutCloseTagInText: int_ its position,
// s1 the tag, s2 its preceding context. False passes the tag over.
using TOpenTagFilter = std::function<bool(const T2StringsAndIntegerRec&)>;
// The first opening tag never closed in the text: off tags, tags holding "%"
// (with skip_percent), tags not all in capitals (with capitals_only) and
// tags whose switched-off form occurs in the text are passed over, as is any
// the filter refuses. The first two strings are not consulted.
QM7_EXPORT std::u16string OpenWithoutCloseTagInText(std::u16string_view unused1,
                                                    std::u16string_view unused2,
                                                    std::u16string_view text, bool skip_percent,
                                                    bool capitals_only, int32_t context_length,
                                                    const TOpenTagFilter& filter);
// Up to n characters ending just before position (empty for n below 1).
QM7_EXPORT std::u16string PrecedingContext(std::u16string_view text, int32_t n, int64_t position);
// The "<" ... ">" runs, counting stopped once above max (so at most max + 1).
QM7_EXPORT int32_t NumberOfTagsWithinChunk(std::u16string_view text, int32_t max);
QM7_EXPORT int32_t NumberOfTagsWithinChunk(std::u16string_view text);

// Handed each run (s) with its number (i, from 1) and the user value; true
// ends the walk.
using TStudyRunProc = std::function<bool(const TStringAndIntegerRec& run, int32_t user_value)>;
// Walks the runs from a start mark to the next end mark after it, the walk
// going on after each run's end mark; gives the number of runs handed over.
QM7_EXPORT int32_t FindAndStudyStringInText(std::u16string_view text,
                                            std::u16string_view start_mark,
                                            std::u16string_view end_mark, int32_t user_value,
                                            const TStudyRunProc& callback);
// Handed each run's preceding context, the run, its start as a percentage
// through the text and its start position; true ends the walk.
using TStudyRunMethod = std::function<bool(const std::u16string& context, const std::u16string& run,
                                           int32_t percent, int64_t position)>;
// As above, the next search starting one character after each start mark.
QM7_EXPORT void FindAndStudyStringInText(std::u16string_view text, std::u16string_view start_mark,
                                         std::u16string_view end_mark,
                                         const TStudyRunMethod& callback, int32_t context_length);

// Every "</p>", then "</div>", then "</head>", in any case, as CR LF.
QM7_EXPORT std::u16string ParaDivHeadingEndToCRLF(std::u16string_view text);

// The same for a text handed over piece by piece.
class QM7_EXPORT TParagraphEndsToCRLF {
public:
    void Feed(std::u16string_view piece, std::u16string& out);
    void Finish(std::u16string& out);

private:
    void Drain(std::u16string& out, bool at_end);
    std::u16string held_; // a "<" too near the end of the text so far to tell
};

// "(" in front and ")" behind unless already there; the same with "<", ">".
QM7_EXPORT std::u16string Bracketed(std::u16string_view text);
QM7_EXPORT std::u16string Angle_Bracketed(std::u16string_view text);
QM7_EXPORT bool IsAngleBracketed(std::u16string_view text);
// Without a leading "<" and a trailing ">".
QM7_EXPORT std::u16string UNAngle_Bracketed(std::u16string_view text);

// The text cut at colour marks "<#hex>": each piece added, and the word
// after a mark up to and including the next space added with the colour as
// its integer. Throws std::invalid_argument for a mark that is no
// hexadecimal number.
QM7_EXPORT std::unique_ptr<platform::TStringList>
StringlistFromStringWithHexColourWords(std::u16string_view text);

// --- Word-processor documents -------------------------------------------------

// The plain text of an Office Open XML document, one line (ending CR LF) per
// paragraph, the text of its runs as it stands in the XML (references and
// "<" kept). The document part is "word/document.xml", or else the first
// entry named "document.xml" in any case. In an alternate-content block
// only the fallback is read; a block without one stays as it is. A
// paragraph inside another (a text box) is a line of its own. Damaged XML
// is read as far as it goes. Empty when the file does not exist or holds no
// document part; platform::EZipError for a damaged archive or a document
// part above the entry cap.
QM7_EXPORT std::u16string DOCXFileText(const std::filesystem::path& file);
// The same for an archive already open (one read from bytes in memory).
QM7_EXPORT std::u16string DOCXFileText(const platform::TZipFile& zip);
// The index of the archive's document part, or -1.
QM7_EXPORT int64_t DOCXDocumentPart(const platform::TZipFile& zip);
// The text of a document part's XML (what DOCXFileText reads from it).
QM7_EXPORT std::u16string DOCXDocumentText(std::u16string_view xml);
// The part after the last "/" or "\".
QM7_EXPORT std::u16string BothSlashesExtractFilename(std::u16string_view path);

// --- Escapes in typed search words ---------------------------------------------

// Typed character notations to characters: "{CHR(n)}" (n decimal, or
// hexadecimal as "$41", "X41" or "41H"), then "#n" (decimal) and "#x41;"
// (one or more of "Xx$Hh", hexadecimal digits, an optional ";"). A notation
// that gives no number ends the conversion there; the rest stays as typed.
QM7_EXPORT std::u16string QMFormattedReadableStringToWorkString(std::u16string_view text);

// Every character below limit as "{CHR(code)}".
QM7_EXPORT std::u16string QMFormattedWorkStringToReadableString(std::u16string_view text,
                                                                int32_t limit);

// --- Replacing ------------------------------------------------------------------

// One place of a replacement; CopyStringsReplacing reads hit_place_in_chars.
struct TInsertedTextRec {
    int32_t text_convert_num = 0;
    int32_t hit_number = 0;
    int32_t hit_place_in_chars = 0;
    int32_t exact_hit_len = 0;
};

class QM7_EXPORT TInsertedTextHolder : public platform::TObject {
public:
    explicit TInsertedTextHolder(const TInsertedTextRec& rec) : data(rec) {}
    TInsertedTextRec data;
};

// Places in text order; owns its holders.
class QM7_EXPORT TInsertedTextPositionList : public platform::TList {
public:
    TInsertedTextPositionList() { OwnObjects<TInsertedTextHolder>(); }
    ~TInsertedTextPositionList() override;
    int AddOne(const TInsertedTextRec& rec) { return Add(new TInsertedTextHolder(rec)); }
    void Clear() override;
    int32_t GetAHitStart(int i) const { return Holder(i).data.hit_place_in_chars; }
    TInsertedTextRec GetOne(int i) const { return Holder(i).data; }

private:
    const TInsertedTextHolder& Holder(int i) const {
        return *static_cast<const TInsertedTextHolder*>(Items(i));
    }
};

// A copy of the text with old replaced by new at each listed place: the
// place is where old starts (at_left) or the position just after it
// (at_right). A place before 1, before the end of the previous replacement,
// or whose old would run past the text is skipped. Whether old stands there
// is not checked. Yields per place.
QM7_EXPORT std::u16string CopyStringsReplacing(std::u16string_view text, std::u16string_view old,
                                               std::u16string_view new_text,
                                               const TInsertedTextPositionList& places,
                                               TRightOrLeft side);
// In place, every a as b; the number replaced.
QM7_EXPORT int32_t Replace1With2In(char16_t a, char16_t b, std::u16string& text);
QM7_EXPORT int32_t Replace1With2In(char a, char b, std::string& text);
QM7_EXPORT int32_t Replace2With4In(char16_t a1, char16_t a2, char16_t b1, char16_t b2,
                                   std::u16string& text);
// Every character of chars in the text as c.
QM7_EXPORT std::u16string ReplaceAnyOfTheseWithChar(std::u16string_view chars,
                                                    std::u16string_view text, char16_t c);

enum TReplaceFlag : uint8_t { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = platform::TEnumSet<TReplaceFlag, uint8_t>;
// 8-bit replacement: the first (or with rfReplaceAll every) old as new; with
// rfIgnoreCase text and old are compared upper-cased through the system
// code page. The text as it is when old or the text is empty.
QM7_EXPORT std::string AnsiStringReplace(std::string_view text, std::string_view old,
                                         std::string_view new_text, TReplaceFlags flags);
// Every c as the vertical tab (code 11); the list form cut into lines.
QM7_EXPORT std::u16string FromColumnedWidestringToVerticalTabbed(std::u16string_view text,
                                                                 char16_t c);
QM7_EXPORT std::unique_ptr<platform::TStringList>
FromColumnedWidestringListToVerticalTabbed(std::u16string_view text, char16_t c);

// --- Word lists, n-grams and repeated chunks -------------------------------------
//
// A frequency list is a sorted string list, comparing without regard to
// case, whose Integers are the frequencies. Words are equal when their case
// foldings are, and keep the spelling first met; entries the list's collator
// calls equal (as "ß" and "ss") stay apart. In frequency order the list is
// unsorted: frequency descending, ties in code-unit order.

// A method of the owner told a count or a percentage.
using TTellCountEvent = std::function<void(int32_t contagem)>;

// Runs of letters and digits, code point by code point (word_counts.h).
QM7_EXPORT int32_t BasicWordCount(std::u16string_view text);
QM7_EXPORT std::unique_ptr<platform::TStringList>
SimpleWordListOfTxt(std::u16string_view text, int32_t min_length, bool sort_by_freq);
QM7_EXPORT std::unique_ptr<platform::TStringList>
SimpleWordListOfTxt(std::u16string_view text,
                    const std::function<bool(const std::u16string&)>& test, bool sort_by_freq);
// The n-grams of TNGramCounter (word_counts.h). progress, when set, is told
// the percentage through the text at each new entry.
QM7_EXPORT std::unique_ptr<platform::TStringList>
SimpleNGramListOfTxt(std::u16string_view text, int32_t n, int32_t max_tag, bool sort_by_freq,
                     const TTellCountEvent& progress);
// Makes a frequency list of counted entries (in the order the flag asks).
QM7_EXPORT std::unique_ptr<platform::TStringList>
FrequencyListOf(std::vector<TCountedEntry> entries, bool sort_by_freq);

struct TFreqDifference {
    int32_t first_text_freq = 0;
    int32_t second_text_freq = 0;
    std::u16string wd;
};
// The first word, in the larger list's frequency order, whose frequencies in
// the two texts differ by more than max_diff; empty wd when none does.
QM7_EXPORT TFreqDifference BagOfWordsSimilar(std::u16string_view s1, std::u16string_view s2,
                                             int32_t max_diff, int32_t min_freq, int32_t min_len);

// (type differences, token differences) of two files' texts with their
// markup removed; (0, 0) for the same text, (-1, -1) when they differ by
// more than max_pct. diff_word is a word found in one text only.
// platform::EFOpenError when a file cannot be read.
QM7_EXPORT T2_longint_rec TypeAndTokenDifferences2Files(const std::filesystem::path& file1,
                                                        const std::filesystem::path& file2,
                                                        char16_t open_ch, char16_t close_ch,
                                                        int32_t max_tag, int32_t max_pct,
                                                        std::u16string& diff_word);

// Passages of len characters (trimmed; those of 100 characters or fewer are
// not searched) found again later in the text: long0 the repeats, long1 the
// position of the first. Entries with fewer than min_freq repeats are
// dropped; the search stops once enough entries repeat. len below 1: empty.
QM7_EXPORT std::unique_ptr<TStringListWith2LongintList>
RepeatedXCharChunks(int32_t len, int32_t min_freq, int32_t enough, std::u16string_view text,
                    const TTellCountEvent& progress);

QM7_EXPORT TPalavra PalavraFromString(std::u16string_view s);
// A "<" followed somewhere later by ">".
QM7_EXPORT bool HasAffixes(std::u16string_view s);

// Pairs (long0 file number, long1 frequency in that file).
class QM7_EXPORT TListOfOccurrences : public T2LongintList {};

// Entries, each owning its list of occurrences; found without regard to case
// (through an index on the folded text).
class QM7_EXPORT TStringlistWithListOfOccurrences : public platform::TStringList {
public:
    TStringlistWithListOfOccurrences();
    ~TStringlistWithListOfOccurrences() override;
    // Adds freq to S's pair for file_number (made when new); S's index.
    int AddOrIncOneByFreq(std::u16string S, int32_t file_number, int32_t freq);
    void Clear() override;
    void Delete(int index) override;
    // nullptr for an index out of range.
    TListOfOccurrences* GetAListOfOccurrences(int i) const;
    // Entries found in more than one file.
    int32_t Repeateds() const;
    void SortAllOccurrencesFreqDescending();
    void SortAllOccurrencesFileAscending();

private:
    std::unordered_map<std::u16string, int> index_; // folded text -> entry
    bool index_valid_ = true;
};

// Sentences repeated within and across files.
class QM7_EXPORT TRepeatedChunks {
public:
    TRepeatedChunks();
    ~TRepeatedChunks();
    TRepeatedChunks(const TRepeatedChunks&) = delete;
    TRepeatedChunks& operator=(const TRepeatedChunks&) = delete;

    void Clear();
    void SetSettings(bool ainclude_unterminated_sentences, int32_t atag_span, int32_t amin_hits,
                     int32_t amin_sent_len, TTellCountEvent athis, TTellCountEvent aoverall,
                     TTellCountEvent arunning_total);
    // Adds the file to fnames and reads its text, markup removed, into txt;
    // its index, or -1 when the file does not exist.
    int32_t LoadATextFile(const std::filesystem::path& filename);
    // Counts txt's repeated sentences for file_number, reporting progress.
    void AddToRepeatedSentencesInTxt(int32_t file_number, int32_t total_files);
    // Each sentence of the text (paragraphs end at CR LF; the text after the
    // last one is a paragraph too) counted over the whole text, occurrences
    // allowed to overlap; those found at least min_hits times are added for
    // the file. The number of new entries.
    int32_t AddedToRepeatedSentencesInTxt(int32_t file_number, std::u16string_view tagless);
    std::u16string GetAFilename(int i) const;
    void SortDescendingFreq();
    void SortAScendingFilenumbers();
    void Stop() { processing = false; }

    bool processing = false;
    bool include_unterminated_sentences = false;
    int32_t min_sentence_length = 0;
    int32_t min_hits = 2;
    int32_t tag_span = 0;
    TTellCountEvent this_reporting, overall_reporting, running_total_reporting;
    std::u16string txt;
    std::unique_ptr<TQMLongintList> display_index;
    std::unique_ptr<TFolderEfficientFileStringlist> fnames;
    std::unique_ptr<TStringlistWithListOfOccurrences> chunks_list;
};

} // namespace qm7
