// Arbitrary doubles (NaN, infinities, huge and tiny values) as stored dates
// and as date-times, and arbitrary 32-bit dates through the encoders, the
// labels and the periods. Checks that every value an encoder makes reads
// back to its date and stores again to the same bits, that any other value
// reads as a real date within a day of it or as the unknown date, and that
// a date lies within its period.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/datetime.h"
#include "runtime1/definitions/JulianDateRoutines.h"

using namespace qm7;

namespace {

void Fail(const char* what) {
    fprintf(stderr, "%s\n", what);
    abort();
}

bool Same(const TYearMonthDay& a, const TYearMonthDay& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool IsUnknown(const TYearMonthDay& d) {
    return Same(d, AClearYearMonthDayRec());
}

int64_t DayNumber(const TYearMonthDay& d) {
    return platform::DaysFromCivil(d.year, d.month, d.day);
}

// A value an encoder made reads back to its date and stores again as it was.
void CheckEncoded(double v, const TYearMonthDay& date) {
    if (v == kNoJulianDate)
        return;
    const TYearMonthDay d = JulianDateToYearMonthDayRemovingConst(v);
    if (!Same(d, date))
        Fail("an encoded date reads back as another");
    if (std::bit_cast<uint64_t>(YearMonthDayToJulianAddingConst(d)) != std::bit_cast<uint64_t>(v))
        Fail("encode(decode(v)) is not v");
}

void CheckStoredValue(double v) {
    const TYearMonthDay d = JulianDateToYearMonthDayRemovingConst(v);
    if (v == kNoJulianDate || IsUnknown(d))
        return;
    if (!platform::IsValidDate(d.year, d.month, d.day))
        Fail("a stored value reads as no real date");
    const double again = YearMonthDayToJulianAddingConst(d);
    if (again == kNoJulianDate || std::fabs(again - v) > 1.0)
        Fail("a stored value reads as a date more than a day away");
    CheckEncoded(again, d);
}

void CheckDateTime(double t) {
    for (bool remove : {false, true}) {
        const TYearMonthDay d = DateToYearMonthDay(t, remove);
        if (!platform::IsValidDate(d.year, d.month, d.day))
            Fail("a date-time reads as no real date");
    }
    platform::TDateTimeParts p;
    if (platform::TryDecodeDateTime(t, p)) {
        const TYearMonthDay date{int32_t(p.year), p.month, p.day};
        CheckEncoded(DateTimeToJulianAddingConst(t), date);
        double w = 0;
        if (!platform::TryEncodeDateTime(p, w))
            Fail("decoded parts do not encode");
        platform::TDateTimeParts q;
        if (std::fabs(t) < 1e7 &&
            (!platform::TryDecodeDateTime(w, q) || q.year != p.year || q.month != p.month ||
             q.day != p.day || q.hour != p.hour || q.minute != p.minute || q.second != p.second ||
             q.millisecond != p.millisecond))
            Fail("date-time parts do not round-trip");
    }
    uint32_t packed = 0, again = 0;
    double back = 0;
    if (platform::TryDateTimeToDosDateTime(t, packed) &&
        (!platform::TryDosDateTimeToDateTime(packed, back) ||
         !platform::TryDateTimeToDosDateTime(back, again) || again != packed))
        Fail("a packed date does not round-trip");
}

void CheckPeriods(const TYearMonthDay& a, const TYearMonthDay& b) {
    for (int basis = tlpb_unknown; basis <= tlpb_spare; ++basis) {
        const auto base = TTimeLinePlotbase(basis);
        // Both stop at the largest 32-bit integer.
        if (int64_t(PeriodsBetween(a, b, base)) <
            std::min<int64_t>(int64_t(PeriodNumberFor(a, b, base)) + 1, INT32_MAX))
            Fail("fewer periods than the last one's number");
        if (PeriodNumberFor(a, b, base) < 0)
            Fail("a negative period number");
        (void)YearMonthDayAsString(a, base);
        (void)AbbreviatedYearMonthDayAsString(a, base);
        if (!platform::IsValidDate(a.year, a.month, a.day) || a.year <= INT32_MIN + 1000 ||
            a.year >= INT32_MAX - 1000)
            continue;
        const TYearMonthDay start = StartOfPeriod(a, base), end = EndOfPeriod(a, base);
        if (!platform::IsValidDate(end.year, end.month, end.day) ||
            DayNumber(start) > DayNumber(a) || DayNumber(a) > DayNumber(end))
            Fail("a date outside its period");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pinned = (platform::PinNow(46368.75), true);
    (void)pinned;
    if (size < 8)
        return 0;
    double v = 0;
    std::memcpy(&v, data, 8);
    CheckStoredValue(v);
    CheckDateTime(v);
    for (int basis = tlpb_unknown; basis <= tlpb_spare; ++basis)
        for (bool abbreviated : {false, true})
            if (JulianToStringRemovingConst(v, TTimeLinePlotbase(basis), abbreviated).empty())
                Fail("an empty label");

    // Then dates of 32-bit parts, as many as the bytes give.
    int32_t f[6] = {};
    std::memcpy(f, data + 8, std::min<size_t>(size - 8, sizeof f));
    const TYearMonthDay a{f[0], f[1], f[2]}, b{f[3], f[4], f[5]};
    const TYearMonthDay clamped{a.year, std::clamp(a.month, 1, 12), std::clamp(a.day, 1, 31)};
    CheckEncoded(YearMonthDayToJulianAddingConst(a), clamped);
    // Years near the stored range, whatever the bytes.
    const TYearMonthDay near{-4600 + int32_t(uint32_t(f[0]) % 10200), a.month, a.day};
    CheckEncoded(YearMonthDayToJulianAddingConst(near),
                 {near.year, std::clamp(a.month, 1, 12), std::clamp(a.day, 1, 31)});
    (void)YearMonthDayToJulianDateSemConvertir(a);
    CheckPeriods(a, b);
    CheckPeriods(near, b);
    return 0;
}
