// The suite's nine image lists, one per picture size, and the choice of
// the list that fits the current screen.
//
// ImageLists exist from load to unload, each with the size of its row of
// TImageDimensions, empty until LoadupAllTheImageLists fills them from the
// files "ImageListMain" + size + ".res" (each a PNG strip: the pictures side
// by side, size pixels high). Process-wide, for the tool's user-interface
// thread.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "platform/export.h"
#include "platform/images.h"
#include "runtime2/headings/tool_image_basics.h"

namespace qm7 {

extern QM7_EXPORT std::array<platform::TImageList, kImageDimensionCount> ImageLists;

// GlobalImageDimension := IntegerToImageDimension(GlobalImageHeight); that
// dimension's list.
QM7_EXPORT platform::TImageList& ImageListMain();
// 0-17 dim16, 18-21 dim20, 22-26 dim24, 27-35 dim32, 36-43 dim40, 44-55
// dim48, 56-79 dim64, 80-111 dim96; negative, and 112 and above, dim20.
QM7_EXPORT TImageDimensions IntegerToNearestImageDimension(int32_t n);
QM7_EXPORT int32_t IntegerToNearestImageHeight(int32_t n);
// The list of IntegerToNearestImageDimension(round(GlobalImageHeight * x)).
QM7_EXPORT platform::TImageList& ImageListMain_Times(double x);
// The picture of that index of ImageListMain(); false outside the list.
QM7_EXPORT bool GetABitmap(int32_t index, platform::TBitmap& bitmap);

// The name of a dimension's file: "ImageListMain16.res".
QM7_EXPORT std::filesystem::path ImageListFileName(TImageDimensions d);
// Fills every list whose file is in the folder (the program's folder when
// empty). Never throws: a list whose file is missing, or is no PNG strip of
// its size, stays empty (logged).
QM7_EXPORT void LoadupAllTheImageLists(const std::filesystem::path& folder = {});

} // namespace qm7
