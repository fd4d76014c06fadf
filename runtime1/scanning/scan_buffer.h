// A stretch of text as the scanner searches it: the characters with their
// class array, a marker character inserted where each sentence and paragraph
// ends, the bounds the scanner may look back to and read up to, and the
// stretch whose characters may start hits.
//
// A text is searched whole or piece by piece. A piece is a window of the
// text: the stretch searched (the core) with some text either side of it.
// The text before the core lets the scanner look back; the text after it
// lets a hit that starts in the core run on past its end, and the next piece
// starts its core where this one's ended. Unit ends are worked out from the
// core's start with the state the previous piece left (TUnitEndState), and
// those before the core are taken as the previous piece found them, so every
// piece marks the text as one pass over the whole text would. A core ends
// where a letter or digit is followed by white space (CutBefore), which no
// unit end and no word can straddle.
//
// Ownership: a buffer made by MakeScanBuffer owns its characters and class
// array. A buffer made by BorrowScanBuffer points at memory the caller owns
// and must keep alive (and unchanged) while the buffer is used. Moving a
// buffer keeps its pointers valid; it cannot be copied.
//
// Threads: a buffer is a plain value; distinct buffers may be made and used on
// different threads at once. Nothing here reads process-wide state but the
// character classification of platform/chartype.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace qm7 {

// What ends a paragraph: an empty line, or every line break.
enum class TParagraphRule : uint8_t { blank_line, every_line };

// The stand-in character of a marker entry. A control character: no word
// takes it in.
inline constexpr char16_t kScanMarkerChar = 0x0001;

// A unit end: a marker with this code goes before text position `at`.
struct TUnitEnd {
    int64_t at = 0;
    uint16_t code = 0;
};

// What marking unit ends carries from one piece of a text to the next.
struct TUnitEndState {
    bool words_in_sentence = false;
    bool words_in_paragraph = false;
};

// Where sentences and paragraphs end in text, whose classes cls gives (one
// per character): a sentence after a run of terminators (and closing
// punctuation) followed by white space or the text's end; a paragraph before
// the white space that holds an empty line (or, by the rule, any line break)
// when words came since the last one. state is read at the start and left
// as it is at the end; positions are offsets in text.
QM7_EXPORT std::vector<TUnitEnd> MarkUnitEnds(std::u16string_view text, const uint16_t* cls,
                                              TParagraphRule rule, TUnitEndState& state);

// A large array of plain values, not set to anything. Arrays of megabytes
// are mapped in huge pages where the system allows it, which saves most of
// the page faults of a first pass over them.
template <class T> class TBigArray {
public:
    TBigArray() = default;
    explicit TBigArray(size_t n);
    ~TBigArray();
    TBigArray(TBigArray&& other) noexcept { *this = std::move(other); }
    TBigArray& operator=(TBigArray&& other) noexcept;

    T* get() const { return data_; }
    size_t capacity() const { return capacity_; }
    // At least n values, keeping this array when it is big enough.
    void Reserve(size_t n) {
        if (n > capacity_)
            *this = TBigArray(n);
    }

private:
    std::unique_ptr<T[]> owned_;
    void* mapped_ = nullptr;
    size_t mapped_bytes_ = 0;
    T* data_ = nullptr;
    size_t capacity_ = 0;
};

extern template class QM7_EXPORT TBigArray<char16_t>;
extern template class QM7_EXPORT TBigArray<uint16_t>;

// One piece of a text to be searched.
struct TScanPiece {
    std::u16string_view text; // the window
    int64_t core_from = 0;    // the core: [core_from, core_to) of the window
    int64_t core_to = 0;
    // The window starts the text: a space goes before it, so that its first
    // word is counted as any other is. Otherwise core_from is above 0.
    bool text_start = true;
    // The unit ends before core_from, as the previous piece found them
    // (window positions, ascending); and the state at core_from.
    std::vector<TUnitEnd> ends_before;
    TUnitEndState state;
};

class QM7_EXPORT TScanBuffer {
public:
    TScanBuffer() = default;
    TScanBuffer(TScanBuffer&&) noexcept = default;
    TScanBuffer& operator=(TScanBuffer&&) noexcept = default;

    // The characters (Size() of them and a zero) and their classes (Size()
    // entries and two zeros).
    const void* Chars() const { return chars_; }
    const char16_t* Chars16() const { return static_cast<const char16_t*>(chars_); }
    uint16_t* Classes() const { return classes_; }
    int64_t Size() const { return size_; }
    bool Unicode() const { return unicode_; }
    // The stretch whose characters may start hits: buffer indices
    // [CoreFrom(), CoreTo()). The scanner may look back to entry 0 and read
    // up to the zero after the last character.
    int64_t CoreFrom() const { return core_from_; }
    int64_t CoreTo() const { return core_to_; }

