// Corpus text files whatever their encoding: telling what a file's bytes hold
// (8-bit, UTF-8, UTF-16 in either byte order, an early word-processor
// document, a compound document, a zip archive), reading a file into text and
// repairing UTF-8 that was read as 8-bit text, converting an 8-bit file to
// UTF-16, writing and inserting into text files, and whole-file
// checksums.
//
// Also the file system around them: file names stored relative to the user
// folder or the program's drive, existence tests that stay off network
// drives, file dates, copies that never lose the old file, deleting behind
// the user's confirmation, walks that list files or remove empty folders,
// mass deletion guarded against wiping a drive, and the drives themselves.
//
// Text is UTF-16; "8-bit" text is in the system code page of
// platform/settings.h unless a routine takes a locale. Names in UTF-16 reach
// the system through platform::FileNameToBytes, so any name found on disk
// can be used again. "/" is the path delimiter; drive and folder comparisons
// are exact.
//
// Ownership: a routine returning a string list gives it to the caller.
// Threads: everything here belongs to the calling tool's main thread (the
// routines that ask yield and show dialogs; SortListOfFiles keeps its order
// in a module variable).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/enumset.h"
#include "platform/export.h"
#include "platform/stream.h"
#include "platform/stringlist.h"
#include "runtime1/core/basic_types.h"

namespace qm7 {

enum TFileContentsTypes : uint8_t {
    _8_bit,           // bytes in an 8-bit code page (plain 7-bit text too)
    _UTF8,            // UTF-8, with or without the signature EF BB BF
    _16_bit,          // UTF-16 little-endian (mark FF FE, or judged so)
    _early_Word,      // an early word-processor document: DB A5 2D 00
    _Storage,         // a compound document: D0 CF 11 E0
    _Zip,             // a zip archive: 50 4B 03 04
    _16_bit_reversed, // UTF-16 big-endian (mark FE FF)
};
// Stored as one byte, bit n for ordinal n. Empty: too few bytes to tell, or
// the bytes could not be read.
using TFileContentsSet = platform::TEnumSet<TFileContentsTypes, uint8_t>;

// The names of the members, as "_8_bit,_UTF8"; "-" for the empty set.
QM7_EXPORT std::u16string FileContentsSetText(TFileContentsSet set);

// --- Content detection ---------------------------------------------------------

// What the bytes hold. Fewer than 4 bytes give the empty set. The three
// document signatures give exactly that member. Otherwise the quick
// examination (thorough false) looks at the first four bytes only: _UTF8 for
// the UTF-8 signature, and _16_bit for FF FE, _16_bit_reversed for FE FF,
// _8_bit for anything else. The thorough one, for an even count, gives
// _16_bit or _16_bit_reversed by a byte-order mark, _16_bit for bytes that
// LooksLikeUTF16 accepts, and _16_bit_reversed for bytes it accepts with the
// two bytes of each unit swapped; else _UTF8 for the signature; else, over the bytes
// before the first zero byte, _UTF8 when the first byte at or above 80 hex
// starts a well-formed UTF-8 sequence and _8_bit otherwise.
QM7_EXPORT TFileContentsSet FileBufferType(const void* p, int64_t count, bool thorough);
// The thorough examination of a text of count bytes of which head holds the
// beginning: at least its first 64 KiB (the window of the UTF-16 test), or
// all of it. utf8_before_zero is what Utf8BeforeZero says of the whole text.
// For a text read in pieces, which is never held whole.
QM7_EXPORT TFileContentsSet FileHeadType(std::string_view head, int64_t count,
                                         bool utf8_before_zero);
// Over the bytes before the first zero byte (all of them when there is
// none): the first byte at or above 80 hex starts a well-formed UTF-8
// sequence (false when there is no such byte).
QM7_EXPORT bool Utf8BeforeZero(std::string_view bytes);
// The same for a file: the quick examination reads at most 4 bytes, the
// thorough one the whole file. A file that cannot be opened throws
// platform::EFOpenError; a failure after opening gives the empty set.
QM7_EXPORT TFileContentsSet FileContentsType(const std::filesystem::path& FileName, bool thorough);

// The statistical test for UTF-16 little-endian without a byte-order mark
// (what Windows' IsTextUnicode decides there), over the first 64 KiB: the
// whole count is even, zero bytes are present and at least 90 % of them sit
// at odd offsets (the high bytes of little-endian units), and the units hold
// neither U+FFFE nor U+FFFF nor an unpaired surrogate.
QM7_EXPORT bool LooksLikeUTF16(const void* p, int64_t count);
// At least 4 bytes, and a UTF-16 byte-order mark or LooksLikeUTF16.
QM7_EXPORT bool StringIsInUnicode(const void* p, int32_t count);
// StringIsInUnicode of the whole file; false for an empty file. A file that
// cannot be opened throws platform::EFOpenError.
QM7_EXPORT bool TextFileInUnicode(const std::filesystem::path& FileName);

// Orders content sets by their bits read as a number: -1, 0 or 1.
QM7_EXPORT int FileContentsComparison(TFileContentsSet a, TFileContentsSet b);

// --- Reading text ----------------------------------------------------------------

// The bytes of a file decoded as the platform string list loads a file: by a
// byte-order mark (UTF-16 LE, UTF-16 BE, UTF-8), otherwise through the system
// code page. found, when given, receives the encoding chosen.
QM7_EXPORT std::u16string LoadedText(std::string_view bytes,
                                     platform::TTextEncoding* found = nullptr);
// The text TPossiblyDodgyTextStringlist makes of the bytes, before it is cut
// into lines: LoadedText, except that unsigned bytes that are strictly valid
// UTF-8 are read as UTF-8 (while the system code page is a single-byte one),
// and signed UTF-8 that was encoded twice is repaired (see SetTextStr).
QM7_EXPORT std::u16string RepairedText(std::string_view bytes);

// A string list that reads text files whatever their encoding and repairs
// UTF-8 that reached it as 8-bit text.
class QM7_EXPORT TPossiblyDodgyTextStringlist : public platform::TStringList {
public:
    TPossiblyDodgyTextStringlist() = default;

