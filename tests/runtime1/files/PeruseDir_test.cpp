/*
 * Tests the folder walker TPeruseDir, the record list TMySearchRecList and the folder holder
 * TFolderful against real files made in a temporary folder. Each fixture run creates its own
 * folder, named from the process id and the test name. It forces TZ to UTC so file dates convert
 * alike everywhere, then restores TZ and removes the folder afterwards. TPeruseDir takes file
 * masks, a sub-folder mask, archive entry masks, excluded folders, excluded extensions and five
 * flags. HandleAllFilesIn fills a list with one folder's files, and ProcessAllSubDirectories
 * reports sub-folders through OnFoundDir. Later tests cover list sorting and lookup, the stream
 * format, its refusal of bad input, and renaming through TFolderful.
 */
#include "runtime1/files/PeruseDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/folder.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/files/logging_utilities.h"

namespace qm7 {
namespace {

namespace fs = std::filesystem;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// Converts the path's byte string with Utf8ToUtf16. Bytes that are not valid UTF-8 come back as
// U+DC00 plus the byte, as the Latin-1 test shows.
std::u16string U(const fs::path& p) {
    return Utf8ToUtf16(p.string());
}

class PeruseDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("qm7_peruse_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left under the same name by an earlier run is removed first, so each test
        // starts from an empty folder.
        fs::remove_all(root_);
        fs::create_directories(root_);
        const char* tz = std::getenv("TZ");
        saved_tz_ = tz ? tz : "";
        // A separate flag tells an unset TZ from an empty one, so TearDown can restore either
        // state exactly.
        had_tz_ = tz != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // Logging is switched off and its file name cleared before the folder holding the log is
    // removed.
    void TearDown() override {
        keeping_log = false;
        SetLogFilename(u"");
        fs::remove_all(root_);
        if (had_tz_)
            ::setenv("TZ", saved_tz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    void Write(const std::string& name, const std::string& bytes = "text") {
        const fs::path p = root_ / name;
        fs::create_directories(p.parent_path());
        // The temporary stream writes the bytes and closes the file at the end of the statement.
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // root: files of several kinds, an archive, a damaged archive, folders
    // to walk and to leave out, a hidden folder and a link back to root.
    void MakeTree() {
        Write("b.txt");
        Write("A.txt");
        Write("c.htm");
        Write("d.doc");
        Write("e.bak.txt");
        Write(".hidden.txt");
        Write("._mac.txt");
        Write("broken.zip", "PK\x03\x04 not really");
        // The archive holds a non-text entry and a folder entry besides its two texts, so entry
        // masks and entry numbering can be tested.
        platform::WriteZipFile(root_ / "letters.zip", {{"one.txt", "first letter"},
                                                       {"pic.png", "png"},
                                                       {"sub/", ""},
                                                       {"sub/two.txt", "second letter"}});
        Write("sub1/x.txt");
        Write("sub1/deep/y.txt");
        Write("sub1/deep/old/z.txt");
        Write("old/w.txt");
        Write(".git/config.txt");
        // sub1/back points back to root and forms a cycle, while zlink reaches sub1 a second time.
        fs::create_directory_symlink(root_, root_ / "sub1" / "back");
        fs::create_directory_symlink(root_ / "sub1", root_ / "zlink");
    }

    static std::vector<std::u16string> Names(const TMySearchRecList& list) {
        std::vector<std::u16string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(list.GetAMySearchRec(i).ShortName);
        return names;
    }

    std::string LogText() {
        std::ifstream in(log_, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        std::u16string text;
        // The first two bytes are skipped, and the rest are read as little-endian UTF-16 units; an
        // odd trailing byte is dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
        return Utf16ToUtf8(text);
    }
    void StartLog() {
        log_ = root_ / "walk.log";
        SetLogFilename(U(log_));
        keeping_log = true;
    }

    fs::path root_, log_;
    std::string saved_tz_;
    bool had_tz_ = false;
};

TEST_F(PeruseDirTest, ListsFilesOfEachMaskInTurn) {
    MakeTree();
    TPeruseDir walk(u"*.txt;*.htm;*.TXT", u"*", u"", u"", u"", false, false, false, false, false);
    TMySearchRecList list;
    // Masks are split at ';' and applied in turn, each mask's files sorted by name ignoring case.
    // *.TXT adds nothing new, and d.doc and dot files match no listed file.
    EXPECT_TRUE(walk.HandleAllFilesIn(U(root_), &list));
    // Case ignored in the order; a name two masks match is listed once.
    EXPECT_EQ(Names(list),
              (std::vector<std::u16string>{u"A.txt", u"b.txt", u"e.bak.txt", u"c.htm"}));
    const TMySearchRec a = list.GetAMySearchRec(0);
    // Size 4 is the length of the default "text" content.
    EXPECT_EQ(a.Size, 4);
    EXPECT_EQ(a.Attr, platform::faArchive);
    EXPECT_EQ(a.Number_Within_Zip, 0);
    // Without a list the walk only answers.
    EXPECT_TRUE(walk.HandleAllFilesIn(U(root_), nullptr));
    EXPECT_TRUE(walk.HandleAllFilesIn(U(root_ / "old"), nullptr));
    // A folder that does not exist returns false.
    EXPECT_FALSE(walk.HandleAllFilesIn(U(root_ / "missing"), &list));
}

TEST_F(PeruseDirTest, HiddenCompanionAndExcludedFiles) {
    MakeTree();
    StartLog();
    {
        // Only the last extension counts against the excluded list, so e.bak.txt is kept.
        TPeruseDir walk(u"*.txt", u"*", u"", u"", u"*.bak;*.TXT2", false, false, false, false,
                        false);
        TMySearchRecList list;
        walk.HandleAllFilesIn(U(root_), &list);
        EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"A.txt", u"b.txt", u"e.bak.txt"}));
        // A hidden file is logged as ignored, with its attribute number.
        EXPECT_NE(LogText().find("ignoring .hidden.txt (34)"), std::string::npos) << LogText();
        EXPECT_NE(LogText().find("searching " + root_.string() + "/ for *.txt"), std::string::npos);
    }
    {
        // With the last flag true, the hidden file and the ._ file are both listed.
        TPeruseDir walk(u"*.txt", u"*", u"", u"", u"", false, false, false, false, true);
        TMySearchRecList list;
        walk.HandleAllFilesIn(U(root_), &list);
        EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"._mac.txt", u".hidden.txt", u"A.txt",
                                                            u"b.txt", u"e.bak.txt"}));
        EXPECT_EQ(list.GetAMySearchRec(1).Attr, platform::faArchive | platform::faHidden);
    }
    {
        // Every file is excluded by extension, so nothing is found and the call returns false.
        TPeruseDir walk(u"*.txt", u"*", u"", u"", u"*.txt", true, false, false, false, true);
        TMySearchRecList list;
        EXPECT_FALSE(walk.HandleAllFilesIn(U(root_), &list));
    }
    {
        // With the sixth flag also true, ._mac.txt is left out while .hidden.txt stays.
        TPeruseDir walk(u"*.txt", u"*", u"", u"", u"", true, false, false, false, true);
        TMySearchRecList list;
        walk.HandleAllFilesIn(U(root_), &list);
        EXPECT_EQ(Names(list),
                  (std::vector<std::u16string>{u".hidden.txt", u"A.txt", u"b.txt", u"e.bak.txt"}));
    }
}

