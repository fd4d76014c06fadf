/*
 * Implements TCanvas on a cairo 32-bit ARGB image, with pango for text. The constructor makes the
 * surface, paints it white, and sets up one pango context and layout that TImpl reuses for every
 * measurement and text run. TImpl remembers the layout's last font and direction, so pango is
 * touched only on change, and TextExtent memoises sizes per font and text. The Do methods get
 * moved rects and resolved 0x00BBGGRR colours from TCanvas and turn them into cairo sources.
 * PixelAt and ReadPngPixels turn the surface's ARGB words back into that order.
 */
#include "platform/cairocanvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace qm7::platform {

namespace {

// UTF-8 for pango, which takes no lone surrogates.
std::string PangoText(std::u16string_view text) {
    std::string out;
    // The reservation is a lower bound, since any code unit of U+0080 or above takes two to four
    // bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one is joined into one code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both units are consumed.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        // The byte count follows the code point's range; U+00E9 gives 0xC0|3 = 0xC3 and 0x80|0x29
        // = 0xA9.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void SetSource(cairo_t* cr, uint32_t colour) {
    // Colour references keep red in the low byte, so 0x0000FF sets the source to (1, 0, 0).
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

// The rect's outline along pixel centres, so that one-pixel lines are sharp.
void OutlinePath(cairo_t* cr, const TRect& r) {
    // A rect {0,0,10,10} gives a path from 0.5 to 9.5, so a 1-wide stroke covers exactly pixel
    // columns and rows 0 to 9; a wider pen spreads to both sides of it.
    cairo_rectangle(cr, r.Left + 0.5, r.Top + 0.5, r.Width() - 1.0, r.Height() - 1.0);
}

// cairo's write callback: each chunk is appended to the std::string passed as closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Owns the cairo and pango objects; the destructor releases each one that was made, so a
// constructor that throws part way still frees what it created.
struct TCairoCanvas::TImpl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    int32_t width = 0, height = 0;
    // Keyed by font name, size, style bits and the text's raw UTF-16 bytes; colour is left out
    // because it does not change a size.
    std::unordered_map<std::string, TSize> extents;
    // What the layout was last set to.
    TCanvasFont layout_font;
    // Marks that a font was applied at all, so the first SetFont reaches pango even when the font
    // equals TCanvasFont's defaults.
    bool layout_font_set = false;
    // Starts false to match the left-to-right base direction set in the constructor.
    bool layout_rtl = false;

    ~TImpl() {
        if (layout)
            g_object_unref(layout);
        if (context)
            g_object_unref(context);
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }

    void SetFont(const TCanvasFont& font) {
        if (layout_font_set && layout_font == font)
            return;
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, PangoText(font.Name).c_str());
        // Sizes below 1 point become 1; PANGO_SCALE turns points into pango units.
        pango_font_description_set_size(desc, std::max(1, font.Size) * PANGO_SCALE);
        pango_font_description_set_weight(desc, font.Style.Contains(fsBold) ? PANGO_WEIGHT_BOLD
                                                                            : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(desc, font.Style.Contains(fsItalic) ? PANGO_STYLE_ITALIC
                                                                             : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        // A fresh attribute list replaces the previous one, so underline or strike-out from an
        // earlier font does not linger.
        PangoAttrList* attrs = pango_attr_list_new();
        if (font.Style.Contains(fsUnderline))
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.Style.Contains(fsStrikeOut))
            pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        layout_font = font;
        layout_font_set = true;
    }

    void SetDirection(bool rtl) {
        if (rtl == layout_rtl)
            return;
        pango_context_set_base_dir(context, rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
        // The layout has to be told of the context change, or it keeps laying out with the old
        // base direction.
        pango_layout_context_changed(layout);
        layout_rtl = rtl;
    }

    TSize Lay(const TCanvasFont& font, std::u16string_view text, bool rtl) {
        SetFont(font);
        SetDirection(rtl);
        const std::string utf8 = PangoText(text);
        pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
        PangoRectangle logical{};
        // Logical extents cover the line's ascent and descent, not just the inked glyphs, so runs
        // of the same font share one height.
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        return {logical.width, logical.height};
    }
};

TCairoCanvas::TCairoCanvas(int32_t width, int32_t height, int32_t pixels_per_inch)
    : impl_(std::make_unique<TImpl>()), pixels_per_inch_(std::clamp(pixels_per_inch, 1, 10'000)) {
    // Checked before any cairo call, so a bad size throws without allocating a surface.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("an image of " + std::to_string(width) + " x " +
                                    std::to_string(height) +
                                    " pixels cannot be made (each side 1 to 32767)");
    TImpl& m = *impl_;
    m.width = width;
    m.height = height;
    // The surface is stored before its status is checked, so the TImpl destructor releases it if
    // the check throws.
    m.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(m.surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo cannot make the image: ") +
                                 cairo_status_to_string(cairo_surface_status(m.surface)));
    m.cr = cairo_create(m.surface);
    cairo_set_source_rgb(m.cr, 1, 1, 1);
    cairo_paint(m.cr);
    m.context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // With this resolution pango turns points into pixels: 10 points at 96 pixels per inch is
    // about 13.3 pixels.
    pango_cairo_context_set_resolution(m.context, PixelsPerInch());
    pango_context_set_base_dir(m.context, PANGO_DIRECTION_LTR);
    m.layout = pango_layout_new(m.context);
    // Automatic direction is off, so only SetDirection decides the base direction, not the text's
    // first strong letter.
    pango_layout_set_auto_dir(m.layout, FALSE);
    // A newline is then shown as a glyph instead of starting a line, which keeps each run on one
    // line.
    pango_layout_set_single_paragraph_mode(m.layout, TRUE);
}

TCairoCanvas::~TCairoCanvas() = default;

TRect TCairoCanvas::ClipRect() const {
    return {0, 0, impl_->width, impl_->height};
}

TSize TCairoCanvas::TextExtent(std::u16string_view text) {
    // The style bits become one character offset from '0', and 0x1F separators keep name, size and
    // style from running into the text bytes.
    std::string key = PangoText(Font.Name) + '\x1f' + std::to_string(Font.Size) + '\x1f' +
                      char('0' + Font.Style.ToBits()) + '\x1f';
    key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    auto [at, added] = impl_->extents.try_emplace(std::move(key));
    if (added)
        at->second = impl_->Lay(Font, text, false);
    return at->second;
}

bool TCairoCanvas::Covers(char32_t code_point) {
    // Applying the current font first lets its description be read back from the layout.
    impl_->SetFont(Font);
    // Loads the single font that matches the description, so fallback fonts pango might use when
    // drawing are not taken into account.
    PangoFont* font =
        pango_context_load_font(impl_->context, pango_layout_get_font_description(impl_->layout));
    if (!font)
        return false;
    const bool has = pango_font_has_char(font, gunichar(code_point));
    // The loaded font is a new reference, released once it has been asked.
    g_object_unref(font);
    return has;
}

std::string TCairoCanvas::PngBytes() {
    // Flushing makes cairo finish pending drawing before the surface is encoded.
    cairo_surface_flush(impl_->surface);
    std::string bytes;
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(impl_->surface, &AppendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo cannot write the PNG: ") +
                                 cairo_status_to_string(status));
    return bytes;
}

cairo_surface_t* TCairoCanvas::Surface() {
    cairo_surface_flush(impl_->surface);
    return impl_->surface;
}

uint32_t TCairoCanvas::PixelAt(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height)
        return 0;
    cairo_surface_flush(impl_->surface);
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    const int stride = cairo_image_surface_get_stride(impl_->surface);
    uint32_t argb = 0;
    // cairo stores each pixel as a native 32-bit word 0xAARRGGBB, and the row offset uses the
    // stride, which can exceed width * 4.
    std::memcpy(&argb, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
    // Swapping red and blue and dropping alpha turns 0xFF112233 into 0x00332211.
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

void TCairoCanvas::DoFillRect(const TRect& r, uint32_t colour) {
    cairo_t* cr = impl_->cr;
    SetSource(cr, colour);
    // Integer edges fill pixels Left to Right - 1 and Top to Bottom - 1 with no half-pixel offset.
    cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    cairo_fill(cr);
}

void TCairoCanvas::DoFrameRect(const TRect& r, uint32_t colour) {
    cairo_t* cr = impl_->cr;
    SetSource(cr, colour);
    cairo_set_line_width(cr, 1);
    OutlinePath(cr, r);
    cairo_stroke(cr);
}

void TCairoCanvas::DoRectangle(const TRect& r, uint32_t pen, std::optional<uint32_t> fill) {
    cairo_t* cr = impl_->cr;
    if (fill) {
        SetSource(cr, *fill);
        cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
        cairo_fill(cr);
    }
    SetSource(cr, pen);
    cairo_set_line_width(cr, std::max(1, Pen.Width));
    OutlinePath(cr, r);
    cairo_stroke(cr);
}

void TCairoCanvas::DoEllipse(const TRect& r, uint32_t pen, std::optional<uint32_t> fill) {
    cairo_t* cr = impl_->cr;
    // The unit circle is scaled under save and restore: cairo keeps the path in device space, so
    // the stroke after the restore uses the unscaled pen width.
    cairo_save(cr);
    cairo_translate(cr, r.Left + r.Width() / 2.0, r.Top + r.Height() / 2.0);
    cairo_scale(cr, r.Width() / 2.0, r.Height() / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    if (fill) {
        SetSource(cr, *fill);
        // Keeps the path so that the outline is stroked over the same shape.
        cairo_fill_preserve(cr);
    }
    SetSource(cr, pen);
    cairo_set_line_width(cr, std::max(1, Pen.Width));
    cairo_stroke(cr);
}

void TCairoCanvas::DoPolygon(const std::vector<TPoint>& points, uint32_t pen,
                             std::optional<uint32_t> fill) {
    cairo_t* cr = impl_->cr;
    // TCanvas::Polygon passes at least two points; each is shifted half a pixel, as in
    // OutlinePath.
    cairo_move_to(cr, points[0].X + 0.5, points[0].Y + 0.5);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].X + 0.5, points[i].Y + 0.5);
    cairo_close_path(cr);
    if (fill) {
        SetSource(cr, *fill);
        cairo_fill_preserve(cr);
    }
    SetSource(cr, pen);
    cairo_set_line_width(cr, std::max(1, Pen.Width));
    cairo_stroke(cr);
}

void TCairoCanvas::DoLine(TPoint a, TPoint b, uint32_t pen) {
    cairo_t* cr = impl_->cr;
    SetSource(cr, pen);
    cairo_set_line_width(cr, std::max(1, Pen.Width));
    cairo_move_to(cr, a.X + 0.5, a.Y + 0.5);
    cairo_line_to(cr, b.X + 0.5, b.Y + 0.5);
    cairo_stroke(cr);
}

void TCairoCanvas::DoTextOut(int32_t x, int32_t y, std::u16string_view text,
                             const TTextOutOptions& options, uint32_t colour,
                             std::optional<uint32_t> background) {
    TImpl& m = *impl_;
    // Besides measuring, Lay leaves the text, font and direction in the layout that is shown
    // below.
    const TSize size = m.Lay(Font, text, options.right_to_left);
    // With align_right, x = 100 and a run 40 pixels wide start at 60.
    const int32_t left = options.align_right ? x - size.cx : x;
    cairo_t* cr = m.cr;
    // The clip and the source stay within this call because the state is restored at its end.
    cairo_save(cr);
    if (options.clip) {
        const TRect& c = *options.clip;
        cairo_rectangle(cr, c.Left, c.Top, c.Width(), c.Height());
        cairo_clip(cr);
    }
    if (background) {
        SetSource(cr, *background);
        // The background box is the run's logical extent at its top-left corner.
        cairo_rectangle(cr, left, y, size.cx, size.cy);
        cairo_fill(cr);
    }
    SetSource(cr, colour);
    // pango_cairo_show_layout draws with the layout's top-left corner at the current point, so y
    // is the text's top.
    cairo_move_to(cr, left, y);
    pango_cairo_show_layout(cr, m.layout);
    cairo_restore(cr);
}

std::optional<TPngPixels> ReadPngPixels(const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    // On failure cairo returns an error surface rather than null, and that surface still has to be
    // destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    TPngPixels out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) {
            uint32_t argb = 0;
            // Only 32-bit formats are copied; pixels of any other format stay 0.
            if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)
                std::memcpy(&argb, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] =
                ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
        }
    cairo_surface_destroy(surface);
    return out;
}

} // namespace qm7::platform
