// TTMSStylableForm, the base form of the tools' windows: it restores its
// controls' state from an ini file when shown and saves it when destroyed,
// follows the suite's visual style, and adapts picture sizes and item
// heights to the screen's pixel density.
//
// A descendant that wants persistence overrides TheIniName (the name is
// taken when the form is shown, and used again when it is destroyed); one
// that wants the style and the density handling calls AddAFormStyler once
// its controls exist. Nothing crosses processes: a tool hands the style
// broadcast it received to WMBroadcastByShell, and a change of density to
// WMDpiChanged.
//
// Ownership: the form owns its styler; ComponentsToResize borrows the
// form's controls. Threads: the tool's user-interface thread; the screen
// correction sets the process-wide GlobalMonitorFontScale and
// GlobalImageHeight.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/formcontrols.h"
#include "platform/forms.h"
#include "runtime2/headings/tool_image_basics.h"
#include "styledcontrols/components_and_ControlsU_base.h"

namespace qm7 {

// The message number of the suite's broadcast (the first user message
// number + 232), and the code that announces a change of style.
inline constexpr uint32_t kBroadcastByShellMessage = 0x0400 + 232;
inline constexpr uint16_t kStyleChangedCode = 703;

class QM7_EXPORT TTMSStylableForm : public platform::TForm {
public:
    // FormCreate: an empty ComponentsToResize, the application's font,
    // showing and activation hooked to FormShow and FormActivate.
    explicit TTMSStylableForm(platform::TComponent* AOwner);
    // Saves the state (when the form was shown with an ini name), then
    // frees the styler.
    ~TTMSStylableForm() override;

    platform::TRect Win_recommended_size;
    bool needs_size_adjust = false;
    std::vector<platform::TComponent*> ComponentsToResize;

    // Reads the state from TheIniName, applies the style, corrects for the
    // screen.
    void FormShow();
    // The style again, and the style's background colour.
    void FormActivate();
    void FormClose() {}
    void FormDestroy() {}

    // Makes the styler (style GlobalTMSStyle, its change calling
    // MudancaDeEstilo) and collects the controls to resize.
    void AddAFormStyler();
    platform::TFormStyler* GetFormStyler() const { return FormStylerPAI; }

    virtual void CorrigeFormScreenRes();
    virtual void MudancaDeEstilo(platform::TObject* Sender);
    // The form's ini file; the base has none (empty).
    virtual std::u16string TheIniName() const { return {}; }

    // Code 703 of the broadcast means the style changed.
    void WMBroadcastByShell(TMessage& message);
    // The density changed to new_ppi; suggested is the window rectangle the
    // system proposes.
    void WMDpiChanged(int32_t new_ppi, const platform::TRect& suggested);

    void ReadjustSizeRelevantComponents(TImageDimensions dimension);

    // pixels per inch / 96, and round(n * pixels per inch / 96).
    double CurrentDPIScale() const { return PixelsPerInch() / 96.0; }
    int32_t ScreenScaled(int32_t n) const;

private:
    platform::TFormStyler* FormStylerPAI = nullptr; // owned by the form
    std::u16string shown_ini_name_;
};

} // namespace qm7
