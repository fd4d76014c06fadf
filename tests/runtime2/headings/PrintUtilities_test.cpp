// Margins to printable rectangles; the expected figures were worked out with
// Python (round() takes halves to the even neighbour).
#include "runtime2/headings/PrintUtilities.h"

#include <gtest/gtest.h>

#include "platform/datetime.h"
#include "platform/settings.h"

namespace qm7 {
namespace {

using platform::TRect;

// A 600-dot printer whose printable area is 8 x 11 inches.
TQMPrinter_rec Printer(TPrint_measurement_units units) {
    // 4800 × 6600 dots at 600 per inch is the 8 × 11 inch area, 203 × 279 mm when rounded to whole
    // millimetres.
    TQMPrinter_rec rec;
    rec.DotsPerInch = 600;
    rec.ScreenPixelsPerPolegada = 96;
    rec.print_area_in_print_dots = {0, 0, 4800, 6600};
    rec.print_area_MM = {0, 0, 203, 279};
    rec.units = units;
    return rec;
}

TEST(PrintUtilitiesTest, CentimetreMarginsInDotsAndMillimetres) {
    TQMPrinter_rec rec = Printer(pmu_centimetres);
    // 2.54 cm is one inch, which is 600 dots on each side.
    SetMargins(2.54f, 2.54f, 2.54f, 2.54f, pmu_centimetres, rec);
    SetPrinterSizesToMargins(rec.LeftMargin, rec.TopMargin, rec.RightMargin, rec.BottomMargin,
                             pmu_inches /* not looked at */, rec);
    // The right and bottom margins are subtracted from the area: 4800 − 600 = 4200 and 6600 − 600
    // = 6000.
    EXPECT_EQ(rec.print_to_area, (TRect{600, 600, 4200, 6000}));
    // 25.4 mm rounds to 25, so 203 − 25 = 178 and 279 − 25 = 254.
    EXPECT_EQ(rec.print_to_area_MM, (TRect{25, 25, 178, 254}));
    EXPECT_EQ(rec.PrinterPrint_to_Width, 3600);
    EXPECT_EQ(rec.PrinterPrint_to_height, 5400);
}

TEST(PrintUtilitiesTest, InchAndDotMargins) {
    TQMPrinter_rec rec = Printer(pmu_inches);
    rec.print_area_MM = {5, 6, 203, 279}; // millimetres count from the area's own corner
    SetPrinterSizesToMargins(0.5f, 1.0f, 0.5f, 1.0f, pmu_inches, rec);
    // 0.5 inch is 300 dots and 1 inch is 600.
    EXPECT_EQ(rec.print_to_area, (TRect{300, 600, 4500, 6000}));
    // 0.5 inch is 12.7 mm, which rounds to 13, and 1 inch is 25.4 mm, which rounds to 25.
    EXPECT_EQ(rec.print_to_area_MM, (TRect{5 + 13, 6 + 25, 203 - 13, 279 - 25}));

    rec.units = pmu_print_dots;
    rec.print_area_MM = {0, 0, 203, 279};
    SetPrinterSizesToMargins(2.5f, 3.5f, 4.5f, 5.5f, pmu_print_dots, rec);
    // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4, 4.5 becomes 4 and 5.5 becomes
    // 6.
    EXPECT_EQ(rec.print_to_area, (TRect{2, 4, 4800 - 4, 6600 - 6}));
    // 300 dots at 600 dots per inch are 12.7 mm, not 300.
    SetPrinterSizesToMargins(300, 300, 300, 300, pmu_print_dots, rec);
    EXPECT_EQ(rec.print_to_area_MM, (TRect{13, 13, 190, 266}));
    rec.DotsPerInch = 0;
    // With zero dots per inch the millimetre margins come out as 0 instead of the call dividing by
    // zero.
    SetPrinterSizesToMargins(300, 300, 300, 300, pmu_print_dots, rec);
    EXPECT_EQ(rec.print_to_area_MM, (TRect{0, 0, 203, 279}));
}

TEST(PrintUtilitiesTest, UnitsAndConversions) {
    EXPECT_EQ(UnitsToStr(pmu_inches), u"inches");
    EXPECT_EQ(UnitsToStr(pmu_centimetres), u"centimetres");
    EXPECT_EQ(UnitsToStr(pmu_print_dots), u"pixels");
    // An unknown unit has no name.
    EXPECT_EQ(UnitsToStr(TPrint_measurement_units(3)), u"");
    EXPECT_EQ(OrientationToStr(portrait), u"portrait");
    EXPECT_EQ(OrientationToStr(landscape), u"landscape");
    EXPECT_FLOAT_EQ(DefaultMarginForUnits(pmu_centimetres), 2.54f);
    EXPECT_FLOAT_EQ(DefaultMarginForUnits(pmu_print_dots), 1.0f);
    // The value given in inches is converted into the units: 2 × 2.54 = 5.08 cm and 0.5 × 600 =
    // 300 dots; inches are returned unchanged.
    EXPECT_FLOAT_EQ(PrintMarginValue(pmu_centimetres, 2, 600), 5.08f);
    EXPECT_FLOAT_EQ(PrintMarginValue(pmu_print_dots, 0.5f, 600), 300);
    EXPECT_FLOAT_EQ(PrintMarginValue(pmu_inches, 0.5f, 600), 0.5f);

    struct {
        TPrint_measurement_units units;
        float value;
        int32_t dots;
    } cases[] = {
        {pmu_inches, 1.0f, 600},       {pmu_inches, 0.5f, 300},
        {pmu_centimetres, 2.54f, 600}, {pmu_print_dots, 2.5f, 2}, // halves to even
        {pmu_print_dots, 3.5f, 4},     {TPrint_measurement_units(7), 9.0f, 600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelWidth(c.units, 600, c.value), c.dots) << c.value;
}

TEST(PrintUtilitiesTest, RatioHeaderFooterAndTurning) {
    TQMPrinter_rec rec = Printer(pmu_inches);
    ComputePtoS_and_StoPRatios(rec);
    // The ratio is 600 / 96 = 6.25.
    EXPECT_FLOAT_EQ(rec.PrintToScreenRatio, 6.25f);
    rec.ScreenPixelsPerPolegada = 0;
    ComputePtoS_and_StoPRatios(rec);
    EXPECT_FLOAT_EQ(rec.PrintToScreenRatio, 6.25f); // kept

    // The header holds at most 80 code units, so longer text is cut.
    SetHeader(std::u16string(100, u'h'), rec);
    EXPECT_EQ(FixedWideToString(rec.Header), std::u16string(80, u'h'));
    SetHeader(u"", rec);
    EXPECT_EQ(FixedWideToString(rec.Header), u"");
    SetFooter(std::u16string(79, u'f') + u"\U0001F600", rec); // a pair at units 80 and 81
    // The footer is cut before the surrogate pair rather than keeping half of it, which leaves 79
    // units.
    EXPECT_EQ(FixedWideToString(rec.Footer), std::u16string(79, u'f'));
    SetHeaderWanted(true, rec);
    SetFooterWanted(true, rec);
    EXPECT_TRUE(rec.HeaderWanted && rec.FooterWanted);
    SetOrientation(landscape, rec);
    EXPECT_EQ(rec.orientation, landscape);

    TRect page{10, 20, 110, 70};
    InvertTheRect(page);
    // The rectangle turns about its top-left corner: width 100 and height 50 swap, so the right
    // edge is 10 + 50 = 60 and the bottom is 20 + 100 = 120.
    EXPECT_EQ(page, (TRect{10, 20, 60, 120}));
}

TEST(PrintUtilitiesTest, DefaultsFollowTheLocale) {
    const uint32_t saved = platform::UserLCID();
    TQMPrinter_rec rec;
    rec.monochrome = true;
    rec.orientation = landscape;
    ASSERT_TRUE(platform::SetUserLCID(0x0409)); // United States: inches
    // Besides setting units and margins, the reset also clears monochrome and restores portrait
    // orientation.
    SetPrinterUnitsToDefault(rec);
    EXPECT_EQ(rec.units, pmu_inches);
    EXPECT_FLOAT_EQ(rec.LeftMargin, 1.0f);
    EXPECT_FALSE(rec.monochrome);
    EXPECT_EQ(rec.orientation, portrait);
    ASSERT_TRUE(platform::SetUserLCID(0x0407)); // Germany: centimetres
    SetPrinterUnitsToDefault(rec);
    EXPECT_EQ(rec.units, pmu_centimetres);
    EXPECT_FLOAT_EQ(rec.BottomMargin, 2.54f);
    // The user's locale is put back so that later tests see it unchanged.
    platform::SetUserLCID(saved);
}

TEST(PrintUtilitiesTest, TodayInHeaderTexts) {
    const uint32_t saved = platform::UserLCID();
    ASSERT_TRUE(platform::SetUserLCID(0x0409));
    platform::PinNow(46368.5); // 12 December 2026
    // Only the first "<date>" is replaced.
    EXPECT_EQ(FormattedWithDateStr(u"<date> <date>"), u"12 Dec 2026 <date>");
    // Text without the marker is returned as it is.
    EXPECT_EQ(FormattedWithDateStr(u"page"), u"page");
    // The clock is released from the fixed time before the locale is restored.
    platform::UnpinNow();
    platform::SetUserLCID(saved);
}

} // namespace
} // namespace qm7
