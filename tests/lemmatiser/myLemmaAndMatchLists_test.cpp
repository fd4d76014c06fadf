/*
 * Exercises the list classes directly: TLemmaList, TStopList and TMatchList are loaded through
 * LoadFromFile from files written into a temporary folder, then read back by lookups or by
 * Traverse into a TShowClass collector. The ListFiles fixture pairs each load with TLoadEvents,
 * which records the announce and progress callbacks, and Walk binds the collector's show procedure
 * before traversing, since entries are reported only through ShowProc. A reference binary search
 * tree, fed the same 19 seeds and then the same texts, is compared node by node with each list's
 * tree to check its shape and where lookups end. AYieldProcessProc is process-wide, and every test
 * that sets it resets it before its checks.
 */
#include "lemmatiser/myLemmaAndMatchLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "lemmatiser/myKpSmall.h"
#include "list_files.h"
#include "platform/text.h"

namespace qm7::lemmatiser {
namespace {

using testing::TTempFolder;
using testing::Utf16Be;
using testing::Utf16Le;

// Gives each kind its class with ShowProc bound to the matching collector procedure; as_relation
// and any other kind fall to TMatchList.
std::unique_ptr<TReadFileTree> MakeList(TLemmaMatchStopOptions kind, TShowClass& collector) {
    switch (kind) {
    case as_lemma: {
        auto list = std::make_unique<TLemmaList>(true);
        list->ShowProc = collector.LemmaProc();
        return list;
    }
    case as_stop: {
        auto list = std::make_unique<TStopList>(true);
        list->ShowProc = collector.StopProc();
        return list;
    }
    default: {
        auto list = std::make_unique<TMatchList>(true);
        list->ShowProc = collector.MatchProc();
        return list;
    }
    }
}

// Collected lines are UTF-16; turning them into UTF-8 lets expectations be written as byte strings
// such as "CAFÉ".
std::vector<std::string> Utf8Lines(const std::vector<std::u16string>& lines) {
    std::vector<std::string> result;
    for (const std::u16string& line : lines)
        result.push_back(platform::Utf16ToUtf8(line));
    return result;
}

// Announcements and progress reports of a load.
struct TLoadEvents {
    std::vector<int32_t> announced;
    std::vector<std::string> names;
    std::vector<int32_t> progress;

    // The callbacks carry this as their object, so a TLoadEvents must outlive every load it is
    // handed to; the fixture member does.
    TAnnounceNumberAndMessageProc Announcer() {
        return {[](void* object, int32_t n, const char16_t* mess) {
                    auto* self = static_cast<TLoadEvents*>(object);
                    self->announced.push_back(n);
                    self->names.push_back(platform::Utf16ToUtf8(mess));
                },
                this};
    }
    TShowSomeProgressProc Progress() {
        return {[](void* object, int32_t n) {
                    static_cast<TLoadEvents*>(object)->progress.push_back(n);
                },
                this};
    }
};

class ListFiles : public ::testing::Test {
protected:
    // Each call writes a new numbered file; upper asks for upper-casing under the rules of lcid,
    // which the Turkish case sets to 0x041F.
    bool Load(TReadFileTree& list, std::string_view bytes, bool upper = false,
              uint32_t lcid = 0x0409) {
        const auto file = folder_.Write("list" + std::to_string(++files_) + ".txt", bytes);
        return list.LoadFromFile(events_.Announcer(), events_.Progress(), lcid, upper,
                                 file.u16string());
    }
    // A lemma list is always rebound to the collector, but a match list only when it has no
    // ShowProc code, so a callback a test set itself survives; the collector is emptied and its
    // limit raised so no line is cut off.
    std::vector<std::string> Walk(TReadFileTree& list) {
        if (auto* lemma = dynamic_cast<TLemmaList*>(&list))
            lemma->ShowProc = collector_.LemmaProc();
        else if (auto* match = dynamic_cast<TMatchList*>(&list); match && !match->ShowProc.code)
            match->ShowProc = collector_.MatchProc();
        collector_.Clear();
        collector_.max_To_Show = 1'000'000;
        list.Traverse();
        return Utf8Lines(collector_.StringList);
    }

