/*
 * Runs one search item at a time over a text buffer and its parallel array of character classes,
 * reporting each hit through a callback, and keeps the list of search items that feeds those
 * searches. A caller first points the engine at text with PrepareFirst, PrepareForConcordancing or
 * SetScanBuffer. Each of these either takes a supplied class array or has the engine classify the
 * text into one it owns. SearchAndDo then converts the item's case copies to the buffer's code
 * page when the text is 8-bit, and RunScan calls NewFindWantedInBuffer in a loop, restarting
 * wherever a jump made during the callback points. HandleAllowables reworks the classes of middle
 * characters, and TBaseSearchItems parses typed entries into records, drops repeats by typed text,
 * and stores them as lines or as a counted stream.
 */
#include "runtime1/search/search_engines.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/chartype.h"
#include "platform/codepage.h"
#include "platform/coding.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/oserror.h"
#include "platform/text.h"
#include "runtime1/core/GeneralRuntime1Const.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/scanning/WinGenOk.h"

namespace qm7 {

namespace {

// A failure, with its cause, in the log.
void LogFailure(std::u16string_view what, const std::exception& e) {
    // Nothing is written unless logging is on; the line is the given label, a colon, then the
    // exception text with its nested causes, converted from UTF-8.
    if (keeping_log)
        AddToLogFile(std::u16string(what) + u": " +
                     platform::Utf8ToUtf16(platform::WhatWithCauses(e)));
}

// How many buffer characters follow each seek or hit line in the log.
constexpr int kLogPreviewChars = 50;

// Allowables looked for in one pass; more are handled one after another.
constexpr size_t kMaxFoundAllowables = 8;

// The indices of each allowable in text, ascending, in one pass.
std::vector<std::vector<int64_t>> FoundAllowables(const char16_t* text, int64_t n,
                                                  std::u16string_view allowables) {
    // One ascending index list per allowable, in the order of the allowables string, so found[a]
    // answers allowables[a]; the SSE2 path below has room for only kMaxFoundAllowables of them,
    // which HandleAllowables keeps to.
    std::vector<std::vector<int64_t>> found(allowables.size());
    // Shared by both loops: the vector loop leaves i at the first of fewer than eight remaining
    // characters and the scalar loop finishes from there, or does all the work when SSE2 is
    // absent.
    int64_t i = 0;
#ifdef __SSE2__
    __m128i units[kMaxFoundAllowables];
    for (size_t a = 0; a < allowables.size(); ++a)
        units[a] = _mm_set1_epi16(int16_t(allowables[a]));
    // Eight UTF-16 units a step, loaded unaligned since text need not sit on a 16-byte boundary.
    for (; i + 8 <= n; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        __m128i any = _mm_setzero_si128();
        for (size_t a = 0; a < allowables.size(); ++a)
            any = _mm_or_si128(any, _mm_cmpeq_epi16(eight, units[a]));
        // A block holding none of the allowables costs one compare per allowable and no work per
        // lane.
        if (_mm_movemask_epi8(any) == 0)
            continue;
        // Two bits a lane, one lane a character.
        for (size_t a = 0; a < allowables.size(); ++a) {
            unsigned lanes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(eight, units[a])));
            while (lanes != 0) {
                // A match in lane 3 sets bits 6 and 7; ctz gives 6, so index i + 3 is recorded,
                // and clearing 3u << 6 drops both bits before the next lane is sought.
                const int bit = __builtin_ctz(lanes);
                found[a].push_back(i + bit / 2);
                lanes &= ~(3u << bit);
            }
        }
    }
#endif
    // The tail, or the whole text without SSE2, appends in increasing i, so every list stays
    // ascending after the vector blocks.
    for (; i < n; ++i)
        for (size_t a = 0; a < allowables.size(); ++a)
            if (text[i] == allowables[a])
                found[a].push_back(i);
    return found;
}

// The window [from, to) of the class array that the middle character at
// index at is judged in: out to the first entry on each side that is not
// markup.
void WindowOfMiddle(const uint16_t* classes, int64_t n, int64_t at, int64_t& from, int64_t& to) {
    // Starting at the middle character, walk left over markup entries only.
    from = at;
    while (from > 0 && IsMarkupEntry(classes[from - 1]))
        --from;
    // One step further takes in the first non-markup neighbour: at 5 with markup at 3 and 4, from
    // goes to 3 and then 2; clamped at 0 when markup runs to the start.
    from = std::max<int64_t>(from - 1, 0);
    to = at + 1;
    while (to < n && IsMarkupEntry(classes[to]))
        ++to;
    // Likewise the end takes in the first non-markup entry after the middle and is clamped to n,
    // so the window never runs past the array; at 5 with markup at 6 only, to is 7 then 8.
    to = std::min(to + 1, n);
}

std::u16string BoolText(bool b) {
    return b ? u"True" : u"False";
}

// Upper-case hexadecimal, at least six digits.
std::u16string Hex6(uint64_t v) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string out;
    // Digits are built from the lowest nibble, each put at the front; the do-while gives "0" for
    // zero, which the padding turns into six zeros, and values wider than six digits keep all
    // their digits.
    do {
        out.insert(out.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    if (out.size() < 6)
        out.insert(0, 6 - out.size(), u'0');
    return out;
}

// The spare bytes of a search item remember the code page its copies were
// converted for and whether that page could hold them.
constexpr uint8_t kConvertedOk = 1;
constexpr uint8_t kConvertedFailed = 2;

// Only the low 16 bits of the code page fit in the first two spare bytes, and CopiesReadyForBuffer
// compares against Codepage masked the same way; copies_converted marks that these bytes mean
// something.
void NoteConversion(TSearch_word_format_rec& item, uint32_t code_page, bool ok) {
    item.spareb[0] = uint8_t(code_page & 0xFF);
    item.spareb[1] = uint8_t((code_page >> 8) & 0xFF);
    item.spareb[2] = ok ? kConvertedOk : kConvertedFailed;
    item.copies_converted = true;
}

uint32_t ConvertedCodePage(const TSearch_word_format_rec& item) {
    return uint32_t(item.spareb[0]) | (uint32_t(item.spareb[1]) << 8);
}

// One 8-bit byte per character of the copy; false when the code page cannot
// hold a character or needs more than one byte for one.
bool ToCodePageBytes(std::u16string& copy, uint32_t code_page) {
    // Each byte is widened without sign extension into the same char16_t slot, so the copy keeps
    // its length and its units compare directly with 8-bit buffer bytes; the length check turns
    // down a page that used two bytes for one character, such as 3 characters giving 4 bytes. On
    // failure the copy is left untouched.
    bool all_mapped = true;
    const std::string bytes = platform::UnicodeToAnsi(copy, code_page, all_mapped);
    if (!all_mapped || bytes.size() != copy.size())
        return false;
    for (size_t i = 0; i < bytes.size(); ++i)
        copy[i] = char16_t(uint8_t(bytes[i]));
    return true;
}

} // namespace

// ---- engine ------------------------------------------------------------------

