/*
 * Defines the tables that tie each list type to its default extension, its owning tool, its data
 * kind and its signature texts, and the routines built on them. These routines read and write the
 * signature block at the head of saved files, and recognise a file's tool and list type from that
 * block, from an older head format or from a batch zip comment. The extra-font and section lists
 * hold their records in holder objects and move them to and from streams through fixed byte
 * layouts. The streamable string list picks one of two string forms by the sign of its count. The
 * tool that a signature number belongs to, and the tool of rows marked as running-tool, follow the
 * global current_tool_var at the moment of each call. The rest converts setting texts to records
 * and back, builds condition texts for colour categories, finds timeline period middles and keeps
 * per-thread scan state.
 */
#include "runtime1/definitions/Wdef.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <sys/vfs.h>

#include "platform/chartype.h"
#include "platform/codepage.h"
#include "platform/coding.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/core/GeneralRuntime1Const.h"
#include "runtime1/core/GeneralRuntime2Const.h"
#include "runtime1/core/Useful_Classes.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/files/myFileStreamU.h"

namespace qm7 {

namespace msg = GeneralRuntime1Const;

// ---- locale identifiers ----

uint32_t PrimaryLanguage(uint32_t lcid) {
    // The low ten bits of a locale identifier hold its primary language and the bits above hold
    // the sublanguage, so 0x0409 & 0x3FF gives 0x09.
    return lcid & 0x3FF;
}

// Regional variants of one language compare equal: 0x0409 and 0x0809 both reduce to 0x09.
bool SamePrimaryLanguage(uint32_t a, uint32_t b) {
    return PrimaryLanguage(a) == PrimaryLanguage(b);
}

// Only the primary language decides the direction, so every regional variant of a listed language
// is right to left. For example, 0x0401 reduces to 0x01, which is in the table, and gives
// bdRightToLeft.
TBiDiMode BiDiModeFromLCID(uint32_t lcid) {
    // Arabic, Hebrew, Urdu, Farsi, Yiddish, Syriac, Pashto, Divehi, Uyghur.
    static constexpr uint32_t kRightToLeft[] = {0x01, 0x0D, 0x20, 0x29, 0x3D,
                                                0x5A, 0x63, 0x65, 0x80};
    const uint32_t primary = PrimaryLanguage(lcid);
    return std::find(std::begin(kRightToLeft), std::end(kRightToLeft), primary) !=
                   std::end(kRightToLeft)
               ? bdRightToLeft
               : bdLeftToRight;
}

// ---- scan state ----

thread_local bool Global_in_heading = false;
// This is per thread, like Global_in_heading above it; the globals that follow are shared by all
// threads.
thread_local int64_t Global_LowestJumpTo = 0;
bool Global_TimedOut = false;
platform::TNotifyEvent Global_HelpProc;
int32_t Global_MessageHelpCtx = 0;
std::u16string Global_user_ReadWrite_folder;

// ---- tables ----

namespace {

// The owning tool of lt_notes and spare10: whichever tool is running.
constexpr uint8_t kRunningTool = 0xFF;

// There is one row per list_type, indexed by its value. An empty ext means the list has no default
// extension. A tool of kRunningTool is resolved to current_tool_var at each call of
// ToolTypeFromListType. signature32 is the exact text compared with the signature block, and
// old_signature is the text of the older head format; an empty old_signature never matches.
struct TListTypeRow {
    const TMessageEntry* name; // nullptr: no display name
    const char16_t* ext;
    uint8_t tool; // a tool_type, or kRunningTool
    file_data_type data;
    const char* signature32;
    const char* old_signature;
};

// clang-format off
const TListTypeRow kListTypes[kListTypeCount] = {
    {&msg::QMWordList,                         u".lst",        tt_word_lister,     qmark_only_data, "Word List32",                           "Word Lister"},
    {&msg::QMKeyWordList,                      u".kws",        tt_key_finder,      qmark_only_data, "Key Word List32",                       "Key Word List"},
    {&msg::QMKeyWordDatabase,                  u".kdb",        tt_key_finder,      qmark_only_data, "KeyWords Database32",                   "KeyWords Database (v. 2)"},
    {&msg::QMDetailedConsistencyRelationsList, u".lst",        tt_word_lister,     qmark_only_data, "Detailed Consistency Relations List32", "Simple Consistency List"},
    {&msg::QMDetailedConsistencyList,          u".lst",        tt_word_lister,     qmark_only_data, "Detailed Consistency List32",           "Detailed Consistency List"},
    {&msg::QMCollocateList,                    u".col",        tt_line_finder,     qmark_only_data, "Collocate List32",                      "Collocate List"},
    {&msg::QMKeyWordsAsWordlist,               u".lst",        tt_word_lister,     qmark_only_data, "KeyWords as WordList32",                "KeyWords as WordList"},
    {&msg::QMKeyWordDatabaseAsWordlist,        u".lst",        tt_word_lister,     qmark_only_data, "KWDBase as WordList32",                 "KWDBase as WordList"},
    {&msg::QMAssociatesAsWordList,             u".lst",        tt_word_lister,     qmark_only_data, "Associates as WordList32",              "Associates as WordList"},
    {&msg::QMClumpsAsWordList,                 u".lst",        tt_word_lister,     qmark_only_data, "Clumps as WordList32",                  "Clumps as WordList"},
    {&msg::QMConcordanceList,                  u".cnc",        tt_line_finder,     qmark_only_data, "Concordance32",                         "Concordancer"},
    {&msg::QMKeyWordsPlotList,                 u".kpl",        tt_key_finder,      graphic_data,    "KeyWords Plot32",                       "KeyWords Plot"},
    {&msg::QMConcordancePlotList,              u".cpl",        tt_line_finder,     graphic_data,    "Concordance Plot32",                    "Concordance Plot"},
    {&msg::QMConcordanceClusterList,           u".ccl",        tt_line_finder,     qmark_only_data, "Concordance Cluster List32",            "Concordance Cluster List"},
    {&msg::QMConcordancePatternList,           u".cpt",        tt_line_finder,     qmark_only_data, "Concordance Pattern List32",            "Concordance Pattern List"},
    {&msg::QMAssociateList,                    u".ass",        tt_key_finder,      qmark_only_data, "Associate List32",                      "Associate List"},
    {&msg::QMClumpList,                        u".clp",        tt_key_finder,      qmark_only_data, "Clump List32",                          "Clump List"},
    {&msg::QMFilenameList,                     u".fil",        tt_controller,      text_data,       "Filename List32",                       "Filename List"},
    {&msg::QMLinkList,                         u".klk",        tt_key_finder,      qmark_only_data, "Link List32",                           "Link List"},
    {&msg::QMStatisticsList,                   u".lst",        tt_word_lister,     qmark_only_data, "Statistics List32",                     "Statistics List"},
    {&msg::QMTimeLineList,                     u".tml",        tt_line_finder,     qmark_only_data, "Timeline List32",                       "Ratio Stats List"},
    {&msg::QMAlignerList,                      u".ali",        tt_text_aligner,    qmark_only_data, "Aligner List32",                        "Aligner List"},
    {&msg::QMTextList,                         u".txt",        tt_text_aligner,    text_data,       " Text List32",                          " Text List"},
    {&msg::QMWordListIndexList,                u".tokens",     tt_word_lister,     qmark_only_data, "Wordlist Index List32",                 "Wordlist Index List"},
    {&msg::QMKeyWordsClusterList,              u"",            tt_key_finder,      qmark_only_data, "KeyWords ClusterList32",                ""},
    {nullptr,                                  u"",            tt_controller,      qmark_only_data, "",                                      ""},
    {&msg::QMNotes,                            u"",            kRunningTool,       text_data,       "Notes",                                 ""},
    {&msg::QMSourceText,                       u"",            tt_controller,      text_data,       "source text",                           ""},
    {&msg::QMMutualINformationList,            u".mut",        tt_word_lister,     qmark_only_data, "Mutual Information List32",             ""},
    {&msg::QMViewerList,                       u".vwr",        tt_text_aligner,    qmark_only_data, "Viewer List32",                         ""},
    {&msg::QMConcgramList,                     u".base_pairs", tt_concgram_finder, qmark_only_data, "QMConcGram List32",                     ""},
    {&msg::QMMarkupList,                       u"",            tt_controller,      qmark_only_data, "Markup List32",                         ""},
    {&msg::QMSectionList,                      u"",            tt_controller,      qmark_only_data, "Section List32",                        ""},
    {&msg::QMChargramList,                     u".cgr",        tt_chargram_finder, qmark_only_data, "CharGram List32",                       ""},
    {nullptr,                                  u"",            kRunningTool,       qmark_only_data, "spare10",                               ""},
    {nullptr,                                  u"",            tt_controller,      qmark_only_data, "lt_boll",                               ""},
    {nullptr,                                  u"",            tt_controller,      qmark_only_data, "lt_boll2",                              ""},
    {nullptr,                                  u"",            tt_controller,      qmark_only_data, "lt_boll3",                              ""},
    {nullptr,                                  u"",            tt_controller,      qmark_only_data, "ly_boll4",                              ""},
    {nullptr,                                  u"",            tt_controller,      qmark_only_data, "lt_boll5",                              ""},
    {nullptr,                                  u"",            tt_controller,      qmark_only_data, "lt_bol6",                               ""},
    {nullptr,                                  u"",            tt_controller,      qmark_only_data, "lt_bol7",                               ""},
    {&msg::QMSort,                             u"",            tt_controller,      qmark_only_data, "lt_bol8",                               ""},
};

// This table is indexed by tool_type, and DefaultExtFromToolType checks the range before reading
// it. Several tools share ".dat" and ".txt".
const char16_t* const kToolExtensions[kToolTypeCount] = {
    u".lst", u".cnc", u".kws", u".cgr", u".dat", u".dat", u".dat", u".base_pairs",
    u".dat", u".dat", u".dat", u".vwr", u".dat", u".dat", u".txt", u".txt",
    u".dat", u".dat", u".dat", u".dat", u".dat", u".dat"};

// This table is indexed by grid_alternatives; the static_assert below ties its length to
// grid_none. Several grids map to lt_word_list, and grids without a list type map to
// lt_none_in_use.
const list_type kGridListTypes[] = {
    lt_concordance_list,         // grid_concordance
    lt_concordance_cluster_list, // grid_clusters
    lt_concordance_plot_list,    // grid_conc_plot
    lt_concordance_pattern_list, // grid_patterns
    lt_collocate_list,           // grid_collocates
    lt_word_list,                // grid_detailed_consist
    lt_word_list,                // grid_alph_order
    lt_word_list,                // grid_freq_order
    lt_statistics_list,          // grid_statistics
    lt_filename_list,            // grid_filenames
    lt_timeline_list,            // grid_timeline
    lt_keyword_list,             // grid_keywords
    lt_KW_database_list,         // grid_KWDbase
    lt_associate_list,           // grid_kwdb_associates
    lt_none_in_use,              // grid_kw_Clusters
    lt_clump_list,               // grid_kw_Clumps
    lt_KW_plot_list,             // grid_kw_plot
    lt_link_list,                // grid_kw_plot_links
    lt_viewer_list,              // grid_viewer_text
    lt_aligner_list,             // grid_viewer_aligned
    lt_none_in_use,              // grid_concgram
    lt_relationship_list,        // grid_relations
    lt_word_list,                // grid_detailed_consist_relations
    lt_none_in_use,              // grid_breakdowns
    lt_chargram_list,            // grid_chargrams
    lt_none_in_use,              // spare_6
    lt_none_in_use,              // spare_7
    lt_none_in_use,              // spare_8
    lt_none_in_use,              // spare_9
    lt_none_in_use,              // grid_none
};
// clang-format on
static_assert(std::size(kGridListTypes) == grid_none + 1);

// The text a key-words database of an earlier version wrote.
constexpr std::string_view kOldKWDatabaseSignature = "KeyWords Database (v. 2)32";

// Earlier 32-bit files bear a signature number of at least this.
constexpr int32_t kFirst32BitSignature = 35;

// The lookups below call this before indexing the table, so an out-of-range list_type falls back
// to an empty or default answer instead of reading past the table.
bool InTable(list_type t) {
    return t < kListTypeCount;
}

// This is the same guard for tool_type, sized by kToolTypeCount.
bool InTable(tool_type tool) {
    return tool < kToolTypeCount;
}

// The resource texts are loaded once, when the static array below is built. Rows whose name is
// null keep an empty string.
std::array<std::u16string, kListTypeCount> DisplayNames() {
    std::array<std::u16string, kListTypeCount> names;
    for (int t = 0; t < kListTypeCount; ++t)
        if (kListTypes[t].name != nullptr)
            names[size_t(t)] = LoadResString(*kListTypes[t].name);
    return names;
}

// This copies one column of kListTypes through a pointer to member, so the exported signature
// arrays always stay in step with the table rows.
template <class Field> std::array<const char*, kListTypeCount> Column(Field field) {
    std::array<const char*, kListTypeCount> column{};
    for (int t = 0; t < kListTypeCount; ++t)
        column[size_t(t)] = kListTypes[t].*field;
    return column;
}

} // namespace

// This is filled during static initialisation, so its texts are the resource texts available at
// program start.
std::array<std::u16string, kListTypeCount> list_type_as_string = DisplayNames();
const std::array<const char*, kListTypeCount> list_signature32 = Column(&TListTypeRow::signature32);
const std::array<const char*, kListTypeCount> list_old_signature =
    Column(&TListTypeRow::old_signature);

// ---- the signature block ----

std::string current_QTL_data_list_type::Text() const {
    // A length byte read from a file can exceed the array, and the min keeps the copy inside it.
    // NULs within the length are kept.
    return std::string(chars.data(), std::min<size_t>(length, chars.size()));
}

// Text longer than the array is cut to fit. The rest of the array is zeroed, so the bytes written
// after the text are always zero.
void current_QTL_data_list_type::Assign(std::string_view text) {
    const size_t n = std::min(text.size(), chars.size());
    chars.fill(0);
    std::memcpy(chars.data(), text.data(), n);
    length = uint8_t(n);
}

// The layout is four 32-bit fields at offsets 0, 4, 8 and 12, the length byte at 16 and the
// characters from 17. Nothing in sig changes unless the whole block was read, so a short read
// returns false and leaves sig as it was.
bool ReadCheckSignature(platform::TStream& Stream, TCheckSignature& sig) {
    char bytes[kCheckSignatureBytes];
    if (Stream.Read(bytes, kCheckSignatureBytes) != kCheckSignatureBytes)
        return false;
    sig.signature = int32_t(platform::DecodeU32(bytes));
    sig.screen_res = int32_t(platform::DecodeU32(bytes + 4));
    sig.save_height = int32_t(platform::DecodeU32(bytes + 8));
    sig.save_width = int32_t(platform::DecodeU32(bytes + 12));
    sig.type_of_data.length = uint8_t(bytes[16]);
    std::memcpy(sig.type_of_data.chars.data(), bytes + 17, sig.type_of_data.chars.size());
    return true;
}

// This writes the same layout as ReadCheckSignature, in the same order, in one write. It returns
// false when that write fails.
bool WriteCheckSignature(platform::TStream& Stream, const TCheckSignature& sig) {
    std::string bytes;
    for (const int32_t field : {sig.signature, sig.screen_res, sig.save_height, sig.save_width})
        platform::PutU32(bytes, uint32_t(field));
    bytes += char(sig.type_of_data.length);
    bytes.append(sig.type_of_data.chars.data(), sig.type_of_data.chars.size());
    return platform::TryWriteBytes(Stream, bytes);
}

// ---- extensions, tools and names ----

std::u16string DefaultExtFromListType(list_type t) {
    // Types outside the table and rows without an extension both give an empty string.
    return InTable(t) ? std::u16string(kListTypes[t].ext) : std::u16string();
}

std::u16string DotlessDefaultExtFromListType(list_type t) {
    return CorrectedDefaultExt(DefaultExtFromListType(t));
}

// The dot is removed only when something follows it: ".lst" becomes "lst", while "." and "" are
// returned as they are.
std::u16string CorrectedDefaultExt(std::u16string_view ext) {
    if (ext.size() >= 2 && ext.front() == u'.')
        ext.remove_prefix(1);
    return std::u16string(ext);
}

std::u16string DefaultExtFromToolType(tool_type tool) {
    return InTable(tool) ? std::u16string(kToolExtensions[tool]) : std::u16string();
}

// as_default_for_list takes the list table's extension. Any value not handled falls through to an
// empty string.
std::u16string DefaultExtFromSaveASFormat(TSave_as_format format, list_type t) {
    switch (format) {
    case as_txt:
        return u".txt";
    case as_xml:
        return u".xml";
    case as_Excel_spreadsheet:
        return u".xls";
    case as_RTF:
        return u".rtf";
    case as_default_for_list:
        return DefaultExtFromListType(t);
    }
    return {};
}

// The extension is lowercased first, so ".LST" matches. The early tests come before the table, so
// ".mut" and ".txt" get their types here. Anything unrecognised gives spare10.
list_type ListTypeFromFileExt(std::u16string_view ext) {
    const std::u16string e = platform::LowerCase(ext);
    if (e == u".dcl")
        return lt_detailed_consistency_list;
    if (e == u".srt")
        return lt_aligner_plaintext_list;
    if (e == u".mut")
        return lt_relationship_list;
    if (e == u".lst")
        return lt_word_list;
    // A value of Pos above 0 means the extension was found inside the combined extension text;
    // QMFileExtensions below uses 0 to mean absent.
    if (platform::Pos(e, wordlist_index_file_extensions) > 0)
        return lt_wordlist_index_list;
    if (platform::Pos(e, concgram_file_extensions) > 0)
        return lt_concgram_list;
    static constexpr std::pair<std::u16string_view, list_type> kExact[] = {
        {u".cnc", lt_concordance_list}, {u".cgr", lt_chargram_list},
        {u".kws", lt_keyword_list},     {u".kdb", lt_KW_database_list},
        {u".vwr", lt_viewer_list},      {u".txt", lt_aligner_plaintext_list},
        {u".ali", lt_aligner_list}};
    for (const auto& [known, t] : kExact)
        if (e == known)
            return t;
    return spare10;
}

// The comparison ignores case. An extension not in the table gives tt_word_buffer, not tt_no_tool.
tool_type ToolTypeFromFileExt(std::u16string_view ext) {
    static constexpr std::pair<std::u16string_view, tool_type> kTools[] = {
        {u".cnc", tt_line_finder},
        {u".base_pairs", tt_concgram_finder},
        {u".base_index_cg", tt_concgram_finder},
        {u".kws", tt_key_finder},
        {u".kdb", tt_key_finder},
        {u".lst", tt_word_lister},
        {u".tokens", tt_word_lister},
        {u".types", tt_word_lister},
        {u".dcl", tt_word_lister},
        {u".mut", tt_word_lister},
        {u".ali", tt_text_aligner},
        {u".txt", tt_text_aligner},
        {u".vwr", tt_text_aligner},
        {u".cgr", tt_chargram_finder}};
    const std::u16string e = platform::LowerCase(ext);
    for (const auto& [known, tool] : kTools)
        if (e == known)
            return tool;
    return tt_word_buffer;
}

// The notes and spare10 rows have no fixed tool, so they follow whichever tool is current when
// this is called. Out-of-table types give tt_controller.
tool_type ToolTypeFromListType(list_type t) {
    if (!InTable(t))
        return tt_controller;
    const uint8_t tool = kListTypes[t].tool;
    return tool == kRunningTool ? current_tool_var : tool_type(tool);
}

// Grid values past grid_none give lt_none_in_use instead of reading past the table.
list_type ListTypeFromGridAlternatives(grid_alternatives grid) {
    return grid <= grid_none ? kGridListTypes[grid] : lt_none_in_use;
}

// Out-of-table types count as qmark_only_data.
file_data_type ListTypeToFileDataType(list_type t) {
    return InTable(t) ? kListTypes[t].data : qmark_only_data;
}

// lt_word_list itself is not included; IsOrIsLikeWordList below adds it.
bool IsLikeWordList(list_type t) {
    return t == lt_KWs_as_word_list || t == lt_KWDB_as_word_list ||
           t == lt_associates_as_word_list || t == lt_clumps_as_word_list ||
           t == lt_wordlist_index_list;
}

bool IsOrIsLikeWordList(list_type t) {
    return t == lt_word_list || IsLikeWordList(t);
}

// A trailing "32" is removed, so "Word List32" gives "Word List" and "Notes" stays as it is. Each
// byte is widened to one UTF-16 unit, which matches the plain ASCII texts in the table.
std::u16string ListSignature(list_type t) {
    if (!InTable(t))
        return {};
    std::string_view s = kListTypes[t].signature32;
    if (s.ends_with("32"))
        s.remove_suffix(2);
    return std::u16string(s.begin(), s.end());
}

// Rows 5, 11 to 18, 20, 22 and 24 are skipped, and an extension is added only if it is not yet
// inside the text. Traced through the table, the result is
// ".lst;.kws;.kdb;.cnc;.ali;.tokens;.mut;.vwr;.base_pairs;.cgr;.types;.base_index_cg". The check
// looks for a substring, so an extension contained in an earlier one would also be left out.
std::u16string QMFileExtensions() {
    std::u16string text;
    for (int row = 0; row < kListTypeCount; ++row) {
        const bool skipped =
            row == 5 || (row >= 11 && row <= 18) || row == 20 || row == 22 || row == 24;
        if (skipped)
            continue;
        const std::u16string ext = DefaultExtFromListType(list_type(row));
        if (ext.size() >= 2 && platform::Pos(ext, text) == 0)
            text += ext + u";";
    }
    return text + u".types;.base_index_cg";
}

// Tools outside the table give 0. CurrentSignature is indexed directly by tool.
int32_t SignatureOfTool(tool_type tool) {
    return InTable(tool) ? CurrentSignature[tool] : 0;
}

// ---- writing and recognising the signature block ----

bool DiskSignatureISOKForToolAndList(TCheckSignature& sig, tool_type tool, list_type list,
                                     platform::TStream& Stream, TWriteOrRead mode) {
    // When writing, only the signature number and the type text are set in sig; the screen and
    // size fields go out as the caller left them. When reading, the result is true only if the
    // whole block was read, the number equals the tool's current one and the text equals the row's
    // signature32 exactly. sig is filled even when the comparison fails.
    if (!InTable(tool) || !InTable(list))
        return false;
    const std::string_view text = kListTypes[list].signature32;
    if (mode == writing) {
        sig.signature = SignatureOfTool(tool);
        sig.type_of_data.Assign(text);
        return WriteCheckSignature(Stream, sig);
    }
    return ReadCheckSignature(Stream, sig) && sig.signature == SignatureOfTool(tool) &&
           sig.type_of_data.Text() == text;
}

// Only rows below lt_sorting are compared, and the first match wins. The text an earlier key-words
// database wrote is also taken as lt_KW_database_list, and anything else gives lt_none_in_use.
list_type DiskFileType(const TCheckSignature& sig) {
    const std::string text = sig.type_of_data.Text();
    for (int row = 0; row < lt_sorting; ++row)
        if (text == kListTypes[row].signature32)
            return list_type(row);
    return text == kOldKWDatabaseSignature ? lt_KW_database_list : lt_none_in_use;
}

// Byte 0 holds the length. The text starts at byte 2 when byte 1 is NUL and at byte 1 otherwise,
// and ends at the first NUL or after length bytes, whichever comes first. A head shorter than
// kOldSignatureBytes gives empty text.
std::string OldSignatureText(std::string_view head) {
    if (head.size() < size_t(kOldSignatureBytes))
        return {};
    head = head.substr(0, size_t(kOldSignatureBytes));
    const size_t length = uint8_t(head[0]);
    const std::string_view text = head.substr(head[1] == '\0' ? 2 : 1);
    return std::string(text.substr(0, std::min(text.find('\0'), length)));
}

// Empty text returns early, so the rows with an empty old_signature can never be matched.
list_type OldSignatureListType(std::string_view head) {
    const std::string text = OldSignatureText(head);
    if (text.empty())
        return lt_none_in_use;
    for (int row = 0; row < kListTypeCount; ++row)
        if (text == kListTypes[row].old_signature)
            return list_type(row);
    return lt_none_in_use;
}

namespace {

// The first count bytes of a file larger than count bytes; nothing when the
// file is missing, not larger, or cannot be read.
std::optional<std::string> FileHead(const std::u16string& filename, int64_t count) {
    // The file must be strictly larger than count, so a file of exactly count bytes is refused.
    // Exceptions from opening or reading become nullopt, so callers only ever see presence or
    // absence.
    try {
        const std::filesystem::path path(filename);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            return std::nullopt;
        const auto size = std::filesystem::file_size(path, error);
        if (error || int64_t(size) <= count)
            return std::nullopt;
        platform::TFileStream file(path, platform::fmOpenRead);
        std::string head(size_t(count), '\0');
        if (file.Read(head.data(), count) != count)
            return std::nullopt;
        return head;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The head has exactly kCheckSignatureBytes bytes, so decoding it through a memory stream fills
// every field, and the reader's return value is not needed.
std::optional<TCheckSignature> FileSignature(const std::u16string& filename) {
    const auto head = FileHead(filename, kCheckSignatureBytes);
    if (!head)
        return std::nullopt;
    platform::TMemoryStream bytes;
    bytes.WriteBuffer(*head);
    bytes.SetPosition(0);
    TCheckSignature sig;
    ReadCheckSignature(bytes, sig);
    return sig;
}

} // namespace

bool IsAQuillmark32BitFileForTool(TQMStored_File_rec& file, tool_type tool) {
    // ListType is reset before any check, so every false return leaves lt_none_in_use, except a
    // file of kind lt_sorting, whose kind stays in ListType.
    file.ListType = lt_none_in_use;
    const auto sig = FileSignature(file.filename);
    if (!sig || !InTable(tool) || sig->signature != SignatureOfTool(tool))
        return false;
    file.ListType = DiskFileType(*sig);
    return file.ListType != lt_sorting;
}

bool IsAQuillmark32BitFile(TQMStored_File_rec& file) {
    return IsAQuillmark32BitFileForTool(file, current_tool_var);
}

// This is true only for signature numbers from kFirst32BitSignature up to, but not including, the
// current tool's number. For example, with a current number of 40, a file with 37 is true, while a
// file with 40 is false but still gets its ListType.
bool WasAQuillmark32BitFile(TQMStored_File_rec& file) {
    file.ListType = lt_none_in_use;
    const auto sig = FileSignature(file.filename);
    if (!sig || sig->signature < kFirst32BitSignature)
        return false;
    const int32_t current = SignatureOfTool(current_tool_var);
    if (sig->signature > current)
        return false;
    file.ListType = DiskFileType(*sig);
    return sig->signature < current && file.ListType != lt_sorting;
}

// Tools are tried in order from tt_word_lister to tt_word_buffer, and the first whose current
// signature equals the file's wins, so a number shared by two tools reports the lower tool.
// ListType is set only on a match.
tool_type WhichToolsQuillmark32BitFile(TQMStored_File_rec& file) {
    file.ListType = lt_none_in_use;
    const auto sig = FileSignature(file.filename);
    if (!sig)
        return tt_no_tool;
    const list_type kind = DiskFileType(*sig);
    if (kind == lt_sorting)
        return tt_no_tool;
    for (int tool = tt_word_lister; tool <= tt_word_buffer; ++tool)
        if (CurrentSignature[size_t(tool)] == sig->signature) {
            file.ListType = kind;
            return tool_type(tool);
        }
    return tt_no_tool;
}

// Only the older head format is read here. The result is true when its text matches some row's
// old_signature, and ListType holds that row.
bool IsAnOldQuillmarkFile(TQMStored_File_rec& file) {
    file.ListType = lt_none_in_use;
    const auto head = FileHead(file.filename, kOldSignatureBytes);
    if (!head)
        return false;
    file.ListType = OldSignatureListType(*head);
    return file.ListType != lt_none_in_use;
}

// The archive needs at least one member and a comment that starts with kBatchZipCommentPrefix and
// goes on past it. The rest is then never empty and cannot match the rows without an extension.
// The first row with that extension wins, so ".lst" gives lt_word_list. The result is true
// whenever the prefix is present, even if no row matched; the member count is capped at the
// largest int32.
bool IsABatchZipFileForListType(TQMStored_File_rec& file) {
    file.Number_within_Zipfile = 0;
    file.ListType = lt_none_in_use;
    std::string comment;
    int64_t count = 0;
    try {
        const platform::TZipFile zip{std::filesystem::path(file.filename)};
        comment = zip.Comment();
        count = zip.Count();
    } catch (const std::exception&) {
        return false;
    }
    if (count < 1 || comment.size() <= kBatchZipCommentPrefix.size() ||
        !comment.starts_with(kBatchZipCommentPrefix))
        return false;
    const std::u16string rest =
        platform::Utf8ToUtf16(std::string_view(comment).substr(kBatchZipCommentPrefix.size()));
    for (int row = 0; row < kListTypeCount; ++row)
        if (rest == kListTypes[row].ext) {
            file.ListType = list_type(row);
            file.Number_within_Zipfile =
                int32_t(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
            break;
        }
    return true;
}

namespace {

// These are the companion files that share a base name; backup and deletion go through exactly
// this set.
constexpr std::u16string_view kIndexExtensions[] = {
    u".markup",     u".types",         u".tokens", u".base_pairs",
    u".base_index", u".base_index_cg", u".stats"};

// replace_extension swaps the last extension or appends one, so "corpus.txt" with ".types_bak"
// becomes "corpus.types_bak".
std::filesystem::path WithExtension(std::u16string_view name, std::u16string_view ext) {
    std::filesystem::path path{std::u16string(name)};
    path.replace_extension(std::filesystem::path(std::u16string(ext)));
    return path;
}

// The text is formatted only when logging is on, so callers pay nothing otherwise.
void Log(std::u16string_view format, std::initializer_list<platform::TFormatArg> args) {
    if (keeping_log)
        AddToLogFile(platform::Format(format, args));
}

} // namespace

// Each existing index file is copied beside itself with "_bak" added to its extension, replacing
// any older backup. Errors go into error_code and are not checked, so one failed copy does not
// stop the others.
void TryToBackupIndexFiles(std::u16string_view name) {
    Log(u"Trying to backup index files for %s", {std::u16string(name)});
    for (const std::u16string_view ext : kIndexExtensions) {
        const auto source = WithExtension(name, ext);
        std::error_code error;
        if (!std::filesystem::exists(source, error))
            continue;
        const auto backup = WithExtension(name, std::u16string(ext) + u"_bak");
        Log(u"Trying to copy %s to %s", {source.u16string(), backup.u16string()});
        std::filesystem::copy_file(source, backup,
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
}

// Files that exist are removed one by one, with errors ignored in the same way. No backup is made
// here; TryToBackupIndexFiles has to be called first if one is wanted.
void TryToDeleteIndexFiles(std::u16string_view name) {
    for (const std::u16string_view ext : kIndexExtensions) {
        const auto file = WithExtension(name, ext);
        std::error_code error;
        if (!std::filesystem::exists(file, error))
            continue;
        Log(u"Trying to delete %s", {file.u16string()});
        std::filesystem::remove(file, error);
    }
}

// ---- stream helpers ----

namespace {

// A count of entries of at least entry_bytes each that the stream cannot
// hold raises the read error before anything is read.
void CheckCount(platform::TStream& Stream, int64_t count, int64_t entry_bytes, const char* who) {
    // A negative BytesLeft means the size is unknown, and no check is made. Dividing instead of
    // multiplying keeps count times entry_bytes from overflowing. For example, 100 bytes left with
    // 28-byte entries allows a count of 3 but raises for 4.
    const int64_t left = platform::BytesLeft(Stream);
    if (count > 0 && left >= 0 && count > left / entry_bytes)
        platform::ThrowReadError(who);
}

} // namespace

// ---- extra fonts ----

std::string ExtraFontRecBytes(const TExtraFontRec& rec) {
    // The first 28 bytes are the older record: the switch positions, four colours, the spare
    // typeface byte and its padding. Six single bytes, two padding bytes and the spare integers
    // follow, matching the offsets ExtraFontRecFromBytes reads.
    const TExtraFontRecOld& basics = rec.basics;
    std::string b;
    platform::PutU32(b, uint32_t(basics.switch_on_at_char));
    platform::PutU32(b, uint32_t(basics.switch_off_at_char));
    for (const TColor colour : basics.colour_rec.colours)
        platform::PutU32(b, uint32_t(colour));
    b += char(basics.spare_typefaces.ToBits());
    b.append(basics.padding.begin(), basics.padding.end());
    for (const uint8_t byte :
         {rec.Colouring_word_instead_of_tag, rec.default_, uint8_t(rec.applies_to),
          rec.default_typeface.ToBits(), rec.highlight_typeface.ToBits(), rec.spare_determined})
        b += char(byte);
    b.append(rec.padding.begin(), rec.padding.end());
    for (const int32_t spare : rec.spareInts)
        platform::PutU32(b, uint32_t(spare));
    return b;
}

// The input is copied into a zeroed 72-byte buffer, so a 28-byte older entry leaves every field
// from offset 28 on at zero.
TExtraFontRec ExtraFontRecFromBytes(std::string_view bytes) {
    std::array<uint8_t, 72> b{};
    std::memcpy(b.data(), bytes.data(), std::min(bytes.size(), b.size()));
    const auto i32 = [&](size_t at) { return int32_t(platform::DecodeU32(&b[at])); };
    TExtraFontRec rec;
    TExtraFontRecOld& basics = rec.basics;
    basics.switch_on_at_char = i32(0);
    basics.switch_off_at_char = i32(4);
    for (size_t k = 0; k < 4; ++k)
        basics.colour_rec.colours[k] = i32(8 + 4 * k);
    basics.spare_typefaces = Ttypeface_Set::FromBits(b[24]);
    std::copy(&b[25], &b[28], basics.padding.begin());
    rec.Colouring_word_instead_of_tag = b[28];
    rec.default_ = b[29];
    rec.applies_to = TExtraFontCategory(b[30]);
    rec.default_typeface = Ttypeface_Set::FromBits(b[31]);
    rec.highlight_typeface = Ttypeface_Set::FromBits(b[32]);
    rec.spare_determined = b[33];
    std::copy(&b[34], &b[36], rec.padding.begin());
    for (size_t k = 0; k < rec.spareInts.size(); ++k)
        rec.spareInts[k] = i32(36 + 4 * k);
    return rec;
}

namespace {

// This is the entry size when the stream carries a nonzero version; kExtraFontOldBytes is the size
// without one.
constexpr int64_t kExtraFontBytes = 72;
constexpr int64_t kExtraFontOldBytes = 28;
// The format version every save writes at least.
constexpr int32_t kExtraFontVersion = 3;
// Base versions from this one on store the count's sign and the version.
constexpr int32_t kExtraFontVersionedBase = 20;
constexpr const char* kExtraFontReader = "XReadFromStream";

// Entry returns a reference to this default record for bad indexes and empty slots, so its callers
// never need a null check.
const TExtraFontRec kNoExtraFont{};

bool HasTypefaces(const TExtraFontRec& rec) {
    return !rec.default_typeface.Empty() || !rec.highlight_typeface.Empty();
}

} // namespace

// The list is set to own TExtraFontHolder items before any entry is added.
TExtraFontList::TExtraFontList() {
    OwnObjects<TExtraFontHolder>();
}

TExtraFontList::~TExtraFontList() {
    // The qualified call runs this class's Clear, which also resets sorted.
    TExtraFontList::Clear();
}

void TExtraFontList::Clear() {
    T3SortNonYieldingList::Clear();
    // The sorted flag lets IndexOfStart stop early, so it has to drop whenever the list is
    // emptied.
    sorted = false;
}

const TExtraFontRec& TExtraFontList::Entry(int index) const {
    if (index < 0 || index >= Count())
        return kNoExtraFont;
    const auto* holder = static_cast<const TExtraFontHolder*>(Items(index));
    return holder != nullptr ? holder->fData : kNoExtraFont;
}

void TExtraFontList::NoteTypefaces(const TExtraFontRec& rec) {
    // This only ever sets the flag. XReadFromStream clears it before re-adding entries, so after a
    // read it reflects the entries just read.
    if (HasTypefaces(rec))
        insert_space_between_words = true;
}

void TExtraFontList::AddOne(const TExtraFontRec& rec) {
    NoteTypefaces(rec);
    // The entry is appended at the end; sorted is not changed.
    Add(new TExtraFontHolder(rec));
}

void TExtraFontList::Delete(int index) {
    if (index >= 0 && index < Count())
        T3SortNonYieldingList::Delete(index);
}

TExtraFontRec TExtraFontList::GetAFontFrec(int index) const {
    return Entry(index);
}

// An existing holder gets the new record in place, and an empty slot gets a new holder. Indexes
// outside the list are ignored.
void TExtraFontList::SetAFontFrec(int index, const TExtraFontRec& rec) {
    if (index < 0 || index >= Count())
        return;
    NoteTypefaces(rec);
    if (auto* holder = static_cast<TExtraFontHolder*>(Items(index)))
        holder->fData = rec;
    else
        SetItem(index, new TExtraFontHolder(rec));
}

// This is a linear search. When sorted is set, starts are taken to ascend, and the search gives up
// at the first larger one: with starts 5, 9 and 12, a search for 7 stops at 9 with -1.
int TExtraFontList::IndexOfStart(int32_t start) const {
    for (int i = 0; i < Count(); ++i) {
        const int32_t on = Entry(i).basics.switch_on_at_char;
        if (on == start)
            return i;
        if (sorted && on > start)
            return -1;
    }
    return -1;
}

// This finds the first entry whose start lies within start to end inclusive and whose end is
// either negative (open) or also within. For the range 5 to 20, an entry from 10 with end -1
// matches, while one from 10 to 25 does not.
int TExtraFontList::IndexOfStartAndEnd(int32_t start, int32_t end) const {
    const auto within = [&](int32_t v) { return v >= start && v <= end; };
    for (int i = 0; i < Count(); ++i) {
        const TExtraFontRecOld& e = Entry(i).basics;
        if (within(e.switch_on_at_char) &&
            (e.switch_off_at_char < 0 || within(e.switch_off_at_char)))
            return i;
    }
    return -1;
}

int32_t TExtraFontList::SortKey(const TExtraFontRec& rec) const {
    // The key depends on the global sort state: the start position during the first sort and the
    // category on any other pass.
    return current_sort_rec.current_sort_doing == sort_first_sort ? rec.basics.switch_on_at_char
                                                                  : int32_t(rec.applies_to);
}

// The pivot's key is stored in base_int, and the comparator reads it, so SetBase has to run for
// the pivot before any comparison.
void TExtraFontList::SetBase(void* P, int32_t) {
    const auto* holder = static_cast<const TExtraFontHolder*>(P);
    base_int = SortKey(holder != nullptr ? holder->fData : kNoExtraFont);
}

TCompareFunctOfObject TExtraFontList::Compare() {
    // The second argument is ignored: each item is compared against base_int. The lambda keeps
    // this, so it must not be used after the list is gone.
    return [this](const void* item, const void*) -> int32_t {
        const auto* holder = static_cast<const TExtraFontHolder*>(item);
        return CompareLongints(base_int, SortKey(holder != nullptr ? holder->fData : kNoExtraFont));
    };
}

void TExtraFontList::SortOnStartpoints() {
    DoADoubleSort(Compare(), 1, 2);
}

bool TExtraFontList::XSaveToStream(platform::TStream& Stream, int32_t) {
    // The version kept and written is at least kExtraFontVersion, so each save moves an older list
    // to the current layout. The count is written unsigned, and readers from base version 20 on
    // take its absolute value.
    fEFVersion = std::max(kExtraFontVersion, fEFVersion);
    std::string bytes;
    platform::PutU32(bytes, uint32_t(Count()));
    platform::PutU32(bytes, uint32_t(fEFVersion));
    for (int i = 0; i < Count(); ++i)
        bytes += ExtraFontRecBytes(Entry(i));
    Stream.WriteBuffer(bytes);
    return true;
}

bool TExtraFontList::XReadFromStream(platform::TStream& Stream, int32_t aWorkBaseVersionNumber) {
    // The count is widened to 64 bits before it may be negated, so the smallest 32-bit value
    // cannot overflow.
    int64_t count = platform::ReadI32(Stream);
    int32_t version = 0;
    // Work bases below version 20 store only the count, so their entries use the 28-byte layout.
    // From 20 on, a version follows, and any nonzero version selects the 72-byte layout.
    if (aWorkBaseVersionNumber >= kExtraFontVersionedBase) {
        count = count < 0 ? -count : count;
        version = platform::ReadI32(Stream);
    }
    const int64_t entry_bytes = version != 0 ? kExtraFontBytes : kExtraFontOldBytes;
    CheckCount(Stream, count, entry_bytes, kExtraFontReader);
    std::vector<TExtraFontRec> entries;
    entries.reserve(size_t(std::max<int64_t>(count, 0)));
    for (int64_t i = 0; i < count; ++i) {
        TExtraFontRec rec =
            ExtraFontRecFromBytes(platform::ReadExactBytes(Stream, entry_bytes, kExtraFontReader));
        // Before version 3 only the spare typefaces were stored, so both the default and the
        // highlight typefaces are copied from them.
        if (version < kExtraFontVersion)
            rec.default_typeface = rec.highlight_typeface = rec.basics.spare_typefaces;
        entries.push_back(rec);
    }
    fEFVersion = version;
    // The list is not emptied first: the entries read are appended after any already present, and
    // the flag is recomputed from them alone.
    insert_space_between_words = false;
    for (const TExtraFontRec& rec : entries)
        AddOne(rec);
    return true;
}

// ---- sections ----

namespace {

// A section in a stream: its start and at least a title's length.
constexpr int64_t kSectionMinBytes = 8;

// A start of -1 with an empty title marks no section, both for bad indexes and for empty slots.
const TSectionTagRec kNoSection{-1, {}};

} // namespace

// The result is -1, 0 or 1 without subtracting the positions, so far-apart values such as
// INT32_MAX and -1 cannot overflow.
int SortSectionTags(const void* a, const void* b) {
    const int32_t x = static_cast<const TSectionStartHolder*>(a)->data.start_byte_position;
    const int32_t y = static_cast<const TSectionStartHolder*>(b)->data.start_byte_position;
    return (x > y) - (x < y);
}

TSectionStartsList::TSectionStartsList() {
    OwnObjects<TSectionStartHolder>();
}

TSectionStartsList::~TSectionStartsList() {
    TSectionStartsList::Clear();
}

void TSectionStartsList::Clear() {
    platform::TList::Clear();
}

// The section is appended; nothing keeps the list in order.
void TSectionStartsList::AddSection(int32_t start_byte_position, std::u16string title) {
    Add(new TSectionStartHolder({start_byte_position, std::move(title)}));
}

const TSectionTagRec& TSectionStartsList::Entry(int index) const {
    if (index < 0 || index >= Count())
        return kNoSection;
    const auto* holder = static_cast<const TSectionStartHolder*>(Items(index));
    return holder != nullptr ? holder->data : kNoSection;
}

TSectionTagRec TSectionStartsList::GetASection(int index) const {
    return Entry(index);
}

// Each section takes at least eight bytes, so an impossible count raises before anything is read.
// A negative count reads nothing and returns true.
bool TSectionStartsList::ReadFromStream(platform::TStream& Stream) {
    int32_t count = 0;
    if (!platform::TryReadI32(Stream, count))
        return false;
    CheckCount(Stream, count, kSectionMinBytes, "TSectionStartsList.ReadFromStream");
    std::vector<TSectionTagRec> read;
    bool ok = true;
    // Reading stops at the first start that cannot be read. The sections read before that point
    // are still added, and false is returned.
    for (int32_t i = 0; i < count && ok; ++i) {
        int32_t start = 0;
        ok = platform::TryReadI32(Stream, start);
        if (ok)
            read.push_back({start, ReadAString(Stream)});
    }
    for (TSectionTagRec& rec : read)
        Add(new TSectionStartHolder(std::move(rec)));
    return ok;
}

bool TSectionStartsList::SaveToStream(platform::TStream& Stream) {
    // All titles are checked against the limit before anything is written, so a title that is too
    // long leaves the stream untouched. A negative limit counts as 0.
    for (int i = 0; i < Count(); ++i)
        if (Entry(i).w.size() > size_t(std::max(global_string_safety_limit, 0)))
            return false;
    std::string count;
    platform::PutU32(count, uint32_t(Count()));
    if (!platform::TryWriteBytes(Stream, count))
        return false;
    for (int i = 0; i < Count(); ++i) {
        const TSectionTagRec& rec = Entry(i);
        std::string start;
        platform::PutU32(start, uint32_t(rec.start_byte_position));
        if (!platform::TryWriteBytes(Stream, start) || !WriteAString(Stream, rec.w))
            return false;
    }
    return true;
}

// The stream is read only when its block matches the current tool and the sections list type.
bool TSectionStartsList::ReadFromFile(const std::filesystem::path& name) {
    platform::TFileStream file(name, platform::fmOpenRead);
    TCheckSignature sig;
    if (!DiskSignatureISOKForToolAndList(sig, current_tool_var, lt_sections_list, file, reading))
        return false;
    return ReadFromStream(file);
}

bool TSectionStartsList::SaveToFile(const std::filesystem::path& name) {
    // Commit is reached only after both the signature block and the body were written; every false
    // return skips it.
    platform::TAtomicFileStream file(name);
    TCheckSignature sig;
    if (!DiskSignatureISOKForToolAndList(sig, current_tool_var, lt_sections_list, file, writing) ||
        !SaveToStream(file))
        return false;
    file.Commit();
    return true;
}

// Entries from count_from on are scanned, with negative values starting at 0. The one kept has the
// largest start not after the position, and ties keep the earlier index, so the list need not be
// sorted. With starts 0, 500 and 200 and a position of 300, index 2 is chosen; with no start at or
// before the position, a default result comes back.
TSectionStartInfo TSectionStartsList::SectionFromBytePosition(int count_from,
                                                              int32_t byte_position) const {
    int best = -1;
    for (int i = std::max(count_from, 0); i < Count(); ++i) {
        const int32_t start = Entry(i).start_byte_position;
        if (start <= byte_position && (best < 0 || start > Entry(best).start_byte_position))
            best = i;
    }
    if (best < 0)
        return {};
    return {Entry(best).w, best};
}

// ---- colour categories ----

namespace {

// The %d of the word-distance conditions in a drop-down line.
constexpr int64_t kDropdownWordSpan = 99999;

std::u16string Text(const TMessageEntry& entry, std::initializer_list<platform::TFormatArg> args) {
    return platform::Format(LoadResString(entry), args);
}

// These three conditions take the sought value, the column, a word span and a neighbouring word,
// in the order the message expects.
const TMessageEntry* WordDistanceText(TColourCategSeeks how) {
    switch (how) {
    case ccp_FoundWithinNWordsOf:
        return &msg::QMFoundWithinNWordsOf;
    case ccp_FoundWithinNWordsToLeftOf:
        return &msg::QMFoundWithinNWordsLeftOf;
    case ccp_FoundWithinNWordsToRightOf:
        return &msg::QMFoundWithinNWordsRightOf;
    default:
        return nullptr;
    }
}

// "%s = %s", "%s is above %s", "%s is below %s" of the word-length rows.
const TMessageEntry* WordLengthText(TColourCategSeeks how) {
    switch (how) {
    case ccp_WordLengthEquals:
        return &msg::QMEquals;
    case ccp_WordLengthGreaterThan:
        return &msg::QMXAboveY;
    case ccp_WordLengthLessThan:
        return &msg::QMXBelowY;
    default:
        return nullptr;
    }
}

// The texts that take no arguments.
const TMessageEntry* FixedText(TColourCategSeeks how) {
    // The texts without arguments are checked first in both builders, so for these conditions
    // every column and value argument is ignored.
    switch (how) {
    case ccp_Ignore:
        return &msg::QMIgnore;
    case ccp_is_joined_head:
        return &msg::QMIsAJoinedHead;
    case ccp_is_Joined_member:
        return &msg::QMIsAJoinedMember;
    case ccp_is_marked:
        return &msg::QMIsAMarkedEntry;
    case ccp_is_matched:
        return &msg::QMIsAMatchedEntry;
    default:
        return nullptr;
    }
}

// "%s ends with %s", "%s starts with %s", "%s = %s": column first.
const TMessageEntry* ColumnFirstText(TColourCategSeeks how) {
    switch (how) {
    case ccp_EndsWith:
        return &msg::QMEndsWith;
    case ccp_StartsWith:
        return &msg::QMStartsWith;
    case ccp_Equals:
        return &msg::QMEquals;
    default:
        return nullptr;
    }
}

// An optional sign, then digits with at most one decimal point, either '.' or the locale
// separator. For example, "-3.5" reads as a number, while "1.2.3", "." and "" do not. One shared
// flag is used, so a '.' followed by the locale separator is also refused.
bool ReadsAsANumber(std::u16string_view s) {
    if (!s.empty() && (s.front() == u'-' || s.front() == u'+'))
        s.remove_prefix(1);
    bool digits = false, point = false;
    for (const char16_t c : s) {
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if ((c == u'.' || c == platform::FormatSettings().DecimalSeparator) && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// The sought value of a word-length condition: without surrounding single
// quotes when it is a number, else "??".
std::u16string LengthValue(std::u16string_view value) {
    if (!value.empty() && value.front() == u'\'')
        value.remove_prefix(1);
    if (!value.empty() && value.back() == u'\'')
        value.remove_suffix(1);
    return ReadsAsANumber(value) ? std::u16string(value) : std::u16string(u"??");
}

} // namespace

// The drop-down line shows the placeholders !C for the column, !X and !Y for values and !W for the
// neighbouring word, with 99999 as the span. ConditionArguments fills the same places in the same
// order.
std::u16string ConditionDropdownOption(TColourCategSeeks how) {
    if (const TMessageEntry* fixed = FixedText(how))
        return LoadResString(*fixed);
    if (const TMessageEntry* distance = WordDistanceText(how))
        return Text(*distance, {u"!X", u"!C", kDropdownWordSpan, u"!W"});
    if (const TMessageEntry* length = WordLengthText(how))
        return Text(*length, {Text(msg::QMXLength, {u"!C"}), u"!X"});
    if (const TMessageEntry* column_first = ColumnFirstText(how))
        return Text(*column_first, {u"!C", u"!X"});
    switch (how) {
    case ccp_FoundAnywhereIn:
        return Text(msg::QMFoundAnywhereIn, {u"!X", u"!C"});
    case ccp_Between:
        return Text(msg::QMAIsBetweenXandY, {u"!C", u"!X", u"!Y"});
    case ccp_GreaterThan:
        return Text(msg::QMXAboveY, {u"!C", u"!X"});
    case ccp_LessThan:
        return Text(msg::QMXBelowY, {u"!C", u"!X"});
    default:
        return {};
    }
}

std::u16string ConditionArguments(TColourCategSeeks how, std::u16string_view sought,
                                  std::u16string_view other_column_name,
                                  std::u16string_view upper_value,
                                  std::u16string_view neighbour_word,
                                  std::u16string_view column_name, int32_t column_number,
                                  int32_t other_column_number, int32_t word_span, bool numerical,
                                  bool compare_with_other_column) {
    const std::u16string name(column_name), other(other_column_name);
    std::u16string left, right;
    // left takes the place of !C and right takes !X. When both sides are columns with the same
    // name, the column numbers are added to tell them apart.
    if (!compare_with_other_column) {
        right = std::u16string(sought);
        left = Text(numerical ? msg::QMXColumnValue : msg::QMXColumnText, {name});
    } else if (name != other) {
        left = Text(msg::QMXsColumnsValue, {name});
        right = Text(msg::QMXsColumnsValue, {other});
    } else {
        left = Text(msg::QMXsColumnNsValue, {int64_t(column_number), name});
        right = Text(msg::QMXsColumnNsValue, {int64_t(other_column_number), other});
    }
    if (const TMessageEntry* fixed = FixedText(how))
        return LoadResString(*fixed);
    if (const TMessageEntry* distance = WordDistanceText(how))
        return Text(*distance, {right, left, int64_t(word_span), std::u16string(neighbour_word)});
    if (const TMessageEntry* length = WordLengthText(how))
        return Text(*length, {Text(msg::QMXLength, {left}), LengthValue(right)});
    if (const TMessageEntry* column_first = ColumnFirstText(how))
        return Text(*column_first, {left, right});
    switch (how) {
    case ccp_FoundAnywhereIn:
        return Text(msg::QMFoundAnywhereIn, {right, left});
    case ccp_Between:
        return Text(msg::QMAIsBetweenXandY, {left, right, std::u16string(upper_value)});
    case ccp_GreaterThan:
        // A numerical comparison reads as above or below, and a text comparison reads as comes
        // after or before. For example, column "Freq", sought "10", numerical and ccp_GreaterThan
        // gives QMXAboveY with the column-value text of "Freq" and "10".
        return Text(numerical ? msg::QMXAboveY : msg::QMComesAfter, {left, right});
    case ccp_LessThan:
        return Text(numerical ? msg::QMXBelowY : msg::QMComesBefore, {left, right});
    default:
        return {};
    }
}

// ---- a string list that saves itself ----

namespace {

// The fewest bytes of one string in each stream form.
constexpr int64_t kCountedStringMinBytes = 4;
// ReadFromStream uses these lower bounds to refuse counts the stream cannot hold before adding
// anything.
constexpr int64_t kShortStringMinBytes = 1;

} // namespace

TMyStreamableStringlist::TMyStreamableStringlist() {
    // Duplicates are accepted, so a list read back keeps every string that was saved, repeats
    // included.
    SetDuplicates(platform::dupAccept);
}

// The count is written negated to mark the counted UTF-16 string form; a non-negative count tells
// the reader the strings are short ANSI strings. Every length is checked before anything is
// written.
bool TMyStreamableStringlist::SaveToStream(platform::TStream& Stream) {
    const size_t limit = size_t(std::max(global_string_safety_limit, 0));
    for (int i = 0; i < Count(); ++i)
        if (Strings(i).size() > limit)
            return false;
    try {
        platform::WriteI32(Stream, -Count());
        for (int i = 0; i < Count(); ++i) {
            MyYieldProcess();
            // MyYieldProcess can run other work that shrinks the list, so the index is checked
            // again before each string.
            if (i >= Count() || !WriteAString(Stream, Strings(i)))
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TMyStreamableStringlist::ReadFromStream(platform::TStream& Stream) {
    // The list is emptied first. If reading fails partway, the strings read so far stay in the
    // list and false is returned.
    Clear();
    try {
        const int32_t count = platform::ReadI32(Stream);
        const bool counted = count < 0;
        // Negating in 64 bits keeps the smallest 32-bit count from overflowing.
        const int64_t n = counted ? -int64_t(count) : count;
        const int64_t left = platform::BytesLeft(Stream);
        if (left >= 0 && n > left / (counted ? kCountedStringMinBytes : kShortStringMinBytes))
            return false;
        for (int64_t i = 0; i < n; ++i) {
            MyYieldProcess();
            Add(counted ? ReadAString(Stream)
                        : platform::SystemAnsiToUnicode(ReadShortString(Stream)));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- keyness and association measures ----

std::u16string MutualInfoChoices(TMutualInfoStats measure) {
    // The names follow the order of TMutualInfoStats. A measure outside the table gives an empty
    // string.
    static constexpr std::array<const TMessageEntry*, kMutualInfoStatsCount> kNames = {
        &msg::QMDiceCoefficient, &msg::QMSpecificMutualInfo, &msg::QMMI,
        &msg::QMZScore,          &msg::QMLogLikelihood,      &msg::QMTScore,
        &msg::QMLogRatio};
    return measure < kNames.size() ? LoadResString(*kNames[measure]) : std::u16string();
}

// Only measures with do_it set are looked at, and proc_settings is indexed in step with scores.
// With test_all_procedures, every measure looked at must reach its threshold, and at least one
// must be looked at. Otherwise the first pass gives true; a failure ends the test with false
// unless test_all_words lets it go on. For example, measure 0 failing and measure 1 passing gives
// true with test_all_words and false without it.
bool PassesRelationshipThresholdTests(const TConcgramMutualChecks& checks,
                                      const TRelationshipArray& scores) {
    bool considered = false;
    for (size_t m = 0; m < scores.size(); ++m) {
        const TBoolAndSingleSettings& setting = checks.proc_settings[m];
        if (!setting.do_it)
            continue;
        considered = true;
        const bool passes = scores[m] >= setting.threshold;
        if (checks.test_all_procedures) {
            if (!passes)
                return false;
        } else if (passes) {
            return true;
        } else if (!checks.test_all_words) {
            return false;
        }
    }
    return checks.test_all_procedures && considered;
}

// ---- unsigned and boundary helpers ----

uint32_t MaxCardinal(uint32_t a, uint32_t b) {
    return std::max(a, b);
}

uint32_t MinCardinal(uint32_t a, uint32_t b) {
    return std::min(a, b);
}

// This gives the index of the first boundary greater than the value, or -1 when none is. With {10,
// 20, 30}, the value 5 gives 0, 15 gives 1 and 30 gives -1.
int32_t CorrectDivision(int64_t value, const std::vector<int64_t>& boundaries) {
    for (size_t i = 0; i < boundaries.size(); ++i)
        if (boundaries[i] > value)
            return i <= size_t(std::numeric_limits<int32_t>::max()) ? int32_t(i) : -1;
    return -1;
}

// ---- column headings ----

static_assert(std::endian::native == std::endian::little,
              "column headings are stored as they lie in memory, little-endian");
// Copying the stored part with memcpy relies on this, and the endianness check above makes the
// bytes on disk little-endian.
static_assert(std::is_trivially_copyable_v<grid_head_stored_type32>);

std::string GridHeadType32Bytes(const grid_head_type32& heading) {
    // Only the stored base part is copied. The two slots are cleared so that the bytes never carry
    // those fields' in-memory contents.
    grid_head_stored_type32 stored = heading;
    stored.hint_slot = {};
    stored.heading_slot = {};
    std::string bytes(sizeof stored, '\0');
    std::memcpy(bytes.data(), &stored, sizeof stored);
    return bytes;
}

// Input shorter than the record leaves the remaining fields as default-constructed. Only the
// stored base of heading is assigned, so its other members keep their defaults.
grid_head_type32 GridHeadType32FromBytes(std::string_view bytes) {
    grid_head_stored_type32 stored; // every field zero
    std::memcpy(&stored, bytes.data(), std::min(bytes.size(), sizeof stored));
    stored.hint_slot = {};
    stored.heading_slot = {};
    grid_head_type32 heading;
    static_cast<grid_head_stored_type32&>(heading) = stored;
    return heading;
}

// The result is true only when every byte was written.
bool GridHeadingToStream(platform::TStream& Stream, const grid_head_type32& heading) {
    const std::string bytes = GridHeadType32Bytes(heading);
    return Stream.Write(bytes.data(), int64_t(bytes.size())) == int64_t(bytes.size());
}

bool GridHeadingFromStream(platform::TStream& Stream, grid_head_type32& heading) {
    std::string bytes(size_t(kGridHeadType32Bytes), '\0');
    // A negative read counts as nothing read. heading is always overwritten, even after a short
    // read, but the result is true only for a full record.
    const int64_t got = std::max<int64_t>(0, Stream.Read(bytes.data(), kGridHeadType32Bytes));
    bytes.resize(size_t(got));
    heading = GridHeadType32FromBytes(bytes);
    return got == kGridHeadType32Bytes;
}

// ---- statistics and headings ----

thread_local TSearchStatsRec GlobalOneFilesStats{};

// Only this thread's totals are reset.
void ClearGlobalOneTextStats() {
    GlobalOneFilesStats = TSearchStatsRec{};
}

namespace {

// The addition is done in uint32 so that overflow wraps instead of being undefined: 2147483647
// plus 1 gives -2147483648.
void AddCounts(std::array<int32_t, 5>& into, const std::array<int32_t, 5>& chunk) {
    for (size_t i = 0; i < into.size(); ++i)
        into[i] = int32_t(uint32_t(into[i]) + uint32_t(chunk[i]));
}

} // namespace

// Only the number, position and out_of counts are added; the other fields of the global record are
// left unchanged.
void CopyAChunkTextStats(const TSearchStatsRec& chunk) {
    AddCounts(GlobalOneFilesStats.number, chunk.number);
    AddCounts(GlobalOneFilesStats.position, chunk.position);
    AddCounts(GlobalOneFilesStats.out_of, chunk.out_of);
}

// Nothing happens unless both indexes are in range; equal indexes swap a heading with itself.
void ExchangeTwoHeadings(int a, int b, std::span<grid_head_type32> headings) {
    const auto inside = [&headings](int i) { return i >= 0 && size_t(i) < headings.size(); };
    if (inside(a) && inside(b))
        std::swap(headings[size_t(a)], headings[size_t(b)]);
}

// ---- fixed text fields ----

size_t FixedTextLength(std::u16string_view text, size_t capacity) {
    // This gives the number of units of text that fit in capacity. The count drops by one when the
    // cut would separate a high surrogate from its low one: "a" followed by a pair, with capacity
    // 2, gives 1.
    size_t n = std::min(text.size(), capacity);
    // Never keep the first half of a pair without its second.
    if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF &&
        text[n] >= 0xDC00 && text[n] <= 0xDFFF)
        --n;
    return n;
}

// ---- language definitions ----

tenwidechar StringToTenWidechar(std::u16string_view text) {
    tenwidechar field{};
    StringToFixedWide(field, text, 10);
    return field;
}

void SetARecFontname(fixed_character_format_rec32& font, std::u16string_view text) {
    StringToFixedWide(font.fontname, text, 100);
}

TFixedLangDetailsList::TFixedLangDetailsList() {
    OwnObjects<TFixedLangDetailsHolder>();
}

TFixedLangDetailsList::~TFixedLangDetailsList() {
    TFixedLangDetailsList::Clear();
}

void TFixedLangDetailsList::Clear() {
    platform::TList::Clear();
}

// A bad index or an empty slot gives a default record; SetALang ignores the same cases.
fixed_lang_details_rec32 TFixedLangDetailsList::GetALang(int i) const {
    if (i < 0 || i >= Count() || Items(i) == nullptr)
        return {};
    return static_cast<const TFixedLangDetailsHolder*>(Items(i))->data;
}

void TFixedLangDetailsList::SetALang(int i, const fixed_lang_details_rec32& rec) {
    if (i < 0 || i >= Count() || Items(i) == nullptr)
        return;
    static_cast<TFixedLangDetailsHolder*>(Items(i))->data = rec;
}

// These setters always succeed; each writes a single field of the held record.
bool TQMDefinedLanguageHolder::SetAllowables(std::u16string_view text) {
    data.allowable_middle_letters = StringToTenWidechar(text);
    return true;
}

bool TQMDefinedLanguageHolder::SetWinFontName(std::u16string_view text) {
    SetARecFontname(data.new_win_font, text);
    return true;
}

bool TQMDefinedLanguageHolder::SetWinFontSize(uint8_t size) {
    data.new_win_font.fontsize = size;
    return true;
}

bool TQMDefinedLanguageHolder::SetCustomLanguage(bool custom) {
    data.custom_language = custom ? 1 : 0;
    return true;
}

bool TQMDefinedLanguageHolder::SetPreference(Tlang_preference_type preference) {
    data.preference = preference;
    return true;
}

bool TQMDefinedLanguageHolder::SetHyphenBreaks(bool breaks) {
    data.hyphen_breaks_word = breaks ? 1 : 0;
    return true;
}

TListOfAllNamesStringlist::TListOfAllNamesStringlist() {
    // The list is set to own its objects.
    OwnObjects<platform::TObject>();
}

// ---- setting texts and small conversions ----

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// How many of the first `limit` units of s can be taken without leaving half
// a surrogate pair behind.
size_t WholeUnits(std::u16string_view s, size_t limit) {
    // If s fits, all of it is taken. Otherwise the cut falls at limit, one unit earlier when the
    // last unit kept would be a high surrogate: with a limit of 3, "ab" followed by a pair gives
    // 2.
    if (s.size() <= limit)
        return s.size();
    return (limit > 0 && IsHighSurrogate(s[limit - 1])) ? limit - 1 : limit;
}

// At most N - 1 units are copied into a zeroed array, so the last element stays NUL and FieldText
// always finds an end.
template <size_t N> void CopyCut(std::u16string_view s, std::array<char16_t, N>& field) {
    field.fill(0);
    const size_t n = WholeUnits(s, N - 1);
    std::copy_n(s.begin(), n, field.begin());
}

// The text runs up to the first NUL, or through the whole array if there is none.
template <size_t N> std::u16string FieldText(const std::array<char16_t, N>& field) {
    const auto end = std::find(field.begin(), field.end(), u'\0');
    return std::u16string(field.begin(), end);
}

bool IsLetterCategory(char32_t c) {
    const auto gc = platform::GeneralCategory(c);
    // Letters are the general categories from uppercase letter through other letter in the
    // platform's order.
    return gc >= platform::gcUppercaseLetter && gc <= platform::gcOtherLetter;
}

// The search runs left to right without overlaps, and inserted text is never searched again:
// replacing "aa" with "b" in "aaa" gives "ba". An empty pattern leaves s as it is.
void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
    if (from.empty())
        return;
    std::u16string out;
    size_t at = 0;
    for (size_t hit; (hit = s.find(from, at)) != std::u16string::npos; at = hit + from.size()) {
        out.append(s, at, hit - at);
        out += to;
    }
    out.append(s, at);
    s = std::move(out);
}

// Each typed wildcard is paired with the control code that stands for it inside stored settings;
// both encoding directions use this table.
constexpr std::array<std::pair<char16_t, char16_t>, 3> kTypedWildcards = {
    {{u'*', char16_t(0x1D)}, {u'?', char16_t(0x1C)}, {u'#', char16_t(0x1B)}}};

// ElapsedTime measures from here, and the value stays 0 until StartTiming runs.
double timing_start = 0; // StartTiming's moment
// When set, Network_Copy returns this probe's answer instead of asking the system.
std::function<bool()> network_copy_probe;

// An SSH session counts as a network copy. Otherwise, the file system holding the running
// executable decides.
bool SystemNetworkCopy() {
    if (std::getenv("SSH_CONNECTION") != nullptr)
        return true;
    struct statfs info {};
    return statfs("/proc/self/exe", &info) == 0 && IsNetworkFileSystemType(int64_t(info.f_type));
}

} // namespace

// The first and last characters are never changed, and neither is a wildcard next to a double
// quote. The original s is tested, so earlier replacements cannot shift these checks. For example,
// "a*b" gets the code for '*', while "\"*\"" and "*a" stay as they are. After that, the resource
// words for Enter and Tab become CR LF and a tab.
std::u16string EncodedCRLFTAB(std::u16string_view s) {
    std::u16string out(s);
    for (size_t i = 1; i + 1 < out.size(); ++i) {
        if (s[i - 1] == u'"' || s[i + 1] == u'"')
            continue;
        for (const auto& [typed, code] : kTypedWildcards)
            if (s[i] == typed)
                out[i] = code;
    }
    ReplaceAll(out, LoadResString(msg::QMEnter), u"\r\n");
    ReplaceAll(out, LoadResString(msg::QMTab), u"\t");
    return out;
}

// Every code anywhere in the text goes back to its typed character, and CR LF and tab go back to
// the resource words, so the quoted and edge cases that were left typed stay typed.
std::u16string EncodedCRLFTABToReadableStr(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        for (const auto& [typed, code] : kTypedWildcards)
            if (c == code)
                c = typed;
    ReplaceAll(out, u"\r\n", LoadResString(msg::QMEnter));
    ReplaceAll(out, u"\t", LoadResString(msg::QMTab));
    return out;
}

TSelectTextFile_RecW StringToTSelectTextFile_RecW(std::u16string_view s) {
    TSelectTextFile_RecW rec;
    // The fields are zero-terminated: the text ends at its first NUL.
    const std::u16string converted = TagWildcardConverted(s.substr(0, s.find(u'\0')));
    if (converted.empty())
        return rec;
    std::u16string start, wilds, end;
    // Units below a space are wildcards and are all collected together. Other units before the
    // first wildcard form the start, and all later ones form the end, even when wildcards come
    // between them. "ab", W1, "cd", W2, "e" gives the start "ab", the wildcards W1W2 and the end
    // "cde".
    for (const char16_t c : converted) {
        if (c < u' ') {
            rec.contains_wildcard = 1;
            wilds += c;
        } else {
            (rec.contains_wildcard ? end : start) += c;
        }
    }
    CopyCut(start, rec.seekStart);
    CopyCut(wilds, rec.seek_wilds);
    CopyCut(end, rec.seekEnd);
    // The length is taken after the cut, so it never counts units that did not fit.
    rec.length_of_seek = int32_t(FieldText(rec.seekStart).size());
    return rec;
}

// Each wildcard code becomes the original character of its converter row; a code with no row is
// dropped.
std::u16string TSelectTextFile_RecWToString(const TSelectTextFile_RecW& rec) {
    std::u16string out = FieldText(rec.seekStart);
    for (const char16_t code : FieldText(rec.seek_wilds))
        for (const auto& row : tag_wildcards_converters)
            if (row[replacement_char] == code)
                out += row[original_char];
    return out + FieldText(rec.seekEnd);
}

// Asterisks and units up to a space are removed. Each comma-separated piece then gives a pair of
// its first and last unit, so "<*>,[*]" becomes "<>,[]" and gives the pairs (<,>) and ([,]). A
// piece of one unit pairs it with itself, and empty pieces take no slot.
TIgnore_tag_type StringToIgnoreTag_Type(std::u16string_view s) {
    TIgnore_tag_type pairs{};
    std::u16string kept;
    for (const char16_t c : s)
        if (c != u'*' && c > u' ')
            kept += c;
    size_t slot = 0;
    const auto add = [&](char16_t open, char16_t close) {
        pairs[tag_on][slot] = open;
        pairs[tag_off][slot] = close;
        // The slot index stops at 5, so from the sixth piece on, each one overwrites the sixth
        // pair.
        slot = std::min<size_t>(slot + 1, 5);
    };
    size_t at = 0;
    // A comma can only be a tag when it comes first; it then fills a comma pair and is skipped
    // over.
    if (!kept.empty() && kept[0] == u',') {
        add(u',', u',');
        at = 1;
    }
    while (at < kept.size()) {
        size_t comma = kept.find(u',', at);
        if (comma == std::u16string::npos)
            comma = kept.size();
        if (comma > at) // empty pieces take no slot
            add(kept[at], kept[comma - 1]);
        at = comma + 1;
    }
    return pairs;
}

// Pairs with a zero at either end are skipped, and each pair is written as open*close. A comma
// pair becomes ",*,", which StringToIgnoreTag_Type reads back as the leading comma pair.
std::u16string IgnoreTag_TypeToString(const TIgnore_tag_type& pairs) {
    std::u16string out;
    for (size_t i = 0; i < pairs[tag_on].size(); ++i) {
        if (pairs[tag_on][i] == 0 || pairs[tag_off][i] == 0)
            continue;
        if (!out.empty())
            out += u',';
        out += pairs[tag_on][i];
        out += u'*';
        out += pairs[tag_off][i];
    }
    return out;
}

namespace {

std::u16string TagsAsAffixText(const TMessageEntry& affix) {
    return platform::Format(u"tags as %s to words", {LoadResString(affix)});
}

std::u16string TagTreatmentText(std::u16string_view what) {
    return platform::Format(u"tag treatment = %s", {std::u16string(what)});
}

} // namespace

// The text is an English frame around a resource word. StringToWordListTagTreatment compares
// against these rendered texts, so both must use the same resource language.
std::u16string WordListTagTreatmentToString(TWordListTagTreatment t) {
    switch (t) {
    case wltt_tags_as_prefix:
        return TagTreatmentText(TagsAsAffixText(GeneralRuntime2Const::QMPrefix));
    case wltt_tags_as_suffix:
        return TagTreatmentText(TagsAsAffixText(GeneralRuntime2Const::QMSuffix));
    case wltt_list_tags_only:
        return TagTreatmentText(LoadResString(GeneralRuntime2Const::QMTagsOnlyNoWords));
    default:
        return TagTreatmentText(LoadResString(GeneralRuntime2Const::QMWordsNoTags));
    }
}

// Any text that matches none of the three, including the text of wltt_none itself, gives
// wltt_none.
TWordListTagTreatment StringToWordListTagTreatment(std::u16string_view s) {
    for (const auto t : {wltt_tags_as_prefix, wltt_tags_as_suffix, wltt_list_tags_only})
        if (s == WordListTagTreatmentToString(t))
            return t;
    return wltt_none;
}

// The whole text is lowercased. The first code point is then always uppercased, as is each letter
// that follows a non-letter, so "o'NEIL-smith" becomes "O'Neil-Smith". Going by code points keeps
// surrogate pairs whole.
std::u16string TitleCasedString(std::u16string_view s) {
    const std::u16string lower = platform::LowerCase(s);
    std::u16string out;
    out.reserve(lower.size());
    bool after_non_letter = true;
    for (size_t i = 0; i < lower.size();) {
        const bool first = i == 0;
        const char32_t c = platform::NextCodePoint(lower, i);
        const bool letter = IsLetterCategory(c);
        platform::AppendCodePoint(
            out, first || (letter && after_non_letter) ? platform::UpperChar(c) : c);
        after_non_letter = !letter;
    }
    return out;
}

// Positions left of the centre are shown as the L text with their distance, so span_Centre - 1
// gives L1; positions to the right up to span_R51 use the R text. span_R51 itself reads as the
// centre. Any other value gives an empty string.
std::u16string ConcordanceSpanStr(TConcordance_span_type span) {
    const int ordinal = span;
    if (ordinal < span_Centre)
        return LoadResString(msg::QML) + platform::PaddedDigits(span_Centre - ordinal, 1);
    if (ordinal > span_Centre && ordinal < span_R51)
        return LoadResString(msg::QMR) + platform::PaddedDigits(ordinal - span_Centre, 1);
    if (ordinal == span_Centre || ordinal == span_R51)
        return LoadResString(msg::QMCentre);
    return {};
}

TConcordance_span_type SortSpanFromSort(concordance_sort_type sort) {
    // The result is capped at span_R51.
    return TConcordance_span_type(std::min<int>(sort + 45, span_R51));
}

// Both horizons are counted out from the centre and clamped to span_L50 through span_R51, so a
// left horizon of 5 gives the ordinal of L5.
Tdouble_colloc_span_type CollocSpan(const Tdouble_smallint_type& horizons) {
    const auto clamped = [](int ordinal) {
        return TConcordance_span_type(std::clamp<int>(ordinal, span_L50, span_R51));
    };
    return {clamped(span_Centre - horizons.to_left), clamped(span_Centre + horizons.to_right)};
}

// Periods are counted from 1, and a period count of 0 is treated as 1. With a start of 1000, a
// finish of 1100 and 10 periods, the width is 10, so period 1 gives 1005 and period 3 gives 1025.
double TimelinePeriodMiddle(int32_t i, const TTimeLineDataRec& data) {
    const double n = std::max<uint32_t>(data.periods, 1);
    const double w = (data.finish_date - data.start_date) / n;
    return data.start_date + (2.0 * i - 1) * w / 2;
}

std::u16string JulianDateStrFromTimelineData(int32_t i, const TTimeLineDataRec& data,
                                             bool abbreviated) {
    return JulianToStringRemovingConst(TimelinePeriodMiddle(i, data), data.basis, abbreviated);
}

TDateTimeDetailsRec JulianDateDetails(int32_t i, const TTimeLineDataRec& data) {
    TDateTimeDetailsRec details;
    // If either end has no date, all three dates are the unknown date. Otherwise the middle is
    // decoded and its period's first and last days are derived from it.
    if (data.start_date == kNoJulianDate || data.finish_date == kNoJulianDate) {
        ClearAYearMonthDayRec(details.period_start);
        details.period_mid = details.period_end = details.period_start;
        return details;
    }
    details.period_mid = JulianDateToYearMonthDayRemovingConst(TimelinePeriodMiddle(i, data));
    details.period_start = StartOfPeriod(details.period_mid, data.basis);
    details.period_end = EndOfPeriod(details.period_mid, data.basis);
    return details;
}

// Only the three listed tags choose another action; every other tag means matching now.
Tmatch_action TagToMatchAction(int32_t tag) {
    switch (tag) {
    case 156:
        return delete_matches;
    case 157:
        return delete_non_matches;
    case 209:
        return remove_match_marking;
    default:
        return match_now;
    }
}

// The typeface is added if it is absent and removed if it is present; the caller's set is not
// changed and the new set is returned.
Ttypeface_Set ToggledTypeface(TMy_typeface typeface, Ttypeface_Set set) {
    IncludeOrExcludeATypeface(typeface, set, !set.Contains(typeface));
    return set;
}

void IncludeOrExcludeATypeface(TMy_typeface typeface, Ttypeface_Set& set, bool include) {
    if (include)
        set.Include(typeface);
    else
        set.Exclude(typeface);
}

void StartTiming() {
    timing_start = platform::Now();
}

// The result is in platform::Now units since the last StartTiming, or since 0 if it was never
// called. With restart, the next measurement starts now.
double ElapsedTime(bool restart) {
    const double elapsed = platform::Now() - timing_start;
    if (restart)
        StartTiming();
    return elapsed;
}

int32_t FirstChosenInArrayOfBoolean(const std::vector<bool>& a) {
    const auto it = std::find(a.begin(), a.end(), true);
    // No true entry and a true entry at index 0 both give 0.
    return it == a.end() ? 0 : int32_t(it - a.begin());
}

int32_t LastChosenInArrayOfBoolean(const std::vector<bool>& a) {
    // The search runs from the end; as above, 0 also stands for no true entry.
    for (size_t i = a.size(); i-- > 0;)
        if (a[i])
            return int32_t(i);
    return 0;
}

double LastModTimeAndDateToDateTime(uint16_t time, uint16_t date) {
    double value = 0;
    // The DOS date goes in the high 16 bits and the time in the low 16. A combination that cannot
    // be decoded gives 0.
    if (!platform::TryDosDateTimeToDateTime(uint32_t(date) << 16 | time, value))
        return 0;
    return value;
}

void SetConcSortToDefault(treble_sort_type& levels) {
    levels = {cs_left1, cs_right1, cs_right1};
}

std::u16string TenWideCharTostring(const std::array<char16_t, 11>& a) {
    return FieldText(a);
}

std::array<char16_t, 31> StringToThirtyWideChar(std::u16string_view s) {
    std::array<char16_t, 31> a{};
    CopyCut(s, a);
    return a;
}

void ExchangeTwoIntegers(int32_t& a, int32_t& b) {
    std::swap(a, b);
}

void ExchangeTwoStrings(std::u16string& a, std::u16string& b) {
    std::swap(a, b);
}

void ExchangeTwoTTypeRecs(TTypeRec& a, TTypeRec& b) {
    std::swap(a, b);
}

void ExchangeTwoPointers(void*& a, void*& b) {
    std::swap(a, b);
}

std::u16string Type_Mode_Str(TKeyPressMode mode) {
    switch (mode) {
    case typing_in:
        return LoadResString(msg::QMTypeIn);
    case setting_categories:
        return LoadResString(msg::QMSet);
    default:
        return LoadResString(msg::QMEdit);
    }
}

bool TypeRecIsTextEnd(TTypeRec t) {
    return (t & kTypeRecTextEnd) != 0;
}

bool TypeRecIsParaHeadEnd(TTypeRec t) {
    return (t & kTypeRecParaHeadEnd) != 0;
}

bool TypeRecIsSentEnd(TTypeRec t) {
    return (t & kTypeRecSentEnd) != 0;
}

bool TypeRecIsPunctEnd(TTypeRec t) {
    return (t & kTypeRecPunctEnd) != 0;
}

TTypeRec TypeRecWithoutTextMarker(TTypeRec t) {
    // The top four bits are cleared and the lower 28 are kept.
    return t & 0x0FFFFFFFu;
}

bool TypeRecIsUnmarked(TTypeRec t) {
    return t < kTypeRecPunctEnd;
}

std::u16string ChrClearedFromString(char16_t ch, std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (const char16_t c : s)
        if (c != ch)
            out += c;
    return out;
}

// Removal repeats until no occurrence is left, including those formed by an earlier removal:
// "aabb" loses "ab" to become "ab", then becomes empty.
std::u16string SubStrClearedFromString(std::u16string_view sub, std::u16string_view s) {
    std::u16string out(s);
    if (sub.empty())
        return out;
    // A removal can only make a new occurrence that overlaps where it was.
    for (size_t from = 0, hit; (hit = out.find(sub, from)) != std::u16string::npos;) {
        out.erase(hit, sub.size());
        // After each erase the search backs up sub.size() - 1 units, because a new match has to
        // overlap the joint where the text was removed.
        from = hit >= sub.size() - 1 ? hit - (sub.size() - 1) : 0;
    }
    return out;
}

// The text must start and end with a double quote. A lone '"' counts as both ends and gives an
// empty string.
std::u16string CutOutsideQuotes(std::u16string_view s) {
    if (!s.empty() && s.front() == u'"' && s.back() == u'"')
        return std::u16string(s.size() < 2 ? std::u16string_view() : s.substr(1, s.size() - 2));
    return std::u16string(s);
}

// Spaces are trimmed at both ends. A bare drive "C:" becomes "C:\" and "C:dir" becomes "C:\dir";
// all other paths are left as they are.
std::u16string CorrectedPathname(std::u16string_view s) {
    size_t first = 0, last = s.size();
    while (first < last && s[first] == u' ')
        ++first;
    while (last > first && s[last - 1] == u' ')
        --last;
    std::u16string out(s.substr(first, last - first));
    if (out.size() == 2 && out[1] == u':')
        out += u'\\';
    else if (out.size() > 2 && out[1] == u':' && out[2] != u'\\')
        out.insert(2, 1, u'\\');
    return out;
}

bool BiDiModeFromCharset(int32_t charset) {
    // This is true only for the two charset values listed.
    return charset == 177 || charset == 178;
}

// Values of 14 and above give 3, 13 gives 2, and 1, 4, 7 and 10 give 0; everything else, including
// 0 and negative values, gives 1.
int32_t SelectAtAllTypeFromNumber(int32_t n) {
    if (n >= 14)
        return 3;
    if (n == 13)
        return 2;
    if (n == 1 || n == 4 || n == 7 || n == 10)
        return 0;
    return 1;
}

int32_t SelectWithinTypeFromNumber(int32_t n) {
    // Above 14, even values give 1 and odd values 0; otherwise even gives 3 and odd gives 2. For
    // negative odd values, n % 2 is -1, so they count as odd.
    const bool even = n % 2 == 0;
    if (n > 14)
        return even ? 1 : 0;
    return even ? 3 : 2;
}

bool IsNetworkFileSystemType(int64_t f_type) {
    // Only the low 32 bits are compared, so magic numbers with the top bit set, such as CIFS,
    // match whether f_type holds them sign-extended or not.
    switch (uint32_t(f_type)) {
    case 0x6969u:     // NFS
    case 0x517Bu:     // SMB
    case 0xFF534D42u: // CIFS
    case 0xFE534D42u: // SMB2
    case 0x5346414Fu: // AFS
    case 0x6B414653u: // kAFS
    case 0x01021997u: // 9P
    case 0x65735546u: // FUSE
        return true;
    default:
        return false;
    }
}

// Tests can pin the answer with SetNetworkCopyProbe; an empty probe restores the system check.
bool Network_Copy() {
    return network_copy_probe ? network_copy_probe() : SystemNetworkCopy();
}

void SetNetworkCopyProbe(std::function<bool()> probe) {
    network_copy_probe = std::move(probe);
}

void Unfinished() {}

void Yikes() {}

TStringToDateTimeFormat Global_StringToDateTimeFormat;

// ---- settings records ----

text_segment_rec* StandardMarker(textsett_rec32& rec, int n) {
    // Only n from kFirstStandardMarker through kFirstStandardMarker + kStandardMarkerCount - 1
    // maps to a marker, at index n - kFirstStandardMarker; any other n gives nullptr.
    if (n < kFirstStandardMarker || n >= kFirstStandardMarker + kStandardMarkerCount)
        return nullptr;
    return &rec.standard_markers[size_t(n - kFirstStandardMarker)];
}

const text_segment_rec* StandardMarker(const textsett_rec32& rec, int n) {
    // The const overload only reads through the pointer it is given back, so it reuses the
    // non-const lookup.
    return StandardMarker(const_cast<textsett_rec32&>(rec), n);
}

// ==== further list settings, entry and display records ====

namespace {

std::array<std::u16string, kBaseDescriptivesCount> BaseDescriptivesTexts() {
    std::array<std::u16string, kBaseDescriptivesCount> texts;
    const TMessageEntry* named[] = {&GeneralRuntime1Const::QMTotal, &GeneralRuntime1Const::QMMax,
                                    &GeneralRuntime1Const::QMMin, &GeneralRuntime1Const::QMMean,
                                    &GeneralRuntime1Const::QMSd};
    // The first five rows take the named texts, and every later row takes the QMSegmentN text.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] =
            LoadResString(i < std::size(named) ? *named[i] : GeneralRuntime1Const::QMSegmentN);
    return texts;
}

std::array<std::u16string, kTimeLinePlotbaseCount> TimeLinePlotbaseTexts() {
    using namespace GeneralRuntime1Const;
    // There is one text per TTimeLinePlotbase value, in declaration order.
    const TMessageEntry* named[kTimeLinePlotbaseCount] = {
        &QMUnknown, &QMMillennia, &QMCenturies, &QMDecades, &QMYears,  &QMMonths,
        &QMWeeks,   &QMDays,      &QMHours,     &QMData,    &QMCustom, &QMSpare};
    std::array<std::u16string, kTimeLinePlotbaseCount> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = LoadResString(*named[i]);
    return texts;
}

std::array<int32_t, kListTypeCount> ProgressThresholds() {
    std::array<int32_t, kListTypeCount> t;
    // Rows not listed below keep 2147483647, the same value ProgressShowInShellThreshold returns
    // for rows out of range.
    t.fill(2147483647);
    const auto set = [&t](std::initializer_list<int> rows, int32_t value) {
        for (int row : rows)
            t[size_t(row)] = value;
    };
    set({0, 6, 7, 8, 23, 33}, 80000);
    set({1, 3, 4, 5}, 10000);
    set({11, 12, 13, 14, 15, 16, 17, 18, 19}, 8000);
    set({2, 10, 20, 21, 22, 24, 29, 30}, 2000);
    set({9, 28}, 1000);
    return t;
}

} // namespace

std::array<std::u16string, kBaseDescriptivesCount> TBaseDescriptivesStrings =
    BaseDescriptivesTexts();
std::array<std::u16string, kTimeLinePlotbaseCount> TimeLinePlotbaseStr = TimeLinePlotbaseTexts();

const std::array<std::u16string_view, kMathsFunctionsCount> maths_functions = {
    u"(pi)", u"RelC", u"Sqrt", u"Exp", u"Sin", u"Cos", u"Log", u"Sqr", u"Rel", u"Abs"};

// The table is indexed by Wincodepage_types, and its first row is 0.
const std::array<uint16_t, kWincodepageTypesCount> win_codepages = {
    0, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874, 932, 936, 949, 950};

const std::array<int32_t, kListTypeCount> progress_show_in_Shell_thresholds = ProgressThresholds();

// IsCheckableMenuItem binary-searches this table, so it must stay in ascending order.
const std::array<int16_t, 45> CheckableMenuItems = {
    46,  55,  77,  80,  81,  87,  100, 101, 112, 117, 176, 177, 178, 181, 185,
    196, 219, 220, 221, 223, 232, 233, 236, 237, 243, 244, 245, 247, 248, 255,
    256, 265, 280, 281, 282, 284, 290, 299, 301, 302, 303, 308, 309, 310, 313};

std::u16string BaseDescriptivesString(TBaseDescriptivesSet row) {
    // Rows out of range give an empty string; the accessors below guard their tables the same way,
    // with 0 or the largest threshold as the fallback.
    return row < TBaseDescriptivesStrings.size() ? TBaseDescriptivesStrings[row] : u"";
}

std::u16string TimeLinePlotbaseString(TTimeLinePlotbase row) {
    return row < TimeLinePlotbaseStr.size() ? TimeLinePlotbaseStr[row] : u"";
}

std::u16string_view MathsFunctionName(TMathsFunctions row) {
    return row < maths_functions.size() ? maths_functions[row] : u"";
}

uint16_t WinCodepageOf(Wincodepage_types row) {
    return row < win_codepages.size() ? win_codepages[row] : 0;
}

int32_t ProgressShowInShellThreshold(list_type row) {
    return row < progress_show_in_Shell_thresholds.size() ? progress_show_in_Shell_thresholds[row]
                                                          : 2147483647;
}

bool IsCheckableMenuItem(int32_t tag) {
    return std::binary_search(CheckableMenuItems.begin(), CheckableMenuItems.end(), tag);
}

} // namespace qm7
