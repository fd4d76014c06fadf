// Handing a list of 1,000,000 items of 100 bytes (marker included) through
// a shared section: CopyToMemmap and LoadFromMemmap beside one memcpy of
// the same 100,000,000 bytes. The section is written once before timing; the
// loads run twice: into a list that allocates a string per item, and into
// one that keeps every item in one buffer, which shows the base class's own
// cost.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/text.h"
#include "tests/runtime1/files/byte_items_memlist.h"

namespace {

using qm7::testing::TByteItemsMemList;

constexpr int kItems = 1000000;
constexpr size_t kItemBytes = 100;

std::u16string Name(const char* what) {
    return qm7::platform::Utf8ToUtf16(std::string("bench_") + what + "_" +
                                      std::to_string(::getpid()));
}

void Fill(TByteItemsMemList& list) {
    std::string item(kItemBytes - 4, 'x');
    for (int i = 0; i < kItems; ++i) {
        std::memcpy(item.data(), &i, sizeof i);
        list.AddItem(item);
    }
}

void BM_Memcpy(benchmark::State& state) {
    const std::vector<char> from(kItems * kItemBytes, 'x');
    std::vector<char> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * from.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Items kept one after another in one buffer; the list holds each item's
// end offset.
class TPackedItemsMemList : public qm7::TMyStreamMemList {
public:
    using TMyStreamMemList::TMyStreamMemList;
    int32_t SizeofHolderData(int) override { return 0; }
    bool WriteHolderToMap(int) override { return false; }
    int32_t ReadHolderFromMap() override {
        const size_t at = bytes_.size();
        bytes_.resize(at + size_t(LastMarker()));
        const int32_t got =
            memmap->ReadFromMemmap(bytes_.data() + at, memmap->FPosition, LastMarker());
        Add(reinterpret_cast<void*>(uintptr_t(bytes_.size())));
        return got == LastMarker() ? got : 0;
    }
    void Clear() override {
        TMyStreamMemList::Clear();
        bytes_.clear();
    }

private:
    std::string bytes_;
};

void BM_CopyToMemmap(benchmark::State& state) {
    TByteItemsMemList list(Name("copy"));
    Fill(list);
    if (!list.CopyToMemmap()) // touches every page of the section
        state.SkipWithError("copy failed");
    for (auto _ : state)
        if (!list.CopyToMemmap())
            state.SkipWithError("copy failed");
    state.SetBytesProcessed(int64_t(state.iterations() * kItems * kItemBytes));
}
BENCHMARK(BM_CopyToMemmap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFromMemmap(benchmark::State& state) {
    TByteItemsMemList writer(Name("load"));
    Fill(writer);
    if (!writer.CopyToMemmap()) {
        state.SkipWithError("copy failed");
        return;
    }
    TByteItemsMemList reader(Name("load"));
    for (auto _ : state)
        if (!reader.LoadFromMemmap() || reader.Count() != kItems)
            state.SkipWithError("load failed");
    state.SetBytesProcessed(int64_t(state.iterations() * kItems * kItemBytes));
}
BENCHMARK(BM_LoadFromMemmap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFromMemmapIntoOneBuffer(benchmark::State& state) {
    TByteItemsMemList writer(Name("load_packed"));
    Fill(writer);
    if (!writer.CopyToMemmap()) {
        state.SkipWithError("copy failed");
        return;
    }
    TPackedItemsMemList reader(Name("load_packed"));
    reader.LoadFromMemmap(); // the buffer at its full size
    for (auto _ : state)
        if (!reader.LoadFromMemmap() || reader.Count() != kItems)
            state.SkipWithError("load failed");
    state.SetBytesProcessed(int64_t(state.iterations() * kItems * kItemBytes));
}
BENCHMARK(BM_LoadFromMemmapIntoOneBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
