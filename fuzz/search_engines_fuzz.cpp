// Reads arbitrary bytes as a search-item stream and as a search-item file,
// saves what was read and reads it again (the saved forms must agree), then
// runs every item read over the bytes as UTF-16 and as 8-bit text.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "platform/stream.h"
#include "runtime1/search/search_engines.h"

using namespace qm7;
using platform::TMemoryStream;

namespace {

using qm7::fuzz::Fail;

// Reads one input three ways: as a search-item stream that is saved and read again, as a
// search-item file that is written back and loaded again, and as UTF-16 and 8-bit text that the
// read items are searched for in. Saved turns an item set into the bytes of its stream form and
// fails the run when saving fails, so two reads can be compared by their saved bytes. The items
// loaded by FileRoundTrip are the ones SearchAll runs, so the file round trip must come first.
std::string Saved(const TBaseSearchItems& items) {
    TMemoryStream out;
    if (!items.SaveToStream(out))
        Fail("save of what was read");
    return std::string(out.Bytes());
}

TIgnore_tag_type AngleTags() {
    // The value-initialisation zeroes every slot, so only the first slot of each side holds a tag;
    // every item set here is built with these same tags, so two reads differ only by what they
    // read.
    TIgnore_tag_type tags{};
    tags[0][0] = u'<';
    tags[1][0] = u'>';
    return tags;
}

void StreamRoundTrip(const uint8_t* data, size_t size) {
    TMemoryStream in;
    if (size > 0)
        in.WriteBuffer(data, int64_t(size));
    in.SetPosition(0);
    TSearchWordItems first(AngleTags(), 0x0409, true);
    // The first read's result is ignored: whatever it accepted is saved, and only that saved form
    // must read back without error and save to the same bytes.
    first.ReadFromStream(in);
    const std::string saved = Saved(first);
    TMemoryStream again;
    again.WriteBuffer(saved);
    again.SetPosition(0);
    TSearchWordItems second(AngleTags(), 0x0409, true);
    if (!second.ReadFromStream(again))
        Fail("second read of a saved stream");
    if (Saved(second) != saved)
        Fail("stream round trip changed the items");
}

std::filesystem::path TempFile() {
    // Built once per process; the process id in the name keeps processes running side by side from
    // sharing one file, and each call overwrites it.
    static const auto path = std::filesystem::temp_directory_path() /
                             ("search_items_fuzz_" + std::to_string(::getpid()) + ".txt");
    return path;
}

void FileRoundTrip(const uint8_t* data, size_t size, TBaseSearchItems& items) {
    {
        std::ofstream out(TempFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    items.LoadFromFile(TempFile(), 0);
    // What SaveToFile writes (it syncs the file to disk, too slow to fuzz).
    TMemoryStream bytes;
    items.TypedInWordsAsStringlist()->SaveToStream(bytes, platform::teUtf16LE);
    {
        std::ofstream out(TempFile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.Bytes().data(), std::streamsize(bytes.Bytes().size()));
    }
    TBaseSearchItems back(AngleTags(), 0x0409, true);
    back.LoadFromFile(TempFile(), 0);
    // Only the number of items is compared: the raw bytes and the UTF-16LE list written from them
    // need not match byte for byte.
    if (back.Count() != items.Count())
        Fail("file round trip changed the number of items");
}

void SearchAll(TBaseSearchItems& items, const uint8_t* data, size_t size) {
    // An odd last byte is dropped, and zero units and zero bytes become spaces, so neither text
    // holds a zero: bytes 41 00 00 00 give the units 'A' and ' '.
    std::u16string wide(size / 2, u'\0');
    for (size_t i = 0; i < wide.size(); ++i) {
        wide[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
        if (wide[i] == 0)
            wide[i] = u' ';
    }
    std::string narrow(reinterpret_cast<const char*>(data), size);
    for (char& c : narrow)
        if (c == 0)
            c = ' ';
    const auto accept = [](TSearchAndDoEngine*, const TSearchFound_Rec&) { return true; };
    TSearchAndDoEngine w(true, true, 0x0409);
    // The wide engine is given its length in bytes, twice the unit count, as the narrow one is.
    w.PrepareFirst(wide.c_str(), int64_t(wide.size()) * 2, 0, accept, {});
    w.HandleAllowables(u"'-", false, false);
    TSearchAndDoEngine a(false, true, 0x0409);
    a.PrepareFirst(narrow.c_str(), int64_t(narrow.size()), 0, accept, {});
    // At most eight items, each searched for by both engines.
    for (int i = 0; i < items.Count() && i < 8; ++i) {
        TSearch_word_format_rec item = items.GetSWR(i);
        w.SearchAndDo(&item);
        a.SearchAndDo(&item);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StreamRoundTrip(data, size);
    TBaseSearchItems items(AngleTags(), 0x0409, true);
    FileRoundTrip(data, size, items);
    SearchAll(items, data, size);
    return 0;
}
