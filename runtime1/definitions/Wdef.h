// The suite's shared definitions: the kinds of saved list and their tables
// (display names, default extensions, owning tools, signature texts), the
// signature block that heads every saved list file with the routines that
// write it and recognise a file by it, the section-start list and its file,
// the extra-font list that colours the spans of a line, colour categories
// and the texts that describe them, a string list that saves itself to a
// stream, the locale-id basics and the scan state the tools hand the search
// engine. Also the names of the keyness and association measures, a key
// word's entry, the test of a word pair's scores against the user's
// thresholds, spans and text statistics, and small unsigned and boundary
// helpers; the state the suite's messages share (time-out, help handler and
// topic, the folder of never-show markers) and the stored cluster settings
// of a word-list index. The language definition record with its holders and
// lists, and the current settings records (text, concordance, key-words and
// relationship settings) that saved lists carry after their signature
// block, with the fixed text fields they use.
//
// Stored forms (little-endian, packed, padding kept):
//   signature block  TCheckSignature, 57 bytes: the writing tool's signature
//                    number, three caller fields, the kind's signature text
//                    as a length byte and 40 bytes.
//   pre-32-bit head  41 bytes: a length L, the text from byte 1 (byte 2 when
//                    byte 1 is zero) up to a zero byte, cut to L.
//   batch zip        a zip archive whose comment is "Qmark Batch file "
//                    followed by the default extension of the lists it holds.
//   section file     the signature block for lt_sections_list, a 32-bit
//                    count, then per section a 32-bit start and a counted
//                    string.
//   extra fonts      a 32-bit count (stored negated by earlier versions), a
//                    32-bit format version (only when the work's base version
//                    is 20 or above), then 72 bytes per entry (28 when the
//                    version is 0).
//   string list      the negated 32-bit count, then counted strings; a
//                    count of 0 or above is the older form: short strings in
//                    the system code page.
//   span             Tdouble_smallint_type, 4 bytes: to_left, to_right.
//   text statistics  text_stats_rec, 12 bytes: n, mean, std_dev.
//   language and settings records: see their sections below.
//
// Every count read from a stream is checked against the bytes the stream
// still holds before anything is read or allocated; a count that cannot fit
// raises platform::EReadError and leaves the list as it was (the string list
// answers false instead). Writers refuse what the readers would reject.
//
// Ownership: the lists own their holders (and the language-name list its
// attached objects) and free them in Clear, Delete and their destructors.
// Records returned by value are copies. The file tests open and close their
// file within one call.
//
// Threads: everything here belongs to the calling tool's main thread; the
// tables are constant except list_type_as_string, which is filled when the
// library loads; Global_in_heading and Global_LowestJumpTo are per thread,
// the message globals belong to the main thread.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/enumset.h"
#include "platform/export.h"
#include "platform/object.h"
#include "platform/settings.h"
#include "platform/stream.h"
#include "platform/stringlist.h"
#include "platform/workarea.h"
#include "runtime1/core/SortableLists.h"
#include "runtime1/core/my_types.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime1/core/wdef_mini.h"
#include "runtime1/definitions/JulianDateRoutines.h"
#include "runtime1/definitions/general_plotU.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/scanning/WinGenOk.h"
#include "runtime1/scanning/bare_assemb3.h"
#include "runtime1/scanning/myUnicodeNew.h"
#include "runtime1/search/user_input_wildcard_parsing.h"

namespace qm7 {

// ---- locale identifiers ----

enum TBiDiMode : uint8_t {
    bdLeftToRight,
    bdRightToLeft,
    bdRightToLeftNoAlign,
    bdRightToLeftReadingOnly
};

// lcid and 0x3FF.
QM7_EXPORT uint32_t PrimaryLanguage(uint32_t lcid);
QM7_EXPORT bool SamePrimaryLanguage(uint32_t a, uint32_t b);
// Right to left for Arabic, Hebrew, Farsi, Pashto, Urdu, Syriac, Divehi,
// Yiddish and Uyghur; left to right otherwise.
QM7_EXPORT TBiDiMode BiDiModeFromLCID(uint32_t lcid);

// ---- scan state set by the tools ----

// The heading state the scanner carries between calls; a tool sets it.
// A byte offset from the buffer start at which scans begin (0: the start);
// TSearchAndDoEngine::JumpTo writes it. Both are per thread, so that
// searches on different threads never see each other's.
extern QM7_EXPORT thread_local bool Global_in_heading;
extern QM7_EXPORT thread_local int64_t Global_LowestJumpTo;

// ---- the state of the suite's messages ----

// Whether the last message closed by itself (set by every message routine).
extern QM7_EXPORT bool Global_TimedOut;
// The tool's help handler: the click handler of every button of every
// message but Help. Empty until the tool sets it.
extern QM7_EXPORT platform::TNotifyEvent Global_HelpProc;
// The help topic of the message about to be shown, for the help handler.
extern QM7_EXPORT int32_t Global_MessageHelpCtx;
// The user's writable folder, where the markers of messages not to be shown
// again are kept; empty: no markers.
extern QM7_EXPORT std::u16string Global_user_ReadWrite_folder;

// ---- cluster settings of a word-list index ----

#pragma pack(push, 1)
struct TWordClusterSettingsRec {
    int32_t cluster_size_min = 0;
    int32_t spare_min_show_freq = 0;
    float max_working_percent = 0;
    Tcollocates_stop_at_type stop_at = coll_stop_none;
    std::array<uint8_t, 3> padding{};
    int32_t cluster_size_max = 0;
    int32_t max_seconds_per_word = 0;
    bool omit_phrase_frames = false;
    bool include_dispersion = false;
    bool save_only_phrase_frames = false;
    bool save_no_phrase_frames = false;
    bool use_stoplist_words = false;
    std::array<uint8_t, 3> spareb{};
    std::array<uint8_t, 8> spare{};
};
#pragma pack(pop)
static_assert(sizeof(TWordClusterSettingsRec) == 40);
static_assert(offsetof(TWordClusterSettingsRec, max_working_percent) == 8);
static_assert(offsetof(TWordClusterSettingsRec, stop_at) == 12);
static_assert(offsetof(TWordClusterSettingsRec, cluster_size_max) == 16);
static_assert(offsetof(TWordClusterSettingsRec, max_seconds_per_word) == 20);
static_assert(offsetof(TWordClusterSettingsRec, omit_phrase_frames) == 24);
static_assert(offsetof(TWordClusterSettingsRec, use_stoplist_words) == 28);
static_assert(offsetof(TWordClusterSettingsRec, spareb) == 29);
static_assert(offsetof(TWordClusterSettingsRec, spare) == 32);

// ---- kinds of saved list ----

enum list_type : uint8_t {
    lt_word_list,
    lt_keyword_list,
    lt_KW_database_list,
    lt_detailed_consistency_relations_list,
    lt_detailed_consistency_list,
    lt_collocate_list,
    lt_KWs_as_word_list,
    lt_KWDB_as_word_list,
    lt_associates_as_word_list,
    lt_clumps_as_word_list,
    lt_concordance_list,
    lt_KW_plot_list,
    lt_concordance_plot_list,
    lt_concordance_cluster_list,
    lt_concordance_pattern_list,
    lt_associate_list,
    lt_clump_list,
    lt_filename_list,
    lt_link_list,
    lt_statistics_list,
    lt_timeline_list,
    lt_aligner_list,
    lt_aligner_plaintext_list,
    lt_wordlist_index_list,
    lt_kw_cluster_list,
    lt_none_in_use,
    lt_notes,
    lt_source_text,
    lt_relationship_list,
    lt_viewer_list,
    lt_concgram_list,
    lt_markup_list,
    lt_sections_list,
    lt_chargram_list,
    spare10, // also the answer "unknown" of ListTypeFromFileExt
    lt_boll,
    lt_boll2,
    lt_boll3,
    ly_boll4,
    lt_boll5,
    lt_bol6,
    lt_bol7,
    lt_sorting,
};
inline constexpr int kListTypeCount = 43;

enum file_data_type : uint8_t { qmark_only_data, graphic_data, text_data };

enum TSave_as_format : uint8_t {
    as_txt,
    as_xml,
    as_Excel_spreadsheet,
    as_RTF,
    as_default_for_list
};

enum grid_alternatives : uint8_t {
    grid_concordance,
    grid_clusters,
    grid_conc_plot,
    grid_patterns,
    grid_collocates,
    grid_detailed_consist,
    grid_alph_order,
    grid_freq_order,
    grid_statistics,
    grid_filenames,
    grid_timeline,
    grid_keywords,
    grid_KWDbase,
    grid_kwdb_associates,
    grid_kw_Clusters,
    grid_kw_Clumps,
    grid_kw_plot,
    grid_kw_plot_links,
    grid_viewer_text,
    grid_viewer_aligned,
    grid_concgram,
    grid_relations,
    grid_detailed_consist_relations,
    grid_breakdowns,
    grid_chargrams,
    spare_6,
    spare_7,
    spare_8,
    spare_9,
    grid_none
};

enum TBatchMode : uint8_t {
    simple_list,
    one_batchfile_holding_individual_data,
    folder_batchfiles_holding_individual_data,
    folder_batchfiles_holding_folderfuls_of_data
};

enum TListModifications : uint8_t {
    mod_sorting,
    mod_deleting,
    mod_lemmatising,
    mod_computation,
    mod_edited,
    mod_display,
    mod_language,
    mod_column_numbers_changed,
    mod_other
};

enum file_load_type : uint8_t { file_load_unchanged, file_load_it, file_unload_it };
enum TWriteOrRead : uint8_t { writing, reading };
enum TShellOrTool : uint8_t { t_controller, t_Tool };

// A set of list types as stored: 43 bits in 6 bytes, row n in bit n % 8 of
// byte n / 8.
class TListTypeSet {
public:
    constexpr TListTypeSet() = default;
    constexpr TListTypeSet(std::initializer_list<list_type> members) {
        for (list_type m : members)
            Include(m);
    }
    constexpr bool Contains(list_type t) const {
        return t < kListTypeCount && (bytes_[t / 8] >> (t % 8) & 1) != 0;
    }
    constexpr void Include(list_type t) {
        if (t < kListTypeCount)
            bytes_[t / 8] = uint8_t(bytes_[t / 8] | 1 << (t % 8));
    }
    constexpr void Exclude(list_type t) {
        if (t < kListTypeCount)
            bytes_[t / 8] = uint8_t(bytes_[t / 8] & ~(1 << (t % 8)));
    }
    constexpr const std::array<uint8_t, 6>& Bytes() const { return bytes_; }
    constexpr bool operator==(const TListTypeSet&) const = default;

private:
    std::array<uint8_t, 6> bytes_{};
};
static_assert(sizeof(TListTypeSet) == 6);

inline constexpr TListTypeSet LemmatisableListTypes{
    lt_word_list,    lt_keyword_list,          lt_detailed_consistency_list, lt_collocate_list,
    lt_KW_plot_list, lt_concordance_plot_list, lt_concordance_cluster_list,  lt_associate_list,
    lt_clump_list,   lt_wordlist_index_list,   lt_kw_cluster_list,           lt_chargram_list};
inline constexpr TListTypeSet SaveableListTypes{
    lt_word_list,           lt_keyword_list,      lt_KW_database_list, lt_detailed_consistency_list,
    lt_concordance_list,    lt_statistics_list,   lt_aligner_list,     lt_aligner_plaintext_list,
    lt_wordlist_index_list, lt_relationship_list, lt_viewer_list,      lt_concgram_list,
    lt_chargram_list};

// Extension groups, searched by substring.
inline constexpr std::u16string_view wordlist_index_file_extensions = u".types.tokens.stats.markup";
inline constexpr std::u16string_view concgram_file_extensions =
    u".base_pairs.base_index.base_index_cg";

// The display name of each kind, filled from the message table when the
// library loads; empty for the kinds that have none.
extern QM7_EXPORT std::array<std::u16string, kListTypeCount> list_type_as_string;
// The signature text each kind writes into its files (8-bit, zero-terminated).
extern QM7_EXPORT const std::array<const char*, kListTypeCount> list_signature32;
// The signature text of each kind in pre-32-bit files; empty from row 24 on.
extern QM7_EXPORT const std::array<const char*, kListTypeCount> list_old_signature;

// ---- the signature block ----

#pragma pack(push, 1)
// A short 8-bit text of at most 40 characters: a length byte, then 40 bytes.
struct current_QTL_data_list_type {
    uint8_t length = 0;
    std::array<char, 40> chars{};

