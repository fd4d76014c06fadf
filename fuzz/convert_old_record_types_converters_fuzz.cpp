// Arbitrary bytes as each older settings record (cut or padded with zeros
// to its size), converted to the current record. Fields filled from 8-bit
// texts must stay within their capacity and end in a zero, whatever the
// length bytes say; the fixed conversions must hold.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "runtime1/definitions/convert_old_record_types.h"

using namespace qm7;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// Copies at most sizeof(T) bytes into a zero-initialised record, so a short input leaves the
// record's tail zero and a long input is cut at the record's size.
template <class T> T From(std::string_view bytes) {
    T rec{};
    std::memcpy(&rec, bytes.data(), std::min(bytes.size(), sizeof rec));
    return rec;
}

// Fails unless the last unit is zero and every high surrogate before it is followed by a low one;
// the last unit is never tested as a surrogate, since it must already be zero.
template <size_t N> void Terminated(const std::array<char16_t, N>& field, const char* what) {
    if (field[N - 1] != 0)
        Fail(what);
    // A kept high surrogate is followed by its low half.
    for (size_t i = 0; i + 1 < N; ++i)
        if (field[i] >= 0xD800 && field[i] <= 0xDBFF &&
            (field[i + 1] < 0xDC00 || field[i + 1] > 0xDFFF))
            Fail(what);
}

// The converted language record must have all three text fields terminated, middle letters only in
// 33..255, the 32-bit mark cleared, and a font name of at most 32 characters.
void OldLanguage(const fixed_lang_details_rec_old& old) {
    const fixed_lang_details_rec32 rec = LangDetNewFromOld(old);
    Terminated(rec.allowable_middle_letters, "middle letters");
    Terminated(rec.new_win_font.fontname, "font name");
    Terminated(rec.nome, "name");
    for (const char16_t c : FixedWideToString(rec.allowable_middle_letters))
        if (c <= 32 || c > 255)
            Fail("a middle letter that was not an old byte above 32");
    if (rec.is_32_version != 0)
        Fail("a converted old record marked 32-bit");
    if (FixedWideToString(rec.new_win_font.fontname).size() > 32)
        Fail("a font name longer than its old field");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Every conversion below reads the same input bytes, each as its own older record type.
    OldLanguage(From<fixed_lang_details_rec_old>(bytes));
    // Only the font name of the version-5 conversion is checked.
    const fixed_lang_details_rec32 v5 =
        LangDetNewFromOld32(From<fixed_lang_details_rec32old>(bytes));
    Terminated(v5.new_win_font.fontname, "version-5 font name");

    const textsett_rec32 text = TextSettNewFromOld(From<textsett_rec_old>(bytes));
    Terminated(text.language_info.nome, "text settings name");

    // The concordance conversion must set the fixed 80 and zero spares, and invert the flag: an
    // old nonzero show_raw_numbers requires show_percents_not_raw_numbers to be zero, and the
    // reverse.
    const auto old_conc = From<conc_settings_rec_old>(bytes);
    const TConcSettingsRec32 conc = ConcSettNewFromOld(old_conc);
    if (conc.spare_characters_for_textonly_display != 80 || conc.SW_padded != 0 ||
        conc.spare_trim_textfile_output != 0 ||
        (conc.show_percents_not_raw_numbers != 0) == (old_conc.show_raw_numbers != 0))
        Fail("concordance conversion");

    const QM_keywords_settings_type32 v4 =
        QM_keywords_settings_type32FromV4(From<QM4_keywords_settings_type>(bytes));
    Terminated(v4.source_text_filename, "source text file name");
    Terminated(v4.ref_corpus_wordlist_filename, "reference file name");
    Terminated(v4.settings_language.nome, "key-words language name");
    if (v4.handle_amount != KW_each_word_in_little)
        Fail("version-4 handling amount");

    const auto old_kw = From<QM_keywords_settings_type_old>(bytes);
    const QM_keywords_settings_type32 kw = QM_keywords_settings_type32FromV5OLd(old_kw);
    // The link maximum carries over from the old field, while the span is always set to 5.
    if (kw.links_max_min.max_links != old_kw.max_kw_links || kw.links_max_min.max_span != 5)
        Fail("version-5 key-words links");

    // Converting forward and back must keep the 6 bytes starting at stop_at and the span, and the
    // forward step must set the minimum texts to 1.
    const auto old_mi = From<TMutual_info_settings_old>(bytes);
    const TMutual_info_settings32 mi = TMutual_info_settings32FromOld(old_mi);
    const TMutual_info_settings_old back = TMutual_info_settingsOldFrom32(mi);
    if (std::memcmp(&back.stop_at, &old_mi.stop_at, 6) != 0 || back.span != old_mi.span ||
        mi.MI_min_texts != 1)
        Fail("relationship conversion");
    // The result of this reverse conversion from arbitrary bytes is not checked; only a crash or a
    // memory error would count.
    TMutual_info_settingsOldFrom32(From<TMutual_info_settings32>(bytes));
    return 0;
}
