// Arbitrary text as stored file names with marks. The bytes up to the first
// zero byte name a user folder below the drive "/media/usb" of a fixture
// mount table, the rest a file. Whatever the text, reading a name with marks
// must not fail; and a name on the user folder's drive, written with marks
// and read back with the same user folder, must come back as it was (names
// holding "\" or the text of a mark are left out: after a mark "\" reads as
// "/", and a mark inside a name is taken for one).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/drives.h"
#include "platform/folder.h"
#include "runtime1/files/file_utils.h"

using namespace qm7;

namespace {

struct TFixture {
    TFixture() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("qm_marks_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "mountinfo") << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                            "2 1 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n"
                                            "3 1 8:33 / /media/stick rw - vfat /dev/sdc1 rw\n";
        platform::SetDriveSources(dir / "mountinfo", dir / "sys");
    }
};

bool RoundTrips(std::u16string_view name) {
    return name.find(u'\\') == std::u16string_view::npos &&
           name.find(u"$user") == std::u16string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TFixture fixture;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t zero = bytes.find('\0');
    const std::u16string folder_part = platform::FileNameToUtf16(bytes.substr(0, zero));
    const std::u16string file_part =
        zero == std::string_view::npos ? u"" : platform::FileNameToUtf16(bytes.substr(zero + 1));

    // Any text read with any user folder.
    ConvertedFilenameFromUserDirFName(folder_part, file_part);
    ConvertedUserFolderInFilename(file_part, folder_part, true);

    const std::u16string user = u"/media/usb/" + folder_part + u"/";
    const std::u16string name = u"/media/usb/" + file_part;
    const std::u16string written = ConvertedUserFolderInFilename(user, name, true);
    if (written.starts_with(u"/"))
        std::abort(); // every name on the user folder's drive takes a mark
    const std::u16string read = ConvertedFilenameFromUserDirFName(user, written);
    if (RoundTrips(name) && RoundTrips(user) && read != name)
        std::abort();
    // On another drive the drive follows the user folder.
    const std::u16string moved =
        ConvertedFilenameFromUserDirFName(u"/media/stick/" + folder_part + u"/", written);
    if (RoundTrips(name) && RoundTrips(user) && !moved.starts_with(u"/media/stick/"))
        std::abort();
    return 0;
}
