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
#include <vector>

#include "platform/export.h"
#include "platform/formcontrols.h"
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

// Every item of the menu, depth first, each once, separators left out.
QM7_EXPORT std::vector<platform::TMenuItem*> AllMenuItemsAsList(platform::TMainMenu& menu);
// The menu's images := ImageListMain(); each item's image index :=
// ImageListMainNum(|tag|, GlobalImageHeight).
QM7_EXPORT void SetImagesForListOfMenuItems(platform::TMainMenu& menu);
// The same, giving the items.
QM7_EXPORT std::vector<platform::TMenuItem*> GetImagesListOfMenuItems(platform::TMainMenu& menu);
// A tool button's bar gets ImageListMain(), the button the picture of tag n.
QM7_EXPORT void SetImagesAndNumberForToolbarButton(platform::TToolBar& bar,
                                                   platform::TControl& control, int32_t n);
// The bar gets ImageListMain(); a panel index within the panels gets the
// picture of tag n (a negative index is ignored).
QM7_EXPORT void SetImagesAndNumberForStatusBarPanel(platform::TStatusBar& bar, int32_t panel,
                                                    int32_t n);
QM7_EXPORT void SetImagesAndNumberForAdvOfficePager(platform::TOfficePager& pager,
                                                    platform::TOfficePage& page, int32_t n);
// A plain, glow or tool button: its images and its picture of tag n.
QM7_EXPORT void SetImagesAndNumberForButton(platform::TControl& control, int32_t n);

// The name of a dimension's file: "ImageListMain16.res".
QM7_EXPORT std::filesystem::path ImageListFileName(TImageDimensions d);
// Fills every list whose file is in the folder (the program's folder when
// empty). Never throws: a list whose file is missing, or is no PNG strip of
// its size, stays empty (logged).
QM7_EXPORT void LoadupAllTheImageLists(const std::filesystem::path& folder = {});

} // namespace qm7
