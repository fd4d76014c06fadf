// Corpus texts whatever their encoding, decoded to UTF-16 whole or piece by
// piece. DecodeCorpusBytes decodes bytes held in memory; TTextReader gives
// the same text in pieces while holding only a few MiB of it, so a text of
// any size can be read: a file, an entry of a zip archive, or bytes in
// memory (standard input, tests), each through a TByteSource.
//
//     TTextReader reader(FileBytesOpener(path));
//     std::string why;
//     if (!reader.Open(why)) ... not a plain text: why says what it is
//     std::u16string piece;
//     while (reader.Read(piece, 1 << 20)) { ... piece ...; piece.clear(); }
//
// Where the decision between encodings turns on the whole text (whether
// unmarked bytes are UTF-8 throughout, the repair of UTF-8 that was read as
// 8-bit text or encoded twice), Open reads the text through once to decide
// (stopping as soon as the answer is known), and the pieces come from a
// second reading: the source is opened twice. A text that fits in the first
// read from its source is held and read once. A file that changes between
// the two readings gives what it gives. Memory: one buffer of read_bytes
// (4 MiB unless set) beside the pieces, whatever the text's size.
//
// Documents: a zip archive holding a word-processor document part gives the
// document's text (DOCXFileText), its character references decoded. Markup:
// as TTextReaderOptions::markup says, a text loses its markup (paragraph,
// division and heading ends as line breaks, then runs of "<" ... ">" of at
// most max_tag characters removed, then character references decoded),
// piece by piece like the rest. The default of the options is the
// process-wide TMarkupReading, set by the program before readers are made.
//
// Texts are decoded through the system code page of platform/settings.h as
// it stands when Open is called. Threads: a reader, and each byte source,
// belongs to one thread at a time; readers on different texts may run at
// once, except that the entries of one zip archive share the archive (see
// platform/zipfile.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "runtime1/files/file_utils.h"

namespace qm7 {

namespace platform {
class TZipFile;
class TZipEntryReader;
} // namespace platform

// --- Whole texts ---------------------------------------------------------------

// The text of a file's bytes: by a byte-order mark; UTF-16 in either byte
// order without a mark when the statistical test says so; UTF-8 when the
// bytes are UTF-8 (bytes that are not read as U+FFFD); otherwise the system
// code page, with the repair of UTF-8 read as 8-bit text (RepairedText).
// type is the thorough FileBufferType of the bytes. False, with why set, for
// bytes that are not plain text ("a zip archive, not a plain text", "a
// compound document, ...", "an early word-processor document, ...").
QM7_EXPORT bool DecodeCorpusBytes(std::string_view bytes, std::u16string& text,
                                  TFileContentsSet& type, std::string& why);

// The bytes start with a byte-order mark (FF FE, FE FF) or the UTF-8
// signature (EF BB BF).
QM7_EXPORT bool HasByteOrderMark(std::string_view bytes);

// --- Markup and documents ------------------------------------------------------

enum class TMarkupMode : uint8_t {
    automatic, // markup removed from texts whose names say HTML or XML
    remove,    // markup removed from every text
    keep,      // every text as it stands
};

struct TMarkupReading {
    TMarkupMode mode = TMarkupMode::keep;
    int32_t max_tag = 1000; // the longest run of markup removed
    // The code point a named character reference stands for ("amp" of
    // "&amp;"), 0 when the name is unknown. Unset: named references stay as
    // they are (numeric ones are decoded all the same).
    char32_t (*named_reference)(std::u16string_view name) = nullptr;
};

// The default of every TTextReaderOptions made afterwards. Thread-safe.
QM7_EXPORT void SetDefaultMarkupReading(const TMarkupReading& reading);
QM7_EXPORT TMarkupReading DefaultMarkupReading();
// A name ending in .htm, .html, .xhtml or .xml (any case).
QM7_EXPORT bool IsMarkupFileName(std::string_view name);

// Decodes character references ("&amp;", "&#233;", "&#xE9;") in a text
// handed over piece by piece; a reference that names nothing known, or a
// code point that is no character, stays as it is.
class QM7_EXPORT TReferenceDecoder {
public:
    explicit TReferenceDecoder(char32_t (*named)(std::u16string_view name)) : named_(named) {}
    void Feed(std::u16string_view piece, std::u16string& out);
    void Finish(std::u16string& out);

private:
    void Drain(std::u16string& out, bool at_end);
    char32_t (*named_)(std::u16string_view name);
    std::u16string held_; // from an "&" whose reference is not yet complete
};

// --- Byte sources --------------------------------------------------------------

// Bytes read from the start, piece by piece. Failures throw (a subclass of
// std::exception whose message names the source and the fault).
class QM7_EXPORT TByteSource {
public:
    virtual ~TByteSource();
    // Up to count bytes into buffer, at least one unless the bytes are all
    // read; 0 at the end.
    virtual size_t Read(char* buffer, size_t count) = 0;
    // The size in bytes as known on opening (a file's size, an entry's
    // declared size), or -1 when it is not known.
    virtual int64_t Size() const = 0;
    // The name the bytes go by (a file's path, an entry's name; UTF-8 or
    // the file system's bytes), empty when they have none.
    virtual std::string Name() const { return {}; }
};

// Opens a source afresh at each call, from the start of its bytes.
using TByteSourceOpener = std::function<std::unique_ptr<TByteSource>()>;

// A regular file read with read(2). platform::EFOpenError when it cannot be
// opened or is not a regular file; platform::EReadError when a read fails.
class QM7_EXPORT TFileBytes final : public TByteSource {
public:
    explicit TFileBytes(const std::filesystem::path& file);
    ~TFileBytes() override;
    TFileBytes(const TFileBytes&) = delete;
    TFileBytes& operator=(const TFileBytes&) = delete;
    size_t Read(char* buffer, size_t count) override;
    int64_t Size() const override { return size_; }
    std::string Name() const override { return file_.string(); }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    int64_t size_ = 0;
};

// An entry of a zip archive, inflated as it is read; platform::EZipError
// when the entry cannot be opened or turns out damaged (its data does not
// match its declared size or CRC). Shares the archive.
class QM7_EXPORT TZipEntryBytes final : public TByteSource {
public:
    TZipEntryBytes(std::shared_ptr<const platform::TZipFile> zip, int64_t index);
    ~TZipEntryBytes() override;
    size_t Read(char* buffer, size_t count) override;
    int64_t Size() const override;
    std::string Name() const override;

private:
    std::shared_ptr<const platform::TZipFile> zip_;
    std::unique_ptr<platform::TZipEntryReader> entry_;
};

// Bytes held in memory (shared, never copied).
class QM7_EXPORT TStringBytes final : public TByteSource {
public:
    explicit TStringBytes(std::shared_ptr<const std::string> bytes);
    size_t Read(char* buffer, size_t count) override;
    int64_t Size() const override { return int64_t(bytes_->size()); }

private:
    std::shared_ptr<const std::string> bytes_;
    size_t at_ = 0;
};

QM7_EXPORT TByteSourceOpener FileBytesOpener(std::filesystem::path file);
// index is 0-based, as in platform::TZipFile.
QM7_EXPORT TByteSourceOpener ZipEntryBytesOpener(std::shared_ptr<const platform::TZipFile> zip,
                                                 int64_t index);
QM7_EXPORT TByteSourceOpener StringBytesOpener(std::shared_ptr<const std::string> bytes);
QM7_EXPORT TByteSourceOpener StringBytesOpener(std::string bytes);

// --- Texts in pieces -----------------------------------------------------------

// How much a reader asks of its source at a time.
inline constexpr size_t kTextReadBytes = size_t(4) << 20;

struct TTextReaderOptions {
    // Bytes asked of the source at a time, and so the most of the text held
    // (1 and up; tests make it tiny to cut the text everywhere).
    size_t read_bytes = kTextReadBytes;
    // Called after each read from the source, in either reading, for
    // progress (BytesDone, BytesTotal). It may throw to abandon the text:
    // the exception comes out of Open or Read.
    std::function<void()> on_read;
    // What becomes of markup and documents.
    TMarkupReading markup = DefaultMarkupReading();
};

class QM7_EXPORT TTextReader {
public:
    explicit TTextReader(TByteSourceOpener open, TTextReaderOptions options = {});
    ~TTextReader();
    TTextReader(const TTextReader&) = delete;
    TTextReader& operator=(const TTextReader&) = delete;

