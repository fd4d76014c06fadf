// Pictures of the suite's actions: a tag number (one per tool, one per
// tool's settings, and one per other action with a picture) and a list size
// give the index of the picture in that size's list; a tool gives its tag
// numbers.
//
// Lists of 16 to 48 pixels hold the same 149 pictures; the 64-pixel list
// holds the 22 tool and settings pictures, the 96- and 128-pixel lists 21 of
// them. Two tags stand for the running tool (161) and its settings (66) and
// follow current_tool_var.
//
// Constant tables and functions of them; any thread (the running tool is
// read as it stands).
#pragma once

#include <array>
#include <cstdint>

#include "platform/export.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime2/headings/tool_image_basics.h"

namespace qm7 {

inline constexpr int kSmallListPictures = 149;

// For each picture of the small lists, whether it exists at each size.
extern QM7_EXPORT const std::array<std::array<bool, kImageDimensionCount>, kSmallListPictures>
    QMicon_table;

// The tag of a tool's picture, or -1 (also for a value outside the rows).
QM7_EXPORT int32_t ToolTypeToTagNumber(tool_type tool);
// The tag of a tool's settings picture: its own for the word lister, line
// finder, key finder, character-gram and concgram finders, else the tool's.
QM7_EXPORT int32_t ToolTypeGearToTagNumber(tool_type tool);

// The index of a tag's picture in the list of that pixel size, or -1 for a
// size without a list or a tag the list has no picture for.
QM7_EXPORT int32_t ImageListMainNum(int32_t tag, int32_t pixel_size);
QM7_EXPORT int32_t ImageListMainNum(int32_t tag, TImageDimensions d);

} // namespace qm7
