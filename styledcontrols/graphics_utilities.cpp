/*
 * Canvas drawing helpers, integer geometry and icon-file handling. The canvas-drawing routines
 * save the brush and pen and put them back, either inline or through Band, and MyDrawGradient
 * paints piece by piece with Band. The pixel copies work directly on the cairo surfaces of the
 * bitmap and the image canvas. IconsizesInAnIconfile produces the valid sizes that
 * SaveImageListFromListOfIconFiles checks, through DimensionIsInArrayOfValidIconSizes, before it
 * loads each icon.
 */
#include "styledcontrols/graphics_utilities.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/folder.h"
#include "platform/syscolours.h"
#include "runtime1/display/colour_utils.h"

namespace qm7 {

namespace {

using platform::TPoint;
using platform::TRect;

// Round to nearest, halves to even, as the run-time library rounds.
int32_t RoundEven(double x) {
    // nearbyint follows the current floating-point rounding mode, which rounds halves to even
    // unless it has been changed: 2.5 gives 2 and 3.5 gives 4.
    return int32_t(std::nearbyint(x));
}

// Fills and outlines the rect in the colour, leaving brush and pen as they were.
void Band(platform::TCanvas& canvas, const TRect& rect, uint32_t colour) {
    const platform::TCanvasBrush brush = canvas.Brush;
    const platform::TCanvasPen pen = canvas.Pen;
    canvas.Brush = {int32_t(colour), platform::bsSolid};
    canvas.Pen = {int32_t(colour), 1};
    canvas.Rectangle(rect);
    canvas.Brush = brush;
    canvas.Pen = pen;
}

} // namespace

void DrawATriangle(platform::TCanvas& canvas, TColor colour, TPoint point, int32_t height,
                   int32_t width, bool down) {
    // An odd width loses a pixel: width 7 gives half 3, so the base is 6 wide.
    const int32_t half = width / 2;
    const int32_t x = point.X, y = point.Y;
    const std::vector<TPoint> corners =
        down ? std::vector<TPoint>{{x - half, y}, {x + half, y}, {x, y + height}}
             : std::vector<TPoint>{{x - half, y + height}, {x + half, y + height}, {x, y}};
    const platform::TCanvasBrush brush = canvas.Brush;
    const platform::TCanvasPen pen = canvas.Pen;
    canvas.Brush = {colour, platform::bsSolid};
    canvas.Pen.Color = colour;
    canvas.Polygon(corners);
    canvas.Brush = brush;
    canvas.Pen = pen;
}

void MyDrawGradient(platform::TCanvas& canvas, TColor from, TColor to, int32_t steps, TRect rect,
                    bool horizontal) {
    rect = platform::NormalisedRect(rect);
    if (rect.Top == rect.Bottom || rect.Left == rect.Right)
        return;
    if (from == kNoColour && to == kNoColour)
        return;
    if (from == kNoColour || to == kNoColour) {
        Band(canvas, rect, platform::ResolvedColour(from == kNoColour ? to : from));
        return;
    }
    const uint32_t a = platform::ResolvedColour(from), b = platform::ResolvedColour(to);
    // span counts the pixel steps between the two edges. For a width of 11 and 4 steps, span is 10
    // and band is 2.5; the bands start at 0, 2, 5, 7 and 10, each 3 long, the last one cut at
    // Right, so neighbours overlap and leave no gap.
    const int32_t span = (horizontal ? rect.Width() : rect.Height()) - 1;
    // A rect 1 pixel wide gives span 0, so steps becomes 1 and both bands cover the same pixel,
    // the later one in to.
    steps = std::max(1, std::min(steps, span));
    const double band = double(span) / steps;
    for (int32_t k = 0; k <= steps; ++k) {
        uint32_t colour = 0;
        // Channels are bits 0-7, 8-15 and 16-23 of the resolved colours, and bits above 23 stay 0.
        // Going from 0 to 255 over 4 steps, band 1 gets 0 + round(63.75) = 64.
        for (int shift = 0; shift <= 16; shift += 8) {
            const int32_t ca = int32_t((a >> shift) & 0xFF), cb = int32_t((b >> shift) & 0xFF);
            const int32_t c = ca + RoundEven(double(k) * (cb - ca) / steps);
            colour |= uint32_t(std::clamp(c, 0, 255)) << shift;
        }
        const int32_t start = int32_t(std::trunc(k * band));
        const int32_t length = int32_t(std::trunc(band + 1));
        TRect piece = rect;
        if (horizontal) {
            piece.Left = rect.Left + start;
            piece.Right = std::min(rect.Right, piece.Left + length);
        } else {
            piece.Top = rect.Top + start;
            piece.Bottom = std::min(rect.Bottom, piece.Top + length);
        }
        Band(canvas, piece, colour);
    }
}

int32_t MapFontHeight(int32_t size) {
    // Size 12 gives -trunc(42.33) = -42, while MapFontSize(-42) gives trunc(-11.9) = -11, so
    // converting there and back need not return the starting size.
    return -int32_t(std::trunc(double(size) * 254 / 72));
}

int32_t MapFontSize(int32_t height) {
    return int32_t(std::trunc(double(height) * 72 / 254));
}

TRect RectCentredOnPoint(TPoint point, int32_t a, int32_t b) {
    // a sets the vertical half-extent and b the horizontal one: a 10 and b 20 give dy =
    // round(10.5) = 10 (half to even) and dx = 21.
    const int32_t dx = RoundEven(1.05 * b), dy = RoundEven(1.05 * a);
    return {point.X - dx, point.Y - dy, point.X + dx, point.Y + dy};
}

TRect ShrinkRect(TRect rect, int32_t n) {
    // A negative n grows the rect; an n above half a side gives Left > Right or Top > Bottom.
    return {rect.Left + n, rect.Top + n, rect.Right - n, rect.Bottom - n};
}

TPoint CrownPos(int32_t i, int32_t count, int32_t radius, TPoint centre) {
    if (count <= 0)
        return centre;
    // The step angle is computed in float. i 0 lies at (cx, cy + radius); with count 4 and radius
    // 10, i 1 is at 90 degrees with r 12, giving (cx + 12, cy).
    const float degrees = float(i) * (360.0f / float(count));
    const double angle = double(degrees) * M_PI / 180.0;
    const double r = (i % 2 == 0) ? radius : radius * 6.0 / 5.0;
    return {centre.X + RoundEven(std::sin(angle) * r), centre.Y + RoundEven(std::cos(angle) * r)};
}

void CopyARegionOfCanvasToABitmap(int32_t x, int32_t y, int32_t w, int32_t h,
                                  platform::TBitmap& bitmap, platform::TCairoCanvas& canvas) {
    bitmap.SetSize(std::max(0, w), std::max(0, h));
    if (bitmap.Empty())
        return;
    cairo_t* cr = cairo_create(bitmap.Surface());
    // SOURCE replaces every bitmap pixel, alpha included, so the parts that fall outside the
    // canvas come out transparent instead of keeping their old contents.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The offset -x, -y places canvas point (x, y) at the bitmap's origin.
    cairo_set_source_surface(cr, canvas.Surface(), -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void CopyABitmapToARegionOfCanvas(TRect rect, const platform::TBitmap& bitmap,
                                  platform::TCairoCanvas& canvas) {
    rect = platform::NormalisedRect(rect);
    if (bitmap.Empty() || platform::IsEmptyRect(rect))
        return;
    cairo_surface_t* target = canvas.Surface();
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, bitmap.Surface(), rect.Left, rect.Top);
    // The fill is cut to the smaller of rect and bitmap in each direction, so a smaller bitmap
    // leaves the rest of the rect untouched.
    cairo_rectangle(cr, rect.Left, rect.Top, std::min(rect.Width(), bitmap.Width()),
                    std::min(rect.Height(), bitmap.Height()));
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(target);
}

std::unique_ptr<platform::TMetafile>
ConvertBitmapToWindowsMetafile(const platform::TBitmap& bitmap) {
    if (bitmap.Empty())
        return nullptr;
    auto metafile = std::make_unique<platform::TMetafile>(bitmap.Width(), bitmap.Height());
    metafile->Draw(bitmap, 0, 0);
    return metafile;
}

bool ConvertBitmapToWindowsMetafileAndSave(const platform::TBitmap& bitmap,
                                           const std::filesystem::path& file) {
    const std::unique_ptr<platform::TMetafile> metafile = ConvertBitmapToWindowsMetafile(bitmap);
    if (!metafile)
        return false;
    // Only std::runtime_error becomes false; any other exception from SaveToFile passes to the
    // caller.
    try {
        metafile->SaveToFile(file);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

std::unique_ptr<TCardinalList> CharNums16BitViewableInFont(platform::TCanvas& canvas) {
    auto list = std::make_unique<TCardinalList>();
    // This makes 65 536 - 2048 = 63 488 calls to Covers; char32_t is wide enough for the bound
    // 0xFFFF to end the loop.
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if ((c < 0xD800 || c > 0xDFFF) && canvas.Covers(c))
            list->AddOne(uint32_t(c));
    return list;
}

void IconsizesInAnIconfile(const std::filesystem::path& file, int32_t bitcount,
                           const std::vector<int32_t>& sizes, std::vector<int32_t>& valid) {
    valid.clear();
    std::ifstream in(file, std::ios::binary);
    std::string header(6, '\0');
    if (!in.read(header.data(), 6))
        return;
    const uint16_t count = uint16_t(uint8_t(header[4]) | (uint8_t(header[5]) << 8));
    std::string directory(size_t(count) * sizeof(TIconDirEntry), '\0');
    in.read(directory.data(), std::streamsize(directory.size()));
    // A short file yields fewer bytes than count entries need, and only the bytes actually read go
    // to ReadIconDirectory.
    directory.resize(size_t(in.gcount()));
    const std::optional<platform::TIconDirectory> dir =
        platform::ReadIconDirectory(header + directory);
    if (!dir || dir->type != 1)
        return;
    for (const TIconDirEntry& e : dir->entries) {
        if (e.bitcount != bitcount)
            continue;
        for (const int32_t size : sizes) {
            // Two entries of the same width and bitcount each push their size, so valid can hold
            // duplicates.
            const bool match = size == 256 ? (e.w == 0 && e.bytes != 0) : (e.w == size);
            if (match) {
                valid.push_back(size);
                break;
            }
        }
    }
}

bool DimensionIsInArrayOfValidIconSizes(int32_t n, const std::vector<int32_t>& sizes) {
    return std::find(sizes.begin(), sizes.end(), n) != sizes.end();
}

bool SaveImageListFromListOfIconFiles(const std::vector<T2StringAndIntArray>& icons, int32_t size,
                                      const std::filesystem::path& file,
                                      std::vector<int32_t>& indexes) {
    platform::TImageList list(size, size);
    list.Name = u"ImageList" + platform::FileNameToUtf16(std::to_string(size));
    // indexes is appended to and never cleared: picture k of the list belongs to the k-th index
    // this call appended, and skipped icons leave gaps in the numbering.
    for (size_t i = 0; i < icons.size(); ++i) {
        const T2StringAndIntArray& icon = icons[i];
        const std::filesystem::path name = platform::FileNameToBytes(icon.icon_fname);
        std::error_code error;
        if (!std::filesystem::is_regular_file(name, error) ||
            !DimensionIsInArrayOfValidIconSizes(size, icon.valid_icon_sizes))
            continue;
        if (const std::optional<platform::TBitmap> picture = platform::LoadIconOfSize(name, size)) {
            list.Add(*picture);
            indexes.push_back(int32_t(i));
        }
    }
    if (list.Count() == 0)
        return false;
    list.SaveToFile(file);
    return true;
}

} // namespace qm7
