#include "platform/localeinfo.h"

#include <ctime>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace qm7::platform {
namespace {

constexpr uint32_t kEnglishUS = 0x0409;
constexpr uint32_t kGerman = 0x0407;

TEST(LocaleInfo, AbbreviatedMonthNames) {
    EXPECT_EQ(GetLocaleInfo(kEnglishUS, LOCALE_SABBREVMONTHNAME1), u"Jan");
    EXPECT_EQ(GetLocaleInfo(kEnglishUS, LOCALE_SABBREVMONTHNAME12), u"Dec");
    EXPECT_EQ(GetLocaleInfo(kGerman, LOCALE_SABBREVMONTHNAME1 + 2),
              u"M\u00e4rz"); // as CLDR writes it
    EXPECT_EQ(GetLocaleInfo(kEnglishUS, LOCALE_SABBREVMONTHNAME12 + 1), u"");
}

TEST(LocaleInfo, LocalDateTimeTextHasAFullYearAndSeconds) {
    const std::string text = Utf16ToUtf8(LocalDateTimeText(kEnglishUS));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        text, m, std::regex(R"((\d{1,2})/(\d{1,2})/(\d{4}) \d{1,2}:\d\d:\d\d [AP]M)")))
        << text;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The year is the year of now (a test run at midnight on New Year's Eve
    // may see the next).
    EXPECT_NEAR(std::stoi(m[3]), local.tm_year + 1900, 1);
    // A locale ICU does not know is written as US English.
    EXPECT_TRUE(std::regex_match(Utf16ToUtf8(LocalDateTimeText(0x7FFF)),
                                 std::regex(R"(\d{1,2}/\d{1,2}/\d{4} .*)")));
}

} // namespace
} // namespace qm7::platform
