// The saved word list that qm keywords reads as its reference, and word
// counting of any UTF-16 cut into two pieces anywhere.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime2/statistics/word_counts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qm7::TWordCounts list;
    std::string why;
    if (qm7::ReadWordListTsv(bytes, list, why)) {
        for (const auto& [word, count] : list.Words())
            if (count.freq < 0 || count.texts < 0)
                __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap(); // a refusal always says why
    }

    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    const size_t cut = size > 0 ? data[0] % (text.size() + 1) : 0;
    qm7::TWordCounts whole, pieces;
    whole.AddPiece(text);
    whole.EndText();
    pieces.AddPiece(std::u16string_view(text).substr(0, cut));
    pieces.AddPiece(std::u16string_view(text).substr(cut));
    pieces.EndText();
    if (whole.Tokens() != pieces.Tokens() || whole.Words().size() != pieces.Words().size())
        __builtin_trap();
    for (const auto& [word, count] : whole.Words())
        if (pieces.FrequencyOf(word) != count.freq)
            __builtin_trap();
    return 0;
}
