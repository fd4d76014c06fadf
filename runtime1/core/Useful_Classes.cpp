/*
 * Holds the list entries, comparisons and typed lists of the run time, with their stream formats.
 * Holders read and write fields in a set order as little-endian 32-bit words and counted UTF-16
 * strings, reporting failure as false. While a number list's sorted flag is set, Find
 * binary-searches and its last probe tells AddOne where a missing value goes; unordered inserts
 * clear the flag. Tuple sorts pass their keys to a plain comparison function through a
 * thread-local slot. String lists own objects attached to entries, and the file list stores each
 * folder once, finding full names through a lazily rebuilt map.
 */
#include "runtime1/core/Useful_Classes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "platform/codepage.h"
#include "platform/coding.h"
#include "platform/collation.h"
#include "platform/localeinfo.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "runtime1/core/myKpSmall.h"

namespace qm7 {

// The length limit ReadAString uses by default and WriteAString checks, compared with a string's
// size in UTF-16 code units; a negative value makes WriteAString refuse every non-empty string.
int32_t global_string_safety_limit = 5000;
// Passed as the sort setting to the collator cache by every collation-based comparison below.
uint32_t my_default_sort = 0;

namespace {

using platform::TObject;

// ---- little-endian fields that report, not throw ----

using platform::BytesLeft;
using platform::PutU32;
using platform::TryReadF32;
using platform::TryReadI32;
using platform::TryReadI64;
using platform::TryReadU32;

// The values are serialised into one buffer and handed to a single write call, whose result is
// returned.
bool WriteU32s(TStream& Stream, std::initializer_list<uint32_t> values) {
    std::string bytes;
    for (uint32_t v : values)
        PutU32(bytes, v);
    return platform::TryWriteBytes(Stream, bytes);
}

// Counted strings inside entries: a string that cannot be read makes the
// entry fail.
bool ReadStringField(TStream& Stream, std::u16string& s) {
    // Only platform::EStreamError becomes false; other exceptions pass to the caller. The
    // assignment happens only after ReadAString returns, so s keeps its old value when the read
    // throws.
    try {
        s = ReadAString(Stream);
        return true;
    } catch (const platform::EStreamError&) {
        return false;
    }
}

// Three-way result of -1, 0 or 1 from two comparisons. When neither a > b nor a < b holds, as with
// a NaN operand, it gives 0, which is why the floating-point comparisons test for NaN first.
template <class T> int Sign3(T a, T b) {
    return (a > b) - (a < b);
}

// Wrapping 32-bit addition, as the stored counts have always behaved.
int32_t AddWrapping(int32_t a, int32_t b) {
    // The sum is formed on unsigned values, where overflow is defined, then cast back: 2147483647
    // + 1 gives -2147483648 instead of undefined behaviour.
    return int32_t(uint32_t(a) + uint32_t(b));
}

// A number of a list line: the run-time library's form, with white space
// around it.
std::optional<int32_t> TryReadInteger(std::u16string_view text) {
    // A failed parse yields nullopt rather than 0, so callers can tell a written 0 from no number
    // at all.
    int32_t value = 0;
    if (!platform::TryParseInt32(platform::Trim(text), value))
        return std::nullopt;
    return value;
}

// Binary search over count entries sorted ascending by key; key_cmp(i)
// compares entry i with the value sought. Each probe yields and is kept in
// *probe when asked.
template <class KeyCmp> int BinarySearch(int count, KeyCmp key_cmp, int* probe) {
    // high starts at count - 1, so an empty list skips the loop and returns -1 without touching
    // *probe.
    int low = 0, high = count - 1;
    while (low <= high) {
        // Written as low + (high - low) / 2 so the sum of two large indices cannot overflow int.
        const int middle = low + (high - low) / 2;
        MyYieldProcess();
        if (probe != nullptr)
            *probe = middle;
        // A negative result means entry middle is below the value sought, so the search moves
        // right; a positive one moves left. When the loop ends unmatched, *probe holds the last
        // entry examined, which sits next to where the value belongs.
        const int c = key_cmp(middle);
        if (c == 0)
            return middle;
        if (c < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// Used when a list is not marked sorted; it returns the first match in stored order and keeps no
// probe, so a caller's nearest keeps whatever was set before.
template <class KeyCmp> int LinearSearch(int count, KeyCmp key_cmp) {
    for (int i = 0; i < count; ++i) {
        MyYieldProcess();
        if (key_cmp(i) == 0)
            return i;
    }
    return -1;
}

// Where a value not found goes in a sorted list: beside the last probe.
int InsertionPoint(int count, int nearest, bool nearest_not_above) {
    // No probe, as for an empty list, puts the value at the end.
    if (nearest < 0 || nearest >= count)
        return count;
    // After the probe when its value is not above the one sought, otherwise in its place. With
    // entries 10, 20, 30 and 25 sought, the last probe is index 2 (30), so 25 goes to index 2;
    // with 35 sought the last probe is again index 2, and 30 <= 35 sends it to index 3.
    return nearest_not_above ? nearest + 1 : nearest;
}

} // namespace

// ---- counted strings ----

std::u16string ReadAString(TStream& Stream) {
    // global_string_safety_limit is read afresh at each call.
    return ReadAString(Stream, global_string_safety_limit);
}

std::u16string ReadAString(TStream& Stream, int32_t limit) {
    return platform::ReadCountedUtf16(Stream, limit, "ReadAString");
}

bool WriteAString(TStream& Stream, std::u16string_view s) {
    // Strings longer than the limit are refused before anything is written, so the stream never
    // gets a count without its text. Clamping at 0 keeps a negative limit from turning into a huge
    // size_t.
    if (s.size() > size_t(std::max(global_string_safety_limit, 0)))
        return false;
    std::string bytes;
    // The counted form is built in memory and written in one call, as WriteU32s does.
    platform::PutCountedUtf16(bytes, s);
    return platform::TryWriteBytes(Stream, bytes);
}

// ---- holders ----

bool TLongIntHolder::ReadFromStream(TStream& Stream) {
    return TryReadI32(Stream, data);
}
bool TLongIntHolder::SaveToStream(TStream& Stream) {
    // A negative value is written as its two's-complement bit pattern through the uint32_t cast:
    // -1 is stored as the bytes FF FF FF FF.
    return WriteU32s(Stream, {uint32_t(data)});
}

bool TCardinalHolder::ReadFromStream(TStream& Stream) {
    return TryReadU32(Stream, data);
}
bool TCardinalHolder::SaveToStream(TStream& Stream) {
    return WriteU32s(Stream, {data});
}

bool TSingleHolder::ReadFromStream(TStream& Stream) {
    return TryReadF32(Stream, data);
}
bool TSingleHolder::SaveToStream(TStream& Stream) {
    // The float's bit pattern is written as it is through std::bit_cast, not converted to an
    // integer value.
    return WriteU32s(Stream, {std::bit_cast<uint32_t>(data)});
}

bool TInt64Holder::ReadFromStream(TStream& Stream) {
    return TryReadI64(Stream, data);
}
bool TInt64Holder::SaveToStream(TStream& Stream) {
    const auto v = uint64_t(data);
    // Two 32-bit words, low word first, which gives the little-endian layout of the whole 64-bit
    // value: 0x0000000100000002 is written as 2 then 1.
    return WriteU32s(Stream, {uint32_t(v), uint32_t(v >> 32)});
}

bool TCardinalAndFreqHolder::ReadFromStream(TStream& Stream) {
    // Fields are read in the order SaveToStream writes them; && stops at the first failed read, so
    // earlier fields may already be replaced when false comes back.
    return TryReadU32(Stream, data.c) && TryReadI32(Stream, data.f);
}
bool TCardinalAndFreqHolder::SaveToStream(TStream& Stream) {
    return WriteU32s(Stream, {data.c, uint32_t(data.f)});
}

bool TIntegerAndSingleHolder::ReadFromStream(TStream& Stream) {
    return TryReadI32(Stream, data.int_) && TryReadF32(Stream, data.s);
}
bool TIntegerAndSingleHolder::SaveToStream(TStream& Stream) {
    return WriteU32s(Stream, {uint32_t(data.int_), std::bit_cast<uint32_t>(data.s)});
}

bool TIntegerAnd3CardinalsHolder::ReadFromStream(TStream& Stream) {
    // freq comes before the three cardinals on the stream, the same order SaveToStream uses.
    return TryReadI32(Stream, data.freq) && TryReadU32(Stream, data.value.card1) &&
           TryReadU32(Stream, data.value.card2) && TryReadU32(Stream, data.value.card3);
}
bool TIntegerAnd3CardinalsHolder::SaveToStream(TStream& Stream) {
    return WriteU32s(Stream,
                     {uint32_t(data.freq), data.value.card1, data.value.card2, data.value.card3});
}

bool TStringTrueColumnAndColourHolder::ReadFromStream(TStream& Stream) {
    // The two integers precede the counted string; a string that fails to read makes the entry
    // fail after both integers were already replaced.
    return TryReadI32(Stream, data.true_column_number) &&
           TryReadI32(Stream, data.background_colour) && ReadStringField(Stream, data.s);
}
bool TStringTrueColumnAndColourHolder::SaveToStream(TStream& Stream) {
    // The integers are written before WriteAString checks the length, so a string over the limit
    // leaves the two integers on the stream and returns false.
    return WriteU32s(Stream,
                     {uint32_t(data.true_column_number), uint32_t(data.background_colour)}) &&
           WriteAString(Stream, data.s);
}

bool T2StringsAnd2IntegersHolder::ReadFromStream(TStream& Stream) {
    // Stream order is int1, int2, s1, s2, matching SaveToStream.
    return TryReadI32(Stream, data.int1) && TryReadI32(Stream, data.int2) &&
           ReadStringField(Stream, data.s1) && ReadStringField(Stream, data.s2);
}
bool T2StringsAnd2IntegersHolder::SaveToStream(TStream& Stream) {
    return WriteU32s(Stream, {uint32_t(data.int1), uint32_t(data.int2)}) &&
           WriteAString(Stream, data.s1) && WriteAString(Stream, data.s2);
}

// ---- comparisons ----

int CompareLongints(int32_t a, int32_t b) {
    return Sign3(a, b);
}
int CompareCardinals(uint32_t a, uint32_t b) {
    return Sign3(a, b);
}
int CompareInt64s(int64_t a, int64_t b) {
    return Sign3(a, b);
}
int CompareSingles(float a, float b) {
    // A NaN orders above every number and two NaNs compare equal: CompareSingles(NaN, 1) is 1 and
    // CompareSingles(NaN, NaN) is 0, which gives sorting a consistent order.
    const bool nan_a = std::isnan(a), nan_b = std::isnan(b);
    if (nan_a || nan_b)
        return int(nan_a) - int(nan_b);
    return Sign3(a, b);
}
int Compare16BitWords(uint16_t a, uint16_t b) {
    return Sign3(a, b);
}
int CompareChars(char16_t a, char16_t b) {
    return Sign3(a, b);
}
int CompareBytes(uint8_t a, uint8_t b) {
    return Sign3(a, b);
}
int Compare2Strings(std::u16string_view a, std::u16string_view b) {
    // Ordinal comparison of UTF-16 code units, clamped to -1, 0 or 1 because compare may return
    // any value of the right sign.
    const int c = a.compare(b);
    return (c > 0) - (c < 0);
}

namespace {
int CompareDoubles(double a, double b) {
    // Same NaN rule as CompareSingles, on doubles; in this file only the date comparisons call it.
    const bool nan_a = std::isnan(a), nan_b = std::isnan(b);
    if (nan_a || nan_b)
        return int(nan_a) - int(nan_b);
    return Sign3(a, b);
}
} // namespace

int CompareDates(double a, double b) {
    // Negated, so the larger date value orders first and a sort with it puts the newest date at
    // the start.
    return -CompareDoubles(a, b);
}
int CompareJulianDates(double a, double b) {
    // Same newest-first order as CompareDates.
    return -CompareDoubles(a, b);
}
int Compare2CardinalsCard1(const Tdouble_cardinal_rec& a, const Tdouble_cardinal_rec& b) {
    return Sign3(a.card1, b.card1);
}
int Compare2CardinalsCard2(const Tdouble_cardinal_rec& a, const Tdouble_cardinal_rec& b) {
    return Sign3(a.card2, b.card2);
}
int CompareIntAnd3CardinalsCard1(const TIntegerAnd3CardinalsRec& a,
                                 const TIntegerAnd3CardinalsRec& b) {
    return Sign3(a.value.card1, b.value.card1);
}
int CompareIntAnd3CardinalsCard2(const TIntegerAnd3CardinalsRec& a,
                                 const TIntegerAnd3CardinalsRec& b) {
    return Sign3(a.value.card2, b.value.card2);
}
int CompareIntAnd3CardinalsCard3(const TIntegerAnd3CardinalsRec& a,
                                 const TIntegerAnd3CardinalsRec& b) {
    return Sign3(a.value.card3, b.value.card3);
}
int CompareIntAnd3CardinalsFreq(const TIntegerAnd3CardinalsRec& a,
                                const TIntegerAnd3CardinalsRec& b) {
    // The counts are compared as unsigned 32-bit values: -1 becomes 4294967295 and so orders after
    // 5.
    return Sign3(uint32_t(a.freq), uint32_t(b.freq));
}
int CompareIntAnd2CardinalsCard1(const TIntegerAnd2CardinalsRec& a,
                                 const TIntegerAnd2CardinalsRec& b) {
    return Sign3(a.value.card1, b.value.card1);
}
int CompareIntAnd2CardinalsCard2(const TIntegerAnd2CardinalsRec& a,
                                 const TIntegerAnd2CardinalsRec& b) {
    return Sign3(a.value.card2, b.value.card2);
}
int CompareIntAnd2CardinalsFreq(const TIntegerAnd2CardinalsRec& a,
                                const TIntegerAnd2CardinalsRec& b) {
    return Sign3(a.freq, b.freq);
}

int CrudeStringComparison(std::u16string_view a, std::u16string_view b) {
    // Code units are compared one by one, positions past the end of the shorter string counting as
    // 0. The result is the raw difference, not clamped: "ab" against "abc" gives 0 - 'c' = -99.
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = i < a.size() ? a[i] : 0;
        const int cb = i < b.size() ? b[i] : 0;
        if (ca != cb)
            return ca - cb;
    }
    return 0;
}

namespace {

int CollatorCompare(uint32_t locale, std::u16string_view a, std::u16string_view b) {
    // Neutral and default locale identifiers are replaced by the user's locale before the collator
    // lookup, so all three collate alike.
    if (locale == platform::LOCALE_NEUTRAL || locale == platform::LOCALE_USER_DEFAULT ||
        locale == platform::LOCALE_SYSTEM_DEFAULT)
        locale = platform::UserLCID();
    const UCollator* collator = platform::CachedCollator(locale, my_default_sort, false);
    // -2 is returned when the cache gives no collator.
    return collator == nullptr ? -2 : platform::Collate(collator, a, b);
}

std::u16string_view ViewOf(const char16_t* p) {
    // A null pointer is read as the empty string instead of being passed to the string_view
    // constructor.
    return p == nullptr ? std::u16string_view() : std::u16string_view(p);
}

} // namespace

int ComparePWidechar(uint32_t locale, const char16_t* a, const char16_t* b) {
    return CollatorCompare(locale, ViewOf(a), ViewOf(b));
}

int ComparePAnsichar(uint32_t locale, const char* a, const char* b) {
    // Null pointers become empty strings, and both texts are converted from the system ANSI code
    // page before collation.
    const std::u16string wa = platform::SystemAnsiToUnicode(a == nullptr ? "" : a);
    const std::u16string wb = platform::SystemAnsiToUnicode(b == nullptr ? "" : b);
    return CollatorCompare(locale, wa, wb);
}

int LCIDStringComparison(std::u16string_view a, std::u16string_view b, uint32_t locale) {
    // An empty string orders before any non-empty one and two empty strings are equal, decided
    // without a collator: "" against "a" gives 0 - 1 = -1.
    if (a.empty() || b.empty())
        return int(!a.empty()) - int(!b.empty());
    // Only the text before a NUL takes part, as with the pointer form.
    const std::u16string_view ta = a.substr(0, a.find(u'\0'));
    // find gives npos when there is no NUL, and substr(0, npos) then keeps the whole string.
    const std::u16string_view tb = b.substr(0, b.find(u'\0'));
    return CollatorCompare(locale, ta, tb);
}

// ---- entry comparisons ----

int32_t SortLongints(const void* a, const void* b) {
    // These entry comparisons receive the stored holders as void pointers and compare one data
    // field; each suits only a list whose entries are that holder type.
    return CompareLongints(static_cast<const TLongIntHolder*>(a)->data,
                           static_cast<const TLongIntHolder*>(b)->data);
}
int32_t SortCardinals(const void* a, const void* b) {
    return CompareCardinals(static_cast<const TCardinalHolder*>(a)->data,
                            static_cast<const TCardinalHolder*>(b)->data);
}
int32_t SortInt64s(const void* a, const void* b) {
    return CompareInt64s(static_cast<const TInt64Holder*>(a)->data,
                         static_cast<const TInt64Holder*>(b)->data);
}
int32_t SortSingles(const void* a, const void* b) {
    // Orders TIntegerAndSingleHolder entries by their float s alone; the integer plays no part.
    return CompareSingles(static_cast<const TIntegerAndSingleHolder*>(a)->data.s,
                          static_cast<const TIntegerAndSingleHolder*>(b)->data.s);
}
int32_t SortIntegerAnd3CardinalsFreq(const void* a, const void* b) {
    return CompareIntAnd3CardinalsFreq(static_cast<const TIntegerAnd3CardinalsHolder*>(a)->data,
                                       static_cast<const TIntegerAnd3CardinalsHolder*>(b)->data);
}

namespace {
int32_t SortCardinalAndFreqOnC(const void* a, const void* b) {
    return CompareCardinals(static_cast<const TCardinalAndFreqHolder*>(a)->data.c,
                            static_cast<const TCardinalAndFreqHolder*>(b)->data.c);
}
int32_t SortCardinalAndFreqOnF(const void* a, const void* b) {
    return CompareLongints(static_cast<const TCardinalAndFreqHolder*>(a)->data.f,
                           static_cast<const TCardinalAndFreqHolder*>(b)->data.f);
}
int32_t SortCardinalAndFreqOnFDescending(const void* a, const void* b) {
    // Negated so the highest frequency comes first.
    return -SortCardinalAndFreqOnF(a, b);
}
int32_t SortWordFreqOnF(const void* a, const void* b) {
    return CompareLongints(static_cast<const TWordFreqAndSourceNumHolder*>(a)->data.f,
                           static_cast<const TWordFreqAndSourceNumHolder*>(b)->data.f);
}
} // namespace

// ---- exchanges ----

void ExchangeTwoDoubleCardinalRecs(Tdouble_cardinal_rec& a, Tdouble_cardinal_rec& b) {
    // Whole records are swapped, so every field moves together.
    std::swap(a, b);
}
void ExchangeTwoDoubleLongintRecs(T2_longint_rec& a, T2_longint_rec& b) {
    std::swap(a, b);
}
void ExchangeTwoSmallAndLongRecs(TSmall_and_long_rec& a, TSmall_and_long_rec& b) {
    std::swap(a, b);
}
void ExchangeTwoPointerAnd2CardinalsRecs(TPointerAnd2CardinalsRec& a, TPointerAnd2CardinalsRec& b) {
    std::swap(a, b);
}
void ExchangeTwoIndexAndPointerRecs(TIndexAndPointerRec& a, TIndexAndPointerRec& b) {
    std::swap(a, b);
}

// Returns n cumulative boundaries dividing total into n near-equal parts: entry i is (i + 1) *
// total / n rounded to the nearest integer, ties to even. For n = 3 and total = 10 the result is
// 3, 7, 10, and the last entry always equals total. n of zero or less gives an empty vector.
std::vector<int64_t> ComputedByteDivisions(int32_t n, int64_t total) {
    std::vector<int64_t> result;
    if (n <= 0)
        return result;
    result.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        // A 128-bit product keeps (i + 1) * total exact even when total is near the int64 limit.
        const __int128 numerator = __int128(i + 1) * total;
        __int128 q = numerator / n, r = numerator % n;
        // C++ division truncates toward zero, leaving a negative remainder for a negative
        // numerator; stepping q down and r up by n turns it into floor division: -10 / 3 becomes q
        // = -4, r = 2, which then rounds to -3.
        if (r < 0) { // floor division
            q -= 1;
            r += n;
        }
        // Round half to even: a remainder above n / 2 rounds up, exactly half only when q is odd.
        // For n = 4 and total = 2, index 0 gives 2/4 with q = 0 even, so it stays 0; index 2 gives
        // 6/4 with q = 1 odd, so it becomes 2.
        if (2 * r > n || (2 * r == n && (q & 1) != 0))
            q += 1;
        result.push_back(int64_t(q));
    }
    return result;
}

// ---- TQMLongintList ----

namespace {
// The static_cast relies on the entries being H, the object class each list gives its base
// constructor; a null from Items stays null.
template <class H> H* HolderAt(const TUsefulBaseList& list, int index) {
    return static_cast<H*>(list.Items(index));
}
} // namespace

TQMLongintList::TQMLongintList()
    : TUsefulBaseListSorts(TUsefulBaseListObjectClass::Of<TLongIntHolder>()) {}

TCompareFunct TQMLongintList::KeyCompare() const {
    return &SortLongints;
}

int32_t TQMLongintList::GetAValue(int index) const {
    const auto* h = HolderAt<TLongIntHolder>(*this, index);
    // -1 when no holder is found at index.
    return h ? h->data : -1;
}

int TQMLongintList::Find(int32_t x) {
    // nearest is reset first, so after a linear search it stays -1 and no stale probe from an
    // earlier call is used.
    nearest = -1;
    const auto cmp = [&](int i) { return CompareLongints(GetAValue(i), x); };
    // The binary search is valid only while sorted is true; the linear path returns the first
    // match in stored order.
    return sorted ? BinarySearch(Count(), cmp, &nearest) : LinearSearch(Count(), cmp);
}

int TQMLongintList::IndexOf(int32_t x) {
    return Find(x);
}

int TQMLongintList::AddOne(int32_t x) {
    auto entry = std::make_unique<TLongIntHolder>(x);
    // Unsorted lists simply append. A sorted list puts the value at an equal value's index, ahead
    // of it, or beside the last probe, so the order is kept.
    if (!sorted)
        return AddEntry(std::move(entry));
    int at = Find(x);
    if (at < 0)
        at = InsertionPoint(Count(), nearest, nearest >= 0 && GetAValue(nearest) <= x);
    InsertEntry(at, std::move(entry));
    return at;
}

bool TQMLongintList::InsertOne(int where, int32_t x) {
    // where may equal Count() to append; any other position outside the list is refused with
    // false.
    if (where < 0 || where > Count())
        return false;
    InsertEntry(where, std::make_unique<TLongIntHolder>(x));
    // An insert at a chosen position can break the order, so the list stops claiming to be sorted
    // and later Finds go linear.
    sorted = false;
    return true;
}

int TQMLongintList::FindAndFree(int32_t x) {
    // Removes only the match Find returns and gives back its former index, or -1 when absent.
    const int index = Find(x);
    if (index >= 0)
        Delete(index);
    return index;
}

int TQMLongintList::ComparedValues(int index1, int index2) const {
    // -1 is also what an unassigned index gives.
    if (!IndexAssignedOK(index1) || !IndexAssignedOK(index2))
        return -1;
    return CompareLongints(GetAValue(index1), GetAValue(index2));
}

void TQMLongintList::SortAscendingDefault() {
    Sort(&SortLongints);
}

// ---- TQMActiveLongintList ----

int TQMActiveLongintList::AddOneAndSetCountCurrent(int32_t x) {
    // The current item becomes the last index, Count() - 1, while the returned index is where
    // AddOne put the value; in a sorted list these can differ.
    const int index = AddOne(x);
    fcurrentItem = Count() - 1;
    return index;
}

int32_t TQMActiveLongintList::CurrentItemValue() const {
    // -1 when the current item index is not assigned.
    return IndexAssignedOK(fcurrentItem) ? GetAValue(fcurrentItem) : -1;
}

void TQMActiveLongintList::Clear() {
    TQMLongintList::Clear();
    // With no entries left, the current item is reset to none.
    fcurrentItem = -1;
}

int TQMActiveLongintList::FindAndFree(int32_t x) {
    const int index = TQMLongintList::FindAndFree(x);
    if (index < 0)
        return index;
    // A removal before the current item shifts it down one so it still names the same value. When
    // the current item itself was removed, the one before it becomes current; removing index 0
    // wraps to the new last entry, which is -1 if the list is now empty.
    if (index < fcurrentItem)
        --fcurrentItem; // the same value, one place nearer the start
    else if (index == fcurrentItem)
        fcurrentItem = fcurrentItem <= 0 ? Count() - 1 : fcurrentItem - 1;
    return index;
}

// ---- TCardinalList ----

TCardinalList::TCardinalList()
    : TUsefulBaseListSorts(TUsefulBaseListObjectClass::Of<TCardinalHolder>()) {}

TCompareFunct TCardinalList::KeyCompare() const {
    return &SortCardinals;
}

uint32_t TCardinalList::GetAValue(int index) const {
    const auto* h = HolderAt<TCardinalHolder>(*this, index);
    // 0 when no holder is found at index.
    return h ? h->data : 0;
}

int TCardinalList::AddOne(uint32_t x) {
    // Values are appended, never placed in order, so the flag is cleared even when it was set.
    sorted = false;
    return AddEntry(std::make_unique<TCardinalHolder>(x));
}

bool TCardinalList::InsertOne(int where, uint32_t x) {
    if (where < 0 || where > Count())
        return false;
    InsertEntry(where, std::make_unique<TCardinalHolder>(x));
    sorted = false;
    return true;
}

int TCardinalList::Find(uint32_t x) {
    const auto cmp = [&](int i) { return CompareCardinals(GetAValue(i), x); };
    // No probe is kept because this list never inserts in order.
    return sorted ? BinarySearch(Count(), cmp, nullptr) : LinearSearch(Count(), cmp);
}

int TCardinalList::IndexOf(uint32_t x) {
    return Find(x);
}

int TCardinalList::ComparedValues(int index1, int index2) const {
    if (!IndexAssignedOK(index1) || !IndexAssignedOK(index2))
        return -1;
    return CompareCardinals(GetAValue(index1), GetAValue(index2));
}

void TCardinalList::SortAscendingDefault() {
    Sort(&SortCardinals);
}

// ---- TQMInt64List ----

TQMInt64List::TQMInt64List()
    : TUsefulBaseListSorts(TUsefulBaseListObjectClass::Of<TInt64Holder>()) {}

TCompareFunct TQMInt64List::KeyCompare() const {
    return &SortInt64s;
}

int64_t TQMInt64List::GetAValue(int index) const {
    const auto* h = HolderAt<TInt64Holder>(*this, index);
    return h ? h->data : -1;
}

int TQMInt64List::FindInSorted(int64_t x) {
    nearest = -1;
    const auto cmp = [&](int i) { return CompareInt64s(GetAValue(i), x); };
    return sorted ? BinarySearch(Count(), cmp, &nearest) : LinearSearch(Count(), cmp);
}

int TQMInt64List::IndexOf(int64_t x) {
    return FindInSorted(x);
}

int TQMInt64List::AddOne(int64_t x) {
    // Same ordered insertion as TQMLongintList::AddOne, on 64-bit values.
    auto entry = std::make_unique<TInt64Holder>(x);
    if (!sorted)
        return AddEntry(std::move(entry));
    int at = FindInSorted(x);
    if (at < 0)
        at = InsertionPoint(Count(), nearest, nearest >= 0 && GetAValue(nearest) <= x);
    InsertEntry(at, std::move(entry));
    return at;
}

int TQMInt64List::ComparedValues(int index1, int index2) const {
    if (!IndexAssignedOK(index1) || !IndexAssignedOK(index2))
        return -1;
    return CompareInt64s(GetAValue(index1), GetAValue(index2));
}

void TQMInt64List::SortAscendingDefault() {
    Sort(&SortInt64s);
}

// ---- TCardinalAndFreqList ----

TCardinalAndFreqList::TCardinalAndFreqList()
    : TUsefulBaseListSorts(TUsefulBaseListObjectClass::Of<TCardinalAndFreqHolder>()) {}

TCompareFunct TCardinalAndFreqList::KeyCompare() const {
    // The search key is c, so KeyCompare orders by c, not by frequency.
    return &SortCardinalAndFreqOnC;
}

TCardinalAndFreq TCardinalAndFreqList::GetACardAndFreq(int index) const {
    const auto* h = HolderAt<TCardinalAndFreqHolder>(*this, index);
    // An empty record comes back when no holder is at index.
    return h ? h->data : TCardinalAndFreq{};
}

bool TCardinalAndFreqList::SetACardAndFreq(int index, const TCardinalAndFreq& rec) {
    auto* h = HolderAt<TCardinalAndFreqHolder>(*this, index);
    if (h == nullptr)
        return false;
    // Only a change of the key c can break the order; a new frequency leaves the flag as it was.
    if (h->data.c != rec.c)
        sorted = false;
    h->data = rec;
    return true;
}

int TCardinalAndFreqList::Find(uint32_t c) {
    // nearest starts at the last index; a sorted search overwrites it with each probe, and for an
    // empty list it is -1, which makes the insertion point 0.
    nearest = Count() - 1;
    const auto cmp = [&](int i) { return CompareCardinals(GetACardAndFreq(i).c, c); };
    return sorted ? BinarySearch(Count(), cmp, &nearest) : LinearSearch(Count(), cmp);
}

int TCardinalAndFreqList::IndexOf(uint32_t c) {
    return Find(c);
}

int TCardinalAndFreqList::AddOneOrIncFreq(const TCardinalAndFreq& rec) {
    // An existing c gets its frequency raised by one, wrapping, whatever rec.f holds; a new c is
    // stored with rec.f as given.
    const int found = Find(rec.c);
    if (found >= 0) {
        auto* h = HolderAt<TCardinalAndFreqHolder>(*this, found);
        h->data.f = AddWrapping(h->data.f, 1);
        return found;
    }
    auto entry = std::make_unique<TCardinalAndFreqHolder>(rec);
    if (!sorted)
        return AddEntry(std::move(entry));
    const int at =
        InsertionPoint(Count(), nearest, nearest >= 0 && GetACardAndFreq(nearest).c <= rec.c);
    InsertEntry(at, std::move(entry));
    return at;
}

void TCardinalAndFreqList::SortOnCardinals() {
    Sort(&SortCardinalAndFreqOnC);
}

void TCardinalAndFreqList::SortOnFrequencies(bool descending) {
    // descending chooses the negated comparison, putting the highest frequency first.
    Sort(descending ? &SortCardinalAndFreqOnFDescending : &SortCardinalAndFreqOnF);
}

// ---- TIntegerAndSingleList ----

TIntegerAndSingleList::TIntegerAndSingleList()
    : TUsefulBaseListSorts(TUsefulBaseListObjectClass::Of<TIntegerAndSingleHolder>()) {}

TCompareFunct TIntegerAndSingleList::KeyCompare() const {
    return &SortSingles;
}

int TIntegerAndSingleList::AddOne(const TIntegerAndSingleRec& rec) {
    sorted = false;
    return AddEntry(std::make_unique<TIntegerAndSingleHolder>(rec));
}

TIntegerAndSingleRec TIntegerAndSingleList::GetOne(int index) const {
    const auto* h = HolderAt<TIntegerAndSingleHolder>(*this, index);
    return h ? h->data : TIntegerAndSingleRec{};
}

int TIntegerAndSingleList::Find(float s) {
    // Searches on s with the NaN-aware comparison, so a NaN sought matches a stored NaN.
    const auto cmp = [&](int i) { return CompareSingles(GetOne(i).s, s); };
    return sorted ? BinarySearch(Count(), cmp, nullptr) : LinearSearch(Count(), cmp);
}

void TIntegerAndSingleList::SortAscendingDefault() {
    Sort(&SortSingles);
}

// ---- TWordFreqAndSourceNumList ----

TWordFreqAndSourceNumList::TWordFreqAndSourceNumList()
    : TUsefulBaseListSorts(TUsefulBaseListObjectClass::Of<TWordFreqAndSourceNumHolder>()) {}

int TWordFreqAndSourceNumList::AddOne(const TWordFreqAndSourceNum& rec) {
    sorted = false;
    return AddEntry(std::make_unique<TWordFreqAndSourceNumHolder>(rec));
}

TWordFreqAndSourceNum TWordFreqAndSourceNumList::GetOne(int index) const {
    const auto* h = HolderAt<TWordFreqAndSourceNumHolder>(*this, index);
    return h ? h->data : TWordFreqAndSourceNum{};
}

TWordFreqAndSourceNum TWordFreqAndSourceNumList::GetNext() {
    // Returns the entry at this_ and then advances; this_ stops at INT32_MAX so the increment
    // cannot overflow, and a read past the end gives the empty record when no holder comes back.
    TWordFreqAndSourceNum rec = GetOne(this_);
    if (this_ < INT32_MAX)
        ++this_;
    return rec;
}

int32_t TWordFreqAndSourceNumList::HighestFrequency() const {
    // The first entry seeds the maximum, so a list of only negative frequencies reports the
    // largest of them; an empty list gives 0.
    int32_t highest = 0;
    for (int i = 0; i < Count(); ++i)
        highest = i == 0 ? GetOne(i).f : std::max(highest, GetOne(i).f);
    return highest;
}

void TWordFreqAndSourceNumList::SortOnFreqs() {
    Sort(&SortWordFreqOnF);
}

void TWordFreqAndSourceNumList::Clear() {
    TUsefulBaseListSorts::Clear();
    // The read position for GetNext goes back to the start with the entries gone.
    this_ = 0;
}

// ---- tuple lists ----

namespace {

// Maps a field number to its member; a number outside the record gives null, which FieldValue
// reads as 0.
int32_t* FieldOf(T2_longint_rec& r, int k) {
    switch (k) {
    case 0:
        return &r.long0;
    case 1:
        return &r.long1;
    default:
        return nullptr;
    }
}
int32_t* FieldOf(T3_longint_rec& r, int k) {
    switch (k) {
    case 0:
        return &r.long0;
    case 1:
        return &r.long1;
    case 2:
        return &r.long2;
    default:
        return nullptr;
    }
}
int32_t* FieldOf(T4_longint_rec& r, int k) {
    switch (k) {
    case 0:
        return &r.long0;
    case 1:
        return &r.long1;
    case 2:
        return &r.long2;
    case 3:
        return &r.long3;
    default:
        return nullptr;
    }
}
// The record is taken by value because FieldOf needs a non-const reference.
template <class Rec> int32_t FieldValue(Rec r, int k) {
    const int32_t* p = FieldOf(r, k);
    return p ? *p : 0;
}

// Field count per record type; the primary template's 0 makes every field number invalid for a
// type not listed.
template <class Rec> constexpr int kFieldsOf = 0;
template <> constexpr int kFieldsOf<T2_longint_rec> = 2;
template <> constexpr int kFieldsOf<T3_longint_rec> = 3;
template <> constexpr int kFieldsOf<T4_longint_rec> = 4;

// The tuple lists share their work through these, on holders H of records
// Rec.
template <class H> struct TTuple {
    using Rec = decltype(H::data);
    static constexpr int kFields = kFieldsOf<Rec>;

    static Rec Get(const TUsefulBaseList& list, int index) {
        const H* h = HolderAt<H>(list, index);
        if (h)
            return h->data;
        // A missing holder yields a record whose numbered fields are all -1.
        Rec none;
        for (int k = 0; k < kFields; ++k)
            *FieldOf(none, k) = -1;
        return none;
    }
    static bool Set(TUsefulBaseList& list, int index, const Rec& rec) {
        H* h = HolderAt<H>(list, index);
        if (h == nullptr)
            return false;
        h->data = rec;
        return true;
    }
    static void AddTo(TUsefulBaseList& list, int index, int32_t amount, int field) {
        H* h = HolderAt<H>(list, index);
        // Out-of-range fields and missing holders are ignored; the addition wraps, so 2147483647
        // plus 1 becomes -2147483648.
        if (h == nullptr || field < 0 || field >= kFields)
            return;
        int32_t* f = FieldOf(h->data, field);
        *f = AddWrapping(*f, amount);
    }
    static int LongIndexOf(const TUsefulBaseList& list, int32_t value, int field) {
        if (field < 0 || field >= kFields)
            return -1;
        // A linear scan returning the first entry whose chosen field equals value; the list's
        // order plays no part.
        for (int i = 0; i < list.Count(); ++i)
            if (HolderAt<H>(list, i) && FieldValue(Get(list, i), field) == value)
                return i;
        return -1;
    }
};

} // namespace

namespace {

// Remove repeats, keeping the first occurrence of each field.
std::vector<int> WithoutRepeats(std::initializer_list<int> fields) {
    // Keeping first occurrences means {f1, f1} sorts by f1 alone and {f0, f1, f0} by f0 then f1.
    std::vector<int> keys;
    for (int f : fields)
        if (std::find(keys.begin(), keys.end(), f) == keys.end())
            keys.push_back(f);
    return keys;
}

// One invalid field makes the whole sort a no-op rather than skipping that field.
template <class H> bool KeysValid(const std::vector<int>& keys) {
    for (int k : keys)
        if (k < 0 || k >= TTuple<H>::kFields)
            return false;
    return true;
}

} // namespace

// The comparison used by the tuple sorts; the keys are passed through this
// thread-local slot because TCompareFunct is a plain function.
namespace {
// Set only during a SortTuples call; each thread has its own slot, so tuple sorts on different
// threads do not see each other's keys.
thread_local const std::vector<int>* tuple_sort_keys = nullptr;

template <class H> int32_t CompareTuples(const void* a, const void* b) {
    const auto& ra = static_cast<const H*>(a)->data;
    const auto& rb = static_cast<const H*>(b)->data;
    // Fields are compared in key order and the first that differs decides; equal in every key
    // gives 0.
    for (int k : *tuple_sort_keys) {
        const int c = CompareLongints(FieldValue(ra, k), FieldValue(rb, k));
        if (c != 0)
            return c;
    }
    return 0;
}

// Runs Sort of the list with the tuple comparison over keys; the list is not
// searched by a key, so it does not count as sorted afterwards.
template <class H, class L> void SortTuples(L& list, const std::vector<int>& keys) {
    // An empty or invalid key list leaves the order unchanged.
    if (keys.empty() || !KeysValid<H>(keys))
        return;
    // The previous slot value is saved and put back on both normal return and exception, so nested
    // tuple sorts on one thread each get their outer keys back.
    const std::vector<int>* saved = tuple_sort_keys;
    tuple_sort_keys = &keys;
    try {
        list.Sort(&CompareTuples<H>);
    } catch (...) {
        tuple_sort_keys = saved;
        throw;
    }
    tuple_sort_keys = saved;
}

} // namespace

T2LongintList::T2LongintList()
    : TUsefulBaseListSorts(TUsefulBaseListObjectClass::Of<T2LongIntHolder>()) {}

int T2LongintList::AddOne(const T2_longint_rec& rec) {
    sorted = false;
    return AddEntry(std::make_unique<T2LongIntHolder>(rec));
}
T2_longint_rec T2LongintList::GetADouble(int index) const {
    return TTuple<T2LongIntHolder>::Get(*this, index);
}
bool T2LongintList::SetADouble(int index, const T2_longint_rec& rec) {
    return TTuple<T2LongIntHolder>::Set(*this, index, rec);
}
void T2LongintList::AddToOneFreq(int index, int32_t amount, T2LongintSort field) {
    TTuple<T2LongIntHolder>::AddTo(*this, index, amount, field);
}
void T2LongintList::IncOne(int index, T2LongintSort field) {
    AddToOneFreq(index, 1, field);
}
int T2LongintList::LongIndexOf(int32_t value, T2LongintSort field) const {
    return TTuple<T2LongIntHolder>::LongIndexOf(*this, value, field);
}
void T2LongintList::SortDefault(T2LongintSort field) {
    // {field} becomes a one-key vector; a field outside the record makes the call do nothing.
    SortTuples<T2LongIntHolder>(*this, {field});
}
void T2LongintList::DoubleSort(T2LongintSort first, T2LongintSort second) {
    SortTuples<T2LongIntHolder>(*this, WithoutRepeats({first, second}));
}
int64_t T2LongintList::TotalOf(T2LongintSort field) const {
    // Only fields up to t2_long1 are summed; others give 0.
    if (field > t2_long1)
        return 0;
    // Summed in 64 bits, so many 32-bit values do not wrap: two entries of 2147483647 total
    // 4294967294.
    int64_t total = 0;
    for (int i = 0; i < Count(); ++i)
        if (IndexAssignedOK(i))
            total += FieldValue(GetADouble(i), field);
    return total;
}

T3LongintList::T3LongintList()
    : TUsefulBaseListSorts(TUsefulBaseListObjectClass::Of<T3LongIntHolder>()) {}

int T3LongintList::AddOne(const T3_longint_rec& rec) {
    sorted = false;
    return AddEntry(std::make_unique<T3LongIntHolder>(rec));
}
T3_longint_rec T3LongintList::GetATriple(int index) const {
    return TTuple<T3LongIntHolder>::Get(*this, index);
}
bool T3LongintList::SetATriple(int index, const T3_longint_rec& rec) {
    return TTuple<T3LongIntHolder>::Set(*this, index, rec);
}
void T3LongintList::AddToOneFreq(int index, int32_t amount, T3LongintSort field) {
    TTuple<T3LongIntHolder>::AddTo(*this, index, amount, field);
}
void T3LongintList::IncOne(int index, T3LongintSort field) {
    AddToOneFreq(index, 1, field);
}
int T3LongintList::LongIndexOf(int32_t value, T3LongintSort field) const {
    return TTuple<T3LongIntHolder>::LongIndexOf(*this, value, field);
}
void T3LongintList::SortDefault(T3LongintSort field) {
    SortTuples<T3LongIntHolder>(*this, {field});
}
void T3LongintList::DoubleSort(T3LongintSort first, T3LongintSort second) {
    SortTuples<T3LongIntHolder>(*this, WithoutRepeats({first, second}));
}
void T3LongintList::TripleSort(T3LongintSort first, T3LongintSort second, T3LongintSort third) {
    // With first equal to second no sort happens at all, even when third differs.
    if (first == second)
        return; // this list has always left its order alone here
    SortTuples<T3LongIntHolder>(*this, WithoutRepeats({first, second, third}));
}

T4LongintList::T4LongintList()
    : TUsefulBaseListSorts(TUsefulBaseListObjectClass::Of<T4LongIntHolder>()) {}

int T4LongintList::AddOne(const T4_longint_rec& rec) {
    sorted = false;
    return AddEntry(std::make_unique<T4LongIntHolder>(rec));
}
T4_longint_rec T4LongintList::GetAQuad(int index) const {
    return TTuple<T4LongIntHolder>::Get(*this, index);
}
bool T4LongintList::SetAQuad(int index, const T4_longint_rec& rec) {
    return TTuple<T4LongIntHolder>::Set(*this, index, rec);
}
void T4LongintList::AddToOneFreq(int index, int32_t amount, T4LongintSort field) {
    TTuple<T4LongIntHolder>::AddTo(*this, index, amount, field);
}
void T4LongintList::IncOne(int index, T4LongintSort field) {
    AddToOneFreq(index, 1, field);
}
int T4LongintList::LongIndexOf(int32_t value, T4LongintSort field) const {
    return TTuple<T4LongIntHolder>::LongIndexOf(*this, value, field);
}
void T4LongintList::SortDefault(T4LongintSort field) {
    SortTuples<T4LongIntHolder>(*this, {field});
}
void T4LongintList::DoubleSort(T4LongintSort first, T4LongintSort second) {
    SortTuples<T4LongIntHolder>(*this, WithoutRepeats({first, second}));
}
void T4LongintList::TripleSort(T4LongintSort first, T4LongintSort second, T4LongintSort third) {
    // Unlike T3LongintList, equal first and second keys are just dropped as repeats and the sort
    // still runs.
    SortTuples<T4LongIntHolder>(*this, WithoutRepeats({first, second, third}));
}

// ---- lists without a sorted flag ----

TIntegerAnd3CardinalsList::TIntegerAnd3CardinalsList()
    : TUsefulBaseList(TUsefulBaseListObjectClass::Of<TIntegerAnd3CardinalsHolder>()) {}

int TIntegerAnd3CardinalsList::AddOne(const TIntegerAnd3CardinalsRec& rec) {
    // These lists have no sorted flag; entries are appended in call order.
    return AddEntry(std::make_unique<TIntegerAnd3CardinalsHolder>(rec));
}
bool TIntegerAnd3CardinalsList::GetAValue(int index, TIntegerAnd3CardinalsRec& rec) const {
    const auto* h = HolderAt<TIntegerAnd3CardinalsHolder>(*this, index);
    // rec is written only when a holder exists and is left untouched on false.
    if (h == nullptr)
        return false;
    rec = h->data;
    return true;
}
bool TIntegerAnd3CardinalsList::SetAFreq(int index, int32_t value) {
    auto* h = HolderAt<TIntegerAnd3CardinalsHolder>(*this, index);
    if (h == nullptr)
        return false;
    h->data.freq = value;
    return true;
}
void TIntegerAnd3CardinalsList::SortAscendingDefault() {
    // Orders by freq compared as unsigned values, through the base list's SortEntries.
    SortEntries(&SortIntegerAnd3CardinalsFreq);
}

TDoublePointerList::TDoublePointerList()
    : TUsefulBaseList(TUsefulBaseListObjectClass::Of<TDoublePointerHolder>()) {}

int TDoublePointerList::AddOne(const T2_Pointer& rec) {
    return AddEntry(std::make_unique<TDoublePointerHolder>(rec));
}
bool TDoublePointerList::GetADoublePointer(int index, T2_Pointer& rec) const {
    const auto* h = HolderAt<TDoublePointerHolder>(*this, index);
    if (h == nullptr)
        return false;
    rec = h->data;
    return true;
}
bool TDoublePointerList::SetADoublePointer(int index, const T2_Pointer& rec) {
    auto* h = HolderAt<TDoublePointerHolder>(*this, index);
    if (h == nullptr)
        return false;
    h->data = rec;
    return true;
}

TStringColumnAndColourList::TStringColumnAndColourList()
    : TUsefulBaseList(TUsefulBaseListObjectClass::Of<TStringTrueColumnAndColourHolder>()) {}

int TStringColumnAndColourList::AddOne(const TStringTrueColumnAndColourRec& rec) {
    return AddEntry(std::make_unique<TStringTrueColumnAndColourHolder>(rec));
}
std::u16string TStringColumnAndColourList::GetAString(int index) const {
    const auto* h = HolderAt<TStringTrueColumnAndColourHolder>(*this, index);
    return h ? h->data.s : std::u16string();
}
int32_t TStringColumnAndColourList::GetATrueColumn(int index) const {
    const auto* h = HolderAt<TStringTrueColumnAndColourHolder>(*this, index);
    // -1 when no holder is found, as with the colour getter.
    return h ? h->data.true_column_number : -1;
}
int32_t TStringColumnAndColourList::GetABackgroundColour(int index) const {
    const auto* h = HolderAt<TStringTrueColumnAndColourHolder>(*this, index);
    return h ? h->data.background_colour : -1;
}
TStringTrueColumnAndColourRec
TStringColumnAndColourList::GetAStringColumnAndColour(int index) const {
    const auto* h = HolderAt<TStringTrueColumnAndColourHolder>(*this, index);
    return h ? h->data : TStringTrueColumnAndColourRec{};
}
bool TStringColumnAndColourList::SetAString(int index, const std::u16string& s) {
    auto* h = HolderAt<TStringTrueColumnAndColourHolder>(*this, index);
    if (h == nullptr)
        return false;
    h->data.s = s;
    return true;
}
bool TStringColumnAndColourList::SetATrueColumn(int index, int32_t column) {
    auto* h = HolderAt<TStringTrueColumnAndColourHolder>(*this, index);
    if (h == nullptr)
        return false;
    h->data.true_column_number = column;
    return true;
}
bool TStringColumnAndColourList::SetABackgroundColour(int index, int32_t colour) {
    auto* h = HolderAt<TStringTrueColumnAndColourHolder>(*this, index);
    if (h == nullptr)
        return false;
    h->data.background_colour = colour;
    return true;
}
bool TStringColumnAndColourList::SetAStringColumnAndColour(
    int index, const TStringTrueColumnAndColourRec& rec) {
    auto* h = HolderAt<TStringTrueColumnAndColourHolder>(*this, index);
    if (h == nullptr)
        return false;
    h->data = rec;
    return true;
}
int TStringColumnAndColourList::IndexOfTrueColumn(int32_t column) const {
    // Linear search skipping unassigned indices; the first entry with that column wins.
    for (int i = 0; i < Count(); ++i)
        if (IndexAssignedOK(i) && GetATrueColumn(i) == column)
            return i;
    return -1;
}

T2StringsAnd2IntegersList::T2StringsAnd2IntegersList()
    : TUsefulBaseList(TUsefulBaseListObjectClass::Of<T2StringsAnd2IntegersHolder>()) {}

int T2StringsAnd2IntegersList::AddOne(const T2StringsAnd2IntegersRec& rec) {
    return AddEntry(std::make_unique<T2StringsAnd2IntegersHolder>(rec));
}
T2StringsAnd2IntegersRec T2StringsAnd2IntegersList::GetTwoStringsAndInt(int index) const {
    const auto* h = HolderAt<T2StringsAnd2IntegersHolder>(*this, index);
    return h ? h->data : T2StringsAnd2IntegersRec{};
}

// ---- TSmallintList ----

TSmallintList::TSmallintList() {
    OwnObjects<TSmallIntHolder>();
}

int TSmallintList::AddOne(int16_t value) {
    auto holder = std::make_unique<TSmallIntHolder>(value);
    // The unique_ptr keeps ownership until Add has returned, so an exception from Add frees the
    // holder; release then leaves it to the list.
    const int index = Add(holder.get());
    holder.release();
    return index;
}

int16_t TSmallintList::GetOne(int index) const {
    // Out-of-range indices and missing holders read as 0.
    if (index < 0 || index >= Count())
        return 0;
    const auto* h = static_cast<const TSmallIntHolder*>(Items(index));
    return h ? h->int_ : 0;
}

void TSmallintList::Clear() {
    TList::Clear();
}

bool TSmallintList::ReadFromStream(int32_t n, TStream& Stream) {
    if (n < 0)
        return false;
    // When the remaining byte count is known (not negative), n two-byte values must fit: n = 100
    // needs 200 bytes, and a shorter stream is refused before any value is read.
    const int64_t left = BytesLeft(Stream);
    if (left >= 0 && int64_t(n) * 2 > left)
        return false;
    try {
        // Values are appended to those already in the list, and any read before a failure stay
        // there.
        for (int32_t i = 0; i < n; ++i) {
            MyYieldProcess();
            uint16_t v = 0;
            if (!platform::TryReadU16(Stream, v))
                return false;
            // The 16-bit pattern is reinterpreted as signed: 0xFFFF becomes -1.
            AddOne(int16_t(v));
        }
    } catch (const std::exception&) {
        // Any std::exception from reading or adding ends the load with false.
        return false;
    }
    return true;
}

bool TSmallintList::SaveToStream(TStream& Stream) {
    try {
        for (int i = 0; i < Count(); ++i) {
            MyYieldProcess();
            // Each value goes out in its own write, so a failure stops after the values already
            // written.
            std::string bytes;
            platform::PutU16(bytes, uint16_t(GetOne(i)));
            if (!platform::TryWriteBytes(Stream, bytes))
                return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// ---- search-word markers ----

TMySearchFlags FlagsFromSW(std::u16string& sw) {
    // Starts bounded on both sides; markers only remove bounds or add case sensitivity or
    // avoidance. " *cat* " gives "cat" with neither bound, "==Cat==" gives "Cat" with
    // myCaseIsSensitive, and "~cat" gives "cat" with mySW_To_Avoid.
    TMySearchFlags flags{myLeftBounded, myRightBounded};
    // Spaces and tabs around an alternative (split at " / ") do not hide its
    // markers.
    const size_t first = sw.find_first_not_of(u" \t");
    // An all-blank string has no first non-blank, so it is erased entirely.
    sw.erase(0, first == std::u16string::npos ? sw.size() : first);
    // On an empty string find_last_not_of gives npos, and npos + 1 wraps to 0, so erase(0) does
    // nothing.
    sw.erase(sw.find_last_not_of(u" \t") + 1);
    if (sw.empty())
        return flags;
    // Only one leading marker is honoured: "~*cat" keeps its '*' as text at the front.
    switch (sw.front()) {
    case u'*':
        sw.erase(0, 1);
        flags.Exclude(myLeftBounded);
        break;
    case u'=':
        // Two pairs that do not overlap: "==" alone is not marked.
        if (sw.size() >= 4 && sw.starts_with(u"==") && sw.ends_with(u"==")) {
            sw = sw.substr(2, sw.size() - 4);
            flags.Include(myCaseIsSensitive);
        }
        break;
    case u'~':
        sw.erase(0, 1);
        flags.Include(mySW_To_Avoid);
        break;
    default:
        break;
    }
    // The trailing '*' is checked after the leading marker, so "==cat*==" yields "cat" both
    // case-sensitive and right-unbounded, and "~cat*" yields "cat" avoided and right-unbounded.
    if (!sw.empty() && sw.back() == u'*') {
        sw.pop_back();
        flags.Exclude(myRightBounded);
    }
    return flags;
}

std::u16string SWStringPlusFlags(std::u16string_view sw, TMySearchFlags flags) {
    // Writes only the bound and case markers; mySW_To_Avoid gets no '~' here. The "==" pair wraps
    // the stars, so "cat" unbounded on the right and case-sensitive becomes "==cat*==", which
    // FlagsFromSW reads back with the same flags.
    std::u16string s;
    if (!flags.Contains(myLeftBounded))
        s += u'*';
    s += sw;
    if (!flags.Contains(myRightBounded))
        s += u'*';
    if (flags.Contains(myCaseIsSensitive))
        s = u"==" + s + u"==";
    return s;
}

TSimpleSearchSettings DefaultSimpleSearchSettings() {
    return {1000, 200};
}

std::u16string KeyOfKeyPlusValue(std::u16string_view s) {
    // The text before the first '=', trimmed: "cat = 5" gives "cat"; with no '=' the key is empty.
    const size_t eq = s.find(u'=');
    return eq == std::u16string_view::npos ? std::u16string() : platform::Trim(s.substr(0, eq));
}

int32_t ValueOfKeyPlusValue(std::u16string_view s) {
    const size_t eq = s.find(u'=');
    if (eq == std::u16string_view::npos)
        return 0;
    // The number after the first '=', white space trimmed; no '=' or unparsable text gives 0: "cat
    // = 5" gives 5 and "cat=x" gives 0.
    return TryReadInteger(s.substr(eq + 1)).value_or(0);
}

int StringListCompareDescFreq(const platform::TStringList& list, int index1, int index2) {
    // Arguments are swapped so higher Integers come first; equal counts fall back to ordinal
    // string order.
    const int c = Sign3(list.Integers(index2), list.Integers(index1));
    return c != 0 ? c : Compare2Strings(list.Strings(index1), list.Strings(index2));
}

// ---- string lists ----

namespace {

void OwnTObjects(platform::TStringList& list) {
    // The deleter casts each attached pointer to TObject before deleting it, so every attached
    // object must be a TObject.
    list.SetOwnsObjects([](void* p) { delete static_cast<TObject*>(p); });
}

// Attaches obj to a new entry for S; an object the list did not store (an
// ignored duplicate) is freed here.
template <class T>
int AddAttached(platform::TStringList& list, std::u16string S, std::unique_ptr<T> obj) {
    TObject* raw = obj.get();
    const int index = list.AddObject(std::move(S), raw);
    // Ownership passes to the list only when the entry at the returned index holds this very
    // object; otherwise the unique_ptr frees it on return.
    if (index >= 0 && list.Objects(index) == raw)
        obj.release();
    return index;
}

template <class T> T* AttachedAs(const platform::TStringList& list, int index) {
    if (index < 0 || index >= list.Count())
        return nullptr;
    // dynamic_cast yields null when the attached object is of another type, so entries carrying a
    // different kind read as missing.
    return dynamic_cast<T*>(static_cast<TObject*>(list.Objects(index)));
}

} // namespace

void TIndexCheckStringlist::ReverseTheSort() {
    // Swaps mirror pairs from both ends inwards: with 5 entries it swaps 0 with 4 and 1 with 3,
    // leaving 2; with 0 or 1 entries nothing happens.
    for (int i = 0; i < Count() - 1 - i; ++i)
        Exchange(i, Count() - 1 - i);
}

TStringListWithALongint::TStringListWithALongint() {
    OwnTObjects(*this);
}

int TStringListWithALongint::AddOne(std::u16string S, int32_t m) {
    return AddAttached(*this, std::move(S), std::make_unique<TLongIntHolder>(m));
}

int32_t TStringListWithALongint::GetOne(int index) const {
    const auto* h = AttachedAs<TLongIntHolder>(*this, index);
    // 0 when the entry has no TLongIntHolder attached.
    return h ? h->data : 0;
}

bool TStringListWithALongint::SetOne(int index, int32_t value) {
    auto* h = AttachedAs<TLongIntHolder>(*this, index);
    if (h == nullptr)
        return false;
    h->data = value;
    return true;
}

int32_t TStringListWithALongint::HighestFrequency() const {
    // Starts at 0, so negative values never raise it and an empty list gives 0.
    int32_t highest = 0;
    for (int i = 0; i < Count(); ++i)
        highest = std::max(highest, GetOne(i));
    return highest;
}

void TStringListWithALongint::SortOnFreq() {
    CustomSort([](const platform::TStringList& list, int a, int b) {
        const auto& self = static_cast<const TStringListWithALongint&>(list);
        // b before a gives descending order of the attached value.
        return CompareLongints(self.GetOne(b), self.GetOne(a));
    });
}

void TStringListWithALongint::SetTextStr(std::u16string_view text) {
    // Existing entries are dropped; each line of text becomes one entry.
    Clear();
    std::vector<std::u16string_view> lines;
    const std::u16string& brk = LineBreak();
    // With the CRLF break, CR, LF and CR LF each end a line, so mixed line ends split alike:
    // "a\rb\nc" gives three lines.
    if (brk == u"\r\n") {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = start;
            while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            lines.push_back(text.substr(start, end - start));
            // A CR directly followed by LF is consumed as one break.
            if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
                text[end + 1] == u'\n')
                ++end;
            // A break at the very end leaves start at the text's size, so no empty final line is
            // added.
            start = end + 1;
        }
    } else if (!brk.empty()) {
        // Any other break string is matched exactly.
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(brk, start);
            if (end == std::u16string_view::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + brk.size();
        }
    } else if (!text.empty()) {
        // With no break string the whole text is one line.
        lines.push_back(text);
    }
    for (std::u16string_view line : lines) {
        MyYieldProcess();
        const size_t tab = line.find(u'\t');
        // A line splits at its first tab only when the tab is not the first character and the rest
        // parses as an integer: "cat\t 12" gives ("cat", 12). Otherwise the whole line, tab
        // included, is stored with -1.
        if (tab != std::u16string_view::npos && tab >= 1) {
            if (const auto value = TryReadInteger(line.substr(tab + 1))) {
                AddOne(std::u16string(line.substr(0, tab)), *value);
                continue;
            }
        }
        AddOne(std::u16string(line), -1);
    }
}

TStringListWithASingle::TStringListWithASingle() {
    OwnTObjects(*this);
}

int TStringListWithASingle::AddOne(std::u16string S, float m) {
    return AddAttached(*this, std::move(S), std::make_unique<TSingleHolder>(m));
}

float TStringListWithASingle::GetOne(int index) const {
    const auto* h = AttachedAs<TSingleHolder>(*this, index);
    return h ? h->data : 0.0f;
}

bool TStringListWithASingle::SetOne(int index, float value) {
    auto* h = AttachedAs<TSingleHolder>(*this, index);
    if (h == nullptr)
        return false;
    h->data = value;
    return true;
}

void TStringListWithASingle::SortOnFreq() {
    CustomSort([](const platform::TStringList& list, int a, int b) {
        const auto& self = static_cast<const TStringListWithASingle&>(list);
        // Descending by the attached float; NaN values come first because CompareSingles ranks NaN
        // highest.
        return CompareSingles(self.GetOne(b), self.GetOne(a));
    });
}

TStringListWithIntAndSingle::TStringListWithIntAndSingle() {
    OwnTObjects(*this);
}

int TStringListWithIntAndSingle::AddOne(std::u16string S, const TIntegerAndSingleRec& m) {
    return AddAttached(*this, std::move(S), std::make_unique<TIntegerAndSingleHolder>(m));
}

TIntegerAndSingleRec TStringListWithIntAndSingle::GetOne(int index) const {
    const auto* h = AttachedAs<TIntegerAndSingleHolder>(*this, index);
    return h ? h->data : TIntegerAndSingleRec{};
}

bool TStringListWithIntAndSingle::SetOne(int index, const TIntegerAndSingleRec& value) {
    auto* h = AttachedAs<TIntegerAndSingleHolder>(*this, index);
    if (h == nullptr)
        return false;
    h->data = value;
    return true;
}

void TStringListWithIntAndSingle::SortOnInt(bool ascending) {
    CustomSort([ascending](const platform::TStringList& list, int a, int b) {
        const auto& self = static_cast<const TStringListWithIntAndSingle&>(list);
        const TIntegerAndSingleRec ra = self.GetOne(a), rb = self.GetOne(b);
        const int by_int = CompareLongints(ra.int_, rb.int_);
        const int by_s = CompareSingles(ra.s, rb.s);
        // ascending sorts the integer ascending with ties by s descending, otherwise integer
        // descending with ties by s ascending. For (1, 0.5) and (1, 0.9), ascending puts (1, 0.9)
        // first.
        return ascending ? (by_int != 0 ? by_int : -by_s) : (by_int != 0 ? -by_int : by_s);
    });
}

void TStringListWithIntAndSingle::SortOnSingle(bool ascending) {
    CustomSort([ascending](const platform::TStringList& list, int a, int b) {
        const auto& self = static_cast<const TStringListWithIntAndSingle&>(list);
        const TIntegerAndSingleRec ra = self.GetOne(a), rb = self.GetOne(b);
        const int by_s = CompareSingles(ra.s, rb.s);
        const int by_int = CompareLongints(ra.int_, rb.int_);
        // Mirror of SortOnInt with s as the main key; ties on s go by the integer in the opposite
        // direction.
        return ascending ? (by_s != 0 ? by_s : -by_int) : (by_s != 0 ? -by_s : by_int);
    });
}

void TStringListWithIntAndSingle::SortOnStrings(bool ascending) {
    // As the suite has always had it: true gives the strings descending.
    CustomSort([ascending](const platform::TStringList& list, int a, int b) {
        const auto& self = static_cast<const TStringListWithIntAndSingle&>(list);
        // Ties on the string go by s descending when ascending is true and by s ascending
        // otherwise.
        const int by_str = Compare2Strings(list.Strings(a), list.Strings(b));
        const int by_s = CompareSingles(self.GetOne(a).s, self.GetOne(b).s);
        return ascending ? (by_str != 0 ? -by_str : -by_s) : (by_str != 0 ? by_str : by_s);
    });
}

TStringListWith2LongintList::TStringListWith2LongintList() {
    OwnTObjects(*this);
}

T2LongIntHolder* TStringListWith2LongintList::PairAt(int index) const {
    return AttachedAs<T2LongIntHolder>(*this, index);
}

T2LongintList* TStringListWith2LongintList::GetList(int index) const {
    // Entries made by AddOne carry a single pair and those made by AddOrIncOne carry a list; each
    // accessor reads null for the other kind.
    return AttachedAs<T2LongintList>(*this, index);
}

int TStringListWith2LongintList::AddOne(std::u16string S, const T2_longint_rec& m) {
    return AddAttached(*this, std::move(S), std::make_unique<T2LongIntHolder>(m));
}

int TStringListWith2LongintList::AddOrIncOne(std::u16string S, const T2_longint_rec& m) {
    // IndexOf uses the string list's own matching; a new string gets an empty pair list attached.
    int index = IndexOf(S);
    if (index < 0)
        index = AddAttached(*this, std::move(S), std::make_unique<T2LongintList>());
    T2LongintList* list = GetList(index);
    // A string present with no object gets a fresh list attached; one holding a single pair is
    // left alone.
    if (list == nullptr) {
        if (Objects(index) != nullptr)
            return -1; // the string carries a single pair
        auto fresh = std::make_unique<T2LongintList>();
        list = fresh.get();
        SetObject(index, static_cast<TObject*>(fresh.release()));
    }
    // m is appended even when an equal pair is already there, and the string's index is returned.
    list->AddOne(m);
    return index;
}

T2_longint_rec TStringListWith2LongintList::GetOne(int index) const {
    const auto* h = PairAt(index);
    // Entries holding a list rather than a pair read as a zeroed record.
    return h ? h->data : T2_longint_rec{};
}

bool TStringListWith2LongintList::SetOne(int index, const T2_longint_rec& value) {
    auto* h = PairAt(index);
    if (h == nullptr)
        return false;
    h->data = value;
    return true;
}

void TStringListWith2LongintList::AddToOneFreq(int index, int32_t freq, T2LongintSort which) {
    auto* h = PairAt(index);
    if (h == nullptr)
        return;
    // Only long0 and long1 can be chosen; any other value of which changes nothing.
    if (which == t2_long0)
        h->data.long0 = AddWrapping(h->data.long0, freq);
    else if (which == t2_long1)
        h->data.long1 = AddWrapping(h->data.long1, freq);
}

void TStringListWith2LongintList::IncOne(int ind, T2LongintSort which) {
    AddToOneFreq(ind, 1, which);
}

int TStringListWith2LongintList::Repeateds(T2LongintSort which) const {
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const T2_longint_rec r = GetOne(i);
        // Counts entries whose chosen count exceeds 1; any which other than t2_long0 selects
        // long1.
        if ((which == t2_long0 ? r.long0 : r.long1) > 1)
            ++n;
    }
    return n;
}

void TStringListWith2LongintList::SortOnFreq() {
    CustomSort([](const platform::TStringList& list, int a, int b) {
        const auto& self = static_cast<const TStringListWith2LongintList&>(list);
        const T2_longint_rec ra = self.GetOne(a), rb = self.GetOne(b);
        // long0 descending (b before a), ties by long1 ascending.
        const int c = CompareLongints(rb.long0, ra.long0);
        return c != 0 ? c : CompareLongints(ra.long1, rb.long1);
    });
}

TStringListWithLongintList::TStringListWithLongintList() {
    OwnTObjects(*this);
}

// Each string keeps a set of values: m is added to its list only when absent, and the result is
// how many distinct values the string now has. Adding 7 to a string that already holds 3 and 7
// returns 2.
int TStringListWithLongintList::AddOrIncOne(std::u16string S, int32_t m) {
    int index = IndexOf(S);
    if (index < 0)
        index = AddAttached(*this, std::move(S), std::make_unique<TQMLongintList>());
    TQMLongintList* list = GetOne(index);
    if (list == nullptr) {
        auto fresh = std::make_unique<TQMLongintList>();
        list = fresh.get();
        SetObject(index, static_cast<TObject*>(fresh.release()));
    }
    if (list->IndexOf(m) < 0)
        list->AddOne(m);
    return list->Count();
}

TQMLongintList* TStringListWithLongintList::GetOne(int index) const {
    return AttachedAs<TQMLongintList>(*this, index);
}

void TStringListWithFreqPointers::SortOnFreq() {
    // Higher attached integer first, ties in ordinal string order.
    CustomSort(&StringListCompareDescFreq);
}

TMySimpleSearchRecHolderStringlist::TMySimpleSearchRecHolderStringlist() {
    OwnTObjects(*this);
}

TMySimpleSearchRecHolder* TMySimpleSearchRecHolderStringlist::Holder(int index) const {
    return AttachedAs<TMySimpleSearchRecHolder>(*this, index);
}

std::u16string TMySimpleSearchRecHolderStringlist::Get(int index) const {
    const auto* h = Holder(index);
    // The short name comes from the holder, which can differ from the entry's own string after
    // SetFullFilename.
    return h ? h->data.ShortName : std::u16string();
}

int32_t TMySimpleSearchRecHolderStringlist::GetAFolderNumber(int index) const {
    const auto* h = Holder(index);
    // 0 when no holder is attached.
    return h ? h->data.folder_number : 0;
}

TMySimpleSearchRec TMySimpleSearchRecHolderStringlist::GetASimpleSearchRec(int index) const {
    const auto* h = Holder(index);
    return h ? h->data : TMySimpleSearchRec{};
}

// ---- TMySaveStringList ----

TMySaveStringList::TMySaveStringList(bool saving_objects_as_integer)
    : save_Objects_too(saving_objects_as_integer) {}

// Layout is a 32-bit count, then per entry the integer as 32 bits when save_Objects_too is set,
// followed by the counted string. A failed write throws EWriteError, leaving the stream partly
// written.
void TMySaveStringList::SaveToStream(TStream& Stream) const {
    if (!WriteU32s(Stream, {uint32_t(Count())}))
        throw platform::EWriteError("stream write error: string list count");
    for (int i = 0; i < Count(); ++i) {
        MyYieldProcess();
        // Integers(i) goes through uint64_t to uint32_t, keeping its low 32 bits: -1 is stored as
        // 0xFFFFFFFF.
        if (save_Objects_too && !WriteU32s(Stream, {uint32_t(uint64_t(Integers(i)))}))
            throw platform::EWriteError("stream write error: string list entry");
        if (!WriteAString(Stream, Strings(i)))
            throw platform::EWriteError("stream write error: string too long or not written");
    }
}

void TMySaveStringList::SaveToFile(const std::filesystem::path& file_name) const {
    platform::TAtomicFileStream stream(file_name);
    SaveToStream(stream);
    // Commit is reached only if SaveToStream returned without throwing.
    stream.Commit();
}

void TMySaveStringList::LoadFromStream(TStream& Stream) {
    int32_t count = 0;
    if (!TryReadI32(Stream, count) || count < 0)
        throw platform::EReadError("stream read error: string list count");
    // per_entry is the smallest entry size the code allows: 4 bytes, or 8 with the integer. With
    // integers, a count of 1000 needs at least 8000 bytes left when the stream's remaining size is
    // known, else nothing is read.
    const int64_t per_entry = save_Objects_too ? 8 : 4;
    const int64_t left = BytesLeft(Stream);
    if (left >= 0 && int64_t(count) * per_entry > left)
        throw platform::EReadError("stream read error: string list count beyond the stream");
    // Every entry is read before any is added, so that a failed read leaves
    // the list as it was.
    std::vector<std::pair<std::u16string, int32_t>> entries;
    for (int32_t i = 0; i < count; ++i) {
        MyYieldProcess();
        int32_t value = 0;
        if (save_Objects_too && !TryReadI32(Stream, value))
            throw platform::EReadError("stream read error: string list entry");
        // Each string is read with the global safety limit.
        entries.emplace_back(ReadAString(Stream), value);
    }
    // Entries are appended after those the list already holds; the list is not cleared first.
    for (auto& [s, value] : entries) {
        if (save_Objects_too)
            AddInteger(std::move(s), value);
        else
            Add(std::move(s));
    }
}

void TMySaveStringList::LoadFromFile(const std::filesystem::path& file_name) {
    platform::TFileStream stream(file_name, platform::fmOpenRead);
    LoadFromStream(stream);
}

// ---- TSimpleSearchlist ----

TSimpleSearchlist::TSimpleSearchlist(const TSimpleSearchSettings& aSettings) : Settings(aSettings) {
    OwnObjects<TSimpleSearchHolder>();
}

int TSimpleSearchlist::AddOne(const TSimpleSearch_rec& r) {
    auto holder = std::make_unique<TSimpleSearchHolder>(r);
    // As in TSmallintList::AddOne, the unique_ptr frees the holder if Add throws.
    const int index = Add(holder.get());
    holder.release();
    return index;
}

int TSimpleSearchlist::AddAll(const TSimpleSearchlist& other) {
    // The other list's settings replace this list's.
    Settings = other.Settings;
    int sum = 0;
    // Reading the count once keeps a self-append from running forever, since Count() grows with
    // each AddOne.
    const int n = other.Count(); // other may be this list
    for (int i = 0; i < n; ++i)
        sum += AddOne(other.GetAValue(i));
    return sum;
}

void TSimpleSearchlist::Clear() {
    TIndexCheckList::Clear();
}

TSimpleSearch_rec TSimpleSearchlist::GetAValue(int index) const {
    // Unassigned indices and missing holders read as an empty record.
    if (!IndexAssignedOK(index) || Items(index) == nullptr)
        return {};
    return static_cast<const TSimpleSearchHolder*>(Items(index))->data;
}

std::u16string TSimpleSearchlist::GetATypedInSW(int index) const {
    if (!IndexAssignedOK(index))
        return {};
    const TSimpleSearch_rec r = GetAValue(index);
    // Rebuilds the word as typed, its '*' and "==" markers restored from the flags.
    return SWStringPlusFlags(r.seek, r.flags);
}

std::u16string TSimpleSearchlist::AsText(std::u16string_view separator) const {
    std::u16string text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            text += separator;
        // Only each entry's seek text is joined; flags are not shown.
        text += GetAValue(i).seek;
    }
    return text;
}

bool TSimpleSearchlist::LoadFromFile(const std::filesystem::path& f, bool require_equals_sign) {
    // The list is cleared first, so a missing file leaves it empty and returns false.
    Clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f, ec))
        return false;
    platform::TStringList lines;
    lines.LoadFromFile(f);
    for (int l = 0; l < lines.Count(); ++l) {
        MyYieldProcess();
        const std::u16string line = platform::TrimLeft(lines.Strings(l));
        // Lines starting with ';' or "//" after leading white space are comments.
        if (line.empty() || line.starts_with(u";") || line.starts_with(u"//"))
            continue;
        // A line holds items separated by commas or by " -> ", each becoming one entry: "cat=3,
        // *dog -> mouse" gives the items "cat=3", "*dog" and "mouse".
        size_t start = 0;
        while (start <= line.size()) {
            const size_t arrow = line.find(u" -> ", start);
            const size_t comma = line.find(u',', start);
            // Whichever separator comes first ends the item; npos from a missing one loses to
            // line.size().
            const size_t end = std::min({arrow, comma, line.size()});
            const std::u16string item =
                platform::Trim(std::u16string_view(line).substr(start, end - start));
            // After the last item start moves beyond the line to end the loop; otherwise it skips
            // the separator, 4 code units for " -> " and 1 for ','. A trailing comma thus yields
            // one empty item, which is skipped.
            start = end == line.size() ? line.size() + 1 : end + (end == arrow ? 4 : 1);
            if (item.empty())
                continue;
            // With require_equals_sign only the key before '=' is the search text; otherwise the
            // whole item is, '=' and all.
            std::u16string text = require_equals_sign ? KeyOfKeyPlusValue(item) : item;
            const TMySearchFlags flags = FlagsFromSW(text);
            // Text is upper-cased unless the item carried the "==" case marker.
            if (!flags.Contains(myCaseIsSensitive))
                text = platform::AnsiUpperCase(text);
            // The count is the number after '=', raised to at least 1: "cat=3" gives 3, while
            // "cat" or "cat=0" gives 1.
            AddOne({std::move(text), std::max<int32_t>(1, ValueOfKeyPlusValue(item)), flags});
        }
    }
    return true;
}

