/*
 * Implements a list of UTF-16 strings, each carrying an untyped object pointer and an integer,
 * plus conversions between text bytes and UTF-16. In a sorted list, adding goes through a binary
 * search based on CompareStrings. CompareStrings compares ordinally, by case folding, or with a
 * cached collator for the user's locale. Changing the case or locale setting re-sorts a sorted
 * list so that the search stays valid. Objects are passed to deleter_, when one is set, as entries
 * are removed, replaced or cleared. Loading decodes bytes with DecodeText and keeps the encoding
 * it found, which a later save without an explicit encoding reuses; saving goes through
 * TAtomicFileStream.
 */
#include "platform/stringlist.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

#include "platform/codepage.h"
#include "platform/coding.h"
#include "platform/collation.h"
#include "platform/settings.h"
#include "platform/stream.h"
#include "platform/text.h"

namespace qm7::platform {

// The key function of the error class: its type information lives here.
EStringListError::~EStringListError() = default;

namespace {

// Reduces any comparison result to -1, 0 or 1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

int OrdinalCompare(std::u16string_view a, std::u16string_view b) {
    return Sign(a.compare(b));
}

// The byte order marks that DecodeText recognises and EncodeText writes.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

} // namespace

// ---------------------------------------------------------------- encodings

std::u16string DecodeText(std::string_view bytes, TTextEncoding* found) {
    // Detection order: the UTF-16 little-endian mark is tested first, then the big-endian mark,
    // then the UTF-8 mark, and each is removed before decoding. Without a mark, valid UTF-8 counts
    // as teUtf8; any other bytes are read in the system's ANSI code page as teAnsi.
    TTextEncoding encoding = teUtf8;
    std::u16string text;
    if (bytes.starts_with(kUtf16LEBom)) {
        encoding = teUtf16LE;
        text = DecodeUtf16(bytes.substr(2), false);
    } else if (bytes.starts_with(kUtf16BEBom)) {
        encoding = teUtf16BE;
        text = DecodeUtf16(bytes.substr(2), true);
    } else if (bytes.starts_with(kUtf8Bom)) {
        encoding = teUtf8Bom;
        text = Utf8ToUtf16(bytes.substr(3));
    } else if (IsValidUtf8(bytes)) {
        text = Utf8ToUtf16(bytes);
    } else {
        encoding = teAnsi;
        text = SystemAnsiToUnicode(bytes);
    }
    if (found != nullptr)
        *found = encoding;
    return text;
}

// teUtf8 writes no mark; teUtf8Bom and the two UTF-16 encodings put their mark before the text, so
// DecodeText can identify them again. A value outside the enum returns an empty string.
std::string EncodeText(std::u16string_view text, TTextEncoding encoding) {
    std::string bytes;
    switch (encoding) {
    case teAnsi:
        return SystemUnicodeToAnsi(text);
    case teUtf8:
        return Utf16ToUtf8(text);
    case teUtf8Bom:
        return std::string(kUtf8Bom) + Utf16ToUtf8(text);
    case teUtf16LE:
        bytes = kUtf16LEBom;
        PutUtf16(bytes, text, false);
        return bytes;
    case teUtf16BE:
        bytes = kUtf16BEBom;
        PutUtf16(bytes, text, true);
        return bytes;
    }
    return bytes;
}

// ---------------------------------------------------------------- TStringList

TStringList::TStringList() = default;

// Clear runs here so that each remaining non-null object reaches the deleter.
TStringList::~TStringList() {
    TStringList::Clear();
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError("list index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::CheckUnsorted(const char* operation) const {
    if (sorted_)
        throw EStringListError(std::string(operation) + " is not allowed on a sorted list");
}

void TStringList::FreeObject(void* object) const {
    // Null objects, and lists without a deleter, free nothing.
    if (object != nullptr && deleter_)
        deleter_(object);
}

const std::u16string& TStringList::Strings(int index) const {
    CheckIndex(index);
    return items_[size_t(index)].text;
}

void TStringList::SetString(int index, std::u16string s) {
    // Refused on a sorted list, since a changed string could break the order the binary search
    // depends on.
    CheckUnsorted("changing a string");
    CheckIndex(index);
    items_[size_t(index)].text = std::move(s);
}

void* TStringList::Objects(int index) const {
    CheckIndex(index);
    return items_[size_t(index)].object;
}

void TStringList::SetObject(int index, void* object) {
    CheckIndex(index);
    // The old pointer is freed only when it differs, so setting the same object again does not
    // destroy it.
    void* old = std::exchange(items_[size_t(index)].object, object);
    if (old != object)
        FreeObject(old);
}

int64_t TStringList::Integers(int index) const {
    CheckIndex(index);
    return items_[size_t(index)].integer;
}

void TStringList::SetInteger(int index, int64_t value) {
    CheckIndex(index);
    items_[size_t(index)].integer = value;
}

int TStringList::Add(std::u16string s) {
    return AddItem(TItem{std::move(s)});
}

int TStringList::AddObject(std::u16string s, void* object) {
    return AddItem(TItem{std::move(s), object});
}

int TStringList::AddInteger(std::u16string s, int64_t value) {
    return AddItem(TItem{std::move(s), nullptr, value});
}

int TStringList::AddItem(TItem item) {
    // An unsorted list appends. A sorted list inserts at the position Find reports, which keeps
    // the order; duplicates follow the duplicates_ rule.
    if (!sorted_) {
        items_.push_back(std::move(item));
        return Count() - 1;
    }
    int index = 0;
    if (Find(item.text, index)) {
        switch (duplicates_) {
        // dupIgnore returns the index of the existing entry and adds nothing.
        case dupIgnore:
            return index;
        case dupError:
            throw EStringListError("the string list does not allow duplicates");
        // E.g. adding b to a, b, b, c: Find gives 1, the loop moves on to 3, and the new b lands
        // after the two existing ones.
        case dupAccept:
            // After the equal ones, so that they stay in the order added.
            while (index < Count() && CompareStrings(items_[size_t(index)].text, item.text) == 0)
                ++index;
            break;
        }
    }
    InsertItem(index, std::move(item));
    return index;
}

void TStringList::Insert(int index, std::u16string s) {
    InsertObject(index, std::move(s), nullptr);
}

void TStringList::InsertObject(int index, std::u16string s, void* object) {
    CheckUnsorted("Insert");
    // index may equal Count to append; inserting by index is refused on a sorted list.
    if (index < 0 || index > Count())
        throw EStringListError("list index out of bounds (" + std::to_string(index) + ")");
    InsertItem(index, TItem{std::move(s), object});
}

void TStringList::InsertItem(int index, TItem item) {
    items_.insert(items_.begin() + index, std::move(item));
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    void* object = items_[size_t(index)].object;
    // The entry is erased before its object is freed.
    items_.erase(items_.begin() + index);
    FreeObject(object);
}

void TStringList::Clear() {
    // The entries are moved out and items_ emptied before any object is freed, so a deleter sees
    // an empty list; clear() gives the moved-from vector a known empty state.
    std::vector<TItem> items = std::move(items_);
    items_.clear();
    for (TItem& item : items)
        FreeObject(item.object);
}

// ---------------------------------------------------------------- searching

int TStringList::CompareStrings(std::u16string_view a, std::u16string_view b) const {
    // Without the locale, comparison is ordinal or case-folded. With it, a collator for the user's
    // current LCID and case setting is fetched and cached, and fetched again when either changes.
    // If none is obtained, the comparison falls back to the non-locale rule.
    if (!use_locale_)
        return case_sensitive_ ? OrdinalCompare(a, b) : CompareFolded(a, b);
    const uint32_t lcid = UserLCID();
    if (collator_ == nullptr || collator_lcid_ != lcid ||
        collator_case_sensitive_ != case_sensitive_) {
        collator_ = CachedCollator(lcid, case_sensitive_ ? 0 : NORM_IGNORECASE, true);
        collator_lcid_ = lcid;
        collator_case_sensitive_ = case_sensitive_;
    }
    if (collator_ == nullptr)
        return case_sensitive_ ? OrdinalCompare(a, b) : CompareFolded(a, b);
    return Collate(collator_, a, b);
}

bool TStringList::Find(std::u16string_view s, int& index) const {
    // On an unsorted list this is a linear IndexOf, and a miss reports Count as the index.
    if (!sorted_) {
        index = IndexOf(s);
        if (index >= 0)
            return true;
        index = Count();
        return false;
    }
    // partition_point finds the first entry not less than s, which is the insertion point that
    // keeps the order. It counts as a match only if that entry compares equal; e.g. in a, c, e,
    // looking for d gives index 2 and false.
    const auto first = std::partition_point(items_.begin(), items_.end(), [&](const TItem& item) {
        return CompareStrings(item.text, s) < 0;
    });
    index = int(first - items_.begin());
    return first != items_.end() && CompareStrings(first->text, s) == 0;
}

int TStringList::IndexOf(std::u16string_view s) const {
    // A sorted list is searched by binary search; an unsorted one compares each entry in turn and
    // returns the first match.
    if (sorted_) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    for (size_t i = 0; i < items_.size(); ++i)
        if (CompareStrings(items_[i].text, s) == 0)
            return int(i);
    return -1;
}

int TStringList::IndexOfObject(const void* object) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].object == object)
            return int(i);
    return -1;
}

