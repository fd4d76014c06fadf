/*
 * Reads list files into trees ordered by the ordinal order of the entry texts, and keeps 22 slots
 * of each kind. A load runs LoadFromFile, ReadRegularFile and LoadFromBytes. LoadFromBytes picks
 * the encoding, sets the copy, compare and free functions by SetUsingUnicode, and plants seed
 * entries. ReadText then upper-cases the text, and ReadItems splits it into items for the
 * subclass's FormatIsOKA or FormatIsOKW. TLemmaList stores variant-to-headword pairs and keeps
 * headwords in a THeadwordList keyed by case-ignoring collation keys. TMatchList and TStopList
 * store single texts. All slots share the two result buffers and one TShowClass collector.
 */
#include "lemmatiser/myLemmaAndMatchLists.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lemmatiser/myKpSmall.h"
#include "platform/collation.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace qm7::lemmatiser {

// All slots share these buffers, so any export that fills them overwrites the previous result.
std::array<char, kResultBufferUnits> AnsiResultBuffer{};
std::array<char16_t, kResultBufferUnits> WideResultBuffer{};

// ---- Entry functions ----

void* MyNewPAnsichar(const void* text) {
    // Copies are made with new[] so that the matching DeletePAnsichar can free them with delete[].
    if (text == nullptr)
        return nullptr;
    const size_t n = std::strlen(static_cast<const char*>(text));
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

void* MyNewPChar(const void* text) {
    if (text == nullptr)
        return nullptr;
    const size_t n = WideLength(text);
    char16_t* copy = new char16_t[n + 1];
    std::memcpy(copy, text, (n + 1) * sizeof(char16_t));
    return copy;
}

// Compares bytes as unsigned values, so a prefix sorts first: "AB" against "ABC" meets 0 against
// 'C' and gives a negative result.
int32_t CompareAnsiTexts(const void* a, const void* b) {
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    for (;; ++p, ++q) {
        if (*p != *q)
            return int32_t(*p) - int32_t(*q);
        if (*p == 0)
            return 0;
    }
}

// Compares by code unit, so a character above U+FFFF (surrogates D800 to DFFF) sorts before one in
// U+E000 to U+FFFF.
int32_t CompareWideTexts(const void* a, const void* b) {
    for (size_t i = 0;; ++i) {
        const char16_t x = WideUnitAt(a, i);
        const char16_t y = WideUnitAt(b, i);
        if (x != y)
            return int32_t(x) - int32_t(y);
        if (x == 0)
            return 0;
    }
}

void DeletePAnsichar(void* text) {
    delete[] static_cast<char*>(text);
}
void DeletePWideChar(void* text) {
    delete[] static_cast<char16_t*>(text);
}

namespace {

// The first field of both entry records is the entry's text.
const void* FirstField(const void* entry) {
    const void* text;
    // Both record types start with a pointer to the text, so one read serves both.
    std::memcpy(&text, entry, sizeof text);
    return text;
}

// The skeleton planted before a list file is read: the first characters are
// spread over upper-case, lower-case and accented letters so that a sorted
// file falls into about twenty separate subtrees.
constexpr std::array<char16_t, 19> kSeedInitials = {
    u'M', u'F', u'S', u'C', u'U', u'\u00C0', u'}', u'P', u'\u00E0', u'J',
    u'T', u'm', u'f', u's', u'c', u'u',      u'p', u'j', u't'};
// IsASeed treats any entry whose text contains this mark as a seed, so walks hide it.
constexpr std::u16string_view kSeedMark = u"_8z";

template <typename Char> unsigned UnitValue(Char c) {
    // Bytes above 0x7F become 128 to 255 rather than negative values.
    return unsigned(static_cast<std::make_unsigned_t<Char>>(c));
}

template <typename Char> bool IsLineSeparator(Char c) {
    const unsigned u = UnitValue(c);
    // LF, FF and CR end a line in both encodings. UTF-16 adds VT and the Unicode line and
    // paragraph separators.
    if (u == 10 || u == 12 || u == 13)
        return true;
    if constexpr (sizeof(Char) == 2)
        return u == 11 || u == 0x2028 || u == 0x2029;
    return false;
}

template <typename Char> std::basic_string_view<Char> TrimItem(std::basic_string_view<Char> s) {
    size_t first = 0;
    size_t last = s.size();
    // Every unit up to 0x20 counts as blank, control characters included.
    while (first < last && UnitValue(s[first]) <= 0x20)
        ++first;
    while (last > first && UnitValue(s[last - 1]) <= 0x20)
        --last;
    return s.substr(first, last - first);
}

// Estimate of the number of lines for a progress bar: line ends in CR, CR LF
// or LF alone, plus one.
template <typename Char> int32_t EstimateLines(std::basic_string_view<Char> text) {
    int64_t n = 1;
    // Example: "a\r\nb\nc" counts the CR, skips the LF that follows it, and counts the last LF,
    // giving 3.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == Char('\r'))
            ++n;
        else if (text[i] == Char('\n') && (i == 0 || text[i - 1] != Char('\r')))
            ++n;
    }
    return int32_t(std::min<int64_t>(n, INT32_MAX));
}

// The 1-based line of positions asked for in increasing order; lines end at
// CR, LF or CR LF.
template <typename Char> class TLineCounter {
public:
    explicit TLineCounter(std::basic_string_view<Char> text) : text_(text) {}
    int32_t operator()(size_t pos) {
        // Counts forward only from the last position asked for, so positions must not decrease. A
        // smaller one gets the line already reached.
        for (; counted_ < pos; ++counted_) {
            const Char c = text_[counted_];
            if (c == Char('\r') ||
                (c == Char('\n') && (counted_ == 0 || text_[counted_ - 1] != Char('\r'))))
                ++line_;
        }
        return int32_t(std::min<int64_t>(line_, INT32_MAX));
    }

private:
    std::basic_string_view<Char> text_;
    size_t counted_ = 0;
    int64_t line_ = 1;
};

template <typename Char> void CutAtNul(std::basic_string<Char>& text) {
    const size_t nul = text.find(Char(0));
    // An embedded NUL ends the text there, and anything after it is never read.
    if (nul != std::basic_string<Char>::npos)
        text.resize(nul);
}

// Splits "HEADWORD -> VARIANT" or takes a bare variant of the current
// headword; current is updated whenever the item names a headword.
template <typename Char>
void SplitPair(std::basic_string_view<Char> item, std::basic_string<Char>& current,
               std::basic_string<Char>& variant) {
    const Char arrow[] = {Char('-'), Char('>'), Char(0)};
    // "GO -> went" sets current to "GO" and variant to "went". A later bare "goes" then becomes
    // another variant of "GO".
    const size_t at = item.find(arrow);
    if (at != std::basic_string_view<Char>::npos) {
        current = std::basic_string<Char>(TrimItem(item.substr(0, at)));
        variant = std::basic_string<Char>(TrimItem(item.substr(at + 2)));
    } else {
        variant = std::basic_string<Char>(item);
    }
}

// A pair is valid when both texts are there and differ; headword_key is the
// headword as the variant's key is written (upper-cased with it, or not).
template <typename Char>
bool IsValidPair(const std::basic_string<Char>& headword,
                 const std::basic_string<Char>& headword_key,
                 const std::basic_string<Char>& variant) {
    // Comparing the key, not the headword, means that in a caseless load "Go -> GO" is no pair,
    // because both sides are upper-cased.
    return !headword.empty() && !variant.empty() && headword_key != variant;
}

std::u16string EntryTextAsWide(const void* text, bool in_unicode) {
    if (in_unicode)
        return WideTextOf(text);
    return AnsiToWide(static_cast<const char*>(text));
}

} // namespace

