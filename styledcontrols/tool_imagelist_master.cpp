/*
 * Keeps one process-wide image list per TImageDimensions, each built at static initialisation with
 * its size from ImageDimensionSizes, and hands these lists to menus, bars, pagers and buttons.
 * LoadupAllTheImageLists fills the lists from files named after each size. The other routines
 * choose a list from GlobalImageHeight, so the loading and that height must be in place before
 * they run. The setters attach the chosen list and set an item's index through ImageListMainNum
 * with the same height.
 */
#include "styledcontrols/tool_imagelist_master.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>

#include "platform/folder.h"
#include "platform/process.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime2/headings/tool_ImageLists.h"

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
    // Each call also brings GlobalImageDimension in line with the current GlobalImageHeight.
    GlobalImageDimension = IntegerToImageDimension(GlobalImageHeight);
    return ImageLists[GlobalImageDimension];
}

TImageDimensions IntegerToNearestImageDimension(int32_t n) {
    // Worked cases: 30 gives dim32, 60 gives dim64 and 100 gives dim96, while negative values and
    // values of 112 or more fall back to dim20.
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
    // A result that is not finite, or is too big for int32_t, becomes -1 and takes the dim20
    // fallback. Height 20 times 1.5 is 30, which gives dim32. Unlike ImageListMain, this leaves
    // GlobalImageDimension unchanged.
    const int32_t n = std::isfinite(scaled) && std::fabs(scaled) < 1e9 ? int32_t(scaled) : -1;
    return ImageLists[IntegerToNearestImageDimension(n)];
}

bool GetABitmap(int32_t index, platform::TBitmap& bitmap) {
    return ImageListMain().GetBitmap(index, bitmap);
}

std::vector<platform::TMenuItem*> AllMenuItemsAsList(platform::TMainMenu& menu) {
    std::vector<platform::TMenuItem*> items;
    std::function<void(platform::TMenuItem*)> add = [&](platform::TMenuItem* parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            platform::TMenuItem* item = parent->Items(i);
            // Separators are left out of the result, but their sub-items are still walked; the
            // find keeps an item reached twice down to one entry.
            if (!item->IsLine() && std::find(items.begin(), items.end(), item) == items.end())
                items.push_back(item);
            add(item);
        }
    };
    add(menu.Items());
    return items;
}

std::vector<platform::TMenuItem*> GetImagesListOfMenuItems(platform::TMainMenu& menu) {
    menu.Images = &ImageListMain();
    std::vector<platform::TMenuItem*> items = AllMenuItemsAsList(menu);
    for (platform::TMenuItem* item : items)
        item->ImageIndex = ImageListMainNum(int32_t(std::llabs(item->Tag)), GlobalImageHeight);
    return items;
}

void SetImagesForListOfMenuItems(platform::TMainMenu& menu) {
    GetImagesListOfMenuItems(menu);
}

void SetImagesAndNumberForToolbarButton(platform::TToolBar& bar, platform::TControl& control,
                                        int32_t n) {
    auto* button = dynamic_cast<platform::TToolButton*>(&control);
    // For a control that is not a tool button, the toolbar's Images stays as it was.
    if (!button)
        return;
    bar.Images = &ImageListMain();
    button->ImageIndex = ImageListMainNum(n, GlobalImageHeight);
}

void SetImagesAndNumberForStatusBarPanel(platform::TStatusBar& bar, int32_t panel, int32_t n) {
    // Images is set even when panel is out of range; only the index is skipped.
    bar.Images = &ImageListMain();
    if (panel >= 0 && panel < int32_t(bar.Panels.size()))
        bar.Panels[size_t(panel)].ImageIndex = ImageListMainNum(n, GlobalImageHeight);
}

void SetImagesAndNumberForAdvOfficePager(platform::TOfficePager& pager, platform::TOfficePage& page,
                                         int32_t n) {
    pager.Images = &ImageListMain();
    page.ImageIndex = ImageListMainNum(n, GlobalImageHeight);
}

void SetImagesAndNumberForButton(platform::TControl& control, int32_t n) {
    auto* button = dynamic_cast<platform::TButton*>(&control);
    if (!button || button->Kind == platform::TButtonKind::smooth)
        return;
    button->Images = &ImageListMain();
    button->ImageIndex = ImageListMainNum(n, GlobalImageHeight);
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
            // A missing file empties that list, so nothing from an earlier load is kept.
            list.Clear();
            continue;
        }
        bool loaded = false;
        try {
            loaded = list.LoadFromFile(file);
        } catch (const std::exception&) {
            list.Clear();
        }
        // The message is written only when keeping_log is set. An exception also empties the list,
        // while a false return leaves the list as LoadFromFile left it.
        if (!loaded && keeping_log)
            AddToLogFile(u"not a picture strip of its size: " +
                         platform::FileNameToUtf16(file.string()));
    }
}

} // namespace qm7
