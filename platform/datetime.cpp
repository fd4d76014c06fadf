/*
 * Converts between calendar dates and times and day-count date-time values, writes and reads them
 * by patterns, and takes month names, separators and short date patterns from ICU locales. A
 * value's integer part counts days, with 25569 being 1970-01-01 (where DaysFromCivil gives 0), and
 * the magnitude of its fractional part is the time of day, its sign following the day's. Encoding
 * and decoding go through DaysFromCivil and CivilFromDays, with the parts checked before encoding.
 * FormatDateTime and ReadDateTime walk a pattern by the same rules: quoted text is literal, runs
 * of y, m, d, h, n or s (case ignored, n for minutes) are fields, and '/' and ':' stand for the
 * settings' separators. Now returns a process-wide pinned value while PinNow has set one, until
 * UnpinNow.
 */
#include "platform/datetime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>

#include <unicode/udat.h>

#include "platform/text.h"

namespace qm7::platform {

namespace {

// Milliseconds in a day, the unit for turning a value's fraction into a time of day.
constexpr int64_t kMsPerDay = 86400000;
// Values beyond this many days are not decoded: their years would not fit
// 32 bits anyway, and their integer parts fit 64 bits.
constexpr double kMaxDecodedDays = 1e15;

// Division rounding toward minus infinity, where C++ rounds toward zero: FloorDiv(-7, 2) gives -3
// less 1, so -4, while FloorDiv(7, 2) stays 3.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool FitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Ranges only; a date's validity is checked apart by IsValidDate.
bool IsValidTime(const TDateTimeParts& p) {
    return p.hour >= 0 && p.hour < 24 && p.minute >= 0 && p.minute < 60 && p.second >= 0 &&
           p.second < 60 && p.millisecond >= 0 && p.millisecond < 1000;
}

// ---- the pinned time ----

std::optional<double>& Pinned() {
    // A single process-wide slot, empty until PinNow.
    static std::optional<double> pinned;
    return pinned;
}

// Fails only when localtime_r does; the year is widened before 1900 is added so it cannot
// overflow.
bool PartsOfLocalTime(time_t t, int32_t millisecond, TDateTimeParts& parts) {
    struct tm local;
    if (localtime_r(&t, &local) == nullptr)
        return false;
    parts.year = int64_t(local.tm_year) + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second
    parts.millisecond = millisecond;
    return true;
}

// ---- ICU ----

using TIcuDateFormat = std::unique_ptr<UDateFormat, decltype(&udat_close)>;

// udat_open takes the time style before the date style, as callers pass them. On failure the
// pointer is emptied, so callers test it for null.
TIcuDateFormat OpenFormat(UDateFormatStyle time_style, UDateFormatStyle date_style,
                          const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    TIcuDateFormat format(
        udat_open(time_style, date_style, locale.c_str(), nullptr, 0, nullptr, 0, &status),
        &udat_close);
    if (U_FAILURE(status))
        format.reset();
    return format;
}

// udat_getSymbols returns the length it needs, so a count above 64 means the name was cut short;
// it is then treated as missing and gives an empty string.
std::u16string SymbolOf(const UDateFormat* format, UDateFormatSymbolType type, int32_t index) {
    UChar buffer[64];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = udat_getSymbols(format, type, index, buffer, 64, &status);
    if (U_FAILURE(status) || n <= 0 || n > 64)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), size_t(n));
}

// Starts from the fallback and replaces only the months ICU names, so an unknown locale, a failed
// format or an empty symbol each keep the fallback's names.
TMonthNames MonthNamesOf(uint32_t lcid, UDateFormatSymbolType type, const TMonthNames& fallback) {
    TMonthNames names = fallback;
    const std::string locale = IcuLocaleOf(lcid);
    if (locale.empty())
        return names;
    const TIcuDateFormat format = OpenFormat(UDAT_DEFAULT, UDAT_DEFAULT, locale);
    if (!format)
        return names;
    for (int32_t m = 0; m < 12; ++m) {
        std::u16string name = SymbolOf(format.get(), type, m);
        if (!name.empty())
            names[size_t(m)] = std::move(name);
    }
    return names;
}

