/*
 * Keeps an ordered list of owned entries that are all made by one entry class, and reads and
 * writes the list as a count followed by each entry's own stream form. Removing an entry with
 * FreeAndNilOne leaves a null slot so other indices stay put, and Pack later closes the gaps;
 * sorting and saving pack first. AnInstance points at the entry most recently read or saved and is
 * cleared whenever that entry leaves the list. A stream load runs ReadFromStream, then ReadHeader,
 * then LoadTheInstances, and ends with AfterRead. The sorting subclass adds a flag byte after the
 * count and believes it only if the loaded entries really are in key order.
 */
#include "runtime1/core/Useful_Classes_base.h"

#include <algorithm>

#include "platform/coding.h"
#include "runtime1/core/myKpSmall.h"

namespace qm7 {

// Caps the count a stream may declare when the entry class reports no minimum stream size, since
// the bytes left cannot bound the count in that case.
int32_t global_empty_entries_safety_limit = 1000000;

namespace {

using platform::BytesLeft;

// Passes the value's bits to platform::PutU32 as unsigned, so a negative value keeps its bit
// pattern; reports whether every byte was written.
bool WriteI32LE(TStream& Stream, int32_t value) {
    std::string bytes;
    platform::PutU32(bytes, uint32_t(value));
    return platform::TryWriteBytes(Stream, bytes);
}

} // namespace

// A base entry has no stream form, so reading and saving touch nothing and report success.
bool TUsefulBaseListObject::ReadFromStream(TStream&) {
    return true;
}

bool TUsefulBaseListObject::SaveToStream(TStream&) {
    return true;
}

TUsefulBaseList::TUsefulBaseList(TUsefulBaseListObjectClass AnEntriesClass)
    : fEntriesClass(AnEntriesClass) {}

TUsefulBaseList::~TUsefulBaseList() {
    fItems.clear();
}

// AnInstance points into the items, so it is dropped along with them.
void TUsefulBaseList::Clear() {
    AnInstance = nullptr;
    fItems.clear();
}

// Never reports equality, so on this class RemoveDuplicates frees nothing and only packs.
int TUsefulBaseList::ComparedValues(int, int) const {
    return -1;
}

// Leaves a null slot rather than closing the gap, so indices held elsewhere stay valid until Pack
// runs.
void TUsefulBaseList::FreeAndNilOne(int index) {
    if (!IndexAssignedOK(index))
        return;
    // Clears AnInstance before the entry is destroyed so it is never left pointing at freed
    // memory.
    if (AnInstance == fItems[size_t(index)].get())
        AnInstance = nullptr;
    fItems[size_t(index)].reset();
}

void TUsefulBaseList::Pack() {
    // Removes every null slot, so the indices of later entries shift down.
    std::erase(fItems, nullptr);
}

void TUsefulBaseList::Exchange(int index1, int index2) {
    // An index out of range makes the call do nothing, with no error.
    if (index1 < 0 || index2 < 0 || index1 >= Count() || index2 >= Count())
        return;
    std::swap(fItems[size_t(index1)], fItems[size_t(index2)]);
}

void TUsefulBaseList::Delete(int index) {
    if (index < 0 || index >= Count())
        return;
    if (AnInstance == fItems[size_t(index)].get())
        AnInstance = nullptr;
    // Unlike FreeAndNilOne, this closes the gap, so later entries move down by one.
    fItems.erase(fItems.begin() + index);
}

int TUsefulBaseList::AddEntry(std::unique_ptr<TUsefulBaseListObject> entry) {
    fItems.push_back(std::move(entry));
    // The index of the new entry, which is always last.
    return Count() - 1;
}

void TUsefulBaseList::InsertEntry(int index, std::unique_ptr<TUsefulBaseListObject> entry) {
    // An out-of-range index is brought into range: -3 inserts at the front, and Count()+5 appends.
    index = std::clamp(index, 0, Count());
    fItems.insert(fItems.begin() + index, std::move(entry));
}

void TUsefulBaseList::SortEntries(TCompareFunct Compare) {
    // Packing first means the comparator never receives a null slot; a null Compare only packs.
    Pack();
    if (Compare == nullptr)
        return;
    // A stable sort keeps entries that compare equal in their existing order.
    std::stable_sort(fItems.begin(), fItems.end(), [Compare](const auto& a, const auto& b) {
        return Compare(a.get(), b.get()) < 0;
    });
}

bool TUsefulBaseList::ReadHeader(TStream& Stream, int32_t& count) {
    return platform::TryReadI32(Stream, count);
}

bool TUsefulBaseList::SaveHeader(TStream& Stream) {
    // SaveToStream packs before this, so the count matches the entries that follow it.
    return WriteI32LE(Stream, int32_t(Count()));
}

void TUsefulBaseList::AfterRead(bool) {}

// Appends to any entries already present; on failure, entries read before the bad one stay in the
// list.
bool TUsefulBaseList::LoadTheInstances(TStream& Stream, int32_t n) {
    if (n < 0 || fEntriesClass.create == nullptr)
        return false;
    // Refuse a count the stream cannot hold before making any entry.
    const int64_t min_bytes = fEntriesClass.create()->MinStreamBytes();
    if (min_bytes > 0) {
        const int64_t left = BytesLeft(Stream);
        // The product is taken in 64 bits so a count near the 32-bit limit cannot overflow it.
        if (left >= 0 && int64_t(n) * min_bytes > left)
            return false;
    } else if (n > global_empty_entries_safety_limit) {
        return false;
    }
    fItems.reserve(fItems.size() + size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        // Yields to the host once per entry so a long load keeps its user interface responsive.
        MyYieldProcess();
        std::unique_ptr<TUsefulBaseListObject> entry = fEntriesClass.create();
        bool ok = false;
        // A stream error inside one entry counts as a failed read instead of escaping the load.
        try {
            ok = entry->ReadFromStream(Stream);
        } catch (const platform::EStreamError&) {
            ok = false;
        }
        if (!ok)
            return false;
        AnInstance = entry.get();
        AddEntry(std::move(entry));
    }
    return true;
}

bool TUsefulBaseList::SaveTheInstances(TStream& Stream, int32_t n) {
    // Saves no more than the list holds; a null slot or an entry of another class stops the save
    // with false, leaving the stream partly written.
    n = std::min(n, int32_t(Count()));
    for (int32_t i = 0; i < n; ++i) {
        MyYieldProcess();
        TUsefulBaseListObject* entry = fItems[size_t(i)].get();
        if (entry == nullptr || !fEntriesClass.IsClassOf(*entry))
            return false;
        AnInstance = entry;
        if (!entry->SaveToStream(Stream))
            return false;
    }
    return true;
}

bool TUsefulBaseList::ReadFromStream(TStream& Stream) {
    int32_t count = 0;
    bool ok = false;
    try {
        ok = ReadHeader(Stream, count) && LoadTheInstances(Stream, count);
    } catch (const platform::EStreamError&) {
        ok = false;
    }
    // Runs on failure too, so subclasses can reset read-time state either way.
    AfterRead(ok);
    return ok;
}

bool TUsefulBaseList::SaveToStream(TStream& Stream) {
    // Packing keeps null slots out of the entries written, so the header count is exact.
    Pack();
    try {
        return SaveHeader(Stream) && SaveTheInstances(Stream, int32_t(Count()));
    } catch (const platform::EStreamError&) {
        return false;
    }
}

bool TUsefulBaseList::LoadFromFile(const std::filesystem::path& aFilename) {
    try {
        // An EStreamError raised while opening the file is caught below and gives false.
        platform::TFileStream stream(aFilename, platform::fmOpenRead);
        return ReadFromStream(stream);
    } catch (const platform::EStreamError&) {
        return false;
    }
}

bool TUsefulBaseList::SaveToFile(const std::filesystem::path& aFilename) {
    try {
        platform::TAtomicFileStream stream(aFilename);
        if (!SaveToStream(stream))
            return false; // the stream removes its file; the old one stays
        // Committed only after a complete save.
        stream.Commit();
        return true;
    } catch (const platform::EStreamError&) {
        return false;
    }
}

// Frees each entry that equals the first entry of its run. For A A A B, run 0 frees indices 1 and
// 2 and the next run starts at 3. Only adjacent equals are found, so the list should be in key
// order first.
void TUsefulBaseList::RemoveDuplicates() {
    const int n = Count();
    int run = 0;
    while (run < n) {
        int next = run + 1;
        while (next < n && IndexAssignedOK(run) && IndexAssignedOK(next) &&
               ComparedValues(run, next) == 0) {
            FreeAndNilOne(next);
            ++next;
        }
        run = next;
    }
    Pack();
}

TUsefulBaseListSorts::TUsefulBaseListSorts(TUsefulBaseListObjectClass AnEntriesClass)
    : TUsefulBaseList(AnEntriesClass) {}

void TUsefulBaseListSorts::Clear() {
    TUsefulBaseList::Clear();
    sorted = false;
    // Resets the sorted flag and nearest together with the entries.
    nearest = -1;
}

void TUsefulBaseListSorts::Sort(TCompareFunct Compare) {
    SortEntries(Compare);
    // Counts as sorted only when sorted by the key comparison itself.
    sorted = Compare != nullptr && Compare == KeyCompare();
}

void TUsefulBaseListSorts::ReverseTheSort() {
    const int n = Count();
    for (int i = 0; i < n / 2; ++i)
        Exchange(i, n - 1 - i);
    // Reversing breaks ascending key order, so the flag is dropped.
    sorted = false;
}

// False when there is no key comparison or when a null slot lies within the range checked. With a
// comparison, a list of zero or one entries counts as ordered, and equal neighbours are allowed.
bool TUsefulBaseListSorts::InKeyOrder() const {
    const TCompareFunct compare = KeyCompare();
    if (compare == nullptr)
        return false;
    for (int i = 1; i < Count(); ++i) {
        if (!IndexAssignedOK(i - 1) || !IndexAssignedOK(i))
            return false;
        if (compare(fItems[size_t(i - 1)].get(), fItems[size_t(i)].get()) > 0)
            return false;
    }
    return true;
}

bool TUsefulBaseListSorts::ReadHeader(TStream& Stream, int32_t& count) {
    uint8_t flag = 0;
    if (!TUsefulBaseList::ReadHeader(Stream, count) || Stream.Read(&flag, 1) != 1)
        return false;
    // Held in sorted_byte_ until AfterRead has checked it against the entries.
    sorted_byte_ = flag != 0;
    return true;
}

bool TUsefulBaseListSorts::SaveHeader(TStream& Stream) {
    const uint8_t flag = sorted ? 1 : 0;
    return TUsefulBaseList::SaveHeader(Stream) && Stream.Write(&flag, 1) == 1;
}

void TUsefulBaseListSorts::AfterRead(bool ok) {
    // The stored flag is believed only when the entries bear it out.
    sorted = ok && sorted_byte_ && InKeyOrder();
    // Cleared so a later read cannot see a stale flag.
    sorted_byte_ = false;
    nearest = -1;
}

} // namespace qm7
