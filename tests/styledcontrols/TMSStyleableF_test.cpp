// The stylable form: persistence when shown and destroyed, the style, and
// the screen correction at the densities the tools meet; the component
// walks it uses.
#include "styledcontrols/TMSStyleableF.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/folder.h"
#include "runtime1/display/MyTMSStyleBase.h"
#include "runtime1/display/TMS_utils.h"
#include "runtime2/headings/tool_ImageLists.h"
#include "styledcontrols/ColourListBoxesAndCombos.h"
#include "styledcontrols/ReadAndSaveIni.h"
#include "styledcontrols/tool_imagelist_master.h"

namespace qm7 {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// A tool form whose ini name is given at construction. Its controls cover the kinds the density
// correction treats differently, and three of them start on the 16-pixel image list so the tests
// can see which lists get swapped.
class TToolForm : public TTMSStylableForm {
public:
    TToolForm(std::u16string ini) : TTMSStylableForm(nullptr), ini_(std::move(ini)) {
        check = Add<TCheckBox>(u"cbOffice", TControlFamily::tms_office);
        colours = Add<TColourSharingCombo>(u"ccColours");
        grid = Add<TDrawGrid>(u"dgGrid");
        bar = Add<TToolBar>(u"tbBar");
        glow = Add<TButton>(u"btGlow", TButtonKind::glow);
        smooth = Add<TButton>(u"btSmooth", TButtonKind::smooth);
        progress = Add<TScaledControl>(u"pbProgress", TScaledKind::progress_bar);
        plain = Add<TEdit>(u"edPlain");
        bar->Images = &ImageLists[dim16];
        smooth->Images = &ImageLists[dim16];
        glow->Images = &ImageLists[dim16];
        glow->ImageIndex = 3;
    }
    // An empty name turns off both reading on Show and saving on destruction.
    std::u16string TheIniName() const override { return ini_; }

    // Makes each control owned and parented by the form, so the walks over the form reach it.
    template <class T, class... A> T* Add(std::u16string name, A... args) {
        T* c = new T(this, args...);
        c->Name = std::move(name);
        c->SetParent(this);
        return c;
    }

