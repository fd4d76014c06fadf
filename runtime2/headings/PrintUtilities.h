// Printing settings: the names of orientations and units for the print
// dialogs, default margins, and the arithmetic that turns margins typed in
// inches, centimetres or printer dots into the area inside them, in printer
// dots and in millimetres; today's date in header and footer texts; and the
// system's paper size (platform/paper.h) for a tool to fill
// TQMPrinter_rec::current_papersize.
//
// The record (TQMPrinter_rec, in Wdef) belongs to the calling tool, which
// fills its device fields (names, DotsPerInch, ScreenPixelsPerPolegada,
// print_area_MM, print_area_in_print_dots, current_papersize) first; these
// routines read and write only the fields they name. Products are rounded to
// the nearest integer, halves to even.
//
// Threads: pure over their arguments, but for FormattedWithDateStr and
// SetPrinterUnitsToDefault, which read the user's locale and the clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/workarea.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/scanning/WinGenOk.h"

namespace qm7 {

// "portrait", "landscape"; "" for any other byte.
QM7_EXPORT std::u16string OrientationToStr(print_orientation_type orientation);
// "inches", "centimetres", "pixels"; "" for any other byte.
QM7_EXPORT std::u16string UnitsToStr(TPrint_measurement_units units);
// 2.54 for centimetres, 1.0 for every other unit.
QM7_EXPORT float DefaultMarginForUnits(TPrint_measurement_units units);
// A value in inches in the unit: x 2.54 for centimetres, x dots_per_inch
// for printer dots, unchanged for inches (and any other byte).
QM7_EXPORT float PrintMarginValue(TPrint_measurement_units units, float value_in_inches,
                                  int32_t dots_per_inch);
// A length in the unit as printer dots: inches round(dpi x value),
// centimetres round(dpi x value / 2.54), printer dots round(value); any
// other byte gives dots_per_inch unchanged.
QM7_EXPORT int32_t PixelWidth(TPrint_measurement_units units, int32_t dots_per_inch, float value);

// Centimetres when the user's locale measures in metric units, else
// inches; the four margins their unit's default; colour; portrait.
QM7_EXPORT void SetPrinterUnitsToDefault(TQMPrinter_rec& rec);
// Stores the unit and the margins (note the order: left, top, right,
// bottom).
QM7_EXPORT void SetMargins(float left, float top, float right, float bottom,
                           TPrint_measurement_units units, TQMPrinter_rec& rec);
// The areas inside the margins, in the record's own units (the units
// argument is not looked at). The dot area is measured from the printable
// area's origin, the millimetre area from the printable area's Left and
// Top. With printer dots the millimetres per dot are 25.4 / DotsPerInch (0
// when DotsPerInch is 0).
QM7_EXPORT void SetPrinterSizesToMargins(float left, float top, float right, float bottom,
                                         TPrint_measurement_units units, TQMPrinter_rec& rec);
// PrintToScreenRatio := DotsPerInch / ScreenPixelsPerPolegada; unchanged
// when the screen resolution is 0 or less.
QM7_EXPORT void ComputePtoS_and_StoPRatios(TQMPrinter_rec& rec);
QM7_EXPORT void SetOrientation(print_orientation_type orientation, TQMPrinter_rec& rec);
// The field cleared, then at most 80 units of the text, cut at a code point.
QM7_EXPORT void SetHeader(std::u16string_view text, TQMPrinter_rec& rec);
QM7_EXPORT void SetFooter(std::u16string_view text, TQMPrinter_rec& rec);
QM7_EXPORT void SetHeaderWanted(bool wanted, TQMPrinter_rec& rec);
QM7_EXPORT void SetFooterWanted(bool wanted, TQMPrinter_rec& rec);

// The first "<date>" of the text replaced by today's date as "dd mmm yyyy"
// with the user locale's short month name; others stay.
QM7_EXPORT std::u16string FormattedWithDateStr(std::u16string_view text);
// Keeps Left and Top and exchanges width and height (turning a page).
QM7_EXPORT void InvertTheRect(platform::TRect& rect);

// The system's paper in millimetres; 0 x 0 when it is not a known paper.
QM7_EXPORT papersize_rec SystemPapersize();

} // namespace qm7
