/*
 * Converts colour values to and from their textual identifiers through one constant table,
 * kColourNames, which is searched linearly in both directions. ColorToIdent and IdentToColor scan
 * that table. ColorToString falls back to a "$" form with eight hexadecimal digits.
 * TryStringToColor tries the identifiers, including the web names that IdentToColor passes on, and
 * then integer parsing.
 */
#include "platform/colourident.h"

#include <array>

#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/webcolours.h"

namespace qm7::platform {

namespace {

struct TColourName {
    int32_t value;
    std::u16string_view name;
};

// A system colour carries 0xFF in its top byte and its index below it, so System(5) is 0xFF000005,
// which is negative as an int32_t.
constexpr int32_t System(int index) {
    return int32_t(0xFF000000u | uint32_t(index));
}

// Basic colours, then the system colours by their index, then none and
// default. A value listed twice maps back to its first name.
constexpr std::array<TColourName, 52> kColourNames{{
    {0x000000, u"clBlack"},
    {0x000080, u"clMaroon"},
    {0x008000, u"clGreen"},
    {0x008080, u"clOlive"},
    {0x800000, u"clNavy"},
    {0x800080, u"clPurple"},
    {0x808000, u"clTeal"},
    {0x808080, u"clGray"},
    {0xC0C0C0, u"clSilver"},
    {0x0000FF, u"clRed"},
    {0x00FF00, u"clLime"},
    {0x00FFFF, u"clYellow"},
    {0xFF0000, u"clBlue"},
    {0xFF00FF, u"clFuchsia"},
    {0xFFFF00, u"clAqua"},
    {0xFFFFFF, u"clWhite"},
    {0xC0DCC0, u"clMoneyGreen"},
    {0xF0CAA6, u"clSkyBlue"},
    {0xF0FBFF, u"clCream"},
    {0xA4A0A0, u"clMedGray"},
    {System(0), u"clScrollBar"},
    {System(1), u"clBackground"},
    {System(2), u"clActiveCaption"},
    {System(3), u"clInactiveCaption"},
    {System(4), u"clMenu"},
    {System(5), u"clWindow"},
    {System(6), u"clWindowFrame"},
    {System(7), u"clMenuText"},
    {System(8), u"clWindowText"},
    {System(9), u"clCaptionText"},
    {System(10), u"clActiveBorder"},
    {System(11), u"clInactiveBorder"},
    {System(12), u"clAppWorkSpace"},
    {System(13), u"clHighlight"},
    {System(14), u"clHighlightText"},
    {System(15), u"clBtnFace"},
    {System(16), u"clBtnShadow"},
    {System(17), u"clGrayText"},
    {System(18), u"clBtnText"},
    {System(19), u"clInactiveCaptionText"},
    {System(20), u"clBtnHighlight"},
    {System(21), u"cl3DDkShadow"},
    {System(22), u"cl3DLight"},
    {System(23), u"clInfoText"},
    {System(24), u"clInfoBk"},
    {System(26), u"clHotLight"},
    {System(27), u"clGradientActiveCaption"},
    {System(28), u"clGradientInactiveCaption"},
    {System(29), u"clMenuHighlight"},
    {System(30), u"clMenuBar"},
    {kColourNone, u"clNone"},
    {kColourDefault, u"clDefault"},
}};

} // namespace

bool ColorToIdent(int32_t colour, std::u16string& ident) {
    // The first match wins, so a value listed twice yields its earlier name.
    for (const TColourName& entry : kColourNames)
        if (entry.value == colour) {
            ident = entry.name;
            return true;
        }
    return false;
}

bool IdentToColor(std::u16string_view ident, int32_t& colour) {
    for (const TColourName& entry : kColourNames)
        if (SameAsciiText(entry.name, ident)) {
            colour = entry.value;
            return true;
        }
    return IdentToWebColor(ident, colour);
}

std::u16string ColorToString(int32_t colour) {
    std::u16string text;
    if (ColorToIdent(colour, text))
        return text;
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // The digits are the eight nibbles of the unsigned bits, most significant first. For example,
    // -1 gives "$FFFFFFFF".
    text = u"$";
    for (int shift = 28; shift >= 0; shift -= 4)
        text += kDigits[(uint32_t(colour) >> shift) & 0xF];
    return text;
}

bool TryStringToColor(std::u16string_view text, int32_t& colour) {
    // Identifiers are tried before numbers, so a text that is both is read as an identifier.
    return IdentToColor(text, colour) || TryParseInt32(text, colour);
}

} // namespace qm7::platform
