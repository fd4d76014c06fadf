/*
 * Renders concordance lines as a PNG picture, an HTML page, or both. A caller builds
 * TConcordancePictures with options, a locale, the search text and the context words, feeds each
 * tab-separated line to Add, and then calls Write. Both renderers colour a row through the shared
 * FontsOf, which marks context words, other search words and the hit. The HTML page ranks the
 * three words on each side of the hit by the locale's collation and stores those ranks as data
 * attributes, so the embedded script can re-sort the rows in the browser. TakePictureOptions and
 * LocaleOfPictures derive the inputs the caller passes in.
 */
#include "tools/qm/concord_pictures.h"

#include <unicode/uloc.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <string>

#include "platform/cairocanvas.h"
#include "platform/chartype.h"
#include "platform/collation.h"
#include "platform/recordingcanvas.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "runtime1/display/MyTMSStyleBase.h"
#include "runtime1/display/RTL_and_LTR_Painting.h"
#include "runtime1/display/TMS_utils.h"
#include "tools/qm/pictures.h"

namespace qm7::tool {

namespace {

// Locale numbers that LocaleOfPictures returns when it guesses from the search text; English is
// also the default of TImpl.
constexpr uint32_t kEnglish = 0x0409;
constexpr uint32_t kArabic = 0x0401;
constexpr uint32_t kHebrew = 0x040D;

// ---- the rows ----

struct TRow {
    // Source file name from the first column; left, hit and right are the line's context around
    // the match, kept as UTF-16 for the drawing and chunking code.
    std::string file;
    std::u16string left, hit, right;
};

// Splits on every tab after dropping trailing CR and LF. It needs at least eight fields and takes
// 0 as the file and 5, 6, 7 as left, hit and right, ignoring the rest. A shorter line gives an
// all-empty row, which Add still stores and the renderers show as blank.
TRow RowOfTsv(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    std::vector<std::string_view> fields;
    for (size_t from = 0;;) {
        const size_t tab = line.find('\t', from);
        // For the last field the length is npos, so substr takes the rest of the line; "a\tb\t"
        // yields "a", "b" and an empty third field.
        fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
        if (tab == std::string_view::npos)
            break;
        from = tab + 1;
    }
    TRow row;
    if (fields.size() < 8)
        return row;
    row.file = std::string(fields[0]);
    row.left = FromUtf8(fields[5]);
    row.hit = FromUtf8(fields[6]);
    row.right = FromUtf8(fields[7]);
    return row;
}

// ---- colours of the words ----

TExtraFontRec WordEntry(TColor text_colour, Ttypeface_Set typefaces, TExtraFontCategory kind) {
    // Starts from the standard colours and changes only the text colour; the same typefaces serve
    // as both default and highlight.
    TExtraFontRec e;
    e.basics.colour_rec = BogStandardColours();
    e.basics.colour_rec.colours[tct_text] = text_colour;
    e.default_typeface = e.highlight_typeface = typefaces;
    e.applies_to = kind;
    return e;
}

// Entries for every occurrence of the items in the text.
void AddOccurrences(TExtraFontList& fonts, const TBaseSearchItems& items, std::u16string_view text,
                    const TExtraFontRec& colours) {
    // With no items there is nothing to colour, so the position search is skipped.
    if (items.Count() == 0)
        return;
    const auto found = FindBoundedSWPositionsInString(items, text);
    for (int i = 0; i < found->Count(); ++i) {
        TExtraFontRec e = colours;
        // Each found position packs start and end into one 64-bit value. Both ends are lowered by
        // one to match the zero-based offsets that FontsOf gives the hit.
        e.basics.switch_on_at_char = LoInt64(found->GetAValue(i)) - 1;
        e.basics.switch_off_at_char = HiInt64(found->GetAValue(i)) - 1;
        fonts.AddOne(e);
    }
}

// The literal items of an entry (no wildcards, none to avoid).
void AddLiterals(TBaseSearchItems& into, const std::string& entry, uint32_t lcid) {
    // Parses the entry under the given locale and keeps only unambiguous items that are not marked
    // to avoid and have text, so only literal words get coloured.
    TSearchWordItems parsed(TIgnore_tag_type{}, lcid, true);
    parsed.AddedSearchWords(FromUtf8(entry));
    for (int i = 0; i < parsed.Count(); ++i) {
        const TSearch_word_format_rec r = parsed.GetSWR(i);
        if (!r.ambiguous && !r.flags.Contains(mySW_To_Avoid) && !r.search_text.empty())
            into.AddOneSW(r);
    }
}

// ---- sort keys ----

bool IsWordPart(char32_t c) {
    // Letters, digits and combining marks count as word parts, so a mark stays inside the word of
    // its base letter.
    const platform::TGeneralCategory g = platform::GeneralCategory(c);
    return (platform::CharType1OfCodePoint(c) & (platform::C1_ALPHA | platform::C1_DIGIT)) != 0 ||
           g == platform::gcNonSpacingMark || g == platform::gcCombiningSpacingMark ||
           g == platform::gcEnclosingMark;
}

std::vector<std::u16string> WordsOf(std::u16string_view text) {
    std::vector<std::u16string> words;
    std::u16string word;
    // Walks by code point and copies the UTF-16 units it consumed, so surrogate pairs stay whole.
    // Any non-word character ends a word, and runs of separators give no empty words: u"ab, cd"
    // yields "ab" and "cd".
    for (size_t i = 0; i < text.size();) {
        const size_t from = i;
        const char32_t c = platform::NextCodePoint(text, i);
        if (IsWordPart(c)) {
            word += text.substr(from, i - from);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// L1 .. L3 (the words before the hit, nearest first) and R1 .. R3.
std::array<std::u16string, 6> SortWords(const TRow& row) {
    std::array<std::u16string, 6> out;
    const std::vector<std::u16string> left = WordsOf(row.left);
    const std::vector<std::u16string> right = WordsOf(row.right);
    // Left words are taken from the end. "one two three four" gives L1 four, L2 three and L3 two;
    // slots with no word stay empty.
    for (size_t k = 0; k < 3; ++k) {
        if (k < left.size())
            out[k] = left[left.size() - 1 - k];
        if (k < right.size())
            out[3 + k] = right[k];
    }
    return out;
}

// ---- HTML ----

std::string Escaped(std::string_view text) {
    // Escapes the five HTML-special characters; the result goes both into element text and into
    // quoted attribute values such as the title and the file name.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string CssColour(TColor colour) {
    return platform::ColourRefText(platform::ResolvedColour(colour));
}

// The style of a chunk that is coloured, or nothing.
std::string SpanStyle(const TWordChunk& chunk) {
    const TExtraFontRec& e = chunk.colourAndFont;
    // A default entry gets no style, and HtmlCells then writes a plain span.
    if (e.default_)
        return {};
    const auto& c = e.basics.colour_rec.colours;
    std::string style =
        "color:" + CssColour(c[tct_text]) + ";background:" + CssColour(c[tct_background]);
    const Ttypeface_Set t = e.default_typeface;
    if (t.Contains(tf_bold))
        style += ";font-weight:bold";
    if (t.Contains(tf_italics))
        style += ";font-style:italic";
    // With both flags set this appends "text-decoration:underline line-through"; with one set it
    // gets just that word.
    if (t.Contains(tf_underline) || t.Contains(tf_strikeout))
        style += std::string(";text-decoration:") + (t.Contains(tf_underline) ? "underline" : "") +
                 (t.Contains(tf_underline) && t.Contains(tf_strikeout) ? " " : "") +
                 (t.Contains(tf_strikeout) ? "line-through" : "");
    return style;
}

// white-space:pre keeps the context's spaces. The left cell aligns to its end so its text meets
// the hit, and long context is clipped at 40em.
const char* const kPageStyle =
    R"(body{font-family:"DejaVu Sans",sans-serif;font-size:10pt;margin:1em}
.bar{margin-bottom:.5em}
.bar button{margin-right:.5em}
table{border-collapse:collapse;width:100%}
th,td{padding:1px 4px;white-space:pre;vertical-align:top}
th{background:#eee;text-align:start}
td.n{color:#777;text-align:end}
td.f{color:#555}
td.l{text-align:end;max-width:40em;overflow:hidden}
td.h{text-align:center}
td.r{text-align:start;max-width:40em;overflow:hidden}
tbody tr:nth-child(even){background:#f6f6f6}
)";

// Sort keys come from the row's data attributes: L1 compares l1, l2, l3 and then position, R1 does
// the same on the right, and position uses the row number alone. Clicking the active button again
// flips the order. The choice is kept in the URL hash (for example #sort=-L1) and reapplied on
// load. Rank 0 marks a missing word, so it sorts first when ascending.
const char* const kPageScript = R"((function () {
  var body = document.querySelector("#conc tbody");
  var state = { key: "position", desc: false };
  function keys(row, key) {
    var d = row.dataset;
    if (key === "L1") return [+d.l1, +d.l2, +d.l3, +d.pos];
    if (key === "R1") return [+d.r1, +d.r2, +d.r3, +d.pos];
    return [+d.pos];
  }
  function sortBy(key, desc) {
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = keys(a, key), y = keys(b, key);
      for (var i = 0; i < x.length; i++)
        if (x[i] !== y[i]) return desc ? y[i] - x[i] : x[i] - y[i];
      return 0;
    });
    rows.forEach(function (r) { body.appendChild(r); });
    state = { key: key, desc: desc };
  }
  var buttons = document.querySelectorAll("button[data-key]");
  Array.prototype.forEach.call(buttons, function (b) {
    b.addEventListener("click", function () {
      var key = b.getAttribute("data-key");
      var desc = state.key === key ? !state.desc : false;
      sortBy(key, desc);
      history.replaceState(null, "", "#sort=" + (desc ? "-" : "") + key);
    });
  });
  var m = /^#sort=(-?)(L1|R1|position)$/.exec(location.hash);
  if (m) sortBy(m[2], m[1] === "-");
})();
)";

} // namespace

// ---- options ----

TPictureOptions TakePictureOptions(TArgs& args) {
    TPictureOptions o;
    o.png = args.Option("png");
    o.html = args.Option("html");
    // An explicit --width must fall between 200 and the canvas's largest side.
    const auto width = args.IntOption("width", 200, platform::TCairoCanvas::kMaxSide);
    // The ppi must be known before the width, because the default width is scaled by it.
    o.ppi = TakePpiOption(args, o.png.has_value());
    // Without --width, the struct's default width is scaled to the ppi and capped at the largest
    // side the canvas allows.
    o.width = width ? int32_t(*width)
                    : std::min(WidthAtPpi(o.width, o.ppi), platform::TCairoCanvas::kMaxSide);
    o.lang = args.Option("lang");
    return o;
}

uint32_t LocaleOfPictures(const TPictureOptions& options, std::string_view search) {
    if (options.lang) {
        const std::string& tag = *options.lang;
        uint32_t lcid = 0;
        // A tag starting with a digit is read as hex, with or without 0x, so "401" and "0x0401"
        // both give 0x401. The parse must use every digit and fit in 16 bits, otherwise lcid falls
        // to 0 and is rejected below.
        if (!tag.empty() && (tag[0] >= '0' && tag[0] <= '9')) {
            const std::string_view digits = tag.starts_with("0x") || tag.starts_with("0X")
                                                ? std::string_view(tag).substr(2)
                                                : std::string_view(tag);
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), lcid, 16);
            if (error != std::errc() || end != digits.data() + digits.size() || lcid > 0xFFFF)
                lcid = 0;
        } else if (!tag.empty()) {
            lcid = uloc_getLCID(tag.c_str());
        }
        // A number whose low ten bits are zero is also refused: 0x0400 & 0x3FF is 0.
        if (lcid == 0 || (lcid & 0x3FF) == 0)
            throw TUsageError("The option --lang takes an ICU locale (ar, he, en_GB) or a locale "
                              "number in hex (0x0401), not \"" +
                              tag + "\".");
        return lcid;
    }
    // Without --lang, the first strongly directional character decides. Left-to-right gives
    // English; right-to-left gives Arabic or Hebrew by script and English for other scripts. Text
    // with no such character gives English, so "שלום" yields kHebrew.
    const std::u16string text = FromUtf8(search);
    for (size_t i = 0; i < text.size();) {
        const char32_t c = platform::NextCodePoint(text, i);
        const uint16_t type = platform::CharType2OfCodePoint(c);
        if (type == platform::C2_LEFTTORIGHT)
            return kEnglish;
        if (type == platform::C2_RIGHTTOLEFT) {
            UErrorCode error = U_ZERO_ERROR;
            const UScriptCode script = uscript_getScript(UChar32(c), &error);
            if (script == USCRIPT_ARABIC)
                return kArabic;
            if (script == USCRIPT_HEBREW)
                return kHebrew;
            return kEnglish;
        }
    }
    return kEnglish;
}

