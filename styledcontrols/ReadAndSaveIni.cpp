/*
 * Saves and restores the state of a form's controls in a UTF-16 ini file, and provides the ini
 * class that does the storing. TMyIniFile extends the platform's in-memory ini file: it strips
 * line breaks on write, accepts a decimal comma when reading floats, stores string lists under
 * numbered keys and reads colours in two text forms. TWalk goes through the components a form
 * owns. For each named control of a handled class, it either writes that control's state into the
 * section named after it or reads it back, as fixed by one flag at construction. ReadIni and
 * SaveIni choose the file, open it and run one walk. Paths of file and folder fields pass through
 * PortablePath and PathFromPortable, and the three MEMINI_ switches and the drive-root setting are
 * process-wide state every walk reads.
 */
#include "styledcontrols/ReadAndSaveIni.h"

#include <algorithm>

#include "platform/QM7AdvProgressBarPack/AdvFilterCombo.h"
#include "platform/colourident.h"
#include "platform/datetime.h"
#include "platform/drives.h"
#include "platform/folder.h"
#include "platform/formcontrols.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/strings/my_string_functions.h"
#include "styledcontrols/user_and_system_utils.h"

namespace qm7 {

bool MEMINI_include_Listboxes = false;
bool MEMINI_include_checklistbox_checkeds = false;
bool MEMINI_include_Memos = false;

// Handed to SetPreamble by the TMyIniFile constructor, so every file this class writes begins with
// these four lines.
const std::array<std::u16string_view, 4> kFormIniHeader{
    u"Automatically generated file. CAREFUL!!!",
    u"A program from Tarnwick created this settings file.",
    u"; Delete it if you want.",
    u"; Modify it at your own risk!",
};

namespace {

// Widens the ASCII output of std::to_string one character at a time, which holds because that text
// is only digits and a minus sign; 12 gives u"12".
std::u16string Decimal(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// A number of one to three decimal digits, 0 to 255.
bool ByteNumber(std::u16string_view text, int32_t& value) {
    // Texts longer than three characters are rejected before any digit is read, so value cannot
    // overflow; "0255" fails here even though its value is 255.
    if (text.empty() || text.size() > 3)
        return false;
    value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    // Three digits reach 999, so the range is checked after the loop; "256" fails.
    return value <= 255;
}

} // namespace

TColor ColourFromIniText(std::u16string_view text, TColor def) {
    // A dot decides the form: without one, the text goes to the platform's colour parser; with
    // one, it must be exactly three byte numbers.
    if (text.find(u'.') == std::u16string_view::npos) {
        if (!text.empty() && text.front() == u'#')
            text.remove_prefix(1);
        int32_t colour = def;
        return platform::TryStringToColor(text, colour) ? colour : def;
    }
    int32_t rgb[3] = {};
    size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t dot = k < 2 ? text.find(u'.', start) : text.size();
        if (dot == std::u16string_view::npos ||
            !ByteNumber(text.substr(start, dot - start), rgb[k]))
            return def;
        start = dot + 1;
    }
    // Red is in the low byte: "10.20.30" gives 10 + 5120 + 1966080 = 1971210, the same layout as
    // the $00BBGGRR text ColorToString writes.
    return rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
}

TMyIniFile::TMyIniFile(const std::filesystem::path& name) : TMemIniFile(name) {
    SetEncoding(platform::teUtf16LE);
    SetPreamble({kFormIniHeader.begin(), kFormIniHeader.end()});
}

void TMyIniFile::WriteString(std::u16string_view section, std::u16string_view ident,
                             std::u16string_view value) {
    // A value without CR or LF is passed on unchanged; a copy is made only when there is something
    // to remove.
    if (value.find_first_of(u"\r\n") == std::u16string_view::npos) {
        TMemIniFile::WriteString(section, ident, value);
        return;
    }
    std::u16string clean(value);
    // Both characters are removed, not replaced, so "a\r\nb" is stored as "ab".
    std::erase_if(clean, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    if (keeping_log)
        AddToLogFile(u"line breaks dropped from the value of [" + std::u16string(section) + u"] " +
                     std::u16string(ident));
    TMemIniFile::WriteString(section, ident, clean);
}

double TMyIniFile::ReadFloat(std::u16string_view section, std::u16string_view ident,
                             double def) const {
    // A decimal comma reads as a point.
    std::u16string text = platform::Trim(ReadString(section, ident, u""));
    // Every comma is replaced, so "1,5" reads as 1.5, while "1.000,5" becomes "1.000.5".
    std::replace(text.begin(), text.end(), u',', u'.');
    return FloatOfText(text, def);
}

void TMyIniFile::WriteMultiString(std::u16string_view section, const platform::TStringList& lines,
                                  int max_to_write) {
    // Erasing first drops the keys of a longer earlier list, so reading back a shorter list gives
    // no stale lines.
    EraseSection(section);
    // A negative max_to_write writes nothing; min keeps the loop inside the list.
    const int count = std::min(max_to_write, lines.Count());
    // The key number is the line's position, so keys run from 0 to count - 1 in list order.
    for (int n = 0; n < count; ++n)
        WriteOneString(section, lines.Strings(n), lines.Integers(n) != 0, n);
}

void TMyIniFile::WriteOneString(std::u16string_view section, std::u16string_view s, bool checked,
                                int n) {
    const bool as_checked = MEMINI_include_checklistbox_checkeds && checked;
    WriteString(section, (as_checked ? u"[c" : u"[v") + Decimal(n) + u"]", s);
}

void TMyIniFile::ReadMultiString(std::u16string_view section, platform::TStringList& lines) const {
    ReadSectionValues(section, lines);
    // The "i" key that TWalk::Index writes into the same section after the items is removed here,
    // before the lines become items.
    if (lines.Count() > 0) {
        const std::u16string& last = lines.Strings(lines.Count() - 1);
        int32_t ignored = 0;
        // The line is dropped only when it is the last one and the rest is an integer; an "i" key
        // anywhere else stays and becomes an item.
        if (last.starts_with(u"i=") &&
            platform::TryParseInt32(std::u16string_view(last).substr(2), ignored))
            lines.Delete(lines.Count() - 1);
    }
    for (int n = 0; n < lines.Count(); ++n) {
        const std::u16string line = lines.Strings(n);
        const size_t eq = line.find(u'=');
        // A line without "=" is kept whole as an item.
        if (eq == std::u16string::npos)
            continue;
        const bool checked =
            MEMINI_include_checklistbox_checkeds &&
            std::u16string_view(line).substr(0, eq).find(u"[c") != std::u16string_view::npos;
        // Only the first "=" splits the line, so "[v0]=a=b" gives "a=b".
        lines.SetString(n, line.substr(eq + 1));
        // Lines not found checked keep whatever integer ReadSectionValues left them.
        if (checked)
            lines.SetInteger(n, 1);
    }
}

void TMyIniFile::WriteColor(std::u16string_view section, std::u16string_view ident, TColor colour) {
    // Goes through WriteString, so a colour text follows the same line-break rule.
    WriteString(section, ident, platform::ColorToString(colour));
}

TColor TMyIniFile::ReadColor(std::u16string_view section, std::u16string_view ident,
                             TColor def) const {
    // The default's own text is the fallback for a missing key, so a missing key and an unreadable
    // text both end as def.
    const std::u16string text = ReadString(section, ident, platform::ColorToString(def));
    return ColourFromIniText(text, def);
}

// ---------------------------------------------------------------- a form's controls

const std::u16string app_drive_const = u"app_drive$";

namespace {

namespace fs = std::filesystem;
using platform::TComponent;
using platform::TStringList;

// The most lines written for a memo or a multi-file field.
constexpr int kMostListLines = 50;
// The length of the decimal text of 2147483646.
constexpr size_t kMostFloatText = 10;

// Holds the root set by SetProgramDriveRoot; empty means ProgramDriveRoot works the root out from
// the program's location.
std::u16string& DriveRootSetting() {
    static std::u16string root;
    return root;
}

bool Exists(std::u16string_view name, bool folder) {
    // The error_code overloads report an unreadable path as absent instead of throwing. With
    // folder false, a directory also counts as existing.
    std::error_code error;
    const fs::path path = platform::FileNameToBytes(name);
    return folder ? fs::is_directory(path, error) : fs::exists(path, error);
}

std::u16string FolderOf(std::u16string_view name) {
    // Keeps the trailing "/": "/a/b.txt" gives "/a/", and a name without "/" gives an empty text.
    const size_t slash = name.rfind(u'/');
    return slash == std::u16string_view::npos ? std::u16string()
                                              : std::u16string(name.substr(0, slash + 1));
}

// A file or folder field's value as read: the drive put back; a file that
// is gone but whose folder is there gives the folder; a folder that is
// neither folder nor file gives nothing.
std::u16string ReadPath(std::u16string_view stored, bool folder_field) {
    const std::u16string path = PathFromPortable(stored);
    if (path.empty())
        return path;
    if (folder_field)
        return Exists(path, false) ? path : std::u16string();
    // For example, "/data/old.txt" that is gone, with "/data" present, gives "/data/". When the
    // folder is gone too, the path comes back unchanged.
    if (!Exists(path, false) && Exists(FolderOf(path), true))
        return FolderOf(path);
    return path;
}

std::u16string DateText(double date) {
    // Date parses with the same pattern and the same format settings, so a text written here reads
    // back under the same settings.
    return platform::FormatDateTime(u"dd/mm/yyyy", date, platform::FormatSettings());
}

// One pass over a component tree in the direction fixed at construction; it holds a reference to
// the ini file, which must outlive it.
class TWalk {
public:
    TWalk(TMyIniFile& ini, bool writing) : ini_(ini), writing_(writing) {}

    void Components(TComponent& owner) {
        // Goes depth first: a component of a handled class is processed and its own components are
        // skipped, while any other component is descended into.
        for (int i = 0; i < owner.ComponentCount(); ++i) {
            TComponent* c = owner.Components(i);
            if (!Handled(*c))
                Components(*c);
        }
    }

private:
    // Whether the component is of a handled class (saved or read when named).
    bool Handled(TComponent& c) {
        const std::u16string& s = c.Name;
        // An unnamed control of a handled class still counts as handled, so nothing is stored for
        // it and its children are skipped.
        const bool named = !s.empty();
        // Only the first matching class applies, so the order of tests decides for a control that
        // matches two; a check-list box is caught by the TListBox test.
        if (auto* lb = dynamic_cast<platform::TListBox*>(&c)) {
            // A list box is handled even with the switch off, so then neither it nor its children
            // are touched.
            if (named && MEMINI_include_Listboxes)
                ListBox(s, *lb);
        } else if (auto* g = dynamic_cast<platform::TCheckGroup*>(&c)) {
            if (named)
                for (int i = 0; i < g->Items.Count(); ++i) {
                    // Keys follow item positions, so reordering the items moves the check marks
                    // with the positions, not with the items.
                    const std::u16string key = u"checked" + Decimal(i);
                    if (writing_)
                        ini_.WriteBool(s, key, g->Checked(i));
                    else
                        g->SetChecked(i, ini_.ReadBool(s, key, false));
                }
        } else if (auto* d = dynamic_cast<platform::TDateTimePicker*>(&c)) {
            if (named)
                Date(s, *d);
        } else if (auto* cb = dynamic_cast<platform::TCheckBox*>(&c)) {
            if (named)
                Bool(s, cb->Checked);
        } else if (auto* sp = dynamic_cast<platform::TSpinEdit*>(&c)) {
            if (named)
                Spin(s, *sp);
        } else if (auto* rb = dynamic_cast<platform::TRadioButton*>(&c)) {
            if (named)
                Bool(s, rb->Checked);
        } else if (auto* rg = dynamic_cast<platform::TRadioGroup*>(&c)) {
            if (named)
                Index(s, rg->ItemIndex(), rg->Items.Count(), [rg](int i) { rg->SetItemIndex(i); });
        } else if (auto* fc = dynamic_cast<TmyAdvFilterCombo*>(&c)) {
            if (named)
                FilterCombo(s, *fc);
        } else if (auto* pc = dynamic_cast<platform::TPackComboBox*>(&c)) {
            if (named)
                PackCombo(s, *pc);
        } else if (auto* e = dynamic_cast<platform::TEdit*>(&c)) {
            // A rich edit is not handled, so the walk goes into its components instead.
            if (e->Kind == platform::TEditKind::rich)
                return false;
            if (named)
                Edit(s, *e);
        } else {
            return false;
        }
        return true;
    }

    // The value is taken by reference, so reading assigns the control's Checked directly.
    void Bool(const std::u16string& s, bool& value) {
        if (writing_)
            ini_.WriteBool(s, u"checked", value);
        else
            value = ini_.ReadBool(s, u"checked", false);
    }

    void Text(const std::u16string& s, std::u16string& value) {
        if (writing_)
            ini_.WriteString(s, u"text", value);
        else
            value = ini_.ReadString(s, u"text", u"");
    }

    // "i": written as it is; read back only when it is within the items.
    template <class F> void Index(const std::u16string& s, int current, int count, F set) {
        if (writing_) {
            ini_.WriteInteger(s, u"i", current);
            return;
        }
        // The default -2 for a missing key fails the range test, as do -1 and any index past the
        // items, leaving the selection as it was.
        const int32_t i = ini_.ReadInteger(s, u"i", -2);
        if (i >= 0 && i < count)
            set(i);
    }

    // Items as a list (the lines' integers carried as check marks when
    // checks is true).
    void Items(const std::u16string& s, TStringList& items, bool checks, int most = INT_MAX) {
        if (writing_) {
            TStringList copy;
            for (int i = 0; i < items.Count(); ++i)
                copy.AddInteger(items.Strings(i), checks ? items.Integers(i) : 0);
            ini_.WriteMultiString(s, copy, most);
            return;
        }
        TStringList read;
        ini_.ReadMultiString(s, read);
        // Reading replaces all the items; with checks off, every integer becomes 0.
        items.Clear();
        for (int i = 0; i < read.Count(); ++i)
            items.AddInteger(read.Strings(i), checks ? read.Integers(i) : 0);
    }

    void ListBox(const std::u16string& s, platform::TListBox& lb) {
        const bool checks = dynamic_cast<platform::TCheckListBox*>(&lb) != nullptr &&
                            MEMINI_include_checklistbox_checkeds;
        // The old index is taken before the items change and put back after a read, so Index only
        // replaces it when a valid stored index exists.
        const int keep = lb.ItemIndex();
        Items(s, lb.Items(), checks);
        if (!writing_)
            lb.SetItemIndex(keep);
        // Index runs after the items. On write, this puts "i" after the item keys, where
        // ReadMultiString drops it; on read, the range test uses the new item count.
        Index(s, lb.ItemIndex(), lb.Items().Count(), [&lb](int i) { lb.SetItemIndex(i); });
    }

    void Date(const std::u16string& s, platform::TDateTimePicker& d) {
        if (writing_) {
            ini_.WriteString(s, u"text", DateText(d.Date));
            return;
        }
        platform::TDateTimeParts parts{};
        // Parses with the same pattern DateText writes. An unparsable text, or parts that do not
        // encode a date, leave the picker's date as it was.
        if (platform::ReadDateTime(ini_.ReadString(s, u"text", u""), u"dd/mm/yyyy",
                                   platform::FormatSettings(), parts)) {
            double value = 0;
            if (platform::TryEncodeDateTime(parts, value))
                d.Date = value;
        }
    }

    void Spin(const std::u16string& s, platform::TSpinEdit& sp) {
        // Only a spin edit of the TMS family with FloatValues on is stored as a float; every other
        // spin edit is stored as an integer.
        const bool floating = sp.Family == platform::TControlFamily::tms && sp.FloatValues;
        if (writing_) {
            if (floating)
                ini_.WriteFloat(s, u"value", sp.FloatValue);
            else
                ini_.WriteInteger(s, u"value", sp.Value);
        } else if (floating) {
            sp.FloatValue = ini_.ReadFloat(s, u"value", 0);
        } else {
            sp.Value = ini_.ReadInteger(s, u"value", 0);
        }
    }

    void PackCombo(const std::u16string& s, platform::TPackComboBox& c) {
        // For the el family, sorting is turned off before the items are touched, and on write the
        // control's own history update runs first.
        if (c.Family == platform::TControlFamily::el) {
            c.Sorted = false;
            if (writing_)
                c.UpdateHistory();
        } else if (writing_ && !c.Text.empty() && c.Items().IndexOf(c.Text) < 0) {
            c.Items().Insert(0, c.Text);
            c.SetItemIndex(0);
        }
        const int keep = c.ItemIndex();
        Items(s, c.Items(), false);
        if (!writing_)
            c.SetItemIndex(keep);
        Index(s, c.ItemIndex(), c.Items().Count(), [&c](int i) { c.SetItemIndex(i); });
    }

    void FilterCombo(const std::u16string& s, TmyAdvFilterCombo& c) {
        // Only on write, and only for a text holding "." that is not already an item. The first
        // item whose mask equals the text, ignoring ASCII case, is selected instead; with none,
        // the text goes to InsertLastText.
        if (writing_ && c.Text.find(u'.') != std::u16string::npos &&
            c.Items().IndexOf(c.Text) < 0) {
            int found = -1;
            for (int i = 0; i < c.Items().Count() && found < 0; ++i)
                if (platform::SameAsciiText(c.GetAFileMask(i), c.Text))
                    found = i;
            if (found >= 0)
                c.SetItemIndex(found);
            else
                c.InsertLastText(c.Text);
        }
        const int keep = c.ItemIndex();
        Items(s, c.Items(), false);
        if (!writing_)
            c.SetItemIndex(keep);
        Index(s, c.ItemIndex(), c.Items().Count(), [&c](int i) { c.SetItemIndex(i); });
        // After reading, a text longer than 20 characters with fewer than two items makes the
        // combo rebuild its list.
        if (!writing_ && c.Text.size() > 20 && c.Items().Count() < 2)
            c.BuildList();
    }

    void Edit(const std::u16string& s, platform::TEdit& e) {
        using platform::TEditKind;
        // The tests run in order, so a multi-select file edit never reaches the plain file-name
        // case, and a '*' password character wins over the float and path kinds.
        if (e.Kind == TEditKind::file_name && e.MultiSelect) {
            MultiFile(s, e);
        } else if (e.Kind == TEditKind::memo) {
            // With the switch off, a memo is still handled but nothing is stored or read.
            if (MEMINI_include_Memos)
                Items(s, e.Lines, false, kMostListLines);
        } else if (e.PasswordChar == u'*') {
            if (writing_)
                ini_.WriteString(s, u"text", PwdToNumStr(e.Text));
            else
                e.Text = FromNumStr(ini_.ReadString(s, u"text", u""));
        } else if (e.Kind == TEditKind::float_spin) {
            if (writing_) {
                ini_.WriteString(s, u"text", e.Text);
            } else {
                const std::u16string text = ini_.ReadString(s, u"text", u"");
                // A stored text longer than kMostFloatText is ignored and the edit keeps its text,
                // so an 11-character "12345678901" is dropped.
                if (text.size() <= kMostFloatText)
                    e.Text = text;
            }
        } else if (e.Kind == TEditKind::file_name || e.Kind == TEditKind::folder_name) {
            if (writing_)
                ini_.WriteString(s, u"text", PortablePath(e.Text));
            else
                e.Text =
                    ReadPath(ini_.ReadString(s, u"text", u""), e.Kind == TEditKind::folder_name);
        } else {
            Text(s, e.Text);
        }
    }

    void MultiFile(const std::u16string& s, platform::TEdit& e) {
        if (writing_) {
            TStringList files;
            for (int i = 0; i < e.Files.Count(); ++i)
                files.AddInteger(PortablePath(e.Files.Strings(i)), e.Files.Integers(i));
            ini_.WriteMultiString(s, files, kMostListLines);
            ini_.WriteString(s, u"text", PortablePath(e.Text));
            return;
        }
        TStringList lines;
        // Raw section lines are read instead of going through ReadMultiString, so the "text" line
        // is left out by its key; only "[c" and "[v" lines become files.
        ini_.ReadSectionValues(s, lines);
        e.Files.Clear();
        for (int i = 0; i < lines.Count(); ++i) {
            const std::u16string& line = lines.Strings(i);
            const bool checked = line.starts_with(u"[c");
            if (!checked && !line.starts_with(u"[v"))
                continue;
            const size_t eq = line.find(u'=');
            if (eq == std::u16string::npos)
                continue;
            // Each path goes through ReadPath, so a file that is gone may come back as its folder.
            e.Files.AddInteger(ReadPath(std::u16string_view(line).substr(eq + 1), false),
                               checked && MEMINI_include_checklistbox_checkeds ? 1 : 0);
        }
        e.Text = ReadPath(ini_.ReadString(s, u"text", u""), false);
    }

    TMyIniFile& ini_;
    bool writing_;
};

// The folder part of a name, without its trailing "/".
std::u16string FolderPart(std::u16string_view name) {
    // Drops the trailing "/": "/a/b.ini" gives "/a" and "/x.ini" gives an empty text, which is
    // what SaveIni's length test measures.
    const size_t slash = name.rfind(u'/');
    return slash == std::u16string_view::npos ? std::u16string()
                                              : std::u16string(name.substr(0, slash));
}

} // namespace

std::u16string ProgramDriveRoot() {
    // A root set through SetProgramDriveRoot wins over the program's own.
    if (!DriveRootSetting().empty())
        return DriveRootSetting();
    // An empty program name falls back to "/", so DriveOf always gets a path.
    const fs::path program = platform::ProgramFileName();
    return platform::FileNameToUtf16(
        platform::DriveRoot(platform::DriveOf(program.empty() ? "/" : program.string())));
}

void SetProgramDriveRoot(std::u16string_view root) {
    // Stores the root first and adds "/" only when it is missing, so "/mnt/usb" and "/mnt/usb/"
    // give the same setting; an empty root clears it.
    DriveRootSetting() = root;
    if (!root.empty() && root.back() != u'/')
        DriveRootSetting() += u'/';
}

std::u16string PortablePath(std::u16string_view path) {
    const std::u16string root = ProgramDriveRoot();
    // With root "/mnt/usb/" (9 characters), "/MNT/usb/tools/a.txt" becomes
    // "app_drive$tools/a.txt"; a path shorter than the root is returned unchanged.
    if (root.empty() || path.size() < root.size() ||
        !platform::SameAsciiText(path.substr(0, root.size()), root))
        return std::u16string(path);
    return app_drive_const + std::u16string(path.substr(root.size()));
}

std::u16string PathFromPortable(std::u16string_view path) {
    if (!path.starts_with(app_drive_const))
        return std::u16string(path);
    std::u16string rest(path.substr(app_drive_const.size()));
    // Backslashes are changed only in the part after the mark, so a stored "\tools\a.txt" becomes
    // "/tools/a.txt" before the next step.
    std::replace(rest.begin(), rest.end(), u'\\', u'/');
    const std::u16string root = ProgramDriveRoot();
    // One leading "/" is dropped when the root already ends in "/", so "app_drive$/tools" and
    // "app_drive$tools" both give root + "tools".
    if (!rest.empty() && rest.front() == u'/' && !root.empty() && root.back() == u'/')
        rest.erase(0, 1);
    return root + rest;
}

std::u16string FormIniName(bool in_documents) {
    const fs::path program = platform::ProgramFileName();
    fs::path ini = program;
    // replace_extension swaps the program's extension for ".ini", or appends ".ini" when there is
    // none.
    ini.replace_extension(".ini");
    if (!in_documents)
        return platform::FileNameToUtf16(ini.string());
    // Only the file name is kept, joined to the documents folder with "/".
    return GetMyDocumentsQmarkFolder() + u"/" + platform::FileNameToUtf16(ini.filename().string());
}

void ReadIni(TComponent& form) {
    ReadIni(form, FormIniName(false));
}

void ReadIni(TComponent& form, bool in_documents) {
    ReadIni(form, FormIniName(in_documents));
}

void ReadIni(TComponent& form, std::u16string_view name) {
    // The first Exists also accepts directories, so the second one turns away a name that is a
    // folder.
    if (name.empty() || !Exists(name, false) || Exists(name, true))
        return;
    TMyIniFile ini(platform::FileNameToBytes(name));
    // A temporary walk bound to this ini file reads every handled control in one pass.
    TWalk(ini, false).Components(form);
}

void SaveIni(TComponent& form) {
    SaveIni(form, FormIniName(false));
}

void SaveIni(TComponent& form, bool in_documents) {
    try {
        // The try covers FormIniName as well as the save; the by-name SaveIni catches its own
        // errors.
        SaveIni(form, FormIniName(in_documents));
    } catch (const std::exception&) {
        // no documents folder: nothing saved
    }
}

void SaveIni(TComponent& form, std::u16string_view name) {
    const std::u16string folder = FolderPart(name);
    // Relative names are refused, and so are folder parts of two characters or fewer: "/x.ini"
    // gives "" and "/a/x.ini" gives "/a", and both are refused.
    if (!name.starts_with(u"/") || folder.size() <= 2)
        return;
    try {
        // The folders are made before the file is opened; create_directories leaves existing ones
        // alone.
        fs::create_directories(platform::FileNameToBytes(folder));
        TMyIniFile ini(platform::FileNameToBytes(name));
        // Clear drops what the constructor read, so the file holds only what this walk writes,
        // with no keys left from controls since removed.
        ini.Clear();
        TWalk(ini, true).Components(form);
        // The file is written once, after the whole walk.
        ini.UpdateFile();
    } catch (const std::exception& e) {
        if (keeping_log)
            AddToLogFile(u"the form's settings could not be saved in " + std::u16string(name) +
                         u": " + platform::Utf8ToUtf16(e.what()));
    }
}

} // namespace qm7