    TTempFolder folder_;
    TShowClass collector_;
    TLoadEvents events_;
    int files_ = 0;
};

// One load: loaded is the expected value of LoadFromFile's result and LoadedOK together, lines the
// expected count of items read, shown the expected walk.
struct TFileCase {
    const char* name;
    TLemmaMatchStopOptions kind;
    std::string bytes;
    bool loaded;
    int32_t lines;
    std::vector<std::string> shown;
    bool commas = false;
    bool upper = false;
    uint32_t lcid = 0x0409;
};

TEST_F(ListFiles, FileRules) {
    // lines counts every item read, kept or not: "B\nA\nB\n" gives 3 with A and B shown, and "GO
    // -> WENT\nBE -> WENT" gives 2 with only WENT (GO) shown.
    const std::vector<TFileCase> cases = {
        {"pairs and bare variants",
         as_lemma,
         "GO -> GOES, GOING\r\nWENT\r\n",
         true,
         3,
         {"GOES (GO)", "GOING (GO)", "WENT (GO)"}},
        {"same words in UTF-16 LE",
         as_lemma,
         Utf16Le(u"GO -> GOES, GOING\r\nWENT\r\n"),
         true,
         3,
         {"GOES (GO)", "GOING (GO)", "WENT (GO)"}},
        {"same words in UTF-16 BE",
         as_lemma,
         Utf16Be(u"GO -> GOES, GOING\r\nWENT\r\n"),
         true,
         3,
         {"GOES (GO)", "GOING (GO)", "WENT (GO)"}},
        {"headword equal to variant", as_lemma, "GO -> GO", false, 0, {}},
        {"bare variant before any headword", as_lemma, "WENT\nGO -> GOES", true, 1, {"GOES (GO)"}},
        {"headword alone becomes current", as_lemma, "GO ->\nWENT", true, 1, {"WENT (GO)"}},
        {"empty headword", as_lemma, "-> WENT\nGONE", false, 0, {}},
        {"first arrow splits", as_lemma, "A -> B -> C", true, 1, {"B -> C (A)"}},
        {"variant under two headwords: first wins",
         as_lemma,
         "GO -> WENT\nBE -> WENT",
         true,
         2,
         {"WENT (GO)"}},
        {"headwords join without regard to case",
         as_lemma,
         "GO -> GOES\ngo -> went",
         true,
         2,
         {"GOES (GO)", "went (GO)"}},
        {"comment with a comma",
         as_lemma,
         "; remark, with a comma\nGO -> GOES",
         true,
         1,
         {"GOES (GO)"}},
        {"comment after a comma runs to the line end",
         as_match,
         "A, ;b, c\nD",
         true,
         2,
         {"A", "D"}},
        {"commas split a match list", as_match, "New York, NY", true, 2, {"NY", "New York"}},
        {"commas kept when allowed", as_match, "New York, NY", true, 1, {"New York, NY"}, true},
        {"stop list", as_stop, "THE\nA", true, 2, {"A", "THE"}},
        {"duplicates counted, stored once", as_match, "B\nA\nB\n", true, 3, {"A", "B"}},
        {"VT separates in UTF-16", as_match, Utf16Le(u"A\vB"), true, 2, {"A", "B"}},
        {"VT does not separate 8-bit text", as_match, "A\vB", true, 1, {"A\vB"}},
        {"line and paragraph separators in UTF-16",
         as_match,
         Utf16Le(u"A\u2028B\u2029C"),
         true,
         3,
         {"A", "B", "C"}},
        {"CR, LF, CR LF and FF", as_match, "A\rB\nC\r\nD\fE", true, 5, {"A", "B", "C", "D", "E"}},
        {"items trimmed", as_match, "  \tA B \t\n \n", true, 1, {"A B"}},
        {"NUL ends the text", as_match, std::string("A\nB\0C", 5), true, 2, {"A", "B"}},
        {"odd trailing byte ignored", as_match, Utf16Le(u"AB") + "C", true, 1, {"AB"}},
        {"UTF-8 signature",
         as_match,
         "\xEF\xBB\xBF"
         "caf\xC3\xA9",
         true,
         1,
         {"café"}},
        {"UTF-8 signature before an invalid byte",
         as_match,
         "\xEF\xBB\xBF"
         "A\xE9",
         true,
         1,
         {"A\uFFFD"}},
        {"UTF-8 without signature",
         as_match,
         "na\xC3\xAFve, \xF0\x9F\x98\x80",
         true,
         2,
         {"na\xC3\xAFve", "\xF0\x9F\x98\x80"}},
        {"UTF-8 upper-casing", as_match, "caf\xC3\xA9", true, 1, {"CAFÉ"}, false, true},
        {"UTF-8 up to the NUL", as_match, std::string("caf\xC3\xA9\0\xE9", 7), true, 1, {"café"}},
        {"8-bit text read in the system code page", as_match, "caf\xE9", true, 1, {"café"}},
        {"not UTF-8 once one sequence is wrong",
         as_match,
         "caf\xC3\xA9 \xE9",
         true,
         1,
         {"caf\xC3\x83\xC2\xA9 \xC3\xA9"}},
        {"encoded surrogate is not UTF-8",
         as_match,
         "\xED\xA0\x80",
         true,
         1,
         {"\xC3\xAD\xC2\xA0\xE2\x82\xAC"}},
        {"8-bit upper-casing",
         as_match,
         "caf\xE9, stra\xDF"
         "e",
         true,
         2,
         {"CAFÉ", "STRAßE"},
         false,
         true},
        {"UTF-16 upper-casing",
         as_lemma,
         Utf16Le(u"go -> straße"),
         true,
         1,
         {"STRAßE (GO)"},
         false,
         true},
        {"Turkish upper-casing", as_match, Utf16Le(u"i"), true, 1, {"İ"}, false, true, 0x041F},
        {"seed-like entries stored but never shown", as_match, "x_8z\nA", true, 2, {"A"}},
        {"only comments", as_match, "; nothing\n;at all", false, 0, {}},
        {"1-byte file", as_match, "A", false, 0, {}},
    };
    for (const TFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for every case, so no entry or flag carries over; the trace names the
        // failing case.
        auto list = MakeList(c.kind, collector_);
        list->allow_strings_with_commas = c.commas;
        const bool read = Load(*list, c.bytes, c.upper, c.lcid);
        // LoadFromFile can report the file read while nothing was kept, so LoadedOK is checked as
        // well.
        EXPECT_EQ(read && list->LoadedOK(), c.loaded);
        EXPECT_EQ(list->lines, c.lines);
        EXPECT_EQ(Walk(*list), c.shown);
    }
}

TEST_F(ListFiles, LemmaCountsVariantsAndHeadwords) {
    TLemmaList list(true);
    // lines is 4 (GOES, GOING, WENT and WENT again) but only 3 pairs, the second WENT losing to
    // the first; LemmaVariantsOf finds go ignoring case.
    ASSERT_TRUE(Load(list, "GO -> GOES, GOING\nWENT\nBE -> WENT\n"));
    EXPECT_EQ(list.lines, 4);
    EXPECT_EQ(list.lemma_pair_entries, 3);
    EXPECT_EQ(std::u16string(list.LemmaVariantsOf(u"go", u", ")), u"GOES, GOING, WENT");
    // BE stays listed although its only variant was taken by GO.
    EXPECT_EQ(list.headwords.Count(), 2);
    EXPECT_EQ(std::u16string(list.LemmaVariantsOf(u"BE", u", ")), u"");
    EXPECT_EQ(std::u16string(list.LemmaVariantsOf(u"NONE", u", ")), u"");
}

TEST_F(ListFiles, HeadwordsSortInLocaleOrderIgnoringCase) {
    TLemmaList list(true);
    // APPLE joins apple, which keeps its first spelling, leaving four headwords in locale order
    // ignoring case; a joined headword's variants come in reading order, a1 then a3.
    ASSERT_TRUE(Load(list, Utf16Le(u"Zebra -> z1\napple -> a1\nÄpfel -> a2\nbanana -> b1\n"
                                   u"APPLE -> a3\n")));
    std::vector<std::u16string> order;
    for (int32_t n = 0; n < list.headwords.Count(); ++n)
        order.push_back(list.headwords.At(n)->text);
    EXPECT_EQ(order, (std::vector<std::u16string>{u"Äpfel", u"apple", u"banana", u"Zebra"}));
    EXPECT_EQ(list.headwords.At(4), nullptr);
    EXPECT_EQ(list.headwords.At(-1), nullptr);
    EXPECT_EQ(std::u16string(list.LemmaVariantsOf(u"Apple", u"+")), u"a1+a3");
}

TEST_F(ListFiles, LemmaVariantsAreCutWithoutSplittingASurrogatePair) {
    TLemmaList list(true);
    // 253 units, then a pair that would straddle the 255-unit limit.
    const std::u16string long_variant = std::u16string(253, u'x') + u"\U0001F600";
    // "a," takes 2 units and the x's bring the total to 255, so the pair would occupy units 256
    // and 257 and is left out.
    ASSERT_TRUE(Load(list, Utf16Le(u"H -> a\n" + long_variant)));
    const std::u16string joined = list.LemmaVariantsOf(u"H", u",");
    EXPECT_EQ(joined, u"a," + std::u16string(253, u'x'));
}

TEST_F(ListFiles, AnnouncementsAndProgress) {
    TMatchList list(true);
    std::string text;
    // 600 lines, odd ones ending CR LF and even ones LF.
    for (int i = 0; i < 600; ++i)
        text += "w" + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    ASSERT_TRUE(Load(list, text));
    // The estimate counts LF-only line ends too.
    EXPECT_EQ(events_.announced, (std::vector<int32_t>{601, 600}));
    EXPECT_EQ(events_.names.front(), "match list");
    EXPECT_EQ(events_.progress, (std::vector<int32_t>{0, 256, 512}));
}

TEST_F(ListFiles, DisplayNamesOfTheKinds) {
    TLemmaList lemma(true);
    TStopList stop(true);
    TMatchList relation(true);
    EXPECT_EQ(std::u16string(lemma.name_of_process.data()), u"lemmas");
    EXPECT_EQ(std::u16string(stop.name_of_process.data()), u"stop list");
    EXPECT_EQ(std::u16string(relation.name_of_process.data()), u"match list");
    // LemmaMatchStopFileTypeStr puts the kind's name and "list file" before the file name.
    EXPECT_EQ(LemmaMatchStopFileTypeStr(as_relation, u"x.txt"), u"relation list file x.txt");
}

TEST_F(ListFiles, MissingFileKeepsTheListAndEmptyFileEmptiesIt) {
    TMatchList list(true);
    ASSERT_TRUE(Load(list, "A\nB"));
    EXPECT_FALSE(list.LoadFromFile({}, {}, 0x0409, false, u"/no/such/list.txt"));
    EXPECT_EQ(list.lines, 2);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"A", "B"}));
    // A 1-byte file fails yet still empties the list, unlike the missing file above.
    EXPECT_FALSE(Load(list, "A"));
    EXPECT_TRUE(Walk(list).empty());
    // A folder exists but cannot be read as a file.
    EXPECT_THROW(list.LoadFromFile({}, {}, 0x0409, false, folder_.Path().u16string()),
                 std::runtime_error);
}

