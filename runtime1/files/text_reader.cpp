#include "runtime1/files/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/codepage.h"
#include "platform/coding.h"
#include "platform/folder.h"
#include "platform/settings.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/strings/my_string_functions.h"

namespace qm7 {

namespace {

// The part of a text the UTF-16 test looks at; Open holds at least this
// much of the start of a text (FileHeadType needs it).
constexpr size_t kHeadBytes = 64 * 1024;
constexpr char16_t kReplacement = 0xFFFD;

constexpr bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

const uint8_t* Bytes(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// --- UTF-8 sequences -------------------------------------------------------------

// One sequence at p (whose first byte is not ASCII), read as the platform's
// UTF-8 decoder reads it: the length of a well-formed sequence, with its code
// point in cp; minus the length of the maximal ill-formed subpart; or 0 when
// the avail bytes are a well-formed start that needs more bytes. With
// allow_surrogates the three-byte forms of U+D800..U+DFFF are well-formed.
inline int Step(const uint8_t* p, size_t avail, bool allow_surrogates, char32_t& cp) {
    const uint8_t lead = p[0];
    int need;
    uint8_t lo = 0x80, hi = 0xBF;
    char32_t value;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        value = lead & 0x0F;
        if (lead == 0xE0)
            lo = 0xA0;
        else if (lead == 0xED && !allow_surrogates)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        value = lead & 0x07;
        if (lead == 0xF0)
            lo = 0x90;
        else if (lead == 0xF4)
            hi = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k <= need; ++k) {
        if (size_t(k) >= avail)
            return 0;
        const uint8_t b = p[k];
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
            return -k;
        value = (value << 6) | (b & 0x3F);
    }
    cp = value;
    return need + 1;
}

// The length of the run of ASCII bytes at the start of [p, end).
inline size_t AsciiRun(const uint8_t* p, const uint8_t* end) {
    const uint8_t* const start = p;
#if defined(__SSE2__)
    while (end - p >= 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        if (_mm_movemask_epi8(_mm_or_si128(a, b)) != 0)
            break;
        p += 32;
    }
#endif
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if ((word & 0x8080808080808080ULL) != 0)
            break;
        p += 8;
    }
    while (p < end && *p < 0x80)
        ++p;
    return size_t(p - start);
}

// The length of the run of bytes from 01 to 7F hex at the start of [p, end).
inline size_t PlainRun(const uint8_t* p, const uint8_t* end) {
    const uint8_t* const start = p;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(_mm_or_si128(v, _mm_cmpeq_epi8(v, zero))) != 0)
            break;
        p += 16;
    }
#endif
    while (p < end && uint8_t(*p - 1) < 0x7F)
        ++p;
    return size_t(p - start);
}

// A sequence cut at the end of one piece, completed from the next.
class TCarry {
public:
    bool Empty() const { return length_ == 0; }
    // Completes the carried sequence from [p, end): the Step of the joined
    // bytes, and in used how many of the new bytes it took. A result of 0
    // means the new bytes were all taken and the sequence still waits.
    int Complete(const uint8_t*& p, const uint8_t* end, bool allow_surrogates, char32_t& cp) {
        uint8_t joined[4];
        std::memcpy(joined, bytes_, length_);
        const size_t more = std::min<size_t>(4 - length_, size_t(end - p));
        std::memcpy(joined + length_, p, more);
        const int step = Step(joined, length_ + more, allow_surrogates, cp);
        if (step == 0) {
            std::memcpy(bytes_ + length_, p, more);
            length_ += more;
            p += more;
            return 0;
        }
        const size_t taken = size_t(step > 0 ? step : -step) - length_;
        p += taken;
        length_ = 0;
        return step;
    }
    void Keep(const uint8_t* p, const uint8_t* end) {
        length_ = size_t(end - p);
        std::memcpy(bytes_, p, length_);
    }
    void Clear() { length_ = 0; }

private:
    uint8_t bytes_[4] = {};
    size_t length_ = 0;
};

inline char16_t* Put(char16_t* d, char32_t cp) {
    if (cp >= 0x10000) {
        *d++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
        *d++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        *d++ = char16_t(cp);
    }
    return d;
}

// UTF-8 to UTF-16 as platform::Utf8ToUtf16 reads it (surrogates read as
// themselves, U+FFFD for each maximal ill-formed subpart), piece by piece.
class TUtf8Decoder {
public:
    void Decode(std::string_view piece, std::u16string& out) {
        const uint8_t* p = Bytes(piece);
        const uint8_t* const end = p + piece.size();
        // Every byte gives at most one unit (four give two).
        const size_t at = out.size();
        out.resize(at + piece.size() + 4);
        char16_t* d = out.data() + at;
        char32_t cp = 0;
        if (!carry_.Empty()) {
            const int step = carry_.Complete(p, end, true, cp);
            if (step > 0)
                d = Put(d, cp);
            else if (step < 0)
                *d++ = kReplacement;
        }
        while (p < end) {
            // The output never runs ahead of the input, so the units fit.
            platform::WidenAsciiRun(p, end, d);
            if (p >= end)
                break;
            if (*p < 0x80) {
                *d++ = *p++;
                continue;
            }
            const int step = Step(p, size_t(end - p), true, cp);
            if (step > 0) {
                d = Put(d, cp);
                p += step;
            } else if (step < 0) {
                *d++ = kReplacement;
                p += -step;
            } else {
                carry_.Keep(p, end);
                break;
            }
        }
        out.resize(size_t(d - out.data()));
    }
    // The end of the text: a sequence still unfinished reads as U+FFFD.
    void Finish(std::u16string& out) {
        if (!carry_.Empty())
            out += kReplacement;
        carry_.Clear();
    }
    bool Waiting() const { return !carry_.Empty(); }

private:
    TCarry carry_;
};