// The pattern is the unlocalized one (ICU's own field letters), which SeparatorIn and
// ShortDatePatternOf depend on; an empty string means none, including patterns over 128 units.
std::u16string PatternOf(UDateFormatStyle time_style, UDateFormatStyle date_style, uint32_t lcid) {
    const std::string locale = IcuLocaleOf(lcid);
    if (locale.empty())
        return {};
    const TIcuDateFormat format = OpenFormat(time_style, date_style, locale);
    if (!format)
        return {};
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = udat_toPattern(format.get(), false, buffer, 128, &status);
    if (U_FAILURE(status) || n <= 0 || n > 128)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), size_t(n));
}

// The first character of a pattern that stands between its fields: not a
// letter, a blank, a quote or a direction mark.
char16_t SeparatorIn(std::u16string_view pattern, char16_t fallback) {
    // For the pattern "d.M.yy" this returns '.', and for "M/d/yy" '/'.
    for (char16_t c : pattern) {
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const bool blank = c <= u' ' || c == 0x00A0 || c == 0x202F;
        const bool mark = c == 0x200E || c == 0x200F || c == 0x061C;
        if (!letter && !blank && !mark && c != u'\'')
            return c;
    }
    return fallback;
}

// ---- writing ----

char16_t Lower(char16_t c) {
    // ASCII letters only, enough for the field letters.
    return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
}

bool IsFieldLetter(char16_t c) {
    switch (Lower(c)) {
    case u'y':
    case u'm':
    case u'd':
    case u'h':
    case u'n':
    case u's':
        return true;
    default:
        return false;
    }
}

// Negating in unsigned arithmetic keeps the most negative int64 from overflowing.
uint64_t Magnitude(int64_t v) {
    return v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
}

// A month outside 1..12 is written as its number instead of indexing out of the table.
std::u16string MonthName(const TMonthNames& names, int32_t month) {
    return month >= 1 && month <= 12 ? names[size_t(month - 1)] : PaddedDigits(month, 1);
}

std::u16string FieldText(char16_t letter, size_t run, const TDateTimeParts& w,
                         const TFormatSettings& settings) {
    // Runs of two or more give two padded digits, so "ddd" writes the same as "dd".
    const size_t digits = run >= 2 ? 2 : 1;
    switch (Lower(letter)) {
    case u'y':
        // Runs of one or two write the last two digits of the year's magnitude: 2007 gives "07"
        // and -45 gives "45"; longer runs write at least four digits with the sign.
        if (run <= 2)
            return PaddedDigits(int64_t(Magnitude(w.year) % 100), 2);
        return PaddedDigits(w.year, 4);
    case u'm':
        // "mmm" writes the short month name, four or more letters the long one, shorter runs
        // digits.
        if (run == 3)
            return MonthName(settings.ShortMonthNames, w.month);
        if (run >= 4)
            return MonthName(settings.LongMonthNames, w.month);
        return PaddedDigits(w.month, digits);
    case u'd':
        return PaddedDigits(w.day, digits);
    case u'h':
        return PaddedDigits(w.hour, digits);
    case u'n':
        return PaddedDigits(w.minute, digits);
    // Only 's' remains here, as IsFieldLetter admits no other letter.
    default:
        return PaddedDigits(w.second, digits);
    }
}

// ---- reading ----

struct TReader {
    std::u16string_view text;
    size_t at = 0;

