/*
 * Wraps the platform folder dialog as a function that returns the chosen folder, or an empty
 * string, and drives the folder edit field's browse button through it. A click raises the pressing
 * event, then asks with the edit's text as the start. Only a non-empty answer updates ffolder, the
 * text and the chosen event.
 */
#include "styledcontrols/FileFolderOpenDlgU.h"

#include "platform/dialog.h"
#include "runtime1/core/GeneralRuntime1Const.h"

namespace qm7 {

std::u16string ChosenFolder(std::u16string_view title, std::u16string_view ok_caption,
                            std::u16string_view start) {
    platform::TFolderRequest request;
    request.Title = title;
    request.OkCaption = ok_caption;
    request.Start = start;
    // A dialog that returns no value maps to an empty string, so callers treat empty as cancelled.
    return platform::ChooseFolderDialog(request).value_or(std::u16string());
}

TMyOpenFolderDialog::TMyOpenFolderDialog(platform::TComponent* AOwner)
    : TEdit(AOwner, platform::TControlFamily::tms, platform::TEditKind::folder_name) {}

TMyOpenFolderDialog::~TMyOpenFolderDialog() = default;

void TMyOpenFolderDialog::ButtonClick() {
    if (fOnButtonPressing)
        fOnButtonPressing(this);
    // A cancelled request leaves the text unchanged and does not raise fOnFolderChosen.
    if (!ChosenExistingFileOrFolder(Text))
        return;
    Text = ffolder;
    if (fOnFolderChosen)
        fOnFolderChosen(this);
}

bool TMyOpenFolderDialog::ChosenExistingFileOrFolder(std::u16string_view suggested) {
    const std::u16string folder =
        ChosenFolder(LoadResString(GeneralRuntime1Const::QMSelectFolder),
                     LoadResString(GeneralRuntime1Const::QMSelect), suggested);
    // An empty answer counts as cancelled, and ffolder keeps the previous choice.
    if (folder.empty())
        return false;
    ffolder = folder;
    return true;
}

TMyOpenFileDialog::~TMyOpenFileDialog() = default;

} // namespace qm7
