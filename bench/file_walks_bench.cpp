// Folder walks: listing a folder of 100,000 files, and removing a tree of
// 10,000 empty folders. Set QM_BENCH_DIR to a folder holding "files" (the
// 100,000 files) to list that one; by default the fixtures are made in a
// temporary folder. bench/file_walks.sh runs these beside find.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/folder.h"
#include "runtime1/files/file_utils.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    if (const char* dir = std::getenv("QM_BENCH_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    static const fs::path made = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("qm7_walks_" + std::to_string(::getpid()));
        fs::create_directories(dir / "files");
        for (int i = 0; i < 100000; ++i)
            std::ofstream(dir / "files" / ("text" + std::to_string(i) + ".txt")) << "w";
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() / ("qm7_walks_" + std::to_string(::getpid())));
        });
        return dir;
    }();
    return made;
}

// 10 x 10 x 10 x 10 empty folders below root (11,110 with the inner ones).
void MakeEmptyTree(const fs::path& root) {
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            for (int c = 0; c < 10; ++c)
                for (int d = 0; d < 10; ++d)
                    fs::create_directories(root / std::to_string(a) / std::to_string(b) /
                                           std::to_string(c) / std::to_string(d));
}

void BM_ListOfAllFilesIn(benchmark::State& state) {
    const std::u16string folder =
        qm7::platform::FileNameToUtf16((BenchFolder() / "files").string());
    int64_t files = 0;
    for (auto _ : state) {
        auto list = qm7::ListOfAllFilesIn(folder);
        files = list->Count();
        benchmark::DoNotOptimize(list);
    }
    state.counters["files"] = double(files);
}
BENCHMARK(BM_ListOfAllFilesIn)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RemoveAllEmptyFolders(benchmark::State& state) {
    const fs::path root = BenchFolder() / "empty";
    for (auto _ : state) {
        state.PauseTiming();
        MakeEmptyTree(root);
        state.ResumeTiming();
        auto looked_at = qm7::RemoveAllEmptyFolders(qm7::platform::FileNameToUtf16(root.string()));
        benchmark::DoNotOptimize(looked_at);
    }
    if (fs::exists(root))
        state.SkipWithError("the tree was not removed");
}
BENCHMARK(BM_RemoveAllEmptyFolders)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
