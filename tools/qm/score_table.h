// The tables of scores that qm keywords and qm collocates print: as text
// (aligned columns, scores to 2 decimals), as TSV (a header row of column
// keys) or as JSON (one object per row, keyed by the same names). In TSV
// and JSON a score is written as the shortest text that reads back to the
// same 32-bit float, and a probability to 6 significant digits.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tools/qm/qm.h"

namespace qm7::tool {

enum class TTableFormat { text, tsv, json };

// Takes --format text|tsv|json (TUsageError for another).
TTableFormat TakeTableFormat(TArgs& args);

// A probability, apart from the scores.
struct TProbability {
    double p = 0;
};

using TCell = std::variant<std::string, int64_t, float, TProbability>;

struct TColumn {
    std::string key;   // TSV header and JSON key
    std::string title; // text header, unless the key stands for a heading
};

class TScoreTable {
public:
    // command: whose keys the columns are; the text header shows the suite's
    // heading a key stands for (see column_headings.h), else the title.
    explicit TScoreTable(std::vector<TColumn> columns, std::string command = "")
        : columns_(std::move(columns)), command_(std::move(command)) {}
    void Add(std::vector<TCell> row) { rows_.push_back(std::move(row)); }
    // Writes the table to standard output.
    void Print(TTableFormat format) const;

private:
    std::vector<TColumn> columns_;
    std::string command_;
    std::vector<std::vector<TCell>> rows_;
};

// The shortest decimal text that reads back to x.
std::string ShortestText(float x);

} // namespace qm7::tool
