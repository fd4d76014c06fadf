/*
 * Wraps libzip for reading and writing zip archives. A TZipFile owns a read-only zip_t through its
 * TImpl, opened either from a path or from a private copy of bytes. Entry turns libzip's stat
 * record for one index into a TZipEntry. Read is built on TZipEntryReader, which pulls inflated
 * bytes in chunks and checks them against the entry's declared size. Failures reported by libzip
 * or by the output stream end in EZipError, whose message starts with ArchiveLabel. WriteZipFile
 * builds a new archive in one call, and writes an empty one by hand when it is given no entries.
 */
#include "platform/zipfile.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/coding.h"

namespace qm7::platform {

// The key function of the error class: its type information lives here.
EZipError::~EZipError() = default;

namespace {

// Turns the error code that zip_open reports into libzip's text for it. The text is copied into a
// std::string before zip_error_fini releases what zip_error_strerror returned.
std::string LibzipMessage(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// An empty path marks an archive opened by FromBytes, whose TImpl keeps file_name empty. Every
// other label carries the path, so messages name the archive either way.
std::string ArchiveLabel(const std::filesystem::path& file_name) {
    return file_name.empty() ? std::string("zip archive in memory")
                             : "zip archive " + file_name.string();
}

// Reads at most this much per call, so that a declared size is never
// trusted for an allocation larger than the data that really arrives.
constexpr uint64_t kReadChunk = 1 << 16;

} // namespace

// Holds the libzip handle and, for an archive in memory, the buffer libzip reads from without
// copying. The destructor discards the handle before the members are destroyed, so bytes outlives
// every read libzip makes from it.
struct TZipFile::TImpl {
    zip_t* archive = nullptr;
    std::filesystem::path file_name;
    std::string bytes; // the archive itself, for one opened from memory

