// Arbitrary bytes as a file to recognise, the way qm inspect goes about it:
// as a batch zip archive, then by its signature block against the tool that
// owns the kind the block names (current, then earlier 32-bit), then by a
// pre-32-bit head. No test may throw, and the answers must agree with each
// other and stay inside their tables.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "platform/stream.h"
#include "runtime1/definitions/Wdef.h"

using namespace qm7;

namespace {

using qm7::fuzz::Fail;

// One scratch file per process, named with the process id so that fuzzers running in parallel
// never share it. It is rewritten for each input.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("qm7_wdef_files_fuzz_" + std::to_string(::getpid()));
    return file;
}

// `lt_sorting` is treated as the first value past the table of kinds, so any answer at or above it
// aborts.
void CheckKind(list_type kind) {
    if (kind >= lt_sorting)
        Fail("a kind past the table");
}

// A refusal must leave the record untouched at no kind and count 0. An acceptance must set the
// kind and the count together: the kind is none exactly when the count is zero.
void BatchZip(TQMStored_File_rec& file) {
    if (!IsABatchZipFileForListType(file)) {
        if (file.ListType != lt_none_in_use || file.Number_within_Zipfile != 0)
            Fail("a refused archive left answers");
        return;
    }
    CheckKind(file.ListType);
    if ((file.ListType == lt_none_in_use) != (file.Number_within_Zipfile == 0))
        Fail("a kind without a count, or a count without a kind");
}

// A file no longer than `kCheckSignatureBytes` cannot hold a signature block, so it must get no
// tool. A longer file must yield a readable block whose kind the other tests are compared against.
void Block(TQMStored_File_rec& file, std::string_view bytes) {
    const tool_type tool = WhichToolsQuillmark32BitFile(file);
    CheckKind(file.ListType);
    if (bytes.size() <= size_t(kCheckSignatureBytes)) {
        if (tool != tt_no_tool)
            Fail("a short file has a tool");
        return;
    }
    platform::TMemoryStream head;
    head.WriteBuffer(bytes.substr(0, size_t(kCheckSignatureBytes)));
    head.SetPosition(0);
    TCheckSignature sig;
    if (!ReadCheckSignature(head, sig))
        Fail("the block of a long file");
    const list_type kind = DiskFileType(sig);
    CheckKind(kind);
    const tool_type owner = ToolTypeFromListType(kind);
    const bool current = IsAQuillmark32BitFileForTool(file, owner);
    if (current && (file.ListType != kind || tool == tt_no_tool))
        Fail("a current file the other tests disagree on");
    // Sets the tool that owns the named kind before the earlier-format test, so that test runs as
    // the owning tool.
    current_tool_var = owner;
    const bool earlier = WasAQuillmark32BitFile(file);
    // An earlier-format answer must exclude a current one and needs a signature of at least 35.
    if (earlier && (current || sig.signature < 35))
        Fail("an earlier file that is current, or too early");
    // For a section list that either test accepted, the bytes after the block are parsed. Stream
    // errors are swallowed, so only crashes or other exceptions count.
    if (kind == lt_sections_list && (current || earlier)) {
        platform::TMemoryStream rest;
        rest.WriteBuffer(bytes.substr(size_t(kCheckSignatureBytes)));
        rest.SetPosition(0);
        TSectionStartsList sections;
        try {
            sections.ReadFromStream(rest);
        } catch (const platform::EStreamError&) {
        }
    }
}

// The old-head answer and the kind must move together. A file accepted as old must also satisfy
// the byte-level helpers: longer than `kOldSignatureBytes`, with the same kind and a non-empty
// text.
void OldHead(TQMStored_File_rec& file, std::string_view bytes) {
    const bool old = IsAnOldQuillmarkFile(file);
    CheckKind(file.ListType);
    if (old != (file.ListType != lt_none_in_use))
        Fail("an old head's answer and kind disagree");
    if (old && (bytes.size() <= size_t(kOldSignatureBytes) ||
                OldSignatureListType(bytes) != file.ListType || OldSignatureText(bytes).empty()))
        Fail("an old head the byte test disagrees on");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(Scratch(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    // `Block` changes `current_tool_var`, so it is reset for each input to keep runs independent.
    current_tool_var = tt_controller;
    // One record passes through the three tests in turn, in the same order the file kinds are
    // tried.
    TQMStored_File_rec file{Scratch().u16string()};
    BatchZip(file);
    Block(file, bytes);
    OldHead(file, bytes);
    return 0;
}
