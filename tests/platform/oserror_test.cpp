/*
 * Checks that EOSError keeps its code and builds its message from a fixed header, the code, the
 * system text for that code and the given context. It also checks that WhatWithCauses joins nested
 * exception messages with ": ", outermost first.
 */
#include "platform/oserror.h"

#include <cerrno>
#include <exception>
#include <stdexcept>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

TEST(OSError, MessageCodeAndContext) {
    const EOSError e(ENOENT, "opening list.txt");
    EXPECT_EQ(e.ErrorCode(), ENOENT);
    EXPECT_STREQ(e.what(), "System Error.  Code: 2.\nNo such file or directory: opening list.txt");
}

TEST(OSError, WhatWithCausesWalksTheNestedErrors) {
    try {
        try {
            try {
                // Three levels of std::throw_with_nested build the chain that WhatWithCauses must
                // walk.
                throw std::runtime_error("disk full");
            } catch (...) {
                std::throw_with_nested(std::runtime_error("cannot write the list"));
            }
        } catch (...) {
            std::throw_with_nested(std::logic_error("cannot save"));
        }
    } catch (const std::exception& e) {
        EXPECT_EQ(WhatWithCauses(e), "cannot save: cannot write the list: disk full");
    }
    // An exception with no nested cause gives just its own what().
    EXPECT_EQ(WhatWithCauses(std::runtime_error("alone")), "alone");
}

} // namespace
} // namespace qm7::platform
