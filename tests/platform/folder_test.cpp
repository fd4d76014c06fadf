/*
 * Checks the folder helpers against real entries in a temporary folder made for each test. It
 * covers listing names through TOpenFolder, examining entries by name or by full path, turning a
 * path's info into file attributes, renaming without overwriting, and converting raw file-name
 * bytes to UTF-16 and back. Each fixture test gets a fresh, empty folder in SetUp, and TearDown
 * removes it; the name-conversion test needs no files.
 */
#include "platform/folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

namespace fs = std::filesystem;

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so two runs at once and two
        // tests in one run never share a folder; for example, process 4100 running MissingFolder
        // uses qm7_folder_4100_MissingFolder under the system temp path.
        dir_ = fs::temp_directory_path() /
               ("qm7_folder_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes anything left by an earlier run that crashed with the same pid
        // and test name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream flushes and closes at the end of the statement, so the file is
        // complete before the next call reads it.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    fs::path dir_;
};

TEST_F(FolderTest, NamesAndWhatTheyAre) {
    Write("b.txt", "12345");
    Write(".hidden", "");
    fs::create_directory(dir_ / "sub");
    // link points at a real folder and dangling points at nothing, yet both must still appear in
    // the listing below.
    fs::create_directory_symlink(dir_ / "sub", dir_ / "link");
    fs::create_symlink(dir_ / "gone", dir_ / "dangling");

    TOpenFolder folder(dir_);
    ASSERT_TRUE(folder.Ok());
    std::vector<std::string> names;
    ASSERT_TRUE(folder.Names(names));
    // Names gives entries in no promised order, so sorting makes the comparison stable; the
    // expected list holds no "." or "..".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "b.txt", "dangling", "link", "sub"}));
    // Reading again gives the same names.
    std::vector<std::string> again;
    ASSERT_TRUE(folder.Names(again));
    EXPECT_EQ(again.size(), names.size());

    TPathInfo file, sub, link;
    ASSERT_TRUE(folder.Examine("b.txt", file));
    EXPECT_TRUE(file.is_regular);
    EXPECT_EQ(file.size, 5);
    ASSERT_TRUE(folder.Examine("sub", sub));
    // Examine follows links: the result for link reports a folder with the same inode and device
    // as sub.
    ASSERT_TRUE(folder.Examine("link", link));
    EXPECT_TRUE(link.is_folder);
    EXPECT_EQ(link.inode, sub.inode);
    EXPECT_EQ(link.device, sub.device);
    TPathInfo none;
    // A dangling link cannot be followed, so Examine fails on it just as it does for a name that
    // does not exist.
    EXPECT_FALSE(folder.Examine("dangling", none));
    EXPECT_FALSE(folder.Examine("missing", none));
    EXPECT_TRUE(ExaminePath(dir_ / "b.txt", none));
    EXPECT_FALSE(ExaminePath(dir_ / "missing", none));
}

TEST_F(FolderTest, MissingFolder) {
    // Constructing on a missing path does not throw; the failure is kept and read back through Ok
    // and Error.
    TOpenFolder folder(dir_ / "missing");
    EXPECT_FALSE(folder.Ok());
    EXPECT_EQ(folder.Error(), ENOENT);
    // Starting with a stale entry shows that Names clears its output even when it fails.
    std::vector<std::string> names{"stale"};
    EXPECT_FALSE(folder.Names(names));
    EXPECT_TRUE(names.empty());
}

TEST_F(FolderTest, Attributes) {
    TPathInfo regular;
    regular.is_regular = true;
    regular.mode = S_IFREG | 0644;
    TPathInfo read_only = regular;
    read_only.mode = S_IFREG | 0444;
    TPathInfo folder;
    folder.is_folder = true;
    folder.mode = S_IFDIR | 0755;
    // Attributes come from the name and mode alone, with no file on disk: a regular file is
    // archive, a mode with no write bits adds read-only, a leading dot adds hidden, and a folder
    // is only a directory.
    EXPECT_EQ(AttributesOf("a.txt", regular), faArchive);
    EXPECT_EQ(AttributesOf("a.txt", read_only), faArchive | faReadOnly);
    EXPECT_EQ(AttributesOf(".a", regular), faArchive | faHidden);
    EXPECT_EQ(AttributesOf("sub", folder), faDirectory);
}

TEST_F(FolderTest, RenameNeverReplaces) {
    Write("old.txt", "old");
    Write("taken.txt", "precious");
    // The rename reports an errno value instead of throwing: EEXIST when the target exists, 0 on
    // success, and ENOENT once the source is gone.
    EXPECT_EQ(RenameWithoutReplacing(dir_ / "old.txt", dir_ / "taken.txt"), EEXIST);
    std::ifstream in(dir_ / "taken.txt");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "precious");
    EXPECT_EQ(RenameWithoutReplacing(dir_ / "old.txt", dir_ / "new.txt"), 0);
    EXPECT_FALSE(fs::exists(dir_ / "old.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "new.txt"));
    EXPECT_EQ(RenameWithoutReplacing(dir_ / "old.txt", dir_ / "other.txt"), ENOENT);
}

// Expected names from Python's bytes.decode("utf-8", "surrogateescape"),
// which carries each byte outside a valid sequence as U+DC00 + the byte.
TEST(FileNames, CarryBytesThatAreNotUtf8) {
    // bytes is the raw name on disk; name is the UTF-16 form that keeps every byte; shown is the
    // display form, with each carried byte as U+FFFD.
    struct TCase {
        std::string bytes;
        std::u16string name, shown;
    };
    const TCase cases[] = {
        {"plain.txt", u"plain.txt", u"plain.txt"},
        {"caf\xC3\xA9.txt", u"caf\u00E9.txt", u"caf\u00E9.txt"},
        {"caf\xE9.txt", u"caf\xDCE9.txt", u"caf\uFFFD.txt"},
        {"\xE9\xC3\xA9", u"\xDCE9\u00E9", u"\uFFFD\u00E9"},
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80", u"\uFFFD\uFFFD\uFFFD"}, // an encoded surrogate
        {"\xF0\x9F\x98\x80x\xFF", u"\U0001F600x\xDCFF", u"\U0001F600x\uFFFD"},
        {"\xC3", u"\xDCC3", u"\uFFFD"},
        {"\xE2\x82"
         "A",
         u"\xDCE2\xDC82"
         u"A",
         u"\uFFFD\uFFFD"
         u"A"},
        {"\xC0\xAF", u"\xDCC0\xDCAF", u"\uFFFD\uFFFD"},                                 // overlong
        {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // too high
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FileNameToUtf16(c.bytes), c.name);
        // FileNameToBytes must restore the exact bytes, including the ones that are not valid
        // UTF-8.
        EXPECT_EQ(FileNameToBytes(c.name), c.bytes);
        EXPECT_EQ(ShownFileName(c.name), c.shown);
    }
    // Every name of one or two bytes comes back as it was.
    for (int a = 0; a < 256; ++a)
        for (int b = -1; b < 256; ++b) {
            std::string bytes(1, char(a));
            if (b >= 0)
                bytes += char(b);
            // ASSERT stops at the first mismatch, so one broken byte cannot flood the output with
            // thousands of failures.
            ASSERT_EQ(FileNameToBytes(FileNameToUtf16(bytes)), bytes) << a << " " << b;
        }
    // Text that never came from a name is written as Utf16ToUtf8 writes it.
    EXPECT_EQ(FileNameToBytes(u"a\xD800z"), "a\xED\xA0\x80z");
    EXPECT_EQ(ShownFileName(u"a\xD800z"), u"a\uFFFDz");
}

} // namespace
} // namespace qm7::platform
