// Characters, case under a locale, the code page of a locale, Booleans and
// numbers as the user sees them, and the constants every module shares.
// Also file-system helpers: path normalisation, sub-folder lists, drive
// checks (a drive is named by its mount point, see platform/drives.h),
// overwrite and low-disk-space questions (asked through the current dialog
// service), unique names for batch output, and a few date routines over
// the platform's date-time scale (days since 30 December 1899).
//
// Threads: the file-system helpers, DriveBits and the batch start number
// belong to the calling tool's main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/settings.h"
#include "platform/stringlist.h"
#include "platform/workarea.h"

namespace qm7 {

inline constexpr std::u16string_view CRLF = u"\r\n";
inline constexpr std::u16string_view HexCharactersStr = u"0123456789ABCDEFabcdef";
// The characters that introduce a hexadecimal number after "#".
inline constexpr std::u16string_view HexSignalStr = u"Xx$Hh";
inline constexpr float mm_to_inch = 0.03937008f;
inline constexpr double inch_to_cm = 2.54;
inline constexpr double inch_to_mm = 25.4;

// The number and date separators of the user's locale, made at start-up.
extern QM7_EXPORT platform::TFormatSettings UserDefaultFormatSettings;
// The desktop work area, read at start-up.
extern QM7_EXPORT platform::TRect Work_Area;

// A string list that knows the locale of its text and whether it is saved in
// UTF-16.
class QM7_EXPORT TLanguageStringlist : public platform::TStringList {
public:
    explicit TLanguageStringlist(uint32_t ALanguage) : Language(ALanguage) {}