// Whether bytes given piece by piece are strictly valid UTF-8
// (platform::IsValidUtf8 of them joined).
class TUtf8Check {
public:
    void Feed(std::string_view piece) {
        if (!valid_)
            return;
        const uint8_t* p = Bytes(piece);
        const uint8_t* const end = p + piece.size();
        char32_t cp = 0;
        if (!carry_.Empty()) {
            const int step = carry_.Complete(p, end, false, cp);
            if (step < 0) {
                valid_ = false;
                return;
            }
        }
        while (p < end) {
            p += AsciiRun(p, end);
            if (p >= end)
                break;
            const int step = Step(p, size_t(end - p), false, cp);
            if (step < 0) {
                valid_ = false;
                return;
            }
            if (step == 0) {
                carry_.Keep(p, end);
                return;
            }
            p += step;
        }
    }
    void Finish() {
        if (!carry_.Empty())
            valid_ = false;
        carry_.Clear();
    }
    bool Valid() const { return valid_; }
    bool Waiting() const { return !carry_.Empty(); }

private:
    TCarry carry_;
    bool valid_ = true;
};

// Utf8BeforeZero of bytes given piece by piece. The answer turns on the
// first byte that is zero or at or above 80 hex and on the few bytes after
// it, which are gathered and judged as the whole text's would be.
class TLeadCheck {
public:
    void Feed(std::string_view piece) {
        size_t at = 0;
        if (state_ == kSeeking) {
            at = PlainRun(Bytes(piece), Bytes(piece) + piece.size());
            // Past the loop: a byte of 00 or 80..FF, or the end.
            if (at == piece.size())
                return;
            if (piece[at] == '\0') {
                state_ = kDone;
                return;
            }
            state_ = kGathering;
        }
        if (state_ != kGathering)
            return;
        // A sequence is at most six bytes long by its lead byte; the bytes
        // after a zero byte are not looked at.
        for (; at < piece.size() && window_.size() < 6; ++at) {
            if (piece[at] == '\0') {
                Judge();
                return;
            }
            window_ += piece[at];
        }
        if (window_.size() == 6)
            Judge();
    }
    void Finish() {
        if (state_ == kGathering)
            Judge();
        state_ = kDone;
    }
    bool Decided() const { return state_ == kDone; }
    bool Verdict() const { return verdict_; }

private:
    void Judge() {
        verdict_ = Utf8BeforeZero(window_);
        state_ = kDone;
    }

    enum { kSeeking, kGathering, kDone } state_ = kSeeking;
    std::string window_;
    bool verdict_ = false;
};

// --- Code pages ------------------------------------------------------------------

struct TPageFacts {
    // Every byte that reads as a character writes back as itself, and a
    // byte whose character cannot be written back is the only other kind:
    // 8-bit text read through the page and written back is then unchanged,
    // or holds a character without a mapping.
    bool reads_back = false;
    // ASCII reads and writes as itself.
    bool ascii_as_itself = false;
};

TPageFacts PageFacts(uint32_t page) {
    static std::mutex lock;
    static std::map<uint32_t, TPageFacts> known;
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto found = known.find(page); found != known.end())
        return found->second;
    TPageFacts facts;
    std::string ascii;
    for (int b = 0; b < 0x80; ++b)
        ascii.push_back(char(b));
    bool all_mapped = true;
    facts.ascii_as_itself =
        platform::AnsiToUnicode(ascii, page) == std::u16string(ascii.begin(), ascii.end()) &&
        platform::UnicodeToAnsi(std::u16string(ascii.begin(), ascii.end()), page, all_mapped) ==
            ascii &&
        all_mapped;
    if (platform::IsSingleByteCodePage(page)) {
        std::string bytes;
        for (int b = 0; b < 0x100; ++b)
            bytes.push_back(char(b));
        const std::u16string read = platform::AnsiToUnicode(bytes, page);
        facts.reads_back = read.size() == 0x100;
        for (size_t b = 0; facts.reads_back && b < read.size(); ++b) {
            bool mapped = true;
            const std::string back = platform::UnicodeToAnsi(read.substr(b, 1), page, mapped);
            facts.reads_back = !mapped || back == bytes.substr(b, 1);
        }
    }
    known[page] = facts;
    return facts;
}

// What the repair of RepairedText decides of a text given piece by piece:
// the text is read again as UTF-8 when it is not all ASCII, every character
// has a mapping in the system code page, and the bytes it is written as
// there are valid UTF-8 with a multi-byte sequence.
class TRepairCheck {
public:
    explicit TRepairCheck(uint32_t page) : encoder_(page) {}