// ---------------------------------------------------------------- order

void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(items_[size_t(index1)], items_[size_t(index2)]);
    // Reordering by hand leaves the list unsorted, since the binary search can no longer rely on
    // the order.
    sorted_ = false;
}

void TStringList::Move(int from, int to) {
    CheckIndex(from);
    CheckIndex(to);
    if (from == to)
        return;
    // to must be an existing index; after the erase the entry is inserted there, so moving 0 to 2
    // in A, B, C gives B, C, A.
    TItem item = std::move(items_[size_t(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
    sorted_ = false;
}

void TStringList::Sort() {
    // stable_sort keeps equal strings in their existing order. sorted_ is not changed here.
    std::stable_sort(items_.begin(), items_.end(), [&](const TItem& a, const TItem& b) {
        return CompareStrings(a.text, b.text) < 0;
    });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    // The comparison reads the entries by index, so sort a permutation and
    // move the entries only when it is complete.
    std::vector<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<TItem> sorted;
    sorted.reserve(items_.size());
    for (int i : order)
        sorted.push_back(std::move(items_[size_t(i)]));
    items_ = std::move(sorted);
    // The new order follows compare rather than CompareStrings, so the list is marked unsorted.
    sorted_ = false;
}

void TStringList::SetSorted(bool sorted) {
    // Turning sorting on sorts first; turning it off keeps the current order.
    if (sorted && !sorted_)
        Sort();
    sorted_ = sorted;
}

void TStringList::ComparisonChanged() {
    // Re-sorts under the new comparison, which Find's binary search needs.
    if (sorted_)
        Sort();
}

void TStringList::SetCaseSensitive(bool case_sensitive) {
    if (case_sensitive == case_sensitive_)
        return;
    case_sensitive_ = case_sensitive;
    ComparisonChanged();
}

void TStringList::SetUseLocale(bool use_locale) {
    if (use_locale == use_locale_)
        return;
    use_locale_ = use_locale;
    ComparisonChanged();
}

// ---------------------------------------------------------------- text

std::u16string TStringList::Text() const {
    // Each string, the last included, is followed by line_break_. The length is summed first so
    // that the text is allocated once.
    size_t length = 0;
    for (const TItem& item : items_)
        length += item.text.size() + line_break_.size();
    std::u16string text;
    text.reserve(length);
    for (const TItem& item : items_) {
        text += item.text;
        text += line_break_;
    }
    return text;
}

void TStringList::SetTextStr(std::u16string_view text) {
    Clear();
    // A custom separator splits exactly on it, and a trailing separator adds no empty line. With |
    // as separator, a|b| gives a and b, and a||b gives a, an empty line and b.
    if (line_break_ != u"\r\n" && !line_break_.empty()) {
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = std::min(text.find(line_break_, start), text.size());
            Add(std::u16string(text.substr(start, end - start)));
            start = end + line_break_.size();
        }
        return;
    }
    // With CRLF or an empty separator, lines end at CR, LF, CR followed by LF, or a NUL character;
    // a NUL ends its line and is skipped. E.g. a CR LF b LF gives a and b, and a CR CR gives a and
    // an empty line.
    size_t p = 0;
    while (p < text.size()) {
        const size_t start = p;
        while (p < text.size() && text[p] != u'\r' && text[p] != u'\n' && text[p] != u'\0')
            ++p;
        Add(std::u16string(text.substr(start, p - start)));
        if (p < text.size() && text[p] == u'\0') {
            ++p;
            continue;
        }
        if (p < text.size() && text[p] == u'\r')
            ++p;
        if (p < text.size() && text[p] == u'\n')
            ++p;
    }
}

void TStringList::LoadFromFile(const std::filesystem::path& file_name) {
    TFileStream file(file_name, fmOpenRead);
    LoadFromStream(file);
}

void TStringList::LoadFromStream(TStream& stream) {
    // Reads only from the current position to the end, unlike TMemoryStream::LoadFromStream, which
    // rewinds; a position past the end reads nothing.
    const int64_t size = std::max<int64_t>(0, stream.Size() - stream.Position());
    std::string bytes(static_cast<size_t>(size), '\0');
    stream.ReadBuffer(bytes.data(), size);
    TTextEncoding found = teUtf8;
    const std::u16string text = DecodeText(bytes, &found);
    // The encoding found is kept so that SaveToFile and SaveToStream without an encoding write the
    // same form back.
    encoding_ = found;
    SetTextStr(text);
}

void TStringList::SaveToFile(const std::filesystem::path& file_name) const {
    SaveToFile(file_name, encoding_);
}

void TStringList::SaveToFile(const std::filesystem::path& file_name, TTextEncoding encoding) const {
    // Commit follows only a complete write; if an exception comes first, the target is untouched
    // and the temporary file is removed.
    TAtomicFileStream file(file_name);
    SaveToStream(file, encoding);
    file.Commit();
}

void TStringList::SaveToStream(TStream& stream) const {
    SaveToStream(stream, encoding_);
}

void TStringList::SaveToStream(TStream& stream, TTextEncoding encoding) const {
    // The whole text is built and encoded in memory, then written in one WriteBuffer, which throws
    // on a short write.
    stream.WriteBuffer(EncodeText(Text(), encoding));
}

} // namespace qm7::platform
