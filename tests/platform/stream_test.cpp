/*
 * Tests the stream layer. TFileStream and TMemoryStream keep the same TStream rules for reading,
 * writing and seeking, and little-endian helpers write and read fixed-width numbers.
 * AtomicWriteFile, TAtomicFileStream and SaveToFile write a new file and put it in place only on
 * commit. The fixture gives each test a fresh folder named by process id and test name, and
 * removes it afterwards. Several tests count the folder's entries to show that a failed or
 * abandoned save leaves no unfinished file.
 */
#include "platform/stream.h"

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

namespace fs = std::filesystem;

class StreamFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs and tests apart, as in the folder tests.
        dir_ = fs::temp_directory_path() /
               ("qm7_stream_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Put(const fs::path& p, std::string_view bytes) {
        std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    size_t EntriesInDir() const {
        // Counts only top-level entries, so a leftover temporary file beside the target would
        // raise the count.
        return size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
};

TEST_F(StreamFiles, FileAndMemoryStreamsRoundTripAndReportShortReads) {
    const fs::path file = dir_ / "data.bin";
    {
        // fmCreate makes the file. The later write at position 6 overwrites one byte and does not
        // grow the file.
        TFileStream out(file, fmCreate);
        out.WriteBuffer("hello world");
        EXPECT_EQ(out.Size(), 11);
        out.SetPosition(6);
        out.WriteBuffer("W", 1);
    }
    TMemoryStream memory;
    // LoadFromFile reads the whole file into memory.
    memory.LoadFromFile(file);
    EXPECT_EQ(memory.Bytes(), "hello World");

    // The same checks run on both stream types to show they keep one Read, ReadBuffer and Seek
    // contract.
    auto check_reads = [](TStream& s) {
        char buf[8] = {};
        // Seeking -5 from the end of 11 bytes lands on 6, and Seek returns the new position.
        EXPECT_EQ(s.Seek(-5, soEnd), 6);
        EXPECT_EQ(s.Read(buf, 8), 5) << "a short count from Read is not an error";
        EXPECT_EQ(std::string(buf, 5), "World");
        // Read at the end returns 0 and does not throw.
        EXPECT_EQ(s.Read(buf, 8), 0);
        s.SetPosition(8);
        // Unlike Read, ReadBuffer throws EReadError on a short read: from position 8 only 3 of the
        // 4 bytes remain.
        EXPECT_THROW(s.ReadBuffer(buf, 4), EReadError);
        // Seeking before the start throws EStreamError.
        EXPECT_THROW(s.Seek(-1, soBeginning), EStreamError);
    };
    check_reads(memory);
    TFileStream in(file, fmOpenRead);
    check_reads(in);
}

TEST_F(StreamFiles, OpenErrorsNameTheFile) {
    const fs::path missing = dir_ / "missing.txt";
    try {
        TFileStream in(missing, fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        // The error text must name the file, so a user can tell which open failed.
        EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos) << e.what();
    }
    EXPECT_THROW(TFileStream(dir_, fmOpenRead), EFOpenError) << "a folder is not a file";
    // A missing parent folder makes creation fail with EFCreateError.
    EXPECT_THROW(TFileStream(dir_ / "no" / "such.txt", fmCreate), EFCreateError);

    Put(dir_ / "ro.txt", "x");
    TFileStream read_only(dir_ / "ro.txt", fmOpenRead);
    // Write on a read-only stream returns a count of 0, while WriteBuffer throws EWriteError with
    // the file name.
    EXPECT_EQ(read_only.Write("y", 1), 0);
    try {
        read_only.WriteBuffer("y", 1);
        FAIL() << "wrote to a read-only stream";
    } catch (const EWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("ro.txt"), std::string::npos) << e.what();
    }
}

