// Character-type-1 flags of UTF-16 code units and of 8-bit code-page bytes:
// the classification the scanner's class array is made of.
//
// One table of 65,536 flag words, built once from ICU's general category:
// letters are alphabetic plus upper or lower case (by the Unicode case
// properties); decimal digits (Nd) and the superscripts two, three and one are
// digits; combining marks are only defined; Cc and Cf are control (Cc that are
// white space are space too); Z* is space; P* is punctuation, and of the
// symbols only the ASCII and Latin-1 ones are; blank is tab, space, no-break
// space, ideographic space and the byte-order mark; hexadecimal digits are
// 0-9, A-F and a-f; every assigned code unit (surrogates and private use
// included) is defined, unassigned ones get 0.
//
// For 8-bit text each single-byte code page has a 256-entry table made
// through that page's converter; a byte with no character gets 0.
//
// Types 2 and 3 are taken per code point from ICU, with the Windows numbers:
// type 2 is the bidirectional class (below), type 3 the symbol flags: Mn and
// Me non-spacing, the Diacritic property, P* and S* symbols, katakana and
// hiragana by script, half width (East Asian width H and Na) and full width
// (F and W), ideographs, and alpha for letters (L*) only, so that Arabic and
// Hebrew vowel marks, which ICU counts as alphabetic, stay marks. A lone
// surrogate gets type 2 C2_NOTAPPLICABLE and the surrogate flag of type 3;
// an unassigned code point gets 0 for both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/export.h"

namespace qm7::platform {

inline constexpr uint16_t C1_UPPER = 0x0001;
inline constexpr uint16_t C1_LOWER = 0x0002;
inline constexpr uint16_t C1_DIGIT = 0x0004;
inline constexpr uint16_t C1_SPACE = 0x0008;
inline constexpr uint16_t C1_PUNCT = 0x0010;
inline constexpr uint16_t C1_CNTRL = 0x0020;
inline constexpr uint16_t C1_BLANK = 0x0040;
inline constexpr uint16_t C1_XDIGIT = 0x0080;
inline constexpr uint16_t C1_ALPHA = 0x0100;
inline constexpr uint16_t C1_DEFINED = 0x0200;

// The Unicode general category of a code point, numbered as ICU numbers
// them (gcUnassigned for a code point that is not assigned or not one).
enum TGeneralCategory : uint8_t {
    gcUnassigned,
    gcUppercaseLetter,
    gcLowercaseLetter,
    gcTitlecaseLetter,
    gcModifierLetter,
    gcOtherLetter,
    gcNonSpacingMark,
    gcEnclosingMark,
    gcCombiningSpacingMark,
    gcDecimalDigitNumber,
    gcLetterNumber,
    gcOtherNumber,
    gcSpaceSeparator,
    gcLineSeparator,
    gcParagraphSeparator,
    gcControl,
    gcFormat,
    gcPrivateUse,
    gcSurrogate,
    gcDashPunctuation,
    gcStartPunctuation,
    gcEndPunctuation,
    gcConnectorPunctuation,
    gcOtherPunctuation,
    gcMathSymbol,
    gcCurrencySymbol,
    gcModifierSymbol,
    gcOtherSymbol,
    gcInitialPunctuation,
    gcFinalPunctuation,
};

QM7_EXPORT TGeneralCategory GeneralCategory(char32_t c);

// The flags of one code point (a supplementary one included).
QM7_EXPORT uint16_t CharType1OfCodePoint(char32_t c);

// The table of all 65,536 code units, built on first use (thread-safe).
QM7_EXPORT const std::array<uint16_t, 0x10000>& CharType1Table();

inline uint16_t CharType1(char16_t c) {
    return CharType1Table()[c];
}

// Flags of count UTF-16 units into types[0 .. count - 1]. Both units of a
// well-formed surrogate pair get the flags of the pair's code point; a lone
// surrogate is only defined.
QM7_EXPORT void StringType1W(const char16_t* text, size_t count, uint16_t* types);

// The 256 flags of a code page's bytes (an unsupported page as Windows-1252).
// For a double-byte page only the single-byte characters are classified.
QM7_EXPORT const std::array<uint16_t, 256>& CodePageType1Table(uint32_t code_page);

// Flags of count bytes in the code page into types[0 .. count - 1]. On a
// double-byte page both bytes of a two-byte character get its flags; a byte
// that starts no character gets 0.
QM7_EXPORT void StringType1A(const char* text, size_t count, uint32_t code_page, uint16_t* types);

// ---- type 2: bidirectional classes ----
inline constexpr uint16_t C2_NOTAPPLICABLE = 0;    // unassigned, lone surrogates
inline constexpr uint16_t C2_LEFTTORIGHT = 1;      // L
inline constexpr uint16_t C2_RIGHTTOLEFT = 2;      // R, AL
inline constexpr uint16_t C2_EUROPENUMBER = 3;     // EN
inline constexpr uint16_t C2_EUROPESEPARATOR = 4;  // ES
inline constexpr uint16_t C2_EUROPETERMINATOR = 5; // ET
inline constexpr uint16_t C2_ARABICNUMBER = 6;     // AN
inline constexpr uint16_t C2_COMMONSEPARATOR = 7;  // CS
inline constexpr uint16_t C2_BLOCKSEPARATOR = 8;   // B
inline constexpr uint16_t C2_SEGMENTSEPARATOR = 9; // S
inline constexpr uint16_t C2_WHITESPACE = 10;      // WS
inline constexpr uint16_t C2_OTHERNEUTRAL = 11;    // ON, NSM, BN, embeddings, isolates

// ---- type 3: symbol flags ----
inline constexpr uint16_t C3_NONSPACING = 0x0001;
inline constexpr uint16_t C3_DIACRITIC = 0x0002;
inline constexpr uint16_t C3_SYMBOL = 0x0008;
inline constexpr uint16_t C3_KATAKANA = 0x0010;
inline constexpr uint16_t C3_HIRAGANA = 0x0020;
inline constexpr uint16_t C3_HALFWIDTH = 0x0040;
inline constexpr uint16_t C3_FULLWIDTH = 0x0080;
inline constexpr uint16_t C3_IDEOGRAPH = 0x0100;
inline constexpr uint16_t C3_HIGHSURROGATE = 0x0800;
inline constexpr uint16_t C3_LOWSURROGATE = 0x1000;
inline constexpr uint16_t C3_ALPHA = 0x8000;

// The type-2 class and type-3 flags of one code point (a value that is no
// code point gives 0).
QM7_EXPORT uint16_t CharType2OfCodePoint(char32_t c);
QM7_EXPORT uint16_t CharType3OfCodePoint(char32_t c);

// Types of count UTF-16 units into types[0 .. count - 1]; both units of a
// well-formed surrogate pair get the pair's code point's type.
QM7_EXPORT void StringType2W(const char16_t* text, size_t count, uint16_t* types);
QM7_EXPORT void StringType3W(const char16_t* text, size_t count, uint16_t* types);

} // namespace qm7::platform
