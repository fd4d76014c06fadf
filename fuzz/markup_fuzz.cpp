// Markup, colour marks, references, word and n-gram counts, phrase counts,
// repeated passages and sentences, and both replacement routines over any
// text. The first byte chooses the routine and a size; the rest is the text
// (UTF-8). Each routine fed in pieces must give what it gives of the whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text.h"
#include "runtime1/files/text_reader.h"
#include "runtime1/strings/my_string_functions.h"
#include "runtime1/strings/word_counts.h"

using namespace qm7;

namespace {

// Prints what failed and aborts, so the fuzzer keeps the input that broke the check.
void Check(bool ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "%s\n", what);
        abort();
    }
}

// Cuts of the text at sizes 1, 2, 3, ... in turn, seeded by n.
std::vector<std::u16string_view> Pieces(std::u16string_view text, size_t n) {
    std::vector<std::u16string_view> pieces;
    // The first piece size is n % 7 + 1, and each later size is size % 13 + 1, so sizes climb to
    // 13 and then wrap to 1. For example, n = 12 gives pieces of 6, 7, 8 … 13, then 1, 2 …; the
    // last piece is cut short when the text runs out, and an empty text gives no pieces.
    size_t size = n % 7 + 1;
    while (!text.empty()) {
        const size_t take = std::min(size, text.size());
        pieces.push_back(text.substr(0, take));
        text.remove_prefix(take);
        size = size % 13 + 1;
    }
    return pieces;
}

// Two separate filters are needed because a filter carries state between Feed calls: one gets the
// whole text at once, the other the same text in pieces. After Finish, their outputs must match
// exactly.
template <class TFilter>
void CheckPieces(std::u16string_view text, size_t n, TFilter whole, TFilter cut) {
    std::u16string a, b;
    whole.Feed(text, a);
    whole.Finish(a);
    for (const std::u16string_view piece : Pieces(text, n))
        cut.Feed(piece, b);
    cut.Finish(b);
    Check(a == b, "pieces differ from the whole");
}

// Copies the entries in the order Entry returns them, so Same also checks that both counters list
// them in the same order.
std::vector<TCountedEntry> Counted(const TFoldedCounts& counts) {
    std::vector<TCountedEntry> out;
    for (size_t i = 0; i < counts.Count(); ++i)
        out.push_back(counts.Entry(i));
    return out;
}

// Entries match only when text, freq and texts all agree, position by position.
bool Same(const std::vector<TCountedEntry>& a, const std::vector<TCountedEntry>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].freq != b[i].freq || a[i].texts != b[i].texts)
            return false;
    return true;
}

// Resolves only "amp" and "eacute"; any other name gives 0.
char32_t Named(std::u16string_view name) {
    return name == u"amp" ? U'&' : name == u"eacute" ? U'\u00E9' : 0;
}