// ---- the pictures ----

struct TConcordancePictures::TImpl {
    TPictureOptions options;
    uint32_t lcid = kEnglish;
    // Literal items of the search text, coloured wherever they occur in a row besides the hit
    // itself.
    TSearchWordItems search_words;
    TSearchWordItems context_words;
    // Used only in the HTML page title.
    std::u16string search_title;
    std::vector<TRow> rows;

    // The extra fonts of a row: context words, other search words, then the
    // hit, which a chunk then takes as the last entry holding its middle.
    void FontsOf(const TRow& row, const std::u16string& all, TExtraFontList& fonts) const {
        // Clears first, because Png reuses one list across all of its rows.
        fonts.Clear();
        AddOccurrences(
            fonts, context_words, all,
            WordEntry(GetABaseTMSTextColour_CONTEXTWORD(GlobalTMSStyle), {}, efc_context_word));
        AddOccurrences(
            fonts, search_words, all,
            WordEntry(GetABaseTMSTextColour_SEARCHWORD(GlobalTMSStyle), {}, efc_colloc_highlight));
        TExtraFontRec hit;
        const TMyCanvasColourRecAndTypeface style = StyleSearchColoursAndTypeface();
        hit.basics.colour_rec = style.colourset;
        hit.default_typeface = style.default_typeface;
        hit.highlight_typeface = style.highlight_typeface;
        hit.applies_to = efc_centre_word;
        // Zero-based offsets into left+hit+right: with left "ab " and hit "cd" the hit runs from 3
        // to 5.
        hit.basics.switch_on_at_char = int32_t(row.left.size());
        hit.basics.switch_off_at_char = int32_t(row.left.size() + row.hit.size());
        fonts.AddOne(hit);
    }

