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

// Rows of one picture: cairo's images are at most 32,767 pixels high.
inline constexpr size_t kMostPictureRows = 1000;
inline constexpr std::u16string_view kPictureFont = u"DejaVu Sans";
inline constexpr int32_t kPicturePoints = 10;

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