int64_t NaiveCount(std::u16string_view text, std::u16string_view phrase) {
    int64_t n = 0;
    if (phrase.empty())
        return 0;
    // The search restarts one unit past each hit, so overlapping hits count: "aa" in "aaa" counts
    // 2. An empty phrase counts 0.
    for (size_t at = text.find(phrase); at != std::u16string_view::npos;
         at = text.find(phrase, at + 1))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    // choice % 12 picks the routine and the high four bits give small. For example, 0x35 (53)
    // picks case 5 with small = 3.
    const uint8_t choice = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::u16string text = platform::Utf8ToUtf16(bytes);
    const int32_t small = choice >> 4; // 0 .. 15
    switch (choice % 12) {
    case 0: {
        // Tags are cut off at small * 3 units, so the limit is 0 to 45.
        const std::u16string out = WithoutMarkup(text, small * 3);
        Check(out.size() <= text.size(), "markup removal made the text longer");
        CheckPieces(text, choice, TMarkupRemover(u'<', u'>', small * 3),
                    TMarkupRemover(u'<', u'>', small * 3));
        break;
    }
    case 1:
        CheckPieces(text, choice, TParagraphEndsToCRLF(), TParagraphEndsToCRLF());
        CheckPieces(text, choice, TReferenceDecoder(&Named), TReferenceDecoder(&Named));
        break;
    case 2:
        if (text.size() < 4000) {
            (void)MarkupWithoutText(text);
            (void)OpenWithoutCloseTagInText(u"", u"", text, small & 1, small & 2, small,
                                            [](const T2StringsAndIntegerRec&) { return true; });
            (void)NumberOfTagsWithinChunk(text, small);
            (void)ExtractMarkupDataFromText(text, u"<a", u">");
            bool found = false;
            (void)SimpleTagValue(u"b", text, found);
        }
        break;
    case 3:
        // The colour routine may refuse a text by throwing invalid_argument; that counts as a
        // refusal, not a failure.
        try {
            const auto list = StringlistFromStringWithHexColourWords(text);
            std::u16string joined;
            for (int i = 0; i < list->Count(); ++i)
                joined += list->Strings(i);
            Check(joined.size() <= text.size(), "colour pieces longer than the text");
        } catch (const std::invalid_argument&) {
        }
        break;
    case 4: {
        TWordCounter whole, cut;
        whole.BeginText();
        whole.Feed(text);
        whole.EndText();
        cut.BeginText();
        for (const std::u16string_view piece : Pieces(text, choice))
            cut.Feed(piece);
        cut.EndText();
        // The token total must equal BasicWordCount over the same text.
        Check(whole.Tokens() == BasicWordCount(text), "tokens differ from the word count");
        Check(Same(Counted(whole.Counts()), Counted(cut.Counts())), "word counts in pieces differ");
        break;
    }
    case 5: {
        // n is 0 to 4, and each n-gram must hold n - 1 spaces. For example, small = 7 gives n = 2,
        // so every entry must hold exactly one space.
        const int32_t n = small % 5;
        TNGramCounter whole(n, small), cut(n, small);
        whole.BeginText();
        whole.Feed(text);
        whole.EndText();
        cut.BeginText();
        for (const std::u16string_view piece : Pieces(text, choice))
            cut.Feed(piece);
        cut.EndText();
        const auto a = Counted(whole.Counts());
        Check(Same(a, Counted(cut.Counts())), "n-gram counts in pieces differ");
        for (const TCountedEntry& e : a) {
            int32_t spaces = 0;
            for (const char16_t c : e.text)
                spaces += c == u' ';
            Check(spaces == n - 1, "an n-gram without n words");
        }
        break;
    }
    case 6: {
        // Phrases: the first few words of the text, each counted as a naive
        // search counts it.
        TPhraseCounter counter;
        std::vector<std::u16string> phrases;
        // Phrases start at every third unit, up to eight of them, each small % 5 + 1 units long;
        // substr shortens a phrase that reaches the end. For example, small = 6 and "abcdef" give
        // "ab" and "de".
        for (size_t at = 0; at < text.size() && phrases.size() < 8; at += 3)
            phrases.push_back(text.substr(at, size_t(small % 5 + 1)));
        for (const auto& p : phrases)
            counter.Add(p);
        for (const std::u16string_view piece : Pieces(text, choice))
            counter.Feed(piece);
        for (size_t i = 0; i < phrases.size(); ++i)
            Check(counter.Occurrences(i) == NaiveCount(text, phrases[i]), "phrase count wrong");
        break;
    }
    case 7:
        if (text.size() < 3000) {
            const auto list = RepeatedXCharChunks(small * 20 - 10, small % 3, 1 + small, text, {});
            // small % 3 is the least count passed in, and every passage listed must reach it.
            for (int i = 0; i < list->Count(); ++i)
                Check(list->GetOne(i).long0 >= small % 3, "a passage below the least count");
        }
        break;
    case 8:
        if (text.size() < 20000) {
            TRepeatedChunks chunks;
            chunks.SetSettings(small & 1, 100, small % 3, small % 4, {}, {}, {});
            (void)chunks.AddedToRepeatedSentencesInTxt(0, text);
        }
        break;
    case 9: {
        // Places from the text's own code units.
        TInsertedTextPositionList places;
        // Each unit passes through int16_t, so units above 0x7FFF become negative positions:
        // u'\xFFFF' gives -1.
        for (size_t i = 0; i < text.size() && i < 64; ++i)
            places.AddOne(TInsertedTextRec{0, 0, int32_t(int16_t(text[i])), 0});
        const std::u16string out =
            CopyStringsReplacing(text, u"ab", u"xyz", places, small & 1 ? at_right : at_left);
        // Replacing "ab" with "xyz" adds one unit per hit, yet the bound allows only one extra
        // unit per place.
        Check(out.size() <= text.size() + size_t(places.Count()), "replacement grew too much");
        break;
    }
    case 10: {
        // old is the first small % 4 bytes and rest is what follows them. std::min keeps the start
        // of rest in range when the bytes are fewer than that.
        const std::string old = bytes.substr(0, size_t(small % 4));
        const std::string rest = bytes.substr(std::min(bytes.size(), size_t(small % 4)));
        const std::string all = AnsiStringReplace(rest, old, "\x01\x02", {rfReplaceAll});
        if (!old.empty()) {
            std::string naive;
            // This is a plain replacement from left to right that skips past each hit, so hits
            // never overlap. It runs only when old is non-empty.
            for (size_t i = 0; i < rest.size();) {
                if (rest.compare(i, old.size(), old) == 0) {
                    naive += "\x01\x02";
                    i += old.size();
                } else {
                    naive += rest[i++];
                }
            }
            Check(all == naive, "replace-all differs from a plain replacement");
        }
        (void)AnsiStringReplace(rest, old, "Q", {rfIgnoreCase});
        break;
    }
    case 11: {
        // These routines only have to run without failing on any text.
        const TPalavra p = PalavraFromString(text);
        (void)HasAffixes(text);
        (void)p;
        (void)SimpleNGramListOfTxt(text, small % 4, small, small & 1, {});
        break;
    }
    }
    return 0;
}
