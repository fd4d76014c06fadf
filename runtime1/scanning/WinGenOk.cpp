/*
 * Gathers general helpers: locale-aware case mapping and number formatting, string and buffer
 * utilities, and path and drive checks. It also shows confirmation prompts before overwriting a
 * file or writing to a nearly full disk, makes unique batch file names and reports dates taken
 * from the program file. The number formatters default to UserDefaultFormatSettings, built once
 * from the user's locale when the module loads. Folder listing walks depth first and records each
 * folder's device and inode, so a link cannot lead it round a cycle. Unique names come from
 * batch_start_number, a counter shared across calls that only SetBatchFileStartNumberTo resets.
 * Prompts go through Ask, which shows a confirmation dialog and compares its result.
 */
#include "runtime1/scanning/WinGenOk.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/chartype.h"
#include "platform/datetime.h"
#include "platform/dialog.h"
#include "platform/drives.h"
#include "platform/folder.h"
#include "platform/format.h"
#include "platform/localeinfo.h"
#include "platform/process.h"
#include "platform/text.h"
#include "runtime1/core/GeneralRuntime1Const.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/files/logging_utilities.h"

namespace qm7 {

// Built once from the user's locale when the module loads. The overloads of RealToDecStr and
// IntToDecStr that take no settings, and the date formatting, read it.
platform::TFormatSettings UserDefaultFormatSettings =
    platform::FormatSettingsOf(platform::UserLCID());
// The desktop work area as found at load time; nothing here updates it.
platform::TRect Work_Area = platform::DesktopWorkArea();

namespace {

// Writes the module's closing line to the log when the library unloads.
struct TWinGenOkUnloader {
    // Runs when the static unloader is destroyed at unload, and writes only if logging is on.
    ~TWinGenOkUnloader() {
        if (keeping_log)
            AddToLogFile(u"quit wingenok, ");
    }
} unloader;

// Null buffers are ignored. The text is read up to its zero terminator, and the mapped text is
// written back over it without touching the terminator.
template <class Map> void MapInPlace(char16_t* buffer, Map map) {
    if (!buffer)
        return;
    const std::u16string_view text(buffer);
    const std::u16string mapped = map(text);
    std::copy(mapped.begin(), mapped.end(), buffer); // the length never changes
}

// The decimal digits of the magnitude of i, grouped by three.
std::u16string GroupedDigits(uint64_t magnitude, char16_t separator) {
    const std::string digits = std::to_string(magnitude);
    std::u16string out;
    // A separator goes before each digit that starts a group of three counted from the right. For
    // 1234567 that is before k = 1 and k = 4, giving 1,234,567. A zero separator turns grouping
    // off.
    for (size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0 && separator != 0)
            out += separator;
        out += char16_t(digits[k]);
    }
    return out;
}

} // namespace

