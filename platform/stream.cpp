/*
 * Implements the stream classes declared in the header. TStream builds size queries,
 * all-or-nothing transfers and copying on top of the three virtual primitives Read, Write and
 * Seek. TFileStream maps those primitives onto POSIX descriptor calls, retries interrupted calls
 * and records the last errno, so that error messages can name the file and the reason.
 * TAtomicFileStream opens a hidden temporary file beside the save destination and is written
 * through the inherited methods. On Commit it flushes, copies permissions, closes and renames that
 * file over the destination; without Commit it deletes the temporary file. TMemoryStream keeps its
 * bytes in a vector with its own position and uses the file streams for loading and saving.
 */
#include "platform/stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm7::platform {

// The key functions of the error classes: their type information lives here.
EStreamError::~EStreamError() = default;
EFOpenError::~EFOpenError() = default;
EFCreateError::~EFCreateError() = default;
EReadError::~EReadError() = default;
EWriteError::~EWriteError() = default;

namespace fs = std::filesystem;

namespace {

// The most one read or write call asks of the system.
constexpr int64_t kMaxChunk = int64_t(1) << 30;

// Wraps a path in double quotes for error messages, so data.bin appears as "data.bin".
std::string Quoted(const fs::path& name) {
    return "\"" + name.string() + "\"";
}

std::string SystemError(int error) {
    return std::strerror(error);
}

// Adds with overflow detection and rejects results below zero, using one message for both cases;
// e.g. base 10 with offset -11 gives -1 and throws, while base 10 with offset 5 returns 15.
int64_t CheckedPosition(int64_t base, int64_t offset) {
    int64_t position = 0;
    if (__builtin_add_overflow(base, offset, &position) || position < 0)
        throw EStreamError("invalid stream position");
    return position;
}

} // namespace

// ---------------------------------------------------------------- TStream

TStream::~TStream() = default;

// Measures by seeking: it remembers the current position, seeks to the end to learn the size, then
// seeks back. With the position at 5 in a 20-byte stream it returns 20 and leaves the position at
// 5. TFileStream and TMemoryStream override this without seeking.
int64_t TStream::Size() {
    const int64_t position = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

// Streams that can be resized override this; the base class only refuses.
void TStream::SetSize(int64_t) {
    throw EStreamError("this stream cannot change its size");
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
    if (count == 0)
        return;
    // A negative count never reaches Read: done stays 0, differs from count, and so the call
    // throws. A count of 0 has already returned without calling Read.
    const int64_t done = count > 0 ? Read(buffer, count) : 0;
    if (done != count) {
        std::string context = ErrorContext();
        throw EReadError("stream read error: " + std::to_string(done) + " of " +
                         std::to_string(count) + " bytes read" +
                         (context.empty() ? "" : " (" + context + ")"));
    }
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count == 0)
        return;
    const int64_t done = count > 0 ? Write(buffer, count) : 0;
    if (done != count) {
        std::string context = ErrorContext();
        throw EWriteError("stream write error: " + std::to_string(done) + " of " +
                          std::to_string(count) + " bytes written" +
                          (context.empty() ? "" : " (" + context + ")"));
    }
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    // A count of 0 means the whole source: it is rewound and its full size copied, so an empty
    // source copies nothing and returns 0.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    if (count < 0)
        throw EStreamError("negative count to copy");
    // The buffer is at most 64 KiB and no larger than the copy; e.g. 100000 bytes go as 65536 and
    // then 34464. A short read or write in any chunk throws, and the earlier chunks stay written.
    std::vector<uint8_t> buffer(size_t(std::min<int64_t>(count, 1 << 16)));
    int64_t left = count;
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, int64_t(buffer.size()));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

// ---------------------------------------------------------------- TFileStream

