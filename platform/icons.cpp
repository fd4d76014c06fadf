/*
 * Reads icon files. ReadIconDirectory parses the little-endian header and as many entries as both
 * the count and the buffer allow. IconEntryData bounds-checks an entry's slice. DecodeIconEntry
 * checks the embedded picture's own size against the entry before decoding. PNG entries go to
 * TBitmap's PNG loader; bitmap entries are rewrapped as a one-entry icon file and decoded by
 * gdk-pixbuf. LoadIconOfSize ties these together, trying the entries of exactly the asked size
 * from the highest bit count down.
 */
#include "platform/icons.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/stream.h"

namespace qm7::platform {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1A\n", 8};

// Little-endian, as icon fields are stored; the caller keeps at + 1 inside the view.
uint16_t U16(std::string_view b, size_t at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}
uint32_t U32(std::string_view b, size_t at) {
    return uint32_t(U16(b, at)) | (uint32_t(U16(b, at + 2)) << 16);
}

// PNG header fields are big-endian; this reads the IHDR width at 16 and height at 20.
uint32_t BigU32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
}

void AppendU16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
void AppendU32(std::string& out, uint32_t v) {
    AppendU16(out, uint16_t(v & 0xFFFF));
    AppendU16(out, uint16_t(v >> 16));
}

// gdk-pixbuf's pixels (RGB or RGBA, straight alpha) as a bitmap.
TBitmap FromPixbuf(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows step by the rowstride, which can exceed width times channels when gdk-pixbuf
            // pads rows.
            const guchar* p = pixels + size_t(y) * size_t(stride) + size_t(x) * size_t(channels);
            const uint32_t a = alpha ? p[3] : 0xFF;
            // Packs alpha, red, green and blue from the high byte down, with full alpha when the
            // pixbuf has none.
            bitmap.SetPixel(x, y,
                            (a << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    return bitmap;
}

std::optional<TBitmap> Decode(std::string_view data, const char* type) {
    GError* error = nullptr;
    // An unknown format type yields no loader; the error is freed and nothing is returned.
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, &error);
    if (loader == nullptr) {
        g_clear_error(&error);
        return std::nullopt;
    }
    std::optional<TBitmap> out;
    const bool written = gdk_pixbuf_loader_write(
        loader, reinterpret_cast<const guchar*>(data.data()), data.size(), &error);
    // Each error is cleared at once so the same pointer can be reused; success rests only on the
    // two booleans.
    g_clear_error(&error);
    const bool closed = gdk_pixbuf_loader_close(loader, &error);
    g_clear_error(&error);
    // The loader owns the pixbuf, so its pixels are copied by FromPixbuf before the unref below.
    if (written && closed)
        if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader))
            out = FromPixbuf(pixbuf);
    g_object_unref(loader);
    return out;
}

// In an icon directory a width or height byte of 0 stands for 256.
int32_t Side(uint8_t byte) {
    return byte == 0 ? 256 : byte;
}

} // namespace

std::optional<TIconDirectory> ReadIconDirectory(std::string_view bytes) {
    if (bytes.size() < 6)
        return std::nullopt;
    TIconDirectory dir;
    dir.reserved = U16(bytes, 0);
    dir.type = U16(bytes, 2);
    dir.count = U16(bytes, 4);
    // Entries that the count claims beyond the buffer's end are dropped, so entries may hold fewer
    // than count.
    const size_t fits = (bytes.size() - 6) / sizeof(TIconDirEntry);
    const size_t n = std::min<size_t>(dir.count, fits);
    dir.entries.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = 6 + i * sizeof(TIconDirEntry);
        TIconDirEntry& e = dir.entries[i];
        e.w = uint8_t(bytes[at]);
        e.h = uint8_t(bytes[at + 1]);
        e.colours = uint8_t(bytes[at + 2]);
        e.reserved = uint8_t(bytes[at + 3]);
        e.planes = U16(bytes, at + 4);
        e.bitcount = U16(bytes, at + 6);
        e.bytes = U32(bytes, at + 8);
        e.offset = U32(bytes, at + 12);
    }
    return dir;
}

