/*
 * Maps each of the nine list dimensions to its pixel size and back, and holds the chosen
 * dimension, height and font scale, starting at 20 pixels and scale 1.
 */
#include "runtime2/headings/tool_image_basics.h"

namespace qm7 {

const std::array<int32_t, kImageDimensionCount> ImageDimensionSizes{16, 20, 24, 32, 40,
                                                                    48, 64, 96, 128};

TImageDimensions GlobalImageDimension = dim20;
int32_t GlobalImageHeight = 20;
float GlobalMonitorFontScale = 1.0f;

int32_t ImageDimensionToInteger(TImageDimensions d) {
    return d < kImageDimensionCount ? ImageDimensionSizes[d] : 0;
}

TImageDimensions IntegerToImageDimension(int32_t n) {
    // The loop starts at dim20, so a size of 16, like any unknown size, falls through to dim16.
    for (int d = dim20; d < kImageDimensionCount; ++d)
        if (ImageDimensionSizes[d] == n)
            return TImageDimensions(d);
    return dim16;
}

} // namespace qm7