// ---- TReadFileTree ----

TReadFileTree::TReadFileTree(bool aCase_sensitive)
    : TGeneral_Tree([this](const void* a, const void* b) {
          // basiccomparefunct is switched by SetUsingUnicode, so the tree's order follows the
          // list's encoding.
          return basiccomparefunct(FirstField(a), FirstField(b));
      }),
      force_upper_case(!aCase_sensitive) {
    // The comparison is the ordinal order of the entry texts, so the tree
    // may find entries through an index of those texts.
    UseOrdinalKeys(FirstField, 1);
}

void TReadFileTree::SetNameOfProcess(std::u16string_view name) {
    // Zero-filling and cutting to one unit less keeps a NUL at the end, as the announcement
    // callback expects.
    name_of_process.fill(0);
    const std::u16string_view cut = WideCut(name, name_of_process.size() - 1);
    std::copy(cut.begin(), cut.end(), name_of_process.begin());
}

void TReadFileTree::SetNLinesProc(const TAnnounceNumberAndMessageProc& proc) {
    fSetNLinesProc = proc;
}

void TReadFileTree::SetProgressProc(const TShowSomeProgressProc& proc) {
    fProgressProc = proc;
}

void TReadFileTree::TellTotalLines(int32_t n) {
    if (fSetNLinesProc.code != nullptr)
        fSetNLinesProc.code(fSetNLinesProc.object, n, name_of_process.data());
}

void TReadFileTree::Clear() {
    // Resets the accepted count and the cancel flag so that a new load starts afresh.
    lines = 0;
    cancelled = false;
    This_list_has_data = false;
    fSeeds.clear();
    TGeneral_Tree::Clear();
}

