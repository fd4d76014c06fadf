// String functions shared by the tools: paragraphs cut into sentences,
// conversions between numbers and the strings users read and type, markup
// and word-processor text, copies with replacements, and quick word lists,
// n-grams and repeated passages of a text held in memory; and the small
// string-list, field, clean-up, code-page and file-name routines the tools
// share.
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

#include "platform/canvas.h"
#include "platform/enumset.h"
#include "platform/export.h"
#include "platform/pointerlist.h"
#include "platform/stringlist.h"
#include "runtime1/core/Useful_Classes.h"
#include "runtime1/core/basic_types.h"
#include "runtime1/definitions/Wdef.h"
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

// --- String lists, fields and clean-up -----------------------------------------
//
// Pure functions returning new strings unless said otherwise. Routines that
// change a list or buffer in place say so; a routine returning a new list
// gives it to the caller. "Yields" means MyYieldProcess is called at each
// step of the loop. Numbers read from a list's attached objects are its
// Integers. The sort-direction flag of the tab-field comparators and the two
// GetCopyOf... buffers are process-wide, for the main thread only.

// The 8-bit line end.
extern QM7_EXPORT const std::string Ansicrlf;
// Characters a file name may not hold: " ' * . / : < > ? \ |
inline constexpr std::u16string_view InvalidFilenameChars = u"\"'*./:<>?\\|";

struct TTwoStringHalves {
    std::u16string before;
    std::u16string after;
};

// A string list that tells its owner how many lines a SetTextStr added:
// after every 256th line and once at the end (also when loading fails).
class QM7_EXPORT TNotifyStringlist : public platform::TStringList {
public:
    explicit TNotifyStringlist(TTellCountEvent aOnTellContagem = {})
        : OnTellContagem(std::move(aOnTellContagem)) {}
    void SetTextStr(std::u16string_view text) override;
    TTellCountEvent OnTellContagem;
};

// A list of lines naming files in one of their tab-separated fields.
class QM7_EXPORT TFilenamesStringlist : public platform::TStringList {
public:
    // The first non-empty tab-separated field naming an existing file; "".
    std::u16string FilenameInLine(std::u16string_view line) const;
    bool IsAnExistingFilename(std::u16string_view name) const;
    // From the last line to the first: a line naming a file becomes that
    // name, any other line is deleted.
    void ReduceToExistingFilenames();
};

using TArrayOfStringLists = std::vector<std::unique_ptr<platform::TStringList>>;
using TBooleanLineCondition = std::function<bool(const std::u16string& aLine)>;
using TRemoveOrConvertALineFunct =
    std::function<TConvertedStringAnd2BooleansRec(const std::u16string& aLine)>;
using TRowOfDataEvent = std::function<void(platform::TStringList& RowStrings)>;
using TRowOfDataAndFieldnamesEvent =
    std::function<void(platform::TStringList& RowStrings, platform::TStringList& Fieldnames)>;

// States of a stripper of comments and quoted strings from program source.
enum Tstrip_states : uint8_t {
    ss_normal,
    ss_brace_comment,
    ss_bracketstar_comment,
    ss_quote,
    ss_compiler_directive,
    ss_double_slash
};

// In place: lines trimmed of codes up to 32 (a trimmed line gets one
// trailing space), empty lines deleted, or with keep_one_empty only those
// followed by an empty line. progress, when set, is told the percentage
// whenever a line changes; the walk stops when processing turns false.
QM7_EXPORT void TrimAStringlist(platform::TStringList& strings, bool keep_one_empty,
                                const TTellCountEvent& progress, bool& processing);
QM7_EXPORT void TrimAStringlist(platform::TStringList& strings, const TTellCountEvent& progress,
                                bool& processing);

// The pieces between separators (at least one); an LF right after a
// separator is skipped. Without a separator: CR.
QM7_EXPORT std::unique_ptr<platform::TStringList> StringListFromString(char16_t separator,
                                                                       std::u16string_view text);
