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
// of a word-list index.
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
//
// Every count read from a stream is checked against the bytes the stream
// still holds before anything is read or allocated; a count that cannot fit
// raises platform::EReadError and leaves the list as it was (the string list
// answers false instead). Writers refuse what the readers would reject.
//
// Ownership: the lists own their holders and free them in Clear, Delete and
// their destructors. Records returned by value are copies. The file tests
// open and close their file within one call.
//
// Threads: everything here belongs to the calling tool's main thread; the
// tables are constant except list_type_as_string, which is filled when the
// library loads; Global_in_heading and Global_LowestJumpTo are per thread,
// the message globals belong to the main thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/object.h"
#include "platform/stream.h"
#include "platform/stringlist.h"
#include "runtime1/core/SortableLists.h"
#include "runtime1/core/my_types.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime1/core/wdef_mini.h"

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

// ---- alignment and output of painted text ----

// How the text of a cell lies in it (the line painter's Alignamento).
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

// Where painted output goes.
enum TQMoutput : uint8_t {
    pra_screen,
    pra_screen_test,
    pra_clipboard,
    pra_printer,
    pra_print_preview
};

} // namespace qm7
