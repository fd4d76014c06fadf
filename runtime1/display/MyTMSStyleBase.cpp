/*
 * Holds the process-wide current visual style, starting at kDefaultTMSStyle.
 */
#include "runtime1/display/MyTMSStyleBase.h"

namespace qm7 {

TTMSStyle GlobalTMSStyle = kDefaultTMSStyle;

} // namespace qm7