// ---- TFolderEfficientFileStringlist ----

namespace {

constexpr char16_t kPathDelim = u'/';

// Splits at the last delimiter: the folder keeps its trailing delimiter.
std::pair<std::u16string_view, std::u16string_view> SplitFullName(std::u16string_view full) {
    // '/' is the only delimiter: "a/b/c.txt" gives ("a/b/", "c.txt") and "c.txt" gives ("",
    // "c.txt").
    const size_t slash = full.rfind(kPathDelim);
    if (slash == std::u16string_view::npos)
        return {std::u16string_view(), full};
    return {full.substr(0, slash + 1), full.substr(slash + 1)};
}

std::u16string WithTrailingDelimiter(std::u16string_view folder) {
    std::u16string f(folder);
    // An empty folder stays empty rather than becoming "/", so names without a folder share the
    // folder keyed by the empty string.
    if (!f.empty() && f.back() != kPathDelim)
        f += kPathDelim;
    return f;
}

std::u16string FileKey(int32_t folder_number, std::u16string_view name) {
    std::u16string key;
    // The folder number's low and high 16-bit halves become the first two code units, so each
    // folder and name pair has its own key: folder 70000 gives 0x1170 then 0x0001 before the name.
    key += char16_t(uint32_t(folder_number) & 0xFFFF);
    key += char16_t(uint32_t(folder_number) >> 16);
    key += name;
    return key;
}

bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return platform::CompareFolded(a, b) == 0;
}

} // namespace