    std::string Png() const;
    std::string Html() const;
    std::string HtmlRow(const TRow& row, size_t number, const std::array<int32_t, 6>& ranks,
                        platform::TCanvas& measure) const;
    std::string HtmlCells(const TRow& row, platform::TCanvas& measure) const;
};

std::string TConcordancePictures::TImpl::Png() const {
    // The picture draws at most kMostPictureRows rows; Write reports how many were left out.
    const size_t n = std::min(rows.size(), kMostPictureRows);
    TMyTextDrawer drawer;
    int32_t row_height = 0;
    {
        // A throwaway 1×1 canvas with the picture font measures the row height before the real
        // canvas is sized.
        platform::TCairoCanvas probe(1, 1, options.ppi);
        UsePictureFont(probe);
        row_height = probe.TextHeight(u"Yy") + drawer.interline_spacing;
    }
    // The height is never below one row, so an empty concordance still gets a canvas of row_height
    // pixels.
    const int32_t height = std::max<int32_t>(row_height * int32_t(std::max<size_t>(n, 1)), 1);
    platform::TCairoCanvas canvas(options.width, height, options.ppi);
    UsePictureFont(canvas);
    TExtraFontList fonts;
    for (size_t i = 0; i < n; ++i) {
        const TRow& row = rows[i];
        const std::u16string all = row.left + row.hit + row.right;
        FontsOf(row, all, fonts);
        const platform::TRect r{0, int32_t(i) * row_height, options.width,
                                int32_t(i + 1) * row_height};
        // The drawer takes the hit's position one-based, which is why one is added to the length
        // of the left text.
        drawer.DrawConcText(all, int32_t(row.left.size()) + 1, int32_t(row.hit.size()), canvas,
                            lcid, &fonts, r, false, true, pra_screen);
    }
    return canvas.PngBytes();
}