QM7_EXPORT std::unique_ptr<platform::TStringList> StringListFromString(std::u16string_view text);
// The pieces between commas, each trimmed of codes up to 32; an empty last
// piece is left out. Yields per piece.
QM7_EXPORT std::unique_ptr<platform::TStringList> CommaSeparatedStrings(std::u16string_view text);
// Split at the first mark: before it and after it; (text, "") without one.
QM7_EXPORT TTwoStringHalves StringHalvesSplitAtMark(std::u16string_view mark,
                                                    std::u16string_view text);
// Fills list with the separated fields; quotation marks group (and are
// dropped), a separator right after a closing quote adds nothing. The number
// of fields, negated when a quote is left open; 0 for an empty text.
QM7_EXPORT int32_t StringToStringList(char16_t separator, std::u16string_view text,
                                      platform::TStringList& list);
// The non-empty lines from first on joined by the separator; once the text
// reaches limit characters with lines left, " etc." ends it. limit <= 0: none.
QM7_EXPORT std::u16string StringListToString(char16_t separator, const platform::TStringList& list,
                                             int32_t first, int32_t limit);
QM7_EXPORT std::u16string StringListToString(char16_t separator, const platform::TStringList& list);
// One list of fields per non-empty line.
QM7_EXPORT TArrayOfStringLists ArrayOfStringlists(const platform::TStringList& list,
                                                  char16_t separator);
QM7_EXPORT std::u16string AddToListWithSeparatorIfNeeded(std::u16string_view text,
                                                         std::u16string_view addition,
                                                         std::u16string_view separator);
QM7_EXPORT std::u16string AddWithTab(std::u16string_view text, std::u16string_view addition);
// In place, from the last line to the first. A null list is ignored.
QM7_EXPORT void StringListRemoveLinesMeetingCondition(platform::TStringList* list,
                                                      const TBooleanLineCondition& condition);
QM7_EXPORT std::unique_ptr<platform::TStringList>
StringListRemovingAnyLines(const platform::TStringList& list,
                           const TRemoveOrConvertALineFunct& funct);
// In place; with two or more lines, reversed and their integers set to 0,
// -1, -2 ... by their old positions.
QM7_EXPORT void ReverseAStringList(platform::TStringList& list);
// Deletes random lines until at most n (below 0: 0) remain; the count left.
QM7_EXPORT int32_t RandomReduceStringlist(platform::TStringList& list, int32_t n);
// Seeds the generator RandomReduceStringlist uses.
QM7_EXPORT void RandomizeStringFunctions(uint32_t seed);
// In place: each line + separator + its integer's 32 bits as a float
// written "%0.n" (whole, with thousands separators).
QM7_EXPORT void FormatStringListWithPOintersAsSingles(platform::TStringList& list,
                                                      std::u16string_view separator);
// Each line followed by its integer written with the format.
QM7_EXPORT std::u16string
StringListAsStringWithPointersFormattedAs(const platform::TStringList& list,
                                          std::u16string_view format);

// Custom orders: the comma list's items (empty ones dropped), each with its
// place number as integer, longest first (equal lengths by
// CrudeStringComparison).
QM7_EXPORT std::unique_ptr<platform::TStringList>
CustomSortPreparedStringlist(std::u16string_view comma_list);
// The line with each occurrence of each item (in the prepared order, not
// overlapping an earlier one) written as the character 64 + its place.
QM7_EXPORT std::u16string NormalisedLineForCustomSort(std::u16string_view line,
                                                      const platform::TStringList& prepared);
// The lines in the custom order, each with its index in lines as integer.
QM7_EXPORT std::unique_ptr<platform::TStringList>
CustomLinesSorted(const platform::TStringList& lines, const platform::TStringList& prepared);

// --- Tab-separated fields

