// Markup runs, tags, word-processor document text, escapes and replacements.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/strings/my_string_functions.h"

namespace {

using namespace qm7;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// Converts UTF-16 to UTF-8 so that gtest prints readable text when a comparison fails; every
// string comparison in this file goes through it, so both sides are compared as UTF-8.
std::string U8(std::u16string_view s) {
    return Utf16ToUtf8(s);
}

// Each case pairs a text and a limit with the expected output. A run from "<" to ">" is dropped
// only when its span, the index of ">" minus the index of "<" (2 for "<b>"), is at most max. A
// limit of 0 keeps every run, and "<<a>b>" shows that a run ends at the first ">" after it,
// leaving "b>" as text.
TEST(WithoutMarkup, RunsUpToMaxAreDropped) {
    struct TCase {
        std::u16string text;
        int32_t max;
        std::u16string out;
    };
    const TCase cases[] = {
        {u"a<b>c", 5, u"ac"},
        {u"a<b>c", 1, u"a<b>c"}, // ">" stands two positions after "<"
        {u"a<b>c", 2, u"ac"},
        {u"a<b>c", 0, u"a<b>c"},
        {u"x<tag", 10, u"x"}, // an unclosed run reaches to the end
        {u"x<tag", 3, u"x<tag"},
        {u"<<a>b>", 10, u"b>"},
        {u"1 < 2 and 3 > 2", 3, u"1 < 2 and 3 > 2"},
        {u"", 5, u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(U8(c.text) + " max " + std::to_string(c.max));
        EXPECT_EQ(U8(WithoutMarkup(c.text, c.max)), U8(c.out));
    }
    // The overload with explicit open and close characters treats "{d}" as plain text when the
    // marks are square brackets.
    EXPECT_EQ(U8(WithoutMarkup(u"a[b]c{d}", u'[', u']', 5)), "ac{d}");
}

// The key property of the piece-by-piece form: any cut gives the whole's result.
TEST(WithoutMarkup, PiecesGiveTheWholeResult) {
    // The text mixes closed tags, a stray "<" with a later tag, a quoted attribute and a final
    // unclosed run, so cut points land inside every kind of run.
    const std::u16string text =
        u"<p>one <b>two</b> < three <x y=\"1\">four</x><unclosed and so on <i>";
    // A limit of 1 drops nothing, 1000 drops everything, and the values between drop only some
    // runs, so the pieces must agree with the whole in each of these cases.
    for (const int32_t max : {1, 3, 6, 20, 1000}) {
        const std::u16string whole = WithoutMarkup(text, max);
        // Piece sizes from 1 to 9 move the cut points across every offset relative to the run
        // boundaries.
        for (size_t size = 1; size <= 9; ++size) {
            // A fresh remover is used for each pass because it carries state from one Feed call to
            // the next; Finish is called after the last piece so that a run still open at the end
            // of the text is settled.
            TMarkupRemover remover(u'<', u'>', max);
            std::u16string out;
            // substr clamps at the end of the text, so the last piece may be shorter than size.
            for (size_t at = 0; at < text.size(); at += size)
                remover.Feed(std::u16string_view(text).substr(at, size), out);
            remover.Finish(out);
            EXPECT_EQ(U8(out), U8(whole)) << "max " << max << " size " << size;
        }
    }
}

TEST(WithoutMarkup, ManyUnclosedRunsStayLinear) {
    // Every "<" here opens an unclosed run that reaches the end. With "x" appended the text is
    // 2000001 long, so a run starting at i spans 2000001 - i and is dropped only for i >= 1999001.
    // That leaves 1999001 characters, text.size() - 999. Rescanning to the end from each start
    // would take on the order of 10^12 steps.
    const std::u16string text(2'000'000, u'<');
    // Only the runs starting within 1000 characters of the end reach it.
    EXPECT_EQ(WithoutMarkup(text + u"x", 1000).size(), text.size() - 999);
    // The text holds no ">" at all, so each of its 400000 runs is unclosed and spans far more than
    // 3; nothing may be dropped.
    std::u16string spaced;
    for (int i = 0; i < 400'000; ++i)
        spaced += u"< ab ";
    EXPECT_EQ(WithoutMarkup(spaced, 3), spaced);
}

// MarkupWithoutText keeps only the runs and drops the text between them, so a text without runs
// gives an empty string.
TEST(MarkupWithoutText, RunsAndTheirInnerRuns) {
    EXPECT_EQ(U8(MarkupWithoutText(u"a<b>c<d>")), "<b><d>");
    // Longer than the text: the inner run follows the outer one.
    EXPECT_EQ(U8(MarkupWithoutText(u"<<a>b>")), "<<a><a>");
    EXPECT_EQ(U8(MarkupWithoutText(u"no tags")), "");
}

// From these cases: SameTagButSwitchedOff puts "/" after a leading "<", or at the front when there
// is none. TagOnNumbered adds the quoted number only to a tag that is closed. Bracketed adds only
// the parenthesis that is missing. BothSlashesExtractFilename cuts after the last slash of either
// kind.
TEST(Tags, SmallTagRoutines) {
    EXPECT_EQ(U8(SameTagButSwitchedOff(u"<b>")), "</b>");
    EXPECT_EQ(U8(SameTagButSwitchedOff(u"b")), "/b");
    EXPECT_EQ(U8(SameTagButSwitchedOff(u"")), "");
    EXPECT_EQ(U8(TagOnNumbered(u"<s>", 3)), "<s \"3\">");
    EXPECT_EQ(U8(TagOnNumbered(u"<s", 3)), "<s");
    EXPECT_TRUE(IsAnOffTag(u"</x>"));
    EXPECT_FALSE(IsAnOffTag(u"<x>"));
    EXPECT_EQ(U8(Bracketed(u"(a")), "(a)");
    EXPECT_EQ(U8(Bracketed(u"a)")), "(a)");
    EXPECT_EQ(U8(Bracketed(u"")), "()");
    EXPECT_EQ(U8(Angle_Bracketed(u"a")), "<a>");
    EXPECT_EQ(U8(UNAngle_Bracketed(u"<a>")), "a");
    EXPECT_TRUE(IsAngleBracketed(u"<a>"));
    EXPECT_FALSE(IsAngleBracketed(u"<a"));
    EXPECT_EQ(U8(ParaDivHeadingEndToCRLF(u"x</P>y</Div>z</HEAD>")), "x\r\ny\r\nz\r\n");
    EXPECT_EQ(U8(BothSlashesExtractFilename(u"a/b\\c.txt")), "c.txt");
    EXPECT_EQ(U8(BothSlashesExtractFilename(u"plain")), "plain");
}

// SimpleTagValue returns the text between "<t>" and "</t>" untrimmed and sets found. A close tag
// standing before the open one gives an empty result and clears found.
TEST(Tags, ValuesBetweenMarks) {
    bool found = false;
    EXPECT_EQ(U8(SimpleTagValue(u"t", u"x<t> v </t>", found)), " v ");
    EXPECT_TRUE(found);
    EXPECT_EQ(U8(TrimmedSimpleTagValue(u"t", u"x<t> v </t>", found)), "v");
    EXPECT_EQ(U8(SimpleTagValue(u"t", u"</t><t>", found)), "");
    EXPECT_FALSE(found);
    // ExtractMarkupDataFromText takes any pair of marks; a start mark with no end mark after it
    // gives an empty result.
    EXPECT_EQ(U8(ExtractMarkupDataFromText(u"a[[b]]c", u"[[", u"]]")), "b");
    EXPECT_EQ(U8(ExtractMarkupDataFromText(u"a[[b", u"[[", u"]]")), "");
    // The end mark is looked for from the start mark itself: a copy never
    // runs backwards.
    EXPECT_EQ(U8(ExtractMarkupDataFromText(u"<ab>", u"<a", u"a")), "");
    // An empty start mark also gives an empty result.
    EXPECT_EQ(U8(ExtractMarkupDataFromText(u"abc", u"", u"c")), "");
}

// The two flags change which opening tag is reported. With the second flag set, "<B>" is reported
// although "<a>" also has no close. With the first flag set, "<%a>" is passed over.
TEST(Tags, OpenWithoutClose) {
    EXPECT_EQ(U8(OpenWithoutCloseTagInText(u"", u"", u"<a>x</a><b>y", false, false, 5, {})), "<b>");
    EXPECT_EQ(U8(OpenWithoutCloseTagInText(u"", u"", u"<a>x<B>y", false, true, 5, {})), "<B>");
    EXPECT_EQ(U8(OpenWithoutCloseTagInText(u"", u"", u"<%a>x<b>", true, false, 5, {})), "<b>");
    // The filter receives each unclosed tag in s1, its 1-based position in int_ ("<a>" at index 3
    // of "xyz<a>q<c>" gives 4), and up to the given number of preceding characters in s2 ("yz" for
    // 2). Returning false passes over that tag.
    std::vector<T2StringsAndIntegerRec> asked;
    const auto filter = [&](const T2StringsAndIntegerRec& r) {
        asked.push_back(r);
        return r.s1 != u"<a>";
    };
    EXPECT_EQ(U8(OpenWithoutCloseTagInText(u"", u"", u"xyz<a>q<c>", false, false, 2, filter)),
              "<c>");
    // The filter is called once for "<a>" and once for "<c>".
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].int_, 4);
    EXPECT_EQ(U8(asked[0].s2), "yz");
}

// Each case pins the window that PrecedingContext returns. A position past the end still yields
// characters from the start of the text, and position 0 yields nothing.
TEST(Tags, PrecedingContext) {
    EXPECT_EQ(U8(PrecedingContext(u"abcdef", 3, 5)), "bcd");
    EXPECT_EQ(U8(PrecedingContext(u"abcdef", 10, 3)), "abc");
    EXPECT_EQ(U8(PrecedingContext(u"abcdef", 0, 3)), "");
}

// The walk reports each run from start mark to end mark together with its 1-based count, passes
// the user value 7 through, and returns the number of runs. The unclosed "<g" is not reported, and
// a false return lets the walk go on.
TEST(Tags, RunsAreWalkedAndCounted) {
    std::vector<std::string> runs;
    const int32_t n = FindAndStudyStringInText(
        u"a<b>c<d e>f<g", u"<", u">", 7, [&](const TStringAndIntegerRec& run, int32_t user) {
            EXPECT_EQ(user, 7);
            runs.push_back(U8(run.s) + std::to_string(run.i));
            return false;
        });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(runs, (std::vector<std::string>{"<b>1", "<d e>2"}));
    EXPECT_EQ(NumberOfTagsWithinChunk(u"<a><b><c><d>"), 4);
    EXPECT_EQ(NumberOfTagsWithinChunk(u"<a><b><c><d>", 2), 3);
    // An empty start mark is never found: the walk ends at once.
    EXPECT_EQ(FindAndStudyStringInText(u"abc", u"", u">", 0, TStudyRunProc()), 0);

    // This overload passes the context before each run (up to 2 characters, the last argument),
    // the run, a percentage and a 1-based position. In the 10-character text, "<a>" at index 2
    // gives position 3 and 30 percent, and "<b>" gives 8 and 80.
    std::vector<std::string> seen;
    FindAndStudyStringInText(
        u"xx<a>yy<b>", u"<", u">",
        [&](const std::u16string& context, const std::u16string& run, int32_t percent,
            int64_t position) {
            seen.push_back(U8(context) + "|" + U8(run) + "|" + std::to_string(percent) + "|" +
                           std::to_string(position));
            return false;
        },
        2);
    EXPECT_EQ(seen, (std::vector<std::string>{"xx|<a>|30|3", "yy|<b>|80|8"}));
}

// A "<#hex>" mark colours the word after it, together with that word's trailing space; "FF" parses
// to 255. Text before the first mark becomes an item of its own.
TEST(ColourMarks, WordsAfterMarksCarryTheirColour) {
    const auto list = StringlistFromStringWithHexColourWords(u"plain <#FF>red word <#1f>end");
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(U8(list->Strings(0)), "plain ");
    EXPECT_EQ(U8(list->Strings(1)), "red ");
    EXPECT_EQ(list->Integers(1), 255);
    EXPECT_EQ(U8(list->Strings(2)), "word ");
    // No space after the last mark: its word goes uncoloured into the rest.
    EXPECT_EQ(U8(list->Strings(3)), "end");
    // Non-hex digits in a mark throw std::invalid_argument.
    EXPECT_THROW(StringlistFromStringWithHexColourWords(u"<#zz>x "), std::invalid_argument);
}

// A tab becomes "{CHR(9)}" in the readable form, and reading it back restores the tab.
TEST(Escapes, ReadableAndWorkStrings) {
    EXPECT_EQ(U8(QMFormattedWorkStringToReadableString(u"a\tb", 32)), "a{CHR(9)}b");
    EXPECT_EQ(U8(QMFormattedReadableStringToWorkString(u"a{CHR(9)}b")), "a\tb");
}

// ---- replacing ----

std::unique_ptr<TInsertedTextPositionList> PlaceList(std::initializer_list<int32_t> at) {
    // Only the third field of each record is set, to the given place; the other fields stay zero.
    auto list = std::make_unique<TInsertedTextPositionList>();
    for (const int32_t p : at)
        list->AddOne(TInsertedTextRec{0, 0, p, 0});
    return list;
}
// The temporary unique_ptr lives until the end of the full expression, so the dereferenced list
// stays valid for the whole CopyStringsReplacing call.
#define Places(...) (*PlaceList(__VA_ARGS__))

// Places are 1-based. With at_left a place marks the first character of an occurrence, as 1 and 9
// do for "one". With at_right it marks the position just after the occurrence, so 4 and 12 select
// the same two.
TEST(CopyStringsReplacing, ListedPlacesOnly) {
    EXPECT_EQ(U8(CopyStringsReplacing(u"one two one", u"one", u"1", Places({1, 9}), at_left)),
              "1 two 1");
    EXPECT_EQ(U8(CopyStringsReplacing(u"one two one", u"one", u"1", Places({4, 12}), at_right)),
              "1 two 1");
    EXPECT_EQ(U8(CopyStringsReplacing(u"one two one", u"one", u"1", Places({1}), at_left)),
              "1 two one");
    // Longer replacements grow the result.
    EXPECT_EQ(U8(CopyStringsReplacing(u"a b a", u"a", u"alpha", Places({1, 5}), at_left)),
              "alpha b alpha");
    // Places before 1, overlapping the previous one, or running past the
    // text are skipped.
    EXPECT_EQ(
        U8(CopyStringsReplacing(u"one two one", u"one", u"1", Places({0, 1, 2, 10}), at_left)),
        "1 two one");
    // A pattern longer than the text is never replaced.
    EXPECT_EQ(U8(CopyStringsReplacing(u"ab", u"abc", u"X", Places({1}), at_left)), "ab");
}

// Replace1With2In changes every first character into the second and returns the count.
// Replace2With4In maps '+' to '.' and '_' to ' ' in one pass and counts all three changes. The
// char overload works the same way on narrow strings.
TEST(Replacing, CharactersInPlace) {
    std::u16string s = u"a-b-c_d";
    EXPECT_EQ(Replace1With2In(u'-', u'+', s), 2);
    EXPECT_EQ(U8(s), "a+b+c_d");
    EXPECT_EQ(Replace2With4In(u'+', u'_', u'.', u' ', s), 3);
    EXPECT_EQ(U8(s), "a.b.c d");
    std::string bytes = "x,y,z";
    EXPECT_EQ(Replace1With2In(',', ';', bytes), 2);
    EXPECT_EQ(bytes, "x;y;z");
    EXPECT_EQ(U8(ReplaceAnyOfTheseWithChar(u".,;", u"a.b,c;d", u'_')), "a_b_c_d");
    // Column separators become vertical tabs; the list form also splits the text at CRLF into one
    // item per line.
    EXPECT_EQ(U8(FromColumnedWidestringToVerticalTabbed(u"a|b", u'|')), "a\vb");
    const auto lines = FromColumnedWidestringListToVerticalTabbed(u"a|b\r\nc|d", u'|');
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ(U8(lines->Strings(1)), "c\vd");
}

TEST(AnsiStringReplace, FirstAllAndIgnoringCase) {
    // The code page is set first so that folding of the accented bytes in the case-insensitive
    // case follows 1252.
    platform::SetSystemCodePage(1252);
    // Without rfReplaceAll only the first match is replaced. An empty pattern leaves the text as
    // it is, and an empty text stays empty.
    EXPECT_EQ(AnsiStringReplace("a-a-a", "a", "bb", {}), "bb-a-a");
    EXPECT_EQ(AnsiStringReplace("a-a-a", "a", "bb", {rfReplaceAll}), "bb-bb-bb");
    EXPECT_EQ(AnsiStringReplace("abc", "", "x", {rfReplaceAll}), "abc");
    EXPECT_EQ(AnsiStringReplace("", "a", "x", {rfReplaceAll}), "");
    // Code page 1252: "Café CAFÉ" with "café" → "tea", both folded alike.
    EXPECT_EQ(AnsiStringReplace("Caf\xE9 CAF\xC9", "caf\xE9", "tea", {rfReplaceAll, rfIgnoreCase}),
              "tea tea");
    // A NUL in the text is kept.
    EXPECT_EQ(AnsiStringReplace(std::string("a\0b a", 5), "a", "x", {rfReplaceAll}),
              std::string("x\0b x", 5));
}

// ---- word-processor documents ----

std::string Document(const std::string& body) {
    // Wraps a body in a minimal WordprocessingML document that declares the w and mc namespaces,
    // with CRLF after the XML declaration.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><w:body>" +
           body + "</w:body></w:document>";
}

// Each paragraph's text ends with CRLF, and w:tab adds no character. From alternate content only
// the fallback is read, but a block without one keeps its choice. The text of a text box comes out
// as its own line before the paragraph that holds it.
TEST(DOCXDocumentText, ParagraphsAndRuns) {
    struct TCase {
        const char* what;
        std::string body;
        std::string text;
    };
    const TCase cases[] = {
        {"paragraph properties and tabs are no text",
         "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr><w:r><w:t>One</w:t><w:tab/>"
         "<w:t xml:space=\"preserve\"> two</w:t></w:r></w:p>",
         "One two\r\n"},
        {"an empty paragraph is passed over",
         "<w:p w:rsidR=\"00A1\"/><w:p><w:r><w:t>x</w:t></w:r></w:p>", "x\r\n"},
        {"references and markup characters stay as they stand",
         "<w:p><w:r><w:t>Tom &amp; Jerry</w:t></w:r></w:p>", "Tom &amp; Jerry\r\n"},
        {"a self-closed run is empty",
         "<w:p><w:r><w:t xml:space=\"preserve\"/><w:t>a</w:t></w:r></w:p>", "a\r\n"},
        {"the fallback of alternate content is read",
         "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:t>choice</w:t>"
         "</mc:Choice><mc:Fallback><w:t>fallback</w:t></mc:Fallback></mc:AlternateContent>"
         "</w:r></w:p><w:p><w:r><w:t>after</w:t></w:r></w:p>",
         "fallback\r\nafter\r\n"},
        {"a block without a fallback stays, and a later block's fallback is not copied in",
         "<w:p><mc:AlternateContent><mc:Choice><w:r><w:t>only</w:t></w:r></mc:Choice>"
         "</mc:AlternateContent></w:p><w:p><mc:AlternateContent><mc:Choice><w:r><w:t>c</w:t>"
         "</w:r></mc:Choice><mc:Fallback><w:r><w:t>f</w:t></w:r></mc:Fallback>"
         "</mc:AlternateContent></w:p>",
         "only\r\nf\r\n"},
        {"nested blocks: the inner fallback inside the outer one",
         "<w:p><mc:AlternateContent><mc:Choice><w:r><w:t>c1</w:t></w:r></mc:Choice><mc:Fallback>"
         "<mc:AlternateContent><mc:Choice><w:r><w:t>c2</w:t></w:r></mc:Choice><mc:Fallback><w:r>"
         "<w:t>f2</w:t></w:r></mc:Fallback></mc:AlternateContent></mc:Fallback>"
         "</mc:AlternateContent></w:p>",
         "f2\r\n"},
        {"a text box is a line of its own, the paragraph around it kept",
         "<w:p><w:r><w:t>before</w:t></w:r><w:r><w:pict><w:txbxContent><w:p><w:r><w:t>boxed"
         "</w:t></w:r></w:p></w:txbxContent></w:pict></w:r><w:r><w:t> after</w:t></w:r></w:p>",
         "boxed\r\nbefore after\r\n"},
        {"a document cut short keeps what it holds", "<w:p><w:r><w:t>cut</w:t></w:r>", "cut\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(U8(DOCXDocumentText(Utf8ToUtf16(Document(c.body)))), c.text);
    }
}

// The directory name joins the process id and the test name, so concurrent runs and tests do not
// share files; TearDown removes it with everything in it.
class DocxFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("docx_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// The glossary part is written before word/document.xml, so entry order does not pick the part;
// the path under word/ does.
TEST_F(DocxFile, ThePartUnderWordIsPreferred) {
    const auto file = dir_ / "a.docx";
    platform::WriteZipFile(
        file,
        {{"[Content_Types].xml", "<Types/>"},
         {"word/glossary/document.xml", Document("<w:p><w:r><w:t>glossary</w:t></w:r></w:p>")},
         {"word/document.xml", Document("<w:p><w:r><w:t>body</w:t></w:r></w:p>")}});
    EXPECT_EQ(U8(DOCXFileText(file)), "body\r\n");
    // Without it, the first part named document.xml in any case.
    const auto other = dir_ / "b.docx";
    // "Document.XML" in another folder is still found, so the name match here ignores case.
    platform::WriteZipFile(other,
                           {{"x/Document.XML", Document("<w:p><w:r><w:t>any</w:t></w:r></w:p>")}});
    EXPECT_EQ(U8(DOCXFileText(other)), "any\r\n");
}

// A missing file and an archive with no document part both give an empty result. A file that only
// begins like an archive throws EZipError instead.
TEST_F(DocxFile, MissingFilesAndArchivesWithoutADocument) {
    EXPECT_EQ(DOCXFileText(dir_ / "missing.docx"), u"");
    const auto zip = dir_ / "c.zip";
    platform::WriteZipFile(zip, {{"readme.txt", "hello"}});
    EXPECT_EQ(DOCXFileText(zip), u"");
    const auto damaged = dir_ / "d.docx";
    std::ofstream(damaged, std::ios::binary) << "PK\x03\x04 not really an archive";
    EXPECT_THROW(DOCXFileText(damaged), platform::EZipError);
}

} // namespace
