// Painting a page of the column list box (1,000 rows of four columns) on an
// image and on the recording canvas (layout and text shortening alone), and
// sorting the shared colour table.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/cairocanvas.h"
#include "platform/recordingcanvas.h"
#include "platform/text.h"
#include "styledcontrols/ColourListBoxesAndCombos.h"
#include "styledcontrols/MyStyledTMSComponents.h"

namespace {

using namespace qm7;

constexpr int kRows = 1000;

struct TBox {
    platform::THeaderControl header{nullptr};
    TStyledColumnListbox box{nullptr};
    explicit TBox(platform::TCanvas& canvas) {
        header.SetCanvas(&canvas);
        box.SetCanvas(&canvas);
        box.ItemHeight = 16;
        // At ItemHeight 16 the box is kRows * 16 + 4 = 16,004 pixels high, room for all 1,000
        // rows.
        box.SetBounds(0, 0, 1204, kRows * 16 + 4);
        header.SetBounds(0, 0, 1200, 20);
        box.SetHeaderControl(&header);
        box.DefineHeaders({{u"file", 55}, {u"size", 12}, {u"date", 18}, {u"type", 15}}, false);
        // Each row has four tab-separated fields; for i = 2 the size field is 74 (2 * 37).
        for (int i = 0; i < kRows; ++i)
            box.Items().Add(u"/home/someone/corpus/texts/number_" +
                            platform::Utf8ToUtf16(std::to_string(i)) + u"_with_a_long_name.txt\t" +
                            platform::Utf8ToUtf16(std::to_string(i * 37)) +
                            u"\t2026-12-13 05:54:56\tUTF-8");
    }
    // Takes the header off the box before the members are destroyed.
    ~TBox() { box.SetHeaderControl(nullptr); }
};

void BM_PaintColumnBoxOnImage(benchmark::State& state) {
    // The image is as wide as the header and kRows * 16 = 16,000 pixels tall, the height of all
    // rows.
    platform::TCairoCanvas canvas(1200, kRows * 16);
    TBox b(canvas);
    for (auto _ : state)
        b.box.Paint(canvas);
    // Throughput counts rows painted.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PaintColumnBoxOnImage)->Unit(benchmark::kMillisecond);

void BM_PaintColumnBoxRecorded(benchmark::State& state) {
    platform::TRecordingCanvas canvas;
    TBox b(canvas);
    for (auto _ : state) {
        // Dropping the records first makes each iteration record one page from empty instead of
        // adding to the last one.
        canvas.ClearRecords();
        b.box.Paint(canvas);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PaintColumnBoxRecorded)->Unit(benchmark::kMillisecond);

void BM_SortSharedColours(benchmark::State& state) {
    TColourSharingListbox box(nullptr);
    // One run for each sort kind given by Arg.
    const auto kind = platform::TColourSortKind(state.range(0));
    for (auto _ : state) {
        // Rebuilt inside the loop so each sort starts from the built order, not the order the
        // previous sort left; the rebuild is timed too.
        MyColourArray = BuildMyColourArray();
        box.SortTheColours(kind);
    }
}
BENCHMARK(BM_SortSharedColours)->Arg(platform::srtHue)->Arg(platform::srtName);

} // namespace
