// Dates users type: UserStrDateAndTimeParsed and the platform's reading by
// a pattern. Checks that a typed date is stored as a value that reads back
// to a real date and stores again to the same bits, and that whatever a
// pattern reads it writes as text that reads back to the same parts.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/datetime.h"
#include "platform/text.h"
#include "runtime1/definitions/JulianDateRoutines.h"

using namespace qm7;

namespace {

void Fail(const char* what) {
    fprintf(stderr, "%s\n", what);
    abort();
}

const double kUnknown = YearMonthDayToJulianAddingConst(AClearYearMonthDayRec());

void CheckTyped(const std::u16string& text) {
    const double v = UserStrDateAndTimeParsed(text);
    if (v == kNoJulianDate || v == kUnknown)
        return;
    const TYearMonthDay d = JulianDateToYearMonthDayRemovingConst(v);
    if (!platform::IsValidDate(d.year, d.month, d.day))
        Fail("a typed date reads back as no real date");
    if (std::bit_cast<uint64_t>(YearMonthDayToJulianAddingConst(d)) != std::bit_cast<uint64_t>(v))
        Fail("a typed date does not store again to the same value");
    if (JulianToStringRemovingConst(v, tlpb_days, false).empty())
        Fail("a typed date has no label");
}

bool SameParts(const platform::TDateTimeParts& a, const platform::TDateTimeParts& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

void CheckRead(const std::u16string& text, std::u16string_view pattern) {
    const platform::TFormatSettings settings;
    platform::TDateTimeParts parts;
    if (!platform::ReadDateTime(text, pattern, settings, parts))
        return;
    const std::u16string written = platform::FormatDateTime(pattern, parts, settings);
    platform::TDateTimeParts again;
    if (!platform::ReadDateTime(written, pattern, settings, again) || !SameParts(parts, again))
        Fail("what a pattern reads does not read back from its writing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pinned = (platform::PinNow(46368.75), true);
    (void)pinned;
    if (size < 1 || size > 512)
        return 0;
    // Byte 0, bit 0: the rest is UTF-16 units rather than UTF-8.
    std::u16string text;
    if (data[0] & 1) {
        for (size_t i = 1; i + 1 < size; i += 2)
            text += char16_t(data[i] | data[i + 1] << 8);
    } else {
        text = platform::Utf8ToUtf16(
            std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    }
    CheckTyped(text);
    for (std::u16string_view pattern :
         {u"dd/mm/yyyy hh:nn:ss", u"yyyy/mmm/dd", u"d mmmm yyyy", u"yyyymmdd", u"'at' h:n"})
        CheckRead(text, pattern);
    return 0;
}
