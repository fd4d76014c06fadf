/*
 * Tests TZipFile and TZipEntryReader on archives made two ways. WriteZipFile writes ordinary ones
 * to a temporary folder, and RawZip assembles stored entries byte by byte so that their declared
 * size and CRC can be false. Whole-entry reads check a cap, the declared size and the CRC. The
 * piece-by-piece reader has no cap and reports damage, naming the entry, when the damage shows.
 * Each fixture test gets its own folder, made in SetUp and removed in TearDown.
 */
#include "platform/zipfile.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

namespace fs = std::filesystem;

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320 used by zip. It starts from all ones and
// inverts the result at the end.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in only then, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// Zip fields are little-endian. Only the low 16 bits of v are written, so U32 passes its halves
// low first.
void U16(std::string& out, uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}
void U32(std::string& out, uint32_t v) {
    U16(out, v & 0xFFFF);
    U16(out, v >> 16);
}

// One stored (uncompressed) entry whose recorded sizes and checksum may lie.
struct TRawEntry {
    std::string name, data;
    // declared_size is written only as the uncompressed size, while the compressed size is always
    // the real data length. The reader therefore finds the data, and the lie shows only when it
    // reads.
    uint32_t declared_size, crc;
};

TRawEntry Honest(std::string name, std::string data) {
    const auto size = uint32_t(data.size());
    const uint32_t crc = Crc32(data);
    return {std::move(name), std::move(data), size, crc};
}

// An archive written byte by byte, as a damaged or hostile one would be.
std::string RawZip(const std::vector<TRawEntry>& entries) {
    std::string out, central;
    for (const TRawEntry& e : entries) {
        const auto offset = uint32_t(out.size());
        // Local file header: the signature, version 20, no flags, method 0 (stored) and a fixed
        // time and date. The CRC, the real length and the declared size follow, then the name
        // length and an empty extra field.
        U32(out, 0x04034b50);
        U16(out, 20), U16(out, 0), U16(out, 0), U16(out, 0), U16(out, 0x21);
        U32(out, e.crc), U32(out, uint32_t(e.data.size())), U32(out, e.declared_size);
        U16(out, uint32_t(e.name.size())), U16(out, 0);
        out += e.name + e.data;
        // The central directory header repeats these fields. It then holds zero comment, disk and
        // attribute fields and the local header's offset, which is how the reader finds the entry.
        U32(central, 0x02014b50);
        U16(central, 20), U16(central, 20), U16(central, 0), U16(central, 0), U16(central, 0);
        U16(central, 0x21);
        U32(central, e.crc), U32(central, uint32_t(e.data.size())), U32(central, e.declared_size);
        U16(central, uint32_t(e.name.size())), U16(central, 0), U16(central, 0), U16(central, 0);
        U16(central, 0), U32(central, 0), U32(central, offset);
        central += e.name;
    }
    const auto at = uint32_t(out.size());
    out += central;
    // End of central directory record: disk numbers 0, the entry count twice, the directory's size
    // and offset, and an empty comment.
    U32(out, 0x06054b50), U16(out, 0), U16(out, 0);
    U16(out, uint32_t(entries.size())), U16(out, uint32_t(entries.size()));
    U32(out, uint32_t(central.size())), U32(out, at), U16(out, 0);
    return out;
}

class ZipFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and test name keep concurrent runs and tests apart. remove_all first clears
        // anything left from an earlier run.
        dir_ = fs::temp_directory_path() /
               ("qm7_zip_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(ZipFileTest, ListsWhatWasWritten) {
    const fs::path file = dir_ / "a.zip";
    const int64_t when = 1718000000; // June 2024
    WriteZipFile(file,
                 {{"one.txt", "first text", when, 0100644u << 16, true},
                  {"sub/", "", when, 040755u << 16, false},
                  {"sub/zwei \xC3\xBC.txt", std::string(100000, 'x'), when, 0, true}},
                 "the comment");
    const TZipFile zip(file);
    ASSERT_EQ(zip.Count(), 3);
    EXPECT_EQ(zip.Comment(), "the comment");
    EXPECT_EQ(zip.FileName(), file);

    const std::vector<TZipEntry> entries = zip.Entries();
    EXPECT_EQ(entries[0].name, "one.txt");
    EXPECT_EQ(entries[0].size, 10u);
    EXPECT_EQ(entries[0].external_attributes, 0100644u << 16);
    // The mode placed in the upper 16 bits of the external attributes comes back as written.
    // made_by 3 is the zip format's Unix host code.
    EXPECT_EQ(entries[0].made_by, 3);
    // The old date form keeps two-second steps.
    EXPECT_NEAR(double(entries[0].mtime), double(when), 2.0);
    EXPECT_TRUE(entries[1].IsFolder());
    EXPECT_FALSE(entries[0].IsFolder());
    EXPECT_EQ(entries[2].name, "sub/zwei \xC3\xBC.txt");
    EXPECT_EQ(entries[2].size, 100000u);
    EXPECT_LT(entries[2].packed_size, 1000u);
    // The 100000 'x's are deflated (method 8) to under 1000 bytes.
    EXPECT_EQ(entries[2].method, 8);

    EXPECT_EQ(zip.Read(0), "first text");
    EXPECT_EQ(zip.Read(2), std::string(100000, 'x'));
    EXPECT_EQ(zip.IndexOf("sub/zwei \xC3\xBC.txt"), 2);
    EXPECT_EQ(zip.IndexOf("missing.txt"), -1);
    // The lookup compares the whole name, so "one.txt" followed by a NUL and more does not match
    // one.txt.
    EXPECT_EQ(zip.IndexOf(std::string("one.txt\0x", 9)), -1);
    EXPECT_THROW(zip.Entry(3), EZipError);
    EXPECT_THROW(zip.Entry(-1), EZipError);
    EXPECT_THROW(zip.Read(3), EZipError);
}

TEST_F(ZipFileTest, EmptyArchiveKeepsItsComment) {
    const fs::path file = dir_ / "empty.zip";
    WriteZipFile(file, {}, "nothing here");
    const TZipFile zip(file);
    EXPECT_EQ(zip.Count(), 0);
    EXPECT_EQ(zip.Comment(), "nothing here");
}

// Read's second argument caps the entry size. A cap equal to the 5000 bytes reads, one below
// throws, and the message names the entry.
TEST_F(ZipFileTest, ReadingIsBoundedByTheCap) {
    const fs::path file = dir_ / "big.zip";
    WriteZipFile(file, {{"big.txt", std::string(5000, 'y')}});
    const TZipFile zip(file);
    EXPECT_EQ(zip.Read(0, 5000).size(), 5000u);
    try {
        zip.Read(0, 4999);
        FAIL() << "an entry above the cap was read";
    } catch (const EZipError& e) {
        EXPECT_NE(std::string(e.what()).find("big.txt"), std::string::npos) << e.what();
    }
}

TEST_F(ZipFileTest, RefusesEntriesThatLieAboutTheirSize) {
    const std::string data = "0123456789";
    // Declared far beyond the cap: refused before anything is inflated.
    const TZipFile huge = TZipFile::FromBytes(RawZip({{"huge.txt", data, 0xFFFFFFF0u, 0}}));
    // Entry reports the declared size as stored; only Read refuses it.
    EXPECT_EQ(huge.Entry(0).size, 0xFFFFFFF0u);
    EXPECT_THROW(huge.Read(0), EZipError);
    // Declared smaller than the data.
    const TZipFile shorter = TZipFile::FromBytes(RawZip({{"short.txt", data, 4, Crc32(data)}}));
    EXPECT_THROW(shorter.Read(0), EZipError);
    // A wrong checksum.
    const TZipFile bad_crc = TZipFile::FromBytes(RawZip({{"crc.txt", data, 10, 1234}}));
    EXPECT_THROW(bad_crc.Read(0), EZipError);
    // The honest archive reads.
    const TZipFile honest = TZipFile::FromBytes(RawZip({Honest("ok.txt", data)}));
    EXPECT_EQ(honest.Read(0), data);
}

// All of an entry read through the piece-by-piece reader, pieces of size
// piece; the reader's error, when it throws, in why.
std::string Streamed(const TZipFile& zip, int64_t index, size_t piece, std::string& why) {
    // Reads until Read returns 0. It then checks that one more read also gives 0 and that
    // BytesRead equals what was gathered. On a throw, bytes keeps what arrived before it.
    std::string bytes;
    try {
        TZipEntryReader reader(zip, index);
        std::string buffer(piece, '\0');
        while (const size_t got = reader.Read(buffer.data(), piece))
            bytes.append(buffer, 0, got);
        EXPECT_EQ(reader.Read(buffer.data(), piece), 0u);
        EXPECT_EQ(reader.BytesRead(), bytes.size());
    } catch (const EZipError& e) {
        why = e.what();
    }
    return bytes;
}