TEST_F(PeruseDirTest, OwnerDecidesAndStops) {
    MakeTree();
    TPeruseDir walk(u"*.txt", u"*", u"", u"", u"", false, false, false, false, false);
    walk.OnCheckFileAcceptable = [](TMySearchRec& SR, bool InAZip) {
        // Files found directly in a folder are offered with InAZip false.
        EXPECT_FALSE(InAZip);
        return SR.ShortName != u"b.txt";
    };
    TMySearchRecList list;
    walk.HandleAllFilesIn(U(root_), &list);
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"A.txt", u"e.bak.txt"}));

    walk.OnCheckFileAcceptable = [&walk](TMySearchRec&, bool) {
        walk.SetPeruse_Processing_Files(false);
        return true;
    };
    list.Clear();
    // Stopping from the callback keeps the first file, and that call still returns true.
    EXPECT_TRUE(walk.HandleAllFilesIn(U(root_), &list));
    EXPECT_EQ(list.Count(), 1);
    // The stop stays in force, so the next call returns false and adds nothing.
    EXPECT_FALSE(walk.HandleAllFilesIn(U(root_), &list));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(PeruseDirTest, EntriesOfArchives) {
    MakeTree();
    // The seventh flag makes archives be read, with *.txt as the entry mask.
    TPeruseDir walk(u"*", u"*", u"*.txt", u"", u"", false, true, false, false, false);
    int problems = 0;
    std::vector<std::u16string> started;
    int done = -1;
    walk.OnZipProblem = [&](platform::TObject* sender) {
        EXPECT_EQ(sender, &walk);
        ++problems;
    };
    walk.OnZipStartReading = [&](const std::u16string& name) { started.push_back(name); };
    walk.OnDoneZipReading = [&](int32_t n) { done = n; };
    TMySearchRecList list;
    EXPECT_TRUE(walk.HandleAllFilesIn(U(root_), &list));
    const std::u16string zip = U(root_ / "letters.zip");
    const std::vector<std::u16string> names = Names(list);
    ASSERT_GE(names.size(), 3u);
    // Archive entries come before the folder's files and are named with the archive's full path
    // plus the entry path.
    EXPECT_EQ(names[0], zip + u"/one.txt");
    EXPECT_EQ(names[1], zip + u"/sub/two.txt");
    // The damaged archive was reported, and the folder's own files still came.
    EXPECT_EQ(problems, 1);
    EXPECT_NE(Utf16ToUtf8(walk.LastZipProblem()).find("broken.zip"), std::string::npos);
    // The damaged archive never reaches OnZipStartReading, and only the archive that was read
    // counts as examined.
    EXPECT_EQ(started, std::vector<std::u16string>{u"letters.zip"});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(walk.ZipsExamined(), 1);
    EXPECT_EQ(walk.TotalFilesInZips(), 2);
    EXPECT_EQ(list.GetAMySearchRec(0).Number_Within_Zip, 1);
    // Entry numbers start at 1 and count every entry, so the non-text and folder entries bring
    // sub/two.txt to 4. Its size 13 is the length of "second letter".
    EXPECT_EQ(list.GetAMySearchRec(1).Number_Within_Zip, 4);
    EXPECT_EQ(list.GetAMySearchRec(1).Size, 13);
    EXPECT_EQ(names[2], u"A.txt");
    // Archives are not listed as files of the folder.
    for (const std::u16string& n : names)
        EXPECT_FALSE(n.ends_with(u".zip")) << Utf16ToUtf8(n);

    // The full name of an entry is its short name, not doubled.
    TFolderful folder(U(root_));
    TPeruseDir again(u"*.txt", u"*", u"*.txt", u"", u"", false, true, false, false, false);
    ASSERT_TRUE(folder.FillList(again));
    EXPECT_TRUE(folder.fGetIsZipfile(0));
    // An entry's stored name is already full, so the folder name is not put in front of it again.
    EXPECT_EQ(folder.fGetAFullname(0), zip + u"/one.txt");
    EXPECT_FALSE(folder.fGetIsZipfile(2));
    EXPECT_EQ(folder.fGetAFullname(2), U(root_) + u"/A.txt");
}

