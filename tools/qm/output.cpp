/*
 * Sends a command's standard output into a hidden temporary file beside the --output target, then
 * on Commit moves it into place. The constructor checks the name, asks before replacing, makes the
 * temporary file and redirects stdout to it. Commit flushes and syncs, checks disk room, keeps a
 * .bak of a file it replaces and renames the temporary over the target; with --new-name it instead
 * places the file under a free name without replacing anything. saved_stdout_ is -1 whenever
 * stdout is not redirected, and the destructor uses it to restore stdout and delete the temporary
 * file when Commit did not.
 */
#include "tools/qm/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/folder.h"
#include "platform/format.h"
#include "runtime1/core/GeneralRuntime1Const.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/scanning/WinGenOk.h"
#include "runtime2/headings/qmark_error_dlgs_1.h"

namespace qm7::tool {

namespace {

// errno is read here, so this must run before any call that could change it, as Commit does by
// taking the reason before unlink.
std::string Why() {
    return std::strerror(errno);
}

// Whether the user lets an existing file be replaced (keeping a backup).
bool MayReplace(const std::filesystem::path& file) {
    // Replacing goes ahead when the file is absent or stdin is not a terminal, since there is then
    // no one to ask.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return true;
    if (::isatty(STDIN_FILENO) != 1)
        return true;
    return OKtoOverwriteWithBackupQ(nullptr, platform::FileNameToUtf16(file.string()));
}

// Something (a file, folder or link) holds the name.
bool Taken(const std::filesystem::path& file) {
    struct stat st {};
    // lstat is used, so a dangling link still counts as taken.
    return ::lstat(file.c_str(), &st) == 0;
}

// The name ForcedToBeNewFile makes of a taken one.
std::filesystem::path NewNameFor(const std::filesystem::path& file) {
    // ForcedToBeNewFile changes the name in place.
    std::u16string name = platform::FileNameToUtf16(file.string());
    ForcedToBeNewFile(name);
    return platform::FileNameToBytes(name);
}

int64_t SizeOf(const char* file) {
    struct stat st {};
    // 0 when the file cannot be read by stat, e.g. a target that does not exist yet.
    return ::stat(file, &st) == 0 ? int64_t(st.st_size) : 0;
}

} // namespace

TOutputFile::TOutputFile(TArgs& args) {
    new_name_ = args.Flag("new-name");
    const std::optional<std::string> output = args.Option("output");
    // Without --output stdout is left alone and nothing is redirected.
    if (!output) {
        if (new_name_)
            throw TUsageError("The option --new-name needs --output FILE.");
        return;
    }
    if (output->empty() || output->back() == '/')
        throw TUsageError("The option --output needs the name of a file.");
    target_ = requested_ = *output;
    // The new name can be taken again before Commit; PlaceUnderNewName handles that.
    if (new_name_ && Taken(target_))
        target_ = NewNameFor(target_);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw TInputError(Display(target_) + " is a folder, not a file.");
    // The user is asked before anything is written, so refusing leaves no temporary file.
    if (!new_name_ && !MayReplace(target_))
        throw TInputError(Display(target_) + " is kept; nothing was written.");
    const std::filesystem::path folder = target_.parent_path();
    // E.g. "out/list.tsv" gives "out/.list.tsv.qmout.XXXXXX"; being in the same folder keeps the
    // final rename within one file system.
    temp_ = (folder.empty() ? std::string() : folder.string() + "/") + "." +
            target_.filename().string() + ".qmout.XXXXXX";
    // mkostemp fills in the X's of temp_ in place.
    const int fd = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd < 0)
        throw TInputError("Cannot write in the folder of " + Display(target_) + ": " + Why() + ".");
    // umask can only be read by setting it, so it is set and restored; the mode then becomes 0666
    // minus the mask, e.g. 0644 for a mask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask); // as a file the shell would make
    // Output buffered before the redirection is flushed first, so it does not end up in the file.
    // The original stdout is kept in saved_stdout_, and fd is closed because STDOUT_FILENO now
    // holds the file.
    std::fflush(stdout);
    saved_stdout_ = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
}

