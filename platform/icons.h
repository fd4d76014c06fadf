// Icon files: their directory (a 6-byte header of reserved, type and count,
// then one 16-byte entry per picture) and the decoding of one picture.
//
// The directory is read from the bytes alone, never past their end: at most
// as many entries as the bytes hold. An entry is decoded by itself, so that
// the picture of the size asked for is never a larger one scaled down: as
// PNG when its data start with the PNG signature, else as a one-picture icon
// file made in memory around its data, through gdk-pixbuf's icon decoder.
// An entry whose data lie (partly) outside the file, or whose picture header
// gives another size than its directory entry, is not decoded.
//
// Plain functions over bytes; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/images.h"

namespace qm7::platform {

#pragma pack(push, 1)
// One entry of an icon file's directory, little-endian.
struct TIconDirEntry {
    uint8_t w = 0; // width; 0 stands for 256
    uint8_t h = 0; // height; 0 stands for 256
    uint8_t colours = 0;
    uint8_t reserved = 0;
    uint16_t planes = 0;
    uint16_t bitcount = 0;
    uint32_t bytes = 0;  // size of the picture's data
    uint32_t offset = 0; // where the data start in the file
};
#pragma pack(pop)
static_assert(sizeof(TIconDirEntry) == 16);
static_assert(offsetof(TIconDirEntry, planes) == 4 && offsetof(TIconDirEntry, bitcount) == 6 &&
              offsetof(TIconDirEntry, bytes) == 8 && offsetof(TIconDirEntry, offset) == 12);

struct TIconDirectory {
    uint16_t reserved = 0;
    uint16_t type = 0; // 1 for icons
    uint16_t count = 0;
    std::vector<TIconDirEntry> entries; // no more than the bytes hold
};

// Nothing for fewer than 6 bytes.
std::optional<TIconDirectory> ReadIconDirectory(std::string_view bytes);
// The entry's data, or nothing when they do not lie wholly inside the bytes
// (or are empty).
std::optional<std::string_view> IconEntryData(std::string_view bytes, const TIconDirEntry& entry);
// The entry's picture, or nothing when its data are outside the bytes or
// cannot be decoded.
std::optional<TBitmap> DecodeIconEntry(std::string_view bytes, const TIconDirEntry& entry);
// The picture of size x size of an icon file (of its entries of that size,
// the one with most bits per pixel, then the first); nothing when the file
// cannot be read, is no icon file or has no such picture that decodes.
std::optional<TBitmap> LoadIconOfSize(const std::filesystem::path& file, int32_t size);

} // namespace qm7::platform
