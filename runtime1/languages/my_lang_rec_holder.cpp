/*
 * Stores the given record in data by moving it; destruction needs nothing extra.
 */
#include "runtime1/languages/my_lang_rec_holder.h"

#include <utility>

namespace qm7 {

TMyLangRecHolder::TMyLangRecHolder(TMyLangRec rec) : data(std::move(rec)) {}

TMyLangRecHolder::~TMyLangRecHolder() = default;

} // namespace qm7
