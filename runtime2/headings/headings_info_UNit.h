// Column headings with what a list needs to know of each column: whether it
// holds numbers, and which standard column it was.
//
// THeaderInfoList owns the holder attached to each heading and frees it
// when the heading is deleted, when the list is cleared and when it is
// destroyed. Records are handed out by value. One thread at a time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/export.h"
#include "platform/object.h"
#include "platform/stringlist.h"

namespace qm7 {

struct THeaderInfoRec {
    bool is_numerical = false;
    int32_t original_Col_num = 0;
};

class QM7_EXPORT THeaderInfoHolder : public platform::TObject {
public:
    explicit THeaderInfoHolder(const THeaderInfoRec& info) : data(info) {}
    THeaderInfoRec data;
};

class QM7_EXPORT THeaderInfoList : public platform::TStringList {
public:
    THeaderInfoList();

    // Appends the heading with a holder carrying a copy of info; returns its
    // index. Should the list (made sorted) refuse a duplicate, the holder is
    // freed and the index of the entry kept is returned.
    int AddOne(std::u16string heading, const THeaderInfoRec& info);
    // The record attached at index; (false, 0) for an index outside the list.
    THeaderInfoRec GetAHeaderInfo(int index) const;
};

} // namespace qm7
