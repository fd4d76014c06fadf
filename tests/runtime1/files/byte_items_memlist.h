// A list of byte strings handed through a shared section, for the tests,
// the fuzz target and the benchmark: each item is stored as its length (the
// marker, so never 0) followed by its bytes.
#pragma once

#include <string>
#include <string_view>

#include "runtime1/files/myStreamMemLists.h"

namespace qm7::testing {

class TByteItemsMemList : public TMyStreamMemList {
public:
    explicit TByteItemsMemList(std::u16string_view name) : TMyStreamMemList(name) {
        OwnObjects<std::string>();
    }

    void AddItem(std::string_view bytes) { Add(new std::string(bytes)); }
    const std::string& Item(int i) const { return *static_cast<const std::string*>(Items(i)); }

    int32_t SizeofHolderData(int i) override { return int32_t(4 + Item(i).size()); }

    bool WriteHolderToMap(int i) override {
        const std::string& item = Item(i);
        const int32_t marker = int32_t(item.size());
        return memmap->WriteToMemmap(&marker, memmap->FPosition, 4) &&
               memmap->WriteToMemmap(item.data(), memmap->FPosition, marker);
    }

    int32_t ReadHolderFromMap() override {
        if (LastMarker() > memmap->FSize() - memmap->FPosition)
            return 0; // longer than what is left
        std::string item(size_t(LastMarker()), '\0');
        const int32_t got = memmap->ReadFromMemmap(item.data(), memmap->FPosition, LastMarker());
        if (got < LastMarker())
            return 0;
        Add(new std::string(std::move(item)));
        return got;
    }
};

} // namespace qm7::testing
