/*
 * Answers questions about a Windows locale identifier. Each public call first maps the neutral,
 * user-default and system-default identifiers to UserLCID(), then gets an ICU locale name from
 * IcuLocaleOf; an empty name marks a locale ICU does not know. Code pages come from two constant
 * tables, where an exact locale entry wins over its primary language's entry. Names, currency,
 * measurement and date patterns come from ICU calls, and any ICU failure yields empty text.
 * LocalDateTimeText asks PatternOf for patterns, widens the year, formats the present moment
 * through FormatNow and replaces no-break spaces.
 */
#include "platform/localeinfo.h"

#include <array>
#include <memory>
#include <string>

#include <unicode/ucal.h>
#include <unicode/ucurr.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>

#include "platform/datetime.h"
#include "platform/settings.h"

namespace qm7::platform {

namespace {

struct TCodePages {
    uint32_t id; // primary language, or full locale identifier in the overrides
    // In both tables, 0 in ansi and oem means the locale has no 8-bit code page.
    uint16_t ansi;
    uint16_t oem;
};

// By primary language. A language missing here is written in Unicode only.
constexpr TCodePages kByLanguage[] = {
    {0x01, 1256, 720}, {0x02, 1251, 866},  {0x03, 1252, 850}, {0x04, 936, 936},  {0x05, 1250, 852},
    {0x06, 1252, 850}, {0x07, 1252, 850},  {0x08, 1253, 737}, {0x09, 1252, 850}, {0x0A, 1252, 850},
    {0x0B, 1252, 850}, {0x0C, 1252, 850},  {0x0D, 1255, 862}, {0x0E, 1250, 852}, {0x0F, 1252, 850},
    {0x10, 1252, 850}, {0x11, 932, 932},   {0x12, 949, 949},  {0x13, 1252, 850}, {0x14, 1252, 850},
    {0x15, 1250, 852}, {0x16, 1252, 850},  {0x17, 1252, 850}, {0x18, 1250, 852}, {0x19, 1251, 866},
    {0x1A, 1250, 852}, {0x1B, 1250, 852},  {0x1C, 1250, 852}, {0x1D, 1252, 850}, {0x1E, 874, 874},
    {0x1F, 1254, 857}, {0x20, 1256, 720},  {0x21, 1252, 850}, {0x22, 1251, 866}, {0x23, 1251, 866},
    {0x24, 1250, 852}, {0x25, 1257, 775},  {0x26, 1257, 775}, {0x27, 1257, 775}, {0x28, 1251, 866},
    {0x29, 1256, 720}, {0x2A, 1258, 1258}, {0x2C, 1254, 857}, {0x2D, 1252, 850}, {0x2E, 1252, 850},
    {0x2F, 1251, 866}, {0x32, 1252, 850},  {0x34, 1252, 850}, {0x35, 1252, 850}, {0x36, 1252, 850},
    {0x38, 1252, 850}, {0x3B, 1252, 850},  {0x3C, 1252, 850}, {0x3D, 1255, 862}, {0x3E, 1252, 850},
    {0x3F, 1251, 866}, {0x40, 1251, 866},  {0x41, 1252, 437}, {0x42, 1250, 852}, {0x43, 1254, 857},
    {0x44, 1251, 866}, {0x50, 1251, 866},  {0x52, 1252, 850}, {0x56, 1252, 850}, {0x5D, 1252, 850},
    {0x5F, 1252, 850}, {0x62, 1252, 850},  {0x64, 1252, 437}, {0x68, 1252, 437}, {0x6A, 1252, 437},
    {0x6B, 1252, 850}, {0x6C, 1252, 850},  {0x6D, 1251, 866}, {0x6E, 1252, 850}, {0x6F, 1252, 850},
    {0x70, 1252, 437}, {0x7A, 1252, 850},  {0x7C, 1252, 850}, {0x7E, 1252, 850}, {0x80, 1256, 720},
    {0x82, 1252, 850}, {0x83, 1252, 850},  {0x84, 1252, 850}, {0x85, 1251, 866}, {0x86, 1252, 850},
    {0x87, 1252, 437}, {0x88, 1252, 850},  {0x8C, 1256, 720}, {0x91, 1252, 850}, {0x92, 1256, 720},
};

// Locales whose pages differ from their language's: US English, the Chinese
// of Taiwan, Hong Kong and Macao, and the Latin and Cyrillic forms of
// Serbian, Bosnian, Azeri, Uzbek, Mongolian and Inuktitut.
constexpr TCodePages kByLocale[] = {
    {0x0409, 1252, 437}, {0x0404, 950, 950},  {0x0C04, 950, 950},  {0x1404, 950, 950},
    {0x0804, 936, 936},  {0x1004, 936, 936},  {0x081A, 1250, 852}, {0x181A, 1250, 852},
    {0x241A, 1250, 852}, {0x2C1A, 1250, 852}, {0x141A, 1250, 852}, {0x0C1A, 1251, 855},
    {0x1C1A, 1251, 855}, {0x281A, 1251, 855}, {0x301A, 1251, 855}, {0x201A, 1251, 855},
    {0x042C, 1254, 857}, {0x082C, 1251, 866}, {0x0443, 1254, 857}, {0x0843, 1251, 866},
    {0x0450, 1251, 866}, {0x0850, 0, 0},      {0x045D, 0, 0},      {0x085D, 1252, 850},
};

// The three special identifiers all become the user's identifier, so callers can never tell the
// system default apart from the user's. Any other value passes through unchanged, whether or not
// ICU knows it.
uint32_t Resolved(uint32_t lcid) {
    if (lcid == LOCALE_NEUTRAL || lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT)
        return UserLCID();
    return lcid;
}

// A worked case: 0x041A is not in kByLocale, and its primary language 0x1A gives {1250, 852}.
// 0x0C1A shares that primary language but matches kByLocale first and gives {1251, 855}. Any
// result that is not a table entry carries the resolved identifier and zero pages.
TCodePages CodePagesOf(uint32_t lcid) {
    lcid = Resolved(lcid);
    // A locale ICU does not know gets zero pages even when its primary language is in the table.
    if (IcuLocaleOf(lcid).empty())
        return {lcid, 0, 0};
    for (const TCodePages& entry : kByLocale)
        if (entry.id == lcid)
            return entry;
    // The low ten bits hold the primary language, so the sublanguage bits above them are dropped
    // before the second search.
    const uint32_t primary = lcid & 0x3FF;
    for (const TCodePages& entry : kByLanguage)
        if (entry.id == primary)
            return entry;
    return {lcid, 0, 0};
}

// Runs an ICU call that writes into a 256-unit buffer and returns the length. A failure, an empty
// result, or a length above the buffer all give empty text.
template <class Call> std::u16string IcuText(Call call) {
    std::array<UChar, 256> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = call(buffer.data(), int32_t(buffer.size()), &status);
    if (U_FAILURE(status) || n <= 0 || n > int32_t(buffer.size()))
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), size_t(n));
}

