// The system's paper, through libpaper: the paper the user or the system
// chose (PAPERSIZE, then the file PAPERCONF names, then /etc/papersize,
// then libpaper's own default) and the size of a named paper, in
// millimetres (points x 25.4 / 72, rounded, halves to even). No printer is
// looked for.
//
// Everything returns values. libpaper keeps process-wide state; the calls
// here take a lock around it, so they are safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace qm7::platform {

struct TPaper {
    std::string name; // as libpaper names it ("a4", "letter")
    int32_t width_mm = 0;
    int32_t height_mm = 0;
};

// A size in points (1/72 inch) in whole millimetres.
QM7_EXPORT int32_t PointsToMillimetres(double points);
// The paper of that name, case ignored; nothing when libpaper knows none.
QM7_EXPORT std::optional<TPaper> PaperNamed(std::string_view name);
// The system's paper; nothing when its name is not a known paper.
QM7_EXPORT std::optional<TPaper> DefaultPaper();

} // namespace qm7::platform