bool IsOrdinaryNumberChar(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Unlike IsOrdinaryNumberChar, this accepts any Unicode decimal digit, such as Arabic-Indic
// digits, and not just ASCII 0 to 9.
bool IsADigitChar(char16_t c) {
    return platform::GeneralCategory(c) == platform::gcDecimalDigitNumber;
}

uint32_t CodePageFromLocale(uint32_t lcid) {
    const uint32_t page = platform::AnsiCodePageOfLCID(lcid);
    // A locale with no ANSI code page of its own (0) falls back to the system's.
    return page != 0 ? page : platform::SystemCodePage();
}

uint32_t LCIDToCodePage(uint32_t lcid) {
    return CodePageFromLocale(lcid);
}

std::u16string Lowercase(uint32_t lcid, std::u16string_view text) {
    return platform::LowerCase(text, lcid);
}

std::u16string Uppercase(uint32_t lcid, std::u16string_view text) {
    return platform::UpperCase(text, lcid);
}

void LowercaseIt(uint32_t lcid, char16_t* buffer) {
    MapInPlace(buffer, [lcid](std::u16string_view t) { return platform::LowerCase(t, lcid); });
}

void UppercaseIt(uint32_t lcid, char16_t* buffer) {
    MapInPlace(buffer, [lcid](std::u16string_view t) { return platform::UpperCase(t, lcid); });
}

std::u16string Lowercase(std::u16string_view text) {
    return platform::LowerCase(text);
}

std::u16string Uppercase(std::u16string_view text) {
    return platform::UpperCase(text);
}

bool UserDefaultMeasurements(uint32_t lcid) {
    // True for every value other than "1", including the empty text of an unknown locale.
    return platform::GetLocaleInfo(lcid, platform::LOCALE_IMEASURE) != u"1";
}

std::u16string Rightstr(std::u16string_view text, int64_t n) {
    // An n of zero or less gives empty text, and an n at or beyond the length gives the whole
    // text.
    if (n <= 0)
        return {};
    if (uint64_t(n) >= text.size())
        return std::u16string(text);
    return std::u16string(text.substr(text.size() - size_t(n)));
}

const char16_t* StrLScanW(const char16_t* buffer, char16_t c, int64_t count) {
    if (!buffer)
        return nullptr;
    if (count == 0)
        return buffer;
    // Looks at exactly count units from buffer, zeros included, and returns the first match; a
    // negative count finds nothing.
    for (int64_t i = 0; i < count; ++i)
        if (buffer[i] == c)
            return buffer + i;
    return nullptr;
}

void StrSwapByteOrder(char16_t* buffer) {
    if (!buffer)
        return;
    // Swaps the two bytes of each unit up to, not including, the first zero unit: 0x0041 becomes
    // 0x4100.
    for (; *buffer != 0; ++buffer)
        *buffer = char16_t((*buffer >> 8) | (*buffer << 8));
}

std::u16string BooleanToStr(bool b) {
    return LoadResString(b ? GeneralRuntime1Const::QMTrue : GeneralRuntime1Const::QMFalse);
}

bool StrToBoolean(std::u16string_view text) {
    // True only when the text matches the QMTrue resource string ignoring case. Anything else,
    // including the QMFalse string or empty text, is false.
    return platform::LowerCase(text) ==
           platform::LowerCase(LoadResString(GeneralRuntime1Const::QMTrue));
}

std::u16string RealToDecStr(double x, const platform::TFormatSettings& settings) {
    // Non-finite values and formatting exceptions both give "*".
    if (!std::isfinite(x))
        return u"*";
    try {
        std::u16string text = platform::Format(u"%.2n", {x}, settings);
        // The pattern's integer digits are all optional: no lone zero before
        // the decimal separator.
        const size_t digit = text[0] == u'-' ? 1 : 0;
        // A formatted 0.50 becomes .50 here, and -0.50 becomes -.50.
        if (text.size() > digit + 1 && text[digit] == u'0' &&
            text[digit + 1] == settings.DecimalSeparator)
            text.erase(digit, 1);
        return text;
    } catch (const std::exception&) {
        return u"*";
    }
}

std::u16string RealToDecStr(double x) {
    return RealToDecStr(x, UserDefaultFormatSettings);
}

std::u16string IntToDecStr(int64_t i, const platform::TFormatSettings& settings) {
    // Taking 0 - uint64_t(i) in unsigned arithmetic means INT64_MIN does not overflow. For
    // example, -1234567 with separator ',' gives -1,234,567.
    const uint64_t magnitude = i < 0 ? 0 - uint64_t(i) : uint64_t(i);
    std::u16string text = GroupedDigits(magnitude, settings.ThousandSeparator);
    return i < 0 ? u"-" + text : text;
}

std::u16string IntToDecStr(int64_t i) {
    return IntToDecStr(i, UserDefaultFormatSettings);
}

float Int64ToSingle(int64_t i) {
    return float(i);
}

// --- Paths, folders and drives ----------------------------------------------

std::vector<std::u16string> DriveBits;

namespace {

namespace fs = std::filesystem;

// Raised by ForcedToBeNewFile for each name it tries; it keeps its value across calls.
int32_t batch_start_number = 0;

std::string Bytes(std::u16string_view name) {
    return platform::FileNameToBytes(name);
}

// Something (file, folder, link, dangling or not) holds the name.
bool NameTaken(std::u16string_view name) {
    struct stat st {};
    return ::lstat(Bytes(name).c_str(), &st) == 0;
}

// The drive whose mount point is the given one ("/media/usb" or
// "/media/usb/"), or nothing.
std::optional<platform::TDrive> DriveAt(std::u16string_view mount_point) {
    // The wanted path is normalised, but the drives' mount points are compared as reported, byte
    // for byte.
    const std::string wanted = Bytes(NormalisedPath(mount_point));
    for (platform::TDrive& drive : platform::Drives())
        if (drive.mount_point == wanted)
            return std::move(drive);
    return std::nullopt;
}

// The position of the last "." of the file-name part, or npos.
size_t ExtensionDot(std::u16string_view name) {
    // A dot before the last slash belongs to a folder name: /a.b/c gives npos, while .profile
    // gives 0.
    const size_t slash = name.rfind(u'/');
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash))
        return std::u16string_view::npos;
    return dot;
}

