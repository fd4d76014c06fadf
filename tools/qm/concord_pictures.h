// qm concord's pictures: the concordance drawn by the line painter into a
// PNG image (one row per hit, the hit centred), and an HTML page of the
// painter's chunks that sorts itself on the first words either side of the
// hit or on position.
//
// The rows come from the concordance's tab-separated lines (the columns of
// --format tsv). Both files are written through a temporary name and put in
// place when complete; a file that cannot be written is a TInputError. Main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qm/qm.h"

namespace qm7::tool {

inline constexpr std::string_view kPictureOptionsHelp =
    "  --png FILE         draw the concordance into a PNG picture, a row per hit\n"
    "                     (at most 1,000), the hit white on dark red, other search\n"
    "                     words blue, context words slate blue\n"
    "  --html FILE        write the concordance as one HTML page that sorts on the\n"
    "                     first words left (L1) or right (R1) of the hit or on\n"
    "                     position; a page address ending #sort=R1 opens sorted\n"
    "  --width N          the picture's width in pixels (default 1200 at 96\n"
    "                     pixels per inch)\n"
    "  --lang TAG         the language of the texts: an ICU locale (ar, he, en_GB)\n"
    "                     or a locale number in hex (0x0401); it sets how words\n"
    "                     are matched and the writing direction of the pictures.\n"
    "                     Default: Arabic or Hebrew when the search word starts\n"
    "                     in that script, else English\n";

// The picture options, taken from the arguments.
struct TPictureOptions {
    std::optional<std::string> png, html;
    int32_t width = 1200;
    int32_t ppi = 96; // the density of the PNG picture
    std::optional<std::string> lang;
    bool Wanted() const { return png || html; }
};

TPictureOptions TakePictureOptions(TArgs& args);

// The locale number of --lang (TUsageError for one that names no locale),
// or, without it, the default for the search entry.
uint32_t LocaleOfPictures(const TPictureOptions& options, std::string_view search);

// Collects the concordance's lines and writes the files asked for.
class TConcordancePictures {
public:
    TConcordancePictures(const TPictureOptions& options, uint32_t lcid, const std::string& search,
                         const std::vector<std::string>& context_words);
    ~TConcordancePictures();
    TConcordancePictures(const TConcordancePictures&) = delete;
    TConcordancePictures& operator=(const TConcordancePictures&) = delete;

    // One hit as a --format tsv line (its line feed included or not).
    void Add(std::string_view tsv_line);
    // Writes the files; TInputError naming a file that cannot be written.
    void Write();

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

} // namespace qm7::tool