TSearchAndDoEngine::TSearchAndDoEngine(bool ABufferInUnicode, bool ASearchWordsInUnicode,
                                       uint32_t AnLCID, uint16_t* ABufferDetails)
    : fBufferDetails(ABufferDetails), fPreAssigned(ABufferDetails != nullptr),
      fSearchWordsInUnicode(ASearchWordsInUnicode), fBufferInUnicode(ABufferInUnicode),
      fLCID(AnLCID) {
    // Codepage drives every conversion between 8-bit buffer text and Unicode in the engine;
    // SetLCID keeps it in step with fLCID.
    Codepage = LCIDToCodePage(AnLCID);
}

TSearchAndDoEngine::~TSearchAndDoEngine() = default;

// Acts only when the engine built its own class array; then every pointer into that array is
// cleared so none is left pointing at freed memory, while a start pointer into a supplied array is
// kept. The tool flag is always cleared.
void TSearchAndDoEngine::ReleaseOwnClassArray() {
    if (!fOwnDetails)
        return;
    if (fBufferDetailsStart == fOwnDetails.get())
        fBufferDetailsStart = nullptr;
    fOwnDetails.reset();
    fBufferDetails = nullptr;
    fBufferDetailsEnd = nullptr;
    fStartSetByTool = false;
}

void TSearchAndDoEngine::MakeOwnClassArray(const void* buffer, int64_t count) {
    // count + 2 entries, all zero before classification, so the entries past the last character
    // read as zero; the end pointer still marks count.
    fOwnDetails = std::make_unique<uint16_t[]>(size_t(count) + 2);
    std::fill_n(fOwnDetails.get(), size_t(count) + 2, uint16_t(0));
    if (count > 0) {
        if (fBufferInUnicode)
            platform::StringType1W(static_cast<const char16_t*>(buffer), size_t(count),
                                   fOwnDetails.get());
        else
            platform::StringType1A(static_cast<const char*>(buffer), size_t(count), Codepage,
                                   fOwnDetails.get());
    }
    // The engine now owns the array: fPreAssigned false lets a later SetABuffer rebuild it for new
    // text, and start, current and end all cover exactly this buffer.
    fBufferDetails = fOwnDetails.get();
    fBufferDetailsStart = fBufferDetails;
    fBufferDetailsEnd = fBufferDetails + count;
    fPreAssigned = false;
    fStartSetByTool = false;
}

void TSearchAndDoEngine::SetABuffer(const void* buffer) {
    fBuffer = buffer;
    // fReadable zero means scans see only fBuffer_Characters, with nothing readable past it.
    fReadable = 0;
    ReleaseOwnClassArray();
    if (!buffer) {
        fBuffer_Characters = 0;
        return;
    }
    // The character count comes from the terminating zero, so the buffer must end with a zero of
    // its own unit width.
    if (fBufferInUnicode)
        fBuffer_Characters =
            int64_t(std::char_traits<char16_t>::length(static_cast<const char16_t*>(buffer)));
    else
        fBuffer_Characters = int64_t(std::strlen(static_cast<const char*>(buffer)));
    // A caller-supplied class array is kept as it is; otherwise a fresh one is built for the new
    // text, the old own array having just been released.
    if (fPreAssigned && fBufferDetails)
        return;
    MakeOwnClassArray(buffer, fBuffer_Characters);
}

void TSearchAndDoEngine::PrepareFirst(const void* ABuffer, int64_t AComplete_file_Size,
                                      uint64_t ABufferStartPosInFile,
                                      TSearchFoundEvent ASearchFoundEvent,
                                      TWordCountEvent AWordCountEvent) {
    FileBytePos = ABufferStartPosInFile;
    fSearchFoundEvent = std::move(ASearchFoundEvent);
    fWordCountEvent = std::move(AWordCountEvent);
    SetABuffer(ABuffer);
    fComplete_file_size = AComplete_file_Size;
    // Ready only with a found callback, since SearchAndDo refuses to run without one.
    fReady = bool(fSearchFoundEvent);
}

void TSearchAndDoEngine::PrepareForConcordancing(
    std::u16string_view AFilename, const void* AStartOfText, uint16_t* ABufferDetails,
    const uint16_t* ABufferDetailsEnd, int64_t AComplete_file_Size, int64_t ABuffer_Characters,
    uint64_t ABufferStartPosInFile, bool ASkipPunctuation, TSearchFoundEvent ASearchFoundEvent,
    TWordCountEvent AWordCountEvent) {
    fFilename = std::u16string(AFilename);
    fComplete_file_size = AComplete_file_Size;
    fSkipAnyTags = true;
    fSkipPunctuation = ASkipPunctuation;
    FileBytePos = ABufferStartPosInFile;
    fSearchFoundEvent = std::move(ASearchFoundEvent);
    fWordCountEvent = std::move(AWordCountEvent);
    // Read before ReleaseOwnClassArray, which clears fStartSetByTool.
    const uint16_t* tool_start = fStartSetByTool ? fBufferDetailsStart : nullptr;
    ReleaseOwnClassArray();
    fBuffer = AStartOfText;
    // A negative count reads as zero, and no text means no characters.
    fBuffer_Characters = AStartOfText ? std::max<int64_t>(ABuffer_Characters, 0) : 0;
    fReadable = 0;
    if (ABufferDetails) {
        fBufferDetails = ABufferDetails;
        // Without an explicit end, the supplied array is taken to hold one entry per character.
        fBufferDetailsEnd =
            ABufferDetailsEnd ? ABufferDetailsEnd : ABufferDetails + fBuffer_Characters;
        fPreAssigned = true;
        // A start the tool set for this array (at or before its first entry,
        // for a window into a longer array) stays; anything else is stale.
        if (tool_start && tool_start <= ABufferDetails) {
            fBufferDetailsStart = tool_start;
            fStartSetByTool = true;
        } else {
            fBufferDetailsStart = ABufferDetails;
        }
    } else if (AStartOfText) {
        // Text without a class array: the engine classifies the text itself.
        MakeOwnClassArray(AStartOfText, fBuffer_Characters);
    } else {
        // Neither text nor classes: all class pointers are cleared, so SearchAndDo returns false
        // until a buffer is set.
        fBufferDetails = nullptr;
        fBufferDetailsStart = fBufferDetailsEnd = nullptr;
        fPreAssigned = false;
    }
    fReady = bool(fSearchFoundEvent);
}