TEST(MemoryStream, GrowsAndFillsGapsWithZeros) {
    TMemoryStream s;
    std::string big(100000, 'a');
    s.WriteBuffer(big);
    EXPECT_EQ(s.Size(), 100000);
    // Seeking 10 past the end is allowed, and the next write fills the gap with zeros: 100000 + 10
    // + 1 = 100011.
    s.Seek(10, soEnd);
    s.WriteBuffer("z", 1);
    EXPECT_EQ(s.Size(), 100011);
    EXPECT_EQ(s.Bytes().substr(99999), std::string("a\0\0\0\0\0\0\0\0\0\0z", 12));

    s.SetSize(4);
    EXPECT_EQ(s.Position(), 4) << "the position follows a shrinking end";
    EXPECT_EQ(s.Bytes(), "aaaa");

    TMemoryStream copy;
    EXPECT_EQ(copy.CopyFrom(s, 0), 4) << "a count of 0 copies the whole source";
    s.SetPosition(1);
    // From position 1, two bytes are appended to the four already copied, giving six.
    EXPECT_EQ(copy.CopyFrom(s, 2), 2);
    EXPECT_EQ(copy.Bytes(), "aaaaaa");
    // The source position is now 3, so only 1 of the 5 bytes asked for remains.
    EXPECT_THROW(copy.CopyFrom(s, 5), EReadError);
}

