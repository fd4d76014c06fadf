/*
 * Checks the user-folder, drive, calling-program message and folder-dialog helpers, each under a
 * controlled environment. UserFoldersTest points HOME and the XDG variables at a temporary root
 * named only by process id, so every test in one process uses the same paths, and folders the
 * library reads once per process stay valid from test to test. The XDG documents check runs in a
 * child process of this same program. Mount and sysfs checks go through fake sources set with
 * SetDriveSources, and folder dialog answers come from a scripted dialog service.
 */
#include "styledcontrols/user_and_system_utils.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/drives.h"
#include "platform/folder.h"
#include "platform/process.h"
#include "platform/stringlist.h"
#include "styledcontrols/Drive_Utils.h"
#include "styledcontrols/FileFolderOpenDlgU.h"
#include "styledcontrols/components_and_ControlsU_base.h"

namespace qm7 {
namespace {

namespace fs = std::filesystem;

// The helpers return UTF-16 strings, so expected paths are converted the same way before
// comparing.
std::u16string U16(const fs::path& p) {
    return platform::FileNameToUtf16(p.string());
}

// GLib reads the user's folders once per process: the documents folder is
// the one the first test run in the process set up.
class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("qm_userdirs_" + std::to_string(::getpid()));
        // XDG_DATA_DIRS lists /opt/shared first, and the app data folder is expected to be that
        // entry.
        fs::create_directories(root_ / "home/.config");
        ::setenv("HOME", (root_ / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ / "home/.config").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", "/opt/shared:/usr/share", 1);
    }
    void TearDown() override {
        // Puts the drive helpers back on their default sources after a test that replaced them.
        platform::ResetDriveSources();
        fs::remove_all(root_);
    }
    fs::path root_;
};

// GLib reads the XDG file once per process: the checks run in a fresh one
// (this program again, the child test alone).
TEST_F(UserFoldersTest, DocumentsFromTheXdgFileAndTheSuiteFolderInside) {
    std::ofstream(root_ / "home/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    // The child gets the root through QM_USERDIRS_ROOT and runs only the UserFoldersChild tests,
    // with its output discarded. Its exit status is zero only when those tests pass.
    const std::string command = "QM_USERDIRS_ROOT='" + root_.string() + "' '" +
                                fs::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=UserFoldersChild.* >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(UserFoldersChild, DocumentsFromTheXdgFile) {
    const char* root_text = std::getenv("QM_USERDIRS_ROOT");
    // Run directly, without the variable, the child test has nothing to check and skips.
    if (root_text == nullptr)
        GTEST_SKIP() << "run by DocumentsFromTheXdgFileAndTheSuiteFolderInside";
    const fs::path root = root_text;
    // The $HOME in the XDG file resolves to the root's home, and the qmark7 folder lies inside the
    // documents folder.
    EXPECT_EQ(GetMyDocumentsFolder(), U16(root / "home/Papers"));
    EXPECT_EQ(GetMyDocumentsQmarkFolder(), U16(root / "home/Papers/qmark7"));
    EXPECT_EQ(GetUsersAppDataFolder(), u"/opt/shared");
}

TEST_F(UserFoldersTest, IniFolderFromTheSettingsFolderFile) {
    EXPECT_EQ(Get_Ini_Folder(), u"") << "no settings-folder file";
    const fs::path qmark = platform::FileNameToBytes(GetMyDocumentsQmarkFolder());
    fs::create_directories(qmark);
    EXPECT_EQ(FilenameForSettingsFolderInfo(), U16(qmark / "settings_folder.txt"));
    std::ofstream(qmark / "settings_folder.txt") << "[Settings]\nfolder=self\n";
    // The value self names the program's own folder with a trailing slash added; any other value
    // comes back as written, with none added.
    EXPECT_EQ(Get_Ini_Folder(), U16(platform::ProgramFileName().parent_path()) + u"/");
    std::ofstream(qmark / "settings_folder.txt") << "[Settings]\nfolder=/srv/ini\n";
    EXPECT_EQ(Get_Ini_Folder(), u"/srv/ini");
}

// A mount table and sysfs tree: sdc sits on USB, sdb is removable but not
// on USB, an NFS share is mounted too.
TEST_F(UserFoldersTest, UsbDrivesFromAFakeSysfsAndMountTable) {
    // Builds a partition folder, marks its disk folder removable and links major:minor under
    // sys/dev/block to the partition, two levels up from the link.
    auto disk = [&](const std::string& number, const std::string& partition,
                    const std::string& disk_folder) {
        fs::create_directories(root_ / "sys" / partition);
        fs::create_directories(root_ / "sys/dev/block");
        std::ofstream(root_ / "sys" / disk_folder / "removable") << "1\n";
        fs::create_symlink("../../" + partition, root_ / "sys/dev/block" / number);
    };
    disk("8:17", "devices/pci0/ata1/host0/block/sdb/sdb1", "devices/pci0/ata1/host0/block/sdb");
    disk("8:33", "devices/pci0/usb1/1-1/host6/block/sdc/sdc1",
         "devices/pci0/usb1/1-1/host6/block/sdc");
    // Each mountinfo line ties a major:minor pair to a mount point: 8:33 is the USB partition at
    // /media/stick and 8:17 the non-USB removable one at /media/card.
    std::ofstream(root_ / "mountinfo") << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                          "31 1 8:33 / /media/stick rw - vfat /dev/sdc1 rw\n"
                                          "32 1 8:17 / /media/card rw - vfat /dev/sdb1 rw\n"
                                          "33 1 0:51 / /mnt/share rw - nfs4 server:/export rw\n";
    platform::SetDriveSources(root_ / "mountinfo", root_ / "sys");

    EXPECT_EQ(GetBusType(u"/media/stick"), kUsbBusType);
    // A trailing slash on the path gives the same answer.
    EXPECT_EQ(GetBusType(u"/media/stick/"), kUsbBusType);
    EXPECT_EQ(GetBusType(u"/media/card"), 0);
    EXPECT_EQ(GetBusType(u"/mnt/share"), 0);
    EXPECT_EQ(GetBusType(u"/media"), 0) << "no mount point";
    platform::TStringList usb;
    GetUsbDrives(usb);
    ASSERT_EQ(usb.Count(), 1);
    // Only the USB mount is listed, with a trailing slash.
    EXPECT_EQ(usb.Strings(0), u"/media/stick/");
    EXPECT_FALSE(RunningFromUSBStick()) << "the test program lies on /";
}

TEST(CallingProgramMessage, CodeToolAndWindow) {
    // The expectations read the low 16 bits of the second value as the code (0x02BF is 703) and
    // its high 16 bits as the tool (2 is tt_key_finder). The sender's window is the third value
    // negated.
    TMessage m{1256, 0x000202BF, -5000, 99};
    const my_message_type decoded = MessageFromCallingProgram(m);
    EXPECT_EQ(decoded.code_and_tool.code, 703);
    EXPECT_EQ(decoded.code_and_tool.calling_tool, tt_key_finder);
    EXPECT_EQ(decoded.window_which_sent_it, 5000u);
    // Decoding leaves the message's Result at 0.
    EXPECT_EQ(m.Result, 0);

    TMessage lowest{1256, 0, -2147483648LL, 0};
    // The lowest 32-bit value, negated, still fits as an unsigned window number.
    EXPECT_EQ(MessageFromCallingProgram(lowest).window_which_sent_it, 2147483648u);
    TMessage past{1256, 0x00630001, 1, 0};
    // A tool number past the known tools decodes as tt_no_tool.
    EXPECT_EQ(MessageFromCallingProgram(past).code_and_tool.calling_tool, tt_no_tool);

    TMessage extra{1256, 0x00010005, -7, 3};
    const my_extra_message_type e = MessageExtraFromCallingProgram(extra);
    EXPECT_EQ(e.code_and_tool.code, 5);
    EXPECT_EQ(e.code_and_tool.calling_tool, tt_line_finder);
    // The extra form keeps the third value as it is, sign and all.
    EXPECT_EQ(e.additional, -7);
    EXPECT_EQ(extra.Result, 0);
}

TEST(ChosenFolder, AsksTheDialogServiceAndGivesEmptyWhenCancelled) {
    platform::TScriptedDialogService script;
    // While the scope lives, the scripted service answers the dialogs, and each enqueued folder
    // answers one request.
    platform::TDialogServiceScope scope(script);
    script.EnqueueFolder(u"/data/corpus");
    EXPECT_EQ(ChosenFolder(u"Select a folder", u"Select", u"/data"), u"/data/corpus");
    // With the queue empty the request counts as cancelled and gives an empty string.
    EXPECT_EQ(ChosenFolder(u"Select a folder", u"Select", u"/data"), u"") << "cancelled";
    ASSERT_EQ(script.FolderRequests().size(), 2u);
    EXPECT_EQ(script.FolderRequests()[0].OkCaption, u"Select");
    EXPECT_EQ(script.FolderRequests()[0].Start, u"/data");

    TMyOpenFolderDialog field(nullptr);
    field.Text = u"/srv";
    std::vector<std::string> events;
    field.fOnButtonPressing = [&](platform::TObject*) { events.push_back("pressing"); };
    field.fOnFolderChosen = [&](platform::TObject*) { events.push_back("chosen"); };
    // Every click raises the pressing event. The chosen event, and the change of Text and ffolder,
    // come only when a folder is returned.
    field.ButtonClick(); // cancelled
    EXPECT_EQ(field.Text, u"/srv");
    script.EnqueueFolder(u"/srv/corpus");
    field.ButtonClick();
    EXPECT_EQ(field.Text, u"/srv/corpus");
    EXPECT_EQ(field.ffolder, u"/srv/corpus");
    EXPECT_EQ(events, (std::vector<std::string>{"pressing", "pressing", "chosen"}));
    EXPECT_EQ(script.FolderRequests().back().Title, u"Select Folder");
    // The dialog starts from the field's Text as it was before the click.
    EXPECT_EQ(script.FolderRequests().back().Start, u"/srv");
}

} // namespace
} // namespace qm7
