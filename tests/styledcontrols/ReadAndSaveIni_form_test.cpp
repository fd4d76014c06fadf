// A form's controls through an ini file: the file written byte for byte,
// the Part's cases of reading, portable paths, and a round trip through a
// fresh process.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "platform/QM7AdvProgressBarPack/AdvFilterCombo.h"
#include "platform/folder.h"
#include "platform/formcontrols.h"
#include "platform/forms.h"
#include "styledcontrols/ReadAndSaveIni.h"

namespace qm7 {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// The golden files sit in a styledcontrols/data folder beside the folder named by
// QM_TEST_DATA_DIR, not inside it.
const fs::path kData = fs::path(QM_TEST_DATA_DIR).parent_path() / "styledcontrols" / "data";

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
// comparison against it fails instead of throwing.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::u16string U16(const fs::path& p) {
    return FileNameToUtf16(p.string());
}

// The form of the tests, with its controls set as a user left them.
struct TTestForm {
    // Declared before the controls because members are initialised in declaration order: each Add
    // below needs the form to exist already, and the form owns every control made here.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TCheckBox* cbCase = Add<TCheckBox>(u"cbCase", TControlFamily::el);
    TListBox* lbWords = Add<TListBox>(u"lbWords");
    TRadioGroup* rgSort = Add<TRadioGroup>(u"rgSort", TControlFamily::vcl);
    TCheckGroup* cgCols = Add<TCheckGroup>(u"cgCols");
    TSpinEdit* seSpan = Add<TSpinEdit>(u"seSpan", TControlFamily::el);
    TSpinEdit* seRatio = Add<TSpinEdit>(u"seRatio", TControlFamily::tms);
    TDateTimePicker* dtFrom = Add<TDateTimePicker>(u"dtFrom");
    TEdit* edPassword = Add<TEdit>(u"edPassword", TControlFamily::el);
    TEdit* edName = Add<TEdit>(u"edName", TControlFamily::vcl);
    // A file-name edit, so its text is handled as a path when saved and read.
    TEdit* fnText = Add<TEdit>(u"fnText", TControlFamily::el, TEditKind::file_name);
    // An empty name: the read test expects this control to be skipped both ways.
    TEdit* unnamed = Add<TEdit>(u"", TControlFamily::vcl);
    TEdit* reRich = Add<TEdit>(u"reRich", TControlFamily::vcl, TEditKind::rich);

    // Creates a control owned by the form and parents it to the form, so the ini walk over the
    // form reaches it. The extra arguments pass the family or edit kind to the control's
    // constructor.
    template <class T, class... A> T* Add(std::u16string name, A... args) {
        T* c = new T(form.get(), args...);
        c->Name = std::move(name);
        c->SetParent(form.get());
        return c;
    }

    void Fill() {
        cbCase->Checked = true;
        lbWords->Items().Add(u"alpha");
        // The closing bracket checks that an item's text cannot be taken for the end of a section
        // header.
        lbWords->Items().Add(u"beta]");
        lbWords->Items().Add(u"gamma");
        lbWords->SetItemIndex(1);
        for (const char16_t* s : {u"a", u"b", u"c"})
            rgSort->Items.Add(s);
        rgSort->SetItemIndex(2);
        cgCols->Items.Add(u"one");
        cgCols->Items.Add(u"two");
        cgCols->SetChecked(1, true);
        seSpan->Value = 5;
        // FloatValues is set before FloatValue so that the edit holds the fraction 2.5.
        seRatio->FloatValues = true;
        seRatio->FloatValue = 2.5;
        dtFrom->Date = 46369; // 13 December 2026 (Python's datetime)
        edPassword->PasswordChar = u'*';
        edPassword->Text = u"s3cret";
        edName->Text = u"corpus one";
        fnText->Text = u"/media/e/corpus/a.txt";
        unnamed->Text = u"not saved";
        reRich->Text = u"not saved either";
    }
};

class FormIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps the folder apart from other runs of the program at the same time,
        // including the child started by the fresh-process test.
        folder_ = fs::temp_directory_path() / ("qm_formini_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // Paths under this root are written in portable form with the app_drive$ prefix, as the
        // path test checks.
        SetProgramDriveRoot(u"/media/e");
        MEMINI_include_Listboxes = true;
    }
    // The drive root and the switches are process-wide, so they are reset here to stop one test's
    // settings leaking into the next.
    void TearDown() override {
        SetProgramDriveRoot(u"");
        MEMINI_include_Listboxes = MEMINI_include_Memos = false;
        MEMINI_include_checklistbox_checkeds = false;
        fs::remove_all(folder_);
    }
    std::u16string Name(const char* file) const { return U16(folder_ / file); }
    fs::path folder_;
};

