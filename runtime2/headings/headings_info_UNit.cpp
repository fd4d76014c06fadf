/*
 * Keeps a heap-allocated THeaderInfoHolder beside each heading string and lets the list own it.
 * GetAHeaderInfo copies the record back out by value.
 */
#include "runtime2/headings/headings_info_UNit.h"

#include <memory>
#include <utility>

namespace qm7 {

THeaderInfoList::THeaderInfoList() {
    // Makes the list free each attached holder from now on.
    OwnObjects<THeaderInfoHolder>();
}

int THeaderInfoList::AddOne(std::u16string heading, const THeaderInfoRec& info) {
    auto holder = std::make_unique<THeaderInfoHolder>(info);
    const int index = AddObject(std::move(heading), holder.get());
    // The holder is handed over only if the slot at index now points to it. Otherwise unique_ptr
    // frees it when the method returns.
    if (index >= 0 && index < Count() && Objects(index) == holder.get())
        holder.release();
    return index;
}

THeaderInfoRec THeaderInfoList::GetAHeaderInfo(int index) const {
    if (index < 0 || index >= Count())
        return {};
    const auto* holder = static_cast<const THeaderInfoHolder*>(Objects(index));
    return holder != nullptr ? holder->data : THeaderInfoRec{};
}

} // namespace qm7
