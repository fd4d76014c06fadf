/*
 * Forms the device-independent half of TCanvas. Each public drawing call checks its input, shifts
 * coordinates by Origin and resolves the pen, brush or font colour with ResolvedColour. It then
 * hands the result to the matching protected Do method that a surface implements. Free helpers
 * order and test rects and format colours as text.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cstdio>

#include "platform/syscolours.h"

namespace qm7::platform {

TCanvas::~TCanvas() = default;

TRect NormalisedRect(const TRect& rect) {
    return {std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
            std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)};
}

bool IsEmptyRect(const TRect& rect) {
    // {5,0,5,10} is empty, and so is the inverted {10,0,0,10}; FillRect and FrameRect do not
    // reorder corners, so an inverted rect draws nothing there.
    return rect.Right <= rect.Left || rect.Bottom <= rect.Top;
}

std::string ColourRefText(uint32_t colour) {
    char text[8];
    // Red is the low byte, so 0x00FF8000 gives "#0080FF".
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

TRect TCanvas::Moved(const TRect& rect) const {
    return {rect.Left + Origin.X, rect.Top + Origin.Y, rect.Right + Origin.X,
            rect.Bottom + Origin.Y};
}

std::optional<uint32_t> TCanvas::Fill() const {
    if (Brush.Style == bsClear)
        return std::nullopt;
    // Nothing for a clear brush, so Rectangle, Ellipse and Polygon then draw only the outline.
    return ResolvedColour(Brush.Color);
}

void TCanvas::FillRect(const TRect& rect) {
    if (IsEmptyRect(rect) || Brush.Style == bsClear)
        return;
    DoFillRect(Moved(rect), ResolvedColour(Brush.Color));
}

void TCanvas::FrameRect(const TRect& rect) {
    if (IsEmptyRect(rect))
        return;
    DoFrameRect(Moved(rect), ResolvedColour(Brush.Color));
}

void TCanvas::Rectangle(const TRect& rect) {
    const TRect r = NormalisedRect(rect);
    if (IsEmptyRect(r))
        return;
    DoRectangle(Moved(r), ResolvedColour(Pen.Color), Fill());
}

void TCanvas::Ellipse(const TRect& rect) {
    const TRect r = NormalisedRect(rect);
    if (IsEmptyRect(r))
        return;
    DoEllipse(Moved(r), ResolvedColour(Pen.Color), Fill());
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    // Two points still make a closed path, drawn out and back along one segment.
    if (points.size() < 2)
        return;
    std::vector<TPoint> moved = points;
    for (TPoint& p : moved)
        p = {p.X + Origin.X, p.Y + Origin.Y};
    DoPolygon(moved, ResolvedColour(Pen.Color), Fill());
}

void TCanvas::Line(TPoint a, TPoint b) {
    // No emptiness check here, so a line from a point to itself is still handed on.
    DoLine({a.X + Origin.X, a.Y + Origin.Y}, {b.X + Origin.X, b.Y + Origin.Y},
           ResolvedColour(Pen.Color));
}

void TCanvas::TextOut(int32_t x, int32_t y, std::u16string_view text,
                      const TTextOutOptions& options) {
    // Empty text or an empty clip returns before any layout work.
    if (text.empty() || (options.clip && IsEmptyRect(*options.clip)))
        return;
    const std::optional<uint32_t> background =
        options.opaque ? std::optional<uint32_t>(ResolvedColour(Brush.Color)) : std::nullopt;
    TTextOutOptions moved = options;
    if (moved.clip)
        moved.clip = Moved(*moved.clip);
    DoTextOut(x + Origin.X, y + Origin.Y, text, moved, ResolvedColour(Font.Color), background);
}

} // namespace qm7::platform