    // The first length bytes (a length above 40 reads as 40).
    QM7_EXPORT std::string Text() const;
    // The text cut to 40 bytes, the rest of the bytes zero.
    QM7_EXPORT void Assign(std::string_view text);
};

struct TCheckSignature {
    int32_t signature = 0;   // the writing tool's CurrentSignature
    int32_t screen_res = 0;  // filled by the caller
    int32_t save_height = 0; // filled by the caller
    int32_t save_width = 0;  // filled by the caller
    current_QTL_data_list_type type_of_data;
};
#pragma pack(pop)
static_assert(sizeof(current_QTL_data_list_type) == 41);
static_assert(sizeof(TCheckSignature) == 57);
static_assert(offsetof(TCheckSignature, screen_res) == 4);
static_assert(offsetof(TCheckSignature, save_height) == 8);
static_assert(offsetof(TCheckSignature, save_width) == 12);
static_assert(offsetof(TCheckSignature, type_of_data) == 16);
inline constexpr int64_t kCheckSignatureBytes = 57;
// The head of a pre-32-bit file.
inline constexpr int64_t kOldSignatureBytes = 41;

// The 57 bytes of a block at the stream's position: true when all were
// moved (a short read leaves sig as far as it was filled).
QM7_EXPORT bool ReadCheckSignature(platform::TStream& Stream, TCheckSignature& sig);
QM7_EXPORT bool WriteCheckSignature(platform::TStream& Stream, const TCheckSignature& sig);

// The caller's description of a file being tested.
struct TQMStored_File_rec {
    std::u16string filename;
    bool OldModified = false;          // carried, not used here
    int32_t Number_within_Zipfile = 0; // set by the batch-zip test
    list_type ListType = lt_none_in_use;
};

struct TQMTestFileReadRec {
    std::u16string filename;
    list_type ListType = lt_none_in_use;
};

// ---- extensions, tools and names ----
// A list_type or tool_type beyond its table gives the empty answer (or
// lt_none_in_use, tt_no_tool), never a row past the table.

QM7_EXPORT std::u16string DefaultExtFromListType(list_type t);
QM7_EXPORT std::u16string DotlessDefaultExtFromListType(list_type t);
// A text of 2 or more characters that begins with "." loses the dot.
QM7_EXPORT std::u16string CorrectedDefaultExt(std::u16string_view ext);
QM7_EXPORT std::u16string DefaultExtFromToolType(tool_type tool);
QM7_EXPORT std::u16string DefaultExtFromSaveASFormat(TSave_as_format format, list_type t);
// By the lower-cased extension (with its dot); spare10 when none fits.
QM7_EXPORT list_type ListTypeFromFileExt(std::u16string_view ext);
// By the lower-cased extension; tt_word_buffer when none fits.
QM7_EXPORT tool_type ToolTypeFromFileExt(std::u16string_view ext);
// The owning tool: current_tool_var for lt_notes and spare10, tt_controller
// for a row beyond the table.
QM7_EXPORT tool_type ToolTypeFromListType(list_type t);
QM7_EXPORT list_type ListTypeFromGridAlternatives(grid_alternatives grid);
QM7_EXPORT file_data_type ListTypeToFileDataType(list_type t);
QM7_EXPORT bool IsLikeWordList(list_type t);
QM7_EXPORT bool IsOrIsLikeWordList(list_type t);
// The signature text without a final "32".
QM7_EXPORT std::u16string ListSignature(list_type t);
// The extensions that open a saved list, joined by ";".
QM7_EXPORT std::u16string QMFileExtensions();
// The signature number a tool writes; 0 for a row beyond the table.
QM7_EXPORT int32_t SignatureOfTool(tool_type tool);

// ---- writing and recognising the signature block ----

// writing: sets sig's signature and text from the tool and the kind and
// writes the 57 bytes; true when all were written. reading: reads 57 bytes
// into sig; true when all came and both the number and the text are the
// tool's and the kind's. A tool or kind beyond its table gives false and
// moves nothing.
QM7_EXPORT bool DiskSignatureISOKForToolAndList(TCheckSignature& sig, tool_type tool,
                                                list_type list, platform::TStream& Stream,
                                                TWriteOrRead mode);
// The kind a block's text names (rows 0 to 41, or the earlier key-word
// database text); lt_none_in_use when it names none.
QM7_EXPORT list_type DiskFileType(const TCheckSignature& sig);
// The text of a pre-32-bit head (its first 41 bytes): from byte 1, or byte 2
// when byte 1 is zero, to the first zero byte or the head's end, cut to the
// length in byte 0. Empty for a head shorter than 41 bytes.
QM7_EXPORT std::string OldSignatureText(std::string_view head);
// The kind that text names (rows 0 to 23); lt_none_in_use when it names
// none. An empty text names none.
QM7_EXPORT list_type OldSignatureListType(std::string_view head);

// The file tests. Each sets file.ListType (lt_none_in_use unless a block
// was read) and never throws for a missing, short or unreadable file.
QM7_EXPORT bool IsAQuillmark32BitFileForTool(TQMStored_File_rec& file, tool_type tool);
QM7_EXPORT bool IsAQuillmark32BitFile(TQMStored_File_rec& file);
QM7_EXPORT bool WasAQuillmark32BitFile(TQMStored_File_rec& file);
QM7_EXPORT tool_type WhichToolsQuillmark32BitFile(TQMStored_File_rec& file);
QM7_EXPORT bool IsAnOldQuillmarkFile(TQMStored_File_rec& file);
// True for a zip archive of at least one entry whose comment begins with
// "Qmark Batch file " and goes on; ListType and Number_within_Zipfile are
// set when the rest of the comment is a kind's default extension. False for
// anything that is not a readable zip archive.
QM7_EXPORT bool IsABatchZipFileForListType(TQMStored_File_rec& file);
inline constexpr std::string_view kBatchZipCommentPrefix = "Qmark Batch file ";

// The index files of a word-list index share a base name: copies each to
// its extension with "_bak" appended, or deletes each. Failures are ignored.
QM7_EXPORT void TryToBackupIndexFiles(std::u16string_view name);
QM7_EXPORT void TryToDeleteIndexFiles(std::u16string_view name);

// ---- extra fonts ----

enum TExtraFontCategory : uint8_t {
    efc_tag,
    efc_context_word,
    efc_colloc_highlight,
    efc_centre_word,
    efc_sort1,
    efc_sort2,
    efc_sort3,
    efc_unknown
};

#pragma pack(push, 1)
struct TExtraFontRecOld {
    int32_t switch_on_at_char = 0;
    int32_t switch_off_at_char = 0; // negative: open-ended
    TMyCanvasColourRec colour_rec;
    Ttypeface_Set spare_typefaces; // the only typeface field of the earliest entries
    std::array<uint8_t, 3> padding{};
};

struct TExtraFontRec {
    TExtraFontRecOld basics;
    uint8_t Colouring_word_instead_of_tag = 0; // Boolean byte
    uint8_t default_ = 0;                      // Boolean byte: no special colouring
    TExtraFontCategory applies_to = efc_tag;
    Ttypeface_Set default_typeface;
    Ttypeface_Set highlight_typeface;
    uint8_t spare_determined = 0; // Boolean byte
    std::array<uint8_t, 2> padding{};
    std::array<int32_t, 9> spareInts{};
};
#pragma pack(pop)
static_assert(sizeof(TMyCanvasColourRec) == 16);
static_assert(sizeof(TExtraFontRecOld) == 28);
static_assert(offsetof(TExtraFontRecOld, switch_off_at_char) == 4);
static_assert(offsetof(TExtraFontRecOld, colour_rec) == 8);
static_assert(offsetof(TExtraFontRecOld, spare_typefaces) == 24);
static_assert(sizeof(TExtraFontRec) == 72);
static_assert(offsetof(TExtraFontRec, Colouring_word_instead_of_tag) == 28);
static_assert(offsetof(TExtraFontRec, default_) == 29);
static_assert(offsetof(TExtraFontRec, applies_to) == 30);
static_assert(offsetof(TExtraFontRec, default_typeface) == 31);
static_assert(offsetof(TExtraFontRec, highlight_typeface) == 32);
static_assert(offsetof(TExtraFontRec, spare_determined) == 33);
static_assert(offsetof(TExtraFontRec, spareInts) == 36);

// The 72 stored bytes of an entry, and the entry of stored bytes (an old
// entry's 28, or fewer, leave the rest zero).
QM7_EXPORT std::string ExtraFontRecBytes(const TExtraFontRec& rec);
QM7_EXPORT TExtraFontRec ExtraFontRecFromBytes(std::string_view bytes);

class QM7_EXPORT TExtraFontHolder : public platform::TObject {
public:
    explicit TExtraFontHolder(const TExtraFontRec& rec) : fData(rec) {}
    TExtraFontRec fData;
};

// The spans of a line drawn in other colours or typefaces. Owns its holders.
class QM7_EXPORT TExtraFontList : public T3SortNonYieldingList {
public:
    TExtraFontList();
    ~TExtraFontList() override;

    // Frees every holder and sets sorted false; insert_space_between_words
    // and EFVersion stay.
    void Clear() override;
    void AddOne(const TExtraFontRec& rec);
    // Nothing for an index outside the list.
    void Delete(int index) override;
    // All zeros for an index outside the list.
    TExtraFontRec GetAFontFrec(int index) const;
    // Nothing for an index outside the list.
    void SetAFontFrec(int index, const TExtraFontRec& rec);

    // The first entry starting at start, or -1; a sorted list stops at the
    // first entry starting beyond it.
    int IndexOfStart(int32_t start) const;
    // The first entry starting within start .. end whose end is open or also
    // within it, or -1.
    int IndexOfStartAndEnd(int32_t start, int32_t end) const;

    // By start ascending, then by applies_to ascending.
    void SortOnStartpoints();
    // The comparison of an entry with the base kept by SetBase.
    TCompareFunctOfObject Compare();
    void SetBase(void* P, int32_t sortvar) override;

    // Count, EFVersion (raised to 3 at least), then every entry. The version
    // argument is not used. Stream errors are passed on.
    bool XSaveToStream(platform::TStream& Stream, int32_t aWorkBaseVersionNumber);
    // Appends the entries of a stream written under the given base version.
    // EReadError, with the list unchanged, for a count the stream cannot
    // hold.
    bool XReadFromStream(platform::TStream& Stream, int32_t aWorkBaseVersionNumber);

    int32_t EFVersion() const { return fEFVersion; }
    void SetEFVersion(int32_t version) { fEFVersion = version; }

    int32_t base_int = 0;
    bool insert_space_between_words = false;

private:
    const TExtraFontRec& Entry(int index) const;
    int32_t SortKey(const TExtraFontRec& rec) const;
    void NoteTypefaces(const TExtraFontRec& rec);

    int32_t fEFVersion = 0;
};

// ---- sections ----

struct TSectionTagRec {
    int32_t start_byte_position = 0; // where the section starts in its text file
    std::u16string w;                // its tag or title
};

struct TSectionStartInfo {
    std::u16string section;
    int32_t section_number = 0;
};

class QM7_EXPORT TSectionStartHolder : public platform::TObject {
public:
    explicit TSectionStartHolder(TSectionTagRec rec) : data(std::move(rec)) {}
    TSectionTagRec data;
};

// By start_byte_position ascending: the order for the list's own Sort.
QM7_EXPORT int SortSectionTags(const void* a, const void* b);

// Where each section of a text begins. Owns its holders.
class QM7_EXPORT TSectionStartsList : public platform::TList {
public:
    TSectionStartsList();
    ~TSectionStartsList() override;

    void Clear() override;
    void AddSection(int32_t start_byte_position, std::u16string title);
    // Start -1 and an empty title for an index outside the list.
    TSectionTagRec GetASection(int index) const;

    // Appends the sections of a stream. False when the count or a start is
    // short; EReadError, with the list unchanged, for a count the stream
    // cannot hold or a title it cannot.
    bool ReadFromStream(platform::TStream& Stream);
    // False, with nothing written, when a title is longer than
    // global_string_safety_limit; false after a short write.
    bool SaveToStream(platform::TStream& Stream);
    // The file checked for the running tool's section-list block; false for
    // another block. Opening failures throw platform::EFOpenError.
    bool ReadFromFile(const std::filesystem::path& name);
    // The block for the running tool, then the sections; the file is replaced
    // only when everything was written.
    bool SaveToFile(const std::filesystem::path& name);

