// The current visual style of the suite's windows.
//
// A visual style is known here only by its ordinal, the index of the style
// palettes (TMS_utils). GlobalTMSStyle is process-wide and meant for the
// host's user-interface thread.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace qm7 {

// The ordinal of a visual style of the component pack.
using TTMSStyle = int32_t;

inline constexpr TTMSStyle kDefaultTMSStyle = 7;

// The current visual style; kDefaultTMSStyle at start-up.
extern QM7_EXPORT TTMSStyle GlobalTMSStyle;

} // namespace qm7
