// qm lemma, run as a program.
#include <gtest/gtest.h>

#include "lemmatiser/list_files.h"
#include "tools/qm_runner.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Lists are read from the lemmatiser's data folder, which sits next to the folder named by
// QM_TEST_DATA_DIR.
const std::filesystem::path kData =
    std::filesystem::path(QM_TEST_DATA_DIR).parent_path() / "lemmatiser" / "data";

struct TRun {
    // Stays at -1 unless a run fills it in.
    int status = -1;
    std::string output; // standard output, then standard error
};

// Each test gets a temporary folder named by process id and test name, so parallel processes and
// tests never share files. TearDown deletes it.
class LemmaCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_lemma_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = folder_ / name;
        // Binary mode writes the bytes exactly as given, with no newline translation, because the
        // encoding tests depend on the exact bytes.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // qm lemma with the arguments; its standard output, then its errors.
    TRun Qm(const std::vector<std::string>& args, const std::string& input = "") {
        std::vector<std::string> all{"lemma"};
        all.insert(all.end(), args.begin(), args.end());
        const auto run = qm7::testing::RunQm(all, input);
        // Standard output comes first, so warnings on standard error show up after the lookups in
        // the combined text.
        return {run.status, run.out + run.err};
    }

    std::filesystem::path folder_;
};

