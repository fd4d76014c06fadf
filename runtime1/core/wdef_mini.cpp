/*
 * Holds the main window handle and resolves colours through the platform.
 */
#include "runtime1/core/wdef_mini.h"

#include "platform/syscolours.h"

namespace qm7 {

TWindowHandle global_own_HWnd = 0;

TColor MyColourToRGB(TColor colour) {
    return TColor(platform::ResolvedColour(colour));
}

} // namespace qm7