    void Feed(std::u16string_view text) {
        if (!Possible() || text.empty())
            return;
        for (char16_t c : text)
            all_ascii_ = all_ascii_ && c < 0x80;
        bytes_.clear();
        encoder_.Encode(text, false, bytes_, all_mapped_);
        Look(bytes_);
        last_high_ = IsHighSurrogate(text.back());
    }
    void Finish() {
        bytes_.clear();
        encoder_.Encode({}, true, bytes_, all_mapped_);
        Look(bytes_);
        written_.Finish();
    }
    // ASCII that follows now changes nothing: it is written as itself and
    // no sequence or surrogate waits for its end.
    bool AsciiChangesNothing() const { return !last_high_ && !written_.Waiting(); }
    // The text may yet be repaired.
    bool Possible() const { return all_mapped_ && written_.Valid(); }
    // After Finish: the text is to be read again as UTF-8.
    bool Repair() const { return Possible() && !all_ascii_ && multi_byte_; }

private:
    void Look(const std::string& bytes) {
        for (char b : bytes)
            multi_byte_ = multi_byte_ || uint8_t(b) >= 0x80;
        written_.Feed(bytes);
    }

    platform::TAnsiEncoder encoder_;
    TUtf8Check written_;
    std::string bytes_;
    bool all_ascii_ = true, all_mapped_ = true, multi_byte_ = false, last_high_ = false;
};

// --- Decoders of the reading that gives the text ---------------------------------

class TDecoder {
public:
    virtual ~TDecoder() = default;
    // Appends the UTF-16 of the next bytes; a character cut at their end
    // waits for the next call.
    virtual void Decode(std::string_view piece, std::u16string& out) = 0;
    // The end of the text.
    virtual void Finish(std::u16string& out) = 0;
    // How many bytes give at most about units units.
    virtual size_t BytesFor(size_t units) const { return units; }
};

class TUtf16Decoder final : public TDecoder {
public:
    explicit TUtf16Decoder(bool big_endian) : big_endian_(big_endian) {}
    void Decode(std::string_view piece, std::u16string& out) override {
        const uint8_t* p = Bytes(piece);
        const uint8_t* end = p + piece.size();
        if (has_odd_ && p < end) {
            const uint8_t first = odd_, second = *p++;
            out += big_endian_ ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
            has_odd_ = false;
        }
        const size_t units = size_t(end - p) / 2;
        const size_t at = out.size();
        out.resize(at + units);
        char16_t* d = out.data() + at;
        if (big_endian_) {
            for (size_t k = 0; k < units; ++k)
                d[k] = char16_t(p[2 * k] << 8 | p[2 * k + 1]);
        } else {
            for (size_t k = 0; k < units; ++k)
                d[k] = char16_t(p[2 * k + 1] << 8 | p[2 * k]);
        }
        p += 2 * units;
        if (p < end) {
            odd_ = *p;
            has_odd_ = true;
        }
    }
    // A last odd byte is no unit.
    void Finish(std::u16string&) override { has_odd_ = false; }
    size_t BytesFor(size_t units) const override { return 2 * units; }

private:
    bool big_endian_;
    bool has_odd_ = false;
    uint8_t odd_ = 0;
};

class TUtf8TextDecoder final : public TDecoder {
public:
    void Decode(std::string_view piece, std::u16string& out) override { utf8_.Decode(piece, out); }
    void Finish(std::u16string& out) override { utf8_.Finish(out); }

private:
    TUtf8Decoder utf8_;
};

class TAnsiTextDecoder final : public TDecoder {
public:
    explicit TAnsiTextDecoder(uint32_t page) : ansi_(page) {}
    void Decode(std::string_view piece, std::u16string& out) override {
        ansi_.Decode(piece, false, out);
    }
    void Finish(std::u16string& out) override { ansi_.Decode({}, true, out); }

private:
    platform::TAnsiDecoder ansi_;
};

// The repair: the text read from the bytes (as UTF-8 after the signature,
// or through the code page) is written in the code page, and those bytes
// are read as UTF-8.
class TRepairDecoder final : public TDecoder {
public:
    TRepairDecoder(uint32_t page, bool from_utf8) : encoder_(page) {
        if (!from_utf8)
            ansi_ = std::make_unique<platform::TAnsiDecoder>(page);
    }
    void Decode(std::string_view piece, std::u16string& out) override {
        text_.clear();
        if (ansi_)
            ansi_->Decode(piece, false, text_);
        else
            utf8_.Decode(piece, text_);
        Write(false, out);
    }
    void Finish(std::u16string& out) override {
        text_.clear();
        if (ansi_)
            ansi_->Decode({}, true, text_);
        else
            utf8_.Finish(text_);
        Write(true, out);
        again_.Finish(out);
    }

private:
    void Write(bool last, std::u16string& out) {
        bytes_.clear();
        bool all_mapped = true;
        encoder_.Encode(text_, last, bytes_, all_mapped);
        again_.Decode(bytes_, out);
    }

    std::unique_ptr<platform::TAnsiDecoder> ansi_;
    TUtf8Decoder utf8_, again_;
    platform::TAnsiEncoder encoder_;
    std::u16string text_;
    std::string bytes_;
};

enum class TMark { kNone, kUtf16LE, kUtf16BE, kUtf8 };

