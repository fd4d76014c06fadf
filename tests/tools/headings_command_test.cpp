// qm headings, and the suite's headings over the text tables of the list
// commands, through qm run as a program.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qm_runner.h"

namespace {

namespace fs = std::filesystem;
using qm7::testing::RunQm;
using qm7::testing::TQmRun;
using TLines = std::vector<std::string>;

// Splits captured output into lines. getline drops each '\n', and a final newline adds no empty
// last element, so "a\nb\n" gives two lines.
TLines Lines(const std::string& out) {
    TLines lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The table holds a heading line and then one line per list type, so row N sits at lines[N + 1].
// The expected 44 lines cover rows 0 to 42, which is why "43" counts as unknown further down.
TEST(HeadingsCommand, EveryListType) {
    const TQmRun run = RunQm({"headings"});
    EXPECT_EQ(run.status, 0) << run.err;
    const TLines lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 44u);
    // Only the first 19 characters are compared, so the row number and name column are pinned down
    // to their padding while the wider columns to the right may change width.
    EXPECT_EQ(lines[1].substr(0, 19), "  0  lt_word_list  ");
    EXPECT_TRUE(lines[1].ends_with(" 9  QMBH_WORD_LIST")) << lines[1];
    EXPECT_TRUE(lines[20].ends_with("78  QMBH_STATISTICS_LIST")) << lines[20];
    // lt_clump_list has one column and no table; the text form shows that empty table as "-",
    // while the JSON below gives it as an empty string.
    EXPECT_TRUE(lines[17].ends_with(" 1  -")) << lines[17]; // lt_clump_list
    const TQmRun tsv = RunQm({"headings", "--format", "tsv"});
    // The TSV form keeps the same row order as the text form, so row 10 is lines[11], straight
    // after the key line.
    EXPECT_EQ(Lines(tsv.out)[0], "row\tname\ttitle\tcolumns\ttable");
    EXPECT_EQ(Lines(tsv.out)[11], "10\tlt_concordance_list\tConcordance list\t16\t"
                                  "QMBH_CONCORDANCE_LIST");
    const TQmRun json = RunQm({"headings", "--format", "json"});
    EXPECT_EQ(Lines(json.out)[6], " {\"row\":6,\"name\":\"lt_KWs_as_word_list\",\"title\":"
                                  "\"KeyWords as WordList\",\"columns\":9,\"table\":\"\"},");
}

// One list type gives a summary line, a column-heading line and then one line per column. Column 0
// is at lines[3], so the 16 columns reach lines[18], for 19 lines in all. Each heading number is
// 1100 plus the column index.
TEST(HeadingsCommand, TheColumnsOfOneListType) {
    const TQmRun run = RunQm({"headings", "concordance"});
    EXPECT_EQ(run.status, 0) << run.err;
    const TLines lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 19u) << run.out;
    EXPECT_EQ(lines[0], "lt_concordance_list (Concordance list): 16 standard columns in "
                        "QMBH_CONCORDANCE_LIST, heading numbers 1100 to 1115");
    EXPECT_EQ(lines[2], "col  number  heading      hint                     width  help  "
                        "settings                   qm");
    EXPECT_EQ(lines[4], "  1    1101  Concordance  click to sort              480  2040  "
                        "case change, conc_aligned  concord left, concord hit, concord right");
    EXPECT_EQ(lines[7], "  4    1104  Word #       word number in the text     48  2040  "
                        "numerical                  concord word");
    EXPECT_EQ(lines[18], " 15    1115  %            % position in its text      48  2040  "
                         "numerical, percent");
    // The same list type by its row, its full name, in capitals.
    for (const char* name : {"10", "lt_concordance_list", "concordance_list", "CONCORDANCE"})
        EXPECT_EQ(RunQm({"headings", name}).out, run.out) << name;

    const TQmRun tsv = RunQm({"headings", "--format", "tsv", "word"});
    EXPECT_EQ(Lines(tsv.out)[0], "column\tnumber\theading\thint\twidth\thelp\tsettings\tqm");
    // A column with no hint and no qm names still has its empty cells, so each TSV line keeps
    // eight fields.
    EXPECT_EQ(Lines(tsv.out)[1], "0\t100\tN\t\t48\t0\tnumerical\t");
    EXPECT_EQ(Lines(tsv.out)[4], "3\t103\t%\t% of running words\t48\t4560\t"
                                 "numerical, percent, 2 decimals, minimum 0.01\twordlist pct");
    const TQmRun plot = RunQm({"headings", "--format", "json", "KW_plot"});
    EXPECT_NE(plot.out.find("{\"column\":6,\"number\":1206,\"heading\":\"Plot\",\"hint\":\"plot of "
                            "distribution in the text\",\"width\":480,\"help\":2390,\"settings\":"
                            "[\"case change\",\"plotting_aligned\",\"upper_case_output\"],\"qm\":"
                            "[]}"),
              std::string::npos)
        << plot.out;
    // Even a type with no table keeps the "headings" key as an empty array, and the whole answer
    // is one line.
    EXPECT_EQ(RunQm({"headings", "--format", "json", "clump"}).out,
              "{\"row\":16,\"name\":\"lt_clump_list\",\"title\":\"Clump List\",\"columns\":1,"
              "\"table\":\"\",\"headings\":[]}\n");
    // The text form for a type with no table of its own stops after the summary and prints no
    // column rows.
    EXPECT_EQ(RunQm({"headings", "lt_clumps_as_word_list"}).out,
              "lt_clumps_as_word_list (Clumps as WordList): 9 standard columns, no table of its "
              "own\n");
}

// Each bad name gives status 1, nothing on stdout and the same one-line message. This covers one
// past the last row, the empty string, a bare prefix and a number too large for an int.
TEST(HeadingsCommand, UnknownListTypeIsOnePlainError) {
    for (const char* name : {"43", "nope", "", "lt_", "99999999999"}) {
        const TQmRun run = RunQm({"headings", name});
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.err, std::string("qm: There is no list type called \"") + name +
                               "\"; qm headings lists them.\n");
        EXPECT_EQ(run.out, "");
    }
    // "--" passes "-1" as a name rather than an option, so a negative row is refused as an unknown
    // name (status 1), not as a usage error.
    EXPECT_EQ(RunQm({"headings", "--", "-1"}).status, 1);
    // Usage errors, such as two names or an unknown format, give status 2, unlike an unknown name.
    EXPECT_EQ(RunQm({"headings", "word", "concordance"}).status, 2);
    EXPECT_EQ(RunQm({"headings", "--format", "xml"}).status, 2);
}

// The folder name carries the process id, so concurrent runs of the suite do not share files. In
// the text tables of chunks and ngrams, lines[2] is the heading row taken from the suite's
// headings.
TEST(HeadingsCommand, ListTablesShowTheSuitesHeadings) {
    const fs::path dir =
        fs::temp_directory_path() / ("qm_headings_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string a = (dir / "a.txt").string();
    std::ofstream(a) << "The tide is high today. The tide is high today.\n";
    EXPECT_EQ(Lines(RunQm({"chunks", "--min-length", "3", a}).out)[2],
              "sentences                Freq.  Texts");
    EXPECT_EQ(Lines(RunQm({"ngrams", "2", a}).out)[2], "Cluster     Freq.  Texts");
    // What programs read keeps the keys.
    EXPECT_EQ(Lines(RunQm({"ngrams", "--format", "tsv", "2", a}).out)[1], "ngram\tfreq\ttexts");
    fs::remove_all(dir);
}

} // namespace