void TReadFileTree::SetUsingUnicode(bool value) {
    using_unicode = value;
    if (value) {
        newfunct = MyNewPChar;
        basiccomparefunct = CompareWideTexts;
        deletefunct = DeletePWideChar;
    } else {
        newfunct = MyNewPAnsichar;
        basiccomparefunct = CompareAnsiTexts;
        deletefunct = DeletePAnsichar;
    }
    // An ordinal key unit is two bytes for UTF-16 text and one byte for 8-bit text.
    UseOrdinalKeys(FirstField, value ? sizeof(char16_t) : 1);
}

const void* TReadFileTree::EntryText(const void* entry) const {
    return FirstField(entry);
}

bool TReadFileTree::IsASeed(const void* a) {
    const void* text = a != nullptr ? FirstField(a) : nullptr;
    if (text == nullptr)
        return false;
    if (using_unicode)
        return WideTextOf(text).find(kSeedMark) != std::u16string::npos;
    return std::strstr(static_cast<const char*>(text), "_8z") != nullptr;
}

// Unlike IsASeed, this tests the pointer itself against the seeds this list planted.
bool TReadFileTree::IsPlantedSeed(const void* a) const {
    return std::find(fSeeds.begin(), fSeeds.end(), a) != fSeeds.end();
}

bool TReadFileTree::HasAffixMarks(const void* text) const {
    // True only when a '>' follows a '<': "un<do>" qualifies, ">x<" does not.
    const std::u16string wide = EntryTextAsWide(text, using_unicode);
    const size_t open = wide.find(u'<');
    return open != std::u16string::npos && wide.find(u'>', open + 1) != std::u16string::npos;
}

void TReadFileTree::PlantSeeds(void* (*make_entry)(void* text)) {
    // Seeds are made in the list's current encoding, so SetUsingUnicode must run first. A seed the
    // tree refuses is freed at once through a node on the stack.
    for (const char16_t initial : kSeedInitials) {
        void* text;
        if (using_unicode) {
            const std::u16string seed = std::u16string(1, initial) + std::u16string(kSeedMark);
            text = newfunct(seed.c_str());
        } else {
            const std::string seed = std::string(1, char(initial)) + "_8z";
            text = newfunct(seed.c_str());
        }
        void* entry = make_entry(text);
        current.this_ = entry;
        const bool added = Add_One(current);
        // current is reset after each use so it never keeps pointing at an entry.
        current.this_ = nullptr;
        if (added) {
            fSeeds.push_back(entry);
        } else {
            anything node{entry, nullptr, nullptr};
            anything_ptr item = &node;
            Do_Deleting(item);
        }
    }
}

void TReadFileTree::FreeEntry(anything_ptr& item) {
    // Frees only the text; the caller's Do_Deleting deletes the record.
    if (item == nullptr || item->this_ == nullptr)
        return;
    void* entry = item->this_;
    item->this_ = nullptr;
    deletefunct(const_cast<void*>(FirstField(entry)));
}

const void* TReadFileTree::CopyOfPointer(const void* p, bool p_in_unicode) {
    // Returns p unchanged when it is null or already in the list's encoding. A converted key lives
    // in fKeyW or fKeyA until the next call.
    if (p == nullptr || p_in_unicode == using_unicode)
        return p;
    if (using_unicode) {
        fKeyW = AnsiToWide(static_cast<const char*>(p));
        return fKeyW.c_str();
    }
    fKeyA = WideToAnsi(WideTextOf(p));
    return fKeyA.c_str();
}

anything_ptr TReadFileTree::FindText(const void* text) {
    if (text == nullptr)
        return nullptr;
    // A match record can serve as the key for both list types because the comparator reads only
    // the first field.
    TMatchEntryRec key{text};
    current.this_ = &key;
    anything_ptr found = WhereIs(current);
    current.this_ = nullptr;
    return found;
}

