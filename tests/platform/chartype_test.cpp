/*
 * Checks the character classification functions against expected flag sets: the type 1 flags of
 * single code points, of UTF-16 strings and of bytes in 8-bit and double-byte code pages, the
 * general category, the type 2 bidirectional classes, and the type 3 flags. The table tests
 * compare the code-point form with the UTF-16 unit form for every BMP case. The string tests check
 * that both units of a surrogate pair take the pair's classification while a lone surrogate keeps
 * its own. One test ties the code-page tables to the converters, byte by byte.
 */
#include "platform/chartype.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace qm7::platform {
namespace {

// One-letter aliases keep each row of the table short enough to read as a flag set.
constexpr uint16_t U = C1_UPPER, L = C1_LOWER, D = C1_DIGIT, S = C1_SPACE, P = C1_PUNCT,
                   C = C1_CNTRL, B = C1_BLANK, X = C1_XDIGIT, A = C1_ALPHA, DEF = C1_DEFINED;

struct TCase {
    char32_t c;
    uint16_t flags;
    // Printed with a failing check, so the row that failed can be found.
    const char* what;
};

TEST(CharTypeTest, ClassificationTable) {
    // A zero flags value means the code point is not defined at all, not even with C1_DEFINED.
    const TCase cases[] = {
        // ASCII
        {0x00, DEF | C, "NUL"},
        {0x09, DEF | C | S | B, "tab"},
        {0x0A, DEF | C | S, "line feed"},
        {0x0D, DEF | C | S, "carriage return"},
        {0x1F, DEF | C, "unit separator"},
        {0x20, DEF | S | B, "space"},
        {'!', DEF | P, "exclamation"},
        {'$', DEF | P, "dollar (symbol)"},
        {'+', DEF | P, "plus (symbol)"},
        {'^', DEF | P, "circumflex (symbol)"},
        {'~', DEF | P, "tilde (symbol)"},
        {'0', DEF | D | X, "zero"},
        {'A', DEF | U | A | X, "A"},
        {'G', DEF | U | A, "G"},
        {'f', DEF | L | A | X, "f"},
        {'z', DEF | L | A, "z"},
        {0x7F, DEF | C, "delete"},
        // Latin-1
        {0x85, DEF | C | S, "next line"},
        {0xA0, DEF | S | B, "no-break space"},
        {0xA2, DEF | P, "cent"},
        {0xA9, DEF | P, "copyright"},
        {0xAA, DEF | L | A, "feminine ordinal"},
        {0xAD, DEF | C, "soft hyphen"},
        {0xB2, DEF | D, "superscript two"},
        {0xB5, DEF | L | A, "micro"},
        {0xB9, DEF | D, "superscript one"},
        {0xBA, DEF | L | A, "masculine ordinal"},
        {0xBD, DEF | P, "one half"},
        {0xBF, DEF | P, "inverted question mark"},
        {0xC9, DEF | U | A, "E acute"},
        {0xD7, DEF | P, "multiplication"},
        {0xDF, DEF | L | A, "sharp s"},
        {0xF7, DEF | P, "division"},
        // Greek and Cyrillic
        {0x03A3, DEF | U | A, "capital sigma"},
        {0x03C2, DEF | L | A, "final sigma"},
        {0x0301, DEF, "combining acute"},
        {0x0416, DEF | U | A, "Cyrillic Zhe"},
        {0x0436, DEF | L | A, "Cyrillic zhe"},
        // Arabic
        {0x0628, DEF | A, "Arabic beh"},
        {0x064E, DEF, "Arabic fatha"},
        {0x0663, DEF | D, "Arabic-Indic three"},
        {0x060C, DEF | P, "Arabic comma"},
        // Devanagari
        {0x0915, DEF | A, "Devanagari ka"},
        {0x093F, DEF, "Devanagari vowel sign i (spacing mark)"},
        {0x094D, DEF, "Devanagari virama"},
        {0x0967, DEF | D, "Devanagari one"},
        {0x0964, DEF | P, "danda"},
        // CJK
        {0x3000, DEF | S | B, "ideographic space"},
        {0x3002, DEF | P, "ideographic full stop"},
        {0x4E2D, DEF | A, "ideograph"},
        {0x3042, DEF | A, "hiragana a"},
        {0xFF21, DEF | U | A, "fullwidth A"},
        // Joiners and other format characters
        {0x200C, DEF | C, "zero-width non-joiner"},
        {0x200D, DEF | C, "zero-width joiner"},
        {0xFEFF, DEF | C | B, "byte-order mark"},
        {0x2028, DEF | S, "line separator"},
        // Symbols outside Latin-1 are not punctuation
        {0x20AC, DEF, "euro"},
        {0x2192, DEF, "arrow"},
        {0x2014, DEF | P, "em dash"},
        // Others
        {0xE000, DEF, "private use"},
        {0xD800, DEF, "lone surrogate"},
        {0x0378, 0, "unassigned"},
        {0xFFFF, 0, "noncharacter"},
        {0x1D400, DEF | U | A, "mathematical bold A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharType1OfCodePoint(c.c), c.flags) << c.what;
        // Only BMP code points fit in one char16_t, so the unit form is checked just for them;
        // U+1D400 is checked only through the code-point form.
        if (c.c < 0x10000) {
            EXPECT_EQ(CharType1(char16_t(c.c)), c.flags) << c.what;
        }
    }
}

TEST(CharTypeTest, StringFormTiesSurrogatePairsTogether) {
    // Five units: 'a', a surrogate pair for U+1D400, a lone high surrogate and 'z'; 'a' also
    // carries X because it is a hex digit.
    const std::u16string text = u"a\U0001D400\xD800z";
    std::vector<uint16_t> types(text.size());
    StringType1W(text.data(), text.size(), types.data());
    EXPECT_EQ(types,
              (std::vector<uint16_t>{DEF | L | A | X, DEF | U | A, DEF | U | A, DEF, DEF | L | A}));
}

// The pair is moved through every position of a 20-unit text, so it falls on each alignment,
// including across the end.
TEST(CharTypeTest, StringFormAgreesWithCodePointsAtEveryAlignment) {
    // Pairs straddling the blocks the string form looks at, and lone halves.
    for (size_t at = 0; at < 20; ++at) {
        std::u16string text(20, u'a');
        text[3] = u'\u0416';
        text[at] = 0xD835;
        if (at + 1 < text.size())
            text[at + 1] = 0xDC00; // U+1D400, mathematical bold A
        // Unit 19 becomes a lone low surrogate, except when at is 18, where it already holds the
        // pair's low half; when at is 19 this overwrites the high half just written.
        text[19] = at == 18 ? text[19] : char16_t(0xDC01);
        std::vector<uint16_t> types(text.size());
        StringType1W(text.data(), text.size(), types.data());
        for (size_t i = 0; i < text.size(); ++i) {
            // Units outside the pair, including lone halves and the Cyrillic letter, keep their
            // one-unit classification.
            uint16_t expected = CharType1(text[i]);
            // Both halves of a whole pair take the pair's flags; with at = 19 no pair exists, so
            // neither branch applies.
            if (i == at && at + 1 < text.size())
                expected = DEF | U | A;
            else if (i == at + 1)
                expected = DEF | U | A;
            EXPECT_EQ(types[i], expected) << "pair at " << at << ", unit " << i;
        }
    }
}

TEST(CharTypeTest, EightBitTablesFollowTheCodePage) {
    // Each table has 256 entries, one for each byte value of the page.
    EXPECT_EQ(CodePageType1Table(1252)[0xC9], DEF | U | A); // É
    EXPECT_EQ(CodePageType1Table(1252)[0x80], DEF);         // €
    EXPECT_EQ(CodePageType1Table(1252)[0x81], DEF | C);     // read as U+0081
    EXPECT_EQ(CodePageType1Table(1251)[0xC6], DEF | U | A); // Ж
    EXPECT_EQ(CodePageType1Table(1253)[0xF2], DEF | L | A); // ς
    EXPECT_EQ(CodePageType1Table(1256)[0xC8], DEF | A);     // beh
    EXPECT_EQ(CodePageType1Table(874)[0xA1], DEF | A);      // Thai ko kai

    // Shift-JIS: both bytes of a double-byte character carry its flags.
    const std::string sjis = "A\x82\xA0\xB1"; // A, hiragana a, katakana a
    std::vector<uint16_t> types(sjis.size());
    // The page number selects the decoding, and the output has one entry for each input byte.
    StringType1A(sjis.data(), sjis.size(), 932, types.data());
    EXPECT_EQ(types, (std::vector<uint16_t>{DEF | U | A | X, DEF | A, DEF | A, DEF | A}));
}

// Ties each page's type table to its converter: bytes that decode to U+FFFD must have no flags,
// and every other byte must encode back to itself and carry the flags of the character it reads
// as.
TEST(CharTypeTest, SingleByteCodePagesRoundTripTheirDefinedBytes) {
    for (uint32_t page : {874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u}) {
        int defined = 0;
        for (int b = 0; b < 256; ++b) {
            const std::string byte(1, char(b));
            const std::u16string u = AnsiToUnicode(byte, page);
            // A single-byte page gives exactly one UTF-16 unit for each byte.
            ASSERT_EQ(u.size(), 1u);
            if (u[0] == 0xFFFD) {
                EXPECT_EQ(CodePageType1Table(page)[size_t(b)], 0) << page << " " << b;
                continue;
            }
            ++defined;
            // Started false so the check below shows that UnicodeToAnsi sets it.
            bool all_mapped = false;
            EXPECT_EQ(UnicodeToAnsi(u, page, all_mapped), byte) << page << " byte " << b;
            EXPECT_TRUE(all_mapped) << page << " byte " << b;
            EXPECT_EQ(CodePageType1Table(page)[size_t(b)], CharType1(u[0])) << page << " " << b;
        }
        // At least 200 of the 256 bytes of each page must read as a character.
        EXPECT_GE(defined, 200) << page;
    }
}

// Expected categories from Python's unicodedata.category.
TEST(CharTypeTest, GeneralCategoryOfEachKind) {
    // 0x110000 lies past the last Unicode code point and so is unassigned, like the gap at U+0378.
    const std::pair<char32_t, TGeneralCategory> cases[] = {
        {U'A', gcUppercaseLetter},    {U'a', gcLowercaseLetter},
        {0x01C5, gcTitlecaseLetter},  {0x02B0, gcModifierLetter},
        {0x05D0, gcOtherLetter},      {0x0301, gcNonSpacingMark},
        {0x20DD, gcEnclosingMark},    {0x0903, gcCombiningSpacingMark},
        {U'5', gcDecimalDigitNumber}, {0x2160, gcLetterNumber},
        {0x00B2, gcOtherNumber},      {U' ', gcSpaceSeparator},
        {U'!', gcOtherPunctuation},   {U'-', gcDashPunctuation},
        {U'(', gcStartPunctuation},   {0x1D400, gcUppercaseLetter},
        {0xE0001, gcFormat},          {0x0378, gcUnassigned},
        {0x110000, gcUnassigned},
    };
    for (const auto& [c, category] : cases)
        EXPECT_EQ(GeneralCategory(c), category) << std::hex << uint32_t(c);
}

// Bidirectional classes from Python's unicodedata.bidirectional, in the
// Windows numbering.
TEST(CharTypeTest, Type2ClassesOfEachKind) {
    // Marks such as U+064E and format characters such as joiners and embedding controls map to
    // C2_OTHERNEUTRAL; surrogates and code points outside Unicode map to C2_NOTAPPLICABLE.
    const std::pair<char32_t, uint16_t> cases[] = {
        {U'A', C2_LEFTTORIGHT},       {0x05D0, C2_RIGHTTOLEFT},   {0x0627, C2_RIGHTTOLEFT},
        {U'1', C2_EUROPENUMBER},      {U'+', C2_EUROPESEPARATOR}, {U'%', C2_EUROPETERMINATOR},
        {0x0661, C2_ARABICNUMBER},    {U',', C2_COMMONSEPARATOR}, {0x0A, C2_BLOCKSEPARATOR},
        {0x09, C2_SEGMENTSEPARATOR},  {U' ', C2_WHITESPACE},      {U'!', C2_OTHERNEUTRAL},
        {0x064E, C2_OTHERNEUTRAL},    {0x200B, C2_OTHERNEUTRAL},  {0x202B, C2_OTHERNEUTRAL},
        {0x2067, C2_OTHERNEUTRAL},    {0x200D, C2_OTHERNEUTRAL},  {0x1F600, C2_OTHERNEUTRAL},
        {0x10900, C2_RIGHTTOLEFT},    {0x0378, C2_NOTAPPLICABLE}, {0xD800, C2_NOTAPPLICABLE},
        {0x110000, C2_NOTAPPLICABLE},
    };
    for (const auto& [c, type] : cases)
        EXPECT_EQ(CharType2OfCodePoint(c), type) << std::hex << uint32_t(c);
}

// Category and East Asian width from Python's unicodedata; Diacritic,
// Ideographic and the kana scripts from the Unicode property files.
TEST(CharTypeTest, Type3FlagsOfEachKind) {
    // Width flags come only where a width applies: Arabic letters and marks carry neither half nor
    // full width.
    const std::pair<char32_t, uint16_t> cases[] = {
        {U'A', C3_ALPHA | C3_HALFWIDTH},
        {U'1', C3_HALFWIDTH},
        {U'!', C3_SYMBOL | C3_HALFWIDTH},
        {0x0627, C3_ALPHA},                     // alef
        {0x064E, C3_NONSPACING | C3_DIACRITIC}, // fatha: a mark, never alpha
        {0x05B0, C3_NONSPACING | C3_DIACRITIC}, // sheva
        {0x20DD, C3_NONSPACING},                // enclosing circle
        {0x3042, C3_ALPHA | C3_HIRAGANA | C3_FULLWIDTH},
        {0x30A2, C3_ALPHA | C3_KATAKANA | C3_FULLWIDTH},
        {0x4E00, C3_ALPHA | C3_FULLWIDTH | C3_IDEOGRAPH},
        {0xFF21, C3_ALPHA | C3_FULLWIDTH},
        {0xFF76, C3_ALPHA | C3_KATAKANA | C3_HALFWIDTH},
        {0x0378, 0},
        {0xD800, C3_HIGHSURROGATE},
        {0xDC00, C3_LOWSURROGATE},
    };
    for (const auto& [c, flags] : cases)
        EXPECT_EQ(CharType3OfCodePoint(c), flags) << std::hex << uint32_t(c);
}

// Per code point: a pair's two units share its type, a lone surrogate has
// its own.
TEST(CharTypeTest, StringTypesTakeSurrogatePairsWhole) {
    // The literal is split so the hex escape stops at D800; written together, the following 'b'
    // would be read as another hex digit.
    const std::u16string text = u"a\U00010900\xD800"
                                u"b";
    std::vector<uint16_t> t2(text.size()), t3(text.size());
    StringType2W(text.data(), text.size(), t2.data());
    StringType3W(text.data(), text.size(), t3.data());
    EXPECT_EQ(t2, (std::vector<uint16_t>{C2_LEFTTORIGHT, C2_RIGHTTOLEFT, C2_RIGHTTOLEFT,
                                         C2_NOTAPPLICABLE, C2_LEFTTORIGHT}));
    // Units 1 and 2 are the halves of U+10900 and both take its flags; unit 3 is the lone high
    // surrogate.
    EXPECT_EQ(t3[1], C3_ALPHA);
    EXPECT_EQ(t3[2], C3_ALPHA);
    EXPECT_EQ(t3[3], C3_HIGHSURROGATE);
}

} // namespace
} // namespace qm7::platform
