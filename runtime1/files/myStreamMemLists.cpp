/*
 * Puts a list's items into a named shared section and reads them back. The first four bytes of the
 * section hold the payload size its creator asked for. SetupMap opens or creates the section and
 * sets FSize, fBase and FOffset; Close clears them and Remap sets them up again. Every bounded
 * read and write is checked against FSize. TFlexibleSizeMap changes size by closing and setting up
 * again, and TMyStreamMemList sizes the section from the summed item sizes before writing the
 * total and then each item through its descendant's hooks.
 */
#include "runtime1/files/myStreamMemLists.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/text.h"
#include "runtime1/files/logging_utilities.h"

namespace qm7 {

// memcpy of int32_t values into and out of the section keeps host byte order, so only a
// little-endian host matches the layout.
static_assert(std::endian::native == std::endian::little, "sections hold little-endian integers");

namespace {

// The size field adds 4 bytes, so payload + 4 stays within int32_t: 2147483643 + 4 = 2147483647.
constexpr int64_t kMaxPayload = int64_t(std::numeric_limits<int32_t>::max()) - 4;

// error is an errno value, turned into text by strerror.
void LogFailure(std::u16string_view name, int error) {
    if (!keeping_log)
        return;
    AddToLogFile(u"no shared section " + std::u16string(name) + u": " +
                 platform::Utf8ToUtf16(std::strerror(error)));
}

} // namespace

// ---- TMemoryMapFile ----

TMemoryMapFile::TMemoryMapFile(std::u16string_view name, int32_t size_wanted) : fMapname_(name) {
    SetupMap(name, size_wanted);
}

TMemoryMapFile::~TMemoryMapFile() = default;

void TMemoryMapFile::SetupMap(std::u16string_view name, int32_t size_wanted) {
    // Sizes that are negative or that would push the section past 2^31 - 1 bytes are refused
    // before any system call, and the object stays without a section.
    if (size_wanted < 0 || size_wanted > kMaxPayload) {
        LogFailure(name, EINVAL);
        return;
    }
    // When no object name can be made from name, the failure is logged as ENAMETOOLONG.
    const std::optional<std::string> object = platform::SharedSectionObjectName("", name);
    if (!object) {
        LogFailure(name, ENAMETOOLONG);
        return;
    }
    // The callback writes size_wanted into the first four bytes it is given.
    auto section = platform::TSharedSection::OpenOrCreate(
        *object, size_t(size_wanted) + 4,
        [size_wanted](std::span<uint8_t> bytes) { std::memcpy(bytes.data(), &size_wanted, 4); });
    if (!section) {
        LogFailure(name, errno);
        return;
    }
    // A section of fewer than 4 bytes has no room for the size field.
    if (section->Size() < 4) {
        LogFailure(name, EINVAL);
        return;
    }
    // own_payload is what this mapping can really hold. A recorded size outside 0..own_payload is
    // replaced by it: recorded 1000 in a 104-byte section gives FSize 100, so FSize never passes
    // the mapped bytes.
    const int64_t own_payload = std::min<int64_t>(int64_t(section->Size()) - 4, kMaxPayload);
    int32_t recorded = 0;
    std::memcpy(&recorded, section->Data(), 4);
    if (section->Created())
        FSize_ = size_wanted;
    else
        FSize_ = recorded >= 0 && recorded <= own_payload ? recorded : int32_t(own_payload);
    // Payload offsets start at the section's first byte, so the size field lies at offsets 0..3.
    fBase_ = FOffset_ = section->Data();
    // The handle is stored last, so a failure at any earlier step leaves FMapHandle_ null.
    FMapHandle_ = std::move(section);
}

void TMemoryMapFile::Close() {
    if (!FMapHandle_)
        return;
    FMapHandle_.reset();
    fBase_ = FOffset_ = nullptr;
    FSize_ = 0;
}

void TMemoryMapFile::Remap(int32_t size) {
    // An open section is kept whatever size is asked for; Close must come first.
    if (!FMapHandle_)
        SetupMap(fMapname_, size);
}

uint8_t* TMemoryMapFile::ConvertPointer(int64_t offset) const {
    // offset is not checked against FSize.
    return FOffset_ ? FOffset_ + offset : nullptr;
}

void TMemoryMapFile::CheckRange(int64_t offset, int64_t count) const {
    // offset > FSize - count avoids overflowing offset + count. With FSize 8, offset 5 and count
    // 4, 5 > 4 throws.
    if (offset < 0 || count < 0 || offset > int64_t(FSize_) - count)
        throw std::out_of_range("bytes " + std::to_string(offset) + " to " +
                                std::to_string(offset + count) + " lie outside the " +
                                std::to_string(FSize_) + " bytes of the shared section");
}

void TMemoryMapFile::SetMemL(int64_t offset, int32_t value) {
    CheckRange(offset, 4);
    std::memcpy(FOffset_ + offset, &value, 4);
}

int32_t TMemoryMapFile::GetMemL(int64_t offset) const {
    CheckRange(offset, 4);
    int32_t value = 0;
    std::memcpy(&value, FOffset_ + offset, 4);
    return value;
}

bool TMemoryMapFile::HandleException(const void* address, int64_t len) const {
    if (!FMapHandle_ || len < 0)
        return false;
    const auto start = reinterpret_cast<uintptr_t>(fBase_);
    const auto at = reinterpret_cast<uintptr_t>(address);
    const uint64_t size = FMapHandle_->Size();
    // The check measures against the whole mapping, size field included, not FSize. Subtracting
    // avoids overflowing at + len: size 12, at start + 8, len 4 passes.
    return at >= start && at - start <= size && uint64_t(len) <= size - (at - start);
}

// ---- TFlexibleSizeMap ----

TFlexibleSizeMap::TFlexibleSizeMap(std::u16string_view name, int32_t size)
    : TMemoryMapFile(std::u16string(kMemmapNamePrefix) + std::u16string(name), size) {}

void TFlexibleSizeMap::Checksize(int32_t wanted) {
    if (wanted == FSize_)
        return;
    Close();
    // If another process holds the section, its recorded size is adopted, so FSize may still
    // differ from wanted.
    Remap(wanted);
}

int32_t TFlexibleSizeMap::ReadFromMemmap(void* Buffer, int64_t index, int32_t Count) {
    // FPosition is set even when nothing is read.
    FPosition = index;
    if (Count < 0 || index < 0)
        return 0;
    const int64_t available = int64_t(FSize_) - index;
    if (available <= 0)
        return 0;
    // FSize 10, index 8, Count 4 copies 2 bytes.
    const int32_t n = int32_t(std::min<int64_t>(Count, available));
    if (n > 0)
        std::memcpy(Buffer, FOffset_ + index, size_t(n));
    FPosition += n;
    return n;
}

bool TFlexibleSizeMap::WriteToMemmap(const void* Buffer, int64_t index, int32_t Count) {
    FPosition = index;
    // A write is all or nothing, unlike ReadFromMemmap.
    if (index < 0 || Count < 0 || index > int64_t(FSize_) - Count)
        return false;
    if (Count > 0)
        std::memcpy(FOffset_ + index, Buffer, size_t(Count));
    FPosition += Count;
    return true;
}

// ---- TMyStreamMemList ----

TMyStreamMemList::TMyStreamMemList(std::u16string_view name)
    : memmap(std::make_unique<TFlexibleSizeMap>(name, 4)) {}

TMyStreamMemList::~TMyStreamMemList() = default;

bool TMyStreamMemList::CopyToMemmap() {
    // total starts at 4 for the total field itself.
    int64_t total = 4;
    for (int i = 0; i < Count(); ++i) {
        const int32_t size = SizeofHolderData(i);
        if (size < 4)
            return false;
        total += size;
        if (total > kMaxPayload) // the section, total + 4, must fit 31 bits
            return false;
    }
    const int32_t T = int32_t(total);
    memmap->Checksize(T);
    // The section may have been adopted at a smaller size held by another process.
    if (memmap->FSize() < T)
        return false;
    // Writing the total leaves FPosition at 4, where item 0 begins; each item advances it for the
    // next.
    if (!memmap->WriteToMemmap(&T, 0, 4))
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!WriteHolderToMap(i))
            return false;
    return true;
}

bool TMyStreamMemList::MoveToMemmap() {
    const bool copied = CopyToMemmap();
    // The list is cleared and the flag set whatever the copy answered.
    Clear();
    data_only_in_memmap = true;
    return copied;
}

bool TMyStreamMemList::LoadFromMemmap() {
    Clear();
    data_only_in_memmap = false;
    if (memmap->FSize() <= 3)
        return false;
    int32_t T = 0;
    if (memmap->ReadFromMemmap(&T, 0, 4) < 4 || T < 4 || T > memmap->FSize())
        return false;
    int64_t pos = 4;
    // T 4 is an empty list: the loop is skipped and the answer is true.
    while (pos + 4 <= T) {
        int32_t marker = 0;
        if (memmap->ReadFromMemmap(&marker, pos, 4) < 4 || marker <= 0)
            break;
        // The marker is recorded before ReadHolderFromMap, which starts at FPosition just past the
        // marker.
        last_marker_ = marker;
        const int32_t n = ReadHolderFromMap();
        if (n <= 0)
            return false;
        // n excludes the 4-byte marker.
        pos += int64_t(n) + 4;
    }
    return true;
}

} // namespace qm7