TMark MarkOf(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"))
        return TMark::kUtf16LE;
    if (bytes.starts_with("\xFE\xFF"))
        return TMark::kUtf16BE;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return TMark::kUtf8;
    return TMark::kNone;
}

const char* NotPlainText(TFileContentsSet type) {
    if (type.Contains(_Zip))
        return "a zip archive, not a plain text";
    if (type.Contains(_Storage))
        return "a compound document, not a plain text";
    if (type.Contains(_early_Word))
        return "an early word-processor document, not a plain text";
    return nullptr;
}

std::string Shown(const std::filesystem::path& file) {
    return platform::Utf16ToUtf8(platform::ShownFileName(platform::FileNameToUtf16(file.native())));
}

} // namespace

// --- Whole texts -----------------------------------------------------------------

bool HasByteOrderMark(std::string_view bytes) {
    return MarkOf(bytes) != TMark::kNone;
}

bool DecodeCorpusBytes(std::string_view bytes, std::u16string& text, TFileContentsSet& type,
                       std::string& why) {
    type = FileBufferType(bytes.data(), int64_t(bytes.size()), true);
    if (const char* not_text = NotPlainText(type)) {
        why = not_text;
        return false;
    }
    const bool marked = HasByteOrderMark(bytes);
    if (!marked && (type.Contains(_16_bit) || type.Contains(_16_bit_reversed)))
        text = platform::DecodeUtf16(bytes, type.Contains(_16_bit_reversed));
    else if (!marked && type.Contains(_UTF8) && !platform::IsValidUtf8(bytes))
        text = platform::Utf8ToUtf16(bytes);
    else
        text = RepairedText(bytes);
    return true;
}

// --- Byte sources ----------------------------------------------------------------

TByteSource::~TByteSource() = default;

TFileBytes::TFileBytes(const std::filesystem::path& file) : file_(file) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        throw platform::EFOpenError("cannot open " + Shown(file) + ": " + std::strerror(errno));
    struct stat info {};
    const bool regular = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular) {
        ::close(fd_);
        throw platform::EFOpenError("cannot open " + Shown(file) + ": not a regular file");
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    size_ = int64_t(info.st_size);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TFileBytes::~TFileBytes() {
    ::close(fd_);
}

size_t TFileBytes::Read(char* buffer, size_t count) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, count);
        if (got >= 0)
            return size_t(got);
        if (errno != EINTR)
            throw platform::EReadError("cannot read " + Shown(file_) + ": " + std::strerror(errno));
    }
}

TZipEntryBytes::TZipEntryBytes(std::shared_ptr<const platform::TZipFile> zip, int64_t index)
    : zip_(std::move(zip)), entry_(std::make_unique<platform::TZipEntryReader>(*zip_, index)) {}

TZipEntryBytes::~TZipEntryBytes() = default;

size_t TZipEntryBytes::Read(char* buffer, size_t count) {
    return entry_->Read(buffer, count);
}

int64_t TZipEntryBytes::Size() const {
    return int64_t(entry_->Entry().size);
}

std::string TZipEntryBytes::Name() const {
    return entry_->Entry().name;
}

TStringBytes::TStringBytes(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}

size_t TStringBytes::Read(char* buffer, size_t count) {
    const size_t n = std::min(count, bytes_->size() - at_);
    std::memcpy(buffer, bytes_->data() + at_, n);
    at_ += n;
    return n;
}

TByteSourceOpener FileBytesOpener(std::filesystem::path file) {
    return [file = std::move(file)] { return std::make_unique<TFileBytes>(file); };
}

TByteSourceOpener ZipEntryBytesOpener(std::shared_ptr<const platform::TZipFile> zip,
                                      int64_t index) {
    return [zip = std::move(zip), index] { return std::make_unique<TZipEntryBytes>(zip, index); };
}

TByteSourceOpener StringBytesOpener(std::shared_ptr<const std::string> bytes) {
    return [bytes = std::move(bytes)] { return std::make_unique<TStringBytes>(bytes); };
}

TByteSourceOpener StringBytesOpener(std::string bytes) {
    return StringBytesOpener(std::make_shared<const std::string>(std::move(bytes)));
}

// --- Markup and documents ----------------------------------------------------------

namespace {

std::mutex markup_mutex;
TMarkupReading default_markup;

bool EndsWithNoCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size())
        return false;
    for (size_t k = 0; k < suffix.size(); ++k) {
        char c = name[name.size() - suffix.size() + k];
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
        if (c != suffix[k])
            return false;
    }
    return true;
}

// The longest reference looked for: "&" + name + ";".
constexpr size_t kLongestReference = 40;

bool IsCharacter(char32_t c) {
    return c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The code point of the reference body (between "&" and ";"), or 0.
char32_t ReferenceValue(std::u16string_view body, char32_t (*named)(std::u16string_view)) {
    if (body.empty())
        return 0;
    if (body[0] != u'#')
        return named ? named(body) : 0;
    body.remove_prefix(1);
    int base = 10;
    if (!body.empty() && (body[0] == u'x' || body[0] == u'X')) {
        base = 16;
        body.remove_prefix(1);
    }
    if (body.empty())
        return 0;
    uint32_t value = 0;
    for (const char16_t c : body) {
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            return 0;
        value = value * uint32_t(base) + uint32_t(d);
        if (value > 0x10FFFF)
            return 0;
    }
    return IsCharacter(value) ? value : 0;
}

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        out += char16_t(0xD800 + ((c - 0x10000) >> 10));
        out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

} // namespace

