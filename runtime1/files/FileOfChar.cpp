/*
 * Appends UTF-16 text to a file; a missing file is created with a byte-order mark first, and an
 * empty name does nothing.
 */
#include "runtime1/files/FileOfChar.h"

#include <string>
#include <system_error>

#include "platform/coding.h"
#include "platform/stream.h"

namespace qm7 {

void AddToFileOfChar(const std::filesystem::path& FileName, std::u16string_view text) {
    if (FileName.empty())
        return;
    std::error_code error;
    if (std::filesystem::exists(FileName, error)) {
        platform::TFileStream file(FileName, platform::fmOpenReadWrite);
        const int64_t size = file.Size();
        // Writing starts at the last even offset: a 7-byte file gets the text from byte 6.
        file.Seek(size - size % 2, platform::soBeginning);
        file.WriteBuffer(platform::Utf16Bytes(text));
        return;
    }
    platform::TFileStream file(FileName, platform::fmCreate);
    file.WriteBuffer(platform::Utf16Bytes(std::u16string(1, u'\xFEFF') + std::u16string(text)));
}

} // namespace qm7