TOutputFile::~TOutputFile() {
    // Nothing to undo once Commit has restored stdout or when there was no --output.
    if (saved_stdout_ < 0)
        return;
    Restore();
    ::unlink(temp_.c_str());
}

void TOutputFile::Restore() {
    // Buffered output is flushed while stdout still points at the temporary file.
    std::fflush(stdout);
    ::dup2(saved_stdout_, STDOUT_FILENO);
    ::close(saved_stdout_);
    saved_stdout_ = -1;
}

void TOutputFile::PlaceUnderNewName() {
    // Gives up after the 100th retry; any error other than EEXIST deletes the temporary file and
    // throws at once.
    for (int attempt = 0;; ++attempt) {
        const int error = platform::RenameWithoutReplacing(temp_, target_);
        if (error == 0)
            break;
        if (error != EEXIST || attempt == 100) {
            ::unlink(temp_.c_str());
            throw TInputError("Cannot write " + Display(target_) + ": " + std::strerror(error) +
                              ".");
        }
        target_ = NewNameFor(target_); // taken meanwhile
    }
    // The user learns on stderr when the name differs from the one asked for.
    if (target_ != requested_)
        std::fprintf(stderr, "%s exists; the output was written to %s.\n",
                     Display(requested_).c_str(), Display(target_).c_str());
}

void TOutputFile::Commit() {
    if (saved_stdout_ < 0)
        return;
    // Both the flush and the sync must succeed, and they must be checked before Restore points
    // STDOUT_FILENO back at the terminal.
    const bool flushed = std::fflush(stdout) == 0 && ::fsync(STDOUT_FILENO) == 0;
    Restore();
    if (!flushed) {
        const std::string why = Why();
        ::unlink(temp_.c_str());
        throw TInputError("Cannot write " + Display(target_) + ": " + why + ".");
    }
    const std::u16string target = platform::FileNameToUtf16(target_.string());
    // The room asked for is the new file plus a backup the size of the existing target; --new-name
    // replaces nothing, so it needs no backup.
    const int64_t backup_bytes = new_name_ ? 0 : SizeOf(target_.c_str());
    if (!ProceedIfLittleDiskSpace(target, uint64_t(SizeOf(temp_.c_str()) + backup_bytes))) {
        ::unlink(temp_.c_str());
        throw TInputError("Too little room for " + Display(target_) + "; nothing was written.");
    }
    if (new_name_) {
        PlaceUnderNewName();
        return;
    }
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        // The extension is cut only after the last slash: "/a/list.tsv" gives "/a/list.bak", and
        // "/a.b/list" gives "/a.b/list.bak". A target already named "x.bak" equals its backup, so
        // no copy is made.
        std::u16string backup = target;
        const size_t slash = backup.rfind(u'/');
        const size_t dot = backup.rfind(u'.');
        if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
            backup.erase(dot);
        backup += u".bak";
        if (backup != target && !CopyFileSafely(target, backup)) {
            ::unlink(temp_.c_str());
            throw TInputError("Cannot keep " + Display(target_) +
                              " as its .bak; nothing was written.");
        }
        ::chmod(temp_.c_str(), st.st_mode & 07777); // the new file keeps the old one's permissions
    }
    // The rename replaces the target in one step, so readers see either the old file or the new
    // one.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const std::string why = Why();
        ::unlink(temp_.c_str());
        throw TInputError("Cannot write " + Display(target_) + ": " + why + ".");
    }
}

// Formats the entry's resource string with the name as its single argument and returns it as
// UTF-8.
std::string MessageAbout(const TMessageEntry& entry, std::string_view name) {
    return ToUtf8(platform::Format(LoadResString(entry), {FromUtf8(name)}));
}

} // namespace qm7::tool
