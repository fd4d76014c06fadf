// A canvas that draws nothing and records every drawing call, for tests.
//
// Measurements are fixed: each code point of a text is 10 pixels wide (12
// in a bold font) and every text is 16 pixels high, so that a layout can be
// worked out by hand. Covers() is true for every assigned code point.
//
// Each call is kept as a TCanvasRecord with its coordinates, text, colours
// (resolved), font style and options; Printable() gives one line per call,
// for tests to compare. Measuring is not recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/export.h"

namespace qm7::platform {

struct QM7_EXPORT TCanvasRecord {
    std::string op; // FillRect, FrameRect, Rectangle, Ellipse, Polygon, Line, TextOut
    TRect rect;     // the rect drawn; for TextOut the box the text takes
    std::vector<TPoint> points;
    int32_t x = 0, y = 0; // TextOut's reference point
    std::u16string text;
    uint32_t colour = 0;          // font colour for text, brush or pen otherwise
    std::optional<uint32_t> fill; // a shape's fill, an opaque text's background
    TFontStyles style;
    TTextOutOptions options;

    // One line: the operation, coordinates, text in UTF-8 and quotes,
    // colours as #RRGGBB, style letters and the options.
    std::string Printable() const;
};

class QM7_EXPORT TRecordingCanvas : public TCanvas {
public:
    static constexpr int32_t kCharWidth = 10;
    static constexpr int32_t kBoldCharWidth = 12;
    static constexpr int32_t kTextHeight = 16;

    explicit TRecordingCanvas(TRect area = {0, 0, 10'000, 10'000}) : area_(area) {}

    TRect ClipRect() const override { return area_; }
    TSize TextExtent(std::u16string_view text) override;
    bool Covers(char32_t code_point) override;

    const std::vector<TCanvasRecord>& Records() const { return records_; }
    // The TextOut records only.
    std::vector<TCanvasRecord> TextOuts() const;
    // Every record's printable line, each ended by a line feed.
    std::string Printable() const;
    void ClearRecords() { records_.clear(); }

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
    TCanvasRecord& Add(std::string op, const TRect& rect, uint32_t colour,
                       std::optional<uint32_t> fill);

    TRect area_;
    std::vector<TCanvasRecord> records_;
};

} // namespace qm7::platform
