/*
 * Renders a TScoreTable on standard output in one of three formats, building the whole text first
 * and writing it with one fwrite. TSV and JSON take cells from CellText in exact form; the text
 * format measures every heading and cell in code points and pads each column to its widest entry.
 * Text headings come from HeadingTitle with the command's name.
 */
#include "tools/qm/score_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "tools/qm/column_headings.h"

namespace qm7::tool {

namespace {

// Code points of UTF-8 text: its width in a terminal, near enough.
size_t Width(const std::string& s) {
    // Counts bytes that are not UTF-8 continuation bytes, so "café" counts 4 though it has 5
    // bytes.
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Probability(double p) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", p);
    return buffer;
}

// A cell as text (decimals for the text table) or as TSV.
std::string CellText(const TCell& cell, bool table) {
    if (const auto* s = std::get_if<std::string>(&cell)) {
        std::string flat = *s;
        // Tabs and line breaks would split a TSV row or a text line, so each becomes a space.
        std::replace_if(
            flat.begin(), flat.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; },
            ' ');
        return flat;
    }
    if (const auto* n = std::get_if<int64_t>(&cell))
        return std::to_string(*n);
    if (const auto* p = std::get_if<TProbability>(&cell))
        return Probability(p->p);
    const float x = std::get<float>(cell);
    if (!table)
        return ShortestText(x);
    char buffer[64];
    // Scores past a ten-digit width (a rate divided by a rate of 0) as powers.
    std::snprintf(buffer, sizeof buffer, std::fabs(x) < 1e9f ? "%.2f" : "%.3g", double(x));
    return buffer;
}

std::string JsonValue(const TCell& cell) {
    if (const auto* s = std::get_if<std::string>(&cell))
        return JsonString(*s);
    return CellText(cell, false);
}

} // namespace

TTableFormat TakeTableFormat(TArgs& args) {
    const auto f = args.Option("format");
    if (!f || *f == "text")
        return TTableFormat::text;
    if (*f == "tsv")
        return TTableFormat::tsv;
    if (*f == "json")
        return TTableFormat::json;
    throw TUsageError("The option --format takes text, tsv or json, not \"" + *f + "\".");
}

std::string ShortestText(float x) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    // to_chars with no format gives the shortest text that reads back to the same float: 0.1f
    // gives "0.1".
    return std::string(buffer, result.ptr);
}

void TScoreTable::Print(TTableFormat format) const {
    std::string out;
    switch (format) {
    case TTableFormat::tsv:
        for (size_t c = 0; c < columns_.size(); ++c)
            out += (c ? "\t" : "") + columns_[c].key;
        out += "\n";
        for (const auto& row : rows_) {
            for (size_t c = 0; c < row.size(); ++c)
                out += (c ? "\t" : "") + CellText(row[c], false);
            out += "\n";
        }
        break;
    case TTableFormat::json:
        for (const auto& row : rows_) {
            out += "{";
            for (size_t c = 0; c < row.size(); ++c)
                out += (c ? "," : "") + JsonString(columns_[c].key) + ":" + JsonValue(row[c]);
            out += "}\n";
        }
        break;
    case TTableFormat::text: {
        std::vector<std::string> titles;
        for (const TColumn& column : columns_)
            titles.push_back(HeadingTitle(command_, column.key, column.title));
        std::vector<std::vector<std::string>> cells;
        std::vector<size_t> widths;
        // Widths start at the heading widths, so no column is narrower than its heading.
        for (const std::string& title : titles)
            widths.push_back(Width(title));
        for (const auto& row : rows_) {
            cells.emplace_back();
            for (size_t c = 0; c < row.size(); ++c) {
                cells.back().push_back(CellText(row[c], true));
                widths[c] = std::max(widths[c], Width(cells.back().back()));
            }
        }
        // The first column to the left, the numbers to the right.
        const auto line = [&](const std::vector<std::string>& texts) {
            std::string l;
            for (size_t c = 0; c < texts.size(); ++c) {
                // In width 5, a first-column "ab" gets three spaces after it; in width 6, a number
                // "3.14" gets the two-space gap and two more spaces before it.
                const std::string pad(widths[c] - Width(texts[c]), ' ');
                l += c == 0 ? texts[c] + pad : "  " + pad + texts[c];
            }
            // Only a lone first column can end in padding, but a text cell that ends in spaces
            // loses them too.
            while (!l.empty() && l.back() == ' ')
                l.pop_back();
            return l + "\n";
        };
        out += line(titles);
        for (const auto& texts : cells)
            out += line(texts);
        break;
    }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

} // namespace qm7::tool
