// The texts every command reads (PATHs, standard input, masks, names that are
// not UTF-8, encodings without a mark), through qm run as a program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qm_runner.h"

namespace {

namespace fs = std::filesystem;
using qm7::testing::RunQm;
using qm7::testing::TQmRun;

// U+FFFD in UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

// Each UTF-16 code unit becomes two bytes. The high byte comes first when big_endian is set,
// otherwise the low byte. No byte-order mark is added, so a caller that wants one puts it at the
// start of s. For example, u"A" (0x0041) gives the bytes 00 41 big-endian and 41 00 little-endian.
std::string Utf16(std::u16string_view s, bool big_endian) {
    std::string out;
    for (char16_t c : s) {
        const char high = char(c >> 8), low = char(c & 0xFF);
        out += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

// The first column of each line of qm files.
std::vector<std::string> Names(const std::string& out) {
    // Keeps everything before the first tab of each line. A line with no tab is kept whole,
    // because find gives npos and substr(0, npos) takes the rest.
    std::vector<std::string> names;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        names.push_back(line.substr(0, line.find('\t')));
    return names;
}

class Corpus : public qm7::testing::TFolderTest {
protected:
    // Joins a name to root_, the test folder, giving the full path string that qm prints. Expected
    // output can then be built from short names.
    std::string R(const std::string& name) const { return (root_ / name).string(); }
};

// Names in Latin-1 bytes, as an old archive or disk leaves them.
TEST_F(Corpus, NamesThatAreNotUtf8AreListedAndSearched) {
    Write("caf\xE9.txt", "the sea is near");
    Write("dossier\xE9/inside.txt", "a sea of words");
    Write("ok.txt", "dry land");
    const TQmRun files = RunQm({"files", root_.string()});
    EXPECT_EQ(files.status, 0) << files.err;
    // In both names the single non-UTF-8 byte comes out as U+FFFD. The expected order lists the
    // two top-level files before the file in the subfolder.
    EXPECT_EQ(Names(files.out),
              (std::vector<std::string>{R("caf" + kReplacement + ".txt"), R("ok.txt"),
                                        R("dossier" + kReplacement + "/inside.txt")}));

    const TQmRun count = RunQm({"concord", "--count", "sea", root_.string()});
    EXPECT_EQ(count.status, 0) << count.err;
    // Only the text in the Latin-1-named file and the one in the Latin-1-named folder hold sea;
    // ok.txt has none, so the count is 2.
    EXPECT_EQ(count.out, "2\n");
    const TQmRun tsv = RunQm({"concord", "--format", "tsv", "sea", root_.string()});
    EXPECT_NE(tsv.out.find(R("caf" + kReplacement + ".txt") + "\t"), std::string::npos) << tsv.out;

    // Named as a PATH, the file is opened by its bytes and shown the same way.
    const TQmRun text = RunQm({"files", "--text", R("caf\xE9.txt")});
    EXPECT_EQ(text.status, 0) << text.err;
    // The raw bytes were given on the command line, yet the name column still shows the
    // replacement character, as the folder listing did.
    EXPECT_EQ(text.out.substr(0, text.out.find('\t')), R("caf" + kReplacement + ".txt"));
    EXPECT_NE(text.out.find("\nthe sea is near"), std::string::npos) << text.out;
}

TEST_F(Corpus, BigEndianTextWithoutMark) {
    const std::u16string words = u"Der Bahnhof am See. Ein stiller Bahnhof, gr\u00FCn und alt.";
    Write("be.txt", Utf16(words, true));
    Write("le.txt", Utf16(words, false));
    const TQmRun files = RunQm({"files", "--text", R("be.txt")});
    EXPECT_EQ(files.status, 0) << files.err;
    const size_t first = files.out.find('\n');
    const std::string line = files.out.substr(0, first);
    // The last column of the header line is the encoding qm chose; with no mark in the file it
    // must still report UTF-16BE.
    EXPECT_EQ(line.substr(line.rfind('\t') + 1), "UTF-16BE");
    // The body is converted to UTF-8 and ends with a newline that the input did not have.
    EXPECT_EQ(files.out.substr(first + 1),
              "Der Bahnhof am See. Ein stiller Bahnhof, gr\xC3\xBCn und alt.\n");
    // Each of the two files holds Bahnhof twice, so counting over the folder gives 4. That needs
    // the unmarked little-endian copy to be read as text too.
    EXPECT_EQ(RunQm({"concord", "--count", "Bahnhof", root_.string()}).out, "4\n");
}

TEST_F(Corpus, StandardInputIsATextNamedStdin) {
    const std::string utf8 = "caf\xC3\xA9 by the sea\n";
    const TQmRun files = RunQm({"files", "--text", "-"}, utf8);
    EXPECT_EQ(files.status, 0) << files.err;
    // For standard input the header reads (stdin), then 17, which matches the bytes of utf8 (the
    // accented letter takes two), then -, then UTF-8.
    EXPECT_EQ(files.out, "(stdin)\t17\t-\tUTF-8\n" + utf8);

    const std::string marked = Utf16(u"\uFEFFthe sea, the sea", false);
    // The mark plus the 16 characters make 17 code units, so the second column is 34.
    EXPECT_EQ(RunQm({"files", "-"}, marked).out, "(stdin)\t34\t-\tUTF-16LE\n");

    // With files, in the order given.
    const std::string a = Write("a.txt", "no sea here");
    const TQmRun tsv = RunQm({"concord", "--format", "tsv", "sea", a, "-"}, marked);
    EXPECT_EQ(tsv.status, 0) << tsv.err;
    // Hits from a.txt must come before those from standard input, since the texts follow the order
    // of the PATHs.
    const size_t in_file = tsv.out.find(a + "\t"), in_stdin = tsv.out.find("(stdin)\t");
    EXPECT_NE(in_file, std::string::npos) << tsv.out;
    EXPECT_NE(in_stdin, std::string::npos) << tsv.out;
    EXPECT_LT(in_file, in_stdin);
    // a.txt holds sea once and standard input twice, so the count is 3.
    EXPECT_EQ(RunQm({"concord", "--count", "sea", a, "-"}, marked).out, "3\n");
}

TEST_F(Corpus, MasksThatChooseNothingAreReported) {
    Write("a.txt", "a sea");
    Write("b.htm", "a sea");
    Write("empty/.hidden.txt", "a sea");
    const TQmRun comma = RunQm({"files", "--mask", "*.txt,*.htm", root_.string()});
    // A comma is not a mask separator, so nothing matches: status 1, no output, and a hint to use
    // ";".
    EXPECT_EQ(comma.status, 1);
    EXPECT_EQ(comma.out, "");
    EXPECT_EQ(comma.err, "qm: no texts matched the mask *.txt,*.htm; separate masks with \";\".\n");

    const TQmRun concord = RunQm({"concord", "--count", "--mask", "*.rtf", "sea", root_.string()});
    EXPECT_EQ(concord.status, 1);
    EXPECT_EQ(concord.err, "qm: no texts matched the mask *.rtf.\n");

    const TQmRun excluded = RunQm({"files", "--exclude", "*.txt;*.htm", root_.string()});
    EXPECT_EQ(excluded.status, 1);
    EXPECT_EQ(excluded.err, "qm: no texts found (leaving out *.txt;*.htm).\n");
    // empty holds only a file whose name starts with a dot, which qm does not count as a text.
    const TQmRun empty = RunQm({"files", R("empty")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "qm: no texts found.\n");

    // A PATH that is missing is the one problem told.
    const TQmRun missing = RunQm({"files", R("missing")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "qm: Couldn't find file called " + R("missing") + "\n");
}

// With no PATH: the sample texts, not the lemma list or notes beside them
// (the folder qm was built with, as a newcomer runs it).
TEST_F(Corpus, NoPathReadsTheSampleTextsOnly) {
    const char* set = std::getenv("QM_SAMPLES_DIR");
    // QM_SAMPLES_DIR is cleared for this one run so qm falls back on its built-in folder. It is
    // then restored for later tests; if it was unset before, it stays unset.
    const std::string saved = set ? set : "";
    ::unsetenv("QM_SAMPLES_DIR");
    const TQmRun run = RunQm({"files"});
    if (set)
        ::setenv("QM_SAMPLES_DIR", saved.c_str(), 1);
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> names;
    for (const std::string& name : Names(run.out))
        names.insert(fs::path(name).filename().string());
    EXPECT_EQ(names, (std::set<std::string>{
                         "bahnhof_de_utf16be.txt", "bahr_ar_utf8.txt", "bees_utf8_signed.txt",
                         "harbour_notices.htm", "huerta_es_1252.txt", "letter1.txt", "letter2.txt",
                         "lighthouse_utf8.txt", "limani_el_utf8.txt", "market_fr_utf16le.txt",
                         "yam_he_utf8.txt", "zima_ru_1251.txt"}))
        << run.out;
}

} // namespace
