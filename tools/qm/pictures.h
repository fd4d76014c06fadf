// What qm's pictures share: their font, the most rows one picture holds, and
// the writing of a picture file through a temporary name. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm7::platform {
class TCanvas;
class TCairoCanvas;
} // namespace qm7::platform

namespace qm7::tool {

class TArgs;

// Rows of one picture: cairo's images are at most 32,767 pixels high.
inline constexpr size_t kMostPictureRows = 1000;
inline constexpr std::u16string_view kPictureFont = u"DejaVu Sans";
inline constexpr int32_t kPicturePoints = 10;

inline constexpr std::string_view kPpiOptionHelp =
    "  --ppi N            draw as a form on a screen of N pixels per inch (48 to\n"
    "                     480, default 96): the font, item heights and pictures\n"
    "                     follow, and so does the default width\n";
inline constexpr int32_t kDefaultPpi = 96;

// --ppi (kDefaultPpi without it); a usage error outside 48 .. 480, or when
// there is no picture to draw (png false).
int32_t TakePpiOption(TArgs& args, bool png);
// A width of 96 pixels per inch at the density, rounded half to even.
int32_t WidthAtPpi(int32_t width, int32_t ppi);

// The picture font on the canvas.
void UsePictureFont(platform::TCanvas& canvas);

// Writes the bytes to the file through a temporary name, put in place when
// complete; TInputError naming a file that cannot be written.
void WritePictureFile(const std::string& name, const std::string& bytes);
// The canvas's image as a PNG file, likewise.
void WritePng(const std::string& name, platform::TCairoCanvas& canvas);

// On standard error: how many rows a picture left out, when any.
void ReportRowsLeftOut(size_t rows, const std::string& name);

} // namespace qm7::tool