std::optional<std::string_view> IconEntryData(std::string_view bytes, const TIconDirEntry& entry) {
    // Comparing bytes with size - offset only after offset <= size avoids computing offset +
    // bytes, which could overflow; zero-length entries are refused.
    if (entry.bytes == 0 || entry.offset > bytes.size() ||
        entry.bytes > bytes.size() - entry.offset)
        return std::nullopt;
    return bytes.substr(entry.offset, entry.bytes);
}

std::optional<TBitmap> DecodeIconEntry(std::string_view bytes, const TIconDirEntry& entry) {
    const std::optional<std::string_view> data = IconEntryData(bytes, entry);
    if (!data)
        return std::nullopt;
    // The picture must be the size the directory gives it: a header that
    // claims more is not decoded (it would have the decoder fill pixels
    // that were never there).
    const int64_t w = Side(entry.w), h = Side(entry.h);
    if (data->starts_with(kPngSignature)) {
        // At least 24 bytes are needed to read the width at 16 and the height at 20.
        if (data->size() < 24 || int64_t(BigU32(*data, 16)) != w || int64_t(BigU32(*data, 20)) != h)
            return std::nullopt;
        TBitmap bitmap;
        if (!bitmap.LoadFromPngBytes(*data))
            return std::nullopt;
        return bitmap;
    }
    // A bitmap's header: its size (40 or more), width, and height doubled
    // (the colours and the mask).
    if (data->size() < 12 || U32(*data, 0) < 40 || int32_t(U32(*data, 4)) != w ||
        int32_t(U32(*data, 8)) != 2 * h)
        return std::nullopt;
    // A file of this one entry: header, the entry with its data right after.
    std::string single;
    AppendU16(single, 0);
    AppendU16(single, 1);
    AppendU16(single, 1);
    single += char(entry.w);
    single += char(entry.h);
    single += char(entry.colours);
    // The reserved byte is written as 0 whatever the entry held.
    single += char(0);
    AppendU16(single, entry.planes);
    AppendU16(single, entry.bitcount);
    AppendU32(single, entry.bytes);
    // Data offset 22: the 6-byte header plus one 16-byte entry, so the data follows directly.
    AppendU32(single, 6 + 16);
    single += *data;
    return Decode(single, "ico");
}

std::optional<TBitmap> LoadIconOfSize(const std::filesystem::path& file, int32_t size) {
    TMemoryStream stream;
    try {
        // An unreadable file gives nothing rather than an exception.
        stream.LoadFromFile(file);
    } catch (const EStreamError&) {
        return std::nullopt;
    }
    const std::string_view bytes = stream.Bytes();
    const std::optional<TIconDirectory> dir = ReadIconDirectory(bytes);
    // Only type 1, an icon, is accepted; cursors and other types give nothing.
    if (!dir || dir->type != 1)
        return std::nullopt;
    std::vector<const TIconDirEntry*> fitting;
    for (const TIconDirEntry& e : dir->entries)
        if (Side(e.w) == size && Side(e.h) == size)
            fitting.push_back(&e);
    // Deepest colour first; the stable sort keeps file order among entries with equal bit counts.
    std::stable_sort(
        fitting.begin(), fitting.end(),
        [](const TIconDirEntry* a, const TIconDirEntry* b) { return a->bitcount > b->bitcount; });
    // The decoded size is checked again, and when an entry fails to decode or decodes to another
    // size, the next one is tried.
    for (const TIconDirEntry* e : fitting)
        if (std::optional<TBitmap> bitmap = DecodeIconEntry(bytes, *e);
            bitmap && bitmap->Width() == size && bitmap->Height() == size)
            return bitmap;
    return std::nullopt;
}

} // namespace qm7::platform