void SetDefaultMarkupReading(const TMarkupReading& reading) {
    std::lock_guard lock(markup_mutex);
    default_markup = reading;
}

TMarkupReading DefaultMarkupReading() {
    std::lock_guard lock(markup_mutex);
    return default_markup;
}

bool IsMarkupFileName(std::string_view name) {
    return EndsWithNoCase(name, ".htm") || EndsWithNoCase(name, ".html") ||
           EndsWithNoCase(name, ".xhtml") || EndsWithNoCase(name, ".xml");
}

void TReferenceDecoder::Feed(std::u16string_view piece, std::u16string& out) {
    held_.append(piece);
    Drain(out, false);
}

void TReferenceDecoder::Finish(std::u16string& out) {
    Drain(out, true);
    out += held_;
    held_.clear();
}

void TReferenceDecoder::Drain(std::u16string& out, bool at_end) {
    const std::u16string_view text = held_;
    size_t i = 0;
    for (;;) {
        const size_t amp = text.find(u'&', i);
        if (amp == std::u16string_view::npos) {
            out.append(text.substr(i));
            i = text.size();
            break;
        }
        out.append(text.substr(i, amp - i));
        // The reference's end: ";" before any white space, "&" or "<".
        size_t end = amp + 1;
        while (end < text.size() && end - amp < kLongestReference && text[end] != u';' &&
               text[end] != u'&' && text[end] != u'<' && text[end] > u' ')
            ++end;
        if (end == text.size() && end - amp < kLongestReference && !at_end) {
            i = amp; // may go on in the next piece
            break;
        }
        const char32_t value = end < text.size() && text[end] == u';'
                                   ? ReferenceValue(text.substr(amp + 1, end - amp - 1), named_)
                                   : 0;
        if (value != 0) {
            AppendCodePoint(out, value);
            i = end + 1;
        } else {
            out += u'&';
            i = amp + 1;
        }
    }
    held_.erase(0, i);
}

// --- Texts in pieces -------------------------------------------------------------

namespace {

// Storage for bytes read, not cleared (each read fills what it uses), kept
// for the reader's life so that its pages are touched once.
class TByteBuffer {
public:
    char* Data() { return data_.get(); }
    // Room for at least n bytes; the first keep bytes stay.
    void Reserve(size_t n, size_t keep) {
        if (n <= capacity_)
            return;
        if (keep > 0)
            n = std::max(n, 2 * capacity_);
        std::unique_ptr<char[]> grown(new char[n]);
        if (keep > 0)
            std::memcpy(grown.get(), data_.get(), std::min(keep, capacity_));
        data_ = std::move(grown);
        capacity_ = n;
    }

private:
    std::unique_ptr<char[]> data_;
    size_t capacity_ = 0;
};

// The bytes of one reading: first those already held (the head read by
// Open, in the buffer), then the source's, read read_bytes at a time into
// the buffer.
class TFeed {
public:
    TFeed(std::string_view held, TByteSource* source, TByteBuffer& buffer, size_t read_bytes,
          const std::function<void(size_t)>& after_read)
        : held_(held), source_(source), buffer_(buffer), read_bytes_(read_bytes),
          after_read_(after_read) {}

    // Up to at_most bytes (at least one), or none at the end.
    std::string_view Next(size_t at_most) {
        at_most = std::max<size_t>(at_most, 1);
        if (held_.empty() && buffered_.empty())
            Refill();
        std::string_view& from = held_.empty() ? buffered_ : held_;
        const std::string_view piece = from.substr(0, at_most);
        from.remove_prefix(piece.size());
        return piece;
    }

private:
    // The held bytes are all given before the buffer is filled again.
    void Refill() {
        if (source_ == nullptr)
            return;
        buffer_.Reserve(read_bytes_, 0);
        const size_t got = source_->Read(buffer_.Data(), read_bytes_);
        buffered_ = std::string_view(buffer_.Data(), got);
        if (got == 0)
            source_ = nullptr;
        after_read_(got);
    }

    std::string_view held_, buffered_;
    TByteSource* source_;
    TByteBuffer& buffer_;
    size_t read_bytes_;
    const std::function<void(size_t)>& after_read_;
};

// What the first reading learns of a text: its size, Utf8BeforeZero of it,
// whether unmarked bytes are strictly valid UTF-8, and whether its text is
// to be repaired (read from the bytes after the signature as UTF-8, or from
// unmarked bytes through the code page when the page needs that looked at).
class TExamination {
public:
    TExamination(TMark mark, uint32_t page, bool repair_unmarked)
        : mark_(mark), skip_(mark == TMark::kUtf8 ? 3 : 0),
          ascii_as_itself_(PageFacts(page).ascii_as_itself) {
        if (mark == TMark::kUtf8 || (mark == TMark::kNone && repair_unmarked))
            repair_ = std::make_unique<TRepairCheck>(page);
        if (mark == TMark::kNone && repair_unmarked)
            ansi_ = std::make_unique<platform::TAnsiDecoder>(page);
    }

