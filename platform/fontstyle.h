// The styles of a font: bold, italic, underline and strike-out, as a set.
// Shared by the canvas and the rich-text edit.
#pragma once

#include <cstdint>

#include "platform/enumset.h"

namespace qm7::platform {

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TEnumSet<TFontStyle, uint8_t>;

} // namespace qm7::platform
