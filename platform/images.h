// Pictures in memory: TBitmap, an image of 32-bit pixels with alpha (a cairo
// image surface), and TImageList, pictures of one size kept in order and
// stored on disk as one PNG strip (the pictures side by side, the strip as
// high as one picture).
//
// Pixels are given and taken as 0xAARRGGBB with straight (not
// premultiplied) alpha; a new bitmap is fully transparent. Bitmaps are
// values: copying one copies its pixels.
//
// An image list is an object (TObject) so that controls can hold it as
// their "Images" property.
//
// Ownership: each bitmap owns its surface; Surface() lends it for drawing
// with cairo while the bitmap lives and keeps its size. Threads: a bitmap or
// list belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/workarea.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qm7::platform {

class TBitmap {
public:
    TBitmap() = default;
    // std::invalid_argument for a side below 0 or above 32,767.
    TBitmap(int32_t width, int32_t height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // A new size, every pixel transparent.
    void SetSize(int32_t width, int32_t height);

    // 0 outside the bitmap.
    uint32_t Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, uint32_t argb);
    // Every pixel.
    void Fill(uint32_t argb);

    // Null for an empty bitmap.
    cairo_surface_t* Surface() const { return surface_; }

    // The source's rect (clipped to the source) put at (x, y), replacing the
    // pixels there (a plain copy, alpha included).
    void CopyRect(const TBitmap& source, const TRect& from, int32_t x, int32_t y);
    // The source drawn over this bitmap at (x, y), blended by its alpha.
    void Draw(const TBitmap& source, int32_t x, int32_t y);

    // std::runtime_error when cairo cannot write it, or for an empty bitmap.
    std::string PngBytes() const;
    // False (the bitmap unchanged) for bytes that are no PNG.
    bool LoadFromPngBytes(std::string_view bytes);

private:
    int32_t width_ = 0, height_ = 0;
    cairo_surface_t* surface_ = nullptr;
};

class TImageList : public TObject {
public:
    explicit TImageList(int32_t width = 16, int32_t height = 16);

    std::u16string Name;
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Count() const { return int32_t(images_.size()); }
    // A new size empties the list.
    void SetSize(int32_t width, int32_t height);

    // Appends the picture, put at the top-left of a transparent picture of
    // the list's size (cut off where it is larger). Returns its index.
    int32_t Add(const TBitmap& image);
    // The picture of an index; false (bitmap unchanged) outside the list.
    bool GetBitmap(int32_t index, TBitmap& bitmap) const;
    const TBitmap& Image(int32_t index) const { return images_.at(size_t(index)); }
    void Clear() { images_.clear(); }

    // The strip: Count() pictures side by side, Height() high. Empty bytes
    // for an empty list.
    std::string StripPngBytes() const;
    // Writes the strip through a temporary name in the file's folder, then
    // renames it into place; std::runtime_error when that fails (the old
    // file then stays whole). An empty list writes nothing.
    void SaveToFile(const std::filesystem::path& file) const;
    // Reads a strip of pictures of the list's size; false, and the list left
    // empty, when the file is missing or is no such strip (not PNG, another
    // height, a width that is no multiple of Width()).
    bool LoadFromFile(const std::filesystem::path& file);
    bool LoadFromStripBytes(std::string_view bytes);

private:
    int32_t width_, height_;
    std::vector<TBitmap> images_;
};

} // namespace qm7::platform