    // The section holding byte_position among the entries from count_from
    // on: the greatest start at or below it (the first on ties), with its
    // index. Empty and 0 when there is none.
    TSectionStartInfo SectionFromBytePosition(int count_from, int32_t byte_position) const;

private:
    const TSectionTagRec& Entry(int index) const;
};

// ---- colours ----

class QM7_EXPORT TColoursHolder : public platform::TObject {
public:
    explicit TColoursHolder(const TMyCanvasColourRec& colours) : data(colours) {}
    TMyCanvasColourRec data;
};

enum TColourCatLinkType : uint8_t { ccl_and, ccl_or, ccl_but_not, ccl_spare };

enum TColourCategSeeks : uint8_t {
    ccp_Ignore,
    ccp_FoundAnywhereIn,
    ccp_FoundWithinNWordsOf,
    ccp_FoundWithinNWordsToLeftOf,
    ccp_FoundWithinNWordsToRightOf,
    ccp_EndsWith,
    ccp_StartsWith,
    ccp_WordLengthEquals,
    ccp_WordLengthGreaterThan,
    ccp_WordLengthLessThan,
    ccp_Equals,
    ccp_Between,
    ccp_GreaterThan,
    ccp_LessThan,
    ccp_is_joined_head,
    ccp_is_Joined_member,
    ccp_is_marked,
    ccp_is_matched,
    ccp_spare4
};

struct TColourCategoryRec;
using PColourCategoryRec = TColourCategoryRec*;

// A condition on a column under which rows get a colour. In memory only;
// linked is borrowed, never owned.
struct TColourCategoryRec {
    int32_t data_column = 0;
    TColor colour = 0;
    int32_t found = 0;
    int32_t word_span = 0;
    float n_seek_low = 0;
    float n_seek_high = 0;
    float n_actual = 0;
    float found_percent = 0;
    TColourCategSeeks how = ccp_Ignore;
    PColourCategoryRec linked = nullptr;
    TMySearchFlags seek_low_flags, neighbour_flags, seek_high_flags;
    bool opposite = false;
    bool data_numerical = false;
    bool other_data_numerical = false;
    bool Compare_with_OtherDataColumn = false;
    bool spareB5 = false, spareB6 = false;
    TColourCatLinkType link_type = ccl_and;
    int32_t other_data_column = 0;
    float n_other_data_column_actual = 0;
    bool is_joined_head = false, is_joined_member = false, is_marked = false, is_matched = false;
    std::array<bool, 4> bools{};
    std::array<int32_t, 4> spares{};
    std::u16string s_seek_low;
    std::u16string s_seek_high;
    std::u16string neighbour_word;
    std::u16string s_actual;
};

// The line a condition shows in a drop-down list, with "!C", "!X", "!Y" and
// "!W" standing for the column, the value, the upper value and the
// neighbour word.
QM7_EXPORT std::u16string ConditionDropdownOption(TColourCategSeeks how);
// The same sentence filled in for one category.
QM7_EXPORT std::u16string ConditionArguments(TColourCategSeeks how, std::u16string_view sought,
                                             std::u16string_view other_column_name,
                                             std::u16string_view upper_value,
                                             std::u16string_view neighbour_word,
                                             std::u16string_view column_name, int32_t column_number,
                                             int32_t other_column_number, int32_t word_span,
                                             bool numerical, bool compare_with_other_column);

// ---- a string list that saves itself ----

// Unsorted unless the caller sorts it; duplicates allowed; attached objects
// are not saved.
class QM7_EXPORT TMyStreamableStringlist : public platform::TStringList {
public:
    TMyStreamableStringlist();
    // False, with nothing written, when a string is longer than
    // global_string_safety_limit; false when the stream fails.
    bool SaveToStream(platform::TStream& Stream);
    // Clears the list first. False on any error, keeping the strings read so
    // far; false with the list empty for a count the stream cannot hold.
    bool ReadFromStream(platform::TStream& Stream);
};

// ---- spans and text statistics ----

#pragma pack(push, 1)
// Words either side of a node word.
struct Tdouble_smallint_type {
    int16_t to_left = 0;
    int16_t to_right = 0;
};

// Statistics of one kind of text unit: how many, their mean and standard
// deviation.
struct text_stats_rec {
    int32_t n = 0;
    float mean = 0;
    float std_dev = 0;
};
#pragma pack(pop)
static_assert(sizeof(Tdouble_smallint_type) == 4);
static_assert(offsetof(Tdouble_smallint_type, to_right) == 2);
static_assert(sizeof(text_stats_rec) == 12);
static_assert(offsetof(text_stats_rec, mean) == 4);
static_assert(offsetof(text_stats_rec, std_dev) == 8);

// ---- keyness and association measures ----

enum keyness_procedure_type : uint8_t {
    chi_square_proc,
    log_likelihood_proc,
    log_ratio_proc,
    percent_diff_proc
};

enum TMutualInfoStats : uint8_t {
    MI_Dice,
    MI_MI,
    MI_MI3,
    MI_Z,
    MI_log_likelihood,
    MI_T_Score,
    MI_Log_Ratio
};
inline constexpr int kMutualInfoStatsCount = 7;

enum keyword_sort_system : uint8_t {
    keywords_alphabetical,
    keywords_case_sensitive,
    keywords_reverse_alphabetical,
    keywords_word_length,
    keywords_freq_current_text,
    keywords_freq_reference_corpus,
    keywords_log_likelihood,
    keywords_absolute_keyness,
    keywords_BIC_score,
    keywords_log_ratio,
    keywords_prefix,
    keywords_suffix,
    keywords_nTexts,
    keywords_category,
    keywords_lemmas,
    keywords_customsort,
    keywords_rel_entropy
};

// One score per association measure, indexed by TMutualInfoStats.
using TRelationshipArray = std::array<float, kMutualInfoStatsCount>;

// The display name of a measure, from the message table; empty for a value
// beyond the seven.
QM7_EXPORT std::u16string MutualInfoChoices(TMutualInfoStats measure);

// One key word's scores. Owns lemma_words (created by KWStatsCalculated, or
// by whoever fills the record); movable, not copyable.
struct TKeyword_entry_rec {
    std::array<int32_t, 2> f{}; // indexed by Tkw_fnames_order
    float LL = 0;               // log likelihood, negative for a negative key word
    int32_t n_texts = 0;
    float BIC_Score = 0;
    float unused_Percentdiff = 0; // not filled
    float LogRatio = 0;
    bool negative_score = false;
    std::array<uint8_t, 3> spareBs{};
    std::array<uint8_t, 12> spare{};
    std::unique_ptr<TMyStreamableStringlist> lemma_words;
    std::u16string w;
    std::u16string prefix_or_tag;
    std::u16string suffix;
};

struct TBoolAndSingleSettings {
    bool do_it = false;
    float threshold = 0;
};

// The user's thresholds for a word pair.
struct TConcgramMutualChecks {
    bool search_needed = false;
    bool test_all_procedures = false; // every measure switched on must pass
    bool test_all_words = false;      // one at a time: a failing measure does not stop the test
    std::array<TBoolAndSingleSettings, kMutualInfoStatsCount> proc_settings{};
    std::array<char16_t, 81> search_string{};
};

// Whether a pair's scores pass the thresholds of the measures switched on
// (score >= threshold). With test_all_procedures: all of them must pass, and
// at least one must be on. Otherwise true at the first that passes; a
// failing one ends the test with false unless test_all_words is set. False
// when none is switched on.
QM7_EXPORT bool PassesRelationshipThresholdTests(const TConcgramMutualChecks& checks,
                                                 const TRelationshipArray& scores);

// ---- unsigned and boundary helpers ----

QM7_EXPORT uint32_t MaxCardinal(uint32_t a, uint32_t b);
QM7_EXPORT uint32_t MinCardinal(uint32_t a, uint32_t b);
// The index of the first of the ascending boundaries that is greater than
// value; -1 when none is.
QM7_EXPORT int32_t CorrectDivision(int64_t value, const std::vector<int64_t>& boundaries);

// ---- column headings ----
// Stored form: grid_head_type32, 204 bytes (grid_head_stored_type32 below).
// The texts hint and heading are in memory only: their 4-byte slots at 196
// and 200 are written as zeros and ignored on reading. Enumerations are
// bytes whose value is kept even when it names no row; Boolean fields are
// bytes, 0 false and anything else true, kept as found, so that a record
// read from a stream writes back byte for byte.

enum TQMAlignment : uint8_t {
    centre_aligned,
    default_aligned,
    right_aligned,
    decimal_aligned,
    plotting_aligned,
    spare_aligned,
    conc_aligned,
    spare2_aligned
};

// Whether a column may be edited, and in which case the text is taken.
enum editable_type : uint8_t { nao_pode, maiusc, minusc, tanto_faz };

enum TOutput_results_case : uint8_t {
    upper_case_output,
    title_case_output,
    lower_case_output,
    as_it_comes_output
};

// Unknown, false, true.
enum TtriBool : uint8_t { quem_sabe, falso, verdadeiro };

enum TQMColumnType : uint8_t { tnc_parsed_float, tnc_extra_set, tnc_relative_entropy, tnc_other };

// The period of a timeline: TTimeLinePlotbase, with the dates.

// The descriptive values a column keeps about its data.
enum TBaseDescriptivesSet : uint8_t {
    gc_total,
    gc_max,
    gc_min,
    gc_mean,
    gc_sd,
    gc_1,
    gc_2,
    gc_3,
    gc_4,
    gc_5,
    gc_6,
    gc_7,
    gc_8,
    gc_9,
    gc_10,
    gc_11,
    gc_12
};
inline constexpr int kBaseDescriptivesCount = 17;

#pragma pack(push, 1)
// The stored bytes of one column of a list's grid.
struct grid_head_stored_type32 {
    TQMAlignment alignment = centre_aligned;
    Ttypeface_Set typefaces;
    editable_type editable = nao_pode;
    uint8_t padding1 = 0;
    float minimum = 0; // the smallest value shown as a number
    uint8_t decimals = 0;
    std::array<uint8_t, 3> padding2{};
    int32_t vestigial_TextColour = 0;
    int32_t user_specified_background = 0;
    uint8_t allow_case_change = 0;
    uint8_t extra_computed = 0;
    uint8_t numerical = 0;
    uint8_t heading_visible = 0;
    int16_t original_column = 0;
    int16_t pixel_width96 = 0; // pixels at 96 dots per inch
    TOutput_results_case output_case = upper_case_output;
    uint8_t SpareB4 = 0;
    uint8_t may_have_old_data_unsafe = 0;
    uint8_t previous_decimals = 0;
    uint8_t wordwrap = 0;
    uint8_t has_custom_heading = 0;
    uint8_t percent_data = 0;
    uint8_t version = 0;
    int32_t HelpContext = 0;                                 // the column's help topic
    int32_t localization_number = 0;                         // the heading number
    std::array<float, kBaseDescriptivesCount> column_data{}; // indexed by TBaseDescriptivesSet
    TTimeLinePlotbase timeline_basis = tlpb_unknown;
    uint8_t timelinerounded = 0;
    TtriBool SortStateAscending = quem_sabe;
    uint8_t has_custom_colours = 0;
    TConcordance_span_type span = TConcordance_span_type(0);
    std::array<uint8_t, 3> spare_span{};
    TQMColumnType extra_column_type = tnc_parsed_float;
    std::array<uint8_t, 3> spare_extra_col{};
    uint8_t has_layout_changed_background = 0;
    uint8_t has_layout_changed_foreground = 0;
    uint8_t show_special_colour = 0;
    std::array<uint8_t, 5> spareBools{};
    int32_t show_as_percent_colour = 0;
    int32_t special_colour = 0;
    std::array<uint8_t, 56> spare{};
    // The slots of the texts: zero in every stored record.
    std::array<uint8_t, 4> hint_slot{};
    std::array<uint8_t, 4> heading_slot{};
};
#pragma pack(pop)
static_assert(sizeof(grid_head_stored_type32) == 204);
static_assert(offsetof(grid_head_stored_type32, typefaces) == 1);
static_assert(offsetof(grid_head_stored_type32, editable) == 2);
static_assert(offsetof(grid_head_stored_type32, padding1) == 3);
static_assert(offsetof(grid_head_stored_type32, minimum) == 4);
static_assert(offsetof(grid_head_stored_type32, decimals) == 8);
static_assert(offsetof(grid_head_stored_type32, padding2) == 9);
static_assert(offsetof(grid_head_stored_type32, vestigial_TextColour) == 12);
static_assert(offsetof(grid_head_stored_type32, user_specified_background) == 16);
static_assert(offsetof(grid_head_stored_type32, allow_case_change) == 20);
static_assert(offsetof(grid_head_stored_type32, extra_computed) == 21);
static_assert(offsetof(grid_head_stored_type32, numerical) == 22);
static_assert(offsetof(grid_head_stored_type32, heading_visible) == 23);
static_assert(offsetof(grid_head_stored_type32, original_column) == 24);
static_assert(offsetof(grid_head_stored_type32, pixel_width96) == 26);
static_assert(offsetof(grid_head_stored_type32, output_case) == 28);
static_assert(offsetof(grid_head_stored_type32, SpareB4) == 29);
static_assert(offsetof(grid_head_stored_type32, may_have_old_data_unsafe) == 30);
static_assert(offsetof(grid_head_stored_type32, previous_decimals) == 31);
static_assert(offsetof(grid_head_stored_type32, wordwrap) == 32);
static_assert(offsetof(grid_head_stored_type32, has_custom_heading) == 33);
static_assert(offsetof(grid_head_stored_type32, percent_data) == 34);
static_assert(offsetof(grid_head_stored_type32, version) == 35);
static_assert(offsetof(grid_head_stored_type32, HelpContext) == 36);
static_assert(offsetof(grid_head_stored_type32, localization_number) == 40);
static_assert(offsetof(grid_head_stored_type32, column_data) == 44);
static_assert(offsetof(grid_head_stored_type32, timeline_basis) == 112);
static_assert(offsetof(grid_head_stored_type32, timelinerounded) == 113);
static_assert(offsetof(grid_head_stored_type32, SortStateAscending) == 114);
static_assert(offsetof(grid_head_stored_type32, has_custom_colours) == 115);
static_assert(offsetof(grid_head_stored_type32, span) == 116);
static_assert(offsetof(grid_head_stored_type32, spare_span) == 117);
static_assert(offsetof(grid_head_stored_type32, extra_column_type) == 120);
static_assert(offsetof(grid_head_stored_type32, spare_extra_col) == 121);
static_assert(offsetof(grid_head_stored_type32, has_layout_changed_background) == 124);
static_assert(offsetof(grid_head_stored_type32, has_layout_changed_foreground) == 125);
static_assert(offsetof(grid_head_stored_type32, show_special_colour) == 126);
static_assert(offsetof(grid_head_stored_type32, spareBools) == 127);
static_assert(offsetof(grid_head_stored_type32, show_as_percent_colour) == 132);
static_assert(offsetof(grid_head_stored_type32, special_colour) == 136);
static_assert(offsetof(grid_head_stored_type32, spare) == 140);
static_assert(offsetof(grid_head_stored_type32, hint_slot) == 196);
static_assert(offsetof(grid_head_stored_type32, heading_slot) == 200);
inline constexpr int64_t kGridHeadType32Bytes = 204;

// One column of a list's grid: the stored fields and, in memory only, the
// tooltip text and the heading text.
struct grid_head_type32 : grid_head_stored_type32 {
    std::u16string hint;
    std::u16string heading;
};

// The 204 stored bytes of a heading (texts' slots zero), and the heading of
// stored bytes (fewer than 204 leave the rest zero; texts empty).
QM7_EXPORT std::string GridHeadType32Bytes(const grid_head_type32& heading);
QM7_EXPORT grid_head_type32 GridHeadType32FromBytes(std::string_view bytes);
// Writes the 204 bytes; true when all were written. Stream errors are
// passed on.
QM7_EXPORT bool GridHeadingToStream(platform::TStream& Stream, const grid_head_type32& heading);
// Reads one current heading: the record is zeroed and its texts emptied,
// then up to 204 bytes are read with a plain read. True when all came; a
// short stream leaves the fields that came and zeros beyond them, and the
// stream just after the bytes taken.
QM7_EXPORT bool GridHeadingFromStream(platform::TStream& Stream, grid_head_type32& heading);

// ---- statistics, chosen-file and word-pair records ----
// Stored forms (packed little-endian, padding kept; Booleans and
// enumerations are bytes kept as found):
//   TOne_text_stats_stored_rec     364 bytes: the 328-byte base shared by all
//                                  versions, 32 spare bytes, the file name's slot
//   TFileInfoExtraStatsRec          40 bytes; version is 2 or more in every
//                                  stored record (a smaller one at offset 12
//                                  marks the earlier 16-byte form)
//   TChosenFile_BaseStoredRec       64 bytes; FolderData stored as
//                                  -(FolderData + 1), always negative
//   TMutualInfo_stored_recFeb2016  100 bytes
// The earlier layouts are in runtime1/definitions/wdef_old.h; readers and
// writers in runtime1/definitions/convert_old_record_types.h.
// Fields that are references (file names, jump_to, p1, p2) live in memory
// only, outside the stored bytes: their 4-byte slots are written as zeros
// and ignored on reading; the caller fills them after reading.

inline constexpr int kTextStatsTypeCount = 5; // rows of text_stats_type
inline constexpr int kWordLengthsCount = 51;  // word lengths 0 to 50

// Whether the user wants a chosen file.
enum TFileWantedType : uint8_t { cf_unsure, cf_wanted, cf_unwanted };

#pragma pack(push, 1)
// The statistics of one text that every version stores.
struct one_text_stats_rec_old_base {
    std::array<text_stats_rec, kTextStatsTypeCount> text_info{}; // indexed by text_stats_type
    int32_t overall_token_count = 0;
    int32_t stoplist_tokens_removed = 0;
    int32_t stoplist_types_removed = 0;
    int32_t numbers_removed = 0;
    int32_t entries = 0;
    int32_t tokenlimit = 0;
    int32_t sum_of_running_words_used_in_list = 0;
    // The text's date, a stored Julian date (JulianDateRoutines.h), kept as
    // its 8 bytes.
    std::array<uint8_t, 8> TextualDateAndTimeArr{};
    uint8_t file_still_available = 0;
    std::array<uint8_t, 3> spare4{};
    uint32_t file_size = 0;
    text_stats_rec type_token100;
    std::array<int32_t, kWordLengthsCount> word_lengths{}; // words counted by length
    int32_t filenum = 0;
    int32_t foldernum = 0;
};

struct TOne_text_stats_stored_rec {
    one_text_stats_rec_old_base base;
    std::array<uint8_t, 32> spare{};
    std::array<uint8_t, 4> filename_slot{}; // zero in every stored record
};

struct TFileInfoExtraStatsRec {
    int64_t total_bytes = 0;
    int32_t zips_added = 0;
    int32_t version = 0;
    std::array<uint8_t, 24> spare{};
};

// The stored bytes of a chosen corpus file. In memory FolderData is the
// folder's number (0 or more); the stream holds -(FolderData + 1).
struct TChosenFile_BaseStoredRec {
    int32_t FolderData = 0;
    int32_t Zip_Num = 0;
    TDateTime Date = 0; // the file's date-time, days since 30 December 1899
    int64_t Size = 0;
    int32_t Words = 0;
    uint8_t encrypted = 0;
    std::array<uint8_t, 3> spare_B{};
    TFileWantedType Wanted = cf_unsure;
    TFileContentsSet KindOfFile;
    std::array<uint8_t, 2> padding{};
    int32_t version = 0;
    double TextualDateAndTime = 0; // the file's date as a stored Julian date
    int32_t hits = 0;
    std::array<uint8_t, 8> spare{};
    std::array<uint8_t, 4> jump_to_slot{}; // zero in every stored record
};

// The stored bytes of one word pair of a relationship list.
struct TMutualInfo_stored_recFeb2016 {
    int32_t n_files = 0;
    int32_t f1 = 0;
    int32_t f2 = 0;
    int32_t joint = 0;
    int32_t commonest_gap_size = 0;
    TRelationshipArray scores{}; // indexed by TMutualInfoStats
    std::array<uint8_t, 36> spare{};
    uint32_t w1 = 0;
    uint32_t w2 = 0;
    std::array<uint8_t, 4> p1_slot{}; // zero in every stored record
    std::array<uint8_t, 4> p2_slot{};
};
#pragma pack(pop)
static_assert(sizeof(one_text_stats_rec_old_base) == 328);
static_assert(offsetof(one_text_stats_rec_old_base, overall_token_count) == 60);
static_assert(offsetof(one_text_stats_rec_old_base, stoplist_tokens_removed) == 64);
static_assert(offsetof(one_text_stats_rec_old_base, stoplist_types_removed) == 68);
static_assert(offsetof(one_text_stats_rec_old_base, numbers_removed) == 72);
static_assert(offsetof(one_text_stats_rec_old_base, entries) == 76);
static_assert(offsetof(one_text_stats_rec_old_base, tokenlimit) == 80);
static_assert(offsetof(one_text_stats_rec_old_base, sum_of_running_words_used_in_list) == 84);
static_assert(offsetof(one_text_stats_rec_old_base, TextualDateAndTimeArr) == 88);
static_assert(offsetof(one_text_stats_rec_old_base, file_still_available) == 96);
static_assert(offsetof(one_text_stats_rec_old_base, spare4) == 97);
static_assert(offsetof(one_text_stats_rec_old_base, file_size) == 100);
static_assert(offsetof(one_text_stats_rec_old_base, type_token100) == 104);
static_assert(offsetof(one_text_stats_rec_old_base, word_lengths) == 116);
static_assert(offsetof(one_text_stats_rec_old_base, filenum) == 320);
static_assert(offsetof(one_text_stats_rec_old_base, foldernum) == 324);
static_assert(sizeof(TOne_text_stats_stored_rec) == 364);
static_assert(offsetof(TOne_text_stats_stored_rec, spare) == 328);
static_assert(offsetof(TOne_text_stats_stored_rec, filename_slot) == 360);
static_assert(sizeof(TFileInfoExtraStatsRec) == 40);
static_assert(offsetof(TFileInfoExtraStatsRec, zips_added) == 8);
static_assert(offsetof(TFileInfoExtraStatsRec, version) == 12);
static_assert(offsetof(TFileInfoExtraStatsRec, spare) == 16);
static_assert(sizeof(TFileContentsSet) == 1);
static_assert(sizeof(TChosenFile_BaseStoredRec) == 64);
static_assert(offsetof(TChosenFile_BaseStoredRec, Zip_Num) == 4);
static_assert(offsetof(TChosenFile_BaseStoredRec, Date) == 8);
static_assert(offsetof(TChosenFile_BaseStoredRec, Size) == 16);
static_assert(offsetof(TChosenFile_BaseStoredRec, Words) == 24);
static_assert(offsetof(TChosenFile_BaseStoredRec, encrypted) == 28);
static_assert(offsetof(TChosenFile_BaseStoredRec, spare_B) == 29);
static_assert(offsetof(TChosenFile_BaseStoredRec, Wanted) == 32);
static_assert(offsetof(TChosenFile_BaseStoredRec, KindOfFile) == 33);
static_assert(offsetof(TChosenFile_BaseStoredRec, padding) == 34);
static_assert(offsetof(TChosenFile_BaseStoredRec, version) == 36);
static_assert(offsetof(TChosenFile_BaseStoredRec, TextualDateAndTime) == 40);
static_assert(offsetof(TChosenFile_BaseStoredRec, hits) == 48);
static_assert(offsetof(TChosenFile_BaseStoredRec, spare) == 52);
static_assert(offsetof(TChosenFile_BaseStoredRec, jump_to_slot) == 60);
static_assert(sizeof(TMutualInfo_stored_recFeb2016) == 100);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, f1) == 4);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, f2) == 8);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, joint) == 12);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, commonest_gap_size) == 16);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, scores) == 20);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, spare) == 48);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, w1) == 84);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, w2) == 88);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, p1_slot) == 92);
static_assert(offsetof(TMutualInfo_stored_recFeb2016, p2_slot) == 96);