// For example, 1252 becomes u"1252" and 0 becomes u"0". Only ASCII digits occur, so each char
// widens to one char16_t.
std::u16string AsciiNumber(uint32_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

std::u16string CurrencySymbol(const std::string& locale) {
    std::array<UChar, 4> code{};
    UErrorCode status = U_ZERO_ERROR;
    // The buffer holds a three-letter ISO currency code plus its terminator. A locale with no
    // currency leaves code[0] at 0.
    ucurr_forLocale(locale.c_str(), code.data(), int32_t(code.size()), &status);
    if (U_FAILURE(status) || code[0] == 0)
        return {};
    UBool is_choice = false;
    int32_t length = 0;
    // ICU calls do nothing when they are handed a failed status, so the status must be reset
    // before the second call.
    status = U_ZERO_ERROR;
    const UChar* name =
        ucurr_getName(code.data(), locale.c_str(), UCURR_SYMBOL_NAME, &is_choice, &length, &status);
    if (U_FAILURE(status) || !name || length <= 0)
        return {};
    // The name points into ICU's own data, and its length comes back through length, so it is
    // copied here rather than read up to a terminator.
    return std::u16string(reinterpret_cast<const char16_t*>(name), size_t(length));
}

std::u16string MeasurementOf(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const UMeasurementSystem system = ulocdata_getMeasurementSystem(locale.c_str(), &status);
    if (U_FAILURE(status))
        return {};
    // Only the US system gives "1"; metric and the UK system both give "0".
    return system == UMS_US ? u"1" : u"0";
}

// udat_open takes the time style first, so the date-only call below passes UDAT_NONE as its first
// argument.
std::u16string PatternOf(UDateFormatStyle time_style, UDateFormatStyle date_style,
                         const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
        udat_open(time_style, date_style, locale, nullptr, 0, nullptr, 0, &status), &udat_close);
    if (U_FAILURE(status) || !format)
        return {};
    // A pattern longer than 64 units makes ICU report the needed length; n then exceeds the buffer
    // and the result is empty.
    std::u16string pattern(64, u'\0');
    status = U_ZERO_ERROR;
    const int32_t n =
        udat_toPattern(format.get(), false, pattern.data(), int32_t(pattern.size()), &status);
    if (U_FAILURE(status) || n < 0 || n > int32_t(pattern.size()))
        return {};
    // Trims the buffer down to the length ICU wrote.
    pattern.resize(size_t(n));
    return pattern;
}

