/*
 * Detects what a file or buffer holds (compound storage, early Word, zip, UTF-16 in either byte
 * order, UTF-8 or 8-bit text) and loads text by its byte-order mark, as strict UTF-8 or through
 * the system code page, then repairs 8-bit text whose code-page bytes form UTF-8. Text is written
 * back as UTF-16LE, inserted into files at a character position, and files are summed in pieces.
 * The second half maps file names to and from the $userdir and $user_drive marks, tests existence,
 * copies and moves files through a temporary file and a rename, sets file dates, deletes or moves
 * files in bulk after one confirmation dialog, lists and sorts files, and reports drives.
 * TPossiblyDodgyTextStringlist::LoadFromFile sets SignedUTF8 and the encoding before SetTextStr,
 * which reads both to choose the repair. SortListOfFiles stores its order in sort_ascending, which
 * its comparators read.
 */
#include "runtime1/files/file_utils.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/coding.h"
#include "platform/datetime.h"
#include "platform/dialog.h"
#include "platform/drives.h"
#include "platform/folder.h"
#include "platform/format.h"
#include "platform/oserror.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "runtime1/core/GeneralRuntime1Const.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/files/FileOfChar.h"
#include "runtime1/scanning/UTF8_UNit.h"
#include "runtime1/scanning/WinGenOk.h"
#include "runtime1/scanning/bare_assemb.h"
#include "runtime1/search/WideMasks.h"

