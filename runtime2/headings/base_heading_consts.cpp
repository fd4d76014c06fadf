/*
 * Holds, for each list type, the ordered column headings of its grid, each with an optional hint;
 * every entry pairs a resource name with a default English text. ColumnTexts maps a list_type to
 * its table, and a row's position in that table is its column index. During static initialization
 * every named entry is gathered into kEntries and sorted by name; Entries exposes this index and
 * Find searches it. WideHStringFromN decodes a number made of a list row in the hundreds plus a
 * column, optionally raised by kHintOffset, into one heading or hint, and passes it to
 * LoadResString.
 */
#include "runtime2/headings/base_heading_consts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qm7 {

namespace base_heading_consts {

namespace {

// Row order is the grid's column order. Rows are reached by index through ColumnTexts and
// WideHStringFromN, so inserting a row shifts the number of every later column. An empty {} hint
// has a null name, which SortedEntries skips and WideHStringFromN turns into an empty string. The
// declared size must equal the rows listed, because SortedEntries pushes every heading without
// checking its name.
const std::array<THeadingTexts, 9> kWordList{{
    {{"_QMHeading100", u"N"}, {}},
    {{"_QMHeading101", u"Word"}, {}},
    {{"_QMHeading102", u"Freq."}, {"_QMHint102", u"frequency"}},
    {{"_QMHeading103", u"%"}, {"_QMHint103", u"% of running words"}},
    {{"_QMHeading104", u"Texts"}, {"_QMHint104", u"number of texts"}},
    {{"_QMHeading105", u"%"}, {"_QMHint105", u"% of texts"}},
    {{"_QMHeading106", u"Dispersion"}, {"_QMHint106", u"Dispersion"}},
    {{"_QMHeading107", u"Lemmas"}, {"_QMHint107", u"joined words"}},
    {{"_QMHeading108", u"Set"}, {"_QMHint108", u"user-defined class"}},
}};

// With thirteen rows, column remainders 0 to 12 reach this table; any higher remainder yields an
// empty string in WideHStringFromN.
const std::array<THeadingTexts, 13> kKeyWordList{{
    {{"_QMHeading200", u"N"}, {}},
    {{"_QMHeading201", u"Key word"}, {"_QMHint201", u"click to sort"}},
    {{"_QMHeading202", u"Freq."}, {"_QMHint202", u"frequency in this text"}},
    {{"_QMHeading203", u"%"}, {"_QMHint203", u"% in this text"}},
    {{"_QMHeading204", u"Texts"}, {"_QMHint204", u"number of texts"}},
    {{"_QMHeading205", u"RC. Freq."}, {"_QMHint205", u"frequency in reference corpus"}},
    {{"_QMHeading206", u"RC. %"}, {"_QMHint206", u"% of reference corpus tokens"}},
    {{"_QMHeading207", u"BIC"}, {"_QMHint207", u"BIC score (Bayes factor)"}},
    {{"_QMHeading208", u"Log_L"}, {"_QMHint208", u"Log Likelihood"}},
    {{"_QMHeading209", u"Log_R"}, {"_QMHint209", u"Log Ratio"}},
    {{"_QMHeading210", u"P"}, {"_QMHint210", u"significance"}},
    {{"_QMHeading211", u"Lemmas"}, {"_QMHint211", u"joined KWs"}},
    {{"_QMHeading212", u"Set"}, {"_QMHint212", u"user-defined class"}},
}};

// The digits after each name's prefix run 300 to 307, in step with the row positions 0 to 7.
const std::array<THeadingTexts, 8> kKeywordsDatabase{{
    {{"_QMHeading300", u"N"}, {}},
    {{"_QMHeading301", u"KW"}, {"_QMHint301", u"Key word"}},
    {{"_QMHeading302", u"Texts"}, {"_QMHint302", u"no. of texts"}},
    {{"_QMHeading303", u"%"}, {"_QMHint303", u"% of texts"}},
    {{"_QMHeading304", u"Overall Freq."}, {"_QMHint304", u"total frequency as a KW"}},
    {{"_QMHeading305", u"No. Ass."}, {"_QMHint305", u"number of associates"}},
    {{"_QMHeading306", u"Associates"}, {"_QMHint306", u"top associates"}},
    {{"_QMHeading307", u"Set"}, {"_QMHint307", u"user-defined class"}},
}};

// Three columns (N, File 1 and File 2) have no hint, so this table adds eight headings and five
// hints to Entries.
const std::array<THeadingTexts, 8> kDetailedConsistencyRelationsList{{
    {{"_QMHeading400", u"N"}, {}},
    {{"_QMHeading401", u"File 1"}, {}},
    {{"_QMHeading402", u"Count"}, {"_QMHint402", u"number of types in file 1"}},
    {{"_QMHeading403", u"File 2"}, {}},
    {{"_QMHeading404", u"Count"}, {"_QMHint404", u"number of types in file 2"}},
    {{"_QMHeading405", u"Joint"}, {"_QMHint405", u"number of joint types"}},
    {{"_QMHeading406", u"Relation"}, {"_QMHint406", u"relation strength"}},
    {{"_QMHeading407", u"Set"}, {"_QMHint407", u"user-defined class"}},
}};

// Only the N and Word rows lack hints, so four hints from this table reach Entries.
const std::array<THeadingTexts, 6> kDetailedConsistencyList{{
    {{"_QMHeading500", u"N"}, {}},
    {{"_QMHeading501", u"Word"}, {}},
    {{"_QMHeading502", u"Total"}, {"_QMHint502", u"frequency"}},
    {{"_QMHeading503", u"Texts"}, {"_QMHint503", u"number of texts"}},
    {{"_QMHeading504", u"No. of Lemmas"}, {"_QMHint504", u"number of joined words"}},
    {{"_QMHeading505", u"Set"}, {"_QMHint505", u"user-defined class"}},
}};

// Fifteen rows, columns 0 to 14. The score columns sit between With and Set, so Set is column 10
// here, not the last column.
const std::array<THeadingTexts, 15> kCollocateList{{
    {{"_QMHeading600", u"N"}, {}},
    {{"_QMHeading601", u"Word"}, {}},
    {{"_QMHeading602", u"With"}, {"_QMHint602", u"search-word"}},
    {{"_QMHeading603", u"Dice"}, {"_QMHint603", u"Dice score"}},
    {{"_QMHeading604", u"MI"}, {"_QMHint604", u"mutual information score"}},
    {{"_QMHeading605", u"MI3"}, {"_QMHint605", u"MI3 score"}},
    {{"_QMHeading606", u"Z"}, {"_QMHint606", u"Z score"}},
    {{"_QMHeading607", u"Log_L"}, {"_QMHint607", u"log likelihood score"}},
    {{"_QMHeading608", u"T"}, {"_QMHint608", u"T score"}},
    {{"_QMHeading609", u"Log_R"}, {"_QMHint609", u"log ratio score"}},
    {{"_QMHeading610", u"Set"}, {"_QMHint610", u"user-defined class"}},
    {{"_QMHeading611", u"Texts"}, {"_QMHint611", u"number of texts"}},
    {{"_QMHeading612", u"Total"}, {"_QMHint612", u"total overall"}},
    {{"_QMHeading613", u"Total Left"}, {"_QMHint613", u"total to the left"}},
    {{"_QMHeading614", u"Total Right"}, {"_QMHint614", u"total to the right"}},
}};

// Names in the thousands compare as text in SortedEntries, so "_QMHeading1100" sorts before
// "_QMHeading200", because '1' is less than '2' at the first character that differs.
const std::array<THeadingTexts, 16> kConcordanceList{{
    {{"_QMHeading1100", u"N"}, {}},
    {{"_QMHeading1101", u"Concordance"}, {"_QMHint1101", u"click to sort"}},
    {{"_QMHeading1102", u"Set"}, {"_QMHint1102", u"user-defined class"}},
    {{"_QMHeading1103", u"Tag"}, {"_QMHint1103", u"tag context"}},
    {{"_QMHeading1104", u"Word #"}, {"_QMHint1104", u"word number in the text"}},
    {{"_QMHeading1105", u"Sent. #"}, {"_QMHint1105", u"sentence number"}},
    {{"_QMHeading1106", u"Sent. Pos."}, {"_QMHint1106", u"sentence position"}},
    {{"_QMHeading1107", u"Para. #"}, {"_QMHint1107", u"paragraph number"}},
    {{"_QMHeading1108", u"Para. Pos."}, {"_QMHint1108", u"paragraph position"}},
    {{"_QMHeading1109", u"Head. #"}, {"_QMHint1109", u"heading number"}},
    {{"_QMHeading1110", u"Head. Pos."}, {"_QMHint1110", u"heading position"}},
    {{"_QMHeading1111", u"Sect. #"}, {"_QMHint1111", u"section number"}},
    {{"_QMHeading1112", u"Sect. Pos."}, {"_QMHint1112", u"section position"}},
    {{"_QMHeading1113", u"File"}, {"_QMHint1113", u"filename"}},
    {{"_QMHeading1114", u"Date"}, {"_QMHint1114", u"text date"}},
    {{"_QMHeading1115", u"%"}, {"_QMHint1115", u"% position in its text"}},
}};

// Seven rows; only N has no hint.
const std::array<THeadingTexts, 7> kKeywordsPlotList{{
    {{"_QMHeading1200", u"N"}, {}},
    {{"_QMHeading1201", u"Key word"}, {"_QMHint1201", u"Key word"}},
    {{"_QMHeading1202", u"Dispersion"}, {"_QMHint1202", u"amount of dispersion"}},
    {{"_QMHeading1203", u"Keyness"}, {"_QMHint1203", u"Keyness"}},
    {{"_QMHeading1204", u"Link tokens"}, {"_QMHint1204", u"links with other KWs (tokens)"}},
    {{"_QMHeading1205", u"Hits"}, {"_QMHint1205", u"frequency in the text"}},
    {{"_QMHeading1206", u"Plot"}, {"_QMHint1206", u"plot of distribution in the text"}},
}};

// N and File have no hint; the other five rows each add a hint to Entries.
const std::array<THeadingTexts, 7> kConcordancePlotList{{
    {{"_QMHeading1300", u"N"}, {}},
    {{"_QMHeading1301", u"File"}, {}},
    {{"_QMHeading1302", u"Words"}, {"_QMHint1302", u"running words in text"}},
    {{"_QMHeading1303", u"Hits"}, {"_QMHint1303", u"frequency in the text"}},
    {{"_QMHeading1304", u"per 1,000"}, {"_QMHint1304", u"per 1,000 words"}},
    {{"_QMHeading1305", u"Dispersion"}, {"_QMHint1305", u"amount of dispersion"}},
    {{"_QMHeading1306", u"Plot"}, {"_QMHint1306", u"plot of distribution in the text"}},
}};

// Six rows, columns 0 to 5, each with a hint except N.
const std::array<THeadingTexts, 6> kConcordanceClusterList{{
    {{"_QMHeading1400", u"N"}, {}},
    {{"_QMHeading1401", u"Cluster"}, {"_QMHint1401", u"computed cluster"}},
    {{"_QMHeading1402", u"Freq."}, {"_QMHint1402", u"frequency in concordance"}},
    {{"_QMHeading1403", u"Set"}, {"_QMHint1403", u"user-defined class"}},
    {{"_QMHeading1404", u"Length"}, {"_QMHint1404", u"cluster length"}},
    {{"_QMHeading1405", u"Related"}, {"_QMHint1405", u"related clusters"}},
}};

// Twelve columns centred on column 6: L5 to L1 are columns 1 to 5, and R1 to R5 are columns 7 to
// 11.
const std::array<THeadingTexts, 12> kConcordancePatternList{{
    {{"_QMHeading1500", u"N"}, {}},
    {{"_QMHeading1501", u"L5"}, {"_QMHint1501", u"5th to the left"}},
    {{"_QMHeading1502", u"L4"}, {"_QMHint1502", u"4th to the left"}},
    {{"_QMHeading1503", u"L3"}, {"_QMHint1503", u"3rd to the left"}},
    {{"_QMHeading1504", u"L2"}, {"_QMHint1504", u"2nd to the left"}},
    {{"_QMHeading1505", u"L1"}, {"_QMHint1505", u"word to the left"}},
    {{"_QMHeading1506", u"Centre"}, {"_QMHint1506", u"centre word"}},
    {{"_QMHeading1507", u"R1"}, {"_QMHint1507", u"word to the right"}},
    {{"_QMHeading1508", u"R2"}, {"_QMHint1508", u"2nd to the right"}},
    {{"_QMHeading1509", u"R3"}, {"_QMHint1509", u"3rd to the right"}},
    {{"_QMHeading1510", u"R4"}, {"_QMHint1510", u"4th to the right"}},
    {{"_QMHeading1511", u"R5"}, {"_QMHint1511", u"5th to the right"}},
}};

// Six rows; Set is the last column, at index 5.
const std::array<THeadingTexts, 6> kAssociateList{{
    {{"_QMHeading1600", u"N"}, {}},
    {{"_QMHeading1601", u"Associate"}, {"_QMHint1601", u"Associate"}},
    {{"_QMHeading1602", u"Strength"}, {"_QMHint1602", u"strength of association"}},
    {{"_QMHeading1603", u"Texts"}, {"_QMHint1603", u"number of texts"}},
    {{"_QMHeading1604", u"%"}, {"_QMHint1604", u"% of texts"}},
    {{"_QMHeading1605", u"Set"}, {"_QMHint1605", u"user-defined class"}},
}};

// Only two columns, so any column remainder above 1 for this table yields an empty string.
const std::array<THeadingTexts, 2> kFilenameList{{
    {{"_QMHeading1800", u"N"}, {}},
    {{"_QMHeading1801", u"filename"}, {"_QMHint1801", u"source text filename"}},
}};

// Five rows, all hinted except N.
const std::array<THeadingTexts, 5> kLinkList{{
    {{"_QMHeading1900", u"N"}, {}},
    {{"_QMHeading1901", u"Key word"}, {"_QMHint1901", u"Key word"}},
    {{"_QMHeading1902", u"Link types"}, {"_QMHint1902", u"links to other KWs (types)"}},
    {{"_QMHeading1903", u"Hits"}, {"_QMHint1903", u"frequency in text"}},
    {{"_QMHeading1904", u"Linked KWs"}, {"_QMHint1904", u"Linked KWs"}},
}};

// Seventy-eight rows, columns 0 to 77, all within the two digits a column can take in
// WideHStringFromN. No row has a hint. Several texts repeat under different names ("mean (in
// words)", "std.dev."), so the name, not the text, identifies a row.
const std::array<THeadingTexts, 78> kStatisticsList{{
    {{"_QMHeading2000", u"N"}, {}},
    {{"_QMHeading2001", u"text file"}, {}},
    {{"_QMHeading2002", u"file size"}, {}},
    {{"_QMHeading2003", u"tokens (running words) in text"}, {}},
    {{"_QMHeading2004", u"tokens used for word list"}, {}},
    {{"_QMHeading2005", u"sum of entries"}, {}},
    {{"_QMHeading2006", u"types (distinct words)"}, {}},
    {{"_QMHeading2007", u"type/token ratio (TTR)"}, {}},
    {{"_QMHeading2008", u"standardised TTR"}, {}},
    {{"_QMHeading2009", u"STTR std.dev."}, {}},
    {{"_QMHeading2010", u"STTR basis"}, {}},
    {{"_QMHeading2011", u"mean word length (in characters)"}, {}},
    {{"_QMHeading2012", u"word length std.dev."}, {}},
    {{"_QMHeading2013", u"sentences"}, {}},
    {{"_QMHeading2014", u"mean (in words)"}, {}},
    {{"_QMHeading2015", u"std.dev."}, {}},
    {{"_QMHeading2016", u"paragraphs"}, {}},
    {{"_QMHeading2017", u"mean (in words)"}, {}},
    {{"_QMHeading2018", u"std.dev."}, {}},
    {{"_QMHeading2019", u"headings"}, {}},
    {{"_QMHeading2020", u"mean (in words)"}, {}},
    {{"_QMHeading2021", u"std.dev."}, {}},
    {{"_QMHeading2022", u"sections"}, {}},
    {{"_QMHeading2023", u"mean (in words)"}, {}},
    {{"_QMHeading2024", u"std.dev."}, {}},
    {{"_QMHeading2025", u"numbers removed"}, {}},
    {{"_QMHeading2026", u"stoplist tokens removed"}, {}},
    {{"_QMHeading2027", u"stoplist types removed"}, {}},
    {{"_QMHeading2028", u"1-letter words"}, {}},
    {{"_QMHeading2029", u"2-letter words"}, {}},
    {{"_QMHeading2030", u"3-letter words"}, {}},
    {{"_QMHeading2031", u"4-letter words"}, {}},
    {{"_QMHeading2032", u"5-letter words"}, {}},
    {{"_QMHeading2033", u"6-letter words"}, {}},
    {{"_QMHeading2034", u"7-letter words"}, {}},
    {{"_QMHeading2035", u"8-letter words"}, {}},
    {{"_QMHeading2036", u"9-letter words"}, {}},
    {{"_QMHeading2037", u"10-letter words"}, {}},
    {{"_QMHeading2038", u"11-letter words"}, {}},
    {{"_QMHeading2039", u"12-letter words"}, {}},
    {{"_QMHeading2040", u"13-letter words"}, {}},
    {{"_QMHeading2041", u"14-letter words"}, {}},
    {{"_QMHeading2042", u"15-letter words"}, {}},
    {{"_QMHeading2043", u"16-letter words"}, {}},
    {{"_QMHeading2044", u"17-letter words"}, {}},
    {{"_QMHeading2045", u"18-letter words"}, {}},
    {{"_QMHeading2046", u"19-letter words"}, {}},
    {{"_QMHeading2047", u"20-letter words"}, {}},
    {{"_QMHeading2048", u"21-letter words"}, {}},
    {{"_QMHeading2049", u"22-letter words"}, {}},
    {{"_QMHeading2050", u"23-letter words"}, {}},
    {{"_QMHeading2051", u"24-letter words"}, {}},
    {{"_QMHeading2052", u"25-letter words"}, {}},
    {{"_QMHeading2053", u"26-letter words"}, {}},
    {{"_QMHeading2054", u"27-letter words"}, {}},
    {{"_QMHeading2055", u"28-letter words"}, {}},
    {{"_QMHeading2056", u"29-letter words"}, {}},
    {{"_QMHeading2057", u"30-letter words"}, {}},
    {{"_QMHeading2058", u"31-letter words"}, {}},
    {{"_QMHeading2059", u"32-letter words"}, {}},
    {{"_QMHeading2060", u"33-letter words"}, {}},
    {{"_QMHeading2061", u"34-letter words"}, {}},
    {{"_QMHeading2062", u"35-letter words"}, {}},
    {{"_QMHeading2063", u"36-letter words"}, {}},
    {{"_QMHeading2064", u"37-letter words"}, {}},
    {{"_QMHeading2065", u"38-letter words"}, {}},
    {{"_QMHeading2066", u"39-letter words"}, {}},
    {{"_QMHeading2067", u"40-letter words"}, {}},
    {{"_QMHeading2068", u"41-letter words"}, {}},
    {{"_QMHeading2069", u"42-letter words"}, {}},
    {{"_QMHeading2070", u"43-letter words"}, {}},
    {{"_QMHeading2071", u"44-letter words"}, {}},
    {{"_QMHeading2072", u"45-letter words"}, {}},
    {{"_QMHeading2073", u"46-letter words"}, {}},
    {{"_QMHeading2074", u"47-letter words"}, {}},
    {{"_QMHeading2075", u"48-letter words"}, {}},
    {{"_QMHeading2076", u"49-letter words"}, {}},
    {{"_QMHeading2077", u"50-letter words"}, {}},
}};

// Same shape as kConcordancePlotList, with Spread and Timeline in columns 5 and 6.
const std::array<THeadingTexts, 7> kTimelineList{{
    {{"_QMHeading2100", u"N"}, {}},
    {{"_QMHeading2101", u"File"}, {}},
    {{"_QMHeading2102", u"Words"}, {"_QMHint2102", u"running words in text"}},
    {{"_QMHeading2103", u"Hits"}, {"_QMHint2103", u"frequency in the text"}},
    {{"_QMHeading2104", u"per 1,000"}, {"_QMHint2104", u"per 1,000 words"}},
    {{"_QMHeading2105", u"Spread"}, {"_QMHint2105", u"amount of spread"}},
    {{"_QMHeading2106", u"Timeline"}, {"_QMHint2106", u"text times & dates"}},
}};

// Three rows; the two hints repeat their headings' texts.
const std::array<THeadingTexts, 3> kAlignerList{{
    {{"_QMHeading2200", u"N"}, {}},
    {{"_QMHeading2201", u"sentences"}, {"_QMHint2201", u"sentences"}},
    {{"_QMHeading2202", u"paragraphs"}, {"_QMHint2202", u"paragraphs"}},
}};

// Two rows, N and Text.
const std::array<THeadingTexts, 2> kTextList{{
    {{"_QMHeading2300", u"N"}, {}},
    {{"_QMHeading2301", u"Text"}, {"_QMHint2301", u"Text"}},
}};

// Three rows, columns 0 to 2.
const std::array<THeadingTexts, 3> kKeywordsClusterList{{
    {{"_QMHeading2500", u"N"}, {}},
    {{"_QMHeading2501", u"KW Cluster"}, {"_QMHint2501", u"KW Cluster"}},
    {{"_QMHeading2502", u"Freq."}, {"_QMHint2502", u"frequency in these KWs"}},
}};

// Sixteen rows. Word 1 and Word 2 carry no hint, while their Freq. columns do, under distinct
// names.
const std::array<THeadingTexts, 16> kMutualInformationList{{
    {{"_QMHeading2900", u"N"}, {}},
    {{"_QMHeading2901", u"Word 1"}, {}},
    {{"_QMHeading2902", u"Freq."}, {"_QMHint2902", u"frequency word 1"}},
    {{"_QMHeading2903", u"Word 2"}, {}},
    {{"_QMHeading2904", u"Freq."}, {"_QMHint2904", u"frequency word 2"}},
    {{"_QMHeading2905", u"Texts"}, {"_QMHint2905", u"texts with pair"}},
    {{"_QMHeading2906", u"Gap"}, {"_QMHint2906", u"typical gap distance"}},
    {{"_QMHeading2907", u"Joint"}, {"_QMHint2907", u"joint frequency"}},
    {{"_QMHeading2908", u"MI"}, {"_QMHint2908", u"mutual information score"}},
    {{"_QMHeading2909", u"Z"}, {"_QMHint2909", u"Z score"}},
    {{"_QMHeading2910", u"MI3"}, {"_QMHint2910", u"MI3 score"}},
    {{"_QMHeading2911", u"Log L."}, {"_QMHint2911", u"log likelihood score"}},
    {{"_QMHeading2912", u"T score"}, {"_QMHint2912", u"T score"}},
    {{"_QMHeading2913", u"Dice"}, {"_QMHint2913", u"dice coefficient"}},
    {{"_QMHeading2914", u"Log Ratio"}, {"_QMHint2914", u"Log Ratio"}},
    {{"_QMHeading2915", u"Set"}, {"_QMHint2915", u"user-defined class"}},
}};

// Nine rows; only N and Chargram lack hints.
const std::array<THeadingTexts, 9> kChargramList{{
    {{"_QMHeading3400", u"N"}, {}},
    {{"_QMHeading3401", u"Chargram"}, {}},
    {{"_QMHeading3402", u"Position"}, {"_QMHint3402", u"word-position"}},
    {{"_QMHeading3403", u"Freq."}, {"_QMHint3403", u"frequency"}},
    {{"_QMHeading3404", u"Length"}, {"_QMHint3404", u"Length"}},
    {{"_QMHeading3405", u"Texts"}, {"_QMHint3405", u"number of texts"}},
    {{"_QMHeading3406", u"%"}, {"_QMHint3406", u"% of texts"}},
    {{"_QMHeading3407", u"Contexts"}, {"_QMHint3407", u"typical contexts"}},
    {{"_QMHeading3408", u"Set"}, {"_QMHint3408", u"user-defined class"}},
}};

// Every entry, sorted by name, for Find.
std::vector<const TMessageEntry*> SortedEntries() {
    // The pointers refer to the static arrays above, which live for the whole program, so every
    // stored pointer stays valid.
    std::vector<const TMessageEntry*> entries;
    // Every list_type value below kListTypeCount is tried. A value that ColumnTexts has no table
    // for returns an empty span and adds nothing.
    for (int t = 0; t < kListTypeCount; ++t)
        for (const THeadingTexts& column : ColumnTexts(list_type(t))) {
            entries.push_back(&column.heading);
            // Hints with a null name are left out, so only named hints reach the sort and Find.
            if (column.hint.name != nullptr)
                entries.push_back(&column.hint);
        }
    // Compares the names byte by byte as text, not by their numbers. std::sort is not stable, so
    // entries with equal names would end up in no fixed order.
    std::sort(entries.begin(), entries.end(), [](const TMessageEntry* a, const TMessageEntry* b) {
        return std::string_view(a->name) < std::string_view(b->name);
    });
    return entries;
}

// Built once during this file's dynamic initialization, after the arrays it points into, which are
// defined earlier in the same file; nothing writes it afterwards. Per the language's rules, a
// static initializer in another file that calls Entries or Find may run before this is built and
// then see it empty.
const std::vector<const TMessageEntry*> kEntries = SortedEntries();

} // namespace

std::span<const THeadingTexts> ColumnTexts(list_type t) {
    // Each span views a static array directly, so callers get no copy, and the rows keep their
    // column order.
    switch (t) {
    case lt_word_list:
        return kWordList;
    case lt_keyword_list:
        return kKeyWordList;
    case lt_KW_database_list:
        return kKeywordsDatabase;
    case lt_detailed_consistency_relations_list:
        return kDetailedConsistencyRelationsList;
    case lt_detailed_consistency_list:
        return kDetailedConsistencyList;
    case lt_collocate_list:
        return kCollocateList;
    case lt_concordance_list:
        return kConcordanceList;
    case lt_KW_plot_list:
        return kKeywordsPlotList;
    case lt_concordance_plot_list:
        return kConcordancePlotList;
    case lt_concordance_cluster_list:
        return kConcordanceClusterList;
    case lt_concordance_pattern_list:
        return kConcordancePatternList;
    case lt_associate_list:
        return kAssociateList;
    case lt_filename_list:
        return kFilenameList;
    case lt_link_list:
        return kLinkList;
    case lt_statistics_list:
        return kStatisticsList;
    case lt_timeline_list:
        return kTimelineList;
    case lt_aligner_list:
        return kAlignerList;
    case lt_aligner_plaintext_list:
        return kTextList;
    case lt_kw_cluster_list:
        return kKeywordsClusterList;
    case lt_relationship_list:
        return kMutualInformationList;
    case lt_chargram_list:
        return kChargramList;
    // Any list_type without a table gives an empty span, which SortedEntries and WideHStringFromN
    // both treat as having no columns.
    default:
        return {};
    }
}

std::span<const TMessageEntry* const> Entries() {
    // The whole index in name order, with headings and named hints mixed together.
    return kEntries;
}

const TMessageEntry* Find(std::string_view name) {
    // Relies on kEntries being sorted by name, as SortedEntries leaves it; unnamed hints can never
    // be found, since they were never added.
    return detail::FindInSorted(kEntries, name);
}

} // namespace base_heading_consts

