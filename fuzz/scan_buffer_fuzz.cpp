// A text walked piece by piece marks and counts as the whole text does.
//
// Input: byte 0 picks the core length (1 to 64 units) and the paragraph rule,
// byte 1 how many units the reader hands out at a time (1 to 32); the rest is
// the text as UTF-16 little-endian. Every piece's core, shown with its
// markers, must join into the whole buffer shown, and word numbers must
// agree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime1/scanning/bare_assemb3.h"
#include "runtime1/scanning/scan_buffer.h"

namespace {

using namespace qm7;

// Characters, with each marker as U+E000 + its code.
std::u16string Shown(const TScanBuffer& b, int64_t from, int64_t to) {
    std::u16string out;
    for (int64_t i = from; i < to; ++i) {
        const uint16_t e = b.Classes()[i];
        out += IsMarkerEntry(e) ? char16_t(0xE000 + (e & cw_marker_code_mask)) : b.Chars16()[i];
    }
    return out;
}

// Word starts as the scanner counts them, in entries [0, to].
std::vector<int64_t> WordsThrough(const TScanBuffer& b) {
    std::vector<int64_t> words(size_t(b.Size()) + 1, 0);
    int64_t n = 0;
    for (int64_t k = 0; k < b.Size(); ++k) {
        const uint16_t e = b.Classes()[k];
        n += !IsMarkerEntry(e) && (e & cw_space_like) &&
             !(ClassFlags(b.Classes()[k + 1]) & cw_space_like);
        words[size_t(k)] = n;
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    TScanPiecesOptions options;
    options.core_units = 1 + (data[0] & 63);
    options.rule = (data[0] & 64) ? TParagraphRule::every_line : TParagraphRule::blank_line;
    const size_t at_once = 1 + (data[1] & 31);
    std::u16string text;
    for (size_t i = 2; i + 1 < size; i += 2)
        text += char16_t(data[i] | data[i + 1] << 8);

    if (text.empty())
        return 0; // no pieces, where the whole buffer holds its leading space
    const TScanBuffer whole = MakeScanBuffer(text, options.rule);
    const std::vector<int64_t> words = WordsThrough(whole);
    size_t given = 0;
    TScanPieces pieces(options, [&](std::u16string& out, size_t most) {
        if (given >= text.size())
            return false;
        const size_t n = std::min({most, at_once, text.size() - given});
        out.append(text, given, n);
        given += n;
        return true;
    });
    std::u16string joined;
    int64_t core = 0;
    while (pieces.Next()) {
        const TScanBuffer& b = pieces.Buffer();
        if (pieces.CoreStart() != core)
            std::abort();
        core = pieces.CoreEnd();
        joined += Shown(b, b.CoreFrom(), b.CoreTo());
        for (int64_t i = b.CoreFrom(); i < b.CoreTo(); ++i) {
            const int64_t offset = pieces.WindowStart() + b.TextOffset(i);
            const int64_t whole_index = whole.IndexOf(offset) + (i - b.IndexOf(b.TextOffset(i)));
            if (pieces.WordAt(i) != words[size_t(whole_index)])
                std::abort();
        }
    }
    if (core != int64_t(text.size()) || joined != Shown(whole, 0, whole.Size()))
        std::abort();
    return 0;
}
