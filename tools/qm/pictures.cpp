/*
 * Shared pieces of qm's pictures: the option --ppi and the width scaling that follows from it, the
 * picture font set on a canvas, and the writing of a finished picture file, where a failed write
 * becomes a TInputError that names the file and adds the platform's reason when it gives one.
 */
#include "tools/qm/pictures.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/cairocanvas.h"
#include "platform/stream.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

void UsePictureFont(platform::TCanvas& canvas) {
    canvas.Font.Name = std::u16string(kPictureFont);
    canvas.Font.Size = kPicturePoints;
}

int32_t TakePpiOption(TArgs& args, bool png) {
    // IntOption itself throws the usage error for a value outside 48 .. 480 or one that is not a
    // whole number.
    const std::optional<int64_t> ppi = args.IntOption("ppi", 48, 480);
    if (ppi && !png)
        throw TUsageError("The option --ppi sets the density of the picture of --png.");
    return ppi ? int32_t(*ppi) : kDefaultPpi;
}

int32_t WidthAtPpi(int32_t width, int32_t ppi) {
    // Scales from the 96-ppi base: width 200 at ppi 144 gives 300, and width 75 at ppi 48 gives
    // 37.5, which the default rounding mode makes 38.
    return int32_t(std::nearbyint(double(width) * ppi / kDefaultPpi));
}

void WritePictureFile(const std::string& name, const std::string& bytes) {
    std::string why;
    if (!platform::AtomicWriteFile(std::filesystem::u8path(name), bytes, &why))
        throw TInputError("Cannot write " + name + (why.empty() ? "." : ": " + why + "."));
}

void WritePng(const std::string& name, platform::TCairoCanvas& canvas) {
    WritePictureFile(name, canvas.PngBytes());
}

void ReportRowsLeftOut(size_t rows, const std::string& name) {
    if (rows > kMostPictureRows)
        std::fprintf(stderr, "qm: %zu lines were left out of %s: a picture holds at most 1000.\n",
                     rows - kMostPictureRows, name.c_str());
}

} // namespace qm7::tool
