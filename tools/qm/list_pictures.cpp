/*
 * Draws a listing as a styled header control and column list box placed on an off-screen form at
 * the requested density, then paints both onto a Cairo canvas and writes it as a PNG.
 * TakeListPictureOptions reads and checks the options, and CheckListPictureSort lets a command
 * reject a bad --sort before doing any work. In WriteListPicture, sorting goes through the box's
 * own header clicks: the OnSortTheColumn handler reorders the row vector with TRowSorter and
 * refills the one string list the box shows, so the header's mark and the drawn order agree. At
 * most kMostPictureRows rows are drawn, and ReportRowsLeftOut is told the full count.
 */
#include "tools/qm/list_pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/cairocanvas.h"
#include "platform/collation.h"
#include "platform/controls.h"
#include "platform/settings.h"
#include "platform/stringlist.h"
#include "runtime1/display/MyTMSStyleBase.h"
#include "styledcontrols/MyStyledTMSComponents.h"
#include "styledcontrols/TMSStyleableF.h"
#include "tools/qm/pictures.h"

namespace qm7::tool {

namespace {

// The highest --style accepted; IntOption takes 0 to this.
constexpr int32_t kMostStyle = 13;

// The column --sort names, and whether descending.
std::pair<int32_t, bool> SortColumn(const std::string& asked,
                                    const std::vector<TListColumn>& columns) {
    // "-freq" gives key "freq", descending; a lone "-" gives an empty key, which matches only a
    // column whose key is empty.
    const bool descending = asked.starts_with('-');
    const std::string key = descending ? asked.substr(1) : asked;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].key == key)
            return {int32_t(i), descending};
    // The keys are joined for the message, e.g. "name, freq, date".
    std::string names;
    for (const TListColumn& c : columns)
        names += (names.empty() ? "" : ", ") + c.key;
    throw TUsageError("The option --sort takes a column (" + names +
                      "), or one after \"-\", not \"" + asked + "\".");
}

// Sorts the rows on a column, stable, in the direction asked.
class TRowSorter {
public:
    // The collator is fetched once, so each comparison during a sort reuses it.
    TRowSorter(const std::vector<TListColumn>& columns, std::vector<TListRow>& rows)
        : columns_(columns), rows_(rows),
          collator_(platform::CachedCollator(platform::UserLCID(), 0, true)) {}

    // The column is an index into columns_; the handler in WriteListPicture checks its range
    // first. Descending swaps the arguments of before rather than negating it, which keeps a
    // strict weak order, and stable_sort keeps rows that tie in their previous order in either
    // direction.
    void Sort(int32_t column, bool ascending) {
        const size_t c = size_t(column);
        const TCellKind kind = columns_[c].kind;
        const auto before = [&](const TListRow& a, const TListRow& b) {
            if (kind == TCellKind::text)
                return platform::Collate(collator_, Cell(a, c), Cell(b, c)) < 0;
            return Value(a, c) < Value(b, c);
        };
        std::stable_sort(rows_.begin(), rows_.end(), [&](const TListRow& a, const TListRow& b) {
            return ascending ? before(a, b) : before(b, a);
        });
    }

private:
    // A row with fewer cells than columns compares as an empty text.
    static std::u16string_view Cell(const TListRow& row, size_t c) {
        return c < row.cells.size() ? std::u16string_view(row.cells[c]) : std::u16string_view();
    }
    static double Value(const TListRow& row, size_t c) {
        // A missing or NaN value becomes minus infinity, so it sorts first ascending and last
        // descending; a raw NaN compares false both ways and would break the sort's ordering.
        const double v = c < row.values.size() ? row.values[c] : std::nan("");
        return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
    }

    const std::vector<TListColumn>& columns_;
    std::vector<TListRow>& rows_;
    const UCollator* collator_;
};

// Rebuilds the box's lines from the rows' current order, cells joined by tabs, e.g. cells "the"
// and "12" give "the\t12". Only the first kMostPictureRows rows are kept, so after a sort the top
// rows of the new order are the ones drawn.
void FillLines(const std::vector<TListRow>& rows, platform::TStringList& lines) {
    lines.Clear();
    for (size_t i = 0; i < rows.size() && i < kMostPictureRows; ++i) {
        std::u16string line;
        for (size_t c = 0; c < rows[i].cells.size(); ++c)
            line += (c ? u"\t" : u"") + rows[i].cells[c];
        lines.Add(line);
    }
}

} // namespace

// Gives the same TUsageError WriteListPicture would, without drawing; the found column is
// discarded.
void CheckListPictureSort(const TListPictureOptions& options,
                          const std::vector<TListColumn>& columns) {
    if (options.sort)
        SortColumn(*options.sort, columns);
}