void TSearchAndDoEngine::SetScanBuffer(const TScanBuffer& buffer) {
    ReleaseOwnClassArray();
    // The scan buffer has a core [CoreFrom, CoreTo) inside a larger span; fBuffer and
    // fBufferDetails point at the core start, while start and end cover the whole span so
    // neighbours outside the core can be consulted. With CoreFrom 100, CoreTo 900 and Size 1000,
    // 800 characters are scanned and 900 are readable from the core start.
    const int64_t from = buffer.CoreFrom();
    fBufferInUnicode = buffer.Unicode();
    // Turning the core start from characters into bytes lets one pointer serve 8-bit and UTF-16
    // text.
    fBuffer = static_cast<const uint8_t*>(buffer.Chars()) + from * UnitBytes();
    fBufferDetails = buffer.Classes() + from;
    fBufferDetailsStart = buffer.Classes();
    fBufferDetailsEnd = buffer.Classes() + buffer.Size();
    fBuffer_Characters = buffer.CoreTo() - from;
    fReadable = buffer.Size() - from;
    fPreAssigned = true;
    fStartSetByTool = true;
    // A new buffer carries no earlier hit to skip.
    fNoHitBefore = 0;
    fLastHitEnd = 0;
}

void TSearchAndDoEngine::JumpTo(int64_t offset) {
    // The offset is in bytes; a jump set while RunScan waits on the found callback is seen when
    // the callback returns, and scanning restarts at FirstScanIndex.
    Global_LowestJumpTo = offset;
    fLowestJumpToChanged = true;
}

void TSearchAndDoEngine::SetBufferDetails(uint16_t* value) {
    // The start moves down to the new array only when unset or lying after it, so a tool-set start
    // earlier in a longer array stays; the end is worked out from the current character count, so
    // the buffer should be set first.
    if (value == fBufferDetails)
        return;
    ReleaseOwnClassArray();
    fBufferDetails = value;
    fPreAssigned = value != nullptr;
    if (value && (!fBufferDetailsStart || fBufferDetailsStart > value))
        fBufferDetailsStart = value;
    if (value)
        fBufferDetailsEnd = value + fBuffer_Characters;
}

void TSearchAndDoEngine::SetBufferDetailsStart(const uint16_t* value) {
    fBufferDetailsStart = value;
    // A null value also clears the tool flag, so the next PrepareForConcordancing resets the start
    // to its own array.
    fStartSetByTool = value != nullptr;
}

void TSearchAndDoEngine::SetSearchFoundEvent(TSearchFoundEvent value) {
    fSearchFoundEvent = std::move(value);
    fReady = bool(fSearchFoundEvent);
}

void TSearchAndDoEngine::HandleAllowables(std::u16string_view wide_allowables,
                                          bool allow_middles_at_right, bool allow_middles_at_left) {
    MyYieldProcess();
    if (!fBuffer || !fBufferDetails)
        return;
    // A scan buffer's characters are all handled, those either side of the
    // core too, as a hit may run on into them.
    const int64_t back = fReadable > 0 ? fBufferDetails - fBufferDetailsStart : 0;
    const void* const buffer = static_cast<const uint8_t*>(fBuffer) - back * UnitBytes();
    uint16_t* const classes = fBufferDetails - back;
    // n runs to the larger of the readable span and the core count, plus the part before the core:
    // back 100, fReadable 900 and 800 characters give 1000 from the start of the whole buffer.
    // Without a scan buffer, back is 0 and n is the character count.
    const int64_t n = back + std::max(fReadable, fBuffer_Characters);
    // The windowed path needs UTF-16 text for the finder and has room for at most
    // kMaxFoundAllowables; otherwise the whole span goes to HandleMiddleChars at once.
    if (!fBufferInUnicode || wide_allowables.size() > kMaxFoundAllowables) {
        HandleMiddleChars(buffer, classes, wide_allowables, int64_t(wide_allowables.size()), n,
                          fBufferInUnicode, allow_middles_at_right, allow_middles_at_left,
                          Codepage);
        return;
    }
    // In a long text the middle characters are few: they are found in one
    // pass, and each is handled in a window holding the neighbours it is
    // judged by (across markup), in text order for each allowable in turn,
    // so that each sees those before it already handled.
    const auto* text = static_cast<const char16_t*>(buffer);
    const std::vector<std::vector<int64_t>> found = FoundAllowables(text, n, wide_allowables);
    for (size_t a = 0; a < found.size(); ++a) {
        const std::u16string_view unit = wide_allowables.substr(a, 1);
        const std::vector<int64_t>& at = found[a];
        size_t k = 0;
        while (k < at.size()) {
            int64_t from = 0, to = 0;
            // Windows of consecutive occurrences that overlap are merged into one call, and a gap
            // ends the run: occurrences at 10 and 12 with no markup give [9,12) and [11,14),
            // merged into [9,14).
            WindowOfMiddle(classes, n, at[k], from, to);
            for (++k; k < at.size(); ++k) {
                int64_t next_from = 0, next_to = 0;
                WindowOfMiddle(classes, n, at[k], next_from, next_to);
                if (next_from >= to)
                    break;
                to = std::max(to, next_to);
            }
            // Both arrays are offset by from, so the handler sees a sub-buffer; it gets just this
            // one unit as allowables, and Unicode is passed as true because only UTF-16 text
            // reaches this path.
            HandleMiddleChars(text + from, classes + from, unit, 1, to - from, true,
                              allow_middles_at_right, allow_middles_at_left, Codepage);
        }
    }
}

void TSearchAndDoEngine::SetArrayOfTagsFound(const TTagsFoundArray& anArrayOfTagsFound) {
    // RunScan and QuickSearchFoundIgnoringTags read entries 1, 3, 5 and 7 of this table as
    // end-marker flags.
    Arr_OfTextMarkersFound = anArrayOfTagsFound;
}

void TSearchAndDoEngine::SetLCID(uint32_t lcid) {
    // An unchanged LCID skips the code page lookup.
    if (lcid == fLCID)
        return;
    fLCID = lcid;
    Codepage = LCIDToCodePage(lcid);
}

void TSearchAndDoEngine::Cancel() {
    // RunScan tests fCancelled after each hit, so a running scan stops at its next loop test;
    // SearchAndDo clears it at its start, so a cancel reaches only the scan in progress.
    fCancelled = true;
    MyYieldProcess();
}

int64_t TSearchAndDoEngine::FirstScanIndex() const {
    // Global_LowestJumpTo is a byte offset: 200 bytes of UTF-16 text give index 100, capped at the
    // character count so a jump past the end ends the scan at once.
    if (Global_LowestJumpTo <= 0)
        return 0;
    const int64_t index = Global_LowestJumpTo / UnitBytes();
    return std::min(index, fBuffer_Characters);
}

bool TSearchAndDoEngine::CopiesReadyForBuffer(TSearch_word_format_rec& item) const {
    // A Unicode buffer takes the UTF-16 copies as they stand. For 8-bit text the result for a page
    // is kept in the spare bytes, so an item is converted once per page, and a change of page
    // rebuilds the copies through MakeCaseCopies before converting again.
    if (fBufferInUnicode)
        return true;
    if (item.copies_converted && ConvertedCodePage(item) == (Codepage & 0xFFFF))
        return item.spareb[2] == kConvertedOk;
    // Converted for another code page (or never): start again from the work
    // string.
    if (item.copies_converted)
        MakeCaseCopies(item);
    // Every copy is converted even after a failure, since the call comes first in the &&, and one
    // failure marks the whole item as failed for this page.
    bool ok = true;
    for (auto& copy : item.copies)
        ok = ToCodePageBytes(copy, Codepage) && ok;
    NoteConversion(item, Codepage, ok);
    return ok;
}

