// The suite's private temporary folder: a folder of mode 0700 owned by the
// user, <temporary folder>/quillmark-<uid>/, made when first asked for and
// reused after; never a folder someone else could have planted.
//
// Plain functions over the file system; they keep no state of their own.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace qm7::platform {

// Makes (or reuses) the private folder <base>/quillmark-<uid>/ and returns it
// with a trailing '/'. An existing entry of that name is reused only when it
// is a real folder (not a link) owned by the user with mode 0700; otherwise a
// fresh folder <base>/quillmark-<uid>-XXXXXX is made. Returns an empty string
// when neither can be made.
QM7_EXPORT std::u16string PrivateTempFolder(std::string_view base);

// The private folder in $TMPDIR when that names a folder by a full path, else
// (or when that fails) in /tmp; empty when no private folder could be made.
QM7_EXPORT std::u16string UsersPrivateTempFolder();

} // namespace qm7::platform
