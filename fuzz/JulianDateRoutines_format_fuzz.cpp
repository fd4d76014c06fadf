// Dates and times read by a format the caller gives (DatefromUsersString)
// and written by it (StringFromTYrMmDyHrMn). Checks the ranges every part
// is brought into and that a format of fixed-width runs reads back what it
// writes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime1/definitions/JulianDateRoutines.h"

using namespace qm7;

namespace {

void Fail(const char* what) {
    fprintf(stderr, "%s\n", what);
    abort();
}

bool Same(const TYrMmDyHrMn& a, const TYrMmDyHrMn& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute;
}

// Runs of d, m, h, n of two letters and of y of four (or of two for years
// 2000 to 2099) write as many characters as they read.
bool FixedWidth(std::u16string_view format, const TYrMmDyHrMn& r) {
    for (size_t i = 0; i < format.size();) {
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == format[i])
            ++run;
        const char16_t c = format[i];
        if (c == u'y' && !(run == 4 || (run == 2 && r.year >= 2000 && r.year <= 2099)))
            return false;
        if ((c == u'd' || c == u'm' || c == u'h' || c == u'n') && run != 2)
            return false;
        i += run;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 512)
        return 0;
    // Byte 0 splits the rest into the value and the format, as 8-bit
    // characters (the letters that matter are ASCII).
    const size_t split = 1 + data[0] % size;
    std::u16string value, format;
    for (size_t i = 1; i < size; ++i)
        (i < split ? value : format) += char16_t(data[i]);

    const TYrMmDyHrMn r = DatefromUsersString(value, format);
    if (value.size() != format.size()) {
        if (!Same(r, TYrMmDyHrMn{}))
            Fail("texts of different lengths give something");
        return 0;
    }
    if (r.day < 1 || r.day > 31 || r.month < 1 || r.month > 12 || r.hour < 0 || r.hour > 23 ||
        r.minute < 0 || r.minute > 59 || r.year < 0)
        Fail("a part out of its range");
    const std::u16string written = StringFromTYrMmDyHrMn(r, format);
    if (FixedWidth(format, r)) {
        if (written.size() != format.size())
            Fail("a fixed-width format writes another length");
        const TYrMmDyHrMn back = DatefromUsersString(written, format);
        for (char16_t c : format) {
            const bool read = c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u'n';
            if (!read)
                continue;
            const int32_t a = c == u'y'   ? r.year
                              : c == u'm' ? r.month
                              : c == u'd' ? r.day
                              : c == u'h' ? r.hour
                                          : r.minute;
            const int32_t b = c == u'y'   ? back.year
                              : c == u'm' ? back.month
                              : c == u'd' ? back.day
                              : c == u'h' ? back.hour
                                          : back.minute;
            if (a != b)
                Fail("a fixed-width format does not read back what it wrote");
        }
    }
    return 0;
}
