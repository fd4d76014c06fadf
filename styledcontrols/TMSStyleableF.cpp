/*
 * Provides a base form that restores and saves its controls' state through ReadAndSaveIni, follows
 * the suite-wide style and rescales its controls for the screen's pixel density. On show it reads
 * the file named by TheIniName and remembers that name, so the destructor saves to the same file;
 * it then applies the global style and runs the resolution correction. AddAFormStyler creates the
 * form styler once and gathers the components of selected classes into ComponentsToResize, which
 * ReadjustSizeRelevantComponents walks. Style changes arrive through the styler's OnChange or a
 * shell broadcast and end in MudancaDeEstilo, and DPI changes scale every control's bounds before
 * the same correction runs.
 */
#include "styledcontrols/TMSStyleableF.h"

#include <cmath>

#include "runtime1/core/myKpSmall.h"
#include "runtime1/display/MyTMSStyleBase.h"
#include "runtime1/display/TMS_utils.h"
#include "styledcontrols/ColourListBoxesAndCombos.h"
#include "styledcontrols/MyStyledTMSComponents.h"
#include "styledcontrols/MyTMSAdvOfficePagerU.h"
#include "styledcontrols/ReadAndSaveIni.h"
#include "styledcontrols/tool_imagelist_master.h"

namespace qm7 {

namespace {

using namespace platform;

int32_t Round(double x) {
    // nearbyint uses the current rounding mode, by default to nearest with ties to even, so 2.5
    // gives 2 and 112.5 gives 112.
    return int32_t(std::nearbyint(x));
}

// The item height of list boxes and combos at 96 pixels per inch.
constexpr int32_t kDesignItemHeight = 16;

} // namespace

TTMSStylableForm::TTMSStylableForm(TComponent* AOwner) : TForm(AOwner) {
    Scaled = true;
    SetFont(DefaultFormFont());
    // The handlers are assigned here, so a descendant that sets OnShow or OnActivate replaces this
    // behaviour.
    OnShow = [this](TObject*) { FormShow(); };
    OnActivate = [this](TObject*) { FormActivate(); };
}

TTMSStylableForm::~TTMSStylableForm() {
    // Saves only when FormShow found a name, and always to the file that was read.
    if (!shown_ini_name_.empty())
        SaveIni(*this, shown_ini_name_);
    ComponentsToResize.clear();
}

int32_t TTMSStylableForm::ScreenScaled(int32_t n) const {
    return Round(n * CurrentDPIScale());
}

void TTMSStylableForm::FormShow() {
    // Taken again on each show, so the destructor saves under the name of the last show.
    shown_ini_name_ = TheIniName();
    if (!shown_ini_name_.empty())
        ReadIni(*this, shown_ini_name_);
    if (FormStylerPAI)
        FormStylerPAI->SetStyle(GlobalTMSStyle);
    CorrigeFormScreenRes();
}

void TTMSStylableForm::FormActivate() {
    if (FormStylerPAI)
        FormStylerPAI->SetStyle(GlobalTMSStyle);
    Color = GetABaseTMSBackgroundColour(GlobalTMSStyle);
}

void TTMSStylableForm::AddAFormStyler() {
    if (!FormStylerPAI) {
        // Created only once; later calls only reload the component list.
        FormStylerPAI = new TFormStyler(this, GlobalTMSStyle);
        FormStylerPAI->OnChange = [this](TObject* sender) { MudancaDeEstilo(sender); };
    }
    // Each entry is a class or a test; the tests narrow check boxes and pack combos to a single
    // family.
    const std::vector<TComponentClass> classes = {
        [](const TObject* o) {
            const auto* c = dynamic_cast<const TCheckBox*>(o);
            return c && c->Family == TControlFamily::tms_office;
        },
        ClassOf<TListBox>(),
        ClassOf<TOfficePager>(),
        [](const TObject* o) {
            const auto* c = dynamic_cast<const TScaledControl*>(o);
            return c != nullptr; // the office tab set, the menu styler, the progress bar
        },
        [](const TObject* o) {
            const auto* c = dynamic_cast<const TPackComboBox*>(o);
            return c && c->Family == TControlFamily::tms;
        },
        ClassOf<TColourSharingCombo>(),
        ClassOf<TDrawGrid>(),
    };
    LoadAllRelevantComponentsOfForm(*this, classes, ComponentsToResize);
}

void TTMSStylableForm::MudancaDeEstilo(TObject*) {
    MyYieldProcess();
    const TColor colour = GetABaseTMSBackgroundColour(GlobalTMSStyle);
    // A style change that leaves the background colour unchanged does nothing more, not even a
    // repaint.
    if (colour == Color)
        return;
    Color = colour;
    if (FormStylerPAI)
        FormStylerPAI->SetStyle(GlobalTMSStyle);
    Repaint();
}

void TTMSStylableForm::WMBroadcastByShell(TMessage& message) {
    if (MessageFromCallingProgram(message).code_and_tool.code == kStyleChangedCode)
        MudancaDeEstilo(this);
}

void TTMSStylableForm::WMDpiChanged(int32_t new_ppi, const TRect& suggested) {
    Win_recommended_size = suggested;
    const int32_t old_ppi = PixelsPerInch();
    // Bounds change only for a positive density that differs from the old one. From 96 to 144, k
    // is 1.5, so a control at left 10, width 75 moves to 15 and becomes 112 wide.
    if (new_ppi > 0 && new_ppi != old_ppi) {
        const double k = double(new_ppi) / old_ppi;
        // Recurses into each control's children, so nested controls are scaled relative to their
        // parents.
        std::function<void(TControl&)> scale = [&](TControl& c) {
            c.SetBounds(Round(c.Left() * k), Round(c.Top() * k), Round(c.Width() * k),
                        Round(c.Height() * k));
            for (int i = 0; i < c.ControlCount(); ++i)
                scale(*c.Controls(i));
        };
        for (int i = 0; i < ControlCount(); ++i)
            scale(*Controls(i));
        // The form keeps its position; only its size is scaled.
        SetBounds(Left(), Top(), Round(Width() * k), Round(Height() * k));
    }
    SetPixelsPerInch(new_ppi);
    CorrigeFormScreenRes();
}

void TTMSStylableForm::CorrigeFormScreenRes() {
    if (Parent())
        SetParentFont(true);
    GlobalMonitorFontScale = float(CurrentDPIScale());
    // At 120 pixels per inch this gives 24, from which IntegerToNearestImageHeight picks an image
    // height.
    GlobalImageHeight = IntegerToNearestImageHeight(Round(PixelsPerInch() / 5.0));
    // This method only ever sets the flag, so once it is on, later calls keep readjusting even at
    // 96 pixels per inch.
    if (GlobalMonitorFontScale != 1.0f || PixelsPerInch() != 96)
        needs_size_adjust = true;
    if (needs_size_adjust)
        ReadjustSizeRelevantComponents(IntegerToImageDimension(GlobalImageHeight));
}

void TTMSStylableForm::ReadjustSizeRelevantComponents(TImageDimensions dimension) {
    const double scale = GlobalMonitorFontScale;
    for (TComponent* c : ComponentsToResize) {
        auto* button = dynamic_cast<TButton*>(c);
        // Images is swapped only where the component has that property with a value other than 0,
        // and never on smooth buttons.
        if (ObjHasPropertyAndNotValue(c, u"Images", 0) &&
            !(button && button->Kind == TButtonKind::smooth))
            TrySetPropValue(c, u"Images", static_cast<TObject*>(&ImageLists[dimension]));

        // Only the first matching branch runs for each component, so colour and column list boxes
        // are tested before plain TListBox.
        if (auto* colours = dynamic_cast<TColourSharingListbox*>(c)) {
            colours->CorrectForScreenResolucao(scale);
        } else if (auto* columns = dynamic_cast<TStyledColumnListbox*>(c)) {
            columns->CorrectForScreenResolucao(scale);
        } else if (auto* list = dynamic_cast<TListBox*>(c)) {
            list->ItemHeight = Round(kDesignItemHeight * scale);
        } else if (auto* check = dynamic_cast<TCheckBox*>(c);
                   check && check->Family == TControlFamily::tms_office) {
            check->ImageHeight = GlobalImageHeight;
        } else if (auto* scaled = dynamic_cast<TScaledControl*>(c)) {
            scaled->CorrectForScreenResolution(scale);
        } else if (auto* combo = dynamic_cast<TPackComboBox*>(c);
                   combo && combo->Family == TControlFamily::tms) {
            combo->ItemHeight = Round(kDesignItemHeight * scale);
        } else if (button && button->Kind == TButtonKind::glow && button->ImageIndex >= 0) {
            button->Images = &ImageListMain();
        } else if (auto* colour_combo = dynamic_cast<TColourSharingCombo*>(c)) {
            // Eight tenths of the image height: 24 gives 19 (19.2 rounded).
            colour_combo->ItemHeight = Round(GlobalImageHeight * 0.8);
        } else if (auto* grid = dynamic_cast<TDrawGrid*>(c)) {
            grid->DefaultRowHeight = Round(GlobalImageHeight * 0.8);
        }
    }
}

} // namespace qm7
