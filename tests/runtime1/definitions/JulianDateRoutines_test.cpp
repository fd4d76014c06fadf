/*
 * Checks conversions between calendar dates, date-times and a Julian day count whose years are
 * moved 4500 on, so real dates are stored as dates of a later calendar and read back. Missing or
 * unusable input often falls back to today, and labels depend on the locale, so the fixture pins
 * the clock to kToday and swaps in default format settings; TearDown restores both. The tests run
 * from exact stored bit patterns and decoding edge cases, through a round trip of every storable
 * day, user text and format patterns, to labels and the periods a time line is cut into.
 */
#include "runtime1/definitions/JulianDateRoutines.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "platform/datetime.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "runtime1/scanning/WinGenOk.h"

namespace qm7 {
namespace {

// Serial day 46368 plus three quarters of a day; tests that expect today use its date part, as in
// 46368.0 + 2415018.5 below.
constexpr double kToday = 46368.75; // 2026-12-12 18:00
// The int32 year extremes probe how encoding, formatting and period arithmetic behave at the
// edges.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Today pinned to 2026-12-12, labels in US English.
class JulianDates : public testing::Test {
protected:
    // Pins the clock before any test can read it and saves the current settings so defaults can
    // replace them for the test.
    void SetUp() override {
        platform::PinNow(kToday);
        saved_ = UserDefaultFormatSettings;
        UserDefaultFormatSettings = platform::TFormatSettings{};
    }
    // Undoes SetUp in reverse order; without it a pinned clock or a changed locale, such as the
    // German settings set in Labels, would leak into later tests.
    void TearDown() override {
        UserDefaultFormatSettings = saved_;
        platform::UnpinNow();
    }

private:
    platform::TFormatSettings saved_;
};

// Comparing bit patterns means an expected value must match exactly, with no floating tolerance.
uint64_t Bits(double v) {
    return std::bit_cast<uint64_t>(v);
}

std::string Text(const TYearMonthDay& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// One assertion over all three fields, so a failure prints both dates as year-month-day.
void ExpectDate(const TYearMonthDay& d, int32_t y, int32_t m, int32_t day) {
    EXPECT_TRUE(d.year == y && d.month == m && d.day == day)
        << Text(d) << " is not " << Text({y, m, day});
}

// Only used to stream UTF-16 test text into gtest's narrow failure messages.
std::string Narrow(const std::u16string& s) {
    return platform::Utf16ToUtf8(s);
}

// Values from Python's datetime (toordinal of the year + 4500, plus
// 1721424.5); Free Pascal's EncodeDate of the year + 4500 with
// DateTimeToJulianDate gives the same bits for every row but the 29
// Februaries, which it cannot store.
TEST_F(JulianDates, StoredValues) {
    // Expected bits of zero mark a date that cannot be encoded.
    struct Row {
        TYearMonthDay date;
        uint64_t bits;
    };
    const Row rows[] = {
        {{1601, 1, 1}, 0x414E21AE40000000},   // 3949404.5
        {{1900, 2, 28}, 0x414EF716C0000000},  // 4058669.5
        {{1900, 3, 1}, 0x414EF717C0000000},   // 4058671.5
        {{1999, 12, 31}, 0x414F3E4FC0000000}, // 4095135.5
        {{-4499, 1, 1}, 0x413A445180000000},  // 1721425.5
        {{5499, 12, 31}, 0x41547F8AE0000000}, // 5373483.5
        {{2026, 12, 12}, 0x414F5188C0000000}, // 4104977.5
        {{2000, 2, 28}, 0x414F3E6D40000000},  // 4095194.5
        {{2000, 2, 29}, 0x414F3E6D80000000},  // 4095195.0: 28 February + 0.5
        {{2000, 3, 1}, 0x414F3E6DC0000000},   // 4095195.5
        {{1600, 2, 29}, 0x414E211500000000},  // 3949098.0
        {{2400, 2, 29}, 0x41502DE300000000},  // 4241292.0
        {{-4001, 1, 1}, 0x413D0AD480000000},  // 1903316.5, the unknown date
        {{1900, 2, 29}, 0},                   // no such day
        {{5500, 1, 1}, 0},                    // beyond what can be stored
        {{-4500, 12, 31}, 0},
    };
    for (const Row& row : rows) {
        const double v = YearMonthDayToJulianAddingConst(row.date);
        EXPECT_EQ(Bits(v), row.bits) << Text(row.date) << " gives " << v;
        // Rows expecting 0 are not decoded, because 0 decodes to today rather than to the date
        // that failed.
        if (row.bits != 0)
            ExpectDate(JulianDateToYearMonthDayRemovingConst(v), row.date.year, row.date.month,
                       row.date.day);
    }
    // The cleared record is the unknown date and encodes to the same bits as the -4001 row.
    EXPECT_EQ(Bits(YearMonthDayToJulianAddingConst(AClearYearMonthDayRec())), 0x413D0AD480000000u);
    // Now is 46368.75; the time of day is dropped, so it gives the midnight value of the
    // 2026-12-12 row.
    EXPECT_EQ(Bits(DateTimeToJulianAddingConst(platform::Now())), 0x414F5188C0000000u);
    // The month comes into 1 to 12 and the day into 1 to 31; then the day
    // must exist.
    EXPECT_EQ(YearMonthDayToJulianAddingConst({1999, 13, 40}), 4095135.5);
    // Month and day 0 clamp to 1: 1 January 1999 is 364 days before 4095135.5, so 4094771.5.
    EXPECT_EQ(YearMonthDayToJulianAddingConst({1999, 0, 0}), 4094771.5);
    // Day 31 passes the clamp, but February 2001 has no such day, so the result is 0.
    EXPECT_EQ(YearMonthDayToJulianAddingConst({2001, 2, 31}), 0.0);
    // Years this far outside -4499 to 5499 cannot be stored and give 0.
    EXPECT_EQ(YearMonthDayToJulianAddingConst({kMax, 1, 1}), 0.0);
    EXPECT_EQ(YearMonthDayToJulianAddingConst({kMin, 1, 1}), 0.0);
}

TEST_F(JulianDates, Decoding) {
    // Noon of 28 February and later is 29 February in the years divisible by
    // 400 only; a 29 February of a shifted leap year the real year lacks
    // (older files hold 4058670.5 for 1900) is 1 March.
    ExpectDate(JulianDateToYearMonthDayRemovingConst(4095194.5 + 0.49), 2000, 2, 28);
    // Exactly half a day past the 28th is where the stored 29 February sits, so from here up to
    // the next midnight the day is the 29th.
    ExpectDate(JulianDateToYearMonthDayRemovingConst(4095194.5 + 0.5), 2000, 2, 29);
    ExpectDate(JulianDateToYearMonthDayRemovingConst(4095194.5 + 0.99), 2000, 2, 29);
    // Half a day below the 28th's value still falls on the 27th.
    ExpectDate(JulianDateToYearMonthDayRemovingConst(4095194.5 - 0.5), 2000, 2, 27);
    // 2004 and its shifted year are both leap years, so its 29 February has its own day and 28
    // February stays the 28th after noon.
    ExpectDate(JulianDateToYearMonthDayRemovingConst(4096654.5 + 0.7), 2004, 2, 28);
    // 4058670.5 and 4058671.5 both decode to 1 March 1900, so decoding maps two values to one
    // date.
    ExpectDate(JulianDateToYearMonthDayRemovingConst(4058670.5), 1900, 3, 1);
    ExpectDate(JulianDateToYearMonthDayRemovingConst(4058671.5), 1900, 3, 1);
    // The largest double below 5373484.5, one day past 31 December 5499, is still that day;
    // storable values run from 1721425.5 up to, but not including, 5373484.5.
    ExpectDate(JulianDateToYearMonthDayRemovingConst(std::nextafter(5373484.5, 0.0)), 5499, 12, 31);
    // No date is today; what no date is stored as is the unknown date.
    ExpectDate(JulianDateToYearMonthDayRemovingConst(0.0), 2026, 12, 12);
    // Non-finite, negative, out-of-range and tiny positive values decode to the unknown date,
    // unlike exact 0.
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1.0, 1721425.4, 5373484.5,
                     std::numeric_limits<double>::denorm_min()})
        ExpectDate(JulianDateToYearMonthDayRemovingConst(v), -4001, 1, 1);
}

// Every day that can be stored goes there and back, in order.
TEST_F(JulianDates, EveryDayRoundTrips) {
    // Starting at 0, below the first storable value 1721425.5, lets the first day pass the
    // increasing check.
    double previous = 0;
    // Incremented in the innermost loop's step, so it counts each day visited.
    int64_t days = 0;
    for (int32_t y = -4499; y <= 5499; ++y)
        for (int32_t m = 1; m <= 12; ++m)
            for (int32_t d = 1; d <= platform::DaysInMonth(y, m); ++d, ++days) {
                const double v = YearMonthDayToJulianAddingConst({y, m, d});
                // Strict growth also places each 29 February: its x.0 value lies between the
                // 28th's x - 0.5 and 1 March's x + 0.5.
                ASSERT_GT(v, previous) << Text({y, m, d});
                const TYearMonthDay back = JulianDateToYearMonthDayRemovingConst(v);
                ASSERT_TRUE(back.year == y && back.month == m && back.day == d)
                    << Text({y, m, d}) << " came back as " << Text(back);
                previous = v;
            }
    // The shifted days 1 January 1 to 31 December 9999, with the real years'
    // 25 leap days of centuries (-4400 to 5200) for the shifted ones' 24.
    EXPECT_EQ(days, 3652059 + 1);
}

TEST_F(JulianDates, DateTimes) {
    // 36585.5 is 29 February 2000 at noon: stored, where 0 was before.
    EXPECT_EQ(DateTimeToJulianAddingConst(36585.5), 4095195.0);
    // Date-time 0 encodes to 4058609.5; -1.25 has its quarter day dropped and lands one day
    // earlier, at 4058608.5.
    EXPECT_EQ(DateTimeToJulianAddingConst(0.0), 4058609.5);
    EXPECT_EQ(DateTimeToJulianAddingConst(-1.25), 4058608.5); // 29 December 1899
    // A date-time past 5499 cannot be stored and gives 0, as NaN does.
    EXPECT_EQ(DateTimeToJulianAddingConst(1314875.0), 0.0);   // 1 January 5500
    EXPECT_EQ(DateTimeToJulianAddingConst(std::nan("")), 0.0);

    // False takes the date-time as real; true, like the RemovingConst call, takes it as shifted
    // and subtracts 4500 from the year, as the -1.25 case's year 1899 - 4500 shows.
    ExpectDate(DateToYearMonthDay(36585.5, false), 2000, 2, 29);
    // Shifted date-times: 28 February 6500 from noon on, 29 February 6400.
    ExpectDate(DateToYearMonthDayRemovingConst(1680176.5), 2000, 2, 29);
    ExpectDate(DateToYearMonthDayRemovingConst(1680176.25), 2000, 2, 28);
    // 29 February 6400 has no real 1900 counterpart and becomes 1 March.
    ExpectDate(DateToYearMonthDayRemovingConst(1643652.0), 1900, 3, 1);
    ExpectDate(DateToYearMonthDay(-1.25, true), 1899 - 4500, 12, 29);
    // Unusable date-times give today here, not the unknown date.
    ExpectDate(DateToYearMonthDay(std::nan(""), true), 2026, 12, 12);
    ExpectDate(DateToYearMonthDay(HUGE_VAL, false), 2026, 12, 12);

    // Plain Julian dates at midnight, for any year; today's for no date.
    EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({2000, 2, 29}), 2451603.5);
    EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({-500, 3, 15}), 1538511.5);
    EXPECT_EQ(YearMonthDayToJulianDateSemConvertir({2001, 2, 30}), 46368.0 + 2415018.5);

    // Starting from a filled record shows the clear overwrites every field.
    TYearMonthDay d{1, 2, 3};
    ClearAYearMonthDayRec(d);
    ExpectDate(d, -4001, 1, 1);
}