// The statistics of one text, and in memory its file name.
struct TOne_text_stats_rec : TOne_text_stats_stored_rec {
    std::u16string filename;
};

// A chosen corpus file, and in memory its list of jump positions (not
// owned; whoever sets it frees it) and its short name.
struct TChosenFile_BaseRec : TChosenFile_BaseStoredRec {
    platform::TList* jump_to = nullptr;
    std::u16string ShortFileName;
};

struct TChosenFileDetailsFullRec {
    TChosenFile_BaseRec basics;
    std::u16string Path; // in memory only
};

// A word pair, and in memory the two words it joins (borrowed from the
// list that holds them; never owned).
struct TMutualInfo_recFeb2016 : TMutualInfo_stored_recFeb2016 {
    const void* p1 = nullptr;
    const void* p2 = nullptr;
};

// The running total of the search statistics of the file being searched.
// Per thread, like the scan state above.
extern QM7_EXPORT thread_local TSearchStatsRec GlobalOneFilesStats;
// Sets all 15 counts of GlobalOneFilesStats to zero.
QM7_EXPORT void ClearGlobalOneTextStats();
// Adds each count of chunk into the same count of GlobalOneFilesStats,
// wrapping in unsigned 32 bits as the counts always have.
QM7_EXPORT void CopyAChunkTextStats(const TSearchStatsRec& chunk);
// Exchanges entries a and b, texts included; nothing when either index is
// outside the array.
QM7_EXPORT void ExchangeTwoHeadings(int a, int b, std::span<grid_head_type32> headings);

// ---- fixed text fields of stored records ----
// A fixed field of N UTF-16 code units holds a zero-terminated text of at
// most N - 1 units. Reading stops at the first zero or at the field's end,
// never beyond; writing takes at most the field's capacity (one unit less
// when the last would be the first half of a surrogate pair) and zeroes the
// rest, so the field always ends in a zero.

using tenwidechar = std::array<char16_t, 11>;
using fiftywidechar = std::array<char16_t, 51>;
using filenamewidechar = std::array<char16_t, 261>;

// How many of the first units of text fit in capacity units without
// cutting a surrogate pair.
QM7_EXPORT size_t FixedTextLength(std::u16string_view text, size_t capacity);

template <size_t N> std::u16string FixedWideToString(const std::array<char16_t, N>& field) {
    size_t n = 0;
    while (n < N && field[n] != 0)
        ++n;
    return std::u16string(field.data(), n);
}

// capacity is at most N - 1.
template <size_t N>
void StringToFixedWide(std::array<char16_t, N>& field, std::u16string_view text,
                       size_t capacity = N - 1) {
    static_assert(N > 0);
    field.fill(0);
    const size_t n = FixedTextLength(text, std::min(capacity, N - 1));
    for (size_t i = 0; i < n; ++i)
        field[i] = text[i];
}

// A length-prefixed 8-bit text of a field of N bytes: the first byte is the
// length; at most N - 1 characters follow. The text is read for the smaller
// of the length byte and N - 1.
template <size_t N> std::string ShortStringField(const std::array<uint8_t, N>& field) {
    static_assert(N > 1);
    const size_t n = std::min<size_t>(field[0], N - 1);
    return std::string(reinterpret_cast<const char*>(field.data()) + 1, n);
}

// ---- language definitions ----
// Stored forms (packed little-endian, padding kept; Booleans are bytes, 0
// false and anything else true, kept as found so that a record writes back
// byte for byte; enumerations are bytes whose value is kept even when it
// names no row, so whoever uses one as an index or for a name checks it).
// Records holding UTF-16 or 16-bit fields are aligned to 2 or 4 bytes, so
// that those fields are aligned wherever a record lives; sizes and offsets
// stay those of the packed layout.
//   old_fixed_character_format_rec   35 bytes
//   fixed_character_format_rec32    204 bytes
//   fixed_lang_details_rec32       1040 bytes, the current definition
// The older forms are in runtime1/definitions/wdef_old.h.

enum Tlang_preference_type : uint8_t {
    lang_nao_instalada, // not installed on the system
    lang_instalada,     // installed
    lang_rank_2,        // a second choice
    lang_a_preferida    // the preferred language
};
inline constexpr int kLangPreferenceCount = 4;

#pragma pack(push, 1)
struct old_fixed_character_format_rec {
    uint8_t charset_old = 0;                // the font's character set
    uint8_t fontsize_old = 0;               // points
    std::array<uint8_t, 33> fontname_old{}; // a length byte and up to 32 8-bit characters
};

struct alignas(2) fixed_character_format_rec32 {
    uint8_t charset = 0;
    uint8_t fontsize = 0; // points
    hundredwidechar fontname{};
};

struct alignas(4) fixed_lang_details_rec32 {
    uint8_t allow_middles_at_right = 0; // a middle character may end a word
    uint8_t allow_middles_at_left = 0;  // a middle character may begin a word
    uint8_t is_32_version = 0;          // set in both 1040-byte forms
    uint8_t padding1 = 0;
    uint32_t lcid = 0;
    old_fixed_character_format_rec old_win_font; // kept for older readers
    Tlang_preference_type preference = lang_nao_instalada;
    uint8_t custom_language = 0;    // user-defined, not a system locale
    uint8_t hyphen_breaks_word = 0; // a hyphen separates two words
    uint16_t win_codepage = 0;
    uint16_t dos_codepage = 0;
    tenwidechar allowable_middle_letters{}; // the characters allowed inside a word
    std::array<uint8_t, 129> spare_ANSI_lowers{};
    std::array<uint8_t, 129> spare_ANSI_uppers{};
    fixed_character_format_rec32 new_win_font; // the font that shows the language
    std::array<uint8_t, 2> padding2{};
    int32_t custom_sort_string_number = 0;
    std::array<uint8_t, 4> spare_Bools{};
    TMyCanvasColourRec cores;    // text, selected text, background, selected background
    int32_t language_number = 0; // in the user's language list
    int32_t spare_hits = 0;
    std::array<uint8_t, 12> spare_ints{};
    std::array<uint8_t, 356> spare{};
    fiftywidechar nome{}; // the language's name
    std::array<uint8_t, 2> padding3{};
};
#pragma pack(pop)
static_assert(sizeof(old_fixed_character_format_rec) == 35);
static_assert(offsetof(old_fixed_character_format_rec, fontsize_old) == 1);
static_assert(offsetof(old_fixed_character_format_rec, fontname_old) == 2);
static_assert(sizeof(fixed_character_format_rec32) == 204);
static_assert(offsetof(fixed_character_format_rec32, fontsize) == 1);
static_assert(offsetof(fixed_character_format_rec32, fontname) == 2);
static_assert(sizeof(fixed_lang_details_rec32) == 1040);
static_assert(offsetof(fixed_lang_details_rec32, allow_middles_at_left) == 1);
static_assert(offsetof(fixed_lang_details_rec32, is_32_version) == 2);
static_assert(offsetof(fixed_lang_details_rec32, lcid) == 4);
static_assert(offsetof(fixed_lang_details_rec32, old_win_font) == 8);
static_assert(offsetof(fixed_lang_details_rec32, preference) == 43);
static_assert(offsetof(fixed_lang_details_rec32, custom_language) == 44);
static_assert(offsetof(fixed_lang_details_rec32, hyphen_breaks_word) == 45);
static_assert(offsetof(fixed_lang_details_rec32, win_codepage) == 46);
static_assert(offsetof(fixed_lang_details_rec32, dos_codepage) == 48);
static_assert(offsetof(fixed_lang_details_rec32, allowable_middle_letters) == 50);
static_assert(offsetof(fixed_lang_details_rec32, spare_ANSI_lowers) == 72);
static_assert(offsetof(fixed_lang_details_rec32, spare_ANSI_uppers) == 201);
static_assert(offsetof(fixed_lang_details_rec32, new_win_font) == 330);
static_assert(offsetof(fixed_lang_details_rec32, padding2) == 534);
static_assert(offsetof(fixed_lang_details_rec32, custom_sort_string_number) == 536);
static_assert(offsetof(fixed_lang_details_rec32, spare_Bools) == 540);
static_assert(offsetof(fixed_lang_details_rec32, cores) == 544);
static_assert(offsetof(fixed_lang_details_rec32, language_number) == 560);
static_assert(offsetof(fixed_lang_details_rec32, spare_hits) == 564);
static_assert(offsetof(fixed_lang_details_rec32, spare_ints) == 568);
static_assert(offsetof(fixed_lang_details_rec32, spare) == 580);
static_assert(offsetof(fixed_lang_details_rec32, nome) == 936);
static_assert(offsetof(fixed_lang_details_rec32, padding3) == 1038);

// At most 10 units of the text, the rest zero.
QM7_EXPORT tenwidechar StringToTenWidechar(std::u16string_view text);
// The font name zeroed, then at most 100 units of the text.
QM7_EXPORT void SetARecFontname(fixed_character_format_rec32& font, std::u16string_view text);

// In memory: a language, whether it is written right to left, its file.
struct TLangFilenameAndRTL {
    bool IsRTL = false;
    fixed_lang_details_rec32 language;
    TMyCanvasColourRec spare_cores;
    std::u16string filename;
};

// In memory: an installed or known language by name.
struct TMyLangRec {
    std::u16string LangName;
    uint32_t FLCID = 0;
    bool IsInstalled = false;
};

class QM7_EXPORT TFixedLangDetailsHolder : public platform::TObject {
public:
    explicit TFixedLangDetailsHolder(const fixed_lang_details_rec32& rec) : data(rec) {}
    fixed_lang_details_rec32 data;
};

// Language definitions in memory. Owns its holders (TFixedLangDetailsHolder,
// added with Add) and frees them in Clear, Delete and its destructor.
class QM7_EXPORT TFixedLangDetailsList : public platform::TList {
public:
    TFixedLangDetailsList();
    ~TFixedLangDetailsList() override;

    void Clear() override;
    // A copy of item i; a zeroed record for an index outside the list.
    fixed_lang_details_rec32 GetALang(int i) const;
    // Nothing for an index outside the list.
    void SetALang(int i, const fixed_lang_details_rec32& rec);
};

// A language definition as it came from settings of a given version, with
// the setters the language pages of the tools use. Each setter answers true.
class QM7_EXPORT TQMDefinedLanguageHolder : public platform::TObject {
public:
    TQMDefinedLanguageHolder(const fixed_lang_details_rec32& rec, int32_t version)
        : versionNumber(version), data(rec) {}

    bool SetAllowables(std::u16string_view text);  // at most 10 units
    bool SetWinFontName(std::u16string_view text); // at most 100 units
    bool SetWinFontSize(uint8_t size);
    bool SetCustomLanguage(bool custom);
    bool SetPreference(Tlang_preference_type preference);
    bool SetHyphenBreaks(bool breaks);

    int32_t versionNumber = 0; // of the settings the record came from
    fixed_lang_details_rec32 data;
};

// Language names with a holder attached to each (any platform::TObject,
// usually a TMyLangRecHolder). The list owns the holders: they are freed
// when their entry is deleted, when the list is cleared and when it is
// destroyed.
class QM7_EXPORT TListOfAllNamesStringlist : public platform::TStringList {
public:
    TListOfAllNamesStringlist();
};

// ---- settings records ----
// The current records that saved lists carry after their signature block
// (stored forms as for the language records above). Readers, writers and
// the conversions of the older layouts (runtime1/definitions/wdef_old.h) are
// in runtime1/definitions/convert_old_record_types.h.
//   textsett_rec32              3028 bytes: language, tags, section markers
//   TConcSettingsRec32          2580 bytes
//   QM_keywords_settings_type32 2664 bytes
//   TMutual_info_settings32      180 bytes

enum TWordListTagTreatment : uint8_t {
    wltt_none,
    wltt_tags_as_prefix,
    wltt_tags_as_suffix,
    wltt_list_tags_only
};
inline constexpr int kWordListTagTreatmentCount = 4;

enum tag_on_off_type : uint8_t { tag_on, tag_off };

#pragma pack(push, 1)
// One section marker.
struct alignas(2) text_segment_rec {
    std::array<char16_t, 100> marker{};
    uint8_t spare = 0;
    uint8_t auto_process = 0; // Boolean byte
    uint8_t has_wildcards = 0;
    uint8_t padding = 0;
};

// The eight section markers are numbered 14 to 21; standard_markers[0] is
// marker 14.
inline constexpr int kFirstStandardMarker = 14;
inline constexpr int kStandardMarkerCount = 8;
// The marker whose auto_process says whether its text is "auto".
inline constexpr int kAutoMarker = 15;

struct alignas(4) textsett_rec32 {
    fixed_lang_details_rec32 language_info;
    TWordListTagTreatment tag_treatment_computing = wltt_none;
    uint8_t must_use_Unicode = 0;
    uint8_t RequirePrecomposedCharacters = 0;
    uint8_t handle_International_System_of_Units_numbers = 0;
    uint8_t spare5 = 0;
    uint8_t using_SGML = 0;
    uint8_t clear_default_markup = 0;
    uint8_t numbers_included = 0;
    TIgnore_tag_type ignore_tags{}; // indexed by tag_on_off_type
    std::array<text_segment_rec, kStandardMarkerCount> standard_markers{};
    int32_t max_texts = 0;
    TWordListTagTreatment tag_treatment_displaying = wltt_none;
    std::array<uint8_t, 3> padding{};
    std::array<uint8_t, 316> spare{};
};
#pragma pack(pop)
static_assert(sizeof(text_segment_rec) == 204);
static_assert(offsetof(text_segment_rec, spare) == 200);
static_assert(offsetof(text_segment_rec, auto_process) == 201);
static_assert(offsetof(text_segment_rec, has_wildcards) == 202);
static_assert(offsetof(text_segment_rec, padding) == 203);
static_assert(sizeof(textsett_rec32) == 3028);
static_assert(offsetof(textsett_rec32, tag_treatment_computing) == 1040);
static_assert(offsetof(textsett_rec32, must_use_Unicode) == 1041);
static_assert(offsetof(textsett_rec32, RequirePrecomposedCharacters) == 1042);
static_assert(offsetof(textsett_rec32, handle_International_System_of_Units_numbers) == 1043);
static_assert(offsetof(textsett_rec32, spare5) == 1044);
static_assert(offsetof(textsett_rec32, using_SGML) == 1045);
static_assert(offsetof(textsett_rec32, clear_default_markup) == 1046);
static_assert(offsetof(textsett_rec32, numbers_included) == 1047);
static_assert(offsetof(textsett_rec32, ignore_tags) == 1048);
static_assert(offsetof(textsett_rec32, standard_markers) == 1072);
static_assert(offsetof(textsett_rec32, max_texts) == 2704);
static_assert(offsetof(textsett_rec32, tag_treatment_displaying) == 2708);
static_assert(offsetof(textsett_rec32, padding) == 2709);
static_assert(offsetof(textsett_rec32, spare) == 2712);

// The marker numbered n (14 to 21); null for another number.
QM7_EXPORT text_segment_rec* StandardMarker(textsett_rec32& rec, int n);
QM7_EXPORT const text_segment_rec* StandardMarker(const textsett_rec32& rec, int n);

// ---- concordance settings ----

enum TSortLevel : uint8_t { main_sort, second_sort, third_sort };
inline constexpr int kSortLevelCount = 3;

