/*
 * Converts between year-month-day records, date-time values and stored Julian dates. Stored values
 * are shifted by kJulianYearShift years so that real years from -4499 to 5499 map onto years 1 to
 * 9999. Encoding adds the shift and decoding removes it. A leap day the shifted year lacks is
 * carried by a half day: it is stored at noon of 28 February, and a decode at noon or later
 * restores it. Parsing and formatting of user-typed dates, and the start, end and count of
 * time-line periods, are built on these conversions. Bad input gives kNoJulianDate, today or the
 * cleared record rather than an error.
 */
#include "runtime1/definitions/JulianDateRoutines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/datetime.h"
#include "platform/text.h"
#include "runtime1/scanning/WinGenOk.h"

namespace qm7 {

// The message entry for a missing date.
const TMessageEntry QMUnknown_date_str{"_QMUnknown_date_str", u"<no date found>"};

namespace {

// The shift puts -4499 at year 1 and 5499 at year 9999.
constexpr int64_t kFirstStoredYear = 1 - kJulianYearShift;   // -4499
constexpr int64_t kLastStoredYear = 9999 - kJulianYearShift; // 5499
// The stored forms of 1 January -4499 and of 1 January 5500.
constexpr double kFirstStoredValue = 1721425.5;
constexpr double kBeyondStoredValues = 5373484.5;
// A date-time value plus this is a Julian date.
constexpr double kJulianOfDateTimeZero = 2415018.5;
constexpr int32_t kUnknownYear = -4001;
constexpr double kDaysPerYear = 365.25;
constexpr double kDaysPerMonth = 30.4375;

// Clamps to the 32-bit range: 3000000000 becomes 2147483647.
int32_t Saturated(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// NaN and values at or above the 32-bit maximum give the maximum; callers pass non-negative
// counts.
int32_t SaturatedCount(double v) {
    if (!(v < double(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

// Rounds toward negative infinity: FloorDiv(-7, 10) gives -1, where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

TYearMonthDay Ymd(int64_t year, int32_t month, int32_t day) {
    return TYearMonthDay{Saturated(year), month, day};
}

// Only brings month and day into range; a day such as 31 February stays invalid and is rejected
// later.
TYearMonthDay Clamped(const TYearMonthDay& d) {
    return TYearMonthDay{d.year, std::clamp(d.month, 1, 12), std::clamp(d.day, 1, 31)};
}

// The cleared record when today's value cannot be decoded.
TYearMonthDay TodaysDate() {
    platform::TDateTimeParts p;
    if (!platform::TryDecodeDateTime(platform::Today(), p))
        return AClearYearMonthDayRec();
    return Ymd(p.year, p.month, p.day);
}

// Midnight at the start of the day as a Julian date.
double JulianOfDay(int64_t year, int32_t month, int32_t day) {
    // Adding the Julian day of the Unix epoch to the days counted from it gives midnight, which
    // ends in .5.
    return double(platform::DaysFromCivil(year, month, day)) + platform::kUnixEpochJulianDay;
}

// The real date of a day of the shifted calendar, `late` when the time is
// at least noon (so a stored 29 February of a year divisible by 400). False
// when the year less the shift does not fit 32 bits.
bool RealDateOfShifted(int64_t shifted_year, int32_t month, int32_t day, bool late,
                       TYearMonthDay& out) {
    const int64_t year = shifted_year - kJulianYearShift;
    if (year < std::numeric_limits<int32_t>::min() || year > std::numeric_limits<int32_t>::max())
        return false;
    // A real 29 February 2000 lands in shifted year 6500, which has no 29 February, so it was
    // stored at noon of 28 February. A late 28 February is turned back into the 29th.
    if (month == 2 && day == 28 && late && platform::IsLeapYear(year) &&
        !platform::IsLeapYear(shifted_year))
        day = 29; // the shifted year has no 29 February
    else if (month == 2 && day == 29 && !platform::IsLeapYear(year)) {
        month = 3; // a 29 February the real year lacks
        day = 1;
    }
    out = TYearMonthDay{int32_t(year), month, day};
    return true;
}

bool IsRealDate(const TYearMonthDay& d) {
    return platform::IsValidDate(d.year, d.month, d.day);
}

platform::TDateTimeParts PartsOf(const TYearMonthDay& d) {
    platform::TDateTimeParts p;
    p.year = d.year;
    p.month = d.month;
    p.day = d.day;
    return p;
}

// Reads an integer: optional blanks, an optional sign, decimal digits.
bool ReadInteger(std::u16string_view text, int64_t limit, int64_t& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return false;
    int64_t n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        n = n * 10 + (text[i] - u'0');
        if (n > limit)
            return false;
    }
    value = negative ? -n : n;
    return true;
}

bool ReadInt32(std::u16string_view text, int32_t& value) {
    int64_t v = 0;
    // The limit is one above the maximum so that "-2147483648" passes; positive values above the
    // maximum are then refused.
    if (!ReadInteger(platform::Trim(text), int64_t(std::numeric_limits<int32_t>::max()) + 1, v) ||
        v > std::numeric_limits<int32_t>::max())
        return false;
    value = int32_t(v);
    return true;
}

// A format's runs of one letter: the letter, where the run starts and its length.
template <class Visit> void ForEachRun(std::u16string_view format, Visit visit) {
    size_t i = 0;
    while (i < format.size()) {
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == format[i])
            ++run;
        visit(format[i], i, run);
        i += run;
    }
}

std::u16string_view AbbreviatedPattern(TTimeLinePlotbase b) {
    switch (b) {
    case tlpb_millennia:
    case tlpb_centuries:
    case tlpb_decades:
        return u"yyyy";
    case tlpb_years:
        return u"yy";
    case tlpb_months:
        return u"mmm";
    case tlpb_weeks:
    case tlpb_days:
    case tlpb_hours:
        return u"d";
    default:
        return u"yy/mmm/dd hh:nn";
    }
}

// The real days between two dates, month and day brought into range.
double DaysBetween(const TYearMonthDay& a, const TYearMonthDay& b) {
    const TYearMonthDay x = Clamped(a), y = Clamped(b);
    const int64_t dx = platform::DaysFromCivil(x.year, x.month, x.day);
    const int64_t dy = platform::DaysFromCivil(y.year, y.month, y.day);
    return double(dx > dy ? dx - dy : dy - dx);
}

int64_t YearsBetween(const TYearMonthDay& a, const TYearMonthDay& b) {
    const int64_t d = int64_t(a.year) - int64_t(b.year);
    return d < 0 ? -d : d;
}

// Zero for bases that are not whole multiples of years; callers use this to pick the year-based
// branch.
int64_t PeriodYears(TTimeLinePlotbase b) {
    switch (b) {
    case tlpb_millennia:
        return 1000;
    case tlpb_centuries:
        return 100;
    case tlpb_decades:
        return 10;
    default:
        return 0;
    }
}

} // namespace

// ---- Encoding ----

double YearMonthDayToJulianAddingConst(const TYearMonthDay& date) {
    const TYearMonthDay d = Clamped(date);
    if (d.year < kFirstStoredYear || d.year > kLastStoredYear || !IsRealDate(d))
        return kNoJulianDate;
    const int64_t shifted = int64_t(d.year) + kJulianYearShift;
    if (d.month == 2 && d.day == 29 && !platform::IsLeapYear(shifted))
        return JulianOfDay(shifted, 2, 28) + 0.5;
    return JulianOfDay(shifted, d.month, d.day);
}

double DateTimeToJulianAddingConst(TDateTime t) {
    platform::TDateTimeParts p;
    if (!platform::TryDecodeDateTime(t, p))
        return kNoJulianDate;
    // Only the date is kept; the time of day is dropped.
    return YearMonthDayToJulianAddingConst(Ymd(p.year, p.month, p.day));
}

// No shift is applied here; an invalid date gives today as a Julian date.
double YearMonthDayToJulianDateSemConvertir(const TYearMonthDay& date) {
    const TYearMonthDay d = Clamped(date);
    if (!IsRealDate(d))
        return platform::Today() + kJulianOfDateTimeZero;
    return JulianOfDay(d.year, d.month, d.day);
}

// ---- Decoding ----

TYearMonthDay JulianDateToYearMonthDayRemovingConst(double v) {
    // The no-date value decodes to today, not to the cleared record.
    if (v == kNoJulianDate)
        return TodaysDate();
    // Written as a negated range test so NaN also falls out.
    if (!(v >= kFirstStoredValue && v < kBeyondStoredValues)) // NaN too
        return AClearYearMonthDayRec();
    // A stored midnight N - 0.5 and a stored noon N both round to day number N.
    const double day_number = std::floor(v + 0.5);
    const platform::TCivilDate shifted =
        platform::CivilFromDays(int64_t(day_number) - int64_t(platform::kUnixEpochJulianDay + 0.5));
    // Noon of day N gives N - (N - 0.5) = 0.5, so it is late; midnight gives 0.
    const bool late = v - (day_number - 0.5) >= 0.5;
    TYearMonthDay out;
    // The range check above keeps the year valid, so the result can be ignored.
    RealDateOfShifted(shifted.year, shifted.month, shifted.day, late, out); // years fit
    return out;
}

// With remove set, the decoded date is read as a shifted date, and an hour of 12 or more counts as
// late.
TYearMonthDay DateToYearMonthDay(TDateTime t, bool remove) {
    platform::TDateTimeParts p;
    if (!platform::TryDecodeDateTime(t, p))
        return TodaysDate();
    if (!remove)
        return Ymd(p.year, p.month, p.day);
    TYearMonthDay out;
    if (!RealDateOfShifted(p.year, p.month, p.day, p.hour >= 12, out))
        return TodaysDate();
    return out;
}

TYearMonthDay DateToYearMonthDayRemovingConst(TDateTime t) {
    return DateToYearMonthDay(t, true);
}

void ClearAYearMonthDayRec(TYearMonthDay& d) {
    d = TYearMonthDay{kUnknownYear, 1, 1};
}

TYearMonthDay AClearYearMonthDayRec() {
    return TYearMonthDay{kUnknownYear, 1, 1};
}

// ---- Dates users type ----

double UserStrDateAndTimeParsed(std::u16string_view text) {
    const std::u16string s = platform::Trim(text);
    const double unknown = YearMonthDayToJulianAddingConst(AClearYearMonthDayRec());
    if (s.size() <= 3 || s.find(u'<') != std::u16string::npos)
        return unknown;
    // A bare year means 1 July of that year, so "1999" gives 1 July 1999.
    TYearMonthDay d{0, 7, 1};
    if (ReadInt32(s, d.year))
        return YearMonthDayToJulianAddingConst(d);
    const size_t first = s.find(u'/');
    const size_t second = first == std::u16string::npos ? first : s.find(u'/', first + 1);
    // Requires exactly two slashes. "2001/13/5" clamps to 5 December 2001, while "2001/2/30" is
    // invalid and gives kNoJulianDate rather than the unknown value.
    if (second == std::u16string::npos || s.find(u'/', second + 1) != std::u16string::npos)
        return unknown;
    const std::u16string_view all(s);
    if (!ReadInt32(all.substr(0, first), d.year) ||
        !ReadInt32(all.substr(first + 1, second - first - 1), d.month) ||
        !ReadInt32(all.substr(second + 1), d.day))
        return unknown;
    return YearMonthDayToJulianAddingConst(d);
}

// Value and format must match character for character, or the record is returned as built. Letters
// other than d, m, y, h and n are skipped without checking the value.
TYrMmDyHrMn DatefromUsersString(std::u16string_view value, std::u16string_view format) {
    TYrMmDyHrMn r;
    if (value.size() != format.size())
        return r;
    ForEachRun(format, [&](char16_t letter, size_t at, size_t run) {
        int32_t* field = letter == u'd'   ? &r.day
                         : letter == u'm' ? &r.month
                         : letter == u'y' ? &r.year
                         : letter == u'h' ? &r.hour
                         : letter == u'n' ? &r.minute
                                          : nullptr;
        if (field == nullptr)
            return;
        const bool year = letter == u'y';
        int64_t n = 0;
        // A year must take 2 or 4 places and other fields 1 or 2; a run of any other length marks
        // the field with -1.
        const bool fits = year ? run == 2 || run == 4 : run == 1 || run == 2;
        if (!fits || !ReadInteger(value.substr(at, run), 9999, n))
            *field = -1;
        else
            *field = int32_t(year && run == 2 ? 2000 + n : n);
    });
    // Fields marked -1 or out of range are brought into range: a bad day becomes 1, and a bad year
    // becomes 0.
    r.day = std::clamp(r.day, 1, 31);
    r.month = std::clamp(r.month, 1, 12);
    r.hour = std::clamp(r.hour, 0, 23);
    r.minute = std::clamp(r.minute, 0, 59);
    r.year = std::max(r.year, 0);
    return r;
}

std::u16string StringFromTYrMmDyHrMn(const TYrMmDyHrMn& r, std::u16string_view format) {
    std::u16string out;
    // Letters other than d, m, y, h and n are copied as they stand. Runs of d, m, h or n longer
    // than 2, and year runs other than 2 or 4, write nothing.
    ForEachRun(format, [&](char16_t letter, size_t at, size_t run) {
        if (letter == u'y') {
            if (run == 2) {
                const int64_t year = r.year;
                // Uses the last two digits of the year's absolute value: -1987 gives "87".
                out += platform::PaddedDigits((year < 0 ? -year : year) % 100, 2);
            } else if (run == 4) {
                out += platform::PaddedDigits(r.year, 4);
            }
            return;
        }
        const int32_t* field = letter == u'd'   ? &r.day
                               : letter == u'm' ? &r.month
                               : letter == u'h' ? &r.hour
                               : letter == u'n' ? &r.minute
                                                : nullptr;
        if (field == nullptr)
            out.append(format.substr(at, run));
        else if (run <= 2)
            out += platform::PaddedDigits(*field, run);
    });
    return out;
}

// ---- Labels ----

std::u16string TimeLineBasisFormatString(TTimeLinePlotbase b) {
    switch (b) {
    case tlpb_millennia:
    case tlpb_centuries:
    case tlpb_decades:
    case tlpb_years:
        return u"yyyy";
    case tlpb_months:
        return u"yyyy/mmm";
    case tlpb_weeks:
    case tlpb_days:
        return u"yyyy/mmm/dd";
    case tlpb_hours:
        return u"yyyy/mmm/dd hh";
    default:
        return u"yyyy/mmm/dd hh:nn";
    }
}

std::u16string YearMonthDayAsString(const TYearMonthDay& d, TTimeLinePlotbase b) {
    if (!IsRealDate(d))
        return u"??";
    return platform::FormatDateTime(TimeLineBasisFormatString(b), PartsOf(d),
                                    UserDefaultFormatSettings);
}

std::u16string AbbreviatedYearMonthDayAsString(const TYearMonthDay& d, TTimeLinePlotbase b) {
    if (!IsRealDate(d))
        return u"??";
    return platform::FormatDateTime(AbbreviatedPattern(b), PartsOf(d), UserDefaultFormatSettings);
}

std::u16string JulianToStringRemovingConst(double v, TTimeLinePlotbase b, bool abbreviated) {
    if (v == kNoJulianDate)
        return u"??";
    const TYearMonthDay d = JulianDateToYearMonthDayRemovingConst(v);
    if (d.year == kUnknownYear)
        return u"??";
    return abbreviated ? AbbreviatedYearMonthDayAsString(d, b) : YearMonthDayAsString(d, b);
}

// ---- Periods ----

TYearMonthDay StartOfPeriod(const TYearMonthDay& d, TTimeLinePlotbase b) {
    // Uses floor division so negative years group correctly: the decade of 1987 starts in 1980,
    // and that of -7 starts in -10.
    if (const int64_t years = PeriodYears(b))
        return Ymd(FloorDiv(d.year, years) * years, 1, 1);
    switch (b) {
    case tlpb_years:
        return Ymd(d.year, 1, 1);
    case tlpb_months:
    case tlpb_weeks:
        // A week period starts on the first of its month.
        return Ymd(d.year, std::clamp(d.month, 1, 12), 1);
    default:
        return d;
    }
}

TYearMonthDay EndOfPeriod(const TYearMonthDay& d, TTimeLinePlotbase b) {
    // The century of 1987 ends on 31 December 1999; a February 2000 month ends on the 29th.
    if (const int64_t years = PeriodYears(b))
        return Ymd(FloorDiv(d.year, years) * years + years - 1, 12, 31);
    switch (b) {
    case tlpb_years:
        return Ymd(d.year, 12, 31);
    case tlpb_months:
    case tlpb_weeks: {
        const int32_t month = std::clamp(d.month, 1, 12);
        return Ymd(d.year, month, platform::DaysInMonth(d.year, month));
    }
    default:
        return d;
    }
}

int32_t PeriodNumberFor(const TYearMonthDay& start, const TYearMonthDay& date,
                        TTimeLinePlotbase b) {
    // Year-multiple bases count whole calendar years; other bases count days.
    if (const int64_t years = PeriodYears(b))
        return Saturated(YearsBetween(start, date) / years);
    const double s = DaysBetween(start, date);
    switch (b) {
    case tlpb_years:
        // 1 January 2000 to 1 January 2001 is 366 days, and floor(366 / 365.25) = 1.
        return SaturatedCount(std::floor(s / kDaysPerYear));
    case tlpb_months:
        return SaturatedCount(std::floor(s / kDaysPerMonth));
    case tlpb_weeks:
        // Weeks are four per average month, not counted in seven-day steps.
        return SaturatedCount(std::floor(s / kDaysPerMonth * 4));
    case tlpb_days:
        return SaturatedCount(s);
    default:
        return 0;
    }
}

int32_t PeriodsBetween(const TYearMonthDay& d1, const TYearMonthDay& d2, TTimeLinePlotbase b) {
    // Bases outside the year multiples and years through days count as a single period.
    if (PeriodYears(b) == 0 && (b < tlpb_years || b > tlpb_days))
        return 1;
    const int64_t after_last = int64_t(PeriodNumberFor(d1, d2, b)) + 1;
    if (b != tlpb_weeks)
        return Saturated(after_last);
    // For weeks, 40 days gives week number 5, so 6 periods; but 2 months begun give 8, and the
    // larger count wins.
    const double months_begun = std::ceil(DaysBetween(d1, d2) / kDaysPerMonth);
    return SaturatedCount(std::max(months_begun * 4, double(after_last)));
}

} // namespace qm7