TEST_F(JulianDates, DatesUsersType) {
    struct Case {
        const char16_t* text;
        double value;
    };
    // A text that fails to parse gives the unknown date 1903316.5; one that parses to a date that
    // cannot be stored gives 0.0, as YearMonthDayToJulianAddingConst does. A bare year means 1
    // July, and 1850/13/40 clamps to 31 December: 4040530.5 plus 183 days is 4040713.5. Short
    // years, two or four parts, non-digits and years too long for int32 all fail to parse.
    const Case cases[] = {
        {u"1850", 4040530.5}, // 1 July
        {u"1850/3/4", 4040411.5},
        {u"  1850 ", 4040530.5},
        {u"1850 / 3 / 4", 4040411.5},
        {u"850", 1903316.5}, // too short: the unknown date
        {u"<no date found>", 1903316.5},
        {u"2000/2/29", 4095195.0},
        {u"1900/2/29", 0.0}, // no such day
        {u"-500", 3182211.5},
        {u"99999", 0.0}, // cannot be stored
        {u"1850/13/40", 4040713.5},
        {u"1850/3", 1903316.5},
        {u"1850/3/4/5", 1903316.5},
        {u"18.5", 1903316.5},
        {u"abcd", 1903316.5},
        {u"1850/x/4", 1903316.5},
        {u"99999999999", 1903316.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserStrDateAndTimeParsed(c.text), c.value) << Narrow(c.text);
}

TEST_F(JulianDates, DatesAndTimesByFormat) {
    // Compares all five fields at once and prints the whole record on failure.
    auto expect = [](const TYrMmDyHrMn& r, int32_t y, int32_t m, int32_t d, int32_t h, int32_t n) {
        EXPECT_TRUE(r.year == y && r.month == m && r.day == d && r.hour == h && r.minute == n)
            << r.year << "-" << r.month << "-" << r.day << " " << r.hour << ":" << r.minute;
    };
    // The two-letter year 07 reads as 2007 and day 45 is clamped to 31.
    expect(DatefromUsersString(u"07/03/45 10:45", u"yy/mm/dd hh:nn"), 2007, 3, 31, 10, 45);
    // A pattern that does not match the text gives an all-zero record, not a partial one.
    expect(DatefromUsersString(u"07/03/45 10:45", u"yy/mm/dd hh:n"), 0, 0, 0, 0, 0);
    // An unreadable month falls back to 1 while year and day are still read.
    expect(DatefromUsersString(u"2007/x3/04", u"yyyy/mm/dd"), 2007, 1, 4, 0, 0);
    // A three-letter year field gives year 0, with month and day 1.
    expect(DatefromUsersString(u"123", u"yyy"), 0, 1, 1, 0, 0);
    // Hour and minute clamp to 23 and 59.
    expect(DatefromUsersString(u"99:99", u"hh:nn"), 0, 1, 1, 23, 59);
    // A signed year under yyyy gives year 0.
    expect(DatefromUsersString(u"-500", u"yyyy"), 0, 1, 1, 0, 0);
    // Single-letter fields read one or two digits, in any order the pattern gives.
    expect(DatefromUsersString(u"7.3.2007", u"d.m.yyyy"), 2007, 3, 7, 0, 0);

    const TYrMmDyHrMn r{2042, 3, 4, 9, 5};
    EXPECT_EQ(StringFromTYrMmDyHrMn(r, u"yyyy/mm/dd hh:nn"), u"2042/03/04 09:05");
    // Single letters write without padding, and yy keeps the last two digits.
    EXPECT_EQ(StringFromTYrMmDyHrMn(r, u"yy/m/d h:n"), u"42/3/4 9:5");
    // Three-letter tokens write nothing, while literal characters pass through.
    EXPECT_EQ(StringFromTYrMmDyHrMn(r, u"[yyy|ddd]"), u"[|]");
    // The sign comes before the magnitude padded to four digits; yy of -500 is 00.
    EXPECT_EQ(StringFromTYrMmDyHrMn({-500, 3, 4, 0, 0}, u"yyyy yy"), u"-0500 00");
    // yy of kMin, -2147483648, gives its last two digits without a sign.
    EXPECT_EQ(StringFromTYrMmDyHrMn({kMin, 3, 4, 0, 0}, u"yy"), u"48");
    // A two-letter year reads back for 2000 to 2099.
    const std::u16string written = StringFromTYrMmDyHrMn(r, u"yy/mm/dd hh:nn");
    EXPECT_EQ(written, u"42/03/04 09:05");
    expect(DatefromUsersString(written, u"yy/mm/dd hh:nn"), 2042, 3, 4, 9, 5);
}

TEST_F(JulianDates, Labels) {
    struct Case {
        TYearMonthDay date;
        TTimeLinePlotbase basis;
        const char16_t* full;
        const char16_t* abbreviated;
    };
    const Case cases[] = {
        {{-500, 3, 15}, tlpb_months, u"-0500/Mar", u"Mar"},
        {{-500, 3, 15}, tlpb_centuries, u"-0500", u"-0500"},
        {{1957, 6, 15}, tlpb_days, u"1957/Jun/15", u"15"},
        {{1957, 6, 15}, tlpb_millennia, u"1957", u"1957"},
        {{1957, 6, 15}, tlpb_years, u"1957", u"57"},
        {{1957, 6, 15}, tlpb_weeks, u"1957/Jun/15", u"15"},
        {{1957, 6, 15}, tlpb_hours, u"1957/Jun/15 00", u"15"},
        {{1957, 6, 15}, tlpb_custom, u"1957/Jun/15 00:00", u"57/Jun/15 00:00"},
        {{2000, 2, 29}, tlpb_days, u"2000/Feb/29", u"29"},
        {{1900, 2, 29}, tlpb_days, u"??", u"??"},
        {{1957, 13, 1}, tlpb_days, u"??", u"??"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YearMonthDayAsString(c.date, c.basis), c.full) << Text(c.date) << " " << c.basis;
        EXPECT_EQ(AbbreviatedYearMonthDayAsString(c.date, c.basis), c.abbreviated)
            << Text(c.date) << " " << c.basis;
    }
    // Shifted 4095195.0 decodes to 29 February 2000; the bool chooses the abbreviated form.
    EXPECT_EQ(JulianToStringRemovingConst(4095195.0, tlpb_days, false), u"2000/Feb/29");
    EXPECT_EQ(JulianToStringRemovingConst(4095195.0, tlpb_days, true), u"29");
    // No date is never today; the unknown date and what is no date are "??".
    for (double v : {0.0, 1903316.5, std::nan(""), -HUGE_VAL, 12.0})
        for (bool abbreviated : {false, true})
            EXPECT_EQ(JulianToStringRemovingConst(v, tlpb_years, abbreviated), u"??") << v;
    // This is the text UserStrDateAndTimeParsed turns into the unknown date 1903316.5.
    EXPECT_EQ(LoadResString(QMUnknown_date_str), u"<no date found>");

    // German settings change the month name, and the pattern's slash comes out as that locale's
    // date separator, a dot; TearDown restores the defaults.
    UserDefaultFormatSettings = platform::FormatSettingsOf(0x0407);
    EXPECT_EQ(YearMonthDayAsString({1957, 3, 15}, tlpb_days), u"1957.M\u00e4rz.15");
}

TEST_F(JulianDates, FormatPatterns) {
    // Decades and longer show only the year, each shorter basis adds a field, and tlpb_unknown and
    // the bases after hours use the full pattern.
    const std::pair<TTimeLinePlotbase, const char16_t*> rows[] = {
        {tlpb_unknown, u"yyyy/mmm/dd hh:nn"},
        {tlpb_millennia, u"yyyy"},
        {tlpb_centuries, u"yyyy"},
        {tlpb_decades, u"yyyy"},
        {tlpb_years, u"yyyy"},
        {tlpb_months, u"yyyy/mmm"},
        {tlpb_weeks, u"yyyy/mmm/dd"},
        {tlpb_days, u"yyyy/mmm/dd"},
        {tlpb_hours, u"yyyy/mmm/dd hh"},
        {tlpb_datafield, u"yyyy/mmm/dd hh:nn"},
        {tlpb_spare, u"yyyy/mmm/dd hh:nn"},
    };
    for (const auto& [basis, pattern] : rows)
        EXPECT_EQ(TimeLineBasisFormatString(basis), pattern) << int(basis);
}

TEST_F(JulianDates, StartAndEndOfPeriods) {
    struct Case {
        TYearMonthDay date;
        TTimeLinePlotbase basis;
        TYearMonthDay start, end;
    };
    // Decades, centuries and millennia round toward negative infinity, so -250 gives -300 to -201
    // and -1 gives -1000 to -1. Months and weeks span the real month, with February's length set
    // by the real leap rule (-500 no, -400 yes, 1900 no); month 14 clamps to December. Days and
    // hours return the date unchanged, even day 45. At kMin the millennium would start at
    // -2147484000, below kMin, so it starts at kMin and ends at -2147484000 + 999 = -2147483001.
    const Case cases[] = {
        {{1957, 6, 15}, tlpb_decades, {1950, 1, 1}, {1959, 12, 31}},
        {{1957, 6, 15}, tlpb_centuries, {1900, 1, 1}, {1999, 12, 31}},
        {{1957, 6, 15}, tlpb_millennia, {1000, 1, 1}, {1999, 12, 31}},
        {{-250, 6, 15}, tlpb_centuries, {-300, 1, 1}, {-201, 12, 31}},
        {{-1, 6, 15}, tlpb_millennia, {-1000, 1, 1}, {-1, 12, 31}},
        {{-5, 6, 15}, tlpb_decades, {-10, 1, 1}, {-1, 12, 31}},
        {{0, 6, 15}, tlpb_decades, {0, 1, 1}, {9, 12, 31}},
        {{1957, 6, 15}, tlpb_years, {1957, 1, 1}, {1957, 12, 31}},
        {{-500, 2, 10}, tlpb_months, {-500, 2, 1}, {-500, 2, 28}},
        {{-400, 2, 10}, tlpb_months, {-400, 2, 1}, {-400, 2, 29}},
        {{1900, 2, 10}, tlpb_weeks, {1900, 2, 1}, {1900, 2, 28}},
        {{2000, 2, 10}, tlpb_weeks, {2000, 2, 1}, {2000, 2, 29}},
        {{2000, 14, 10}, tlpb_months, {2000, 12, 1}, {2000, 12, 31}},
        {{1957, 6, 15}, tlpb_days, {1957, 6, 15}, {1957, 6, 15}},
        {{1957, 6, 45}, tlpb_hours, {1957, 6, 45}, {1957, 6, 45}},
        {{kMax, 6, 15}, tlpb_millennia, {2147483000, 1, 1}, {kMax, 12, 31}},
        {{kMin, 6, 15}, tlpb_millennia, {kMin, 1, 1}, {-2147483001, 12, 31}},
    };
    for (const Case& c : cases) {
        const TYearMonthDay start = StartOfPeriod(c.date, c.basis);
        const TYearMonthDay end = EndOfPeriod(c.date, c.basis);
        // The trace stays in scope for both date checks, naming the input and basis on failure.
        SCOPED_TRACE(Text(c.date) + " by " + std::to_string(c.basis));
        ExpectDate(start, c.start.year, c.start.month, c.start.day);
        ExpectDate(end, c.end.year, c.end.month, c.end.day);
    }
}

TEST_F(JulianDates, PeriodsCountRealDays) {
    struct Case {
        TYearMonthDay from, to;
        TTimeLinePlotbase basis;
        int32_t number, periods;
    };
    // Counts come from real days: 2000 to 2001 (366 days) is one year but 2001 to 2002 (365) is
    // none, 31 days one month but 30 none, and 1900 lacks 29 February while 2000 has it. Weeks
    // give four periods per month begun. Order does not matter, 31 February runs on into March,
    // days over the int32 range stop at kMax, and millennia give 4294967295 years / 1000 = 4294967
    // whole ones.
    const Case cases[] = {
        {{1900, 5, 1}, {1999, 5, 1}, tlpb_centuries, 0, 1},
        {{1900, 5, 1}, {2000, 5, 1}, tlpb_centuries, 1, 2},
        {{-250, 1, 1}, {1750, 1, 1}, tlpb_millennia, 2, 3},
        {{2000, 2, 28}, {2000, 3, 1}, tlpb_days, 2, 3},
        {{2000, 2, 28}, {2000, 2, 29}, tlpb_days, 1, 2},
        {{1900, 2, 28}, {1900, 3, 1}, tlpb_days, 1, 2},
        {{2001, 1, 1}, {2001, 1, 10}, tlpb_days, 9, 10},
        {{2001, 1, 1}, {2001, 1, 1}, tlpb_days, 0, 1},
        {{2001, 1, 1}, {2001, 1, 1}, tlpb_years, 0, 1},
        {{2001, 1, 1}, {2001, 1, 1}, tlpb_weeks, 0, 1},
        {{2000, 1, 1}, {2001, 1, 1}, tlpb_years, 1, 2},   // 366 days
        {{2001, 1, 1}, {2002, 1, 1}, tlpb_years, 0, 1},   // 365 days
        {{2001, 1, 1}, {2001, 2, 1}, tlpb_months, 1, 2},  // 31 days
        {{2001, 1, 1}, {2001, 1, 31}, tlpb_months, 0, 1}, // 30 days
        {{2001, 1, 1}, {2001, 2, 1}, tlpb_weeks, 4, 8},   // two months begun
        {{2001, 1, 1}, {2001, 1, 9}, tlpb_weeks, 1, 4},
        {{2001, 3, 1}, {2001, 2, 31}, tlpb_days, 2, 3},  // 31 February runs on
        {{2001, 5, 1}, {2001, 4, 1}, tlpb_days, 30, 31}, // either order
        {{2001, 5, 1}, {1, 4, 1}, tlpb_hours, 0, 1},
        {{kMin, 1, 1}, {kMax, 12, 31}, tlpb_days, kMax, kMax},
        {{kMin, 1, 1}, {kMax, 12, 31}, tlpb_millennia, 4294967, 4294968},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from) + " to " + Text(c.to) + " by " + std::to_string(c.basis));
        EXPECT_EQ(PeriodNumberFor(c.from, c.to, c.basis), c.number);
        EXPECT_EQ(PeriodsBetween(c.from, c.to, c.basis), c.periods);
    }

    // Every date in a span falls in one of its periods.
    std::mt19937 random(20);
    std::uniform_int_distribution<int32_t> year(-3000, 3000), month(1, 12), day(1, 28);
    for (int i = 0; i < 2000; ++i) {
        const TYearMonthDay a{year(random), month(random), day(random)};
        const TYearMonthDay b{year(random), month(random), day(random)};
        // Walks the bases as integers from tlpb_unknown to tlpb_spare, casting each back to the
        // enum.
        for (int basis = tlpb_unknown; basis <= tlpb_spare; ++basis) {
            const auto base = TTimeLinePlotbase(basis);
            // A span always holds more periods than the number of the period its end falls in.
            ASSERT_GE(PeriodsBetween(a, b, base), PeriodNumberFor(a, b, base) + 1)
                << Text(a) << " " << Text(b) << " " << basis;
        }
    }
}

} // namespace
} // namespace qm7