TEST_F(PeruseDirTest, ArchiveOptions) {
    MakeTree();
    {
        // No entry masks: no entries.
        TPeruseDir walk(u"*.txt", u"*", u"", u"", u"", false, true, false, false, false);
        TMySearchRecList list;
        walk.HandleAllFilesIn(U(root_), &list);
        EXPECT_EQ(walk.TotalFilesInZips(), 0);
        EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"A.txt", u"b.txt", u"e.bak.txt"}));
    }
    {
        // The eighth flag makes *.zip match the archive files themselves.
        TPeruseDir walk(u"*.zip", u"*", u"", u"", u"", false, false, true, false, false);
        TMySearchRecList list;
        walk.HandleAllFilesIn(U(root_), &list);
        EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"broken.zip", u"letters.zip"}));
    }
    {
        TPeruseDir walk(u"*.zip", u"*", u"", u"", u"", false, false, false, false, false);
        // Without that flag, a *.zip mask finds nothing and the call returns false.
        EXPECT_FALSE(walk.HandleAllFilesIn(U(root_), nullptr));
    }
}

TEST_F(PeruseDirTest, ReportsSubFoldersDepthFirst) {
    MakeTree();
    TPeruseDir walk(u"*.txt", u"*", u"", u"old", u"", false, false, false, false, false);
    std::vector<std::u16string> found;
    walk.OnFoundDir = [&](const std::u16string& d) { found.push_back(d); };
    walk.ProcessAllSubDirectories(U(root_));
    // "old" is left out at two depths, the hidden folder is passed over, and
    // the links back to folders already walked are not followed again.
    EXPECT_EQ(found, (std::vector<std::u16string>{U(root_ / "sub1"), U(root_ / "sub1" / "deep")}));
    EXPECT_EQ(walk.SubDirsFound(), 2);
    // Folders are excluded by their last name part, so "older" is not excluded.
    EXPECT_TRUE(walk.IsExcludedFolder(U(root_ / "old")));
    EXPECT_TRUE(walk.IsExcludedFolder(U(root_ / "sub1" / "deep" / "old")));
    EXPECT_FALSE(walk.IsExcludedFolder(U(root_ / "older")));

    // The sub-folder mask is matched against each sub-folder's name.
    TPeruseDir masked(u"*.txt", u"s*", u"", u"", u"", false, false, false, false, false);
    found.clear();
    masked.OnFoundDir = [&](const std::u16string& d) { found.push_back(d); };
    masked.ProcessAllSubDirectories(U(root_));
    EXPECT_EQ(found, std::vector<std::u16string>{U(root_ / "sub1")});

    // Stopping from the event ends the walk.
    TPeruseDir stopping(u"*.txt", u"*", u"", u"", u"", false, false, false, false, false);
    found.clear();
    stopping.OnFoundDir = [&](const std::u16string& d) {
        found.push_back(d);
        stopping.SetPeruse_Processing_Files(false);
    };
    stopping.ProcessAllSubDirectories(U(root_));
    // Only the first folder is reported before the walk ends.
    EXPECT_EQ(found.size(), 1u);
}

