/*
 * Defines the pager's destructor out of line; it adds no behaviour.
 */
#include "styledcontrols/MyTMSAdvOfficePagerU.h"

namespace qm7 {

TQMAdvOfficePager::~TQMAdvOfficePager() = default;

} // namespace qm7
