#include "platform/tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm7::platform {

namespace {

// True when path is a real folder (not a link) owned by the user, with
// exactly the owner's read, write and search rights.
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 07777) == 0700;
}

// The base folder in its full form: links resolved, no trailing '/'.
std::string FullFolderName(std::string_view base) {
    std::string folder(base);
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) != nullptr) {
        folder = resolved;
    }
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder == "/" ? std::string() : folder;
}

// $TMPDIR when it names a folder by a full path, else /tmp.
std::string TemporaryFolder() {
    const char* env = std::getenv("TMPDIR");
    if (env != nullptr && env[0] == '/') {
        struct stat st {};
        if (stat(env, &st) == 0 && S_ISDIR(st.st_mode)) {
            return env;
        }
    }
    return "/tmp";
}

// The folder name as UTF-16 with a trailing '/', or empty when its bytes are
// not valid UTF-8.
std::u16string FolderText(const std::string& folder) {
    try {
        return std::filesystem::path(folder + "/").u16string();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

std::u16string PrivateTempFolder(std::string_view base) {
    if (base.empty()) {
        return {};
    }
    const std::string folder = FullFolderName(base);
    const std::string prefix = folder + "/quillmark-" + std::to_string(geteuid());
    if (mkdir(prefix.c_str(), 0700) == 0) {
        // The umask may have taken some of the owner's rights away.
        chmod(prefix.c_str(), 0700);
    }
    if (IsPrivateFolder(prefix)) {
        return FolderText(prefix);
    }
    // Someone else's, a link, or too open: never use it, make a fresh one.
    std::string name = prefix + "-XXXXXX";
    if (mkdtemp(name.data()) != nullptr && IsPrivateFolder(name)) {
        return FolderText(name);
    }
    return {};
}

std::u16string UsersPrivateTempFolder() {
    const std::string base = TemporaryFolder();
    std::u16string path = PrivateTempFolder(base);
    if (path.empty() && base != "/tmp") {
        path = PrivateTempFolder("/tmp");
    }
    return path;
}

} // namespace qm7::platform