std::u16string TSearchAndDoEngine::TextAt(int64_t index, int64_t max_chars) const {
    // The count is zero at or past the end and at most max_chars: 30 characters left with a limit
    // of 50 gives 30.
    const int64_t n = std::clamp<int64_t>(fBuffer_Characters - index, 0, max_chars);
    std::u16string out;
    out.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i) {
        char16_t c = fBufferInUnicode
                         ? static_cast<const char16_t*>(fBuffer)[index + i]
                         : char16_t(uint8_t(static_cast<const char*>(fBuffer)[index + i]));
        // Bytes below 0x80 are taken as they are; higher ones go through the code page one byte at
        // a time.
        if (!fBufferInUnicode && c >= 0x80)
            c = platform::AnsiToUnicode(std::string(1, char(c)), Codepage).front();
        out += c;
    }
    return out;
}

void TSearchAndDoEngine::LogSeeking(const TSearch_word_format_rec& item, int64_t start) const {
    std::u16string line = u"seeking ";
    // Copies 1 to 3 are the ones RunScan passes to NewFindWantedInBuffer.
    for (int k = 1; k <= 3; ++k)
        line += u"\"" + item.copies[size_t(k)] + u"\"\n";
    line += u"and file begins \"" + TextAt(start, kLogPreviewChars) + u"...\"";
    AddToLogFile(line);
}

void TSearchAndDoEngine::LogHit(const TSearchFound_Rec& rec, int64_t done,
                                int64_t remaining) const {
    // The preview turns the internal markup codes back into angle brackets and control characters
    // into spaces, so the log entry stays on one line.
    std::u16string preview = TextAt(rec.hit_pos_in_wchar_kinds, kLogPreviewChars);
    for (auto& c : preview) {
        if (c == sw_code_markup_off)
            c = u'>';
        else if (c == sw_code_markup_on)
            c = u'<';
        else if (c < 0x20)
            c = u' ';
    }
    // Chunk start plus hit index times unit size: a chunk at 0x1000 with a UTF-16 hit at 0x10
    // gives byte 0x1020.
    const uint64_t byte_in_file =
        FileBytePos + uint64_t(rec.hit_pos_in_wchar_kinds) * uint64_t(UnitBytes());
    std::u16string line =
        u"(" + platform::Format(u"%d", {int64_t(fHits_found)}) + u") \"" + preview +
        u"\" at chunk " + Hex6(FileBytePos) + u"+" + Hex6(uint64_t(rec.hit_pos_in_wchar_kinds)) +
        u"= byte " + Hex6(byte_in_file) + u"\tdone: " + Hex6(uint64_t(done)) + u"\tto go: " +
        Hex6(uint64_t(remaining)) + u"\t" +
        platform::Format(u"%.15g", {double(rec.percent_of_file)}) + u"% words = " +
        platform::Format(u"%d", {int64_t(rec.count_stats.number[0])});
    AddToLogFile(line);
}

bool TSearchAndDoEngine::SearchAndDo(TSearch_word_format_rec* item, int32_t item_num) {
    // The item number goes into every hit record this scan makes.
    current_search_number = item_num;
    return SearchAndDo(item);
}

bool TSearchAndDoEngine::SearchAndDo(TSearch_word_format_rec* item) {
    // With no callback, buffer, class array, item or search text there is nothing to scan, and
    // false tells the caller nothing ran.
    if (!fReady || !fBuffer || !fBufferDetails || !item || item->search_text.empty()) {
        if (keeping_log)
            AddToLogFile(u"item = nil: " + BoolText(item == nullptr) + u" and buffer = nil: " +
                         BoolText(fBuffer == nullptr) + u" ");
        return false;
    }
    fCancelled = false;
    fChega = false;
    // n_to_find below 1 means no limit.
    const int32_t limit =
        item->n_to_find < 1 ? std::numeric_limits<int32_t>::max() : item->n_to_find;
    // The length is capped to int32 range for the finder's parameter.
    const int32_t L = int32_t(
        std::min<size_t>(item->search_text.size(), size_t(std::numeric_limits<int32_t>::max())));
    try {
        if (CopiesReadyForBuffer(*item)) {
            // A case-sensitive item seeks copy 0 in all three case slots, so only its one exact
            // form is found.
            if (item->flags.Contains(myCaseIsSensitive))
                item->copies[1] = item->copies[2] = item->copies[3] = item->copies[0];
            RunScan(*item, L, limit);
        }
        // Chunk statistics are reported even when the copies could not be converted and no scan
        // ran.
        if (fWordCountEvent)
            fWordCountEvent(this, ThisFileChunk_Stats);
    } catch (const std::exception& e) {
        // The cause stays nested in the error, and in the log.
        ESearchError error("problem searching " + platform::Utf16ToUtf8(fFilename) + " for \"" +
                           platform::Utf16ToUtf8(item->typed_in_text) + "\"");
        LogFailure(platform::Utf8ToUtf16(error.what()), e);
        // The new error carries e nested inside, so callers can unwrap the first cause.
        std::throw_with_nested(error);
    }
    return true;
}

