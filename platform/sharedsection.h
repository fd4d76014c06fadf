// Named shared-memory sections: a block of bytes that several processes of
// one user map under the same name, gone once the last of them closes it.
//
// A section is a POSIX shared-memory object (shm_open) mapped whole. It is
// created with O_EXCL and mode 0600 and given its bytes at once with
// posix_fallocate, so a full /dev/shm fails the creation instead of raising
// SIGBUS later; an object that belongs to another user is never opened.
//
// "Gone after the last close" is kept with open-file-description locks on
// the object (F_OFD_SETLKW): every holder keeps a shared lock; the creator
// holds an exclusive one while it sizes and fills the new section, then
// turns it into a shared one (one atomic step). An opener waits for its
// shared lock, and starts again when the object was unlinked meanwhile (a
// closer got there first) or is still empty (the creator has not locked it
// yet). Closing unmaps the section and, when an exclusive lock can be had at
// once (nobody else holds it), unlinks the name.
//
// Ownership: a TSharedSection owns its descriptor and mapping and releases
// both when destroyed. Threads: one object belongs to one thread; different
// objects may be used from different threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace qm7::platform {

// The object name of a section: "/" + prefix + the name in UTF-8 with "/",
// "%" and the zero character percent-encoded ("%2F", "%25", "%00"). Nothing
// when the result would be longer than a file name may be (NAME_MAX bytes
// after the leading "/").
QM7_EXPORT std::optional<std::string> SharedSectionObjectName(std::string_view prefix,
                                                              std::u16string_view name);

class QM7_EXPORT TSharedSection {
public:
    // Opens the section of that object name, or, when there is none,
    // creates it with `bytes` bytes (at least 1), zeroed, and calls fill on
    // them before any other process can map them. Null when the section can
    // be neither opened nor created; errno then tells why.
    static std::unique_ptr<TSharedSection>
    OpenOrCreate(const std::string& object_name, size_t bytes,
                 const std::function<void(std::span<uint8_t>)>& fill = {});

    TSharedSection(const TSharedSection&) = delete;
    TSharedSection& operator=(const TSharedSection&) = delete;
    // Unmaps, and unlinks the name when no other holder is left.
    ~TSharedSection();

    uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    // True when this object made the section, false when it opened one.
    bool Created() const { return created_; }
    const std::string& ObjectName() const { return name_; }

    // True when some process holds a section of that object name now.
    static bool Exists(const std::string& object_name);

private:
    TSharedSection(std::string name, int fd, uint8_t* data, size_t size, bool created)
        : name_(std::move(name)), fd_(fd), data_(data), size_(size), created_(created) {}

    std::string name_;
    int fd_ = -1;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool created_ = false;
};

} // namespace qm7::platform
