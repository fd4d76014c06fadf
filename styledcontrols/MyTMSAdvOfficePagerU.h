// The suite's office pager: the platform's paged container under the name
// the tools' forms use, with nothing of its own. Pages carry a caption and
// an image index.
#pragma once

#include "platform/controls.h"
#include "platform/export.h"

namespace qm7 {

class QM7_EXPORT TQMAdvOfficePager : public platform::TOfficePager {
public:
    using platform::TOfficePager::TOfficePager;
    ~TQMAdvOfficePager() override;
};

} // namespace qm7
