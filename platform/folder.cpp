/*
 * Converts between file-name bytes and UTF-16, so that bytes which are not valid UTF-8 survive a
 * round trip as lone low surrogates. It also wraps the POSIX calls for listing and examining
 * folders. TOpenFolder holds one directory descriptor for its lifetime: Entries reads through a
 * duplicate of it, Names builds on Entries, and Examine resolves names against it. Fill turns a
 * stat record into a TPathInfo for both Examine and ExaminePath.
 */
#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/text.h"

namespace qm7::platform {

namespace {

constexpr char16_t kReplacementCharacter = u'\uFFFD';
// Carried bytes of file names: U+DC00 + the byte.
constexpr char16_t kCarriedByteBase = 0xDC00;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Only U+DC80 to U+DCFF count, matching the bytes 80 to FF that FileNameToUtf16 carries.
bool IsCarriedByte(char16_t c) {
    return c >= kCarriedByteBase + 0x80 && c <= kCarriedByteBase + 0xFF;
}

// Bytes the UTF-8 sequence led by b takes; 0 when b leads none.
size_t SequenceLength(unsigned char b) {
    // C0, C1, F5 to FF and the continuation bytes 80 to BF lead no sequence and give 0, so they
    // are carried as single bytes.
    return b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
}

void Fill(const struct stat& st, TPathInfo& info) {
    info.is_folder = S_ISDIR(st.st_mode);
    info.is_regular = S_ISREG(st.st_mode);
    info.size = int64_t(st.st_size);
    // Only whole seconds are kept, and the nanoseconds are dropped.
    info.mtime = int64_t(st.st_mtim.tv_sec);
    info.mode = st.st_mode;
    info.device = uint64_t(st.st_dev);
    info.inode = uint64_t(st.st_ino);
}

} // namespace

int32_t AttributesOf(std::string_view name, const TPathInfo& info) {
    int32_t attr = 0;
    // Only the owner's write bit counts. For example, ".profile", a regular file with mode 0644,
    // gives faHidden | faArchive, 0x22.
    if ((info.mode & S_IWUSR) == 0)
        attr |= faReadOnly;
    if (!name.empty() && name.front() == '.')
        attr |= faHidden;
    if (info.is_folder)
        attr |= faDirectory;
    if (info.is_regular)
        attr |= faArchive;
    return attr;
}

std::u16string FileNameToUtf16(std::string_view bytes) {
    if (IsValidUtf8(bytes))
        return Utf8ToUtf16(bytes);
    std::u16string name;
    name.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            name += char16_t(b);
            ++i;
            continue;
        }
        const size_t length = SequenceLength(b);
        // Each sequence is checked on its own, so a bad byte carries only itself. For "a\xE9b", E9
        // leads three bytes with two left, giving 'a', U+DCE9, 'b'.
        if (length > 0 && length <= bytes.size() - i && IsValidUtf8(bytes.substr(i, length))) {
            name += Utf8ToUtf16(bytes.substr(i, length));
            i += length;
        } else {
            name += char16_t(kCarriedByteBase + b);
            ++i;
        }
    }
    return name;
}

std::string FileNameToBytes(std::u16string_view name) {
    std::string bytes;
    bytes.reserve(name.size());
    size_t run = 0; // start of the text not yet written
    size_t i = 0;
    while (i < name.size()) {
        // A well-formed pair is skipped whole, so its low half is never taken for a carried byte.
        if (IsHighSurrogate(name[i]) && i + 1 < name.size() && IsLowSurrogate(name[i + 1])) {
            i += 2;
        } else if (IsCarriedByte(name[i])) {
            // The pending run is encoded before the raw byte, keeping the bytes in order. The
            // final run is flushed on return.
            bytes += Utf16ToUtf8(name.substr(run, i - run));
            bytes += char(name[i] - kCarriedByteBase);
            run = ++i;
        } else {
            ++i;
        }
    }
    return bytes + Utf16ToUtf8(name.substr(run));
}

std::u16string ShownFileName(std::u16string_view name) {
    std::u16string shown(name);
    for (size_t i = 0; i < shown.size(); ++i) {
        // A valid pair is kept and its second unit skipped. Any unpaired surrogate, carried byte
        // or not, becomes U+FFFD.
        if (IsHighSurrogate(shown[i]) && i + 1 < shown.size() && IsLowSurrogate(shown[i + 1]))
            ++i;
        else if (IsHighSurrogate(shown[i]) || IsLowSurrogate(shown[i]))
            shown[i] = kReplacementCharacter;
    }
    return shown;
}

TOpenFolder::TOpenFolder(const std::filesystem::path& folder) {
    // O_DIRECTORY makes anything but a folder fail to open, and O_CLOEXEC keeps the descriptor out
    // of child processes.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        error_ = errno;
}

TOpenFolder::~TOpenFolder() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool TOpenFolder::Names(std::vector<std::string>& names) {
    std::vector<TEntry> entries;
    const bool ok = Entries(entries);
    names.clear();
    names.reserve(entries.size());
    for (TEntry& e : entries)
        names.push_back(std::move(e.name));
    // Names read before a failure are still returned along with false.
    return ok;
}

bool TOpenFolder::Entries(std::vector<TEntry>& entries) {
    entries.clear();
    if (fd_ < 0)
        return false;
    // fdopendir takes the descriptor over, so it gets a copy of its own.
    const int copy = ::dup(fd_);
    if (copy < 0) {
        error_ = errno;
        return false;
    }
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        error_ = errno;
        ::close(copy);
        return false;
    }
    ::rewinddir(dir);
    bool ok = true;
    for (;;) {
        // readdir returns null both at the end and on error, so errno must be cleared first to
        // tell them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) {
                error_ = errno;
                ok = false;
            }
            break;
        }
        const char* n = entry->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        const unsigned char type = entry->d_type;
        // DT_UNKNOWN gives no kind, so such an entry counts as a possible folder and is left for
        // Examine to settle.
        entries.push_back({n, type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN});
    }
    ::closedir(dir);
    return ok;
}

bool TOpenFolder::Examine(const std::string& name, TPathInfo& info) const {
    struct stat st;
    // Flags 0 follows a final symbolic link. A relative name is looked up inside the open folder,
    // not the current one.
    if (fd_ < 0 || ::fstatat(fd_, name.c_str(), &st, 0) != 0)
        return false;
    Fill(st, info);
    return true;
}

bool ExaminePath(const std::filesystem::path& path, TPathInfo& info) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    Fill(st, info);
    return true;
}

int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL (no such flag on this file system) and ENOSYS (no renameat2 in the kernel) lead to
    // the fallback. Any other error, EEXIST included, is returned as is.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a hard link fails when
    // the name is taken, and the old name goes once the new one is there.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    // If the old name cannot be removed, the new link is removed again so the file keeps only its
    // old name, and the unlink error is reported.
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

} // namespace qm7::platform
