/*
 * Turns the corpus options into a list of chosen texts and reads those texts one at a time.
 * TakeCorpusOptions checks the arguments, and the TCorpus constructor applies the code page and
 * the markup handling that every later text reader uses. Files() walks the PATHs only once,
 * through Walk and WalkPath, whose TPeruseDir callbacks append entries to files_ by way of
 * AddFile. Next, OpenText, BytesOpener and ReadBytes then take each entry's bytes from standard
 * input, from an archive entry through the one-archive cache in Archive, or from a plain file.
 * Every problem goes through Report, which prints it and counts it in problems_.
 */
#include "tools/qm/corpus.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include <libxml/HTMLparser.h>

#include "platform/coding.h"
#include "platform/folder.h"
#include "platform/settings.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/core/GeneralRuntime2Const.h"
#include "runtime1/files/PeruseDir.h"
#include "runtime1/search/WideMasks.h"
#include "tools/qm/output.h"
#include "tools/qm/progress.h"

namespace qm7::tool {

const char* const kCorpusOptionsHelp =
    "  --mask MASKS       texts to read, as \"*.txt;*.htm\" (default: every file)\n"
    "  --exclude MASKS    leave out files and folders whose names match\n"
    "  --no-subfolders    read only the folders given, not their sub-folders\n"
    "  --no-zip           leave zip archives out instead of reading their texts\n"
    "  --codepage N       code page of 8-bit texts (default 1252)\n"
    "  --markup MODE      auto (default): .htm, .html, .xhtml and .xml texts lose\n"
    "                     their markup; remove: every text does; keep: none does\n"
    "  --max-tag N        the longest markup removed, in characters (default 1000)\n"
    "  - (as a PATH)      a text read from standard input, named \"(stdin)\"\n";

namespace {

namespace fs = std::filesystem;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// File names inside the walk are UTF-16 that keeps the bytes of names that
// are not UTF-8 (platform::FileNameToUtf16); they are shown with U+FFFD for
// those bytes and opened by the bytes themselves.
std::string Shown(std::u16string_view name) {
    return Utf16ToUtf8(platform::ShownFileName(name));
}

// The part after the last "/", or the whole path when there is none; "a/b/c.txt" gives "c.txt".
std::u16string NamePart(const std::u16string& path) {
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The folder part of a path with its "/"; empty for a bare name.
std::u16string FolderPart(const std::u16string& path) {
    const size_t slash = path.rfind(u'/');
    // For "a/b/c.txt" this is "a/b/", so a name found in the folder can be appended straight to
    // it.
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

// Ends the folder with exactly one "/", adding it only when it is missing, so "a" and "a/" both
// give "a/".
std::u16string WithDelimiter(std::u16string folder) {
    if (folder.empty() || folder.back() != u'/')
        folder += u'/';
    return folder;
}

// Standard input to its end (what came before a stop the user asked for); 0,
// or the errno of a failed read.
int ReadStandardInput(std::string& bytes) {
    bytes.clear();
    // Reads in blocks of 64 KiB until end of file.
    std::vector<char> buffer(size_t(1) << 16);
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n > 0)
            bytes.append(buffer.data(), size_t(n));
        else if (n == 0 || (errno == EINTR && StopRequested()))
            return 0;
        else if (errno != EINTR)
            return errno;
    }
}

// The code point of an XML or HTML named character reference, 0 when the
// name is unknown.
char32_t NamedReference(std::u16string_view name) {
    // "apos" is answered here, before the libxml2 HTML entity table is consulted.
    if (name == u"apos")
        return U'\'';
    // A name longer than 32 code units is treated as unknown without being converted or looked up.
    if (name.size() > 32)
        return 0;
    const std::string utf8 = Utf16ToUtf8(name);
    const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(utf8.c_str()));
    return entity ? char32_t(entity->value) : 0;
}

} // namespace