TEST_F(FormIniTest, TheWholeFileByteForByteAsPythonWritesIt) {
    TTestForm t;
    t.Fill();
    // The sub folder does not exist yet, so this also expects SaveIni to create it.
    SaveIni(*t.form, Name("sub/form.ini"));
    EXPECT_EQ(FileBytes(folder_ / "sub/form.ini"), FileBytes(kData / "form_expected.ini"));
}

TEST_F(FormIniTest, ReadingSetsEveryNamedControlAndMissingKeysClearThem) {
    {
        TTestForm t;
        t.Fill();
        SaveIni(*t.form, Name("form.ini"));
    }
    TTestForm back;
    back.unnamed->Text = u"kept";
    ReadIni(*back.form, Name("form.ini"));
    EXPECT_TRUE(back.cbCase->Checked);
    ASSERT_EQ(back.lbWords->Items().Count(), 3);
    EXPECT_EQ(back.lbWords->Items().Strings(1), u"beta]");
    EXPECT_EQ(back.lbWords->ItemIndex(), 1);
    EXPECT_EQ(back.rgSort->ItemIndex(), -1) << "no items: the index is out of range";
    EXPECT_FALSE(back.cgCols->Checked(1)) << "no items to check";
    EXPECT_EQ(back.seSpan->Value, 5);
    // FloatValues is set only now, so the first read is not expected to give the float; the second
    // read then expects 2.5.
    back.seRatio->FloatValues = true;
    ReadIni(*back.form, Name("form.ini"));
    EXPECT_DOUBLE_EQ(back.seRatio->FloatValue, 2.5);
    EXPECT_DOUBLE_EQ(back.dtFrom->Date, 46369);
    // Without a PasswordChar the edit is read as a plain one, so it gets the stored form of the
    // text instead of the password.
    EXPECT_EQ(back.edPassword->Text, u"115,51,99,114,101,116,") << "no password edit here";
    back.edPassword->PasswordChar = u'*';
    ReadIni(*back.form, Name("form.ini"));
    EXPECT_EQ(back.edPassword->Text, u"s3cret");
    EXPECT_EQ(back.edName->Text, u"corpus one");
    // Unnamed controls are skipped on reading, so the value set before the read survives.
    EXPECT_EQ(back.unnamed->Text, u"kept");

    // A file without the controls' sections clears them; an "i" out of
    // range and a date that is no date leave them.
    std::ofstream(folder_ / "other.ini") << "[rgSort]\ni=7\n[dtFrom]\ntext=31/02/2026\n";
    // The file written above holds only rgSort with an index of 7 and dtFrom with an impossible
    // day; two items give rgSort a valid index of 1 to keep.
    for (const char16_t* s : {u"a", u"b"})
        back.rgSort->Items.Add(s);
    back.rgSort->SetItemIndex(1);
    ReadIni(*back.form, Name("other.ini"));
    EXPECT_FALSE(back.cbCase->Checked);
    EXPECT_EQ(back.lbWords->Items().Count(), 0);
    // With two items, 7 is out of range, so the index set before stays 1.
    EXPECT_EQ(back.rgSort->ItemIndex(), 1);
    EXPECT_DOUBLE_EQ(back.dtFrom->Date, 46369);
    EXPECT_EQ(back.edName->Text, u"");

    ReadIni(*back.form, Name("missing.ini")); // nothing happens
    EXPECT_EQ(back.rgSort->ItemIndex(), 1);
}

TEST_F(FormIniTest, ListBoxesOnlyWithTheirSwitchAndChecksWithTheirs) {
    TForm form(nullptr);
    auto* box = new TCheckListBox(&form);
    box->Name = u"clb";
    box->Items().Add(u"a");
    box->Items().Add(u"b");
    box->SetChecked(1, true);
    MEMINI_include_Listboxes = false;
    SaveIni(form, Name("a.ini"));
    // The file is UTF-16LE, so the name clb appears as those letters with zero bytes between them;
    // the length of 5 makes the embedded zeros count in the search.
    EXPECT_EQ(FileBytes(folder_ / "a.ini").find("c\0l\0b", 0, 5), std::string::npos);

    // Both switches are needed: the first saves the list box items, the second their check marks.
    MEMINI_include_Listboxes = MEMINI_include_checklistbox_checkeds = true;
    SaveIni(form, Name("a.ini"));
    // Clearing the items first shows that the read restores them from the file.
    box->Items().Clear();
    ReadIni(form, Name("a.ini"));
    ASSERT_EQ(box->Items().Count(), 2);
    EXPECT_FALSE(box->Checked(0));
    EXPECT_TRUE(box->Checked(1));
}

