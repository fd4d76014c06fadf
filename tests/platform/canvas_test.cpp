/*
 * Checks the recording canvas, which turns draw calls into TCanvasRecord entries that print as
 * text. Empty or inverted rectangles, empty text and text under an empty clip record nothing.
 * Shapes are recorded with their corners put in order, a clear brush drops the fill, text has
 * fixed per-character measures, and colours are stored with red in the low byte and printed with
 * red first.
 */
#include "platform/recordingcanvas.h"

#include <gtest/gtest.h>

#include "platform/syscolours.h"

namespace qm7::platform {
namespace {

TEST(CanvasTest, EmptyOrInvertedRectsDrawNothingShapesOrderTheirCorners) {
    TRecordingCanvas canvas;
    // Zero width (left equals right); the next rect is inverted, and the frame and rectangle have
    // zero height or zero width.
    canvas.FillRect({10, 10, 10, 20});
    canvas.FillRect({10, 10, 5, 20});
    canvas.FrameRect({0, 5, 10, 5});
    canvas.Rectangle({4, 4, 4, 9});
    canvas.TextOut(0, 0, u"", {});
    canvas.TextOut(0, 0, u"x", {.clip = TRect{5, 5, 5, 9}});
    EXPECT_TRUE(canvas.Records().empty()) << canvas.Printable();
    canvas.Brush.Color = 0x00FF00;
    canvas.Pen.Color = 0x0000FF;
    // Given as 20,30 to 10,5, it is recorded as 10,5,20,30; the pen 0x0000FF prints as #FF0000
    // because the low byte is red.
    canvas.Rectangle({20, 30, 10, 5});
    canvas.Ellipse({20, 5, 10, 30});
    canvas.Brush.Style = bsClear;
    // With a clear brush FillRect records nothing, and Rectangle records only its outline, with no
    // fill part.
    canvas.FillRect({0, 0, 10, 10});
    canvas.Rectangle({0, 0, 10, 10});
    EXPECT_EQ(canvas.Printable(), "Rectangle 10,5,20,30 #FF0000 fill #00FF00\n"
                                  "Ellipse 10,5,20,30 #FF0000 fill #00FF00\n"
                                  "Rectangle 0,0,10,10 #FF0000\n");
}

TEST(CanvasTest, RecordedTextWithResolvedColoursAndFixedMeasures) {
    TRecordingCanvas canvas;
    // Four UTF-16 units but three characters, the pair counted once: 3 × 10 = 30 wide and 16 high.
    EXPECT_EQ(canvas.TextExtent(u"ab\U0001F600"), (TSize{30, 16}));
    canvas.Font.Style = {fsBold};
    // Bold makes each character 12 wide, so "ab" is 24.
    EXPECT_EQ(canvas.TextWidth(u"ab"), 24);
    // Setting the high byte marks the value as a reference to a system colour, whose index is the
    // low byte.
    canvas.Font.Color = int32_t(0xFF000000u | kSystemColourHighlight);
    canvas.Brush.Color = 0x112233;
    canvas.TextOut(
        50, 2, u"ab",
        {.clip = TRect{0, 0, 60, 18}, .right_to_left = true, .align_right = true, .opaque = true});
    ASSERT_EQ(canvas.Records().size(), 1u);
    const TCanvasRecord& r = canvas.Records()[0];
    // Bold is still set, so "ab" is 24 wide; aligned right at x = 50 its box starts at 50 − 24 =
    // 26, and it ends at 2 + 16 = 18.
    EXPECT_EQ(r.rect, (TRect{26, 2, 50, 18}));
    EXPECT_EQ(r.colour, *SystemColour(kSystemColourHighlight));
    EXPECT_EQ(r.Printable(),
              "TextOut 26,2,50,18 at 50,2 \"ab\" #0078D7 B on #332211 clip 0,0,60,18 "
              "rtl right");
    // -1 has every bit set, so its high byte marks a system colour.
    EXPECT_EQ(ResolvedColour(-1), 0u); // index 255 names no colour
}

} // namespace
} // namespace qm7::platform
