// qm keywords, run as a program. Expected scores from Python's math, as in
// the library's tests.
#include <gtest/gtest.h>

#include "tools/qm_runner.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Fixture for running qm keywords; Write and root_ come from the base fixture, and the path string
// that Write returns is passed straight to qm as an argument.
class KeywordsCommand : public qm7::testing::TFolderTest {
protected:
    // A text of n words: word k times, then filler.
    static std::string Words(const std::string& word, int k, int n) {
        // Puts word at the first k of n positions and "alpha" everywhere else, with a newline
        // after every twelfth word. For example, Words("zyx", 10, 1000) gives 10 zyx and 990 alpha
        // over 83 full lines.
        std::string text;
        for (int i = 0; i < n; ++i)
            text += (i < k ? word : std::string("alpha")) + (i % 12 == 11 ? "\n" : " ");
        return text;
    }

    // Puts the keywords subcommand in front. args is taken by value, so the insert leaves the
    // caller's vector alone.
    static qm7::testing::TQmRun Qm(std::vector<std::string> args) {
        args.insert(args.begin(), "keywords");
        return qm7::testing::RunQm(args);
    }
};

constexpr const char* kHeader =
    "word\tfreq\tpct\ttexts\tref_freq\tref_pct\tll\tp\tlog_ratio\tbic\tpct_diff\n";
// Worked row: pct 1 is 10 of 1000 words, ref_pct 0.2 is 20 of 10000, and log_ratio 2.321928 is
// log2(1 / 0.2).
constexpr const char* kZyxRow =
    "zyx\t10\t1\t1\t20\t0.2\t13.579463\t0.000228674\t2.321928\t4.273812\t399.99997\n";

TEST_F(KeywordsCommand, ScoresAStudyAgainstAReference) {
    const std::string study = Write("study.txt", Words("zyx", 10, 1000));
    // The reference spells the word "Zyx", yet the row counts its 20 under the study's spelling
    // "zyx", so counting folds case.
    const std::string ref = Write("ref.txt", Words("Zyx", 20, 10000));
    // --p 0.001 is loose enough to admit this word's p of 0.000229.
    auto run = Qm({"--ref", ref, "--format", "tsv", "--p", "0.001", study});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(kHeader) + kZyxRow);
    // p 0.000229 is above the default 0.0001.
    run = Qm({"--ref", ref, "--format", "tsv", study});
    EXPECT_EQ(run.out, kHeader);
    // The same reference as a saved word list.
    const std::string list = Write("ref.tsv", "# tokens 10000 types 2 texts 1\n"
                                              "word\tfreq\tpct\ttexts\n"
                                              "alpha\t9980\t99.8\t1\nzyx\t20\t0.2\t1\n");
    // The list's "# tokens 10000" line gives the total, and alpha 9980 plus zyx 20 match ref.txt,
    // so the row must come out byte for byte the same as with --ref.
    run = Qm({"--ref-list", list, "--format", "tsv", "--p", "0.001", study});
    EXPECT_EQ(run.out, std::string(kHeader) + kZyxRow) << run.err;
    // The JSON output is one object per line, and its keys are the TSV header's column names in
    // the same order.
    run = Qm({"--ref-list", list, "--format", "json", "--p", "0.001", study});
    EXPECT_EQ(run.out, "{\"word\":\"zyx\",\"freq\":10,\"pct\":1,\"texts\":1,\"ref_freq\":20,"
                       "\"ref_pct\":0.2,\"ll\":13.579463,\"p\":0.000228674,\"log_ratio\":2.321928,"
                       "\"bic\":4.273812,\"pct_diff\":399.99997}\n");
    // Without --format, the output is the text table: scores are rounded to two decimals, while p
    // keeps its full digits.
    run = Qm({"--ref-list", list, "--p", "0.001", study});
    EXPECT_NE(run.out.find("13.58  0.000228674   2.32  4.27  400.00"), std::string::npos)
        << run.out;
    // The text header: the suite's headings of the key-word list.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Key word  Freq.     %  Texts  RC. Freq.  RC. %  Log_L            P  Log_R   BIC  "
              "% diff");
}