TCorpusOptions TakeCorpusOptions(TArgs& args) {
    TCorpusOptions options;
    if (auto mask = args.Option("mask")) {
        // A mask made only of blanks is rejected, because it would choose nothing.
        if (platform::Utf16ToUtf8(platform::Trim(FromUtf8(*mask))).empty())
            throw TUsageError("The option --mask needs at least one mask, such as \"*.txt\".");
        options.mask = *mask;
    }
    if (auto exclude = args.Option("exclude"))
        options.exclude = *exclude;
    options.subfolders = !args.Flag("no-subfolders");
    options.zips = !args.Flag("no-zip");
    // --code-page is an older spelling of --codepage.
    auto page = args.IntOption("codepage", 0, 65535);
    // When both spellings are given, --code-page wins because it is assigned last.
    if (auto older = args.IntOption("code-page", 0, 65535))
        page = older;
    if (page) {
        if (!platform::IsSupportedCodePage(uint32_t(*page)))
            throw TUsageError("The code page " + std::to_string(*page) +
                              " is not supported; try 1250 to 1258, 874, 932, 936, 949 or 950.");
        options.code_page = uint32_t(*page);
    }
    if (auto markup = args.Option("markup")) {
        if (*markup == "auto")
            options.markup = TMarkupMode::automatic;
        else if (*markup == "remove")
            options.markup = TMarkupMode::remove;
        else if (*markup == "keep")
            options.markup = TMarkupMode::keep;
        else
            throw TUsageError("The option --markup takes auto, remove or keep, not \"" + *markup +
                              "\".");
    }
    // The range 1 to 1,000,000,000 keeps the value inside int32_t before the cast.
    if (auto max_tag = args.IntOption("max-tag", 1, 1'000'000'000))
        options.max_tag = int32_t(*max_tag);
    return options;
}

TCorpus::TCorpus(TCorpusOptions options) : options_(std::move(options)) {
    // With TZ unset the C library reads the zone file again at every mktime,
    // which libzip calls for each entry of an archive it opens; naming the
    // same zone file once makes listing large archives twice as fast.
    if (std::getenv("TZ") == nullptr)
        ::setenv("TZ", ":/etc/localtime", 0);
    // The code page is set for the whole process, so it affects the decoding of 8-bit text
    // everywhere, not only in this corpus.
    if (!platform::SetSystemCodePage(options_.code_page))
        throw TUsageError("The code page " + std::to_string(options_.code_page) +
                          " is not supported.");
    // These become the defaults for every text reader made after this point. Markup references are
    // resolved through NamedReference.
    TMarkupReading markup;
    markup.mode = options_.markup;
    markup.max_tag = options_.max_tag;
    markup.named_reference = &NamedReference;
    SetDefaultMarkupReading(markup);
}

TCorpus::~TCorpus() = default;

void TCorpus::Report(const std::string& problem) {
    // The progress display is ended before the message is printed.
    Progress().End();
    std::fprintf(stderr, "qm: %s\n", problem.c_str());
    ++problems_;
}

const std::vector<TCorpusFile>& TCorpus::Files() {
    // walked_ is set before the walk, so the walk and its reports happen only once however often
    // this is called.
    if (!walked_) {
        walked_ = true;
        Walk();
        // "No texts" is reported only when the walk found nothing, reported nothing else and was
        // not stopped by the user.
        if (files_.empty() && problems_ == 0 && !StopRequested())
            Report(NoTexts());
    }
    return files_;
}

std::string TCorpus::NoTexts() const {
    // With mask "*.txt" and exclude "old*" this gives "no texts matched the mask *.txt (leaving
    // out old*).".
    std::string why =
        options_.mask == "*" ? "no texts found" : "no texts matched the mask " + options_.mask;
    if (!options_.exclude.empty())
        why += " (leaving out " + options_.exclude + ")";
    // "*.txt,*.htm" is one mask, which a comma in no name matches.
    if (options_.mask.find(',') != std::string::npos &&
        options_.mask.find(';') == std::string::npos)
        why += "; separate masks with \";\"";
    return why + ".";
}

// name is the form shown to the user and file is the byte path used to open it. For an archive
// entry, file is the archive and entry is its number counted from 1; 0 means a plain file.
void TCorpus::AddFile(const std::u16string& name, const std::u16string& file, int32_t entry,
                      int64_t size, double date) {
    TCorpusFile chosen;
    chosen.name = Shown(name);
    chosen.file = platform::FileNameToBytes(file);
    chosen.entry = entry;
    chosen.size = size;
    chosen.date = date;
    files_.push_back(std::move(chosen));
}

void TCorpus::Walk() {
    std::vector<std::string> paths = options_.paths;
    // With no PATHs the sample texts are read.
    if (paths.empty())
        paths.push_back(SamplesDir().string());
    Progress().Begin("finding texts");
    for (const std::string& path : paths) {
        // A stop request is checked between PATHs; inside a PATH the walk callbacks check it.
        if (StopRequested())
            break;
        WalkPath(path);
    }
    Progress().End();
}

void TCorpus::WalkPath(const std::string& path) {
    // "-" becomes a standard-input entry with no size; its bytes are read only when the text is
    // opened.
    if (path == "-") {
        TCorpusFile file;
        file.name = kStandardInputName;
        file.standard_input = true;
        files_.push_back(std::move(file));
        return;
    }
    const std::u16string given = platform::FileNameToUtf16(path);
    platform::TPathInfo info;
    if (!platform::ExaminePath(path, info)) {
        Report(MessageAbout(GeneralRuntime2Const::QMCouldnTFindFileS, Shown(given)));
        return;
    }
    const std::u16string mask = Utf8ToUtf16(options_.mask);
    const std::u16string exclude = Utf8ToUtf16(options_.exclude);
    TPeruseDir walk(mask, u"*", mask, exclude, u"", false, options_.zips, false, false, false);
    // folder and archive are captured by reference in the callbacks. They must hold the folder and
    // archive being listed when each callback runs, because the callbacks build the names added
    // from them.
    std::u16string folder;  // the folder being listed, with its "/"
    std::u16string archive; // the archive being read
    walk.OnZipStartReading = [&](const std::u16string& zipname) { archive = folder + zipname; };
    walk.OnZipProblem = [&](platform::TObject*) { Report(Utf16ToUtf8(walk.LastZipProblem())); };
    // Clearing the processing flag on a stop makes the walk, and the folder loop below, finish
    // early. Exclusion looks only at the last part of the name. An archive entry gets the archive
    // as its file and its number within the archive as its entry.
    walk.OnCheckFileAcceptable = [&](TMySearchRec& SR, bool InAZip) {
        if (StopRequested())
            walk.SetPeruse_Processing_Files(false);
        if (!exclude.empty() && MatchesMask(NamePart(SR.ShortName), exclude))
            return false;
        if (InAZip)
            AddFile(SR.ShortName, archive, SR.Number_Within_Zip, SR.Size, SR.DateTime);
        else
            AddFile(folder + SR.ShortName, folder + SR.ShortName, 0, SR.Size, SR.DateTime);
        return true;
    };
    walk.OnFoundDir = [&](const std::u16string&) {
        if (StopRequested())
            walk.SetPeruse_Processing_Files(false);
    };

    if (!info.is_folder && !info.is_regular) {
        Report(Shown(given) + " is neither a file nor a folder.");
        return;
    }
    if (!info.is_folder && info.size == 0) {
        Report(MessageAbout(GeneralRuntime2Const::QMEmptyFile, Shown(given)));
        return;
    }
    if (!info.is_folder) {
        folder = FolderPart(given);
        const std::u16string name = NamePart(given);
        // An archive named as a PATH contributes its entries. Any other file named as a PATH is
        // added without checking the masks.
        if (options_.zips && walk.fIsAZipfile(name)) {
            walk.AddAZip(nullptr, folder, name);
            return;
        }
        AddFile(given, given, 0, info.size, FileTimeToListDateTime(info.mtime));
        return;
    }
    // The given folder comes first. With sub-folders on, this OnFoundDir replaces the earlier one
    // and also collects each sub-folder found by ProcessAllSubDirectories, depth first.
    std::vector<std::u16string> folders{WithDelimiter(given)};
    if (options_.subfolders) {
        walk.OnFoundDir = [&](const std::u16string& found) {
            if (StopRequested())
                walk.SetPeruse_Processing_Files(false);
            folders.push_back(WithDelimiter(found));
        };
        walk.ProcessAllSubDirectories(given);
    }
    for (const std::u16string& f : folders) {
        // Stops listing once a callback has turned processing off after a stop request.
        if (!walk.Peruse_Processing_Files())
            break;
        folder = f;
        // The folder is opened first only to find out whether it can be read; an unreadable folder
        // is reported and skipped.
        platform::TOpenFolder open(platform::FileNameToBytes(f));
        if (!open.Ok()) {
            Report("cannot read the folder " + Shown(f) + ".");
            continue;
        }
        walk.HandleAllFilesIn(f, nullptr);
    }
}

bool TCorpus::ReadBytes(const TCorpusFile& file, std::string& bytes, std::string& why) {
    try {
        if (file.standard_input) {
            if (const int error = ReadStandardInput(bytes); error != 0) {
                why = std::string("cannot read standard input: ") + std::strerror(error) + ".";
                return false;
            }
            return true;
        }
        // Archive entries are stored from 1, while the archive reads from 0; hence entry - 1.
        if (file.entry > 0) {
            bytes = Archive(file.file)->Read(file.entry - 1);
            return true;
        }
        std::ifstream in(file.file, std::ios::binary | std::ios::ate);
        if (!in) {
            why = MessageAbout(GeneralRuntime2Const::QMFailedToReadX, file.name);
            return false;
        }
        // One read of the size the file has; whatever it gains meanwhile is
        // read on after that.
        const std::streamoff size = in.tellg();
        if (size < 0 || !in.seekg(0))
            in.clear(); // not a file one can seek in: all of it is read on below
        bytes.clear();
        // A position of 0 shows that the seek back worked, so a single read of the known size is
        // possible. If the file shrank, gcount trims the string to what was actually read.
        if (size > 0 && in.tellg() == 0) {
            bytes.resize(size_t(size));
            in.read(bytes.data(), size);
            bytes.resize(size_t(in.gcount()));
        }
        // The stream stays good only when that read filled the whole size. Reading on then picks
        // up any growth, or the whole stream when it cannot seek.
        if (!in.bad() && in.good()) {
            std::ostringstream rest;
            rest << in.rdbuf();
            bytes += std::move(rest).str();
        }
        if (in.bad()) {
            why = MessageAbout(GeneralRuntime2Const::QMFailedToReadX, file.name);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

std::shared_ptr<const platform::TZipFile> TCorpus::Archive(const fs::path& file) {
    // Caches a single archive. The previous one is released from the cache before the next is
    // opened, so consecutive entries of one archive share a single open file.
    if (!archive_ || archive_file_ != file) {
        archive_.reset();
        archive_ = std::make_shared<const platform::TZipFile>(file);
        archive_file_ = file;
    }
    return archive_;
}

TByteSourceOpener TCorpus::BytesOpener(const TCorpusFile& file) {
    if (file.standard_input) {
        // Standard input is read on the first call only; later calls reuse the kept bytes. A read
        // error throws, and nothing is kept, so a later call reads again.
        if (!standard_input_) {
            auto bytes = std::make_shared<std::string>();
            if (const int error = ReadStandardInput(*bytes); error != 0)
                throw std::runtime_error(std::string("cannot read standard input: ") +
                                         std::strerror(error) + ".");
            standard_input_ = std::move(bytes);
        }
        return StringBytesOpener(standard_input_);
    }
    if (file.entry > 0)
        return ZipEntryBytesOpener(Archive(file.file), file.entry - 1);
    return FileBytesOpener(file.file);
}

std::unique_ptr<TTextReader> TCorpus::OpenText(const TCorpusFile& file,
                                               TTextReaderOptions options) {
    try {
        TByteSourceOpener open;
        if (file.standard_input) {
            // For standard input, this reader gets its own fresh read to end of input.
            auto bytes = std::make_shared<std::string>();
            if (const int error = ReadStandardInput(*bytes); error != 0) {
                Report(std::string("cannot read standard input: ") + std::strerror(error) + ".");
                return nullptr;
            }
            open = StringBytesOpener(std::shared_ptr<const std::string>(std::move(bytes)));
        } else {
            open = BytesOpener(file);
        }
        auto reader = std::make_unique<TTextReader>(std::move(open), std::move(options));
        std::string why;
        // Open detects the encoding, and a text that is not plain text fails here with its reason.
        if (!reader->Open(why)) {
            Report(file.name + " is " + why + ".");
            return nullptr;
        }
        return reader;
    } catch (const platform::EFOpenError&) {
        Report(MessageAbout(GeneralRuntime2Const::QMFailedToReadX, file.name));
    } catch (const std::exception& e) {
        Report(e.what());
    }
    return nullptr;
}

bool TCorpus::Next(TCorpusText& text) {
    const std::vector<TCorpusFile>& files = Files();
    // next_ is advanced before the text is opened, so a text that fails is skipped and not
    // retried.
    while (next_ < files.size() && !StopRequested()) {
        const TCorpusFile& file = files[next_++];
        const std::unique_ptr<TTextReader> reader = OpenText(file);
        if (!reader)
            continue;
        text.index = next_ - 1;
        text.name = file.name;
        text.text.clear();
        try {
            // Read appends blocks of kTextReadBytes until it returns false. An exception part way
            // through discards this text and moves on to the next one.
            while (reader->Read(text.text, kTextReadBytes)) {
            }
        } catch (const std::exception& e) {
            Report(e.what());
            continue;
        }
        text.size = reader->Size();
        text.type = reader->Type();
        text.marked = reader->Marked();
        return true;
    }
    return false;
}

} // namespace qm7::tool