TFolderEfficientFileStringlist::TFolderEfficientFileStringlist() = default;

void TFolderEfficientFileStringlist::Clear() {
    // An empty file index matches the empty list, so it is marked valid again.
    files_.Clear();
    folders_.Clear();
    folder_index_.clear();
    file_index_.clear();
    file_index_valid_ = true;
}

int TFolderEfficientFileStringlist::FolderIndex(std::u16string_view folder) const {
    // Lookups add the trailing delimiter, so "a/b" and "a/b/" name the same folder.
    const auto it = folder_index_.find(WithTrailingDelimiter(folder));
    return it == folder_index_.end() ? -1 : it->second;
}

int TFolderEfficientFileStringlist::FolderIndexOrAdd(std::u16string_view folder) {
    std::u16string key = WithTrailingDelimiter(folder);
    const auto it = folder_index_.find(key);
    if (it != folder_index_.end())
        return it->second;
    // The folder's number is its index in folders_, which file holders store as folder_number.
    const int index = folders_.Add(key);
    folder_index_.emplace(std::move(key), index);
    return index;
}

int TFolderEfficientFileStringlist::AddOne(std::u16string_view full) {
    // The folder part, possibly empty, is registered first; only the short name is kept in the
    // record.
    const auto [folder, name] = SplitFullName(full);
    TMySimpleSearchRec rec;
    rec.ShortName = std::u16string(name);
    return AddOne(FolderIndexOrAdd(folder), rec);
}