TEST_F(ZipFileTest, EntriesReadInPieces) {
    const fs::path file = dir_ / "pieces.zip";
    std::string varied;
    for (int i = 0; i < 300000; ++i)
        varied.push_back(char('a' + size_t(i) * 7919 % 26));
    WriteZipFile(
        file,
        {{"empty.txt", ""}, {"stored.txt", "stored bytes", 0, 0, false}, {"varied.txt", varied}});
    const TZipFile zip(file);
    // Each entry, read in pieces of 1, 7 and 65536 bytes, must equal the whole read, with no
    // error.
    for (int64_t index = 0; index < zip.Count(); ++index)
        for (size_t piece : {1, 7, 65536}) {
            std::string why;
            EXPECT_EQ(Streamed(zip, index, piece, why), zip.Read(index)) << index << " " << piece;
            EXPECT_EQ(why, "");
        }
    // Index 3 is one past the last entry, so construction throws.
    EXPECT_THROW(TZipEntryReader(zip, 3), EZipError);
}

// The stream has no cap: a damaged entry is refused when its damage shows,
// with the entry's name and what is wrong.
TEST_F(ZipFileTest, EntriesReadInPiecesAreChecked) {
    const std::string data = "0123456789";
    struct TDamage {
        TRawEntry entry;
        std::string fault;
    };
    // An empty fault matches any message, since find of an empty string returns 0.
    const std::vector<TDamage> damaged{
        // (libzip finds this one itself and says so in its words.)
        {{"huge.txt", data, 0xFFFFFFF0u, Crc32(data)}, ""},
        {{"short.txt", data, 4, Crc32(data)}, "more bytes than it declares"},
        {{"crc.txt", data, 10, 1234}, "CRC"},
    };
    for (const TDamage& d : damaged) {
        const TZipFile zip = TZipFile::FromBytes(RawZip({d.entry}));
        std::string why;
        // Pieces of 3 bytes let some data arrive before the damage shows, but never more than the
        // 10 real bytes.
        const std::string bytes = Streamed(zip, 0, 3, why);
        EXPECT_NE(why.find(d.entry.name), std::string::npos) << why;
        EXPECT_NE(why.find(d.fault), std::string::npos) << why;
        EXPECT_LE(bytes.size(), data.size());
        // For huge.txt, the error comes only after all ten bytes have been delivered.
        if (d.entry.name == "huge.txt") {
            EXPECT_EQ(bytes, data) << "refused before it was read";
        }
    }
}

// Names with ".." or a leading slash are returned as stored, not resolved, and the entry still
// reads.
TEST_F(ZipFileTest, StrangeNamesAreOnlyText) {
    const TZipFile zip = TZipFile::FromBytes(
        RawZip({Honest("../../escape.txt", "a"), Honest("/etc/absolute.txt", "b")}));
    EXPECT_EQ(zip.Entry(0).name, "../../escape.txt");
    EXPECT_EQ(zip.Entry(1).name, "/etc/absolute.txt");
    EXPECT_EQ(zip.Read(1), "b");
}

TEST_F(ZipFileTest, ArchivesThatCannotBeOpened) {
    EXPECT_THROW(TZipFile(dir_ / "missing.zip"), EZipError);
    std::ofstream(dir_ / "text.zip") << "this is not an archive";
    try {
        TZipFile zip(dir_ / "text.zip");
        FAIL();
    } catch (const EZipError& e) {
        EXPECT_NE(std::string(e.what()).find("text.zip"), std::string::npos) << e.what();
    }
    // Bytes that begin with a local header signature but hold no valid archive throw.
    EXPECT_THROW(TZipFile::FromBytes("PK\x03\x04 and then nothing"), EZipError);
    // No bytes at all read as an archive without entries.
    EXPECT_EQ(TZipFile::FromBytes("").Count(), 0);
}

TEST_F(ZipFileTest, MovedArchiveStaysUsable) {
    TZipFile a = TZipFile::FromBytes(RawZip({Honest("x.txt", "moved")}));
    TZipFile b = std::move(a);
    EXPECT_EQ(b.Read(0), "moved");
}

} // namespace
} // namespace qm7::platform