// Names in Latin-1 bytes: a text, a folder holding a text, an archive.
TEST_F(PeruseDirTest, NamesThatAreNotUtf8AreWalked) {
    Write("caf\xE9.txt", "coffee");
    Write("ok.txt");
    Write("dossier\xE9/inside.txt", "inside");
    platform::WriteZipFile(root_ / "lettres\xE9.zip", {{"one.txt", "first letter"}});
    TPeruseDir walk(u"*.txt", u"*", u"*", u"", u"", false, true, false, false, false);
    std::vector<std::u16string> found;
    walk.OnFoundDir = [&](const std::u16string& d) { found.push_back(d); };
    walk.ProcessAllSubDirectories(U(root_));
    // Byte 0xE9, which is not valid UTF-8, comes back as U+DCE9, so the name can be turned back
    // into the same bytes.
    const std::u16string folder = U(root_) + u"/dossier\xDCE9";
    EXPECT_EQ(found, std::vector<std::u16string>{folder});

    TMySearchRecList list;
    EXPECT_TRUE(walk.HandleAllFilesIn(U(root_), &list));
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{U(root_) + u"/lettres\xDCE9.zip/one.txt",
                                                        u"caf\xDCE9.txt", u"ok.txt"}));
    EXPECT_EQ(list.GetAMySearchRec(1).Size, 6);
    // FileNameToBytes turns the U+DCxx form back into the raw bytes, so the file opens under its
    // real name.
    std::ifstream text(root_ / platform::FileNameToBytes(list.GetAMySearchRec(1).ShortName));
    std::string word;
    text >> word;
    EXPECT_EQ(word, "coffee");

    list.Clear();
    // The folder can also be walked under its converted name.
    EXPECT_TRUE(walk.HandleAllFilesIn(folder, &list));
    EXPECT_EQ(Names(list), std::vector<std::u16string>{u"inside.txt"});

    // Renaming goes by the same bytes.
    TFolderful files(U(root_));
    ASSERT_TRUE(files.FillList(walk));
    // Index 1 is the text, because the archive entry sorts first. The target's U+DCE8 becomes byte
    // 0xE8 on disk.
    files.fSetAFullName(1, U(root_) + u"/caf\xDCE8.txt");
    EXPECT_TRUE(fs::exists(root_ / "caf\xE8.txt"));
    EXPECT_FALSE(fs::exists(root_ / "caf\xE9.txt"));
}