    bool AtEnd() const { return at >= text.size(); }
    // A NUL stands for the end, so Take never matches past it.
    char16_t Peek() const { return at < text.size() ? text[at] : u'\0'; }
    // Only U+0020 counts as a blank.
    void SkipBlanks() {
        while (!AtEnd() && text[at] == u' ')
            ++at;
    }
    bool Take(char16_t c) {
        if (Peek() != c)
            return false;
        ++at;
        return true;
    }
    // Up to max_digits decimal digits (nine at most), at least one.
    bool Number(size_t max_digits, int64_t& value, size_t& count) {
        value = 0;
        count = 0;
        // Nine digits at most keep the value far from int64 overflow.
        max_digits = std::min<size_t>(max_digits, 9);
        while (count < max_digits && !AtEnd() && text[at] >= u'0' && text[at] <= u'9') {
            value = value * 10 + (text[at] - u'0');
            ++at;
            ++count;
        }
        return count > 0;
    }
    // The longest of the names that the text goes on with, case aside.
    bool MonthName(const TFormatSettings& settings, int32_t& month) {
        // Short and long names of all months are tried, and the longest match wins, so "september"
        // is read whole rather than stopping after "sep"; among equal lengths the first found is
        // kept.
        const std::u16string rest = LowerCase(text.substr(at));
        size_t best = 0;
        for (int32_t m = 0; m < 12; ++m)
            for (const TMonthNames* names : {&settings.ShortMonthNames, &settings.LongMonthNames}) {
                const std::u16string name = LowerCase((*names)[size_t(m)]);
                if (!name.empty() && name.size() > best && rest.starts_with(name)) {
                    best = name.size();
                    month = m + 1;
                }
            }
        at += best;
        return best > 0;
    }
};

bool ReadField(TReader& r, char16_t letter, size_t run, const TFormatSettings& settings,
               TDateTimeParts& p) {
    int64_t value = 0;
    size_t count = 0;
    switch (Lower(letter)) {
    case u'y': {
        // A minus sign is accepted only for runs of three or more.
        const bool negative = run >= 3 && r.Take(u'-');
        // Up to four digits for "yyy" or "yyyy" and two for "y" or "yy", more only for longer
        // runs.
        if (!r.Number(std::max<size_t>(run, run >= 3 ? 4 : 2), value, count))
            return false;
        // One or two digits read without a sign are taken as 2000 onward: "07" gives 2007 under
        // either "yy" or "yyyy".
        if (count <= 2 && !negative)
            value += 2000;
        p.year = negative ? -value : value;
        return true;
    }
    case u'm':
        // Runs of three or more read a month name; shorter month runs fall through to digits.
        if (run >= 3)
            return r.MonthName(settings, p.month);
        break;
    default:
        break;
    }
    // Up to max(run, 2) digits, at most 99; e.g. "ddd" reads "123" and rejects it. Field ranges
    // such as hour below 24 are checked only once the whole text is read.
    if (!r.Number(std::max<size_t>(run, 2), value, count) || value > 99)
        return false;
    switch (Lower(letter)) {
    case u'm':
        p.month = int32_t(value);
        break;
    case u'd':
        p.day = int32_t(value);
        break;
    case u'h':
        p.hour = int32_t(value);
        break;
    case u'n':
        p.minute = int32_t(value);
        break;
    default:
        p.second = int32_t(value);
        break;
    }
    return true;
}

bool ReadLiteral(TReader& r, char16_t c, const TFormatSettings& settings) {
    // A space in the pattern matches any number of spaces, none included.
    if (c == u' ') {
        r.SkipBlanks();
        return true;
    }
    if (c == u'/')
        c = settings.DateSeparator;
    else if (c == u':')
        c = settings.TimeSeparator;
    return r.Take(c);
}

} // namespace

// Zero padding goes after the sign: (-5, 2) gives "-05"; the digit count never truncates longer
// numbers.
std::u16string PaddedDigits(int64_t value, size_t digits) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string text = std::to_string(magnitude);
    if (text.size() < digits)
        text.insert(0, digits - text.size(), '0');
    std::u16string out = negative ? u"-" : u"";
    out.append(text.begin(), text.end());
    return out;
}

// ---- Calendar ----

