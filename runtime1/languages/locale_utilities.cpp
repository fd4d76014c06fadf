/*
 * Answers locale questions through GetLocaleDataProc. The name, country, currency and code-page
 * functions all call LocaleData, which asks that pointer, so replacing it redirects every lookup;
 * a null pointer makes each one give empty text or 0. The Unicode and combining-character tests
 * only compare a locale's primary language with fixed lists. The grouping functions walk a
 * caller-supplied list and keep the locales that share lcid's primary language. The name functions
 * split a display name at its first " (".
 */
#include "runtime1/languages/locale_utilities.h"

#include <algorithm>
#include <initializer_list>

#include "platform/localeinfo.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "runtime1/definitions/Wdef.h"

namespace qm7 {

// Read at each call, not cached, so an assignment takes effect on the next lookup.
TGetLocaleFunct GetLocaleDataProc = PlatformLocaleData;

namespace {

bool PrimaryIn(uint32_t lcid, std::initializer_list<uint32_t> languages) {
    // Only the primary language counts, so every locale of a listed language matches whatever its
    // sublanguage.
    return std::find(languages.begin(), languages.end(), PrimaryLanguage(lcid)) != languages.end();
}

std::u16string LocaleData(uint32_t lcid, uint32_t info_type) {
    return GetLocaleDataProc ? GetLocaleDataProc(lcid, info_type) : std::u16string();
}

uint32_t NumberOf(std::u16string_view text) {
    int64_t value = 0;
    // Text that does not parse, is negative or exceeds 32 bits gives 0: "850" gives 850, while ""
    // and "-1" give 0.
    if (!platform::TryParseInt64(text, value) || value < 0 || value > UINT32_MAX)
        return 0;
    return uint32_t(value);
}

constexpr std::u16string_view kVariantOpening = u" (";

std::u16string WithoutParentheses(std::u16string_view text) {
    std::u16string out;
    for (const char16_t c : text)
        if (c != u'(' && c != u')')
            out += c;
    return platform::Trim(out);
}

} // namespace

std::u16string PlatformLocaleData(uint32_t lcid, uint32_t info_type) {
    try {
        return platform::GetLocaleInfo(lcid, info_type);
    } catch (...) {
        return {};
    }
}

bool LanguageRequiresUnicode(uint32_t lcid) {
    return PrimaryIn(lcid, {0x01, 0x04, 0x0D, 0x11, 0x12, 0x1E, 0x29, 0x2A, 0x63});
}

bool LanguageHasCombiningCharacters(uint32_t lcid) {
    return PrimaryIn(lcid, {0x01, 0x1E, 0x29, 0x39, 0x45, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x51,
                            0x53, 0x54, 0x5B, 0x5E, 0x61, 0x63, 0x6A});
}

std::u16string LocalLanguageNameFromLCID(uint32_t lcid) {
    return LocaleData(lcid, platform::LOCALE_SLANGUAGE);
}

std::u16string EnglishLanguageNameFromLCID(uint32_t lcid) {
    return LocaleData(lcid, platform::LOCALE_SENGLANGUAGE);
}

std::u16string CountryFromLCID(uint32_t lcid) {
    return LocaleData(lcid, platform::LOCALE_SENGCOUNTRY);
}

std::u16string CurrencyFromLCID(uint32_t lcid) {
    return LocaleData(lcid, platform::LOCALE_SCURRENCY);
}

uint32_t DOSCodepageFromLCID(uint32_t lcid) {
    return NumberOf(LocaleData(lcid, platform::LOCALE_IDEFAULTCODEPAGE));
}

uint32_t WindowsCodepageFromLCID(uint32_t lcid) {
    return NumberOf(LocaleData(lcid, platform::LOCALE_IDEFAULTANSICODEPAGE));
}

std::u16string LCIDAllCurrencyString(uint32_t lcid, const TArrayOfLCID& locales) {
    // Symbols already joined are skipped by exact text, and locales of other primary languages are
    // ignored. The order of the locale list therefore decides the order of the symbols.
    std::vector<std::u16string> seen;
    std::u16string joined;
    for (const uint32_t other : locales) {
        if (!SamePrimaryLanguage(lcid, other))
            continue;
        const std::u16string symbol = CurrencyFromLCID(other);
        if (std::find(seen.begin(), seen.end(), symbol) != seen.end())
            continue;
        seen.push_back(symbol);
        if (!joined.empty())
            joined += u',';
        joined += symbol;
    }
    return joined;
}

std::unique_ptr<platform::TStringList> LCIDSubVarieties(uint32_t lcid,
                                                        const TArrayOfLCID& locales) {
    auto list = std::make_unique<platform::TStringList>();
    // Sorted with duplicates ignored, so each country name is listed once, and a locale whose
    // country name is already there adds nothing.
    list->SetDuplicates(platform::dupIgnore);
    list->SetSorted(true);
    for (const uint32_t other : locales)
        if (SamePrimaryLanguage(lcid, other))
            list->AddInteger(CountryFromLCID(other), other);
    return list;
}

std::u16string ShortenedSysLanguageName(std::u16string_view name) {
    // Cuts at the first " (" only, so any later parentheses go with it.
    const size_t at = name.find(kVariantOpening);
    return std::u16string(at == std::u16string_view::npos ? name : name.substr(0, at));
}

std::u16string SysLanguageVariantName(std::u16string_view name) {
    const size_t at = name.find(kVariantOpening);
    // A name without " (" keeps all its text, with parentheses removed: "(Latin)" gives "Latin".
    if (at == std::u16string_view::npos)
        return WithoutParentheses(name);
    // "Serbian (Latin) (Serbia)" gives the trimmed rest "Latin) (Serbia)", which loses its
    // parentheses to become "Latin Serbia".
    return WithoutParentheses(platform::Trim(name.substr(at + kVariantOpening.size())));
}

} // namespace qm7
