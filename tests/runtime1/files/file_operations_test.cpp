// Stored names with marks, dates, safe copies, guarded deletion and moves,
// folder walks and drives, on temporary folders and a fixture mount table.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/drives.h"
#include "platform/folder.h"
#include "platform/oserror.h"
#include "runtime1/files/file_utils.h"

namespace qm7 {
namespace {

namespace fs = std::filesystem;
using platform::TDialogServiceScope;
using platform::TScriptedDialogService;

// Turns a test path into the UTF-16 name the functions under test take, by passing its native byte
// string through the platform's own conversion.
std::u16string U(const fs::path& p) {
    return platform::FileNameToUtf16(p.string());
}

// Parent folders are made first, so fixtures can name deep paths in one call; an existing file is
// truncated and the text is written as raw bytes.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Reads the whole file through its stream buffer in a single insertion and returns the bytes
// unchanged.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a tree holds, links not followed: per entry its kind and inode, and
// for all but folders its size, time and content (or link target).
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    // The recursive iterator does not enter folder links by default, so a link to a folder outside
    // the tree is recorded as one entry and never walked.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        // lstat rather than stat, so a link is described by its own kind and target, not by the
        // file it points to.
        struct stat st {};
        ::lstat(it->path().c_str(), &st);
        std::ostringstream line;
        // The inode makes a file replaced through a rename show up as changed, even when its bytes
        // are equal.
        line << (st.st_mode & S_IFMT) << ' ' << st.st_ino << ' ';
        if (!S_ISDIR(st.st_mode)) // a folder's size and time follow its entries
            line << st.st_size << ' ' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec << ' ';
        if (S_ISREG(st.st_mode))
            line << std::hash<std::string>{}(Read(it->path()));
        else if (S_ISLNK(st.st_mode))
            line << fs::read_symlink(it->path()).string();
        // Keys are paths relative to root, so two snapshots of one root compare by name, and the
        // map keeps them in sorted order.
        out[fs::relative(it->path(), root).string()] = line.str();
    }
    return out;
}

// The entries of before that after lacks; fails when an entry changed or
// appeared.
std::vector<std::string> Gone(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after) {
    std::vector<std::string> gone;
    // Walks before in key order, so the returned names are sorted and can be compared with a
    // literal vector.
    for (const auto& [name, what] : before) {
        const auto it = after.find(name);
        // A name missing from after counts as gone; a name still present must have the same line,
        // or the test fails.
        if (it == after.end())
            gone.push_back(name);
        else
            EXPECT_EQ(it->second, what) << name << " changed";
    }
    // This second pass catches new entries, such as a temporary file left behind by a copy.
    for (const auto& [name, what] : after)
        EXPECT_TRUE(before.count(name)) << name << " appeared";
    return gone;
}

// A temporary folder R with a mount table that names R/d a fixed drive and
// R/rd a removable one, beside removable and network drives elsewhere.
class FileOperations : public ::testing::Test {
protected:
    void SetUp() override {
        // Using the process id in the name keeps test processes that run at the same time apart.
        root_ = fs::temp_directory_path() / ("qm_fileops_" + std::to_string(::getpid()));
        // Clears whatever an earlier run with the same id left, so each test starts from an empty
        // tree.
        fs::remove_all(root_);
        fs::create_directories(root_ / "d");
        fs::create_directories(root_ / "rd");
        // Four block devices get sysfs-style entries; the root line's 8:1 gets none.
        Disk("8:17", "devices/pci0/usb1/1-1/host6/block/sdb/sdb1");
        Disk("8:33", "devices/pci0/usb2/2-1/host7/block/sdc/sdc1");
        Disk("8:49", "devices/pci0/ata1/host0/block/sdd/sdd1");
        Disk("8:65", "devices/pci0/usb3/3-1/host8/block/sde/sde1");
        // Lines follow the mountinfo layout: id, parent id, major:minor, root, mount point,
        // options, "-", type, source and super options. This gives seven mounts: the root, two
        // vfat, one cifs, one nfs4 (both with 0:x numbers), R/d on 8:49 and R/rd on 8:65.
        mounts_ = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                  "2 1 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n"
                  "3 1 8:33 / /media/stick rw - vfat /dev/sdc1 rw\n"
                  "4 1 0:50 / /mnt/b rw - cifs //server/share rw\n"
                  "5 1 0:51 / /mnt/a rw - nfs4 server:/export rw\n"
                  "6 1 8:49 / " +
                  (root_ / "d").string() + " rw - ext4 /dev/sdd1 rw\n" + "7 1 8:65 / " +
                  (root_ / "rd").string() + " rw - vfat /dev/sde1 rw\n";
        // Writes the base table and points the drive code at it; a test can call Mounts again to
        // add lines.
        Mounts("");
    }
    void TearDown() override {
        // ResetDriveSources runs before the tree holding the fixture table and sys folder is
        // removed.
        platform::ResetDriveSources();
        fs::remove_all(root_);
    }

