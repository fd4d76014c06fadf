// What the fuzz targets share: a failed check stops the run so that the
// fuzzer keeps the input, and arbitrary bytes become a stream to read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/stream.h"

namespace qm7::fuzz {

// Reports the check that failed and aborts.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// A memory stream holding the bytes, positioned at its start.
struct TBytesStream : platform::TMemoryStream {
    explicit TBytesStream(std::string_view bytes) {
        if (!bytes.empty())
            WriteBuffer(bytes);
        SetPosition(0);
    }
    TBytesStream(const uint8_t* data, size_t size)
        : TBytesStream(std::string_view(reinterpret_cast<const char*>(data), size)) {}
};

} // namespace qm7::fuzz