namespace {

// Only fmCreate creates and truncates; the other modes require an existing file. Values outside
// the enum fall back to read-only.
int OpenFlags(TFileMode mode) {
    switch (mode) {
    case fmCreate:
        return O_RDWR | O_CREAT | O_TRUNC;
    case fmOpenRead:
        return O_RDONLY;
    case fmOpenWrite:
        return O_WRONLY;
    case fmOpenReadWrite:
        return O_RDWR;
    }
    return O_RDONLY;
}

// Opens the file and refuses directories; throws the matching open error.
int OpenFile(const fs::path& name, TFileMode mode) {
    const bool creating = mode == fmCreate;
    // The lambda always throws; its int return type only lets callers write return fail(...).
    // fmCreate failures become EFCreateError, all others EFOpenError.
    auto fail = [&](int error) -> int {
        const std::string message =
            std::string(creating ? "cannot create file " : "cannot open file ") + Quoted(name) +
            ": " + SystemError(error);
        if (creating)
            throw EFCreateError(message);
        throw EFOpenError(message);
    };
    int fd = -1;
    do {
        // The call is retried while a signal interrupts it. O_CLOEXEC keeps the descriptor out of
        // programs started by exec. The 0666 mode, reduced by the umask, applies only when a file
        // is created.
        fd = ::open(name.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(errno);
    struct stat info {};
    // Opening a directory read-only can succeed on POSIX systems, so it is caught here and
    // reported as EISDIR after the descriptor is released. A failing fstat does not stop the open.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    return fd;
}

} // namespace

// file_name_ is kept only for messages; the destructor closes the descriptor.
TFileStream::TFileStream(const fs::path& file_name, TFileMode mode)
    : fd_(OpenFile(file_name, mode)), file_name_(file_name) {}

// Takes over fd without checking it; the destructor will close it.
TFileStream::TFileStream(int fd, fs::path file_name) : fd_(fd), file_name_(std::move(file_name)) {}

TFileStream::~TFileStream() {
    CloseHandle();
}

int TFileStream::CloseHandle() {
    if (fd_ < 0)
        return 0;
    const int result = ::close(fd_);
    // fd_ is cleared before returning, so a second call, and the destructor after an explicit
    // close, do nothing and report 0.
    fd_ = -1;
    // A close interrupted by a signal has still released the descriptor.
    return result == 0 || errno == EINTR ? 0 : errno;
}

// last_errno_ is set by failing calls and never cleared, so the reason shown is the one from the
// most recent failure recorded.
std::string TFileStream::ErrorContext() const {
    std::string context = Quoted(file_name_);
    if (last_errno_ != 0)
        context += ": " + SystemError(last_errno_);
    return context;
}

// Produces messages such as cannot seek in "a.bin", followed by the system's reason; it never
// returns.
void TFileStream::Fail(const std::string& what) const {
    throw EStreamError(what + " " + ErrorContext());
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t done = 0;
    while (done < count) {
        // Each call asks for at most kMaxChunk bytes (2^30); after a partial read the loop asks
        // for the rest.
        const ssize_t n = ::read(fd_, out + done, size_t(std::min(count - done, kMaxChunk)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            last_errno_ = errno;
        // End of file (0) or an error stops the loop, and the caller gets the bytes read so far.
        // ReadBuffer turns a short count into EReadError, whose message includes the recorded
        // errno.
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    const auto* in = static_cast<const uint8_t*>(buffer);
    int64_t done = 0;
    while (done < count) {
        // Works like Read: interrupted calls are retried, and a failure or a write of 0 bytes ends
        // the loop with the partial count, which WriteBuffer reports as EWriteError.
        const ssize_t n = ::write(fd_, in + done, size_t(std::min(count - done, kMaxChunk)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            last_errno_ = errno;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    // The three origins map to SEEK_SET, SEEK_CUR and SEEK_END; lseek itself accepts positions
    // past the end.
    const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(fd_, off_t(offset), whence);
    if (position < 0) {
        last_errno_ = errno;
        // EINVAL, which lseek returns for a resulting negative offset, gets the same wording as
        // the memory stream's position check. Any other error, such as seeking on a pipe, goes
        // through Fail.
        if (errno == EINVAL)
            throw EStreamError("invalid stream position " + ErrorContext());
        Fail("cannot seek in");
    }
    return int64_t(position);
}

int64_t TFileStream::Size() {
    struct stat info {};
    // Takes the size from fstat instead of seeking, so the position is untouched.
    if (::fstat(fd_, &info) != 0) {
        last_errno_ = errno;
        Fail("cannot measure");
    }
    return int64_t(info.st_size);
}

void TFileStream::SetSize(int64_t size) {
    if (size < 0)
        throw EStreamError("negative stream size " + ErrorContext());
    // The position is read before truncating. If it lay beyond the new end it moves there; e.g.
    // position 100 becomes 40 after SetSize(40). Extending with ftruncate fills the new bytes with
    // zeros.
    const int64_t position = Position();
    if (::ftruncate(fd_, off_t(size)) != 0) {
        last_errno_ = errno;
        Fail("cannot change the size of");
    }
    if (position > size)
        Seek(size, soBeginning);
}

// ---------------------------------------------------------------- TAtomicFileStream

TAtomicFileStream::TAtomicFileStream(const fs::path& target)
    : TAtomicFileStream(CreateTemp(target)) {}

// The base class gets the temporary file's descriptor but the target's name, so messages name the
// file the caller asked to save rather than the hidden temporary file.
TAtomicFileStream::TAtomicFileStream(TTempFile temp)
    : TFileStream(temp.fd, std::move(temp.target)), temp_(std::move(temp.temp)),
      destination_(std::move(temp.destination)) {}

// Removes the temporary file unless Commit finished; Discard does nothing on a second call.
TAtomicFileStream::~TAtomicFileStream() {
    Discard();
}

namespace {

// Where a save of target goes; see TAtomicFileStream.
fs::path SaveDestination(const fs::path& target) {
    // If a filesystem query fails, the target itself is used. A link whose resolved file sits in
    // the link's own canonical folder yields that file. E.g. dir/a pointing at dir/b gives dir/b,
    // while dir/a pointing into another folder gives dir/a, which the rename then replaces.
    std::error_code ec;
    if (!fs::is_symlink(target, ec))
        return target;
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec)
        return target;
    const fs::path folder =
        fs::canonical(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec);
    return !ec && resolved.parent_path() == folder ? resolved : target;
}

// A file the user may not write, or one marked read-only for everybody
// (which binds the superuser too, as the read-only mark of other systems
// does).
bool IsReadOnlyFile(const fs::path& file) {
    // Only an existing regular file counts: a missing path or a non-regular file returns false.
    // AT_EACCESS checks write access with the effective user and group IDs.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return (info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0;
}

} // namespace

TAtomicFileStream::TTempFile TAtomicFileStream::CreateTemp(const fs::path& target) {
    // The read-only check runs on the resolved destination before any file is created, so a
    // refused save leaves nothing behind.
    fs::path destination = SaveDestination(target);
    if (IsReadOnlyFile(destination))
        throw EFCreateError("cannot save " + Quoted(target) + ": the file is read-only");
    if (destination.filename().empty())
        throw EFCreateError("cannot create file " + Quoted(target) + ": not a file name");
    // The temporary file goes in the destination's folder so that the final rename stays within
    // one file system, where rename replaces the file in one step.
    const fs::path folder =
        destination.parent_path().empty() ? fs::path(".") : destination.parent_path();

    // Seeded once per process from std::random_device.
    static std::mt19937_64 random{std::random_device{}()};
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        // A hidden name built from the destination's name; e.g. notes.txt becomes .notes.txt.
        // followed by twelve hex digits and .tmp.
        fs::path temp = folder / ("." + destination.filename().string() + suffix);
        // O_EXCL refuses an existing file, so no existing file is ever reused. A name collision
        // (EEXIST) or an interrupted call tries a new name; any other error ends the attempts.
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return TTempFile{fd, std::move(temp), std::move(destination), target};
        error = errno;
        if (error != EEXIST && error != EINTR)
            break;
    }
    // After 100 collisions the error reported is EEXIST.
    throw EFCreateError("cannot create file " + Quoted(target) + ": " + SystemError(error));
}

// Runs at most once: finished_ is set first, then the descriptor is closed and the temporary file
// unlinked. A committed stream skips all of this.
void TAtomicFileStream::Discard() noexcept {
    if (finished_)
        return;
    finished_ = true;
    CloseHandle();
    ::unlink(temp_.c_str());
}

void TAtomicFileStream::Commit() {
    // A repeated Commit after success returns quietly. After Discard the temporary file is gone,
    // so committing throws.
    if (committed_)
        return;
    if (finished_)
        throw EWriteError("cannot save " + Quoted(FileName()) + ": the save was abandoned");
    // Each failed step discards the temporary file before throwing, so the destination is replaced
    // only by the final rename.
    auto fail = [&](const char* step, int error) {
        Discard();
        throw EWriteError(std::string("cannot save ") + Quoted(FileName()) + " (" + step +
                          "): " + SystemError(error));
    };
    // fsync comes before the rename, so the new name never points at data not yet on disk.
    if (::fsync(Handle()) != 0)
        fail("flush", errno);
    struct stat info {};
    // Copies the existing destination's permission bits, including setuid, setgid and sticky.
    // Without a destination, the temporary file keeps 0666 less the umask.
    if (::stat(destination_.c_str(), &info) == 0)
        ::fchmod(Handle(), info.st_mode & 07777); // best effort: the data matters more
    // close is checked because it can report a write failure. After a failed close, Discard only
    // unlinks, since the descriptor is already cleared.
    if (const int error = CloseHandle(); error != 0)
        fail("close", error);
    if (::rename(temp_.c_str(), destination_.c_str()) != 0)
        fail("rename", errno);
    // Both flags are set so that the destructor's Discard leaves the renamed file alone.
    committed_ = true;
    finished_ = true;
}

bool AtomicWriteFile(const fs::path& file_name, std::string_view bytes, std::string* error) {
    // Any std::exception is caught, whether it comes from creating the temporary file, writing or
    // committing. When one leaves the block before Commit succeeds, the stream's destructor
    // removes the temporary file.
    try {
        TAtomicFileStream stream(file_name);
        stream.WriteBuffer(bytes);
        stream.Commit();
        return true;
    } catch (const std::exception& e) {
        if (error != nullptr)
            *error = e.what();
        return false;
    }
}

// ---------------------------------------------------------------- TMemoryStream

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    // available is negative when the position was sought past the end; n is then at most 0 and
    // nothing is read. E.g. size 10, position 7 and count 5 read 3 bytes.
    const int64_t available = Size() - position_;
    const int64_t n = std::min(count, available);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, data_.data() + position_, size_t(n));
    position_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0)
        return 0;
    // CheckedPosition rejects a position plus count that overflows. Writing beyond the end resizes
    // the vector with zeros; e.g. size 4, position 10 and a 2-byte write give size 12, with bytes
    // 4 to 9 zero.
    const int64_t end = CheckedPosition(position_, count);
    if (end > Size())
        data_.resize(size_t(end));
    std::memcpy(data_.data() + position_, buffer, size_t(count));
    position_ = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    // Only a negative or overflowing result throws; any position past the end is accepted.
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : Size();
    position_ = CheckedPosition(base, offset);
    return position_;
}

void TMemoryStream::SetSize(int64_t size) {
    if (size < 0)
        throw EStreamError("negative stream size");
    data_.resize(size_t(size));
    // Bytes added by growing are zero; the position is clamped to the new size.
    position_ = std::min(position_, size);
}

void TMemoryStream::Clear() {
    data_.clear();
    // shrink_to_fit asks the vector to release its capacity as well.
    data_.shrink_to_fit();
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const fs::path& file_name) {
    TFileStream file(file_name, fmOpenRead);
    LoadFromStream(file);
}

void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    const int64_t size = source.Size();
    // The source is rewound first, whatever its position. The bytes go into a separate vector and
    // replace data_ only after ReadBuffer succeeds, so a failed load leaves the contents and
    // position as they were.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    source.ReadBuffer(bytes.data(), size);
    data_ = std::move(bytes);
    position_ = 0;
}

void TMemoryStream::SaveToFile(const fs::path& file_name) const {
    // Commit runs only after the whole write. If SaveToStream throws, the stream's destructor
    // removes the temporary file and the target is untouched.
    TAtomicFileStream file(file_name);
    SaveToStream(file);
    file.Commit();
}

void TMemoryStream::SaveToStream(TStream& destination) const {
    // Writes from the start of data_ regardless of position_, at the destination's current
    // position; an empty stream writes nothing.
    destination.WriteBuffer(data_.data(), int64_t(data_.size()));
}

} // namespace qm7::platform