    // Links R/sys/dev/block/<major:minor> to ../../<partition>, which resolves to
    // R/sys/<partition>, the way /sys/dev/block entries point into /sys/devices.
    void Disk(const std::string& number, const std::string& partition) {
        fs::create_directories(root_ / "sys" / partition);
        fs::create_directories(root_ / "sys/dev/block");
        fs::create_symlink("../../" + partition, root_ / "sys/dev/block" / number);
    }
    void Mounts(const std::string& more) {
        // The ofstream truncates, so each call rewrites the whole table as the base lines plus
        // more.
        std::ofstream(root_ / "mountinfo") << mounts_ << more;
        // Registers the fixture table and sys tree as the drive sources for the functions under
        // test.
        platform::SetDriveSources(root_ / "mountinfo", root_ / "sys");
    }

    // R/work: x.txt in two folders, hidden entries, an empty tree, a folder
    // holding only .keep, and links to a folder and a file outside.
    fs::path Tree() {
        const fs::path w = root_ / "work";
        Write(w / "a/x.txt", "from a");
        Write(w / "a/keep.dat", "kept");
        Write(w / "a/.hidden.txt", "hidden");
        Write(w / "a/.hid/y.txt", "in a hidden folder");
        Write(w / "b/x.txt", "from b");
        Write(w / "b/sub/z.txt", "zed");
        fs::create_directories(w / "e/f/g");
        Write(w / "k/.keep", "");
        Write(root_ / "outside/o.txt", "outside");
        Write(root_ / "outside/p.txt", "outside too");
        // The relative targets resolve from R/work to R/outside, so the links lead out of the
        // tree.
        fs::create_directory_symlink("../outside", w / "linkdir");
        fs::create_symlink("../outside/o.txt", w / "linkfile.txt");
        // An empty folder that the move tests use as their destination.
        fs::create_directories(root_ / "target");
        return w;
    }

    fs::path root_;
    // Kept so Mounts can append extra lines to the same base table.
    std::string mounts_;
};

