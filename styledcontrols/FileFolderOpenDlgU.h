// Choosing a folder: the question goes to the dialog service of
// platform/dialog.h (scripted in tests, cancelled when nobody can answer);
// and an edit field holding a folder, with a browse button that asks for
// one. For the tool's user-interface thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/formcontrols.h"

namespace qm7 {

// The folder chosen, starting at start; empty when cancelled.
QM7_EXPORT std::u16string ChosenFolder(std::u16string_view title, std::u16string_view ok_caption,
                                       std::u16string_view start);

// An edit field of a folder name with a browse button. A press of the
// button raises fOnButtonPressing, then asks for a folder starting at the
// edit's text; a folder chosen becomes the text and raises fOnFolderChosen.
class QM7_EXPORT TMyOpenFolderDialog : public platform::TEdit {
public:
    explicit TMyOpenFolderDialog(platform::TComponent* AOwner);
    ~TMyOpenFolderDialog() override;

    std::u16string ffolder; // the folder last chosen
    platform::TNotifyEvent fOnButtonPressing;
    platform::TNotifyEvent fOnFolderChosen;

    // What a click on the browse button does.
    void ButtonClick();
    // Asks for a folder (title "Select Folder", OK caption "Select");
    // true, with the folder in ffolder, when one was chosen.
    bool ChosenExistingFileOrFolder(std::u16string_view suggested);
};

// The same field for a file name: no behaviour of its own.
class QM7_EXPORT TMyOpenFileDialog : public TMyOpenFolderDialog {
public:
    using TMyOpenFolderDialog::TMyOpenFolderDialog;
    ~TMyOpenFileDialog() override;
};

} // namespace qm7