// UTF-8 with or without a signature loads as a UTF-16 list, so lookups take UTF-16 keys.
TEST_F(ListFiles, Utf8FilesMakeUtf16Lists) {
    for (const std::string& mark : {std::string("\xEF\xBB\xBF"), std::string()}) {
        SCOPED_TRACE(mark.empty() ? "without signature" : "with signature");
        TLemmaList list(true);
        ASSERT_TRUE(Load(list, mark + "caf\xC3\xA9 -> caf\xC3\xA9s\nGO -> WENT"));
        EXPECT_TRUE(list.using_unicode);
        EXPECT_EQ(WideTextOf(list.FoundVariant(u"cafés").headwordp), u"café");
        EXPECT_EQ(WideTextOf(list.FoundVariant(u"WENT").headwordp), u"GO");
    }
    // 7-bit text stays 8-bit, as it reads the same either way.
    TLemmaList plain(true);
    ASSERT_TRUE(Load(plain, "GO -> WENT"));
    EXPECT_FALSE(plain.using_unicode);
}

TEST_F(ListFiles, OnlyRegularFilesAreRead) {
    TMatchList list(true);
    const auto good = folder_.Write("good.txt", "A\nB");
    const auto fifo = testing::MakeFifo(folder_.Path());
    const auto unreadable = testing::UnreadableFile(folder_.Path());
    const struct {
        std::filesystem::path path;
        int32_t problem;
    } cases[] = {
        {"/dev/zero", QM7_LOAD_NOT_REGULAR},
        {"/dev/null", QM7_LOAD_NOT_REGULAR},
        {fifo, QM7_LOAD_NOT_REGULAR},
        {folder_.Path(), QM7_LOAD_FOLDER},
        {unreadable, QM7_LOAD_UNREADABLE},
        {good / "below", QM7_LOAD_MISSING},
        {folder_.Path() / "no", QM7_LOAD_MISSING},
    };
    for (const auto& c : cases) {
        if (c.path.empty())
            continue; // no unreadable file to be had here
        SCOPED_TRACE(c.path.string());
        // Each case starts from a good load, so load_problem is back at QM7_LOAD_OK and the list
        // holds 2 items before the failure is tried.
        ASSERT_TRUE(list.LoadFromFile({}, {}, 0x0409, false, good.u16string()));
        EXPECT_EQ(list.load_problem, QM7_LOAD_OK);
        if (c.problem == QM7_LOAD_MISSING) {
            // A missing path, including one below a regular file, is a plain false that keeps the
            // old list; the other problems throw.
            EXPECT_FALSE(list.LoadFromFile({}, {}, 0x0409, false, c.path.u16string()));
            EXPECT_EQ(list.lines, 2);
        } else {
            EXPECT_THROW(list.LoadFromFile({}, {}, 0x0409, false, c.path.u16string()),
                         std::runtime_error);
        }
        EXPECT_EQ(list.load_problem, c.problem);
    }
    // A 1-byte file gives QM7_LOAD_NO_ENTRY.
    EXPECT_FALSE(Load(list, "A"));
    EXPECT_EQ(list.load_problem, QM7_LOAD_NO_ENTRY);
}

