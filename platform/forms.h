// A headless form: the top-level control that owns a window's components and
// sets their pixel density. Minimal: a caption, pixels per inch, the
// showing, closing and destruction events, and the font that a new form takes.
//
// Ownership: a form owns the components created with it as owner (see
// TComponent) and deletes them with itself. Threads: the host's
// user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/export.h"

namespace qm7::platform {

// The font new forms take: the application's default.
QM7_EXPORT TCanvasFont DefaultFormFont();

class QM7_EXPORT TForm : public TCustomControl {
public:
    // A form without a parent; owned by AOwner when given.
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    std::u16string Caption;
    // 96 unless set; a form's controls take its density.
    int32_t PixelsPerInch() const override { return pixels_per_inch_; }
    // Taken within 1 .. 10,000.
    void SetPixelsPerInch(int32_t ppi);
    bool Scaled = true;

    // OnDestroy is raised first thing in the destructor.
    TNotifyEvent OnShow, OnActivate, OnClose, OnDestroy;

    // What showing, activating and closing the window would raise.
    void Show();
    void Activate();
    void Close();
    bool Showing() const { return showing_; }

private:
    int32_t pixels_per_inch_ = 96;
    bool showing_ = false;
};

} // namespace qm7::platform
