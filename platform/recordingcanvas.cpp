/*
 * A canvas that draws nothing and records each drawing call as a TCanvasRecord, for tests to read
 * back as records or as text lines. Each Do method appends one record through Add. DoTextOut sets
 * the text fields on the returned record, and Printable renders each record as one line. Text is
 * measured at a fixed width per code point.
 */
#include "platform/recordingcanvas.h"

#include <string>

#include "platform/chartype.h"
#include "platform/text.h"

namespace qm7::platform {

namespace {

// Writes left, top, right and bottom joined by commas, e.g. "0,0,10,5".
std::string RectText(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) +
           "," + std::to_string(r.Bottom);
}

// Writes one letter per style in the order B, I, U, S, or "-" when there is none.
std::string StyleText(TFontStyles style) {
    std::string s;
    if (style.Contains(fsBold))
        s += "B";
    if (style.Contains(fsItalic))
        s += "I";
    if (style.Contains(fsUnderline))
        s += "U";
    if (style.Contains(fsStrikeOut))
        s += "S";
    return s.empty() ? "-" : s;
}

size_t CodePointsOf(std::u16string_view text) {
    size_t n = 0;
    // Counts the NextCodePoint calls needed to walk i to the end of the text.
    for (size_t i = 0; i < text.size(); ++n)
        NextCodePoint(text, i);
    return n;
}

} // namespace

std::string TCanvasRecord::Printable() const {
    std::string line = op + " " + RectText(rect);
    // A TextOut line adds the position, the quoted UTF-8 text, the colour and the style, followed
    // by an optional background, clip rectangle, "rtl" and "right".
    if (op == "TextOut") {
        line += " at " + std::to_string(x) + "," + std::to_string(y) + " \"" + Utf16ToUtf8(text) +
                "\" " + ColourRefText(colour) + " " + StyleText(style);
        if (fill)
            line += " on " + ColourRefText(*fill);
        if (options.clip)
            line += " clip " + RectText(*options.clip);
        if (options.right_to_left)
            line += " rtl";
        if (options.align_right)
            line += " right";
        return line;
    }
    // Other operations list their polygon points as X:Y, then the pen colour, then any fill. A
    // FillRect line therefore shows the same colour twice.
    for (const TPoint& p : points)
        line += " " + std::to_string(p.X) + ":" + std::to_string(p.Y);
    line += " " + ColourRefText(colour);
    if (fill)
        line += " fill " + ColourRefText(*fill);
    return line;
}

TSize TRecordingCanvas::TextExtent(std::u16string_view text) {
    // Bold text uses kBoldCharWidth per code point, so "abc" measures 3 x kCharWidth wide and
    // kTextHeight high.
    const int32_t per = Font.Style.Contains(fsBold) ? kBoldCharWidth : kCharWidth;
    return {int32_t(CodePointsOf(text)) * per, kTextHeight};
}

bool TRecordingCanvas::Covers(char32_t code_point) {
    // Any assigned code point counts as covered, so only unassigned ones fall back.
    return GeneralCategory(code_point) != gcUnassigned;
}

std::vector<TCanvasRecord> TRecordingCanvas::TextOuts() const {
    std::vector<TCanvasRecord> out;
    // Returns copies of the TextOut records in drawing order.
    for (const TCanvasRecord& r : records_)
        if (r.op == "TextOut")
            out.push_back(r);
    return out;
}

std::string TRecordingCanvas::Printable() const {
    std::string all;
    for (const TCanvasRecord& r : records_)
        all += r.Printable() + "\n";
    return all;
}

TCanvasRecord& TRecordingCanvas::Add(std::string op, const TRect& rect, uint32_t colour,
                                     std::optional<uint32_t> fill) {
    // The reference stays valid only until the next Add, because records_ may reallocate.
    TCanvasRecord& r = records_.emplace_back();
    r.op = std::move(op);
    r.rect = rect;
    r.colour = colour;
    r.fill = fill;
    return r;
}

void TRecordingCanvas::DoFillRect(const TRect& rect, uint32_t colour) {
    // Filling uses the colour both as pen and as fill.
    Add("FillRect", rect, colour, colour);
}

void TRecordingCanvas::DoFrameRect(const TRect& rect, uint32_t colour) {
    Add("FrameRect", rect, colour, std::nullopt);
}

void TRecordingCanvas::DoRectangle(const TRect& rect, uint32_t pen, std::optional<uint32_t> fill) {
    Add("Rectangle", rect, pen, fill);
}

void TRecordingCanvas::DoEllipse(const TRect& rect, uint32_t pen, std::optional<uint32_t> fill) {
    Add("Ellipse", rect, pen, fill);
}

void TRecordingCanvas::DoPolygon(const std::vector<TPoint>& points, uint32_t pen,
                                 std::optional<uint32_t> fill) {
    // A polygon records an empty rectangle and keeps its vertices in points.
    Add("Polygon", {}, pen, fill).points = points;
}

void TRecordingCanvas::DoLine(TPoint a, TPoint b, uint32_t pen) {
    // The rectangle holds the line's two end points as given, not ordered.
    Add("Line", {a.X, a.Y, b.X, b.Y}, pen, std::nullopt);
}

void TRecordingCanvas::DoTextOut(int32_t x, int32_t y, std::u16string_view text,
                                 const TTextOutOptions& options, uint32_t colour,
                                 std::optional<uint32_t> background) {
    const int32_t width = TextWidth(text);
    // With align_right, x is the right edge: x = 100 and width 30 give a rectangle from 70 to 100.
    const int32_t left = options.align_right ? x - width : x;
    TCanvasRecord& r = Add("TextOut", {left, y, left + width, y + kTextHeight}, colour, background);
    // x and y are kept as passed, so right-aligned records still show the anchor point.
    r.x = x;
    r.y = y;
    r.text = std::u16string(text);
    r.style = Font.Style;
    r.options = options;
}

} // namespace qm7::platform
