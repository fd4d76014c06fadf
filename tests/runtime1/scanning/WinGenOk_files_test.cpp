// The file-system, drive and date helpers of WinGenOk.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/datetime.h"
#include "platform/dialog.h"
#include "platform/folder.h"
#include "platform/text.h"
#include "runtime1/scanning/WinGenOk.h"

namespace qm7 {
namespace {

namespace fs = std::filesystem;
using platform::TDialogServiceScope;
using platform::TScriptedDialogService;
using platform::Utf8ToUtf16;

// Each test gets a fresh folder under the temp directory, named with the process id. SetUp first
// removes anything a failed run left behind. The batch start number is state shared by calls to
// ForcedToBeNewFile, so it is set to 0 for every test.
class WinGenOkFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("qm_wingenok_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        SetBatchFileStartNumberTo(0);
    }
    void TearDown() override {
        // The error_code overload keeps TearDown from throwing when removal fails.
        std::error_code e;
        fs::remove_all(root_, e);
    }
    // Builds the absolute UTF-16 name that the helpers take.
    std::u16string Name(const std::string& relative) const {
        return Utf8ToUtf16((root_ / relative).string());
    }
    // Creates the parent folders first so nested names work.
    void Touch(const std::string& relative, const std::string& text = "x") const {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }

    fs::path root_;
};

// If the name is free it is kept. Otherwise a number is added to each taken candidate in turn:
// with out.txt and out_001.txt both taken, the result is out_001_002.txt and the counter ends at
// 2.
TEST_F(WinGenOkFilesTest, ForcedToBeNewFileAddsNumbersUntilTheNameIsFree) {
    std::u16string name = Name("out.txt");
    EXPECT_TRUE(ForcedToBeNewFile(name));
    EXPECT_EQ(name, Name("out.txt")); // free: unchanged

    Touch("out.txt");
    EXPECT_TRUE(ForcedToBeNewFile(name));
    EXPECT_EQ(name, Name("out_001.txt"));
    Touch("out_001.txt");
    name = Name("out.txt");
    SetBatchFileStartNumberTo(0);
    ForcedToBeNewFile(name);
    EXPECT_EQ(name, Name("out_001_002.txt"));
    EXPECT_EQ(GetBatchFileStartNumber(), 2);

    // No extension: a dot is added, on the file-name part only.
    fs::create_directories(root_ / "run.1");
    // The dot in the folder "run.1" does not count as an extension.
    name = Name("run.1/out");
    ForcedToBeNewFile(name);
    EXPECT_EQ(name, Name("run.1/out."));
    // "name" becomes "name.", which already exists, so the next candidate is "name_001.".
    Touch("name.");
    name = Name("name");
    SetBatchFileStartNumberTo(0);
    ForcedToBeNewFile(name);
    EXPECT_EQ(name, Name("name_001."));

    // A folder or a dangling link holds a name too.
    fs::create_directories(root_ / "dir.txt");
    // The link is dangling. It still takes the name, as the expected dir_001_002.txt shows.
    fs::create_symlink(root_ / "nowhere", root_ / "dir_001.txt");
    name = Name("dir.txt");
    SetBatchFileStartNumberTo(0);
    ForcedToBeNewFile(name);
    EXPECT_EQ(name, Name("dir_001_002.txt"));

    // A negative start number is stored as 0.
    SetBatchFileStartNumberTo(-4);
    EXPECT_EQ(GetBatchFileStartNumber(), 0);
}

// Trailing slashes are dropped, a name made only of slashes becomes "/", and empty text stays
// empty.
TEST(WinGenOkPathsTest, NormalisedPathsLoseTrailingSlashesButTheRootStays) {
    for (const auto& [in, out] : {std::pair<std::u16string, std::u16string>{u"/a/b/", u"/a/b"},
                                  {u"/a/b", u"/a/b"},
                                  {u"/", u"/"},
                                  {u"//", u"/"},
                                  {u"a//", u"a"},
                                  {u"", u""}})
        EXPECT_EQ(NormalisedPath(in), out) << platform::Utf16ToUtf8(in);

    // 260 characters plus the terminator. The 'x' fill shows which slots were written.
    std::array<char16_t, 261> buffer;
    buffer.fill(u'x');
    // The trailing slash is dropped, and the 260 characters left fill slots 0..259, with the
    // terminator at 260.
    EXPECT_TRUE(NormalisedPathW(u"/" + std::u16string(259, u'a') + u"/", buffer));
    EXPECT_EQ(buffer[259], u'a');
    EXPECT_EQ(buffer[260], 0);
    // 261 characters do not fit. The buffer is left all zero instead of holding part of the path.
    EXPECT_FALSE(NormalisedPathW(u"/" + std::u16string(260, u'a'), buffer));
    EXPECT_EQ(buffer, (std::array<char16_t, 261>{})); // empty, not a cut path
}

// The folder itself comes first. The rest follow depth first, sorted by name without regard to
// case, so Alpha comes before beta and beta/inner before gamma. The trailing slash of the argument
// is dropped. The expected list has no .hidden, no folder below it and no Zlink.
TEST_F(WinGenOkFilesTest, SubFoldersDepthFirstInNameOrderIgnoringCase) {
    for (const char* folder : {"top/beta/inner", "top/Alpha", "top/gamma", "top/.hidden/below"})
        fs::create_directories(root_ / folder);
    Touch("top/file.txt");
    fs::create_directory_symlink(root_ / "top/beta", root_ / "top/Zlink"); // beta again
    const auto list = ListOfSubFolders(Name("top/"), true);
    std::vector<std::u16string> got;
    for (int i = 0; i < list->Count(); ++i)
        got.push_back(list->Strings(i));
    EXPECT_EQ(got, (std::vector<std::u16string>{Name("top"), Name("top/Alpha"), Name("top/beta"),
                                                Name("top/beta/inner"), Name("top/gamma")}));
    // Without recursion the list holds a single entry.
    EXPECT_EQ(ListOfSubFolders(Name("top"), false)->Count(), 1);
    EXPECT_EQ(ListOfSubFolders(Name("absent"), true)->Count(), 1); // itself only
}

TEST(WinGenOkPathsTest, AttributesAmpersandsWildCardsAndErrors) {
    using namespace platform;
    // The letters always come in the order r, a, s, h, d, whatever the order of the bits. No
    // attributes gives empty text.
    EXPECT_EQ(AttributesToStr(faHidden | faReadOnly | faDirectory), u"rhd");
    EXPECT_EQ(AttributesToStr(faDirectory | faHidden | faSysFile | faArchive | faReadOnly),
              u"rashd");
    EXPECT_EQ(AttributesToStr(0), u"");
    EXPECT_EQ(DoubleAnyAmpersands(u"Save & quit"), u"Save && quit");
    // Every ampersand is doubled, including ones that are already paired: "&&x&" becomes four,
    // then x, then two.
    EXPECT_EQ(DoubleAnyAmpersands(u"&&x&"), u"&&&&x&&");
    EXPECT_TRUE(FileNameHasWildCards(u"/t/*.txt"));
    EXPECT_TRUE(FileNameHasWildCards(u"a?.txt"));
    EXPECT_FALSE(FileNameHasWildCards(u"/t/a.txt"));
    // errno is set right before the call because any earlier call may have changed it.
    errno = ENOENT;
    EXPECT_EQ(GetLastErrorString(), u"No such file or directory");
}

TEST_F(WinGenOkFilesTest, OverwriteQuestionsAndTheBackup) {
    // The scripted service answers dialogs from its queue in order and records each request while
    // the scope is alive.
    TScriptedDialogService script;
    TDialogServiceScope scope(script);
    // Neither check asks anything when the file does not exist, and both return true.
    EXPECT_TRUE(OKToOverwrite(Name("new.txt")));
    EXPECT_TRUE(OKToOverwriteWithBackup(Name("new.txt")));
    EXPECT_TRUE(script.Requests().empty()); // nothing to ask

    Touch("list.txt", "old");
    // The two answers are used up in order: No, then Yes.
    script.Enqueue(platform::mrNo);
    script.Enqueue(platform::mrYes);
    EXPECT_FALSE(OKToOverwrite(Name("list.txt")));
    EXPECT_TRUE(OKToOverwrite(Name("list.txt")));
    ASSERT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(script.Requests()[0].Text, u"Overwrite " + Name("list.txt") + u"?");
    EXPECT_EQ(script.Requests()[0].Buttons,
              (platform::TMsgDlgButtons{platform::mbYes, platform::mbNo}));

    script.Enqueue(platform::mrYes);
    EXPECT_TRUE(OKToOverwriteWithBackup(Name("list.txt")));
    EXPECT_EQ(script.Requests().back().Text, u"Overwrite " + Name("list.txt") + u" (with backup)?");
    // The backup has the same stem with the extension ".bak", and it holds the old content.
    std::ifstream backup(root_ / "list.bak");
    std::string text;
    backup >> text;
    EXPECT_EQ(text, "old");

    script.Enqueue(platform::mrNo);
    EXPECT_FALSE(OKToOverwriteWithBackup(Name("list.txt")));

    // A backup that cannot be made: a folder holds its name.
    Touch("other.txt");
    // The folder is not empty, so no backup can take its name. Even after a Yes the call returns
    // false.
    fs::create_directories(root_ / "other.bak/full");
    script.Enqueue(platform::mrYes);
    EXPECT_FALSE(OKToOverwriteWithBackup(Name("other.txt")));
}

TEST_F(WinGenOkFilesTest, LittleDiskSpaceAsksOnlyWhenTheBytesDoNotFit) {
    TScriptedDialogService script;
    TDialogServiceScope scope(script);
    // None of these folders exist, yet free space is still measured.
    const std::u16string target = Name("not/yet/made.txt"); // measured at the root
    ASSERT_TRUE(WritableBytesAt(target).has_value());
    // Empty text and 1 byte both return true without asking.
    EXPECT_TRUE(ProceedIfLittleDiskSpace(u"", std::numeric_limits<uint64_t>::max()));
    EXPECT_TRUE(ProceedIfLittleDiskSpace(target, 1));
    EXPECT_TRUE(script.Requests().empty());

    script.Enqueue(platform::mrCancel);
    script.Enqueue(platform::mrOk);
    EXPECT_FALSE(ProceedIfLittleDiskSpace(target, std::numeric_limits<uint64_t>::max()));
    EXPECT_TRUE(ProceedIfLittleDiskSpace(target, std::numeric_limits<uint64_t>::max()));
    ASSERT_EQ(script.Requests().size(), 2u);
    const platform::TDialogRequest& asked = script.Requests()[0];
    EXPECT_EQ(asked.Caption, u"Confirmation");
    // The message shows the free bytes divided by 1024 * 1024, in whole megabytes.
    const std::u16string megabytes =
        Utf8ToUtf16(std::to_string(*WritableBytesAt(target) / (1024 * 1024)));
    EXPECT_EQ(asked.Text, u"Only " + megabytes + u"Mb space left on " + target + u" -- Proceed?");
    EXPECT_EQ(asked.Buttons, (platform::TMsgDlgButtons{platform::mbOK, platform::mbCancel}));
}

TEST_F(WinGenOkFilesTest, DrivesAndFolders) {
    // "/" is a valid drive and is listed in DriveBits.
    EXPECT_TRUE(ValidDrive(u"/"));
    EXPECT_NE(std::find(DriveBits.begin(), DriveBits.end(), u"/"), DriveBits.end());
    EXPECT_FALSE(ValidDriveW(Name(""))); // a folder, not a mount point
    EXPECT_FALSE(Fixed_Drive(Name(""))); // likewise
    // sIsADirectory is true only for an existing folder. A file, a missing name and empty text all
    // give false.
    EXPECT_TRUE(sIsADirectory(Name("")));
    Touch("f");
    EXPECT_FALSE(sIsADirectory(Name("f")));
    EXPECT_FALSE(sIsADirectory(Name("absent")));
    EXPECT_FALSE(sIsADirectory(u""));
}

TEST(WinGenOkDatesTest, DayNumbersAndSecondsOfTheDay) {
    // PinNow fixes the current time used below as a day number with a fraction, and UnpinNow
    // releases it.
    platform::PinNow(46368.5); // 12 December 2026, noon
    // Today is the whole part of the pinned day number.
    EXPECT_EQ(TodayAsLongint(), 46368);
    // 46368.5 - 46368.25 = 0.25 day = 21600 seconds.
    EXPECT_EQ(SecondsElapsedSince(46368.25), 21600);
    // The gap is 1.25 days, and only its fraction 0.25 counts.
    EXPECT_EQ(SecondsElapsedSince(46367.25), 21600); // whole days drop out
    platform::UnpinNow();
    // The result comes from the fraction of the argument: 0.25 * 86400 = 21600.
    EXPECT_EQ(TodaysTimeInSeconds(45000.25), 21600);
    EXPECT_EQ(TodaysTimeInSeconds(45000.0), 0);
    // For a negative day number the time of day is still 21600, not a negative count.
    EXPECT_EQ(TodaysTimeInSeconds(-1.25), 21600); // 29 December 1899, 06:00
    EXPECT_EQ(Compilation_Year().size(), 4u);
    EXPECT_FALSE(Compilation_Date().empty());
    // The compilation date is a day number above 40000.
    EXPECT_GT(Compilation_DateTime(), 40000.0);
}

} // namespace
} // namespace qm7