TEST_F(PeruseDirTest, OnlyRegularFilesAndLinksToThem) {
    Write("real.txt");
    fs::create_symlink(root_ / "real.txt", root_ / "alias.txt");
    fs::create_symlink(root_ / "gone.txt", root_ / "dangling.txt");
    ASSERT_EQ(::mkfifo((root_ / "pipe.txt").c_str(), 0600), 0);
    TPeruseDir walk(u"*.txt", u"*", u"", u"", u"", false, false, false, false, false);
    TMySearchRecList list;
    walk.HandleAllFilesIn(U(root_), &list);
    // The dangling link and the named pipe are left out; the link to a regular file is kept.
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"alias.txt", u"real.txt"}));
}

TEST_F(PeruseDirTest, SizesSaturateAndReadOnlyShows) {
    Write("huge.txt", "");
    // 3 GiB does not fit in the 32-bit size, so it is expected to saturate.
    fs::resize_file(root_ / "huge.txt", uintmax_t(3) << 30); // sparse: takes no room
    Write("fixed.txt");
    fs::permissions(root_ / "fixed.txt", fs::perms::owner_read | fs::perms::group_read);
    TPeruseDir walk(u"*.txt", u"*", u"", u"", u"", false, false, false, false, false);
    TMySearchRecList list;
    walk.HandleAllFilesIn(U(root_), &list);
    ASSERT_EQ(list.Count(), 2);
    // Files come in name order, so fixed.txt is first. Without owner write permission it carries
    // faReadOnly.
    EXPECT_EQ(list.GetAMySearchRec(0).Attr, platform::faArchive | platform::faReadOnly);
    EXPECT_EQ(list.GetAMySearchRec(1).Size, INT32_MAX);
}

TEST_F(PeruseDirTest, DatesInTwoSecondSteps) {
    // 2024-06-01 12:34:57 UTC
    EXPECT_DOUBLE_EQ(FileTimeToListDateTime(1717245297),
                     45444.0 + (12 * 3600 + 34 * 60 + 56) / 86400.0);
    // A seconds value of 57 becomes 56, so times are stored in two-second steps. Time 0 is day
    // 25569; the 1973 time also gives 25569, while 1980 keeps its own day.
    EXPECT_DOUBLE_EQ(FileTimeToListDateTime(0), 25569.0);
    EXPECT_DOUBLE_EQ(FileTimeToListDateTime(100000000), 25569.0); // 1973
    EXPECT_DOUBLE_EQ(FileTimeToListDateTime(315532800), 29221.0); // 1980-01-01
    Write("dated.txt");
    const struct timespec times[2] = {{1717245297, 0}, {1717245297, 0}};
    // Sets both the access and the modification time to the same instant.
    ASSERT_EQ(::utimensat(AT_FDCWD, (root_ / "dated.txt").c_str(), times, 0), 0);
    TPeruseDir walk(u"*.txt", u"*", u"", u"", u"", false, false, false, false, false);
    TMySearchRecList list;
    walk.HandleAllFilesIn(U(root_), &list);
    EXPECT_DOUBLE_EQ(list.GetAMySearchRec(0).DateTime, FileTimeToListDateTime(1717245297));
}

TEST_F(PeruseDirTest, HugeArchivesStopAtTheLastEntryNumber) {
    std::vector<platform::TZipNewEntry> entries;
    for (int i = 0; i < kMaxNumberWithinZip + 2; ++i)
        entries.push_back({"e" + std::to_string(i) + ".txt", "", 0, 0, false});
    platform::WriteZipFile(root_ / "many.zip", entries);
    StartLog();
    TPeruseDir walk(u"*.txt", u"*", u"*.txt", u"", u"", false, true, false, false, false);
    TMySearchRecList list;
    // AddAZip takes the folder with a trailing slash and the archive name, and reads that archive
    // alone.
    walk.AddAZip(&list, U(root_) + u"/", u"many.zip");
    EXPECT_EQ(list.Count(), kMaxNumberWithinZip);
    // Entry numbers run from 1 up to the limit. The log shows the limit is 32767 and the archive
    // holds two more.
    EXPECT_EQ(list.GetAMySearchRec(list.Count() - 1).Number_Within_Zip, kMaxNumberWithinZip);
    EXPECT_NE(LogText().find("holds 32769 entries: only the first 32767 are read"),
              std::string::npos);
}

