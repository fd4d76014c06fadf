// Reads arbitrary bytes as an icon file: the directory must hold no more
// entries than the header claims or the bytes hold, an entry's data must lie
// inside the bytes, and any picture decoded must be a real one. The bytes
// also go through the file-reading path (sizes by bitcount, the picture of
// a size).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "platform/icons.h"
#include "styledcontrols/graphics_utilities.h"

using namespace qm7;
using qm7::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto dir = platform::ReadIconDirectory(bytes);
    if (size < 6) {
        if (dir)
            Fail("a directory from fewer than six bytes");
        return 0;
    }
    if (!dir)
        Fail("no directory from six bytes or more");
    if (dir->entries.size() > dir->count || 6 + 16 * dir->entries.size() > size)
        Fail("more entries than claimed or held");
    for (const platform::TIconDirEntry& e : dir->entries) {
        const auto piece = platform::IconEntryData(bytes, e);
        if (piece && (piece->data() < bytes.data() ||
                      piece->data() + piece->size() > bytes.data() + bytes.size()))
            Fail("entry data outside the bytes");
        if (const auto picture = platform::DecodeIconEntry(bytes, e))
            if (picture->Empty())
                Fail("an empty picture decoded");
    }

    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qm_icons_fuzz_" + std::to_string(::getpid()));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(size));
    std::vector<int32_t> valid;
    IconsizesInAnIconfile(file, 32, {16, 32, 256}, valid);
    if (valid.size() > dir->entries.size())
        Fail("more sizes than entries");
    if (const auto picture = platform::LoadIconOfSize(file, 16))
        if (picture->Width() != 16 || picture->Height() != 16)
            Fail("the picture of a size has another size");
    return 0;
}
