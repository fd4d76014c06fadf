/*
 * Runs qm concord as a program and checks its output line by line. The checks cover TSV, JSON and
 * text formats, counts and limits, whole-word and wildcard hits, context words, 8-bit and UTF-16
 * input, and errors. Each test writes its texts into a folder named by process id and reads qm's
 * standard output and exit status. Two tests compare runs that cut texts into pieces or use
 * several threads with a plain run, byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/zipfile.h"
#include "qm_runner.h"

namespace {

using qm7::testing::RunQm;

// Every test writes into dir_, which TearDown removes, so file names can repeat from test to test.
class ConcordCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("qm_concord_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    static std::vector<std::string> Lines(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::filesystem::path dir_;
};

// Every hit's offset, word, sentence and paragraph number over a small corpus.
TEST_F(ConcordCommand, TsvGivesEveryHitsPositionWordSentenceAndParagraph) {
    // a.txt has four sentences in two paragraphs, and the second paragraph spans two lines.
    const std::string a = Write("a.txt", "The sea was calm. Was the sea blue?\n\n"
                                         "A grey sea!\nThe seas rose.");
    const std::string b = Write("b.txt", "\xEF\xBB\xBFNo sea here\xE2\x80\x99s. Sea.");
    // --context 4 takes four characters on each side of a hit, across spaces and punctuation, as
    // "rey " from grey shows.
    const auto run = RunQm({"concord", "--format", "tsv", "--context", "4", "sea/seas", a, b});
    ASSERT_EQ(run.status, 0) << run.err;
    // start counts characters from 0, while word, sentence and paragraph count from 1 within each
    // file. "Was the sea" puts sea at 26, after the 18 characters of the first sentence and its
    // space and the 8 of "Was the ".
    EXPECT_EQ(
        Lines(run.out),
        (std::vector<std::string>{
            "file\tstart\tword\tsentence\tparagraph\tleft\thit\tright",
            a + "\t4\t2\t1\t1\tThe \tsea\t was", a + "\t26\t7\t2\t1\tthe \tsea\t blu",
            a + "\t44\t11\t3\t2\trey \tsea\t! Th", a + "\t53\t13\t4\t2\tThe \tseas\t ros",
            b + "\t3\t2\t1\t1\tNo \tsea\t her",
            b + "\t15\t4\t2\t1\t\xE2\x80\x99s. \tSea\t.", // the apostrophe stays inside hereâs
        }));
    // With a paragraph per line the last line is paragraph 3.
    const auto lines = RunQm({"concord", "--format", "tsv", "--paragraph", "line", "seas", a}).out;
    // "The seas rose." is on its own line, so with a paragraph per line it becomes paragraph 3
    // while staying word 13 of sentence 4.
    EXPECT_NE(lines.find("\t13\t4\t3\t"), std::string::npos) << lines;
}

TEST_F(ConcordCommand, CountLimitJsonAndText) {
    const std::string a = Write("a.txt", "cat \"dog\" cat\ncat");
    // --count prints only the number of hits, and --limit caps the count as well.
    EXPECT_EQ(RunQm({"concord", "--count", "cat", a}).out, "3\n");
    EXPECT_EQ(RunQm({"concord", "--count", "--limit", "2", "cat", a}).out, "2\n");
    // In JSON the double quotes in the context are escaped, and they count among the three
    // characters on each side.
    EXPECT_EQ(RunQm({"concord", "--format", "json", "--context", "3", "dog", a}).out,
              "{\"file\":\"" + a +
                  "\",\"start\":5,\"word\":2,\"sentence\":1,\"paragraph\":1,\"left\":\"t \\\"\","
                  "\"hit\":\"dog\",\"right\":\"\\\" c\"}\n");
    // Text lines: the left context right-aligned, then the hit and right
    // context in as many columns again, so that the file column aligns; over
    // them the concordance list's headings.
    const std::string b = Write("b.txt", "a dog x\ngood dogs\n");
    // Six characters on each side make 12 columns, plus two spaces before the file. The heading
    // Concordance, 11 letters, takes those same 14 columns. dog* matches both dog and dogs.
    EXPECT_EQ(Lines(RunQm({"concord", "--context", "6", "dog*", a, b}).out),
              (std::vector<std::string>{"Concordance   File", " cat \"dog\" c  " + a,
                                        "    a dog x   " + b, " good dogs    " + b}));
    // At 10 a side the heading sits four spaces in, within the 22 columns before File.
    EXPECT_EQ(Lines(RunQm({"concord", "--context", "10", "dog", a}).out)[0],
              "    Concordance       File");
    // Counts keep each format's shape: a JSON object, or in TSV a header line of hits and then the
    // number.
    EXPECT_EQ(RunQm({"concord", "--count", "--format", "json", "cat", a}).out, "{\"hits\":3}\n");
    EXPECT_EQ(RunQm({"concord", "--count", "--format", "tsv", "cat", a}).out, "hits\n3\n");
}

TEST_F(ConcordCommand, EightBitTextsAndLemmas) {
    const std::string a = Write("a.txt", "un caf\xE9 noir");
    // The search word is given in UTF-8 while a.txt is 8-bit text, and the single hit shows that
    // the two match.
    EXPECT_EQ(RunQm({"concord", "--count", "caf\xC3\xA9", a}).out, "1\n");
    const std::string lemmas = Write("lemmas.txt", "GO -> WENT,GOES\n");
    const std::string b = Write("b.txt", "she went and he goes; go!");
    const auto run = RunQm({"concord", "--count", "--lemmas", lemmas, "go", b});
    // The lemma line makes go find went and goes as well, for three hits.
    EXPECT_EQ(run.out, "3\n") << run.err;
}

TEST_F(ConcordCommand, BadInputIsOnePlainError) {
    // A missing file is a run error, status 1, with the file's name in the message; a blank search
    // word also gives 1.
    auto run = RunQm({"concord", "the", (dir_ / "missing.txt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("missing.txt"), std::string::npos);
    run = RunQm({"concord", "  ", Write("a.txt", "x")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no search word"), std::string::npos) << run.err;
    // No arguments, or an unknown format, are usage errors with status 2.
    EXPECT_EQ(RunQm({"concord"}).status, 2);
    EXPECT_EQ(RunQm({"concord", "--format", "xml", "a"}).status, 2);
}

TEST_F(ConcordCommand, SearchesTheSampleCorpusByDefault) {
    // With no files given, the default sample texts are searched, and they hold sea at least once.
    const auto run = RunQm({"concord", "--count", "sea"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_GT(std::stoi(run.out), 0);
}

// Hits are whole words; a hit inside the previous one is not another.
TEST_F(ConcordCommand, HitsAreWholeWordsFoundOnce) {
    const std::string a = Write("a.txt", "changing things in 2007 and 1999; a mirror");
    // changing is found whole at offset 0 with nothing to its left; things does not end in ing.
    EXPECT_EQ(Lines(RunQm({"concord", "--format", "tsv", "--context", "2", "*ing", a}).out)[1],
              a + "\t0\t1\t1\t1\t\tchanging\t t");
    // Only 2007 and 1999 are counted, two hits.
    EXPECT_EQ(RunQm({"concord", "--count", "*#", a}).out, "2\n");
    // mirror holds m and r more than once, yet counts as one hit.
    EXPECT_EQ(RunQm({"concord", "--count", "m*r", a}).out, "1\n");
}

// start counts code points; text that is not whole UTF-16 is written as
// U+FFFD, so strict readers take the output.
TEST_F(ConcordCommand, OffsetsInCodePointsAndOutputAlwaysUtf8) {
    const std::string a = Write("a.txt", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80 sea");
    // Each of the two four-byte characters counts as one code point, so sea starts at 3 rather
    // than 9 (bytes) or 5 (UTF-16 units).
    EXPECT_NE(RunQm({"concord", "--format", "json", "sea", a}).out.find("\"start\":3,"),
              std::string::npos);
    // UTF-16LE with a lone high surrogate before the hit.
    const std::string b = Write("b.txt", std::string("\xFF\xFE\x00\xD8 \x00s\x00"
                                                     "e\x00"
                                                     "a\x00",
                                                     12));
    const std::string out = RunQm({"concord", "--format", "json", "sea", b}).out;
    // The lone surrogate reaches the left context as U+FFFD, followed by the space.
    EXPECT_NE(out.find("\"left\":\"\xEF\xBF\xBD \""), std::string::npos) << out;
    EXPECT_EQ(out.find("\xED\xA0\x80"), std::string::npos);
    // A tab in a file name stays inside its TSV field.
    const std::string c = Write("c\td.txt", "sea");
    // The tab in the name c\td.txt is written as a space in the file column, so the row keeps its
    // eight fields.
    EXPECT_EQ(Lines(RunQm({"concord", "--format", "tsv", "sea", c}).out)[1],
              (dir_ / "c d.txt").string() + "\t0\t1\t1\t1\t\tsea\t");
}

TEST_F(ConcordCommand, ShortOptionsAreUsageErrorsAndTheLastValueWins) {
    const std::string a = Write("a.txt", "the cat and the dog");
    // A short option is a usage error, with status 2.
    EXPECT_EQ(RunQm({"concord", "-c", "the", a}).status, 2);
    // The later --limit 2 overrides the earlier 1.
    EXPECT_EQ(RunQm({"concord", "--count", "--limit", "1", "--limit", "2", "the", a}).out, "2\n");
    // After --, an argument starting with a dash is taken as the search word.
    EXPECT_EQ(RunQm({"concord", "--count", "--", "-the", a}).status, 0);
}

// Context words: anywhere in the file (context:=), within the horizons
// (--context-word), or to avoid (~); and search words to avoid.
TEST_F(ConcordCommand, ContextWordsAndWordsToAvoid) {
    const std::string a = Write("a.txt", "The cat sat. A dog sat on the mat. Books and a book.");
    // Runs --count over a.txt, and each run must succeed.
    const auto count = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"concord", "--count"});
        args.push_back(a);
        const auto run = RunQm(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    // context:= needs the word anywhere in the file: an absent word gives 0, and mat gives both
    // sats.
    EXPECT_EQ(count({"sat context:=nosuchword"}), "0\n");
    EXPECT_EQ(count({"sat context:=mat"}), "2\n");
    // The first sat is word 3, cat word 2 and the second sat word 6, so both sats are within five
    // words of cat.
    EXPECT_EQ(count({"--context-word", "cat", "sat"}), "2\n"); // five words either side
    // Horizons of 2,2 keep only the first sat, since cat is four words before the second.
    EXPECT_EQ(count({"--context-word", "cat", "--horizons", "2,2", "sat"}), "1\n");
    // 0,3 looks only to the right: mat is three words after the second sat, and nothing matches
    // after the first.
    EXPECT_EQ(count({"--context-word", "cat/mat", "--horizons", "0,3", "sat"}), "1\n");
    // ~cat drops a sat with cat within two words, leaving the second.
    EXPECT_EQ(count({"--context-word", "~cat", "--horizons", "2,2", "sat"}), "1\n");
    EXPECT_EQ(count({"--context-word", "dog", "--context-gap", "1", "sat"}), "1\n");
    EXPECT_EQ(count({"--context-word", "dog", "--context-gap", "3", "sat"}), "0\n");
    // book* matches Books and book, and ~books takes Books away, leaving one.
    EXPECT_EQ(count({"book*/~books"}), "1\n");
    // A search made only of a word to avoid has nothing to find, so status 1; a single horizon
    // value is a usage error.
    EXPECT_EQ(RunQm({"concord", "~book", a}).status, 1);
    EXPECT_EQ(RunQm({"concord", "--horizons", "5", "sat", a}).status, 2);
}

