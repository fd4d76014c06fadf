// Any text through the line painter, on the recording canvas. The first 12
// bytes choose the layout:
//   0-1  midpoint (signed, little-endian)    2  hit length
//   3    alignment (low 3 bits), right to left (bit 3), padding (bit 4),
//        word wrap (bit 5), measuring only (bit 6), selected (bit 7)
//   4    cell width, 5 cell height, 6 cell top (in pixels)
//   7    number of extra-font spans (up to 4), whose starts and ends are
//        bytes 8-11 taken in pairs
// then a search entry up to the first 0xFF byte, then the text as UTF-16
// little-endian (an odd byte at the end is dropped).
// Checks: nothing drawn holds a lone surrogate the text lacked, chunk
// texts cover the text after the dropped leading spaces, and painting ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/recordingcanvas.h"
#include "runtime1/display/RTL_and_LTR_Painting.h"

using namespace qm7;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

bool HasLoneSurrogate(std::u16string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            ++i;
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12)
        return 0;
    const int32_t midpoint = int16_t(data[0] | data[1] << 8);
    const int32_t hit = data[2];
    const auto aligned = TQMAlignment(data[3] & 7);
    const bool rtl = data[3] & 8, pad = data[3] & 16, wrap = data[3] & 32, measuring = data[3] & 64,
               selected = data[3] & 128;
    const platform::TRect cell{0, data[6], 1 + data[4], data[6] + 1 + data[5]};
    TExtraFontList fonts;
    for (int k = 0; k < std::min<int>(data[7], 4); ++k) {
        TExtraFontRec e;
        e.basics.colour_rec = StyleSearchColours();
        e.default_typeface = {TMy_typeface(k % 4)};
        e.basics.switch_on_at_char = data[8 + (k % 2) * 2];
        e.basics.switch_off_at_char = int8_t(data[9 + (k % 2) * 2]);
        fonts.AddOne(e);
    }
    size_t at = 12;
    std::string search;
    while (at < size && data[at] != 0xFF)
        search += char(data[at++]);
    ++at;
    std::u16string text;
    for (; at + 1 < size; at += 2)
        text += char16_t(data[at] | data[at + 1] << 8);
    const bool lone_in_text = HasLoneSurrogate(text);
    const uint32_t lcid = rtl ? 0x0401 : 0x0409;

    platform::TRecordingCanvas canvas;
    TWordChunkList list(BogStandardColoursAndTypeface(), true, u' ');
    const int index = list.LoadFrom(text, midpoint, hit, &fonts, canvas, lcid,
                                    rtl ? bdRightToLeft : bdLeftToRight, pad);
    if (index >= list.Count() || (index < 0 && list.Count() > 0 && midpoint > 0))
        Fail("hit chunk outside the list");
    if (!pad) {
        std::u16string joined;
        for (int i = 0; i < list.Count(); ++i)
            joined += list.Chunk(i).w;
        if (text.size() < joined.size() || text.substr(text.size() - joined.size()) != joined)
            Fail("chunks are not the text's end");
    }

    TMyTextDrawer drawer;
    drawer.SetJustMeasuring(measuring);
    if (!search.empty())
        drawer.AddASearchRequest(std::u16string(search.begin(), search.end()));
    drawer.DrawConcText(text, midpoint, hit, canvas, lcid, &fonts, cell, selected, pad, pra_screen);
    drawer.DrawAChunkofText(text, canvas, cell, lcid, aligned, selected, false, wrap, false);
    drawer.Alignamento = aligned;
    drawer.BaseDirection = list.BaseDirection;
    drawer.line_height = 16;
    drawer.PaintOneLine(0, 0, cell, list, canvas, GetMyTextFlags(list.BaseDirection));
    if (!lone_in_text)
        for (const platform::TCanvasRecord& r : canvas.TextOuts())
            if (HasLoneSurrogate(r.text))
                Fail("a lone surrogate was made");
    return 0;
}
