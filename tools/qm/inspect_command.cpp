// qm inspect: what a saved list file is. Each file is recognised as the
// suite recognises it, in this order: a batch zip archive, a signature block
// of the owning tool (current, or of an earlier 32-bit version), a
// pre-32-bit head. The report gives the kind and its owning tool, the era
// and signature number, whether the extension agrees, the fields of the
// block, a section list's sections and a batch archive's entries.
//
// With --record KIND it reads instead one stored record (settings,
// statistics, chosen file, column heading or word pair) at an
// offset of one file (by default just after the signature block), the way
// the libraries read it, and shows every field of the record it was read
// into.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/codepage.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/definitions/Wdef.h"
#include "tools/qm/qm.h"
#include "tools/qm/settings_records.h"

namespace qm7::tool {

namespace {

namespace fs = std::filesystem;

// batch is a zip archive of saved lists. The other three are the eras of a single saved file, from
// the signature block back to the oldest head.
enum class TEra { current, earlier, old, batch };

// The settings version a file is taken to have unless the user says.
constexpr int32_t kCurrentFileVersion = 6;

// These words appear in both the text and the JSON reports. A value outside the four gives an
// empty string.
const char* EraText(TEra era) {
    switch (era) {
    case TEra::current:
        return "current";
    case TEra::earlier:
        return "earlier 32-bit";
    case TEra::old:
        return "pre-32-bit";
    case TEra::batch:
        return "batch zip";
    }
    return "";
}

// What was found out about one file, or one entry of a batch archive.
struct TReport {
    std::string name;    // the file as given, or the entry's name
    std::string problem; // why it is not recognised ("is too short ..."); empty if it is
    // A report with a problem keeps this default era. Printing checks problem first, so the
    // default never shows there.
    TEra era = TEra::current;
    list_type kind = lt_none_in_use;
    tool_type tool = tt_no_tool;
    std::string extension; // lower-cased, with its dot
    TCheckSignature block; // the 32-bit eras
    std::string old_head;  // the pre-32-bit era: the text the head holds
    // The first byte of the head, stored only for the pre-32-bit era.
    uint8_t old_length = 0;
    // Set only for a section list whose sections were read; otherwise it stays empty and both
    // outputs leave sections out.
    std::optional<std::vector<TSectionTagRec>> sections;
    std::string comment; // a batch archive's
    // One report per non-folder entry of a batch archive. The entries' own reports never hold
    // entries, since they are recognised with archives false.
    std::vector<TReport> entries;
};

// Runs the file tests as if the given tool were running.
class TRunningToolScope {
public:
    // Saves the shared current_tool_var and sets it for the scope's lifetime. The destructor puts
    // the saved value back even when an exception leaves the scope, and the deleted copies keep
    // that restore to one.
    explicit TRunningToolScope(tool_type tool) : saved_(current_tool_var) {
        current_tool_var = tool;
    }
    ~TRunningToolScope() { current_tool_var = saved_; }
    TRunningToolScope(const TRunningToolScope&) = delete;
    TRunningToolScope& operator=(const TRunningToolScope&) = delete;

private:
    tool_type saved_;
};

// A private folder for the entries of batch archives, removed at the end.
class TScratchFolder {
public:
    // Removes the folder and everything in it, only if Path() made one. Errors are taken by an
    // error_code, so the destructor never throws.
    ~TScratchFolder() {
        std::error_code error;
        if (!path_.empty())
            fs::remove_all(path_, error);
    }
    // Made on first use, so a run that meets no batch archive makes no folder. mkdtemp replaces
    // the XXXXXX in place, and a failure is an input error. Every archive in a run shares this one
    // folder, and entry copies are named by index, so later archives reuse the same names.
    const fs::path& Path() {
        if (path_.empty()) {
            std::string pattern = (fs::temp_directory_path() / "qm_inspect_XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr)
                throw TInputError("Cannot make a temporary folder for the entries of an archive.");
            path_ = pattern;
        }
        return path_;
    }

private:
    fs::path path_;
};

std::string Bytes8(std::string_view bytes) {
    // Bytes stored in the system ANSI code page are converted to UTF-8 for printing.
    return ToUtf8(platform::SystemAnsiToUnicode(bytes));
}

std::string KindName(list_type kind) {
    // A kind at or past kListTypeCount gives "(none)". The same test also keeps the index into
    // list_type_as_string in range.
    if (kind >= kListTypeCount)
        return "(none)";
    const std::u16string& name = list_type_as_string[kind];
    return name.empty() ? "(no name)" : ToUtf8(name);
}

std::string ToolName(tool_type tool) {
    const std::u16string name = Tool_Name(tool);
    return name.empty() ? "(no name)" : ToUtf8(name);
}

std::string LowerExtension(const fs::path& path) {
    // The lower-cased extension, with its dot, of the name as given. It is empty when there is
    // none.
    return ToUtf8(platform::LowerCase(FromUtf8(path.extension().string())));
}

// The sections after the block; a problem when they cannot be read.
void ReadSections(const fs::path& path, TReport& report) {
    // The stream lives in an optional so that a failed open is caught apart from a failed read.
    std::optional<platform::TFileStream> file;
    try {
        file.emplace(path, platform::fmOpenRead);
    } catch (const std::exception& e) {
        report.problem = std::string("cannot be read (") + e.what() + ")";
        return;
    }
    TSectionStartsList list;
    bool read = false;
    try {
        // The sections start right after the signature block.
        file->SetPosition(kCheckSignatureBytes);
        read = list.ReadFromStream(*file);
    } catch (const platform::EStreamError&) {
    }
    // RecogniseBlock still returns true after this, so the report keeps its kind, tool and era and
    // also carries the problem.
    if (!read) {
        report.problem = "is a section list whose sections are cut short or damaged";
        return;
    }
    std::vector<TSectionTagRec> sections;
    for (int i = 0; i < list.Count(); ++i)
        sections.push_back(list.GetASection(i));
    report.sections = std::move(sections);
}

// The signature block of a current or earlier 32-bit file, checked against
// the tool that owns the kind it names.
bool RecogniseBlock(const fs::path& path, std::string_view head, TReport& report) {
    platform::TMemoryStream bytes;
    // The head already read is parsed from memory, so the signature needs no second open of the
    // file.
    bytes.WriteBuffer(head);
    bytes.SetPosition(0);
    TCheckSignature sig;
    if (!ReadCheckSignature(bytes, sig))
        return false;
    const list_type kind = DiskFileType(sig);
    // A block naming no kind is not a block; Recognise then tries the pre-32-bit head.
    if (kind == lt_none_in_use)
        return false;
    const tool_type owner = ToolTypeFromListType(kind);
    TQMStored_File_rec file{path.u16string()};
    TEra era = TEra::current;
    // First the file is tested as a current file of the tool that owns the kind. Failing that, it
    // is tested again with that tool set as running, and a pass makes it an earlier 32-bit file.
    // The scope restores the running tool when the if-block ends.
    if (!IsAQuillmark32BitFileForTool(file, owner)) {
        const TRunningToolScope scope(owner);
        if (!WasAQuillmark32BitFile(file)) {
            // The problem is left in the report even though false is returned. It survives unless
            // RecogniseOldHead then matches and clears it.
            report.problem = "names the kind " + KindName(kind) + " but bears signature number " +
                             std::to_string(sig.signature) + ", which " + ToolName(owner) +
                             " does not write (it writes " +
                             std::to_string(SignatureOfTool(owner)) + ")";
            return false;
        }
        era = TEra::earlier;
    }
    report.era = era;
    report.kind = kind;
    report.tool = owner;
    report.block = sig;
    if (kind == lt_sections_list)
        ReadSections(path, report);
    return true;
}

bool RecogniseOldHead(const fs::path& path, std::string_view head, TReport& report) {
    TQMStored_File_rec file{path.u16string()};
    if (!IsAnOldQuillmarkFile(file))
        return false;
    // Clears any problem RecogniseBlock left, since the file is recognised after all.
    report.problem.clear();
    report.era = TEra::old;
    report.kind = file.ListType;
    report.tool = ToolTypeFromListType(file.ListType);
    // Recognise calls this only for files longer than kOldSignatureBytes, so the head holds at
    // least its first byte.
    report.old_length = uint8_t(head[0]);
    report.old_head = OldSignatureText(head);
    return true;
}

// Declared ahead because RecogniseEntries and Recognise call each other.
TReport Recognise(const fs::path& path, const std::string& name, TScratchFolder& scratch,
                  bool archives);

void RecogniseEntries(const fs::path& path, TReport& report, TScratchFolder& scratch) {
    // Errors in opening or reading the archive itself propagate to Recognise, which records them
    // as a problem of the whole archive.
    const platform::TZipFile zip(path);
    report.comment = zip.Comment();
    for (int64_t i = 0; i < zip.Count(); ++i) {
        const platform::TZipEntry entry = zip.Entry(i);
        // Folder entries get no report and no line.
        if (entry.IsFolder())
            continue;
        TReport inner;
        try {
            // Each entry is copied to its own file, because the recognisers work on paths.
            const fs::path copy = scratch.Path() / ("entry" + std::to_string(i));
            if (!platform::AtomicWriteFile(copy, zip.Read(i)))
                throw TInputError("cannot be copied out of the archive");
            // archives false keeps a zip inside a batch archive from being unpacked, so nesting
            // goes one level deep.
            inner = Recognise(copy, entry.name, scratch, false);
        } catch (const std::exception& e) {
            // A failure marks this entry only; the loop goes on to the next.
            inner.problem = std::string("cannot be read (") + e.what() + ")";
        }
        // Name and extension are set from the entry's name in the archive, replacing those of the
        // copy, whose name has no extension.
        inner.name = entry.name;
        inner.extension = LowerExtension(fs::path(entry.name));
        report.entries.push_back(std::move(inner));
    }
}

// The first bytes of a file, at most count.
std::string Head(const fs::path& path, int64_t count) {
    platform::TFileStream file(path, platform::fmOpenRead);
    std::string head(size_t(count), '\0');
    // Read may return fewer bytes than asked, so the string is cut to what was read: a 20-byte
    // file gives a 20-byte head.
    head.resize(size_t(file.Read(head.data(), count)));
    return head;
}

TReport Recognise(const fs::path& path, const std::string& name, TScratchFolder& scratch,
                  bool archives) {
    TReport report;
    report.name = name;
    report.extension = LowerExtension(path);
    std::error_code error;
    // With the error_code form, a path that cannot be examined has a status whose exists test
    // fails, so it reads "does not exist".
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        report.problem = "does not exist";
        return report;
    }
    if (fs::is_directory(status)) {
        report.problem = "is a folder, not a file";
        return report;
    }
    TQMStored_File_rec file{path.u16string()};
    // Batch archives are tested first, and only for files named on the command line.
    if (archives && IsABatchZipFileForListType(file)) {
        report.era = TEra::batch;
        report.kind = file.ListType;
        // A batch archive that names no kind of list gets no tool.
        report.tool =
            file.ListType == lt_none_in_use ? tt_no_tool : ToolTypeFromListType(file.ListType);
        try {
            RecogniseEntries(path, report, scratch);
        } catch (const std::exception& e) {
            report.problem =
                std::string("is a batch archive that cannot be read (") + e.what() + ")";
        }
        return report;
    }
    std::string head;
    int64_t size = 0;
    try {
        // The size and the head are read together; either failing sets one "cannot be read"
        // problem.
        size = int64_t(fs::file_size(path));
        head = Head(path, kCheckSignatureBytes);
    } catch (const std::exception& e) {
        report.problem = std::string("cannot be read (") + e.what() + ")";
        return report;
    }
    // The block test needs a file longer than kCheckSignatureBytes, and the old-head test one
    // longer than kOldSignatureBytes. The block is always tried first.
    if (size > kCheckSignatureBytes && RecogniseBlock(path, head, report))
        return report;
    if (size > kOldSignatureBytes && RecogniseOldHead(path, head, report))
        return report;
    // A problem left by RecogniseBlock is kept. Otherwise the size chooses the message: a file no
    // longer than kCheckSignatureBytes is "too short" even if it passed the old-head size test and
    // failed that test.
    if (report.problem.empty())
        report.problem =
            size <= kCheckSignatureBytes
                ? "is too short to be a saved list (" + std::to_string(size) + " bytes)"
                : "is not a saved list: no signature block or older head names a "
                  "kind of list";
    return report;
}

// ---- text ----

std::string ExtensionText(const TReport& r) {
    const std::string found = r.extension.empty() ? "(none)" : r.extension;
    // A batch archive should end in ".zip"; any other file should end in its kind's default
    // extension, lower-cased. Both sides are lower-case, so ".LST" found agrees with ".lst"
    // wanted.
    const std::string wanted =
        r.era == TEra::batch ? ".zip" : ToUtf8(platform::LowerCase(DefaultExtFromListType(r.kind)));
    if (wanted.empty())
        return found + ", the kind has no default extension";
    return found + (r.extension == wanted ? ", agrees" : ", differs from " + wanted);
}

void Field(const char* key, const std::string& value) {
    // The key is padded to 14 characters, so values line up under one another.
    std::printf("  %-14s%s\n", key, value.c_str());
}

std::string KindText(list_type kind) {
    // A kind prints as its row number then its name, such as "3 " followed by the name;
    // lt_none_in_use prints "none".
    return kind == lt_none_in_use ? "none" : std::to_string(int(kind)) + " " + KindName(kind);
}

// One line for an entry of a batch archive.
std::string EntryText(const TReport& e) {
    // An entry with a problem shows the problem alone, in place of its kind and era.
    if (!e.problem.empty())
        return e.problem;
    std::string text = KindText(e.kind) + ", " + EraText(e.era);
    if (e.era == TEra::current || e.era == TEra::earlier)
        text += ", signature " + std::to_string(e.block.signature);
    return text;
}

void PrintText(const TReport& r) {
    std::printf("%s\n", r.name.c_str());
    Field("kind", KindText(r.kind));
    if (r.tool != tt_no_tool)
        Field("tool", std::to_string(int(r.tool)) + " " + ToolName(r.tool));
    Field("era", EraText(r.era));
    // Only the two block eras have a signature number. For an earlier file, the number the tool
    // writes now is added for comparison.
    if (r.era == TEra::current || r.era == TEra::earlier) {
        std::string number = std::to_string(r.block.signature);
        if (r.era == TEra::earlier)
            number += " (" + ToolName(r.tool) + " now writes " +
                      std::to_string(SignatureOfTool(r.tool)) + ")";
        Field("signature", number);
    }
    Field("extension", ExtensionText(r));
    if (r.era == TEra::current || r.era == TEra::earlier) {
        Field("screen_res", std::to_string(r.block.screen_res));
        Field("save_height", std::to_string(r.block.save_height));
        Field("save_width", std::to_string(r.block.save_width));
        Field("type_of_data", Quoted(Bytes8(r.block.type_of_data.Text())));
    }
    if (r.era == TEra::old)
        Field("old head", std::to_string(r.old_length) + " " + Quoted(Bytes8(r.old_head)));
    if (r.sections) {
        Field("sections", std::to_string(r.sections->size()));
        for (const TSectionTagRec& s : *r.sections)
            std::printf("  %14d  %s\n", s.start_byte_position, Quoted(ToUtf8(s.w)).c_str());
    }
    if (r.era == TEra::batch) {
        Field("comment", Quoted(r.comment));
        Field("entries", std::to_string(r.entries.size()));
        // Entry names are padded to the longest name, so their descriptions start in one column.
        size_t width = 0;
        for (const TReport& e : r.entries)
            width = std::max(width, e.name.size());
        for (const TReport& e : r.entries)
            std::printf("    %-*s  %s\n", int(width), e.name.c_str(), EntryText(e).c_str());
    }
}

// ---- json ----

std::string Kind(list_type kind) {
    // The name is empty for lt_none_in_use, while the row still gives its number.
    return "{\"row\":" + std::to_string(int(kind)) +
           ",\"name\":" + JsonString(kind == lt_none_in_use ? "" : KindName(kind)) + "}";
}

std::string JsonObject(const TReport& r, bool entry) {
    // Top-level objects use the key "file" and entries use "name", matching the two contexts of
    // the report.
    std::string o = "{" + JsonString(entry ? "name" : "file") + ":" + JsonString(r.name);
    if (!r.problem.empty())
        return o + ",\"error\":" + JsonString(entry ? r.problem : r.name + " " + r.problem + ".") +
               "}";
    o += ",\"kind\":" + Kind(r.kind);
    if (r.tool != tt_no_tool)
        o += ",\"tool\":{\"row\":" + std::to_string(int(r.tool)) +
             ",\"name\":" + JsonString(ToolName(r.tool)) + "}";
    o += ",\"era\":" + JsonString(EraText(r.era));
    const bool block = r.era == TEra::current || r.era == TEra::earlier;
    if (block)
        o += ",\"signature\":" + std::to_string(r.block.signature);
    // Entries stop after kind, tool, era and signature; extension, block and sections are given
    // only for files.
    if (entry)
        return o + "}";
    const std::string wanted =
        r.era == TEra::batch ? ".zip" : ToUtf8(platform::LowerCase(DefaultExtFromListType(r.kind)));
    o += ",\"extension\":{\"found\":" + JsonString(r.extension) +
         ",\"default\":" + JsonString(wanted) +
         ",\"agrees\":" + (!wanted.empty() && wanted == r.extension ? "true" : "false") + "}";
    if (block)
        o += ",\"block\":{\"screen_res\":" + std::to_string(r.block.screen_res) +
             ",\"save_height\":" + std::to_string(r.block.save_height) +
             ",\"save_width\":" + std::to_string(r.block.save_width) +
             ",\"type_of_data\":" + JsonString(Bytes8(r.block.type_of_data.Text())) + "}";
    if (r.era == TEra::old)
        o += ",\"old_head\":{\"length\":" + std::to_string(r.old_length) +
             ",\"text\":" + JsonString(Bytes8(r.old_head)) + "}";
    if (r.sections) {
        o += ",\"sections\":[";
        for (size_t i = 0; i < r.sections->size(); ++i)
            o += std::string(i ? "," : "") +
                 "{\"start\":" + std::to_string((*r.sections)[i].start_byte_position) +
                 ",\"title\":" + JsonString(ToUtf8((*r.sections)[i].w)) + "}";
        o += "]";
    }
    if (r.era == TEra::batch) {
        o += ",\"comment\":" + JsonString(r.comment) + ",\"entries\":[";
        for (size_t i = 0; i < r.entries.size(); ++i)
            o += (i ? "," : "") + JsonObject(r.entries[i], true);
        o += "]";
    }
    return o + "}";
}

// ---- one settings record ----

void PrintRecordText(const std::string& file, const TDecodedRecord& d) {
    std::vector<std::pair<std::string, std::string>> lines = {
        {"record", d.kind + ", read into " + d.type},
        {"offset", std::to_string(d.offset)},
    };
    // The file version is listed only when the decoder used it.
    if (d.version_used)
        lines.push_back({"file_version", std::to_string(d.file_version)});
    lines.push_back({"layout", d.era + " (" + d.layout + ")"});
    lines.push_back({"bytes", std::to_string(d.bytes)});
    for (const TRecordField& field : d.fields)
        lines.push_back({field.name, field.text});
    size_t width = 0;
    // Keys are padded to the longest one, field names included.
    for (const auto& line : lines)
        width = std::max(width, line.first.size());
    std::printf("%s\n", file.c_str());
    for (const auto& [key, value] : lines)
        std::printf("  %-*s  %s\n", int(width), key.c_str(), value.c_str());
}

void PrintRecordJson(const std::string& file, const TDecodedRecord& d) {
    std::string o = "{\"file\":" + JsonString(file) + ",\"record\":" + JsonString(d.kind) +
                    ",\"type\":" + JsonString(d.type) + ",\"offset\":" + std::to_string(d.offset);
    if (d.version_used)
        o += ",\"file_version\":" + std::to_string(d.file_version);
    o += ",\"layout\":{\"era\":" + JsonString(d.era) + ",\"record\":" + JsonString(d.layout) +
         "},\"bytes\":" + std::to_string(d.bytes) + ",\"fields\":{";
    for (size_t i = 0; i < d.fields.size(); ++i)
        o += (i ? "," : "") + JsonString(d.fields[i].name) + ":" + d.fields[i].json;
    std::printf("%s}}\n", o.c_str());
}

int RunRecord(TArgs& args, const std::string& kind_name, const std::string& format) {
    const std::optional<TRecordKind> kind = RecordKindFromName(kind_name);
    if (!kind)
        throw TUsageError("The option --record takes " + RecordKindNames() + ", not \"" +
                          kind_name + "\".");
    // Without --at the record is read just after the signature block. The bounds keep the offset
    // non-negative.
    const int64_t offset =
        args.IntOption("at", 0, std::numeric_limits<int64_t>::max()).value_or(kCheckSignatureBytes);
    // The bounds hold the version within int32_t, so the cast below keeps its value. Without the
    // option, kCurrentFileVersion is used.
    const int64_t version = args.IntOption("file-version", std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max())
                                .value_or(kCurrentFileVersion);
    const bool long_form = args.Flag("long");
    const std::vector<std::string> files = args.Positionals();
    // --record reads exactly one file, so a second one is a usage error, not a second report.
    if (files.size() != 1)
        throw TUsageError("qm inspect --record reads one FILE.");
    const TDecodedRecord d =
        DecodeRecord(fs::path(files[0]), *kind, offset, int32_t(version), long_form);
    if (format == "json")
        PrintRecordJson(files[0], d);
    else
        PrintRecordText(files[0], d);
    return kExitOk;
}

int Run(TArgs& args) {
    // The format is checked before --record is looked at, so it applies to both modes.
    const std::string format = args.Option("format").value_or("text");
    if (format != "text" && format != "json")
        throw TUsageError("The option --format takes text or json, not \"" + format + "\".");
    // With --record, the positionals and remaining options are handled by RunRecord; no saved-list
    // recognition takes place.
    if (const auto record = args.Option("record"))
        return RunRecord(args, *record, format);
    const std::vector<std::string> files = args.Positionals();
    if (files.empty())
        throw TUsageError("qm inspect needs at least one FILE.");
    // One scratch folder serves every archive of the run, and it is removed when Run returns or
    // throws.
    TScratchFolder scratch;
    int status = kExitOk;
    bool first = true;
    for (const std::string& name : files) {
        const TReport report = Recognise(fs::path(name), name, scratch, true);
        if (!report.problem.empty()) {
            // stdout is flushed first, so the error line on stderr appears after the reports
            // already printed.
            std::fflush(stdout);
            std::fprintf(stderr, "qm: %s %s.\n", name.c_str(), report.problem.c_str());
            status = kExitBadInput;
        }
        // JSON prints one object for every file, problems included as "error". Text prints only
        // recognised files, separated by blank lines.
        if (format == "json") {
            std::printf("%s\n", JsonObject(report, false).c_str());
        } else if (report.problem.empty()) {
            if (!first)
                std::printf("\n");
            PrintText(report);
            first = false;
        }
    }
    // Every file is examined even after a problem. Any problem makes the status kExitBadInput.
    return status;
}

TRegisterCommand
    reg({"inspect",
         "[--format text|json] FILE...  |  --record KIND [--at N] [--file-version N] [--long] FILE",
         "tell what a saved list file is: its kind, tool, signature and era",
         "  --format F          text (default), or json: one object per file on a line\n"
         "  --record KIND       show the stored record KIND of one FILE, field by field:\n"
         "                      settings textsett, lang, conc, kw, kw-old, kw4, mi;\n"
         "                      chosen (a chosen file), extrastats, heading,\n"
         "                      heading-old, pair, pair-old, textstats, textstats-old\n"
         "  --at N              where the record starts (default 57, just after the\n"
         "                      signature block; what follows the block is the tool's)\n"
         "  --file-version N    the version of the file (default 6, the current layout;\n"
         "                      5 and older numbers read the older layouts)\n"
         "  --long              heading-old: the 60-byte form (default the 40-byte one)\n",
         &Run});

} // namespace

} // namespace qm7::tool