// Texts searched a few characters at a time give what searching each whole
// gives, wherever the pieces are cut: inside a surrogate pair, CR LF, a long
// hit or a multi-word hit, at sentence and paragraph ends, at a hit that is
// the first or last character.
TEST_F(ConcordCommand, PiecesOfAnySizeGiveTheWholeTextsHits) {
    // The text holds two four-byte characters, CR LF paragraph breaks and numbers. A
    // 5000-character word runs longer than the largest piece size, and the last word has no
    // newline after it.
    std::string text = "a start. \xF0\x9F\x98\x80\xF0\x9F\x98\x80 emoji in front of it\r\n\r\n"
                       "Paragraph two: in spite of all, 1999 and 2007th.\n\n";
    text += std::string(300, 'a') + " " + std::string(5000, 'b') + " in the middle of the end\n";
    for (int i = 0; i < 40; ++i)
        text += "The sea, in front of the sea. Was it the sea? Yes!\n\nin in of of ";
    text += "a";
    const std::string a = Write("a.txt", text);
    // The 16 bytes are given by length because they contain zeros.
    const std::string b = Write("b.txt", "\xFF\xFE" + std::string("a\0 \0s\0e\0a\0.\0\n\0a\0", 16));
    const std::vector<std::vector<std::string>> searches = {
        {"a"},
        {"in * of"},
        {"*#"},
        {"b*"},
        {"the sea/sea*"},
        {"of the"},
        {"*ing"},
        {"a**"},
        {"--context-word", "sea", "--horizons", "3,2", "the"},
        {"in * * of"},
        {"book*/~the sea"},
        {"--paragraph", "line", "sea"},
    };
    // Each search runs whole, then again with --test-piece-units inserted right after concord at
    // four sizes, and every run must print the same bytes. 1 cuts at every unit, and even 4096
    // falls inside the 5000-b word.
    for (const auto& search : searches) {
        std::vector<std::string> args = {"concord", "--format", "tsv", "--context", "12"};
        args.insert(args.end(), search.begin(), search.end());
        args.push_back(a);
        args.push_back(b);
        const auto whole = RunQm(args);
        ASSERT_EQ(whole.status, 0) << whole.err;
        for (const char* units : {"1", "7", "64", "4096"}) {
            auto pieces = args;
            pieces.insert(pieces.begin() + 1, {"--test-piece-units", units});
            EXPECT_EQ(RunQm(pieces).out, whole.out) << search.back() << " in pieces of " << units;
        }
    }
}