// Asks the finder for the next hit from pos, builds a record and hands it to the callback, until
// no hit, the limit, fChega or a cancel. fNoHitBefore brought in from an earlier call skips hits
// starting before that end and is then cleared; fLastHitEnd is left at the end of the last hit.
int32_t TSearchAndDoEngine::RunScan(TSearch_word_format_rec& item, int32_t L, int32_t limit) {
    const auto* bytes = static_cast<const uint8_t*>(fBuffer);
    const int64_t unit = UnitBytes();
    int64_t pos = FirstScanIndex();
    fLowestJumpToChanged = false;
    if (keeping_log && !IsAdditionalEngine)
        LogSeeking(item, pos);
    const bool case_sensitive = item.flags.Contains(myCaseIsSensitive);
    const bool left_bounded = item.flags.Contains(myLeftBounded);
    const bool right_bounded = item.flags.Contains(myRightBounded);
    // Entries 1, 3, 5 and 7 of the markers table, each counted as present when positive.
    const std::array<bool, 4> end_markers = {
        Arr_OfTextMarkersFound[1] > 0, Arr_OfTextMarkersFound[3] > 0, Arr_OfTextMarkersFound[5] > 0,
        Arr_OfTextMarkersFound[7] > 0};
    int32_t own_hits = 0;
    int64_t previous_hit_end = fNoHitBefore;
    fNoHitBefore = 0;
    fLastHitEnd = 0;
    do {
        MyYieldProcess();
        const int64_t done = pos;
        const int64_t remaining = fBuffer_Characters - done;
        if (remaining < 1)
            break;
        // The finder may read past the core up to the readable end, so a hit can run on past
        // fBuffer_Characters; readable is counted from pos.
        const int64_t readable = std::max(fReadable, fBuffer_Characters) - done;
        int32_t hit_length = 0;
        int32_t exact_length = 0;
        const void* hit = NewFindWantedInBuffer(
            bytes + pos * unit, remaining, fBufferDetails + pos,
            fBufferDetailsStart ? fBufferDetailsStart : fBufferDetails, fBufferDetailsEnd,
            item.copies[1], item.copies[2], item.copies[3], L, case_sensitive, left_bounded,
            right_bounded, fBufferInUnicode, fSkipPunctuation, hit_length, exact_length,
            ThisFileChunk_Stats, Global_in_heading, end_markers[0], end_markers[1], end_markers[2],
            end_markers[3], readable);
        if (!hit)
            break;
        // Byte distance over unit size gives the character index.
        const int64_t hit_index = (static_cast<const uint8_t*>(hit) - bytes) / unit;
        if (hit_index < previous_hit_end) {
            // Inside the previous hit of this item (a hit with its left bound
            // cleared, such as *# in 2007, would be found again at 007, 07
            // and 7): not a hit of its own.
            pos = hit_index + 1;
            continue;
        }
        // A hit at 100 with length 4 ends at 104, so candidates starting at 101 to 103 are
        // skipped.
        previous_hit_end = hit_index + hit_length;
        fLastHitEnd = previous_hit_end;
        TSearchFound_Rec rec;
        rec.start_of_text = fBuffer;
        rec.start_of_memory = fBuffer;
        rec.where_hit_started = hit;
        // The percentage uses the absolute byte position in the file; with no known file size it
        // stays 0.
        const double byte_pos = double(hit_index * unit) + double(FileBytePos);
        rec.percent_of_file =
            fComplete_file_size > 0 ? float(byte_pos * 100.0 / double(fComplete_file_size)) : 0.0f;
        // Both index fields hold the same value narrowed to int32, and FileBytePos is narrowed to
        // 32 bits.
        rec.hit_pos_in_wchar_kinds = int32_t(hit_index);
        rec.hit_pos_in_characters = int32_t(hit_index);
        rec.FileBytePos = uint32_t(FileBytePos);
        rec.exact_hit_len = exact_length;
        rec.hit_characters = hit_length;
        rec.search_number = current_search_number;
        rec.count_stats = ThisFileChunk_Stats;
        // Outside a heading, slot 3 of the record's stats is set to -1.
        if (!Global_in_heading) {
            rec.count_stats.number[3] = -1;
            rec.count_stats.position[3] = -1;
        }
        ++fHits_found;
        ++own_hits;
        if (keeping_log && !IsAdditionalEngine)
            LogHit(rec, done, remaining);
        // A false return takes the hit back from this scan's count so it does not use up the
        // limit, while fHits_found keeps it.
        if (!fSearchFoundEvent(this, rec))
            --own_hits;
        // A jump made during the callback restarts at the new index and forgets the last hit end,
        // since the new position may lie before it; otherwise scanning resumes one character after
        // the hit start, so later candidates are still sought.
        if (fLowestJumpToChanged) {
            pos = FirstScanIndex();
            previous_hit_end = 0;
            fLowestJumpToChanged = false;
        } else {
            pos = hit_index + 1;
        }
    } while (own_hits < limit && !fChega && !fCancelled);
    return own_hits;
}

TAdditionalSearchAndDoEngine::TAdditionalSearchAndDoEngine(bool ABufferInUnicode,
                                                           bool ASearchWordsInUnicode,
                                                           uint32_t AnLCID,
                                                           uint16_t* ABufferDetails)
    : TSearchAndDoEngine(ABufferInUnicode, ASearchWordsInUnicode, AnLCID, ABufferDetails) {
    // Additional engines skip the seek and hit lines in RunScan's log.
    IsAdditionalEngine = true;
}

// ---- quick search --------------------------------------------------------------

namespace {

// A character below '0', between '9' and 'A', or between 'Z' and 'a' counts as a word break, so
// the next unit is title-cased; code points above 'z' never do.
bool StartsTitleWord(char16_t previous) {
    return previous < 48 || (previous >= 58 && previous <= 64) ||
           (previous >= 91 && previous <= 96);
}

} // namespace

void TWLSearchAndDo::SetSearchWord(std::u16string_view aSearchWord, TMySearchFlags AFlags) {
    flags = AFlags;
    // Case-sensitive words keep one form in all three slots; otherwise upper, lower and title
    // forms are made for the locale, so "new-york" gives "NEW-YORK", "new-york" and "New-York".
    if (AFlags.Contains(myCaseIsSensitive)) {
        search_text = lo_copy = title_copy = std::u16string(aSearchWord);
        return;
    }
    search_text = platform::UpperCase(aSearchWord, fLCID);
    lo_copy = platform::LowerCase(aSearchWord, fLCID);
    title_copy = lo_copy;
    for (size_t i = 0; i < title_copy.size(); ++i)
        if (i == 0 || StartsTitleWord(title_copy[i - 1])) {
            const char32_t up = platform::UpperChar(title_copy[i], fLCID);
            // Title-casing keeps one UTF-16 unit per position: an upper-case form outside the BMP
            // leaves the unit as it is.
            if (up <= 0xFFFF)
                title_copy[i] = char16_t(up);
        }
}

bool TWLSearchAndDo::QuickSearchFoundIgnoringTags() {
    int64_t L = int64_t(search_text.size());
    // A trailing sw_code_star is left out of the length passed to the finder, so for a 5-unit text
    // ending in it, 4 units are sought.
    if (L > 0 && search_text.back() == sw_code_star)
        --L;
    if (!fBuffer || L < 1 || fBuffer_Characters < L)
        return false;
    // Local copies are converted so the object's own strings stay UTF-16; any failed conversion
    // means no match.
    std::u16string upper = search_text, lower = lo_copy, title = title_copy;
    if (!fBufferInUnicode &&
        !(ToCodePageBytes(upper, Codepage) && ToCodePageBytes(lower, Codepage) &&
          ToCodePageBytes(title, Codepage)))
        return false;
    const int64_t count = fBuffer_Characters;
    // A temporary class array for the whole buffer serves as current, start and end window and is
    // freed before returning; scratch stats keep the engine's chunk statistics as they were.
    fBufferPWChar = std::make_unique<uint16_t[]>(size_t(count) + 2);
    std::fill_n(fBufferPWChar.get(), size_t(count) + 2, uint16_t(0));
    if (fBufferInUnicode)
        platform::StringType1W(static_cast<const char16_t*>(fBuffer), size_t(count),
                               fBufferPWChar.get());
    else
        platform::StringType1A(static_cast<const char*>(fBuffer), size_t(count), Codepage,
                               fBufferPWChar.get());
    TSearchStatsRec scratch{};
    int32_t hit_length = 0, exact_length = 0;
    const void* hit = NewFindWantedInBuffer(
        fBuffer, count, fBufferPWChar.get(), fBufferPWChar.get(), fBufferPWChar.get() + count,
        upper, lower, title, int32_t(L), flags.Contains(myCaseIsSensitive),
        flags.Contains(myLeftBounded), flags.Contains(myRightBounded), fBufferInUnicode,
        fSkipPunctuation, hit_length, exact_length, scratch, Global_in_heading,
        Arr_OfTextMarkersFound[1] > 0, Arr_OfTextMarkersFound[3] > 0, Arr_OfTextMarkersFound[5] > 0,
        Arr_OfTextMarkersFound[7] > 0);
    fBufferPWChar.reset();
    return hit != nullptr;
}

