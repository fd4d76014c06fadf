// Arbitrary bytes as the payload of a list's shared section, loaded by a
// list of length-prefixed items: loading must never read outside the
// section, and what loads must copy back to the same items.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "platform/text.h"
#include "tests/runtime1/files/byte_items_memlist.h"

using namespace qm7;
using qm7::fuzz::Fail;
using qm7::testing::TByteItemsMemList;

namespace {

std::vector<std::string> ItemsOf(const TByteItemsMemList& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Item(i));
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20))
        return 0;
    const std::u16string name = platform::Utf8ToUtf16("fuzz_" + std::to_string(::getpid()));
    TByteItemsMemList holder(name);
    holder.memmap->Checksize(int32_t(size));
    if (holder.memmap->FSize() != int32_t(size))
        Fail("section size");
    if (size > 0 && !holder.memmap->WriteToMemmap(data, 0, int32_t(size)))
        Fail("write the payload");

    // The first 4 bytes are the size an opener adopts, when the section
    // has room for it; otherwise the section's own size stands.
    // A payload shorter than 4 bytes overwrites only part of that size.
    int32_t recorded = int32_t(size);
    std::memcpy(&recorded, data, std::min<size_t>(size, 4));
    if (recorded < 0 || recorded > int32_t(size))
        recorded = int32_t(size);
    TByteItemsMemList reader(name); // adopts the holder's section
    if (reader.memmap->FSize() != recorded)
        Fail("adopted size");
    const bool loaded = reader.LoadFromMemmap();
    if (reader.memmap->FSize() != recorded)
        Fail("loading set the section up anew");
    if (reader.memmap->FPosition < 0 || reader.memmap->FPosition > int64_t(recorded))
        Fail("position outside the section");
    if (!loaded)
        return 0;

    const std::vector<std::string> items = ItemsOf(reader);
    TByteItemsMemList copy(name + u"_copy");
    for (const std::string& item : items)
        copy.AddItem(item);
    if (!copy.CopyToMemmap())
        Fail("copy back");
    if (!copy.LoadFromMemmap() || ItemsOf(copy) != items)
        Fail("round trip");
    return 0;
}
