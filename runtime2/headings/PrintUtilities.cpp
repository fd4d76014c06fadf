/*
 * Converts the printer record's margins between inches, centimetres and printer dots, and derives
 * from them the dot and millimetre areas inside the margins, with every rounded value going
 * through Rounded. The record belongs to the caller, and these functions only assign its fields.
 * SetMargins and SetPrinterUnitsToDefault leave the derived areas untouched, so
 * SetPrinterSizesToMargins must run after them for print_to_area and the printer widths to match
 * the margins. The text helpers fill the fixed header and footer fields and expand a date
 * placeholder.
 */
#include "runtime2/headings/PrintUtilities.h"

#include <cmath>

#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/paper.h"
#include "platform/settings.h"
#include "runtime1/core/GeneralRuntime1Const.h"

namespace qm7 {

namespace {

// Rounds half to even before the cast to int32: 2.5 gives 2, 3.5 gives 4 and 600.4 gives 600.
int32_t Rounded(double value) {
    return int32_t(platform::RoundHalfEven(value));
}

void SetText(eightywidechar& field, std::u16string_view text) {
    StringToFixedWide(field, text, 80);
}

} // namespace

std::u16string OrientationToStr(print_orientation_type orientation) {
    switch (orientation) {
    case portrait:
        return LoadResString(GeneralRuntime1Const::QMPortrait);
    case landscape:
        return LoadResString(GeneralRuntime1Const::QMLandscape);
    }
    return u"";
}

std::u16string UnitsToStr(TPrint_measurement_units units) {
    switch (units) {
    case pmu_inches:
        return LoadResString(GeneralRuntime1Const::QMInches);
    case pmu_centimetres:
        return LoadResString(GeneralRuntime1Const::QMCentimetres);
    case pmu_print_dots:
        return LoadResString(GeneralRuntime1Const::QMPixels);
    }
    return u"";
}

float DefaultMarginForUnits(TPrint_measurement_units units) {
    // This is one inch in the unit for inches and centimetres; printer dots also get 1.0, which in
    // that unit is one dot.
    return units == pmu_centimetres ? float(inch_to_cm) : 1.0f;
}

float PrintMarginValue(TPrint_measurement_units units, float value_in_inches,
                       int32_t dots_per_inch) {
    switch (units) {
    case pmu_centimetres:
        return float(value_in_inches * inch_to_cm);
    case pmu_print_dots:
        // No rounding is applied, so the result stays a float: 0.5 inch at 600 dpi gives 300.0,
        // and in centimetres it gives 1.27.
        return value_in_inches * float(dots_per_inch);
    default:
        return value_in_inches;
    }
}

int32_t PixelWidth(TPrint_measurement_units units, int32_t dots_per_inch, float value) {
    switch (units) {
    case pmu_inches:
        // At 600 dpi, 2 inches gives 1200 dots, 2.54 cm gives Rounded(600 x 2.54 / 2.54) = 600,
        // and 12.6 printer dots gives 13.
        return Rounded(double(dots_per_inch) * value);
    case pmu_centimetres:
        return Rounded(double(dots_per_inch) * value / inch_to_cm);
    case pmu_print_dots:
        return Rounded(value);
    }
    return dots_per_inch;
}

void SetPrinterUnitsToDefault(TQMPrinter_rec& rec) {
    rec.units = UserDefaultMeasurements(platform::UserLCID()) ? pmu_centimetres : pmu_inches;
    const float margin = DefaultMarginForUnits(rec.units);
    // print_to_area, print_to_area_MM and the printer widths keep their old values until
    // SetPrinterSizesToMargins is called.
    rec.LeftMargin = rec.RightMargin = rec.TopMargin = rec.BottomMargin = margin;
    rec.monochrome = false;
    rec.orientation = portrait;
}

void SetMargins(float left, float top, float right, float bottom, TPrint_measurement_units units,
                TQMPrinter_rec& rec) {
    rec.units = units;
    rec.LeftMargin = left;
    rec.TopMargin = top;
    rec.RightMargin = right;
    rec.BottomMargin = bottom;
}

void SetPrinterSizesToMargins(float left, float top, float right, float bottom,
                              TPrint_measurement_units, TQMPrinter_rec& rec) {
    // For a unit outside the three cases, d and m stay 0. The dot area then runs from 0,0 to the
    // printable area's Right and Bottom, and the millimetre area equals print_area_MM.
    double d = 0; // printer dots per unit
    double m = 0; // millimetres per unit
    switch (rec.units) {
    case pmu_inches:
        d = rec.DotsPerInch;
        m = inch_to_mm;
        break;
    case pmu_centimetres:
        // At 600 dpi this is 600 / 2.54, about 236.22 dots per centimetre, so a 2 cm margin
        // becomes Rounded(472.44) = 472 dots.
        d = rec.DotsPerInch / inch_to_cm;
        m = 10.0;
        break;
    case pmu_print_dots:
        d = 1;
        // Guards the division. At 600 dpi one dot is about 0.0423 mm, so a 300-dot margin becomes
        // Rounded(12.7) = 13 mm.
        m = rec.DotsPerInch != 0 ? inch_to_mm / rec.DotsPerInch : 0;
        break;
    }
    const platform::TRect& dots = rec.print_area_in_print_dots;
    // Each edge is rounded on its own. For inches at 600 dpi, a printable area of 0..4800 by
    // 0..6600 and 1-inch margins, the result is 600, 600, 4200, 6000.
    rec.print_to_area = {Rounded(left * d), Rounded(top * d), dots.Right - Rounded(right * d),
                         dots.Bottom - Rounded(bottom * d)};
    const platform::TRect& mm = rec.print_area_MM;
    rec.print_to_area_MM = {mm.Left + Rounded(left * m), mm.Top + Rounded(top * m),
                            mm.Right - Rounded(right * m), mm.Bottom - Rounded(bottom * m)};
    // The widths come from the dot area only; the millimetre area has no matching width fields.
    rec.PrinterPrint_to_Width = rec.print_to_area.Width();
    rec.PrinterPrint_to_height = rec.print_to_area.Height();
}

void ComputePtoS_and_StoPRatios(TQMPrinter_rec& rec) {
    if (rec.ScreenPixelsPerPolegada > 0)
        rec.PrintToScreenRatio = float(double(rec.DotsPerInch) / rec.ScreenPixelsPerPolegada);
}

void SetOrientation(print_orientation_type orientation, TQMPrinter_rec& rec) {
    rec.orientation = orientation;
}

void SetHeader(std::u16string_view text, TQMPrinter_rec& rec) {
    SetText(rec.Header, text);
}

void SetFooter(std::u16string_view text, TQMPrinter_rec& rec) {
    SetText(rec.Footer, text);
}

void SetHeaderWanted(bool wanted, TQMPrinter_rec& rec) {
    rec.HeaderWanted = wanted;
}

void SetFooterWanted(bool wanted, TQMPrinter_rec& rec) {
    rec.FooterWanted = wanted;
}

std::u16string FormattedWithDateStr(std::u16string_view text) {
    // Only the first match is replaced, so "<date> to <date>" keeps its second placeholder as
    // written.
    constexpr std::u16string_view kDate = u"<date>";
    const size_t at = text.find(kDate);
    if (at == std::u16string_view::npos)
        return std::u16string(text);
    // Only the short month names come from the user's locale; every other setting keeps the value
    // of a freshly constructed TFormatSettings.
    platform::TFormatSettings settings;
    settings.ShortMonthNames = platform::ShortMonthNames(platform::UserLCID());
    return std::u16string(text.substr(0, at)) +
           platform::FormatDateTime(u"dd mmm yyyy", platform::Now(), settings) +
           std::u16string(text.substr(at + kDate.size()));
}

void InvertTheRect(platform::TRect& rect) {
    // Width and height must be read before either edge moves. For example, Left 10, Top 20, Right
    // 110, Bottom 70 becomes Right 60, Bottom 120.
    const int32_t width = rect.Width();
    const int32_t height = rect.Height();
    rect.Right = rect.Left + height;
    rect.Bottom = rect.Top + width;
}

papersize_rec SystemPapersize() {
    const std::optional<platform::TPaper> paper = platform::DefaultPaper();
    return paper ? papersize_rec{paper->width_mm, paper->height_mm} : papersize_rec{};
}

} // namespace qm7