bool IsLeapYear(int64_t year) {
    // Proleptic Gregorian rule; C++ remainders of negative years are zero where they should be, so
    // -4 counts as leap.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DaysInMonth(int64_t year, int32_t month) {
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 has 0 days, so IsValidDate rejects every day of it.
    if (month < 1 || month > 12)
        return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool IsValidDate(int64_t year, int32_t month, int32_t day) {
    return day >= 1 && day <= DaysInMonth(year, month);
}

int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day) {
    // Years counted from March, so that the leap day ends a year.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t year_of_era = y - era * 400;
    // Day of the year counted from March 1: March gives 0 and February (11 months on) gives (153 *
    // 11 + 2) / 5 = 337.
    const int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    const int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // 146097 days make 400 years; for 1970-01-01 the sum comes to 719468 and the result to 0, so
    // results count days from that date.
    return era * 146097 + day_of_era - 719468 + (int64_t(day) - 1);
}

// The inverse of DaysFromCivil: CivilFromDays(0) is 1970-01-01.
TCivilDate CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t day_of_era = z - era * 146097;
    const int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int64_t mp = (5 * day_of_year + 2) / 153;
    TCivilDate date;
    date.day = int32_t(day_of_year - (153 * mp + 2) / 5 + 1);
    date.month = int32_t(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    date.year = year_of_era + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

// ---- Date-time values ----

bool TryEncodeDateTime(const TDateTimeParts& parts, double& value) {
    if (!FitsInt32(parts.year) || !IsValidDate(parts.year, parts.month, parts.day) ||
        !IsValidTime(parts))
        return false;
    // Adding 25569 makes 0 the day 25569 days before 1970-01-01, which is 1899-12-30.
    const int64_t days = DaysFromCivil(parts.year, parts.month, parts.day) + 25569;
    const int64_t ms =
        ((int64_t(parts.hour) * 60 + parts.minute) * 60 + parts.second) * 1000 + parts.millisecond;
    const double time = double(ms) / double(kMsPerDay);
    // Before day 0 the time is subtracted: day -1 at 06:00 is -1.25, not -0.75, which keeps the
    // day in the integer part for decoding.
    value = days >= 0 ? double(days) + time : double(days) - time;
    return true;
}

bool TryDecodeDateTime(double value, TDateTimeParts& parts) {
    // The bound keeps the cast to int64 defined and the year within reach of FitsInt32.
    if (!std::isfinite(value) || std::fabs(value) >= kMaxDecodedDays)
        return false;
    // Truncation toward zero takes the day; the fraction's magnitude is the time, matching the
    // encoding, so -1.25 decodes to day -1 at 06:00.
    const double whole = std::trunc(value);
    const auto days = int64_t(whole);
    const TCivilDate date = CivilFromDays(days - 25569);
    if (!FitsInt32(date.year))
        return false;
    int64_t ms = std::llround(std::fabs(value - whole) * double(kMsPerDay));
    // Rounding a fraction just below 1 can reach a full day; it is held at 23:59:59.999 rather
    // than rolling into the next day.
    if (ms >= kMsPerDay)
        ms = kMsPerDay - 1;
    parts.year = date.year;
    parts.month = date.month;
    parts.day = date.day;
    parts.hour = int32_t(ms / 3600000);
    parts.minute = int32_t(ms / 60000 % 60);
    parts.second = int32_t(ms / 1000 % 60);
    parts.millisecond = int32_t(ms % 1000);
    return true;
}

// ---- Now ----

double Now() {
    if (Pinned())
        return *Pinned();
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    TDateTimeParts parts;
    double value = kUnixEpochDateTime;
    // Floor division keeps the millisecond remainder within 0..999 even for clock readings before
    // 1970.
    if (PartsOfLocalTime(time_t(FloorDiv(ms, 1000)), int32_t(ms - FloorDiv(ms, 1000) * 1000),
                         parts))
        TryEncodeDateTime(parts, value);
    return value;
}

double Today() {
    // Truncation suits negative values as well, since their integer part is the day.
    return std::trunc(Now());
}

void PinNow(double value) {
    Pinned() = value;
}

void UnpinNow() {
    Pinned().reset();
}

// ---- Local time of the file system ----

bool LocalDateTimeOfFileTime(int64_t seconds_since_1970, double& value) {
    // File times carry whole seconds, so the millisecond is 0.
    TDateTimeParts parts;
    return PartsOfLocalTime(time_t(seconds_since_1970), 0, parts) &&
           TryEncodeDateTime(parts, value);
}

bool FileTimeOfLocalDateTime(double value, int64_t& seconds_since_1970) {
    TDateTimeParts parts;
    if (!TryDecodeDateTime(value, parts)) // the year fits 32 bits
        return false;
    struct tm when {};
    when.tm_year = int(parts.year - 1900);
    when.tm_mon = parts.month - 1;
    when.tm_mday = parts.day;
    when.tm_hour = parts.hour;
    when.tm_min = parts.minute;
    when.tm_sec = parts.second;
    // -1 leaves mktime to decide whether daylight-saving time applies; milliseconds are dropped.
    when.tm_isdst = -1;
    const time_t t = std::mktime(&when);
    if (t == time_t(-1))
        return false;
    seconds_since_1970 = int64_t(t);
    return true;
}

// ---- Packed dates of the old file system ----

bool TryDosDateTimeToDateTime(uint32_t packed, double& value) {
    TDateTimeParts parts;
    // The packed layout, from the top: years since 1980 in 7 bits, month in 4, day in 5, hour in
    // 5, minute in 6 and seconds halved in 5; fields out of range, such as month 0 or a halved
    // second of 30 (60 seconds), are rejected by TryEncodeDateTime.
    parts.year = 1980 + int64_t(packed >> 25);
    parts.month = int32_t((packed >> 21) & 0x0F);
    parts.day = int32_t((packed >> 16) & 0x1F);
    parts.hour = int32_t((packed >> 11) & 0x1F);
    parts.minute = int32_t((packed >> 5) & 0x3F);
    parts.second = int32_t(packed & 0x1F) * 2;
    return TryEncodeDateTime(parts, value);
}

bool TryDateTimeToDosDateTime(double value, uint32_t& packed) {
    TDateTimeParts p;
    // 1980..2107 are the years that fit the 7-bit field; odd seconds are rounded down and
    // milliseconds dropped.
    if (!TryDecodeDateTime(value, p) || p.year < 1980 || p.year > 2107)
        return false;
    packed = uint32_t(p.year - 1980) << 25 | uint32_t(p.month) << 21 | uint32_t(p.day) << 16 |
             uint32_t(p.hour) << 11 | uint32_t(p.minute) << 5 | uint32_t(p.second / 2);
    return true;
}

// ---- Writing and reading ----

std::u16string FormatDateTime(std::u16string_view pattern, const TDateTimeParts& when,
                              const TFormatSettings& settings) {
    std::u16string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char16_t c = pattern[i];
        // Single or double quotes enclose literal text; a quote left open runs to the end of the
        // pattern.
        if (c == u'\'' || c == u'"') {
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::u16string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (IsFieldLetter(c)) {
            size_t run = 1;
            // A run continues across case, so "Mm" is one two-letter month field.
            while (i + run < pattern.size() && Lower(pattern[i + run]) == Lower(c))
                ++run;
            out += FieldText(c, run, when, settings);
            i += run;
            continue;
        }
        out += c == u'/' ? settings.DateSeparator : c == u':' ? settings.TimeSeparator : c;
        ++i;
    }
    return out;
}

std::u16string FormatDateTime(std::u16string_view pattern, double value,
                              const TFormatSettings& settings) {
    TDateTimeParts parts;
    // A value that cannot be decoded gives an empty string.
    if (!TryDecodeDateTime(value, parts))
        return {};
    return FormatDateTime(pattern, parts, settings);
}

bool ReadDateTime(std::u16string_view text, std::u16string_view pattern,
                  const TFormatSettings& settings, TDateTimeParts& parts) {
    TReader r{text};
    // Works on a copy seeded with the caller's parts, so fields absent from the pattern keep the
    // caller's values and nothing changes on failure. E.g. "d/m/yyyy" with '.' as date separator
    // reads "5.3.24" as 2024-03-05.
    TDateTimeParts p = parts;
    r.SkipBlanks();
    size_t i = 0;
    while (i < pattern.size()) {
        const char16_t c = pattern[i];
        if (c == u'\'' || c == u'"') {
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::u16string_view::npos ? pattern.size() : close;
            const std::u16string_view literal = pattern.substr(i + 1, end - i - 1);
            // Quoted text must match exactly, case included.
            if (r.text.substr(r.at).substr(0, literal.size()) != literal)
                return false;
            r.at += literal.size();
            i = end + 1;
            continue;
        }
        if (IsFieldLetter(c)) {
            size_t run = 1;
            while (i + run < pattern.size() && Lower(pattern[i + run]) == Lower(c))
                ++run;
            if (!ReadField(r, c, run, settings, p))
                return false;
            i += run;
            continue;
        }
        if (!ReadLiteral(r, c, settings))
            return false;
        ++i;
    }
    r.SkipBlanks();
    // The whole text must be used, trailing spaces aside, and the date and time must be valid.
    if (!r.AtEnd() || !FitsInt32(p.year) || !IsValidDate(p.year, p.month, p.day) || !IsValidTime(p))
        return false;
    parts = p;
    return true;
}

// ---- Locale ----

TMonthNames ShortMonthNames(uint32_t lcid) {
    // The defaults of TFormatSettings are the fallback for months ICU does not name.
    return MonthNamesOf(lcid, UDAT_SHORT_MONTHS, TFormatSettings{}.ShortMonthNames);
}

TMonthNames LongMonthNames(uint32_t lcid) {
    return MonthNamesOf(lcid, UDAT_MONTHS, TFormatSettings{}.LongMonthNames);
}

char16_t DateSeparatorOf(uint32_t lcid) {
    // The short date pattern with no time part; '/' when ICU gives nothing.
    return SeparatorIn(PatternOf(UDAT_NONE, UDAT_SHORT, lcid), u'/');
}

char16_t TimeSeparatorOf(uint32_t lcid) {
    return SeparatorIn(PatternOf(UDAT_SHORT, UDAT_NONE, lcid), u':');
}

std::u16string ShortDatePatternOf(uint32_t lcid) {
    const std::u16string icu = PatternOf(UDAT_NONE, UDAT_SHORT, lcid);
    // The fallback when ICU has no pattern for the locale.
    if (icu.empty())
        return u"m/d/yyyy";
    std::u16string out;
    for (size_t i = 0; i < icu.size();) {
        const char16_t c = icu[i];
        size_t run = 1;
        while (i + run < icu.size() && icu[i + run] == c)
            ++run;
        if (c == u'\'') { // quoted text, kept with its quotes ('' is one quote: dropped)
            const size_t close = icu.find(u'\'', i + 1);
            const size_t end = close == std::u16string::npos ? icu.size() : close + 1;
            // Quoted text is copied with its quotes; a bare "''" pair is two units long and is
            // dropped.
            if (end - i > 2)
                out += icu.substr(i, end - i);
            i = end;
            continue;
        }
        // ICU letters become this file's: "y", "yyy" or "u" give "yyyy", only a run of two gives
        // "yy"; "MM" becomes "mm" and "MMM" "mmm", the short month name; days are capped at two
        // letters. E.g. "dd.MM.y" becomes "dd.mm.yyyy".
        if (c == u'y' || c == u'Y' || c == u'u')
            out += run == 2 ? u"yy" : u"yyyy";
        else if (c == u'M' || c == u'L')
            out += std::u16string(run, u'm');
        else if (c == u'd')
            out += std::u16string(std::min<size_t>(run, 2), u'd');
        else if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            out += std::u16string(run, c); // separators; other fields are left out
        i += run;
    }
    return out;
}

} // namespace qm7::platform
