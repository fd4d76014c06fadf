// Reading the stored settings, statistics, chosen-file, heading and
// word-pair records of saved lists whatever version wrote them, converting
// older layouts (wdef_old.h) into the current records (Wdef.h), and writing
// the current records.
//
// File versions, as the calling tool found them in its own header:
//   6, 7, 18   the current layout, read as it stands;
//   5          the first 32-bit layout: the language record is the 1040-byte
//              fixed_lang_details_rec32old, the rest is current;
//   any other  a pre-32-bit layout, or one recognised from the data.
//
// Readers take the stream at the record's start and leave it just after the
// record they took, in whichever layout. They fill their output with zeros
// first, read with plain reads that report how many bytes came, and answer
// false when a read came short: the output then holds what was read plus
// zeros and the caller decides whether to reject the file. A short read is
// never an error here; a stream that fails (an I/O error) throws as the
// stream does. Converters fill their output with zeros first, so a field
// they do not set is zero.
//
// Writers write the record as it stands in memory, padding and spares
// included, so a record read back is byte for byte what was written; the
// one exception is the relationship record, whose first byte is written as
// 6 when it is below 6 (a smaller value would read back as the old form).
// They answer whether every byte was taken.
//
// Texts from 8-bit fields are read for the smaller of their length byte and
// their field and stored within the field they go to, never splitting a
// surrogate pair. Plain functions over their arguments: any thread, as long
// as each stream and record belongs to one thread at a time.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/stream.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/definitions/wdef_old.h"