TEST_F(LemmaCommand, LooksWordsUpInEveryEncoding) {
    for (const char* file : {"lemmas_ansi.txt", "lemmas_utf16le.txt", "lemmas_utf16be.txt"}) {
        SCOPED_TRACE(file);
        // The three encodings must answer alike. Lookup ignores case ("went" finds GO), and an
        // unknown word such as COME maps to itself.
        const TRun run = Qm({(kData / file).string(), "WENT", "CAFÉS", "went", "COME"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, "WENT\tGO\nCAFÉS\tCAFÉ\nwent\tGO\nCOME\tCOME\n");
    }
}

TEST_F(LemmaCommand, ReadsWordsFromStandardInput) {
    // The \r before the newline is dropped, the empty line gives no output, and the unknown X is
    // echoed.
    const TRun run = Qm({(kData / "lemmas_ansi.txt").string()}, "IS\r\nGONE\n\nX\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "IS\tBE\nGONE\tGO\nX\tX\n");
}

TEST_F(LemmaCommand, HeadwordsVariantsAndDisplayLines) {
    const std::string list = (kData / "lemmas_utf16be.txt").string();
    EXPECT_EQ(Qm({"--headwords", list}).output, "BE\nCAFÉ\nGO\n");
    // --variants finds a headword given in lower case. --show 2 prints the first two variant
    // entries as "VARIANT (HEADWORD)".
    EXPECT_EQ(Qm({"--variants", "go", list}).output, "GOES\nGOING\nWENT\nGONE\n");
    EXPECT_EQ(Qm({"--show", "2", list}).output, "AM (BE)\nARE (BE)\n");
    const TRun unknown = Qm({"--variants", "NOPE", list});
    // An unknown headword makes --variants exit with 1.
    EXPECT_EQ(unknown.status, 1);
}

TEST_F(LemmaCommand, CaseIsIgnoredUnlessAsked) {
    const std::string sample = (std::filesystem::path(QM_SAMPLES_DIR) / "lemmas_en.txt").string();
    EXPECT_EQ(Qm({sample, "Keeping", "Went"}).output, "Keeping\tkeep\nWent\tgo\n");
    // With --case, "Keeping" no longer matches, so it comes back unchanged, while the lower-case
    // "went" still finds go.
    EXPECT_EQ(Qm({"--case", sample, "Keeping", "went"}).output, "Keeping\tKeeping\nwent\tgo\n");
    // 8-bit lists: the headword as the list writes it, in any code page.
    const auto mixed = Write("mixed.txt", "Go -> went, Goes\n");
    // The headword comes out as the list writes it ("Go"), whatever the case of the query.
    EXPECT_EQ(Qm({mixed.string(), "WENT", "goes"}).output, "WENT\tGo\ngoes\tGo\n");
    EXPECT_EQ(Qm({"--case", mixed.string(), "WENT", "Goes"}).output, "WENT\tWENT\nGoes\tGo\n");
    const auto cyrillic = Write("cyrillic.txt", "\xC8\xE4\xF2\xE8 -> \xF8\xE5\xEB\n");
    // The list's bytes are read through code page 1251, so a UTF-8 query can match a variant and
    // the headword is printed in UTF-8.
    EXPECT_EQ(Qm({"--codepage", "1251", cyrillic.string(), "ШЕЛ"}).output, "ШЕЛ\tИдти\n");
    // Listing shows the list as written.
    EXPECT_EQ(Qm({"--show", "3", mixed.string()}).output, "Goes (Go)\nwent (Go)\n");
}

TEST_F(LemmaCommand, Utf8Lists) {
    // The list must read the same with and without the signature in front.
    for (const std::string mark : {"\xEF\xBB\xBF", ""}) {
        SCOPED_TRACE(mark.empty() ? "without signature" : "with signature");
        const auto list = Write("utf8.txt", mark + "café -> cafés\nσοφός -> ΣΟΦΟΎ\n");
        // The lower-case Greek query matches a variant written in upper case, so case folding goes
        // beyond Latin letters.
        const TRun run = Qm({list.string(), "cafés", "CAFÉS", "σοφού"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, "cafés\tcafé\nCAFÉS\tcafé\nσοφού\tσοφός\n");
    }
}

TEST_F(LemmaCommand, OtherKindsOfList) {
    const std::string stop = (kData / "stop_utf16le.txt").string();
    // A stop list answers yes or no, and it ignores case unless --case is given.
    EXPECT_EQ(Qm({"--kind", "stop", stop, "THE", "the"}).output, "THE\tyes\nthe\tyes\n");
    EXPECT_EQ(Qm({"--kind", "stop", "--case", stop, "the"}).output, "the\tno\n");
    // --show 9 asks for more entries than the list holds, so all three are printed.
    EXPECT_EQ(Qm({"--kind", "match", "--show", "9", (kData / "match_ansi.txt").string()}).output,
              "London\nNY\nNew York\n");
    // The joined --kind=relation spelling is accepted as well.
    EXPECT_EQ(Qm({"--kind=relation", (kData / "relation_ansi.txt").string(), "LOVE"}).output,
              "LOVE\tyes\n");
}

TEST_F(LemmaCommand, SaysWhyAListCannotBeLoaded) {
    const auto fifo = qm7::lemmatiser::testing::MakeFifo(folder_);
    const auto unreadable = qm7::lemmatiser::testing::UnreadableFile(folder_);
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {(folder_ / "missing.txt").string(), "there is no such file"},
        {folder_.string(), "it is a folder"},
        {"/dev/zero", "it is not a regular file"},
        {fifo.string(), "it is not a regular file"},
        {unreadable.string(), "it cannot be read"},
        {Write("orphans.txt", "run - runs\n").string(), "it holds no valid entry"},
        {Write("one_byte.txt", "x").string(), "it holds no valid entry"},
    };
    for (const auto& c : cases) {
        // UnreadableFile can give an empty path, for example where every file can be read.
        if (c.path.empty())
            continue; // no unreadable file to be had here
        SCOPED_TRACE(c.path);
        const TRun run = Qm({c.path, "x"});
        EXPECT_EQ(run.status, 1);
        const std::string error =
            "qm: Cannot load " + c.path + " as a lemma list: " + c.why + ".\n";
        // The compare starts at the error, so anything printed before it is ignored.
        EXPECT_EQ(run.output.substr(run.output.find("qm: Cannot")), error);
    }
    const TRun stop = Qm({"--kind", "stop", "/dev/zero", "x"});
    // The message names the kind of list being loaded.
    EXPECT_EQ(stop.output, "qm: Cannot load /dev/zero as a stop list: it is not a regular file.\n");
}

TEST_F(LemmaCommand, WarnsOfLinesItCannotUse) {
    const auto list = Write("lemmas.txt", "run - runs\nGO -> GOES\n-> orphan\nWENT\nBE -> IS\n");
    const TRun run = Qm({list.string(), "goes", "is"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "goes\tGO\nis\tBE\nqm: " + list.string() +
                              ": skipped lines 1, 3 and 4: no valid headword -> variant pair.\n");
    // A headword paired with itself is not a valid pair, and it is reported even though the last
    // line has no final newline.
    EXPECT_EQ(Qm({Write("one.txt", "GO -> GO\nGO -> GOES").string(), "x"}).output,
              "x\tx\nqm: " + (folder_ / "one.txt").string() +
                  ": skipped line 1: no valid headword -> variant pair.\n");
    std::string many = "; twelve lines without a headword\n";
    for (int i = 0; i < 12; ++i)
        many += "orphan" + std::to_string(i) + "\n";
    const auto orphans = Write("many.txt", many + "A -> B\n");
    EXPECT_EQ(Qm({orphans.string(), "b"}).output,
              "b\tA\nqm: " + orphans.string() +
                  ": skipped 12 lines (2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 2 more): no valid "
                  "headword -> variant pair.\n");
}

TEST_F(LemmaCommand, ErrorsAndUsage) {
    // An empty match list fails with status 1. The other runs are usage errors that exit with 2
    // before any list is read.
    EXPECT_EQ(Qm({"--kind", "match", (kData / "empty_utf16le.txt").string()}).status, 1);
    EXPECT_EQ(Qm({}).status, 2);
    EXPECT_EQ(Qm({"--kind", "other", "x.txt"}).status, 2);
    EXPECT_EQ(Qm({"--headwords", "--show", "3", "x.txt"}).status, 2);
    EXPECT_EQ(Qm({"--kind", "stop", "--headwords", "x.txt"}).status, 2);
    EXPECT_EQ(Qm({"--codepage", "65001", "x.txt"}).status, 2);
}

TEST_F(LemmaCommand, LopsidedListShowsWhatTheWalkCollected) {
    // After A1 come 3000 words in descending order, w12999 down to w10000.
    std::string text = "A1\n";
    for (int i = 2999; i >= 0; --i)
        text += "w" + std::to_string(10000 + i) + "\n";
    const TRun run = Qm({"--kind", "match", "--show", "5", Write("lopsided.txt", text).string()});
    EXPECT_EQ(run.status, 1);
    // The output must still hold what was collected before the failure, together with the error
    // text.
    EXPECT_NE(run.output.find("A1\n"), std::string::npos);
    EXPECT_NE(run.output.find("lopsided data: stack overflow in Tree"), std::string::npos);
}

} // namespace