std::string TConcordancePictures::TImpl::HtmlCells(const TRow& row,
                                                   platform::TCanvas& measure) const {
    const std::u16string all = row.left + row.hit + row.right;
    TExtraFontList fonts;
    FontsOf(row, all, fonts);
    // The chunk list splits the line into styled chunks using the same fonts as the picture,
    // measured on the given canvas under the locale's bidi mode.
    TWordChunkList list(BogStandardColoursAndTypeface(), true, u' ');
    list.LoadFrom(all, int32_t(row.left.size()) + 1, int32_t(row.hit.size()), &fonts, measure, lcid,
                  BiDiModeFromLCID(lcid), false);
    // The cells' bounds in the line; a chunk that crosses one is split there.
    const size_t bounds[] = {0, row.left.size(), row.left.size() + row.hit.size(), all.size()};
    std::array<std::string, 3> cells;
    const auto put = [&](size_t from, size_t to, const std::string& style) {
        for (int c = 0; c < 3; ++c) {
            const size_t a = std::max(from, bounds[c]), b = std::min(to, bounds[c + 1]);
            if (a >= b)
                continue;
            const std::u16string_view piece = std::u16string_view(all).substr(a, b - a);
            const std::string text = Escaped(ToUtf8(piece));
            // Spaces that a chunk of the hit took in from beside it stay
            // plain outside the hit's cell.
            const bool plain =
                style.empty() || (c != 1 && piece.find_first_not_of(u' ') == std::u16string::npos);
            cells[size_t(c)] += plain ? "<span>" + text + "</span>"
                                      : "<span style=\"" + style + "\">" + text + "</span>";
        }
    };
    size_t covered = 0;
    // Gaps before a chunk and after the last one are written unstyled, so text that no chunk
    // covered still appears in its cell.
    for (int i = 0; i < list.Count(); ++i) {
        const TWordChunk& chunk = list.Chunk(i);
        const size_t from = size_t(chunk.first_char);
        // Clamped so that a chunk's text running past the line cannot index beyond it.
        const size_t to = std::min(all.size(), from + chunk.w.size());
        if (from > covered)
            put(covered, from, {}); // white space the chunking passed over
        put(from, to, SpanStyle(chunk));
        covered = std::max(covered, to);
    }
    if (covered < all.size())
        put(covered, all.size(), {});
    return "<td class=\"l\">" + cells[0] + "</td><td class=\"h\">" + cells[1] +
           "</td><td class=\"r\">" + cells[2] + "</td>";
}

