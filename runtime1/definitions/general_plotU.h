// The data of dispersion plots: where the hits of a search word lie in a
// text, with the context of each, and the settings of the plot display.
//
// Stored form (little-endian, packed):
//   plot settings  TGeneralPlotSettings, 60 bytes: four Booleans, 8 spare
//                  bytes, context_len, max_source_entries, 40 spare bytes.
// The other records are kept in memory only. Plain values: they own their
// strings and arrays; no threads are involved.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm7 {

// A hit's position, as the oldest plot data held it.
struct TPreV2GeneralPlotDataRec {
    uint32_t position = 0;
};

// A hit's position with the text around it.
struct TV2GeneralPlotDataRec {
    uint32_t position = 0;
    std::u16string context_string;
};
using TGeneralPlotDataRecArray = std::vector<TV2GeneralPlotDataRec>;

// The hits of one text and the sizes the plot is drawn against.
struct TGeneralPlotArray {
    TGeneralPlotDataRecArray positions;
    int32_t words_in_file = 0;
    int32_t words_in_biggest_file = 0;
};

#pragma pack(push, 1)
struct TGeneralPlotSettings {
    bool hover_show_context_strings = false;
    bool include_context_strings_in_compute = false;
    bool uniform_plot = false;
    bool show_plot_info_using_buttons = false;
    std::array<uint8_t, 8> spareBs{};
    int32_t context_len = 0;
    int32_t max_source_entries = 0;
    std::array<uint8_t, 40> spare{};
};
#pragma pack(pop)
static_assert(sizeof(TGeneralPlotSettings) == 60);
static_assert(offsetof(TGeneralPlotSettings, show_plot_info_using_buttons) == 3);
static_assert(offsetof(TGeneralPlotSettings, spareBs) == 4);
static_assert(offsetof(TGeneralPlotSettings, context_len) == 12);
static_assert(offsetof(TGeneralPlotSettings, max_source_entries) == 16);
static_assert(offsetof(TGeneralPlotSettings, spare) == 20);

} // namespace qm7
