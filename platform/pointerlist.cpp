/*
 * Implements TList over a vector of untyped pointers, with an optional deleter. FreeItem is the
 * single place where owned items are deleted; Delete, Remove, SetItem, Clear and the destructor
 * reach it, while Extract and Pack never do. Index checks throw EListError.
 */
#include "platform/pointerlist.h"

#include <algorithm>
#include <string>

namespace qm7::platform {

// The key function of the error class: its type information lives here.
EListError::~EListError() = default;

// TObject's virtual destructor is defined here, and every TObject-derived class relies on it.
TObject::~TObject() = default;

TList::~TList() {
    // ClearItems is not virtual, so a subclass's Clear override is not run during destruction.
    ClearItems();
}

void TList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("list index out of bounds (" + std::to_string(index) + ")");
}

void TList::FreeItem(void* item) const {
    // Null slots and non-owning lists delete nothing.
    if (item != nullptr && deleter_)
        deleter_(item);
}

void TList::SetItem(int index, void* item) {
    CheckIndex(index);
    void* old = items_[size_t(index)];
    // The new item is stored before the old one is freed, and the same pointer stored again is
    // never freed.
    items_[size_t(index)] = item;
    if (old != item)
        FreeItem(old);
}

int TList::Add(void* item) {
    items_.push_back(item);
    return Count() - 1;
}

void TList::Insert(int index, void* item) {
    // Count() itself is allowed here, meaning append; CheckIndex would reject it.
    if (index < 0 || index > Count())
        throw EListError("list index out of bounds (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, item);
}

void TList::Delete(int index) {
    CheckIndex(index);
    void* item = items_[size_t(index)];
    // The slot is erased before the item is freed, so the deleter sees the list without it.
    items_.erase(items_.begin() + index);
    FreeItem(item);
}

void TList::ClearItems() {
    // Taken out first: a deleter that looks at the list sees it empty.
    std::vector<void*> items;
    items.swap(items_);
    for (void* item : items)
        FreeItem(item);
}

void TList::Clear() {
    ClearItems();
}

void* TList::Extract(const void* item) {
    // Finds the first matching slot, removes it and hands the item back without freeing it.
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    void* found = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    return found;
}

int TList::Remove(const void* item) {
    const int index = IndexOf(item);
    // Goes through the virtual Delete, so a subclass's deletion rule applies.
    if (index >= 0)
        Delete(index);
    return index;
}

int TList::IndexOf(const void* item) const {
    // A linear search for the first equal pointer.
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void TList::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(items_[size_t(index1)], items_[size_t(index2)]);
}

void TList::Move(int from, int to) {
    CheckIndex(from);
    CheckIndex(to);
    void* item = items_[size_t(from)];
    items_.erase(items_.begin() + from);
    // Both indices are checked against the old count, and insertion after the erase keeps to
    // valid. For example, [A,B,C] with Move(0, 2) becomes [B,C] and then [B,C,A].
    items_.insert(items_.begin() + to, item);
}

void TList::Pack() {
    // Null slots are dropped without calling the deleter.
    std::erase(items_, nullptr);
}

void TList::Sort(const TListSortCompare& compare) {
    // A negative comparison result means "before", and equal items keep their order.
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const void* a, const void* b) { return compare(a, b) < 0; });
}

} // namespace qm7::platform
