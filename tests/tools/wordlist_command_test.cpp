// qm wordlist, qm ngrams and qm chunks, and the reading of documents and
// markup by every command, through qm run as a program.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/zipfile.h"
#include "qm_runner.h"

namespace {

namespace fs = std::filesystem;
using qm7::testing::RunQm;
using qm7::testing::TQmRun;

// Splits captured output at each newline; the last line needs no newline after it. An empty output
// gives no lines at all. A carriage return stays at the end of its line, so expected lines below
// never hold one.
std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

using TLines = std::vector<std::string>;

// Adds a word-processor document builder to the per-test folder fixture, so tests can compare one
// text across formats.
class WordLists : public qm7::testing::TFolderTest {
protected:
    // A .docx whose paragraphs are the given runs' texts (XML as given).
    std::string Docx(const std::string& name, const std::vector<std::string>& paragraphs) {
        // Each paragraph goes into one run of its own. The text is pasted into the XML as it
        // stands, so callers must escape an ampersand as &amp; themselves.
        std::string body;
        for (const std::string& p : paragraphs)
            body += "<w:p><w:pPr/><w:r><w:t xml:space=\"preserve\">" + p + "</w:t></w:r></w:p>";
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
                                "xmlns:w=\"w\"><w:body>" +
                                body + "</w:body></w:document>";
        const fs::path p = root_ / name;
        fs::create_directories(p.parent_path());
        // The package has just two parts, a content-types stub and the document part. The readers
        // must accept a document with no styles, settings or relationships.
        qm7::platform::WriteZipFile(
            p, {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", xml}});
        return p.string();
    }
};

// Traced: a gives The, sea, the, sea, A, ship (6 tokens) and b gives the, Ship (2), so 8 tokens.
// Folded, these make 4 types. "the" occurs 3 times, 3/8 = 37.5%, in both texts. Each word shows
// the first spelling met ("The", "ship"). Ties on freq come out in alphabetical order (sea before
// ship).
TEST_F(WordLists, TsvAndJsonLayouts) {
    const std::string a = Write("a.txt", "The sea, the sea! A ship.");
    const std::string b = Write("b.txt", "the Ship");
    const TQmRun tsv = RunQm({"wordlist", "--format", "tsv", a, b});
    EXPECT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(Lines(tsv.out),
              (TLines{"# tokens 8 types 4 texts 2", "word\tfreq\tpct\ttexts", "The\t3\t37.5\t2",
                      "sea\t2\t25\t1", "ship\t2\t25\t2", "A\t1\t12.5\t1"}));
    // --limit 1 cuts only the rows; the totals still count all 4 types. The pct is 2/6 printed at
    // full double precision.
    const TQmRun json = RunQm({"wordlist", "--format", "json", "--limit", "1", a});
    EXPECT_EQ(json.out, "{\"tokens\": 6, \"types\": 4, \"texts\": 1, \"words\": [\n"
                        "  {\"word\": \"The\", \"freq\": 2, \"pct\": 33.333333333333336, "
                        "\"texts\": 1}\n]}\n");
    // --min-freq 2 leaves sea and The (A and ship occur once in a). The alphabetical sort ignores
    // case, so sea (s) comes before The (t).
    const TQmRun text = RunQm({"wordlist", "--min-freq", "2", "--sort", "alpha", a});
    // The text table under the word list's headings.
    EXPECT_EQ(Lines(text.out),
              (TLines{"tokens 6  types 4  texts 1", "", "Word  Freq.      %  Texts",
                      "sea       2  33.33      1", "The       2  33.33      1"}));
}

// One text as plain text, HTML and a word-processor document gives one list.
TEST_F(WordLists, TxtHtmAndDocxOfOneTextAgree) {
    // The plain text uses CRLF line ends and UTF-8 bytes for é. The HTML uses entities and puts a
    // <b> tag inside the word. The .docx escapes the ampersand in its XML. All three must give
    // byte-identical TSV.
    const std::string txt =
        Write("t/notes.txt", "Tom & Jerry met at the caf\xC3\xA9.\r\nThe end, the END.\r\n");
    const std::string htm =
        Write("h/notes.htm",
              "<html><head><title></title></head><body><p class=\"a\">Tom &amp; Jerry met at the "
              "<b>caf&eacute;</b>.</p>\n<p>The end, the END.</p></body></html>");
    const std::string docx =
        Docx("d/notes.docx", {"Tom &amp; Jerry met at the caf\xC3\xA9.", "The end, the END."});
    const TQmRun a = RunQm({"wordlist", "--format", "tsv", txt});
    const TQmRun b = RunQm({"wordlist", "--format", "tsv", htm});
    const TQmRun c = RunQm({"wordlist", "--format", "tsv", docx});
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(c.status, 0) << c.err;
    // é must be decoded into a single word, "café", counted once.
    EXPECT_NE(a.out.find("caf\xC3\xA9\t1\t"), std::string::npos) << a.out;
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(c.out, a.out);
    // Kept markup counts the tags' words.
    const TQmRun kept = RunQm({"wordlist", "--format", "tsv", "--markup", "keep", htm});
    EXPECT_NE(kept.out.find("\nclass\t"), std::string::npos);
    // Concordances read documents the same way.
    const TQmRun concord = RunQm({"concord", "--count", "Jerry", htm, docx, txt});
    EXPECT_EQ(concord.out, "3\n") << concord.err;
}

// A document saved by LibreOffice Writer from the sample text (its styles,
// settings and properties parts beside the document part).
TEST_F(WordLists, AWriterDocumentReadsAsItsText) {
    // The data folder is found beside QM_TEST_DATA_DIR, under tools/data.
    const fs::path data = fs::path(QM_TEST_DATA_DIR).parent_path() / "tools" / "data";
    const std::string txt = std::string(QM_SAMPLES_DIR) + "/texts/lighthouse_utf8.txt";
    const TQmRun a = RunQm({"wordlist", "--format", "tsv", txt});
    const TQmRun b =
        RunQm({"wordlist", "--format", "tsv", (data / "lighthouse_libreoffice.docx").string()});
    EXPECT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(Lines(b.out).front(), "# tokens 211 types 137 texts 1");
}

TEST_F(WordLists, StopAndLemmaLists) {
    const std::string text = Write("a.txt", "I go, she goes, they went; the dog goes.");
    const std::string stop = Write("stop.txt", "the\r\nI\r\n");
    const std::string lemmas = Write("lemmas.txt", "GO -> GOES, WENT\r\n");
    const TQmRun run =
        RunQm({"wordlist", "--format", "tsv", "--stop", stop, "--lemmas", lemmas, text});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        Lines(run.out),
        (TLines{"# tokens 9 types 4 texts 1", "word\tfreq\tpct\ttexts\tlemmas",
                "go\t4\t44.44444444444444\t1\tgoes 2, went 1", "dog\t1\t11.11111111111111\t1\t",
                "she\t1\t11.11111111111111\t1\t", "they\t1\t11.11111111111111\t1\t"}));
    // A missing stop list gives exit status 1 and a message naming its role.
    const TQmRun missing = RunQm({"wordlist", "--stop", (root_ / "none.txt").string(), text});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("as a stop list"), std::string::npos) << missing.err;
}

// Each case is a usage error: an unknown sort, format, markup mode or locale, ngrams with no size
// or a non-numeric one, and a passage length of 100 or less. Each must give status 2, nothing on
// stdout and exactly one stderr line. rfind(…, 0) == 0 tests that the line starts with "qm: ".
TEST_F(WordLists, BadOptionsAreOnePlainError) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"wordlist", "--sort", "size"},
          {"wordlist", "--format", "xml"},
          {"wordlist", "--markup", "strip"},
          {"wordlist", "--locale", "!!"},
          {"ngrams"},
          {"ngrams", "two"},
          {"chunks", "--passages", "50"}}) {
        const TQmRun run = RunQm(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("qm: ", 0), 0u) << run.err;
    }
}