    TImpl() = default;
    TImpl(const TImpl&) = delete;
    TImpl& operator=(const TImpl&) = delete;
    ~TImpl() {
        if (archive != nullptr)
            zip_discard(archive);
    }
};

TZipFile::TZipFile(const std::filesystem::path& file_name) : impl_(std::make_unique<TImpl>()) {
    impl_->file_name = file_name;
    int code = 0;
    impl_->archive = zip_open(file_name.c_str(), ZIP_RDONLY, &code);
    if (impl_->archive == nullptr)
        throw EZipError("cannot open " + ArchiveLabel(file_name) + ": " + LibzipMessage(code));
}

TZipFile::TZipFile(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TZipFile TZipFile::FromBytes(std::string_view bytes) {
    auto impl = std::make_unique<TImpl>();
    // The archive reads from this copy, not from the caller's view, so the caller's bytes may go
    // away as soon as FromBytes returns.
    impl->bytes.assign(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
    if (source != nullptr) {
        // On success the archive takes over the source. When the open fails the source is still
        // owned here and is freed.
        impl->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (impl->archive == nullptr)
            zip_source_free(source);
    }
    if (impl->archive == nullptr) {
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw EZipError("cannot open " + ArchiveLabel({}) + ": " + why);
    }
    zip_error_fini(&error);
    return TZipFile(std::move(impl));
}

TZipFile::TZipFile(TZipFile&&) noexcept = default;
TZipFile& TZipFile::operator=(TZipFile&&) noexcept = default;
TZipFile::~TZipFile() = default;

void TZipFile::Fail(const std::string& what) const {
    throw EZipError(ArchiveLabel(impl_->file_name) + ": " + what);
}

int64_t TZipFile::Count() const {
    return zip_get_num_entries(impl_->archive, 0);
}

TZipEntry TZipFile::Entry(int64_t index) const {
    // Count gives libzip's entry count, so with 3 entries only 0, 1 and 2 pass. A negative index
    // never reaches the cast to zip_uint64_t below.
    if (index < 0 || index >= Count())
        Fail("there is no entry " + std::to_string(index));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(impl_->archive, zip_uint64_t(index), 0, &stat) != 0)
        Fail("entry " + std::to_string(index) + ": " + zip_strerror(impl_->archive));
    TZipEntry entry;
    if (stat.valid & ZIP_STAT_NAME && stat.name != nullptr)
        entry.name = stat.name;
    if (stat.valid & ZIP_STAT_SIZE)
        entry.size = stat.size;
    if (stat.valid & ZIP_STAT_COMP_SIZE)
        entry.packed_size = stat.comp_size;
    if (stat.valid & ZIP_STAT_MTIME)
        entry.mtime = int64_t(stat.mtime);
    if (stat.valid & ZIP_STAT_COMP_METHOD)
        entry.method = stat.comp_method;
    if (stat.valid & ZIP_STAT_ENCRYPTION_METHOD)
        entry.encrypted = stat.encryption_method != ZIP_EM_NONE;
    zip_uint8_t made_by = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(impl_->archive, zip_uint64_t(index), 0, &made_by,
                                         &attributes) == 0) {
        entry.made_by = made_by;
        entry.external_attributes = attributes;
    }
    return entry;
}

std::vector<TZipEntry> TZipFile::Entries() const {
    std::vector<TZipEntry> entries;
    const int64_t n = Count();
    // A negative count would wrap to a huge size_t in reserve, so it is taken as zero and the loop
    // then adds nothing.
    entries.reserve(size_t(std::max<int64_t>(n, 0)));
    for (int64_t i = 0; i < n; ++i)
        entries.push_back(Entry(i));
    return entries;
}

int64_t TZipFile::IndexOf(std::string_view name) const {
    // libzip receives the name as a C string, where an embedded NUL would cut it short: "a\0b"
    // would look up "a". Such a name therefore matches nothing and gives -1.
    if (name.find('\0') != std::string_view::npos)
        return -1;
    return zip_name_locate(impl_->archive, std::string(name).c_str(), 0);
}

std::string TZipFile::Read(int64_t index, uint64_t max_bytes) const {
    const TZipEntry entry = Entry(index);
    if (entry.size > max_bytes)
        Fail("entry \"" + entry.name + "\" holds " + std::to_string(entry.size) +
             " bytes, more than the " + std::to_string(max_bytes) + " read into memory");
    TZipEntryReader reader(*this, index);
    std::string bytes;
    // The reservation stops at 16 chunks (1 MiB), so a large declared size under the cap costs
    // memory only as the bytes arrive.
    bytes.reserve(size_t(std::min<uint64_t>(entry.size, 16 * kReadChunk)));
    for (;;) {
        // The reader never gives more than the declared size, so the
        // string grows no further than the cap.
        const size_t at = bytes.size();
        // Each turn makes room for one chunk, reads into it and trims the string to what came. A
        // 100000-byte entry gives 65536, then 34464, then 0 once the reader has checked the end,
        // and the loop returns the 100000 bytes. libzip may also hand the bytes over in smaller
        // pieces.
        bytes.resize(at + size_t(kReadChunk));
        const size_t got = reader.Read(bytes.data() + at, size_t(kReadChunk));
        bytes.resize(at + got);
        if (got == 0)
            return bytes;
    }
}

std::string TZipFile::Comment() const {
    int length = 0;
    const char* comment = zip_get_archive_comment(impl_->archive, &length, 0);
    return comment != nullptr && length > 0 ? std::string(comment, size_t(length)) : std::string();
}

const std::filesystem::path& TZipFile::FileName() const {
    return impl_->file_name;
}

TZipEntryReader::TZipEntryReader(const TZipFile& zip, int64_t index)
    : zip_(zip), entry_(zip.Entry(index)) {
    // Entry has already thrown for a bad index before anything is opened. An encrypted entry is
    // refused before zip_fopen_index, because no password is ever set here.
    if (entry_.encrypted)
        Fail("is encrypted");
    file_ = zip_fopen_index(zip.impl_->archive, zip_uint64_t(index), 0);
    if (file_ == nullptr)
        Fail(std::string("cannot be opened: ") + zip_strerror(zip.impl_->archive));
}

TZipEntryReader::~TZipEntryReader() {
    Close();
}

void TZipEntryReader::Close() {
    if (file_ != nullptr)
        zip_fclose(file_);
    file_ = nullptr;
}

// Closing first means the throw leaves no open handle, and ended_ makes every later Read return 0
// at once.
void TZipEntryReader::Fail(const std::string& why) {
    Close();
    ended_ = true;
    zip_.Fail("entry \"" + entry_.name + "\" " + why);
}

size_t TZipEntryReader::Read(void* buffer, size_t count) {
    if (ended_ || count == 0)
        return 0;
    // Up to the declared size the reader's buffer is used; past it, one byte
    // more is asked for, which must not come: a lying entry shows there, and
    // libzip checks the CRC when it meets the end of the data.
    char extra = 0;
    // want never exceeds left, so done_ stays at or below the declared size and this subtraction
    // cannot wrap. With a declared size of 10 and count 64, the first call asks for 10. The next
    // call asks for one byte into extra, and a 0 there ends the entry.
    const uint64_t left = entry_.size - done_;
    void* into = left > 0 ? buffer : &extra;
    const uint64_t want = left > 0 ? std::min<uint64_t>(count, left) : 1;
    const zip_int64_t got = zip_fread(file_, into, want);
    if (got < 0)
        Fail(std::string("cannot be read: ") + zip_file_strerror(file_));
    if (got == 0) {
        if (done_ < entry_.size)
            Fail("holds fewer bytes than it declares");
        Close();
        ended_ = true;
        return 0;
    }
    if (left == 0)
        Fail("inflates to more bytes than it declares");
    done_ += uint64_t(got);
    return size_t(got);
}

namespace {

// libzip removes an archive left without entries, so an empty one is
// written here: the end-of-central-directory record alone.
void WriteEmptyZip(const std::filesystem::path& file_name, std::string_view comment) {
    // The record is 22 bytes before the comment: the signature, four 16-bit zeros, the central
    // directory's size and offset as 32-bit zeros, and then the comment length. The comment is cut
    // to 65535 bytes so that it fits that length field.
    std::string bytes = "PK\x05\x06";
    for (int i = 0; i < 4; ++i)
        PutU16(bytes, 0);
    PutU32(bytes, 0);
    PutU32(bytes, 0);
    PutU16(bytes, uint16_t(std::min<size_t>(comment.size(), 0xFFFF)));
    bytes.append(comment.substr(0, 0xFFFF));
    std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out)
        throw EZipError("cannot write " + ArchiveLabel(file_name));
}

} // namespace

void WriteZipFile(const std::filesystem::path& file_name, const std::vector<TZipNewEntry>& entries,
                  std::string_view comment) {
    if (entries.empty()) {
        WriteEmptyZip(file_name, comment);
        return;
    }
    int code = 0;
    zip_t* archive = zip_open(file_name.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr)
        throw EZipError("cannot create " + ArchiveLabel(file_name) + ": " + LibzipMessage(code));
    // Takes libzip's message first, then discards the pending archive so that nothing is written,
    // and throws; the throw also leaves the loop.
    const auto fail = [&](const std::string& what) {
        const std::string why = zip_strerror(archive);
        zip_discard(archive);
        throw EZipError("cannot write " + ArchiveLabel(file_name) + ": " + what + ": " + why);
    };
    for (const TZipNewEntry& e : entries) {
        // The buffer source does not copy the entry's bytes. They stay valid because entries is
        // held for the whole call, which ends with zip_close writing them.
        zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        if (source == nullptr)
            fail(e.name);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail(e.name);
        }
        const auto at = zip_uint64_t(index);
        if (!e.compress && zip_set_file_compression(archive, at, ZIP_CM_STORE, 0) != 0)
            fail(e.name);
        if (e.mtime != 0 && zip_file_set_mtime(archive, at, time_t(e.mtime), 0) != 0)
            fail(e.name);
        if (zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                             e.external_attributes) != 0)
            fail(e.name);
    }
    if (!comment.empty() &&
        zip_set_archive_comment(archive, comment.data(),
                                zip_uint16_t(std::min<size_t>(comment.size(), 0xFFFF))) != 0)
        fail("comment");
    // zip_close is where the archive is really written, so a failed write shows up here. The
    // archive is still open at that point, and fail discards it.
    if (zip_close(archive) != 0)
        fail("close");
}

} // namespace qm7::platform