namespace {

// A file descriptor closed when the object goes.
class TFileHandle {
public:
    explicit TFileHandle(int fd) : fd_(fd) {}
    ~TFileHandle() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Up to size bytes of an open file: what it held when it was opened, so a
// file that grows while it is read is read as it was. False on a read error.
bool ReadUpTo(int fd, off_t size, std::string& bytes) {
    // A short read at end of file is not an error: the result is cut to what was read. EINTR
    // retries the read.
    bytes.assign(size_t(size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += size_t(n);
    }
    bytes.resize(done);
    return true;
}

} // namespace

std::string TReadFileTree::ReadRegularFile(const std::string& name, const struct stat& info) {
    const auto fail = [&](int32_t problem, const std::string& why) {
        // Records the reason before throwing, so the caller can report it through load_problem.
        load_problem = problem;
        throw std::runtime_error(why);
    };
    // Only a regular file is opened: a FIFO would block the open and a
    // device such as /dev/zero would never end.
    if (S_ISDIR(info.st_mode))
        fail(QM7_LOAD_FOLDER, name + " is a folder");
    if (!S_ISREG(info.st_mode))
        fail(QM7_LOAD_NOT_REGULAR, name + " is not a regular file");
    // O_NONBLOCK: should a FIFO have taken the file's place since, the open
    // does not wait for a writer, and the check below refuses it.
    const TFileHandle file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        fail(QM7_LOAD_UNREADABLE, "cannot open " + name + ": " + ErrorText(errno));
    struct stat opened {};
    // Checks again after opening, because the name may now refer to something other than what stat
    // saw.
    if (::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        fail(QM7_LOAD_NOT_REGULAR, name + " is not a regular file");
    std::string bytes;
    if (!ReadUpTo(file.Get(), opened.st_size, bytes))
        fail(QM7_LOAD_UNREADABLE, "cannot read " + name + ": " + ErrorText(errno));
    return bytes;
}

bool TReadFileTree::LoadFromFile(const TAnnounceNumberAndMessageProc& aSetNLinesProc,
                                 const TShowSomeProgressProc& aProgressProc, uint32_t anLCID,
                                 bool aForceUpperCase, std::u16string_view Filename) {
    // Any exception not tagged with a reason is reported as QM7_LOAD_FAILED.
    load_problem = QM7_LOAD_FAILED;
    ForgetUnusedLines();
    const std::string name = platform::Utf16ToUtf8(Filename);
    struct stat info {};
    // An empty name counts as a missing file. ENOTDIR also counts, when part of the path is not a
    // folder.
    const bool found = !name.empty() && ::stat(name.c_str(), &info) == 0;
    const int stat_error = found ? 0 : name.empty() ? ENOENT : errno;
    if (stat_error == ENOENT || stat_error == ENOTDIR) {
        load_problem = QM7_LOAD_MISSING;
        // A missing file returns before Clear, so the slot keeps its earlier list.
        return false;
    }
    fLCID = anLCID;
    force_upper_case = aForceUpperCase;
    SetNLinesProc(aSetNLinesProc);
    SetProgressProc(aProgressProc);
    // From here on, any failure leaves the list empty.
    Clear();
    if (!found) {
        load_problem = QM7_LOAD_UNREADABLE;
        throw std::runtime_error("cannot reach " + name + ": " + ErrorText(stat_error));
    }
    const std::string bytes = ReadRegularFile(name, info);
    // Reset after the file is read, so a failure while parsing reports QM7_LOAD_FAILED rather than
    // a file problem.
    load_problem = QM7_LOAD_FAILED;
    const bool read = LoadFromBytes(bytes);
    // A file read with no valid entry still returns true, but the reason becomes
    // QM7_LOAD_NO_ENTRY.
    load_problem = read && This_list_has_data ? QM7_LOAD_OK : QM7_LOAD_NO_ENTRY;
    return read;
}

bool TReadFileTree::LoadFromStream(std::istream& Stream) {
    std::string bytes;
    std::array<char, 1 << 16> chunk;
    // The last partial chunk fails read() yet leaves gcount non-zero, so it is still appended.
    while (Stream.read(chunk.data(), std::streamsize(chunk.size())) || Stream.gcount() > 0)
        bytes.append(chunk.data(), size_t(Stream.gcount()));
    // bad() separates a real read error from the normal end of the stream.
    if (Stream.bad())
        throw std::runtime_error("cannot read the list file");
    return LoadFromBytes(bytes);
}

namespace {

enum class TListEncoding { EightBit, Utf16Le, Utf16Be, Utf8 };

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

// UTF-8 without a signature: strictly valid, and with at least one
// multi-byte sequence (7-bit text reads the same either way).
bool LooksLikeUtf8(std::string_view bytes) {
    // Only the text before the first NUL is checked, since that is all that is ever read.
    bytes = bytes.substr(0, bytes.find('\0'));
    const bool multi_byte = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return multi_byte && platform::IsValidUtf8(bytes);
}

TListEncoding EncodingOf(std::string_view bytes) {
    // Byte-order marks are checked first; a UTF-8 guess applies only when no mark is present.
    if (StartsWith(bytes, "\xFF\xFE"))
        return TListEncoding::Utf16Le;
    if (StartsWith(bytes, "\xFE\xFF"))
        return TListEncoding::Utf16Be;
    if (StartsWith(bytes, "\xEF\xBB\xBF") || LooksLikeUtf8(bytes))
        return TListEncoding::Utf8;
    return TListEncoding::EightBit;
}

// The text of a UTF-16 or UTF-8 list file, after its mark.
std::u16string WideTextOfFile(std::string_view bytes, TListEncoding encoding) {
    if (encoding == TListEncoding::Utf8) {
        if (StartsWith(bytes, "\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        return platform::Utf8ToUtf16(bytes.substr(0, bytes.find('\0')));
    }
    // An odd trailing byte is dropped: 7 bytes give (7-2)/2 = 2 units after the mark.
    std::u16string text((bytes.size() - 2) / 2, u'\0');
    std::memcpy(text.data(), bytes.data() + 2, text.size() * sizeof(char16_t));
    if (encoding == TListEncoding::Utf16Be)
        for (char16_t& unit : text)
            unit = char16_t((unit >> 8) | (unit << 8));
    return text;
}

} // namespace

bool TReadFileTree::LoadFromBytes(std::string_view bytes) {
    lines = 0;
    ForgetUnusedLines();
    // Fewer than 2 bytes is too short for a mark or any useful item, so it returns false without
    // planting seeds.
    if (bytes.size() < 2)
        return false;
    const TListEncoding encoding = EncodingOf(bytes);
    SetUsingUnicode(encoding != TListEncoding::EightBit);
    // Seeds go in after the encoding is chosen, so they share the list's copy, compare and free
    // functions.
    Seed_Tree();
    if (using_unicode)
        ReadText(WideTextOfFile(bytes, encoding));
    else
        ReadText(std::string(bytes));
    // The second announcement gives the number of items accepted; the first, made in ReadText, was
    // the line estimate.
    TellTotalLines(lines);
    return true;
}

template <typename Text> void TReadFileTree::ReadText(Text text) {
    CutAtNul(text);
    // A lemma list that keeps headword spelling upper-cases each item itself, so the whole text is
    // left as it is.
    if (force_upper_case && !UpperCasesItemsItself()) {
        if constexpr (std::is_same_v<Text, std::u16string>)
            UpperCaseWideInPlace(text, fLCID);
        else
            UpperCaseAnsiInPlace(text, fLCID);
    }
    TellTotalLines(EstimateLines(std::basic_string_view<typename Text::value_type>(text)));
    ReadItems(text);
}

void TReadFileTree::ForgetUnusedLines() {
    unused_lines = 0;
    first_unused_lines.clear();
    fLastUnusedLine = 0;
}

void TReadFileTree::NoteUnusedLine(int32_t line) {
    // A line is noted once even when several comma-separated items on it fail.
    if (line == fLastUnusedLine)
        return;
    fLastUnusedLine = line;
    ++unused_lines;
    // Only the first kNotedUnusedLines numbers are kept, but the count goes on.
    if (first_unused_lines.size() < kNotedUnusedLines)
        first_unused_lines.push_back(line);
}

template <typename Text> void TReadFileTree::ReadItems(const Text& text) {
    using Char = typename Text::value_type;
    const std::basic_string_view<Char> all(text);
    const auto is_separator = [this](Char c) {
        // A comma separates items unless allow_strings_with_commas is set.
        return IsLineSeparator(c) || (c == Char(',') && !allow_strings_with_commas);
    };
    lines = 0;
    ForgetUnusedLines();
    TLineCounter<Char> line_of(all);
    size_t pos = 0;
    // The loop stops before the next item once cancelled is set, for example by the yield hook.
    while (pos < all.size() && !cancelled) {
        MyYieldProcess();
        size_t end = pos;
        while (end < all.size() && !is_separator(all[end]))
            ++end;
        const bool at_comma = end < all.size() && all[end] == Char(',');
        // Progress is reported only where an item ends a line, whenever the accepted count is a
        // multiple of 256, starting at 0.
        if (!at_comma && lines % 256 == 0 && fProgressProc.code != nullptr)
            fProgressProc.code(fProgressProc.object, lines);
        const std::basic_string_view<Char> item = TrimItem(all.substr(pos, end - pos));
        if (!item.empty()) {
            if (item[0] == Char(';')) {
                // A comment item skips to the end of its line, past any commas in it.
                end = pos;
                while (end < all.size() && !IsLineSeparator(all[end]))
                    ++end;
            } else {
                bool accepted;
                if constexpr (sizeof(Char) == 2)
                    accepted = FormatIsOKW(item);
                else
                    accepted = FormatIsOKA(item);
                if (accepted)
                    ++lines;
                else
                    NoteUnusedLine(line_of(size_t(item.data() - all.data())));
            }
        }
        if (end < all.size()) {
            const bool cr_lf =
                all[end] == Char('\r') && end + 1 < all.size() && all[end + 1] == Char('\n');
            // CR LF is consumed as one separator. Any other pair of separators leaves an empty
            // item between them, which is skipped.
            end += cr_lf ? 2 : 1;
        }
        pos = end;
    }
}

// ---- THeadwordList ----

THeadwordList::THeadwordList() = default;

THeadwordList::~THeadwordList() = default;

void THeadwordList::SetLocale(uint32_t lcid) {
    fLCID = lcid;
}

void THeadwordList::OpenCollator() {
    // The collator is kept while the list holds headwords, because existing keys must stay
    // comparable with new ones.
    if (fCollator != nullptr && (fCollatorLCID == fLCID || !fByKey.empty()))
        return;
    // Case is ignored, so headwords differing only in case share one key and keep the first
    // spelling read.
    fCollator = platform::CachedCollator(fLCID, platform::NORM_IGNORECASE, true);
    if (fCollator == nullptr)
        throw std::runtime_error("no collator for the headwords");
    fCollatorLCID = fLCID;
}

std::string THeadwordList::SortKey(std::u16string_view text) {
    OpenCollator();
    return platform::CollationKey(fCollator, text);
}

THeadwordList::THeadword& THeadwordList::FindOrAdd(std::u16string_view text) {
    // The same text has the same sort key as long as the list holds
    // headwords (the collator changes only on an empty list).
    if (fLast != nullptr && text == fLastText)
        return *fLast;
    fLast = nullptr;
    auto [at, added] = fByKey.try_emplace(SortKey(text));
    if (added) {
        at->second.text = std::u16string(text);
        // A new headword makes the position index stale; At rebuilds it when next asked.
        fIndexValid = false;
    }
    fLastText = text;
    fLast = &at->second;
    return at->second;
}

const THeadwordList::THeadword* THeadwordList::Find(std::u16string_view text) {
    // An empty list answers without opening a collator.
    if (fByKey.empty())
        return nullptr;
    const auto at = fByKey.find(SortKey(text));
    return at == fByKey.end() ? nullptr : &at->second;
}

const THeadwordList::THeadword* THeadwordList::At(int32_t n) {
    if (n < 0 || n >= Count())
        return nullptr;
    if (!fIndexValid) {
        // The index follows fByKey's iteration order.
        fIndex.clear();
        fIndex.reserve(fByKey.size());
        for (const auto& [key, headword] : fByKey)
            fIndex.push_back(&headword);
        fIndexValid = true;
    }
    return fIndex[size_t(n)];
}

void THeadwordList::Clear() {
    fLast = nullptr;
    fLastText.clear();
    fByKey.clear();
    fIndex.clear();
    fIndexValid = false;
}

// ---- TLemmaList ----

TLemmaList::TLemmaList(bool aCase_sensitive) : TReadFileTree(aCase_sensitive) {
    SetNameOfProcess(LemmaMatchStopnames_of_processes[as_lemma]);
}

TLemmaList::~TLemmaList() {
    TGeneral_Tree::Clear();
}

void TLemmaList::Clear() {
    TReadFileTree::Clear();
    headwords.Clear();
    // fLCID was set by LoadFromFile before it called Clear, so headwords collate under the locale
    // of the new load.
    headwords.SetLocale(fLCID);
    lemma_pair_entries = 0;
    // Forgetting the last headword means bare variants at the start of a new file have no
    // headword, and are rejected.
    last_replaceA.clear();
    last_replaceW.clear();
}

void TLemmaList::SetUsingUnicode(bool value) {
    TReadFileTree::SetUsingUnicode(value);
    // A load starts here: the code page may have changed since the last one.
    fUpperA.reset();
}

void TLemmaList::Seed_Tree() {
    PlantSeeds([](void* text) -> void* { return new TLemmaEntryRec{text, nullptr}; });
    // Seeds are no pairs and do not count.
    lemma_pair_entries = 0;
}

void TLemmaList::Do_In_Order(anything_ptr& item) {
    const auto* entry = static_cast<const TLemmaEntryRec*>(item->this_);
    if (entry == nullptr || entry->variantp == nullptr || entry->headwordp == nullptr ||
        ShowProc.code == nullptr || IsASeed(entry))
        return;
    ShowProc.code(ShowProc.object, entry, using_unicode, HasAffixMarks(entry->variantp), going,
                  counter);
}

void TLemmaList::Do_Deleting(anything_ptr& item) {
    auto* entry = item != nullptr ? static_cast<TLemmaEntryRec*>(item->this_) : nullptr;
    FreeEntry(item);
    delete entry;
}

bool TLemmaList::StorePair(const void* variant, std::u16string_view headword) {
    This_list_has_data = true;
    THeadwordList::THeadword& held = headwords.FindOrAdd(headword);
    // headwordp points at the headword list's copy, which all variants of that headword share.
    auto* entry = new TLemmaEntryRec{nullptr, held.text.c_str()};
    try {
        entry->variantp = newfunct(variant);
        MyYieldProcess();
        current.this_ = entry;
        const bool added = Add_One(current);
        current.this_ = nullptr;
        // A duplicate variant is freed below but still counts as accepted; the first pair read
        // stays.
        if (added) {
            ++lemma_pair_entries;
            held.variants.emplace_back(entry);
            return true;
        }
    } catch (...) {
        // On failure, the record and its copy are freed before the exception goes on, so nothing
        // leaks.
        current.this_ = nullptr;
        deletefunct(const_cast<void*>(entry->variantp));
        delete entry;
        throw;
    }
    anything node{entry, nullptr, nullptr};
    anything_ptr duplicate = &node;
    Do_Deleting(duplicate);
    return true;
}

bool TLemmaList::UpperCasesItemsItself() const {
    // True makes ReadText leave the text as it is, so FormatIsOKA and FormatIsOKW upper-case only
    // the variant and the key.
    return keep_headword_spelling;
}

bool TLemmaList::FormatIsOKA(std::string_view s) {
    std::string variant;
    SplitPair(s, last_replaceA, variant);
    std::string headword_key = last_replaceA;
    if (force_upper_case && keep_headword_spelling) {
        if (!fUpperA)
            fUpperA.emplace(fLCID);
        (*fUpperA)(variant);
        (*fUpperA)(headword_key);
    }
    if (!IsValidPair(last_replaceA, headword_key, variant))
        return false;
    // The headword list holds UTF-16, so an 8-bit headword is converted; the variant stays 8-bit
    // for the tree.
    return StorePair(variant.c_str(), AnsiToWide(last_replaceA));
}

bool TLemmaList::FormatIsOKW(std::u16string_view s) {
    std::u16string variant;
    SplitPair(s, last_replaceW, variant);
    std::u16string headword_key = last_replaceW;
    if (force_upper_case && keep_headword_spelling) {
        UpperCaseWideInPlace(variant, fLCID);
        UpperCaseWideInPlace(headword_key, fLCID);
    }
    if (!IsValidPair(last_replaceW, headword_key, variant))
        return false;
    return StorePair(variant.c_str(), last_replaceW);
}

TLemmaEntryRec TLemmaList::FoundVariant(const void* x) {
    if (x == nullptr)
        return {x, nullptr};
    TLemmaEntryRec key{x, nullptr};
    current.this_ = &key;
    const anything_ptr found = WhereIs(current);
    current.this_ = nullptr;
    if (found == nullptr)
        return {x, nullptr};
    return *static_cast<const TLemmaEntryRec*>(found->this_);
}

const char16_t* TLemmaList::LemmaVariantsOf(std::u16string_view headword,
                                            std::u16string_view separated_with) {
    constexpr size_t kMax = kResultBufferUnits - 1;
    // Either text may be an earlier result in the buffer about to be filled.
    const std::u16string wanted(headword);
    const std::u16string between(separated_with);
    WideResultBuffer.fill(0);
    const THeadwordList::THeadword* held = headwords.Find(wanted);
    if (held == nullptr)
        return WideResultBuffer.data();
    std::u16string joined;
    const auto append = [&](std::u16string_view piece) {
        // Each piece is cut to the room left, so the result never exceeds 255 units and the
        // terminating NUL stays.
        joined += WideCut(piece, kMax - joined.size());
    };
    for (size_t i = 0; i < held->variants.size() && joined.size() < kMax; ++i) {
        append(EntryTextAsWide(held->variants[i].data->variantp, using_unicode));
        // The separator goes only between variants, never after the last one.
        if (i + 1 < held->variants.size())
            append(between);
    }
    std::copy(joined.begin(), joined.end(), WideResultBuffer.begin());
    return WideResultBuffer.data();
}

// ---- TMatchList and TStopList ----

TMatchList::TMatchList(bool aCase_sensitive) : TReadFileTree(aCase_sensitive) {
    SetNameOfProcess(LemmaMatchStopnames_of_processes[as_match]);
}

TMatchList::~TMatchList() {
    TGeneral_Tree::Clear();
}

void TMatchList::Seed_Tree() {
    PlantSeeds([](void* text) -> void* { return new TMatchEntryRec{text}; });
}

void TMatchList::Do_In_Order(anything_ptr& item) {
    const auto* entry = static_cast<const TMatchEntryRec*>(item->this_);
    if (entry == nullptr || entry->searchp == nullptr || ShowProc.code == nullptr || IsASeed(entry))
        return;
    ShowProc.code(ShowProc.object, *entry, using_unicode, HasAffixMarks(entry->searchp), going,
                  counter);
}

void TMatchList::Do_Deleting(anything_ptr& item) {
    auto* entry = item != nullptr ? static_cast<TMatchEntryRec*>(item->this_) : nullptr;
    FreeEntry(item);
    delete entry;
}

bool TMatchList::StoreEntry(const void* text) {
    This_list_has_data = true;
    auto* entry = new TMatchEntryRec{nullptr};
    try {
        entry->searchp = newfunct(text);
        current.this_ = entry;
        const bool added = Add_One(current);
        current.this_ = nullptr;
        // As with lemma pairs, a duplicate text is freed below yet still counts as accepted.
        if (added)
            return true;
    } catch (...) {
        current.this_ = nullptr;
        deletefunct(const_cast<void*>(entry->searchp));
        delete entry;
        throw;
    }
    anything node{entry, nullptr, nullptr};
    anything_ptr duplicate = &node;
    Do_Deleting(duplicate);
    return true;
}

bool TMatchList::FormatIsOKA(std::string_view s) {
    if (s.empty())
        return false;
    // The copy adds the terminating NUL that the view lacks and newfunct needs.
    return StoreEntry(std::string(s).c_str());
}

bool TMatchList::FormatIsOKW(std::u16string_view s) {
    if (s.empty())
        return false;
    return StoreEntry(std::u16string(s).c_str());
}

TStopList::TStopList(bool aCase_sensitive) : TMatchList(aCase_sensitive) {
    // A stop list differs from a match list only in its display name.
    SetNameOfProcess(LemmaMatchStopnames_of_processes[as_stop]);
}

// ---- TShowClass ----

void TShowClass::ShowALemma(const TLemmaEntryRec& t, bool in_unicode) {
    // Once Full() is true, later entries are dropped while the walk goes on.
    if (Full())
        return;
    StringList.push_back(EntryTextAsWide(t.variantp, in_unicode) + u" (" + WideTextOf(t.headwordp) +
                         u")");
}

void TShowClass::ShowAMatch(const TMatchEntryRec& t, bool in_unicode) {
    if (Full())
        return;
    StringList.push_back(EntryTextAsWide(t.searchp, in_unicode));
}

THandleLemmaProc TShowClass::LemmaProc() {
    // The lambdas capture nothing, so they convert to plain function pointers. object carries the
    // collector.
    return {[](void* object, const TLemmaEntryRec* t, uint8_t in_unicode, uint8_t, int32_t,
               int32_t) { static_cast<TShowClass*>(object)->ShowALemma(*t, in_unicode != 0); },
            this};
}

THandleMatchProc TShowClass::MatchProc() {
    return {[](void* object, TMatchEntryRec t, uint8_t in_unicode, uint8_t, int32_t, int32_t) {
                static_cast<TShowClass*>(object)->ShowAMatch(t, in_unicode != 0);
            },
            this};
}

THandleMatchProc TShowClass::RelationProc() {
    return {[](void* object, TMatchEntryRec t, uint8_t in_unicode, uint8_t, int32_t, int32_t) {
                static_cast<TShowClass*>(object)->ShowARelation(t, in_unicode != 0);
            },
            this};
}

THandleStopProc TShowClass::StopProc() {
    return {[](void* object, TMatchEntryRec t, uint8_t in_unicode, uint8_t, int32_t, int32_t) {
                static_cast<TShowClass*>(object)->ShowAStop(t, in_unicode != 0);
            },
            this};
}

// ---- The slots ----

TLemmatiserLists::TLemmatiserLists() {
    for (int slot = 0; slot < kLemmatiserSlots; ++slot) {
        // Every slot starts case-sensitive and reports to the one shared collector. Stop slots use
        // MatchProc, so stop entries are shown as matches are.
        LemmaSlots[size_t(slot)] = std::make_unique<TLemmaList>(true);
        LemmaSlots[size_t(slot)]->ShowProc = ShowCollector.LemmaProc();
        RelationSlots[size_t(slot)] = std::make_unique<TMatchList>(true);
        RelationSlots[size_t(slot)]->ShowProc = ShowCollector.RelationProc();
        StopSlots[size_t(slot)] = std::make_unique<TStopList>(true);
        StopSlots[size_t(slot)]->ShowProc = ShowCollector.MatchProc();
        MatchSlots[size_t(slot)] = std::make_unique<TMatchList>(true);
        MatchSlots[size_t(slot)]->ShowProc = ShowCollector.MatchProc();
    }
}

TLemmatiserLists::~TLemmatiserLists() {
    // The host may be gone by now: nothing calls back into it while the
    // lists are freed.
    AYieldProcessProc = {};
    ShowCollector.Clear();
    for (int slot = 0; slot < kLemmatiserSlots; ++slot) {
        LemmaSlots[size_t(slot)].reset();
        RelationSlots[size_t(slot)].reset();
        MatchSlots[size_t(slot)].reset();
        StopSlots[size_t(slot)].reset();
    }
}

namespace {
// One object holds every slot; it is built when the library loads and destroyed when it unloads.
TLemmatiserLists gLists;
} // namespace

TLemmatiserLists& Lists() {
    return gLists;
}

} // namespace qm7::lemmatiser