TEST_F(FormIniTest, MemosFloatsCombosAndLineBreaks) {
    TForm form(nullptr);
    auto* memo = new TEdit(&form, TControlFamily::vcl, TEditKind::memo);
    memo->Name = u"memo";
    // Sixty lines are more than the fifty the read expects, so the cut is visible.
    for (int i = 0; i < 60; ++i)
        memo->Lines.Add(u"line");
    auto* ratio = new TEdit(&form, TControlFamily::el, TEditKind::float_spin);
    ratio->Name = u"ratio";
    auto* combo = new TPackComboBox(&form, TControlFamily::tms);
    combo->Name = u"combo";
    combo->Items().Add(u"x");
    combo->Text = u"typed";
    auto* history = new TPackComboBox(&form, TControlFamily::el);
    history->Name = u"history";
    // Sorted is set to true before saving so the test can see it come back false after reading.
    history->AutoHistory = history->Sorted = true;
    history->Text = u"new";
    auto* filter = new TmyAdvFilterCombo(&form);
    filter->Name = u"filter";
    // Upper case on purpose: the read is expected to match the mask regardless of case.
    filter->Text = u"*.TXT";
    auto* name = new TEdit(&form);
    name->Name = u"name";
    name->Text = u"a\r\nb.txt";

    MEMINI_include_Memos = true;
    // Eleven characters, one more than the ten the read accepts. The text set after saving shows
    // whether the stored one replaced it.
    ratio->Text = u"12345678901"; // eleven characters
    SaveIni(form, Name("m.ini"));
    memo->Lines.Clear();
    ratio->Text = u"1.5";
    // Clearing the items shows the read putting the typed text in as the first item and selecting
    // it, ahead of the saved item x, which gives two items.
    combo->Items().Clear();
    ReadIni(form, Name("m.ini"));
    EXPECT_EQ(memo->Lines.Count(), 50) << "at most 50 lines written";
    EXPECT_EQ(ratio->Text, u"1.5") << "a text over ten characters is ignored";
    ASSERT_EQ(combo->Items().Count(), 2);
    EXPECT_EQ(combo->Items().Strings(0), u"typed");
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(history->Items().Strings(0), u"new");
    EXPECT_FALSE(history->Sorted);
    EXPECT_EQ(filter->ItemIndex(), 1) << "the item whose mask is *.txt";
    EXPECT_EQ(name->Text, u"ab.txt") << "line breaks dropped";
}

TEST_F(FormIniTest, FileAndFolderFieldsMoveWithTheProgramsDrive) {
    TForm form(nullptr);
    auto* file = new TEdit(&form, TControlFamily::el, TEditKind::file_name);
    file->Name = u"file";
    // The upper-case prefix still counts as the program's drive /media/e, so the path is written
    // in portable form, as checked below.
    file->Text = u"/MEDIA/E/corpus/a.txt";
    auto* folder = new TEdit(&form, TControlFamily::el, TEditKind::folder_name);
    folder->Name = u"folder";
    // This folder does not exist. It is read back later from another root, where nowhere exists as
    // a file.
    folder->Text = u"/media/e/nowhere";
    auto* files = new TEdit(&form, TControlFamily::el, TEditKind::file_name);
    files->Name = u"files";
    files->MultiSelect = true;
    files->Files.Add(u"/media/e/corpus/a.txt");
    // The integer 1 marks this entry. With the check switch off, it is stored under the key [v1]
    // checked below.
    files->Files.AddInteger(u"/media/e/corpus/b.txt", 1);
    files->Text = u"/media/e/corpus/a.txt";
    SaveIni(form, Name("p.ini"));
    const TMyIniFile ini(folder_ / "p.ini");
    EXPECT_EQ(ini.ReadString(u"file", u"text", u""), u"app_drive$corpus/a.txt");
    EXPECT_EQ(ini.ReadString(u"files", u"[v1]", u""), u"app_drive$corpus/b.txt");

    // Started from another drive, on which corpus/a.txt exists.
    const fs::path other = folder_ / "F";
    // Builds a second drive root in the temp folder, where only corpus/a.txt and a file called
    // nowhere exist.
    fs::create_directories(other / "corpus");
    std::ofstream(other / "corpus/a.txt") << "x";
    std::ofstream(other / "nowhere") << "a file, not a folder";
    // From here on, app_drive$ paths resolve under this folder.
    SetProgramDriveRoot(U16(other));
    ReadIni(form, Name("p.ini"));
    EXPECT_EQ(file->Text, U16(other / "corpus/a.txt"));
    EXPECT_EQ(folder->Text, U16(other / "nowhere")) << "it exists as a file";
    ASSERT_EQ(files->Files.Count(), 2);
    EXPECT_EQ(files->Files.Strings(1), U16(other) + u"/corpus/") << "b.txt is gone: its folder";
    EXPECT_EQ(files->Text, U16(other / "corpus/a.txt"));

    fs::remove(other / "corpus/a.txt");
    fs::remove(other / "nowhere");
    // With the files gone, the read falls back: a missing file becomes its existing folder with a
    // trailing slash, and a missing folder becomes empty.
    ReadIni(form, Name("p.ini"));
    EXPECT_EQ(file->Text, U16(other) + u"/corpus/");
    EXPECT_EQ(folder->Text, u"");
    // Backslashes in a portable path come out as forward slashes under the current root.
    EXPECT_EQ(PathFromPortable(u"app_drive$corpus\\b.txt"), U16(other) + u"/corpus/b.txt");
}