TEST_F(ListFiles, UnusedLinesAreNoted) {
    const std::u16string text = u"run - runs\nGO -> GOES\n-> orphan\nWENT\r\n"
                                u"GO -> GO, GONE\r\r\n; GO -> GO\n\nGO -> go, GO";
    const std::vector<int32_t> unused = {1, 3, 4, 5, 9};
    for (const std::string& bytes : {platform::Utf16ToUtf8(text), Utf16Le(text),
                                     "\xEF\xBB\xBF" + platform::Utf16ToUtf8(text)}) {
        TLemmaList list(true);
        ASSERT_TRUE(Load(list, bytes));
        EXPECT_EQ(list.lines, 3); // GOES, GONE, go
        EXPECT_EQ(list.unused_lines, 5);
        EXPECT_EQ(list.first_unused_lines, unused);
    }
    // Only the first numbers are kept; the count goes on.
    TLemmaList list(true);
    std::string many;
    for (int i = 0; i < 1200; ++i)
        many += "orphan\n";
    // 1200 orphan lines are all counted, but only the first kNotedUnusedLines numbers are kept;
    // numbered from 1, the last kept is 1000.
    ASSERT_TRUE(Load(list, many + "A -> B"));
    EXPECT_EQ(list.unused_lines, 1200);
    ASSERT_EQ(list.first_unused_lines.size(), TReadFileTree::kNotedUnusedLines);
    EXPECT_EQ(list.first_unused_lines.back(), 1000);
    // A match list uses every item.
    TMatchList match(true);
    // A match list takes every item as written, arrows and dashes included.
    ASSERT_TRUE(Load(match, "-> x\nrun - runs"));
    EXPECT_EQ(match.unused_lines, 0);
}

