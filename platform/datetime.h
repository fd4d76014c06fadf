// Calendar dates and date-times: day numbers of the proleptic Gregorian
// calendar for any astronomical year (1 BC is year 0, 2 BC is year -1),
// date-time values in days since 30 December 1899 (the fraction is the time
// of day), the current local date and time (which tests can pin), writing
// and reading date-times by a pattern, the packed date-and-time form of the
// old file system, and the month names and separators of a locale.
//
// A date-time value before 30 December 1899 keeps its day in its integer
// part and its time in the size of its fraction: -1.25 is 29 December 1899
// at 06:00. Conversions from a value to its parts fail (false) for values
// that are not finite or whose year does not fit 32 bits; nothing here
// throws.
//
// Everything returns values; nothing is borrowed past a call. The pinned
// time is process-wide state of the calling tool's main thread; the rest is
// pure and safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/settings.h"

namespace qm7::platform {

// A day of the proleptic Gregorian calendar.
struct TCivilDate {
    int64_t year = 1970;
    int32_t month = 1;
    int32_t day = 1;
};

// A date and a time of day, each part as it is written.
struct TDateTimeParts {
    int64_t year = 1899;
    int32_t month = 12;
    int32_t day = 30;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
};

// 1 January 1970 as a date-time value.
inline constexpr double kUnixEpochDateTime = 25569.0;
// The Julian day at midnight at the start of 1 January 1970.
inline constexpr double kUnixEpochJulianDay = 2440587.5;

// ---- Calendar ----

QM7_EXPORT bool IsLeapYear(int64_t year);
// 28 to 31; 0 for a month outside 1 to 12.
QM7_EXPORT int32_t DaysInMonth(int64_t year, int32_t month);
QM7_EXPORT bool IsValidDate(int64_t year, int32_t month, int32_t day);

// Days from 1 January 1970 to the date (negative before it). The month must
// lie in 1 to 12; a day past the month's end counts on into the next months
// (31 February 2001 is 3 March) and a day below 1 back into the earlier ones.
// Exact for years of magnitude below 2^40.
QM7_EXPORT int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day);
// The date that many days from 1 January 1970; exact below 2^50 days.
QM7_EXPORT TCivilDate CivilFromDays(int64_t days);

// ---- Date-time values ----

// The value of a date and time; false when the parts make no date (31
// February) or no time (hour 24, minute 60, second 60, millisecond 1000), or
// the year's magnitude reaches 2^31.
QM7_EXPORT bool TryEncodeDateTime(const TDateTimeParts& parts, double& value);
// The parts of a value, the time rounded to the millisecond (never up into
// the next day); false for a value that is not finite or whose year does not
// fit 32 bits.
QM7_EXPORT bool TryDecodeDateTime(double value, TDateTimeParts& parts);

// ---- Now ----

// The local date and time now, or the pinned value.
QM7_EXPORT double Now();
// The date part of Now() (midnight of today).
QM7_EXPORT double Today();
// Makes Now() give this value until Unpin (tests pin today this way).
QM7_EXPORT void PinNow(double value);
QM7_EXPORT void UnpinNow();

// ---- Local time of the file system ----

// Seconds since 1970 (UTC) as the local date-time; false when the system
// cannot convert them.
QM7_EXPORT bool LocalDateTimeOfFileTime(int64_t seconds_since_1970, double& value);
// A local date-time, to the second, as seconds since 1970 (UTC); false when
// the value makes no date-time or the system cannot convert it.
QM7_EXPORT bool FileTimeOfLocalDateTime(double value, int64_t& seconds_since_1970);

// ---- Packed dates of the old file system ----
//
// The date in the high 16 bits (bits 9-15 the year less 1980, 5-8 the month,
// 0-4 the day), the time in the low 16 (bits 11-15 the hour, 5-10 the
// minute, 0-4 the seconds halved).

// False when the fields make no date or time (month 0, 30 February, hour 24).
QM7_EXPORT bool TryDosDateTimeToDateTime(uint32_t packed, double& value);
// False outside 1980 to 2107; odd seconds go down to the even one before.
QM7_EXPORT bool TryDateTimeToDosDateTime(double value, uint32_t& packed);

// ---- Writing and reading ----
//
// Pattern letters, in runs of one letter, either case:
//   y, yy     the year's last two digits      yyy and longer  the whole year,
//             (of its magnitude)                        at least four digits,
//                                                       "-" before a negative one
//   m, mm     the month, at least 1 / 2 digits mmm  the short month name
//                                              mmmm and longer  the long name
//   d, dd     the day                          h, hh   the hour
//   n, nn     the minute                       s, ss   the second
// Runs of d, h, n and s longer than two are written as two. "/" stands for
// the settings' date separator and ":" for their time separator; text in
// single or double quotes is copied without its quotes; every other
// character is copied.
QM7_EXPORT std::u16string FormatDateTime(std::u16string_view pattern, const TDateTimeParts& when,
                                         const TFormatSettings& settings);
// The same for a value; the empty string when the value cannot be decoded.
QM7_EXPORT std::u16string FormatDateTime(std::u16string_view pattern, double value,
                                         const TFormatSettings& settings);

// Reads a date-time written as the pattern writes it. Numbers may have fewer
// digits than their run (1/2/2003 fits dd/mm/yyyy); a year of one or two
// digits is one of 2000 to 2099; month names are matched without regard to
// case; a blank in the pattern matches any run of blanks, none too; blanks
// may lead and trail. Parts the pattern lacks keep their values in `parts`. False,
// with `parts` unchanged, when the text does not fit the pattern or makes
// no date or time.
QM7_EXPORT bool ReadDateTime(std::u16string_view text, std::u16string_view pattern,
                             const TFormatSettings& settings, TDateTimeParts& parts);

// ---- Locale ----

// The locale's month names through ICU, January first; English when ICU
// knows no locale for the identifier.
// |value| with at least `digits` digits, "-" first when negative.
QM7_EXPORT std::u16string PaddedDigits(int64_t value, size_t digits);

QM7_EXPORT TMonthNames ShortMonthNames(uint32_t lcid);
QM7_EXPORT TMonthNames LongMonthNames(uint32_t lcid);
// The separators of the locale's short date and short time.
QM7_EXPORT char16_t DateSeparatorOf(uint32_t lcid);
QM7_EXPORT char16_t TimeSeparatorOf(uint32_t lcid);
// The locale's short date pattern through ICU, in the letters above ("M/d/yy"
// becomes "m/d/yy"); "m/d/yyyy" when ICU knows no locale for the identifier.
QM7_EXPORT std::u16string ShortDatePatternOf(uint32_t lcid);

} // namespace qm7::platform