    // Every answer is known: the rest of a text of known size need not be
    // read.
    bool Decided() const {
        if (mark_ == TMark::kUtf8)
            return !repair_->Possible();
        if (mark_ != TMark::kNone)
            return true;
        return !strict_.Valid() && lead_.Decided() && (!repair_ || !repair_->Possible());
    }

    void Feed(std::string_view piece) {
        count_ += int64_t(piece.size());
        lead_.Feed(piece);
        if (mark_ == TMark::kNone)
            strict_.Feed(piece);
        const size_t passed = std::min(skip_, piece.size());
        skip_ -= passed;
        piece.remove_prefix(passed);
        if (!repair_ || piece.empty() || !repair_->Possible())
            return;
        if (!ansi_ && ascii_as_itself_ && !utf8_.Waiting() && repair_->AsciiChangesNothing() &&
            AsciiRun(Bytes(piece), Bytes(piece) + piece.size()) == piece.size())
            return; // ASCII after the signature: read and written as itself
        text_.clear();
        if (ansi_)
            ansi_->Decode(piece, false, text_);
        else
            utf8_.Decode(piece, text_);
        repair_->Feed(text_);
    }

    // The text has been read through.
    void Finish() {
        lead_.Finish();
        strict_.Finish();
        if (!repair_)
            return;
        text_.clear();
        if (ansi_)
            ansi_->Decode({}, true, text_);
        else
            utf8_.Finish(text_);
        repair_->Feed(text_);
        repair_->Finish();
    }

    // Without a first reading only the head is looked at.
    void LookAtHead(std::string_view head, bool whole) {
        lead_.Feed(head);
        if (whole)
            lead_.Finish();
    }

    int64_t Count() const { return count_; }
    bool Utf8BeforeZero() const { return lead_.Verdict(); }
    bool StrictUtf8() const { return strict_.Valid(); }
    bool Repair() const { return repair_ && repair_->Repair(); }

private:
    TMark mark_;
    size_t skip_; // bytes of the signature still to pass over
    bool ascii_as_itself_;
    int64_t count_ = 0;
    TLeadCheck lead_;
    TUtf8Check strict_;
    std::unique_ptr<TRepairCheck> repair_;
    std::unique_ptr<platform::TAnsiDecoder> ansi_;
    TUtf8Decoder utf8_;
    std::u16string text_;
};

// The decoding DecodeCorpusBytes chooses, and in skip the bytes of the mark.
std::unique_ptr<TDecoder> ChooseDecoder(TMark mark, TFileContentsSet type, const TExamination& seen,
                                        uint32_t page, size_t& skip) {
    skip = mark == TMark::kUtf8 ? 3 : mark == TMark::kNone ? 0 : 2;
    if (mark == TMark::kUtf16LE || mark == TMark::kUtf16BE)
        return std::make_unique<TUtf16Decoder>(mark == TMark::kUtf16BE);
    if (mark == TMark::kUtf8 && seen.Repair())
        return std::make_unique<TRepairDecoder>(page, true);
    if (mark == TMark::kUtf8)
        return std::make_unique<TUtf8TextDecoder>();
    if (type.Contains(_16_bit) || type.Contains(_16_bit_reversed))
        return std::make_unique<TUtf16Decoder>(type.Contains(_16_bit_reversed));
    if (type.Contains(_UTF8) && !seen.StrictUtf8())
        return std::make_unique<TUtf8TextDecoder>();
    // What RepairedText makes of unmarked bytes.
    if (platform::IsSingleByteCodePage(page) && seen.StrictUtf8())
        return std::make_unique<TUtf8TextDecoder>();
    if (seen.Repair())
        return std::make_unique<TRepairDecoder>(page, false);
    return std::make_unique<TAnsiTextDecoder>(page);
}

} // namespace

struct TTextReader::TState {
    TByteSourceOpener open;
    TTextReaderOptions options;
    std::function<void(size_t)> after_read;

    bool opened = false, is_text = false;
    std::string why;
    TByteBuffer buffer;
    std::string_view head; // the first bytes of the text, in the buffer
    std::string window;    // a copy of the first 64 KiB, or of all the head
    bool whole = false;    // head holds every byte
    std::unique_ptr<TByteSource> source;
    bool two_readings = false;
    int64_t read = 0; // bytes read from sources

    std::unique_ptr<TFeed> feed; // the reading that gives the text
    std::unique_ptr<TDecoder> decoder;
    size_t skip = 0; // bytes of the mark still to pass over
    bool finished = false;
    std::u16string pending; // decoded units not yet given
    size_t pending_at = 0;

    std::string name;      // the source's
    bool document = false; // the text is a word-processor document's
    // Markup removal, when the text loses its markup.
    bool filtering = false, raw_done = false;
    std::unique_ptr<TParagraphEndsToCRLF> ends;
    std::unique_ptr<TMarkupRemover> remover;
    std::unique_ptr<TReferenceDecoder> references;
    std::u16string raw, step1, step2, filtered; // filtered: units not yet given
    size_t filtered_at = 0;

    // Opens the source and reads the head; the size of the text, or -1.
    int64_t ReadHead();
    // The first reading, as far as it is needed; size becomes the count of
    // bytes when it was not known.
    void Examine(TExamination& seen, int64_t& size);
    // The reading that gives the text.
    void StartDecoding(bool after_first_reading);
};