namespace qm7 {

namespace {

namespace fs = std::filesystem;
using platform::TTextEncoding;

// The part of a buffer the UTF-16 test looks at.
constexpr int64_t kUTF16TestWindow = 64 * 1024;
// Whole files are summed in pieces of this size (a multiple of 4).
constexpr int64_t kChecksumPiece = 1 << 20;

// When bytes is shorter than prefix, substr yields all of bytes, which cannot equal the longer
// prefix, so the answer is false.
bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// The UTF-16 test over window bytes of a buffer of total bytes, in either
// byte order: the zero bytes sit where the high bytes of the units do.
bool LooksLikeUTF16Window(const uint8_t* p, int64_t window, int64_t total, bool big_endian) {
    // Text in UTF-16 has an even byte count, so an odd total is rejected before any byte is
    // examined.
    if (p == nullptr || total < 2 || total % 2 != 0)
        return false;
    // The window is clipped to the buffer and rounded down to whole units; for example, a window
    // of 65536 over a buffer of 10 bytes becomes 10.
    window = std::min(window, total) & ~int64_t(1);
    // This is the offset of the high byte inside each two-byte unit: 1 for little-endian order, 0
    // for big-endian order.
    const int64_t high_byte = big_endian ? 0 : 1;
    int64_t zeros = 0, high_zeros = 0;
    for (int64_t i = 0; i < window; ++i)
        if (p[i] == 0) {
            ++zeros;
            high_zeros += (i & 1) == high_byte;
        }
    // At least 90% of the zero bytes must sit in high-byte positions; for example, 89 of 100 gives
    // 890 < 900 and fails. A buffer with no zero bytes at all also fails.
    if (zeros == 0 || high_zeros * 10 < zeros * 9)
        return false;
    // Assembles unit k from its two bytes in the chosen order, so the same loop serves both byte
    // orders.
    const auto unit = [p, high_byte](int64_t k) {
        return char16_t(p[2 * k + high_byte] << 8 | p[2 * k + 1 - high_byte]);
    };
    const int64_t units = window / 2;
    for (int64_t k = 0; k < units; ++k) {
        const char16_t u = unit(k);
        // U+FFFE is what a byte-order mark becomes when it is read in the wrong order, and U+FFFF
        // is a noncharacter; either one rules out this byte order.
        if (u == 0xFFFE || u == 0xFFFF)
            return false;
        if (u >= 0xDC00 && u <= 0xDFFF)
            return false; // a low surrogate without its high one
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate in the last unit is accepted only when the window stops short of
            // the buffer's end, because its low half may lie beyond the window.
            if (k + 1 == units) // the pair may go on past the window
                return window < total;
            const char16_t next = unit(k + 1);
            if (next < 0xDC00 || next > 0xDFFF)
                return false;
            // Steps over the low surrogate that was just checked.
            ++k;
        }
    }
    return true;
}

// Decoding by a byte-order mark; false when the bytes carry none.
bool DecodedByMark(std::string_view bytes, std::u16string& text, TTextEncoding& found) {
    // Each mark is dropped before decoding, so the returned text never starts with it.
    if (StartsWith(bytes, kUtf16LEMark)) {
        found = platform::teUtf16LE;
        text = platform::DecodeUtf16(bytes.substr(2), false);
    } else if (StartsWith(bytes, kUtf16BEMark)) {
        found = platform::teUtf16BE;
        text = platform::DecodeUtf16(bytes.substr(2), true);
    } else if (StartsWith(bytes, kUtf8Signature)) {
        found = platform::teUtf8Bom;
        text = platform::Utf8ToUtf16(bytes.substr(3));
    } else {
        return false;
    }
    return true;
}

// Decodes bytes that are strictly valid UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF); false at the first byte that breaks
// the rules. Runs of ASCII are widened sixteen bytes at a time.
bool DecodeStrictUtf8(std::string_view bytes, std::u16string& out) {
    // Sized to the byte count as an upper bound: a sequence of n bytes yields at most n units
    // (four bytes give two units), so the writes never overflow.
    out.resize(bytes.size());
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* const end = p + bytes.size();
    char16_t* d = out.data();
    const auto trail = [](uint8_t b) { return (b & 0xC0) == 0x80; };
    while (p < end) {
        // The output never runs ahead of the input, so the units fit.
        platform::WidenAsciiRun(p, end, d);
        if (p >= end)
            break;
        const uint8_t b = *p;
        const ptrdiff_t left = end - p;
        if (b < 0x80) {
            *d++ = b;
            ++p;
        } else if (b < 0xC2) {
            return false;
        } else if (b < 0xE0) {
            if (left < 2 || !trail(p[1]))
                return false;
            *d++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (b < 0xF0) {
            // After E0 the second byte must be A0 to BF, which rules out overlong forms. After ED
            // it must be 80 to 9F, which rules out surrogates; for example, ED A0 80 would be
            // U+D800 and is rejected.
            const uint8_t lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
            if (left < 3 || p[1] < lo || p[1] > hi || !trail(p[2]))
                return false;
            *d++ = char16_t(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (b < 0xF5) {
            // After F0 the second byte must be 90 or higher (no overlong form), and after F4 it
            // must be 8F or lower (nothing above U+10FFFF). Lead bytes F5 and above fall to the
            // final else branch.
            const uint8_t lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
            if (left < 4 || p[1] < lo || p[1] > hi || !trail(p[2]) || !trail(p[3]))
                return false;
            // Code points above U+FFFF become a surrogate pair. For example, F0 9F 98 80 gives cp
            // 0x1F600; 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
            const uint32_t cp = ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) |
                                ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
            *d++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            *d++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            p += 4;
        } else {
            return false;
        }
    }
    // Trims the output to the units actually written. On a false return, out is left partly
    // filled.
    out.resize(size_t(d - out.data()));
    return true;
}

bool SystemPageIsSingleByte() {
    return platform::IsSingleByteCodePage(platform::SystemCodePage());
}

// Loading as TPossiblyDodgyTextStringlist does: by the mark, else unsigned
// bytes that are strictly valid UTF-8 as UTF-8 (what the repair of 8-bit
// text would make of them, without a trip through the code page that some
// bytes would not survive), else through the system code page.
std::u16string DodgyLoadedText(std::string_view bytes, TTextEncoding& found) {
    std::u16string text;
    if (DecodedByMark(bytes, text, found))
        return text;
    // The strict UTF-8 reading is tried only when the system code page is single-byte. With a
    // multi-byte system page, unmarked bytes always go through that page.
    if (SystemPageIsSingleByte() && DecodeStrictUtf8(bytes, text)) {
        found = platform::teUtf8;
        return text;
    }
    found = platform::teAnsi;
    return platform::SystemAnsiToUnicode(bytes);
}

// The text read back as UTF-8 from its bytes in the system code page, when
// the code page holds every character and those bytes are strictly valid
// UTF-8 with at least one multi-byte sequence; otherwise the text itself.
std::u16string RereadAsUtf8(std::u16string text) {
    // Pure ASCII reads the same in both ways, so it is returned untouched without a conversion.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; }))
        return text;
    bool all_mapped = true;
    // all_mapped comes back false when some character has no byte in the system code page; the
    // text is then kept as it is.
    const std::string bytes = platform::UnicodeToAnsi(text, platform::SystemCodePage(), all_mapped);
    // At least one byte of 0x80 or above is needed; otherwise the UTF-8 reading would equal the
    // text. For example, with Windows-1252 as the system page, "Ã©" gives C3 A9, which rereads as
    // "é".
    const bool multi_byte =
        std::any_of(bytes.begin(), bytes.end(), [](char b) { return uint8_t(b) >= 0x80; });
    if (!all_mapped || !multi_byte || !platform::IsValidUtf8(bytes))
        return text;
    return platform::Utf8ToUtf16(bytes);
}

std::u16string Repaired(std::u16string text, bool signed_utf8, TTextEncoding encoding) {
    // The repair runs for files that carried a UTF-8 signature and for text read as ANSI under a
    // single-byte system page. Text from UTF-16 files, or from strict UTF-8 detection, passes
    // through unchanged.
    if (signed_utf8 || (encoding == platform::teAnsi && SystemPageIsSingleByte()))
        return RereadAsUtf8(std::move(text));
    return text;
}

std::string ReadWholeStream(platform::TStream& stream) {
    // Reads from the current position to the end. A position past the end gives a size of 0, not a
    // negative one.
    const int64_t size = std::max<int64_t>(0, stream.Size() - stream.Position());
    std::string bytes(size_t(size), '\0');
    int64_t got = 0;
    while (got < size) {
        const int64_t n = stream.Read(bytes.data() + got, size - got);
        // A read that returns nothing or fails ends the loop, and the string is then cut to the
        // bytes actually received.
        if (n <= 0)
            break;
        got += n;
    }
    bytes.resize(size_t(got));
    return bytes;
}

std::string ReadWholeFile(const fs::path& FileName) {
    platform::TFileStream file(FileName, platform::fmOpenRead);
    return ReadWholeStream(file);
}

bool FileExists(const fs::path& FileName) {
    // The error_code overload keeps this from throwing. Missing names, folders and unreadable
    // paths all give false.
    std::error_code error;
    return fs::is_regular_file(FileName, error);
}

} // namespace

std::u16string FileContentsSetText(TFileContentsSet set) {
    // kNames is indexed by the value of each TFileContentsTypes member, so its order must follow
    // that enumeration. A set holding _UTF8 and _Zip gives "_UTF8,_Zip", and an empty set gives
    // "-".
    static constexpr const char16_t* kNames[] = {
        u"_8_bit", u"_UTF8", u"_16_bit", u"_early_Word", u"_Storage", u"_Zip", u"_16_bit_reversed"};
    std::u16string text;
    for (int m = 0; m < 7; ++m)
        if (set.Contains(TFileContentsTypes(m))) {
            if (!text.empty())
                text += u',';
            text += kNames[m];
        }
    return text.empty() ? u"-" : text;
}

// --- Content detection ---------------------------------------------------------

bool LooksLikeUTF16(const void* p, int64_t count) {
    // Tests little-endian order only, over at most the first 64 KiB, while count still decides the
    // even-length and window-end checks.
    return LooksLikeUTF16Window(static_cast<const uint8_t*>(p), kUTF16TestWindow, count, false);
}

namespace {

// The thorough examination of a text of count bytes that starts with head
// (at least the window of the UTF-16 test, or the whole text).
// utf8_before_zero is asked only when the answer turns on it.
template <typename Utf8BeforeZero>
TFileContentsSet ThoroughType(std::string_view head, int64_t count,
                              Utf8BeforeZero utf8_before_zero) {
    // Fewer than four bytes gives the empty set, as it does in FileBufferType.
    if (count < 4 || head.size() < 4)
        return {};
    const std::string_view first = head.substr(0, 4);
    // These container signatures are checked before any text test, so such files are never
    // reported as text.
    if (first == std::string_view("\xD0\xCF\x11\xE0", 4))
        return {_Storage};
    if (first == std::string_view("\xDB\xA5\x2D\x00", 4))
        return {_early_Word};
    if (first == std::string_view("PK\x03\x04", 4))
        return {_Zip};
    TFileContentsSet set;
    const auto* b = reinterpret_cast<const uint8_t*>(head.data());
    const int64_t window = std::min<int64_t>(kUTF16TestWindow, int64_t(head.size()));
    // The UTF-16 tests run only on even byte counts. A BE mark wins before the LE tests, and
    // unmarked big-endian text is tried only after little-endian text fails.
    if (count % 2 == 0) {
        // Big-endian text without a mark is told by the same test with the
        // bytes of each unit swapped.
        if (StartsWith(head, kUtf16BEMark))
            set.Include(_16_bit_reversed);
        else if (StartsWith(head, kUtf16LEMark) || LooksLikeUTF16Window(b, window, count, false))
            set.Include(_16_bit);
        else if (LooksLikeUTF16Window(b, window, count, true))
            set.Include(_16_bit_reversed);
        // When a UTF-16 kind has been found it is the only member returned; otherwise the 8-bit
        // tests follow.
        if (!set.Empty())
            return set;
    }
    if (StartsWith(head, kUtf8Signature)) {
        set.Include(_UTF8);
        return set;
    }
    // The callback is called only here, so its cost is paid only for unsigned text that is not
    // UTF-16.
    set.Include(utf8_before_zero() ? _UTF8 : _8_bit);
    return set;
}

} // namespace

TFileContentsSet FileBufferType(const void* p, int64_t count, bool thorough) {
    // A null pointer or fewer than four bytes gives the empty set.
    if (p == nullptr || count < 4)
        return {};
    const std::string_view bytes(static_cast<const char*>(p), size_t(count));
    if (thorough)
        return ThoroughType(bytes, count, [bytes] { return Utf8BeforeZero(bytes); });
    const std::string_view head = bytes.substr(0, 4);
    if (head == std::string_view("\xD0\xCF\x11\xE0", 4))
        return {_Storage};
    if (head == std::string_view("\xDB\xA5\x2D\x00", 4))
        return {_early_Word};
    if (head == std::string_view("PK\x03\x04", 4))
        return {_Zip};
    TFileContentsSet set;
    // In quick mode a UTF-8 signature does not stop the test: the else branch below also adds
    // _8_bit, so EF BB BF yields both _UTF8 and _8_bit.
    if (StartsWith(head, kUtf8Signature))
        set.Include(_UTF8);
    if (StartsWith(head, kUtf16LEMark))
        set.Include(_16_bit);
    else if (StartsWith(head, kUtf16BEMark))
        set.Include(_16_bit_reversed);
    else
        set.Include(_8_bit);
    return set;
}

TFileContentsSet FileHeadType(std::string_view head, int64_t count, bool utf8_before_zero) {
    // Serves callers that hold only the head of a file and have already decided the UTF-8 question
    // themselves.
    return ThoroughType(head, count, [utf8_before_zero] { return utf8_before_zero; });
}

bool Utf8BeforeZero(std::string_view bytes) {
    // n is the position of the first zero byte, or the whole size when there is none.
    const size_t n = std::min(bytes.find('\0'), bytes.size());
    bool ascii = true;
    // True only when the text before the zero is valid by CheckedUTF and not pure ASCII. Pure
    // ASCII therefore counts as _8_bit.
    const bool ok = CheckedUTF(bytes.substr(0, n), ascii);
    return ok && !ascii;
}

TFileContentsSet FileContentsType(const std::filesystem::path& FileName, bool thorough) {
    // The stream is opened outside the try, so whatever its constructor raises passes to the
    // caller. Failures while reading are caught below.
    platform::TFileStream file(FileName, platform::fmOpenRead);
    try {
        if (!thorough) {
            char head[4];
            int64_t got = 0;
            // Gathers up to four bytes across short reads. With fewer than four, FileBufferType
            // returns the empty set.
            while (got < 4) {
                const int64_t n = file.Read(head + got, 4 - got);
                if (n <= 0)
                    break;
                got += n;
            }
            return FileBufferType(head, got, false);
        }
        // Files under four bytes are answered without being read.
        if (file.Size() < 4)
            return {};
        const std::string bytes = ReadWholeStream(file);
        return FileBufferType(bytes.data(), int64_t(bytes.size()), true);
    } catch (const std::exception&) {
        return {};
    }
}

bool StringIsInUnicode(const void* p, int32_t count) {
    // count is in bytes. Only the first two bytes are compared with the marks, which the count of
    // at least four makes readable.
    if (p == nullptr || count < 4)
        return false;
    const std::string_view head(static_cast<const char*>(p), 2);
    return head == kUtf16LEMark || head == kUtf16BEMark || LooksLikeUTF16(p, count);
}

bool TextFileInUnicode(const std::filesystem::path& FileName) {
    platform::TFileStream file(FileName, platform::fmOpenRead);
    // At most the first 64 KiB is read. Passing the full size as the total lets a surrogate pair
    // that crosses the window's end pass, and makes odd-sized unmarked files fail.
    const int64_t size = file.Size();
    if (size < 4)
        return false;
    // Only the marks and the window of the UTF-16 test are looked at.
    std::string head(size_t(std::min(size, kUTF16TestWindow)), '\0');
    file.ReadBuffer(head.data(), int64_t(head.size()));
    const auto* b = reinterpret_cast<const uint8_t*>(head.data());
    return StartsWith(head, kUtf16LEMark) || StartsWith(head, kUtf16BEMark) ||
           LooksLikeUTF16Window(b, int64_t(head.size()), size, false);
}

int FileContentsComparison(TFileContentsSet a, TFileContentsSet b) {
    // Orders sets by the numeric value of their bit patterns and returns only the sign: 1, -1 or
    // 0.
    const int difference = int(a.ToBits()) - int(b.ToBits());
    return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}

// --- Reading text ----------------------------------------------------------------

std::u16string LoadedText(std::string_view bytes, platform::TTextEncoding* found) {
    std::u16string text;
    TTextEncoding encoding = platform::teAnsi;
    // Without a mark, the bytes are read through the system code page and reported as teAnsi.
    // Unlike RepairedText, there is no UTF-8 detection and no repair here.
    if (!DecodedByMark(bytes, text, encoding))
        text = platform::SystemAnsiToUnicode(bytes);
    if (found != nullptr)
        *found = encoding;
    return text;
}

std::u16string RepairedText(std::string_view bytes) {
    TTextEncoding encoding = platform::teAnsi;
    std::u16string text = DodgyLoadedText(bytes, encoding);
    // Applies the same loading and repair as TPossiblyDodgyTextStringlist, but to bytes already in
    // memory.
    return Repaired(std::move(text), bytes.size() > 2 && StartsWith(bytes, kUtf8Signature),
                    encoding);
}

void TPossiblyDodgyTextStringlist::LoadFromFile(const std::filesystem::path& file_name) {
    const std::string bytes = ReadWholeFile(file_name);
    // Set for every file, short ones too, so that one file's signature never
    // decides how the next is repaired.
    SignedUTF8 = bytes.size() > 2 && StartsWith(bytes, kUtf8Signature);
    TTextEncoding encoding = platform::teAnsi;
    const std::u16string text = DodgyLoadedText(bytes, encoding);
    // The encoding must be set before SetTextStr, because SetTextStr reads Encoding() to decide
    // whether to repair.
    SetEncoding(encoding);
    SetTextStr(text);
}

void TPossiblyDodgyTextStringlist::SetTextStr(std::u16string_view text) {
    // Empty text clears the list and skips the repair.
    if (text.empty()) {
        Clear();
        return;
    }
    // The repair depends on SignedUTF8 and Encoding() as last set, which LoadFromFile sets before
    // calling here.
    platform::TStringList::SetTextStr(Repaired(std::u16string(text), SignedUTF8, Encoding()));
}

std::u16string TextFileContents(const std::filesystem::path& FileName) {
    // A missing name or a folder gives an empty string instead of an open failure.
    if (!FileExists(FileName))
        return {};
    TPossiblyDodgyTextStringlist list;
    list.LoadFromFile(FileName);
    return list.Text();
}

// --- Writing text ----------------------------------------------------------------

bool ConvertATextFileAnsiToUTF16(const std::filesystem::path& FileName, uint32_t Locale) {
    if (!FileExists(FileName))
        return false;
    // UTF-16 files count as done and are left untouched.
    if (TextFileInUnicode(FileName))
        return true;
    const std::string bytes = ReadWholeFile(FileName);
    // An empty file has nothing to convert; a zero byte means the file is
    // not 8-bit text, and converting up to it would lose the rest.
    if (bytes.empty() || bytes.find('\0') != std::string::npos)
        return true;
    // A UTF-8 signature is honoured and stripped. Any other text is decoded through the code page
    // of the given locale, not the system page.
    const std::u16string text = StartsWith(bytes, kUtf8Signature)
                                    ? platform::Utf8ToUtf16(bytes.substr(3))
                                    : platform::AnsiToUnicode(bytes, LCIDToCodePage(Locale));
    platform::TStringList list;
    list.SetText(text);
    list.SaveToFile(FileName, platform::teUtf16LE);
    return true;
}

bool SavedTextAsStream(std::u16string_view text, const std::filesystem::path& FileName) {
    // Empty text writes nothing and returns false. A failed write throws EWriteError carrying the
    // platform's message.
    if (text.empty())
        return false;
    std::string error;
    // The text is written through AtomicWriteFile as UTF-16LE bytes.
    if (!platform::AtomicWriteFile(FileName, platform::EncodeText(text, platform::teUtf16LE),
                                   &error))
        throw platform::EWriteError(error);
    return true;
}

namespace {

bool InsertIntoFile(const std::filesystem::path& FileName, std::u16string_view text,
                    bool make_backup, uint32_t position, bool as_utf16) {
    // The backup replaces the extension: "notes.txt" gives "notes.bak", overwriting any earlier
    // one.
    if (make_backup) {
        fs::path backup = FileName;
        backup.replace_extension(".bak");
        std::error_code error;
        // Without the backup that was asked for, the file is not changed.
        if (!fs::copy_file(FileName, backup, fs::copy_options::overwrite_existing, error))
            return false;
    }
    platform::TStringList list;
    // Loading is outside the try, so its failures reach the caller. Failures while joining or
    // saving give false.
    list.LoadFromFile(FileName);
    try {
        const std::u16string old = list.Text();
        // position is 1-based, and 0 behaves like 1. Positions beyond the text append. For
        // example, old "abc" with position 3 gives at = 2 and yields "ab" + text + "c".
        const size_t at = std::min<size_t>(std::max<uint32_t>(position, 1) - 1, old.size());
        std::u16string joined = old.substr(0, at);
        joined += text;
        joined += std::u16string_view(old).substr(at);
        list.SetText(joined);
        if (as_utf16)
            list.SaveToFile(FileName, platform::teUtf16LE);
        else
            list.SaveToFile(FileName);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool InsertIntoFileA(const std::filesystem::path& FileName, std::u16string_view text,
                     bool make_backup, uint32_t position) {
    return InsertIntoFile(FileName, text, make_backup, position, false);
}

bool InsertIntoFileW(const std::filesystem::path& FileName, std::u16string_view text,
                     bool make_backup, uint32_t position) {
    return InsertIntoFile(FileName, text, make_backup, position, true);
}

// --- Checksums -------------------------------------------------------------------

uint32_t TMyCheckSumFileStream::GetChecksum() {
    // Always sums from the start of the file, whatever the stream's position was before.
    Seek(0, platform::soBeginning);
    std::vector<uint8_t> piece(static_cast<size_t>(kChecksumPiece));
    uint32_t sum = 0;
    for (;;) {
        int64_t got = 0;
        while (got < kChecksumPiece) {
            const int64_t n = Read(piece.data() + got, kChecksumPiece - got);
            if (n <= 0)
                break;
            got += n;
        }
        // Each piece is summed separately and the results are added, wrapping modulo 2^32. Every
        // piece but the last is full, so each piece starts at a multiple of kChecksumPiece.
        sum += My4Checksum(piece.data(), got);
        // A short piece marks the end of the file. A file whose size is an exact multiple ends
        // with an extra piece of zero bytes.
        if (got < kChecksumPiece)
            return sum;
    }
}

uint32_t CheckSumOfAFile(const std::filesystem::path& FileName) {
    // A missing file gives 0, which a real file could also sum to.
    if (!FileExists(FileName))
        return 0;
    TMyCheckSumFileStream file(FileName, platform::fmOpenRead);
    return file.GetChecksum();
}

} // namespace qm7

// =====================================================================================
// Paths, drives and file operations
// =====================================================================================

namespace qm7 {

// The marks that ConvertedUserFolderInFilename and ConvertedFilenameIfUserDrive write into names
// in place of a folder or drive.
const std::u16string user_dir_const = u"$userdir";
const std::u16string user_drive_const = u"$user_drive";
const std::u16string same_file_const = u"$SAME_FILE";

namespace {

std::string Bytes(std::u16string_view name) {
    return platform::FileNameToBytes(name);
}

std::u16string Name(std::string_view bytes) {
    return platform::FileNameToUtf16(bytes);
}

bool IsAbsolute(std::u16string_view name) {
    return !name.empty() && name[0] == u'/';
}

std::u16string WithTrailingSlash(std::u16string s) {
    if (s.empty() || s.back() != u'/')
        s += u'/';
    return s;
}

std::string WithTrailingSlash(std::string s) {
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

// The folder part of a name, with its trailing "/" ("" when none).
std::u16string FolderPart(std::u16string_view name) {
    // For example, "/a/b.txt" gives "/a/" and "b.txt" gives "".
    const size_t at = name.rfind(u'/');
    return at == std::u16string_view::npos ? std::u16string()
                                           : std::u16string(name.substr(0, at + 1));
}

// For example, "/a/b.txt" gives "b.txt" and "/a/" gives "".
std::u16string FilePart(std::u16string_view name) {
    const size_t at = name.rfind(u'/');
    return std::u16string(at == std::u16string_view::npos ? name : name.substr(at + 1));
}

// The mount point of the absolute name's drive as it is written in a mark
// ("" for "/"), found by text alone on the name as given.
std::u16string MarkDriveOf(std::u16string_view name) {
    const std::string bytes = Bytes(name);
    std::string best = "/";
    for (const platform::TDrive& d : platform::Drives()) {
        const std::string& m = d.mount_point;
        // The longest mount point that ends exactly at a path separator wins. With mounts "/" and
        // "/media/usb", "/media/usb/x" gives "/media/usb", while "/media/usb2/x" gives "".
        if (m != "/" && bytes.starts_with(m) &&
            (bytes.size() == m.size() || bytes[m.size()] == '/') && m.size() > best.size())
            best = m;
    }
    return best == "/" ? std::u16string() : Name(best);
}

// The text after a mark: "\" reads as "/".
std::u16string AfterMark(std::u16string_view rest) {
    std::u16string out(rest);
    std::replace(out.begin(), out.end(), u'\\', u'/');
    return out;
}

std::u16string ProgramFolder() {
    const fs::path program = platform::ProgramFileName();
    return WithTrailingSlash(Name(program.parent_path().string()));
}

// Does not follow links, so a link is reported as itself.
bool LStat(const std::string& path, struct stat& st) {
    return ::lstat(path.c_str(), &st) == 0;
}

bool OnNetworkDrive(std::u16string_view name) {
    return platform::DriveOf(Bytes(name)).kind == platform::TDriveKind::network;
}

// The names of a folder with what the listing says of their kind.
struct TListed {
    std::string name;
    unsigned char type;
};

bool ListFolder(const std::string& folder, std::vector<TListed>& out) {
    // An empty folder name lists the current folder. Entries are appended to out, which is not
    // cleared first, and a folder that cannot be opened gives false with out unchanged.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return false;
    while (const dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        // Skips only "." and ".."; other hidden names are left for callers to decide on.
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        out.push_back({n, e->d_type});
    }
    ::closedir(dir);
    return true;
}

// What an entry is without following a link.
enum class TKind { other, file, folder, link };

TKind KindOf(const std::string& full, unsigned char type) {
    // The kind reported by the listing is used when known. DT_UNKNOWN falls back to lstat, so a
    // link stays a link.
    switch (type) {
    case DT_REG:
        return TKind::file;
    case DT_DIR:
        return TKind::folder;
    case DT_LNK:
        return TKind::link;
    case DT_UNKNOWN:
        break;
    default:
        return TKind::other;
    }
    struct stat st {};
    if (!LStat(full, st))
        return TKind::other;
    return S_ISREG(st.st_mode)   ? TKind::file
           : S_ISDIR(st.st_mode) ? TKind::folder
           : S_ISLNK(st.st_mode) ? TKind::link
                                 : TKind::other;
}

// The real folders below a folder on its own file system, names not
// starting with ".", links never entered: each folder after the folders
// below it (post_order) or before them.
void WalkFolders(const std::string& folder, dev_t device, bool post_order,
                 std::vector<std::string>& out) {
    // A folder that cannot be listed simply adds nothing.
    std::vector<TListed> names;
    ListFolder(folder, names);
    // Sorting by byte order makes the walk's order repeatable.
    std::sort(names.begin(), names.end(),
              [](const TListed& a, const TListed& b) { return a.name < b.name; });
    for (const TListed& n : names) {
        MyYieldProcess();
        if (n.name[0] == '.')
            continue;
        const std::string full = WithTrailingSlash(folder) + n.name;
        if (KindOf(full, n.type) != TKind::folder)
            continue;
        struct stat st {};
        // The second lstat confirms a real folder and stops at other file systems, so mount points
        // below are not entered.
        if (!LStat(full, st) || !S_ISDIR(st.st_mode) || st.st_dev != device)
            continue;
        // For a/ holding b/ (with d/ inside) and c/, pre-order gives a/b, a/b/d, a/c and
        // post-order gives a/b/d, a/b, a/c.
        if (!post_order)
            out.push_back(full);
        WalkFolders(full, device, post_order, out);
        if (post_order)
            out.push_back(full);
    }
}

bool SameEntry(const std::string& a, const std::string& b) {
    // Follows links and compares device and inode. A missing name on either side gives false.
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        // A write cut short by a signal is retried.
        if (w < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Copies the open source into fd; false on any read or write failure.
bool CopyBytes(int from, int to) {
    // Copies in 64 KiB reads; a read interrupted by a signal is retried.
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t r = ::read(from, buffer.data(), buffer.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return false;
        if (r == 0)
            return true;
        if (!WriteAll(to, buffer.data(), size_t(r)))
            return false;
    }
}

// Owns one descriptor and closes it on destruction. It cannot be copied, so a descriptor is never
// closed twice through copies.
struct TFd {
    int fd = -1;
    explicit TFd(int f) : fd(f) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool CopyBytesSafely(const std::string& source, const std::string& target) {
    // open follows links, and the source must turn out to be a regular file.
    TFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat ss {};
    if (in.fd < 0 || ::fstat(in.fd, &ss) != 0 || !S_ISREG(ss.st_mode))
        return false;
    struct stat ts {};
    // Compares device and inode, so a target reached through another name or link of the source is
    // caught too.
    if (::stat(target.c_str(), &ts) == 0 && ts.st_dev == ss.st_dev && ts.st_ino == ss.st_ino)
        return false; // never onto itself
    const size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary file is hidden in the target's own folder, so the final rename stays on one
    // file system. For example, "/d/out.txt" gives "/d/.out.txt.qmcopy." followed by six random
    // characters.
    std::string temp = folder + "." + base + ".qmcopy.XXXXXX";
    TFd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.fd < 0)
        return false;
    // Permission bits, including setuid, setgid and sticky, are copied. fsync makes the data
    // durable before the name appears.
    bool ok = CopyBytes(in.fd, out.fd) && ::fchmod(out.fd, ss.st_mode & 07777) == 0 &&
              ::fsync(out.fd) == 0;
    // The result of close is kept too, since a failed close can mean lost data.
    ok = ::close(out.fd) == 0 && ok;
    // Marks the descriptor as closed so TFd's destructor does not close it again.
    out.fd = -1;
    // The target is replaced in one rename. On any failure the temporary file is removed and the
    // target is untouched.
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

// Moves a file: a rename on one file system, else a safe copy and the
// source deleted. False, with the source in place, when it did not work.
bool MoveFileSafely(const std::string& source, const std::string& target) {
    // rename between two names of the same file succeeds without doing anything, so this case is
    // refused first.
    if (SameEntry(source, target))
        return false;
    if (::rename(source.c_str(), target.c_str()) == 0)
        return true;
    // Only EXDEV (different file systems) leads to copying; any other rename error returns false
    // at once.
    if (errno != EXDEV || !CopyBytesSafely(source, target))
        return false;
    return ::unlink(source.c_str()) == 0;
}

bool ReadWholeNumber(std::u16string_view text, int32_t& value) {
    // The text is trimmed before parsing. For example, " 07 " reads as 7.
    const std::string s = platform::Utf16ToUtf8(platform::Trim(text));
    if (s.empty())
        return false;
    // from_chars does not accept a leading "+", so it is skipped here.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
    // The whole text must be used up: "7a" fails, and so does a number that overflows int32_t.
    return error == std::errc() && end == s.data() + s.size();
}

bool ValidDay(int32_t day, int32_t month, int32_t year) {
    // Only years 1980 to 2106 are accepted, on top of the calendar check.
    return year >= 1980 && year <= 2106 && platform::IsValidDate(year, month, day);
}

bool SetWriteTime(const std::string& path, const timespec& when) {
    // UTIME_OMIT leaves the access time alone, and a flag of 0 follows links.
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// A global, because the comparators in SortListOfFiles read it.
bool sort_ascending = true; // the order of the last SortListOfFiles

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    // Compares lower-cased copies by code unit, so case alone never decides the order.
    const std::u16string la = platform::LowerCase(a), lb = platform::LowerCase(b);
    return la < lb ? -1 : la > lb ? 1 : 0;
}

std::u16string DriveText(const platform::TDrive& d) {
    return Name(platform::DriveRoot(d));
}

// The drive mounted at the folder given ("/media/usb" or "/media/usb/").
std::optional<platform::TDrive> DriveAt(std::u16string_view folder) {
    // Normalising drops "." and ".." parts. The trailing slash is then removed except for "/"
    // itself, so "/media/usb/" matches the mount point "/media/usb".
    std::string m = fs::path(Bytes(folder)).lexically_normal().string();
    // Only an exact mount point matches; a folder inside a drive gives nullopt.
    if (m.size() > 1 && m.back() == '/')
        m.pop_back();
    for (platform::TDrive& d : platform::Drives())
        if (d.mount_point == m)
            return std::move(d);
    return std::nullopt;
}

} // namespace

// ---- names with marks ----

std::u16string ConvertedUserFolderInFilename(std::u16string_view user_folder,
                                             std::u16string_view file_name, bool to_mark) {
    // Turning a mark back into a name is handled entirely by ConvertedFilenameFromUserDirFName.
    if (!to_mark)
        return ConvertedFilenameFromUserDirFName(user_folder, file_name);
    // Relative names, or a relative user folder, are returned unchanged, as are names on a
    // different drive.
    if (!IsAbsolute(file_name) || !IsAbsolute(user_folder))
        return std::u16string(file_name);
    const std::u16string drive = MarkDriveOf(file_name);
    if (drive != MarkDriveOf(user_folder))
        return std::u16string(file_name);
    // A name inside a user folder that ends in "/" keeps that slash after the mark. For example,
    // user "/home/u/" and "/home/u/a.txt" give "$userdir/a.txt".
    if (file_name != user_folder && file_name.starts_with(user_folder) && !user_folder.empty() &&
        user_folder.back() == u'/')
        return user_dir_const + std::u16string(file_name.substr(user_folder.size() - 1));
    // Otherwise the drive's mount point is replaced. "/media/usb/x/y" gives "$user_drive/x/y", and
    // a name on the root drive keeps its whole path after the mark.
    const std::u16string_view rest = file_name.substr(drive.size());
    return user_drive_const + (rest.starts_with(u'/') ? u"" : u"/") + std::u16string(rest);
}

std::u16string ConvertedFilenameFromUserDirFName(std::u16string_view user_folder,
                                                 std::u16string_view file_name) {
    // The mark may appear anywhere in the name, and any text before it is dropped.
    if (const size_t at = file_name.find(user_dir_const); at != std::u16string_view::npos) {
        // The +1 skips the separator that follows the mark, since user_folder supplies its own
        // trailing slash. For example, "$userdir/a\b.txt" with "/home/u/" gives "/home/u/a/b.txt".
        const size_t from = std::min(file_name.size(), at + user_dir_const.size() + 1);
        return std::u16string(user_folder) + AfterMark(file_name.substr(from));
    }
    // "$userdir" is tested first. "$user_drive" does not contain "$userdir", so the two marks
    // cannot be confused.
    if (const size_t at = file_name.find(user_drive_const); at != std::u16string_view::npos) {
        const std::u16string rest = AfterMark(file_name.substr(at + user_drive_const.size()));
        const std::u16string drive = IsAbsolute(user_folder) ? MarkDriveOf(user_folder) : u"";
        return drive + (rest.starts_with(u'/') ? u"" : u"/") + rest;
    }
    return std::u16string(file_name);
}

std::u16string ConvertedAppFolderInFilename(std::u16string_view file_name, bool to_mark) {
    return ConvertedUserFolderInFilename(ProgramFolder(), file_name, to_mark);
}

std::u16string ConvertedFilenameIfUserDrive(std::u16string_view file_name, bool to_mark) {
    const std::u16string program_drive = MarkDriveOf(ProgramFolder());
    // Only the $user_drive form is written, measured against the drive of the program's folder.
    if (to_mark) {
        if (!IsAbsolute(file_name) || MarkDriveOf(file_name) != program_drive)
            return std::u16string(file_name);
        const std::u16string_view rest = file_name.substr(program_drive.size());
        return user_drive_const + (rest.starts_with(u'/') ? u"" : u"/") + std::u16string(rest);
    }
    // Unlike ConvertedFilenameFromUserDirFName, the mark is honoured only at the start of the
    // name.
    if (!file_name.starts_with(user_drive_const))
        return std::u16string(file_name);
    const std::u16string rest = AfterMark(file_name.substr(user_drive_const.size()));
    return program_drive + (rest.starts_with(u'/') ? u"" : u"/") + rest;
}

void CheckUserDirConstFolder(platform::TStringList& list, bool to_mark) {
    for (int i = 0; i < list.Count(); ++i) {
        std::u16string converted = ConvertedAppFolderInFilename(list.Strings(i), to_mark);
        // Only entries that actually change are written back.
        if (converted != list.Strings(i))
            list.SetString(i, std::move(converted));
    }
}

// ---- existence and status ----

bool DriveAndFileExist(std::u16string_view name, bool check_network, bool network_default) {
    if (name.empty())
        return false;
    // With check_network false, network names are not touched and network_default is returned
    // instead.
    if (!check_network && OnNetworkDrive(name))
        return network_default;
    struct stat st {};
    // stat follows links. Anything that is not a folder, devices and pipes included, counts as a
    // file.
    return ::stat(Bytes(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DriveAndFileExist(std::u16string_view name) {
    return DriveAndFileExist(name, true, false);
}

bool DriveAndFolderExist(std::u16string_view folder, bool check_network, bool network_default) {
    if (folder.empty())
        return false;
    if (!check_network && OnNetworkDrive(folder))
        return network_default;
    struct stat st {};
    return ::stat(Bytes(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DriveAndFolderExist(std::u16string_view folder) {
    return DriveAndFolderExist(folder, true, false);
}

TQMFilestatus GetFileStatusOfAFile(std::u16string_view name, bool check_network) {
    // Every missing or unreachable file is reported as fs_moved. fs_unknown appears only for
    // unchecked network names.
    if (!check_network && OnNetworkDrive(name))
        return fs_unknown;
    return DriveAndFileExist(name) ? fs_exists : fs_moved;
}

bool IsDirectoryWriteable(std::u16string_view folder) {
    const std::string dir = folder.empty() ? std::string(".") : Bytes(folder);
    // O_TMPFILE makes an unnamed file that vanishes on close, so the test leaves nothing behind.
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // Only errors meaning O_TMPFILE is unsupported lead to the fallback; any other error, such as
    // EACCES, gives false.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return false;
    // Fallback: a hidden named file is made and deleted again.
    std::string temp = WithTrailingSlash(dir) + ".qmwrite.XXXXXX";
    const int made = ::mkostemp(temp.data(), O_CLOEXEC);
    if (made < 0)
        return false;
    ::close(made);
    ::unlink(temp.c_str());
    return true;
}

bool ReadOnlyFileW(std::u16string_view name) {
    platform::TPathInfo info;
    // An empty name, or a path that cannot be examined, counts as not read-only.
    if (name.empty() || !platform::ExaminePath(Bytes(name), info))
        return false;
    return (platform::AttributesOf(Bytes(FilePart(name)), info) & platform::faReadOnly) != 0;
}

bool ReadOnlyFolderW(std::u16string_view name) {
    platform::TPathInfo info;
    if (name.empty() || !platform::ExaminePath(Bytes(name), info) || !info.is_folder)
        return false;
    return (platform::AttributesOf(Bytes(FilePart(name)), info) & platform::faReadOnly) != 0;
}

bool FolderIsEmpty(std::u16string_view folder) {
    std::vector<TListed> names;
    // A folder that cannot be listed yields no names and so counts as empty, as does one holding
    // only hidden names.
    ListFolder(Bytes(folder), names);
    return std::all_of(names.begin(), names.end(),
                       [](const TListed& n) { return n.name[0] == '.'; });
}

bool FolderProposedIsOriginalFolder(std::u16string_view a, std::u16string_view b) {
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    // Compared by text after making the names absolute and normalising them; links are not
    // resolved. Two names in the same folder give true.
    const fs::path pa = fs::absolute(Bytes(a), error).lexically_normal();
    const fs::path pb = fs::absolute(Bytes(b), error).lexically_normal();
    return pa.parent_path() == pb.parent_path();
}

int64_t FileSize(std::u16string_view name) {
    struct stat st {};
    // Gives -1 for an empty or missing name and 0 for a folder. Links are followed.
    if (name.empty() || ::stat(Bytes(name).c_str(), &st) != 0)
        return -1;
    return S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size);
}

// ---- names and paths ----

std::u16string FileFilterWithinFilterText(std::u16string_view text) {
    std::u16string_view inner = text;
    const size_t open = text.find(u'(');
    const size_t close = text.find(u')');
    // "Text files (*.txt)" gives "*.txt". Without a pair of parentheses, the whole trimmed text is
    // used.
    if (open != std::u16string_view::npos && close != std::u16string_view::npos && open < close)
        inner = text.substr(open + 1, close - open - 1);
    // An empty result falls back to "*.*".
    std::u16string result = platform::Trim(inner);
    return result.empty() ? u"*.*" : result;
}

int32_t PathDelimiterCount(std::u16string_view path) {
    return int32_t(std::count(path.begin(), path.end(), u'/'));
}

std::u16string NameUpToXPathDelimiters(std::u16string_view path, int32_t n) {
    if (n < 1)
        return {};
    int32_t seen = 0;
    // For "/a/b/c", n = 2 gives "/a" and n = 1 gives "". Fewer than n slashes also gives "".
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == u'/' && ++seen == n)
            return std::u16string(path.substr(0, i));
    return {};
}

std::u16string FormattedFNAsParameter(std::u16string_view name) {
    // Quotes only names of existing files; anything else is returned as given.
    if (!name.empty() && DriveAndFileExist(name))
        return u"\"" + std::u16string(name) + u"\"";
    return std::u16string(name);
}

std::u16string GetLongPathNameW(std::u16string_view name) {
    std::error_code error;
    // Relative names are resolved against the current folder. Links are not resolved, and failures
    // are ignored.
    return Name(fs::absolute(Bytes(name), error).lexically_normal().string());
}

std::u16string NewSubFolderFrom(std::u16string_view name, std::u16string_view base_folder) {
    std::u16string base(base_folder);
    // Trailing slashes are stripped from the base, keeping a lone "/".
    while (base.size() > 1 && base.back() == u'/')
        base.pop_back();
    const std::u16string folder = FolderPart(name);
    const std::u16string prefix = base == u"/" ? base : base + u"/";
    if (!folder.starts_with(prefix))
        return {};
    std::u16string part = folder.substr(prefix.size());
    // For base "/home/u" and "/home/u/x/y/f.txt" the result is "x/y/". A file directly in the
    // base, or outside it, gives "".
    return part.size() <= 1 ? std::u16string() : part;
}

std::u16string RemoveDotsFromFilename(std::u16string_view name) {
    std::u16string out(name);
    // Every dot is removed, not just the one before the extension: "a.b.txt" gives "abtxt".
    std::erase(out, u'.');
    return out;
}

std::u16string CleanedUpFilename(std::u16string_view name) {
    static constexpr std::u16string_view kDropped = u"\\/:|<>^+=?[]\"*";
    std::u16string out;
    // Only the part after the last "/" is kept, and control characters and the listed symbols are
    // dropped. For example, "/tmp/a:b?.txt" gives "ab.txt".
    for (char16_t c : FilePart(name))
        if (c >= 32 && kDropped.find(c) == std::u16string_view::npos)
            out += c;
    if (!out.empty() && out.back() == u'/')
        out.pop_back();
    return out;
}

// ---- dates ----

bool SetFileDate(std::u16string_view name, TYearMonthDay date) {
    // Days that do not exist, and years outside 1980 to 2106, are refused before any conversion.
    if (!ValidDay(date.day, date.month, date.year))
        return false;
    platform::TDateTimeParts noon;
    noon.year = date.year;
    noon.month = date.month;
    noon.day = date.day;
    // The file time is set to local noon of that day, with zero nanoseconds. Only the modification
    // time changes.
    noon.hour = 12;
    double local = 0;
    int64_t seconds = 0;
    if (!platform::TryEncodeDateTime(noon, local) ||
        !platform::FileTimeOfLocalDateTime(local, seconds))
        return false;
    return SetWriteTime(Bytes(name), timespec{time_t(seconds), 0});
}

bool SetFileDate(std::u16string_view name, int32_t day, int32_t month, int32_t year) {
    return SetFileDate(name, TYearMonthDay{year, month, day});
}

bool SetFileDate(std::u16string_view name, std::u16string_view day, std::u16string_view month,
                 std::u16string_view year) {
    int32_t d = 0, m = 0, y = 0;
    // All three parts must be whole numbers, or nothing is changed.
    if (!ReadWholeNumber(day, d) || !ReadWholeNumber(month, m) || !ReadWholeNumber(year, y))
        return false;
    return SetFileDate(name, d, m, y);
}

bool SetFileDate(std::u16string_view name, std::u16string_view date) {
    if (date.size() != 10)
        return false;
    // Exactly ten characters: the day at 0-1, the month at 3-4 and the year at 6-9. The separators
    // at 2 and 5 are not checked.
    return SetFileDate(name, date.substr(0, 2), date.substr(3, 2), date.substr(6, 4));
}

bool CopyDateOfFile(std::u16string_view source, std::u16string_view target) {
    // Both names must be existing files.
    if (!DriveAndFileExist(source) || !DriveAndFileExist(target))
        return false;
    struct stat st {};
    if (::stat(Bytes(source).c_str(), &st) != 0)
        return false;
    // Copies the modification time with nanoseconds; the access time is left alone.
    return SetWriteTime(Bytes(target), st.st_mtim);
}

bool CopyFileRetainingDate(std::u16string_view source, std::u16string_view target) {
    // The date is copied only after the copy has succeeded.
    return DriveAndFileExist(source) && CopyFileSafely(source, target) &&
           CopyDateOfFile(source, target);
}

// ---- copying and deleting ----

bool CopyFileSafely(std::u16string_view source, std::u16string_view target) {
    return !source.empty() && !target.empty() && CopyBytesSafely(Bytes(source), Bytes(target));
}

void CopyAFileWithBackup(std::u16string_view name) {
    const std::u16string file = FilePart(name);
    const size_t dot = file.rfind(u'.');
    // "dir/a.txt" gives "dir/a.bak", and a name without a dot just gains ".bak".
    const std::u16string stem = dot == std::u16string::npos ? file : file.substr(0, dot);
    const std::u16string backup = FolderPart(name) + stem + u".bak";
    CopyFileSafely(name, backup); // failure is silent; a .bak file is never copied onto itself
}

bool OKToDeleteFile(std::u16string_view name) {
    struct stat st {};
    const std::string bytes = Bytes(name);
    // True when there is nothing to delete: an empty name, a missing entry or a folder.
    if (name.empty() || !LStat(bytes, st) || S_ISDIR(st.st_mode))
        return true;
    platform::TDialogRequest request;
    request.Text =
        platform::Format(LoadResString(GeneralRuntime1Const::QMDeleteXQ), {std::u16string(name)});
    request.Caption = LoadResString(GeneralRuntime1Const::QMConfirmation);
    request.Type = platform::mtConfirmation;
    request.Buttons = {platform::mbOK, platform::mbCancel};
    // Cancelling leaves the file in place and gives false.
    if (platform::ShowDialog(request).Result != platform::mrOk)
        return false;
    ::unlink(bytes.c_str());
    // Success is judged by whether the name is gone afterwards, not by unlink's own result.
    return !LStat(bytes, st);
}

namespace {

// What DeleteAllFilesOn works on.
struct TMassDeletion {
    std::string base;         // the real folder, with a trailing "/"
    std::string pattern_path; // in path mode, the folders below each folder ("" for none)
    std::u16string mask;      // the names to match
    bool path_mode = false;
};

// In path mode the folder a pattern names below a folder, when it lies
// inside the base by text and on disk (no link, no ".." out of it).
std::optional<std::string> PatternFolder(const TMassDeletion& m, const std::string& folder) {
    // Outside path mode, or with no folder in the pattern, the folder itself is searched.
    if (!m.path_mode || m.pattern_path.empty())
        return folder;
    // For example, base "/data/", folder "/data/x/" and pattern "logs/" give "/data/x/logs/". A
    // pattern such as "../../etc/" normalises outside the base and is refused.
    const std::string wanted = fs::path(folder + m.pattern_path).lexically_normal().string();
    std::error_code error;
    const std::string real = fs::canonical(wanted, error).string();
    // The canonical path must match the text exactly, so a link anywhere along the way rejects the
    // folder. The folder must also lie under the base.
    if (error || WithTrailingSlash(real) != WithTrailingSlash(wanted) ||
        !WithTrailingSlash(real).starts_with(m.base))
        return std::nullopt;
    return WithTrailingSlash(real);
}

void CollectFiles(const TMassDeletion& m, const std::string& folder,
                  std::vector<std::string>& files) {
    std::vector<TListed> names;
    ListFolder(folder, names);
    std::sort(names.begin(), names.end(),
              [](const TListed& a, const TListed& b) { return a.name < b.name; });
    for (const TListed& n : names) {
        MyYieldProcess();
        if (n.name[0] == '.')
            continue;
        const std::string full = folder + n.name;
        // Only regular files are taken; links are not followed. The mask is matched against the
        // bare name, and hidden names were skipped above.
        if (KindOf(full, n.type) == TKind::file && MatchesMask(Name(n.name), m.mask))
            files.push_back(full);
    }
}

std::u16string SureText(size_t count, std::u16string_view ext, std::u16string_view folder) {
    std::u16string text = LoadResString(GeneralRuntime1Const::QMFileAlreadyExists) + u"\r";
    const std::u16string dotted = u"." + std::u16string(ext);
    // A single file gets its own wording; otherwise the count is formatted into the message.
    if (count == 1)
        return text + platform::Format(LoadResString(GeneralRuntime1Const::QMDeleteThe1XFileInY),
                                       {dotted, std::u16string(folder)});
    return text + platform::Format(LoadResString(GeneralRuntime1Const::QMDeleteAllXFilesInY),
                                   {int64_t(count), dotted, std::u16string(folder)});
}

} // namespace

int32_t DeleteAllFilesOn(std::u16string_view folder, std::u16string_view extension,
                         std::u16string_view target_folder, bool move_files, bool sub_folders,
                         bool remove_empty_folders) {
    std::u16string ext(extension);
    // "txt" and ".txt" both give the mask "*.txt" in every folder searched.
    if (ext.starts_with(u'.'))
        ext.erase(0, 1);
    TMassDeletion m;
    // An extension starting with "\" or "/" is a relative path instead: "\logs\*.log" looks for
    // "*.log" in the "logs" folder below each folder.
    m.path_mode = ext.starts_with(u'\\') || ext.starts_with(u'/');
    if (m.path_mode) {
        std::u16string rel = AfterMark(ext);
        // Leading slashes are removed, so the pattern is relative to each folder.
        rel.erase(0, rel.find_first_not_of(u'/'));
        m.pattern_path = Bytes(FolderPart(rel));
        m.mask = FilePart(rel);
    } else {
        m.mask = u"*." + ext;
    }

    std::error_code error;
    // The folder is resolved through links first and must be an existing folder, or nothing
    // happens.
    const fs::path real = fs::canonical(Bytes(folder), error);
    struct stat st {};
    if (folder.empty() || error || ::stat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    const platform::TDrive drive = platform::DriveOf(real.string());
    // Refuses to work on the mount point of a drive that is not removable, returning 0 after a
    // warning.
    if (drive.mount_point == real.string() && drive.kind != platform::TDriveKind::removable) {
        platform::TDialogRequest refusal;
        refusal.Text = u"Won't delete all files on " + DriveText(drive);
        refusal.Caption = u"No Way!";
        refusal.Type = platform::mtWarning;
        refusal.Buttons = {platform::mbOK};
        platform::ShowDialog(refusal);
        return 0;
    }
    m.base = WithTrailingSlash(real.string());

    // The base comes first, then the folders below it in post-order, staying on the base's file
    // system.
    std::vector<std::string> folders{m.base};
    if (sub_folders) {
        std::vector<std::string> below;
        WalkFolders(m.base, st.st_dev, true, below);
        for (std::string& f : below)
            folders.push_back(WithTrailingSlash(std::move(f)));
    }
    std::vector<std::string> searched; // the folders the files were sought in
    std::vector<std::string> files;
    for (const std::string& f : folders) {
        const std::optional<std::string> where = PatternFolder(m, f);
        // searched runs parallel to folders, with "" where a pattern folder was refused.
        searched.push_back(where.value_or(std::string()));
        if (where)
            CollectFiles(m, *where, files);
    }
    // Files are gathered before asking, so the dialog can state their count; with none, no dialog
    // appears.
    if (files.empty())
        return 0;

    // One confirmation covers every file.
    platform::TDialogRequest question;
    question.Text = SureText(files.size(), ext, folder);
    question.Caption = LoadResString(GeneralRuntime1Const::QMSureQ);
    question.Type = platform::mtConfirmation;
    question.Buttons = {platform::mbOK, platform::mbCancel};
    if (platform::ShowDialog(question).Result != platform::mrOk)
        return 0;

    int32_t count = 0;
    const std::string target = WithTrailingSlash(Bytes(target_folder));
    std::vector<std::string> moved_to;
    for (const std::string& file : files) {
        MyYieldProcess();
        if (move_files) {
            // Moved files keep their bare names in the target folder.
            const std::string to = target + file.substr(file.rfind('/') + 1);
            if (std::find(moved_to.begin(), moved_to.end(), to) != moved_to.end())
                continue; // a file of the same name was moved there in this call
            // A failed move is skipped silently and not counted.
            if (MoveFileSafely(file, to)) {
                moved_to.push_back(to);
                ++count;
            }
        } else {
            // A failed unlink raises an OS error. Files deleted before it stay deleted.
            if (::unlink(file.c_str()) != 0)
                platform::RaiseLastOSError(errno, "deleting " + file);
            ++count;
        }
    }
    // Index 0 is the base, which is never removed. Deeper folders come before their parents, so a
    // parent emptied by removing its children can go too. rmdir failures are ignored.
    if (remove_empty_folders)
        for (size_t i = 1; i < searched.size(); ++i)
            if (!searched[i].empty() && FolderIsEmpty(Name(searched[i])))
                ::rmdir(searched[i].c_str());
    return count;
}

int32_t DeleteAllFilesOn(std::u16string_view folder, std::u16string_view extension) {
    // Deletes rather than moves, searching subfolders and removing emptied ones.
    return DeleteAllFilesOn(folder, extension, u"", false, true, true);
}

std::unique_ptr<platform::TStringList> RemoveAllEmptyFolders(std::u16string_view folder) {
    auto list = std::make_unique<platform::TStringList>();
    // The folder itself heads the list, so it too is removed when everything below it is empty.
    list->Add(std::u16string(folder));
    const std::string top = Bytes(folder);
    struct stat st {};
    if (!folder.empty() && LStat(top, st) && S_ISDIR(st.st_mode)) {
        std::vector<std::string> below;
        // Pre-order, with each parent before its children; the loop below runs backwards, so
        // children are handled first.
        WalkFolders(top, st.st_dev, false, below);
        for (const std::string& f : below)
            list->Add(Name(f));
    }
    // The returned list names every folder considered, including those removed.
    for (int i = list->Count() - 1; i >= 0; --i) {
        MyYieldProcess();
        if (FolderIsEmpty(list->Strings(i)))
            RemovedEmptyFolder(list->Strings(i));
    }
    return list;
}

bool RemovedEmptyFolder(std::u16string_view folder) {
    // True when there is nothing to do: the folder is missing or holds visible entries.
    if (!DriveAndFolderExist(folder) || !FolderIsEmpty(folder))
        return true;
    // Hidden entries count as empty for FolderIsEmpty, but rmdir fails on them and this gives
    // false.
    return ::rmdir(Bytes(folder).c_str()) == 0;
}

// ---- listing and sorting ----

namespace {

void AddFilesOf(std::u16string_view folder, const std::u16string* mask,
                std::u16string_view left_out, platform::TStringList& list) {
    // Names are kept in listing order, unsorted.
    const std::string dir = Bytes(WithTrailingSlash(std::u16string(folder)));
    std::vector<TListed> names;
    ListFolder(dir, names);
    for (const TListed& n : names) {
        MyYieldProcess();
        if (n.name[0] == '.')
            continue;
        const std::string full = dir + n.name;
        bool file = n.type == DT_REG;
        // Unlike CollectFiles, links here are followed, so a link to a file is listed.
        if (n.type == DT_LNK || n.type == DT_UNKNOWN) {
            struct stat st {};
            file = ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (!file)
            continue;
        std::u16string name = Name(full);
        // left_out is compared with the full listed path as text, and it applies only when a mask
        // is given.
        if (mask != nullptr && (!MatchesMask(Name(n.name), *mask) || name == left_out))
            continue;
        list.Add(std::move(name));
    }
}

} // namespace

std::unique_ptr<platform::TStringList> ListOfAllFilesIn(std::u16string_view folder) {
    auto list = std::make_unique<platform::TStringList>();
    // No mask, so every visible file is listed.
    AddFilesOf(folder, nullptr, {}, *list);
    return list;
}

std::unique_ptr<platform::TStringList> ListOfAllFilesMatchingExt(std::u16string_view name,
                                                                 std::u16string_view ext_pattern,
                                                                 bool include_self) {
    auto list = std::make_unique<platform::TStringList>();
    const std::u16string file = FilePart(name);
    const size_t dot = file.rfind(u'.');
    // The stem of the name plus the pattern: "/d/report.txt" with ".*" gives the mask "report.*"
    // in "/d/".
    const std::u16string mask =
        (dot == std::u16string::npos ? file : file.substr(0, dot)) + std::u16string(ext_pattern);
    std::u16string folder = FolderPart(name);
    // A name without a folder is searched for in the current folder.
    if (folder.empty())
        folder = u"./";
    AddFilesOf(folder, &mask, include_self ? std::u16string_view() : name, *list);
    return list;
}

void SortListOfFiles(platform::TStringList& list, bool by_access_time, bool ascending) {
    // Stored globally before sorting, because the comparators read it.
    sort_ascending = ascending;
    if (by_access_time) {
        // Access times are stored by original position, and each entry's integer records that
        // position, so lookups stay correct as CustomSort reorders the entries. A file that cannot
        // be examined keeps a zero time.
        std::vector<timespec> times(size_t(list.Count()));
        for (int i = 0; i < list.Count(); ++i) {
            struct stat st {};
            if (::stat(Bytes(list.Strings(i)).c_str(), &st) == 0)
                times[size_t(i)] = st.st_atim;
            // Each entry's integer is overwritten with its position, discarding any earlier value.
            list.SetInteger(i, i);
        }
        // Compares seconds, then nanoseconds.
        list.CustomSort([&times](const platform::TStringList& l, int a, int b) {
            const timespec& ta = times[size_t(l.Integers(a))];
            const timespec& tb = times[size_t(l.Integers(b))];
            const int order = ta.tv_sec != tb.tv_sec     ? (ta.tv_sec < tb.tv_sec ? -1 : 1)
                              : ta.tv_nsec != tb.tv_nsec ? (ta.tv_nsec < tb.tv_nsec ? -1 : 1)
                                                         : 0;
            return sort_ascending ? order : -order;
        });
        return;
    }
    // Case-insensitive by file name, with the full path case-insensitive as the tie-break.
    list.CustomSort([](const platform::TStringList& l, int a, int b) {
        int order = CompareNoCase(FilePart(l.Strings(a)), FilePart(l.Strings(b)));
        if (order == 0)
            order = CompareNoCase(l.Strings(a), l.Strings(b));
        return sort_ascending ? order : -order;
    });
}

// ---- drives ----

int32_t NumberOfDrives() {
    // Counts every drive the platform reports, of any kind.
    return int32_t(platform::Drives().size());
}

int32_t NumberOfNetworkDrives() {
    const std::vector<platform::TDrive> drives = platform::Drives();
    return int32_t(std::count_if(drives.begin(), drives.end(), [](const platform::TDrive& d) {
        return d.kind == platform::TDriveKind::network;
    }));
}

std::u16string AllNetworkDrives() {
    std::u16string out;
    for (const platform::TDrive& d : platform::Drives())
        if (d.kind == platform::TDriveKind::network)
            out += (out.empty() ? u"" : u",") + DriveText(d);
    return out;
}

std::u16string DriveWithMostFreeSpace() {
    std::u16string best;
    uint64_t most = 0;
    for (const platform::TDrive& d : platform::Drives()) {
        if (d.kind != platform::TDriveKind::fixed)
            continue;
        const std::optional<uint64_t> free = platform::FreeBytes(d.mount_point);
        // Only fixed drives that report free space are considered. Ties keep the first drive, and
        // the result is "" when none qualifies.
        if (free && (best.empty() || *free > most)) {
            best = DriveText(d);
            most = *free;
        }
    }
    return best;
}

std::u16string VolumeID(std::u16string_view drive) {
    const std::optional<platform::TDrive> d = DriveAt(drive);
    // Gives "[LABEL]" in upper case, or "[]" when the text is not a mount point or the volume has
    // no label.
    const std::optional<std::string> label = d ? platform::VolumeLabel(d->source) : std::nullopt;
    return u"[" + (label ? platform::UpperCase(Name(*label)) : u"") + u"]";
}

std::u16string NetworkVolume(std::u16string_view drive) {
    const std::optional<platform::TDrive> d = DriveAt(drive);
    // For a network drive, the mounted source is returned in upper case instead of a label.
    if (d && d->kind == platform::TDriveKind::network)
        return platform::UpperCase(Name(d->source));
    return VolumeID(drive);
}

} // namespace qm7
