// Arbitrary bytes as a help-map text file: read as the string list reads a
// file, then looked up by the number its first four bytes hold and by a few
// fixed numbers. A name found must be a non-empty run of visible characters
// from the start of a trimmed line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/stream.h"
#include "platform/stringlist.h"
#include "runtime2/headings/help_file_includes.h"

using namespace qm7;

namespace {

void Check(int32_t number, const platform::TStringList& lines) {
    const std::u16string name = NameFromNumber(number, lines);
    for (char16_t c : name)
        if (c <= u' ')
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::TMemoryStream stream;
    stream.WriteBuffer(std::string_view(reinterpret_cast<const char*>(data), size));
    stream.SetPosition(0);
    platform::TStringList lines;
    lines.LoadFromStream(stream);
    int32_t number = 0;
    if (size >= 4)
        std::memcpy(&number, data, 4);
    for (int32_t n : {number, 0, 1234, INT32_MAX, -1})
        Check(n, lines);
    return 0;
}