std::u16string CaseKey(std::u16string_view name) {
    return platform::LowerCase(name);
}

void AddSubFoldersOf(const std::u16string& folder, platform::TStringList& list,
                     std::set<std::pair<uint64_t, uint64_t>>& walked) {
    platform::TOpenFolder open(Bytes(folder));
    std::vector<platform::TOpenFolder::TEntry> entries;
    if (!open.Ok() || !open.Entries(entries))
        return;
    std::vector<std::u16string> names;
    for (const platform::TOpenFolder::TEntry& entry : entries) {
        platform::TPathInfo info;
        // Names starting with '.' (hidden folders and the . and .. entries) are skipped, as are
        // entries that turn out not to be folders.
        if (entry.name.empty() || entry.name[0] == '.' || !entry.maybe_folder ||
            !open.Examine(entry.name, info) || !info.is_folder)
            continue;
        // walked holds the (device, inode) pair of every folder listed. A second path to the same
        // folder is dropped, so a link loop cannot recurse forever.
        if (!walked.insert({info.device, info.inode}).second)
            continue; // reached before, through a link
        names.push_back(platform::FileNameToUtf16(entry.name));
    }
    // Sorted case-insensitively, with exact comparison breaking ties so that Docs and docs keep a
    // fixed order.
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        const std::u16string ka = CaseKey(a), kb = CaseKey(b);
        return ka != kb ? ka < kb : a < b;
    });
    // Avoids a doubled slash when folder already ends in /, as the root does.
    const std::u16string prefix = folder.ends_with(u'/') ? folder : folder + u"/";
    for (const std::u16string& name : names) {
        // Yields to the host once per folder during the walk.
        MyYieldProcess();
        list.Add(prefix + name);
        // Each folder is added before its own subfolders, giving a depth-first pre-order list.
        AddSubFoldersOf(prefix + name, list, walked);
    }
}

bool Ask(std::u16string text, platform::TMsgDlgButtons buttons, platform::TModalResult yes,
         std::u16string caption = {}) {
    platform::TDialogRequest request;
    request.Text = std::move(text);
    request.Caption = std::move(caption);
    request.Type = platform::mtConfirmation;
    request.Buttons = buttons;
    // True only when the chosen button's result equals yes; any other result gives false.
    return platform::ShowDialog(request).Result == yes;
}

} // namespace

std::u16string NormalisedPath(std::u16string_view path) {
    size_t n = path.size();
    // Trailing slashes are stripped, except that a lone / is kept: /a// gives /a, and / stays /.
    while (n > 1 && path[n - 1] == u'/')
        --n;
    return std::u16string(path.substr(0, n));
}

bool NormalisedPathW(std::u16string_view path, std::array<char16_t, 261>& buffer) {
    // Zero-filled first, so the copy is always zero terminated and a too-long path leaves the
    // buffer empty.
    buffer.fill(0);
    const std::u16string normalised = NormalisedPath(path);
    if (normalised.size() > 260)
        return false;
    std::copy(normalised.begin(), normalised.end(), buffer.begin());
    return true;
}

std::unique_ptr<platform::TStringList> ListOfSubFolders(std::u16string_view folder,
                                                        bool sub_folders) {
    auto list = std::make_unique<platform::TStringList>();
    const std::u16string top = NormalisedPath(folder);
    // The top folder comes first even without sub_folders and even when it does not exist.
    list->Add(top);
    if (sub_folders) {
        std::set<std::pair<uint64_t, uint64_t>> walked;
        platform::TPathInfo info;
        // Seeding walked with the top folder stops a link back to it from relisting the tree.
        if (platform::ExaminePath(Bytes(top), info))
            walked.insert({info.device, info.inode});
        AddSubFoldersOf(top, *list, walked);
    }
    return list;
}

