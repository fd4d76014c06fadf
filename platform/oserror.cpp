/*
 * Builds the messages of EOSError from an error code's strerror text and an optional context, and
 * throws it for a given code or the current errno. WhatWithCauses flattens a chain of nested
 * exceptions into one text by recursion.
 */
#include "platform/oserror.h"

#include <cerrno>
#include <cstring>
#include <exception>

namespace qm7::platform {

namespace {

std::string MessageOf(int error_code, const std::string& context) {
    std::string message =
        "System Error.  Code: " + std::to_string(error_code) + ".\n" + std::strerror(error_code);
    if (!context.empty())
        message += ": " + context;
    return message;
}

} // namespace

EOSError::EOSError(int error_code, const std::string& context)
    : std::runtime_error(MessageOf(error_code, context)), error_code_(error_code) {}

EOSError::~EOSError() = default;

std::string WhatWithCauses(const std::exception& e) {
    std::string text = e.what();
    try {
        // Throws the nested exception only when e carries one; otherwise nothing is thrown and
        // text stays as e.what().
        std::rethrow_if_nested(e);
    } catch (const std::exception& cause) {
        text += ": " + WhatWithCauses(cause);
    } catch (...) {
        // A nested exception that is not a std::exception ends the chain with this fixed text.
        text += ": an unknown error";
    }
    return text;
}

void RaiseLastOSError(int error_code, const std::string& context) {
    // errno is read at the throw, so nothing may change it between the failed call and this one.
    throw EOSError(error_code != 0 ? error_code : errno, context);
}

} // namespace qm7::platform