    uint32_t Language = 0;
    bool SaveUnicode = true;
};

// --- Characters and case ---------------------------------------------------

// "0" to "9" only.
QM7_EXPORT bool IsOrdinaryNumberChar(char16_t c);
// A decimal digit of any script.
QM7_EXPORT bool IsADigitChar(char16_t c);

// The locale's ANSI code page; the system code page when the locale has none.
QM7_EXPORT uint32_t CodePageFromLocale(uint32_t lcid);
QM7_EXPORT uint32_t LCIDToCodePage(uint32_t lcid);

// Case under the locale's linguistic rules (Turkish and Azeri i); the simple
// per-character mapping, so the length never changes.
QM7_EXPORT std::u16string Lowercase(uint32_t lcid, std::u16string_view text);
QM7_EXPORT std::u16string Uppercase(uint32_t lcid, std::u16string_view text);
// The same in place on a zero-terminated buffer; nothing for a null one.
QM7_EXPORT void LowercaseIt(uint32_t lcid, char16_t* buffer);
QM7_EXPORT void UppercaseIt(uint32_t lcid, char16_t* buffer);
// Per-character Unicode case mapping, whatever the locale.
QM7_EXPORT std::u16string Lowercase(std::u16string_view text);
QM7_EXPORT std::u16string Uppercase(std::u16string_view text);

// False when the locale measures in US units, true (metric) otherwise or
// when unknown.
QM7_EXPORT bool UserDefaultMeasurements(uint32_t lcid);

// The last n characters (the whole text when it is shorter).
QM7_EXPORT std::u16string Rightstr(std::u16string_view text, int64_t n);

// The first unit equal to c within count units, or null when there is none
// or the buffer is missing; the buffer itself when count is 0.
QM7_EXPORT const char16_t* StrLScanW(const char16_t* buffer, char16_t c, int64_t count);
// Swaps the two bytes of every unit up to the terminating zero.
QM7_EXPORT void StrSwapByteOrder(char16_t* buffer);

// --- Booleans and numbers --------------------------------------------------

// The message texts "true" and "false".
QM7_EXPORT std::u16string BooleanToStr(bool b);
// True when the text is the "true" text, ignoring case.
QM7_EXPORT bool StrToBoolean(std::u16string_view text);

// x with thousands separators and two decimals, as the pattern "####,.00"
// (so 0.5 gives ".50"); "*" when x is not a finite number.
QM7_EXPORT std::u16string RealToDecStr(double x, const platform::TFormatSettings& settings);
QM7_EXPORT std::u16string RealToDecStr(double x);
// i with thousands separators and no decimals; every 64-bit value exactly.
QM7_EXPORT std::u16string IntToDecStr(int64_t i, const platform::TFormatSettings& settings);
QM7_EXPORT std::u16string IntToDecStr(int64_t i);
QM7_EXPORT float Int64ToSingle(int64_t i);

// --- Paths, folders and drives ----------------------------------------------

// The unit in which printing margins are typed.
enum TPrint_measurement_units : uint8_t { pmu_inches, pmu_centimetres, pmu_print_dots };

// The path without trailing "/" ("/a/b/" gives "/a/b"); "/" and "" stay.
QM7_EXPORT std::u16string NormalisedPath(std::u16string_view path);
// The same into a 261-unit buffer, zero-filled; false, with the buffer all
// zero, when the normalised path is longer than 260 units.
QM7_EXPORT bool NormalisedPathW(std::u16string_view path, std::array<char16_t, 261>& buffer);

// A new list: the folder itself and, when sub_folders is true, every folder
// below it, depth first, each folder's sub-folders in name order ignoring
// case; full paths, each name keeping its case. Names starting with "."
// (hidden) are left out with their contents; a folder reached again through
// a link is walked once. A folder that cannot be read lists no sub-folders.
QM7_EXPORT std::unique_ptr<platform::TStringList> ListOfSubFolders(std::u16string_view folder,
                                                                   bool sub_folders);

// The system's text for errno, at most 255 characters.
QM7_EXPORT std::u16string GetLastErrorString();

// True when path is empty, its free space cannot be read, or the bytes this
// process may still write there (f_bavail; f_bfree for root) are at least
// bytes_needed; otherwise asks "Only %dMb space left on %s -- Proceed?" (OK,
// Cancel) and answers true for OK. The path need not exist yet: its nearest
// existing folder is measured.
QM7_EXPORT bool ProceedIfLittleDiskSpace(std::u16string_view path, uint64_t bytes_needed);
// The free space ProceedIfLittleDiskSpace measures; nothing when unreadable.
QM7_EXPORT std::optional<uint64_t> WritableBytesAt(std::u16string_view path);

// True when nothing has the name; otherwise asks "Overwrite %s?" (Yes, No).
QM7_EXPORT bool OKToOverwrite(std::u16string_view file);
// As OKToOverwrite with "Overwrite %s (with backup)?"; on Yes the file is
// first copied to the same name with the extension ".bak" (replacing an
// older one); false when that copy failed.
QM7_EXPORT bool OKToOverwriteWithBackup(std::u16string_view file);
QM7_EXPORT bool FileNameHasWildCards(std::u16string_view name);

// The mount points found by the last ValidDrive call.
extern QM7_EXPORT std::vector<std::u16string> DriveBits;
// True when mount_point (with or without a trailing "/") is a drive's mount
// point and its file system reports a size. Refreshes DriveBits.
QM7_EXPORT bool ValidDrive(std::u16string_view mount_point);
QM7_EXPORT bool ValidDriveW(std::u16string_view mount_point);
// True when mount_point is the mount point of a fixed drive.
QM7_EXPORT bool Fixed_Drive(std::u16string_view mount_point);
// True when the name exists and is a folder (links followed).
QM7_EXPORT bool sIsADirectory(std::u16string_view name);
// "r", "a", "s", "h", "d" for the attribute bits present, in that order.
QM7_EXPORT std::u16string AttributesToStr(int32_t attributes);
// "&" doubled everywhere, for captions.
QM7_EXPORT std::u16string DoubleAnyAmpersands(std::u16string_view text);

// --- Unique names for batch output -----------------------------------------

// The batch start number: n, or 0 for a negative n.
QM7_EXPORT void SetBatchFileStartNumberTo(int32_t n);
QM7_EXPORT int32_t GetBatchFileStartNumber();
// Makes name one that nothing holds (no file, folder or link, dangling or
// not). A file-name part without "." gets one ("/d/run.1/out" becomes
// "/d/run.1/out."); then while the name is taken, the part after its last
// "." is replaced by "_" + the next batch number (three digits at least) and
// the extension, so suffixes add up: out.txt, out_001.txt, out_001_002.txt.
// Yields between tries. Always true.
QM7_EXPORT bool ForcedToBeNewFile(std::u16string& name);

// --- Dates -----------------------------------------------------------------

// The last-write time of the running program's file; 0 when unreadable.
QM7_EXPORT double Compilation_DateTime();
// That date in the user locale's short date pattern, and its year.
QM7_EXPORT std::u16string Compilation_Date();
QM7_EXPORT std::u16string Compilation_Year();
// Today's day number (platform::Now, which tests pin).
QM7_EXPORT int32_t TodayAsLongint();
// The time-of-day part of the value in seconds, rounded.
QM7_EXPORT int32_t TodaysTimeInSeconds(double time);
// The time-of-day part of (now - time) in seconds, rounded.
QM7_EXPORT int32_t SecondsElapsedSince(double time);

} // namespace qm7
