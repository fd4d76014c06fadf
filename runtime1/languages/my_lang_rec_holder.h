// A holder of one TMyLangRec (a language's name, locale id and whether it is
// installed), to be attached to an entry of a string list such as
// TListOfAllNamesStringlist, which then owns it. The holder keeps its own
// copy of the record. Main thread of the tool, like the lists it lives in.
#pragma once

#include "platform/export.h"
#include "platform/object.h"
#include "runtime1/definitions/Wdef.h"

namespace qm7 {

class QM7_EXPORT TMyLangRecHolder : public platform::TObject {
public:
    explicit TMyLangRecHolder(TMyLangRec rec);
    ~TMyLangRecHolder() override;

    TMyLangRec data;
};

} // namespace qm7