// The output is the same whatever the number of threads.
TEST_F(ConcordCommand, ThreadsDoNotChangeTheOutput) {
    // Each of the thousand files holds the twice and sea once, three hits. Every 50th body also
    // goes into the zip twice over, giving twenty entries of six hits.
    std::vector<qm7::platform::TZipNewEntry> entries;
    for (int i = 0; i < 1000; ++i) {
        const std::string body = "text " + std::to_string(i) + ": the sea" +
                                 std::string(size_t(i % 7), '!') + " and the land\n";
        Write("t" + std::to_string(1000 + i) + ".txt", body);
        if (i % 50 == 0)
            entries.push_back({"z" + std::to_string(i) + ".txt", body + body});
    }
    // The zip lies in the searched folder, so its entries are searched along with the files.
    qm7::platform::WriteZipFile(dir_ / "texts.zip", entries);
    const auto run = [&](const char* threads) {
        return RunQm(
            {"concord", "--format", "tsv", "--threads", threads, "the/sea", dir_.string()});
    };
    const auto one = run("1");
    ASSERT_EQ(one.status, 0) << one.err;
    // One header line, then 3 hits for each of the 1000 files and 6 for each of the 20 zip
    // entries.
    EXPECT_EQ(Lines(one.out).size(), 1u + 3000u + 20u * 6u);
    // 2 and 8 threads must print the same lines in the same order.
    EXPECT_EQ(run("2").out, one.out);
    EXPECT_EQ(run("8").out, one.out);
    // The limit also holds exactly with 8 threads.
    EXPECT_EQ(
        RunQm({"concord", "--count", "--threads", "8", "--limit", "33", "sea", dir_.string()}).out,
        "33\n");
}

} // namespace
