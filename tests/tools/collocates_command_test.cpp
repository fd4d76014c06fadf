// qm collocates, run as a program. Expected scores from Python's math.
#include <gtest/gtest.h>

#include "tools/qm_runner.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs qm collocates as a program against a small text. The folder is named by process id and test
// name, so no two tests share files.
class CollocatesCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_collocates_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // Words 1 The, 2 cat, ... 11 cat., then a paragraph: 12 A, 13 cat,
        // 14 ran.
        text_ = Write("cats.txt", "The cat sat on the mat. The dog saw the cat.\n\nA cat ran.\n");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Prepends the command name, so the tests pass only options and operands.
    static qm7::testing::TQmRun Qm(std::vector<std::string> args) {
        args.insert(args.begin(), "collocates");
        return qm7::testing::RunQm(args);
    }

    // The TSV row of a collocate, or "".
    static std::string Row(const std::string& out, const std::string& word) {
        std::istringstream lines(out);
        std::string line;
        // Matches the word and a tab at the start of a line, so "the" never matches a row for a
        // longer word.
        while (std::getline(lines, line))
            if (line.rfind(word + "\t", 0) == 0)
                return line;
        return "";
    }

    std::string text_;
    std::filesystem::path folder_;
};

TEST_F(CollocatesCommand, CountsAndScoresWithinTheSpan) {
    // f1 3 hits, N 14 words, S 8.
    auto run = Qm({"--span", "6,2", "--format", "tsv", "--min-freq", "1", "cat", text_});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "collocate\tf2\tj\tleft\tright\tmi\tmi3\tt\tz\tdice\tll\tlog_ratio");
    // the: f2 4, j 6; mi = log2((6/14) / ((3/14)(4/14))) = log2(7);
    // dice 2*6/7; log ratio log2 of the 32-bit rates 3/14 and 4/14.
    const std::string the = Row(run.out, "the");
    // The row's prefix up to the mi column: f2 4 and j 6, all six on the left and none on the
    // right of the three hits.
    EXPECT_EQ(the.substr(0, the.find("\t2.807")), "the\t4\t6\t6\t0") << the;
    EXPECT_NE(the.find("\t1.7142857\t"), std::string::npos) << the;
    EXPECT_EQ(the.substr(the.rfind('\t')), "\t-0.41503754") << the;
    // The cat hits at 11 and 13 see each other. Hit 11 has 13 among its two words to the right and
    // hit 13 has 11 among its six to the left, so j is 2, with 1 left and 1 right.
    EXPECT_EQ(Row(run.out, "cat").substr(0, 11), "cat\t3\t2\t1\t1");

    run = Qm({"--span", "6,2", "--format", "tsv", "--min-freq", "1", "--stop-at", "sentence", "cat",
              text_});
    // With sentences as the limit, hit 11 sees the two the's of its own sentence and hit 2 sees
    // only word 1, so j is 3. The cats now sit in different sentences, so cat drops out.
    EXPECT_EQ(Row(run.out, "the").substr(0, 11), "the\t4\t3\t3\t0");
    EXPECT_EQ(Row(run.out, "cat"), "");
    run = Qm({"--span", "6,2", "--format", "tsv", "--min-freq", "1", "--stop-at", "paragraph",
              "cat", text_});
    // With paragraphs as the limit, hit 11 reaches back to word 5 and sees three the's, while hit
    // 13 opens paragraph two with only A on its left, so j is 4.
    EXPECT_EQ(Row(run.out, "the").substr(0, 11), "the\t4\t4\t4\t0");
    // The default minimum of 2 in the spans.
    run = Qm({"--span", "6,2", "--format", "tsv", "cat", text_});
    // The minimum applies to j: sat falls in a span once, while saw falls in the spans of both hit
    // 11 and hit 13.
    EXPECT_EQ(Row(run.out, "sat"), "");
    EXPECT_NE(Row(run.out, "saw"), "");
}

TEST_F(CollocatesCommand, ThresholdsSortAndFormats) {
    auto run = Qm({"--span", "6,2", "--format", "tsv", "--min-freq", "1", "--sort", "alpha",
                   "--min", "dice=0.6", "cat", text_});
    ASSERT_EQ(run.status, 0) << run.err;
    // dice 2j/(3 + f2) of at least 0.6: the (12/7), cat (4/6), a, dog, saw (4/4).
    std::istringstream lines(run.out);
    std::string line, words;
    // Skips the header row.
    std::getline(lines, line);
    while (std::getline(lines, line))
        words += line.substr(0, line.find('\t')) + " ";
    // Collocates come out lower-cased, so A from the text appears as a, and alpha sorting orders
    // them.
    EXPECT_EQ(words, "a cat dog saw the ");
    run = Qm({"--span", "6,2", "--format", "tsv", "--min-freq", "1", "--min", "dice=0.5", "--min",
              "ll=100", "--all", "cat", text_});
    // Every --min must hold at once. With ll at least 100 as well no row passes, and only the
    // header is left.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    run = Qm({"--span", "6,2", "--min-freq", "1", "--limit", "2", "--format", "json", "--sort",
              "freq", "cat", text_});
    // JSON output has one object per line and no header, so a limit of 2 gives two lines, the most
    // frequent collocate first.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
    EXPECT_EQ(run.out.substr(0, 28), "{\"collocate\":\"the\",\"f2\":4,\"j");
    run = Qm({"--span", "6,2", "--min-freq", "1", "--limit", "1", "cat", text_});
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Word  Freq.  Total  Total Left  Total Right    MI   MI3     T      Z  Dice  Log_L  "
              "Log_R");
}

TEST_F(CollocatesCommand, SameCountsInAnyPiecesAndThreads) {
    // With no text file given the command searches its default texts, which give well over 20
    // collocates of the.
    const auto whole = Qm({"--format", "tsv", "--min-freq", "1", "the"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_GT(std::count(whole.out.begin(), whole.out.end(), '\n'), 20);
    // Cutting the texts into pieces of 7, 64 or 1000 units, on one or three threads, must not
    // change a byte of the output.
    for (const char* units : {"7", "64", "1000"})
        for (const char* threads : {"1", "3"}) {
            const auto run = Qm({"--format", "tsv", "--min-freq", "1", "--test-piece-units", units,
                                 "--threads", threads, "the"});
            EXPECT_EQ(run.out, whole.out) << units << " " << threads;
        }
}

TEST_F(CollocatesCommand, BadInputIsOnePlainError) {
    struct TCase {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const TCase cases[] = {
        {{"--sort", "size", "cat", text_}, 1, "qm: There is no score called \"size\""},
        {{"--min", "dice", "cat", text_}, 1, "qm: The option --min takes"},
        {{"--min", "pmi=3", "cat", text_}, 1, "qm: There is no score called \"pmi\""},
        {{"--span", "0,0", "cat", text_}, 2, "qm: The option --span takes"},
        {{"--stop-at", "page", "cat", text_}, 2, "qm: The option --stop-at takes"},
        {{}, 2, "qm: qm collocates needs a search word"},
        {{"~cat", text_}, 1, "holds no search word"},
    };
    for (const TCase& c : cases) {
        const auto run = Qm(c.args);
        // Usage errors exit with 2, while unknown score names and searches with no word to find
        // exit with 1. Either way stderr holds a single line.
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

} // namespace
