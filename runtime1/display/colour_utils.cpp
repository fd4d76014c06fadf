/*
 * Builds the shared named-colour table from the platform's web colours and appends the suite's own
 * colours. Each web value is kept once, under the first name that carries it. The lookups scan the
 * table linearly and return the first match. The file also converts between web colour names and
 * values, picks black or white to stand behind a colour, and blends two colours channel by
 * channel.
 */
#include "runtime1/display/colour_utils.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace qm7 {

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

struct TOwnColour {
    std::u16string_view name;
    TColor colour;
};

constexpr std::array<TOwnColour, 6> kOwnColours = {{
    {u"VLightOlive_TMS", 0xE4F0F2},
    {u"Yellow_TMS", 0x7BEEFF},
    {u"LightOlive", 0x8CC0B1},
    {u"LightBlue_TMS", 0xFDEADA},
    {u"BlueX_TMS", 0xFADAC4},
    {u"LightSkyBlue_TMS", 0xFDF0D7},
}};

// Shift 0 gives red, 8 gives green and 16 gives blue; the mask drops the high byte, so
// system-colour flags never reach the arithmetic.
int32_t Channel(TColor colour, int shift) {
    return int32_t((uint32_t(colour) >> shift) & 0xFF);
}

} // namespace

TMyColourArray BuildMyColourArray() {
    TMyColourArray array;
    for (const platform::TIdentMapEntry& web : platform::WebNamedColors()) {
        // A web value already in the table is skipped, so a later alias of the same colour gets no
        // entry.
        const bool known = std::ranges::any_of(
            array, [&web](const platform::TIdentMapEntry& e) { return e.Value == web.Value; });
        if (!known)
            array.push_back({web.Value, web.Name.substr(platform::kWebColourPrefix.size())});
    }
    // Own colours bypass the duplicate check, so a value that is also a web colour would appear
    // twice, and name-by-value lookups would return the web name.
    for (const TOwnColour& own : kOwnColours)
        array.push_back({own.colour, std::u16string(own.name)});
    return array;
}

// Built during static initialization, before any picker can use it.
TMyColourArray MyColourArray = BuildMyColourArray();

std::u16string NameOfAMyColourArrayColour(TColor colour, const TMyColourArray& array) {
    for (const platform::TIdentMapEntry& e : array)
        if (e.Value == colour)
            return e.Name;
    return {};
}

TColor ColourOfAMyColourArrayName(std::u16string_view name, const TMyColourArray& array) {
    for (const platform::TIdentMapEntry& e : array)
        if (platform::SameAsciiText(e.Name, name))
            return e.Value;
    return kNoColour;
}

std::u16string WebColourToName(TColor colour) {
    std::u16string ident;
    if (!platform::WebColorToIdent(colour, ident))
        return u"Black";
    return ident.substr(platform::kWebColourPrefix.size());
}

TColor NameToWebColour(std::u16string_view name) {
    TColor colour = kBlack;
    std::u16string ident(platform::kWebColourPrefix);
    ident += name;
    return platform::IdentToWebColor(ident, colour) ? colour : kBlack;
}

TColor GetContrastingBackgroundColour(TColor colour) {
    // Covers black (0) and every negative system colour alike.
    if (colour <= 0)
        return kWhite;
    if (colour == kWhite)
        return kBlack;
    // For grey 0x808080 the luminance is 128 and the darkness is 0.498, just under one half, so
    // black is returned.
    const double luminance =
        0.299 * Channel(colour, 0) + 0.587 * Channel(colour, 8) + 0.114 * Channel(colour, 16);
    const double darkness = 1.0 - luminance / 255.0;
    return darkness >= 0.5 ? kWhite : kBlack;
}

TColor MixColors(TColor a, TColor b, int32_t weight) {
    const int32_t w = std::clamp(weight, 0, 255);
    TColor mixed = 0;
    for (int shift : {0, 8, 16}) {
        // With weight 128, a channel of 200 and b channel of 100, the result is (25600 + 12700) /
        // 256 = 149.
        const int32_t channel = (w * Channel(a, shift) + (255 - w) * Channel(b, shift)) / 256;
        mixed |= channel << shift;
    }
    return mixed;
}

} // namespace qm7
