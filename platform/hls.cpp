/*
 * Converts colour references to and from hue, luminance and saturation on a 0 .. 240 scale, and
 * sorts colour tables on a key taken from each colour. ColorRGBToHLS resolves system colours,
 * splits the bytes into 0 .. 1 channels and applies the double-hexcone model. ColorHLSToRGB
 * reverses it through HueToChannel, and ColorAdjustLuma goes through both. SortColourArray
 * compares names directly; for any other key it computes each entry's key once and sorts the
 * pairs.
 */
#include "platform/hls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/syscolours.h"

namespace qm7::platform {

namespace {

constexpr double kScale = 240.0;

int32_t Scaled(double v) {
    return int32_t(std::nearbyint(v * kScale)); // the default rounding: half to even
}

// Shift 0 gives red, 8 green and 16 blue, matching 0x00BBGGRR.
double Channel(uint32_t colour, int shift) {
    return double((colour >> shift) & 0xFF) / 255.0;
}

// One channel of the double-hexcone model.
double HueToChannel(double m1, double m2, double hue) {
    // Wraps the hue into [0, 1) so that the shifted hues h + 1/3 and h - 1/3 land back on the
    // circle; for example, -0.25 becomes 0.75.
    hue = hue - std::floor(hue);
    if (hue < 1.0 / 6.0)
        return m1 + (m2 - m1) * hue * 6.0;
    if (hue < 0.5)
        return m2;
    if (hue < 2.0 / 3.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - hue) * 6.0;
    return m1;
}

uint32_t Byte(double v) {
    // Clamped after rounding, so floating error slightly outside 0 .. 1 cannot wrap the byte.
    return uint32_t(std::clamp(std::nearbyint(v * 255.0), 0.0, 255.0));
}

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool NameBefore(const std::u16string& a, const std::u16string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return AsciiLower(x) < AsciiLower(y); });
}

int32_t Key(int32_t value, TColourSortKind kind) {
    const uint32_t c = ResolvedColour(value);
    const int32_t r = int32_t(c & 0xFF), g = int32_t((c >> 8) & 0xFF),
                  b = int32_t((c >> 16) & 0xFF);
    switch (kind) {
    case srtHue:
        return ColorRGBToHLS(int32_t(c)).hue;
    case srtSaturation:
        return ColorRGBToHLS(int32_t(c)).saturation;
    case srtLuminance:
        return ColorRGBToHLS(int32_t(c)).luminance;
    case srtRed:
        return r;
    case srtGreen:
        return g;
    case srtBlue:
        return b;
    case srtValue:
        return std::max({r, g, b});
    // There is no numeric key for names; SortColourArray handles srtName before it ever calls Key,
    // so the 0 below only covers this case.
    case srtName:
        break;
    }
    return 0;
}

} // namespace

THls ColorRGBToHLS(int32_t colour) {
    const uint32_t c = ResolvedColour(colour);
    const double r = Channel(c, 0), g = Channel(c, 8), b = Channel(c, 16);
    const double maxc = std::max({r, g, b}), minc = std::min({r, g, b});
    const double sum = maxc + minc, range = maxc - minc;
    THls hls;
    // Pure red: max 1 and min 0 give 0.5, so luminance 120.
    hls.luminance = Scaled(sum / 2.0);
    // A grey has zero range; hue and saturation stay 0, and the divisions by range below are never
    // reached.
    if (range == 0.0)
        return hls;
    // Pure red: the half-sum is 0.5, so s = 1 / 1 = 1, which scales to a saturation of 240.
    const double s = sum / 2.0 <= 0.5 ? range / sum : range / (2.0 - maxc - minc);
    const double rc = (maxc - r) / range, gc = (maxc - g) / range, bc = (maxc - b) / range;
    double h = 0;
    if (r == maxc)
        h = bc - gc;
    else if (g == maxc)
        h = 2.0 + rc - bc;
    else
        h = 4.0 + gc - rc;
    h = h / 6.0;
    h -= std::floor(h);
    // A hue such as 0.999 scales and rounds to 240, so the modulo wraps it to 0.
    hls.hue = Scaled(h) % 240;
    hls.saturation = Scaled(s);
    return hls;
}

int32_t ColorHLSToRGB(THls hls) {
    // The double modulo maps negative hues into 0 .. 239: -10 gives 230.
    const double h = double(((hls.hue % 240) + 240) % 240) / kScale;
    const double l = double(std::clamp(hls.luminance, 0, 240)) / kScale;
    const double s = double(std::clamp(hls.saturation, 0, 240)) / kScale;
    double r = l, g = l, b = l;
    if (s != 0.0) {
        const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
        const double m1 = 2.0 * l - m2;
        r = HueToChannel(m1, m2, h + 1.0 / 3.0);
        g = HueToChannel(m1, m2, h);
        b = HueToChannel(m1, m2, h - 1.0 / 3.0);
    }
    return int32_t(Byte(r) | Byte(g) << 8 | Byte(b) << 16);
}

int32_t ColorAdjustLuma(int32_t colour, int32_t amount) {
    THls hls = ColorRGBToHLS(colour);
    hls.luminance = std::clamp(hls.luminance + amount, 0, 240);
    return ColorHLSToRGB(hls);
}

void SortColourArray(std::vector<TIdentMapEntry>& table, TColourSortKind kind) {
    if (kind == srtName) {
        std::stable_sort(table.begin(), table.end(),
                         [](const TIdentMapEntry& a, const TIdentMapEntry& b) {
                             return NameBefore(a.Name, b.Name);
                         });
        return;
    }
    // Keys are computed once per entry, because the hue, saturation and luminance keys each run a
    // full conversion; the entries are moved into pairs, sorted, and moved back in order.
    std::vector<std::pair<int32_t, TIdentMapEntry>> keyed;
    keyed.reserve(table.size());
    for (TIdentMapEntry& e : table)
        keyed.emplace_back(Key(e.Value, kind), std::move(e));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = std::move(keyed[i].second);
}

} // namespace qm7::platform