QM7_EXPORT std::u16string AfterTabPart(std::u16string_view line);
QM7_EXPORT std::u16string PreTabPart(std::u16string_view line);
QM7_EXPORT std::u16string PreTabPathAndFilenameOf(std::u16string_view line);
// After the last "/" or "\" of the pre-tab part.
QM7_EXPORT std::u16string PreTabFilenameOf(std::u16string_view line);
QM7_EXPORT int32_t IndexOfPreTabFnameOnly(const platform::TStringList& strings,
                                          std::u16string_view name);
// The after-tab part read by Global_StringToDateTimeFormat (date and time,
// or the date alone); now when it cannot be read.
QM7_EXPORT double AfterTabDateOf(std::u16string_view line);
// Sets the comparators' direction flag, then sorts.
QM7_EXPORT void SetSortDescendingAndSort(bool descending, platform::TStringList& list,
                                         const platform::TStringListSortCompare& compare);
// Upper-cased file names: ascending unless the flag is set.
QM7_EXPORT int StringListCompareStringsFilenamePreTab(const platform::TStringList& list, int i,
                                                      int j);
// Dates: latest first when the flag is set.
QM7_EXPORT int StringListCompareStringsDateAfterTab(const platform::TStringList& list, int i,
                                                    int j);
// Integers: ascending when the flag is set, descending otherwise.
QM7_EXPORT int StringListCompareStringsIntegerAfterTab(const platform::TStringList& list, int i,
                                                       int j);

// --- Line ends, spaces and clean-up

// "&&" as "&", any other "&" dropped.
QM7_EXPORT std::u16string StrippedOfSingleAmpersands(std::u16string_view text);
// Runs of spaces as one. Yields per character, as do the next two.
QM7_EXPORT std::u16string StrippedDoubleSpaces(std::u16string_view text);
QM7_EXPORT std::u16string StrippedOfChar(std::u16string_view text, char16_t c);
QM7_EXPORT std::u16string StrippedOfChars(std::u16string_view text, std::u16string_view chars);
QM7_EXPORT std::u16string StrippedOfCommas(std::u16string_view text);
// Spaces dropped before punctuation (the next character above code 32 that
// is not white space); linear in the text.
QM7_EXPORT std::u16string StrippedSpacesBeforePunctuation(std::u16string_view text);
// From the 1-based position on, past codes up to 32 and white space: is the
// first other character punctuation?
QM7_EXPORT bool NextValidCharIsPunctuation(int64_t position, std::u16string_view text);
// The first n characters at most, each run of codes up to 32 as one space.
QM7_EXPORT std::u16string StripWhiteSpaceAndCRLFW(std::u16string_view text, int64_t n);
// Each run of CR and LF starting with a CR keeps its first CR and its last
// 2n - 1 characters (n below 1: 1); a run of at most 2n stays.
QM7_EXPORT std::u16string StrippedMultipleLineEnds(std::u16string_view text, int32_t n);
QM7_EXPORT std::u16string StrippedMultipleLineEnds(std::u16string_view text);
// Spaces after every CR LF removed.
QM7_EXPORT std::u16string StrippedSpacesAtLineStarts(std::u16string_view text);
// Every CR LF-ended line holding only codes up to 32 removed with its CR LF;
// text after the last CR LF stays.
QM7_EXPORT std::u16string RemovedEmptyLinesOf(std::u16string_view text);
// Without white space at both ends.
QM7_EXPORT std::u16string WideTrimSpaceOnly(std::u16string_view text);
QM7_EXPORT std::u16string DoubleQuotesAdded(std::u16string_view text);
QM7_EXPORT std::u16string DoubleQuotesRemoved(std::u16string_view text);
QM7_EXPORT std::u16string RemovedInitialChar(std::u16string_view text, char16_t c);
// By code points: "ab" as "a b ", "a😀b" reversed as "b😀a".
QM7_EXPORT std::u16string InterspersedWithSpaces(std::u16string_view text);
QM7_EXPORT std::u16string BackwardsStr(std::u16string_view text);
// Lines of at least n characters, each ending with the mark's first
// character, each after the prefix and ended by CR LF (the last one not).
QM7_EXPORT std::u16string StringInNCharacterChunks(std::u16string_view text,
                                                   std::u16string_view prefix,
                                                   std::u16string_view mark, int32_t n);
