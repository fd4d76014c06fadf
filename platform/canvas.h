// A drawing surface of our own, standing in for the class library's canvas:
// the painter of concordance lines and list cells and the styled controls
// draw through it, and a surface (an image, a recording) implements it.
//
// State, as on the class library's canvas: a font (family, size in points,
// styles, colour), a brush (colour, solid or clear), a pen (colour, width)
// and the pixels per inch that turn points into pixels. Colours are colour
// values 0x00BBGGRR; a negative value names a system colour, and every
// colour is resolved (ResolvedColour) when it is drawn.
//
// Coordinates are pixels from the origin, the top-left corner unless moved
// (Origin: where a control drawn at its own coordinates sits on the
// surface); a rect's right and bottom lie just outside it. A rect that is empty or inverted draws
// nothing; Rectangle and Ellipse first put their corners in order.
//
// Text: TextOut draws one run of text in the font, its top at y, its left
// end at x (its right end at x with align_right); right_to_left lays the
// run out with a right-to-left base direction; opaque fills the text's box
// with the brush colour first; a clip rect limits what is drawn. Text
// extents are the width of the run and the height of a line of the font.
//
// Threads: a canvas belongs to one thread at a time. Texts handed in are
// read during the call only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/fontstyle.h"
#include "platform/workarea.h"

namespace qm7::platform {

enum TBrushStyle : uint8_t { bsSolid, bsClear };

struct TCanvasFont {
    std::u16string Name = u"DejaVu Sans";
    int32_t Size = 10; // points
    TFontStyles Style;
    int32_t Color = 0;
    bool operator==(const TCanvasFont&) const = default;
};

struct TCanvasBrush {
    int32_t Color = 0xFFFFFF;
    TBrushStyle Style = bsSolid;
};

struct TCanvasPen {
    int32_t Color = 0;
    int32_t Width = 1;
};

// How TextOut lays out and clips a run.
struct TTextOutOptions {
    std::optional<TRect> clip;  // nothing outside it is drawn
    bool right_to_left = false; // right-to-left reading
    bool align_right = false;   // x is the run's right end
    bool opaque = false;        // the text's box filled with the brush colour
};

class QM7_EXPORT TCanvas {
public:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas();

    TCanvasFont Font;
    TCanvasBrush Brush;
    TCanvasPen Pen;
    // Added to every coordinate drawn (not to ClipRect).
    TPoint Origin;

    virtual int32_t PixelsPerInch() const { return 96; }
    // The whole drawing area.
    virtual TRect ClipRect() const = 0;

    // The width of the run and the height of a line, in the current font.
    virtual TSize TextExtent(std::u16string_view text) = 0;
    int32_t TextWidth(std::u16string_view text) { return TextExtent(text).cx; }
    int32_t TextHeight(std::u16string_view text) { return TextExtent(text).cy; }
    // Whether the current font has a glyph for the code point.
    virtual bool Covers(char32_t code_point) = 0;

    // Filled with the brush (a clear brush fills nothing).
    void FillRect(const TRect& rect);
    // A one-pixel border in the brush colour.
    void FrameRect(const TRect& rect);
    // Outlined with the pen, filled with the brush.
    void Rectangle(const TRect& rect);
    void Ellipse(const TRect& rect);
    void Polygon(const std::vector<TPoint>& points);
    // From a to b with the pen.
    void Line(TPoint a, TPoint b);
    void TextOut(int32_t x, int32_t y, std::u16string_view text, const TTextOutOptions& options);

protected:
    // The operations with colours resolved and rects checked: the rect of
    // the first five is neither empty nor inverted.
    virtual void DoFillRect(const TRect& rect, uint32_t colour) = 0;
    virtual void DoFrameRect(const TRect& rect, uint32_t colour) = 0;
    virtual void DoRectangle(const TRect& rect, uint32_t pen, std::optional<uint32_t> fill) = 0;
    virtual void DoEllipse(const TRect& rect, uint32_t pen, std::optional<uint32_t> fill) = 0;
    virtual void DoPolygon(const std::vector<TPoint>& points, uint32_t pen,
                           std::optional<uint32_t> fill) = 0;
    virtual void DoLine(TPoint a, TPoint b, uint32_t pen) = 0;
    // background: the brush colour for an opaque run.
    virtual void DoTextOut(int32_t x, int32_t y, std::u16string_view text,
                           const TTextOutOptions& options, uint32_t colour,
                           std::optional<uint32_t> background) = 0;

private:
    std::optional<uint32_t> Fill() const;
    TRect Moved(const TRect& rect) const;
};

// The rect with its corners in order.
QM7_EXPORT TRect NormalisedRect(const TRect& rect);
QM7_EXPORT bool IsEmptyRect(const TRect& rect);

// "#RRGGBB" of a colour reference.
QM7_EXPORT std::string ColourRefText(uint32_t colour);

} // namespace qm7::platform
