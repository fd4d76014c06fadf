// The text reader on markup and word-processor documents: HTML loses its
// markup piece by piece exactly as when whole, references are decoded, a
// .docx (on its own or inside an archive) gives its document text.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/files/text_reader.h"
#include "runtime1/strings/my_string_functions.h"

namespace {

using namespace qm7;
using platform::Utf16ToUtf8;

// Maps four reference names to their characters and gives 0 for any other name, so a case such as
// "&unknown;" is left as written.
char32_t Named(std::u16string_view name) {
    if (name == u"amp")
        return U'&';
    if (name == u"eacute")
        return U'\u00E9';
    if (name == u"lt")
        return U'<';
    if (name == u"gt")
        return U'>';
    return 0;
}

// Opens a reader over the source with the given markup handling and source read size, and fails
// the test with the reader's reason if Open refuses. It then calls Read until it returns false.
// The text is never cleared between calls, so every piece lands in the one string that is
// returned.
std::string ReadAll(TByteSourceOpener open, TMarkupReading markup, size_t units,
                    size_t read_bytes = kTextReadBytes) {
    TTextReaderOptions options;
    options.markup = markup;
    options.read_bytes = read_bytes;
    TTextReader reader(std::move(open), options);
    std::string why;
    EXPECT_TRUE(reader.Open(why)) << why;
    std::u16string text;
    while (reader.Read(text, units)) {
    }
    return Utf16ToUtf8(text);
}

// Markup is removed, with the named-reference lookup set to Named. Tests copy the result and
// change only the mode.
TMarkupReading Removing(int32_t max_tag = 1000) {
    TMarkupReading m;
    m.mode = TMarkupMode::remove;
    m.max_tag = max_tag;
    m.named_reference = &Named;
    return m;
}

TEST(ReferenceDecoder, ReferencesAndWhatIsNoReference) {
    struct TCase {
        std::u16string in;
        std::string out;
    };
    // The third case lists inputs that are all left as written: an unknown name, a lone "&",
    // "&amp" with no semicolon, a zero, a lone surrogate and a number past the last code point. In
    // "a&&amp;b" the first "&" is given out as it is once the second one starts a new reference.
    const TCase cases[] = {
        {u"Tom &amp; Jerry", "Tom & Jerry"},
        {u"caf&eacute; caf&#233; caf&#xE9; &#x1F600;", "caf\u00E9 caf\u00E9 caf\u00E9 \U0001F600"},
        {u"&unknown; & alone &amp &#0; &#xD800; &#99999999;",
         "&unknown; & alone &amp &#0; &#xD800; &#99999999;"},
        {u"a&&amp;b", "a&&b"},
        {u"&", "&"},
    };
    for (const TCase& c : cases) {
        // Feeding pieces of one to four units splits each reference at every point. Finish must
        // give out what is still pending, as the case "&" alone shows.
        for (size_t size = 1; size <= 4; ++size) {
            TReferenceDecoder decoder(&Named);
            std::u16string out;
            for (size_t at = 0; at < c.in.size(); at += size)
                decoder.Feed(std::u16string_view(c.in).substr(at, size), out);
            decoder.Finish(out);
            EXPECT_EQ(Utf16ToUtf8(out), c.out) << Utf16ToUtf8(c.in) << " size " << size;
        }
    }
}

TEST(TextReaderMarkup, PiecesOfAnySizeGiveTheWholeText) {
    const std::string html =
        "<!DOCTYPE html><html><head><title>Notes</title></HEAD><body>\r\n"
        "<p class=\"x\">The <b>sea</b> &amp; the caf&eacute;.</P><div>Next</div>"
        "<p>1 < 2 and 3 > 2 &lt;kept&gt;</p><script>a < b</script></body></html>";
    const std::string whole = ReadAll(StringBytesOpener(html), Removing(), 1 << 20);
    // Tags are dropped whatever their case, and the ends of blocks become CR LF. "< 2 and 3 >" is
    // taken as a tag, which leaves "1  2". "&lt;kept&gt;" is decoded and not taken as a tag. The
    // script text keeps only "a " before its "<".
    EXPECT_EQ(whole, "Notes\r\n\r\nThe sea & the caf\u00E9.\r\nNext\r\n1  2 <kept>\r\na ");
    // Reads of one byte and pieces of one unit cut every tag, reference and CR LF. The joined
    // result must still equal the whole text.
    for (const size_t units : {1, 2, 3, 7, 64})
        for (const size_t bytes : {1, 5, 4096})
            EXPECT_EQ(ReadAll(StringBytesOpener(html), Removing(), units, bytes), whole)
                << units << " " << bytes;
}

TEST(TextReaderMarkup, ModesAndNames) {
    const std::string html = "<p>a &amp; b</p>";
    TMarkupReading automatic = Removing();
    automatic.mode = TMarkupMode::automatic;
    // No name: kept as it stands in the automatic mode.
    EXPECT_EQ(ReadAll(StringBytesOpener(html), automatic, 100), html);
    TMarkupReading keep = Removing();
    keep.mode = TMarkupMode::keep;
    EXPECT_EQ(ReadAll(StringBytesOpener(html), keep, 100), html);
    // The extension is matched without regard to case. A name with no dot, such as "html", is not
    // markup.
    EXPECT_TRUE(IsMarkupFileName("a/B.HTM"));
    EXPECT_TRUE(IsMarkupFileName("page.xhtml"));
    EXPECT_TRUE(IsMarkupFileName("data.xml"));
    EXPECT_FALSE(IsMarkupFileName("notes.txt"));
    EXPECT_FALSE(IsMarkupFileName("html"));
}

class ReaderFiles : public ::testing::Test {
protected:
    // Each directory is named by process and by test, so runs side by side do not share files.
    // TearDown removes it.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("reader_markup_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// Wraps a body in the smallest document XML that these tests read from a .docx.
std::string DocumentXml(const std::string& body) {
    return "<?xml version=\"1.0\"?><w:document xmlns:w=\"w\"><w:body>" + body +
           "</w:body></w:document>";
}

TEST_F(ReaderFiles, HtmlByNameAndDocumentsAnywhere) {
    const auto html = dir_ / "page.HTML";
    std::ofstream(html, std::ios::binary) << "<p>Tom &amp; Jerry</p>";
    TMarkupReading automatic = Removing();
    automatic.mode = TMarkupMode::automatic;
    // The ".HTML" extension alone makes the automatic mode remove markup. The closing paragraph
    // tag gives the trailing CR LF.
    EXPECT_EQ(ReadAll(FileBytesOpener(html), automatic, 3), "Tom & Jerry\r\n");

    const std::string xml = DocumentXml("<w:p><w:r><w:t>Tom &amp; Jerry</w:t></w:r></w:p>");
    const auto docx = dir_ / "a.docx";
    platform::WriteZipFile(docx, {{"word/document.xml", xml}});
    TMarkupReading keep = automatic;
    keep.mode = TMarkupMode::keep;
    // The document text comes out decoded and without tags even in keep mode.
    EXPECT_EQ(ReadAll(FileBytesOpener(docx), keep, 3), "Tom & Jerry\r\n");

    // A document inside an archive.
    std::string docx_bytes;
    {
        std::ifstream in(docx, std::ios::binary);
        docx_bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto zip = dir_ / "b.zip";
    platform::WriteZipFile(zip, {{"docs/a.docx", docx_bytes}});
    auto archive = std::make_shared<const platform::TZipFile>(zip);
    // Entry 0 is the .docx itself, read through the outer archive with the same result.
    EXPECT_EQ(ReadAll(ZipEntryBytesOpener(archive, 0), automatic, 5), "Tom & Jerry\r\n");
    TTextReader document(FileBytesOpener(docx));
    std::string why;
    ASSERT_TRUE(document.Open(why));
    // With default options, Document() reports that the opened source was a word-processor
    // document.
    EXPECT_TRUE(document.Document());
}

TEST_F(ReaderFiles, ArchivesWithoutADocumentAndDamagedOnes) {
    const auto zip = dir_ / "plain.docx";
    platform::WriteZipFile(zip, {{"readme.txt", "hi"}});
    TTextReader reader(FileBytesOpener(zip));
    std::string why;
    // A well-formed zip named .docx that holds no word/document.xml is refused as a zip archive.
    EXPECT_FALSE(reader.Open(why));
    EXPECT_EQ(why, "a zip archive, not a plain text");

    const auto damaged = dir_ / "damaged.docx";
    std::ofstream(damaged, std::ios::binary)
        << std::string("PK\x03\x04", 4) << std::string(100, 'x');
    TTextReader named(FileBytesOpener(damaged));
    // A zip signature followed by unreadable bytes is refused with a different reason: a damaged
    // document.
    EXPECT_FALSE(named.Open(why));
    EXPECT_EQ(why, "a damaged word-processor document");
}

} // namespace
