// Collocates within spans of hits, over texts read piece by piece.
#include "runtime2/statistics/collocate_counts.h"

#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace qm7 {
namespace {

// word number: 1 The, 2 cat, 3 sat, 4 on, 5 the, 6 mat., 7 The, 8 dog,
// 9 saw, 10 the, 11 cat., 12 A, 13 cat, 14 ran. A paragraph ends after 11.
const std::u16string kText = u"The cat sat on the mat. The dog saw the cat.\n\nA cat ran.";

using TTable =
    std::map<std::u16string, std::tuple<int64_t, int64_t, int64_t>>; // joint, left, right

// Counts the collocates of "cat" (found here by hand, as a search would),
// the text read core_units at a time.
TCollocateCounter Count(const std::u16string& text, Tdouble_smallint_type span, TCollocateStop stop,
                        int64_t core_units) {
    TScanPiecesOptions options;
    options.core_units = core_units;
    options.back_runs = span.to_left + 2;
    options.ahead_runs = span.to_right + 3;
    options.back_units = options.ahead_units = 0;
    TScanPieces pieces(options, [&, at = size_t(0)](std::u16string& out, size_t most) mutable {
        if (at >= text.size())
            return false;
        const size_t n = std::min<size_t>(most, 5);
        out.append(text, at, n);
        at += n;
        return true;
    });
    TCollocateCounter counter(span, stop);
    while (pieces.Next()) {
        const TScanBuffer& b = pieces.Buffer();
        std::vector<TCollocateHit> hits;
        for (int64_t p = b.CoreFrom(); p + 3 <= b.CoreTo(); ++p)
            if (std::u16string_view(b.Chars16() + p, 3) == u"cat" &&
                (b.Classes()[p - 1] & 0x0068) && !(b.Classes()[p - 1] & 0x8000))
                hits.push_back({pieces.WordAt(p), pieces.WordAt(p)});
        counter.AddPiece(pieces, hits);
    }
    return counter;
}

TTable Joint(const TCollocateCounter& counter) {
    TTable table;
    for (const auto& [form, t] : counter.Tallies())
        if (t.joint > 0)
            table[form] = {t.joint, t.left, t.right};
    return table;
}

TEST(CollocateCounter, SpansStopWhereAsked) {
    const TTable text = {{u"the", {6, 6, 0}}, {u"cat", {2, 1, 1}}, {u"sat", {1, 0, 1}},
                         {u"on", {1, 0, 1}},  {u"saw", {2, 2, 0}}, {u"dog", {2, 2, 0}},
                         {u"mat", {1, 1, 0}}, {u"a", {2, 1, 1}},   {u"ran", {1, 0, 1}}};
    const TTable sentence = {{u"the", {3, 3, 0}}, {u"sat", {1, 0, 1}}, {u"on", {1, 0, 1}},
                             {u"saw", {1, 1, 0}}, {u"dog", {1, 1, 0}}, {u"a", {1, 1, 0}},
                             {u"ran", {1, 0, 1}}};
    const TTable paragraph = {{u"the", {4, 4, 0}}, {u"sat", {1, 0, 1}}, {u"on", {1, 0, 1}},
                              {u"saw", {1, 1, 0}}, {u"dog", {1, 1, 0}}, {u"mat", {1, 1, 0}},
                              {u"a", {1, 1, 0}},   {u"ran", {1, 0, 1}}};
    const std::pair<TCollocateStop, const TTable*> cases[] = {
        {TCollocateStop::text, &text},
        {TCollocateStop::sentence, &sentence},
        {TCollocateStop::paragraph, &paragraph}};
    for (const auto& [stop, expected] : cases)
        for (const int64_t core : {int64_t(1) << 20, int64_t(3), int64_t(9)}) {
            const TCollocateCounter counter = Count(kText, {6, 2}, stop, core);
            EXPECT_EQ(Joint(counter), *expected) << int(stop) << " core " << core;
            EXPECT_EQ(counter.Hits(), 3);
            EXPECT_EQ(counter.RunningWords(), 14);
            EXPECT_EQ(counter.Tallies().at(u"the").freq, 4);
            EXPECT_EQ(counter.Tallies().at(u"cat").freq, 3);
        }
}

TEST(CollocateCounter, PunctuationTakesItsPlaceWithoutAForm) {
    // "--" is a word of its own: it fills a place in the span.
    const TCollocateCounter counter =
        Count(u"red -- cat big dog", {2, 1}, TCollocateStop::text, 64);
    EXPECT_EQ(counter.RunningWords(), 5);
    EXPECT_EQ(Joint(counter), (TTable{{u"red", {1, 1, 0}}, {u"big", {1, 0, 1}}}));
    EXPECT_EQ(counter.Tallies().count(u""), 0u);
    // White space that ends the text starts no word.
    EXPECT_EQ(Count(u"red cat big\n \n", {1, 1}, TCollocateStop::text, 64).RunningWords(), 3);
}

TEST(CollocateCounter, MergeAddsTexts) {
    TCollocateCounter a = Count(kText, {1, 1}, TCollocateStop::text, 64);
    const TCollocateCounter b = Count(u"one cat two", {1, 1}, TCollocateStop::text, 64);
    a.Merge(b);
    EXPECT_EQ(a.Hits(), 4);
    EXPECT_EQ(a.RunningWords(), 17);
    EXPECT_EQ(a.Tallies().at(u"one").joint, 1);
    EXPECT_EQ(a.Tallies().at(u"cat").freq, 4);
    // A text's end ends every span: "ran." and "one" are not neighbours.
    EXPECT_EQ(a.Tallies().at(u"ran").joint, 1);
}

} // namespace
} // namespace qm7