TEST_F(WordLists, DamagedDocumentsAreReportedAndTheRunGoesOn) {
    const std::string good = Write("a.txt", "word word");
    // A zip local-header signature followed by junk, so the file looks like a package but cannot
    // be read.
    const std::string bad = Write("b.docx", std::string("PK\x03\x04", 4) + std::string(60, 'x'));
    // The good text is still listed, but the problem makes the run exit with 1.
    const TQmRun run = RunQm({"wordlist", "--format", "tsv", good, bad});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("word\t2\t"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("b.docx is a damaged word-processor document."), std::string::npos)
        << run.err;
}

// Bigrams stop at a sentence end: a gives 8 (no "sea The") and b gives 2, so 10 tokens of 5 types.
// "the old" occurs 3 times in a and once in b, making 4. The bigrams seen once fall under the
// default minimum frequency.
TEST_F(WordLists, NGramsOverTexts) {
    const std::string a = Write("a.txt", "the old man and the old sea. The old man");
    const std::string b = Write("b.htm", "<p>the <i>old</i> man</p>");
    const TQmRun run = RunQm({"ngrams", "--format", "tsv", "2", a, b});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (TLines{"# tokens 10 types 5 texts 2", "ngram\tfreq\ttexts",
                                      "the old\t4\t2", "old man\t3\t2"}));
    // "-" reads the given standard input. "a b c d" has two trigrams, each once, so --min-freq 1
    // is needed to list them.
    const TQmRun stdin_run = RunQm({"ngrams", "--min-freq", "1", "3", "-"}, "a b c d\n");
    EXPECT_EQ(Lines(stdin_run.out),
              (TLines{"tokens 2  types 2  texts 1", "", "Cluster  Freq.  Texts",
                      "a b c        1      1", "b c d        1      1"}));
}