std::u16string GetLastErrorString() {
    // errno is read first, before any other call can overwrite it.
    const int error = errno;
    std::u16string text = platform::Utf8ToUtf16(std::strerror(error));
    if (text.size() > 255)
        text.resize(255); // the system's texts are ASCII
    return text;
}

std::optional<uint64_t> WritableBytesAt(std::u16string_view path) {
    fs::path where = Bytes(path);
    for (;;) {
        struct statvfs st {};
        if (::statvfs(where.c_str(), &st) == 0) {
            // Root counts the blocks reserved for it (f_bfree), while other users count only
            // f_bavail. The result is blocks times the fragment size.
            const uint64_t blocks = ::geteuid() == 0 ? st.f_bfree : st.f_bavail;
            return blocks * uint64_t(st.f_frsize);
        }
        // A missing path is allowed: on ENOENT or ENOTDIR the loop moves to the parent, so
        // /mnt/x/new/file.txt is measured on its nearest existing folder. Other errors give
        // nothing.
        if (errno != ENOENT && errno != ENOTDIR)
            return std::nullopt;
        // A relative name with no folder part has an empty parent, taken as ".". Reaching a path
        // that is its own parent, such as / or ".", ends with nothing.
        fs::path parent = where.has_relative_path() ? where.parent_path() : where;
        if (parent.empty())
            parent = ".";
        if (parent == where)
            return std::nullopt;
        where = parent;
    }
}

bool ProceedIfLittleDiskSpace(std::u16string_view path, uint64_t bytes_needed) {
    // An empty path, or free space that cannot be measured, proceeds without asking.
    if (path.empty())
        return true;
    const std::optional<uint64_t> free = WritableBytesAt(path);
    if (!free || *free >= bytes_needed)
        return true;
    // Free space is shown in whole mebibytes, rounded down, so 5,000,000 bytes shows as 4.
    return Ask(platform::Format(LoadResString(GeneralRuntime1Const::QMOnlyMbSpaceOnDriveDProceed),
                                {int64_t(*free / (1024 * 1024)), std::u16string(path)}),
               {platform::mbOK, platform::mbCancel}, platform::mrOk,
               LoadResString(GeneralRuntime1Const::QMConfirmation));
}

bool OKToOverwrite(std::u16string_view file) {
    // A name nothing holds needs no question.
    if (!NameTaken(file))
        return true;
    return Ask(platform::Format(LoadResString(GeneralRuntime1Const::QMOverwriteXQ),
                                {std::u16string(file)}),
               {platform::mbYes, platform::mbNo}, platform::mrYes);
}

bool OKToOverwriteWithBackup(std::u16string_view file) {
    if (!NameTaken(file))
        return true;
    if (!Ask(platform::Format(LoadResString(GeneralRuntime1Const::QMOverwriteXWithBackupQ),
                              {std::u16string(file)}),
             {platform::mbYes, platform::mbNo}, platform::mrYes))
        return false;
    // The backup replaces the extension with .bak: report.txt gives report.bak, and data gives
    // data.bak. The result is that of the copy, so a failed copy returns false.
    const size_t dot = ExtensionDot(file);
    const std::u16string backup =
        std::u16string(file.substr(0, dot == std::u16string_view::npos ? file.size() : dot)) +
        u".bak";
    return CopyFileSafely(file, backup);
}

bool FileNameHasWildCards(std::u16string_view name) {
    // Only * and ? count as wild cards.
    return name.find_first_of(u"*?") != std::u16string_view::npos;
}

bool ValidDrive(std::u16string_view mount_point) {
    // DriveBits is rebuilt from the current drives on every call and is left filled afterwards.
    DriveBits.clear();
    for (const platform::TDrive& drive : platform::Drives())
        DriveBits.push_back(platform::FileNameToUtf16(drive.mount_point));
    const std::u16string wanted = NormalisedPath(mount_point);
    if (std::find(DriveBits.begin(), DriveBits.end(), wanted) == DriveBits.end())
        return false;
    struct statvfs st {};
    // A listed mount point is valid only if statvfs succeeds and reports a nonzero size.
    return ::statvfs(Bytes(wanted).c_str(), &st) == 0 && st.f_blocks > 0;
}

