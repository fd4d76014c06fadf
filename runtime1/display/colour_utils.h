// The suite's named colours, and colour contrast and mixing.
//
// Colours are colour references 0x00BBGGRR (TColor); a negative value names
// a system colour, and kNoColour stands for the absence of a colour.
//
// MyColourArray is the shared named-colour table of the colour pickers: built
// at start-up from the named web colours (platform/webcolours.h), each value
// once, under its name without the "clWeb" prefix, followed by six colours of
// the suite's own. It is process-wide, for the host's user-interface thread;
// the pickers may reorder it. Every routine here is otherwise pure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/webcolours.h"
#include "runtime1/core/my_types_mini.h"

namespace qm7 {

using TMyColourArray = std::vector<platform::TIdentMapEntry>;

// The value that stands for no colour at all.
inline constexpr TColor kNoColour = 0x1FFFFFFF;

extern QM7_EXPORT TMyColourArray MyColourArray;

// The table MyColourArray starts as.
QM7_EXPORT TMyColourArray BuildMyColourArray();

// The name of the first entry holding the colour, or empty.
QM7_EXPORT std::u16string NameOfAMyColourArrayColour(TColor colour, const TMyColourArray& array);
// The colour of the first entry of that name (compared without regard to
// ASCII case), or kNoColour.
QM7_EXPORT TColor ColourOfAMyColourArrayName(std::u16string_view name, const TMyColourArray& array);

// The first web colour name of the value, without "clWeb"; "Black" when the
// value is no web colour.
QM7_EXPORT std::u16string WebColourToName(TColor colour);
// The value of the web colour "clWeb" + name (ASCII case ignored); 0 (black)
// for an unknown name.
QM7_EXPORT TColor NameToWebColour(std::u16string_view name);

// White behind black and behind system colours, black behind white;
// otherwise white when the colour's darkness, 1 - (0.299 R + 0.587 G +
// 0.114 B) / 255, is at least one half, else black.
QM7_EXPORT TColor GetContrastingBackgroundColour(TColor colour);

// Per channel (weight * a + (255 - weight) * b) div 256. The weight is taken
// within 0 .. 255 and the channels from the low three bytes of each colour.
QM7_EXPORT TColor MixColors(TColor a, TColor b, int32_t weight);

} // namespace qm7