int64_t TTextReader::TState::ReadHead() {
    source = open();
    name = source->Name();
    const int64_t declared = source->Size();
    const size_t read_bytes = options.read_bytes;
    // The head is at least the window of the UTF-16 test, and all of a text
    // that is no longer; a source that says it has given all is asked once
    // more, and asked for one byte more than it holds, which shows its end.
    size_t held = 0;
    for (;;) {
        const bool all_said = declared >= 0 && int64_t(held) >= declared;
        if (held >= kHeadBytes && !all_said)
            break;
        const size_t ask =
            declared >= 0 && int64_t(held) <= declared
                ? size_t(std::min<int64_t>(int64_t(read_bytes), declared - int64_t(held) + 1))
                : read_bytes;
        buffer.Reserve(held + ask, held);
        const size_t got = source->Read(buffer.Data() + held, ask);
        held += got;
        after_read(got);
        if (got == 0) {
            whole = true;
            source.reset();
            break;
        }
        if (held >= kHeadBytes && all_said)
            break;
    }
    head = std::string_view(buffer.Data(), held);
    window.assign(head.substr(0, kHeadBytes));
    if (whole)
        return int64_t(held);
    // A source that gives more than it said has no size known.
    return declared >= 0 && int64_t(held) > declared ? -1 : declared;
}

void TTextReader::TState::Examine(TExamination& seen, int64_t& size) {
    two_readings = !whole;
    TFeed first(head, source.get(), buffer, options.read_bytes, after_read);
    const bool size_known = size >= 0;
    while (!(size_known && seen.Decided())) {
        const std::string_view piece = first.Next(options.read_bytes);
        if (piece.empty()) {
            seen.Finish();
            size = seen.Count();
            return;
        }
        seen.Feed(piece);
    }
    if (two_readings)
        read = size; // the first reading counts as whole
}

void TTextReader::TState::StartDecoding(bool after_first_reading) {
    std::string().swap(window);
    if (whole) {
        feed = std::make_unique<TFeed>(head, nullptr, buffer, options.read_bytes, after_read);
    } else if (after_first_reading) {
        source = open();
        feed = std::make_unique<TFeed>(std::string_view(), source.get(), buffer, options.read_bytes,
                                       after_read);
    } else {
        feed = std::make_unique<TFeed>(head, source.get(), buffer, options.read_bytes, after_read);
    }
    is_text = true;
}

TTextReader::TTextReader(TByteSourceOpener open, TTextReaderOptions options)
    : state_(std::make_unique<TState>()) {
    state_->open = std::move(open);
    state_->options = std::move(options);
    state_->options.read_bytes = std::max<size_t>(state_->options.read_bytes, 1);
    state_->after_read = [this](size_t got) {
        state_->read += int64_t(got);
        if (state_->options.on_read)
            state_->options.on_read();
    };
}

TTextReader::~TTextReader() = default;

int64_t TTextReader::BytesDone() const {
    return state_->read;
}

int64_t TTextReader::BytesTotal() const {
    if (size_ < 0)
        return -1;
    return state_->two_readings ? 2 * size_ : size_;
}

bool TTextReader::Open(std::string& why) {
    TState& s = *state_;
    if (s.opened) {
        why = s.why;
        return s.is_text;
    }
    s.opened = true;
    size_ = s.ReadHead();
    marked_ = HasByteOrderMark(s.head);
    const TMark mark = MarkOf(s.head);
    // Documents are told by their first four bytes.
    type_ = FileHeadType(s.window, std::max<int64_t>(size_, int64_t(s.head.size())), false);
    if (type_.Contains(_Zip))
        return OpenDocument(why);
    if (const char* not_text = NotPlainText(type_)) {
        s.why = why = not_text;
        s.source.reset();
        return false;
    }

    const uint32_t page = platform::SystemCodePage();
    const bool repair_unmarked =
        platform::IsSingleByteCodePage(page) && !PageFacts(page).reads_back;
    TExamination seen(mark, page, repair_unmarked);
    // Marked UTF-16, and unmarked UTF-16 told by the head, need no first
    // reading once the size is known.
    const TFileContentsSet by_head = FileHeadType(s.window, size_, false);
    const bool utf16 =
        mark == TMark::kUtf16LE || mark == TMark::kUtf16BE ||
        (mark == TMark::kNone && (by_head.Contains(_16_bit) || by_head.Contains(_16_bit_reversed)));
    const bool first_reading = size_ < 0 || !utf16;
    if (first_reading)
        s.Examine(seen, size_);
    else
        seen.LookAtHead(s.head, s.whole);

    type_ = FileHeadType(s.window, size_, seen.Utf8BeforeZero());
    s.decoder = ChooseDecoder(mark, type_, seen, page, s.skip);
    s.StartDecoding(first_reading);
    const TMarkupReading& markup = s.options.markup;
    s.filtering = markup.mode == TMarkupMode::remove ||
                  (markup.mode == TMarkupMode::automatic && IsMarkupFileName(s.name));
    if (s.filtering) {
        s.ends = std::make_unique<TParagraphEndsToCRLF>();
        s.remover = std::make_unique<TMarkupRemover>(u'<', u'>', markup.max_tag);
        s.references = std::make_unique<TReferenceDecoder>(markup.named_reference);
    }
    return true;
}

