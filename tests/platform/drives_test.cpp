/*
 * Tests drive discovery against a fake mount table and sysfs tree built in a temporary folder.
 * Drives lists real mounts sorted by mount point, each with a kind and a USB flag. DriveOf picks
 * the drive holding a path, and DriveRoot gives that drive's root with a trailing slash.
 * SetDriveSources points the module at the fake files, ResetDriveSources undoes that at teardown,
 * and VolumeLabel and FreeBytes query real file systems.
 */
#include "platform/drives.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

namespace fs = std::filesystem;

// A mount table and a sysfs tree: sdb reports itself removable, sdc sits on
// a USB bus, sdd is a fixed disk.
class DrivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from sharing a folder.
        root_ = fs::temp_directory_path() / ("qm_drives_" + std::to_string(::getpid()));
        fs::create_directories(root_);
        Disk("8:17", "devices/pci0/ata1/host0/block/sdb/sdb1", "devices/pci0/ata1/host0/block/sdb",
             "1");
        Disk("8:33", "devices/pci0/usb1/1-1/host6/block/sdc/sdc1",
             "devices/pci0/usb1/1-1/host6/block/sdc", "0");
        Disk("8:49", "devices/pci0/ata2/host1/block/sdd/sdd1", "devices/pci0/ata2/host1/block/sdd",
             "0");
        // A plain file to bind-mount onto; it must not count as a drive.
        std::ofstream(root_ / "file") << "x";
    }
    void TearDown() override {
        ResetDriveSources();
        fs::remove_all(root_);
    }

    // Each disk gets a partition folder, a removable flag file in the whole-disk folder, and a
    // link under sys/dev/block named by device number and pointing at the partition. A mount's
    // major:minor field therefore leads to the partition and, through its parent, to the disk.
    void Disk(const std::string& number, const std::string& partition, const std::string& disk,
              const std::string& removable) {
        fs::create_directories(root_ / "sys" / partition);
        fs::create_directories(root_ / "sys/dev/block");
        std::ofstream(root_ / "sys" / disk / "removable") << removable << "\n";
        // The link is relative to sys/dev/block, so ../../ climbs to sys.
        fs::create_symlink("../../" + partition, root_ / "sys/dev/block" / number);
    }

    void Mounts(const std::string& lines) {
        std::ofstream(root_ / "mountinfo") << lines;
        // Each call rewrites the table and points the module at it again.
        SetDriveSources(root_ / "mountinfo", root_ / "sys");
    }

    fs::path root_;
};

TEST_F(DrivesTest, DrivesAreRealMountsOnFoldersWithTheirKindsInMountPointOrder) {
    Mounts("20 1 0:20 / /proc rw - proc proc rw\n"
           "21 1 0:21 / /dev/shm rw - tmpfs tmpfs rw\n"
           "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
           "30 1 8:49 / /srv/data rw - ext4 /dev/sdd1 rw\n"
           "31 1 8:33 / /media/stick rw - vfat /dev/sdc1 rw\n"
           "32 1 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n"
           "33 1 0:50 / /mnt/b rw - cifs //server/share rw\n"
           "34 1 0:51 / /mnt/a rw - nfs4 server:/export rw\n"
           "35 1 8:1 /etc/hosts " +
           (root_ / "file").string() + " rw - ext4 /dev/sda1 rw\n");
    const std::vector<TDrive> drives = Drives();
    std::vector<std::string> seen;
    // Kinds are compared as integers: the ext4 disks give 0, both vfat mounts 1, and cifs and nfs4
    // give 2.
    for (const TDrive& d : drives)
        seen.push_back(d.mount_point + ":" + std::to_string(int(d.kind)));
    const std::vector<std::string> expected = {"/:0",      "/media/stick:1", "/media/usb:1",
                                               "/mnt/a:2", "/mnt/b:2",       "/srv/data:0"};
    EXPECT_EQ(seen, expected) << "pseudo file systems and a file mounted on a file are no drives";
    // In sorted order /mnt/a comes fourth, and its source is the mount table's source field as
    // written.
    EXPECT_EQ(drives[3].source, "server:/export");
    // Only sdc, whose sysfs path runs through a usb bus, is flagged; sdb is removable but not USB.
    for (const TDrive& d : drives)
        EXPECT_EQ(d.usb, d.mount_point == "/media/stick") << d.mount_point;
}

TEST_F(DrivesTest, RootIsADriveEvenWhenTheTableLacksItAndLaterMountsHideEarlierOnes) {
    // Both lines mount /data, and only the later one, sdb, is listed.
    Mounts("30 1 8:49 / /data rw - ext4 /dev/sdd1 rw\n"
           "31 1 8:17 / /data rw - vfat /dev/sdb1 rw\n");
    const std::vector<TDrive> drives = Drives();
    ASSERT_EQ(drives.size(), 2u);
    // Root comes first even though the table has no line for /.
    EXPECT_EQ(drives[0].mount_point, "/");
    EXPECT_EQ(drives[1].source, "/dev/sdb1");
    EXPECT_EQ(drives[1].kind, TDriveKind::removable);

    // A table that cannot be parsed still yields root.
    Mounts("not a mount table\n");
    ASSERT_EQ(Drives().size(), 1u);
}

TEST_F(DrivesTest, ANamesDriveIsTheInnermostWholeComponentPrefix) {
    Mounts("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
           "30 1 8:49 / /media rw - ext4 /dev/sdd1 rw\n"
           "32 1 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n");
    struct Case {
        const char* name;
        const char* drive;
    };
    const Case cases[] = {
        {"/media/usb/Prog/a.txt", "/media/usb"},
        {"/media/usb", "/media/usb"},
        {"/media/usbx/a.txt", "/media"},
        {"/media/usb/../a.txt", "/media"},
        {"/home/a.txt", "/"},
        {"/", "/"},
    };
    // /media/usbx shares characters with /media/usb but not a whole component, and .. is resolved
    // before matching, so that path lands in /media.
    for (const Case& c : cases)
        EXPECT_EQ(DriveOf(c.name).mount_point, c.drive) << c.name;
    // DriveRoot appends a slash, and root stays a single slash.
    EXPECT_EQ(DriveRoot(DriveOf("/media/usb/a")), "/media/usb/");
    EXPECT_EQ(DriveRoot(DriveOf("/a")), "/");
}

TEST_F(DrivesTest, VolumeLabelsComeFromTheFileSystemItself) {
    const fs::path labelled = root_ / "labelled.img", plain = root_ / "plain.img";
    const std::string make = "PATH=$PATH:/usr/sbin:/sbin mke2fs -q -F ";
    // mke2fs builds small ext2 images in plain files; the sbin folders are added to PATH so it can
    // be found.
    if (std::system((make + "-L Corpus " + labelled.string() + " 1024 >/dev/null 2>&1").c_str()) !=
            0 ||
        std::system((make + plain.string() + " 1024 >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "mke2fs is not installed";
    EXPECT_EQ(VolumeLabel(labelled.string()), "Corpus");
    // A file system without a label gives an empty string, while a missing file gives nullopt.
    EXPECT_EQ(VolumeLabel(plain.string()), "");
    EXPECT_EQ(VolumeLabel((root_ / "missing.img").string()), std::nullopt);
    // FreeBytes answers for an existing path and gives nothing for a missing one.
    EXPECT_TRUE(FreeBytes("/").has_value());
    EXPECT_FALSE(FreeBytes((root_ / "missing").string()).has_value());
}

} // namespace
} // namespace qm7::platform