TEST_F(ListFiles, HeadwordsKeepTheirSpellingWhenOnlyVariantsAreUpperCased) {
    for (const std::string& bytes :
         {std::string("caf\xE9 -> caf\xE9s, Caf\xE9\ngo -> went\nGo -> goes"),
          Utf16Le(u"café -> cafés, Café\ngo -> went\nGo -> goes"),
          std::string("caf\xC3\xA9 -> caf\xC3\xA9s, Caf\xC3\xA9\ngo -> went\nGo -> goes")}) {
        TLemmaList list(true);
        // Only variants are upper-cased; headwords keep their spelling and still join ignoring
        // case, so Go joins go.
        list.keep_headword_spelling = true;
        ASSERT_TRUE(Load(list, bytes, true));
        std::u16string word;
        // The word in the list's encoding (held in word or in the list).
        const auto key = [&](std::u16string_view text) -> const void* {
            word = text;
            return list.CopyOfPointer(word.c_str(), true);
        };
        // Variants were upper-cased on load, so only upper-case keys find them, and each headword
        // comes back as first spelled.
        EXPECT_EQ(WideTextOf(list.FoundVariant(key(u"CAFÉS")).headwordp), u"café");
        EXPECT_EQ(WideTextOf(list.FoundVariant(key(u"GOES")).headwordp), u"go");
        EXPECT_EQ(list.FoundVariant(key(u"went")).headwordp, nullptr);
        // "Café" is its headword in upper case: no pair.
        EXPECT_EQ(list.lines, 3);
        EXPECT_EQ(list.first_unused_lines, std::vector<int32_t>{1});
        EXPECT_EQ(Walk(list), (std::vector<std::string>{"CAFÉS (café)", "GOES (go)", "WENT (go)"}));
    }
}

TEST_F(ListFiles, ClearForgetsDataFlagAndCurrentHeadword) {
    TLemmaList list(true);
    ASSERT_TRUE(Load(list, "GO -> GOES"));
    EXPECT_TRUE(list.LoadedOK());
    // The second file is read, so the call returns true, but it holds no pair: the old entries are
    // gone and LoadedOK is false.
    EXPECT_TRUE(Load(list, "WENT\n; no headword in this file\n"));
    EXPECT_FALSE(list.LoadedOK());
    EXPECT_EQ(list.lemma_pair_entries, 0);
    EXPECT_TRUE(Walk(list).empty());
}

TEST_F(ListFiles, LookUpsAndSeeds) {
    TLemmaList list(true);
    ASSERT_TRUE(Load(list, Utf16Le(u"GO -> WENT\nx_8z -> y_8z")));
    const TLemmaEntryRec went = list.FoundVariant(u"WENT");
    ASSERT_NE(went.headwordp, nullptr);
    EXPECT_EQ(std::u16string(went.headwordp), u"GO");
    // Lookups are case-sensitive since the list was not upper-cased.
    EXPECT_EQ(list.FoundVariant(u"went").headwordp, nullptr);
    // A planted seed has no headword; an entry that looks like one is kept.
    EXPECT_EQ(list.FoundVariant(u"M_8z").headwordp, nullptr);
    // y_8z is stored and found but, like every entry of this form, left out of the walk.
    ASSERT_NE(list.FoundVariant(u"y_8z").headwordp, nullptr);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"WENT (GO)"}));

    // An 8-bit key is converted whole, whatever its length.
    const std::string long_key(300, 'k');
    ASSERT_TRUE(Load(list, Utf16Le(u"H -> " + std::u16string(300, u'k'))));
    // CopyOfPointer converts all 300 bytes into the UTF-16 list's encoding, so the long key
    // matches the long variant.
    const void* key = list.CopyOfPointer(long_key.c_str(), false);
    EXPECT_NE(list.FoundVariant(key).headwordp, nullptr);
}

