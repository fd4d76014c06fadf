#include "styledcontrols/FileFolderOpenDlgU.h"

#include "platform/dialog.h"

namespace qm7 {

std::u16string ChosenFolder(std::u16string_view title, std::u16string_view ok_caption,
                            std::u16string_view start) {
    platform::TFolderRequest request;
    request.Title = title;
    request.OkCaption = ok_caption;
    request.Start = start;
    return platform::ChooseFolderDialog(request).value_or(std::u16string());
}

} // namespace qm7