int TFolderEfficientFileStringlist::AddOne(std::u16string_view afolder,
                                           const TMySimpleSearchRec& file_info) {
    return AddOne(FolderIndexOrAdd(afolder), file_info);
}

int TFolderEfficientFileStringlist::AddOne(int32_t known_foldernum,
                                           const TMySimpleSearchRec& file_info) {
    auto holder = std::make_unique<TMySimpleSearchRecHolder>(file_info);
    // The stored record takes the given folder number over any in file_info; the number is not
    // checked against folders_.
    holder->data.folder_number = known_foldernum;
    const std::u16string key = FileKey(known_foldernum, file_info.ShortName);
    const int index = AddAttached(files_, file_info.ShortName, std::move(holder));
    // The map is kept current only while valid; once stale, EnsureFileIndex rebuilds it whole.
    // emplace keeps an existing key, so for a repeated folder and name the earlier index is found,
    // as after a rebuild.
    if (file_index_valid_)
        file_index_.emplace(key, index);
    return index;
}

void TFolderEfficientFileStringlist::Delete(int index) {
    if (!files_.IndexAssignedOK(index))
        return;
    files_.Delete(index);
    // Deleting shifts later indices down, so the map is marked stale instead of being patched.
    file_index_valid_ = false;
}

TMySimpleSearchRec TFolderEfficientFileStringlist::GetASimpleSearchRec(int index) const {
    return files_.GetASimpleSearchRec(index);
}

