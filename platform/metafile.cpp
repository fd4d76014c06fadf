/*
 * Records bitmap drawing on a cairo recording surface of fixed extents and replays it into an SVG
 * stream on request. The constructor validates the size and creates the recording, Draw adds paint
 * operations to it, and SvgBytes replays the whole recording into a string through AppendBytes.
 * SaveToFile writes those bytes through AtomicWriteFile. The recording surface is released only by
 * the destructor.
 */
#include "platform/metafile.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <stdexcept>

#include "platform/stream.h"

namespace qm7::platform {

namespace {

// The cairo write callback: each chunk is appended to the std::string passed as closure, and
// success is always reported.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

TMetafile::TMetafile(int32_t width, int32_t height) : width_(width), height_(height) {
    // Sides must lie in 1 to 32,767; anything else throws before any surface exists, so the
    // destructor never runs for a rejected size.
    if (width < 1 || height < 1 || width > 32'767 || height > 32'767)
        throw std::invalid_argument("a metafile of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels cannot be made");
    // The extents bound the recording, so whatever is painted outside 0..width by 0..height is
    // clipped.
    const cairo_rectangle_t extents{0, 0, double(width), double(height)};
    recording_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
}

TMetafile::~TMetafile() {
    cairo_surface_destroy(recording_);
}

// An empty bitmap adds nothing. Otherwise a context is created for this single operation, the
// bitmap is painted with its top-left at (x, y), and the context is released.
void TMetafile::Draw(const TBitmap& bitmap, int32_t x, int32_t y) {
    if (bitmap.Empty())
        return;
    cairo_t* cr = cairo_create(recording_);
    cairo_set_source_surface(cr, bitmap.Surface(), x, y);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// Replays the recording onto a fresh SVG surface of the same size. Each call rebuilds the
// document, and the recording itself is left unchanged.
std::string TMetafile::SvgBytes() const {
    std::string bytes;
    cairo_surface_t* svg =
        cairo_svg_surface_create_for_stream(&AppendBytes, &bytes, width_, height_);
    // Pixels as the document unit make the SVG's stated width and height equal Width() and
    // Height().
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(svg);
    cairo_set_source_surface(cr, recording_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Finishing flushes the remaining output through AppendBytes and surfaces any write error, so
    // the status is read only afterwards.
    cairo_surface_finish(svg);
    const cairo_status_t status = cairo_surface_status(svg);
    // The SVG surface is destroyed before any throw, so no surface is left behind on failure.
    cairo_surface_destroy(svg);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo cannot write the SVG: ") +
                                 cairo_status_to_string(status));
    return bytes;
}

void TMetafile::SaveToFile(const std::filesystem::path& file) const {
    std::string error;
    // SvgBytes may throw first; otherwise the text AtomicWriteFile leaves in error is added to the
    // message.
    if (!AtomicWriteFile(file, SvgBytes(), &error))
        throw std::runtime_error("cannot write the metafile " + file.string() + ": " + error);
}

} // namespace qm7::platform
