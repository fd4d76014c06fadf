// The saved word list that qm keywords reads as its reference, and word
// counting of any UTF-16 cut into two pieces anywhere: the pieces count as
// the whole (entries, spellings, order), the words are the runs that
// WordCharacterAt finds, and merging a counter into another sums them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime1/strings/word_counts.h"

namespace {

void ReadsASavedList(std::string_view bytes) {
    qm7::TWordCounter list;
    std::string why;
    if (qm7::ReadWordListTsv(bytes, list, why)) {
        for (size_t i = 0; i < list.Counts().Count(); ++i)
            if (list.Counts().Entry(i).freq < 0 || list.Counts().Entry(i).texts < 0)
                __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap(); // a refusal always says why
    }
}

int64_t Runs(std::u16string_view text) {
    int64_t runs = 0;
    bool in_word = false;
    for (size_t i = 0; i < text.size();) {
        const size_t units = qm7::WordCharacterAt(text, i);
        runs += units > 0 && !in_word;
        in_word = units > 0;
        i += units > 0 ? units : 1;
    }
    return runs;
}

void PiecesCountAsTheWhole(std::u16string_view text, size_t cut) {
    qm7::TWordCounter whole, pieces;
    whole.BeginText();
    whole.Feed(text);
    whole.EndText();
    pieces.BeginText();
    pieces.Feed(text.substr(0, cut));
    pieces.Feed(text.substr(cut));
    pieces.EndText();
    const qm7::TFoldedCounts &a = whole.Counts(), &b = pieces.Counts();
    if (whole.Tokens() != pieces.Tokens() || whole.Tokens() != Runs(text) || a.Count() != b.Count())
        __builtin_trap();
    for (size_t i = 0; i < a.Count(); ++i)
        if (a.Entry(i).text != b.Entry(i).text || a.Entry(i).freq != b.Entry(i).freq ||
            b.FrequencyOf(a.Entry(i).text) != a.Entry(i).freq)
            __builtin_trap();
    whole.Merge(pieces);
    if (whole.Tokens() != 2 * pieces.Tokens() || whole.Texts() != 2 ||
        whole.Counts().Count() != b.Count())
        __builtin_trap();
    for (size_t i = 0; i < b.Count(); ++i)
        if (whole.Counts().Entry(i).freq != 2 * b.Entry(i).freq ||
            whole.Counts().Entry(i).texts != 2)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadsASavedList(std::string_view(reinterpret_cast<const char*>(data), size));
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    PiecesCountAsTheWhole(text, size > 0 ? data[0] % (text.size() + 1) : 0);
    return 0;
}
