/*
 * Runs the headless form's life cycle. The constructor sets its colour, default font and 640 by
 * 480 bounds. Show raises OnShow and then OnActivate, and Close raises OnClose before clearing the
 * showing flag.
 */
#include "platform/forms.h"

#include <algorithm>

namespace qm7::platform {

TCanvasFont DefaultFormFont() {
    return TCanvasFont{};
}

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner) {
    Color = -0x7FFFFFF1; // the system's button face
    SetFont(DefaultFormFont());
    SetBounds(0, 0, 640, 480);
}

TForm::~TForm() {
    if (OnDestroy)
        OnDestroy(this);
}

void TForm::SetPixelsPerInch(int32_t ppi) {
    pixels_per_inch_ = std::clamp(ppi, 1, 10'000);
}

void TForm::Show() {
    showing_ = true;
    if (OnShow)
        OnShow(this);
    Activate();
}

void TForm::Activate() {
    if (OnActivate)
        OnActivate(this);
}

void TForm::Close() {
    if (OnClose)
        OnClose(this);
    // Cleared after the handler, so OnClose still sees Showing() as true.
    showing_ = false;
}

} // namespace qm7::platform
