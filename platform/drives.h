// Drives: the mounted file systems a user keeps files on, what kind each is
// (fixed, removable, network), its free space and its volume label.
//
// A drive is a mount that is neither a pseudo file system nor swap, mounted
// on a folder; "/" always is one. It is named by its mount point ("/",
// "/media/usb"), and the drives come in mount-point order. Network drives
// are the ones libmount counts as network file systems; a drive whose disk
// sysfs reports as removable, or which sits on a USB bus, is removable; any
// other drive is fixed.
//
// The facts come from a mount table in the format of /proc/self/mountinfo
// and from a sysfs tree; both can be pointed elsewhere, so that tests run on
// fixtures. Nothing here touches the paths it is asked about: finding a
// name's drive is a matter of text.
//
// Threads: the sources are process-wide and are meant to be set before any
// other call (tests set them on their main thread); every other routine reads
// the mount table afresh and may run on any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace qm7::platform {

enum class TDriveKind : uint8_t { fixed, removable, network };

struct TDrive {
    std::string mount_point; // "/" or a folder without a trailing '/'
    std::string source;      // the device, image file or remote share mounted
    std::string fs_type;
    TDriveKind kind = TDriveKind::fixed;
    bool usb = false; // its block device sits on a USB bus (never for network drives)
};

// Points the drive routines at another mount table (mountinfo format) and
// sysfs root; an empty path keeps the system's one for that source.
QM7_EXPORT void SetDriveSources(const std::filesystem::path& mountinfo,
                                const std::filesystem::path& sysfs_root);
// Back to /proc/self/mountinfo and /sys.
QM7_EXPORT void ResetDriveSources();

// The drives in mount-point order (byte order). Where one mount point is
// mounted over another, the one mounted last stands. A mount table that
// cannot be read leaves "/" alone, as a fixed drive.
QM7_EXPORT std::vector<TDrive> Drives();

// The drive of a name: the innermost mount point that is a whole-component
// prefix of the name made absolute (against the current folder, by text
// alone: "." and ".." are resolved without looking at the disk).
QM7_EXPORT TDrive DriveOf(std::string_view name);

// The mount point with a trailing '/': "/" for the root, "/media/usb/".
QM7_EXPORT std::string DriveRoot(const TDrive& drive);

// The bytes an ordinary user may still write on the drive; nothing when the
// mount point cannot be examined.
QM7_EXPORT std::optional<uint64_t> FreeBytes(const std::string& mount_point);

// The volume label of a device or an image file: "" when it has none,
// nothing when it cannot be read.
QM7_EXPORT std::optional<std::string> VolumeLabel(const std::string& source);

} // namespace qm7::platform