// The list qm wordlist saves is a reference qm keywords reads, and both show
// a word as first met.
TEST_F(KeywordsCommand, ReadsTheListQmWordlistSaves) {
    const std::string study = Write("study.txt", Words("zyx", 10, 1000));
    const std::string ref = Write("ref.txt", Words("Zyx", 20, 10000));
    const auto saved = qm7::testing::RunQm({"wordlist", "--format", "tsv", ref});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // Checks that wordlist keeps the reference's capitalised spelling, with its count of 20.
    EXPECT_NE(saved.out.find("\nZyx\t20\t"), std::string::npos) << saved.out;
    const std::string list = Write("ref.tsv", saved.out);
    auto run = Qm({"--ref-list", list, "--format", "tsv", "--p", "0.001", study});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(kHeader) + kZyxRow);
    // Reading the saved list must give exactly what reading ref.txt directly gives.
    EXPECT_EQ(run.out, Qm({"--ref", ref, "--format", "tsv", "--p", "0.001", study}).out);
    // A key word is spelled as in the study texts, as qm wordlist spells it there.
    const std::string capital = Write("capital.txt", "Zyx " + Words("zyx", 9, 999));
    // capital.txt still has 1000 words, 10 of them zyx in either case, and the first one met is
    // written "Zyx".
    run = Qm({"--ref-list", list, "--format", "tsv", "--p", "0.001", capital});
    // The first data row starts right after the header, so its first four characters show the
    // spelling that was kept.
    EXPECT_EQ(run.out.substr(std::string(kHeader).size(), 4), "Zyx\t") << run.out;
    const auto words = qm7::testing::RunQm({"wordlist", "--format", "tsv", capital});
    EXPECT_NE(words.out.find("\nZyx\t10\t"), std::string::npos) << words.out;
    // With --negative, a word only the reference holds is spelled as the list spells it.
    run = Qm({"--ref-list", list, "--format", "tsv", "--negative", "--p", "1", "--min-freq", "1",
              Write("other.txt", Words("alpha", 0, 50))});
    // other.txt holds 50 alpha words only. --p 1 and --min-freq 1 let through a word with study
    // frequency 0.
    EXPECT_NE(run.out.find("\nZyx\t0\t"), std::string::npos) << run.out;
}

TEST_F(KeywordsCommand, NegativeKeyWordsLemmasAndStopWords) {
    // Study: go 30, goes 10, went 10, the 50 of 1000; reference: go 10, the
    // 100 and bee 60 of 1000.
    std::string study = Words("go", 30, 900) + Words("goes", 10, 10) + Words("went", 10, 10) +
                        Words("the", 50, 50) + Words("x", 0, 30);
    // Both corpora total 1000 words: 900+10+10+50+30 in the study and 10+100+60+830 in the
    // reference.
    std::string ref =
        Words("go", 10, 10) + Words("the", 100, 100) + Words("bee", 60, 60) + Words("x", 0, 830);
    const std::string s = Write("s.txt", study), r = Write("r.txt", ref);
    const std::string lemmas = Write("lemmas.txt", "go -> goes, went\n");
    const std::string stop = Write("stop.txt", "the\n");
    // --negative adds words that are rarer in the study than in the reference: bee (0 against 60)
    // and the (50 against 100).
    auto run = Qm({"--ref", r, "--format", "tsv", "--negative", "--p", "0.01", s});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\ngo\t30\t"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nbee\t0\t"), std::string::npos) << run.out;  // negative
    EXPECT_NE(run.out.find("\nthe\t50\t"), std::string::npos) << run.out; // negative too
    // The lemma list folds goes and went into go, giving 30+10+10 = 50. The stop list removes the.
    run = Qm({"--ref", r, "--format", "tsv", "--p", "0.01", "--lemmas", lemmas, "--stop", stop,
              "--sort", "alpha", s});
    ASSERT_EQ(run.status, 0) << run.err;
    // Giving a lemma list adds a trailing lemmas column that lists the variants folded into each
    // headword.
    EXPECT_NE(run.out.find("\tlemmas\n"), std::string::npos);
    EXPECT_NE(run.out.find("\ngo\t50\t"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\tgoes, went\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\nthe\t"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\nbee\t"), std::string::npos) << run.out; // not without --negative
}

TEST_F(KeywordsCommand, BadInputIsOnePlainError) {
    const std::string study = Write("study.txt", Words("zyx", 10, 100));
    // The header and a row are present, but there is no "# tokens" line to give the total.
    const std::string no_total = Write("list.tsv", "word\tfreq\nzyx\t3\n");
    struct TCase {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Failing input gives status 1 and a usage error gives 2. For the missing file, only the "qm:
    // " prefix is checked.
    const TCase cases[] = {
        {{study}, 1, "qm: qm keywords needs a reference corpus"},
        {{"--ref-list", no_total, study}, 1, "line 1: the list has no total"},
        {{"--ref-list", (root_ / "missing.tsv").string(), study}, 1, "qm: "},
        {{"--ref", study, "--sort", "size", study}, 2, "qm: The option --sort takes"},
        {{"--ref", study, "--p", "x", study}, 2, "qm: The option --p takes a number"},
        {{"--ref", study, "--ref-list", no_total, study}, 2, "qm: Give either"},
    };
    for (const TCase& c : cases) {
        const auto run = Qm(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Each failure must write exactly one line to standard error and nothing to standard
        // output.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(KeywordsCommand, RunsOnTheSampleCorpus) {
    const auto run =
        Qm({"--ref", std::string(QM_SAMPLES_DIR) + "/texts/lighthouse_utf8.txt", "--p", "0.05"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 8), "Key word");
    // More than one newline means at least one key word follows the header line at --p 0.05.
    EXPECT_GT(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

} // namespace
