/*
 * Implements TBitmap over a cairo ARGB32 image surface and TImageList as a vector of bitmaps of
 * one size. The surface holds premultiplied pixels; Pixel, SetPixel and Fill convert to and from
 * straight 0xAARRGGBB. Each of them flushes the surface before touching its memory, and the two
 * that write mark it dirty afterwards, so cairo drawing and raw access stay in step. PNG bytes
 * pass through cairo's stream callbacks: reads take from a string_view behind a cursor, and writes
 * append to a std::string. A strip is built by copying each picture side by side into one wide
 * bitmap, and is split back by copying slices one picture wide.
 */
#include "platform/images.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/stream.h"

namespace qm7::platform {

namespace {

// cairo's write callback: the closure is the std::string the PNG is gathered in, and appending has
// no failure to report.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The read callback's cursor: `at` counts the bytes already handed to cairo and never passes
// bytes.size().
struct TReadState {
    std::string_view bytes;
    size_t at = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* state = static_cast<TReadState*>(closure);
    // cairo asks for exact lengths, so a request for more than remains fails rather than giving a
    // short read; `at` never exceeds the size, so the subtraction cannot wrap.
    if (state->bytes.size() - state->at < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, state->bytes.data() + state->at, length);
    state->at += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* NewSurface(int32_t width, int32_t height) {
    // A side of 0 gives a null surface instead of a cairo one, so every method that uses surface_
    // must test it for null first.
    if (width < 0 || height < 0 || width > 32'767 || height > 32'767)
        throw std::invalid_argument("a bitmap of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels cannot be made");
    if (width == 0 || height == 0)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns an error surface rather than null, so the status is checked and
    // that surface is destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("cairo cannot make a bitmap of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels");
    }
    return surface; // cairo clears a new image surface to transparent
}

// Rows are addressed by cairo's stride, which may exceed width * 4; the sizes are multiplied as
// size_t so the offset cannot overflow int.
uint32_t* Row(cairo_surface_t* surface, int32_t y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                       size_t(y) * size_t(cairo_image_surface_get_stride(surface)));
}

// Rounds to the nearest value, e.g. 0x80FF0000: a = 128, red = (255 * 128 + 127) / 255 = 128,
// giving 0x80800000.
uint32_t Premultiplied(uint32_t argb) {
    const uint32_t a = argb >> 24;
    auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

// The inverse, e.g. 0x80800000: red = (128 * 255 + 64) / 128 = 255. Alpha 0 has lost its colour
// and gives 0; the min clamps channels larger than alpha.
uint32_t Straight(uint32_t premultiplied) {
    const uint32_t a = premultiplied >> 24;
    if (a == 0)
        return 0;
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (channel((premultiplied >> 16) & 0xFF) << 16) |
           (channel((premultiplied >> 8) & 0xFF) << 8) | channel(premultiplied & 0xFF);
}

} // namespace

// ---------------------------------------------------------------- TBitmap

TBitmap::TBitmap(int32_t width, int32_t height)
    : width_(width), height_(height), surface_(NewSurface(width, height)) {}

// Delegating first makes a transparent surface of the same size; for an empty source CopyRect then
// returns at the null surfaces.
TBitmap::TBitmap(const TBitmap& other) : TBitmap(other.width_, other.height_) {
    CopyRect(other, {0, 0, other.width_, other.height_}, 0, 0);
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        // The copy is made before *this changes, so a throw from the copy leaves this bitmap as it
        // was.
        TBitmap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      surface_(std::exchange(other.surface_, nullptr)) {}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this != &other) {
        // The own surface is released before the other's is taken; the other is left empty, 0 x 0
        // with no surface.
        if (surface_)
            cairo_surface_destroy(surface_);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

TBitmap::~TBitmap() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

// An invalid size throws while the temporary is being built, before this bitmap changes.
void TBitmap::SetSize(int32_t width, int32_t height) {
    *this = TBitmap(width, height);
}

uint32_t TBitmap::Pixel(int32_t x, int32_t y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    // The flush makes pending cairo drawing land in memory before the pixel is read.
    cairo_surface_flush(surface_);
    return Straight(Row(surface_, y)[x]);
}

void TBitmap::SetPixel(int32_t x, int32_t y, uint32_t argb) {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    cairo_surface_flush(surface_);
    Row(surface_, y)[x] = Premultiplied(argb);
    // The write bypassed cairo, so cairo is told the memory changed.
    cairo_surface_mark_dirty(surface_);
}

void TBitmap::Fill(uint32_t argb) {
    if (!surface_)
        return;
    cairo_surface_flush(surface_);
    const uint32_t p = Premultiplied(argb);
    for (int32_t y = 0; y < height_; ++y)
        std::fill_n(Row(surface_, y), width_, p);
    cairo_surface_mark_dirty(surface_);
}

void TBitmap::CopyRect(const TBitmap& source, const TRect& from, int32_t x, int32_t y) {
    if (!surface_ || !source.surface_)
        return;
    // The source rect is clipped to the source, and dx, dy shift the destination by the amount
    // clipped off the left and top. E.g. from {-2, -3, 10, 10} put at (5, 5) gives left = top = 0,
    // dx = 7, dy = 8, so source pixel (0, 0) lands at (7, 8).
    const int32_t left = std::max(0, from.Left), top = std::max(0, from.Top);
    const int32_t right = std::min(source.width_, from.Right);
    const int32_t bottom = std::min(source.height_, from.Bottom);
    if (right <= left || bottom <= top)
        return;
    cairo_t* cr = cairo_create(surface_);
    // SOURCE replaces the destination's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    const int32_t dx = x + (left - from.Left), dy = y + (top - from.Top);
    cairo_set_source_surface(cr, source.surface_, dx - left, dy - top);
    cairo_rectangle(cr, dx, dy, right - left, bottom - top);
    cairo_fill(cr);
    cairo_destroy(cr);
}

void TBitmap::Draw(const TBitmap& source, int32_t x, int32_t y) {
    if (!surface_ || !source.surface_)
        return;
    cairo_t* cr = cairo_create(surface_);
    // Under cairo's default OVER operator, the source's alpha blends it over what is there.
    cairo_set_source_surface(cr, source.surface_, x, y);
    cairo_paint(cr);
    cairo_destroy(cr);
}

std::string TBitmap::PngBytes() const {
    if (!surface_)
        throw std::runtime_error("an empty bitmap cannot be written as PNG");
    // The flush writes out pending drawing before cairo reads the surface for PNG.
    cairo_surface_flush(surface_);
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, &AppendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo cannot write the PNG: ") +
                                 cairo_status_to_string(status));
    return bytes;
}

bool TBitmap::LoadFromPngBytes(std::string_view bytes) {
    TReadState state{bytes};
    cairo_surface_t* read = cairo_image_surface_create_from_png_stream(&ReadBytes, &state);
    // Bytes that are no PNG give an error surface; the bitmap then stays unchanged.
    if (cairo_surface_status(read) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(read);
        return false;
    }
    const int32_t width = cairo_image_surface_get_width(read);
    const int32_t height = cairo_image_surface_get_height(read);
    // The picture is painted with SOURCE into a fresh ARGB32 surface, so the bitmap holds that
    // format whatever format cairo chose for the PNG.
    TBitmap loaded(width, height);
    if (loaded.surface_) {
        cairo_t* cr = cairo_create(loaded.surface_);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, read, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(read);
    *this = std::move(loaded);
    return true;
}

// ---------------------------------------------------------------- TImageList

TImageList::TImageList(int32_t width, int32_t height) : width_(width), height_(height) {}

void TImageList::SetSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    images_.clear();
}

int32_t TImageList::Add(const TBitmap& image) {
    TBitmap picture(width_, height_);
    // The rect of the list's size is clipped to the image, so a smaller image leaves the rest
    // transparent and a larger one is cut off.
    picture.CopyRect(image, {0, 0, width_, height_}, 0, 0);
    images_.push_back(std::move(picture));
    return Count() - 1;
}

bool TImageList::GetBitmap(int32_t index, TBitmap& bitmap) const {
    if (index < 0 || index >= Count())
        return false;
    bitmap = images_[size_t(index)];
    return true;
}

std::string TImageList::StripPngBytes() const {
    if (images_.empty() || width_ <= 0 || height_ <= 0)
        return {};
    // E.g. three 16 x 16 pictures make a 48 x 16 strip, with picture i at x = 16 * i.
    TBitmap strip(width_ * Count(), height_);
    for (int32_t i = 0; i < Count(); ++i)
        strip.CopyRect(images_[size_t(i)], {0, 0, width_, height_}, i * width_, 0);
    return strip.PngBytes();
}

void TImageList::SaveToFile(const std::filesystem::path& file) const {
    const std::string bytes = StripPngBytes();
    // An empty list writes nothing, and an existing file is left as it was.
    if (bytes.empty())
        return;
    std::string error;
    if (!AtomicWriteFile(file, bytes, &error))
        throw std::runtime_error("cannot write the image list " + file.string() + ": " + error);
}

bool TImageList::LoadFromFile(const std::filesystem::path& file) {
    // The list is cleared first, so a failed read leaves it empty.
    images_.clear();
    TMemoryStream stream;
    try {
        stream.LoadFromFile(file);
    } catch (const EStreamError&) {
        return false;
    }
    return LoadFromStripBytes(stream.Bytes());
}

bool TImageList::LoadFromStripBytes(std::string_view bytes) {
    images_.clear();
    TBitmap strip;
    if (width_ <= 0 || height_ <= 0 || !strip.LoadFromPngBytes(bytes) ||
        strip.Height() != height_ || strip.Width() % width_ != 0)
        return false;
    // E.g. a 48 x 16 strip with Width() 16 gives slices at x = 0, 16 and 32: three pictures.
    for (int32_t x = 0; x < strip.Width(); x += width_) {
        TBitmap picture(width_, height_);
        picture.CopyRect(strip, {x, 0, x + width_, height_}, 0, 0);
        images_.push_back(std::move(picture));
    }
    return true;
}

} // namespace qm7::platform