    // Reads the whole file (platform::EFOpenError when it cannot be opened)
    // and sets SignedUTF8 to whether it starts with EF BB BF.
    void LoadFromFile(const std::filesystem::path& file_name) override;
    // Clears the list and, unless the text is empty, repairs it and adds its
    // lines. Repair: with SignedUTF8, text that the system code page holds
    // unchanged and whose bytes there are valid UTF-8 with a multi-byte
    // sequence is decoded from those bytes as UTF-8 (undoing UTF-8 encoded
    // twice); without it, when the list last read with the system code page
    // (a single-byte one), the same is done for text whose bytes are strictly
    // valid UTF-8. Any other text stays as it is.
    void SetTextStr(std::u16string_view text) override;

    bool SignedUTF8 = false;
};

// The file's repaired text, each line followed by CR LF; empty when there is
// no such file.
QM7_EXPORT std::u16string TextFileContents(const std::filesystem::path& FileName);

// --- Writing text ----------------------------------------------------------------

// Converts an existing file that is not UTF-16 to UTF-16 little-endian with a
// byte-order mark, lines joined and ended by CR LF. The bytes are decoded by
// their UTF-8 signature, or else through the code page of the locale. An empty
// file, a file holding a zero byte (not text) and a file already in UTF-16
// are left untouched. The new file replaces the old in one step. Returns whether the
// file exists; write failures throw platform::EStreamError.
QM7_EXPORT bool ConvertATextFileAnsiToUTF16(const std::filesystem::path& FileName, uint32_t Locale);

// Writes FF FE and the text's code units to the file (replacing it in one
// step). An empty text writes nothing and gives false. Failures throw
// platform::EStreamError.
QM7_EXPORT bool SavedTextAsStream(std::u16string_view text, const std::filesystem::path& FileName);

// Insert text before the character at the 1-based position (a position past
// the end appends) of the file's text, lines ending CR LF. With make_backup
// the file is first copied to the same name with the extension ".bak".
// InsertIntoFileA saves in the encoding found on loading, InsertIntoFileW as
// UTF-16 little-endian with a byte-order mark. A file that cannot be opened
// throws platform::EFOpenError; a failure while inserting or saving gives
// false.
QM7_EXPORT bool InsertIntoFileA(const std::filesystem::path& FileName, std::u16string_view text,
                                bool make_backup, uint32_t position);
QM7_EXPORT bool InsertIntoFileW(const std::filesystem::path& FileName, std::u16string_view text,
                                bool make_backup, uint32_t position);

// --- Checksums -------------------------------------------------------------------

// A file stream that can sum itself.
class QM7_EXPORT TMyCheckSumFileStream : public platform::TFileStream {
public:
    using platform::TFileStream::TFileStream;
    // My4Checksum of the whole stream (read from its start in pieces).
    uint32_t GetChecksum();
};

// 0 when the file does not exist; else the checksum of the whole file
// (platform::EFOpenError when it cannot be opened).
QM7_EXPORT uint32_t CheckSumOfAFile(const std::filesystem::path& FileName);

// --- Names stored relative to the user folder or the program's drive -------------

// The marks that stand for the user folder and for the program's drive at the
// start of a stored file name, and one published for the tools.
extern QM7_EXPORT const std::u16string user_dir_const;   // "$userdir"
extern QM7_EXPORT const std::u16string user_drive_const; // "$user_drive"
extern QM7_EXPORT const std::u16string same_file_const;  // "$SAME_FILE"

enum TQMFilestatus : uint8_t { fs_unknown, fs_exists, fs_moved };

// A drive in a mark is its mount point without the trailing "/" ("" for
// "/"). The user folder ends in "/".
//
// With to_mark: an absolute name on the user folder's drive is written
// "$userdir/..." when it lies below the user folder (and is not the folder
// itself), else "$user_drive/..." (the name after its drive); any other name
// comes back unchanged. Without it: ConvertedFilenameFromUserDirFName.
QM7_EXPORT std::u16string ConvertedUserFolderInFilename(std::u16string_view user_folder,
                                                        std::u16string_view file_name,
                                                        bool to_mark);
// The marks replaced: "$userdir" and the one character after it by the user
// folder, "$user_drive" by the user folder's drive (a "/" put between when
// the rest does not start with one). After a mark "\" reads as "/", so that
// names written on Windows resolve. Other names come back unchanged.
QM7_EXPORT std::u16string ConvertedFilenameFromUserDirFName(std::u16string_view user_folder,
                                                            std::u16string_view file_name);
// ConvertedUserFolderInFilename with the running program's folder.
QM7_EXPORT std::u16string ConvertedAppFolderInFilename(std::u16string_view file_name, bool to_mark);
// With to_mark: a name on the program's drive gets "$user_drive" in place of
// its drive; without: a name starting "$user_drive" gets the program's drive.
QM7_EXPORT std::u16string ConvertedFilenameIfUserDrive(std::u16string_view file_name, bool to_mark);
// Every line replaced by ConvertedAppFolderInFilename(line, to_mark).
QM7_EXPORT void CheckUserDirConstFolder(platform::TStringList& list, bool to_mark);

// --- Existence and status ------------------------------------------------------------

// On a network drive with check_network false: network_default, without
// touching the network. Otherwise whether the name is an existing file (not
// a folder; links followed). Never throws.
QM7_EXPORT bool DriveAndFileExist(std::u16string_view name, bool check_network,
                                  bool network_default);
QM7_EXPORT bool DriveAndFileExist(std::u16string_view name);
// The same for a folder.
QM7_EXPORT bool DriveAndFolderExist(std::u16string_view folder, bool check_network,
                                    bool network_default);
QM7_EXPORT bool DriveAndFolderExist(std::u16string_view folder);
// fs_unknown on a network drive when check_network is false; else fs_exists
// or fs_moved.
QM7_EXPORT TQMFilestatus GetFileStatusOfAFile(std::u16string_view name, bool check_network);
// Whether a new file can be made in the folder: an anonymous file that never
// shows in the folder (or, where the file system has none, a uniquely named
// one removed at once).
QM7_EXPORT bool IsDirectoryWriteable(std::u16string_view folder);
// The entry exists and its owner may not write it.
QM7_EXPORT bool ReadOnlyFileW(std::u16string_view name);
// The entry is a folder its owner may not write.
QM7_EXPORT bool ReadOnlyFolderW(std::u16string_view name);
// True unless the folder holds an entry whose name does not start with ".";
// a folder that cannot be read counts as empty.
QM7_EXPORT bool FolderIsEmpty(std::u16string_view folder);
// Both names non-empty, and the folders of their absolute forms equal.
QM7_EXPORT bool FolderProposedIsOriginalFolder(std::u16string_view a, std::u16string_view b);
// The size of the file (0 for a folder); -1 when there is no such entry.
QM7_EXPORT int64_t FileSize(std::u16string_view name);

// --- Names and paths -----------------------------------------------------------------

// The text between the first "(" and the first ")" after it, else all of it;
// trimmed; "*.*" when that leaves nothing.
QM7_EXPORT std::u16string FileFilterWithinFilterText(std::u16string_view text);
QM7_EXPORT int32_t PathDelimiterCount(std::u16string_view path);
// The text before the n-th "/"; empty when there are fewer (or n < 1).
QM7_EXPORT std::u16string NameUpToXPathDelimiters(std::u16string_view path, int32_t n);
// The name in double quotes when it names an existing file, else unchanged.
QM7_EXPORT std::u16string FormattedFNAsParameter(std::u16string_view name);
// The absolute form of the name, "." and ".." resolved. (The system keeps no
// short forms of names, so every component is already in its long form.)
QM7_EXPORT std::u16string GetLongPathNameW(std::u16string_view name);
// The part of the name's folder below base_folder, with its trailing "/"
// ("b/c/" for "/a/b/c/x.txt" below "/a"); empty when it is a single character
// or the folder is not below base_folder.
QM7_EXPORT std::u16string NewSubFolderFrom(std::u16string_view name,
                                           std::u16string_view base_folder);
QM7_EXPORT std::u16string RemoveDotsFromFilename(std::u16string_view name);
// The part after the name's folder without \ / : | < > ^ + = ? [ ] " * and
// control characters.
QM7_EXPORT std::u16string CleanedUpFilename(std::u16string_view name);

// --- Dates -----------------------------------------------------------------------------

// Sets the file's last-write time to 12:00 local time on the day: day 1 to
// 31, month 1 to 12, year 1980 to 2106, and a real date; false otherwise or
// when the system refuses.
QM7_EXPORT bool SetFileDate(std::u16string_view name, TYearMonthDay date);
QM7_EXPORT bool SetFileDate(std::u16string_view name, int32_t day, int32_t month, int32_t year);
// The three texts as whole numbers; false when one is not.
QM7_EXPORT bool SetFileDate(std::u16string_view name, std::u16string_view day,
                            std::u16string_view month, std::u16string_view year);
// A text of exactly 10 characters: day in characters 1-2, month in 4-5, year
// in the last four.
QM7_EXPORT bool SetFileDate(std::u16string_view name, std::u16string_view date);
// When both files exist: the target's last-write time := the source's.
QM7_EXPORT bool CopyDateOfFile(std::u16string_view source, std::u16string_view target);
// CopyFileSafely, then CopyDateOfFile; true when both worked.
QM7_EXPORT bool CopyFileRetainingDate(std::u16string_view source, std::u16string_view target);

// --- Copying and deleting -------------------------------------------------------------

// Copies the source over the target through a temporary file in the target's
// folder that is written, flushed to disk and renamed into place. A copy that
// fails leaves the source, any old target and no temporary file. A file is
// never copied onto itself. Keeps the source's permission bits.
QM7_EXPORT bool CopyFileSafely(std::u16string_view source, std::u16string_view target);
// Copies the file to the same name with the extension ".bak" (replacing an
// older backup); nothing for a file that is its own backup. Silent.
QM7_EXPORT void CopyAFileWithBackup(std::u16string_view name);
// A name that is no entry: true at once. Otherwise asks "Delete %s?" (OK,
// Cancel) and on OK removes the entry (a link, never what it points to);
// true only when it is gone.
QM7_EXPORT bool OKToDeleteFile(std::u16string_view name);
// Deletes, or with move_files moves to target_folder, the files of one
// extension in the folder (and with sub_folders the folders below it), after
// one confirmation, and with remove_empty_folders then removes the folders
// emptied. A leading "." of the extension is dropped; an extension starting
// with "/" (or "\") is a pattern of a path below each folder. Refuses, with
// a message, a folder that is the mount point of a drive that is not
// removable. Never enters a link or another file system, never deletes or
// moves a link, removes folders only when empty. Returns the number of files
// deleted or moved. A deletion that fails throws platform::EOSError.
QM7_EXPORT int32_t DeleteAllFilesOn(std::u16string_view folder, std::u16string_view extension,
                                    std::u16string_view target_folder, bool move_files,
                                    bool sub_folders, bool remove_empty_folders);
QM7_EXPORT int32_t DeleteAllFilesOn(std::u16string_view folder, std::u16string_view extension);
// Removes every empty folder of the tree, deepest first, the folder itself
// too; hidden folders and links are not entered, nor other file systems.
// Returns the folders looked at, the folder first.
QM7_EXPORT std::unique_ptr<platform::TStringList> RemoveAllEmptyFolders(std::u16string_view folder);
// An existing FolderIsEmpty folder is removed (the result says whether that
// worked); anything else: true, untouched.
QM7_EXPORT bool RemovedEmptyFolder(std::u16string_view folder);

// --- Listing and sorting --------------------------------------------------------------

// The full names of the folder's files (links followed), not its folders;
// names starting with "." left out. Yields per file.
QM7_EXPORT std::unique_ptr<platform::TStringList> ListOfAllFilesIn(std::u16string_view folder);
// The files of the name's folder matching the name with its extension
// replaced by ext_pattern (such as ".*"); the name itself only with
// include_self.
QM7_EXPORT std::unique_ptr<platform::TStringList>
ListOfAllFilesMatchingExt(std::u16string_view name, std::u16string_view ext_pattern,
                          bool include_self);
// By the file-name parts ignoring case (ties: whole names), A to Z when
// ascending; or by last access, least recent first when ascending.
QM7_EXPORT void SortListOfFiles(platform::TStringList& list, bool by_access_time, bool ascending);

// --- Drives ---------------------------------------------------------------------------

// The drives of platform/drives.h, each written as its mount point with a
// trailing "/".
QM7_EXPORT int32_t NumberOfDrives();
QM7_EXPORT int32_t NumberOfNetworkDrives();
// The network drives joined with ",".
QM7_EXPORT std::u16string AllNetworkDrives();
// The fixed drive with the most free space (the first on a tie); "" for none.
QM7_EXPORT std::u16string DriveWithMostFreeSpace();
// The label of the drive mounted at the folder, upper-cased, in square
// brackets; "[]" when there is none or it cannot be read.
QM7_EXPORT std::u16string VolumeID(std::u16string_view drive);
// For a network drive its remote share, upper-cased; else VolumeID.
QM7_EXPORT std::u16string NetworkVolume(std::u16string_view drive);

} // namespace qm7
