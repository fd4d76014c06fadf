// Fixed text fields, the language definition holders and list, and the
// marker numbering of the text settings.
#include "runtime1/definitions/Wdef.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace qm7 {
namespace {

// A character outside the basic plane, stored as two UTF-16 units that must stay together.
const std::u16string kPair = u"\U0001F600"; // one character, two code units

// A tenwidechar holds ten units and a terminator at index 10. Nine letters and a pair would need
// eleven, so the pair is dropped whole; eight letters and a pair fill ten exactly, and the z is
// cut.
TEST(FixedText, TakesAtMostTheCapacityAndNeverHalfAPair) {
    const struct {
        std::u16string text;
        std::u16string want;
    } cases[] = {
        {u"", u""},
        {u"'-", u"'-"},
        {u"abcdefghij", u"abcdefghij"},
        {u"abcdefghijkl", u"abcdefghij"},
        {u"abcdefghi" + kPair, u"abcdefghi"},
        {u"abcdefgh" + kPair + u"z", u"abcdefgh" + kPair},
    };
    for (const auto& c : cases) {
        const tenwidechar field = StringToTenWidechar(c.text);
        EXPECT_EQ(FixedWideToString(field), c.want);
        // The terminator slot is zero whatever the text's length.
        EXPECT_EQ(field[10], 0);
    }
}

TEST(FixedText, FontNamesHoldAHundredUnits) {
    fixed_character_format_rec32 font{};
    font.fontname.fill(u'x');
    // Font names hold 100 units with the terminator at index 100, so 150 units are cut to 100.
    SetARecFontname(font, std::u16string(150, u'a'));
    EXPECT_EQ(FixedWideToString(font.fontname), std::u16string(100, u'a'));
    EXPECT_EQ(font.fontname[100], 0);
    // 99 units and a pair would need 101, so the pair is dropped.
    SetARecFontname(font, std::u16string(99, u'a') + kPair);
    EXPECT_EQ(FixedWideToString(font.fontname), std::u16string(99, u'a'));
    SetARecFontname(font, u"Arial");
    EXPECT_EQ(FixedWideToString(font.fontname), u"Arial");
    EXPECT_EQ(font.fontname[5], 0); // the rest zeroed, not left as it was
    EXPECT_EQ(font.fontname[99], 0);
}

TEST(FixedText, ReadingStopsAtTheFieldsEnd) {
    tenwidechar full;
    full.fill(u'q');
    // With no zero in the field, reading takes all 11 units, the terminator slot included.
    EXPECT_EQ(FixedWideToString(full), std::u16string(11, u'q'));
    // The first byte is a length, capped at the three bytes that follow: 255 gives abc, 1 gives a.
    std::array<uint8_t, 4> field = {255, 'a', 'b', 'c'};
    EXPECT_EQ(ShortStringField(field), "abc");
    field[0] = 1;
    EXPECT_EQ(ShortStringField(field), "a");
}

TEST(LanguageHolders, SettersChangeTheirField) {
    fixed_lang_details_rec32 rec{};
    rec.lcid = 0x0409;
    // The version number given here is kept apart from the record.
    TQMDefinedLanguageHolder holder(rec, 6);
    EXPECT_EQ(holder.versionNumber, 6);
    EXPECT_EQ(holder.data.lcid, 0x0409u);
    // Allowable letters hold ten units, so the 12-unit text loses its last two.
    EXPECT_TRUE(holder.SetAllowables(u"'-abcdefghij"));
    EXPECT_EQ(FixedWideToString(holder.data.allowable_middle_letters), u"'-abcdefgh");
    EXPECT_TRUE(holder.SetWinFontName(u"Gentium Plus"));
    EXPECT_EQ(FixedWideToString(holder.data.new_win_font.fontname), u"Gentium Plus");
    EXPECT_TRUE(holder.SetWinFontSize(14));
    EXPECT_EQ(holder.data.new_win_font.fontsize, 14);
    EXPECT_TRUE(holder.SetCustomLanguage(true));
    EXPECT_EQ(holder.data.custom_language, 1);
    EXPECT_TRUE(holder.SetPreference(lang_rank_2));
    EXPECT_EQ(holder.data.preference, lang_rank_2);
    // Each setter returns true and writes only its own field, the flag as 1 or 0.
    EXPECT_TRUE(holder.SetHyphenBreaks(true));
    EXPECT_EQ(holder.data.hyphen_breaks_word, 1);
    EXPECT_TRUE(holder.SetHyphenBreaks(false));
    EXPECT_EQ(holder.data.hyphen_breaks_word, 0);
}

TEST(LanguageList, IndexesOutsideTheListGiveZerosOrNothing) {
    TFixedLangDetailsList list;
    fixed_lang_details_rec32 english{};
    english.lcid = 0x0409;
    StringToFixedWide(english.nome, u"English");
    list.Add(new TFixedLangDetailsHolder(english));
    list.Add(new TFixedLangDetailsHolder(english));

    fixed_lang_details_rec32 german = english;
    german.lcid = 0x0407;
    // Replacing index 1 leaves index 0 as it was.
    list.SetALang(1, german);
    EXPECT_EQ(list.GetALang(0).lcid, 0x0409u);
    EXPECT_EQ(list.GetALang(1).lcid, 0x0407u);

    // Sets at out-of-range indexes are ignored: nothing is appended and the count stays 2.
    list.SetALang(2, german);
    list.SetALang(-1, german);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetALang(0).lcid, 0x0409u);
    // Out-of-range gets return an all-zero record, compared byte for byte.
    for (const int i : {-1, 2, 100}) {
        const fixed_lang_details_rec32 none = list.GetALang(i);
        const fixed_lang_details_rec32 zero{};
        EXPECT_EQ(std::memcmp(&none, &zero, sizeof zero), 0) << i;
    }
    // After Clear even index 0 is out of range.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetALang(0).lcid, 0u);
}

TEST(TextSettingsMarkers, NumberedFourteenToTwentyOne) {
    textsett_rec32 rec{};
    // Marker numbers 14 to 21 map to slots 0 to 7, kAutoMarker to slot 1, and numbers outside give
    // null.
    EXPECT_EQ(StandardMarker(rec, 14), &rec.standard_markers[0]);
    EXPECT_EQ(StandardMarker(rec, kAutoMarker), &rec.standard_markers[1]);
    EXPECT_EQ(StandardMarker(rec, 21), &rec.standard_markers[7]);
    EXPECT_EQ(StandardMarker(rec, 13), nullptr);
    EXPECT_EQ(StandardMarker(rec, 22), nullptr);
}

} // namespace
} // namespace qm7