// Takes the pattern by value so that pattern.data() hands ICU a buffer of this call's own.
std::u16string FormatNow(std::u16string pattern, const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
        udat_open(UDAT_PATTERN, UDAT_PATTERN, locale, nullptr, 0, pattern.data(),
                  int32_t(pattern.size()), &status),
        &udat_close);
    if (U_FAILURE(status) || !format)
        return {};
    std::u16string text(128, u'\0');
    status = U_ZERO_ERROR;
    // ucal_getNow gives the present moment in milliseconds. The result must fit 128 units, or the
    // result is empty.
    const int32_t n = udat_format(format.get(), ucal_getNow(), text.data(), int32_t(text.size()),
                                  nullptr, &status);
    if (U_FAILURE(status) || n < 0 || n > int32_t(text.size()))
        return {};
    text.resize(size_t(n));
    return text;
}

// Years are written in full, as in the platform's short dates.
std::u16string FullYears(std::u16string pattern) {
    // Three y's or more already mean a full year, so "yyyy" is returned unchanged.
    if (pattern.find(u"yyy") != std::u16string::npos)
        return pattern;
    // Only the first "yy" is widened, so "M/d/yy" becomes "M/d/yyyy". A lone "y" is left as it is.
    const size_t at = pattern.find(u"yy");
    if (at != std::u16string::npos)
        pattern.replace(at, 2, u"yyyy");
    return pattern;
}

// Narrow and ordinary no-break spaces between the time and its AM/PM marker
// become plain blanks.
std::u16string PlainBlanks(std::u16string text) {
    // Every U+202F and U+00A0 in the text is replaced, wherever it occurs.
    for (char16_t& c : text)
        if (c == 0x202F || c == 0x00A0)
            c = u' ';
    return text;
}

} // namespace

// The ANSI half of the lookup in CodePagesOf, 0 when there is none.
uint32_t AnsiCodePageOfLCID(uint32_t lcid) {
    return CodePagesOf(lcid).ansi;
}

// The OEM half of the same lookup.
uint32_t OemCodePageOfLCID(uint32_t lcid) {
    return CodePagesOf(lcid).oem;
}

// Dispatches on the Windows information number. Every branch returns ICU-derived or table-derived
// text, and empty text for a kind not listed.
std::u16string GetLocaleInfo(uint32_t lcid, uint32_t info_type) {
    lcid = Resolved(lcid);
    const std::string locale = IcuLocaleOf(lcid);
    // An unknown locale gives empty text for every kind, code pages included. A known locale whose
    // pages are 0 (0x0850, for example) gives "0".
    if (locale.empty())
        return {};
    switch (info_type) {
    case LOCALE_SLANGUAGE: {
        // The display name is written in the user's language, with US English used when the user's
        // locale is unknown to ICU.
        std::string ui = IcuLocaleOf(UserLCID());
        if (ui.empty())
            ui = "en_US";
        return IcuText([&](UChar* out, int32_t size, UErrorCode* status) {
            return uloc_getDisplayName(locale.c_str(), ui.c_str(), out, size, status);
        });
    }
    case LOCALE_SENGLANGUAGE:
        return IcuText([&](UChar* out, int32_t size, UErrorCode* status) {
            return uloc_getDisplayLanguage(locale.c_str(), "en", out, size, status);
        });
    case LOCALE_SENGCOUNTRY:
        return IcuText([&](UChar* out, int32_t size, UErrorCode* status) {
            return uloc_getDisplayCountry(locale.c_str(), "en", out, size, status);
        });
    case LOCALE_SCURRENCY:
        return CurrencySymbol(locale);
    // This kind reports the OEM page, while the ANSI page has its own number below.
    case LOCALE_IDEFAULTCODEPAGE:
        return AsciiNumber(OemCodePageOfLCID(lcid));
    case LOCALE_IDEFAULTANSICODEPAGE:
        return AsciiNumber(AnsiCodePageOfLCID(lcid));
    case LOCALE_IMEASURE:
        return MeasurementOf(locale);
    default:
        // The offset from the first abbreviated-month number is the month index: 0x44 gives index
        // 0 (January) and 0x46 gives index 2.
        if (info_type >= LOCALE_SABBREVMONTHNAME1 && info_type <= LOCALE_SABBREVMONTHNAME12)
            return ShortMonthNames(lcid)[info_type - LOCALE_SABBREVMONTHNAME1];
        return {};
    }
}

// Unlike GetLocaleInfo, an unknown locale is written as US English instead of giving empty text.
std::u16string LocalDateTimeText(uint32_t lcid) {
    const std::string locale = IcuLocaleOf(Resolved(lcid));
    const char* loc = locale.empty() ? "en_US" : locale.c_str();
    // A short date with no time part, its year widened by FullYears.
    const std::u16string date = FullYears(PatternOf(UDAT_NONE, UDAT_SHORT, loc));
    // A medium time with no date part.
    const std::u16string time = PatternOf(UDAT_MEDIUM, UDAT_NONE, loc);
    // Each half is formatted separately, and the two are joined with a plain blank. Any pattern or
    // format failure leaves that half empty.
    return PlainBlanks(FormatNow(date, loc) + u" " + FormatNow(time, loc));
}

} // namespace qm7::platform
