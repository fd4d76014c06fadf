/*
 * Checks that TTextReader, which opens a byte source (a string, a file or a zip entry) and hands
 * out its decoded text piece by piece, gives exactly what DecodeCorpusBytes gives for the whole
 * bytes. ExpectSameAsWhole is the core: it sets the system code page, decodes the whole bytes
 * once, then opens a fresh reader for each pair of source read size and piece size and compares
 * type, mark, size, progress and the joined text. ReadAll checks the bounds of each piece as it
 * joins them. Further tests cover files counted twice in progress, errors thrown by Open, the
 * progress hook, and zip entries, including a damaged one.
 */
#include "runtime1/files/text_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/settings.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "platform/zipfile.h"

namespace qm7 {
namespace {

namespace fs = std::filesystem;
using platform::Utf16ToUtf8;

std::string Utf16LE(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
        out.push_back(char(c & 0xFF));
        out.push_back(char(c >> 8));
    }
    return out;
}

std::string Utf16BE(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
        out.push_back(char(c >> 8));
        out.push_back(char(c & 0xFF));
    }
    return out;
}

// Appends whole pieces until the size is reached, so the result can pass at_least by up to one
// piece less a byte.
std::string Repeat(const std::string& piece, size_t at_least) {
    std::string out;
    while (out.size() < at_least)
        out += piece;
    return out;
}

// All pieces of a text, checking each as it comes: within the size asked
// for, and never ending between the halves of a surrogate pair.
std::u16string ReadAll(TTextReader& reader, size_t max_units) {
    std::u16string all, piece;
    while (reader.Read(piece, max_units)) {
        EXPECT_FALSE(piece.empty());
        const bool pair = piece.size() == 2 && piece[0] >= 0xD800 && piece[0] <= 0xDBFF &&
                          piece[1] >= 0xDC00 && piece[1] <= 0xDFFF;
        // A piece may pass the limit only when the limit is 0 or 1 and the piece is one whole
        // pair. For example, U+1F600 read with a limit of 1 comes as 2 units, since a pair is
        // never cut.
        EXPECT_TRUE(piece.size() <= max_units || (max_units <= 1 && pair)) << piece.size();
        if (!all.empty() && all.back() >= 0xD800 && all.back() <= 0xDBFF) {
            EXPECT_FALSE(piece[0] >= 0xDC00 && piece[0] <= 0xDFFF)
                << "a pair split at " << all.size();
        }
        all += piece;
        // Clearing the piece means each pass checks only the newly read piece.
        piece.clear();
    }
    // Once Read has returned false, a further call must return false too.
    EXPECT_FALSE(reader.Read(piece, max_units)) << "a text read on past its end";
    return all;
}

// Where two texts part, with a few units from there ("" when they agree).
std::string FirstDifference(const std::u16string& a, const std::u16string& b) {
    // For "abc" against "abd" this gives: at 2: "c" against "d".
    if (a == b)
        return "";
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return "at " + std::to_string(at) + ": \"" + Utf16ToUtf8(a.substr(at, 20)) + "\" against \"" +
           Utf16ToUtf8(b.substr(at, 20)) + "\"";
}

struct TCase {
    const char* what;
    std::string bytes;
    // The system code page set before decoding. Cases override it for Cyrillic (1251) and for
    // double-byte pages (932, 936, 949).
    uint32_t page = 1252;
};

// The text as the whole-bytes decoding makes it, beside what the reader gives
// for every piece size and every size of read from the source.
void ExpectSameAsWhole(const TCase& c, const std::vector<size_t>& pieces,
                       const std::vector<size_t>& reads) {
    SCOPED_TRACE(c.what);
    // 8-bit decoding depends on the system code page, so it is set before the whole decoding and
    // before every reader.
    ASSERT_TRUE(platform::SetSystemCodePage(c.page));
    std::u16string whole;
    TFileContentsSet type;
    std::string why;
    // This decoding is the reference. When it fails, only the reader's failure and its reason are
    // compared.
    const bool text = DecodeCorpusBytes(c.bytes, whole, type, why);
    for (size_t read : reads)
        for (size_t piece : pieces) {
            SCOPED_TRACE(testing::Message() << "read " << read << ", pieces of " << piece);
            // The braces set the first member of the options, the source read size, as in the
            // progress test.
            TTextReader reader(StringBytesOpener(c.bytes), {read});
            std::string reader_why;
            ASSERT_EQ(reader.Open(reader_why), text);
            EXPECT_EQ(reader.Type(), type) << FileContentsSetText(reader.Type()).size();
            EXPECT_EQ(reader.Marked(), HasByteOrderMark(c.bytes));
            if (!text) {
                EXPECT_EQ(reader_why, why);
                continue;
            }
            const std::u16string joined = ReadAll(reader, piece);
            EXPECT_EQ(FirstDifference(joined, whole), "") << joined.size() << " " << whole.size();
            EXPECT_EQ(reader.Size(), int64_t(c.bytes.size()));
            // After the last piece, the progress must have reached its total.
            EXPECT_EQ(reader.BytesDone(), reader.BytesTotal());
        }
}

