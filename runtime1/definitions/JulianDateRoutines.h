// Dates of corpus texts and the periods of timelines.
//
// A date is stored as a shifted Julian date, a double: the astronomical
// Julian day at midnight of the same day and month in the year + 4500 of the
// proleptic Gregorian calendar, so that years from -4499 to 5499 can be
// stored. 0 stands for no date. Shifting the year moves the century leap
// years (1900 + 4500 is a leap year, 2000 + 4500 is not), so the stored
// forms are kept as follows:
//   - every day other than 29 February keeps the value of its shifted day:
//     (days of (year + 4500, month, day) from 1 January 1970) + 2440587.5;
//   - 29 February of a year divisible by 400 is the value of 28 February
//     plus 0.5 (a whole number, between 28 February and 1 March);
//   - 29 February of a year that has none (1900, 2100, 2300) is no date: 0.
// Reading takes the shifted day of floor(v + 0.5) less 4500 years; in the
// years divisible by 400 a value at least 0.5 past 28 February is 29
// February, and in the years that lack it a 29 February (as older files may
// hold) reads as 1 March. Values that are not finite, below 1721425.5 or
// from 5373484.5 on read as the unknown date.
//
// The unknown date is 1 January -4001 (stored 1903316.5). Labels of no date
// and of the unknown date are "??". Month names and separators of labels
// come from UserDefaultFormatSettings.
//
// Period arithmetic counts real days and floors its divisions, so negative
// years group like positive ones (-250 is in the century -300 ... -201).
//
// Everything is a pure function of its arguments except the fall-back to
// today (platform::Today(), which tests can pin). Results are values; no
// argument is kept. Main thread, like the format settings it reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "runtime1/core/GeneralRuntime1Const.h"
#include "runtime1/core/basic_types.h"

