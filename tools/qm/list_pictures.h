// A listing drawn as the suite's column list box under its header into a
// PNG picture: qm files --png (and other listings of rows and columns).
//
// The columns have captions and width percentages; clicking a caption asks
// the listing to sort on that column (first descending, then ascending, as
// the box asks), numbers and dates sorted by their values, text by the
// collation of the user's locale. --sort clicks the caption as often as the
// direction asked for needs. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qm/qm.h"

namespace qm7::tool {

inline constexpr std::string_view kListPictureOptionsHelp =
    "  --png FILE         draw the list into a PNG picture as a column list box\n"
    "                     under its header (at most 1,000 rows)\n"
    "  --style N          the picture's visual style, 0 to 13 (default 7)\n"
    "  --width N          the picture's width in pixels (default 1200 at 96\n"
    "                     pixels per inch)\n";
inline constexpr std::string_view kListPictureSortHelp =
    "  --sort COLUMN      in the picture, sort on the column (ascending), or on\n"
    "                     -COLUMN (descending), as clicks on its header would;\n"
    "                     the header marks it with a red triangle\n";

struct TListPictureOptions {
    std::optional<std::string> png;
    std::optional<std::string> sort;
    int32_t style = 7;
    int32_t width = 1200;
    int32_t ppi = 96; // the density the box is drawn at, as on a form
};

// Takes --png, --sort (unless the command has a --sort of its own), --style,
// --width and --ppi (usage errors for values out of range; the others only
// with --png). Without --width the width is 1200 pixels at 96 pixels per
// inch, scaled to the density.
TListPictureOptions TakeListPictureOptions(TArgs& args, bool with_sort = true);

enum class TCellKind { text, number, date };

struct TListColumn {
    std::string key;        // what --sort names it by
    std::u16string caption; // its header
    int32_t percent = 25;   // of the width
    TCellKind kind = TCellKind::text;
};

struct TListRow {
    std::vector<std::u16string> cells;
    // The values of the number and date cells, by column (others unused);
    // a cell without a value (such as "-") sorts first ascending.
    std::vector<double> values;
};

// TUsageError when --sort names none of the columns.
void CheckListPictureSort(const TListPictureOptions& options,
                          const std::vector<TListColumn>& columns);

// Draws the rows and writes the picture; TUsageError for a --sort that
// names no column, TInputError for a file that cannot be written.
void WriteListPicture(const TListPictureOptions& options, const std::vector<TListColumn>& columns,
                      std::vector<TListRow> rows);

} // namespace qm7::tool