// ---- found list ----------------------------------------------------------------

TSearchFoundList::TSearchFoundList() {
    OwnObjects<TSearchFoundHolder>();
}

// The sort key is the hit's byte offset from the start of the memory it was found in.
int64_t TSearchFoundList::KeyOf(const TSearchFound_Rec& r) {
    return static_cast<const uint8_t*>(r.where_hit_started) -
           static_cast<const uint8_t*>(r.start_of_memory);
}

void TSearchFoundList::SetBase(void* P, int32_t /*sortvar*/) {
    if (P)
        base_int = KeyOf(static_cast<const TSearchFoundHolder*>(P)->data());
}

// Orders by byte offset against the base set by SetBase, giving -1 when the base is smaller; the
// sortvar argument is ignored.
int32_t TSearchFoundList::Compare(const void* item) const {
    const int64_t key = KeyOf(static_cast<const TSearchFoundHolder*>(item)->data());
    if (key == base_int)
        return 0;
    return base_int < key ? -1 : 1;
}

// Each '<' with a later '>' becomes the markup-on code and its nearest following '>' the
// markup-off code, so "a<b>c" marks b between them; a '<' with no '>' after it stays, and in
// "<<x>" both '<' pair with the one '>'.
std::u16string CleanToTagOnOff(std::u16string_view text) {
    std::u16string out(text);
    size_t next_close = std::u16string_view::npos;
    // Walk backwards, remembering the nearest ">" at or after each position.
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == u'>')
            next_close = i;
        else if (text[i] == u'<' && next_close != std::u16string_view::npos) {
            out[i] = sw_code_markup_on;
            out[next_close] = sw_code_markup_off;
        }
    }
    return out;
}

// ---- search items --------------------------------------------------------------

namespace {

// Runs of spaces shrink to one, so "a   b" becomes "a b"; single leading and trailing spaces stay.
std::u16string ReducedSpaces(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (!(c == u' ' && !out.empty() && out.back() == u' '))
            out += c;
    return out;
}

// A decimal count field of the stream form, or -1 when the field is not one.
int32_t CountField(std::u16string_view field) {
    int32_t v = -1;
    // Blanks around the field are ignored.
    return platform::TryParseDecimalInt32(platform::Trim(field), v) ? v : -1;
}

std::u16string ItemString(const TSearch_word_format_rec& r) {
    // Typed text, hits and language joined by tabs; ReadFromStream splits at the last two tabs,
    // since the typed text may hold tabs of its own.
    return r.typed_in_text + u"\t" + platform::Utf8ToUtf16(std::to_string(r.hits_found)) + u"\t" +
           platform::Utf8ToUtf16(std::to_string(r.Langnum));
}

} // namespace

// Every item set starts with its own plain search list built from the default settings.
TBaseSearchItems::TBaseSearchItems()
    : fPlainSWS(std::make_unique<TSimpleSearchlist>(DefaultSimpleSearchSettings())) {}

TBaseSearchItems::TBaseSearchItems(const TIgnore_tag_type& Aignore_tags, uint32_t AnLCID,
                                   bool aSplit_SWs_at_slashes)
    : TBaseSearchItems() {
    ignore_tags = Aignore_tags;
    fLCID = AnLCID;
    fSplitting_at_slashes = aSplit_SWs_at_slashes;
}

TBaseSearchItems::~TBaseSearchItems() = default;

TSWHolder* TBaseSearchItems::Checked(int i) const {
    return fSearchWordList.Holder(i); // Items() throws EListError outside
}

// Splits one entry into alternatives, at slashes too when fSplitting_at_slashes is set, parses
// each into a record and adds it unless its typed text is already an item, returning the index of
// each, new or old. Parts are walked last to first, so the result lists them in reverse, and parts
// whose search text comes out empty are dropped.
TIndexArray TBaseSearchItems::BaseAdded(std::u16string_view text) {
    std::u16string entry = ReducedSpaces(text);
    const auto parts = SplitSWList(entry, fSplitting_at_slashes);
    TIndexArray result;
    for (int k = parts->Count() - 1; k >= 0; --k) {
        std::u16string alternative = parts->Strings(k);
        const std::u16string typed = alternative;
        TSearch_word_format_rec rec;
        // With fFormatPreChecked the part is taken as already in search form; otherwise it is
        // parsed with ignore_tags.
        if (fFormatPreChecked)
            UnParsed_SearchWord(alternative, rec);
        else
            Parsed_SearchWord(ignore_tags, alternative, rec);
        if (keeping_log)
            AddToLogFile(platform::Format(u"\"%s\" = \"%s\"", {typed, alternative}));
        if (rec.search_text.empty())
            continue;
        // Repeats are found by typed text alone, so the same text with another language is not
        // added again.
        int index = TypeInIndexOf(rec.typed_in_text);
        if (index < 0)
            index = AddOneSW(rec);
        result.push_back(index);
    }
    return result;
}

TIndexArray TBaseSearchItems::fAddedSearchWordsIndices(std::u16string_view text) {
    // TSearchWordItems defines its own version of this, which refuses repeated entries.
    return BaseAdded(text);
}

TIndexArray TBaseSearchItems::AddedSearchWords(std::u16string_view text) {
    return fAddedSearchWordsIndices(text);
}

template <class Set> TIndexArray TBaseSearchItems::AddedAndSet(std::u16string_view text, Set set) {
    // Adds the text, then applies set to each valid returned item, so an existing item found again
    // also takes the new value.
    TIndexArray r = fAddedSearchWordsIndices(text);
    for (int32_t i : r)
        if (ValidIndex(i))
            set(Checked(i)->data);
    return r;
}

TIndexArray TBaseSearchItems::AddedSearchWords(std::u16string_view text, int16_t Language) {
    return AddedAndSet(text, [&](TSearch_word_format_rec& d) { d.Langnum = Language; });
}

TIndexArray TBaseSearchItems::AddedSearchWords(std::u16string_view text, bool auto_lemma) {
    return AddedAndSet(text, [&](TSearch_word_format_rec& d) { d.auto_lemma_added = auto_lemma; });
}

TIndexArray TBaseSearchItems::AddedSearchWords(std::u16string_view text, int32_t max_to_get) {
    return AddedAndSet(text, [&](TSearch_word_format_rec& d) { d.n_to_find = max_to_get; });
}

int TBaseSearchItems::AddOneSW(const TSearch_word_format_rec& r) {
    // The list takes the new holder; its index is returned.
    return fSearchWordList.Add(new TSWHolder(r));
}