    // Tells what the bytes hold, as DecodeCorpusBytes does, reading them
    // through once when the decision needs all of them. False, with why as
    // DecodeCorpusBytes sets it, for bytes that are neither plain text nor a
    // word-processor document ("a damaged word-processor document" for a
    // .docx that is no archive). Throws what the source throws, and
    // platform::EZipError for a document whose part cannot be read. A
    // second call gives the first one's answer.
    bool Open(std::string& why);

    // Appends the next piece of the text to out: at least one UTF-16 unit
    // and at most max_units, never ending between the two halves of a
    // surrogate pair (the one exception: a piece of at most one unit that
    // would end there holds the whole pair). False, with nothing appended,
    // once the text is all given (or when Open finds no plain text; Open is
    // called here when it has not been). Unless markup is removed or the text
    // is a document's, the pieces joined are exactly what DecodeCorpusBytes
    // makes of the whole bytes. Throws what the source throws.
    bool Read(std::u16string& out, size_t max_units);

    // FileBufferType of the whole bytes (thorough), once Open has been called.
    TFileContentsSet Type() const { return type_; }
    // The bytes start with a byte-order mark or the UTF-8 signature.
    bool Marked() const { return marked_; }
    // The text is a word-processor document's.
    bool Document() const;
    // The text loses its markup.
    bool MarkupRemoved() const;
    // The text's size in bytes: as the source gave it on opening, and as
    // counted once the bytes have been read through; -1 while unknown.
    int64_t Size() const { return size_; }
    // Bytes read so far in both readings, for progress: a first reading
    // that decided before the end counts as whole once it is over.
    int64_t BytesDone() const;
    // The bytes the readings take in all: Size(), twice when Open reads the
    // text from its source before the reading that gives it; -1 while the
    // size is unknown.
    int64_t BytesTotal() const;

private:
    bool ReadDecoded(std::u16string& out, size_t max_units);
    bool OpenDocument(std::string& why);

    struct TState;
    std::unique_ptr<TState> state_;
    TFileContentsSet type_;
    bool marked_ = false;
    int64_t size_ = -1;
};

} // namespace qm7
