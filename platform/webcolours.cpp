/*
 * Maps the CSS named colours to colour references and back. WebNamedColors builds its table once,
 * on the first call, from the constant list below: each name receives kWebColourPrefix and each
 * CSS value is converted from 0xRRGGBB to 0x00BBGGRR by FromRgb. WebColorToIdent and
 * IdentToWebColor both scan that table in order and stop at the first match, so the order of the
 * list decides which name wins when colours repeat. Neither lookup changes its out-parameter when
 * nothing matches.
 */
#include "platform/webcolours.h"

#include <array>
#include <cstddef>

#include "platform/text.h"

namespace qm7::platform {

namespace {

// name views a string literal, so the constexpr array refers to storage that lasts for the whole
// program.
struct TNamedRgb {
    std::u16string_view name; // without the "clWeb" prefix
    uint32_t rgb;             // as CSS writes it: 0xRRGGBB
};

// clang-format off
constexpr std::array<TNamedRgb, 140> kCssColours = {{
    {u"AliceBlue", 0xF0F8FF},         {u"AntiqueWhite", 0xFAEBD7},
    {u"Aqua", 0x00FFFF},              {u"Aquamarine", 0x7FFFD4},
    {u"Azure", 0xF0FFFF},             {u"Beige", 0xF5F5DC},
    {u"Bisque", 0xFFE4C4},            {u"Black", 0x000000},
    {u"BlanchedAlmond", 0xFFEBCD},    {u"Blue", 0x0000FF},
    {u"BlueViolet", 0x8A2BE2},        {u"Brown", 0xA52A2A},
    {u"BurlyWood", 0xDEB887},         {u"CadetBlue", 0x5F9EA0},
    {u"Chartreuse", 0x7FFF00},        {u"Chocolate", 0xD2691E},
    {u"Coral", 0xFF7F50},             {u"CornflowerBlue", 0x6495ED},
    {u"Cornsilk", 0xFFF8DC},          {u"Crimson", 0xDC143C},
    {u"Cyan", 0x00FFFF},              {u"DarkBlue", 0x00008B},
    {u"DarkCyan", 0x008B8B},          {u"DarkGoldenRod", 0xB8860B},
    {u"DarkGray", 0xA9A9A9},          {u"DarkGreen", 0x006400},
    {u"DarkKhaki", 0xBDB76B},         {u"DarkMagenta", 0x8B008B},
    {u"DarkOliveGreen", 0x556B2F},    {u"DarkOrange", 0xFF8C00},
    {u"DarkOrchid", 0x9932CC},        {u"DarkRed", 0x8B0000},
    {u"DarkSalmon", 0xE9967A},        {u"DarkSeaGreen", 0x8FBC8F},
    {u"DarkSlateBlue", 0x483D8B},     {u"DarkSlateGray", 0x2F4F4F},
    {u"DarkTurquoise", 0x00CED1},     {u"DarkViolet", 0x9400D3},
    {u"DeepPink", 0xFF1493},          {u"DeepSkyBlue", 0x00BFFF},
    {u"DimGray", 0x696969},           {u"DodgerBlue", 0x1E90FF},
    {u"FireBrick", 0xB22222},         {u"FloralWhite", 0xFFFAF0},
    {u"ForestGreen", 0x228B22},       {u"Fuchsia", 0xFF00FF},
    {u"Gainsboro", 0xDCDCDC},         {u"GhostWhite", 0xF8F8FF},
    {u"Gold", 0xFFD700},              {u"GoldenRod", 0xDAA520},
    {u"Gray", 0x808080},              {u"Green", 0x008000},
    {u"GreenYellow", 0xADFF2F},       {u"HoneyDew", 0xF0FFF0},
    {u"HotPink", 0xFF69B4},           {u"IndianRed", 0xCD5C5C},
    {u"Indigo", 0x4B0082},            {u"Ivory", 0xFFFFF0},
    {u"Khaki", 0xF0E68C},             {u"Lavender", 0xE6E6FA},
    {u"LavenderBlush", 0xFFF0F5},     {u"LawnGreen", 0x7CFC00},
    {u"LemonChiffon", 0xFFFACD},      {u"LightBlue", 0xADD8E6},
    {u"LightCoral", 0xF08080},        {u"LightCyan", 0xE0FFFF},
    {u"LightGoldenRodYellow", 0xFAFAD2}, {u"LightGray", 0xD3D3D3},
    {u"LightGreen", 0x90EE90},        {u"LightPink", 0xFFB6C1},
    {u"LightSalmon", 0xFFA07A},       {u"LightSeaGreen", 0x20B2AA},
    {u"LightSkyBlue", 0x87CEFA},      {u"LightSlateGray", 0x778899},
    {u"LightSteelBlue", 0xB0C4DE},    {u"LightYellow", 0xFFFFE0},
    {u"Lime", 0x00FF00},              {u"LimeGreen", 0x32CD32},
    {u"Linen", 0xFAF0E6},             {u"Magenta", 0xFF00FF},
    {u"Maroon", 0x800000},            {u"MediumAquamarine", 0x66CDAA},
    {u"MediumBlue", 0x0000CD},        {u"MediumOrchid", 0xBA55D3},
    {u"MediumPurple", 0x9370DB},      {u"MediumSeaGreen", 0x3CB371},
    {u"MediumSlateBlue", 0x7B68EE},   {u"MediumSpringGreen", 0x00FA9A},
    {u"MediumTurquoise", 0x48D1CC},   {u"MediumVioletRed", 0xC71585},
    {u"MidnightBlue", 0x191970},      {u"MintCream", 0xF5FFFA},
    {u"MistyRose", 0xFFE4E1},         {u"Moccasin", 0xFFE4B5},
    {u"NavajoWhite", 0xFFDEAD},       {u"Navy", 0x000080},
    {u"OldLace", 0xFDF5E6},           {u"Olive", 0x808000},
    {u"OliveDrab", 0x6B8E23},         {u"Orange", 0xFFA500},
    {u"OrangeRed", 0xFF4500},         {u"Orchid", 0xDA70D6},
    {u"PaleGoldenRod", 0xEEE8AA},     {u"PaleGreen", 0x98FB98},
    {u"PaleTurquoise", 0xAFEEEE},     {u"PaleVioletRed", 0xDB7093},
    {u"PapayaWhip", 0xFFEFD5},        {u"PeachPuff", 0xFFDAB9},
    {u"Peru", 0xCD853F},              {u"Pink", 0xFFC0CB},
    {u"Plum", 0xDDA0DD},              {u"PowderBlue", 0xB0E0E6},
    {u"Purple", 0x800080},            {u"Red", 0xFF0000},
    {u"RosyBrown", 0xBC8F8F},         {u"RoyalBlue", 0x4169E1},
    {u"SaddleBrown", 0x8B4513},       {u"Salmon", 0xFA8072},
    {u"SandyBrown", 0xF4A460},        {u"SeaGreen", 0x2E8B57},
    {u"SeaShell", 0xFFF5EE},          {u"Sienna", 0xA0522D},
    {u"Silver", 0xC0C0C0},            {u"SkyBlue", 0x87CEEB},
    {u"SlateBlue", 0x6A5ACD},         {u"SlateGray", 0x708090},
    {u"Snow", 0xFFFAFA},              {u"SpringGreen", 0x00FF7F},
    {u"SteelBlue", 0x4682B4},         {u"Tan", 0xD2B48C},
    {u"Teal", 0x008080},              {u"Thistle", 0xD8BFD8},
    {u"Tomato", 0xFF6347},            {u"Turquoise", 0x40E0D0},
    {u"Violet", 0xEE82EE},            {u"Wheat", 0xF5DEB3},
    {u"White", 0xFFFFFF},             {u"WhiteSmoke", 0xF5F5F5},
    {u"Yellow", 0xFFFF00},            {u"YellowGreen", 0x9ACD32},
}};
// clang-format on

// #RRGGBB as a colour reference 0x00BBGGRR.
constexpr int32_t FromRgb(uint32_t rgb) {
    // Swaps the red and blue bytes: 0xFF8C00 gives 0x008CFF. The top byte is always 0, so the
    // result is never negative and ResolvedColour takes it as a colour rather than a system colour
    // index.
    return int32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

} // namespace

const std::vector<TIdentMapEntry>& WebNamedColors() {
    // A function-local static is initialised once, even when threads race on the first call. The
    // returned reference stays valid until the program ends, and entries keep the order of
    // kCssColours.
    static const std::vector<TIdentMapEntry> table = [] {
        std::vector<TIdentMapEntry> t;
        t.reserve(kCssColours.size());
        for (const TNamedRgb& c : kCssColours)
            t.push_back(
                {FromRgb(c.rgb), std::u16string(kWebColourPrefix) + std::u16string(c.name)});
        return t;
    }();
    return table;
}

bool WebColorToIdent(int32_t colour, std::u16string& ident) {
    // Some colours appear twice (Aqua and Cyan, Fuchsia and Magenta), so the earlier name in the
    // list is returned. FromRgb(0x00FFFF) = 0xFFFF00 yields the Aqua entry.
    for (const TIdentMapEntry& e : WebNamedColors())
        if (e.Value == colour) {
            ident = e.Name;
            return true;
        }
    return false;
}

bool IdentToWebColor(std::u16string_view ident, int32_t& colour) {
    // Names are matched with A-Z and a-z taken as equal, and they include kWebColourPrefix, so a
    // bare CSS name without it never matches.
    for (const TIdentMapEntry& e : WebNamedColors())
        if (SameAsciiText(e.Name, ident)) {
            colour = e.Value;
            return true;
        }
    return false;
}

} // namespace qm7::platform
