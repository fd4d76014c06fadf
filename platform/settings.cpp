/*
 * Holds the process-wide code page, user locale and format settings in one function-local static,
 * created on first use, that every getter and setter goes through. The code-page and locale
 * setters check their value first and leave the state untouched when it is refused. SetUserLCID
 * derives the format settings from the locale through ICU. SetFormatSettings replaces them without
 * touching the locale, so a later SetUserLCID overwrites such a replacement.
 */
#include "platform/settings.h"

#include <array>
#include <memory>

#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>

#include "platform/datetime.h"

namespace qm7::platform {

namespace {

struct TSettings {
    uint32_t code_page = kDefaultCodePage;
    uint32_t lcid = kDefaultLCID;
    TFormatSettings format;
};

TSettings& State() {
    static TSettings settings;
    return settings;
}

// Only the first UTF-16 unit of the symbol is kept. An error, including a symbol too long for the
// eight-unit buffer, or an empty symbol gives the fallback.
char16_t SymbolOf(const UNumberFormat* format, UNumberFormatSymbol symbol, char16_t fallback) {
    UErrorCode status = U_ZERO_ERROR;
    std::array<UChar, 8> buffer{};
    const int32_t length =
        unum_getSymbol(format, symbol, buffer.data(), int32_t(buffer.size()), &status);
    return U_SUCCESS(status) && length >= 1 ? char16_t(buffer[0]) : fallback;
}

} // namespace

bool IsSupportedCodePage(uint32_t code_page) {
    switch (code_page) {
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
        return true;
    default:
        return code_page >= 1250 && code_page <= 1258;
    }
}

uint32_t SystemCodePage() {
    return State().code_page;
}

bool SetSystemCodePage(uint32_t code_page) {
    if (!IsSupportedCodePage(code_page))
        return false;
    State().code_page = code_page;
    return true;
}

uint32_t UserLCID() {
    return State().lcid;
}

bool SetUserLCID(uint32_t lcid) {
    // The identifier is checked before anything is stored, so a refused one leaves the locale and
    // formats as they were.
    if (IcuLocaleOf(lcid).empty())
        return false;
    State().lcid = lcid;
    State().format = FormatSettingsOf(lcid);
    return true;
}

std::string IcuLocaleOf(uint32_t lcid) {
    std::array<char, ULOC_FULLNAME_CAPACITY> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        uloc_getLocaleForLCID(lcid, buffer.data(), int32_t(buffer.size()), &status);
    // A length that fills the buffer means the name was cut off or left unterminated, so it is
    // refused like a failure.
    if (U_FAILURE(status) || length <= 0 || length >= int32_t(buffer.size()))
        return {};
    return std::string(buffer.data(), size_t(length));
}

TFormatSettings FormatSettingsOf(uint32_t lcid) {
    TFormatSettings result;
    const std::string locale = IcuLocaleOf(lcid);
    // An unknown identifier gives the US English defaults.
    if (locale.empty())
        return result;
    UErrorCode status = U_ZERO_ERROR;
    // The unique_ptr calls unum_close on every path. When the formatter cannot be opened, the two
    // number separators keep their defaults, but the date and time parts below are still read.
    std::unique_ptr<UNumberFormat, decltype(&unum_close)> format(
        unum_open(UNUM_DECIMAL, nullptr, 0, locale.c_str(), nullptr, &status), &unum_close);
    if (U_SUCCESS(status) && format) {
        result.ThousandSeparator =
            SymbolOf(format.get(), UNUM_GROUPING_SEPARATOR_SYMBOL, result.ThousandSeparator);
        result.DecimalSeparator =
            SymbolOf(format.get(), UNUM_DECIMAL_SEPARATOR_SYMBOL, result.DecimalSeparator);
    }
    result.DateSeparator = DateSeparatorOf(lcid);
    result.TimeSeparator = TimeSeparatorOf(lcid);
    result.ShortMonthNames = ShortMonthNames(lcid);
    result.LongMonthNames = LongMonthNames(lcid);
    return result;
}

const TFormatSettings& FormatSettings() {
    return State().format;
}

void SetFormatSettings(const TFormatSettings& settings) {
    State().format = settings;
}

void ResetSettings() {
    State() = TSettings{};
}

} // namespace qm7::platform