TEST_F(PeruseDirTest, TheTests) {
    TPeruseDir walk(u"*.txt", u"*", u"", u"*/cache;tmp", u"*.bak;*.old", false, false, false, false,
                    false);
    // Only the last extension is tested, ignoring case. A name with no dot, such as "bak", has no
    // extension to exclude.
    EXPECT_TRUE(walk.HasExcludedExtension(u"a.BAK"));
    EXPECT_TRUE(walk.HasExcludedExtension(u"dir.x/a.old"));
    EXPECT_FALSE(walk.HasExcludedExtension(u"a.bak.txt"));
    EXPECT_FALSE(walk.HasExcludedExtension(u"bak"));
    EXPECT_TRUE(walk.IsExcludedFolder(u"/x/cache"));
    EXPECT_TRUE(walk.IsExcludedFolder(u"/x/y/TMP"));
    EXPECT_FALSE(walk.IsExcludedFolder(u"/x/tmp2"));
    EXPECT_TRUE(walk.IsDot_UnderscoreFile(u"._a.txt"));
    EXPECT_FALSE(walk.IsDot_UnderscoreFile(u"a._txt"));
    EXPECT_TRUE(walk.fIsAZipfile(u"a.ZIP"));
    // A name that is only the extension is not taken as an archive.
    EXPECT_FALSE(walk.fIsAZipfile(u".zip"));
    walk.SetZipExtension(u".jar");
    // SetZipExtension changes which extension counts as an archive.
    EXPECT_TRUE(walk.fIsAZipfile(u"lib.jar"));
    TPeruseDir none(u"*.txt", u"*", u"", u"", u"", false, false, false, false, false);
    // Empty exclusion lists exclude nothing.
    EXPECT_FALSE(none.IsExcludedFolder(u"/anything"));
    EXPECT_FALSE(none.HasExcludedExtension(u"a.bak"));
}

// ---- lists and their streams ----

TMySearchRec Rec(std::u16string name, int32_t size, double date, int32_t attr, int16_t zip = 0) {
    TMySearchRec r;
    r.ShortName = std::move(name);
    r.Size = size;
    r.DateTime = date;
    r.Attr = attr;
    r.Number_Within_Zip = zip;
    return r;
}

TEST_F(PeruseDirTest, SortsAndFinds) {
    TMySearchRecList list;
    list.AddRec(Rec(u"b.TXT", 30, 45000.5, 32));
    list.AddRec(Rec(u"a.htm", 10, 45002.0, 33));
    list.AddRec(Rec(u"C.doc", 20, 45001.0, 1));
    list.AddRec(Rec(u"d.txt", 20, 44000.0, 2));
    const struct {
        TMySearchRecSort sort;
        std::vector<std::u16string> order;
    } cases[] = {
        {sr_sort_by_name, {u"a.htm", u"b.TXT", u"C.doc", u"d.txt"}},
        {sr_sort_by_date, {u"a.htm", u"C.doc", u"b.TXT", u"d.txt"}},
        {sr_sort_by_size, {u"a.htm", u"C.doc", u"d.txt", u"b.TXT"}},
        {sr_sort_by_attr, {u"C.doc", u"d.txt", u"b.TXT", u"a.htm"}},
        {sr_sort_by_extension, {u"C.doc", u"a.htm", u"d.txt", u"b.TXT"}}, // stable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.sort));
        list.SetSort(c.sort);
        // Each SetSort reorders the list as it stands. The name sort ignores case, the date sort
        // puts the newest first, and size and attribute sorts go upward. Ties keep the previous
        // order: the extension sort keeps d.txt before b.TXT, as the attribute sort left them.
        EXPECT_EQ(Names(list), c.order);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.Find(list.GetAMySearchRec(i)), i);
        EXPECT_EQ(list.IndexOF(Rec(u"zz", 5, 1, 0)), -1);
    }
    list.SetSort(sr_sort_none);
    // Size, date and name are compared and the attributes are not. The name's case does count.
    EXPECT_EQ(list.Find(Rec(u"d.txt", 20, 44000.0, 99)), 2); // the attributes do not count
    EXPECT_EQ(list.Find(Rec(u"D.txt", 20, 44000.0, 2)), -1); // the name's case does
    // An index past the end gives an empty record.
    EXPECT_EQ(list.GetAMySearchRec(9).ShortName, u"");
    list.Clear();
    // Clear also resets the sort order to none.
    EXPECT_EQ(list.Sort(), sr_sort_none);
}

