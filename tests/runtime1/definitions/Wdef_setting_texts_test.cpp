// Settings as the texts users read and type, span names, timeline periods and
// the small conversions of the definitions module. Dates were worked out with
// Python's datetime.
#include "runtime1/definitions/Wdef.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/datetime.h"
#include "platform/text.h"

namespace qm7 {
namespace {

// Turns UTF-16 into UTF-8 so the expectations below compare and print plain std::string values,
// with each failure tagged by its input.
std::string U8(std::u16string_view s) {
    return platform::Utf16ToUtf8(s);
}

// Each case runs in both directions: the typed text must encode to the work text, and decoding
// that work text must give the typed text back. The cases show that `*`, `?` and `#` become
// control codes only between other characters. At the first or last position, or inside quotes,
// they stay literal, while `<Tab>` and `<Enter>` become a tab and CR LF.
TEST(EncodedCRLFTAB, TypedWildcardsAndReadableControls) {
    struct Case {
        std::u16string typed, work;
    };
    // Literals are split after each \x escape because a following hex digit such as b or c would
    // otherwise be read as part of the escape.
    const std::vector<Case> cases = {
        {u"a*b", u"a\x1D"
                 u"b"},
        {u"a?b#c", u"a\x1C"
                   u"b\x1B"
                   u"c"},
        {u"*a", u"*a"},           // first character
        {u"a*", u"a*"},           // last character
        {u"a\"*\"b", u"a\"*\"b"}, // quoted
        {u"a<Tab>b", u"a\tb"},
        {u"x<Enter>y", u"x\r\ny"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(EncodedCRLFTAB(c.typed)), U8(c.work)) << U8(c.typed);
        EXPECT_EQ(U8(EncodedCRLFTABToReadableStr(c.work)), U8(c.typed)) << U8(c.typed);
    }
}

// Worked case: "<head*>" splits at its wildcard into seekStart "<head", seek_wilds holding the one
// encoded wildcard, and seekEnd ">". length_of_seek counts the five units before the wildcard, and
// writing the record back gives the text it came from. A marker with no wildcard keeps all its
// text in seekStart with contains_wildcard 0, and empty text round-trips to empty.
TEST(TSelectTextFile_RecW, MarkerSplitsAtItsWildcards) {
    const TSelectTextFile_RecW rec = StringToTSelectTextFile_RecW(u"<head*>");
    EXPECT_EQ(std::u16string(rec.seekStart.data()), u"<head");
    EXPECT_EQ(std::u16string(rec.seek_wilds.data()), u"\x1D");
    EXPECT_EQ(std::u16string(rec.seekEnd.data()), u">");
    EXPECT_EQ(int32_t{rec.length_of_seek}, 5);
    EXPECT_EQ(rec.contains_wildcard, 1);
    EXPECT_EQ(rec.ato_necessario, incluir_and);
    EXPECT_EQ(TSelectTextFile_RecWToString(rec), u"<head*>");

    const TSelectTextFile_RecW plain = StringToTSelectTextFile_RecW(u"<p>");
    EXPECT_EQ(std::u16string(plain.seekStart.data()), u"<p>");
    EXPECT_EQ(plain.contains_wildcard, 0);
    EXPECT_EQ(TSelectTextFile_RecWToString(StringToTSelectTextFile_RecW(u"")), u"");
}

// The text is 1 + 75 + 4 + 1 = 81 units, so it is cut to 80. Unit 79 is a 0xDBDB whose next unit
// is the final `*`, not a low surrogate, so it is no half of a pair and stays as the field's last
// unit.
TEST(TSelectTextFile_RecW, ALoneHighSurrogateAtTheEndStays) {
    // A fuzzer input: the eightieth unit is a lone high surrogate of the
    // text itself, not half of a pair the cut would split.
    const std::u16string s =
        u"x" + std::u16string(75, u'\xFFFF') + std::u16string(4, u'\xDBDB') + u"*";
    const TSelectTextFile_RecW rec = StringToTSelectTextFile_RecW(s);
    // Eighty units is the most seekStart keeps; the next tests show the cut and the zero after it.
    EXPECT_EQ(std::u16string(rec.seekStart.data()).size(), 80u);
    EXPECT_EQ(rec.seekStart[79], u'\xDBDB');
}

// The length argument 11 keeps the embedded NUL and what follows; a constructor from the bare
// literal would stop at the NUL. Since the text ends there, the quoted `*` is never seen:
// seekStart holds the six units before the NUL, no wildcard is recorded and seek_wilds begins with
// 0.
TEST(TSelectTextFile_RecW, TextEndsAtItsFirstNul) {
    // Found by the fuzzer: a NUL was taken for a wildcard code that the
    // zero-terminated field could not show.
    const std::u16string s(u"a\u512Ab<Ta\0d\"*\"", 11);
    const TSelectTextFile_RecW rec = StringToTSelectTextFile_RecW(s);
    EXPECT_EQ(std::u16string(rec.seekStart.data()), u"a\u512Ab<Ta");
    EXPECT_EQ(rec.contains_wildcard, 0);
    EXPECT_EQ(rec.seek_wilds[0], 0);
}

// The text is 79 + 2 + 1 = 82 units. A cut at 80 would keep only the high half of the emoji at
// unit 79, so the cut moves back to 79 and index 80 stays zero.
TEST(TSelectTextFile_RecW, LongMarkersAreCutBeforeASurrogatePair) {
    // 79 letters then an emoji: the pair would end at unit 81, so it goes.
    const std::u16string s = std::u16string(79, u'a') + u"\U0001F600" + u"b";
    const TSelectTextFile_RecW rec = StringToTSelectTextFile_RecW(s);
    EXPECT_EQ(std::u16string(rec.seekStart.data()), std::u16string(79, u'a'));
    EXPECT_EQ(int32_t{rec.length_of_seek}, 79);
    EXPECT_EQ(rec.seekStart[80], 0);
}

// Each case gives the text, the opening and closing characters expected in the used slots, and the
// text written back. In that text each pair reads open*close and pairs are joined by commas.
// Spaces around a piece and empty pieces between commas leave no slot. A leading comma, or the
// piece "* ,", fills a slot with a comma on both sides, and a single letter with no `*` is both
// its own opener and closer.
TEST(IgnoreTags, PairsFromTextAndBack) {
    struct Case {
        std::u16string text;
        std::u16string open, close; // the used slots
        std::u16string back;
    };
    const std::vector<Case> cases = {
        {u"<*>, [*]", u"<[", u">]", u"<*>,[*]"},
        {u",<*>", u",<", u",>", u",*,,<*>"},
        {u"<*>,,[*],", u"<[", u">]", u"<*>,[*]"},
        {u"", u"", u"", u""},
        {u"* ,", u",", u",", u",*,"},
        // Pieces past the sixth overwrite the sixth slot.
        {u"a,b,c,d,e,f,g", u"abcdeg", u"abcdeg", u"a*a,b*b,c*c,d*d,e*e,g*g"},
    };
    for (const Case& c : cases) {
        const TIgnore_tag_type pairs = StringToIgnoreTag_Type(c.text);
        std::u16string open, close;
        // Only six slots exist; a zero entry marks an unused slot and is skipped, so open and
        // close list the used characters in slot order.
        for (size_t i = 0; i < 6; ++i) {
            if (pairs[tag_on][i] != 0)
                open += pairs[tag_on][i];
            if (pairs[tag_off][i] != 0)
                close += pairs[tag_off][i];
        }
        EXPECT_EQ(U8(open), U8(c.open)) << U8(c.text);
        EXPECT_EQ(U8(close), U8(c.close)) << U8(c.text);
        EXPECT_EQ(U8(IgnoreTag_TypeToString(pairs)), U8(c.back)) << U8(c.text);
    }
}

// Each of the four values has a fixed text, and parsing that text gives the value back. The bare
// phrase without the "tag treatment = " prefix and an unrelated word both come back as wltt_none.
TEST(WordListTagTreatment, TextsAndBack) {
    EXPECT_EQ(WordListTagTreatmentToString(wltt_none), u"tag treatment = words, no tags");
    EXPECT_EQ(WordListTagTreatmentToString(wltt_tags_as_prefix),
              u"tag treatment = tags as prefix to words");
    EXPECT_EQ(WordListTagTreatmentToString(wltt_tags_as_suffix),
              u"tag treatment = tags as suffix to words");
    EXPECT_EQ(WordListTagTreatmentToString(wltt_list_tags_only),
              u"tag treatment = tags only, no words");
    for (const auto t : {wltt_none, wltt_tags_as_prefix, wltt_tags_as_suffix, wltt_list_tags_only})
        EXPECT_EQ(StringToWordListTagTreatment(WordListTagTreatmentToString(t)), t);
    EXPECT_EQ(StringToWordListTagTreatment(u"words, no tags"), wltt_none);
    EXPECT_EQ(StringToWordListTagTreatment(u"anything"), wltt_none);
}

// Each run of letters gets a capital first letter and lower case after it. Any non-letter such as
// a space, hyphen, apostrophe or digit ends a run, so "1st" becomes "1St" and "d'été" becomes
// "D'Été". Accented letters and a letter outside the Basic Multilingual Plane, stored as a
// surrogate pair, are cased too.
TEST(TitleCasedString, RunsOfLetters) {
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"the CAT sat", u"The Cat Sat"},
        {u"a", u"A"},
        {u"big a", u"Big A"},
        {u"x-ray", u"X-Ray"},
        {u"", u""},
        {u"1st place", u"1St Place"},
        {u"ÉCOLE d'été", u"École D'Été"},
        {u"\U00010428x", u"\U00010400x"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(U8(TitleCasedString(in)), U8(out)) << U8(in);
}

// Names drop the leading zero of a one-digit span, so span_L05 reads "L5". span_R51 shares the
// name "Centre" with span_Centre, and a value outside the named ones, such as 102, gives empty
// text.
TEST(ConcordanceSpans, NamesSortKeysAndHorizons) {
    EXPECT_EQ(ConcordanceSpanStr(span_L05), u"L5");
    EXPECT_EQ(ConcordanceSpanStr(span_L50), u"L50");
    EXPECT_EQ(ConcordanceSpanStr(span_R12), u"R12");
    EXPECT_EQ(ConcordanceSpanStr(span_R50), u"R50");
    EXPECT_EQ(ConcordanceSpanStr(span_Centre), u"Centre");
    EXPECT_EQ(ConcordanceSpanStr(span_R51), u"Centre");
    EXPECT_EQ(ConcordanceSpanStr(TConcordance_span_type(102)), u"");

    EXPECT_EQ(SortSpanFromSort(cs_left5), span_L05);
    EXPECT_EQ(SortSpanFromSort(cs_centre), span_Centre);
    EXPECT_EQ(SortSpanFromSort(cs_right5), span_R05);

    // CollocSpan turns a {left, right} pair of word counts into its leftmost and rightmost span
    // values. Worked: 5 and 5 give L05 and R05, and 60 on each side is past the named spans,
    // giving L50 on the left and R51 on the right. A negative count moves to the other side, so -5
    // on the left gives R05 and -60 on the right gives L50, while 0 and 0 give Centre twice.
    const auto span = [](int16_t l, int16_t r) {
        const Tdouble_colloc_span_type s = CollocSpan({l, r});
        return std::pair<int, int>(s.leftmost, s.rightmost);
    };
    EXPECT_EQ(span(5, 5), (std::pair<int, int>(span_L05, span_R05)));
    EXPECT_EQ(span(60, 60), (std::pair<int, int>(span_L50, span_R51)));
    EXPECT_EQ(span(-5, -60), (std::pair<int, int>(span_R05, span_L50)));
    EXPECT_EQ(span(0, 0), (std::pair<int, int>(span_Centre, span_Centre)));
}

// Ten periods over 1990-01-01 to 1999-12-31 on the given basis. The dates go through
// YearMonthDayToJulianAddingConst, so they carry the offset that makes the start 4091484.5 below.
TTimeLineDataRec Nineties(TTimeLinePlotbase basis) {
    TTimeLineDataRec data;
    data.basis = basis;
    data.start_date = YearMonthDayToJulianAddingConst({1990, 1, 1});
    data.finish_date = YearMonthDayToJulianAddingConst({1999, 12, 31});
    data.periods = 10;
    return data;
}

// No zero padding, so the second of July 1990 reads "1990-7-2".
std::string Ymd(const TYearMonthDay& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// Worked: the range runs from 4091484.5 to 4095135.5, which is 3651 days, so each of ten periods
// is 365.1 days. The first middle is 4091484.5 + 182.55 = 4091667.05, and the tenth is 4091484.5 +
// 9.5 × 365.1 = 4094952.95.
TEST(TimelinePeriods, MiddleOfEachPeriodAndItsSpan) {
    const TTimeLineDataRec years = Nineties(tlpb_years);
    EXPECT_DOUBLE_EQ(years.start_date, 4091484.5);
    EXPECT_NEAR(TimelinePeriodMiddle(1, years), 4091667.05, 1e-6);
    EXPECT_NEAR(TimelinePeriodMiddle(10, years), 4094952.95, 1e-6);

    // JulianDateDetails turns the middle back into a calendar date and bounds the period on its
    // basis. The middle 1990-07-02 lies in 1990, so a yearly period runs from that year's first
    // day to its last.
    TDateTimeDetailsRec d = JulianDateDetails(1, years);
    EXPECT_EQ(Ymd(d.period_mid), "1990-7-2");
    EXPECT_EQ(Ymd(d.period_start), "1990-1-1");
    EXPECT_EQ(Ymd(d.period_end), "1990-12-31");
    EXPECT_EQ(Ymd(JulianDateDetails(10, years).period_mid), "1999-7-1");

    // On other bases the bounds follow the unit holding the middle. A decade spans 1990 to 1999, a
    // month is July 1990, and a day period starts on its middle day.
    d = JulianDateDetails(1, Nineties(tlpb_decades));
    EXPECT_EQ(Ymd(d.period_start), "1990-1-1");
    EXPECT_EQ(Ymd(d.period_end), "1999-12-31");
    d = JulianDateDetails(1, Nineties(tlpb_months));
    EXPECT_EQ(Ymd(d.period_start), "1990-7-1");
    EXPECT_EQ(Ymd(d.period_end), "1990-7-31");
    d = JulianDateDetails(1, Nineties(tlpb_days));
    EXPECT_EQ(Ymd(d.period_start), Ymd(d.period_mid));

    // A period's text is its middle date formatted by JulianToStringRemovingConst on the same
    // basis.
    EXPECT_EQ(JulianDateStrFromTimelineData(1, years, false),
              JulianToStringRemovingConst(4091667.05, tlpb_years, false));
    // Zero periods count as one.
    TTimeLineDataRec one = years;
    // With zero periods the whole range is one period, so its middle is halfway between start and
    // finish.
    one.periods = 0;
    EXPECT_NEAR(TimelinePeriodMiddle(1, one), (4091484.5 + 4095135.5) / 2, 1e-6);
}

TEST(TimelinePeriods, CellWithoutDatesGivesTheUnknownDate) {
    // A default TTimeLineDataRec has no dates, and every date in the details comes back as the
    // same fixed year -4001 value.
    const TDateTimeDetailsRec d = JulianDateDetails(1, TTimeLineDataRec{});
    EXPECT_EQ(Ymd(d.period_mid), "-4001-1-1");
    EXPECT_EQ(Ymd(d.period_start), "-4001-1-1");
    EXPECT_EQ(Ymd(d.period_end), "-4001-1-1");
}

// Tag numbers map to match actions, with 0 giving match_now; the number tables below pin groups of
// inputs sharing one answer, including out-of-range inputs such as 0 and 99.
TEST(SmallRoutines, CaseTables) {
    EXPECT_EQ(TagToMatchAction(156), delete_matches);
    EXPECT_EQ(TagToMatchAction(157), delete_non_matches);
    EXPECT_EQ(TagToMatchAction(209), remove_match_marking);
    EXPECT_EQ(TagToMatchAction(0), match_now);

    const std::vector<std::pair<int, int>> at_all = {{1, 0}, {4, 0},  {7, 0},  {10, 0}, {2, 1},
                                                     {0, 1}, {12, 1}, {13, 2}, {14, 3}, {99, 3}};
    for (const auto& [n, want] : at_all)
        EXPECT_EQ(SelectAtAllTypeFromNumber(n), want) << n;
    const std::vector<std::pair<int, int>> within = {{15, 0}, {16, 1}, {14, 3}, {13, 2}, {0, 3}};
    for (const auto& [n, want] : within)
        EXPECT_EQ(SelectWithinTypeFromNumber(n), want) << n;

    EXPECT_EQ(Type_Mode_Str(typing_in), u"Type-in");
    EXPECT_EQ(Type_Mode_Str(setting_categories), u"Set");
    EXPECT_EQ(Type_Mode_Str(editing_data), u"Edit");
    EXPECT_TRUE(BiDiModeFromCharset(177));
    EXPECT_TRUE(BiDiModeFromCharset(178));
    EXPECT_FALSE(BiDiModeFromCharset(0));
}

TEST(SmallRoutines, TypeRecBits) {
    // 0xA0000123 sets bits 31 and 29 over a low part of 0x123. Bit 31 reads as text end and bit 29
    // as sentence end, while bit 30 marks a paragraph or heading end and bit 28 a punctuation end.
    // TypeRecWithoutTextMarker drops the marker bits and leaves 0x123. 0x0FFFFFFF, with every low
    // bit set but none of the top four, counts as unmarked, while bit 28 alone marks a value.
    const TTypeRec t = 0xA0000123u; // text end and sentence end
    EXPECT_TRUE(TypeRecIsTextEnd(t));
    EXPECT_FALSE(TypeRecIsParaHeadEnd(t));
    EXPECT_TRUE(TypeRecIsSentEnd(t));
    EXPECT_FALSE(TypeRecIsPunctEnd(t));
    EXPECT_TRUE(TypeRecIsPunctEnd(0x10000000u));
    EXPECT_TRUE(TypeRecIsParaHeadEnd(0x40000000u));
    EXPECT_EQ(TypeRecWithoutTextMarker(t), 0x123u);
    EXPECT_FALSE(TypeRecIsUnmarked(t));
    EXPECT_TRUE(TypeRecIsUnmarked(0x0FFFFFFFu));
    EXPECT_FALSE(TypeRecIsUnmarked(0x10000000u));
}

TEST(SmallRoutines, DosDatesAndTimes) {
    // The values are in the packed DOS date and time layout. Date 0x285D is year 1980 + 20, month
    // 2 and day 29, and time 0x63C5 is 12:30:10, since seconds are stored halved as 5. The whole
    // part 36585 is the serial day that the chosen-file tests give for 29 February 2000. The
    // fraction is 45010 / 86400 = 0.520949…, and any field out of range gives 0.
    EXPECT_DOUBLE_EQ(LastModTimeAndDateToDateTime(0x63C5, 0x285D), 36585.520949074074);
    EXPECT_EQ(LastModTimeAndDateToDateTime(0x63C5, 0x285E), 0); // 30 February
    EXPECT_EQ(LastModTimeAndDateToDateTime(0, 0x2840), 0);      // day 0
    EXPECT_GT(LastModTimeAndDateToDateTime(0, 0x2821), 0);      // 1 January 2000
    EXPECT_EQ(LastModTimeAndDateToDateTime(0, 0x2801), 0);      // month 0
    EXPECT_EQ(LastModTimeAndDateToDateTime(0, 0x29A1), 0);      // month 13
    EXPECT_EQ(LastModTimeAndDateToDateTime(0xC000, 0x2821), 0); // hour 24
    EXPECT_EQ(LastModTimeAndDateToDateTime(0x0780, 0x2821), 0); // minute 60
    EXPECT_EQ(LastModTimeAndDateToDateTime(0x001E, 0x2821), 0); // second 60
}

TEST(SmallRoutines, StringsAndArrays) {
    // Every copy of the character goes. Substring removal repeats on its own result, so "aabbc"
    // loses "ab" to give "abc", then again to give "c". "ababa" loses its first "aba" and keeps
    // "ba", and an empty substring leaves the text as it was.
    EXPECT_EQ(ChrClearedFromString(u'a', u"banana"), u"bnn");
    EXPECT_EQ(SubStrClearedFromString(u"ab", u"aabbc"), u"c");
    EXPECT_EQ(SubStrClearedFromString(u"aba", u"ababa"), u"ba");
    EXPECT_EQ(SubStrClearedFromString(u"", u"abc"), u"abc");
    EXPECT_EQ(SubStrClearedFromString(u"x", u""), u"");
    // Only a matching pair of outer quotes is removed; a lone opening quote stays, and a single
    // quote gives empty text.
    EXPECT_EQ(CutOutsideQuotes(u"\"a b\""), u"a b");
    EXPECT_EQ(CutOutsideQuotes(u"\"a b"), u"\"a b");
    EXPECT_EQ(CutOutsideQuotes(u"\""), u"");
    // Spaces are trimmed and a backslash is put after a bare drive colon; a path without a drive,
    // such as "/home", is left alone.
    EXPECT_EQ(CorrectedPathname(u" c: "), u"c:\\");
    EXPECT_EQ(CorrectedPathname(u"c:data"), u"c:\\data");
    EXPECT_EQ(CorrectedPathname(u"c:\\data"), u"c:\\data");
    EXPECT_EQ(CorrectedPathname(u"/home"), u"/home");

    // The eleventh slot stays zero, so all ten letters convert.
    std::array<char16_t, 11> ten{};
    std::copy_n(u"abcdefghij", 10, ten.begin());
    EXPECT_EQ(TenWideCharTostring(ten), u"abcdefghij");
    // StringToThirtyWideChar keeps at most 30 units and drops a surrogate pair that would straddle
    // the limit: 29 x's plus an emoji keep only the x's, while 40 y's keep 30.
    const auto thirty = StringToThirtyWideChar(std::u16string(29, u'x') + u"\U0001F600");
    EXPECT_EQ(std::u16string(thirty.data()), std::u16string(29, u'x'));
    EXPECT_EQ(std::u16string(StringToThirtyWideChar(std::u16string(40, u'y')).data()),
              std::u16string(30, u'y'));

    // These give the index of the first or last true entry, and 0 when the array is empty or has
    // no true entry.
    EXPECT_EQ(FirstChosenInArrayOfBoolean({false, true, true}), 1);
    EXPECT_EQ(LastChosenInArrayOfBoolean({false, true, true, false}), 2);
    EXPECT_EQ(FirstChosenInArrayOfBoolean({}), 0);
    EXPECT_EQ(LastChosenInArrayOfBoolean({false}), 0);

    Ttypeface_Set set;
    // ToggledTypeface returns a flipped copy, so two toggles restore the set, while
    // IncludeOrExcludeATypeface changes the set it is given.
    set = ToggledTypeface(tf_bold, set);
    EXPECT_TRUE(set.Contains(tf_bold));
    set = ToggledTypeface(tf_bold, set);
    EXPECT_FALSE(set.Contains(tf_bold));
    IncludeOrExcludeATypeface(tf_italics, set, true);
    EXPECT_TRUE(set.Contains(tf_italics));

    treble_sort_type levels{cs_filename, cs_filename, cs_filename};
    // All three levels are overwritten whatever they held.
    SetConcSortToDefault(levels);
    EXPECT_EQ(levels, (treble_sort_type{cs_left1, cs_right1, cs_right1}));
}

TEST(SmallRoutines, ElapsedTimeFollowsTheClock) {
    // PinNow fixes the clock. ElapsedTime(true) reads 0.5 from StartTiming and restarts the count,
    // which is why the next reading is 0.25 and not 0.75. UnpinNow must run last so later tests
    // see the real clock.
    platform::PinNow(100.0);
    StartTiming();
    platform::PinNow(100.5);
    EXPECT_DOUBLE_EQ(ElapsedTime(true), 0.5);
    platform::PinNow(100.75);
    EXPECT_DOUBLE_EQ(ElapsedTime(false), 0.25);
    platform::UnpinNow();
}

TEST(NetworkCopy, ProbeAndFileSystemTypes) {
    // Only the listed magic numbers are checked, each with the file system named in its comment.
    EXPECT_TRUE(IsNetworkFileSystemType(0x6969));     // NFS
    EXPECT_TRUE(IsNetworkFileSystemType(0xFF534D42)); // CIFS
    EXPECT_TRUE(IsNetworkFileSystemType(0x01021997)); // 9P
    EXPECT_TRUE(IsNetworkFileSystemType(0x65735546)); // FUSE
    EXPECT_FALSE(IsNetworkFileSystemType(0xEF53));    // ext4
    // Network_Copy returns whatever the installed probe returns; installing an empty function
    // afterwards leaves no stub behind for later tests.
    SetNetworkCopyProbe([] { return true; });
    EXPECT_TRUE(Network_Copy());
    SetNetworkCopyProbe([] { return false; });
    EXPECT_FALSE(Network_Copy());
    SetNetworkCopyProbe({});
}

} // namespace
} // namespace qm7