enum TConc_display_possibilities : uint8_t {
    conc_hide_tag_file_tags,
    conc_hide_words,
    conc_cut_spaces,
    conc_sentence_only,
    conc_tag_string_only
};
inline constexpr int kConcDisplayPossibilitiesCount = 5;
using TConc_display_setting = platform::TEnumSet<TConc_display_possibilities, uint8_t>;

enum THideOptions : uint8_t {
    hide_empty_tags,
    hide_sentence_tags,
    hide_paragraph_tags,
    hide_heading_tags,
    hide_section_tags
};
inline constexpr int kHideOptionsCount = 5;
using THideOptionsSet = platform::TEnumSet<THideOptions, uint8_t>;

// One concordance_sort_type per TSortLevel.
using treble_sort_type = std::array<concordance_sort_type, kSortLevelCount>;

#pragma pack(push, 1)
struct alignas(2) cluster_rec_type {
    int16_t spare = 0;
    int16_t to_left = 0;
    int16_t to_right = 0;
    int16_t min_freq = 0;
    uint8_t case_sensitive = 0; // Boolean byte
    uint8_t padding = 0;
};

// Booleans indexed by TSortLevel.
struct T3SortFeatures {
    std::array<uint8_t, kSortLevelCount> case_sensitive{};
    std::array<uint8_t, kSortLevelCount> boll_ascending{};
    std::array<uint8_t, kSortLevelCount> spare_Wanted{};
};

struct alignas(4) TConcSettingsRec32 {
    search_word_type32 concordance_word{};
    search_word_type32 exclusion_word{};
    search_word_type32 spare_tag_context_word{};
    search_word_type32 concordance_context_word{};
    int32_t entries_wanted_per_sw = 0;
    int32_t entries = 0;
    int32_t original_entries = 0;
    int32_t run_words_processed = 0;
    int16_t tag_string_only_on_number = 0;
    int16_t tag_string_only_off_number = 0;
    int32_t context_exact_gap_required = 0;
    std::array<uint8_t, 1032> spare_language_details{};
    Tdouble_smallint_type colloc_horizons;
    Tdouble_smallint_type context_horizons;
    cluster_rec_type cluster_settings;
    tag_on_off_type spare_text_format = tag_on;
    uint8_t spare_plot_computed = 0;
    uint8_t spare_Clusters_computed = 0;
    uint8_t spare_Patterns_computed = 0;
    uint8_t spare_collocates_computed = 0;
    uint8_t spare_trim_textfile_output = 0;
    uint8_t show_tag_descriptions = 0;
    uint8_t spare_Association_computed = 0;
    uint8_t show_percents_not_raw_numbers = 0;
    uint8_t collocates_use_stoplist = 0;
    uint8_t file_based = 0;
    uint8_t blanking = 0;
    uint8_t with_collocates = 0;
    uint8_t with_exclusion = 0;
    uint8_t with_context = 0;
    Tcollocates_stop_at_type collocates_stop_at = coll_stop_none;
    uint8_t min_coll_len = 0;
    uint8_t SW_padded = 0;
    uint16_t characters_to_save_on_disk = 0;
    uint16_t min_coll_freq = 0;
    TConc_display_setting conc_display_setting;
    treble_sort_type Treblesort{};
    T3SortFeatures sort_features;
    Tcollocates_stop_at_type context_stop_at = coll_stop_none;
    int16_t cluster_n_min = 0;
    int16_t cluster_n_max = 0;
    TMutualInfoStats spare_RelationshipsProc = MI_Dice;
    uint8_t saved_concrec_version_number = 0;
    uint8_t tags_to_show_in_context = 0;
    uint8_t min_colloc_texts = 0;
    THideOptionsSet hideOptions;
    uint8_t ignore_conc_text_stats = 0;
    uint8_t show_full_filename_path = 0;
    uint8_t skip_punctuation = 0;
    uint8_t merge_sws_for_collocs = 0;
    uint8_t padding = 0;
    int32_t spare_characters_for_textonly_display = 0;
    uint8_t auto_lemmatise_collocs = 0;
    uint8_t there_are_lemmatised_collocs = 0;
    uint8_t collocates_case_sensitive = 0;
    uint8_t spare_timeline_computed = 0;
    uint8_t show_colloc_0Freq = 0;
    uint8_t stoplist_on_sw_too = 0;
    uint8_t plotFilesBeforeSWs = 0;
    uint8_t known_whether_SWs_contain_tags = 0;
    int32_t avoid_hits_within_X_words = 0;
    int32_t column_for_relationships_computation = 0;
    std::array<uint8_t, 788> spare{};
};
#pragma pack(pop)
static_assert(sizeof(TConc_display_setting) == 1 && sizeof(THideOptionsSet) == 1);
static_assert(sizeof(treble_sort_type) == 3);
static_assert(sizeof(cluster_rec_type) == 10);
static_assert(offsetof(cluster_rec_type, to_left) == 2);
static_assert(offsetof(cluster_rec_type, to_right) == 4);
static_assert(offsetof(cluster_rec_type, min_freq) == 6);
static_assert(offsetof(cluster_rec_type, case_sensitive) == 8);
static_assert(offsetof(cluster_rec_type, padding) == 9);
static_assert(sizeof(T3SortFeatures) == 9);
static_assert(offsetof(T3SortFeatures, boll_ascending) == 3);
static_assert(offsetof(T3SortFeatures, spare_Wanted) == 6);
static_assert(sizeof(TConcSettingsRec32) == 2580);
static_assert(offsetof(TConcSettingsRec32, exclusion_word) == 162);
static_assert(offsetof(TConcSettingsRec32, spare_tag_context_word) == 324);
static_assert(offsetof(TConcSettingsRec32, concordance_context_word) == 486);
static_assert(offsetof(TConcSettingsRec32, entries_wanted_per_sw) == 648);
static_assert(offsetof(TConcSettingsRec32, entries) == 652);
static_assert(offsetof(TConcSettingsRec32, original_entries) == 656);
static_assert(offsetof(TConcSettingsRec32, run_words_processed) == 660);
static_assert(offsetof(TConcSettingsRec32, tag_string_only_on_number) == 664);
static_assert(offsetof(TConcSettingsRec32, tag_string_only_off_number) == 666);
static_assert(offsetof(TConcSettingsRec32, context_exact_gap_required) == 668);
static_assert(offsetof(TConcSettingsRec32, spare_language_details) == 672);
static_assert(offsetof(TConcSettingsRec32, colloc_horizons) == 1704);
static_assert(offsetof(TConcSettingsRec32, context_horizons) == 1708);
static_assert(offsetof(TConcSettingsRec32, cluster_settings) == 1712);
static_assert(offsetof(TConcSettingsRec32, spare_text_format) == 1722);
static_assert(offsetof(TConcSettingsRec32, spare_plot_computed) == 1723);
static_assert(offsetof(TConcSettingsRec32, spare_Clusters_computed) == 1724);
static_assert(offsetof(TConcSettingsRec32, spare_Patterns_computed) == 1725);
static_assert(offsetof(TConcSettingsRec32, spare_collocates_computed) == 1726);
static_assert(offsetof(TConcSettingsRec32, spare_trim_textfile_output) == 1727);
static_assert(offsetof(TConcSettingsRec32, show_tag_descriptions) == 1728);
static_assert(offsetof(TConcSettingsRec32, spare_Association_computed) == 1729);
static_assert(offsetof(TConcSettingsRec32, show_percents_not_raw_numbers) == 1730);
static_assert(offsetof(TConcSettingsRec32, collocates_use_stoplist) == 1731);
static_assert(offsetof(TConcSettingsRec32, file_based) == 1732);
static_assert(offsetof(TConcSettingsRec32, blanking) == 1733);
static_assert(offsetof(TConcSettingsRec32, with_collocates) == 1734);
static_assert(offsetof(TConcSettingsRec32, with_exclusion) == 1735);
static_assert(offsetof(TConcSettingsRec32, with_context) == 1736);
static_assert(offsetof(TConcSettingsRec32, collocates_stop_at) == 1737);
static_assert(offsetof(TConcSettingsRec32, min_coll_len) == 1738);
static_assert(offsetof(TConcSettingsRec32, SW_padded) == 1739);
static_assert(offsetof(TConcSettingsRec32, characters_to_save_on_disk) == 1740);
static_assert(offsetof(TConcSettingsRec32, min_coll_freq) == 1742);
static_assert(offsetof(TConcSettingsRec32, conc_display_setting) == 1744);
static_assert(offsetof(TConcSettingsRec32, Treblesort) == 1745);
static_assert(offsetof(TConcSettingsRec32, sort_features) == 1748);
static_assert(offsetof(TConcSettingsRec32, context_stop_at) == 1757);
static_assert(offsetof(TConcSettingsRec32, cluster_n_min) == 1758);
static_assert(offsetof(TConcSettingsRec32, cluster_n_max) == 1760);
static_assert(offsetof(TConcSettingsRec32, spare_RelationshipsProc) == 1762);
static_assert(offsetof(TConcSettingsRec32, saved_concrec_version_number) == 1763);
static_assert(offsetof(TConcSettingsRec32, tags_to_show_in_context) == 1764);
static_assert(offsetof(TConcSettingsRec32, min_colloc_texts) == 1765);
static_assert(offsetof(TConcSettingsRec32, hideOptions) == 1766);
static_assert(offsetof(TConcSettingsRec32, ignore_conc_text_stats) == 1767);
static_assert(offsetof(TConcSettingsRec32, show_full_filename_path) == 1768);
static_assert(offsetof(TConcSettingsRec32, skip_punctuation) == 1769);
static_assert(offsetof(TConcSettingsRec32, merge_sws_for_collocs) == 1770);
static_assert(offsetof(TConcSettingsRec32, padding) == 1771);
static_assert(offsetof(TConcSettingsRec32, spare_characters_for_textonly_display) == 1772);
static_assert(offsetof(TConcSettingsRec32, auto_lemmatise_collocs) == 1776);
static_assert(offsetof(TConcSettingsRec32, there_are_lemmatised_collocs) == 1777);
static_assert(offsetof(TConcSettingsRec32, collocates_case_sensitive) == 1778);
static_assert(offsetof(TConcSettingsRec32, spare_timeline_computed) == 1779);
static_assert(offsetof(TConcSettingsRec32, show_colloc_0Freq) == 1780);
static_assert(offsetof(TConcSettingsRec32, stoplist_on_sw_too) == 1781);
static_assert(offsetof(TConcSettingsRec32, plotFilesBeforeSWs) == 1782);
static_assert(offsetof(TConcSettingsRec32, known_whether_SWs_contain_tags) == 1783);
static_assert(offsetof(TConcSettingsRec32, avoid_hits_within_X_words) == 1784);
static_assert(offsetof(TConcSettingsRec32, column_for_relationships_computation) == 1788);
static_assert(offsetof(TConcSettingsRec32, spare) == 1792);

// ---- setting texts and small conversions ----
// Settings turned into the texts users see and back, the text-selection
// marker, title case, concordance span names, the periods of a timeline cell,
// the flags of a token word and a row of one-line helpers. Pure functions
// except StartTiming / ElapsedTime (one process-wide start time) and
// Network_Copy (asks the system). Main thread.

// Include or exclude texts holding all or any of the markers.
enum text_select_type : uint8_t { incluir_and, incluir_or, excluir_and, excluir_or };

inline constexpr int kSelectTextFileChars = 80; // used of each 81-unit field

#pragma pack(push, 1)
// A text-selection marker: the text before the first wildcard, the wildcard
// codes, the text after them.
struct TSelectTextFile_RecW {
    std::array<char16_t, 81> seekStart{};
    std::array<char16_t, 81> seek_wilds{};
    std::array<char16_t, 81> seekEnd{};
    int32_t length_of_seek = 0;
    text_select_type ato_necessario = incluir_and;
    uint8_t contains_wildcard = 0; // Boolean byte
};
struct TSelectTextFile_RecA {
    std::array<char, 81> seekStart{};
    std::array<char, 81> seek_wilds{};
    std::array<char, 81> seekEnd{};
    int32_t length_of_seek = 0;
    text_select_type ato_necessario = incluir_and;
    uint8_t contains_wildcard = 0;
};
#pragma pack(pop)
static_assert(sizeof(TSelectTextFile_RecW) == 492);
static_assert(offsetof(TSelectTextFile_RecW, seek_wilds) == 162);
static_assert(offsetof(TSelectTextFile_RecW, seekEnd) == 324);
static_assert(offsetof(TSelectTextFile_RecW, length_of_seek) == 486);
static_assert(offsetof(TSelectTextFile_RecW, ato_necessario) == 490);
static_assert(offsetof(TSelectTextFile_RecW, contains_wildcard) == 491);
static_assert(sizeof(TSelectTextFile_RecA) == 249);
static_assert(offsetof(TSelectTextFile_RecA, length_of_seek) == 243);

// A token word: the word-type number in the low 28 bits, flags above.
using TTypeRec = uint32_t;
inline constexpr TTypeRec kTypeRecTextEnd = 0x80000000u;
inline constexpr TTypeRec kTypeRecParaHeadEnd = 0x40000000u;
inline constexpr TTypeRec kTypeRecSentEnd = 0x20000000u;
inline constexpr TTypeRec kTypeRecPunctEnd = 0x10000000u;

enum Tmatch_action : uint8_t {
    match_now,
    delete_matches,
    delete_non_matches,
    remove_match_marking
};
enum TKeyPressMode : uint8_t { typing_in, setting_categories, editing_data };

// Between the user's text and the working form: "*", "?" and "#" inside the
// text (neither first nor last, no double quote beside them) become the tag
// wildcard codes U+001D, U+001C, U+001B; "<Enter>" becomes CR LF and "<Tab>"
// a tab. The readable form turns each back.
QM7_EXPORT std::u16string EncodedCRLFTAB(std::u16string_view s);
QM7_EXPORT std::u16string EncodedCRLFTABToReadableStr(std::u16string_view s);

// The marker typed as "<head*>": the text is converted by
// TagWildcardConverted; text before the first wildcard code goes to
// seekStart, the codes to seek_wilds, the text after to seekEnd, each cut to
// 80 units without splitting a surrogate pair. Zero for an empty text; the
// text ends at its first NUL.
QM7_EXPORT TSelectTextFile_RecW StringToTSelectTextFile_RecW(std::u16string_view s);
QM7_EXPORT std::u16string TSelectTextFile_RecWToString(const TSelectTextFile_RecW& rec);

// "<*>,[*]" to the tag pairs and back: "*" and characters up to U+0020 are
// dropped, the rest split at commas; each non-empty piece fills the next
// slot with its first and last character (pieces past the sixth overwrite
// the sixth). A leading comma is a pair of commas.
QM7_EXPORT TIgnore_tag_type StringToIgnoreTag_Type(std::u16string_view s);
QM7_EXPORT std::u16string IgnoreTag_TypeToString(const TIgnore_tag_type& pairs);

// "tag treatment = ..." and back (any other text gives wltt_none).
QM7_EXPORT std::u16string WordListTagTreatmentToString(TWordListTagTreatment t);
QM7_EXPORT TWordListTagTreatment StringToWordListTagTreatment(std::u16string_view s);

// Lower case, then the first character and the first letter of every later
// run of letters upper-cased ("x-ray" gives "X-Ray").
QM7_EXPORT std::u16string TitleCasedString(std::u16string_view s);

// "L5", "R12" or "Centre" (the centre and span_R51); empty past span_R51.
QM7_EXPORT std::u16string ConcordanceSpanStr(TConcordance_span_type span);
// cs_left5 ... cs_right5 as span_L05 ... span_R05.
QM7_EXPORT TConcordance_span_type SortSpanFromSort(concordance_sort_type sort);
// The outermost positions of a collocation span.
struct Tdouble_colloc_span_type {
    TConcordance_span_type leftmost = span_Centre;
    TConcordance_span_type rightmost = span_Centre;
};
// The horizons as span positions, clamped to span_L50 ... span_R51.
QM7_EXPORT Tdouble_colloc_span_type CollocSpan(const Tdouble_smallint_type& horizons);

