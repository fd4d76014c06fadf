#include "styledcontrols/tool_imagelist_master.h"

#include <cmath>
#include <exception>

#include "platform/folder.h"
#include "platform/process.h"
#include "runtime1/files/logging_utilities.h"

namespace qm7 {

namespace {

std::array<platform::TImageList, kImageDimensionCount> MakeLists() {
    std::array<platform::TImageList, kImageDimensionCount> lists;
    for (int d = 0; d < kImageDimensionCount; ++d)
        lists[size_t(d)].SetSize(ImageDimensionSizes[size_t(d)], ImageDimensionSizes[size_t(d)]);
    return lists;
}

} // namespace

std::array<platform::TImageList, kImageDimensionCount> ImageLists = MakeLists();

platform::TImageList& ImageListMain() {
    GlobalImageDimension = IntegerToImageDimension(GlobalImageHeight);
    return ImageLists[GlobalImageDimension];
}

TImageDimensions IntegerToNearestImageDimension(int32_t n) {
    if (n < 0 || n >= 112)
        return dim20;
    if (n <= 17)
        return dim16;
    if (n <= 21)
        return dim20;
    if (n <= 26)
        return dim24;
    if (n <= 35)
        return dim32;
    if (n <= 43)
        return dim40;
    if (n <= 55)
        return dim48;
    if (n <= 79)
        return dim64;
    return dim96;
}

int32_t IntegerToNearestImageHeight(int32_t n) {
    return ImageDimensionToInteger(IntegerToNearestImageDimension(n));
}

platform::TImageList& ImageListMain_Times(double x) {
    const double scaled = std::nearbyint(GlobalImageHeight * x);
    const int32_t n = std::isfinite(scaled) && std::fabs(scaled) < 1e9 ? int32_t(scaled) : -1;
    return ImageLists[IntegerToNearestImageDimension(n)];
}

bool GetABitmap(int32_t index, platform::TBitmap& bitmap) {
    return ImageListMain().GetBitmap(index, bitmap);
}

std::filesystem::path ImageListFileName(TImageDimensions d) {
    return "ImageListMain" + std::to_string(ImageDimensionToInteger(d)) + ".res";
}

void LoadupAllTheImageLists(const std::filesystem::path& folder) {
    const std::filesystem::path from =
        folder.empty() ? platform::ProgramFileName().parent_path() : folder;
    for (int d = 0; d < kImageDimensionCount; ++d) {
        platform::TImageList& list = ImageLists[size_t(d)];
        const std::filesystem::path file = from / ImageListFileName(TImageDimensions(d));
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            list.Clear();
            continue;
        }
        bool loaded = false;
        try {
            loaded = list.LoadFromFile(file);
        } catch (const std::exception&) {
            list.Clear();
        }
        if (!loaded && keeping_log)
            AddToLogFile(u"not a picture strip of its size: " +
                         platform::FileNameToUtf16(file.string()));
    }
}

} // namespace qm7
