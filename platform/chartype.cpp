/*
 * Classifies characters into Windows-style type-1, type-2 and type-3 flag words taken from ICU's
 * Unicode properties. Type 1 for UTF-16 goes through one table of all 65,536 code units, built
 * once from CharType1OfCodePoint; only surrogate pairs are computed per code point. For 8-bit
 * text, a single-byte page uses a 256-entry table made by decoding each byte through AnsiToUnicode
 * and looking the result up in the UTF-16 table, while a double-byte page is decoded one character
 * at a time through an ICU converter. Types 2 and 3 have no table: a shared walker joins surrogate
 * pairs and calls the per-code-point function. All tables are built lazily under static-local or
 * call_once initialisation.
 */
#include "platform/chartype.h"

#include <memory>
#include <mutex>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uscript.h>

#include "platform/codepage.h"

namespace qm7::platform {

namespace {

// When a byte decodes to this unit, BuildPageTable treats the byte as having no character and
// gives it 0.
constexpr char16_t kReplacement = 0xFFFD;

// Adds C1_BLANK on top of the category flags; for example U+3000 is Zs, so it is both space and
// blank.
bool IsBlank(char32_t c) {
    return c == 0x09 || c == 0x20 || c == 0xA0 || c == 0x3000 || c == 0xFEFF;
}

bool IsHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Superscript two, three and one.
bool IsLatin1Digit(char32_t c) {
    return c == 0xB2 || c == 0xB3 || c == 0xB9;
}

// Goes by the Unicode case properties, not the category, so an Lo or Lm letter that has such a
// property still gets a case flag.
uint16_t CaseFlags(char32_t c) {
    uint16_t flags = 0;
    if (u_isUUppercase(UChar32(c)))
        flags |= C1_UPPER;
    if (u_isULowercase(UChar32(c)))
        flags |= C1_LOWER;
    return flags;
}

// The caller adds C1_DEFINED, C1_BLANK, C1_XDIGIT and the Latin-1 punctuation rule on top of this
// result.
uint16_t CategoryFlags(char32_t c, int8_t category) {
    switch (category) {
    case U_UPPERCASE_LETTER:
    case U_TITLECASE_LETTER:
        return C1_ALPHA | C1_UPPER | CaseFlags(c);
    case U_LOWERCASE_LETTER:
        return C1_ALPHA | C1_LOWER | CaseFlags(c);
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_LETTER_NUMBER:
        return C1_ALPHA | CaseFlags(c);
    case U_DECIMAL_DIGIT_NUMBER:
        return C1_DIGIT;
    case U_OTHER_NUMBER:
        // U+00BD (one half) gets 0 here; the Latin-1 rule in CharType1OfCodePoint later makes it
        // punctuation.
        return IsLatin1Digit(c) ? C1_DIGIT : 0;
    case U_CONTROL_CHAR:
        // Tab, line feed and the other white-space controls get C1_CNTRL | C1_SPACE; the other Cc
        // get C1_CNTRL alone.
        return C1_CNTRL | (u_isUWhiteSpace(UChar32(c)) ? C1_SPACE : 0);
    case U_FORMAT_CHAR:
        return C1_CNTRL;
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return C1_SPACE;
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
        return C1_PUNCT;
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
        // Only the ASCII and Latin-1 symbols count as punctuation.
        return c < 0x100 ? C1_PUNCT : 0;
    default: // combining marks, private use, surrogates
        return 0;
    }
}

// Surrogate units are classified as the code points D800..DFFF, which ICU files as Cs. The default
// case gives them 0, so their entry is C1_DEFINED alone.
std::unique_ptr<std::array<uint16_t, 0x10000>> BuildTable() {
    auto table = std::make_unique<std::array<uint16_t, 0x10000>>();
    for (char32_t c = 0; c < 0x10000; ++c)
        (*table)[c] = CharType1OfCodePoint(c);
    return table;
}

// The slot order here must match SlotOf's fallback index.
constexpr uint32_t kCodePages[] = {874,  932,  936,  949,  950,  1250, 1251,
                                   1252, 1253, 1254, 1255, 1256, 1257, 1258};
constexpr size_t kPageCount = std::size(kCodePages);

size_t SlotOf(uint32_t code_page) {
    for (size_t i = 0; i < kPageCount; ++i)
        if (kCodePages[i] == code_page)
            return i;
    // Index 7 in kCodePages is 1252, so reordering the list means changing this number.
    return 7; // Windows-1252
}

// Decodes each byte on its own. Any result that is not exactly one unit, or is U+FFFD, gives 0;
// for example, 0x41 on 1252 decodes to 'A' and gets DEFINED | ALPHA | UPPER | XDIGIT. Calling
// CharType1 builds the 65,536-entry table first if needed.
std::unique_ptr<std::array<uint16_t, 256>> BuildPageTable(uint32_t code_page) {
    auto table = std::make_unique<std::array<uint16_t, 256>>();
    for (int b = 0; b < 256; ++b) {
        const std::u16string u = AnsiToUnicode(std::string(1, char(b)), code_page);
        (*table)[size_t(b)] = u.size() == 1 && u[0] != kReplacement ? CharType1(u[0]) : 0;
    }
    return table;
}

// The mask keeps the top five bits, which are 11011 for all of D800..DFFF; for example, 0xDC05 &
// 0xF800 == 0xD800.
bool IsSurrogate(char16_t c) {
    return (c & 0xF800) == 0xD800;
}

// Does any of the eight units at p lie in the surrogate range?
bool HasSurrogate8(const char16_t* p) {
#if defined(__SSE2__)
    // This is an unaligned 16-byte load of p[0..7]; the caller ensures eight units remain.
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i high5 = _mm_and_si128(units, _mm_set1_epi16(short(0xF800)));
    // Matching lanes compare to 0xFFFF, so the byte mask is nonzero when any unit is a surrogate.
    return _mm_movemask_epi8(_mm_cmpeq_epi16(high5, _mm_set1_epi16(short(0xD800)))) != 0;
#else
    for (int k = 0; k < 8; ++k)
        if (IsSurrogate(p[k]))
            return true;
    return false;
#endif
}

struct TConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// A double-byte page, one character at a time, so that each byte is tied to
// the character it belongs to.
void DoubleByteType1(const char* text, size_t count, uint32_t code_page, uint16_t* types) {
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UConverter, TConverterCloser> cnv(
        ucnv_open(IcuConverterName(code_page), &error));
    // If the converter cannot be opened, every byte is typed 0.
    if (U_FAILURE(error) || !cnv) {
        std::fill_n(types, count, uint16_t(0));
        return;
    }
    // With STOP, invalid or unmapped bytes make ucnv_getNextUChar fail instead of producing a
    // substitute character.
    ucnv_setToUCallBack(cnv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    const auto& single = CodePageType1Table(code_page);
    const char* p = text;
    const char* const end = text + count;
    while (p < end) {
        const char* start = p;
        error = U_ZERO_ERROR;
        const UChar32 c = ucnv_getNextUChar(cnv.get(), &p, end, &error);
        // On failure or no progress, the converter state is reset, the first byte gets 0 and
        // decoding resumes at the next byte. This keeps one bad lead byte from swallowing its
        // neighbours and guarantees the loop advances.
        if (U_FAILURE(error) || p <= start) {
            ucnv_reset(cnv.get());
            types[start - text] = 0;
            p = start + 1;
            continue;
        }
        // Single bytes through the page's own table (it knows the controls
        // that some converters reorder).
        const uint16_t flags =
            p - start == 1 ? single[uint8_t(*start)] : CharType1OfCodePoint(char32_t(c));
        // Every byte the character consumed gets the same flags; for example, both bytes of a
        // two-byte hiragana on 932 get DEFINED | ALPHA.
        std::fill(types + (start - text), types + (p - text), flags);
    }
}

} // namespace

// The categories keep ICU's numbers.
static_assert(int(gcUppercaseLetter) == int(U_UPPERCASE_LETTER) &&
              int(gcOtherNumber) == int(U_OTHER_NUMBER) &&
              int(gcOtherPunctuation) == int(U_OTHER_PUNCTUATION) &&
              int(gcFinalPunctuation) + 1 == int(U_CHAR_CATEGORY_COUNT));

TGeneralCategory GeneralCategory(char32_t c) {
    // The cast is valid because the static_assert above pins the enum to ICU's numbering.
    return c > 0x10FFFF ? gcUnassigned : TGeneralCategory(u_charType(UChar32(c)));
}

uint16_t CharType1OfCodePoint(char32_t c) {
    if (c > 0x10FFFF)
        return 0;
    const int8_t category = u_charType(UChar32(c));
    if (category == U_UNASSIGNED)
        return 0;
    uint16_t flags = C1_DEFINED | CategoryFlags(c, category);
    // Latin-1 signs from cent to three quarters that are neither letters,
    // digits nor controls (the fractions among them) are punctuation too.
    if (c >= 0xA2 && c <= 0xBE && !(flags & (C1_ALPHA | C1_DIGIT | C1_CNTRL)))
        flags |= C1_PUNCT;
    if (IsBlank(c))
        flags |= C1_BLANK;
    if (IsHexDigit(c))
        flags |= C1_XDIGIT;
    return flags;
}

const std::array<uint16_t, 0x10000>& CharType1Table() {
    // Initialising a function-local static is thread-safe, so concurrent first callers build the
    // table once; it lives until exit.
    static const std::unique_ptr<std::array<uint16_t, 0x10000>> table = BuildTable();
    return *table;
}

void StringType1W(const char16_t* text, size_t count, uint16_t* types) {
    if (!text || !types)
        return;
    const uint16_t* table = CharType1Table().data();
    size_t i = 0;
    while (i < count) {
        // Blocks of eight units without surrogates: plain look-ups.
        if (i + 8 <= count && !HasSurrogate8(text + i)) {
            for (size_t k = 0; k < 8; ++k)
                types[i + k] = table[text[i + k]];
            i += 8;
            continue;
        }
        const char16_t c = text[i];
        if (!IsSurrogate(c)) {
            types[i++] = table[c];
            continue;
        }
        // This joins only a high surrogate followed by a low one. For example, D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both units get its flags.
        if (c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            types[i] = types[i + 1] = CharType1OfCodePoint(cp);
            i += 2;
            continue;
        }
        // A lone surrogate gets the same value its table entry holds, C1_DEFINED alone. A block
        // that was skipped for containing a surrogate is retried from the next unit.
        types[i++] = C1_DEFINED;
    }
}

const std::array<uint16_t, 256>& CodePageType1Table(uint32_t code_page) {
    static std::array<std::once_flag, kPageCount> once;
    static std::array<std::unique_ptr<std::array<uint16_t, 256>>, kPageCount> tables;
    const size_t slot = SlotOf(code_page);
    // Each slot has its own once_flag, so building one page does not wait on another. An
    // unsupported page shares slot 7 and so gets 1252's table.
    std::call_once(once[slot], [slot] { tables[slot] = BuildPageTable(kCodePages[slot]); });
    return *tables[slot];
}

uint16_t CharType2OfCodePoint(char32_t c) {
    if (c > 0x10FFFF || u_charType(UChar32(c)) == U_UNASSIGNED)
        return C2_NOTAPPLICABLE;
    // ICU assigns surrogates category Cs, so they pass the unassigned test and must be excluded
    // here.
    if (c >= 0xD800 && c <= 0xDFFF)
        return C2_NOTAPPLICABLE;
    switch (u_charDirection(UChar32(c))) {
    case U_LEFT_TO_RIGHT:
        return C2_LEFTTORIGHT;
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
        return C2_RIGHTTOLEFT;
    case U_EUROPEAN_NUMBER:
        return C2_EUROPENUMBER;
    case U_EUROPEAN_NUMBER_SEPARATOR:
        return C2_EUROPESEPARATOR;
    case U_EUROPEAN_NUMBER_TERMINATOR:
        return C2_EUROPETERMINATOR;
    case U_ARABIC_NUMBER:
        return C2_ARABICNUMBER;
    case U_COMMON_NUMBER_SEPARATOR:
        return C2_COMMONSEPARATOR;
    case U_BLOCK_SEPARATOR:
        return C2_BLOCKSEPARATOR;
    case U_SEGMENT_SEPARATOR:
        return C2_SEGMENTSEPARATOR;
    case U_WHITE_SPACE_NEUTRAL:
        return C2_WHITESPACE;
    default: // ON, NSM, BN, the embedding, override and isolate controls
        return C2_OTHERNEUTRAL;
    }
}

uint16_t CharType3OfCodePoint(char32_t c) {
    if (c > 0x10FFFF)
        return 0;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c <= 0xDBFF ? C3_HIGHSURROGATE : C3_LOWSURROGATE;
    const int8_t category = u_charType(UChar32(c));
    if (category == U_UNASSIGNED)
        return 0;
    const UChar32 u = UChar32(c);
    uint16_t flags = 0;
    // The flags combine; for example, U+30A2 is Lo, Katakana script and East Asian width W, giving
    // C3_ALPHA | C3_KATAKANA | C3_FULLWIDTH = 0x8090.
    switch (category) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
        flags |= C3_NONSPACING;
        break;
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        flags |= C3_ALPHA;
        break;
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
        flags |= C3_SYMBOL;
        break;
    default:
        break;
    }
    if (u_hasBinaryProperty(u, UCHAR_DIACRITIC))
        flags |= C3_DIACRITIC;
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(u, &error);
    if (U_SUCCESS(error) && script == USCRIPT_KATAKANA)
        flags |= C3_KATAKANA;
    if (U_SUCCESS(error) && script == USCRIPT_HIRAGANA)
        flags |= C3_HIRAGANA;
    // Ambiguous and neutral widths get neither width flag.
    switch (u_getIntPropertyValue(u, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_HALFWIDTH:
    case U_EA_NARROW:
        flags |= C3_HALFWIDTH;
        break;
    case U_EA_FULLWIDTH:
    case U_EA_WIDE:
        flags |= C3_FULLWIDTH;
        break;
    default:
        break;
    }
    if (u_hasBinaryProperty(u, UCHAR_IDEOGRAPHIC))
        flags |= C3_IDEOGRAPH;
    return flags;
}

namespace {

// Types of a UTF-16 text per code point; a lone surrogate as itself.
void StringTypeW(const char16_t* text, size_t count, uint16_t* types, uint16_t (*of)(char32_t)) {
    if (!text || !types)
        return;
    size_t i = 0;
    while (i < count) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            types[i] = types[i + 1] = of(cp);
            i += 2;
            continue;
        }
        types[i++] = of(c);
    }
}

} // namespace

void StringType2W(const char16_t* text, size_t count, uint16_t* types) {
    StringTypeW(text, count, types, &CharType2OfCodePoint);
}

void StringType3W(const char16_t* text, size_t count, uint16_t* types) {
    StringTypeW(text, count, types, &CharType3OfCodePoint);
}

void StringType1A(const char* text, size_t count, uint32_t code_page, uint16_t* types) {
    if (!text || !types)
        return;
    // An unsupported page resolves to 1252 in IsSingleByteCodePage, and 1252 is single-byte, so it
    // takes the table path here.
    if (!IsSingleByteCodePage(code_page)) {
        DoubleByteType1(text, count, code_page, types);
        return;
    }
    const auto& table = CodePageType1Table(code_page);
    for (size_t i = 0; i < count; ++i)
        types[i] = table[uint8_t(text[i])];
}

} // namespace qm7::platform