TEST(LittleEndian, WritesKnownBytesAndReadsThemBack) {
    TMemoryStream s;
    WriteU8(s, 0xAB);
    WriteI16(s, -2);
    WriteU16(s, 0x1234);
    WriteI32(s, -3);
    WriteU32(s, 0x89ABCDEF);
    WriteI64(s, -4);
    WriteF32(s, 1.5f);
    WriteF64(s, -0.25);
    // Each value is written lowest byte first: -2 in 16 bits is FE FF and 0x1234 is 34 12. The
    // floats are their IEEE 754 bit patterns in the same byte order.
    const std::string expected("\xAB"
                               "\xFE\xFF"
                               "\x34\x12"
                               "\xFD\xFF\xFF\xFF"
                               "\xEF\xCD\xAB\x89"
                               "\xFC\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                               "\x00\x00\xC0\x3F"
                               "\x00\x00\x00\x00\x00\x00\xD0\xBF",
                               1 + 2 + 2 + 4 + 4 + 8 + 4 + 8);
    EXPECT_EQ(s.Bytes(), expected);

    s.SetPosition(0);
    EXPECT_EQ(ReadU8(s), 0xAB);
    EXPECT_EQ(ReadI16(s), -2);
    EXPECT_EQ(ReadU16(s), 0x1234);
    EXPECT_EQ(ReadI32(s), -3);
    EXPECT_EQ(ReadU32(s), 0x89ABCDEFu);
    EXPECT_EQ(ReadI64(s), -4);
    EXPECT_EQ(ReadF32(s), 1.5f);
    EXPECT_EQ(ReadF64(s), -0.25);
    // Reading past the last value throws.
    EXPECT_THROW(ReadU8(s), EReadError);

    TMemoryStream extremes;
    // Checks that the lowest 64-bit value and a NaN survive the round trip; NaN is tested with
    // isnan because it never equals itself.
    WriteI64(extremes, std::numeric_limits<int64_t>::min());
    WriteF64(extremes, std::numeric_limits<double>::quiet_NaN());
    extremes.SetPosition(0);
    EXPECT_EQ(ReadI64(extremes), std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(std::isnan(ReadF64(extremes)));
}

TEST_F(StreamFiles, AtomicSaveReplacesOnlyOnCommit) {
    const fs::path target = dir_ / "list.txt";
    Put(target, "old");

    std::string error;
    // On success the target holds exactly the new contents.
    EXPECT_TRUE(AtomicWriteFile(target, "new contents", &error)) << error;
    EXPECT_EQ(Contents(target), "new contents");

    {
        // Writes go to a separate file; the target does not change unless Commit is called.
        TAtomicFileStream abandoned(target);
        abandoned.WriteBuffer("half-written");
    } // destroyed without Commit, as when a writer throws
    EXPECT_EQ(Contents(target), "new contents");
    EXPECT_EQ(EntriesInDir(), 1u) << "the unfinished file is removed";

    // A commit that fails (a folder stands where the file should go) keeps
    // what is there and leaves nothing behind.
    const fs::path folder = dir_ / "folder";
    fs::create_directory(folder);
    // The failed save returns false and puts the path in the error text, and the folder in the way
    // is left as it was.
    EXPECT_FALSE(AtomicWriteFile(folder, "x", &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    // The two entries are list.txt and the folder; no temporary file is left.
    EXPECT_EQ(EntriesInDir(), 2u);

    // A path whose folders do not exist also makes the save return false.
    EXPECT_FALSE(AtomicWriteFile(dir_ / "no" / "such" / "file.txt", "x", &error));
}

TEST_F(StreamFiles, AtomicSaveKeepsTheOldFileWhenTheFolderIsNotWritable) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const fs::path target = dir_ / "kept.txt";
    Put(target, "old");
    // Without write permission on the folder the save fails, and the old file must stay.
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    std::string error;
    EXPECT_FALSE(AtomicWriteFile(target, "new", &error));
    // Write permission is given back before the checks, so TearDown can still remove the folder.
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(Contents(target), "old");
}

TEST_F(StreamFiles, AtomicSaveKeepsPermissionsAndFollowsLinks) {
    const fs::path real = dir_ / "real.txt";
    const fs::path link = dir_ / "link.txt";
    Put(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);

    TMemoryStream s;
    s.WriteBuffer("via link");
    // SaveToFile saves through the link: the link stays a link, and the file it names gets the new
    // contents with its permissions kept.
    s.SaveToFile(link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(real), "via link");
    // Masking with perms::all compares only the permission bits.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(StreamFiles, AtomicSaveNeverWritesThroughALinkIntoAnotherFolder) {
    fs::create_directory(dir_ / "elsewhere");
    const fs::path victim = dir_ / "elsewhere" / "victim.txt";
    Put(victim, "keep me");
    struct Case {
        const char* name;
        fs::path points_to;
    };
    const Case cases[] = {
        {"into_another_folder.txt", victim},
        {"relative_into_another_folder.txt", fs::path("elsewhere") / "victim.txt"},
        {"dangling_into_another_folder.txt", dir_ / "elsewhere" / "gone.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = dir_ / c.name;
        // Each link leads into another folder, and the save must replace the link itself with a
        // regular file in dir_ instead of writing where it points.
        fs::create_symlink(c.points_to, link);
        std::string error;
        ASSERT_TRUE(AtomicWriteFile(link, "saved", &error)) << error;
        EXPECT_FALSE(fs::is_symlink(link));
        EXPECT_EQ(Contents(link), "saved");
    }
    // The file behind the links is unchanged, and the dangling target was never created.
    EXPECT_EQ(Contents(victim), "keep me");
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "gone.txt"));
}

TEST_F(StreamFiles, AtomicSaveLeavesAReadOnlyFileAsItWas) {
    const fs::path target = dir_ / "read_only.txt";
    Put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    std::string error;
    // A read-only target is refused with an error that mentions read-only, and the file is not
    // replaced.
    EXPECT_FALSE(AtomicWriteFile(target, "new", &error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(Contents(target), "old");
    // Only the target remains, so no temporary file is left.
    EXPECT_EQ(EntriesInDir(), 1u);
}

// A disk that fills during the save, made by a limit on the size of the
// files this process may write.
TEST_F(StreamFiles, AtomicSaveThatRunsOutOfSpaceKeepsTheOldFile) {
    const fs::path target = dir_ / "big.txt";
    Put(target, "old");
    // Sets a per-process file-size limit of 64 KiB for its own lifetime. Ignoring SIGXFSZ makes a
    // write past the limit fail with an error instead of ending the process, and the destructor
    // restores the old limit and handler.
    struct TFileSizeLimit {
        rlimit saved{};
        void (*saved_handler)(int) = nullptr;
        TFileSizeLimit() {
            ::getrlimit(RLIMIT_FSIZE, &saved);
            saved_handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = saved;
            limited.rlim_cur = 64 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limited);
        }
        ~TFileSizeLimit() {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, saved_handler);
        }
    };
    std::string error;
    {
        // The scope ends before the checks, so the reads and TearDown run without the limit.
        TFileSizeLimit limit;
        // 1 MiB is well past the 64 KiB limit, so writing the new file fails partway.
        EXPECT_FALSE(AtomicWriteFile(target, std::string(1 << 20, 'x'), &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(EntriesInDir(), 1u) << "the unfinished file is removed";
}

} // namespace
} // namespace qm7::platform