bool TTextReader::OpenDocument(std::string& why) {
    TState& s = *state_;
    // The archive is read into memory: its directory is at its end.
    std::string bytes(s.head);
    if (!s.whole) {
        std::string more(std::min<size_t>(s.options.read_bytes, size_t(1) << 20), '\0');
        for (;;) {
            const size_t got = s.source->Read(more.data(), more.size());
            s.after_read(got);
            if (got == 0)
                break;
            if (bytes.size() + got > platform::kMaxZipEntryBytes)
                throw platform::EZipError("the document " + s.name + " is too large to read");
            bytes.append(more.data(), got);
        }
        s.source.reset();
    }
    size_ = int64_t(bytes.size());
    std::optional<platform::TZipFile> zip;
    try {
        zip.emplace(platform::TZipFile::FromBytes(bytes));
    } catch (const platform::EZipError&) {
        // No archive at all: a document by its name is a damaged one.
        const bool named = EndsWithNoCase(s.name, ".docx");
        s.why = why = named ? "a damaged word-processor document" : NotPlainText(type_);
        return false;
    }
    std::string().swap(bytes);
    if (DOCXDocumentPart(*zip) < 0) {
        s.why = why = NotPlainText(type_);
        return false;
    }
    std::u16string text;
    try {
        text = DOCXFileText(*zip);
    } catch (const platform::EZipError& e) {
        throw platform::EZipError(Shown(s.name) + " is a damaged document (" + e.what() + ")");
    }
    TReferenceDecoder references(s.options.markup.named_reference);
    references.Feed(text, s.pending);
    references.Finish(s.pending);
    s.pending_at = 0;
    s.finished = true;
    s.document = true;
    s.is_text = true;
    return true;
}

bool TTextReader::Document() const {
    return state_->document;
}

bool TTextReader::MarkupRemoved() const {
    return state_->filtering;
}

bool TTextReader::Read(std::u16string& out, size_t max_units) {
    TState& s = *state_;
    if (!s.opened) {
        std::string why;
        Open(why);
    }
    if (!s.is_text)
        return false;
    if (!s.filtering)
        return ReadDecoded(out, max_units);
    const size_t want = std::max<size_t>(max_units, 1);
    // Raw pieces pass through the markup steps until there is more than
    // wanted (so that a cut can be checked) or the text is all read.
    while (s.filtered.size() - s.filtered_at <= want && !s.raw_done) {
        if (s.filtered_at > 0) {
            s.filtered.erase(0, s.filtered_at);
            s.filtered_at = 0;
        }
        s.raw.clear();
        s.step1.clear();
        s.step2.clear();
        if (ReadDecoded(s.raw, std::max<size_t>(want, size_t(64) << 10))) {
            s.ends->Feed(s.raw, s.step1);
            s.remover->Feed(s.step1, s.step2);
            s.references->Feed(s.step2, s.filtered);
        } else {
            s.raw_done = true;
            s.ends->Finish(s.step1);
            s.remover->Feed(s.step1, s.step2);
            s.remover->Finish(s.step2);
            s.references->Feed(s.step2, s.filtered);
            s.references->Finish(s.filtered);
        }
    }
    const size_t available = s.filtered.size() - s.filtered_at;
    if (available == 0)
        return false;
    size_t cut = std::min(want, available);
    if (cut < available && IsHighSurrogate(s.filtered[s.filtered_at + cut - 1]) &&
        IsLowSurrogate(s.filtered[s.filtered_at + cut]))
        cut = cut == 1 ? 2 : cut - 1;
    out.append(s.filtered, s.filtered_at, cut);
    s.filtered_at += cut;
    return true;
}

bool TTextReader::ReadDecoded(std::u16string& out, size_t max_units) {
    TState& s = *state_;
    const size_t want = std::max<size_t>(max_units, 1);
    const size_t start = out.size();
    // One unit more than wanted shows whether the cut would split a pair.
    const size_t take = std::min(want + 1, s.pending.size() - s.pending_at);
    out.append(s.pending, s.pending_at, take);
    s.pending_at += take;
    const bool pending_used = s.pending_at == s.pending.size();
    while (out.size() - start <= want && !s.finished) {
        const size_t budget = want + 1 - (out.size() - start);
        std::string_view piece = s.feed->Next(s.decoder->BytesFor(budget));
        if (piece.empty()) {
            s.decoder->Finish(out);
            s.finished = true;
            s.feed.reset();
            s.source.reset();
            break;
        }
        const size_t passed = std::min(s.skip, piece.size());
        s.skip -= passed;
        piece.remove_prefix(passed);
        s.decoder->Decode(piece, out);
    }
    const size_t got = out.size() - start;
    if (got == 0)
        return false;
    if (got > want) {
        size_t cut = want;
        if (IsHighSurrogate(out[start + cut - 1]) && IsLowSurrogate(out[start + cut]))
            cut = cut == 1 ? 2 : cut - 1;
        if (pending_used) {
            s.pending.assign(out, start + cut);
            s.pending_at = 0;
        } else {
            s.pending_at -= got - cut;
        }
        out.resize(start + cut);
    } else if (pending_used) {
        s.pending.clear();
        s.pending_at = 0;
    }
    return true;
}

} // namespace qm7