std::u16string WideHStringFromN(int32_t n) {
    using namespace base_heading_consts;
    // Numbers at or above kHintOffset select a hint. The offset is removed before decoding, so the
    // heading and hint of one column differ by exactly kHintOffset.
    const bool hint = n >= kHintOffset;
    const int32_t number = hint ? n - kHintOffset : n;
    // Below 100 there is no list row. This also covers zero, negative input, and hint numbers less
    // than kHintOffset + 100.
    if (number < 100)
        return {};
    // The hundreds, minus one, pick the list row, and the last two digits pick the column: 203
    // gives row 1, column 3, and 1115 gives row 10, column 15.
    const int32_t row = number / 100 - 1, column = number % 100;
    // Rows past the last list type are rejected before the cast to list_type.
    if (row >= kListTypeCount)
        return {};
    const std::span<const THeadingTexts> columns = ColumnTexts(list_type(row));
    // A remainder beyond the table's rows, such as column 20 in a table of sixteen, gives an empty
    // string instead of reading past the span.
    if (size_t(column) >= columns.size())
        return {};
    const TMessageEntry& entry =
        hint ? columns[size_t(column)].hint : columns[size_t(column)].heading;
    // A column with no hint has a null hint name, so asking for its hint returns an empty string
    // without calling LoadResString.
    return entry.name != nullptr ? LoadResString(entry) : std::u16string();
}

} // namespace qm7