    // The window offset of a buffer index (a marker's is that of the
    // character after it); the buffer index of a window offset (the first of
    // the markers that go before it, if any).
    int64_t TextOffset(int64_t index) const;
    int64_t IndexOf(int64_t offset) const;
    // The first index of the word that holds index: back over letters and
    // digits, never past markup, a marker or the buffer's start.
    int64_t WordStart(int64_t index) const;
    // The buffer indices of the markers, ascending.
    const std::vector<int64_t>& Markers() const { return markers_; }
    // Every unit end of the window, in window positions; and the marking
    // state at the end of the core.
    const std::vector<TUnitEnd>& Ends() const { return ends_; }
    const TUnitEndState& StateAtCoreEnd() const { return state_at_core_end_; }

private:
    friend QM7_EXPORT TScanBuffer MakeScanBuffer(const TScanPiece& piece, TParagraphRule rule,
                                                 TScanBuffer&& reuse);
    friend QM7_EXPORT TScanBuffer BorrowScanBuffer(const void* chars, uint16_t* classes,
                                                   int64_t size, bool unicode);

    TBigArray<char16_t> own_chars_;
    TBigArray<uint16_t> own_classes_;
    const void* chars_ = nullptr;
    uint16_t* classes_ = nullptr;
    int64_t size_ = 0;
    bool unicode_ = true;
    int64_t lead_ = 0; // characters before window offset 0: the leading space
    int64_t core_from_ = 0, core_to_ = 0;
    std::vector<int64_t> markers_;
    std::vector<TUnitEnd> ends_;
    TUnitEndState state_at_core_end_;
};

// The buffer of a piece: its characters classified for the platform's
// locale, with the markers of its unit ends inserted. The memory of `reuse`
// (a buffer no longer wanted) serves again where it is big enough.
QM7_EXPORT TScanBuffer MakeScanBuffer(const TScanPiece& piece, TParagraphRule rule,
                                      TScanBuffer&& reuse = {});
// The whole of text as one piece.
QM7_EXPORT TScanBuffer MakeScanBuffer(std::u16string_view text, TParagraphRule rule);
// A buffer the caller prepared: size characters (8-bit or UTF-16) and their
// class array (size + 2 entries); every character may start a hit.
QM7_EXPORT TScanBuffer BorrowScanBuffer(const void* chars, uint16_t* classes, int64_t size,
                                        bool unicode);

// Where the core of a piece may end, from offset `from` of text on: the
// first offset after a letter or digit (a single UTF-16 unit) that is ASCII
// white space; -1 when there is none.
QM7_EXPORT int64_t CutBefore(std::u16string_view text, int64_t from);
// The offset after the count-th run of ASCII white space from `from` on (the
// start of the word after it); -1 when text holds fewer runs.
QM7_EXPORT int64_t AfterWhiteSpaceRuns(std::u16string_view text, int64_t from, int64_t count);

// A text walked piece by piece, for a search that must see it whole while
// holding only a few pieces' worth of it.
//
//     TScanPieces pieces(options, [&](std::u16string& out, size_t most) {
//         return reader.Read(out, most);
//     });
//     while (pieces.Next())
//         ... pieces.Buffer(), pieces.WindowStart() ...
//
// Each piece's core starts where the last one's ended, so the cores cover
// the text once; each window reaches far enough either side that a hit
// starting in the core, and the context of the search around it, lie inside.
struct TScanPiecesOptions {
    int64_t core_units = int64_t(1) << 20; // the core's length, give or take a word
    // How far a window reaches before its core: at least this many runs of
    // white space (words) and UTF-16 units; and after it: this many runs,
    // then this many units more.
    int64_t back_runs = 2, back_units = 64;
    int64_t ahead_runs = 2, ahead_units = 64;
    TParagraphRule rule = TParagraphRule::blank_line;
};

class QM7_EXPORT TScanPieces {
public:
    // read appends at most `most` units of the text to out; false at its end.
    using TReadText = std::function<bool(std::u16string& out, size_t most)>;

    TScanPieces(TScanPiecesOptions options, TReadText read);

    // Makes the next piece's buffer; false when the text is done.
    bool Next();

    const TScanBuffer& Buffer() const { return buffer_; }
    // The window's text, and the text offset of its first character.
    std::u16string_view Window() const { return window_; }
    int64_t WindowStart() const { return window_start_; }
    // The text offsets of the core.
    int64_t CoreStart() const { return core_start_; }
    int64_t CoreEnd() const { return core_end_; }
    // Word starts (as the scanner counts them) before the core.
    int64_t WordsBeforeCore() const { return words_before_core_; }
    // The number of the word at buffer index p of the window (word starts up
    // to and including p, counted from the text's start).
    int64_t WordAt(int64_t p) const;

private:
    bool Fill(size_t wanted);
    int64_t CoreEndFrom(int64_t from);
    int64_t AheadEnd(int64_t core_end);
    int64_t BackStart(int64_t core_start) const;

    TScanPiecesOptions options_;
    TReadText read_;
    bool at_end_ = false;
    std::u16string text_; // from text offset base_ on
    int64_t base_ = 0;
    int64_t next_core_ = 0; // text offset of the next core
    bool started_ = false;
    TUnitEndState state_;
    std::vector<TUnitEnd> ends_; // text offsets, ascending, from the next window on
    TScanBuffer buffer_;
    std::u16string_view window_;
    int64_t window_start_ = 0, core_start_ = 0, core_end_ = 0;
    int64_t words_before_core_ = 0, words_before_next_ = 0;
    int64_t WordStartsIn(int64_t from, int64_t to) const;
    // Buffer indices of the word starts (and the buffer's end), made when
    // first needed.
    mutable std::vector<int64_t> word_starts_;
    mutable int64_t starts_before_core_ = 0;
};

} // namespace qm7