// Lone LFs and CRs completed to CR LF, up to the first NUL; count := the
// number completed. Yields per character.
QM7_EXPORT std::u16string UnixStringToWindowsStringW(int32_t& count, std::u16string_view text);
QM7_EXPORT std::string UnixStringToWindowsString(int32_t& count, std::string_view text);
// Lower case, the first character upper-cased and, with every_word, each
// character after one below "0", in ":" to "@" or in "[" to "`".
QM7_EXPORT std::u16string TitleCase(std::u16string_view text, bool every_word);
QM7_EXPORT std::u16string OutputConvertedStr(TOutput_results_case output_case,
                                             std::u16string_view text);
// The first n code points, "…" after them with ellipsis when cut.
QM7_EXPORT std::u16string FirstXCharactersOfString(std::u16string_view text, int32_t n,
                                                   bool ellipsis);

// --- Positions and character tests (1-based positions)

QM7_EXPORT bool IsAllUppercase(std::u16string_view text);
QM7_EXPORT bool ContainsAPercent(std::u16string_view text);
QM7_EXPORT bool ContainsAlphanumCharacter(std::u16string_view text);
QM7_EXPORT bool FirstLetterIsCapitalised(std::u16string_view text);
QM7_EXPORT bool NextWordCapitalised(std::u16string_view text, int64_t position);
// The first lower-case letter, unless an upper-case or title-case letter, a
// number or a currency symbol comes first (then 0).
QM7_EXPORT char32_t FirstCharIsLowerCase(std::u16string_view text);
QM7_EXPORT bool LastCharIsNotPunctuation(std::u16string_view text);
QM7_EXPORT int64_t FirstCharPosAboveSpace(std::u16string_view text);
QM7_EXPORT int64_t NextOrLastNonSpaceCharPos(int64_t position, std::u16string_view text,
                                             bool backwards);
QM7_EXPORT char16_t NextOrLastNonSpaceChar(int64_t position, std::u16string_view text,
                                           bool backwards);
QM7_EXPORT bool BoundedAtLeft(std::u16string_view text, int64_t start, int64_t end);
QM7_EXPORT bool BoundedAtRight(std::u16string_view text, int64_t start, int64_t end);
QM7_EXPORT bool BoundedWholeWord(std::u16string_view text, int64_t start, int64_t end);
QM7_EXPORT bool IsBoundedOnLeft(std::u16string_view text, int64_t position);
QM7_EXPORT bool IsBoundedOnRight(std::u16string_view text, int64_t position);
QM7_EXPORT bool IsWholeWord(std::u16string_view text, int64_t start, int64_t position_after);
QM7_EXPORT int64_t WholeWordPositionOfXinUpcaseText(int64_t start, std::u16string_view word,
                                                    std::u16string_view text);
QM7_EXPORT std::unique_ptr<TQMLongintList>
PositionsWordFoundIn(std::u16string_view word, std::u16string_view text, TMySearchFlags flags);
QM7_EXPORT int64_t PosWordFoundIn(std::u16string_view word, std::u16string_view text,
                                  TMySearchFlags flags);
QM7_EXPORT int64_t CaseInsensitivePos(std::u16string_view word, std::u16string_view text);
QM7_EXPORT int64_t CaseInsensitiveUpperedPos(std::u16string_view upper_word,
                                             std::u16string_view text);
QM7_EXPORT int64_t NearerOfTwo(int64_t a, int64_t b);
QM7_EXPORT int64_t PosExNearer(std::u16string_view text, std::u16string_view word1,
                               std::u16string_view word2, int64_t offset);
QM7_EXPORT const char16_t* StrPosNearerW(const char16_t* text, const char16_t* word1,
                                         const char16_t* word2);
