/*
 * Finds corpus files and sub-folders for TPeruseDir, keeps them in TMySearchRecList and
 * TFolderful, and writes and reads those lists as streams. HandleAllFilesIn reads a folder once
 * through SortedNames. It first adds the entries of matching archives through AddZipsOf and
 * AddAZip, then walks the names once per file mask, so archive entries come before plain files.
 * ProcessAllSubDirectories only reports folders through OnFoundDir, and the owner lists each one
 * in turn; every step yields through MyYieldProcess and checks fProcessing_files. Records are
 * stored as a count, then fixed 20-byte heads with counted names, and reading checks the count
 * before building anything.
 */
#include "runtime1/files/PeruseDir.h"

#include <algorithm>
#include <limits>

#include "platform/datetime.h"
#include "platform/folder.h"
#include "platform/format.h"
#include "platform/oserror.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/search/WideMasks.h"

namespace qm7 {

namespace {

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// Bytes a stored record takes at least: its fixed head and a name count.
constexpr int64_t kMinStoredRecordBytes = int64_t(sizeof(TMySearchRecStoredHead)) + 4;

// Clamps a size to the largest int32_t, since records keep 32-bit sizes: a 3 GiB file is listed as
// 2147483647 bytes.
int32_t SaturatedSize(uint64_t size) {
    return int32_t(std::min<uint64_t>(size, uint64_t(std::numeric_limits<int32_t>::max())));
}

// Adds one '/' unless the text already ends in one; an empty folder becomes "/".
std::u16string WithDelimiter(std::u16string_view folder) {
    std::u16string s(folder);
    if (s.empty() || s.back() != u'/')
        s += u'/';
    return s;
}

// Takes the last '.' or '/': when it is a slash, or neither occurs, there is no extension. "a.b/c"
// gives empty and "x.txt" gives ".txt"; the dot is kept so masks such as "*.bak" match.
std::u16string_view ExtensionOf(std::u16string_view name) {
    const size_t dot = name.find_last_of(u"./");
    if (dot == std::u16string_view::npos || name[dot] != u'.')
        return {};
    return name.substr(dot);
}

// Everything after the last '/', or the whole path when it has none.
std::u16string_view NamePart(std::u16string_view path) {
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// Names in log lines are shown as a person reads them.
void Log(std::u16string_view format, std::initializer_list<platform::TFormatArg> args) {
    // Nothing is formatted unless a log is being kept.
    if (keeping_log)
        AddToLogFile(platform::ShownFileName(platform::Format(format, args)));
}

// Case-insensitive order of texts, by their code units folded one by one.
int CompareTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // Equal code units are passed without folding; ASCII letters fold directly, others through
    // platform::LowerChar. When one text is a folded prefix of the other, the shorter orders
    // first: "abc" against "ABCD" gives -1.
    const size_t n = std::min(a.size(), b.size());
    const auto lower = [](char16_t c) -> char32_t {
        if (c < 0x80)
            return c >= u'A' && c <= u'Z' ? char32_t(c + 0x20) : char32_t(c);
        return platform::LowerChar(c);
    };
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const char32_t x = lower(a[i]), y = lower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Three-way result from operator< alone: -1, 0 or 1.
template <class T> int Sign(T a, T b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

// Three-way comparison of two records by one sort key; sr_sort_none treats every pair as equal.
// Swapping the arguments for dates puts later times first.
int CompareRecs(const TMySearchRec& a, const TMySearchRec& b, TMySearchRecSort sort) {
    switch (sort) {
    case sr_sort_by_name:
        return CompareTextIgnoringCase(a.ShortName, b.ShortName);
    case sr_sort_by_date:
        return Sign(b.DateTime, a.DateTime); // newest first
    case sr_sort_by_size:
        return Sign(a.Size, b.Size);
    case sr_sort_by_attr:
        return Sign(a.Attr, b.Attr);
    case sr_sort_by_extension:
        return CompareTextIgnoringCase(ExtensionOf(a.ShortName), ExtensionOf(b.ShortName));
    case sr_sort_none:
        break;
    }
    return 0;
}

// Identity of a listed file for Find: size, date and name, the name compared case-sensitively;
// Attr and the archive entry number play no part.
bool SameFile(const TMySearchRec& a, const TMySearchRec& b) {
    return a.Size == b.Size && a.DateTime == b.DateTime && a.ShortName == b.ShortName;
}

// Writes the fields in the order and widths of TMySearchRecStoredHead (8 + 4 + 4 + 2 + 2 = 20
// bytes), with the reserved field as 0, then the name as a counted string.
void WriteRec(platform::TStream& s, const TMySearchRec& r) {
    platform::WriteF64(s, r.DateTime);
    platform::WriteI32(s, r.Size);
    platform::WriteI32(s, r.Attr);
    platform::WriteI16(s, r.Number_Within_Zip);
    platform::WriteI16(s, 0);
    if (!WriteAString(s, r.ShortName))
        throw platform::EWriteError("cannot write the file name " +
                                    Utf16ToUtf8(platform::ShownFileName(r.ShortName)));
}

// Mirror of WriteRec; the reserved field is read to keep the position right and then dropped.
TMySearchRec ReadRec(platform::TStream& s) {
    TMySearchRec r;
    r.DateTime = platform::ReadF64(s);
    r.Size = platform::ReadI32(s);
    r.Attr = platform::ReadI32(s);
    r.Number_Within_Zip = platform::ReadI16(s);
    platform::ReadI16(s); // reserved
    r.ShortName = ReadAString(s);
    return r;
}

// A file list's records: the count, checked against what the stream can hold
// before anything is made for it, then the records.
std::vector<TMySearchRec> ReadRecs(platform::TStream& Stream) {
    // Each record needs at least kMinStoredRecordBytes (24), so with 100 bytes left a count above
    // 4 is refused before reserve; a negative count is refused too. A damaged count thus ends in a
    // read error rather than a huge allocation.
    const int32_t count = platform::ReadI32(Stream);
    const int64_t left = Stream.Size() - Stream.Position();
    if (count < 0 || int64_t(count) > left / kMinStoredRecordBytes)
        platform::ThrowReadError("TMySearchRecList.ReadFromStream");
    std::vector<TMySearchRec> recs;
    recs.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        recs.push_back(ReadRec(Stream));
    return recs;
}

} // namespace

// Converts to local time, packs it into the DOS form, whose seconds go in steps of two, and
// unpacks it, so 10:00:03 comes back as 10:00:02. When the local conversion or the packing fails,
// the result stays kUnixEpochDateTime.
TDateTime FileTimeToListDateTime(int64_t seconds_since_1970) {
    double local = 0;
    uint32_t packed = 0;
    TDateTime result = platform::kUnixEpochDateTime;
    if (platform::LocalDateTimeOfFileTime(seconds_since_1970, local) &&
        platform::TryDateTimeToDosDateTime(local, packed))
        platform::TryDosDateTimeToDateTime(packed, result);
    return result;
}

// ---- TMySearchRecList ----

TMySearchRecList::TMySearchRecList() {
    // The list is told to own TMySearchRecHolder objects, so the holders given by AddRec belong to
    // it.
    OwnObjects<TMySearchRecHolder>();
}

void TMySearchRecList::Clear() {
    platform::TList::Clear();
    // An empty list has no known order.
    fSort = sr_sort_none;
}

int TMySearchRecList::AddRec(const TMySearchRec& SR) {
    // The holder leaves the unique_ptr only after Add has returned, so it is freed if Add throws.
    auto holder = std::make_unique<TMySearchRecHolder>(SR);
    const int index = Add(holder.get());
    holder.release();
    return index;
}

TMySearchRecHolder* TMySearchRecList::Holder(int i) const {
    // Out of range gives nullptr; the callers below test for it before using the holder.
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<TMySearchRecHolder*>(Items(i));
}

TMySearchRec TMySearchRecList::GetAMySearchRec(int i) const {
    const TMySearchRecHolder* holder = Holder(i);
    return holder != nullptr ? holder->data : TMySearchRec{};
}

void TMySearchRecList::SetSort(TMySearchRecSort Sort) {
    // Asking for the current order does nothing; asking for sr_sort_none only records it and
    // leaves the items where they are.
    if (Sort == fSort)
        return;
    fSort = Sort;
    if (Sort == sr_sort_none)
        return;
    // The comparator sees the stored item pointers, which are the TMySearchRecHolder objects put
    // in by AddRec.
    platform::TList::Sort([Sort](const void* a, const void* b) {
        return CompareRecs(static_cast<const TMySearchRecHolder*>(a)->data,
                           static_cast<const TMySearchRecHolder*>(b)->data, Sort);
    });
}

int TMySearchRecList::IndexFromFront(const TMySearchRec& SR) const {
    for (int i = 0; i < Count(); ++i)
        if (SameFile(Holder(i)->data, SR))
            return i;
    return -1;
}

int TMySearchRecList::Find(const TMySearchRec& SR) const {
    // An unsorted list can only be scanned.
    if (fSort == sr_sort_none)
        return IndexFromFront(SR);
    // An empty list gives hi = -1, so the loop is skipped and -1 returned.
    int lo = 0, hi = Count() - 1;
    while (lo <= hi) {
        MyYieldProcess();
        // Written this way so lo + hi cannot overflow.
        const int mid = lo + (hi - lo) / 2;
        const TMySearchRec& item = Holder(mid)->data;
        const int c = CompareRecs(item, SR, fSort);
        if (c == 0)
            return SameFile(item, SR) ? mid : IndexFromFront(SR);
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

bool TMySearchRecList::SaveToStream(platform::TStream& Stream) const {
    // The count comes first, as ReadRecs expects; WriteRec throws on a name it cannot write, so
    // true is the only value returned.
    platform::WriteI32(Stream, Count());
    for (int i = 0; i < Count(); ++i)
        WriteRec(Stream, Holder(i)->data);
    return true;
}

bool TMySearchRecList::ReadFromStream(platform::TStream& Stream) {
    // Nothing is added unless every record could be read.
    for (const TMySearchRec& rec : ReadRecs(Stream))
        AddRec(rec);
    return true;
}

// ---- TFolderful ----

TFolderful::TFolderful(std::u16string_view ADirname)
    : fThisList(std::make_unique<TMySearchRecList>()), fDirname(WithDelimiter(ADirname)) {}

void TFolderful::Clear() {
    // Drops the list itself, not only its items: counts become 0, accessors give empty values, and
    // FillList still walks but records nothing. ReadFromStream makes a new list.
    fThisList.reset();
}

bool TFolderful::FillList(TPeruseDir& PeruseDir) {
    return PeruseDir.HandleAllFilesIn(fDirname, fThisList.get());
}

int TFolderful::fGetTotalFiles() const {
    // Zero while the processing flag is cleared, whatever the list holds.
    return fProcessing_files && fThisList ? fThisList->Count() : 0;
}

void TFolderful::fSetSort(TMySearchRecSort Sort) {
    // The order is remembered even without a list.
    fSort = Sort;
    if (fThisList)
        fThisList->SetSort(Sort);
}

bool TFolderful::SaveToStream(platform::TStream& Stream) const {
    platform::WriteU8(Stream, uint8_t(fSort));
    platform::WriteI32(Stream, fstarts);
    platform::WriteI32(Stream, fends);
    platform::WriteI32(Stream, fdirnum);
    if (!WriteAString(Stream, fDirname))
        throw platform::EWriteError("cannot write the folder name " +
                                    Utf16ToUtf8(platform::ShownFileName(fDirname)));
    if (fThisList)
        return fThisList->SaveToStream(Stream);
    // Without a list a zero count is written, so reading it back gives an empty list.
    platform::WriteI32(Stream, 0);
    return true;
}

bool TFolderful::ReadFromStream(platform::TStream& Stream) {
    // Everything is read before anything changes, so that a failed read
    // leaves the folder as it was.
    const uint8_t sort = platform::ReadU8(Stream);
    // sr_sort_by_extension is the highest order, so a larger byte marks a damaged stream.
    if (sort > sr_sort_by_extension)
        platform::ThrowReadError("TFolderful.ReadFromStream");
    const int32_t starts = platform::ReadI32(Stream);
    const int32_t ends = platform::ReadI32(Stream);
    const int32_t dirnum = platform::ReadI32(Stream);
    std::u16string dirname = ReadAString(Stream);
    const std::vector<TMySearchRec> recs = ReadRecs(Stream);
    fSort = TMySearchRecSort(sort);
    fstarts = starts;
    fends = ends;
    fdirnum = dirnum;
    fDirname = std::move(dirname);
    if (!fThisList)
        fThisList = std::make_unique<TMySearchRecList>();
    // Clear makes the list's own order sr_sort_none while fSort keeps the stored order; the
    // records come back in their stored sequence.
    fThisList->Clear();
    for (const TMySearchRec& rec : recs)
        fThisList->AddRec(rec);
    return true;
}

bool TFolderful::fGetIsZipfile(int i) const {
    // Archive entries carry 1-based numbers from AddAZip, so any number above 0 marks one.
    return fThisList && fThisList->GetAMySearchRec(i).Number_Within_Zip > 0;
}

std::u16string TFolderful::fGetAShortName(int i) const {
    return fThisList ? fThisList->GetAMySearchRec(i).ShortName : std::u16string();
}

std::u16string TFolderful::fGetAFullname(int i) const {
    if (!fThisList || fThisList->Holder(i) == nullptr)
        return {};
    const TMySearchRec& r = fThisList->Holder(i)->data;
    // An archive entry's short name already holds the archive path, as AddAZip builds it.
    return r.Number_Within_Zip > 0 ? r.ShortName : fDirname + r.ShortName;
}

TMySearchRec TFolderful::fGetASearchRec(int i) const {
    return fThisList ? fThisList->GetAMySearchRec(i) : TMySearchRec{};
}

TMySimpleSearchRec TFolderful::fGetASimpleSearchRec(int i) const {
    // Only the date, size and name pass to the simple record.
    const TMySearchRec r = fGetASearchRec(i);
    TMySimpleSearchRec simple;
    simple.DateTime = r.DateTime;
    simple.Size = r.Size;
    simple.ShortName = r.ShortName;
    return simple;
}

int64_t TFolderful::GetAFileSize(int i) const {
    if (!fThisList || fThisList->Holder(i) == nullptr)
        return -1;
    // Sizes were capped at the int32_t maximum when listed.
    return fThisList->Holder(i)->data.Size;
}

void TFolderful::fSetAFullName(int i, std::u16string_view NewName) {
    if (!fThisList || fThisList->Holder(i) == nullptr)
        return;
    const std::u16string old = fGetAFullname(i);
    // A non-zero result from the rename is a failure, and the record is then left unchanged.
    if (platform::RenameWithoutReplacing(platform::FileNameToBytes(old),
                                         platform::FileNameToBytes(NewName)) != 0)
        throw ERenameError(
            Utf16ToUtf8(platform::Format(u"cannot rename %s", {platform::ShownFileName(old)})));
    // Only the last part of NewName is kept as the short name.
    fThisList->Holder(i)->data.ShortName = std::u16string(NamePart(NewName));
}

// ---- TPeruseDir ----

// One name of a folder: as the system gives it, and in UTF-16 (bytes that
// are not UTF-8 carried, see platform::FileNameToUtf16).
struct TPeruseDir::TFolderName {
    // The name's bytes as read, used whenever the system is asked about the file.
    std::string raw;
    // The decoded name, used for masks, sorting and records.
    std::u16string name;
    // From the folder entry; false lets folder-only listings skip an entry without examining it.
    bool maybe_folder = true;
};

namespace {

// The names of a folder, ordered without regard to case (names differing
// only in case by their bytes); false when the folder cannot be read.
template <class TName>
bool SortedNames(platform::TOpenFolder& folder, std::vector<TName>& out,
                 bool folders_only = false) {
    std::vector<platform::TOpenFolder::TEntry> entries;
    // A failure to list the folder returns false before out is touched.
    if (!folder.Entries(entries))
        return false;
    out.clear();
    out.reserve(entries.size());
    for (platform::TOpenFolder::TEntry& e : entries) {
        if (folders_only && !e.maybe_folder)
            continue;
        // Decoded before e.name is moved into raw on the next line.
        std::u16string name = platform::FileNameToUtf16(e.name);
        out.push_back({std::move(e.name), std::move(name), e.maybe_folder});
    }
    // Names that fold alike are ordered by their bytes, so "README" comes before "Readme" and the
    // order never depends on the system.
    std::sort(out.begin(), out.end(), [](const TName& a, const TName& b) {
        const int c = CompareTextIgnoringCase(a.name, b.name);
        return c != 0 ? c < 0 : a.raw < b.raw;
    });
    return true;
}

} // namespace

// fZipExtension starts as ".zip"; each mask text is turned into a list by BuildAMask before the
// excluded-folder masks are adjusted.
TPeruseDir::TPeruseDir(std::u16string_view filemask, std::u16string_view dirmask,
                       std::u16string_view zipmask, std::u16string_view excluded_dirs_mask,
                       std::u16string_view excluded_exts, bool ACheckingMACOS_files, bool zips_too,
                       bool aTreatZipsLikeAnyOtherFile, bool AAcceptSystemFiles,
                       bool AAcceptHiddenFiles)
    : fFilemaskStr(filemask), fZipExtension(u".zip"), fCheckingMACOS_files(ACheckingMACOS_files),
      fTreatZipsLikeAnyOtherFile(aTreatZipsLikeAnyOtherFile),
      fAcceptSystemFiles(AAcceptSystemFiles), fAcceptHiddenFiles(AAcceptHiddenFiles),
      fExamineZips(zips_too) {
    BuildAMask(fFilemasks, filemask);
    BuildAMask(fDirmasks, dirmask);
    BuildAMask(fZipMasks, zipmask);
    BuildAMask(fDirExcludeMasks, excluded_dirs_mask);
    BuildAMask(fExtExcludeMasks, excluded_exts);
    // A bare folder name leaves out that folder at any depth: the masks are
    // matched against whole paths.
    for (std::u16string& mask : fDirExcludeMasks)
        if (!mask.empty() && !mask.starts_with(u"*/") && !mask.starts_with(u"*\\"))
            mask.insert(0, u"*/");
}

bool TPeruseDir::IsExcludedFolder(std::u16string_view Path) const {
    // With no excluded masks no folder is excluded; a negative WhereInAMask result means no mask
    // matched.
    return !fDirExcludeMasks.empty() && WhereInAMask(Path, fDirExcludeMasks) >= 0;
}

bool TPeruseDir::HasExcludedExtension(std::u16string_view FileName) const {
    // Only the extension, dot included, is matched: "notes.bak" is tested as ".bak" against
    // "*.bak".
    return !fExtExcludeMasks.empty() && WhereInAMask(ExtensionOf(FileName), fExtExcludeMasks) >= 0;
}

bool TPeruseDir::IsDot_UnderscoreFile(std::u16string_view FileName) const {
    return FileName.starts_with(u"._");
}

bool TPeruseDir::fIsAZipfile(std::u16string_view FileName) const {
    // Case-insensitive suffix test; names shorter than five units never count, so the bare name
    // ".zip" is not an archive while "a.zip" is.
    const size_t n = fZipExtension.size();
    return FileName.size() >= 5 && FileName.size() >= n &&
           platform::LowerCase(FileName.substr(FileName.size() - n)) ==
               platform::LowerCase(fZipExtension);
}

void TPeruseDir::ZipSkipped() {
    // fLastZipProblem must be set before this is called, as AddAZip does.
    if (keeping_log)
        AddToLogFile(fLastZipProblem);
    if (OnZipProblem)
        OnZipProblem(this);
}

bool TPeruseDir::Ignored(const std::u16string& name, int32_t attr) {
    // System and hidden attributes count only when not accepted; a name starting with "._" counts
    // only while checking such files.
    const bool ignored = (!fAcceptSystemFiles && (attr & platform::faSysFile) != 0) ||
                         (!fAcceptHiddenFiles && (attr & platform::faHidden) != 0) ||
                         (fCheckingMACOS_files && IsDot_UnderscoreFile(name));
    if (ignored)
        Log(u"ignoring %s (%d)", {name, int64_t(attr)});
    return ignored;
}

bool TPeruseDir::AddAZip(TMySearchRecList* ASearchRecList, std::u16string_view folder,
                         std::u16string_view zipname) {
    // folder is expected to end in '/', as HandleAllFilesIn passes it.
    const std::u16string path = std::u16string(folder) + std::u16string(zipname);
    std::unique_ptr<platform::TZipFile> zip;
    // An archive that cannot be opened is reported and gives false, and it is not counted as
    // examined.
    try {
        zip = std::make_unique<platform::TZipFile>(platform::FileNameToBytes(path));
    } catch (const std::exception& e) {
        fLastZipProblem = Utf8ToUtf16(e.what());
        ZipSkipped();
        return false;
    }
    if (OnZipStartReading)
        OnZipStartReading(std::u16string(zipname));
    ++fzips_examined;
    const int64_t entries = zip->Count();
    // Record numbers are int16_t, so at most kMaxNumberWithinZip entries are read: of 40000,
    // entries 0 to 32766 get numbers 1 to 32767.
    const auto count = int32_t(std::min<int64_t>(entries, kMaxNumberWithinZip));
    if (entries > kMaxNumberWithinZip)
        Log(u"%s holds %d entries: only the first %d are read",
            {path, entries, int64_t(kMaxNumberWithinZip)});
    // Clearing the processing flag stops mid-archive; the result is still true.
    for (int32_t i = 0; i < count && fProcessing_files; ++i) {
        MyYieldProcess();
        if (OnZipReading)
            OnZipReading(i, count);
        platform::TZipEntry entry;
        try {
            entry = zip->Entry(i);
        } catch (const std::exception& e) {
            fLastZipProblem = Utf8ToUtf16(e.what());
            ZipSkipped();
            continue;
        }
        if (entry.IsFolder())
            continue;
        const std::u16string name = Utf8ToUtf16(entry.name);
        // Entries must match a zip mask and must not carry an excluded extension; attributes and
        // hidden names are not checked here.
        if (name.empty() || WhereInAMask(name, fZipMasks) < 0 || HasExcludedExtension(name))
            continue;
        // Counted before OnCheckFileAcceptable, so entries it rejects are counted too.
        ++ftotal_files_in_zips;
        TMySearchRec rec;
        // Folder "/d/", archive "a.zip" and entry "t/x.txt" give "/d/a.zip/t/x.txt".
        rec.ShortName = path + u'/' + name;
        rec.DateTime = FileTimeToListDateTime(entry.mtime);
        rec.Size = SaturatedSize(entry.size);
        rec.Attr = int32_t(entry.external_attributes);
        // 1-based so that 0 keeps meaning a plain file.
        rec.Number_Within_Zip = int16_t(i + 1);
        // The callback may change the record before it is added; without a list nothing is added.
        if ((!OnCheckFileAcceptable || OnCheckFileAcceptable(rec, true)) &&
            ASearchRecList != nullptr)
            ASearchRecList->AddRec(rec);
    }
    if (OnDoneZipReading)
        OnDoneZipReading(fzips_examined);
    return true;
}

void TPeruseDir::AddZipsOf(std::u16string_view folder, platform::TOpenFolder& open,
                           const std::vector<TFolderName>& names, TMySearchRecList* list) {
    // The name part of the file mask with the archive extension: the mask
    // for all texts of one extension looks for all archives.
    const size_t dot = fFilemaskStr.find(u'.');
    // "data*.txt" gives "data*.zip", and a mask with no dot gives "*.zip". Only the text before
    // the first dot is used, even when there are several masks.
    const std::u16string pattern =
        (dot == std::u16string::npos ? std::u16string(u"*") : fFilemaskStr.substr(0, dot)) +
        fZipExtension;
    for (const TFolderName& n : names) {
        if (!fProcessing_files)
            break;
        if (!MatchesMask(n.name, pattern))
            continue;
        platform::TPathInfo info;
        // Folders with matching names, and names that cannot be examined, are passed over.
        if (!open.Examine(n.raw, info) || info.is_folder)
            continue;
        AddAZip(list, folder, n.name);
        MyYieldProcess();
    }
}

bool TPeruseDir::HandleAllFilesIn(std::u16string_view dir, TMySearchRecList* ASearchRecList) {
    // A stopped walk lists nothing.
    if (!fProcessing_files)
        return false;
    bool result = false;
    try {
        const std::u16string folder = WithDelimiter(dir);
        Log(u"searching %s for %s", {folder, fFilemaskStr});
        platform::TOpenFolder open(platform::FileNameToBytes(folder));
        std::vector<TFolderName> names;
        // An unreadable folder gives false without a log line.
        if (!SortedNames(open, names))
            return false;
        // Archive entries come first and do not make the result true.
        if (fExamineZips)
            AddZipsOf(folder, open, names, ASearchRecList);
        // taken[k] marks names already listed by an earlier mask, so a file matching both "*.txt"
        // and "a*" is listed once.
        std::vector<bool> taken(names.size());
        for (const std::u16string& mask : fFilemasks) {
            if (mask.empty())
                continue;
            bool first = true;
            for (size_t k = 0; k < names.size(); ++k) {
                const TFolderName& n = names[k];
                if (!MatchesMask(n.name, mask))
                    continue;
                if (!fProcessing_files) {
                    // The message is logged only when the stop is seen at a mask's first matching
                    // name; the next mask runs into the same check.
                    if (first)
                        Log(u"processing stopped", {});
                    break;
                }
                first = false;
                if (taken[k])
                    continue;
                platform::TPathInfo info;
                // Only regular files are texts: a pipe or a device could
                // block a reader for ever.
                if (!open.Examine(n.raw, info) || !info.is_regular)
                    continue;
                // Attributes come from the examined information, not from the folder entry.
                const int32_t attr = platform::AttributesOf(n.raw, info);
                if (Ignored(n.name, attr))
                    continue;
                Log(u"\tfound %s", {n.name});
                // A name with an excluded extension is dropped after being logged as found, and so
                // is an archive unless archives are treated as files.
                if (HasExcludedExtension(n.name) ||
                    (!fTreatZipsLikeAnyOtherFile && fIsAZipfile(n.name)))
                    continue;
                TMySearchRec rec;
                rec.Size = SaturatedSize(uint64_t(info.size));
                rec.Attr = attr;
                rec.ShortName = n.name;
                rec.DateTime = FileTimeToListDateTime(info.mtime);
                // The callback may change rec, passed by reference, before it is added.
                if (OnCheckFileAcceptable && !OnCheckFileAcceptable(rec, false)) {
                    Log(u"ignoring %s (%d)", {n.name, int64_t(attr)});
                    continue;
                }
                result = true;
                // Marked only when accepted, so a name rejected under one mask is tried again by a
                // later one.
                taken[k] = true;
                if (ASearchRecList != nullptr)
                    ASearchRecList->AddRec(rec);
                MyYieldProcess();
            }
        }
        return result;
    } catch (const std::exception& e) {
        // The result says only whether files were found; the cause goes to
        // the log.
        Log(u"cannot list %s: %s", {WithDelimiter(dir), Utf8ToUtf16(platform::WhatWithCauses(e))});
        // Records added before the failure stay in the list.
        return false;
    }
}

void TPeruseDir::ProcessAllSubDirectories(std::u16string_view s) {
    // Device and inode pairs of the folders walked, shared by all dir masks, so a folder walked
    // for one mask is not walked again for a later one.
    std::set<std::pair<uint64_t, uint64_t>> visited;
    const std::u16string folder = WithDelimiter(s);
    platform::TPathInfo info;
    // The start folder is marked first, so a link back to it is not followed.
    if (platform::ExaminePath(platform::FileNameToBytes(folder), info))
        visited.insert({info.device, info.inode});
    // Each non-empty dir mask walks the tree from the start folder on its own.
    for (size_t k = 0; k < fDirmasks.size() && fProcessing_files; ++k)
        if (!fDirmasks[k].empty())
            fCountAnySubDirectories(folder, int(k), visited);
}

void TPeruseDir::fCountAnySubDirectories(const std::u16string& folder, int k,
                                         std::set<std::pair<uint64_t, uint64_t>>& visited) {
    MyYieldProcess();
    platform::TOpenFolder open(platform::FileNameToBytes(folder));
    std::vector<TFolderName> names;
    // Only possible folders are listed; an unreadable folder ends this branch quietly.
    if (!SortedNames(open, names, true))
        return;
    const std::u16string& mask = fDirmasks[size_t(k)];
    for (const TFolderName& n : names) {
        MyYieldProcess();
        if (!fProcessing_files)
            return;
        // Names starting with '.' are never walked, whatever the masks say.
        if (n.name.starts_with(u'.') || !MatchesMask(n.name, mask))
            continue;
        platform::TPathInfo info;
        if (!open.Examine(n.raw, info) || !info.is_folder)
            continue;
        // A folder reached again through a symbolic link is not walked twice.
        if (!visited.insert({info.device, info.inode}).second)
            continue;
        const std::u16string full = folder + n.name;
        // An excluded folder is already marked visited, and neither it nor anything below it is
        // reported.
        if (IsExcludedFolder(full))
            continue;
        ++fsubdir_counter;
        if (OnFoundDir)
            OnFoundDir(full);
        MyYieldProcess();
        // Recursing after the report gives depth-first order, a folder before its own sub-folders;
        // the path passed ends in '/'.
        if (fProcessing_files)
            fCountAnySubDirectories(full + u'/', k, visited);
    }
}

} // namespace qm7