TEST_F(ListFiles, ReverseSortedListWalksFailButClearAndReloadWork) {
    // Two entries that a walk reaches before the chain of 3000 left links.
    std::string text = "A1\nA2\n";
    for (int i = 2999; i >= 0; --i)
        text += "w" + std::to_string(10000 + i) + "\n";
    TMatchList list(true);
    ASSERT_TRUE(Load(list, text));
    // lines counts the 3002 items; the walk collects A1 and A2 and then throws on the chain of
    // left links.
    EXPECT_EQ(list.lines, 3002);
    EXPECT_THROW(Walk(list), ETreeError);
    EXPECT_EQ(Utf8Lines(collector_.StringList), (std::vector<std::string>{"A1", "A2"}));
    list.Clear();
    // Clear empties the tree, seeds included, so counter goes to 0; a reload plants the 19 seeds
    // again, hence 3002 + 19.
    EXPECT_EQ(list.counter, 0);
    ASSERT_TRUE(Load(list, text));
    EXPECT_EQ(list.counter, 3002 + 19);
}

TEST_F(ListFiles, CancelFromTheYieldHookKeepsWhatWasRead) {
    TMatchList list(true);
    struct TCanceller {
        TMatchList* list;
        int calls = 0;
    } canceller{&list};
    AYieldProcessProc = {[](void* object) {
                             auto* self = static_cast<TCanceller*>(object);
                             // Cancelling at 10 items stops the load after one more, giving 11;
                             // the load still reports success with what it read.
                             if (self->list->lines == 10)
                                 self->list->cancelled = true;
                         },
                         &canceller};
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "w" + std::to_string(i) + "\n";
    const bool read = Load(list, text);
    AYieldProcessProc = {};
    EXPECT_TRUE(read);
    EXPECT_EQ(list.lines, 11);
    // The next load starts afresh.
    EXPECT_TRUE(Load(list, text));
    EXPECT_EQ(list.lines, 100);
}

TEST_F(ListFiles, VisitCallbackArguments) {
    TMatchList list(true);
    struct TSeen {
        std::vector<std::tuple<bool, bool, int32_t, int32_t>> calls;
    } seen;
    list.ShowProc = {[](void* object, TMatchEntryRec, uint8_t in_unicode, uint8_t consider_affixes,
                        int32_t this_, int32_t out_of) {
                         static_cast<TSeen*>(object)->calls.emplace_back(
                             in_unicode != 0, consider_affixes != 0, this_, out_of);
                     },
                     &seen};
    // Both items are kept whole; the test expects the affix flag on for "<un>do" only, and out_of
    // is 21, the 19 seeds and two items.
    ASSERT_TRUE(Load(list, Utf16Le(u"<un>do\na>b<")));
    list.Traverse();
    ASSERT_EQ(seen.calls.size(), 2u);
    // "<un>do" sorts before every seed; "a>b<" after "U_8z" and before "À_8z".
    EXPECT_EQ(seen.calls[0], std::make_tuple(true, true, 1, 21));
    EXPECT_EQ(std::get<1>(seen.calls[1]), false);
    EXPECT_EQ(std::get<3>(seen.calls[1]), 21);
}

// ---- The lists' trees keep the shape plain descents give them ----

// The seeds every load plants first, in 8-bit form (UTF-16 lists hold the
// same characters).
const std::vector<std::string> kSeedTexts = {
    "M_8z", "F_8z", "S_8z", "C_8z", "U_8z", "\xC0_8z", "}_8z", "P_8z", "\xE0_8z", "J_8z",
    "T_8z", "m_8z", "f_8z", "s_8z", "c_8z", "u_8z",    "p_8z", "j_8z", "t_8z"};

// Printable ASCII is kept and every other unit is shown as its number in angle brackets, so
// failure messages stay readable.
template <typename Char> std::string Shown(const std::basic_string<Char>& text) {
    std::string out;
    for (const Char c : text) {
        const auto u = unsigned(std::make_unsigned_t<Char>(c));
        out += u >= 0x20 && u < 0x7F ? std::string(1, char(u)) : "<" + std::to_string(u) + ">";
    }
    return out;
}

// Each byte goes through unsigned char, so a byte at or above 0x80 becomes the same unit value and
// is not sign-extended.
template <typename Char> std::basic_string<Char> Units(const std::string& bytes) {
    std::basic_string<Char> units;
    for (const char c : bytes)
        units += Char(static_cast<unsigned char>(c));
    return units;
}

