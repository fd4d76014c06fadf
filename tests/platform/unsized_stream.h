// A stream over bytes in memory that cannot tell its size or seek, as a pipe
// cannot: for checking readers that must not trust a count before they have
// the bytes. Used by tests and fuzz targets.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/stream.h"

namespace qm7::testing {

class TUnsizedStream : public platform::TStream {
public:
    explicit TUnsizedStream(std::string bytes) : bytes_(std::move(bytes)) {}
    int64_t Read(void* buffer, int64_t count) override {
        const int64_t n = std::min<int64_t>(count, int64_t(bytes_.size() - at_));
        if (n <= 0)
            return 0;
        std::memcpy(buffer, bytes_.data() + at_, size_t(n));
        at_ += size_t(n);
        return n;
    }
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t, platform::TSeekOrigin) override {
        throw platform::EStreamError("cannot seek");
    }
    // The bytes read so far.
    size_t At() const { return at_; }

private:
    std::string bytes_;
    size_t at_ = 0;
};

} // namespace qm7::testing