// --min-length 3 lets the short "Gulls cry." count. Without --across, only sentences repeated
// within one text are kept: "The tide…" twice in a (b's single one is dropped), so texts is 1.
TEST_F(WordLists, RepeatedSentences) {
    const std::string a = Write("a.txt", "The tide is high today. Gulls cry.\r\n"
                                         "Nobody answered the call. The tide is high today.\r\n");
    const std::string b = Write("b.txt", "Gulls cry. The tide is high today.\n");
    const TQmRun within = RunQm({"chunks", "--format", "tsv", "--min-length", "3", a, b});
    EXPECT_EQ(within.status, 0) << within.err;
    EXPECT_EQ(Lines(within.out), (TLines{"# sentences 1 texts 2", "sentence\tfreq\ttexts",
                                         "The tide is high today.\t2\t1"}));
    // With --across each text's occurrences all add up: 2 + 1 = 3 for "The tide…" and 1 + 1 = 2
    // for "Gulls cry.". "Nobody…" is in one text only, so it is dropped.
    const TQmRun across =
        RunQm({"chunks", "--format", "tsv", "--min-length", "3", "--across", a, b});
    EXPECT_EQ(Lines(across.out), (TLines{"# sentences 2 texts 2", "sentence\tfreq\ttexts",
                                         "The tide is high today.\t3\t2", "Gulls cry.\t2\t2"}));
}

TEST_F(WordLists, RepeatedPassages) {
    std::string passage;
    // "passage0 " to "passage9 " take 90 characters and "passage10 " takes 10 more. So the first
    // 110 characters end with the space after "passage11".
    for (int i = 0; i < 14; ++i)
        passage += "passage" + std::to_string(i) + " ";
    ASSERT_GT(passage.size(), 110u);
    const std::string a = Write("a.txt", passage.substr(0, 110) + passage.substr(0, 110) + "end");
    const TQmRun run = RunQm({"chunks", "--format", "tsv", "--passages", "110", a});
    EXPECT_EQ(run.status, 0) << run.err;
    const TLines lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // Only one row follows the two headers. Traced: the 110-character passage loses its trailing
    // space (109 characters), occurs 2 times, and first repeats at position 111.
    EXPECT_EQ(lines[2], passage.substr(0, 109) + "\t2\t111\t" + a); // trimmed passage
}

} // namespace
