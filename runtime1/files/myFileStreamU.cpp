/*
 * Writes texts into binary streams with a count in front of them, reads them back, and turns zip
 * entries into text. Each writer puts the count and the characters into one byte string and writes
 * it in one call. Each reader reads the count first, checks it, and then reads exactly that many
 * characters. The count is 32 bits wide for counted and UTF-16 texts, 16 bits for 8-bit texts and
 * one byte for short strings, so a stream must be read back with the routine paired with the one
 * that wrote it. The zip routines open the archive by its UTF-8 path and decode entries through
 * RepairedText.
 */
#include "runtime1/files/myFileStreamU.h"

#include <unistd.h>

#include <algorithm>
#include <limits>

#include "platform/coding.h"
#include "platform/stringlist.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/core/GeneralRuntime1Const.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/files/zip_utils.h"

namespace qm7 {

const char16_t nowt[2] = {0, 0};
// Holds the raw count even when it then fails the range check, so after a throw it may be negative
// or above the limit.
int32_t temp_pointer_chars_allocated = 0;

namespace {

using platform::TStream;

constexpr int32_t kDefaultMaxSize = 50000;
constexpr size_t kShortStringMax = 255;
constexpr size_t kAnsiPcharMax = 0xFFFF;

// n counts from 1 while zip.Read takes a 0-based index, so n = 1 reads index 0; any n outside
// 1..Count throws.
std::u16string EntryText(std::u16string_view zipfile, int32_t n) {
    const platform::TZipFile zip(platform::Utf16ToUtf8(zipfile));
    if (n < 1 || n > zip.Count())
        throw platform::EZipError("zip archive " + platform::Utf16ToUtf8(zipfile) +
                                  ": there is no entry " + std::to_string(n));
    return RepairedText(zip.Read(n - 1));
}

} // namespace

bool TMyFileStream::WriteAShortString(std::string_view s) {
    return WriteShortString(*this, s);
}

bool WriteKnownLengthPointer(TStream& Stream, const void* p, bool in_unicode, int32_t n) {
    std::string bytes;
    // Only a 4-byte zero count is written and p is not read, so a null p with n = 0 succeeds.
    if (n < 1) {
        platform::PutU32(bytes, 0);
        return platform::TryWriteBytes(Stream, bytes);
    }
    if (p == nullptr)
        return false;
    if (in_unicode)
        platform::PutCountedUtf16(bytes, {static_cast<const char16_t*>(p), size_t(n)});
    else
        platform::PutCounted8(bytes, {static_cast<const char*>(p), size_t(n)});
    return platform::TryWriteBytes(Stream, bytes);
}

bool WriteUnknownLengthPointer(TStream& Stream, const void* p, bool in_unicode) {
    const size_t n = in_unicode ? platform::ZeroTerminatedLength(static_cast<const char16_t*>(p))
                                : platform::ZeroTerminatedLength(static_cast<const char*>(p));
    // Refused before the cast to int32_t, which would otherwise wrap to a negative count.
    if (n > size_t(std::numeric_limits<int32_t>::max()))
        return false;
    return WriteKnownLengthPointer(Stream, p, in_unicode, int32_t(n));
}

TCountedText ReadUnknownLengthPointerMaxSize(TStream& Stream, bool in_unicode, int32_t MaxSize) {
    static constexpr const char* kRoutine = "ReadUnknownLengthPointer";
    // A count with its top bit set becomes negative through the cast and fails the check below.
    const auto n = int32_t(platform::ReadCount(Stream, 4, kRoutine));
    temp_pointer_chars_allocated = n;
    if (n < 0 || n > MaxSize)
        platform::ThrowReadError(kRoutine);
    TCountedText text;
    text.in_unicode = in_unicode;
    if (in_unicode)
        text.wide = platform::ReadExactUtf16(Stream, n, kRoutine);
    else
        text.ansi = platform::ReadExactBytes(Stream, n, kRoutine);
    return text;
}

TCountedText ReadUnknownLengthPointer(TStream& Stream, bool in_unicode) {
    return ReadUnknownLengthPointerMaxSize(Stream, in_unicode, kDefaultMaxSize);
}

void WriteWidePchar(TStream& Stream, const char16_t* p) {
    // The cap keeps 2n plus the 4-byte count inside the int32_t range: (2147483647 / 2) - 4 =
    // 1073741819 code units; anything longer is cut without notice.
    const size_t n = std::min(platform::ZeroTerminatedLength(p),
                              size_t(std::numeric_limits<int32_t>::max() / 2 - 4));
    std::string bytes;
    platform::PutCountedUtf16(bytes, {p, n});
    Stream.WriteBuffer(bytes);
}

std::u16string ReadWidePchar(TStream& Stream) {
    // Accepts any count up to the int32_t maximum.
    return platform::ReadCountedUtf16(Stream, std::numeric_limits<int32_t>::max(), "ReadWidePchar");
}

int32_t WriteAnsiPchar(TStream& Stream, const char* p) {
    // Capped so the count fits 16 bits: a 70000-byte text writes the count 65535 and its first
    // 65535 bytes.
    const size_t n = std::min(platform::ZeroTerminatedLength(p), kAnsiPcharMax);
    std::string count;
    // The count is written even for an empty text, so the reader always finds it.
    platform::PutU16(count, uint16_t(n));
    Stream.WriteBuffer(count);
    if (n == 0)
        return 0;
    // A negative result from Write is reported as 0.
    return int32_t(std::max<int64_t>(Stream.Write(p, int64_t(n)), 0));
}

std::string ReadAnsiPchar(TStream& Stream) {
    static constexpr const char* kRoutine = "ReadAnsiPchar";
    return platform::ReadExactBytes(Stream, platform::ReadCount(Stream, 2, kRoutine), kRoutine);
}

bool WriteShortString(TStream& Stream, std::string_view s) {
    // Cut so the length fits in one byte: a 300-byte string is written as length byte 255 and its
    // first 255 bytes.
    s = s.substr(0, kShortStringMax);
    std::string bytes(1, char(s.size()));
    bytes += s;
    Stream.WriteBuffer(bytes);
    return true;
}

std::string ReadShortString(TStream& Stream) {
    static constexpr const char* kRoutine = "ReadShortString";
    return platform::ReadExactBytes(Stream, platform::ReadCount(Stream, 1, kRoutine), kRoutine);
}

std::u16string ContentsOfFileWithinZipFile(std::u16string_view zipfile, int32_t n) {
    return EntryText(zipfile, n);
}

std::u16string ContentsOfFileWithinZipFile(std::u16string_view name) {
    // The combined name is split into the archive path and the entry name; if either part is
    // empty, an error is thrown.
    const std::u16string zipfile = ZipFileFullFileName(name);
    const std::u16string wanted = ZipFileWantedFileNameWithin(name);
    if (zipfile.empty() || wanted.empty())
        throw platform::EZipError(platform::Utf16ToUtf8(name) +
                                  " does not name an entry of a zip archive");
    const platform::TZipFile zip(platform::Utf16ToUtf8(zipfile));
    // A negative index means the archive has no entry with that name.
    const int64_t index = zip.IndexOf(platform::Utf16ToUtf8(wanted));
    if (index < 0)
        throw platform::EZipError("zip archive " + platform::Utf16ToUtf8(zipfile) +
                                  " holds no entry " + platform::Utf16ToUtf8(wanted));
    return RepairedText(zip.Read(index));
}

std::u16string OpenedAZipFileToTempDir(std::u16string_view zipfile, int32_t n) {
    std::u16string folder = GeneralRuntime1Const::my_temp_path;
    if (folder.empty())
        return {};
    // Adds a trailing slash so that the file name can be appended.
    if (folder.back() != u'/')
        folder += u'/';
    const std::u16string result = folder + u"tempzip.txt";
    const std::string path = platform::Utf16ToUtf8(result);
    // Whatever happens below, an earlier entry must not pass for this one.
    ::unlink(path.c_str());
    const platform::TZipFile zip(platform::Utf16ToUtf8(zipfile));
    // Out of range returns the path even though no file has been written there.
    if (n < 1 || n > zip.Count())
        return result;
    platform::TStringList lines;
    // Passing the text through the string list makes the line endings those given by its Text().
    lines.SetText(RepairedText(zip.Read(n - 1)));
    platform::TAtomicFileStream file(path);
    file.WriteBuffer(platform::EncodeText(lines.Text(), platform::teUtf16LE));
    // Commit completes the atomic save; the stream alone does not finish it.
    file.Commit();
    return result;
}

} // namespace qm7
