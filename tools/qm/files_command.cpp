// qm files: the texts a search would read, with their sizes, dates and what
// their bytes hold.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/datetime.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "tools/qm/column_headings.h"
#include "tools/qm/corpus.h"
#include "tools/qm/list_pictures.h"
#include "tools/qm/output.h"
#include "tools/qm/pictures.h"
#include "tools/qm/progress.h"

namespace qm7::tool {

namespace {

// Days since 1899-12-30 (with the time as fraction) as "YYYY-MM-DD hh:mm:ss".
std::string DateTimeText(double date_time) {
    // When the value cannot be decoded into date parts, the text is "-" rather than a date.
    platform::TDateTimeParts parts;
    if (!platform::TryDecodeDateTime(date_time, parts))
        return "-";
    return platform::Utf16ToUtf8(
        platform::FormatDateTime(u"yyyy-mm-dd hh:nn:ss", parts, platform::TFormatSettings{}));
}

// What the bytes hold, in the words the help lists; signature: the bytes
// begin with EF BB BF; ascii: none is at or above 80 hex.
std::string ContentsText(TFileContentsSet type, bool signature, bool ascii) {
    // The tests run in a fixed order and the first match wins, so a set holding both _Zip and
    // _UTF8 reads "zip archive". The archive and document kinds come first, then UTF-16, then
    // UTF-8, then the two 8-bit cases. An empty set falls through to "-", which is also what an
    // unreadable file gets.
    if (type.Contains(_Zip))
        return "zip archive";
    if (type.Contains(_Storage))
        return "word-processor document";
    if (type.Contains(_early_Word))
        return "early word-processor document";
    if (type.Contains(_16_bit))
        return "UTF-16LE";
    if (type.Contains(_16_bit_reversed))
        return "UTF-16BE";
    if (type.Contains(_UTF8))
        return signature ? "UTF-8 with signature" : "UTF-8";
    // An _8_bit text reads "ASCII" only when the caller found no high byte. Otherwise it is named
    // by the code page that SystemCodePage reports.
    if (type.Contains(_8_bit) && ascii)
        return "ASCII";
    if (type.Contains(_8_bit))
        return "8-bit (code page " + std::to_string(platform::SystemCodePage()) + ")";
    return "-";
}

bool IsAscii(std::string_view bytes) {
    // Each byte is tested as unsigned, so 0xE9 counts as high. An empty view counts as ASCII,
    // because all_of on nothing is true.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) < 0x80; });
}

// On a terminal, a header of the suite's headings over the lines.
void PrintHeader() {
    // The header is printed only when stdout is a terminal, so piped or redirected output holds
    // data lines alone.
    if (::isatty(STDOUT_FILENO) != 1)
        return;
    std::printf("%s\t%s\t%s\t%s\n", HeadingTitle("files", "name", "name").c_str(),
                HeadingTitle("files", "size", "size").c_str(),
                HeadingTitle("files", "date", "date").c_str(),
                HeadingTitle("files", "contents", "contents").c_str());
}

void PrintLine(const TCorpusFile& file, int64_t size, const std::string& contents) {
    // Standard input has no file date, so its date column is "-".
    const std::string date = file.standard_input ? "-" : DateTimeText(file.date);
    std::printf("%s\t%lld\t%s\t%s\n", file.name.c_str(), (long long)size, date.c_str(),
                contents.c_str());
}

// Each text's line, then the text itself as it was decoded.
int ShowTexts(TCorpus& corpus) {
    const std::vector<TCorpusFile>& files = corpus.Files();
    TCorpusText text;
    // With --text the corpus hands out decoded texts one at a time, and text.index points back
    // into Files() for the name and date.
    while (corpus.Next(text)) {
        // ASCII is judged here on the decoded UTF-16 units, not on the raw bytes, and it changes
        // the word only for _8_bit texts.
        const bool ascii =
            std::all_of(text.text.begin(), text.text.end(), [](char16_t c) { return c < 0x80; });
        PrintLine(files[text.index], text.size, ContentsText(text.type, text.marked, ascii));
        const std::string utf8 = platform::Utf16ToUtf8(text.text);
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        // A newline is added only when a non-empty text lacks a final one, so the next text's line
        // starts on its own row.
        if (!utf8.empty() && utf8.back() != '\n')
            std::fputc('\n', stdout);
    }
    // Problems the corpus met while reading turn the exit status to kExitBadInput, even though
    // every readable text was still shown.
    return corpus.Problems() > 0 ? kExitBadInput : kExitOk;
}

// The picture's columns: name, size, date and contents.
std::vector<TListColumn> PictureColumns() {
    // Captions use the suite's headings for the same keys that the tab-separated header prints.
    const auto caption = [](const char* key) {
        return platform::Utf8ToUtf16(HeadingTitle("files", key, key));
    };
    // The first member of each column ("file", "size", "date", "type") is its key, and
    // CheckListPictureSort checks --sort against these columns.
    return {{"file", caption("name"), 55, TCellKind::text},
            {"size", caption("size"), 12, TCellKind::number},
            {"date", caption("date"), 18, TCellKind::date},
            {"type", caption("contents"), 15, TCellKind::text}};
}

// A text's row in the picture: its name in full, so that a long one is
// shortened as a path.
TListRow PictureRow(const TCorpusFile& file, int64_t size, const std::string& contents) {
    std::string name = file.name;
    // A relative name is made absolute with the current folder, adding "/" only when the folder
    // does not end with one: "/data" and "notes.txt" give "/data/notes.txt". If current_path
    // fails, the name stays as given.
    if (!file.standard_input && !name.starts_with('/')) {
        std::error_code error;
        const std::string folder = std::filesystem::current_path(error).string();
        if (!error)
            name = folder + (folder.ends_with('/') ? "" : "/") + name;
    }
    TListRow row;
    row.cells = {platform::Utf8ToUtf16(name), platform::Utf8ToUtf16(std::to_string(size)),
                 platform::Utf8ToUtf16(file.standard_input ? "-" : DateTimeText(file.date)),
                 platform::Utf8ToUtf16(contents)};
    // The values follow the cells one for one. The text columns, and the date of standard input,
    // hold NaN where the size and date hold numbers.
    row.values = {std::nan(""), double(size), file.standard_input ? std::nan("") : file.date,
                  std::nan("")};
    return row;
}

// Declared ahead so that Run, above its definition, can call it.
int ListFiles(TCorpus& corpus, bool quick, bool show_text, std::vector<TListRow>* rows);

int Run(TArgs& args) {
    TOutputFile output(args);
    TCorpusOptions options = TakeCorpusOptions(args);
    const bool quick = args.Flag("quick");
    const bool show_text = args.Flag("text");
    const TListPictureOptions picture = TakeListPictureOptions(args);
    // --png together with --text is refused before any path is read.
    if (picture.png && show_text)
        throw TUsageError("The option --png draws the list, which --text does not give.");
    // The sort is checked against the picture's columns before the corpus is built, so a bad
    // --sort fails before any file is examined.
    CheckListPictureSort(picture, PictureColumns());
    options.paths = args.Positionals();
    TCorpus corpus(options);
    std::vector<TListRow> rows;
    // Rows are gathered only when a picture is wanted. Otherwise ListFiles prints each line as it
    // goes.
    const int status = ListFiles(corpus, quick, show_text, picture.png ? &rows : nullptr);
    // No picture is written after a stop request or when the corpus found no files. The output is
    // committed only when files were found.
    if (picture.png && !StopRequested() && !corpus.Files().empty())
        WriteListPicture(picture, PictureColumns(), std::move(rows));
    if (!corpus.Files().empty())
        output.Commit();
    return status;
}

int ListFiles(TCorpus& corpus, bool quick, bool show_text, std::vector<TListRow>* rows) {
    // --text takes its own path through Next(), and quick has no effect there. Rows need no
    // handling, because --png with --text was refused in Run.
    if (show_text)
        return ShowTexts(corpus);
    const std::vector<TCorpusFile>& files = corpus.Files();
    // The header goes only with printed lines, never with the picture.
    if (!rows)
        PrintHeader();
    Progress().Begin("examining texts", int64_t(files.size()));
    int64_t done = 0;
    for (const TCorpusFile& file : files) {
        if (StopRequested())
            break;
        TFileContentsSet type;
        std::string bytes, why;
        // The size comes from the file list, except for standard input, whose size is the number
        // of bytes actually read.
        int64_t size = file.size;
        if (corpus.ReadBytes(file, bytes, why)) {
            // --quick hands FileBufferType at most four bytes, and passes false as its third
            // argument: a 1000-byte file is judged on bytes 0 to 3. A 2-byte file is judged on
            // both.
            const size_t look = quick ? std::min<size_t>(bytes.size(), 4) : bytes.size();
            type = FileBufferType(bytes.data(), int64_t(look), !quick);
            if (file.standard_input)
                size = int64_t(bytes.size());
        } else {
            // An unreadable file is reported but still gets a line; its empty type set shows as
            // "-".
            corpus.Report(why);
        }
        Progress().Set(++done);
        Progress().End();
        // The quick look cannot tell ASCII from other 8-bit text.
        const std::string contents =
            ContentsText(type, bytes.starts_with("\xEF\xBB\xBF"), !quick && IsAscii(bytes));
        if (rows)
            rows->push_back(PictureRow(file, size, contents));
        else
            PrintLine(file, size, contents);
    }
    // Ending the progress display again after the loop also covers a break on a stop request.
    Progress().End();
    // The status is kExitBadInput as soon as the corpus counted a problem. Every readable file is
    // still listed.
    return corpus.Problems() > 0 ? kExitBadInput : kExitOk;
}

const std::string kHelp =
    std::string(kCorpusOptionsHelp) + std::string(kOutputOptionHelp) +
    std::string(kListPictureOptionsHelp) + std::string(kListPictureSortHelp) +
    std::string(kPpiOptionHelp) +
    "  --quick            tell the contents from the first four bytes only (a text\n"
    "                     without a byte-order mark or signature shows as 8-bit)\n"
    "  --text             show each text, as read, after its line\n"
    "\nEach line, tab-separated: name, size in bytes, date last written (\"-\" for\n"
    "standard input), and what the bytes hold (on a terminal under a header of\n"
    "the suite's column headings), one of:\n"
    "  ASCII                          7-bit text, the same in every code page and UTF-8\n"
    "  8-bit (code page N)            text in the code page of --codepage\n"
    "  UTF-8, UTF-8 with signature    UTF-8, without or with EF BB BF at the start\n"
    "  UTF-16LE, UTF-16BE             UTF-16, with or without a byte-order mark\n"
    "  zip archive                    an archive among the texts (not read)\n"
    "  word-processor document        a compound (.doc) document (not read)\n"
    "  early word-processor document  (not read)\n"
    "  -                              fewer than four bytes, or unreadable\n"
    "Entries of zip archives are named \"<folder>/a.zip/<entry>\". A name that\n"
    "is not UTF-8 shows U+FFFD for each byte that is not.\n"
    "\nWith --png the list goes to the picture only, which names each text in\n"
    "full (a long name loses the middle of its path) and sets sizes right-aligned;\n"
    "--sort takes file, size, date or type.\n";

TRegisterCommand reg({"files", "[PATH ...]",
                      "list the texts a search would read, with their encodings", kHelp, &Run});

} // namespace

} // namespace qm7::tool
