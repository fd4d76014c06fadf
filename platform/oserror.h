// The error that reports a failed operating-system call: its error code and
// the system's text for it; and the text of an error with its causes.
//
// How the libraries fail, one rule for the whole tree:
// - Below the C boundary (everything but the lemmatiser's flat exports and a
//   tool's own entry point), a failure throws, and keeps its cause: code that
//   turns one error into another either puts the first one's text into its
//   own or nests it (std::throw_with_nested), so that WhatWithCauses can tell
//   the whole story.
// - A bool result means "nothing to do" or "not found", never "it failed".
//   Where a routine's contract fixes a bool for a failure, the routine keeps
//   the bool and writes the cause to the log.
// - A reader that fails leaves its target as it was, unless its contract
//   says that what was read so far stays.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/export.h"

namespace qm7::platform {

class QM7_EXPORT EOSError : public std::runtime_error {
public:
    // A message of the form "System Error.  Code: 2.\nNo such file or directory"
    // followed, when given, by ": " and what was being done.
    EOSError(int error_code, const std::string& context = {});
    ~EOSError() override;
    int ErrorCode() const { return error_code_; }

private:
    int error_code_;
};

// e.what(), then ": " and the text of each error nested in it, outermost
// first.
QM7_EXPORT std::string WhatWithCauses(const std::exception& e);

// Throws EOSError for the error code (errno when none is given or it is 0).
[[noreturn]] QM7_EXPORT void RaiseLastOSError(int error_code = 0, const std::string& context = {});

} // namespace qm7::platform