    TCheckBox* check;
    TColourSharingCombo* colours;
    TDrawGrid* grid;
    TToolBar* bar;
    TButton *glow, *smooth;
    TScaledControl* progress;
    TEdit* plain;

private:
    std::u16string ini_;
};

class StylableFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("qm_stylable_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        GlobalTMSStyle = kDefaultTMSStyle;
    }
    // The image height, font scale and style are globals that showing or restyling any form
    // changes, so they are put back for the next test.
    void TearDown() override {
        GlobalImageHeight = 20;
        GlobalMonitorFontScale = 1.0f;
        GlobalTMSStyle = kDefaultTMSStyle;
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST_F(StylableFormTest, ReadsWhenShownAndSavesWhenDestroyed) {
    const std::u16string ini = FileNameToUtf16((folder_ / "tool.ini").string());
    {
        TToolForm form(ini);
        form.Show();
        form.check->Checked = true;
        form.plain->Text = u"kept";
    }
    TToolForm again(ini);
    again.Show();
    EXPECT_TRUE(again.check->Checked);
    EXPECT_EQ(again.plain->Text, u"kept");

    TToolForm none(u"");
    none.plain->Text = u"x";
    none.Show(); // no ini name: nothing read, nothing saved
    EXPECT_EQ(none.plain->Text, u"x");
}

TEST_F(StylableFormTest, DensitiesGiveImageHeightsAndItemHeights) {
    const struct {
        int32_t ppi, image_height, combo_item_height;
    } cases[] = {{96, 20, -1}, {120, 24, 19}, {144, 32, 26}, {192, 40, 32}};
    for (const auto& c : cases) {
        TToolForm form(u"");
        form.AddAFormStyler();
        const int32_t combo_before = form.colours->ItemHeight;
        // Set before Show because the correction is expected once the form is shown.
        form.SetPixelsPerInch(c.ppi);
        form.Show();
        EXPECT_EQ(GlobalImageHeight, c.image_height) << c.ppi;
        EXPECT_FLOAT_EQ(GlobalMonitorFontScale, c.ppi / 96.0f);
        if (c.ppi == 96) {
            EXPECT_FALSE(form.needs_size_adjust);
            EXPECT_EQ(form.colours->ItemHeight, combo_before) << "no adjustment at 96";
            EXPECT_EQ(form.bar->Images, &ImageLists[dim16]);
            continue;
        }
        EXPECT_TRUE(form.needs_size_adjust);
        EXPECT_EQ(form.colours->ItemHeight, c.combo_item_height) << c.ppi;
        EXPECT_EQ(form.grid->DefaultRowHeight, c.combo_item_height);
        EXPECT_EQ(form.check->ImageHeight, c.image_height);
        EXPECT_EQ(form.bar->Images, &ImageLists[IntegerToImageDimension(c.image_height)]);
        EXPECT_EQ(form.smooth->Images, &ImageLists[dim16]) << "smooth buttons keep theirs";
        EXPECT_EQ(form.glow->Images, &ImageLists[IntegerToImageDimension(c.image_height)]);
        EXPECT_DOUBLE_EQ(form.progress->FontScale, c.ppi / 96.0);
        // Scales in integers by ppi/96: 100 becomes 125 at 120, 150 at 144 and 200 at 192.
        EXPECT_EQ(form.ScreenScaled(100), c.ppi * 100 / 96);
    }
}

TEST_F(StylableFormTest, ADensityChangeRescalesAndCorrects) {
    TToolForm form(u"");
    form.AddAFormStyler();
    form.SetBounds(0, 0, 400, 300);
    form.plain->SetBounds(10, 20, 100, 24);
    // The move to 192 doubles the child's bounds: left 10 and top 20 become 20 and 40, and width
    // 100 and height 24 become 200 and 48, so the right edge is at 220 and the bottom at 88.
    form.WMDpiChanged(192, {1, 2, 800, 600});
    EXPECT_EQ(form.Win_recommended_size, (TRect{1, 2, 800, 600}));
    EXPECT_EQ(form.PixelsPerInch(), 192);
    EXPECT_EQ(form.plain->BoundsRect(), (TRect{20, 40, 220, 88}));
    EXPECT_EQ(form.Width(), 800);
    // The image height follows the new density, as for 192 in the table above.
    EXPECT_EQ(GlobalImageHeight, 40);
}

TEST_F(StylableFormTest, StyleFollowsTheBroadcastAndActivation) {
    TToolForm form(u"");
    form.AddAFormStyler();
    form.Activate();
    EXPECT_EQ(form.Color, GetABaseTMSBackgroundColour(kDefaultTMSStyle));
    // The global changes, but the form takes it only when a broadcast tells it to restyle.
    GlobalTMSStyle = 2;
    TMessage other{kBroadcastByShellMessage, 0x00000001, 0, 0};
    form.WMBroadcastByShell(other);
    EXPECT_EQ(form.Color, GetABaseTMSBackgroundColour(kDefaultTMSStyle)) << "code 1: no restyle";
    // Only this message code makes the form restyle; its colour then follows the new global.
    TMessage restyle{kBroadcastByShellMessage, 0x000002BF, -42, 0};
    form.WMBroadcastByShell(restyle);
    EXPECT_EQ(form.Color, GetABaseTMSBackgroundColour(2));
    EXPECT_EQ(form.GetFormStyler()->Style(), 2);
    EXPECT_GT(form.Invalidations(), 0);
}

TEST(ComponentWalks, CollectByClassOrPropertyAndSetPropertiesSafely) {
    TForm form(nullptr);
    auto* box = new TCheckBox(&form);
    box->Name = u"box";
    auto* group = new TCustomControl(&form);
    group->Name = u"group";
    // Owned by nobody but parented to group, so the walk must follow children as well as owned
    // components. It is deleted at the end because the form does not free it.
    auto* inner = new TCheckBox(nullptr); // owned elsewhere, a child of group
    inner->Name = u"inner";
    inner->SetParent(group);
    auto* bar = new TToolBar(&form);
    bar->Name = u"bar";
    // A checkbox without a name, which is left out of both lists.
    auto* unnamed = new TCheckBox(&form);
    (void)unnamed;

    std::vector<TComponent*> list;
    LoadAllRelevantComponentsOfForm(form, {ClassOf<TCheckBox>()}, list);
    EXPECT_EQ(list, (std::vector<TComponent*>{box, inner})) << "the group's child too";
    // Giving the bar an image list makes it count as relevant, although it is no checkbox.
    bar->Images = &ImageLists[dim20];
    list.clear();
    LoadAllRelevantComponentsOfForm(form, {ClassOf<TCheckBox>()}, list);
    EXPECT_EQ(list, (std::vector<TComponent*>{box, inner, bar})) << "and with image lists";

    int calls = 0;
    // The callback runs once for each listed class a component matches, so the checkboxes count
    // twice.
    SetAllOfTheseComponentsToDoThis(
        form, [&](TComponent*) { ++calls; }, ClassOf<TCheckBox>(), ClassOf<TControl>());
    EXPECT_EQ(calls, 2 + 1 + 2 + 1) << "once per class matched: box, group, inner, bar";

    box->Checked = true;
    list.clear();
    // Lists the components whose Checked differs from 0, so only the checked box is found.
    FindComponentsWPropertyOfTypes(form, list, u"Checked", 0);
    EXPECT_EQ(list, (std::vector<TComponent*>{box}));

    // Property names match regardless of case. A wrong value type, a property the object lacks, or
    // a null object gives false.
    EXPECT_TRUE(TrySetPropValue(box, u"checked", false));
    EXPECT_FALSE(box->Checked);
    EXPECT_FALSE(TrySetPropValue(box, u"Images", static_cast<TObject*>(nullptr)));
    EXPECT_FALSE(TrySetPropValue(box, u"Checked", std::u16string(u"yes")));
    EXPECT_FALSE(TrySetPropValue(nullptr, u"Tag", int64_t(1)));
    // The box is unchecked now, so its Checked equals 0.
    EXPECT_FALSE(ObjHasPropertyAndNotValue(box, u"Checked", 0));
    delete inner;
}

TEST(ImageListMaster, MenusBarsAndButtonsTakeTheCurrentList) {
    // This is not a fixture test, so the global is set here and put back at the end.
    GlobalImageHeight = 24;
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    TMenuItem* file = menu->Items()->Add(u"File", 0);
    // A negative image number is expected to be used by its absolute value, as the check on the
    // Open item below shows.
    file->Add(u"Open", -161);
    file->Add(u"-");
    menu->Items()->Add(u"Help", 66);
    // Besides listing the items, this call is expected to give the menu the image list for the
    // current height.
    const std::vector<TMenuItem*> items = GetImagesListOfMenuItems(*menu);
    ASSERT_EQ(items.size(), 3u) << "the separator left out";
    EXPECT_EQ(menu->Images, &ImageLists[dim24]);
    EXPECT_EQ(items[1]->ImageIndex, ImageListMainNum(161, 24));

    TStatusBar status(nullptr);
    status.Panels.resize(2);
    SetImagesAndNumberForStatusBarPanel(status, 1, 66);
    // Panel numbers outside 0 to 1 are ignored, so panel 0 keeps -1.
    SetImagesAndNumberForStatusBarPanel(status, -1, 66); // ignored
    SetImagesAndNumberForStatusBarPanel(status, 2, 66);  // ignored
    EXPECT_EQ(status.Panels[1].ImageIndex, ImageListMainNum(66, 24));
    EXPECT_EQ(status.Panels[0].ImageIndex, -1);
    TButton smooth(nullptr, TButtonKind::smooth);
    SetImagesAndNumberForButton(smooth, 66);
    // Smooth buttons keep their own images, so none is set here.
    EXPECT_EQ(smooth.Images, nullptr);
    GlobalImageHeight = 20;
}

} // namespace
} // namespace qm7
