#include "platform/sharedsection.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/text.h"

namespace qm7::platform {

namespace {

// How often an opener looks again at a section that is still empty or was
// unlinked under it, a millisecond apart, before it gives up.
constexpr int kOpenAttempts = 2000;

// Takes (or converts to) a lock on the whole object for this open file
// description. wait: block until it can be had.
bool LockWhole(int fd, short type, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// Closes fd keeping errno as it was.
void CloseKeepingErrno(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// The whole section, its pages mapped at once (one fault per page would
// cost more than the copying into them).
uint8_t* MapWhole(int fd, size_t bytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
}

} // namespace

std::optional<std::string> SharedSectionObjectName(std::string_view prefix,
                                                   std::u16string_view name) {
    std::string out = "/";
    out += prefix;
    for (const char c : Utf16ToUtf8(name)) {
        switch (c) {
        case '/':
            out += "%2F";
            break;
        case '%':
            out += "%25";
            break;
        case '\0':
            out += "%00";
            break;
        default:
            out += c;
        }
    }
    if (out.size() - 1 > NAME_MAX)
        return std::nullopt;
    return out;
}

std::unique_ptr<TSharedSection>
TSharedSection::OpenOrCreate(const std::string& object_name, size_t bytes,
                             const std::function<void(std::span<uint8_t>)>& fill) {
    if (bytes == 0) {
        errno = EINVAL;
        return nullptr;
    }
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        int fd = ::shm_open(object_name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Ours: nobody may map it until it is sized and filled.
            if (!LockWhole(fd, F_WRLCK, true)) {
                ::shm_unlink(object_name.c_str());
                CloseKeepingErrno(fd);
                return nullptr;
            }
            const int fallocate_error = ::posix_fallocate(fd, 0, off_t(bytes));
            uint8_t* data = fallocate_error == 0 ? MapWhole(fd, bytes) : nullptr;
            if (!data) {
                if (fallocate_error != 0)
                    errno = fallocate_error;
                const int saved = errno;
                ::shm_unlink(object_name.c_str());
                ::close(fd);
                errno = saved;
                return nullptr;
            }
            if (fill)
                fill(std::span<uint8_t>(data, bytes));
            LockWhole(fd, F_RDLCK, false); // exclusive to shared in one step
            return std::unique_ptr<TSharedSection>(
                new TSharedSection(object_name, fd, data, bytes, true));
        }
        if (errno != EEXIST)
            return nullptr;

        fd = ::shm_open(object_name.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (fd < 0) {
            if (errno == ENOENT)
                continue; // unlinked between the two calls: create it anew
            return nullptr;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            CloseKeepingErrno(fd);
            return nullptr;
        }
        if (st.st_uid != ::geteuid()) {
            ::close(fd);
            errno = EACCES;
            return nullptr;
        }
        if (!LockWhole(fd, F_RDLCK, true) || ::fstat(fd, &st) != 0) {
            CloseKeepingErrno(fd);
            return nullptr;
        }
        if (st.st_nlink == 0) {
            ::close(fd); // its last holder closed it meanwhile
            continue;
        }
        if (st.st_size <= 0) {
            ::close(fd); // its creator has not locked it yet
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        uint8_t* data = MapWhole(fd, size_t(st.st_size));
        if (!data) {
            CloseKeepingErrno(fd);
            return nullptr;
        }
        return std::unique_ptr<TSharedSection>(
            new TSharedSection(object_name, fd, data, size_t(st.st_size), false));
    }
    errno = EBUSY;
    return nullptr;
}

TSharedSection::~TSharedSection() {
    ::munmap(data_, size_);
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_nlink > 0 && LockWhole(fd_, F_WRLCK, false))
        ::shm_unlink(name_.c_str());
    ::close(fd_);
}

bool TSharedSection::Exists(const std::string& object_name) {
    const int fd = ::shm_open(object_name.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace qm7::platform