bool ValidDriveW(std::u16string_view mount_point) {
    return ValidDrive(mount_point);
}

bool Fixed_Drive(std::u16string_view mount_point) {
    const std::optional<platform::TDrive> drive = DriveAt(mount_point);
    // False both when no drive is mounted there and when that drive is not fixed.
    return drive && drive->kind == platform::TDriveKind::fixed;
}

bool sIsADirectory(std::u16string_view name) {
    platform::TPathInfo info;
    // Empty names are rejected before any lookup.
    return !name.empty() && platform::ExaminePath(Bytes(name), info) && info.is_folder;
}

std::u16string AttributesToStr(int32_t attributes) {
    std::u16string out;
    // Letters come out in this fixed order, r a s h d, whatever the bit values.
    const std::pair<int32_t, char16_t> letters[] = {{platform::faReadOnly, u'r'},
                                                    {platform::faArchive, u'a'},
                                                    {platform::faSysFile, u's'},
                                                    {platform::faHidden, u'h'},
                                                    {platform::faDirectory, u'd'}};
    for (const auto& [bit, letter] : letters)
        if (attributes & bit)
            out += letter;
    return out;
}

std::u16string DoubleAnyAmpersands(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        // Each & is written twice, so A&B gives A&&B.
        out += c;
        if (c == u'&')
            out += c;
    }
    return out;
}

// --- Unique names for batch output -----------------------------------------

void SetBatchFileStartNumberTo(int32_t n) {
    // Negative starts are clamped to 0.
    batch_start_number = n < 0 ? 0 : n;
}

int32_t GetBatchFileStartNumber() {
    return batch_start_number;
}

bool ForcedToBeNewFile(std::u16string& name) {
    // A name without an extension gets a trailing dot first, which then serves as the extension.
    if (ExtensionDot(name) == std::u16string::npos)
        name += u'.';
    const std::u16string extension = name.substr(ExtensionDot(name));
    while (NameTaken(name)) {
        MyYieldProcess();
        name.erase(ExtensionDot(name));
        // The counter is raised before each attempt and never reset here, so numbering continues
        // across calls. With the counter at 0 and out.txt taken, the next try is out_, then 1
        // padded by PaddedDigits to width 3, then .txt. The function always returns true, since
        // the loop ends only when a free name is found.
        ++batch_start_number;
        name += u"_" + platform::PaddedDigits(batch_start_number, 3) + extension;
    }
    return true;
}

// --- Dates -----------------------------------------------------------------

double Compilation_DateTime() {
    platform::TPathInfo info;
    double value = 0;
    // Gives 0 when the program file cannot be examined or its modification time cannot be
    // converted.
    if (!platform::ExaminePath(platform::ProgramFileName(), info) ||
        !platform::LocalDateTimeOfFileTime(info.mtime, value))
        return 0;
    return value;
}

std::u16string Compilation_Date() {
    // Formats the program file's modification time with the user's short date pattern.
    return platform::FormatDateTime(platform::ShortDatePatternOf(platform::UserLCID()),
                                    Compilation_DateTime(), UserDefaultFormatSettings);
}

std::u16string Compilation_Year() {
    return platform::FormatDateTime(u"yyyy", Compilation_DateTime(), UserDefaultFormatSettings);
}

int32_t TodayAsLongint() {
    // The integer part of Now, the day number; the time of day is dropped.
    return int32_t(std::trunc(platform::Now()));
}

int32_t TodaysTimeInSeconds(double time) {
    // Only the fractional day counts, with the sign removed: 1.25 and -1.25 both give 0.25, which
    // is 21600 seconds. Half-even rounding sends 0.5 seconds to 0.
    const double fraction = std::abs(time - std::trunc(time));
    return int32_t(platform::RoundHalfEven(fraction * 86400.0));
}

int32_t SecondsElapsedSince(double time) {
    // Whole days drop out of the difference, so 1.25 days elapsed gives 21600 seconds.
    return TodaysTimeInSeconds(platform::Now() - time);
}

} // namespace qm7