int TBaseSearchItems::IndexOf(const TSearch_word_format_rec& r) const {
    // Unlike TypeInIndexOf, a match needs both typed text and language.
    for (int i = 0; i < Count(); ++i) {
        const auto& d = fSearchWordList.Holder(i)->data;
        if (d.typed_in_text == r.typed_in_text && d.Langnum == r.Langnum)
            return i;
    }
    return -1;
}

int TBaseSearchItems::EnsureContains(const TSearch_word_format_rec& r) {
    const int i = IndexOf(r);
    return i >= 0 ? i : AddOneSW(r);
}

TIndexArray TBaseSearchItems::InsertSearchWordsAtTop(std::u16string_view text,
                                                     bool use_any_lemmas) {
    // The added items, in first-seen order without repeats, move to the front while the others
    // keep their order, so the result is just 0 to n-1: items A B C D with added [2,0] become C A
    // B D and the result is [0,1].
    const TIndexArray added = AddedSearchWords(text, use_any_lemmas);
    std::vector<int> order;
    // Sized after the adding, so it covers the new items too.
    std::vector<bool> taken(size_t(Count()), false);
    for (int32_t i : added)
        if (ValidIndex(i) && !taken[size_t(i)]) {
            taken[size_t(i)] = true;
            order.push_back(i);
        }
    const int n = int(order.size());
    for (int i = 0; i < Count(); ++i)
        if (!taken[size_t(i)])
            order.push_back(i);
    // Items are taken as pointers before any move, since each Move shifts indices; each is found
    // again by pointer.
    std::vector<void*> items;
    items.reserve(order.size());
    for (int i : order)
        items.push_back(fSearchWordList.Items(i));
    for (int i = 0; i < int(items.size()); ++i) {
        // Move each item into its place; Move keeps every holder owned once.
        const int from = fSearchWordList.IndexOf(items[size_t(i)]);
        if (from != i)
            fSearchWordList.Move(from, i);
    }
    TIndexArray result(static_cast<size_t>(n), 0);
    for (int k = 0; k < n; ++k)
        result[size_t(k)] = k;
    return result;
}

int TBaseSearchItems::TypeInIndexOf(std::u16string_view text) const {
    for (int i = 0; i < Count(); ++i) {
        // A linear scan, yielding once per item, for an exact typed-text match.
        MyYieldProcess();
        if (fSearchWordList.Holder(i)->data.typed_in_text == text)
            return i;
    }
    return -1;
}

TSearch_word_format_rec TBaseSearchItems::GetSWR(int i) const {
    // A bad index gives a default record rather than an error.
    return ValidIndex(i) ? fSearchWordList.Holder(i)->data : TSearch_word_format_rec{};
}

void TBaseSearchItems::PutSWR(int i, const TSearch_word_format_rec& r) {
    if (ValidIndex(i))
        fSearchWordList.Holder(i)->data = r;
}

TSearch_word_format_rec* TBaseSearchItems::GetPtr(int i) const {
    return ValidIndex(i) ? &fSearchWordList.Holder(i)->data : nullptr;
}

TMySearchFlags TBaseSearchItems::GetAFlag(int i) const {
    return ValidIndex(i) ? fSearchWordList.Holder(i)->data.flags : TMySearchFlags{};
}
bool TBaseSearchItems::GetAutoLemmaAdded(int i) const {
    return ValidIndex(i) && fSearchWordList.Holder(i)->data.auto_lemma_added;
}
int32_t TBaseSearchItems::GetHitsFound(int i) const {
    return ValidIndex(i) ? fSearchWordList.Holder(i)->data.hits_found : 0;
}
int16_t TBaseSearchItems::GetLanguage(int i) const {
    return ValidIndex(i) ? fSearchWordList.Holder(i)->data.Langnum : int16_t(0);
}
int32_t TBaseSearchItems::GetNToFind(int i) const {
    return ValidIndex(i) ? fSearchWordList.Holder(i)->data.n_to_find : 0;
}
bool TBaseSearchItems::GetSearchFound(int i) const {
    return ValidIndex(i) && fSearchWordList.Holder(i)->data.achou_suficiente;
}
int32_t TBaseSearchItems::GetSpacesInSW(int i) const {
    return ValidIndex(i) ? fSearchWordList.Holder(i)->data.spaces_in_sw : 0;
}
void TBaseSearchItems::SetAFlag(int i, TMySearchFlags value) {
    if (ValidIndex(i))
        fSearchWordList.Holder(i)->data.flags = value;
}
void TBaseSearchItems::SetSearchFound(int i, bool value) {
    if (ValidIndex(i))
        fSearchWordList.Holder(i)->data.achou_suficiente = value;
}
void TBaseSearchItems::SetAutoLemmaAdded(int i, bool value) {
    // These setters go through Checked, so a bad index raises the list's error instead of being
    // ignored as in SetAFlag and SetSearchFound.
    Checked(i)->data.auto_lemma_added = value;
}
void TBaseSearchItems::SetHitsFound(int i, int32_t value) {
    Checked(i)->data.hits_found = value;
}
void TBaseSearchItems::SetLanguage(int i, int16_t value) {
    Checked(i)->data.Langnum = value;
}
void TBaseSearchItems::SetNToFind(int i, int32_t value) {
    Checked(i)->data.n_to_find = value;
}
void TBaseSearchItems::IncrementHits(int i) {
    if (ValidIndex(i))
        ++fSearchWordList.Holder(i)->data.hits_found;
}
void TBaseSearchItems::ClearHits() {
    for (int i = 0; i < Count(); ++i)
        fSearchWordList.Holder(i)->data.hits_found = 0;
}
void TBaseSearchItems::SetHits(const std::vector<int32_t>& counts) {
    // Only as many counts as both the list and the vector hold are applied; other items keep
    // theirs.
    const int n = std::min(Count(), int(counts.size()));
    for (int i = 0; i < n; ++i)
        fSearchWordList.Holder(i)->data.hits_found = counts[size_t(i)];
}
int64_t TBaseSearchItems::TotalHits() const {
    // Summed in 64 bits so many int32 counts cannot overflow.
    int64_t total = 0;
    for (int i = 0; i < Count(); ++i)
        total += fSearchWordList.Holder(i)->data.hits_found;
    return total;
}
void TBaseSearchItems::ClearOne(int i) {
    if (ValidIndex(i))
        fSearchWordList.Delete(i);
}
void TBaseSearchItems::Clear() {
    fPlainSWS->Clear();
    fSearchWordList.Clear();
    // The from-a-file mark is cleared with the items.
    fFrom_a_file = false;
}
void TBaseSearchItems::MoveToTop(int i) {
    // Index 0 and out-of-range indices do nothing.
    if (i > 0 && i < Count())
        fSearchWordList.Move(i, 0);
}