class TextReaderTest : public testing::Test {
protected:
    void SetUp() override {
        // Settings are reset around each test, so a code page set by one case does not leak into
        // the next test. A directory left by an earlier run is removed first.
        platform::ResetSettings();
        dir_ = fs::temp_directory_path() /
               ("qm7_text_reader_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        platform::ResetSettings();
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    fs::path dir_;
};

// Four supplementary characters of two units each, mixed with single units, so that small pieces
// fall between the halves of a pair.
const std::u16string kPairs = u"a\U0001F600b\U0001F600\U0001F600c \U00010348";
// "café" in UTF-8, read as Windows-1252 and written as UTF-8 again.
const std::string kTwiceEncoded = "caf\xC3\x83\xC2\xA9 cr\xC3\x83\xC2\xA8me";

TEST_F(TextReaderTest, SmallTextsOfEveryKindReadAsWhole) {
    const std::vector<TCase> cases{
        {"empty", ""},
        {"one byte", "a"},
        {"three bytes", "abc"},
        {"a lone high byte", "\xE9"},
        {"little-endian mark alone", "\xFF\xFE"},
        {"little-endian mark and an odd byte", "\xFF\xFE"
                                               "A"},
        {"big-endian mark, odd count", "\xFE\xFF" + Utf16BE(u"hi") + "x"},
        {"signature alone", "\xEF\xBB\xBF"},
        {"marked UTF-16LE with pairs", "\xFF\xFE" + Utf16LE(kPairs)},
        {"marked UTF-16BE with pairs", "\xFE\xFF" + Utf16BE(kPairs)},
        {"marked UTF-16LE with a lone high surrogate last", "\xFF\xFE" + Utf16LE(u"ab\xD83D")},
        {"unmarked UTF-16LE", Utf16LE(u"plain words\r\nand more\r\n")},
        {"unmarked UTF-16BE with pairs", Utf16BE(u"tree " + kPairs + u" leaf\r\n")},
        {"signed UTF-8", "\xEF\xBB\xBF" + Utf16ToUtf8(u"naïve café " + kPairs)},
        {"signed ASCII", "\xEF\xBB\xBFplain\r\nlines\r\n"},
        {"signed UTF-8 encoded twice", "\xEF\xBB\xBF" + kTwiceEncoded},
        {"signed, bytes that are not UTF-8", "\xEF\xBB\xBF"
                                             "caf\xE9 \xC3\xA9"},
        {"unmarked UTF-8", Utf16ToUtf8(u"naïve café\r\n" + kPairs)},
        {"UTF-8 with a bad byte at the end", Utf16ToUtf8(u"ça va ") + "\xFF"},
        {"UTF-8 cut inside its last character", Utf16ToUtf8(u"ça va \U0001F600").substr(0, 10)},
        {"surrogates spelt in UTF-8", "ab\xED\xA0\xBD\xED\xB8\x80 cd \xED\xA0\x80"},
        {"8-bit text", "caf\xE9 cr\xE8me br\xFBl\xE9"
                       "e\r\n"},
        {"8-bit that starts like UTF-8", "\xC3\xA9 then caf\xE9"},
        {"8-bit whose UTF-8 comes later", "caf\xE9 and \xC3\xA9"},
        {"UTF-8 after a zero byte", std::string("ab\0\xC3\xA9", 5)},
        {"zero bytes and 8-bit", std::string("ab\0\0\xE9z", 6)},
        {"CR LF split", "one\r\ntwo\r\n\r\nthree\r"},
        {"zip archive", std::string("PK\x03\x04", 4) + "rest"},
        {"compound document", "\xD0\xCF\x11\xE0 rest"},
        {"early word-processor document", std::string("\xDB\xA5\x2D\x00", 4) + "rest"},
        {"Cyrillic 8-bit", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", 1251},
        {"Shift-JIS", "\x93\xfa\x96\x7b\x8c\xea abc \x83\x65\x83\x4c\x83\x58\x83\x67", 932},
        {"Shift-JIS cut inside its last character", "\x93\xfa\x96\x7b\x93", 932},
        {"UTF-8 under a double-byte page", Utf16ToUtf8(u"naïve"), 936},
        {"signed UTF-8 encoded twice, double-byte page", "\xEF\xBB\xBF" + kTwiceEncoded, 949},
    };
    // A read of one byte cuts every mark, multibyte sequence and CR LF. The zip, compound and
    // early word-processor signatures pass only if the reader agrees with the whole decoding about
    // refusing them, down to the reason.
    for (const TCase& c : cases)
        ExpectSameAsWhole(c, {1, 2, 7, 64, 4096}, {1, 3, kTextReadBytes});
}

// Texts longer than the part that tells UTF-16 (64 KiB): the decision
// needs a first reading, and the answer turns on bytes far from the start.
TEST_F(TextReaderTest, LongTextsReadAsWhole) {
    const std::string english = "The sea was calm, and the ship sailed on.\r\n";
    const std::string utf8 = Utf16ToUtf8(u"Ça va très bien; \U0001F600 ünd ßo.\n");
    // Each text is at least 150000 bytes, so what decides the encoding lies far beyond the first
    // 64 KiB. For example, a bad byte about 150000 bytes in must still turn "UTF-8 with a bad byte
    // late" into what the whole decoding makes of it.
    const std::vector<TCase> cases{
        {"ASCII", Repeat(english, 200000)},
        {"UTF-8", Repeat(utf8, 200000)},
        {"UTF-8 with a bad byte late", Repeat(utf8, 150000) + "\xE9" + utf8},
        {"UTF-8 cut at its very end", Repeat(utf8, 150000) + "\xF0\x9F\x98"},
        {"ASCII and then 8-bit", Repeat(english, 150000) + "caf\xE9"},
        {"ASCII and then UTF-8", Repeat(english, 150000) + utf8},
        {"8-bit", Repeat("caf\xE9 cr\xE8me\r\n", 150000)},
        {"signed ASCII", "\xEF\xBB\xBF" + Repeat(english, 150000)},
        {"signed ASCII and then UTF-8", "\xEF\xBB\xBF" + Repeat(english, 150000) + utf8},
        {"signed UTF-8 encoded twice", "\xEF\xBB\xBF" + Repeat(english + kTwiceEncoded, 150000)},
        {"signed, encoded twice but for the end",
         "\xEF\xBB\xBF" + Repeat(english + kTwiceEncoded, 150000) + "\xC3\xA9"},
        {"unmarked UTF-16LE", Utf16LE(platform::Utf8ToUtf16(Repeat(utf8, 100000)))},
        {"unmarked UTF-16BE", Utf16BE(platform::Utf8ToUtf16(Repeat(utf8, 100000)))},
        {"marked UTF-16LE, odd count",
         "\xFF\xFE" + Utf16LE(kPairs + u"x") + Repeat("ab", 70000) + "z"},
        {"Shift-JIS", Repeat("\x93\xfa\x96\x7b\x8c\xea abc ", 70000), 932},
    };
    for (const TCase& c : cases)
        ExpectSameAsWhole(c, {7, 4096, 1 << 20}, {7, 4096, kTextReadBytes});
}

// A surrogate pair that straddles the 64 KiB the UTF-16 test looks at.
TEST_F(TextReaderTest, UnmarkedUtf16WithAPairAcrossTheTestedPart) {
    // 32767 units take bytes 0 to 65533. The pair then takes bytes 65534 to 65537, so the
    // 65536-byte window ends between its halves.
    std::u16string text(32767, u'a');
    text += u"\U0001F600";
    text += std::u16string(100, u'b');
    ExpectSameAsWhole({"pair across the window", Utf16LE(text)}, {1, 4096}, {7, kTextReadBytes});
    // 32768 units make exactly 65536 bytes, and the last unit is a high half with no low half
    // after it.
    text.resize(32768); // ends with the high half, which the window cuts
    ExpectSameAsWhole({"high half last", Utf16LE(text)}, {1, 4096}, {kTextReadBytes});
}

TEST_F(TextReaderTest, FilesAreReadAsTheirBytes) {
    // kTwiceEncoded with CR LF is 18 bytes. 5556 copies give 100008 bytes, and with the signature
    // 100011 bytes, more than 64 KiB, so BytesTotal is 200022.
    const std::string bytes = "\xEF\xBB\xBF" + Repeat(kTwiceEncoded + "\r\n", 100000);
    const fs::path file = Write("text.txt", bytes);
    TTextReader reader(FileBytesOpener(file), {1000});
    std::string why;
    ASSERT_TRUE(reader.Open(why));
    EXPECT_EQ(reader.BytesTotal(), 2 * int64_t(bytes.size())); // read through first
    std::u16string whole;
    TFileContentsSet type;
    ASSERT_TRUE(DecodeCorpusBytes(bytes, whole, type, why));
    EXPECT_EQ(FirstDifference(ReadAll(reader, 4000), whole), "");
    EXPECT_EQ(reader.BytesDone(), reader.BytesTotal());

    // A short file is read once.
    TTextReader small(FileBytesOpener(Write("small.txt", "caf\xE9")));
    EXPECT_EQ(ReadAll(small, 100), u"café");
    EXPECT_EQ(small.BytesTotal(), 4);
}

TEST_F(TextReaderTest, WhatCannotBeOpenedThrows) {
    std::string why;
    TTextReader missing(FileBytesOpener(dir_ / "missing.txt"));
    // A missing file, a directory and a FIFO make Open throw EFOpenError instead of returning
    // false with a reason.
    EXPECT_THROW(missing.Open(why), platform::EFOpenError);
    TTextReader folder(FileBytesOpener(dir_));
    EXPECT_THROW(folder.Open(why), platform::EFOpenError);
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TTextReader pipe(FileBytesOpener(fifo));
    // The message for the FIFO must say that it is not a regular file.
    try {
        pipe.Open(why);
        FAIL() << "a pipe was read";
    } catch (const platform::EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos);
    }
}

// The hook after each read sees the progress and can abandon the text.
TEST_F(TextReaderTest, ProgressAndAbandoning) {
    const std::string bytes = Repeat("words and more words\n", 300000);
    std::vector<int64_t> done;
    TTextReader* seen = nullptr;
    // The hook captures seen by reference, and seen is set only after the reader exists. The hook
    // must therefore not run during construction.
    TTextReader reader(StringBytesOpener(bytes),
                       {64 * 1024, [&] { done.push_back(seen->BytesDone()); }});
    seen = &reader;
    ReadAll(reader, 1 << 20);
    ASSERT_GE(done.size(), 2u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    // 14286 copies of 21 bytes make 300006 bytes, so the final progress is 600012: the bytes are
    // counted twice, as with the file.
    EXPECT_EQ(done.back(), 2 * int64_t(bytes.size()));

    TTextReader stopped(StringBytesOpener(bytes),
                        {64 * 1024, [] { throw std::runtime_error("stop"); }});
    std::string why;
    // An exception from the hook passes out of Open, so the hook already runs during the pass that
    // Open makes.
    EXPECT_THROW(stopped.Open(why), std::runtime_error);
}

class TextReaderZipTest : public TextReaderTest {};

TEST_F(TextReaderZipTest, EntriesStreamAsTheyReadWhole) {
    const std::string big = Repeat(Utf16ToUtf8(u"Ça va très bien.\n"), 300000);
    const fs::path file = dir_ / "texts.zip";
    // A large compressed UTF-8 text, a stored 8-bit one (the trailing false) and a marked UTF-16LE
    // one. Each is compared with DecodeCorpusBytes of the entry's own bytes.
    platform::WriteZipFile(file, {{"big.txt", big},
                                  {"stored.txt", "caf\xE9", 0, 0, false},
                                  {"utf16.txt", "\xFF\xFE" + Utf16LE(kPairs)}});
    const auto zip = std::make_shared<const platform::TZipFile>(file);
    for (int64_t index = 0; index < zip->Count(); ++index) {
        SCOPED_TRACE(index);
        const std::string bytes = zip->Read(index);
        std::u16string whole;
        TFileContentsSet type;
        std::string why;
        ASSERT_TRUE(DecodeCorpusBytes(bytes, whole, type, why));
        TTextReader reader(ZipEntryBytesOpener(zip, index), {5000});
        ASSERT_TRUE(reader.Open(why));
        EXPECT_EQ(reader.Type(), type);
        EXPECT_EQ(FirstDifference(ReadAll(reader, 3000), whole), "");
        // Size is the entry's uncompressed size, not its size inside the archive.
        EXPECT_EQ(reader.Size(), int64_t(bytes.size()));
    }
}

// The checksum of a stored entry, changed in the archive's bytes, shows
// when the entry has been read to its end.
TEST_F(TextReaderZipTest, DamagedEntriesAreRefused) {
    const std::string text = Repeat("a stored text\n", 10000);
    const fs::path file = dir_ / "damaged.zip";
    platform::WriteZipFile(file, {{"text.txt", text, 0, 0, false}});
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // By the zip format, the CRC-32 sits 14 bytes into the local header and 16 bytes into the
    // central directory entry. Both are changed alike, so the two headers agree and only the check
    // against the data fails.
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    bytes[14] ^= 1;           // the CRC in the local header
    bytes[central + 16] ^= 1; // and in the central directory
    const auto zip =
        std::make_shared<const platform::TZipFile>(platform::TZipFile::FromBytes(bytes));
    TTextReader reader(ZipEntryBytesOpener(zip, 0), {4096});
    std::string why;
    std::u16string piece;
    // The mismatch may show during Open's first pass or during Read, so both run inside the try.
    // The error must name the entry.
    try {
        if (reader.Open(why))
            while (reader.Read(piece, 4096))
                piece.clear();
        FAIL() << "a damaged entry was read";
    } catch (const platform::EZipError& e) {
        EXPECT_NE(std::string(e.what()).find("text.txt"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace qm7
