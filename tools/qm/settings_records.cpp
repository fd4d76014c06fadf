/*
 * Turns one stored settings or data record of the suite's files into named fields for display.
 * DecodeRecord opens the file, moves to the offset and hands the stream to ReadAndDescribe, which
 * reads the record with the runtime's reader for its kind, converting older layouts to the current
 * struct, and passes it to the matching Describe overload. Each Describe walks the members through
 * TFields, which appends a TRecordField of name, text form and JSON form, with TScope putting
 * "prefix." before nested members. A short read is reported with the size NeededBytes works out;
 * after a good read NameLayout labels era and layout from the bytes consumed.
 */
#include "tools/qm/settings_records.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/stream.h"
#include "runtime1/definitions/convert_old_record_types.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

namespace {

// ---- row names ----

constexpr const char* kPreferenceRows[] = {"lang_nao_instalada", "lang_instalada", "lang_rank_2",
                                           "lang_a_preferida"};
// Like kPreferenceRows above, each table names a field's values in stored order, indexed by value
// or by bit; Row shows a value beyond a table as its number, and Set shows a bit beyond it as its
// number.
constexpr const char* kTagTreatmentRows[] = {"wltt_none", "wltt_tags_as_prefix",
                                             "wltt_tags_as_suffix", "wltt_list_tags_only"};
constexpr const char* kTagOnOffRows[] = {"tag_on", "tag_off"};
constexpr const char* kStopAtRows[] = {
    "coll_stop_none",    "coll_stop_punctuation", "coll_stop_sentence", "coll_stop_paragraph",
    "coll_stop_heading", "coll_stop_section",     "coll_stop_text"};
constexpr const char* kSortRows[] = {"cs_left5",
                                     "cs_left4",
                                     "cs_left3",
                                     "cs_left2",
                                     "cs_left1",
                                     "cs_centre",
                                     "cs_right1",
                                     "cs_right2",
                                     "cs_right3",
                                     "cs_right4",
                                     "cs_right5",
                                     "cs_context_word_position",
                                     "cs_set",
                                     "cs_filename",
                                     "cs_textdate",
                                     "cs_by_tag",
                                     "cs_by_tag_distance",
                                     "cs_file_percent",
                                     "cs_word_number",
                                     "cs_sentence_number",
                                     "cs_sentence_position",
                                     "cs_paragraph_number",
                                     "cs_paragraph_position",
                                     "cs_heading_number",
                                     "cs_heading_position",
                                     "cs_section_number",
                                     "cs_section_position",
                                     "cs_word_rarity",
                                     "cs_highlighted_collocate",
                                     "cs_whole_line",
                                     "cs_byte_position"};
constexpr const char* kSortLevelRows[] = {"main_sort", "second_sort", "third_sort"};
constexpr const char* kConcDisplayRows[] = {"conc_hide_tag_file_tags", "conc_hide_words",
                                            "conc_cut_spaces", "conc_sentence_only",
                                            "conc_tag_string_only"};
constexpr const char* kHideRows[] = {"hide_empty_tags", "hide_sentence_tags", "hide_paragraph_tags",
                                     "hide_heading_tags", "hide_section_tags"};
constexpr const char* kMeasureRows[] = {"MI_Dice",           "MI_MI",      "MI_MI3",      "MI_Z",
                                        "MI_log_likelihood", "MI_T_Score", "MI_Log_Ratio"};
constexpr const char* kKeynessRows[] = {"chi_square_proc", "log_likelihood_proc", "log_ratio_proc",
                                        "percent_diff_proc"};
constexpr const char* kKwDispRows[] = {"left_fr",       "left_percent", "right_fr",
                                       "right_percent", "xsquare",      "prob"};
constexpr const char* kHandlingRows[] = {"KW_each_word_in_little", "KW_each_word_in_both"};
constexpr const char* kFnamesRows[] = {"little_text", "reference_corpus"};
constexpr const char* kStopListRows[] = {"MIS_none", "mis_filter_word1", "mis_filter_word2",
                                         "mis_filter_both_words"};
constexpr const char* kCoresRows[] = {"tct_text", "tct_selected_text", "tct_background",
                                      "tct_selected_background"};
// The asserts tie three tables to the runtime's counts, so a change in length on either side stops
// the build.
static_assert(std::size(kSortRows) == kConcordanceSortTypeCount);
static_assert(std::size(kMeasureRows) == kMutualInfoStatsCount);
static_assert(std::size(kStopAtRows) == coll_stop_text + 1);

using TRows = std::span<const char* const>;

// Two lowercase hex digits per byte, high half first: bytes 0x0A, 0xFF give "0aff".
std::string Hex(const uint8_t* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The shortest text that reads back to the same float: 1.5f gives "1.5", infinity gives "inf".
std::string FloatText(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The fields of a record in the order they are stored.
class TFields {
public:
    // Holds a reference to the caller's vector, which must outlive it; the prefix starts empty.
    explicit TFields(std::vector<TRecordField>& out) : out_(out) {}

    void Add(const std::string& name, std::string text, std::string json) {
        out_.push_back({prefix_ + name, std::move(text), std::move(json)});
    }
    void Bool(const std::string& name, uint8_t b) {
        // Stored booleans are whole bytes; a byte other than 0 or 1 is shown as its number, in
        // JSON too, rather than as true.
        if (b <= 1)
            Add(name, b ? "true" : "false", b ? "true" : "false");
        else
            Add(name, std::to_string(b), std::to_string(b));
    }
    void Int(const std::string& name, int64_t v) {
        Add(name, std::to_string(v), std::to_string(v));
    }
    void Float(const std::string& name, float v) {
        const std::string text = FloatText(v);
        // JSON has no literal for an infinity or NaN, so a non-finite value goes in as a string.
        Add(name, text, std::isfinite(v) ? text : JsonString(text));
    }
    void Colour(const std::string& name, TColor c) {
        char buffer[16];
        // All 32 bits as eight uppercase hex digits: 255 gives "0x000000FF", quoted in JSON.
        std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(uint32_t(c)));
        Add(name, buffer, JsonString(buffer));
    }
    void Row(const std::string& name, unsigned value, TRows rows) {
        // A value beyond the table is written as a plain number, unquoted in JSON.
        if (value < rows.size())
            Add(name, rows[value], JsonString(rows[value]));
        else
            Int(name, value);
    }
    void Set(const std::string& name, uint8_t bits, TRows rows) {
        std::string text, json;
        // Each set bit of the byte gives a member, lowest bit first: bits 0b101 with rows a, b, c
        // give "{a, c}" and ["a","c"]; a bit beyond the rows gives its number, unquoted in JSON,
        // and no bits give "{}" and "[]".
        for (unsigned bit = 0; bit < 8; ++bit) {
            if ((bits >> bit & 1) == 0)
                continue;
            const std::string member = bit < rows.size() ? rows[bit] : std::to_string(bit);
            text += (text.empty() ? "" : ", ") + member;
            json += (json.empty() ? "" : ",") +
                    (bit < rows.size() ? JsonString(member) : std::to_string(bit));
        }
        Add(name, "{" + text + "}", "[" + json + "]");
    }
    void Text(const std::string& name, std::u16string_view text) {
        // The text form shows the UTF-8 in quotes with control bytes escaped; the JSON form is a
        // full string literal of the same UTF-8.
        const std::string utf8 = ToUtf8(text);
        Add(name, Quoted(utf8), JsonString(utf8));
    }
    template <size_t N> void Wide(const std::string& name, const std::array<char16_t, N>& field) {
        Text(name, FixedWideToString(field));
    }
    template <size_t N> void Ansi(const std::string& name, const std::array<uint8_t, N>& field) {
        // The bytes ShortStringField takes from the field are converted from the system ANSI code
        // page before they become UTF-8.
        Text(name, platform::SystemAnsiToUnicode(ShortStringField(field)));
    }
    template <size_t N> void Spare(const std::string& name, const std::array<uint8_t, N>& field) {
        // Trailing zero bytes are cut and inner zeros stay, so an all-zero spare shows as "(zero)"
        // in text and as an empty string in JSON.
        size_t n = N;
        while (n > 0 && field[n - 1] == 0)
            --n;
        const std::string hex = Hex(field.data(), n);
        Add(name, hex.empty() ? "(zero)" : hex, JsonString(hex));
    }

    // Fields added inside the scope are named "prefix.field".
    class TScope {
    public:
        // The prefix in force is saved and the scope's name added, so scopes nest: "a." then
        // "a.b."; the destructor puts the saved prefix back, so scopes must end in reverse order,
        // which block scope gives.
        TScope(TFields& fields, const std::string& name) : fields_(fields), saved_(fields.prefix_) {
            fields_.prefix_ += name + ".";
        }
        ~TScope() { fields_.prefix_ = saved_; }
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        TFields& fields_;
        std::string saved_;
    };

private:
    std::vector<TRecordField>& out_;
    std::string prefix_;
};

// "cores" with row "tct_text" gives "cores[tct_text]".
std::string Indexed(const std::string& name, const char* row) {
    return name + "[" + row + "]";
}

// ---- the records ----

void Describe(TFields& f, const fixed_lang_details_rec32& r) {
    // Members are listed in stored order; names of nested members such as old_win_font.charset_old
    // are written out by hand rather than through a scope.
    f.Bool("allow_middles_at_right", r.allow_middles_at_right);
    f.Bool("allow_middles_at_left", r.allow_middles_at_left);
    f.Bool("is_32_version", r.is_32_version);
    char lcid[16];
    std::snprintf(lcid, sizeof lcid, "0x%04X", unsigned(r.lcid));
    // The LCID shows in decimal and as four hex digits in the text; JSON gets only the number.
    f.Add("lcid", std::to_string(r.lcid) + " (" + lcid + ")", std::to_string(r.lcid));
    f.Int("old_win_font.charset_old", r.old_win_font.charset_old);
    f.Int("old_win_font.fontsize_old", r.old_win_font.fontsize_old);
    // The old font name is an ANSI byte string, the new one further down a wide string.
    f.Ansi("old_win_font.fontname_old", r.old_win_font.fontname_old);
    f.Row("preference", r.preference, kPreferenceRows);
    f.Bool("custom_language", r.custom_language);
    f.Bool("hyphen_breaks_word", r.hyphen_breaks_word);
    f.Int("win_codepage", r.win_codepage);
    f.Int("dos_codepage", r.dos_codepage);
    f.Wide("allowable_middle_letters", r.allowable_middle_letters);
    f.Spare("spare_ANSI_lowers", r.spare_ANSI_lowers);
    f.Spare("spare_ANSI_uppers", r.spare_ANSI_uppers);
    f.Int("new_win_font.charset", r.new_win_font.charset);
    f.Int("new_win_font.fontsize", r.new_win_font.fontsize);
    f.Wide("new_win_font.fontname", r.new_win_font.fontname);
    f.Int("custom_sort_string_number", r.custom_sort_string_number);
    f.Spare("spare_Bools", r.spare_Bools);
    // Each colour is named by its slot in kCoresRows, so colours may hold no more entries than
    // that table has names.
    for (size_t i = 0; i < r.cores.colours.size(); ++i)
        f.Colour(Indexed("cores", kCoresRows[i]), r.cores.colours[i]);
    f.Int("language_number", r.language_number);
    f.Int("spare_hits", r.spare_hits);
    f.Spare("spare_ints", r.spare_ints);
    f.Spare("spare", r.spare);
    f.Wide("nome", r.nome);
}

// The characters of one row of markup characters, unused slots left out.
std::u16string TagRow(const std::array<char16_t, 6>& row) {
    // A zero slot is skipped wherever it stands, not only at the end.
    std::u16string text;
    for (const char16_t c : row)
        if (c != 0)
            text += c;
    return text;
}

// The sentence the tools show for a tag treatment (none for a value beyond
// the rows).
void TagTreatmentReadable(TFields& f, const std::string& name, TWordListTagTreatment t) {
    // A value at or past the count gets no _readable field, leaving only the number Row wrote.
    if (t < kWordListTagTreatmentCount)
        f.Text(name + "_readable", WordListTagTreatmentToString(t));
}

// "L5 … R4": the outermost span positions of the horizons.
std::u16string HorizonsReadable(const Tdouble_smallint_type& horizons) {
    // Both ends come from CollocSpan and are joined by a spaced ellipsis.
    const Tdouble_colloc_span_type span = CollocSpan(horizons);
    return ConcordanceSpanStr(span.leftmost) + u" \u2026 " + ConcordanceSpanStr(span.rightmost);
}

void Describe(TFields& f, const textsett_rec32& r) {
    {
        // The braces end the scope before the next field, so only the nested language record
        // carries "language_info.".
        const TFields::TScope scope(f, "language_info");
        Describe(f, r.language_info);
    }
    f.Row("tag_treatment_computing", r.tag_treatment_computing, kTagTreatmentRows);
    // The treatment shows twice: its row name, and when in range the sentence the tools show.
    TagTreatmentReadable(f, "tag_treatment_computing", r.tag_treatment_computing);
    f.Bool("must_use_Unicode", r.must_use_Unicode);
    f.Bool("RequirePrecomposedCharacters", r.RequirePrecomposedCharacters);
    f.Bool("handle_International_System_of_Units_numbers",
           r.handle_International_System_of_Units_numbers);
    f.Bool("spare5", r.spare5);
    f.Bool("using_SGML", r.using_SGML);
    f.Bool("clear_default_markup", r.clear_default_markup);
    f.Bool("numbers_included", r.numbers_included);
    // The two rows of ignore_tags are named tag_on and tag_off by position, then both together as
    // one readable text.
    for (size_t i = 0; i < r.ignore_tags.size(); ++i)
        f.Text(Indexed("ignore_tags", kTagOnOffRows[i]), TagRow(r.ignore_tags[i]));
    f.Text("ignore_tags_readable", IgnoreTag_TypeToString(r.ignore_tags));
    // One block per standard marker, each under "standard_markers[n]." with n running from
    // kFirstStandardMarker, the number StandardMarker takes.
    for (int n = kFirstStandardMarker; n < kFirstStandardMarker + kStandardMarkerCount; ++n) {
        const text_segment_rec& m = *StandardMarker(r, n);
        const TFields::TScope scope(f, "standard_markers[" + std::to_string(n) + "]");
        f.Wide("marker", m.marker);
        // The marker shows raw and again as passed through EncodedCRLFTABToReadableStr.
        f.Text("marker_readable", EncodedCRLFTABToReadableStr(FixedWideToString(m.marker)));
        f.Bool("spare", m.spare);
        f.Bool("auto_process", m.auto_process);
        f.Bool("has_wildcards", m.has_wildcards);
    }
    f.Int("max_texts", r.max_texts);
    f.Row("tag_treatment_displaying", r.tag_treatment_displaying, kTagTreatmentRows);
    TagTreatmentReadable(f, "tag_treatment_displaying", r.tag_treatment_displaying);
    f.Spare("spare", r.spare);
}

void Describe(TFields& f, const TConcSettingsRec32& r) {
    // Each wide field is a fixed char16_t array made into a string by FixedWideToString.
    f.Wide("concordance_word", r.concordance_word);
    f.Wide("exclusion_word", r.exclusion_word);
    f.Wide("spare_tag_context_word", r.spare_tag_context_word);
    f.Wide("concordance_context_word", r.concordance_context_word);
    f.Int("entries_wanted_per_sw", r.entries_wanted_per_sw);
    f.Int("entries", r.entries);
    f.Int("original_entries", r.original_entries);
    f.Int("run_words_processed", r.run_words_processed);
    f.Int("tag_string_only_on_number", r.tag_string_only_on_number);
    f.Int("tag_string_only_off_number", r.tag_string_only_off_number);
    f.Int("context_exact_gap_required", r.context_exact_gap_required);
    f.Spare("spare_language_details", r.spare_language_details);
    f.Int("colloc_horizons.to_left", r.colloc_horizons.to_left);
    f.Int("colloc_horizons.to_right", r.colloc_horizons.to_right);
    f.Int("context_horizons.to_left", r.context_horizons.to_left);
    f.Int("context_horizons.to_right", r.context_horizons.to_right);
    // The readable spans follow the four raw horizon numbers they are built from.
    f.Text("colloc_horizons_readable", HorizonsReadable(r.colloc_horizons));
    f.Text("context_horizons_readable", HorizonsReadable(r.context_horizons));
    f.Int("cluster_settings.spare", r.cluster_settings.spare);
    f.Int("cluster_settings.to_left", r.cluster_settings.to_left);
    f.Int("cluster_settings.to_right", r.cluster_settings.to_right);
    f.Int("cluster_settings.min_freq", r.cluster_settings.min_freq);
    f.Bool("cluster_settings.case_sensitive", r.cluster_settings.case_sensitive);
    f.Row("spare_text_format", r.spare_text_format, kTagOnOffRows);
    f.Bool("spare_plot_computed", r.spare_plot_computed);
    f.Bool("spare_Clusters_computed", r.spare_Clusters_computed);
    f.Bool("spare_Patterns_computed", r.spare_Patterns_computed);
    f.Bool("spare_collocates_computed", r.spare_collocates_computed);
    f.Bool("spare_trim_textfile_output", r.spare_trim_textfile_output);
    f.Bool("show_tag_descriptions", r.show_tag_descriptions);
    f.Bool("spare_Association_computed", r.spare_Association_computed);
    f.Bool("show_percents_not_raw_numbers", r.show_percents_not_raw_numbers);
    f.Bool("collocates_use_stoplist", r.collocates_use_stoplist);
    f.Bool("file_based", r.file_based);
    f.Bool("blanking", r.blanking);
    f.Bool("with_collocates", r.with_collocates);
    f.Bool("with_exclusion", r.with_exclusion);
    f.Bool("with_context", r.with_context);
    f.Row("collocates_stop_at", r.collocates_stop_at, kStopAtRows);
    f.Int("min_coll_len", r.min_coll_len);
    f.Bool("SW_padded", r.SW_padded);
    f.Int("characters_to_save_on_disk", r.characters_to_save_on_disk);
    f.Int("min_coll_freq", r.min_coll_freq);
    // ToBits packs the display set into the byte that Set reads; bit n is named by row n of
    // kConcDisplayRows.
    f.Set("conc_display_setting", r.conc_display_setting.ToBits(), kConcDisplayRows);
    // Treblesort is named per entry by kSortLevelRows, so it holds at most three entries; each
    // value is named from kSortRows.
    for (size_t i = 0; i < r.Treblesort.size(); ++i)
        f.Row(Indexed("Treblesort", kSortLevelRows[i]), r.Treblesort[i], kSortRows);
    for (size_t i = 0; i < kSortLevelCount; ++i)
        f.Bool(Indexed("sort_features.case_sensitive", kSortLevelRows[i]),
               r.sort_features.case_sensitive[i]);
    for (size_t i = 0; i < kSortLevelCount; ++i)
        f.Bool(Indexed("sort_features.boll_ascending", kSortLevelRows[i]),
               r.sort_features.boll_ascending[i]);
    for (size_t i = 0; i < kSortLevelCount; ++i)
        f.Bool(Indexed("sort_features.spare_Wanted", kSortLevelRows[i]),
               r.sort_features.spare_Wanted[i]);
    f.Row("context_stop_at", r.context_stop_at, kStopAtRows);
    f.Int("cluster_n_min", r.cluster_n_min);
    f.Int("cluster_n_max", r.cluster_n_max);
    f.Row("spare_RelationshipsProc", r.spare_RelationshipsProc, kMeasureRows);
    f.Int("saved_concrec_version_number", r.saved_concrec_version_number);
    f.Int("tags_to_show_in_context", r.tags_to_show_in_context);
    f.Int("min_colloc_texts", r.min_colloc_texts);
    // The hide options use the same packing, their bits named by kHideRows.
    f.Set("hideOptions", r.hideOptions.ToBits(), kHideRows);
    f.Bool("ignore_conc_text_stats", r.ignore_conc_text_stats);
    f.Bool("show_full_filename_path", r.show_full_filename_path);
    f.Bool("skip_punctuation", r.skip_punctuation);
    f.Bool("merge_sws_for_collocs", r.merge_sws_for_collocs);
    f.Int("spare_characters_for_textonly_display", r.spare_characters_for_textonly_display);
    f.Bool("auto_lemmatise_collocs", r.auto_lemmatise_collocs);
    f.Bool("there_are_lemmatised_collocs", r.there_are_lemmatised_collocs);
    f.Bool("collocates_case_sensitive", r.collocates_case_sensitive);
    f.Bool("spare_timeline_computed", r.spare_timeline_computed);
    f.Bool("show_colloc_0Freq", r.show_colloc_0Freq);
    f.Bool("stoplist_on_sw_too", r.stoplist_on_sw_too);
    f.Bool("plotFilesBeforeSWs", r.plotFilesBeforeSWs);
    f.Bool("known_whether_SWs_contain_tags", r.known_whether_SWs_contain_tags);
    f.Int("avoid_hits_within_X_words", r.avoid_hits_within_X_words);
    f.Int("column_for_relationships_computation", r.column_for_relationships_computation);
    f.Spare("spare", r.spare);
}

void Describe(TFields& f, const QM_keywords_settings_type32& r) {
    {
        // As with language_info, the nested language record gets the "settings_language." prefix
        // and nothing after it does.
        const TFields::TScope scope(f, "settings_language");
        Describe(f, r.settings_language);
    }
    f.Float("min_LL_P_value", r.min_LL_P_value);
    f.Int("min_freq", r.min_freq);
    f.Int("max_wanted", r.max_wanted);
    for (size_t i = 0; i < r.source_text_running_words.size(); ++i)
        f.Int(Indexed("source_text_running_words", kFnamesRows[i]), r.source_text_running_words[i]);
    f.Int("links_max_min.min_cluster_freq", r.links_max_min.min_cluster_freq);
    f.Int("links_max_min.min_linked_KW_types", r.links_max_min.min_linked_KW_types);
    f.Int("links_max_min.max_links", r.links_max_min.max_links);
    f.Int("links_max_min.min_strength", r.links_max_min.min_strength);
    f.Int("links_max_min.min_span", r.links_max_min.min_span);
    f.Int("links_max_min.max_span", r.links_max_min.max_span);
    f.Wide("source_wordlists", r.source_wordlists);
    f.Bool("plot_keyness_uses_BIC_score", r.plot_keyness_uses_BIC_score);
    f.Spare("spareBools", r.spareBools);
    f.Spare("spareInts", r.spareInts);
    f.Row("spare_keyness_proc", r.spare_keyness_proc, kKeynessRows);
    // spare_display entries are named by position from kKwDispRows.
    for (size_t i = 0; i < r.spare_display.size(); ++i)
        f.Bool(Indexed("spare_display", kKwDispRows[i]), r.spare_display[i]);
    f.Bool("exclude_negatives", r.exclude_negatives);
    f.Row("handle_amount", r.handle_amount, kHandlingRows);
    f.Bool("plot_computed", r.plot_computed);
    f.Bool("links_computed", r.links_computed);
    f.Int("spare_max_kw_links", r.spare_max_kw_links);
    f.Bool("multiple_source_texts", r.multiple_source_texts);
    f.Bool("full_lemma_processing", r.full_lemma_processing);
    f.Bool("wordlist_has_lemmas", r.wordlist_has_lemmas);
    f.Bool("spare_Bool4", r.spare_Bool4);
    f.Int("version_number", r.version_number);
    f.Int("percent_little_wds_found_in_rc", r.percent_little_wds_found_in_rc);
    f.Float("min_texts_percent", r.min_texts_percent);
    f.Float("log_ratio_threshold", r.log_ratio_threshold);
    f.Float("BIC_score_threshold", r.BIC_score_threshold);
    f.Spare("spares", r.spares);
    f.Wide("source_text_filename", r.source_text_filename);
    f.Wide("ref_corpus_wordlist_filename", r.ref_corpus_wordlist_filename);
}

void Describe(TFields& f, const TMutual_info_settings32& r) {
    f.Row("spare_stop", r.spare_stop, kStopAtRows);
    f.Row("stop_at", r.stop_at, kStopAtRows);
    f.Bool("omit_left_right_matches", r.omit_left_right_matches);
    f.Bool("omit_numbers", r.omit_numbers);
    f.Bool("show_pairs_twice", r.show_pairs_twice);
    f.Bool("recompute_total_tokens", r.recompute_total_tokens);
    f.Bool("two_way", r.two_way);
    // The stop-list option is named from kStopListRows.
    f.Row("MIStopListOption", r.MIStopListOption, kStopListRows);
    f.Bool("use_OR_for_minima", r.use_OR_for_minima);
    f.Spare("spareb", r.spareb);
    f.Int("MI_span", r.MI_span);
    f.Int("spare_MI_min_freq", r.spare_MI_min_freq);
    f.Float("MI_max_percent", r.MI_max_percent);
    // minima are named by kMeasureRows, whose length the assert above ties to
    // kMutualInfoStatsCount.
    for (size_t i = 0; i < r.minima.size(); ++i)
        f.Float(Indexed("minima", kMeasureRows[i]), r.minima[i]);
    f.Spare("spare_minima", r.spare_minima);
    f.Int("MI_min_texts", r.MI_min_texts);
    f.Spare("spare", r.spare);
}

// ---- statistics, chosen-file, heading and word-pair records ----

constexpr const char* kWantedRows[] = {"cf_unsure", "cf_wanted", "cf_unwanted"};
// These tables work as the ones above, for the statistics, chosen-file, heading and word-pair
// records.
constexpr const char* kContentsRows[] = {"_8_bit",   "_UTF8", "_16_bit",         "_early_Word",
                                         "_Storage", "_Zip",  "_16_bit_reversed"};
constexpr const char* kAlignmentRows[] = {"centre_aligned",  "default_aligned",  "right_aligned",
                                          "decimal_aligned", "plotting_aligned", "spare_aligned",
                                          "conc_aligned",    "spare2_aligned"};
constexpr const char* kTypefaceRows[] = {"tf_bold", "tf_italics", "tf_underline", "tf_strikeout"};
constexpr const char* kEditableRows[] = {"nao_pode", "maiusc", "minusc", "tanto_faz"};
constexpr const char* kOutputCaseRows[] = {"upper_case_output", "title_case_output",
                                           "lower_case_output", "as_it_comes_output"};
constexpr const char* kTriBoolRows[] = {"quem_sabe", "falso", "verdadeiro"};
constexpr const char* kColumnTypeRows[] = {"tnc_parsed_float", "tnc_extra_set",
                                           "tnc_relative_entropy", "tnc_other"};
constexpr const char* kTimelineRows[] = {"tlpb_unknown",   "tlpb_millennia", "tlpb_centuries",
                                         "tlpb_decades",   "tlpb_years",     "tlpb_months",
                                         "tlpb_weeks",     "tlpb_days",      "tlpb_hours",
                                         "tlpb_datafield", "tlpb_custom",    "tlpb_spare"};
constexpr const char* kDescriptiveRows[] = {
    "gc_total", "gc_max", "gc_min", "gc_mean", "gc_sd", "gc_1",  "gc_2",  "gc_3", "gc_4",
    "gc_5",     "gc_6",   "gc_7",   "gc_8",    "gc_9",  "gc_10", "gc_11", "gc_12"};
constexpr const char* kTextStatsRows[] = {"word_stats", "sentence_stats", "paragraph_stats",
                                          "heading_stats", "section_stats"};
// As above, these asserts stop the build when a table and its count differ in length.
static_assert(std::size(kDescriptiveRows) == kBaseDescriptivesCount);
static_assert(std::size(kTextStatsRows) == kTextStatsTypeCount);

// A double as the shortest text that reads back, with ".0" on whole numbers.
std::string DoubleText(double v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text(buffer, result.ptr);
    // to_chars writes a whole number without a point, so 2 gets ".0" and becomes "2.0", while
    // "1e+20" keeps its exponent; the finite test keeps "inf" and "nan" from gaining ".0".
    if (std::isfinite(v) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string DoubleJson(double v) {
    // A non-finite value has no JSON number form, so it goes in quoted.
    return std::isfinite(v) ? DoubleText(v) : JsonString(DoubleText(v));
}

std::string Padded(int64_t n, int width) {
    // Pads the magnitude with zeros and puts the sign in front: Padded(-7, 4) gives "-0007"; a
    // longer number is not cut, as Padded(12345, 4) gives "12345".
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (int(digits.size()) < width)
        digits.insert(0, size_t(width) - digits.size(), '0');
    return (n < 0 ? "-" : "") + digits;
}

// A stored Julian date: "2000-02-29 (4095195.0)"; "no date (0.0)"; values no
// date is stored as: "unknown date (...)".
void JulianDate(TFields& f, const std::string& name, double v) {
    // The decodable range runs from 1 January of year -4499 to the end of 31 December 5499; both
    // ends are computed on every call.
    const double first = YearMonthDayToJulianAddingConst({-4499, 1, 1});
    const double beyond = YearMonthDayToJulianAddingConst({5499, 12, 31}) + 1;
    std::string date;
    // kNoJulianDate is tested first, so it reads "no date" even inside the range; the negated test
    // below also sends NaN to "unknown date", since every comparison with NaN is false.
    if (v == kNoJulianDate)
        date = "no date";
    else if (!(v >= first && v < beyond))
        date = "unknown date";
    else {
        const TYearMonthDay d = JulianDateToYearMonthDayRemovingConst(v);
        date = Padded(d.year, 4) + "-" + Padded(d.month, 2) + "-" + Padded(d.day, 2);
    }
    // The JSON form is one object holding the date text and the raw value.
    f.Add(name, date + " (" + DoubleText(v) + ")",
          "{\"date\":" + JsonString(date) + ",\"value\":" + DoubleJson(v) + "}");
}

// A date-time in days since 30 December 1899: "2000-02-29 12:00:00 (36585.5)".
void DateTime(TFields& f, const std::string& name, double v) {
    platform::TDateTimeParts p;
    std::string date = "not a date-time";
    // When TryDecodeDateTime refuses the value the text says "not a date-time" and still shows the
    // raw number.
    if (platform::TryDecodeDateTime(v, p))
        date = Padded(p.year, 4) + "-" + Padded(p.month, 2) + "-" + Padded(p.day, 2) + " " +
               Padded(p.hour, 2) + ":" + Padded(p.minute, 2) + ":" + Padded(p.second, 2);
    f.Add(name, date + " (" + DoubleText(v) + ")",
          "{\"date\":" + JsonString(date) + ",\"value\":" + DoubleJson(v) + "}");
}

std::string SpanName(unsigned v) {
    // Positions count outward from span_Centre: three below it gives "span_L3", two above it gives
    // "span_R2".
    if (v < span_Centre)
        return "span_L" + std::to_string(span_Centre - v);
    if (v == span_Centre)
        return "span_Centre";
    return "span_R" + std::to_string(v - span_Centre);
}

void Describe(TFields& f, const TChosenFile_BaseRec& r) {
    f.Int("FolderData", r.FolderData);
    f.Int("Zip_Num", r.Zip_Num);
    // Date is a date-time counted from 30 December 1899, while TextualDateAndTime below is a
    // Julian date; the two go through different decoders.
    DateTime(f, "Date", r.Date);
    f.Int("Size", r.Size);
    f.Int("Words", r.Words);
    f.Bool("encrypted", r.encrypted);
    f.Spare("spare_B", r.spare_B);
    f.Row("Wanted", r.Wanted, kWantedRows);
    // The kind of file is a set packed by ToBits, its bits named by kContentsRows.
    f.Set("KindOfFile", r.KindOfFile.ToBits(), kContentsRows);
    f.Int("version", r.version);
    JulianDate(f, "TextualDateAndTime", r.TextualDateAndTime);
    f.Int("hits", r.hits);
    f.Spare("spare", r.spare);
}

void Describe(TFields& f, const TFileInfoExtraStatsRec& r) {
    f.Int("total_bytes", r.total_bytes);
    f.Int("zips_added", r.zips_added);
    f.Int("version", r.version);
    f.Spare("spare", r.spare);
}

void Describe(TFields& f, const grid_head_type32& r) {
    // Alignment is a single value from kAlignmentRows, the typefaces a set from kTypefaceRows.
    f.Row("alignment", r.alignment, kAlignmentRows);
    f.Set("typefaces", r.typefaces.ToBits(), kTypefaceRows);
    f.Row("editable", r.editable, kEditableRows);
    f.Float("minimum", r.minimum);
    f.Int("decimals", r.decimals);
    f.Colour("vestigial_TextColour", r.vestigial_TextColour);
    f.Colour("user_specified_background", r.user_specified_background);
    f.Bool("allow_case_change", r.allow_case_change);
    f.Bool("extra_computed", r.extra_computed);
    f.Bool("numerical", r.numerical);
    f.Bool("heading_visible", r.heading_visible);
    f.Int("original_column", r.original_column);
    f.Int("pixel_width96", r.pixel_width96);
    f.Row("output_case", r.output_case, kOutputCaseRows);
    f.Bool("SpareB4", r.SpareB4);
    f.Bool("may_have_old_data_unsafe", r.may_have_old_data_unsafe);
    f.Int("previous_decimals", r.previous_decimals);
    f.Bool("wordwrap", r.wordwrap);
    f.Bool("has_custom_heading", r.has_custom_heading);
    f.Bool("percent_data", r.percent_data);
    f.Int("version", r.version);
    f.Int("HelpContext", r.HelpContext);
    f.Int("localization_number", r.localization_number);
    // column_data is named by kDescriptiveRows, whose length the assert ties to
    // kBaseDescriptivesCount.
    for (size_t i = 0; i < r.column_data.size(); ++i)
        f.Float(Indexed("column_data", kDescriptiveRows[i]), r.column_data[i]);
    f.Row("timeline_basis", r.timeline_basis, kTimelineRows);
    f.Bool("timelinerounded", r.timelinerounded);
    f.Row("SortStateAscending", r.SortStateAscending, kTriBoolRows);
    f.Bool("has_custom_colours", r.has_custom_colours);
    // Spans up to span_R51 get a name; a larger stored value is shown as a number.
    if (r.span <= span_R51)
        f.Add("span", SpanName(r.span), JsonString(SpanName(r.span)));
    else
        f.Int("span", r.span);
    f.Spare("spare_span", r.spare_span);
    f.Row("extra_column_type", r.extra_column_type, kColumnTypeRows);
    f.Spare("spare_extra_col", r.spare_extra_col);
    f.Bool("has_layout_changed_background", r.has_layout_changed_background);
    f.Bool("has_layout_changed_foreground", r.has_layout_changed_foreground);
    f.Bool("show_special_colour", r.show_special_colour);
    f.Spare("spareBools", r.spareBools);
    f.Colour("show_as_percent_colour", r.show_as_percent_colour);
    f.Colour("special_colour", r.special_colour);
    f.Spare("spare", r.spare);
}

void Describe(TFields& f, const TMutualInfo_recFeb2016& r) {
    f.Int("n_files", r.n_files);
    f.Int("f1", r.f1);
    f.Int("f2", r.f2);
    f.Int("joint", r.joint);
    f.Int("commonest_gap_size", r.commonest_gap_size);
    // The pair's scores take the same measure names as the minima of the settings.
    for (size_t i = 0; i < r.scores.size(); ++i)
        f.Float(Indexed("scores", kMeasureRows[i]), r.scores[i]);
    f.Spare("spare", r.spare);
    f.Int("w1", r.w1);
    f.Int("w2", r.w2);
}

void Describe(TFields& f, const text_stats_rec& r) {
    f.Int("n", r.n);
    f.Float("mean", r.mean);
    f.Float("std_dev", r.std_dev);
}

void Describe(TFields& f, const TOne_text_stats_rec& r) {
    // Every field but the last comes from the record's old base part; the final spare is the outer
    // record's own.
    const one_text_stats_rec_old_base& b = r.base;
    // One scope per statistics kind, giving names such as "text_info[word_stats].n".
    for (size_t i = 0; i < b.text_info.size(); ++i) {
        const TFields::TScope scope(f, Indexed("text_info", kTextStatsRows[i]));
        Describe(f, b.text_info[i]);
    }
    f.Int("overall_token_count", b.overall_token_count);
    f.Int("stoplist_tokens_removed", b.stoplist_tokens_removed);
    f.Int("stoplist_types_removed", b.stoplist_types_removed);
    f.Int("numbers_removed", b.numbers_removed);
    f.Int("entries", b.entries);
    f.Int("tokenlimit", b.tokenlimit);
    f.Int("sum_of_running_words_used_in_list", b.sum_of_running_words_used_in_list);
    double date = 0;
    // The date is stored as a byte array; memcpy copies sizeof(double) of those bytes into a
    // double instead of reading the array through a double pointer.
    std::memcpy(&date, b.TextualDateAndTimeArr.data(), sizeof date);
    JulianDate(f, "TextualDateAndTimeArr", date);
    f.Bool("file_still_available", b.file_still_available);
    f.Spare("spare4", b.spare4);
    f.Int("file_size", b.file_size);
    {
        const TFields::TScope scope(f, "type_token100");
        Describe(f, b.type_token100);
    }
    for (size_t i = 0; i < b.word_lengths.size(); ++i)
        f.Int("word_lengths[" + std::to_string(i) + "]", b.word_lengths[i]);
    f.Int("filenum", b.filenum);
    f.Int("foldernum", b.foldernum);
    f.Spare("spare", r.spare);
}

// ---- reading ----

constexpr int64_t kTextSettBytes = sizeof(textsett_rec32);
// With kTextSettBytes above, the current and old sizes of the four kinds whose readers pick a
// layout; NeededBytes and NameLayout compare with them.
constexpr int64_t kTextSettOldBytes = sizeof(textsett_rec_old);
constexpr int64_t kLangBytes = sizeof(fixed_lang_details_rec32);
constexpr int64_t kLangOldBytes = sizeof(fixed_lang_details_rec_old);
constexpr int64_t kConcBytes = sizeof(TConcSettingsRec32);
constexpr int64_t kConcOldBytes = sizeof(conc_settings_rec_old);
constexpr int64_t kMIBytes = sizeof(TMutual_info_settings32);
constexpr int64_t kMIOldBytes = sizeof(TMutual_info_settings_old);

// The byte at the position, without moving; nullopt at the end.
std::optional<uint8_t> PeekByte(platform::TStream& s, int64_t at) {
    // The position is put back afterwards, so a peek never moves the reader's place; a peek at or
    // past the end reads nothing and gives nullopt.
    const int64_t saved = s.Position();
    s.SetPosition(at);
    uint8_t b = 0;
    const bool came = s.Read(&b, 1) == 1;
    s.SetPosition(saved);
    return came ? std::optional<uint8_t>(b) : std::nullopt;
}

// The size of the layout a reader that came short was reading: what the
// record needs at that offset of that file.
int64_t NeededBytes(TRecordKind kind, int32_t version, platform::TStream& s, int64_t offset,
                    int64_t available, bool long_form) {
    // Worked out after a read failed, to say how many bytes the layout in use wanted.
    const bool older = SettingsVersionGroup(version) == TSettingsVersionGroup::older;
    switch (kind) {
    case TRecordKind::textsett:
        // An older-group file with fewer bytes left than the old layout is told it needs the old
        // size; one with at least that many failed on the current layout, so it is told the
        // current size.
        return older && available < kTextSettOldBytes ? kTextSettOldBytes : kTextSettBytes;
    case TRecordKind::lang:
        if (!older)
            return kLangBytes;
        // For an older lang record, a nonzero byte two bytes in picks the longer layout; a peek
        // past the end counts as zero.
        return PeekByte(s, offset + 2).value_or(0) != 0 ? kLangBytes : kLangOldBytes;
    case TRecordKind::conc:
        // As for textsett, an older conc record short even of the old size is told the old size.
        return older && available < kConcOldBytes ? kConcOldBytes : kConcBytes;
    case TRecordKind::kw:
        return sizeof(QM_keywords_settings_type32);
    case TRecordKind::kw_old:
        return sizeof(QM_keywords_settings_type_old);
    case TRecordKind::kw4:
        return sizeof(QM4_keywords_settings_type);
    case TRecordKind::mi:
        // A first byte of 6 or more picks the current layout; a smaller or missing byte picks the
        // old one.
        return PeekByte(s, offset).value_or(0) >= 6 ? kMIBytes : kMIOldBytes;
    case TRecordKind::chosen:
        // A byte three bytes in with its top bit set picks the current stored layout.
        return PeekByte(s, offset + 3).value_or(0) >= 0x80
                   ? int64_t(sizeof(TChosenFile_BaseStoredRec))
                   : int64_t(sizeof(TChosenFile_BaseRecOld));
    case TRecordKind::extrastats:
        // The old form is below 16 bytes; else its number at 12 asked for 40.
        return available < int64_t(sizeof(TFileInfoExtraStatsRecOld))
                   ? int64_t(sizeof(TFileInfoExtraStatsRecOld))
                   : int64_t(sizeof(TFileInfoExtraStatsRec));
    case TRecordKind::heading:
        return kGridHeadType32Bytes;
    case TRecordKind::heading_old:
        // The caller's long_form chooses between the two old sizes, as it chooses the reader's
        // form.
        return long_form ? kGridHeadOldLongBytes : kGridHeadOldShortBytes;
    case TRecordKind::pair:
        return sizeof(TMutualInfo_stored_recFeb2016);
    case TRecordKind::pair_old:
        return sizeof(TMutualInfo_stored_recOld);
    case TRecordKind::textstats:
        return sizeof(TOne_text_stats_stored_rec);
    case TRecordKind::textstats_old:
        return sizeof(one_text_stats_rec_old);
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

// The era of the layout a reader took, from the version and the bytes taken.
void NameLayout(TDecodedRecord& d, TRecordKind kind) {
    // The bytes read pick the old layouts, and the version group tells version 5 from current: a
    // textsett read that took exactly kTextSettOldBytes is "pre-32-bit" whatever the version, and
    // otherwise a file outside the current group is "version 5".
    const bool current = SettingsVersionGroup(d.file_version) == TSettingsVersionGroup::current;
    const auto set = [&d](const char* era, const char* layout) {
        d.era = era;
        d.layout = layout;
    };
    switch (kind) {
    case TRecordKind::textsett:
        if (d.bytes == kTextSettOldBytes)
            set("pre-32-bit", "textsett_rec_old");
        else if (!current)
            set("version 5", "fixed_lang_details_rec32old + textsett_rec32");
        else
            set("current", "textsett_rec32");
        break;
    case TRecordKind::lang:
        if (d.bytes == kLangOldBytes)
            set("pre-32-bit", "fixed_lang_details_rec_old");
        else if (!current)
            set("version 5", "fixed_lang_details_rec32old");
        else
            set("current", "fixed_lang_details_rec32");
        break;
    case TRecordKind::conc:
        // For conc only the size counts; no conc record is labelled version 5.
        if (d.bytes == kConcOldBytes)
            set("pre-32-bit", "conc_settings_rec_old");
        else
            set("current", "TConcSettingsRec32");
        break;
    case TRecordKind::kw:
        set("current", "QM_keywords_settings_type32");
        break;
    case TRecordKind::kw_old:
        set("version 5", "QM_keywords_settings_type_old");
        break;
    case TRecordKind::kw4:
        set("pre-32-bit", "QM4_keywords_settings_type");
        break;
    case TRecordKind::mi:
        if (d.bytes == kMIOldBytes)
            set("old", "TMutual_info_settings_old");
        else
            set("current", "TMutual_info_settings32");
        break;
    case TRecordKind::chosen:
        // For chosen, extrastats and the old headings the bytes read alone choose the label.
        if (d.bytes == int64_t(sizeof(TChosenFile_BaseRecOld)))
            set("old", "TChosenFile_BaseRecOld");
        else
            set("current", "TChosenFile_BaseRec");
        break;
    case TRecordKind::extrastats:
        if (d.bytes == int64_t(sizeof(TFileInfoExtraStatsRecOld)))
            set("old", "TFileInfoExtraStatsRecOld");
        else
            set("current", "TFileInfoExtraStatsRec");
        break;
    case TRecordKind::heading:
        set("current", "grid_head_type32");
        break;
    case TRecordKind::heading_old:
        if (d.bytes == kGridHeadOldLongBytes)
            set("old", "grid_head_type_old, long form");
        else
            set("old", "grid_head_type_old, short form");
        break;
    case TRecordKind::pair:
        set("current", "TMutualInfo_recFeb2016");
        break;
    case TRecordKind::pair_old:
        set("old", "TMutualInfo_recOld");
        break;
    case TRecordKind::textstats:
        set("current", "TOne_text_stats_rec");
        break;
    case TRecordKind::textstats_old:
        set("old", "one_text_stats_rec_old");
        break;
    }
}

template <class T> bool ReadRaw(platform::TStream& s, T& rec) {
    // The record is value-initialised first; the read counts as good only when every byte of the
    // struct came.
    rec = T{};
    return s.Read(&rec, int64_t(sizeof rec)) == int64_t(sizeof rec);
}

// Reads the record into its current form and describes it; false when the
// read came short.
bool ReadAndDescribe(platform::TStream& s, TRecordKind kind, TDecodedRecord& d, bool long_form) {
    // TFields appends to d.fields; v steers only the textsett, lang and conc readers, the kinds
    // DecodeRecord marks as using the version.
    TFields f(d.fields);
    const int32_t v = d.file_version;
    switch (kind) {
    case TRecordKind::textsett: {
        textsett_rec32 rec;
        d.type = "textsett_rec32";
        if (!ReadInTextSettings(s, rec, v))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::lang: {
        fixed_lang_details_rec32 rec;
        d.type = "fixed_lang_details_rec32";
        if (!Readfixed_lang_details_rec(s, rec, v))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::conc: {
        TConcSettingsRec32 rec;
        d.type = "TConcSettingsRec32";
        if (!ReadInConcSettRec(s, rec, v))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::kw: {
        QM_keywords_settings_type32 rec;
        d.type = "QM_keywords_settings_type32";
        if (!ReadRaw(s, rec))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::kw_old: {
        QM_keywords_settings_type_old old;
        // d.type names the struct the fields describe, which for a converted kind is the current
        // one, not the stored one.
        d.type = "QM_keywords_settings_type32";
        if (!ReadRaw(s, old))
            return false;
        // The old layout is read raw and converted before it is described, so old and current
        // records show the same field names.
        Describe(f, QM_keywords_settings_type32FromV5OLd(old));
        return true;
    }
    case TRecordKind::kw4: {
        QM4_keywords_settings_type old;
        d.type = "QM_keywords_settings_type32";
        if (!ReadRaw(s, old))
            return false;
        Describe(f, QM_keywords_settings_type32FromV4(old));
        return true;
    }
    case TRecordKind::mi: {
        TMutual_info_settings32 rec;
        d.type = "TMutual_info_settings32";
        if (!TMutual_info_settings32FromStream(s, rec))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::chosen: {
        TChosenFile_BaseRec rec;
        d.type = "TChosenFile_BaseRec";
        if (!TChosenFileRecFromStream(s, rec))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::extrastats: {
        TFileInfoExtraStatsRec rec;
        d.type = "TFileInfoExtraStatsRec";
        if (!ExtraStatsRecFromStream(s, rec))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::heading: {
        grid_head_type32 rec;
        d.type = "grid_head_type32";
        if (!GridHeadingFromStream(s, rec))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::heading_old: {
        grid_head_type32 rec;
        bool success = false;
        d.type = "grid_head_type32";
        // ReadOldGridHeadings reports through success rather than a return value; long_form goes
        // in as 1 or 0.
        ReadOldGridHeadings(s, long_form ? 1 : 0, success, rec);
        if (!success)
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::pair: {
        TMutualInfo_recFeb2016 rec;
        d.type = "TMutualInfo_recFeb2016";
        if (!TMutual_info_Rec32FromStream(s, rec))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::pair_old: {
        TMutualInfo_recOld old;
        d.type = "TMutualInfo_recFeb2016";
        // Seen as its stored base, the record is read for exactly
        // sizeof(TMutualInfo_stored_recOld) bytes before the conversion.
        if (!ReadRaw(s, static_cast<TMutualInfo_stored_recOld&>(old)))
            return false;
        Describe(f, TMutual_info_Rec32FromOld(old));
        return true;
    }
    case TRecordKind::textstats: {
        TOne_text_stats_rec rec;
        d.type = "TOne_text_stats_rec";
        if (!OneTextStatsRecFromStream(s, rec))
            return false;
        Describe(f, rec);
        return true;
    }
    case TRecordKind::textstats_old: {
        one_text_stats_rec_old old;
        d.type = "TOne_text_stats_rec";
        if (!ReadRaw(s, old))
            return false;
        Describe(f, OneTextStatsRecFromOld(old));
        return true;
    }
    }
    // Reached only for a kind outside the enumeration; DecodeRecord then reports it as a short
    // read.
    return false;
}

struct TKindName {
    const char* name;
    TRecordKind kind;
};

// The name each kind is given by, in the order RecordKindNames lists them; KindName and
// RecordKindFromName search the table from the start.
constexpr TKindName kKinds[] = {
    {"textsett", TRecordKind::textsett},
    {"lang", TRecordKind::lang},
    {"conc", TRecordKind::conc},
    {"kw", TRecordKind::kw},
    {"kw-old", TRecordKind::kw_old},
    {"kw4", TRecordKind::kw4},
    {"mi", TRecordKind::mi},
    {"chosen", TRecordKind::chosen},
    {"extrastats", TRecordKind::extrastats},
    {"heading", TRecordKind::heading},
    {"heading-old", TRecordKind::heading_old},
    {"pair", TRecordKind::pair},
    {"pair-old", TRecordKind::pair_old},
    {"textstats", TRecordKind::textstats},
    {"textstats-old", TRecordKind::textstats_old},
};

std::string KindName(TRecordKind kind) {
    for (const TKindName& k : kKinds)
        if (k.kind == kind)
            return k.name;
    // A kind missing from the table gets an empty name.
    return "";
}

} // namespace

std::optional<TRecordKind> RecordKindFromName(std::string_view name) {
    for (const TKindName& k : kKinds)
        if (name == k.name)
            return k.kind;
    return std::nullopt;
}

std::string RecordKindNames() {
    std::string names;
    for (const TKindName& k : kKinds)
        names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

TDecodedRecord DecodeRecord(const std::filesystem::path& file, TRecordKind kind, int64_t offset,
                            int32_t file_version, bool long_form) {
    TDecodedRecord d;
    d.kind = KindName(kind);
    d.offset = offset;
    d.file_version = file_version;
    // Only these three readers take the file version; for the other kinds it is carried into the
    // result.
    d.version_used =
        kind == TRecordKind::textsett || kind == TRecordKind::lang || kind == TRecordKind::conc;
    const std::string name = Display(file);
    std::optional<platform::TFileStream> stream;
    try {
        stream.emplace(file, platform::fmOpenRead);
    } catch (const platform::EStreamError& e) {
        throw TInputError(name + " cannot be read (" + e.what() + ").");
    }
    try {
        const int64_t size = stream->Size();
        // available is 0 when the offset lies past the end, and the position is clamped to the
        // size so the stream is not moved beyond it.
        const int64_t available = std::max<int64_t>(size - offset, 0);
        stream->SetPosition(std::min(offset, size));
        // An offset past the end fails without a read: a 100-byte file asked at offset 120 reports
        // the needed size with 0 held and all of it missing.
        if (offset > size || !ReadAndDescribe(*stream, kind, d, long_form)) {
            const int64_t needed =
                NeededBytes(kind, file_version, *stream, offset, available, long_form);
            throw TInputError(name + ": the " + d.kind + " record at offset " +
                              std::to_string(offset) + " needs " + std::to_string(needed) +
                              " bytes, but the file holds " + std::to_string(available) +
                              " from there (" + std::to_string(needed - available) + " missing).");
        }
        // The bytes the reader consumed, which NameLayout uses to tell old layouts from current
        // ones.
        d.bytes = stream->Position() - offset;
    } catch (const platform::EStreamError& e) {
        // Stream errors during reading become TInputError as at opening; the TInputError for a
        // short record is not an EStreamError and passes through.
        throw TInputError(name + " cannot be read (" + e.what() + ").");
    }
    // Run only after bytes is set, since most labels depend on it.
    NameLayout(d, kind);
    return d;
}

} // namespace qm7::tool