TEST_F(PeruseDirTest, AFailedReadLeavesTheFolderAsItWas) {
    TFolderful saved(u"/corpus/texts");
    saved.ListOfFiles()->AddRec(Rec(u"b.txt", 7, 45000.25, 32));
    saved.ListOfFiles()->AddRec(Rec(u"c.txt", 8, 45000.5, 32));
    saved.SetStarts(5);
    platform::TMemoryStream stream;
    ASSERT_TRUE(saved.SaveToStream(stream));
    // Cutting one byte breaks the last record's name, so the read fails partway through.
    stream.SetSize(stream.Size() - 1); // the last record cut short
    stream.SetPosition(0);

    TFolderful folder(u"/other");
    folder.ListOfFiles()->AddRec(Rec(u"mine.txt", 1, 44000.0, 32));
    EXPECT_THROW(folder.ReadFromStream(stream), platform::EReadError);
    // After the failed read the folder keeps its own name, start value and files.
    EXPECT_EQ(folder.DirName(), u"/other/");
    EXPECT_EQ(folder.Starts(), 0);
    ASSERT_EQ(folder.Count(), 1);
    EXPECT_EQ(folder.fGetASearchRec(0).ShortName, u"mine.txt");

    stream.SetPosition(0);
    TMySearchRecList list;
    // These reads skip the folder's header (one byte, three 32-bit integers and a string) and
    // leave the stream at the list.
    platform::ReadU8(stream);
    for (int i = 0; i < 3; ++i)
        platform::ReadI32(stream);
    ReadAString(stream);
    EXPECT_THROW(list.ReadFromStream(stream), platform::EReadError);
    // A list read that fails keeps none of the records read before the failure.
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PeruseDirTest, StreamsKeepEverything) {
    TFolderful folder(u"/corpus/texts");
    // The folder name gets a trailing slash.
    EXPECT_EQ(folder.DirName(), u"/corpus/texts/");
    folder.ListOfFiles()->AddRec(Rec(u"b.txt", 7, 45000.25, 32));
    // A negative attribute and an entry number must both survive the stream.
    folder.ListOfFiles()->AddRec(Rec(u"/corpus/texts/a.zip/x.txt", 9, 44000.0, -2115174400, 3));
    folder.SetStarts(5);
    folder.SetEnds(6);
    folder.Setdirnum(2);
    folder.SetCurrentSort(sr_sort_by_size);
    platform::TMemoryStream stream;
    ASSERT_TRUE(folder.SaveToStream(stream));
    stream.SetPosition(0);

    TFolderful back(u"");
    ASSERT_TRUE(back.ReadFromStream(stream));
    // Reading consumes exactly the bytes that were written.
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(back.DirName(), u"/corpus/texts/");
    EXPECT_EQ(back.Starts(), 5);
    EXPECT_EQ(back.Ends(), 6);
    EXPECT_EQ(back.dirnum(), 2);
    EXPECT_EQ(back.CurrentSort(), sr_sort_by_size);
    // The folder's sort is saved, but the list comes back unsorted.
    EXPECT_EQ(back.ListOfFiles()->Sort(), sr_sort_none);
    ASSERT_EQ(back.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TMySearchRec a = folder.fGetASearchRec(i), b = back.fGetASearchRec(i);
        EXPECT_EQ(a.ShortName, b.ShortName);
        EXPECT_EQ(a.Size, b.Size);
        EXPECT_EQ(a.DateTime, b.DateTime);
        EXPECT_EQ(a.Attr, b.Attr);
        EXPECT_EQ(a.Number_Within_Zip, b.Number_Within_Zip);
    }

    // The bytes of one record.
    TMySearchRecList one;
    one.AddRec(Rec(u"ab", 0x01020304, 1.0, 0x20, 0x0102));
    platform::TMemoryStream bytes;
    one.SaveToStream(bytes);
    // Every number is little-endian. The 16-bit entry number is followed by two reserved bytes,
    // and the name is a 32-bit count of UTF-16 units followed by the units. The explicit length 32
    // is needed because the string holds zero bytes.
    EXPECT_EQ(bytes.Bytes(), std::string("\x01\0\0\0"           // count
                                         "\0\0\0\0\0\0\xF0\x3F" // 1.0
                                         "\x04\x03\x02\x01"     // size
                                         "\x20\0\0\0"           // attributes
                                         "\x02\x01\0\0"         // number, reserved
                                         "\x02\0\0\0a\0b\0",    // name
                                         32));
}