TEST_F(FileOperations, NamesAreWrittenWithMarksAndReadBackOnAnyDrive) {
    // Programs are run from /media/usb/Prog/ on the drive /media/usb. Names under that folder are
    // written with $userdir, other names on the same drive with $user_drive, and anything else as
    // given.
    const std::u16string user = u"/media/usb/Prog/";
    struct Case {
        std::u16string name, written;
    };
    // /media/usbx checks that the drive prefix must end at a folder boundary, so it is not taken
    // as /media/usb.
    const Case cases[] = {
        {u"/media/usb/Prog/texts/a.txt", u"$userdir/texts/a.txt"},
        {u"/media/usb/Data/a.txt", u"$user_drive/Data/a.txt"},
        {u"/media/usb/Prog/", u"$user_drive/Prog/"},
        {u"/media/usb", u"$user_drive/"},
        {u"/home/a.txt", u"/home/a.txt"},
        {u"/media/usbx/a.txt", u"/media/usbx/a.txt"},
        {u"texts/a.txt", u"texts/a.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertedUserFolderInFilename(user, c.name, true), c.written)
            << platform::FileNameToBytes(c.name);
        // Only $userdir names are read back with the same user folder; $user_drive names are
        // checked below against another drive.
        if (c.written.starts_with(u"$userdir")) {
            EXPECT_EQ(ConvertedUserFolderInFilename(user, c.written, false), c.name);
        }
    }
    // The same stored name resolves on whichever drive the program runs from: here /media/stick.
    EXPECT_EQ(ConvertedFilenameFromUserDirFName(u"/media/stick/Prog/", u"$user_drive/Data/a.txt"),
              u"/media/stick/Data/a.txt");
    // Backslashes in stored names become slashes. Under /opt/qm/ the drive is the root, so
    // $user_drive\Data\a.txt gives /Data/a.txt.
    EXPECT_EQ(ConvertedFilenameFromUserDirFName(u"/opt/qm/", u"$userdir\\texts\\a.txt"),
              u"/opt/qm/texts/a.txt");
    EXPECT_EQ(ConvertedFilenameFromUserDirFName(u"/opt/qm/", u"$user_drive\\Data\\a.txt"),
              u"/Data/a.txt");
    // A marker with no separator after it still gets one inserted.
    EXPECT_EQ(ConvertedFilenameFromUserDirFName(u"/media/stick/Prog/", u"$user_driveData"),
              u"/media/stick/Data");
    // A name without a marker is returned untouched, backslash included.
    EXPECT_EQ(ConvertedFilenameFromUserDirFName(u"/opt/qm/", u"/home/a\\b.txt"), u"/home/a\\b.txt");

    // The program runs from the root drive here.
    EXPECT_EQ(ConvertedFilenameIfUserDrive(u"/home/a.txt", true), u"$user_drive/home/a.txt");
    // /media/usb is not the root drive the program runs from, so its names stay as they are.
    EXPECT_EQ(ConvertedFilenameIfUserDrive(u"/media/usb/a.txt", true), u"/media/usb/a.txt");
    EXPECT_EQ(ConvertedFilenameIfUserDrive(u"$user_drive\\home\\a.txt", false), u"/home/a.txt");
    platform::TStringList list;
    list.Add(u"/media/usb/a.txt");
    list.Add(u"$user_drive/b.txt");
    // With false the list is read back in place: the $user_drive entry becomes /b.txt and the
    // plain one is kept.
    CheckUserDirConstFolder(list, false);
    EXPECT_EQ(list.Strings(0), u"/media/usb/a.txt");
    EXPECT_EQ(list.Strings(1), u"/b.txt");
}

TEST_F(FileOperations, DrivesAreCountedAndDescribed) {
    // One drive per table line: seven. The cifs and nfs4 mounts are the two network drives, listed
    // in sorted order with trailing slashes.
    EXPECT_EQ(NumberOfDrives(), 7);
    EXPECT_EQ(NumberOfNetworkDrives(), 2);
    EXPECT_EQ(AllNetworkDrives(), u"/mnt/a/,/mnt/b/");
    // The test expects the cifs source back in upper case.
    EXPECT_EQ(NetworkVolume(u"/mnt/b/"), u"//SERVER/SHARE");
    // The fixed drives that can be examined: "/" and R/d, on one file system.
    EXPECT_EQ(DriveWithMostFreeSpace(), u"/");

    // Two 1024-block images, one labelled and one not; the test is skipped if either cannot be
    // made. They are only named as mount sources and never mounted.
    const fs::path labelled = root_ / "labelled.img", plain = root_ / "plain.img";
    const std::string make = "PATH=$PATH:/usr/sbin:/sbin mke2fs -q -F ";
    if (std::system((make + "-L Corpus " + labelled.string() + " 1024 >/dev/null 2>&1").c_str()) !=
            0 ||
        std::system((make + plain.string() + " 1024 >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "mke2fs is not installed";
    Mounts("8 1 7:0 / /mnt/img rw - ext4 " + labelled.string() + " rw\n" +
           "9 1 7:1 / /mnt/plain rw - ext4 " + plain.string() + " rw\n");
    // The label "Corpus" is expected upper-cased in brackets. A drive with no label, or an unknown
    // one, gives "[]".
    EXPECT_EQ(VolumeID(u"/mnt/img"), u"[CORPUS]");
    // For a drive that is not a network one, NetworkVolume is expected to give the volume ID.
    EXPECT_EQ(NetworkVolume(u"/mnt/img/"), u"[CORPUS]");
    EXPECT_EQ(VolumeID(u"/mnt/plain/"), u"[]");
    EXPECT_EQ(VolumeID(u"/no/such/drive"), u"[]");
}

TEST_F(FileOperations, NetworkNamesAreNotTouchedUnlessAsked) {
    // With the second argument false, a name on a network drive counts as existing without being
    // checked; true makes it look, and the missing file is reported.
    EXPECT_TRUE(DriveAndFileExist(u"/mnt/a/missing.txt", false, true));
    EXPECT_FALSE(DriveAndFileExist(u"/mnt/a/missing.txt", true, true));
    EXPECT_TRUE(DriveAndFolderExist(u"/mnt/b/x", false, true));
    // Likewise, the status is fs_unknown unless looking is asked for; then the missing network
    // file is fs_moved.
    EXPECT_EQ(GetFileStatusOfAFile(u"/mnt/a/x.txt", false), fs_unknown);
    EXPECT_EQ(GetFileStatusOfAFile(u"/mnt/a/x.txt", true), fs_moved);
    Write(root_ / "f.txt", "1234");
    EXPECT_EQ(GetFileStatusOfAFile(U(root_ / "f.txt"), false), fs_exists);
    EXPECT_TRUE(DriveAndFolderExist(U(root_)));
    // The root folder exists as a folder but not as a file.
    EXPECT_FALSE(DriveAndFileExist(U(root_)));
    // The size is in bytes ("1234" is 4), and -1 for a missing file.
    EXPECT_EQ(FileSize(U(root_ / "f.txt")), 4);
    EXPECT_EQ(FileSize(U(root_ / "none")), -1);
}

TEST_F(FileOperations, SetFileDateSetsNoonOfTheDay) {
    const char* old_tz = std::getenv("TZ");
    const std::string saved = old_tz ? old_tz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const fs::path file = root_ / "dated.txt";
    Write(file, "x");
    const auto mtime = [&] {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return int64_t(st.st_mtim.tv_sec);
    };
    EXPECT_TRUE(SetFileDate(U(file), 31, 12, 2106));
    EXPECT_EQ(mtime(), 4323240000); // Python: datetime(2106, 12, 31, 12, tzinfo=utc)
    // A date string in day/month/year form: 2010-12-25 is 1293235200 at midnight, plus 43200 gives
    // 1293278400.
    EXPECT_TRUE(SetFileDate(U(file), u"25/12/2010"));
    EXPECT_EQ(mtime(), 1293278400);
    // Day, month and year as separate strings; 2024 is a leap year: 1709164800 + 43200 =
    // 1709208000.
    EXPECT_TRUE(SetFileDate(U(file), u"29", u"2", u"2024"));
    EXPECT_EQ(mtime(), 1709208000);
    // Refused here: 1979, 2107, 31 February, 29 February 2100 (2100 is not a leap year), a
    // three-digit year, a non-numeric day and a missing file.
    for (bool result :
         {SetFileDate(U(file), 1, 1, 1979), SetFileDate(U(file), 1, 1, 2107),
          SetFileDate(U(file), 31, 2, 2010), SetFileDate(U(file), 29, 2, 2100),
          SetFileDate(U(file), u"25/12/201"), SetFileDate(U(file), u"x", u"1", u"2000"),
          SetFileDate(U(root_ / "none"), 1, 1, 2000)})
        EXPECT_FALSE(result);
    EXPECT_EQ(mtime(), 1709208000) << "refused dates leave the file alone";

    const fs::path copy = root_ / "copy.txt";
    // The copy is expected to keep the source's time, not the moment of copying.
    EXPECT_TRUE(CopyFileRetainingDate(U(file), U(copy)));
    struct stat st {};
    ::stat(copy.c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 1709208000);
    EXPECT_FALSE(CopyDateOfFile(U(file), U(root_ / "none")));
    if (old_tz)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(FileOperations, ACopyFailingPartWayLosesNothing) {
    const fs::path folder = root_ / "copies";
    Write(folder / "big.txt", std::string(1 << 20, 'b'));
    Write(folder / "old.txt", "the old target");
    const auto before = Snapshot(folder);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ignores SIGXFSZ, so passing the 4096-byte size limit makes writes fail instead of
    // killing it. Forking keeps the limit away from the test runner.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool copied = CopyFileRetainingDate(U(folder / "big.txt"), U(folder / "old.txt"));
        // _Exit ends the child without running gtest's or static teardown; exit code 0 means the
        // copy reported failure.
        std::_Exit(copied ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy reports its failure";
    // old.txt must keep its content and inode, and no new entry may remain.
    EXPECT_TRUE(Gone(before, Snapshot(folder)).empty()) << "no temporary file, nothing changed";
}

TEST_F(FileOperations, CopiesGoThroughATemporaryFileAndNeverOntoThemselves) {
    const fs::path a = root_ / "c/a.txt";
    Write(a, "alpha");
    // The backup is written next to the file, with .bak in place of its extension.
    CopyAFileWithBackup(U(a));
    EXPECT_EQ(Read(root_ / "c/a.bak"), "alpha");
    // Backing up the backup leaves its content as it was.
    CopyAFileWithBackup(U(root_ / "c/a.bak")); // its own backup
    EXPECT_EQ(Read(root_ / "c/a.bak"), "alpha");
    EXPECT_FALSE(CopyFileSafely(U(a), U(a)));
    fs::create_hard_link(a, root_ / "c/hard.txt");
    // A hard link is the same file under another name, so this is refused as a copy onto itself.
    EXPECT_FALSE(CopyFileSafely(U(a), U(root_ / "c/hard.txt")));
    EXPECT_EQ(Read(a), "alpha");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_ / "c"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // Exactly three names remain, so neither refused copy left a temporary file.
    EXPECT_EQ(names, (std::vector<std::string>{"a.bak", "a.txt", "hard.txt"}));
}

TEST_F(FileOperations, OKToDeleteFileRemovesALinkNeverItsTarget) {
    TScriptedDialogService script;
    TDialogServiceScope scope(script);
    Write(root_ / "t.txt", "target");
    fs::create_symlink("t.txt", root_ / "link.txt");
    // The first answer is Cancel: false comes back and the link stays.
    script.Enqueue(platform::mrCancel);
    EXPECT_FALSE(OKToDeleteFile(U(root_ / "link.txt")));
    EXPECT_TRUE(fs::is_symlink(root_ / "link.txt"));
    EXPECT_TRUE(OKToDeleteFile(U(root_ / "link.txt"))); // answered OK by default
    // symlink_status checks the link itself; the target t.txt must keep its content.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "link.txt")));
    EXPECT_EQ(Read(root_ / "t.txt"), "target");
    ASSERT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(script.Requests()[0].Text, u"Delete " + U(root_ / "link.txt") + u"?");
    EXPECT_EQ(script.Requests()[0].Caption, u"Confirmation");
    // A missing file is reported as fine to delete, with no question asked.
    EXPECT_TRUE(OKToDeleteFile(U(root_ / "none.txt")));
    EXPECT_EQ(script.Requests().size(), 2u) << "nothing asked about a missing file";
}

TEST_F(FileOperations, DeletingFilesOfAnExtensionTouchesNothingElse) {
    const fs::path w = Tree();
    const auto before = Snapshot(root_);
    TScriptedDialogService script;
    TDialogServiceScope scope(script);
    // Three files match: a/x.txt, b/x.txt and b/sub/z.txt. Hidden entries and linkfile.txt are
    // skipped.
    EXPECT_EQ(DeleteAllFilesOn(U(w), u".txt"), 3);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Caption, u"Sure?");
    // The question joins its two lines with \r and gives the count and extension.
    EXPECT_EQ(script.Requests()[0].Text,
              u"File(s) already found there.\rDelete all 3 .txt files in " + U(w) + u"?");
    std::vector<std::string> gone = Gone(before, Snapshot(root_));
    // Folders emptied by the deletion go too (b and b/sub), and so does the already empty e tree.
    // a stays because it still holds keep.dat and hidden entries.
    const std::vector<std::string> expected = {"work/a/x.txt",     "work/b",       "work/b/sub",
                                               "work/b/sub/z.txt", "work/b/x.txt", "work/e",
                                               "work/e/f",         "work/e/f/g"};
    EXPECT_EQ(gone, expected);
}

TEST_F(FileOperations, MovingFilesLosesNothingAndMovesEachNameOnce) {
    const fs::path w = Tree();
    Write(w / "b/sub/x.txt", "deeper");
    const auto before = Snapshot(root_);
    TScriptedDialogService script;
    TDialogServiceScope scope(script);
    // Only two move: a/x.txt and b/sub/z.txt. b/x.txt and b/sub/x.txt have names that already
    // moved, so they stay, and target/x.txt holds "from a". With these flags no folder is removed.
    EXPECT_EQ(DeleteAllFilesOn(U(w), u"txt", U(root_ / "target"), true, true, false), 2);
    EXPECT_EQ(Read(root_ / "target/x.txt"), "from a");
    EXPECT_EQ(Read(root_ / "target/z.txt"), "zed");
    auto after = Snapshot(root_);
    after.erase("target/x.txt");
    after.erase("target/z.txt");
    const std::vector<std::string> gone = Gone(before, after);
    EXPECT_EQ(gone, (std::vector<std::string>{"work/a/x.txt", "work/b/sub/z.txt"}));

    // A target that is the source itself: the file stays put, uncounted.
    Write(w / "b/y.txt", "why");
    // A leading slash makes the pattern a path below b.
    EXPECT_EQ(DeleteAllFilesOn(U(w / "b"), u"/y.txt", U(w / "b"), true, false, false), 0);
    EXPECT_EQ(Read(w / "b/y.txt"), "why");
}

TEST_F(FileOperations, AMoveToAnotherFileSystemCopiesThenDeletes) {
    struct stat shm {
    }, here{};
    // Needs /dev/shm on a device other than root_; otherwise the test is skipped.
    const fs::path other = fs::path("/dev/shm") / ("qm_fileops_" + std::to_string(::getpid()));
    if (::stat("/dev/shm", &shm) != 0 || ::stat(root_.c_str(), &here) != 0 ||
        shm.st_dev == here.st_dev || !fs::create_directories(other))
        GTEST_SKIP() << "no second file system to move to";
    Write(root_ / "m/a.txt", std::string(100000, 'a'));
    Write(other / "a.txt", "old");
    TScriptedDialogService script;
    TDialogServiceScope scope(script);
    // The 100000-byte file replaces the old a.txt on the other file system and is gone from its
    // source.
    EXPECT_EQ(DeleteAllFilesOn(U(root_ / "m"), u"txt", U(other), true, false, false), 1);
    EXPECT_FALSE(fs::exists(root_ / "m/a.txt"));
    EXPECT_EQ(Read(other / "a.txt"), std::string(100000, 'a'));
    EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 1)
        << "no temporary file";
    fs::remove_all(other);
}

TEST_F(FileOperations, APathPatternMatchesOnlyInsideTheFolder) {
    const fs::path w = Tree();
    const auto before = Snapshot(root_);
    TScriptedDialogService script;
    TDialogServiceScope scope(script);
    // Patterns that climb out with .. or pass through the folder link find nothing, and then
    // nothing is asked.
    EXPECT_EQ(DeleteAllFilesOn(U(w), u"\\..\\outside\\*.txt"), 0);
    EXPECT_EQ(DeleteAllFilesOn(U(w), u"/linkdir/*.txt"), 0);
    EXPECT_TRUE(script.Requests().empty()) << "nothing found, nothing asked";
    // Matches only b/sub/z.txt. b/sub, then empty, goes with it; b stays because it still holds
    // x.txt.
    EXPECT_EQ(DeleteAllFilesOn(U(w), u"\\sub\\*.txt"), 1);
    EXPECT_EQ(Gone(before, Snapshot(root_)),
              (std::vector<std::string>{"work/b/sub", "work/b/sub/z.txt"}));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text,
              u"File(s) already found there.\rDelete the one .\\sub\\*.txt file in " + U(w) + u"?");
}

TEST_F(FileOperations, TheMountPointOfAFixedDriveIsRefusedAndARemovableOneAsked) {
    Write(root_ / "d/a.txt", "on a fixed drive");
    Write(root_ / "rd/a.txt", "on a stick");
    TScriptedDialogService script;
    TDialogServiceScope scope(script);
    // R/d is a fixed drive's mount point: a warning is shown, no question is asked and nothing is
    // deleted. The name is shown with its trailing slash.
    EXPECT_EQ(DeleteAllFilesOn(U(root_ / "d/"), u"txt"), 0);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, u"Won't delete all files on " + U(root_ / "d") + u"/");
    EXPECT_EQ(script.Requests()[0].Caption, u"No Way!");
    EXPECT_EQ(script.Requests()[0].Type, platform::mtWarning);
    EXPECT_TRUE(fs::exists(root_ / "d/a.txt"));
    // A link to the mount point is the mount point.
    fs::create_directory_symlink(root_ / "d", root_ / "dlink");
    EXPECT_EQ(DeleteAllFilesOn(U(root_ / "dlink"), u"txt"), 0);
    EXPECT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(script.Requests()[1].Caption, u"No Way!");

    script.Enqueue(platform::mrCancel);
    // The removable R/rd is asked about, and Cancel keeps its file.
    EXPECT_EQ(DeleteAllFilesOn(U(root_ / "rd"), u"txt"), 0);
    ASSERT_EQ(script.Requests().size(), 3u);
    EXPECT_EQ(script.Requests()[2].Caption, u"Sure?");
    EXPECT_TRUE(fs::exists(root_ / "rd/a.txt"));
}

TEST(FileOperationsOnRoot, TheRootOfTheMachineIsNeverEmptied) {
    TScriptedDialogService script;
    // Runs on the real machine without the fixture. Cancel is the default answer, so nothing can
    // be deleted even if a question is asked.
    script.SetDefaultAnswer(platform::TDialogAnswer{platform::mrCancel});
    TDialogServiceScope scope(script);
    EXPECT_EQ(DeleteAllFilesOn(u"/", u"txt"), 0);
    ASSERT_FALSE(script.Requests().empty());
    EXPECT_EQ(script.Requests()[0].Caption, u"No Way!");
}

TEST_F(FileOperations, RemovingEmptyFoldersTakesWholeEmptyTreesOnly) {
    const fs::path w = Tree();
    // This leaves a with only hidden entries: .hidden.txt and the .hid folder.
    fs::remove(w / "a/x.txt");
    fs::remove(w / "a/keep.dat");
    const auto before = Snapshot(root_);
    const auto looked_at = RemoveAllEmptyFolders(U(w / "e"));
    EXPECT_FALSE(fs::exists(w / "e")) << "the folder itself goes too";
    // The returned list holds every folder looked at, parents first, so e/f/g comes third.
    ASSERT_EQ(looked_at->Count(), 3);
    EXPECT_EQ(looked_at->Strings(2), U(w / "e/f/g"));
    RemoveAllEmptyFolders(U(w));
    // Compared with the snapshot taken before the first call, so the e tree counts as gone; the
    // second call removed nothing.
    const std::vector<std::string> gone = Gone(before, Snapshot(root_));
    EXPECT_EQ(gone, (std::vector<std::string>{"work/e", "work/e/f", "work/e/f/g"}))
        << "a holds a hidden folder, k holds .keep, links are not entered";
    EXPECT_TRUE(RemovedEmptyFolder(U(root_ / "none")));
    EXPECT_TRUE(FolderIsEmpty(U(w / "k")));
    // The result is true for a folder that is not empty, even though nothing was removed.
    EXPECT_TRUE(RemovedEmptyFolder(U(w / "b"))) << "not empty: nothing done";
    EXPECT_TRUE(fs::exists(w / "b"));
}

TEST_F(FileOperations, FilesAreListedWithoutHiddenOnesAndSorted) {
    const fs::path w = Tree();
    Write(w / "a/B.txt", "b");
    Write(w / "a/x.doc", "doc");
    auto list = ListOfAllFilesIn(U(w / "a"));
    list->Sort();
    // Four files in a; .hidden.txt and the .hid folder are left out. B.txt sorts first and x.txt
    // last.
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(list->Strings(0), U(w / "a/B.txt"));
    EXPECT_EQ(list->Strings(3), U(w / "a/x.txt"));
    auto files = ListOfAllFilesIn(U(w));
    ASSERT_EQ(files->Count(), 1) << "the link to a file counts, folders do not";
    EXPECT_EQ(files->Strings(0), U(w / "linkfile.txt"));

    // Other files sharing x.txt's stem: only x.doc, or two with true, which counts x.txt as well.
    auto same = ListOfAllFilesMatchingExt(U(w / "a/x.txt"), u".*", false);
    ASSERT_EQ(same->Count(), 1);
    EXPECT_EQ(same->Strings(0), U(w / "a/x.doc"));
    EXPECT_EQ(ListOfAllFilesMatchingExt(U(w / "a/x.txt"), u".*", true)->Count(), 2);

    platform::TStringList names;
    for (const char16_t* n : {u"/z/b.txt", u"/a/C.txt", u"/b/a.txt", u"/a/b.txt"})
        names.Add(n);
    // Sorted by file name ignoring case, so C.txt comes after b.txt; the two b.txt come out in
    // folder order, /a before /z.
    SortListOfFiles(names, false, true);
    EXPECT_EQ(names.Strings(0), u"/b/a.txt");
    EXPECT_EQ(names.Strings(1), u"/a/b.txt");
    EXPECT_EQ(names.Strings(2), u"/z/b.txt");
    EXPECT_EQ(names.Strings(3), u"/a/C.txt");
    // With false the order is reversed, so C.txt comes first.
    SortListOfFiles(names, false, false);
    EXPECT_EQ(names.Strings(0), u"/a/C.txt");

    // utimensat sets access and modification time together, B.txt to 2000 and x.doc to 1000.
    const timespec older[2] = {{1000, 0}, {1000, 0}}, newer[2] = {{2000, 0}, {2000, 0}};
    ::utimensat(AT_FDCWD, (w / "a/B.txt").c_str(), newer, 0);
    ::utimensat(AT_FDCWD, (w / "a/x.doc").c_str(), older, 0);
    platform::TStringList by_access;
    by_access.Add(U(w / "a/B.txt"));
    by_access.Add(U(w / "a/x.doc"));
    // Ordered by time: oldest first with true, newest first with false.
    SortListOfFiles(by_access, true, true);
    EXPECT_EQ(by_access.Strings(0), U(w / "a/x.doc"));
    SortListOfFiles(by_access, true, false);
    EXPECT_EQ(by_access.Strings(0), U(w / "a/B.txt"));
}

TEST_F(FileOperations, FoldersAreWriteableWithoutLeavingAFileBehind) {
    fs::create_directories(root_ / "w");
    EXPECT_TRUE(IsDirectoryWriteable(U(root_ / "w")));
    // The probe file used to test writing has been removed again.
    EXPECT_TRUE(fs::is_empty(root_ / "w"));
    EXPECT_FALSE(IsDirectoryWriteable(U(root_ / "none")));
    Write(root_ / "w/.keep", "");
    Write(root_ / "w/ro.txt", "r");
    fs::permissions(root_ / "w/ro.txt", fs::perms::owner_read);
    // The file is read-only by its owner mode. The file is not a read-only folder, and .keep is
    // writeable.
    EXPECT_TRUE(ReadOnlyFileW(U(root_ / "w/ro.txt")));
    EXPECT_FALSE(ReadOnlyFileW(U(root_ / "w/.keep")));
    EXPECT_FALSE(ReadOnlyFolderW(U(root_ / "w/ro.txt")));
    EXPECT_FALSE(FolderIsEmpty(U(root_ / "w")));
    fs::remove(root_ / "w/ro.txt");
    // A folder holding only .keep counts as empty, and so does a missing one.
    EXPECT_TRUE(FolderIsEmpty(U(root_ / "w"))) << "only .keep";
    EXPECT_TRUE(FolderIsEmpty(U(root_ / "none")));
}

TEST(FileNames, PathsAndNamesAreTakenApartByText) {
    // The text between the parentheses is the filter. Without parentheses, or with ")" before "(",
    // the whole text comes back; empty parentheses give *.*.
    EXPECT_EQ(FileFilterWithinFilterText(u"Text files (*.txt)"), u"*.txt");
    EXPECT_EQ(FileFilterWithinFilterText(u"All files"), u"All files");
    EXPECT_EQ(FileFilterWithinFilterText(u"()"), u"*.*");
    EXPECT_EQ(FileFilterWithinFilterText(u") x ("), u") x (");
    // Counts slashes: 3. Cutting at the second one gives "/a"; 0 or a count above the total gives
    // "".
    EXPECT_EQ(PathDelimiterCount(u"/a/b/c.txt"), 3);
    EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c.txt", 2), u"/a");
    EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c.txt", 4), u"");
    EXPECT_EQ(NameUpToXPathDelimiters(u"/a/b/c.txt", 0), u"");
    // The folder part is dropped, and reserved and control characters are removed.
    EXPECT_EQ(CleanedUpFilename(u"/x/a:b?.txt"), u"ab.txt");
    EXPECT_EQ(CleanedUpFilename(u"a<b>|c^+=[]\"*\x01.txt"), u"abc.txt");
    EXPECT_EQ(RemoveDotsFromFilename(u"a.b.txt"), u"abtxt");
    // The folders between the base and the file, with a trailing slash; the base may end in a
    // slash or not. The same folder, or a base that is only a text prefix such as /a for /ab,
    // gives "".
    EXPECT_EQ(NewSubFolderFrom(u"/a/b/c/x.txt", u"/a"), u"b/c/");
    EXPECT_EQ(NewSubFolderFrom(u"/a/b/c/x.txt", u"/a/"), u"b/c/");
    EXPECT_EQ(NewSubFolderFrom(u"/a/x.txt", u"/a"), u"");
    EXPECT_EQ(NewSubFolderFrom(u"/ab/c/x.txt", u"/a"), u"") << "not below the base";
    EXPECT_EQ(NewSubFolderFrom(u"/other/c/x.txt", u"/a"), u"");
    // . and .. are resolved from the text alone, since the path does not exist.
    EXPECT_EQ(GetLongPathNameW(u"/a/./b/../c.txt"), u"/a/c.txt");
    // Folders are compared after .. is resolved, with case mattering; empty names count as
    // different.
    EXPECT_TRUE(FolderProposedIsOriginalFolder(u"/a/b/x.txt", u"/a/b/../b/y.txt"));
    EXPECT_FALSE(FolderProposedIsOriginalFolder(u"/a/b/x.txt", u"/a/B/y.txt"));
    EXPECT_FALSE(FolderProposedIsOriginalFolder(u"", u""));
    EXPECT_EQ(FormattedFNAsParameter(u"/no/such/file"), u"/no/such/file");
}

} // namespace
} // namespace qm7
