// The sizes of the suite's picture lists and the size chosen for the
// current screen.
//
// The three globals are set by the form code when a form is shown on a
// screen of another resolution and read by whatever picks pictures; they
// are plain variables, to be set and read from the thread that owns the
// forms. Everything else is constant.
#pragma once

#include <array>
#include <cstdint>

#include "platform/export.h"

namespace qm7 {

// The pixel sizes of the picture lists, smallest first.
enum TImageDimensions : uint8_t {
    dim16,
    dim20,
    dim24,
    dim32,
    dim40,
    dim48,
    dim64,
    dim96,
    dim128,
};
inline constexpr int kImageDimensionCount = 9;

// The pixel size of each row of TImageDimensions.
extern QM7_EXPORT const std::array<int32_t, kImageDimensionCount> ImageDimensionSizes;

extern QM7_EXPORT TImageDimensions GlobalImageDimension; // dim20 at start
extern QM7_EXPORT int32_t GlobalImageHeight;             // 20 at start
extern QM7_EXPORT float GlobalMonitorFontScale;          // 1.0 at start

// The pixel size of a dimension; 0 for a value outside the nine rows (as a
// damaged stored form state may hold).
QM7_EXPORT int32_t ImageDimensionToInteger(TImageDimensions d);
// The dimension of a pixel size; every size that is not one of the rows
// above 16 gives dim16.
QM7_EXPORT TImageDimensions IntegerToImageDimension(int32_t n);

} // namespace qm7