// The middle of period i (from 1) of a timeline cell, as a stored date.
QM7_EXPORT double TimelinePeriodMiddle(int32_t i, const TTimeLineDataRec& data);
// The label of the middle of period i for the cell's basis.
QM7_EXPORT std::u16string JulianDateStrFromTimelineData(int32_t i, const TTimeLineDataRec& data,
                                                        bool abbreviated);
// The middle of period i and the period of the cell's basis holding it; the
// unknown date for all three when the cell has no dates.
QM7_EXPORT TDateTimeDetailsRec JulianDateDetails(int32_t i, const TTimeLineDataRec& data);

// 156, 157 and 209 are the tags of the match menu's delete and unmark entries.
QM7_EXPORT Tmatch_action TagToMatchAction(int32_t tag);
QM7_EXPORT Ttypeface_Set ToggledTypeface(TMy_typeface typeface, Ttypeface_Set set);
QM7_EXPORT void IncludeOrExcludeATypeface(TMy_typeface typeface, Ttypeface_Set& set, bool include);

// Stores now; ElapsedTime gives now less that, in days, and with restart
// stores now again.
QM7_EXPORT void StartTiming();
QM7_EXPORT double ElapsedTime(bool restart);

// The index of the first (last) true element; 0 when there is none.
QM7_EXPORT int32_t FirstChosenInArrayOfBoolean(const std::vector<bool>& a);
QM7_EXPORT int32_t LastChosenInArrayOfBoolean(const std::vector<bool>& a);

// The date-time of a packed file date and time; 0 when either part is no
// real date or time (month 0 or 13, day 0, 30 February, hour 24, minute or
// second 60).
QM7_EXPORT double LastModTimeAndDateToDateTime(uint16_t time, uint16_t date);

// cs_left1, cs_right1, cs_right1.
QM7_EXPORT void SetConcSortToDefault(treble_sort_type& levels);

QM7_EXPORT std::u16string TenWideCharTostring(const std::array<char16_t, 11>& a);
// At most 30 units, never half a surrogate pair; the rest zero.
QM7_EXPORT std::array<char16_t, 31> StringToThirtyWideChar(std::u16string_view s);

QM7_EXPORT void ExchangeTwoIntegers(int32_t& a, int32_t& b);
QM7_EXPORT void ExchangeTwoStrings(std::u16string& a, std::u16string& b);
QM7_EXPORT void ExchangeTwoTTypeRecs(TTypeRec& a, TTypeRec& b);
QM7_EXPORT void ExchangeTwoPointers(void*& a, void*& b);

// "Type-in", "Set" or "Edit".
QM7_EXPORT std::u16string Type_Mode_Str(TKeyPressMode mode);

QM7_EXPORT bool TypeRecIsTextEnd(TTypeRec t);
QM7_EXPORT bool TypeRecIsParaHeadEnd(TTypeRec t);
QM7_EXPORT bool TypeRecIsSentEnd(TTypeRec t);
QM7_EXPORT bool TypeRecIsPunctEnd(TTypeRec t);
QM7_EXPORT TTypeRec TypeRecWithoutTextMarker(TTypeRec t);
QM7_EXPORT bool TypeRecIsUnmarked(TTypeRec t);

QM7_EXPORT std::u16string ChrClearedFromString(char16_t ch, std::u16string_view s);
// Removes the first occurrence of sub until none is left (so removals that
// join a new occurrence remove it too); an empty sub changes nothing.
QM7_EXPORT std::u16string SubStrClearedFromString(std::u16string_view sub, std::u16string_view s);
// Without the enclosing double quotes when s both begins and ends with one.
QM7_EXPORT std::u16string CutOutsideQuotes(std::u16string_view s);
// Trimmed; "c:" becomes "c:\" and "c:data" becomes "c:\data".
QM7_EXPORT std::u16string CorrectedPathname(std::u16string_view s);
// Hebrew (177) and Arabic (178) character sets.
QM7_EXPORT bool BiDiModeFromCharset(int32_t charset);
// The ordinals of the tools' selection kinds for a menu number.
QM7_EXPORT int32_t SelectAtAllTypeFromNumber(int32_t n);
QM7_EXPORT int32_t SelectWithinTypeFromNumber(int32_t n);

// Whether the program runs remotely: in an SSH session (SSH_CONNECTION set)
// or from a network file system (NFS, SMB/CIFS, AFS, 9P, FUSE). The probe
// can be replaced (tests); an empty function restores the system's.
QM7_EXPORT bool Network_Copy();
QM7_EXPORT void SetNetworkCopyProbe(std::function<bool()> probe);
// Whether a statfs file-system type is one of those network ones.
QM7_EXPORT bool IsNetworkFileSystemType(int64_t f_type);

// Place holders the tools call while a feature is unfinished.
QM7_EXPORT void Unfinished();
QM7_EXPORT void Yikes();

// How AfterTabDateOf reads dates: the user's format settings with "/" and
// ":" as separators, "dd/mm/yyyy" and "hh:nn:ss".
struct TStringToDateTimeFormat {
    platform::TFormatSettings settings;
    std::u16string ShortDateFormat = u"dd/mm/yyyy";
    std::u16string LongTimeFormat = u"hh:nn:ss";
};
extern QM7_EXPORT TStringToDateTimeFormat Global_StringToDateTimeFormat;

// ---- key-words settings ----

enum old_kw_disp_type : uint8_t { left_fr, left_percent, right_fr, right_percent, xsquare, prob };
inline constexpr int kOldKwDispCount = 6;

enum TKWHandlingAmount : uint8_t { KW_each_word_in_little, KW_each_word_in_both };
inline constexpr int kKWHandlingAmountCount = 2;

#pragma pack(push, 1)
struct TLinksMaxMinRec {
    int32_t min_cluster_freq = 0;
    int32_t min_linked_KW_types = 0;
    int32_t max_links = 0;
    int32_t min_strength = 0;
    int32_t min_span = 0;
    int32_t max_span = 0;
};

struct alignas(4) QM_keywords_settings_type32 {
    fixed_lang_details_rec32 settings_language;
    float min_LL_P_value = 0;
    int16_t min_freq = 0;
    std::array<uint8_t, 2> padding1{};
    int32_t max_wanted = 0;
    std::array<int32_t, 2> source_text_running_words{}; // indexed by Tkw_fnames_order
    TLinksMaxMinRec links_max_min;
    std::array<char16_t, 223> source_wordlists{};
    uint8_t plot_keyness_uses_BIC_score = 0;
    std::array<uint8_t, 9> spareBools{};
    std::array<uint8_t, 32> spareInts{};
    keyness_procedure_type spare_keyness_proc = chi_square_proc;
    std::array<uint8_t, kOldKwDispCount> spare_display{}; // Booleans
    uint8_t exclude_negatives = 0;
    TKWHandlingAmount handle_amount = KW_each_word_in_little;
    uint8_t plot_computed = 0;
    uint8_t links_computed = 0;
    uint8_t padding2 = 0;
    int32_t spare_max_kw_links = 0;
    uint8_t multiple_source_texts = 0;
    uint8_t full_lemma_processing = 0;
    uint8_t wordlist_has_lemmas = 0;
    uint8_t spare_Bool4 = 0;
    int32_t version_number = 0;
    int32_t percent_little_wds_found_in_rc = 0;
    float min_texts_percent = 0;
    float log_ratio_threshold = 0;
    float BIC_score_threshold = 0;
    std::array<uint8_t, 8> spares{};
    filenamewidechar source_text_filename{};
    filenamewidechar ref_corpus_wordlist_filename{};
};
#pragma pack(pop)
static_assert(sizeof(TLinksMaxMinRec) == 24);
static_assert(offsetof(TLinksMaxMinRec, min_linked_KW_types) == 4);
static_assert(offsetof(TLinksMaxMinRec, max_links) == 8);
static_assert(offsetof(TLinksMaxMinRec, min_strength) == 12);
static_assert(offsetof(TLinksMaxMinRec, min_span) == 16);
static_assert(offsetof(TLinksMaxMinRec, max_span) == 20);
static_assert(sizeof(QM_keywords_settings_type32) == 2664);
static_assert(offsetof(QM_keywords_settings_type32, min_LL_P_value) == 1040);
static_assert(offsetof(QM_keywords_settings_type32, min_freq) == 1044);
static_assert(offsetof(QM_keywords_settings_type32, padding1) == 1046);
static_assert(offsetof(QM_keywords_settings_type32, max_wanted) == 1048);
static_assert(offsetof(QM_keywords_settings_type32, source_text_running_words) == 1052);
static_assert(offsetof(QM_keywords_settings_type32, links_max_min) == 1060);
static_assert(offsetof(QM_keywords_settings_type32, source_wordlists) == 1084);
static_assert(offsetof(QM_keywords_settings_type32, plot_keyness_uses_BIC_score) == 1530);
static_assert(offsetof(QM_keywords_settings_type32, spareBools) == 1531);
static_assert(offsetof(QM_keywords_settings_type32, spareInts) == 1540);
static_assert(offsetof(QM_keywords_settings_type32, spare_keyness_proc) == 1572);
static_assert(offsetof(QM_keywords_settings_type32, spare_display) == 1573);
static_assert(offsetof(QM_keywords_settings_type32, exclude_negatives) == 1579);
static_assert(offsetof(QM_keywords_settings_type32, handle_amount) == 1580);
static_assert(offsetof(QM_keywords_settings_type32, plot_computed) == 1581);
static_assert(offsetof(QM_keywords_settings_type32, links_computed) == 1582);
static_assert(offsetof(QM_keywords_settings_type32, padding2) == 1583);
static_assert(offsetof(QM_keywords_settings_type32, spare_max_kw_links) == 1584);
static_assert(offsetof(QM_keywords_settings_type32, multiple_source_texts) == 1588);
static_assert(offsetof(QM_keywords_settings_type32, full_lemma_processing) == 1589);
static_assert(offsetof(QM_keywords_settings_type32, wordlist_has_lemmas) == 1590);
static_assert(offsetof(QM_keywords_settings_type32, spare_Bool4) == 1591);
static_assert(offsetof(QM_keywords_settings_type32, version_number) == 1592);
static_assert(offsetof(QM_keywords_settings_type32, percent_little_wds_found_in_rc) == 1596);
static_assert(offsetof(QM_keywords_settings_type32, min_texts_percent) == 1600);
static_assert(offsetof(QM_keywords_settings_type32, log_ratio_threshold) == 1604);
static_assert(offsetof(QM_keywords_settings_type32, BIC_score_threshold) == 1608);
static_assert(offsetof(QM_keywords_settings_type32, spares) == 1612);
static_assert(offsetof(QM_keywords_settings_type32, source_text_filename) == 1620);
static_assert(offsetof(QM_keywords_settings_type32, ref_corpus_wordlist_filename) == 2142);

// ---- relationship settings ----

enum TMIStopListOptions : uint8_t {
    MIS_none,
    mis_filter_word1,
    mis_filter_word2,
    mis_filter_both_words
};
inline constexpr int kMIStopListOptionsCount = 4;

#pragma pack(push, 1)
// A stored record whose first byte is below 6 reads as the older 32-byte
// form: the writer stores 6 there in that case.
struct alignas(4) TMutual_info_settings32 {
    Tcollocates_stop_at_type spare_stop = coll_stop_none;
    Tcollocates_stop_at_type stop_at = coll_stop_none;
    uint8_t omit_left_right_matches = 0;
    uint8_t omit_numbers = 0;
    uint8_t show_pairs_twice = 0;
    uint8_t recompute_total_tokens = 0;
    uint8_t two_way = 0;
    TMIStopListOptions MIStopListOption = MIS_none;
    uint8_t use_OR_for_minima = 0;
    std::array<uint8_t, 7> spareb{};
    int32_t MI_span = 0;
    int32_t spare_MI_min_freq = 0;
    float MI_max_percent = 0;
    TRelationshipArray minima{}; // indexed by TMutualInfoStats
    std::array<uint8_t, 40> spare_minima{};
    int32_t MI_min_texts = 0;
    std::array<uint8_t, 80> spare{};
};
#pragma pack(pop)
static_assert(sizeof(TMutual_info_settings32) == 180);
static_assert(offsetof(TMutual_info_settings32, stop_at) == 1);
static_assert(offsetof(TMutual_info_settings32, omit_left_right_matches) == 2);
static_assert(offsetof(TMutual_info_settings32, omit_numbers) == 3);
static_assert(offsetof(TMutual_info_settings32, show_pairs_twice) == 4);
static_assert(offsetof(TMutual_info_settings32, recompute_total_tokens) == 5);
static_assert(offsetof(TMutual_info_settings32, two_way) == 6);
static_assert(offsetof(TMutual_info_settings32, MIStopListOption) == 7);
static_assert(offsetof(TMutual_info_settings32, use_OR_for_minima) == 8);
static_assert(offsetof(TMutual_info_settings32, spareb) == 9);
static_assert(offsetof(TMutual_info_settings32, MI_span) == 16);
static_assert(offsetof(TMutual_info_settings32, spare_MI_min_freq) == 20);
static_assert(offsetof(TMutual_info_settings32, MI_max_percent) == 24);
static_assert(offsetof(TMutual_info_settings32, minima) == 28);
static_assert(offsetof(TMutual_info_settings32, spare_minima) == 56);
static_assert(offsetof(TMutual_info_settings32, MI_min_texts) == 96);
static_assert(offsetof(TMutual_info_settings32, spare) == 100);

// ---- output of painted text ----

// Where painted output goes (the line painter prints in the standard
// colours only to a printer or its preview).
enum TQMoutput : uint8_t {
    pra_screen,
    pra_screen_test,
    pra_clipboard,
    pra_printer,
    pra_print_preview
};

// ==== further list settings, entry and display records ====
// Declared once here so that every tool, and every file the tools write,
// uses one layout; nothing in these libraries reads or writes them.
// Stored forms (packed little-endian, padding kept; Booleans and
// enumerations one byte, Booleans kept as found so that a record writes
// back byte for byte):
//   wordlist_settings_rec            24   wordlist_counts_rec              12
//   collocation_settings              4   wordlist_index_settings_rec    3352
//   TCharGramSettings               124   TConcgramSettings                96
//   TDetConsistSettings              56   TKeyWord_Database_settings       68
//   TMovingWindowSettings            68   TCollocateScriptSettings         84
//   TWordCloudSettingsRec            60   TRulerPlotWordCloudColoursRec    44
//   TMediaParseRec                 1316   TQMClipboardSettings             24
//   TProxySettings                  908   TConcordance_Sort_and_Wanted_type 6
//   TFilenameWideStringAndInteger   528   TFileHandledRec                  56
//   TwordAndFreqRec                   8   TRicheditHighlights               8
// Fixed texts are read within their field and written cut at a code point
// and zero-filled (FixedWideToString, StringToFixedWide); the 11-unit
// markers of TMediaParseRec have no terminator and use all 11 units
// (StringToUnterminatedWide). The tables indexed by an enumeration answer
// through their look-up routines, which give a defined value for a byte
// outside the enumeration's rows.

// ---- enumerations ----

