// The layouts of settings records that earlier versions of the suite wrote:
// the 632-byte pre-32-bit language record and the 1040-byte form of version
// 5, the pre-32-bit text and concordance settings, the two older key-words
// settings and the 32-byte relationship settings; the earlier per-text
// statistics, extra statistics, chosen-file, column-heading and word-pair
// records. Files of every earlier
// version still carry them; runtime1/definitions/convert_old_record_types.h
// reads them and converts them into the current records of Wdef.h.
//
// Stored forms are packed little-endian with their padding; Booleans are
// bytes kept as found (0 false, anything else true); enumerations are bytes
// whose value is kept even when it names no row. Length-prefixed 8-bit texts
// are a length byte followed by code-page bytes; read them with
// ShortStringField, which never goes past the field.
//
// Plain data only: no ownership, no state, usable from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime1/definitions/Wdef.h"

namespace qm7 {

#pragma pack(push, 1)
// The language record before the 32-bit versions, 632 bytes.
struct alignas(4) fixed_lang_details_rec_old {
    // Offsets 0 and 1 in both language layouts, so these two flags sit in the same place whichever
    // form a file holds.
    uint8_t allow_middles_at_right = 0;
    uint8_t allow_middles_at_left = 0;
    // At offset 2 in both language layouts, as the asserts pin, so this byte can be looked at
    // before the rest is known to be 632 or 1040 bytes long.
    uint8_t is_32_version = 0; // zero in this form
    uint8_t spare = 0;
    // Four bytes that the 1040-byte form lacks. Because of them, every field from lcid to
    // dos_codepage lies 4 bytes later here than there: old_win_font is at 12 here and at 8 there.
    int32_t spare2 = 0;
    uint32_t lcid = 0;
    // 35 bytes by the offsets (12 to 47). The same type spans 8 to 43 in the version-5 form.
    old_fixed_character_format_rec old_win_font;
    // One byte by the offsets, since custom_language follows at 48.
    Tlang_preference_type preference = lang_nao_instalada;
    uint8_t custom_language = 0;
    uint8_t hyphen_breaks_word = 0;
    uint16_t win_codepage = 0;
    uint16_t dos_codepage = 0;
    // 21 bytes, 54 to 75, between the code pages and the 8-bit middle letters.
    std::array<uint8_t, 21> spare_currency{};
    // Bytes 75 to 86: a length byte and then the characters. A length byte above 10 names more
    // bytes than the field holds.
    std::array<uint8_t, 11> old_allowable_middle_letters{}; // length-prefixed, 10 at most
    // 22 bytes, 86 to 108. The version-5 form carries the same type at offset 50.
    tenwidechar allowable_middle_letters{};
    // 234 bytes, 108 to 342.
    std::array<uint8_t, 234> spare_st{};
    // Bytes 342 to 471, and the uppers 471 to 600. A length byte above 128 names more bytes than
    // follow it in the field.
    std::array<uint8_t, 129> ANSI_lowers{}; // length-prefixed, 128 at most
    std::array<uint8_t, 129> ANSI_uppers{};
    // The last 32 bytes, 600 to 632, so the record ends exactly where the name does.
    std::array<uint8_t, 32> nome{}; // length-prefixed, 31 at most
};

// The language record of version 5, 1040 bytes.
struct alignas(4) fixed_lang_details_rec32old {
    // The first three bytes match the 632-byte form field for field.
    uint8_t allow_middles_at_right = 0;
    uint8_t allow_middles_at_left = 0;
    uint8_t is_32_version = 0;
    // Fills offset 3 so that lcid starts at 4. This form has no spare2.
    uint8_t padding1 = 0;
    uint32_t lcid = 0;
    old_fixed_character_format_rec old_win_font;
    Tlang_preference_type preference = lang_nao_instalada;
    uint8_t custom_language = 0;
    uint8_t hyphen_breaks_word = 0;
    uint16_t win_codepage = 0;
    uint16_t dos_codepage = 0;
    // At offset 50 and 22 bytes long. This form has no 8-bit copy of the middle letters and no
    // spare_currency, which is why its alphabets start at 72 rather than 342.
    tenwidechar allowable_middle_letters{};
    // 129 bytes each: 72 to 201 for the lowers and 201 to 330 for the uppers.
    std::array<uint8_t, 129> ANSI_lowers{}; // length-prefixed, 128 at most
    std::array<uint8_t, 129> ANSI_uppers{};
    // Two bytes that bring spare to offset 332.
    std::array<uint8_t, 2> padding2{};
    // 604 bytes, 332 to 936.
    std::array<uint8_t, 604> spare{};
    // 102 bytes, 936 to 1038. It takes the place of the 32-byte length-prefixed 8-bit name of the
    // older form.
    fiftywidechar nome{};
    // Pads the record from 1038 to 1040, a multiple of the 4-byte alignment set on the struct.
    std::array<uint8_t, 2> padding3{};
};

// The text settings before the 32-bit versions, 2500 bytes.
struct alignas(4) textsett_rec_old {
    // The whole 632-byte pre-32-bit language record, so every settings field below starts at 632
    // or later.
    fixed_lang_details_rec_old language_info;
    // One byte at 632.
    TWordListTagTreatment tag_treatment = wltt_none;
    uint8_t must_use_Unicode = 0;
    uint8_t spare3 = 0;
    uint8_t using_SGML = 0;
    uint8_t clear_default_markup = 0;
    uint8_t numbers_included = 0;
    // 24 bytes, 638 to 662.
    TIgnore_tag_type ignore_tags{}; // indexed by tag_on_off_type
    // 1632 bytes, 662 to 2294. The spare marker spans 204 bytes (2294 to 2498), so one
    // text_segment_rec is 204 bytes. That makes eight markers, and kStandardMarkerCount must equal
    // 8 for these asserts to hold.
    std::array<text_segment_rec, kStandardMarkerCount> standard_markers{};
    text_segment_rec spare;
    // Brings 2498 up to 2500.
    std::array<uint8_t, 2> padding{};
};

// The concordance settings before the 32-bit versions, 1368 bytes.
struct alignas(4) conc_settings_rec_old {
    // Each search word takes 162 bytes by the offsets, so the four of them fill 0 to 648.
    search_word_type32 concordance_word{};
    search_word_type32 exclusion_word{};
    search_word_type32 tag_context_word{};
    search_word_type32 concordance_context_word{};
    int32_t entries_wanted_per_sw = 0;
    int32_t entries = 0;
    int32_t original_entries = 0;
    int32_t run_words_processed = 0;
    // A full 632-byte old language record embedded here, spanning 664 to 1296.
    fixed_lang_details_rec_old language_details;
    // 4 bytes each, at 1296 and 1300.
    Tdouble_smallint_type colloc_horizons;
    Tdouble_smallint_type context_horizons;
    // 10 bytes, 1304 to 1314.
    cluster_rec_type cluster_settings;
    tag_on_off_type spare_text_format = tag_on;
    uint8_t plot_computed = 0;
    uint8_t Clusters_computed = 0;
    uint8_t Patterns_computed = 0;
    uint8_t collocates_computed = 0;
    uint8_t with_tagcontext = 0;
    uint8_t show_tag_descriptions = 0;
    uint8_t Association_computed = 0;
    uint8_t show_raw_numbers = 0;
    uint8_t collocates_use_stoplist = 0;
    uint8_t file_based = 0;
    uint8_t blanking = 0;
    uint8_t with_collocates = 0;
    uint8_t with_exclusion = 0;
    uint8_t with_context = 0;
    Tcollocates_stop_at_type collocates_stop_at = coll_stop_none;
    uint8_t min_coll_len = 0;
    uint8_t SW_has_defined_tags = 0;
    uint16_t characters_to_save_on_disk = 0;
    uint16_t min_coll_freq = 0;
    TConc_display_setting conc_display_setting;
    // 3 bytes, 1337 to 1340. The sort features that follow take 9 bytes, up to 1349.
    treble_sort_type sort{};
    T3SortFeatures sort_features;
    Tcollocates_stop_at_type context_stop_at = coll_stop_none;
    int16_t cluster_n_from = 0;
    int16_t cluster_n_to = 0;
    TMutualInfoStats mutual_info_proc = MI_Dice;
    // A single byte at 1355, inside the 1368 bytes. It can therefore be looked at in bytes read as
    // this form before they are taken as this layout.
    uint8_t saved_concrec_version_number = 0;
    uint8_t tags_to_show_in_context = 0;
    uint8_t min_colloc_texts = 0;
    THideOptionsSet hideOptions;
    uint8_t ignore_conc_text_stats = 0;
    uint8_t show_full_filename_path = 0;
    uint8_t skip_punctuation = 0;
    uint8_t merge_sws_for_collocs = 0;
    // Aligns spare_int4 to 1364, and 1364 + 4 = 1368.
    uint8_t padding = 0;
    int32_t spare_int4 = 0;
};

// The key-words settings of version 5, 2256 bytes.
struct alignas(4) QM_keywords_settings_type_old {
    // Both key-words layouts agree in type and offset over their first 652 bytes: the language,
    // the float at 632, min_freq, max_wanted and the two running-word counts.
    fixed_lang_details_rec_old language;
    float min_LL_P_value = 0;
    int16_t min_freq = 0;
    std::array<uint8_t, 2> padding1{};
    int32_t max_wanted = 0;
    std::array<int32_t, 2> source_text_running_words{};          // indexed by Tkw_fnames_order
    // 256 bytes each, at 652 and 908. These are the offsets where the older form keeps its 8-bit
    // file names.
    std::array<uint8_t, 256> useless_old_source_text_filename{}; // length-prefixed
    std::array<uint8_t, 256> useless_old_ref_corpus_wordlist_filename{};
    // From 1164 to 1184 the types and offsets match the older form. Only the names at 1172 and
    // 1182 differ.
    keyness_procedure_type keyness_proc = chi_square_proc;
    // kOldKwDispCount bytes from 1165 to 1171, so that constant is 6.
    std::array<uint8_t, kOldKwDispCount> spare_display{}; // Booleans
    uint8_t exclude_negatives = 0;
    TKWHandlingAmount handle_amount = KW_each_word_in_little;
    uint8_t plot_computed = 0;
    uint8_t links_computed = 0;
    uint8_t padding2 = 0;
    int32_t max_kw_links = 0;
    uint8_t multiple_source_texts = 0;
    uint8_t full_lemma_processing = 0;
    uint8_t spare_wordlistMayNeedResorting = 0;
    uint8_t spare_Bool4 = 0;
    // At 1184 in both key-words layouts.
    int32_t version_number = 0;
    int32_t percent_little_wds_found_in_rc = 0;
    // 20 bytes, 1192 to 1212. The older record ends at 1212.
    std::array<uint8_t, 20> spares{};
    // 522 bytes each by the offsets: 1212 to 1734 and 1734 to 2256.
    filenamewidechar source_text_filename{};
    filenamewidechar ref_corpus_wordlist_filename{};
};

// The oldest key-words settings, 1212 bytes.
struct alignas(4) QM4_keywords_settings_type {
    fixed_lang_details_rec_old language;
    float min_x2 = 0;
    int16_t min_freq = 0;
    std::array<uint8_t, 2> padding1{};
    int32_t max_wanted = 0;
    std::array<int32_t, 2> source_text_running_words{}; // indexed by Tkw_fnames_order
    // 256 bytes: a length byte and room for up to 255 code-page bytes.
    std::array<uint8_t, 256> source_text_filename{};    // length-prefixed, 8-bit
    std::array<uint8_t, 256> ref_corpus_wordlist_filename{};
    keyness_procedure_type keyness_proc = chi_square_proc;
    std::array<uint8_t, kOldKwDispCount> spare_display{}; // Booleans
    uint8_t exclude_negatives = 0;
    // At 1172, the byte that holds handle_amount in the version-5 form.
    uint8_t both_ways = 0;
    uint8_t plot_computed = 0;
    uint8_t links_computed = 0;
    uint8_t padding2 = 0;
    int32_t max_kw_links = 0;
    uint8_t multiple_source_texts = 0;
    uint8_t full_lemma_processing = 0;
    uint8_t spare_Bool3 = 0;
    uint8_t spare_Bool4 = 0;
    int32_t version_number = 0;
    // 24 bytes, 1188 to 1212. This form has no percent_little_wds_found_in_rc, so its spares start
    // 4 bytes earlier than the version-5 ones.
    std::array<uint8_t, 24> spares{};
};

// The relationship settings before the 180-byte record, 32 bytes. Its first
// byte is below 6, which is how a reader tells the two apart.
struct alignas(4) TMutual_info_settings_old {
    Tcollocates_stop_at_type spare_stop = coll_stop_none;
    Tcollocates_stop_at_type stop_at = coll_stop_none;
    uint8_t omit_left_right_matches = 0;
    uint8_t omit_numbers = 0;
    uint8_t show_pairs_twice = 0;
    uint8_t recompute_total_tokens = 0;
    uint8_t two_way = 0;
    uint8_t spare7 = 0;
    uint8_t spare8 = 0;
    // Three bytes that align span to offset 12.
    std::array<uint8_t, 3> padding{};
    int32_t span = 0;
    int32_t min_freq = 0;
    float min_mutual_info = 0;
    float max_percent = 0;
    // 4 bytes at 28 to 32, completing the record.
    Tdouble_smallint_type spare;
};
#pragma pack(pop)

// Each assert pins where a field lies in the stored bytes. A change to a member type that moves
// any field fails to build, rather than misreading files.
static_assert(sizeof(fixed_lang_details_rec_old) == 632);
static_assert(offsetof(fixed_lang_details_rec_old, allow_middles_at_left) == 1);
static_assert(offsetof(fixed_lang_details_rec_old, is_32_version) == 2);
static_assert(offsetof(fixed_lang_details_rec_old, spare) == 3);
static_assert(offsetof(fixed_lang_details_rec_old, spare2) == 4);
static_assert(offsetof(fixed_lang_details_rec_old, lcid) == 8);
static_assert(offsetof(fixed_lang_details_rec_old, old_win_font) == 12);
static_assert(offsetof(fixed_lang_details_rec_old, preference) == 47);
static_assert(offsetof(fixed_lang_details_rec_old, custom_language) == 48);
static_assert(offsetof(fixed_lang_details_rec_old, hyphen_breaks_word) == 49);
static_assert(offsetof(fixed_lang_details_rec_old, win_codepage) == 50);
static_assert(offsetof(fixed_lang_details_rec_old, dos_codepage) == 52);
static_assert(offsetof(fixed_lang_details_rec_old, spare_currency) == 54);
static_assert(offsetof(fixed_lang_details_rec_old, old_allowable_middle_letters) == 75);
static_assert(offsetof(fixed_lang_details_rec_old, allowable_middle_letters) == 86);
static_assert(offsetof(fixed_lang_details_rec_old, spare_st) == 108);
static_assert(offsetof(fixed_lang_details_rec_old, ANSI_lowers) == 342);
static_assert(offsetof(fixed_lang_details_rec_old, ANSI_uppers) == 471);
static_assert(offsetof(fixed_lang_details_rec_old, nome) == 600);

// Since preference is at 43 and custom_language at 44, the enumeration is stored as a single byte
// here, as in the older form.
static_assert(sizeof(fixed_lang_details_rec32old) == 1040);
static_assert(offsetof(fixed_lang_details_rec32old, allow_middles_at_left) == 1);
static_assert(offsetof(fixed_lang_details_rec32old, is_32_version) == 2);
static_assert(offsetof(fixed_lang_details_rec32old, padding1) == 3);
static_assert(offsetof(fixed_lang_details_rec32old, lcid) == 4);
static_assert(offsetof(fixed_lang_details_rec32old, old_win_font) == 8);
static_assert(offsetof(fixed_lang_details_rec32old, preference) == 43);
static_assert(offsetof(fixed_lang_details_rec32old, custom_language) == 44);
static_assert(offsetof(fixed_lang_details_rec32old, hyphen_breaks_word) == 45);
static_assert(offsetof(fixed_lang_details_rec32old, win_codepage) == 46);
static_assert(offsetof(fixed_lang_details_rec32old, dos_codepage) == 48);
static_assert(offsetof(fixed_lang_details_rec32old, allowable_middle_letters) == 50);
static_assert(offsetof(fixed_lang_details_rec32old, ANSI_lowers) == 72);
static_assert(offsetof(fixed_lang_details_rec32old, ANSI_uppers) == 201);
static_assert(offsetof(fixed_lang_details_rec32old, padding2) == 330);
static_assert(offsetof(fixed_lang_details_rec32old, spare) == 332);
static_assert(offsetof(fixed_lang_details_rec32old, nome) == 936);
static_assert(offsetof(fixed_lang_details_rec32old, padding3) == 1038);

static_assert(sizeof(textsett_rec_old) == 2500);
static_assert(offsetof(textsett_rec_old, tag_treatment) == 632);
static_assert(offsetof(textsett_rec_old, must_use_Unicode) == 633);
static_assert(offsetof(textsett_rec_old, spare3) == 634);
static_assert(offsetof(textsett_rec_old, using_SGML) == 635);
static_assert(offsetof(textsett_rec_old, clear_default_markup) == 636);
static_assert(offsetof(textsett_rec_old, numbers_included) == 637);
static_assert(offsetof(textsett_rec_old, ignore_tags) == 638);
static_assert(offsetof(textsett_rec_old, standard_markers) == 662);
static_assert(offsetof(textsett_rec_old, spare) == 2294);
static_assert(offsetof(textsett_rec_old, padding) == 2498);

static_assert(sizeof(conc_settings_rec_old) == 1368);
static_assert(offsetof(conc_settings_rec_old, exclusion_word) == 162);
static_assert(offsetof(conc_settings_rec_old, tag_context_word) == 324);
static_assert(offsetof(conc_settings_rec_old, concordance_context_word) == 486);
static_assert(offsetof(conc_settings_rec_old, entries_wanted_per_sw) == 648);
static_assert(offsetof(conc_settings_rec_old, entries) == 652);
static_assert(offsetof(conc_settings_rec_old, original_entries) == 656);
static_assert(offsetof(conc_settings_rec_old, run_words_processed) == 660);
static_assert(offsetof(conc_settings_rec_old, language_details) == 664);
static_assert(offsetof(conc_settings_rec_old, colloc_horizons) == 1296);
static_assert(offsetof(conc_settings_rec_old, context_horizons) == 1300);
static_assert(offsetof(conc_settings_rec_old, cluster_settings) == 1304);
static_assert(offsetof(conc_settings_rec_old, spare_text_format) == 1314);
static_assert(offsetof(conc_settings_rec_old, plot_computed) == 1315);
static_assert(offsetof(conc_settings_rec_old, Clusters_computed) == 1316);
static_assert(offsetof(conc_settings_rec_old, Patterns_computed) == 1317);
static_assert(offsetof(conc_settings_rec_old, collocates_computed) == 1318);
static_assert(offsetof(conc_settings_rec_old, with_tagcontext) == 1319);
static_assert(offsetof(conc_settings_rec_old, show_tag_descriptions) == 1320);
static_assert(offsetof(conc_settings_rec_old, Association_computed) == 1321);
static_assert(offsetof(conc_settings_rec_old, show_raw_numbers) == 1322);
static_assert(offsetof(conc_settings_rec_old, collocates_use_stoplist) == 1323);
static_assert(offsetof(conc_settings_rec_old, file_based) == 1324);
static_assert(offsetof(conc_settings_rec_old, blanking) == 1325);
static_assert(offsetof(conc_settings_rec_old, with_collocates) == 1326);
static_assert(offsetof(conc_settings_rec_old, with_exclusion) == 1327);
static_assert(offsetof(conc_settings_rec_old, with_context) == 1328);
static_assert(offsetof(conc_settings_rec_old, collocates_stop_at) == 1329);
static_assert(offsetof(conc_settings_rec_old, min_coll_len) == 1330);
static_assert(offsetof(conc_settings_rec_old, SW_has_defined_tags) == 1331);
static_assert(offsetof(conc_settings_rec_old, characters_to_save_on_disk) == 1332);
static_assert(offsetof(conc_settings_rec_old, min_coll_freq) == 1334);
static_assert(offsetof(conc_settings_rec_old, conc_display_setting) == 1336);
static_assert(offsetof(conc_settings_rec_old, sort) == 1337);
static_assert(offsetof(conc_settings_rec_old, sort_features) == 1340);
static_assert(offsetof(conc_settings_rec_old, context_stop_at) == 1349);
static_assert(offsetof(conc_settings_rec_old, cluster_n_from) == 1350);
static_assert(offsetof(conc_settings_rec_old, cluster_n_to) == 1352);
static_assert(offsetof(conc_settings_rec_old, mutual_info_proc) == 1354);
static_assert(offsetof(conc_settings_rec_old, saved_concrec_version_number) == 1355);
static_assert(offsetof(conc_settings_rec_old, tags_to_show_in_context) == 1356);
static_assert(offsetof(conc_settings_rec_old, min_colloc_texts) == 1357);
static_assert(offsetof(conc_settings_rec_old, hideOptions) == 1358);
static_assert(offsetof(conc_settings_rec_old, ignore_conc_text_stats) == 1359);
static_assert(offsetof(conc_settings_rec_old, show_full_filename_path) == 1360);
static_assert(offsetof(conc_settings_rec_old, skip_punctuation) == 1361);
static_assert(offsetof(conc_settings_rec_old, merge_sws_for_collocs) == 1362);
static_assert(offsetof(conc_settings_rec_old, padding) == 1363);
static_assert(offsetof(conc_settings_rec_old, spare_int4) == 1364);

static_assert(sizeof(QM_keywords_settings_type_old) == 2256);
static_assert(offsetof(QM_keywords_settings_type_old, min_LL_P_value) == 632);
static_assert(offsetof(QM_keywords_settings_type_old, min_freq) == 636);
static_assert(offsetof(QM_keywords_settings_type_old, padding1) == 638);
static_assert(offsetof(QM_keywords_settings_type_old, max_wanted) == 640);
static_assert(offsetof(QM_keywords_settings_type_old, source_text_running_words) == 644);
static_assert(offsetof(QM_keywords_settings_type_old, useless_old_source_text_filename) == 652);
static_assert(offsetof(QM_keywords_settings_type_old, useless_old_ref_corpus_wordlist_filename) ==
              908);
static_assert(offsetof(QM_keywords_settings_type_old, keyness_proc) == 1164);
static_assert(offsetof(QM_keywords_settings_type_old, spare_display) == 1165);
static_assert(offsetof(QM_keywords_settings_type_old, exclude_negatives) == 1171);
static_assert(offsetof(QM_keywords_settings_type_old, handle_amount) == 1172);
static_assert(offsetof(QM_keywords_settings_type_old, plot_computed) == 1173);
static_assert(offsetof(QM_keywords_settings_type_old, links_computed) == 1174);
static_assert(offsetof(QM_keywords_settings_type_old, padding2) == 1175);
static_assert(offsetof(QM_keywords_settings_type_old, max_kw_links) == 1176);
static_assert(offsetof(QM_keywords_settings_type_old, multiple_source_texts) == 1180);
static_assert(offsetof(QM_keywords_settings_type_old, full_lemma_processing) == 1181);
static_assert(offsetof(QM_keywords_settings_type_old, spare_wordlistMayNeedResorting) == 1182);
static_assert(offsetof(QM_keywords_settings_type_old, spare_Bool4) == 1183);
static_assert(offsetof(QM_keywords_settings_type_old, version_number) == 1184);
static_assert(offsetof(QM_keywords_settings_type_old, percent_little_wds_found_in_rc) == 1188);
static_assert(offsetof(QM_keywords_settings_type_old, spares) == 1192);
static_assert(offsetof(QM_keywords_settings_type_old, source_text_filename) == 1212);
static_assert(offsetof(QM_keywords_settings_type_old, ref_corpus_wordlist_filename) == 1734);

// Where the two key-words layouts share a type, the offsets agree, up to version_number at 1184.
static_assert(sizeof(QM4_keywords_settings_type) == 1212);
static_assert(offsetof(QM4_keywords_settings_type, min_x2) == 632);
static_assert(offsetof(QM4_keywords_settings_type, min_freq) == 636);
static_assert(offsetof(QM4_keywords_settings_type, padding1) == 638);
static_assert(offsetof(QM4_keywords_settings_type, max_wanted) == 640);
static_assert(offsetof(QM4_keywords_settings_type, source_text_running_words) == 644);
static_assert(offsetof(QM4_keywords_settings_type, source_text_filename) == 652);
static_assert(offsetof(QM4_keywords_settings_type, ref_corpus_wordlist_filename) == 908);
static_assert(offsetof(QM4_keywords_settings_type, keyness_proc) == 1164);
static_assert(offsetof(QM4_keywords_settings_type, spare_display) == 1165);
static_assert(offsetof(QM4_keywords_settings_type, exclude_negatives) == 1171);
static_assert(offsetof(QM4_keywords_settings_type, both_ways) == 1172);
static_assert(offsetof(QM4_keywords_settings_type, plot_computed) == 1173);
static_assert(offsetof(QM4_keywords_settings_type, links_computed) == 1174);
static_assert(offsetof(QM4_keywords_settings_type, padding2) == 1175);
static_assert(offsetof(QM4_keywords_settings_type, max_kw_links) == 1176);
static_assert(offsetof(QM4_keywords_settings_type, multiple_source_texts) == 1180);
static_assert(offsetof(QM4_keywords_settings_type, full_lemma_processing) == 1181);
static_assert(offsetof(QM4_keywords_settings_type, spare_Bool3) == 1182);
static_assert(offsetof(QM4_keywords_settings_type, spare_Bool4) == 1183);
static_assert(offsetof(QM4_keywords_settings_type, version_number) == 1184);
static_assert(offsetof(QM4_keywords_settings_type, spares) == 1188);

static_assert(sizeof(TMutual_info_settings_old) == 32);
static_assert(offsetof(TMutual_info_settings_old, stop_at) == 1);
static_assert(offsetof(TMutual_info_settings_old, omit_left_right_matches) == 2);
static_assert(offsetof(TMutual_info_settings_old, omit_numbers) == 3);
static_assert(offsetof(TMutual_info_settings_old, show_pairs_twice) == 4);
static_assert(offsetof(TMutual_info_settings_old, recompute_total_tokens) == 5);
static_assert(offsetof(TMutual_info_settings_old, two_way) == 6);
static_assert(offsetof(TMutual_info_settings_old, spare7) == 7);
static_assert(offsetof(TMutual_info_settings_old, spare8) == 8);
static_assert(offsetof(TMutual_info_settings_old, padding) == 9);
static_assert(offsetof(TMutual_info_settings_old, span) == 12);
static_assert(offsetof(TMutual_info_settings_old, min_freq) == 16);
static_assert(offsetof(TMutual_info_settings_old, min_mutual_info) == 20);
static_assert(offsetof(TMutual_info_settings_old, max_percent) == 24);
static_assert(offsetof(TMutual_info_settings_old, spare) == 28);

// ---- statistics, chosen-file, heading and word-pair records ----

#pragma pack(push, 1)
// The earlier per-text statistics, 332 bytes.
struct one_text_stats_rec_old {
    // 328 bytes, as filename_slot's offset shows.
    one_text_stats_rec_old_base base;
    // Four stored bytes that bring the record to 332.
    std::array<uint8_t, 4> filename_slot{}; // carries no meaning
};

// The earlier extra statistics, 16 bytes; the number at offset 12 is below 2.
struct TFileInfoExtraStatsRecOld {
    // Signed 32 bits.
    int32_t total_bytes = 0;
    int32_t zips_added = 0;
    int32_t version = 0;
    // At offset 12, so this is the number the struct comment bounds below 2.
    int32_t spare = 0;
};

// The earlier stored form of a chosen file, 49 bytes; FolderData 0 or more.
struct TChosenFile_BaseRecOld {
    // Signed, so a stored value with its top bit set reads as negative and falls outside this
    // form's range of 0 or more.
    int32_t FolderData = 0;
    // Two bytes, so Date starts at the unaligned offset 6, where pack(1) keeps it.
    int16_t Zip_Num = 0;
    // 8 bytes, 6 to 14.
    TDateTime Date = 0;
    int32_t Size = 0;
    int32_t Words = 0;
    uint8_t encrypted = 0;
    // One byte each, at 23 and 24.
    TFileWantedType Wanted = cf_unsure;
    TFileContentsSet KindOfFile;
    // 24 bytes, 25 to 49, which gives the odd total of 49. No alignas is set on this struct.
    std::array<uint8_t, 24> reserved{};
};

// The earlier column heading: the first 40 bytes (the short form) or all 60
// (the long form, with five descriptive values) are stored. The hint and
// heading texts that followed in memory were never stored.
struct grid_head_type_old {
    // One byte. With typefaces and editable also a byte each, the packing leaves minimum at offset
    // 3.
    TQMAlignment alignment = centre_aligned;
    Ttypeface_Set typefaces;
    editable_type editable = nao_pode;
    // Unaligned at offset 3, 4 bytes up to 7.
    float minimum = 0;
    uint8_t decimals = 0;
    int32_t TextColour = 0;
    int32_t background = 0;
    uint8_t allow_case_change = 0;
    uint8_t extra_computed = 0;
    uint8_t numerical = 0;
    uint8_t visible = 0;
    int16_t original_column = 0;
    int16_t pixel_width96 = 0;
    TOutput_results_case output_case = upper_case_output;
    uint8_t SpareB4 = 0;
    uint8_t may_have_old_data_unsafe = 0;
    uint8_t previous_decimals = 0;
    uint8_t wordwrap = 0;
    uint8_t has_custom_heading = 0;
    uint8_t percent_data = 0;
    // A byte at 31. The two 32-bit numbers follow at 32 and 36.
    uint8_t version = 0;
    int32_t HelpContext = 0;
    int32_t localization_number = 0;
    // 20 bytes, 40 to 60. A short-form heading stops exactly before them, since
    // kGridHeadOldShortBytes equals this offset.
    std::array<float, 5> column_data{}; // gc_total to gc_sd
};

// The stored bytes of the earlier word pair, 72 bytes.
struct TMutualInfo_stored_recOld {
    // The five counts fill bytes 0 to 20.
    int32_t n_files = 0;
    int32_t f1 = 0;
    int32_t f2 = 0;
    int32_t joint = 0;
    int32_t commonest_gap_size = 0;
    float spareMI = 0;
    float spareZ = 0;
    float spareLL = 0;
    // 24 bytes, 32 to 56.
    std::array<float, 6> scores{}; // the first six TMutualInfoStats rows
    // At 56 and 60.
    uint32_t w1 = 0;
    uint32_t w2 = 0;
    // These two slots keep the stored record at 72 bytes.
    std::array<uint8_t, 4> p1_slot{}; // carry no meaning
    std::array<uint8_t, 4> p2_slot{};
};
#pragma pack(pop)
// The byte counts of the two stored heading forms. The asserts tie the long count to the struct's
// size and the short count to column_data's offset.
inline constexpr int64_t kGridHeadOldShortBytes = 40;
inline constexpr int64_t kGridHeadOldLongBytes = 60;

// An earlier word pair, and in memory the two words it joins (borrowed).
struct TMutualInfo_recOld : TMutualInfo_stored_recOld {
    // Not stored. It is declared outside the pack after the 72-byte base, so a stream holds only
    // sizeof(TMutualInfo_stored_recOld) bytes, never the size of this struct.
    const void* p1 = nullptr;
    const void* p2 = nullptr;
};

static_assert(sizeof(one_text_stats_rec_old) == 332);
static_assert(offsetof(one_text_stats_rec_old, filename_slot) == 328);
static_assert(sizeof(TFileInfoExtraStatsRecOld) == 16);
static_assert(offsetof(TFileInfoExtraStatsRecOld, zips_added) == 4);
static_assert(offsetof(TFileInfoExtraStatsRecOld, version) == 8);
static_assert(offsetof(TFileInfoExtraStatsRecOld, spare) == 12);
// 49 is not a multiple of 4. The packing and the absence of alignas keep the size at 49.
static_assert(sizeof(TChosenFile_BaseRecOld) == 49);
static_assert(offsetof(TChosenFile_BaseRecOld, Zip_Num) == 4);
static_assert(offsetof(TChosenFile_BaseRecOld, Date) == 6);
static_assert(offsetof(TChosenFile_BaseRecOld, Size) == 14);
static_assert(offsetof(TChosenFile_BaseRecOld, Words) == 18);
static_assert(offsetof(TChosenFile_BaseRecOld, encrypted) == 22);
static_assert(offsetof(TChosenFile_BaseRecOld, Wanted) == 23);
static_assert(offsetof(TChosenFile_BaseRecOld, KindOfFile) == 24);
static_assert(offsetof(TChosenFile_BaseRecOld, reserved) == 25);
// The long form is the whole struct, and the short form ends where column_data begins.
static_assert(sizeof(grid_head_type_old) == kGridHeadOldLongBytes);
static_assert(offsetof(grid_head_type_old, typefaces) == 1);
static_assert(offsetof(grid_head_type_old, editable) == 2);
static_assert(offsetof(grid_head_type_old, minimum) == 3);
static_assert(offsetof(grid_head_type_old, decimals) == 7);
static_assert(offsetof(grid_head_type_old, TextColour) == 8);
static_assert(offsetof(grid_head_type_old, background) == 12);
static_assert(offsetof(grid_head_type_old, allow_case_change) == 16);
static_assert(offsetof(grid_head_type_old, extra_computed) == 17);
static_assert(offsetof(grid_head_type_old, numerical) == 18);
static_assert(offsetof(grid_head_type_old, visible) == 19);
static_assert(offsetof(grid_head_type_old, original_column) == 20);
static_assert(offsetof(grid_head_type_old, pixel_width96) == 22);
static_assert(offsetof(grid_head_type_old, output_case) == 24);
static_assert(offsetof(grid_head_type_old, SpareB4) == 25);
static_assert(offsetof(grid_head_type_old, may_have_old_data_unsafe) == 26);
static_assert(offsetof(grid_head_type_old, previous_decimals) == 27);
static_assert(offsetof(grid_head_type_old, wordwrap) == 28);
static_assert(offsetof(grid_head_type_old, has_custom_heading) == 29);
static_assert(offsetof(grid_head_type_old, percent_data) == 30);
static_assert(offsetof(grid_head_type_old, version) == 31);
static_assert(offsetof(grid_head_type_old, HelpContext) == 32);
static_assert(offsetof(grid_head_type_old, localization_number) == 36);
static_assert(offsetof(grid_head_type_old, column_data) == kGridHeadOldShortBytes);
static_assert(sizeof(TMutualInfo_stored_recOld) == 72);
static_assert(offsetof(TMutualInfo_stored_recOld, commonest_gap_size) == 16);
static_assert(offsetof(TMutualInfo_stored_recOld, spareMI) == 20);
static_assert(offsetof(TMutualInfo_stored_recOld, spareZ) == 24);
static_assert(offsetof(TMutualInfo_stored_recOld, spareLL) == 28);
static_assert(offsetof(TMutualInfo_stored_recOld, scores) == 32);
static_assert(offsetof(TMutualInfo_stored_recOld, w1) == 56);
static_assert(offsetof(TMutualInfo_stored_recOld, w2) == 60);
static_assert(offsetof(TMutualInfo_stored_recOld, p1_slot) == 64);
static_assert(offsetof(TMutualInfo_stored_recOld, p2_slot) == 68);

} // namespace qm7
