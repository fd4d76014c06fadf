// Helpers of the lemmatiser tests: list files written into a private
// temporary folder, in 8-bit or UTF-16 form.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace qm7::lemmatiser::testing {

inline std::string Utf16Le(std::u16string_view text, bool with_mark = true) {
    std::string bytes = with_mark ? std::string("\xFF\xFE") : std::string();
    for (char16_t unit : text) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

inline std::string Utf16Be(std::u16string_view text) {
    std::string bytes("\xFE\xFF");
    for (char16_t unit : text) {
        bytes += char(unit >> 8);
        bytes += char(unit & 0xFF);
    }
    return bytes;
}

// A temporary folder removed with everything in it when the object goes.
class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm7lemmaXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // Writes bytes into a file of the folder and returns its path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A FIFO made in folder.
inline std::filesystem::path MakeFifo(const std::filesystem::path& folder) {
    const std::filesystem::path fifo = folder / "fifo";
    if (::mkfifo(fifo.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO");
    return fifo;
}

// A regular file this process may not read, made in folder; as root (who
// reads every file) a write-only kernel setting file serves. Empty when there
// is none.
inline std::filesystem::path UnreadableFile(const std::filesystem::path& folder) {
    if (::geteuid() != 0) {
        const std::filesystem::path file = folder / "unreadable.txt";
        std::ofstream(file) << "GO -> WENT\n";
        std::filesystem::permissions(file, std::filesystem::perms::none);
        return file;
    }
    const std::filesystem::path write_only = "/proc/sys/vm/compact_memory";
    struct stat info {};
    if (::stat(write_only.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    const int fd = ::open(write_only.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    return write_only;
}

inline std::u16string PathText(const std::filesystem::path& path) {
    return path.u16string();
}

} // namespace qm7::lemmatiser::testing
