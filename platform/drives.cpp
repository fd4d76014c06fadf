/*
 * Reads the drive list from a mountinfo-format table through libmount and classifies each mount by
 * walking a sysfs tree. The two source paths live in one process-wide, mutex-guarded record. Each
 * public routine copies them and reads the table again, so nothing is cached between calls.
 * DriveOf reuses the same list and keeps the longest mount point that prefixes the name. FreeBytes
 * and VolumeLabel go straight to statvfs and blkid.
 */
#include "platform/drives.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>

#include <blkid/blkid.h>
#include <libmount/libmount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace qm7::platform {

namespace {

namespace fs = std::filesystem;

struct TSources {
    std::mutex lock;
    fs::path mountinfo = "/proc/self/mountinfo";
    fs::path sysfs = "/sys";
};

TSources& Sources() {
    static TSources sources;
    return sources;
}

// Copies are returned, so ReadDrives works on a consistent pair even if SetDriveSources runs while
// the table is being read.
std::pair<fs::path, fs::path> CurrentSources() {
    TSources& s = Sources();
    std::lock_guard guard(s.lock);
    return {s.mountinfo, s.sysfs};
}

// The first line of a small sysfs file.
std::string FirstLine(const fs::path& file) {
    // A missing file leaves the stream failed and the line empty, which callers treat as "not 1".
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Where the block device dev_t sits, as the sysfs tree under root tells:
// on a removable disk when its folder (or a parent folder up to the root)
// holds "removable" reading 1, on a USB bus when its real path passes a USB
// device (such a disk counts as removable too).
struct TDeviceBus {
    bool removable = false;
    bool usb = false;
};

TDeviceBus DeviceBus(dev_t device, const fs::path& root) {
    TDeviceBus bus;
    // Major number 0 marks anonymous devices, such as those behind tmpfs, so there is no sysfs
    // disk to inspect.
    if (major(device) == 0)
        return bus; // no block device behind it
    std::error_code error;
    // For device 8:1 this is <root>/dev/block/8:1, a symbolic link into the devices tree, ending
    // for example in block/sda/sda1.
    const fs::path link = root / "dev" / "block" /
                          (std::to_string(major(device)) + ":" + std::to_string(minor(device)));
    const fs::path real = fs::canonical(link, error);
    if (error)
        return bus;
    // The root is canonicalised too, so the upward walk can stop at it by plain path comparison.
    const fs::path top = fs::canonical(root, error);
    if (error)
        return bus;
    // The walk starts at the partition folder and climbs. For example, sda1 has no removable file
    // but its parent sda does, so a partition takes its disk's flag. has_relative_path stops the
    // loop at "/" if top is never met.
    for (fs::path dir = real; dir != top && dir.has_relative_path(); dir = dir.parent_path()) {
        if (FirstLine(dir / "removable") == "1")
            bus.removable = true;
        if (dir.filename().string().starts_with("usb"))
            bus.usb = bus.removable = true;
    }
    return bus;
}

// A mount point the table names: a folder, or one that cannot be examined
// (the table may describe another machine).
bool OnAFolder(const char* target) {
    // A failed stat counts as a folder, so a fixture table is not filtered against the local disk.
    struct stat st {};
    return ::stat(target, &st) != 0 || S_ISDIR(st.st_mode);
}

struct TTableDeleter {
    void operator()(libmnt_table* t) const { mnt_unref_table(t); }
};
struct TIterDeleter {
    void operator()(libmnt_iter* i) const { mnt_free_iter(i); }
};

std::vector<TDrive> ReadDrives() {
    const auto [mountinfo, sysfs] = CurrentSources();
    std::vector<TDrive> drives;
    // An unreadable table file yields a null table. The loop then never runs and only the "/"
    // fallback below is returned.
    std::unique_ptr<libmnt_table, TTableDeleter> table(mnt_new_table_from_file(mountinfo.c_str()));
    std::unique_ptr<libmnt_iter, TIterDeleter> iter(mnt_new_iter(MNT_ITER_FORWARD));
    libmnt_fs* fs = nullptr;
    while (table && iter && mnt_table_next_fs(table.get(), iter.get(), &fs) == 0) {
        const char* target = mnt_fs_get_target(fs);
        if (target == nullptr || target[0] != '/')
            continue;
        const bool root = std::string_view(target) == "/";
        // The root is kept whatever libmount says of its type, so "/" is a drive even when mounted
        // from a pseudo file system.
        if (!root && (mnt_fs_is_pseudofs(fs) || mnt_fs_is_swaparea(fs) || !OnAFolder(target)))
            continue;
        TDrive drive;
        // lexically_normal keeps a trailing separator ("/media/usb/" stays so), hence the
        // pop_back. The size check spares "/".
        drive.mount_point = fs::path(target).lexically_normal().string();
        if (drive.mount_point.size() > 1 && drive.mount_point.back() == '/')
            drive.mount_point.pop_back();
        const char* source = mnt_fs_get_source(fs);
        const char* type = mnt_fs_get_fstype(fs);
        drive.source = source ? source : "";
        drive.fs_type = type ? type : "";
        // Network mounts skip the sysfs walk, so their usb flag stays false.
        if (mnt_fs_is_netfs(fs)) {
            drive.kind = TDriveKind::network;
        } else {
            const TDeviceBus bus = DeviceBus(mnt_fs_get_devno(fs), sysfs);
            drive.kind = bus.removable ? TDriveKind::removable : TDriveKind::fixed;
            drive.usb = bus.usb;
        }
        // A later mount on the same point hides the earlier one.
        std::erase_if(drives, [&](const TDrive& d) { return d.mount_point == drive.mount_point; });
        drives.push_back(std::move(drive));
    }
    if (std::none_of(drives.begin(), drives.end(),
                     [](const TDrive& d) { return d.mount_point == "/"; }))
        drives.push_back(TDrive{"/", "", "", TDriveKind::fixed});
    // std::string comparison gives byte order: "/" first, "/media" before "/media/usb".
    std::sort(drives.begin(), drives.end(),
              [](const TDrive& a, const TDrive& b) { return a.mount_point < b.mount_point; });
    return drives;
}

// Whether mount point m is a whole-component prefix of the absolute path p.
bool Prefixes(const std::string& m, const std::string& p) {
    // Any mount point other than "/" must end at a component boundary. "/media/usb" matches
    // "/media/usb" and "/media/usb/a" but not "/media/usbkey".
    if (m == "/")
        return true;
    return p.starts_with(m) && (p.size() == m.size() || p[m.size()] == '/');
}

} // namespace

void SetDriveSources(const fs::path& mountinfo, const fs::path& sysfs_root) {
    TSources& s = Sources();
    std::lock_guard guard(s.lock);
    // An empty path leaves that source as it is, so a test can redirect sysfs alone.
    if (!mountinfo.empty())
        s.mountinfo = mountinfo;
    if (!sysfs_root.empty())
        s.sysfs = sysfs_root;
}

void ResetDriveSources() {
    TSources& s = Sources();
    std::lock_guard guard(s.lock);
    s.mountinfo = "/proc/self/mountinfo";
    s.sysfs = "/sys";
}

std::vector<TDrive> Drives() {
    return ReadDrives();
}

TDrive DriveOf(std::string_view name) {
    fs::path p(name);
    if (!p.is_absolute()) {
        std::error_code error;
        // If the current folder cannot be read, the name is joined to an empty path and stays
        // relative. Then only "/" can prefix it.
        p = fs::current_path(error) / p;
    }
    const std::string absolute = p.lexically_normal().string();
    // This default root is the answer when nothing longer matches. Because of >=, a "/" entry from
    // the table replaces it, bringing its source and type.
    TDrive best{"/", "", "", TDriveKind::fixed};
    for (TDrive& d : ReadDrives())
        if (Prefixes(d.mount_point, absolute) && d.mount_point.size() >= best.mount_point.size())
            best = std::move(d);
    return best;
}

std::string DriveRoot(const TDrive& drive) {
    // "/media/usb" gives "/media/usb/", while "/" stays "/" rather than "//".
    return drive.mount_point == "/" ? "/" : drive.mount_point + "/";
}

std::optional<uint64_t> FreeBytes(const std::string& mount_point) {
    struct statvfs st {};
    if (::statvfs(mount_point.c_str(), &st) != 0)
        return std::nullopt;
    // f_bavail counts blocks left for unprivileged users in units of f_frsize. Both are widened
    // before multiplying: for example, 1000 blocks of 4096 bytes give 4096000.
    return uint64_t(st.f_bavail) * uint64_t(st.f_frsize);
}

std::optional<std::string> VolumeLabel(const std::string& source) {
    if (source.empty())
        return std::nullopt;
    blkid_probe probe = blkid_new_probe_from_filename(source.c_str());
    if (probe == nullptr)
        return std::nullopt;
    std::optional<std::string> label;
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_TYPE);
    // blkid_do_safeprobe gives 0 when a superblock was recognised and 1 when none was found. A
    // negative result leaves label unset, so the caller gets nothing.
    const int found = blkid_do_safeprobe(probe);
    if (found == 0) {
        const char* value = nullptr;
        size_t size = 0;
        // A recognised file system without a LABEL value gives an empty label rather than nothing.
        label = blkid_probe_lookup_value(probe, "LABEL", &value, &size) == 0 && value != nullptr
                    ? std::string(value)
                    : std::string();
    } else if (found == 1) {
        label = std::string(); // nothing known on it: no label
    }
    blkid_free_probe(probe);
    return label;
}

} // namespace qm7::platform
