// Drawing and picture routines: a triangle, a stepped gradient, rectangle
// and point geometry, font size conversions, copies between a canvas and a
// bitmap, a bitmap as a metafile, the code points a font covers, the picture
// sizes of icon files, and an image-list file made from icon files.
//
// Canvases are the platform's (platform/canvas.h); pixel copies need an
// image canvas (platform/cairocanvas.h). Results handed back as objects
// belong to the caller. For the tool's user-interface thread (a canvas is
// used by one thread at a time); the geometry is pure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/cairocanvas.h"
#include "platform/canvas.h"
#include "platform/export.h"
#include "platform/icons.h"
#include "platform/images.h"
#include "platform/metafile.h"
#include "runtime1/core/Useful_Classes.h"
#include "runtime1/core/my_types_mini.h"

namespace qm7 {

using platform::TIconDirEntry;

struct T2StringAndIntArray {
    std::u16string icon_fname;
    std::u16string description;
    std::vector<int32_t> valid_icon_sizes;
};

// A triangle filled and outlined in the colour (the canvas's brush and pen
// are put back), half = width div 2: pointing down its corners are
// (x - half, y), (x + half, y), (x, y + height); pointing up
// (x - half, y + height), (x + half, y + height), (x, y).
QM7_EXPORT void DrawATriangle(platform::TCanvas& canvas, TColor colour, platform::TPoint point,
                              int32_t height, int32_t width, bool down);
// Bands from one colour to the other, left to right (horizontal) or top to
// bottom: the rect is put in order; an empty one draws nothing. With one
// colour kNoColour the rect is filled with the other; with both, nothing.
// span := width - 1 (or height - 1), steps := min(steps, span), at least 1;
// band k (0 .. steps) starts at trunc(k * span / steps), is trunc(span /
// steps + 1) long (not past the far edge), its channels from + round(k *
// (to - from) / steps), halves to even.
QM7_EXPORT void MyDrawGradient(platform::TCanvas& canvas, TColor from, TColor to, int32_t steps,
                               platform::TRect rect, bool horizontal);

// -trunc(size * 254 / 72) and trunc(height * 72 / 254).
QM7_EXPORT int32_t MapFontHeight(int32_t size);
QM7_EXPORT int32_t MapFontSize(int32_t height);
// From (x - round(1.05 b), y - round(1.05 a)) to (x + round(1.05 b), y +
// round(1.05 a)).
QM7_EXPORT platform::TRect RectCentredOnPoint(platform::TPoint point, int32_t a, int32_t b);
// Every side moved n inwards.
QM7_EXPORT platform::TRect ShrinkRect(platform::TRect rect, int32_t n);
// The point at i * (360 / count) degrees around the centre, at the radius
// for even i and 6/5 of it for odd i: x = cx + round(sin * r), y = cy +
// round(cos * r). count <= 0 gives the centre.
QM7_EXPORT platform::TPoint CrownPos(int32_t i, int32_t count, int32_t radius,
                                     platform::TPoint centre);

// The bitmap := w x h pixels copied from the canvas at (x, y) (outside the
// canvas: transparent).
QM7_EXPORT void CopyARegionOfCanvasToABitmap(int32_t x, int32_t y, int32_t w, int32_t h,
                                             platform::TBitmap& bitmap,
                                             platform::TCairoCanvas& canvas);
// The bitmap's top-left part, as big as the rect, copied into the rect.
QM7_EXPORT void CopyABitmapToARegionOfCanvas(platform::TRect rect, const platform::TBitmap& bitmap,
                                             platform::TCairoCanvas& canvas);
// A metafile of the bitmap's size with the bitmap drawn at (0, 0); nothing
// for an empty bitmap.
QM7_EXPORT std::unique_ptr<platform::TMetafile>
ConvertBitmapToWindowsMetafile(const platform::TBitmap& bitmap);
// The same saved as SVG; false for an empty bitmap or a failed write.
QM7_EXPORT bool ConvertBitmapToWindowsMetafileAndSave(const platform::TBitmap& bitmap,
                                                      const std::filesystem::path& file);

// Every code point of U+0000 .. U+FFFF (surrogates left out) the canvas's
// font covers, ascending.
QM7_EXPORT std::unique_ptr<TCardinalList> CharNums16BitViewableInFont(platform::TCanvas& canvas);

// valid := for each directory entry of an icon file (type 1) with that
// bitcount, the first of the sizes that matches it: 256 an entry of width
// byte 0 with data, another size an entry whose width byte equals it. Only
// the header and directory are read, never more entries than the file has.
// A file that cannot be read gives nothing.
QM7_EXPORT void IconsizesInAnIconfile(const std::filesystem::path& file, int32_t bitcount,
                                      const std::vector<int32_t>& sizes,
                                      std::vector<int32_t>& valid);
QM7_EXPORT bool DimensionIsInArrayOfValidIconSizes(int32_t n, const std::vector<int32_t>& sizes);
// An image list "ImageList" + size of size x size pictures: the picture of
// that size of each icon whose file exists and whose valid sizes hold size,
// its index appended to indexes when it loads. Written (as a PNG strip,
// through a temporary name) when at least one picture was added; returns
// whether it was. A failed write throws std::runtime_error.
QM7_EXPORT bool SaveImageListFromListOfIconFiles(const std::vector<T2StringAndIntArray>& icons,
                                                 int32_t size, const std::filesystem::path& file,
                                                 std::vector<int32_t>& indexes);

} // namespace qm7