TListPictureOptions TakeListPictureOptions(TArgs& args, bool with_sort) {
    TListPictureOptions o;
    o.png = args.Option("png");
    if (with_sort)
        o.sort = args.Option("sort");
    const std::optional<int64_t> style = args.IntOption("style", 0, kMostStyle);
    const std::optional<int64_t> width =
        args.IntOption("width", 200, platform::TCairoCanvas::kMaxSide);
    // Only --png turns on the picture, so the options that shape it are a usage error alone;
    // o.sort is checked only when with_sort read it.
    if (!o.png && (o.sort || style || width))
        throw TUsageError("The options --sort, --style and --width shape the picture of --png.");
    o.ppi = TakePpiOption(args, o.png.has_value());
    if (style)
        o.style = int32_t(*style);
    // An explicit --width is used as given; otherwise the default in o.width goes through
    // WidthAtPpi for o.ppi and is capped at the canvas's largest side.
    o.width = width ? int32_t(*width)
                    : std::min(WidthAtPpi(o.width, o.ppi), platform::TCairoCanvas::kMaxSide);
    return o;
}

// The rows come by value because the sort handler reorders them in place.
void WriteListPicture(const TListPictureOptions& options, const std::vector<TListColumn>& columns,
                      std::vector<TListRow> rows) {
    std::optional<std::pair<int32_t, bool>> sort;
    // A bad --sort throws here, before any control or canvas is made.
    if (options.sort)
        sort = SortColumn(*options.sort, columns);
    const size_t total = rows.size();
    // The box's height is based on this capped count.
    const int32_t shown = int32_t(std::min(total, kMostPictureRows));

    // GlobalTMSStyle is a global, so the style stays set after this call returns.
    GlobalTMSStyle = options.style;
    // This 1 by 1 canvas serves only for font metrics and as the form's canvas; the canvas that is
    // written is made later, once the box's height is known.
    platform::TCairoCanvas probe(1, 1, options.ppi);
    UsePictureFont(probe);
    // The header and the box lie on a form of the density asked for, which
    // corrects them as it corrects a tool's window when shown.
    TTMSStylableForm form(nullptr);
    form.SetPixelsPerInch(options.ppi);
    form.SetCanvas(&probe);
    form.SetFont(probe.Font);
    auto* header = new platform::THeaderControl(&form);
    auto* box = new TStyledColumnListbox(&form);
    header->Name = u"hcColumns";
    box->Name = u"lbRows";
    for (platform::TControl* control :
         {static_cast<platform::TControl*>(header), static_cast<platform::TControl*>(box)}) {
        control->SetParent(&form);
        control->SetParentFont(true);
    }
    box->SetComponentStyle(options.style);
    // Integer arithmetic: a text height of 16 gives rows of 16 * 5 / 4 = 20 pixels.
    box->ItemHeight = probe.TextHeight(u"gh") * 5 / 4;
    form.AddAFormStyler();
    form.Show();
    // E.g. a text height of 16 gives a 20-pixel header.
    const int32_t header_height = probe.TextHeight(u"Yg") + 4;
    // The frame lies outside the picture: the client area is the width.
    box->SetBounds(0, header_height, options.width + 2 * platform::kControlBorder,
                   std::max(shown, 1) * box->ItemHeight + 2 * platform::kControlBorder);
    header->SetBounds(0, 0, options.width, header_height);
    // The header is attached so its clicks reach the box's sort handler; it is detached again once
    // painting is done.
    box->SetHeaderControl(header);
    std::vector<TStringAndIntegerRec> headings;
    for (const TListColumn& c : columns)
        headings.push_back({c.caption, c.percent});
    box->DefineHeaders(headings, false);

    // lines refers to the only set, so FillLines rewrites the very list the box displays.
    TArrayOfStringLists sets;
    sets.push_back(std::make_unique<platform::TStringList>());
    platform::TStringList& lines = *sets.front();
    TRowSorter sorter(columns, rows);
    // The handler captures locals by reference and is valid only while this function runs.
    box->OnSortTheColumn = [&](platform::TObject*, int32_t column, bool ascending) {
        if (column < 0 || column >= int32_t(columns.size()))
            return false;
        sorter.Sort(column, ascending);
        FillLines(rows, lines);
        // Set 0 is made current again so the box takes up the refilled lines.
        box->SetCurrentStringSet(0);
        return true;
    };
    // The first fill uses the rows in the order given, before any --sort click.
    FillLines(rows, lines);
    box->SetStringData(sets, int32_t(columns.size()), 0);
    if (sort) {
        // The box asks for descending first, then ascending.
        const int clicks = sort->second ? 1 : 2;
        for (int i = 0; i < clicks; ++i)
            header->Click(sort->first);
    }

    // The canvas is the header plus the box's client area, so the box's border falls outside the
    // picture.
    platform::TCairoCanvas canvas(options.width, header_height + box->ClientHeight(), options.ppi);
    UsePictureFont(canvas);
    // The background takes the box's colour, so any area below the last row matches it.
    canvas.Brush.Color = box->Color;
    canvas.FillRect(canvas.ClipRect());
    header->Paint(canvas);
    // The origin is moved so the box paints below the header.
    canvas.Origin = {0, header_height};
    box->Paint(canvas);
    box->SetHeaderControl(nullptr);
    WritePng(*options.png, canvas);
    // ReportRowsLeftOut gets the full count, including rows beyond the drawn ones.
    ReportRowsLeftOut(total, *options.png);
}

} // namespace qm7::tool