TEST_F(FormIniTest, SavingNeverThrowsAndWantsAUsableFolder) {
    TTestForm t;
    t.Fill();
    // A relative path is refused, so nothing is written under the working directory.
    SaveIni(*t.form, u"relative/form.ini");
    SaveIni(*t.form, u"/a.ini"); // folder part too short
    EXPECT_FALSE(fs::exists("relative/form.ini"));
    std::ofstream(folder_ / "plain") << "a file";
    // plain is a file, so no folder can be made under it; the save must swallow the error.
    EXPECT_NO_THROW(SaveIni(*t.form, Name("plain/form.ini")));
    fs::create_directories(folder_ / "is_a_folder.ini");
    // The target is a directory; the save must neither throw nor replace it.
    EXPECT_NO_THROW(SaveIni(*t.form, Name("is_a_folder.ini")));
    EXPECT_TRUE(fs::is_directory(folder_ / "is_a_folder.ini"));
}

// Writes the form in this process, reads it in a fresh one (this test
// program run again for the second test alone).
TEST_F(FormIniTest, ControlsSurviveASaveAndAReadInAFreshProcess) {
    TTestForm t;
    t.Fill();
    const fs::path file = folder_ / "fresh.ini";
    SaveIni(*t.form, U16(file));
    // Runs this same executable, found through /proc/self/exe, with only the FreshProcess test
    // selected and the ini path in the environment; all its output is discarded.
    const std::string command = "QM_FORM_INI_FILE='" + file.string() + "' '" +
                                fs::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=FreshProcess.ReadsTheFormBack >/dev/null 2>&1";
    // std::system gives 0 only when the child exits with 0, which gtest does when no selected test
    // fails.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(FreshProcess, ReadsTheFormBack) {
    const char* file = std::getenv("QM_FORM_INI_FILE");
    // Without the variable, as in a normal run of the whole program, the test skips.
    if (file == nullptr)
        GTEST_SKIP() << "run by ControlsSurviveASaveAndAReadInAFreshProcess";
    // This is not a fixture test, so the switch and the drive root that the saving fixture used
    // are set here by hand.
    MEMINI_include_Listboxes = true;
    SetProgramDriveRoot(u"/media/e");
    TTestForm t;
    t.edPassword->PasswordChar = u'*';
    t.seRatio->FloatValues = true;
    // The items are added before reading because, as the in-process read test shows, the read sets
    // the index and the checks but does not restore the group items.
    for (const char16_t* s : {u"a", u"b", u"c"})
        t.rgSort->Items.Add(s);
    t.cgCols->Items.Add(u"one");
    t.cgCols->Items.Add(u"two");
    ReadIni(*t.form, FileNameToUtf16(file));
    // A freshly filled form supplies the expected values.
    TTestForm expected;
    expected.Fill();
    EXPECT_EQ(t.cbCase->Checked, expected.cbCase->Checked);
    EXPECT_EQ(t.lbWords->Items().Text(), expected.lbWords->Items().Text());
    EXPECT_EQ(t.lbWords->ItemIndex(), 1);
    EXPECT_EQ(t.rgSort->ItemIndex(), 2);
    EXPECT_TRUE(t.cgCols->Checked(1));
    EXPECT_EQ(t.seSpan->Value, 5);
    EXPECT_DOUBLE_EQ(t.seRatio->FloatValue, 2.5);
    EXPECT_DOUBLE_EQ(t.dtFrom->Date, 46369);
    EXPECT_EQ(t.edPassword->Text, u"s3cret");
    EXPECT_EQ(t.edName->Text, u"corpus one");
    EXPECT_EQ(t.fnText->Text, u"/media/e/corpus/a.txt") << "neither file nor folder: as stored";
}

} // namespace
} // namespace qm7