namespace qm7 {

// How the readers treat a file version.
enum class TSettingsVersionGroup { current, version5, older };
QM7_EXPORT TSettingsVersionGroup SettingsVersionGroup(int32_t version);

// ---- language records ----

// charset and fontsize copied, each 8-bit character of the name widened to
// the UTF-16 unit of the same value.
QM7_EXPORT fixed_character_format_rec32
New_WinFontFromOldWin_Font(const old_fixed_character_format_rec& old);
// The 632-byte form. Middle letters: every byte of the 11-byte field above
// 32 (the length byte included), widened, at most 10. The name goes
// through the system code page.
QM7_EXPORT fixed_lang_details_rec32 LangDetNewFromOld(const fixed_lang_details_rec_old& old);
// The 1040-byte form of version 5. Its 8-bit alphabets and old font are not
// carried over; the new font is made from the old one.
QM7_EXPORT fixed_lang_details_rec32 LangDetNewFromOld32(const fixed_lang_details_rec32old& old);
// A record whose text and background colours are equal (one that never had
// colours) gets the standard colour set.
QM7_EXPORT void RepairColourlessCores(fixed_lang_details_rec32& rec);

// Version 5: 1040 bytes converted; 6, 7, 18: 1040 bytes as they stand;
// another: the third byte decides (set: as version 5; clear: 632 bytes
// converted). Colourless cores repaired. True when the whole record came.
QM7_EXPORT bool Readfixed_lang_details_rec(platform::TStream& Stream, fixed_lang_details_rec32& rec,
                                           int32_t version);
QM7_EXPORT bool Writefixed_lang_details_rec(platform::TStream& Stream,
                                            const fixed_lang_details_rec32& rec);

// ---- text settings ----

// The pre-32-bit record: the language converted; the tag treatment (as
// tag_treatment_computing), Unicode, SGML, markup and number switches, tags
// and markers copied; everything else zero.
QM7_EXPORT textsett_rec32 TextSettNewFromOld(const textsett_rec_old& old);
// Version 5: 1040 + 1988 bytes; 6, 7, 18: 3028 bytes; another: 2500 bytes
// of the old record, unless its byte 2 is set and bytes 73, 74, 84 and 85
// are zero, when the record is read again as version 5. Then colourless
// cores are repaired and marker 15's auto_process set to whether its text is
// exactly "auto". True when every read was complete.
QM7_EXPORT bool ReadInTextSettings(platform::TStream& Stream, textsett_rec32& rec, int32_t version);
QM7_EXPORT bool WriteTextSettings(platform::TStream& Stream, const textsett_rec32& rec);

// ---- concordance settings ----

// The pre-32-bit record: the search words and counts where they were; the
// fields from colloc_horizons on 408 bytes further, except that
// with_tagcontext, SW_has_defined_tags and spare_int4 are dropped and
// show_percents_not_raw_numbers is the inverse of show_raw_numbers; the
// language not carried over; spare_characters_for_textonly_display 80.
QM7_EXPORT TConcSettingsRec32 ConcSettNewFromOld(const conc_settings_rec_old& old);
// Versions 5, 6, 7, 18: 2580 bytes; another: 1368 bytes converted, unless
// their saved_concrec_version_number is 3 or more, when 2580 bytes are read
// from the record's start.
QM7_EXPORT bool ReadInConcSettRec(platform::TStream& Stream, TConcSettingsRec32& rec,
                                  int32_t version);
QM7_EXPORT bool WriteConcSettRec(platform::TStream& Stream, const TConcSettingsRec32& rec);

// ---- key-words settings ----

// Version 5's record: the language converted, the settings copied, the
// link limits (3, 1, max_kw_links, 3, 1, 5).
QM7_EXPORT QM_keywords_settings_type32
QM_keywords_settings_type32FromV5OLd(const QM_keywords_settings_type_old& old);
// The oldest record: min_x2 becomes min_LL_P_value, max_kw_links the only
// link limit, the 8-bit file names go through the system code page.
QM7_EXPORT QM_keywords_settings_type32
QM_keywords_settings_type32FromV4(const QM4_keywords_settings_type& old);
QM7_EXPORT bool WriteKeywordsSettings(platform::TStream& Stream,
                                      const QM_keywords_settings_type32& rec);

// ---- relationship settings ----

// Reads 32 bytes; a first byte of 6 or more means a current record, and 180
// bytes are read from its start instead. An old record is converted: bytes 1
// to 6 copied, the span and maximum percent copied, every minimum -999999
// but mutual information's, MI_min_texts 1.
QM7_EXPORT bool TMutual_info_settings32FromStream(platform::TStream& Stream,
                                                  TMutual_info_settings32& rec);
// The old record's fields from the current one; min_freq from
// spare_MI_min_freq.
QM7_EXPORT TMutual_info_settings_old
TMutual_info_settingsOldFrom32(const TMutual_info_settings32& rec);
QM7_EXPORT TMutual_info_settings32
TMutual_info_settings32FromOld(const TMutual_info_settings_old& old);
// A first byte below 6 is written as 6.
QM7_EXPORT bool TMutual_info_settings32ToStream(platform::TStream& Stream,
                                                const TMutual_info_settings32& rec);

// ---- statistics, chosen-file, heading and word-pair records ----
// In-memory-only fields (file names, jump_to, hint, heading, p1, p2) are
// never taken from a stream: readers leave them empty or null and writers
// write their slots as zeros.

// The 328-byte base copied; spare and filename left empty.
QM7_EXPORT TOne_text_stats_rec OneTextStatsRecFromOld(const one_text_stats_rec_old& old);
// The current 364-byte record; true when all came.
QM7_EXPORT bool OneTextStatsRecFromStream(platform::TStream& Stream, TOne_text_stats_rec& rec);
QM7_EXPORT bool OneTextStatsRecToStream(platform::TStream& Stream, const TOne_text_stats_rec& rec);

// Reads 16 bytes; when the number at their offset 12 is 2 or more, the 40
// bytes of the current record are read from its start instead (true when
// all 40 came). Otherwise the earlier form is converted: total_bytes
// sign-extended, zips_added and version copied (true when all 16 came).
QM7_EXPORT bool ExtraStatsRecFromStream(platform::TStream& Stream, TFileInfoExtraStatsRec& rec);
// Writes the 40 bytes with version 2 when it is below 2 (a smaller one would
// read back as the earlier form).
QM7_EXPORT bool ExtraStatsRecToStream(platform::TStream& Stream, const TFileInfoExtraStatsRec& rec);

// Reads 49 bytes; when the number at offset 0 is negative, the 64 bytes of
// the current form are read from its start instead (true when all 64 came)
// and FolderData is |stored| - 1, computed in 64 bits (so -2^31 gives
// 2^31 - 1). Otherwise the 49-byte form is converted, Zip_Num and Size
// widened with their sign (true when all 49 came). Either way, a
// TextualDateAndTime of exactly 0.0 is then computed from Date
// (DateTimeToJulianAddingConst: 0 for a Date that is not finite or whose
// year cannot be stored).
QM7_EXPORT bool TChosenFileRecFromStream(platform::TStream& Stream, TChosenFile_BaseRec& rec);
// Writes the 64 bytes with FolderData stored as -(FolderData + 1), computed
// in 64 bits. Refuses (false, nothing written) a negative FolderData, which
// would read back as the 49-byte form.
QM7_EXPORT bool TChosenFileRecToStream(platform::TStream& Stream, const TChosenFile_BaseRec& rec);

// Reads an earlier heading: 60 bytes when long_form is non-zero, else 40.
// success is true only when all of them came. When none came the heading
// is left zeroed; otherwise the bytes that came (zeros beyond them) are
// converted: the colours, SpareB4 and may_have_old_data_unsafe are not
// carried over, visible becomes heading_visible, the five descriptive
// values of the long form become gc_total to gc_sd (the rest 0), span is
// span_R51, and the texts are empty.
QM7_EXPORT void ReadOldGridHeadings(platform::TStream& Stream, int32_t long_form, bool& success,
                                    grid_head_type32& heading);

// Counts, words and the in-memory p1 and p2 copied; the six old scores
// become rows 0 to 5 and MI_Log_Ratio is 0; spareMI, spareZ and spareLL are
// dropped.
QM7_EXPORT TMutualInfo_recFeb2016 TMutual_info_Rec32FromOld(const TMutualInfo_recOld& old);
// The current 100-byte record; true when all came.
QM7_EXPORT bool TMutual_info_Rec32FromStream(platform::TStream& Stream,
                                             TMutualInfo_recFeb2016& rec);
QM7_EXPORT bool TMutual_info_Rec32ToStream(platform::TStream& Stream,
                                           const TMutualInfo_recFeb2016& rec);

} // namespace qm7