// A binary search tree grown by plain descents, ordered as the lists order
// their entries (ordinal, by unsigned units).
template <typename Char> class TReferenceTree {
public:
    // Repeats are ignored; basic_string compares through char_traits, which for char compares as
    // unsigned char, giving the same ordinal order as the lists.
    void Add(const std::basic_string<Char>& text) {
        if (nodes_.empty()) {
            nodes_.push_back({text});
            return;
        }
        for (size_t at = 0;;) {
            if (text == nodes_[at].text)
                return;
            const bool left = text < nodes_[at].text;
            const int next = left ? nodes_[at].left : nodes_[at].right;
            if (next >= 0) {
                at = size_t(next);
                continue;
            }
            (left ? nodes_[at].left : nodes_[at].right) = int(nodes_.size());
            nodes_.push_back({text});
            return;
        }
    }
    // Whether the text is present, and the last node a descent compares.
    std::string Find(const std::basic_string<Char>& text) const {
        std::string last = "-";
        for (int at = nodes_.empty() ? -1 : 0; at >= 0;) {
            const TNode& node = nodes_[size_t(at)];
            last = Shown(node.text);
            if (text == node.text)
                return "found near " + last;
            at = text < node.text ? node.left : node.right;
        }
        return "missing near " + last;
    }
    // Breadth first, each node shown with its left and right texts, "-" for an absent child; the
    // index loop stays valid while the vector grows.
    std::vector<std::string> Shape() const {
        std::vector<std::string> shape;
        std::vector<int> level{nodes_.empty() ? -1 : 0};
        for (size_t i = 0; i < level.size(); ++i) {
            if (level[i] < 0)
                continue;
            const TNode& node = nodes_[size_t(level[i])];
            shape.push_back(Shown(node.text) + " " + TextOf(node.left) + " " + TextOf(node.right));
            level.push_back(node.left);
            level.push_back(node.right);
        }
        return shape;
    }

private:
    struct TNode {
        std::basic_string<Char> text;
        int left = -1;
        int right = -1;
    };
    std::string TextOf(int at) const { return at < 0 ? "-" : Shown(nodes_[size_t(at)].text); }
    std::vector<TNode> nodes_;
};

// Treats an entry as beginning with a pointer to its zero-ended text.
template <typename Char> std::basic_string<Char> EntryKey(const void* entry) {
    const Char* text = *static_cast<const Char* const*>(entry);
    return std::basic_string<Char>(text);
}

// The same breadth-first form as TReferenceTree::Shape, read from the list's Root().
template <typename Char> std::vector<std::string> ShapeOf(const TReadFileTree& list) {
    std::vector<std::string> shape;
    std::vector<anything_ptr> level{list.Root()};
    const auto text_of = [](anything_ptr node) {
        return node == nullptr ? std::string("-") : Shown(EntryKey<Char>(node->this_));
    };
    for (size_t i = 0; i < level.size(); ++i) {
        if (level[i] == nullptr)
            continue;
        shape.push_back(text_of(level[i]) + " " + text_of(level[i]->left) + " " +
                        text_of(level[i]->right));
        level.push_back(level[i]->left);
        level.push_back(level[i]->right);
    }
    return shape;
}

// Entry texts in the orders a list file may have, with repeats, seed texts
// and units above 0x7F.
std::vector<std::string> EntryTexts(const std::string& order) {
    // 700 texts, every third with upper-case W; fixed engine seeds keep the orders the same on
    // every run.
    std::vector<std::string> texts;
    for (int i = 0; i < 700; ++i)
        texts.push_back((i % 3 ? "w" : "W") + std::to_string(10000 + i));
    std::sort(texts.begin(), texts.end());
    if (order == "descending")
        std::reverse(texts.begin(), texts.end());
    if (order == "random with repeats") {
        std::shuffle(texts.begin(), texts.end(), std::mt19937(5));
        // Every fifth text is repeated, then a seed, seed-like and high-byte texts are inserted at
        // 100, and only the part from 50 on is shuffled again.
        for (size_t i = 0; i < texts.size(); i += 5)
            texts.push_back(texts[i]);
        texts.insert(texts.begin() + 100, {"M_8z", "\xC0x", "\xE0", "zz",
                                           "\xFF"
                                           "end",
                                           "x_8z"});
        std::shuffle(texts.begin() + 50, texts.end(), std::mt19937(6));
    }
    return texts;
}

// Present words, the same words with a character added, their 4-character prefixes, and texts
// before, among and after the entries.
std::vector<std::string> ProbeTexts() {
    std::vector<std::string> probes = {"", "A", "M_8z", "t_8z", "\xC0", "\xC0x", "zz", "\xFF"};
    for (int i = 0; i < 700; i += 13) {
        const std::string word = (i % 3 ? "w" : "W") + std::to_string(10000 + i);
        probes.push_back(word);
        probes.push_back(word + "!");
        probes.push_back(word.substr(0, 4));
    }
    return probes;
}

