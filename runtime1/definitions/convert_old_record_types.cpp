/*
 * Reads and writes fixed-layout settings and statistics records as raw bytes, turning records
 * stored in older layouts into the current in-memory ones. Each reader works in one of three ways:
 * it uses the caller's version number through SettingsVersionGroup, it peeks at a marker byte or
 * field and rewinds to the start position, or it reads a stored base part and clears the
 * in-memory-only slots. Converters build the current record from the old record field by field or
 * by block copies checked with static_asserts, and fields with no old counterpart stay zero or get
 * fixed values. Writers always emit the current layout, sometimes after setting the marker that
 * their reader tests. Readers return false when the stream gave fewer bytes than the record needs,
 * though rec still holds whatever was converted.
 */
#include "runtime1/definitions/convert_old_record_types.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/codepage.h"
#include "runtime1/core/my_types_mini.h"

namespace qm7 {

namespace {

// Gives the raw bytes of a record. The static_assert limits this to trivially copyable types, so
// byte-wise stream I/O and memcpy are valid for them.
template <class T> uint8_t* Bytes(T& rec) {
    static_assert(std::is_trivially_copyable_v<T>);
    return reinterpret_cast<uint8_t*>(&rec);
}

template <class T> const uint8_t* Bytes(const T& rec) {
    static_assert(std::is_trivially_copyable_v<T>);
    return reinterpret_cast<const uint8_t*>(&rec);
}

// The whole record from the stream: false when fewer bytes came (the record
// then holds them, the rest as it was).
template <class T> bool ReadRecord(platform::TStream& Stream, T& rec) {
    // Stream.Read's count is compared with the full size, so a short read returns false. The bytes
    // that did come stay in rec.
    return Stream.Read(Bytes(rec), int64_t(sizeof(T))) == int64_t(sizeof(T));
}

// True only when the stream accepted every byte of the record.
template <class T> bool WriteRecord(platform::TStream& Stream, const T& rec) {
    return Stream.Write(Bytes(rec), int64_t(sizeof(T))) == int64_t(sizeof(T));
}

// A length-prefixed 8-bit text through the system code page into a fixed
// UTF-16 field.
template <size_t N, size_t M>
void AnsiFieldToWide(std::array<char16_t, N>& to, const std::array<uint8_t, M>& from) {
    StringToFixedWide(to, platform::SystemAnsiToUnicode(ShortStringField(from)));
}

// ---- the version-5 text settings ----

bool ReadVersion5TextSettings(platform::TStream& Stream, textsett_rec32& rec) {
    // The language part is stored in the smaller version-5 layout, so it is read into its own
    // record and converted afterwards.
    fixed_lang_details_rec32old language{};
    if (!ReadRecord(Stream, language))
        return false;
    // kRest is the byte count of everything after a current-size language record. The
    // static_assert stops the build if either layout changes size.
    constexpr int64_t kRest = int64_t(sizeof(textsett_rec32) - sizeof(fixed_lang_details_rec32));
    static_assert(kRest == 1988);
    // The rest is read straight into place past the current-size language slot. The slot itself is
    // then filled by the conversion below. On a short read rec stays half filled and false is
    // returned.
    if (Stream.Read(Bytes(rec) + sizeof(fixed_lang_details_rec32), kRest) != kRest)
        return false;
    // Conversion comes last, so it overwrites the slot that the raw read skipped.
    rec.language_info = LangDetNewFromOld32(language);
    return true;
}

// The old record's bytes 2 (is_32_version) set and 73, 74, 84, 85 zero: a
// version-5 record after all.
bool LooksLikeVersion5(const textsett_rec_old& old) {
    const uint8_t* b = Bytes(old);
    return b[2] != 0 && b[73] == 0 && b[74] == 0 && b[84] == 0 && b[85] == 0;
}

// The standard auto marker is switched on exactly when its text is "auto". Any other text,
// including an empty one, gives 0.
void SetAutoMarker(textsett_rec32& rec) {
    text_segment_rec& marker = *StandardMarker(rec, kAutoMarker);
    marker.auto_process = FixedWideToString(marker.marker) == u"auto" ? 1 : 0;
}

bool ReadLanguageVersion5(platform::TStream& Stream, fixed_lang_details_rec32& rec) {
    fixed_lang_details_rec32old old{};
    // The conversion runs even after a short read, so rec gets the zeros or partial bytes that
    // came, and the caller still sees false.
    const bool complete = ReadRecord(Stream, old);
    rec = LangDetNewFromOld32(old);
    return complete;
}

bool ReadLanguageOld(platform::TStream& Stream, fixed_lang_details_rec32& rec) {
    fixed_lang_details_rec_old old{};
    const bool complete = ReadRecord(Stream, old);
    rec = LangDetNewFromOld(old);
    return complete;
}

} // namespace

// Maps a stored file version to a layout group. 6, 7 and 18 use the current records, 5 uses the
// version-5 layout, and every other value, including 0 or negatives, goes to the older path, where
// some readers still sniff the bytes.
TSettingsVersionGroup SettingsVersionGroup(int32_t version) {
    switch (version) {
    case 6:
    case 7:
    case 18:
        return TSettingsVersionGroup::current;
    case 5:
        return TSettingsVersionGroup::version5;
    default:
        return TSettingsVersionGroup::older;
    }
}

// ---- language records ----

fixed_character_format_rec32 New_WinFontFromOldWin_Font(const old_fixed_character_format_rec& old) {
    // The font name's bytes are widened one by one by value, not through a code page as nome is.
    // Unused name characters stay zero from the value-initialised record.
    fixed_character_format_rec32 font{};
    font.charset = old.charset_old;
    font.fontsize = old.fontsize_old;
    const std::string name = ShortStringField(old.fontname_old);
    for (size_t i = 0; i < name.size(); ++i)
        font.fontname[i] = char16_t(uint8_t(name[i]));
    return font;
}

// Fields with no old counterpart, such as cores and is_32_version, stay zero.
// RepairColourlessCores later gives the zeroed cores standard colours.
fixed_lang_details_rec32 LangDetNewFromOld(const fixed_lang_details_rec_old& old) {
    fixed_lang_details_rec32 rec{};
    rec.allow_middles_at_right = old.allow_middles_at_right;
    rec.allow_middles_at_left = old.allow_middles_at_left;
    rec.lcid = old.lcid;
    rec.old_win_font = old.old_win_font;
    rec.preference = old.preference;
    rec.custom_language = old.custom_language;
    rec.hyphen_breaks_word = old.hyphen_breaks_word;
    rec.win_codepage = old.win_codepage;
    rec.dos_codepage = old.dos_codepage;
    rec.new_win_font = New_WinFontFromOldWin_Font(old.old_win_font);
    // All 11 bytes, the length byte too, with spaces and zeros passed over.
    size_t kept = 0;
    // Bytes of 32 or less are dropped, and at most size-1 characters are kept, so the last element
    // stays zero. Example: bytes {3,'a','-',' ',0,…} give "a-": the 3 and the space are skipped.
    for (const uint8_t c : old.old_allowable_middle_letters)
        if (c > 32 && kept < rec.allowable_middle_letters.size() - 1)
            rec.allowable_middle_letters[kept++] = char16_t(c);
    AnsiFieldToWide(rec.nome, old.nome);
    return rec;
}

// The version-5 layout already has wide allowable_middle_letters and nome, so these copy across
// directly. Only the font goes through conversion, and cores are left zero.
fixed_lang_details_rec32 LangDetNewFromOld32(const fixed_lang_details_rec32old& old) {
    fixed_lang_details_rec32 rec{};
    rec.allow_middles_at_right = old.allow_middles_at_right;
    rec.allow_middles_at_left = old.allow_middles_at_left;
    rec.is_32_version = old.is_32_version;
    rec.lcid = old.lcid;
    rec.preference = old.preference;
    rec.custom_language = old.custom_language;
    rec.hyphen_breaks_word = old.hyphen_breaks_word;
    rec.win_codepage = old.win_codepage;
    rec.dos_codepage = old.dos_codepage;
    rec.allowable_middle_letters = old.allowable_middle_letters;
    rec.nome = old.nome;
    rec.new_win_font = New_WinFontFromOldWin_Font(old.old_win_font);
    return rec;
}

void RepairColourlessCores(fixed_lang_details_rec32& rec) {
    // Text and background of equal colour would make text invisible. That includes the all-zero
    // cores left by the converters. In that case the whole colour set is replaced, not just one
    // entry.
    if (rec.cores.colours[tct_text] == rec.cores.colours[tct_background])
        rec.cores = BogStandardColours();
}

bool Readfixed_lang_details_rec(platform::TStream& Stream, fixed_lang_details_rec32& rec,
                                int32_t version) {
    // Clearing first means a failed or short read still leaves zeros, not earlier contents.
    rec = {};
    bool complete = false;
    switch (SettingsVersionGroup(version)) {
    case TSettingsVersionGroup::current:
        complete = ReadRecord(Stream, rec);
        break;
    case TSettingsVersionGroup::version5:
        complete = ReadLanguageVersion5(Stream, rec);
        break;
    // Older files may still hold a version-5 language record, so the third byte is peeked and the
    // stream rewound by 3 before the full record is read in the layout it selects.
    case TSettingsVersionGroup::older: {
        uint8_t head[3] = {};
        const int64_t came = Stream.Read(head, 3);
        // With fewer than 3 bytes nothing is converted. rec stays zero, gets repaired colours
        // below, and false is returned.
        if (came < 3)
            break;
        Stream.Seek(-3, platform::soCurrent);
        complete = head[2] != 0 ? ReadLanguageVersion5(Stream, rec) : ReadLanguageOld(Stream, rec);
        break;
    }
    }
    // Runs on every path, including the current-layout one, so a stored record with matching text
    // and background colours is repaired too.
    RepairColourlessCores(rec);
    return complete;
}

bool Writefixed_lang_details_rec(platform::TStream& Stream, const fixed_lang_details_rec32& rec) {
    return WriteRecord(Stream, rec);
}

// ---- text settings ----

textsett_rec32 TextSettNewFromOld(const textsett_rec_old& old) {
    // Only the listed fields carry over. Every other current field stays zero, and tag_treatment
    // is renamed to tag_treatment_computing.
    textsett_rec32 rec{};
    rec.language_info = LangDetNewFromOld(old.language_info);
    rec.tag_treatment_computing = old.tag_treatment;
    rec.must_use_Unicode = old.must_use_Unicode;
    rec.using_SGML = old.using_SGML;
    rec.clear_default_markup = old.clear_default_markup;
    rec.numbers_included = old.numbers_included;
    rec.ignore_tags = old.ignore_tags;
    rec.standard_markers = old.standard_markers;
    return rec;
}

// On every path except a short older read, the language colours are repaired and the auto marker
// is set from its text before returning.
bool ReadInTextSettings(platform::TStream& Stream, textsett_rec32& rec, int32_t version) {
    rec = {};
    bool complete = false;
    switch (SettingsVersionGroup(version)) {
    case TSettingsVersionGroup::current:
        complete = ReadRecord(Stream, rec);
        break;
    case TSettingsVersionGroup::version5:
        complete = ReadVersion5TextSettings(Stream, rec);
        break;
    case TSettingsVersionGroup::older: {
        // The start is kept so the stream can be rewound if the old record turns out to be a
        // version-5 one.
        const int64_t start = Stream.Position();
        textsett_rec_old old{};
        // A short old-layout read returns at once, skipping the colour repair and the auto marker
        // step.
        if (!ReadRecord(Stream, old))
            return false;
        // Rewinding and re-reading is needed because version-5 records are longer than the old
        // layout and have a different language part.
        if (LooksLikeVersion5(old)) {
            Stream.SetPosition(start);
            complete = ReadVersion5TextSettings(Stream, rec);
        } else {
            rec = TextSettNewFromOld(old);
            // The old record came whole here, so the conversion counts as complete.
            complete = true;
        }
        break;
    }
    }
    RepairColourlessCores(rec.language_info);
    SetAutoMarker(rec);
    return complete;
}

bool WriteTextSettings(platform::TStream& Stream, const textsett_rec32& rec) {
    return WriteRecord(Stream, rec);
}

// ---- concordance settings ----

namespace {

// The old fields from colloc_horizons up to spare_int4 lie 408 bytes further
// on in the current record.
constexpr size_t kOldTailStart = offsetof(conc_settings_rec_old, colloc_horizons);
// The tail stops before spare_int4, so that field and any after it are not carried over.
constexpr size_t kOldTailEnd = offsetof(conc_settings_rec_old, spare_int4);
constexpr size_t kTailShift = 408;
// These checks tie each renamed tail field to its old position plus the shift, so the fixed
// overwrites in ConcSettNewFromOld hit bytes that the block copy placed.
static_assert(offsetof(TConcSettingsRec32, colloc_horizons) == kOldTailStart + kTailShift);
static_assert(offsetof(TConcSettingsRec32, spare_trim_textfile_output) ==
              offsetof(conc_settings_rec_old, with_tagcontext) + kTailShift);
static_assert(offsetof(TConcSettingsRec32, show_percents_not_raw_numbers) ==
              offsetof(conc_settings_rec_old, show_raw_numbers) + kTailShift);
static_assert(offsetof(TConcSettingsRec32, SW_padded) ==
              offsetof(conc_settings_rec_old, SW_has_defined_tags) + kTailShift);
static_assert(offsetof(TConcSettingsRec32, merge_sws_for_collocs) ==
              offsetof(conc_settings_rec_old, merge_sws_for_collocs) + kTailShift);
static_assert(offsetof(TConcSettingsRec32, spare_characters_for_textonly_display) ==
              kOldTailEnd + kTailShift);
// The search words and the four counts.
constexpr size_t kOldHeadEnd = offsetof(conc_settings_rec_old, language_details);
// The head up to language_details lines up byte for byte in both layouts, so it can be copied as
// one block.
static_assert(kOldHeadEnd == offsetof(TConcSettingsRec32, tag_string_only_on_number));

// An old-layout record whose saved_concrec_version_number is at least this value is in fact stored
// in the current layout.
constexpr uint8_t kCurrentConcRecordMark = 3;

} // namespace

TConcSettingsRec32 ConcSettNewFromOld(const conc_settings_rec_old& old) {
    TConcSettingsRec32 rec{};
    // Two block copies: the head in place, and the tail 408 bytes further on. The bytes between
    // them stay zero, so the old language_details is not converted here.
    std::memcpy(Bytes(rec), Bytes(old), kOldHeadEnd);
    std::memcpy(Bytes(rec) + kOldTailStart + kTailShift, Bytes(old) + kOldTailStart,
                kOldTailEnd - kOldTailStart);
    rec.spare_trim_textfile_output = 0;
    // The meaning is inverted: old show_raw_numbers 1 becomes 0 and 0 becomes 1.
    rec.show_percents_not_raw_numbers = old.show_raw_numbers != 0 ? 0 : 1;
    rec.SW_padded = 0;
    rec.padding = 0;
    rec.spare_characters_for_textonly_display = 80;
    return rec;
}

bool ReadInConcSettRec(platform::TStream& Stream, TConcSettingsRec32& rec, int32_t version) {
    rec = {};
    // The current and version-5 groups share the current layout for this record, so only the older
    // group needs sniffing.
    if (SettingsVersionGroup(version) != TSettingsVersionGroup::older)
        return ReadRecord(Stream, rec);
    const int64_t start = Stream.Position();
    conc_settings_rec_old old{};
    if (!ReadRecord(Stream, old))
        return false;
    // The mark decides the layout: 3 or more means rewind and re-read the same bytes as a current
    // record.
    if (old.saved_concrec_version_number >= kCurrentConcRecordMark) {
        Stream.SetPosition(start);
        return ReadRecord(Stream, rec);
    }
    rec = ConcSettNewFromOld(old);
    return true;
}

bool WriteConcSettRec(platform::TStream& Stream, const TConcSettingsRec32& rec) {
    return WriteRecord(Stream, rec);
}

// ---- key-words settings ----

QM_keywords_settings_type32
QM_keywords_settings_type32FromV5OLd(const QM_keywords_settings_type_old& old) {
    // The filenames and the language are the only fields that change form. links_max_min gets a
    // fixed set of values with only max_links taken from the old record.
    QM_keywords_settings_type32 rec{};
    rec.settings_language = LangDetNewFromOld(old.language);
    rec.min_LL_P_value = old.min_LL_P_value;
    rec.min_freq = old.min_freq;
    rec.max_wanted = old.max_wanted;
    rec.source_text_running_words = old.source_text_running_words;
    rec.exclude_negatives = old.exclude_negatives;
    rec.handle_amount = old.handle_amount;
    rec.plot_computed = old.plot_computed;
    rec.links_computed = old.links_computed;
    rec.multiple_source_texts = old.multiple_source_texts;
    rec.full_lemma_processing = old.full_lemma_processing;
    rec.version_number = old.version_number;
    rec.percent_little_wds_found_in_rc = old.percent_little_wds_found_in_rc;
    rec.source_text_filename = old.source_text_filename;
    rec.ref_corpus_wordlist_filename = old.ref_corpus_wordlist_filename;
    rec.links_max_min = {3, 1, old.max_kw_links, 3, 1, 5};
    return rec;
}

QM_keywords_settings_type32
QM_keywords_settings_type32FromV4(const QM4_keywords_settings_type& old) {
    // min_x2 goes into min_LL_P_value, and the filenames go through the system code page. Of
    // links_max_min only max_links is set, and percent_little_wds_found_in_rc stays zero.
    QM_keywords_settings_type32 rec{};
    rec.settings_language = LangDetNewFromOld(old.language);
    rec.min_LL_P_value = old.min_x2;
    rec.min_freq = old.min_freq;
    rec.max_wanted = old.max_wanted;
    rec.source_text_running_words = old.source_text_running_words;
    rec.exclude_negatives = old.exclude_negatives;
    rec.plot_computed = old.plot_computed;
    rec.links_computed = old.links_computed;
    rec.multiple_source_texts = old.multiple_source_texts;
    rec.full_lemma_processing = old.full_lemma_processing;
    rec.version_number = old.version_number;
    rec.links_max_min.max_links = old.max_kw_links;
    rec.handle_amount = KW_each_word_in_little;
    AnsiFieldToWide(rec.source_text_filename, old.source_text_filename);
    AnsiFieldToWide(rec.ref_corpus_wordlist_filename, old.ref_corpus_wordlist_filename);
    return rec;
}

bool WriteKeywordsSettings(platform::TStream& Stream, const QM_keywords_settings_type32& rec) {
    return WriteRecord(Stream, rec);
}

// ---- relationship settings ----

namespace {

// The first byte from which a stored relationship record is the current one.
constexpr uint8_t kCurrentRelationshipMark = 6;
// Fills every mutual-information minimum that the old record has no value for.
constexpr float kNoMinimum = -999999.0f;

} // namespace

TMutual_info_settings32 TMutual_info_settings32FromOld(const TMutual_info_settings_old& old) {
    TMutual_info_settings32 rec{};
    rec.stop_at = old.stop_at;
    rec.omit_left_right_matches = old.omit_left_right_matches;
    rec.omit_numbers = old.omit_numbers;
    rec.show_pairs_twice = old.show_pairs_twice;
    rec.recompute_total_tokens = old.recompute_total_tokens;
    rec.two_way = old.two_way;
    rec.MI_span = old.span;
    rec.MI_max_percent = old.max_percent;
    // All minima start at kNoMinimum, and only the MI_MI entry comes from the old min_mutual_info.
    rec.minima.fill(kNoMinimum);
    rec.minima[MI_MI] = old.min_mutual_info;
    // The old layout has no per-text minimum, so at least one text is required.
    rec.MI_min_texts = 1;
    return rec;
}

bool TMutual_info_settings32FromStream(platform::TStream& Stream, TMutual_info_settings32& rec) {
    rec = {};
    const int64_t start = Stream.Position();
    TMutual_info_settings_old old{};
    const int64_t came = Stream.Read(Bytes(old), int64_t(sizeof old));
    // spare_stop is the marker byte: 6 or more means a current record is stored. At least one byte
    // must have come for the test to count. Otherwise the zeroed old record is converted and false
    // is returned.
    if (came > 0 && uint8_t(old.spare_stop) >= kCurrentRelationshipMark) {
        Stream.SetPosition(start);
        return ReadRecord(Stream, rec);
    }
    rec = TMutual_info_settings32FromOld(old);
    // Converted data is returned even after a short read; the result only reports whether the
    // whole old record came.
    return came == int64_t(sizeof old);
}

// This reverses TMutual_info_settings32FromOld. Every minimum except MI_MI is lost, and
// spare_MI_min_freq is written back as the old min_freq.
TMutual_info_settings_old TMutual_info_settingsOldFrom32(const TMutual_info_settings32& rec) {
    TMutual_info_settings_old old{};
    old.stop_at = rec.stop_at;
    old.omit_left_right_matches = rec.omit_left_right_matches;
    old.omit_numbers = rec.omit_numbers;
    old.show_pairs_twice = rec.show_pairs_twice;
    old.recompute_total_tokens = rec.recompute_total_tokens;
    old.two_way = rec.two_way;
    old.span = rec.MI_span;
    old.min_freq = rec.spare_MI_min_freq;
    old.max_percent = rec.MI_max_percent;
    old.min_mutual_info = rec.minima[MI_MI];
    return old;
}

bool TMutual_info_settings32ToStream(platform::TStream& Stream,
                                     const TMutual_info_settings32& rec) {
    // spare_stop is raised to at least 6 so that TMutual_info_settings32FromStream takes the
    // current-layout path. A value of 2, for example, is stored as 6, while 6 or more is kept.
    TMutual_info_settings32 stored = rec;
    if (uint8_t(stored.spare_stop) < kCurrentRelationshipMark)
        stored.spare_stop = Tcollocates_stop_at_type(kCurrentRelationshipMark);
    return WriteRecord(Stream, stored);
}

// ---- statistics, chosen-file, heading and word-pair records ----

namespace {

// The stored part of a record with in-memory-only fields: whatever came
// (zeros beyond), slots cleared. True when all came.
template <class Stored> bool ReadStored(platform::TStream& Stream, Stored& stored) {
    // Zeroing first makes any bytes that did not come read as zero.
    stored = Stored{};
    const int64_t got = Stream.Read(Bytes(stored), int64_t(sizeof(Stored)));
    return got == int64_t(sizeof(Stored));
}

} // namespace

TOne_text_stats_rec OneTextStatsRecFromOld(const one_text_stats_rec_old& old) {
    // Only the stored base carries over. The other members are left to the type's default
    // construction.
    TOne_text_stats_rec rec;
    rec.base = old.base;
    return rec;
}

bool OneTextStatsRecFromStream(platform::TStream& Stream, TOne_text_stats_rec& rec) {
    rec = TOne_text_stats_rec{};
    // The reference binds to the stored base of rec, so only that part is read from the stream.
    TOne_text_stats_stored_rec& stored = rec;
    const bool complete = ReadStored(Stream, stored);
    // The filename slot is cleared after reading and before writing, so its in-memory value is
    // never kept from one run to the next.
    stored.filename_slot = {};
    return complete;
}

bool OneTextStatsRecToStream(platform::TStream& Stream, const TOne_text_stats_rec& rec) {
    TOne_text_stats_stored_rec stored = rec;
    stored.filename_slot = {};
    return WriteRecord(Stream, stored);
}

bool ExtraStatsRecFromStream(platform::TStream& Stream, TFileInfoExtraStatsRec& rec) {
    rec = TFileInfoExtraStatsRec{};
    const int64_t start = Stream.Position();
    TFileInfoExtraStatsRecOld old{};
    const bool complete_old = ReadRecord(Stream, old);
    // The old record's spare field decides the layout: 2 or more means the current record is
    // stored, and the stream is rewound to read it whole.
    if (old.spare >= 2) {
        Stream.SetPosition(start);
        return ReadRecord(Stream, rec);
    }
    // Only these three fields exist in the old layout. The rest stays zero from the reset above.
    rec.total_bytes = old.total_bytes;
    rec.zips_added = old.zips_added;
    rec.version = old.version;
    return complete_old;
}

bool ExtraStatsRecToStream(platform::TStream& Stream, const TFileInfoExtraStatsRec& rec) {
    TFileInfoExtraStatsRec stored = rec;
    // Raises version to at least 2 before writing; versions of 2 or more are written unchanged.
    stored.version = std::max<int32_t>(stored.version, 2);
    return WriteRecord(Stream, stored);
}

bool TChosenFileRecFromStream(platform::TStream& Stream, TChosenFile_BaseRec& rec) {
    rec = TChosenFile_BaseRec{};
    TChosenFile_BaseStoredRec& stored = rec;
    const int64_t start = Stream.Position();
    TChosenFile_BaseRecOld old{};
    bool complete = ReadRecord(Stream, old);
    // A negative FolderData marks the current layout, written by TChosenFileRecToStream. A zero or
    // positive value means the old layout.
    if (old.FolderData < 0) {
        Stream.SetPosition(start);
        complete = ReadStored(Stream, stored);
        stored.jump_to_slot = {};
        // Undoes the writer's encoding: -1 gives 0 and -6 gives 5. The 64-bit step keeps INT32_MIN
        // from overflowing, since it gives 2147483647.
        stored.FolderData = int32_t(-int64_t(stored.FolderData) - 1);
    } else {
        stored.FolderData = old.FolderData;
        stored.Zip_Num = old.Zip_Num;
        stored.Date = old.Date;
        stored.Size = old.Size;
        stored.Words = old.Words;
        stored.encrypted = old.encrypted;
        stored.Wanted = old.Wanted;
        stored.KindOfFile = old.KindOfFile;
    }
    // A zero textual date, always the case on the old path because the reset leaves it zero, is
    // computed from Date.
    if (stored.TextualDateAndTime == 0.0)
        stored.TextualDateAndTime = DateTimeToJulianAddingConst(stored.Date);
    return complete;
}

bool TChosenFileRecToStream(platform::TStream& Stream, const TChosenFile_BaseRec& rec) {
    // Only non-negative FolderData can be encoded, so a negative one is rejected and nothing is
    // written.
    if (rec.FolderData < 0)
        return false;
    TChosenFile_BaseStoredRec stored = rec;
    // Stores -(FolderData+1), so 0 becomes -1 and 5 becomes -6. Every value written is negative,
    // which the reader takes as the current layout.
    stored.FolderData = int32_t(-(int64_t(rec.FolderData) + 1));
    stored.jump_to_slot = {};
    return WriteRecord(Stream, stored);
}

void ReadOldGridHeadings(platform::TStream& Stream, int32_t long_form, bool& success,
                         grid_head_type32& heading) {
    heading = grid_head_type32{};
    // The long and short old forms differ only in how many bytes are read into the same old
    // record.
    const int64_t wanted = long_form != 0 ? kGridHeadOldLongBytes : kGridHeadOldShortBytes;
    grid_head_type_old old{};
    // Negative read results count as zero bytes. success is set only when exactly the wanted count
    // came.
    const int64_t got = std::max<int64_t>(0, Stream.Read(Bytes(old), wanted));
    success = got == wanted;
    // With no bytes read, the heading stays fully zero, and span is not set either.
    if (got == 0)
        return;
    // The short form has no column data, so column_data is cleared before copying.
    if (wanted == kGridHeadOldShortBytes)
        old.column_data = {};
    heading.alignment = old.alignment;
    heading.typefaces = old.typefaces;
    heading.editable = old.editable;
    heading.minimum = old.minimum;
    heading.decimals = old.decimals;
    heading.allow_case_change = old.allow_case_change;
    heading.extra_computed = old.extra_computed;
    heading.numerical = old.numerical;
    heading.heading_visible = old.visible;
    heading.original_column = old.original_column;
    heading.pixel_width96 = old.pixel_width96;
    heading.output_case = old.output_case;
    heading.previous_decimals = old.previous_decimals;
    heading.wordwrap = old.wordwrap;
    heading.has_custom_heading = old.has_custom_heading;
    heading.percent_data = old.percent_data;
    heading.version = old.version;
    heading.HelpContext = old.HelpContext;
    heading.localization_number = old.localization_number;
    // Copies the old column data into the front of the new array, which must be at least as long.
    std::copy(old.column_data.begin(), old.column_data.end(), heading.column_data.begin());
    // Every converted heading gets span_R51, whatever the old record held.
    heading.span = span_R51;
}

TMutualInfo_recFeb2016 TMutual_info_Rec32FromOld(const TMutualInfo_recOld& old) {
    TMutualInfo_recFeb2016 rec;
    rec.n_files = old.n_files;
    rec.f1 = old.f1;
    rec.f2 = old.f2;
    rec.joint = old.joint;
    rec.commonest_gap_size = old.commonest_gap_size;
    // The old scores go to the front of the new scores array, which must be at least as long.
    std::copy(old.scores.begin(), old.scores.end(), rec.scores.begin());
    rec.w1 = old.w1;
    rec.w2 = old.w2;
    rec.p1 = old.p1;
    rec.p2 = old.p2;
    return rec;
}

bool TMutual_info_Rec32FromStream(platform::TStream& Stream, TMutualInfo_recFeb2016& rec) {
    rec = TMutualInfo_recFeb2016{};
    // Only the stored base part is read. The p1 and p2 slots are cleared after reading and before
    // writing, so in-memory values there are never stored or loaded.
    TMutualInfo_stored_recFeb2016& stored = rec;
    const bool complete = ReadStored(Stream, stored);
    stored.p1_slot = {};
    stored.p2_slot = {};
    return complete;
}

bool TMutual_info_Rec32ToStream(platform::TStream& Stream, const TMutualInfo_recFeb2016& rec) {
    TMutualInfo_stored_recFeb2016 stored = rec;
    stored.p1_slot = {};
    stored.p2_slot = {};
    return WriteRecord(Stream, stored);
}

} // namespace qm7
