/*
 * Checks the calendar and date-time functions. Civil dates map to day numbers counted from the
 * Unix epoch, and date-time values are doubles that count days from the pinned epoch, with the
 * time of day in the fraction. Parts go through TryEncodeDateTime to a double and come back
 * through TryDecodeDateTime. Further tests cover a clock that can be pinned, the packed timestamps
 * of the old file system, file times, and reading and writing dates by pattern with each locale's
 * month names and separators. The conversion and reading functions report failure by returning
 * false.
 */
#include "platform/datetime.h"

#include <cmath>
#include <ctime>
#include <limits>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace qm7::platform {
namespace {

// Locale identifiers passed to the lookups for month names, separators and patterns.
constexpr uint32_t kEnglishUS = 0x0409;
constexpr uint32_t kGerman = 0x0407;
constexpr uint32_t kFinnish = 0x040B;

// Builds a parts record; any field not passed stays 0.
TDateTimeParts Parts(int64_t y, int32_t m, int32_t d, int32_t h = 0, int32_t n = 0, int32_t s = 0,
                     int32_t ms = 0) {
    TDateTimeParts p;
    p.year = y;
    p.month = m;
    p.day = d;
    p.hour = h;
    p.minute = n;
    p.second = s;
    p.millisecond = ms;
    return p;
}

// Compares all seven fields, so an unexpected time part also fails the check.
void ExpectParts(const TDateTimeParts& p, int64_t y, int32_t m, int32_t d, int32_t h = 0,
                 int32_t n = 0, int32_t s = 0, int32_t ms = 0) {
    EXPECT_EQ(p.year, y);
    EXPECT_EQ(p.month, m);
    EXPECT_EQ(p.day, d);
    EXPECT_EQ(p.hour, h);
    EXPECT_EQ(p.minute, n);
    EXPECT_EQ(p.second, s);
    EXPECT_EQ(p.millisecond, ms);
}

// Day numbers from Python's datetime ((date - date(1970, 1, 1)).days); years
// before 1 follow from the 400-year cycle of 146097 days.
TEST(DateTime, DayNumbersOfTheProlepticCalendar) {
    struct Case {
        int64_t y;
        int32_t m, d;
        int64_t days;
    };
    // The day-0 row shows that days below 1 are accepted: day 1 - 146097 lands one full 400-year
    // cycle earlier, and -719162 - 146097 = -865259.
    const Case cases[] = {
        {1970, 1, 1, 0},        {2000, 2, 29, 11016},        {2000, 3, 1, 11017},
        {1900, 3, 1, -25508},   {1, 1, 1, -719162},          {9999, 12, 31, 2932896},
        {-500, 3, 15, -902076}, {1, 1, 1 - 146097, -865259}, // day 0 counts back
        {2001, 2, 31, 11384},                                // runs on into March
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysFromCivil(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        // Only valid dates are round-tripped, because the 31 February row has no civil date to
        // come back to.
        if (IsValidDate(c.y, c.m, c.d)) {
            const TCivilDate back = CivilFromDays(c.days);
            EXPECT_EQ(back.year, c.y);
            EXPECT_EQ(back.month, c.m);
            EXPECT_EQ(back.day, c.d);
        }
    }
    // Every day of two 400-year cycles around year 0 goes there and back.
    int64_t days = DaysFromCivil(-400, 1, 1);
    // days goes up by one for each civil day, so every DaysFromCivil must match the running count
    // and CivilFromDays must reverse it.
    for (int64_t y = -400; y < 400; ++y)
        for (int32_t m = 1; m <= 12; ++m)
            for (int32_t d = 1; d <= DaysInMonth(y, m); ++d, ++days) {
                ASSERT_EQ(DaysFromCivil(y, m, d), days);
                const TCivilDate back = CivilFromDays(days);
                ASSERT_TRUE(back.year == y && back.month == m && back.day == d) << days;
            }
    // After the loop the count lands exactly on the first day of year 400.
    EXPECT_EQ(days, DaysFromCivil(400, 1, 1));
    EXPECT_EQ(DaysFromCivil(400, 1, 1) - DaysFromCivil(-400, 1, 1), 2 * 146097);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    // Astronomical numbering: year 0 and -400 divide by 400 and -4 divides by 4, while -100 is a
    // century that does not divide by 400.
    for (int64_t y : {2000, 1600, 2400, 0, -400, 2004, -4, 1996})
        EXPECT_TRUE(IsLeapYear(y)) << y;
    for (int64_t y : {1900, 2100, -100, -500, 2001, -1, 1})
        EXPECT_FALSE(IsLeapYear(y)) << y;
    EXPECT_EQ(DaysInMonth(-500, 2), 28);
    EXPECT_EQ(DaysInMonth(-400, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 12), 31);
    // A month outside 1 to 12 gives 0 days instead of failing.
    EXPECT_EQ(DaysInMonth(2000, 0), 0);
    EXPECT_EQ(DaysInMonth(2000, 13), 0);
    EXPECT_FALSE(IsValidDate(2001, 2, 29));
    EXPECT_FALSE(IsValidDate(2001, 4, 31));
    EXPECT_FALSE(IsValidDate(2001, 1, 0));
    // Year 0 is a leap year, so it has a 29 February.
    EXPECT_TRUE(IsValidDate(0, 2, 29));
}

// Values from Free Pascal's EncodeDateTime and DecodeDateTime.
TEST(DateTime, ValuesCountDaysFrom30December1899) {
    double v = 0;
    ASSERT_TRUE(TryEncodeDateTime(Parts(1899, 12, 30), v));
    EXPECT_EQ(v, 0.0);
    ASSERT_TRUE(TryEncodeDateTime(Parts(2000, 2, 29, 12), v));
    // 36585.5 is day 36585 plus half a day, which is 12:00.
    EXPECT_EQ(v, 36585.5);
    // -1 for the day, minus 0.25 for six hours, gives -1.25.
    ASSERT_TRUE(TryEncodeDateTime(Parts(1899, 12, 29, 6), v));
    EXPECT_EQ(v, -1.25); // the day in the integer part, the time in the fraction's size
    ASSERT_TRUE(TryEncodeDateTime(Parts(1, 1, 1), v));
    EXPECT_EQ(v, -693593.0);
    ASSERT_TRUE(TryEncodeDateTime(Parts(1970, 1, 1), v));
    // kUnixEpochDateTime is the value of day number 0, so adding it turns a DaysFromCivil result
    // into a value, as the next case does.
    EXPECT_EQ(v, kUnixEpochDateTime);
    ASSERT_TRUE(TryEncodeDateTime(Parts(-500, 3, 15), v)); // any astronomical year
    EXPECT_EQ(v, -902076.0 + kUnixEpochDateTime);

    TDateTimeParts p;
    ASSERT_TRUE(TryDecodeDateTime(-1.25, p));
    ExpectParts(p, 1899, 12, 29, 6);
    ASSERT_TRUE(TryDecodeDateTime(36585.5, p));
    ExpectParts(p, 2000, 2, 29, 12);
    // -0.5 truncates to day 0, and its fraction of 0.5 reads as noon, so it decodes to the epoch
    // day itself, not the day before.
    ASSERT_TRUE(TryDecodeDateTime(-0.5, p));
    ExpectParts(p, 1899, 12, 30, 12);
    ASSERT_TRUE(TryDecodeDateTime(39145.378541666665, p));
    ExpectParts(p, 2007, 3, 4, 9, 5, 6);
    ASSERT_TRUE(TryDecodeDateTime(std::nextafter(1.0, 0.0), p)); // never rounds into the next day
    ExpectParts(p, 1899, 12, 30, 23, 59, 59, 999);

    // Each part is checked against its own range, and a year of 2^31 is refused too.
    for (const TDateTimeParts& bad :
         {Parts(2001, 2, 29), Parts(2000, 13, 1), Parts(2000, 1, 1, 24), Parts(2000, 1, 1, 0, 60),
          Parts(2000, 1, 1, 0, 0, 60), Parts(2000, 1, 1, 0, 0, 0, 1000),
          Parts(int64_t(1) << 31, 1, 1)})
        EXPECT_FALSE(TryEncodeDateTime(bad, v)) << bad.year << "-" << bad.month << "-" << bad.day;
    // NaN, the infinities and these far-off values are refused instead of decoded.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e18, 1e15})
        EXPECT_FALSE(TryDecodeDateTime(bad, p)) << bad;
}

TEST(DateTime, TodayCanBePinned) {
    // PinNow fixes the value Now returns until UnpinNow is called.
    PinNow(46368.75); // 2026-12-12 18:00
    EXPECT_EQ(Now(), 46368.75);
    // Today drops the fraction, so 46368.75 becomes 46368.0.
    EXPECT_EQ(Today(), 46368.0);
    UnpinNow();
    // After UnpinNow the real clock is back, so the year must match the C library's local time
    // within one.
    const double now = Now();
    TDateTimeParts p;
    ASSERT_TRUE(TryDecodeDateTime(now, p));
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    EXPECT_NEAR(double(p.year), local.tm_year + 1900, 1); // New Year's Eve at midnight
    // Today never has a fraction.
    EXPECT_EQ(Today(), std::trunc(Today()));
}

TEST(DateTime, PackedDatesOfTheOldFileSystem) {
    double v = 0;
    // This packed word decodes to the parts checked below.
    ASSERT_TRUE(TryDosDateTimeToDateTime(0x366448A3, v));
    TDateTimeParts p;
    ASSERT_TRUE(TryDecodeDateTime(v, p));
    ExpectParts(p, 2007, 3, 4, 9, 5, 6);

    uint32_t packed = 0;
    double t = 0;
    // Packing 09:05:07 gives the same word that decoded to 09:05:06 above.
    ASSERT_TRUE(TryEncodeDateTime(Parts(2007, 3, 4, 9, 5, 7), t));
    ASSERT_TRUE(TryDateTimeToDosDateTime(t, packed));
    EXPECT_EQ(packed, 0x366448A3u); // odd seconds go down
    ASSERT_TRUE(TryEncodeDateTime(Parts(2107, 12, 31, 23, 59, 59), t));
    ASSERT_TRUE(TryDateTimeToDosDateTime(t, packed));
    // The last second of 2107 still packs.
    EXPECT_EQ(packed, 0xFF9FBF7Du);
    ASSERT_TRUE(TryEncodeDateTime(Parts(1980, 1, 1), t));
    ASSERT_TRUE(TryDateTimeToDosDateTime(t, packed));
    EXPECT_EQ(packed, 0x00210000u);

    // NaN and values the packed form cannot hold are refused.
    for (double outside : {29220.99, 75972.0, std::nan("")})
        EXPECT_FALSE(TryDateTimeToDosDateTime(outside, packed)) << outside;
    // Month 0, 30 February, hour 24, 62 seconds.
    for (uint32_t bad : {0x00010000u, 0x005E0000u, 0x0021C000u, 0x0021001Fu})
        EXPECT_FALSE(TryDosDateTimeToDateTime(bad, v)) << std::hex << bad;
}

TEST(DateTime, LocalTimeOfTheFileSystem) {
    double v = 0;
    // A file time in seconds becomes a local value and converts back to the same count of seconds.
    ASSERT_TRUE(LocalDateTimeOfFileTime(1'000'000'000, v));
    int64_t seconds = 0;
    ASSERT_TRUE(FileTimeOfLocalDateTime(v, seconds));
    EXPECT_EQ(seconds, 1'000'000'000);
    EXPECT_FALSE(FileTimeOfLocalDateTime(std::nan(""), seconds));
}

// Patterns and results agree with Free Pascal's FormatDateTime.
TEST(DateTime, WritingByPattern) {
    // Default settings give English month names and the separators '/' and ':', as the expected
    // strings show.
    const TFormatSettings us;
    EXPECT_EQ(FormatDateTime(u"yyyy/mmm/dd hh:nn", Parts(1957, 6, 15, 9, 5), us),
              u"1957/Jun/15 09:05");
    // Single letters drop the zero padding, yy keeps two digits of the year, and n is minutes.
    EXPECT_EQ(FormatDateTime(u"yy/m/d h:n", Parts(2007, 3, 4, 9, 5), us), u"07/3/4 9:5");
    EXPECT_EQ(FormatDateTime(u"mmmm yyyy", Parts(2007, 3, 4), us), u"March 2007");
    TFormatSettings other;
    other.DateSeparator = u'.';
    other.TimeSeparator = u'-';
    // In a pattern, '/' and ':' are replaced by the settings' DateSeparator and TimeSeparator.
    EXPECT_EQ(FormatDateTime(u"dd/mm/yyyy hh:nn:ss", Parts(2007, 3, 4, 9, 5, 7), other),
              u"04.03.2007 09-05-07");
    // Years of any sign and size; quoted text stays as it is.
    EXPECT_EQ(FormatDateTime(u"yyyy/mmm", Parts(-500, 3, 15), us), u"-0500/Mar");
    // yy takes the last two digits of the year's magnitude, so -517 gives 17.
    EXPECT_EQ(FormatDateTime(u"yy", Parts(-517, 3, 15), us), u"17");
    // yyyy pads to four digits but never cuts, so 7 becomes 0007 and 12345 stays whole.
    EXPECT_EQ(FormatDateTime(u"yyyy", Parts(12345, 1, 1), us), u"12345");
    EXPECT_EQ(FormatDateTime(u"yyyy", Parts(7, 1, 1), us), u"0007");
    EXPECT_EQ(FormatDateTime(u"'d/m' d\"y:\"", Parts(2000, 1, 2), us), u"d/m 2y:");
    // Pattern letters are read in either case, and a double value is decoded before it is written.
    EXPECT_EQ(FormatDateTime(u"YYYY-MM-DD", 36585.5, us), u"2000-02-29");
    // A value that cannot be decoded writes an empty string.
    EXPECT_EQ(FormatDateTime(u"yyyy", std::nan(""), us), u"");
}

TEST(DateTime, ReadingByPattern) {
    const TFormatSettings us;
    TDateTimeParts p;
    // Fields are matched by their position in the pattern, so 04/03 is day 4 of month 3.
    ASSERT_TRUE(ReadDateTime(u"04/03/2007 09:05:07", u"dd/mm/yyyy hh:nn:ss", us, p));
    ExpectParts(p, 2007, 3, 4, 9, 5, 7);
    // Single-digit fields, and extra blanks around and between fields, are accepted.
    ASSERT_TRUE(ReadDateTime(u" 1/2/2003  7:08:09 ", u"dd/mm/yyyy hh:nn:ss", us, p));
    ExpectParts(p, 2003, 2, 1, 7, 8, 9);
    // Month names match in any case, and the year may carry a sign.
    ASSERT_TRUE(ReadDateTime(u"-0500/mar/15", u"yyyy/mmm/dd", us, p));
    ExpectParts(p, -500, 3, 15, 7, 8, 9); // the time is kept
    ASSERT_TRUE(ReadDateTime(u"15 September 07", u"d mmmm yy", us, p));
    // yy reads 07 as 2007.
    EXPECT_EQ(p.year, 2007);
    EXPECT_EQ(p.month, 9);
    // Without separators, each field takes its fixed width.
    ASSERT_TRUE(ReadDateTime(u"20000229", u"yyyymmdd", us, p));
    ExpectParts(p, 2000, 2, 29, 7, 8, 9);
    ASSERT_TRUE(ReadDateTime(u"  0403", u" dd mm", us, p)); // blanks: any run, none too
    EXPECT_EQ(p.day, 4);
    EXPECT_EQ(p.month, 3);
    TFormatSettings german;
    german.DateSeparator = u'.';
    german.ShortMonthNames[2] = u"M\u00e4rz";
    // Month names match in any case beyond ASCII too, so Ä matches ä, and '/' in the pattern reads
    // the settings' '.'.
    ASSERT_TRUE(ReadDateTime(u"04.M\u00c4RZ.2007", u"dd/mmm/yyyy", german, p));
    EXPECT_EQ(p.month, 3);

    const TDateTimeParts before = p;
    // Failed reads must leave p untouched; this check compares every field except milliseconds.
    const auto unchanged = [&] {
        return p.year == before.year && p.month == before.month && p.day == before.day &&
               p.hour == before.hour && p.minute == before.minute && p.second == before.second;
    };
    // In order: a day the month lacks, trailing text, a wrong separator, month 13, a missing year,
    // empty input, a three-digit day and day 0.
    for (const char16_t* bad : {u"29/02/2001", u"04/03/2007x", u"04-03-2007", u"04/13/2007",
                                u"04/03/", u"", u"123/03/2007", u"00/03/2007"}) {
        EXPECT_FALSE(ReadDateTime(bad, u"dd/mm/yyyy", us, p)) << Utf16ToUtf8(bad);
        EXPECT_TRUE(unchanged()) << Utf16ToUtf8(bad);
    }
    // Hour 24 and minute 60 fail just as dates out of range do.
    EXPECT_FALSE(ReadDateTime(u"4/3/2007 24:00:00", u"dd/mm/yyyy hh:nn:ss", us, p));
    EXPECT_FALSE(ReadDateTime(u"4/3/2007 9:60", u"dd/mm/yyyy hh:nn", us, p));
    EXPECT_FALSE(ReadDateTime(u"04.03.2007", u"dd/mm/yyyy", us, p)); // the locale's separator
    EXPECT_TRUE(unchanged());
}

TEST(DateTime, LocaleNamesAndSeparators) {
    // The month arrays are zero-based, so [0] is January and [8] is September.
    EXPECT_EQ(ShortMonthNames(kEnglishUS)[0], u"Jan");
    EXPECT_EQ(LongMonthNames(kEnglishUS)[8], u"September");
    EXPECT_EQ(ShortMonthNames(kGerman)[2], u"M\u00e4rz"); // as CLDR writes it
    EXPECT_EQ(LongMonthNames(kGerman)[2], u"M\u00e4rz");
    // An unknown locale id falls back to English names.
    EXPECT_EQ(ShortMonthNames(0x7FFF)[11], u"Dec"); // no such locale: English
    EXPECT_EQ(DateSeparatorOf(kEnglishUS), u'/');
    EXPECT_EQ(TimeSeparatorOf(kEnglishUS), u':');
    EXPECT_EQ(DateSeparatorOf(kGerman), u'.');
    EXPECT_EQ(TimeSeparatorOf(kFinnish), u'.');
    // Patterns use the same letters as FormatDateTime. The fallback for an unknown locale is
    // m/d/yyyy, not the short US form.
    EXPECT_EQ(ShortDatePatternOf(kEnglishUS), u"m/d/yy");
    EXPECT_EQ(ShortDatePatternOf(kGerman), u"dd.mm.yy");
    EXPECT_EQ(ShortDatePatternOf(0x7FFF), u"m/d/yyyy");

    // FormatSettingsOf fills a whole settings record from a locale, ready to pass to
    // FormatDateTime.
    const TFormatSettings german = FormatSettingsOf(kGerman);
    EXPECT_EQ(german.DateSeparator, u'.');
    EXPECT_EQ(german.TimeSeparator, u':');
    EXPECT_EQ(german.LongMonthNames[11], u"Dezember");
    EXPECT_EQ(FormatDateTime(u"dd/mm/yyyy", Parts(2007, 12, 4), german), u"04.12.2007");
}

} // namespace
} // namespace qm7::platform
