// The corpus texts a command reads: folders, files and zip archives given as
// PATHs ("-" for standard input; the sample texts when there are none), chosen
// by masks and exclusions, and read whatever their encoding.
//
//     TCorpusOptions options = TakeCorpusOptions(args);
//     options.paths = args.Positionals();
//     TCorpus corpus(options);
//     TCorpusText text;
//     while (corpus.Next(text))
//         ... text.name, text.text (UTF-16), text.type ...
//     return corpus.Problems() > 0 ? kExitBadInput : kExitOk;
//
// or, to hold only a piece of each text at a time:
//
//     for (const TCorpusFile& file : corpus.Files())
//         if (auto reader = corpus.OpenText(file))
//             try { while (reader->Read(piece, n)) ... } catch (const std::exception& e) {
//                 corpus.Report(e.what()); }
//
// Order: the PATHs as given; in a folder, the entries of its zip archives,
// then its files mask by mask (names sorted without regard to case), then
// its sub-folders depth first, each listed the same way. A file named as a
// PATH is taken whatever the masks say; an archive named as a PATH gives its
// entries. Hidden files and folders (names starting with ".") are left out.
// A name that is not UTF-8 is shown with U+FFFD for each byte that is not,
// and opened by its own bytes. "-" is a text read from standard input, shown
// as "(stdin)".
//
// Texts are read through TTextReader: a word-processor document (.docx)
// gives its text, and HTML and XML texts (.htm, .html, .xhtml, .xml) lose
// their markup, or every text or none as --markup says.
//
// Anything that cannot be read (a missing PATH, a damaged archive or
// document, an unreadable file, a document that is not plain text) is reported on stderr
// as one line starting "qm: " and the run goes on. When the PATHs give no
// text at all, and nothing else was reported, that is reported ("no texts
// matched the mask ...").
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime1/files/file_utils.h"
#include "runtime1/files/text_reader.h"
#include "tools/qm/qm.h"

namespace qm7::platform {
class TZipFile;
} // namespace qm7::platform

namespace qm7::tool {

struct TCorpusOptions {
    std::vector<std::string> paths; // folders, files, zip archives, "-"; none: the samples
    std::string mask = "*";         // masks of the texts (and archive entries), ";" between
    std::string exclude;            // masks of file and folder names to leave out
    bool subfolders = true;
    bool zips = true;
    uint32_t code_page = 1252; // of 8-bit texts
    TMarkupMode markup = TMarkupMode::automatic;
    int32_t max_tag = 1000; // the longest markup run removed
};

// Takes --mask, --exclude, --no-subfolders, --no-zip, --code-page, --markup
// and --max-tag from the arguments (TUsageError for a bad value). The PATHs
// are the caller's.
TCorpusOptions TakeCorpusOptions(TArgs& args);
// The help lines of those options, for a command's help text.
extern const char* const kCorpusOptionsHelp;

// The name standard input is shown by.
inline constexpr const char* kStandardInputName = "(stdin)";

// One chosen text.
struct TCorpusFile {
    std::string name;           // as shown (UTF-8): the path, or "<archive>/<entry>"
    std::filesystem::path file; // the file, or the archive holding the entry
    int32_t entry = 0;          // 0 for a file; the entry's number (from 1) in the archive
    int64_t size = 0;           // 0 for standard input, whose size is known once read
    double date = 0;            // last written, local time, days since 1899-12-30
    bool standard_input = false;
};

// One text read and decoded.
struct TCorpusText {
    size_t index = 0; // in TCorpus::Files()
    std::string name;
    std::u16string text;
    TFileContentsSet type;
    int64_t size = 0;    // bytes read
    bool marked = false; // the bytes began with a byte-order mark or the UTF-8 signature
};

class TCorpus {
public:
    // Sets the system code page to the options' one (TUsageError when it is
    // not supported), and how every text reader made afterwards treats
    // markup: references decoded through libxml2's tables of HTML and XML
    // entities.
    explicit TCorpus(TCorpusOptions options);
    ~TCorpus();
    TCorpus(const TCorpus&) = delete;
    TCorpus& operator=(const TCorpus&) = delete;

    // The chosen texts in order (the PATHs are walked at the first call).
    const std::vector<TCorpusFile>& Files();
    // Reads the next text whole (DecodeCorpusBytes of its bytes); false
    // after the last one (or once the user asked to stop). Texts that cannot
    // be read are reported and skipped.
    bool Next(TCorpusText& text);
    // A reader of a chosen text, opened (its encoding told, which may read
    // the text through once): nullptr, with the problem reported, when the
    // text cannot be opened or is not plain text. Reading it on may throw (a
    // failed read, a damaged archive entry): report what() and go on with
    // the next text. Standard input is read into memory to its end (once: a
    // second reader of it gets nothing). Readers of entries of one archive
    // share the open archive, so they are read from one thread.
    std::unique_ptr<TTextReader> OpenText(const TCorpusFile& file, TTextReaderOptions options = {});
    // Opens the bytes of a chosen text afresh at each call (standard input
    // is read once, at the first call, and kept). Throws as OpenText's reader.
    TByteSourceOpener BytesOpener(const TCorpusFile& file);
    // The bytes of a chosen text; false, with the reason, when they cannot
    // be read. Standard input is read to its end (once: a second read gives
    // nothing).
    bool ReadBytes(const TCorpusFile& file, std::string& bytes, std::string& why);

    // Reports a problem on stderr and counts it.
    void Report(const std::string& problem);
    int Problems() const { return problems_; }

private:
    void Walk();
    void WalkPath(const std::string& path);
    void AddFile(const std::u16string& name, const std::u16string& file, int32_t entry,
                 int64_t size, double date);
    std::string NoTexts() const;
    std::shared_ptr<const platform::TZipFile> Archive(const std::filesystem::path& file);

    TCorpusOptions options_;
    std::vector<TCorpusFile> files_;
    bool walked_ = false;
    size_t next_ = 0;
    int problems_ = 0;
    std::filesystem::path archive_file_;
    std::shared_ptr<const platform::TZipFile> archive_; // the archive read last, kept open
    std::shared_ptr<const std::string> standard_input_;
};

} // namespace qm7::tool