TEST_F(PeruseDirTest, BadStreamsAreRefusedBeforeAnythingIsMade) {
    const auto read = [](const std::string& bytes) {
        platform::TMemoryStream s;
        s.WriteBuffer(bytes);
        s.SetPosition(0);
        TMySearchRecList list;
        list.ReadFromStream(s);
        return list.Count();
    };
    // A huge count and a negative count are refused before any record is made.
    EXPECT_THROW(read(std::string("\xFF\xFF\xFF\x7F", 4)), platform::EReadError);
    EXPECT_THROW(read(std::string("\xFF\xFF\xFF\xFF", 4)), platform::EReadError);
    EXPECT_THROW(read(std::string("\x01\0\0\0"
                                  "short",
                                  9)),
                 platform::EReadError);
    // A count of zero gives an empty list.
    EXPECT_EQ(read(std::string("\0\0\0\0", 4)), 0);
    // A name count beyond the stream.
    std::string liar("\x01\0\0\0", 4);
    // The 20 zero bytes fill a record's fixed part (date, size, attributes, number and reserved
    // bytes). The name count that follows claims 65535 units the stream does not have.
    liar += std::string(20, '\0') + std::string("\xFF\xFF\0\0", 4);
    EXPECT_THROW(read(liar), platform::EReadError);

    platform::TMemoryStream s;
    // The folder stream begins with the sort order byte, and 9 is refused.
    s.WriteBuffer(std::string("\x09", 1)); // no such sort order
    s.SetPosition(0);
    TFolderful folder(u"/x");
    EXPECT_THROW(folder.ReadFromStream(s), platform::EReadError);
}

TEST_F(PeruseDirTest, RenamesWithoutReplacing) {
    Write("a.txt", "a");
    Write("b.txt", "b");
    TFolderful folder(U(root_));
    TPeruseDir walk(u"*.txt", u"*", u"", u"", u"", false, false, false, false, false);
    ASSERT_TRUE(folder.FillList(walk));
    ASSERT_EQ(folder.Count(), 2);
    // Renaming onto a name that already exists throws ERenameError, and the record keeps its old
    // name.
    EXPECT_THROW(folder.fSetAFullName(0, U(root_ / "b.txt")), ERenameError);
    EXPECT_EQ(folder.fGetAShortName(0), u"a.txt");
    folder.fSetAFullName(0, U(root_ / "c.txt"));
    EXPECT_EQ(folder.fGetAShortName(0), u"c.txt");
    EXPECT_TRUE(fs::exists(root_ / "c.txt"));
    EXPECT_FALSE(fs::exists(root_ / "a.txt"));
    // An index out of range is ignored.
    folder.fSetAFullName(7, u"/nowhere"); // out of range: nothing

    EXPECT_EQ(folder.fGetAShortName(5), u"");
    EXPECT_EQ(folder.fGetAFullname(5), u"");
    // Getters out of range give an empty name, a size of -1 or false.
    EXPECT_EQ(folder.GetAFileSize(5), -1);
    EXPECT_FALSE(folder.fGetIsZipfile(-1));
    // Size 1 is the single byte "b"; b.txt keeps index 1 after the rename.
    EXPECT_EQ(folder.GetAFileSize(1), 1);
    EXPECT_EQ(folder.fGetASimpleSearchRec(1).ShortName, u"b.txt");
    EXPECT_EQ(folder.fGetASimpleSearchRec(1).folder_number, 0);
    folder.SetFolder_Processing_Files(false);
    // While processing is switched off, the folder reports itself empty.
    EXPECT_TRUE(folder.Empty());
    folder.SetFolder_Processing_Files(true);
    folder.Clear();
    EXPECT_EQ(folder.Count(), 0);
    // Clear drops the list itself, so ListOfFiles gives null afterwards.
    EXPECT_EQ(folder.ListOfFiles(), nullptr);
}

} // namespace
} // namespace qm7