std::vector<TSearch_word_format_rec>
TBaseSearchItems::CopyOFArrayOFSWItems(const TIndexArray& indices) const {
    std::vector<TSearch_word_format_rec> out;
    out.reserve(indices.size());
    // A negative index gives a default record so the output stays in step with indices.
    for (int32_t i : indices)
        out.push_back(i >= 0 ? GetSWR(i) : TSearch_word_format_rec{});
    return out;
}

TSimpleSearchlist& TBaseSearchItems::ComputePlainSearchWords() {
    // Rebuilt from scratch, one entry per item with its typed text, one wanted hit and flags
    // worked out from that text.
    fPlainSWS->Clear();
    for (int i = 0; i < Count(); ++i) {
        TSimpleSearch_rec r;
        r.seek = fSearchWordList.Holder(i)->data.typed_in_text;
        r.n_wanted = 1;
        r.flags = FlagsFromSW(r.seek);
        fPlainSWS->AddOne(r);
    }
    return *fPlainSWS;
}

std::unique_ptr<platform::TStringList>
TBaseSearchItems::TypeInParts(std::u16string_view text) const {
    std::u16string entry = ReducedSpaces(text);
    return SplitSWList(entry, fSplitting_at_slashes);
}

std::unique_ptr<platform::TStringList> TBaseSearchItems::TypedInWordsAsStringlist() const {
    auto list = std::make_unique<platform::TStringList>();
    for (int i = 0; i < Count(); ++i)
        list->Add(fSearchWordList.Holder(i)->data.typed_in_text);
    return list;
}

std::u16string TBaseSearchItems::AllTypedSearchWordsAsOne(bool abbreviated) const {
    constexpr int kAbbreviatedItems = 10;
    // Items joined by '/'; abbreviated keeps the first ten and adds a resource string, so 12 items
    // give ten and the suffix.
    const int n = abbreviated ? std::min(Count(), kAbbreviatedItems) : Count();
    std::u16string out;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            out += u'/';
        out += fSearchWordList.Holder(i)->data.typed_in_text;
    }
    if (abbreviated && Count() > kAbbreviatedItems)
        out += u" " + LoadResString(GeneralRuntime1Const::QMEtc);
    return out;
}

bool TBaseSearchItems::LoadFromFile(const std::filesystem::path& Filename, int32_t n_wanted) {
    platform::TStringList lines;
    lines.LoadFromFile(Filename);
    // The items, but not the plain list, are replaced by each non-empty line of the file, each
    // asking for n_wanted hits; fFrom_a_file is true only when some line gave indices.
    fSearchWordList.Clear();
    bool any = false;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::u16string& line = lines.Strings(i);
        if (line.empty())
            continue;
        if (!AddedSearchWords(line, n_wanted).empty())
            any = true;
    }
    fFrom_a_file = any;
    return any;
}

bool TBaseSearchItems::SaveToFile(const std::filesystem::path& Filename) const {
    platform::TStringList lines;
    for (int i = 0; i < Count(); ++i)
        lines.Add(fSearchWordList.Holder(i)->data.typed_in_text);
    // Saved as UTF-16 LE, typed text only; unlike SaveToStream, hit counts and languages are not
    // kept.
    lines.SaveToFile(Filename, platform::teUtf16LE);
    return true;
}

bool TBaseSearchItems::SaveToStream(platform::TStream& Stream) const {
    try {
        std::string bytes;
        // A 32-bit count, then each item as a counted UTF-16 string from ItemString; all bytes are
        // built first and written in one call.
        platform::PutU32(bytes, uint32_t(Count()));
        for (int i = 0; i < Count(); ++i)
            platform::PutCountedUtf16(bytes, ItemString(fSearchWordList.Holder(i)->data));
        Stream.WriteBuffer(bytes);
        return true;
    } catch (const platform::EStreamError& e) {
        // Only stream errors are caught here, and false tells the caller.
        LogFailure(u"cannot save the search items", e);
        return false;
    }
}

bool TBaseSearchItems::ReadFromStream(platform::TStream& Stream) {
    try {
        const int32_t n = platform::ReadI32(Stream);
        const int64_t left = Stream.Size() - Stream.Position();
        // Every item takes at least its four-byte length.
        if (n < 0 || int64_t(n) * 4 > left)
            return false;
        for (int32_t k = 0; k < n; ++k) {
            const std::u16string s = platform::ReadCountedUtf16(
                Stream, std::numeric_limits<int32_t>::max(), "TBaseSearchItems.ReadFromStream");
            // The typed text may hold tabs itself: the counts follow the last
            // two.
            std::u16string typed = s;
            int32_t hits = -1, lang = -1;
            // "a\tb\t7\t2" gives typed text "a\tb", hits 7 and language 2; with only one tab the
            // text before it is kept and both counts stay -1.
            const size_t last = s.rfind(u'\t');
            if (last != std::u16string::npos) {
                const size_t before = last > 0 ? s.rfind(u'\t', last - 1) : std::u16string::npos;
                if (before != std::u16string::npos) {
                    typed = s.substr(0, before);
                    hits = CountField(std::u16string_view(s).substr(before + 1, last - before - 1));
                    lang = CountField(std::u16string_view(s).substr(last + 1));
                } else {
                    typed = s.substr(0, last);
                }
            }
            // The counts go to every index the entry yields, existing items included; a -1 field
            // or a language beyond int16 leaves the record's value.
            for (int32_t i : fAddedSearchWordsIndices(typed)) {
                if (!ValidIndex(i))
                    continue;
                auto& d = fSearchWordList.Holder(i)->data;
                if (hits >= 0)
                    d.hits_found = hits;
                if (lang >= 0 && lang <= std::numeric_limits<int16_t>::max())
                    d.Langnum = int16_t(lang);
            }
        }
        return true;
    } catch (const std::exception& e) {
        // The items read so far stay.
        LogFailure(u"cannot read the search items", e);
        return false;
    }
}

// ---- search words ----------------------------------------------------------------

TSearchWordItems::~TSearchWordItems() = default;

TIndexArray TSearchWordItems::fAddedSearchWordsIndices(std::u16string_view text) {
    // An exact typed text already present yields nothing, so a repeated entry adds nothing. If any
    // new item has a file-based context word, context-word items and an 8-bit engine are created
    // once and kept.
    if (TypeInIndexOf(text) >= 0)
        return {};
    TIndexArray r = BaseAdded(text);
    bool needs_context = false;
    for (int32_t i : r)
        if (GetHasContextWord(i))
            needs_context = true;
    if (needs_context && !ftempCWItems && !ftempEngine) {
        ftempCWItems = std::make_unique<TContextWordItems>(ignore_tags, fLCID, true);
        ftempEngine = std::make_unique<TSearchAndDoEngine>(false, true, fLCID, nullptr);
    }
    return r;
}

bool TSearchWordItems::GetHasContextWord(int i) {
    if (!ValidIndex(i))
        return false;
    // A true result also sets HasAnyContextWords, which nothing here clears.
    const bool has = fSearchWordList.Holder(i)->data.has_file_based_context_word;
    if (has)
        HasAnyContextWords = true;
    return has;
}

} // namespace qm7