std::u16string TFolderEfficientFileStringlist::GetFullFilename(int index) const {
    const TMySimpleSearchRecHolder* h = files_.Holder(index);
    if (h == nullptr)
        return {};
    std::u16string full;
    const int32_t folder = h->data.folder_number;
    // A folder number outside folders_ yields the short name alone.
    if (folder >= 0 && folder < folders_.Count())
        full = WithTrailingDelimiter(folders_.Strings(folder));
    return full + h->data.ShortName;
}

std::unique_ptr<platform::TStringList> TFolderEfficientFileStringlist::GetAsStringlist() const {
    auto list = std::make_unique<platform::TStringList>();
    for (int i = 0; i < Count(); ++i)
        list->Add(GetFullFilename(i));
    return list;
}

int TFolderEfficientFileStringlist::IndexOfShortName(std::u16string_view aShortname) const {
    // Linear scan comparing case-folded short names, first match wins; the folder plays no part.
    for (int i = 0; i < Count(); ++i)
        if (SameTextIgnoringCase(files_.Get(i), aShortname))
            return i;
    return -1;
}

void TFolderEfficientFileStringlist::EnsureFileIndex() const {
    // Though const, this rebuilds the cached map, so file_index_ and file_index_valid_ are written
    // from const methods.
    if (file_index_valid_)
        return;
    file_index_.clear();
    for (int i = 0; i < Count(); ++i)
        if (const auto* h = files_.Holder(i))
            file_index_.emplace(FileKey(h->data.folder_number, h->data.ShortName), i);
    file_index_valid_ = true;
}