std::string TConcordancePictures::TImpl::HtmlRow(const TRow& row, size_t number,
                                                 const std::array<int32_t, 6>& ranks,
                                                 platform::TCanvas& measure) const {
    static const char* const kNames[6] = {"l1", "l2", "l3", "r1", "r2", "r3"};
    // The position and the six ranks go into data attributes that the page script reads for
    // sorting.
    std::string tr = "<tr data-pos=\"" + std::to_string(number) + "\"";
    for (size_t k = 0; k < 6; ++k)
        tr += std::string(" data-") + kNames[k] + "=\"" + std::to_string(ranks[k]) + "\"";
    // A right-to-left locale sets dir on each row so its cells lay out from the right.
    if (IsRightToLeft(BiDiModeFromLCID(lcid)))
        tr += " dir=\"rtl\"";
    tr += "><td class=\"n\">" + std::to_string(number) + "</td><td class=\"f\">" +
          Escaped(row.file) + "</td>" + HtmlCells(row, measure) + "</tr>\n";
    return tr;
}

std::string TConcordancePictures::TImpl::Html() const {
    // Ranks of every sort word by the locale's collation; no word ranks 0.
    std::vector<std::array<std::u16string, 6>> words;
    words.reserve(rows.size());
    std::map<std::string, std::u16string> by_key;
    // Words that collate equally share a rank, and ranks count up from 1 over distinct collation
    // keys: keys k1, k1, k2 give ranks 1, 1 and 2.
    const UCollator* collator = platform::CachedCollator(lcid, 0, true);
    for (const TRow& row : rows) {
        words.push_back(SortWords(row));
        for (const std::u16string& w : words.back())
            if (!w.empty())
                by_key.emplace(
                    platform::CollationKey(collator, w) + std::string(1, '\0') + ToUtf8(w), w);
    }
    std::map<std::u16string, int32_t> rank;
    int32_t next = 0;
    std::string previous_key;
    for (const auto& [key, w] : by_key) {
        const std::string collation = key.substr(0, key.find('\0'));
        // Testing next == 0 makes the first word rank 1 even if its collation matches the empty
        // previous_key.
        if (next == 0 || collation != previous_key)
            ++next;
        previous_key = collation;
        rank.emplace(w, next);
    }
    const bool rtl = IsRightToLeft(BiDiModeFromLCID(lcid));
    // A recording canvas only measures the chunks for HtmlCells; nothing is drawn to pixels.
    platform::TRecordingCanvas measure;
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>qm concord " +
                       Escaped(ToUtf8(search_title)) + "</title>\n<style>\n" + kPageStyle +
                       "</style>\n</head>\n<body>\n<div class=\"bar\">Sort: "
                       "<button type=\"button\" data-key=\"L1\">L1</button>"
                       "<button type=\"button\" data-key=\"R1\">R1</button>"
                       "<button type=\"button\" data-key=\"position\">position</button>"
                       "</div>\n<table id=\"conc\"" +
                       std::string(rtl ? " dir=\"rtl\"" : "") +
                       ">\n<thead><tr><th>N</th><th>File</th><th>Left</th><th>Hit</th>"
                       "<th>Right</th></tr></thead>\n<tbody>\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        std::array<int32_t, 6> ranks{};
        for (size_t k = 0; k < 6; ++k)
            ranks[k] = words[i][k].empty() ? 0 : rank[words[i][k]];
        page += HtmlRow(rows[i], i + 1, ranks, measure);
    }
    page += "</tbody>\n</table>\n<script>\n";
    page += kPageScript;
    page += "</script>\n</body>\n</html>\n";
    return page;
}