QM7_EXPORT const char* StrPosNearerA(const char* text, const char* word1, const char* word2);
QM7_EXPORT int64_t BeginningOfSameLine(std::u16string_view text, int64_t position);
// The first c outside quotation marks and apostrophes (a backslash before a
// closing one escapes it); null when none or a quote is left open.
QM7_EXPORT const char* FirstCharInBufferNotInQuotes(const char* buffer, char c);

// --- Code pages, case and display

QM7_EXPORT std::u16string ConvertedToWideString(uint32_t code_page, const char* chars,
                                                int64_t length);
QM7_EXPORT std::u16string ConvertedToWideStringOfLocale(uint32_t locale, const char* text);
QM7_EXPORT std::u16string ConvertedToWideString(const char* text);
// Sized by the converter, so double-byte text converts whole.
QM7_EXPORT std::string ConvertedFromWideString(uint32_t code_page, const char16_t* text);
QM7_EXPORT std::string ConvertedFromWideStringOfLocale(uint32_t locale, const char16_t* text);
QM7_EXPORT std::string ConvertedFromWideString(const char16_t* text);
// Copies cut to 255 units (bytes) without splitting a character, in shared
// buffers valid until the next call that writes the same buffer.
QM7_EXPORT const char16_t* GetCopyOfAnsiEncodedAsUnicode(std::string_view text, uint32_t locale);
QM7_EXPORT const char16_t* GetCopyOfWideSTringEncodedASUnicode(std::u16string_view text,
                                                               uint32_t locale);
QM7_EXPORT const char* GetCopyOfAnsiEncodedAsAnsi(std::string_view text, uint32_t locale);
QM7_EXPORT const char* GetCopyOfWideSTringEncodedAsAnsi(std::u16string_view text, uint32_t locale);
// In place on a zero-terminated buffer (char16_t when wide, else bytes in
// the locale's code page); a character whose mapped form has another size
// stays. The buffer comes back.
QM7_EXPORT void* WinLowerCased(uint32_t locale, void* buffer, bool wide);
QM7_EXPORT void* WinUpperCased(uint32_t locale, void* buffer, bool wide);
// WinUpperCased; the units mapped, the terminating zero counted.
QM7_EXPORT int32_t Capitalise(uint32_t locale, void* buffer, bool wide);
// The text in Unicode normal form C (composed); never throws.
QM7_EXPORT std::u16string EnsurePrecomposed(std::u16string_view text);
// The text's extent in the canvas's font; (0, 0) when it cannot be measured.
QM7_EXPORT platform::TSize TextSizeOfString(platform::TCanvas& canvas, std::u16string_view text);
QM7_EXPORT int32_t TextWidthOfWideString(platform::TCanvas& canvas, std::u16string_view text);

// --- File names

// InvalidFilenameChars as "_", but "<" as "(" and ">" as ")".
QM7_EXPORT std::u16string AcceptableFilename(std::u16string_view name);
QM7_EXPORT std::u16string FilenameWithInsertion(std::u16string_view name,
                                                std::u16string_view insertion,
                                                bool before_extension);
// The last components of entries 0 to min(n, last) joined by "+".
QM7_EXPORT std::u16string FolderNamesAsText(const platform::TStringList& folders, int32_t n);

// --- Text files

// The file's text as the platform string list reads it (no repair), each
// line followed by CR LF; empty when there is no such file.
QM7_EXPORT std::u16string GetTextFromFile(const std::filesystem::path& FileName);
// Appends every line of the list, each followed by CR LF, to an existing file
// (platform::EFOpenError when it cannot be opened): AnsiAppendToTextFile in
// the system code page, UnicodeAppendToTextFile as UTF-16 records through
// AddToFileOfChar.
QM7_EXPORT void AnsiAppendToTextFile(const std::filesystem::path& FileName,
                                     const platform::TStringList& list);
QM7_EXPORT void UnicodeAppendToTextFile(const std::filesystem::path& FileName,
                                        const platform::TStringList& list);
// My4Checksum of the buffer.
QM7_EXPORT uint32_t CheckSumOfABufferful(const void* p, int64_t count);

} // namespace qm7