namespace qm7 {

// "<no date found>".
extern QM7_EXPORT const TMessageEntry QMUnknown_date_str;

// The period of a timeline; stored as one byte.
enum TTimeLinePlotbase : uint8_t {
    tlpb_unknown,
    tlpb_millennia,
    tlpb_centuries,
    tlpb_decades,
    tlpb_years,
    tlpb_months,
    tlpb_weeks,
    tlpb_days,
    tlpb_hours,
    tlpb_datafield,
    tlpb_custom,
    tlpb_spare,
};

using TYearMonthDayArray = std::vector<TYearMonthDay>;

struct TDateTimeDetailsRec {
    TYearMonthDay period_start, period_mid, period_end;
};

struct THitAndWordCountRec {
    uint32_t hits = 0;
    uint32_t wordcount = 0;
};
using TArrayOfHitsAndWordCounts = std::vector<THitAndWordCountRec>;

// The timeline of one grid cell, in memory only: its dates are shifted
// Julian dates, one count pair per period.
struct TTimeLineDataRec {
    TTimeLinePlotbase basis = tlpb_unknown;
    double start_date = 0;
    double finish_date = 0;
    uint32_t wordcount_total = 0;
    uint32_t hits_total = 0;
    uint32_t periods = 0;
    uint32_t max_hits = 0;
    uint32_t max_wordcount = 0;
    float hitsper1000 = 0;
    float dispersion_value = 0;
    bool IsOverallOrLine1Data = false;
    std::array<uint8_t, 3> spareb{};
    std::array<uint8_t, 60> spare{};
    TArrayOfHitsAndWordCounts hitsandWCounts;
    std::u16string searchword;
};

// The years between a real date and its stored form.
inline constexpr int32_t kJulianYearShift = 4500;
// The stored form of no date.
inline constexpr double kNoJulianDate = 0.0;

// ---- Encoding ----

// The stored form of a date; the month is brought into 1 to 12 and the day
// into 1 to 31 first (month 13, day 40 is 31 December). 0 for a date that
// does not exist (31 February, 29 February 1900) or a year outside -4499 to
// 5499.
QM7_EXPORT double YearMonthDayToJulianAddingConst(const TYearMonthDay& d);
// The stored form of the day of a date-time (the time dropped); 0 when the
// value cannot be decoded or its year cannot be stored.
QM7_EXPORT double DateTimeToJulianAddingConst(TDateTime t);
// The plain Julian date at midnight (no shift), month and day brought into
// range as above, for any year; today's when the date does not exist.
QM7_EXPORT double YearMonthDayToJulianDateSemConvertir(const TYearMonthDay& d);

// ---- Decoding ----

// The date a stored value stands for; today for 0, the unknown date for a
// value no date is stored as (see above).
QM7_EXPORT TYearMonthDay JulianDateToYearMonthDayRemovingConst(double v);
// The date of a date-time; with `remove`, the date-time is taken as a
// shifted one (its year less 4500, its 29 February and noon of 28 February
// read as above). Today when the value cannot be decoded or the year less
// 4500 does not fit 32 bits.
QM7_EXPORT TYearMonthDay DateToYearMonthDay(TDateTime t, bool remove);
QM7_EXPORT TYearMonthDay DateToYearMonthDayRemovingConst(TDateTime t);

// The unknown date, year -4001, month 1, day 1.
QM7_EXPORT void ClearAYearMonthDayRec(TYearMonthDay& d);
QM7_EXPORT TYearMonthDay AClearYearMonthDayRec();

// ---- Dates users type ----

// The stored form of a date typed as a year (1 July of it) or as
// year/month/day, integers with optional signs and blanks around them; the
// stored unknown date for text of at most three characters once trimmed,
// text holding "<" and text of any other form; 0 when the date typed cannot
// be stored.
QM7_EXPORT double UserStrDateAndTimeParsed(std::u16string_view s);

// The date and time in `value` read by `format`: each run of one letter of
// d, m, y, h, n (day, month, year, hour, minute) in the format takes the
// characters at the same places in the value; a two-letter year is 2000 plus
// its number. A run of another length, or characters that are no integer,
// give -1. Then day is brought into 1 to 31, month 1 to 12, hour 0 to 23,
// minute 0 to 59 and the year up to at least 0. All zeros when the two texts
// differ in length.
QM7_EXPORT TYrMmDyHrMn DatefromUsersString(std::u16string_view value, std::u16string_view format);
// The inverse: each run of d, m, h, n of one or two letters becomes the
// number with at least that many digits, "yy" the year's last two digits
// (so DatefromUsersString reads 2000 to 2099 back), "yyyy" the year with at
// least four digits; runs of other lengths give nothing; other characters
// are copied.
QM7_EXPORT std::u16string StringFromTYrMmDyHrMn(const TYrMmDyHrMn& r, std::u16string_view format);

// ---- Labels ----

// The label of a stored value for the period; "??" for no date, a value
// that is not a stored date, and dates of the year -4001.
QM7_EXPORT std::u16string JulianToStringRemovingConst(double v, TTimeLinePlotbase b,
                                                      bool abbreviated);
// "yyyy" for millennia to years, "yyyy/mmm" for months, "yyyy/mmm/dd" for
// weeks and days, "yyyy/mmm/dd hh" for hours, "yyyy/mmm/dd hh:nn" otherwise.
QM7_EXPORT std::u16string TimeLineBasisFormatString(TTimeLinePlotbase b);
// The date by TimeLineBasisFormatString, the year signed with at least four
// digits ("-0500/Mar"); "??" when the date does not exist.
QM7_EXPORT std::u16string YearMonthDayAsString(const TYearMonthDay& d, TTimeLinePlotbase b);
// A short label: the signed year for millennia to decades, its last two
// digits for years, the month name for months, the day of the month for
// weeks, days and hours, "yy/mmm/dd hh:nn" otherwise; "??" when the date does
// not exist.
QM7_EXPORT std::u16string AbbreviatedYearMonthDayAsString(const TYearMonthDay& d,
                                                          TTimeLinePlotbase b);

// ---- Periods ----

// The first and last day of the period holding the date: whole millennia,
// centuries and decades counted from year 0 (floor division), years, months
// (weeks too: a month is four weeks here); the date itself for other
// periods. The month is brought into 1 to 12 for months and weeks; years
// that would pass 32 bits stop at their limit.
QM7_EXPORT TYearMonthDay StartOfPeriod(const TYearMonthDay& d, TTimeLinePlotbase b);
QM7_EXPORT TYearMonthDay EndOfPeriod(const TYearMonthDay& d, TTimeLinePlotbase b);

// With Y the difference of the years and S the number of days between the
// dates (month and day brought into range, days past a month's end counted
// on into the next), both taken without sign: the 0-based period of the
// second date counted from the first: Y div 1000, 100, 10 for millennia to
// decades; floor(S / 365.25) for years, floor(S / 30.4375) for months,
// floor(4 S / 30.4375) for weeks, floor(S) for days; 0 otherwise.
QM7_EXPORT int32_t PeriodNumberFor(const TYearMonthDay& start, const TYearMonthDay& date,
                                   TTimeLinePlotbase b);
// The number of periods from the first date to the second: PeriodNumberFor
// + 1, and for weeks at least four for each month begun; 1 for other bases.
// Both stop at the largest 32-bit integer.
QM7_EXPORT int32_t PeriodsBetween(const TYearMonthDay& d1, const TYearMonthDay& d2,
                                  TTimeLinePlotbase b);

} // namespace qm7
