// A canvas on an image in memory, drawn with cairo and laid out with pango,
// saved as PNG; and the reading of a PNG's pixels back.
//
// The image is 32-bit ARGB, white when made, at 96 pixels per inch unless
// made at another density; its sides are 1 to 32,767 pixels (cairo's
// limit), anything else throws std::invalid_argument. Each TextOut lays out one run with pango:
// under right_to_left the run's base direction is right to left, and pango shapes its letters
// (Arabic joining) and orders the glyphs within it. Fonts come from fontconfig, by family name.
// Text widths and heights are kept per font and text, so that measuring a text twice costs once.
//
// Text is converted to UTF-8 for pango with any lone surrogate as U+FFFD.
//
// Ownership: the canvas owns its image and pango context; PngBytes copies.
// Threads: one canvas per thread (fontconfig and pango's shared font map
// are safe to use from several).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qm7::platform {

class TCairoCanvas : public TCanvas {
public:
    static constexpr int32_t kMaxSide = 32'767;

    // pixels_per_inch turns the font's points into pixels (taken within 1
    // .. 10,000).
    TCairoCanvas(int32_t width, int32_t height, int32_t pixels_per_inch = 96);
    ~TCairoCanvas() override;

    int32_t PixelsPerInch() const override { return pixels_per_inch_; }
    TRect ClipRect() const override;
    TSize TextExtent(std::u16string_view text) override;
    bool Covers(char32_t code_point) override;

    // The image as a PNG file's bytes; std::runtime_error when cairo fails.
    std::string PngBytes();
    // The colour reference (0x00BBGGRR) of a pixel, for checks.
    uint32_t PixelAt(int32_t x, int32_t y);
    // The image, flushed, for copying pixels in and out with cairo (mark it
    // dirty after writing); lent for the canvas's lifetime.
    cairo_surface_t* Surface();

protected:
    void DoFillRect(const TRect& rect, uint32_t colour) override;
    void DoFrameRect(const TRect& rect, uint32_t colour) override;
    void DoRectangle(const TRect& rect, uint32_t pen, std::optional<uint32_t> fill) override;
    void DoEllipse(const TRect& rect, uint32_t pen, std::optional<uint32_t> fill) override;
    void DoPolygon(const std::vector<TPoint>& points, uint32_t pen,
                   std::optional<uint32_t> fill) override;
    void DoLine(TPoint a, TPoint b, uint32_t pen) override;
    void DoTextOut(int32_t x, int32_t y, std::u16string_view text, const TTextOutOptions& options,
                   uint32_t colour, std::optional<uint32_t> background) override;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    int32_t pixels_per_inch_;
};

// The pixels of a PNG file, row by row, each a colour reference
// (0x00BBGGRR, alpha dropped).
struct TPngPixels {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int32_t x, int32_t y) const {
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

// Nothing when the file is no PNG cairo can read.
std::optional<TPngPixels> ReadPngPixels(const std::filesystem::path& file);

} // namespace qm7::platform
