// Lists handed from one process of the suite to another through a named
// shared section: TMemoryMapFile is one section and its mapping with 32-bit
// reads and writes at byte offsets, TFlexibleSizeMap adds a position,
// bounded byte-range reads and writes and re-creation at another size, and
// TMyStreamMemList lays the items of a list out in its section and reads
// them back; the tools' descendants say how each item is sized, written and
// read.
//
// Section layout (32-bit little-endian integers, offsets from its start):
// a section is 4 bytes larger than the payload size it was made for; bytes
// 0..3 hold that payload size, which whoever opens the section adopts. For
// a list the payload is the total T = 4 + the bytes of all items at offset
// 0, then the items one after another, each a positive 32-bit marker of the
// descendant's followed by its data. The section of a list called N is
// named "lexpool_compartilhar" + N (see platform/sharedsection.h for the
// object name and for when a section goes away).
//
// Nothing is read or written outside the payload: byte-range writes that
// would pass its end write nothing and answer false, reads stop at its end,
// and GetMemL / SetMemL outside it throw std::out_of_range. Failing to
// open, create or map a section is silent (the object then has no section,
// FSize 0; the cause goes to the log when logging is on).
//
// Ownership: a map owns its section; a list owns its map, and its items as
// its descendant decides (through Clear). Pointers from ConvertPointer and
// PositionPtr live until the section is closed or set up again.
// Threads: an object belongs to one thread. Between processes nothing is
// locked: the writer finishes CopyToMemmap before a reader loads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/object.h"
#include "platform/pointerlist.h"
#include "platform/sharedsection.h"

namespace qm7 {

// The start of the name of every list's section.
inline constexpr std::u16string_view kMemmapNamePrefix = u"lexpool_compartilhar";

class QM7_EXPORT TMemoryMapFile : public platform::TObject {
public:
    // Opens the section called name, or creates it for size_wanted payload
    // bytes (size_wanted + 4 in all, size_wanted recorded at offset 0).
    TMemoryMapFile(std::u16string_view name, int32_t size_wanted);
    ~TMemoryMapFile() override;

    // The section of the name given: opened with the size its creator
    // recorded, or created. A recorded size that does not fit the section's
    // bytes is not believed: the section's own payload size stands.
    void SetupMap(std::u16string_view name, int32_t size_wanted);
    // Unmaps the section (gone when no other process holds it).
    void Close();
    // Sets the section up again under the same name when none is open.
    void Remap(int32_t size);

    // FOffset + offset; null when nothing is mapped.
    uint8_t* ConvertPointer(int64_t offset) const;
    // The 32-bit value at offset; std::out_of_range unless its 4 bytes lie
    // within the payload.
    void SetMemL(int64_t offset, int32_t value);
    int32_t GetMemL(int64_t offset) const;
    // True when the len bytes from address lie inside the section's bytes.
    virtual bool HandleException(const void* address, int64_t len) const;

    const std::u16string& fMapname() const { return fMapname_; }
    int32_t FSize() const { return FSize_; }
    uint8_t* fBase() const { return fBase_; }
    uint8_t* FOffset() const { return FOffset_; }
    // The section; null when none is open.
    const platform::TSharedSection* FMapHandle() const { return FMapHandle_.get(); }

protected:
    void CheckRange(int64_t offset, int64_t count) const;

    std::u16string fMapname_;
    int32_t FSize_ = 0;
    uint8_t* fBase_ = nullptr;
    uint8_t* FOffset_ = nullptr;
    std::unique_ptr<platform::TSharedSection> FMapHandle_;
};

class QM7_EXPORT TFlexibleSizeMap : public TMemoryMapFile {
public:
    // The section "lexpool_compartilhar" + name.
    TFlexibleSizeMap(std::u16string_view name, int32_t size);

    // When wanted differs from FSize: closes the section and sets it up at
    // wanted (another process still holding it keeps its size).
    void Checksize(int32_t wanted);
    uint8_t* PositionPtr() const { return ConvertPointer(FPosition); }

    // Sets FPosition to index, then copies at most Count bytes from there
    // (never past FSize) into Buffer and advances FPosition by them; the
    // number copied, 0 for a negative Count or an index outside the payload.
    int32_t ReadFromMemmap(void* Buffer, int64_t index, int32_t Count);
    // Sets FPosition to index; when index >= 0, Count >= 0 and index + Count
    // <= FSize copies Count bytes from Buffer there, advances FPosition and
    // answers true; otherwise writes nothing and answers false.
    bool WriteToMemmap(const void* Buffer, int64_t index, int32_t Count);

    // Just past the last byte read or written.
    int64_t FPosition = 0;
};

// A list whose items a descendant knows how to size, write and read.
class QM7_EXPORT TMyStreamMemList : public platform::TList {
public:
    // The list's section is "lexpool_compartilhar" + name: adopted when
    // another process holds it, else created for an empty payload (4).
    explicit TMyStreamMemList(std::u16string_view name);
    ~TMyStreamMemList() override;

    // Bytes item i takes in the section, its 4-byte marker included.
    virtual int32_t SizeofHolderData(int i) = 0;
    // Writes item i (marker, then data) at memmap->FPosition, advancing it;
    // false on failure.
    virtual bool WriteHolderToMap(int i) = 0;
    // Reads one item whose marker (LastMarker()) has just been read, from
    // memmap->FPosition, and appends it; the bytes taken after the marker
    // (0 or less: failure).
    virtual int32_t ReadHolderFromMap() = 0;

    // Writes the total and every item into the section, made the right size
    // first. False, with nothing written, when the total passes 2^31 - 5 or
    // an item claims fewer than 4 bytes, or when the section turned out
    // smaller than the total (another process holds it at its size); false
    // after the first item whose write fails (the items before it stay).
    bool CopyToMemmap();
    // CopyToMemmap, then Clear; data_only_in_memmap becomes true.
    bool MoveToMemmap();
    // Clears the list and reads the section's items into it. True for an
    // empty list (total 4); false when there is no payload, the total is
    // below 4 or beyond the section, or an item read takes nothing (the
    // items read before stay). Reading stops at a marker of 0 or less and
    // at one that would pass the total. The section is never set up anew.
    bool LoadFromMemmap();

    int32_t LastMarker() const { return last_marker_; }

    bool data_only_in_memmap = false;
    std::unique_ptr<TFlexibleSizeMap> memmap;

private:
    int32_t last_marker_ = 0;
};

} // namespace qm7