enum TMathsFunctions : uint8_t {
    mf_pi,
    mf_RelativeCumulative,
    mf_SquareRoot,
    mf_Exponential,
    mf_Sine,
    mf_Cosine,
    mf_Logarithm,
    mf_Squared,
    mf_Relative,
    mf_Absolute
};
inline constexpr int kMathsFunctionsCount = 10;
enum TDisplayPartsPerMillion : uint8_t { dppm_hundred, dppm_thousand, dppM_million };
enum TComputingDisplaying : uint8_t { tcd_computing, tcd_displaying };
enum TStartOrFinish : uint8_t { comecando, terminando };
enum TShowTextFile : uint8_t { use_notepad, use_Fileviewer, use_Aligner };
enum TQMHelpAccess : uint8_t { ha_CHM_File, ha_browse_URL };
enum TStatusbarInfoType : uint8_t {
    status_entries,
    status_currentrow,
    status_progress_percent,
    status_suspend_process,
    status_operation,
    status_typein_button,
    status_set_button,
    status_previous_button,
    status_next_button,
    status_long_string
};
enum Talphabetical_sort : uint8_t {
    sort_alphabetically,
    sort_reverse_word,
    sort_word_length,
    sort_case_sensitively,
    sort_on_prefix,
    sort_on_suffix
};
enum Tconcordance_half_type : uint8_t { left_half, right_half };
enum TDeleteOrKeep : uint8_t { td_delete, td_keep };
enum TUpdateCheckFrequency : uint8_t {
    ucf_every_time_QM_starts,
    ucf_weekly,
    ucf_monthly,
    ucf_never
};
enum TWordCloudBackground : uint8_t { wc_plain, wc_rectangle, wc_roundRect, Wc_circle, wc_image };
enum TInitialMedialFinal : uint8_t { word_initial, word_medial, word_final };
using TInitialMedialFinalSet = platform::TEnumSet<TInitialMedialFinal, uint8_t>;
enum alignment_mode_type : uint8_t { paragrafo, sentenca };
enum relation_action : uint8_t { relation_use_match, relation_use_non_match };
enum match_basis_type : uint8_t { file_based, template_based };
enum TTextConvertType : uint8_t {
    tc_in_place,
    tc_into_temp_dir,
    tc_confirm_each,
    tc_convert_fromUTF8,
    tc_convert_fromHTMLUTF8
};
enum sw_copy_type : uint8_t { unchanged_copy, upper_copy, lower_copy, title_copy };
enum TMarkedF5Item : uint8_t { marcado_clear, marcado_boss, marcado_subordinate };
enum drawgrid_data_types : uint8_t {
    ddt_string,
    ddt_integer,
    ddt_single,
    ddt_plot,
    ddt_julian_date,
    ddt_dateplot
};
enum TDrawGridStringOrder : uint8_t { dgso_prefix, dgso_main, dgso_suffix };
enum TStatsDataType : uint8_t { tsdt_float, tsdt_string };
enum Wincodepage_types : uint8_t {
    nao_precisa,
    _1250_CEurope,
    _1251_Cyrillic,
    _1252_Latin1,
    _1253_Greek,
    _1254_Turkish,
    _1255_Hebrew,
    _1256_Arabic,
    _1257_Baltic,
    _1258_Vietnam,
    _874_Thai,
    _932ShiftJis,
    _936SimpChineseGB2312,
    _949Korean,
    _950TradChineseBig5
};
inline constexpr int kWincodepageTypesCount = 15;
enum TIndexFileOpeningMode : uint8_t { ifom_create, ifom_read_and_add, ifom_read_only };
enum TIndexChoices : uint8_t { index_delete, index_backup, index_proceed };
enum TPercentageRanges : uint8_t { tpc_below_33, tpc_34_67, tpc_68_85, tpc_86_on };
enum TMediaFileLocation : uint8_t {
    tmf_MediaFilename_in_Tag,
    tmf_MediaFilename_BasedOn_Textfilename,
    tmf_via_LookupTable
};
enum TWordHandlingColours : uint8_t {
    wh_normal_text,
    wh_tags,
    wh_searchword,
    wh_mainsort,
    wh_secondsort,
    wh_thirdSort,
    wh_contextword,
    wh_deleted,
    wh_mostfreqcolloc,
    wh_viewtextkeywords,
    wh_viewtext,
    wh_timeline_hits_line,
    wh_timeline_hits_blob,
    wh_timeline_quantity_line,
    wh_timeline_quantity_blob,
    wh_timeline_quantity_fill,
    wh_timeline_year_divider,
    wh_timeline_horiz_divider,
    wh_sort_triangle,
    wh_wont_fit,
    wh_spare
};
enum gradient_colours : uint8_t { start_colour, end_colour };
enum TRulerPlotWordCloudColourTypes : uint8_t {
    rpc_plotmarks,
    rpc_plot_overspill,
    rpc_rulermarks,
    rpc_margins,
    rpc_wordcloud_shapes,
    rpl_wordcloud_window,
    rpc_matched,
    rpc_joined,
    rpc_marked_head,
    rpc_marked_member
};
inline constexpr int kRulerPlotWordCloudColourTypesCount = 10;
enum concordance_view_mode_type : uint8_t { cv_unlimited, cv_sentence, cv_paragraph };

// ---- fixed texts without a terminator ----

// Writes text into all N units of a field that needs no terminator, cut at a
// code point, the rest zeroed.
template <size_t N>
void StringToUnterminatedWide(std::array<char16_t, N>& field, std::u16string_view text) {
    field.fill(0);
    const size_t n = FixedTextLength(text, N);
    for (size_t i = 0; i < n; ++i)
        field[i] = text[i];
}

using thirtywidechar = std::array<char16_t, 31>;
using eightywidechar = std::array<char16_t, 81>;

// ---- stored records: writing and reading them whole ----

// The record's bytes as they lie in memory; stream errors are passed on.
template <class Rec> void WriteStoredRecord(platform::TStream& stream, const Rec& rec) {
    static_assert(std::is_trivially_copyable_v<Rec>);
    stream.WriteBuffer(&rec, int64_t(sizeof(Rec)));
}
// Reads the record's bytes; a stream that holds fewer raises
// platform::EReadError and leaves rec as it was.
template <class Rec> void ReadStoredRecord(platform::TStream& stream, Rec& rec) {
    static_assert(std::is_trivially_copyable_v<Rec>);
    Rec read{};
    stream.ReadBuffer(&read, int64_t(sizeof(Rec)));
    rec = read;
}

#pragma pack(push, 1)

// ---- word lists and their index ----

struct wordlist_settings_rec {
    int16_t tokenlimit = 0;
    int16_t min_texts = 0;
    uint8_t omit_untagged = 0;
    uint8_t spare_B = 0;
    std::array<uint8_t, 2> padding{};
    int32_t WL_original_entries = 0;
    int32_t WL_entries = 0;
    int32_t maximumWordFrequency = 0;
    uint8_t case_sensitive = 0;
    uint8_t minimumWordFrequency = 0;
    uint8_t minimumWordLength = 0;
    uint8_t maximumWordLength = 0;
};

struct wordlist_counts_rec {
    int32_t full_token_count = 0;
    int32_t original_entries = 0;
    int32_t entries_count = 0;
};

struct collocation_settings {
    Tdouble_smallint_type horizons;
};

#pragma pack(pop)

// Not packed: its members fall on their natural boundaries, and two of them
// are 4-aligned records.
struct alignas(4) wordlist_index_settings_rec {
    int32_t previous_token_count = 0;
    textsett_rec32 spare_index_textsettings;
    TMutual_info_settings32 mutual_inforec;
    collocation_settings collocation_rec;
    wordlist_settings_rec spare_wl_settings_unwanted;
    int32_t breakpoint_tokens = 0;
    TWordClusterSettingsRec cluster_settings;
    uint8_t process_all = 0;
    uint8_t in_batch = 0;
    uint8_t index_in_unicode = 0;
    uint8_t index_unicode_known = 0;
    int32_t version_number = 0;
    int32_t min_show_frequency = 0;
    int32_t temp_count = 0;
    std::array<uint8_t, 52> spare{};
};

#pragma pack(push, 1)

// ---- settings of other list kinds ----

struct TCharGramSettings {
    TInitialMedialFinalSet word_positions; // bit n: row n of TInitialMedialFinal wanted
    std::array<uint8_t, 3> word_positions_padding{};
    int32_t minimum_context_occurrences = 0;
    int32_t maximum_context_words = 0;
    int32_t minimum_chars = 0;
    int32_t maximum_chars = 0;
    int32_t minimum_texts = 0;
    int32_t maximum_texts = 0;
    int32_t minimum_Frequency = 0;
    int32_t maximum_Frequency = 0;
    uint8_t hide_low_context_chargrams = 0;
    std::array<uint8_t, 3> padding{};
    int32_t version_number = 0;
    uint8_t use_punctuation = 0;
    uint8_t merge_word_positions = 0;
    uint8_t use_digits = 0;
    uint8_t user_defined_list = 0;
    uint8_t user_defined_exclusive_search = 0;
    std::array<uint8_t, 3> spBool{};
    std::array<uint8_t, 72> spare{};
};

struct TConcgramSettings {
    uint8_t displayAsTree = 0;
    uint8_t sort_by_frequency = 0;
    uint8_t concordance_without_jumps = 0;
    std::array<uint8_t, 5> spareb{};
    char16_t separator = 0;
    std::array<uint8_t, 2> padding{};
    std::array<uint8_t, 84> spare{};
};

struct TDetConsistSettings {
    int32_t BasedOnNFiles = 0;
    uint8_t ShowAsPercent = 0;
    std::array<uint8_t, 7> spareBools{};
    int32_t min_freq = 0;
    int32_t min_texts = 0;
    std::array<uint8_t, 36> spare{};
};

struct TKeyWord_Database_settings {
    int32_t total_text_files = 0;
    int32_t min_texts_for_database = 0;
    int32_t associate_min_texts = 0;
    int32_t min_KWs_per_text = 0;
    TMutualInfoStats association_statistic = TMutualInfoStats(0);
    uint8_t show_related_clusters = 0;
    uint8_t spare_Bool2 = 0;
    uint8_t spare_Bool3 = 0;
    float min_association_strength = 0;
    int32_t related_clusters = 0;
    int32_t spareX = 0;
    std::array<uint8_t, 36> spare{};
};

struct TMovingWindowSettings {
    int32_t window_size = 0;
    int32_t max_grammar_words = 0;
    int32_t version_number = 0;
    int32_t low_frequency_filter = 0;
    int32_t Processing_runs = 0;
    std::array<uint8_t, 48> spare{};
};

struct TCollocateScriptSettings {
    int32_t max_wordlength = 0;
    int32_t min_wordlength = 0;
    int32_t max_wordfreq = 0;
    int32_t min_wordfreq = 0;
    int32_t max_N_files = 0;
    int32_t min_N_Files = 0;
    int32_t max_collocate_total_col = 0;
    int32_t min_collocate_total_col = 0;
    int32_t max_collocate_list_total = 0;
    int32_t min_collocate_list_total = 0;
    std::array<uint8_t, 44> spare{};
};

struct TWordCloudSettingsRec {
    TWordCloudBackground background_shape = wc_plain;
    uint8_t spare_words_alternately_vertical = 0;
    uint8_t spare_words_vertical = 0;
    uint8_t freq_related_colours = 0;
    uint8_t wc_round_rect_no_pen = 0;
    uint8_t allow_case_change = 0;
    std::array<uint8_t, 2> spareB{};
    float horz_squeeze = 0;
    float vert_squeeze = 0;
    TOutput_results_case output_case = TOutput_results_case(0);
    std::array<uint8_t, 3> padding{};
    int32_t min_font_size = 0;
    std::array<uint8_t, 36> spare{};
};

struct TRulerPlotWordCloudColoursRec {
    // Colour values, indexed by TRulerPlotWordCloudColourTypes.
    std::array<int32_t, kRulerPlotWordCloudColourTypesCount> colours{};
    int32_t plot_divisions = 0;
};

struct TMediaParseRec {
    TMediaFileLocation filename_location_method = tmf_MediaFilename_in_Tag;
    uint8_t padding = 0;
    filenamewidechar file_containing_lookup_table{};
    filenamewidechar media_folder{};
    thirtywidechar start_of_filename{};
    int32_t default_duration = 0;
    tenwidechar duration_marker{}; // no terminator
    tenwidechar start_marker{};    // no terminator
    // The file-name extensions of media files: six texts of 11 units.
    std::array<tenwidechar, 6> filename_extensions{};
    float grow_by = 0;
    std::array<uint8_t, 24> spare{};
};

struct TQMClipboardSettings {
    uint8_t include_text = 0;
    uint8_t include_picture = 0;
    uint8_t include_heading_row = 0;
    uint8_t include_number_column = 0;
    std::array<uint8_t, 20> spare{};
};

struct TProxySettings {
    filenamewidechar server{};
    thirtywidechar portnumber{};
    eightywidechar username{};
    eightywidechar password{};
};

// Whether each sort level is wanted, indexed by TSortLevel.
using TSortWantedType = std::array<uint8_t, kSortLevelCount>;

struct TConcordance_Sort_and_Wanted_type {
    treble_sort_type TrebleSort{};
    TSortWantedType Wanted{};
};

struct TFilenameWideStringAndInteger {
    filenamewidechar filename{};
    std::array<uint8_t, 2> padding{};
    int32_t filecount = 0;
};

struct TFileHandledRec {
    int64_t Complete_File_size = 0;
    uint8_t HTML_text = 0;
    uint8_t within_a_zip = 0;
    uint8_t This_text_is_unicode = 0;
    uint8_t ThisFileNotWanted = 0;
    uint8_t Had_to_convert_to_unicode = 0;
    uint8_t UTFSigned = 0;
    std::array<uint8_t, 2> padding{};
    std::array<uint8_t, 40> spare{};
};

struct TwordAndFreqRec {
    uint32_t word_number = 0;
    int32_t frequencia = 0;
};

// A highlighted stretch of a rich-text view.
struct TRicheditHighlights {
    int32_t start = 0;
    int32_t stop = 0;
};

#pragma pack(pop)