int TFolderEfficientFileStringlist::IndexOfFullName(std::u16string_view aFullname) const {
    const auto [folder, name] = SplitFullName(aFullname);
    // An unknown folder gives -1 before any rebuild of the map.
    const int folder_number = FolderIndex(folder);
    if (folder_number < 0)
        return -1;
    EnsureFileIndex();
    // The name is matched exactly, by code units, unlike IndexOfShortName's case-folded
    // comparison.
    const auto it = file_index_.find(FileKey(folder_number, name));
    return it == file_index_.end() ? -1 : it->second;
}

void TFolderEfficientFileStringlist::SetFullFilename(int index, std::u16string_view name) {
    if (!files_.IndexAssignedOK(index))
        return;
    // Only the entry's string in files_ changes; the holder's ShortName and folder number stay, so
    // GetFullFilename and IndexOfFullName still use the old name.
    files_.SetString(index, std::u16string(SplitFullName(name).second));
}

void TFolderEfficientFileStringlist::DoASort(TMySimpleSearchRecSort how1,
                                             TMySimpleSearchRecSort how2, bool ascending) {
    // The requested keys are recorded even when ss_none means no sort is done.
    sort_1 = how1;
    sort_2 = how2;
    if (how1 == ss_none)
        return;
    // A second key is used only when it differs from the first and is not ss_none.
    const bool second = how2 != how1 && how2 != ss_none;
    const auto by = [](TMySimpleSearchRecSort how, const TMySimpleSearchRec& a,
                       const TMySimpleSearchRec& b) {
        switch (how) {
        case ss_date:
            return CompareDates(a.DateTime, b.DateTime); // newest first
        case ss_size:
            return CompareLongints(a.Size, b.Size);
        case ss_folder:
            return CompareLongints(a.folder_number, b.folder_number);
        case ss_shortname:
            return Compare2Strings(a.ShortName, b.ShortName);
        default:
            return 0;
        }
    };
    files_.CustomSort([&](const platform::TStringList& list, int i, int j) {
        const auto& self = static_cast<const TMySimpleSearchRecHolderStringlist&>(list);
        const TMySimpleSearchRec* a = self.Holder(i) ? &self.Holder(i)->data : nullptr;
        const TMySimpleSearchRec* b = self.Holder(j) ? &self.Holder(j)->data : nullptr;
        // Entries without a holder compare after those with one and equal to each other.
        if (a == nullptr || b == nullptr)
            return int(a == nullptr) - int(b == nullptr);
        const int c = by(how1, *a, *b);
        // The second key decides only ties on the first.
        return c != 0 || !second ? c : by(how2, *a, *b);
    });
    // Descending order is the ascending result reversed whole, so ties and entries without a
    // holder come out reversed too.
    if (!ascending)
        files_.ReverseTheSort();
    // Sorting moves entries, so the file map must be rebuilt before the next full-name lookup.
    file_index_valid_ = false;
}

} // namespace qm7
