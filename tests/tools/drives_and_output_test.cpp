// qm drives, --output and the texts for inputs that cannot be used.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "qm_runner.h"

namespace qm7::testing {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, because
// nothing is inserted into s.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named by the process id and emptied first, so leftovers from an earlier
        // process with the same id are gone. sea.txt holds sea twice, which the count checks rely
        // on.
        dir_ = fs::temp_directory_path() / ("qm_output_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "sea.txt") << "the sea and the sea\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Gives sorted names so tests can compare the folder's whole contents and catch any stray or
    // temporary file.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST(DrivesCommand, ListsTheRootDriveAndMarksTheMostFreeSpace) {
    const TQmRun tsv = RunQm({"drives"});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_TRUE(tsv.out.starts_with("mount\tkind\tfree MiB\tlabel\tmost free\n"));
    // The root mount must appear as a line that starts with / and a tab.
    EXPECT_NE(tsv.out.find("\n/\t"), std::string::npos);
    size_t marks = 0;
    // Counts lines ending in a tab and a star; exactly one drive must carry the most-free mark.
    for (size_t at = tsv.out.find("\t*\n"); at != std::string::npos;
         at = tsv.out.find("\t*\n", at + 1))
        ++marks;
    EXPECT_EQ(marks, 1u);

    const TQmRun json = RunQm({"drives", "--format", "json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_TRUE(json.out.starts_with("[{\"mount\":\"/\",\"kind\":\""));
    EXPECT_NE(json.out.find("\"most_free\":true"), std::string::npos);
    // xml is not an accepted format, so this is a usage error.
    EXPECT_EQ(RunQm({"drives", "--format", "xml"}).status, 2);
}

TEST_F(OutputTest, OutputGoesToTheFileAndAnOldFileIsKeptAsItsBackup) {
    const std::string out = (dir_ / "out.txt").string(), text = (dir_ / "sea.txt").string();
    const TQmRun first = RunQm({"concord", "--format", "tsv", "--output", out, "sea", text});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "") << "nothing on standard output";
    const std::string written = Read(out);
    EXPECT_NE(written.find("sea"), std::string::npos);
    // What --output writes must equal what the same command prints without it.
    EXPECT_EQ(written, RunQm({"concord", "--format", "tsv", "sea", text}).out);

    // Writing again to the same path replaces out.txt, and the earlier content moves to out.bak,
    // with the extension swapped for bak.
    ASSERT_EQ(RunQm({"concord", "--count", "--output", out, "sea", text}).status, 0);
    EXPECT_EQ(Read(out), "2\n");
    EXPECT_EQ(Read(dir_ / "out.bak"), written);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"out.bak", "out.txt", "sea.txt"}))
        << "no temporary file";

    ASSERT_EQ(RunQm({"files", "--output", (dir_ / "list.tsv").string(), text}).status, 0);
    EXPECT_TRUE(Read(dir_ / "list.tsv").starts_with(text + "\t"));
}

TEST_F(OutputTest, AFailedRunLeavesTheOldFileAlone) {
    const std::string out = (dir_ / "out.txt").string();
    std::ofstream(out) << "precious";
    // A missing input gives status 1 and an unknown option gives status 2; neither run may touch
    // out.txt or leave a backup behind.
    EXPECT_EQ(RunQm({"concord", "--output", out, "sea", (dir_ / "none.txt").string()}).status, 1);
    EXPECT_EQ(RunQm({"concord", "--output", out, "--no-such-option", "sea"}).status, 2);
    EXPECT_EQ(Read(out), "precious");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"out.txt", "sea.txt"}));
    EXPECT_EQ(RunQm({"concord", "--output", dir_.string(), "sea"}).status, 1)
        << "a folder is no output file";
}

TEST_F(OutputTest, NewNameLeavesTheOldFileAndNumbersTheNewOne) {
    const std::string out = (dir_ / "out.txt").string(), text = (dir_ / "sea.txt").string();
    std::ofstream(out) << "precious";
    // Because out.txt exists, --new-name picks a numbered name and reports it on standard error.
    const TQmRun first = RunQm({"concord", "--count", "--output", out, "--new-name", "sea", text});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("out_001.txt"), std::string::npos) << first.err;
    // The options come in the other order here. Since out_001.txt is now taken too, the new name
    // is built from it, giving out_001_002.txt.
    const TQmRun second = RunQm({"concord", "--count", "--new-name", "--output", out, "sea", text});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Read(out), "precious");
    EXPECT_EQ(Read(dir_ / "out_001.txt"), "2\n");
    EXPECT_EQ(Read(dir_ / "out_001_002.txt"), "2\n");
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"out.txt", "out_001.txt", "out_001_002.txt", "sea.txt"}));

    const std::string fresh = (dir_ / "fresh.txt").string();
    const TQmRun third =
        RunQm({"concord", "--count", "--new-name", "--output", fresh, "sea", text});
    ASSERT_EQ(third.status, 0);
    // A name not yet in use is written directly, with no message.
    EXPECT_EQ(third.err, "") << "a free name is used as it is";
    EXPECT_EQ(Read(fresh), "2\n");
    // --new-name without --output is a usage error.
    EXPECT_EQ(RunQm({"concord", "--count", "--new-name", "sea", text}).status, 2);
}

TEST_F(OutputTest, MissingUnreadableAndEmptyInputsAreNamedInOneLine) {
    const TQmRun missing = RunQm({"concord", "sea", (dir_ / "none.txt").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "qm: Couldn't find file called " + (dir_ / "none.txt").string() + "\n");
    // Creates a file of zero bytes.
    std::ofstream(dir_ / "empty.txt").flush();
    const TQmRun empty = RunQm({"files", (dir_ / "empty.txt").string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "qm: " + (dir_ / "empty.txt").string() + " is empty\n");
    // The unreadable case needs a user other than root, since file permissions do not stop root.
    if (::geteuid() == 0)
        return; // root reads every file
    // Clearing every permission bit makes opening the file fail.
    fs::permissions(dir_ / "sea.txt", fs::perms::none);
    const TQmRun unreadable = RunQm({"concord", "sea", (dir_ / "sea.txt").string()});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "qm: Failed to read " + (dir_ / "sea.txt").string() + "\n");
}

} // namespace
} // namespace qm7::testing