static_assert(sizeof(wordlist_settings_rec) == 24);
static_assert(offsetof(wordlist_settings_rec, min_texts) == 2);
static_assert(offsetof(wordlist_settings_rec, omit_untagged) == 4);
static_assert(offsetof(wordlist_settings_rec, spare_B) == 5);
static_assert(offsetof(wordlist_settings_rec, WL_original_entries) == 8);
static_assert(offsetof(wordlist_settings_rec, WL_entries) == 12);
static_assert(offsetof(wordlist_settings_rec, maximumWordFrequency) == 16);
static_assert(offsetof(wordlist_settings_rec, case_sensitive) == 20);
static_assert(offsetof(wordlist_settings_rec, minimumWordFrequency) == 21);
static_assert(offsetof(wordlist_settings_rec, minimumWordLength) == 22);
static_assert(offsetof(wordlist_settings_rec, maximumWordLength) == 23);
static_assert(sizeof(wordlist_counts_rec) == 12);
static_assert(offsetof(wordlist_counts_rec, original_entries) == 4);
static_assert(offsetof(wordlist_counts_rec, entries_count) == 8);
static_assert(sizeof(collocation_settings) == 4);
static_assert(sizeof(wordlist_index_settings_rec) == 3352);
static_assert(offsetof(wordlist_index_settings_rec, spare_index_textsettings) == 4);
static_assert(offsetof(wordlist_index_settings_rec, mutual_inforec) == 3032);
static_assert(offsetof(wordlist_index_settings_rec, collocation_rec) == 3212);
static_assert(offsetof(wordlist_index_settings_rec, spare_wl_settings_unwanted) == 3216);
static_assert(offsetof(wordlist_index_settings_rec, breakpoint_tokens) == 3240);
static_assert(offsetof(wordlist_index_settings_rec, cluster_settings) == 3244);
static_assert(offsetof(wordlist_index_settings_rec, process_all) == 3284);
static_assert(offsetof(wordlist_index_settings_rec, in_batch) == 3285);
static_assert(offsetof(wordlist_index_settings_rec, index_in_unicode) == 3286);
static_assert(offsetof(wordlist_index_settings_rec, index_unicode_known) == 3287);
static_assert(offsetof(wordlist_index_settings_rec, version_number) == 3288);
static_assert(offsetof(wordlist_index_settings_rec, min_show_frequency) == 3292);
static_assert(offsetof(wordlist_index_settings_rec, temp_count) == 3296);
static_assert(offsetof(wordlist_index_settings_rec, spare) == 3300);
static_assert(sizeof(TCharGramSettings) == 124);
static_assert(sizeof(TInitialMedialFinalSet) == 1);
static_assert(offsetof(TCharGramSettings, minimum_context_occurrences) == 4);
static_assert(offsetof(TCharGramSettings, maximum_context_words) == 8);
static_assert(offsetof(TCharGramSettings, minimum_chars) == 12);
static_assert(offsetof(TCharGramSettings, maximum_chars) == 16);
static_assert(offsetof(TCharGramSettings, minimum_texts) == 20);
static_assert(offsetof(TCharGramSettings, maximum_texts) == 24);
static_assert(offsetof(TCharGramSettings, minimum_Frequency) == 28);
static_assert(offsetof(TCharGramSettings, maximum_Frequency) == 32);
static_assert(offsetof(TCharGramSettings, hide_low_context_chargrams) == 36);
static_assert(offsetof(TCharGramSettings, version_number) == 40);
static_assert(offsetof(TCharGramSettings, use_punctuation) == 44);
static_assert(offsetof(TCharGramSettings, merge_word_positions) == 45);
static_assert(offsetof(TCharGramSettings, use_digits) == 46);
static_assert(offsetof(TCharGramSettings, user_defined_list) == 47);
static_assert(offsetof(TCharGramSettings, user_defined_exclusive_search) == 48);
static_assert(offsetof(TCharGramSettings, spBool) == 49);
static_assert(offsetof(TCharGramSettings, spare) == 52);
static_assert(sizeof(TConcgramSettings) == 96);
static_assert(offsetof(TConcgramSettings, sort_by_frequency) == 1);
static_assert(offsetof(TConcgramSettings, concordance_without_jumps) == 2);
static_assert(offsetof(TConcgramSettings, spareb) == 3);
static_assert(offsetof(TConcgramSettings, separator) == 8);
static_assert(offsetof(TConcgramSettings, spare) == 12);
static_assert(sizeof(TDetConsistSettings) == 56);
static_assert(offsetof(TDetConsistSettings, ShowAsPercent) == 4);
static_assert(offsetof(TDetConsistSettings, spareBools) == 5);
static_assert(offsetof(TDetConsistSettings, min_freq) == 12);
static_assert(offsetof(TDetConsistSettings, min_texts) == 16);
static_assert(offsetof(TDetConsistSettings, spare) == 20);
static_assert(sizeof(TKeyWord_Database_settings) == 68);
static_assert(offsetof(TKeyWord_Database_settings, min_texts_for_database) == 4);
static_assert(offsetof(TKeyWord_Database_settings, associate_min_texts) == 8);
static_assert(offsetof(TKeyWord_Database_settings, min_KWs_per_text) == 12);
static_assert(offsetof(TKeyWord_Database_settings, association_statistic) == 16);
static_assert(offsetof(TKeyWord_Database_settings, show_related_clusters) == 17);
static_assert(offsetof(TKeyWord_Database_settings, spare_Bool2) == 18);
static_assert(offsetof(TKeyWord_Database_settings, spare_Bool3) == 19);
static_assert(offsetof(TKeyWord_Database_settings, min_association_strength) == 20);
static_assert(offsetof(TKeyWord_Database_settings, related_clusters) == 24);
static_assert(offsetof(TKeyWord_Database_settings, spareX) == 28);
static_assert(offsetof(TKeyWord_Database_settings, spare) == 32);
static_assert(sizeof(TMovingWindowSettings) == 68);
static_assert(offsetof(TMovingWindowSettings, max_grammar_words) == 4);
static_assert(offsetof(TMovingWindowSettings, version_number) == 8);
static_assert(offsetof(TMovingWindowSettings, low_frequency_filter) == 12);
static_assert(offsetof(TMovingWindowSettings, Processing_runs) == 16);
static_assert(offsetof(TMovingWindowSettings, spare) == 20);
static_assert(sizeof(TCollocateScriptSettings) == 84);
static_assert(offsetof(TCollocateScriptSettings, min_wordlength) == 4);
static_assert(offsetof(TCollocateScriptSettings, max_wordfreq) == 8);
static_assert(offsetof(TCollocateScriptSettings, min_wordfreq) == 12);
static_assert(offsetof(TCollocateScriptSettings, max_N_files) == 16);
static_assert(offsetof(TCollocateScriptSettings, min_N_Files) == 20);
static_assert(offsetof(TCollocateScriptSettings, max_collocate_total_col) == 24);
static_assert(offsetof(TCollocateScriptSettings, min_collocate_total_col) == 28);
static_assert(offsetof(TCollocateScriptSettings, max_collocate_list_total) == 32);
static_assert(offsetof(TCollocateScriptSettings, min_collocate_list_total) == 36);
static_assert(offsetof(TCollocateScriptSettings, spare) == 40);
static_assert(sizeof(TWordCloudSettingsRec) == 60);
static_assert(offsetof(TWordCloudSettingsRec, spare_words_alternately_vertical) == 1);
static_assert(offsetof(TWordCloudSettingsRec, spare_words_vertical) == 2);
static_assert(offsetof(TWordCloudSettingsRec, freq_related_colours) == 3);
static_assert(offsetof(TWordCloudSettingsRec, wc_round_rect_no_pen) == 4);
static_assert(offsetof(TWordCloudSettingsRec, allow_case_change) == 5);
static_assert(offsetof(TWordCloudSettingsRec, spareB) == 6);
static_assert(offsetof(TWordCloudSettingsRec, horz_squeeze) == 8);
static_assert(offsetof(TWordCloudSettingsRec, vert_squeeze) == 12);
static_assert(offsetof(TWordCloudSettingsRec, output_case) == 16);
static_assert(offsetof(TWordCloudSettingsRec, min_font_size) == 20);
static_assert(offsetof(TWordCloudSettingsRec, spare) == 24);
static_assert(sizeof(TRulerPlotWordCloudColoursRec) == 44);
static_assert(offsetof(TRulerPlotWordCloudColoursRec, plot_divisions) == 40);
static_assert(sizeof(TMediaParseRec) == 1316);
static_assert(offsetof(TMediaParseRec, file_containing_lookup_table) == 2);
static_assert(offsetof(TMediaParseRec, media_folder) == 524);
static_assert(offsetof(TMediaParseRec, start_of_filename) == 1046);
static_assert(offsetof(TMediaParseRec, default_duration) == 1108);
static_assert(offsetof(TMediaParseRec, duration_marker) == 1112);
static_assert(offsetof(TMediaParseRec, start_marker) == 1134);
static_assert(offsetof(TMediaParseRec, filename_extensions) == 1156);
static_assert(sizeof(TMediaParseRec::filename_extensions) == 132);
static_assert(offsetof(TMediaParseRec, grow_by) == 1288);
static_assert(offsetof(TMediaParseRec, spare) == 1292);
static_assert(sizeof(TQMClipboardSettings) == 24);
static_assert(offsetof(TQMClipboardSettings, include_picture) == 1);
static_assert(offsetof(TQMClipboardSettings, include_heading_row) == 2);
static_assert(offsetof(TQMClipboardSettings, include_number_column) == 3);
static_assert(offsetof(TQMClipboardSettings, spare) == 4);
static_assert(sizeof(TProxySettings) == 908);
static_assert(offsetof(TProxySettings, portnumber) == 522);
static_assert(offsetof(TProxySettings, username) == 584);
static_assert(offsetof(TProxySettings, password) == 746);
static_assert(sizeof(TConcordance_Sort_and_Wanted_type) == 6);
static_assert(offsetof(TConcordance_Sort_and_Wanted_type, Wanted) == 3);
static_assert(sizeof(TFilenameWideStringAndInteger) == 528);
static_assert(offsetof(TFilenameWideStringAndInteger, padding) == 522);
static_assert(offsetof(TFilenameWideStringAndInteger, filecount) == 524);
static_assert(sizeof(TFileHandledRec) == 56);
static_assert(offsetof(TFileHandledRec, HTML_text) == 8);
static_assert(offsetof(TFileHandledRec, within_a_zip) == 9);
static_assert(offsetof(TFileHandledRec, This_text_is_unicode) == 10);
static_assert(offsetof(TFileHandledRec, ThisFileNotWanted) == 11);
static_assert(offsetof(TFileHandledRec, Had_to_convert_to_unicode) == 12);
static_assert(offsetof(TFileHandledRec, UTFSigned) == 13);
static_assert(offsetof(TFileHandledRec, spare) == 16);
static_assert(sizeof(TwordAndFreqRec) == 8);
static_assert(offsetof(TwordAndFreqRec, frequencia) == 4);
static_assert(sizeof(TRicheditHighlights) == 8);
static_assert(offsetof(TRicheditHighlights, stop) == 4);

// ---- in-memory records ----

// Export choices of a grid.
struct TQMExportSettings {
    bool separate_thousands = false;
    bool show_Vgridlines = false;
    bool show_HGridlines = false;
    bool include_numbers = false;
    bool include_heading_row = false;
    bool spare_om_sgs = false;
    TSave_as_format FilterFormat = TSave_as_format(0);
    int32_t FirstRow = 0, FirstCol = 0, LastRow = 0, LastCol = 0;
    std::vector<int32_t> Columns_wanted;
    std::vector<int32_t> Rows_wanted;
    std::u16string separator;
    std::u16string full_filename;
};

struct TConcplotChoices {
    std::vector<std::vector<int32_t>> FileNumberSets;
    std::vector<std::vector<int32_t>> SearchWordNumberSets;
    bool FilesFirst = false;
    bool spareB1 = false, spareB2 = false, spareB3 = false;
    int32_t spareint = 0;
};

// Counts of a collocate by position.
using Tarray_of_colloc_freqs = std::vector<int32_t>;

// A collocate entry as kept until August 2010. The text references point
// into texts the owning list keeps alive.
struct TCollocateEntryRecToAug2010 {
    float spare_association_value = 0;
    int32_t most_frequent = 0;
    int32_t total = 0;
    int32_t total_left = 0;
    int32_t total_right = 0;
    int32_t n_texts = 0;
    int32_t searchw_number = 0;
    Tarray_of_colloc_freqs freqs;
    const char16_t* w = nullptr;
    const char16_t* prefix_or_tag = nullptr;
    const char16_t* suffix = nullptr;
    std::u16string search_word;
};

struct TCollocateLemmaData {
    int32_t lemma_total = 0;
    int32_t lemma_total_left = 0;
    int32_t lemma_total_right = 0;
    int32_t lemma_n_texts = 0;
    int32_t lemma_most_frequent = 0;
    Tarray_of_colloc_freqs lemma_freqs;
};

struct TCollocateFurtherData {
    bool is_lemmatised_collocate = false;
    uint8_t spareb = 0;
    void* spare_further_data_ptr = nullptr;  // not owned
    TRelationshipArray association_values{}; // indexed by TMutualInfoStats
    int32_t spare = 0;
};

struct TCollocateEntryRec32 {
    TCollocateEntryRecToAug2010 main;
    TCollocateLemmaData lemma_data;
    TCollocateFurtherData further_data;
};

// The key-word entry of earlier versions; w points into the owning list's
// texts.
struct keyword_entry_rec_old {
    std::array<int32_t, 2> f{}; // indexed by Tkw_fnames_order
    float x2 = 0;
    const char16_t* w = nullptr;
};

// The descriptive values of a grid column, indexed by TBaseDescriptivesSet.
using TGridColumnDataRec32 = std::array<float, kBaseDescriptivesCount>;

// One displayed grid cell. The references are not owned: the displayer and
// the extra-font list belong to the grid that fills the record.
struct drawgrid_data_rec {
    grid_head_type32 GridHeading;
    drawgrid_data_types data_type = ddt_string;
    int32_t TrueColumn = 0;
    int32_t concordance_hit_len = 0;
    int32_t concordance_midpoint = 0;
    int32_t spare_GridRow = 0;
    platform::TObject* wordsAndTagDisplayer = nullptr;
    TExtraFontList* extrafontList = nullptr;
    bool deleted = false;
    bool joined_elsewhere = false;
    bool hasjoined = false;
    bool matched = false;
    uint8_t marcacao = 0; // the cell's mark
    TGeneralPlotArray plot_data;
    int32_t total_words_in_all_files = 0;
    TTimeLineDataRec timeline_data;
    std::u16string prefix, suffix, str, concord_text, plot_mainword;
    float n = 0;
    bool BiggestInTheRow = false;
    bool DataOK = false;
    bool IsEdgeData = false;
    bool IsMainWordColumn = false;
    bool ShowAsRaw = false;
    bool ShowAsPercent = false;
    bool ShowAsHeading = false;
    bool MoreDataNeeded = false;
    bool negative_result = false;
    bool Show_prefix = false;
    bool show_suffix = false;
    float raw_single = 0;
    float raw_out_of = 0;
    TGridColumnDataRec32 grid_column_data{};
    TStatsDataType data_form = tsdt_float;
    double textual_date = 0; // shifted Julian date
    TQMFilestatus FileStatus = fs_unknown;
    int32_t spares = 0;
};

struct TShrinkRec {
    std::u16string shrink_str;
    int32_t mid = 0;
    platform::TRect R;
};

// ---- printing settings ----

enum print_orientation_type : uint8_t { portrait, landscape };

// A paper size in millimetres.
struct papersize_rec {
    int32_t MMwidth = 0;
    int32_t MMheight = 0;
};

// The printer settings the tools share (module PrintUtilities computes its
// areas). Held in memory only: the field order and widths are fixed, the
// layout is not stored.
struct TQMPrinter_rec {
    std::array<char16_t, 80> nome{};    // printer name
    std::array<char16_t, 80> driver{};  // driver name
    std::array<char16_t, 80> port{};    // port name
    int32_t PrinterPrint_to_Width = 0;  // of print_to_area, printer dots
    int32_t PrinterPrint_to_height = 0; // of print_to_area, printer dots
    int32_t ScreenPixelsPerPolegada = 0;
    int32_t DotsPerInch = 0;
    platform::TRect print_area_MM;            // the printable area, mm
    platform::TRect print_to_area_MM;         // inside the margins, mm
    platform::TRect print_to_area;            // inside the margins, dots
    platform::TRect print_area_in_print_dots; // the printable area, dots
    papersize_rec current_papersize;
    float PrintToScreenRatio = 0;
    bool HeaderWanted = false;
    bool FooterWanted = false;
    eightywidechar Header{}; // "<date>" stands for today's date
    eightywidechar Footer{};
    float LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0; // in units
    TPrint_measurement_units units = pmu_inches;
    bool monochrome = false;
    print_orientation_type orientation = portrait;
};

// Raised by the tools when printer settings change.
using TPrinterInfoChangeEvent = std::function<void(platform::TObject* Sender, TQMPrinter_rec&)>;

// ---- tables ----

// "Total", "Max", "Min", "Mean", "Sd.", then "%d/%d" for gc_1 to gc_12,
// from the message table when the library loads.
extern QM7_EXPORT std::array<std::u16string, kBaseDescriptivesCount> TBaseDescriptivesStrings;
// The name of each TTimeLinePlotbase row, from the message table.
inline constexpr int kTimeLinePlotbaseCount = 12;
extern QM7_EXPORT std::array<std::u16string, kTimeLinePlotbaseCount> TimeLinePlotbaseStr;
// The short names of TMathsFunctions.
extern QM7_EXPORT const std::array<std::u16string_view, kMathsFunctionsCount> maths_functions;
// The Windows code page of each Wincodepage_types row (nao_precisa: 0).
extern QM7_EXPORT const std::array<uint16_t, kWincodepageTypesCount> win_codepages;
// Per list_type: the amount of work from which a tool shows its progress
// in the shell; 2147483647: never.
extern QM7_EXPORT const std::array<int32_t, kListTypeCount> progress_show_in_Shell_thresholds;
inline constexpr char16_t default_tag_switch_off = u'/';
inline constexpr char16_t default_tag_translation_starter = u'&';
// The menu tags whose entries carry a check mark, ascending.
extern QM7_EXPORT const std::array<int16_t, 45> CheckableMenuItems;

// The look-ups: a byte outside the enumeration's rows gives "", code page
// 0, threshold 2147483647, false.
QM7_EXPORT std::u16string BaseDescriptivesString(TBaseDescriptivesSet row);
QM7_EXPORT std::u16string TimeLinePlotbaseString(TTimeLinePlotbase row);
QM7_EXPORT std::u16string_view MathsFunctionName(TMathsFunctions row);
QM7_EXPORT uint16_t WinCodepageOf(Wincodepage_types row);
QM7_EXPORT int32_t ProgressShowInShellThreshold(list_type row);
QM7_EXPORT bool IsCheckableMenuItem(int32_t tag);

} // namespace qm7