TConcordancePictures::TConcordancePictures(const TPictureOptions& options, uint32_t lcid,
                                           const std::string& search,
                                           const std::vector<std::string>& context_words)
    : impl_(std::make_unique<TImpl>()) {
    // Only the search words and context words are parsed here, each entry separately under lcid;
    // rendering waits until Write.
    impl_->options = options;
    impl_->lcid = lcid;
    impl_->search_title = FromUtf8(search);
    AddLiterals(impl_->search_words, search, lcid);
    for (const std::string& entry : context_words)
        AddLiterals(impl_->context_words, entry, lcid);
}

TConcordancePictures::~TConcordancePictures() = default;

void TConcordancePictures::Add(std::string_view tsv_line) {
    // Every line is stored, malformed ones included, as RowOfTsv returns an empty row for them.
    impl_->rows.push_back(RowOfTsv(tsv_line));
}

void TConcordancePictures::Write() {
    // The PNG is written first and capped in rows; the HTML page, written next, includes every
    // row.
    if (impl_->options.png) {
        WritePictureFile(*impl_->options.png, impl_->Png());
        ReportRowsLeftOut(impl_->rows.size(), *impl_->options.png);
    }
    if (impl_->options.html)
        WritePictureFile(*impl_->options.html, impl_->Html());
}

} // namespace qm7::tool