template <typename Char> void CheckListShape(const std::string& order, bool lemma) {
    SCOPED_TRACE(order + (sizeof(Char) == 1 ? ", 8-bit " : ", UTF-16 ") +
                 (lemma ? "lemma list" : "match list"));
    const std::vector<std::string> texts = EntryTexts(order);
    std::basic_string<Char> file;
    TReferenceTree<Char> reference;
    for (const std::string& seed : kSeedTexts)
        reference.Add(Units<Char>(seed));
    for (const std::string& text : texts) {
        // Lemma lines alternate between naming a headword and a bare variant.
        const bool named = lemma && (&text - texts.data()) % 2 == 0;
        // A named line's headword is H plus the text after its first character, so w10000 goes
        // under H10000; the variant, the tree's key, is always the text itself.
        file += Units<Char>((named ? "H" + text.substr(1) + " -> " : std::string()) + text + "\n");
        reference.Add(Units<Char>(text));
    }
    std::unique_ptr<TReadFileTree> list;
    if (lemma)
        list = std::make_unique<TLemmaList>(true);
    else
        list = std::make_unique<TMatchList>(true);
    std::string bytes;
    if constexpr (sizeof(Char) == 2)
        bytes = testing::Utf16Le(file);
    else
        bytes = file;
    // A local folder, since this test is not part of the fixture.
    const testing::TTempFolder folder;
    ASSERT_TRUE(
        list->LoadFromFile({}, {}, 0x0409, false, folder.Write("l.txt", bytes).u16string()));
    // Lookups must go through the key index for the shape and the nearest node to match the
    // reference.
    EXPECT_TRUE(list->UsesKeyIndex());
    EXPECT_EQ(ShapeOf<Char>(*list), reference.Shape());
    for (const std::string& probe : ProbeTexts()) {
        const std::basic_string<Char> key = Units<Char>(probe);
        const anything_ptr found = list->FindText(key.c_str());
        const anything_ptr nearest = list->nearest_find();
        EXPECT_EQ((found ? "found near " : "missing near ") +
                      (nearest ? Shown(EntryKey<Char>(nearest->this_)) : std::string("-")),
                  reference.Find(key))
            << Shown(key);
    }
}

TEST(ListShape, TreesHaveTheShapeOfPlainDescents) {
    for (const char* order : {"ascending", "descending", "random with repeats"}) {
        for (const bool lemma : {false, true}) {
            CheckListShape<char>(order, lemma);
            CheckListShape<char16_t>(order, lemma);
        }
    }
}

TEST_F(ListFiles, SortedListsWalkAndReverseSortedListsStopAtTheStackLimit) {
    std::string ascending, descending;
    for (int i = 0; i < 2100; ++i) {
        ascending += "w" + std::to_string(10000 + i) + "\n";
        descending += "w" + std::to_string(12099 - i) + "\n";
    }
    TMatchList list(true);
    ASSERT_TRUE(Load(list, ascending));
    // 2100 ascending items, which build a chain of right links, walk in full; 2100 descending
    // ones, a chain of left links, exceed the walk's stack limit.
    const std::vector<std::string> walked = Walk(list);
    ASSERT_EQ(walked.size(), 2100u);
    EXPECT_EQ(walked.front(), "w10000");
    EXPECT_EQ(walked.back(), "w12099");
    ASSERT_TRUE(Load(list, descending));
    try {
        Walk(list);
        FAIL() << "the walk of a reverse-sorted list went through";
    } catch (const ETreeError& error) {
        EXPECT_STREQ(error.what(), "lopsided data: stack overflow in Tree");
    }
}

TEST_F(ListFiles, DuplicatesAreFoundAndDiscardedThroughTheIndex) {
    TLemmaList list(true);
    ASSERT_TRUE(Load(list, "GO -> WENT, GOES\nBE -> WAS, WENT\nGO -> GOES\nM_8z\n"));
    // lines counts all six items read, repeats and the seed included, but only three pairs are
    // stored.
    EXPECT_EQ(list.lines, 6);
    EXPECT_EQ(list.lemma_pair_entries, 3);
    EXPECT_EQ(list.counter, 19 + 3); // "M_8z" is a seed already
    // variantp keeps the 8-bit text of the list, while headwordp is read as UTF-16.
    EXPECT_EQ(std::string(static_cast<const char*>(list.FoundVariant("WENT").variantp)), "WENT");
    EXPECT_EQ(std::u16string(list.FoundVariant("WENT").headwordp), u"GO");
    EXPECT_EQ(std::u16string(list.FoundVariant("WAS").headwordp), u"BE");
    EXPECT_EQ(list.FoundVariant("M_8z").headwordp, nullptr);
    EXPECT_EQ(std::u16string(list.LemmaVariantsOf(u"BE", u",")), u"WAS");
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"GOES (GO)", "WAS (BE)", "WENT (GO)"}));
}

TEST_F(ListFiles, LoadsAndWalksStillYieldForEveryItem) {
    int yields = 0;
    AYieldProcessProc = {[](void* object) { ++*static_cast<int*>(object); }, &yields};
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "w" + std::to_string(10000 + i) + "\n";
    TMatchList list(true);
    const bool loaded = Load(list, text);
    const int load_yields = yields;
    yields = 0;
    const size_t shown = Walk(list).size();
    const int walk_yields = yields;
    AYieldProcessProc = {};
    ASSERT_TRUE(loaded);
    EXPECT_EQ(shown, 500u);
    // At least one yield for each of the 500 lines read and for each of the 519 insertions, the 19
    // seeds included; the walk yields for every node, seeds too.
    EXPECT_GE(load_yields, 500 + (500 + 19)); // the reading loop and each insertion
    EXPECT_GE(walk_yields, 500 + 19);
}

} // namespace
} // namespace qm7::lemmatiser
