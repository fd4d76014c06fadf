// A metafile: drawing kept as a list of operations (a cairo recording
// surface) of a fixed size, written out as SVG.
//
// Ownership: the metafile owns its recording. Threads: one at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/images.h"

namespace qm7::platform {

class TMetafile {
public:
    // std::invalid_argument for a side below 1 or above 32,767.
    TMetafile(int32_t width, int32_t height);
    TMetafile(const TMetafile&) = delete;
    TMetafile& operator=(const TMetafile&) = delete;
    ~TMetafile();

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Records the bitmap drawn at (x, y).
    void Draw(const TBitmap& bitmap, int32_t x, int32_t y);

    // The recording as an SVG document of Width() x Height() pixels;
    // std::runtime_error when cairo fails.
    std::string SvgBytes() const;
    // Writes SvgBytes() through a temporary name; std::runtime_error when
    // that fails.
    void SaveToFile(const std::filesystem::path& file) const;

private:
    int32_t width_, height_;
    cairo_surface_t* recording_ = nullptr;
};

} // namespace qm7::platform
