// Arbitrary bytes as the stored lists of the definitions module. The first
// byte picks the reader:
//   0  extra fonts, the second byte the work's base version
//   1  a section list stream
//   2  a section list file (signature block first)
//   3  a string list
// Whatever a reader accepts is saved and read again: the second read must
// succeed, use every byte and save the same bytes.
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
using platform::TMemoryStream;

namespace {

using qm7::fuzz::Fail;

// A memory stream filled with the given bytes and rewound, so reads start at offset 0.
struct TBytes : TMemoryStream {
    explicit TBytes(std::string_view bytes) {
        WriteBuffer(bytes);
        SetPosition(0);
    }
};

// Turns a stream error thrown by a reader into false, so truncated input counts as a refusal. Any
// other exception still escapes and fails the run.
template <class F> bool Reads(F&& read) {
    try {
        return read();
    } catch (const platform::EStreamError&) {
        return false;
    }
}

// The base version (0 to 255) governs only the first read and save. The reread and resave use 20,
// so whatever any base writes must read back as version 20 and save identically. A failed first
// read must add no entries.
void ExtraFonts(std::string_view bytes) {
    if (bytes.empty())
        return;
    const int32_t base = uint8_t(bytes[0]);
    TBytes in(bytes.substr(1));
    TExtraFontList first;
    if (!Reads([&] { return first.XReadFromStream(in, base); })) {
        if (first.Count() != 0)
            Fail("a failed read added entries");
        return;
    }
    TMemoryStream saved;
    first.XSaveToStream(saved, base);
    TBytes again(saved.Bytes());
    TExtraFontList second;
    if (!second.XReadFromStream(again, 20) || again.Position() != again.Size())
        Fail("second read of extra fonts");
    TMemoryStream resaved;
    second.XSaveToStream(resaved, 20);
    if (resaved.Bytes() != saved.Bytes())
        Fail("extra fonts differ");
}

// Saved bytes of a section list; a failed save aborts.
std::string SavedSections(TSectionStartsList& list) {
    TMemoryStream out;
    if (!list.SaveToStream(out))
        Fail("save of the sections read");
    return std::string(out.Bytes());
}

// Beyond the byte-exact round trip, looks up each section by its own start position. The results
// are unused, so only crashes are caught.
void CheckSections(TSectionStartsList& first) {
    const std::string saved = SavedSections(first);
    TBytes again(saved);
    TSectionStartsList second;
    if (!second.ReadFromStream(again) || again.Position() != again.Size())
        Fail("second read of sections");
    if (SavedSections(second) != saved)
        Fail("sections differ");
    for (int i = 0; i < first.Count(); ++i)
        first.SectionFromBytePosition(i, first.GetASection(i).start_byte_position);
}

// Only input the reader accepts without a stream error goes on to the round trip.
void SectionStream(std::string_view bytes) {
    TBytes in(bytes);
    TSectionStartsList list;
    if (Reads([&] { return list.ReadFromStream(in); }))
        CheckSections(list);
}

// Named apart from the other scratch file so both fuzzers can run side by side.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qm7_wdef_fuzz_" + std::to_string(::getpid()));
    return file;
}

// Reads through the file path, which expects the signature block first, with the controller as the
// current tool.
void SectionFile(std::string_view bytes) {
    {
        std::ofstream out(Scratch(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    current_tool_var = tt_controller;
    TSectionStartsList list;
    if (Reads([&] { return list.ReadFromFile(Scratch()); }))
        CheckSections(list);
}

// Not wrapped in `Reads`, so a stream error here propagates. The round trip checks the count and
// each string, not leftover bytes.
void Strings(std::string_view bytes) {
    TBytes in(bytes);
    TMyStreamableStringlist first;
    if (!first.ReadFromStream(in))
        return;
    TMemoryStream saved;
    if (!first.SaveToStream(saved))
        Fail("save of the strings read");
    TBytes again(saved.Bytes());
    TMyStreamableStringlist second;
    if (!second.ReadFromStream(again) || second.Count() != first.Count())
        Fail("second read of strings");
    for (int i = 0; i < first.Count(); ++i)
        if (first.Strings(i) != second.Strings(i))
            Fail("strings differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Byte 0 modulo 4 picks the reader; for example, 6 % 4 = 2 picks the section file.
    switch (data[0] % 4) {
    case 0:
        ExtraFonts(bytes);
        break;
    case 1:
        SectionStream(bytes);
        break;
    case 2:
        SectionFile(bytes);
        break;
    default:
        Strings(bytes);
        break;
    }
    return 0;
}
