// qm inspect, run as a program over files made with the libraries' own
// writers.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/stream.h"
#include "platform/zipfile.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/definitions/convert_old_record_types.h"
#include "tools/qm_runner.h"

namespace qm7 {
namespace {

// Each test gets its own folder, named from the process id and the test name, and the fixture
// saves and restores the global current_tool_var that Sections changes.
class InspectCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_inspect_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // Restored in TearDown, so a test that sets the current tool cannot change what later
        // tests write.
        saved_tool_ = current_tool_var;
    }
    void TearDown() override {
        current_tool_var = saved_tool_;
        std::filesystem::remove_all(folder_);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // A list file as a tool saves it: the block, then the tool's payload.
    std::string SignedList(const std::string& name, tool_type tool, list_type kind,
                           TCheckSignature sig = {}) {
        platform::TFileStream file(folder_ / name, platform::fmCreate);
        // In writing mode the call writes the signature block for this tool and kind and fills
        // sig; the payload then follows the block.
        EXPECT_TRUE(DiskSignatureISOKForToolAndList(sig, tool, kind, file, writing));
        file.WriteBuffer(std::string_view("the list itself"));
        return Path(name);
    }

    // A block written by hand with any number (an earlier version's).
    std::string BlockWithNumber(const std::string& name, int32_t number, list_type kind) {
        // The block is first written to a throwaway memory stream only to fill sig with the
        // current fields. Only the signature number is then replaced before the real file is
        // written, so the file differs from a current one by that number alone.
        platform::TMemoryStream bytes;
        TCheckSignature sig;
        DiskSignatureISOKForToolAndList(sig, tt_word_lister, kind, bytes, writing);
        sig.signature = number;
        platform::TFileStream file(folder_ / name, platform::fmCreate);
        WriteCheckSignature(file, sig);
        file.WriteBuffer(std::string_view("payload"));
        return Path(name);
    }

    std::string Bytes(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return Path(name);
    }

    std::string Sections(const std::string& name) {
        // The section list is saved with the controller as current tool, and the expected output
        // shows the kind that results ("32 Section List", tool 4).
        current_tool_var = tt_controller;
        TSectionStartsList list;
        list.AddSection(0, u"Intro");
        list.AddSection(1234, u"Chapter 1");
        EXPECT_TRUE(list.SaveToFile(folder_ / name));
        return Path(name);
    }

    // The zip holds a real list, a folder entry and a five-byte text file. The expected output
    // counts 2 entries, so the folder entry is not shown, and the text file is reported as too
    // short. The last argument is the zip comment that inspect prints.
    std::string Batch(const std::string& name) {
        const std::string words = SignedList("inner.lst", tt_word_lister, lt_word_list);
        std::ifstream in(words, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        platform::WriteZipFile(folder_ / name,
                               {{"monday.lst", bytes}, {"notes/", ""}, {"readme.txt", "hello"}},
                               "Qmark Batch file .lst");
        return Path(name);
    }

    // Puts "inspect" first, so tests pass only that subcommand's own arguments.
    qm7::testing::TQmRun Qm(std::vector<std::string> args) {
        args.insert(args.begin(), "inspect");
        return qm7::testing::RunQm(args);
    }

    std::filesystem::path folder_;
    tool_type saved_tool_ = tt_no_tool;
};

// One file from each era: a current block, a block with the earlier number 35, a pre-32-bit head,
// a section list and a batch zip. The text form separates the files with blank lines and keeps
// argument order.
TEST_F(InspectCommand, OneFileOfEachEra) {
    TCheckSignature caller_fields;
    // Values the caller sets in the block must come back unchanged in the output.
    caller_fields.screen_res = 96;
    caller_fields.save_height = 600;
    caller_fields.save_width = 800;
    const std::string current =
        SignedList("tides.cnc", tt_line_finder, lt_concordance_list, caller_fields);
    const std::string earlier = BlockWithNumber("old.kws", 35, lt_keyword_list);
    // The length 13 is given because the literal holds an embedded NUL, where a char-pointer
    // constructor would stop. Forty zero bytes then follow it.
    const std::string old =
        Bytes("older.dat", std::string("\x0b\0Word Lister", 13) + std::string(40, '\0'));
    const std::string sections = Sections("book.sec");
    const std::string batch = Batch("week.zip");

    const auto run = Qm({current, earlier, old, sections, batch});
    // Status 0 and an empty stderr only when every file could be read.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, current +
                           "\n"
                           "  kind          10 Concordance list\n"
                           "  tool          1 Line Finder\n"
                           "  era           current\n"
                           "  signature     36\n"
                           "  extension     .cnc, agrees\n"
                           "  screen_res    96\n"
                           "  save_height   600\n"
                           "  save_width    800\n"
                           "  type_of_data  \"Concordance32\"\n"
                           "\n" +
                           earlier +
                           "\n"
                           "  kind          1 Key word list\n"
                           "  tool          2 Key Finder\n"
                           "  era           earlier 32-bit\n"
                           "  signature     35 (Key Finder now writes 37)\n"
                           "  extension     .kws, agrees\n"
                           "  screen_res    0\n"
                           "  save_height   0\n"
                           "  save_width    0\n"
                           "  type_of_data  \"Key Word List32\"\n"
                           "\n" +
                           old +
                           "\n"
                           "  kind          0 Word list\n"
                           "  tool          0 Word Lister\n"
                           "  era           pre-32-bit\n"
                           "  extension     .dat, differs from .lst\n"
                           "  old head      11 \"Word Lister\"\n"
                           "\n" +
                           sections +
                           "\n"
                           "  kind          32 Section List\n"
                           "  tool          4 Quillmark\n"
                           "  era           current\n"
                           "  signature     37\n"
                           "  extension     .sec, the kind has no default extension\n"
                           "  screen_res    0\n"
                           "  save_height   0\n"
                           "  save_width    0\n"
                           "  type_of_data  \"Section List32\"\n"
                           "  sections      2\n"
                           "               0  \"Intro\"\n"
                           "            1234  \"Chapter 1\"\n"
                           "\n" +
                           batch +
                           "\n"
                           "  kind          0 Word list\n"
                           "  tool          0 Word Lister\n"
                           "  era           batch zip\n"
                           "  extension     .zip, agrees\n"
                           "  comment       \"Qmark Batch file .lst\"\n"
                           "  entries       2\n"
                           "    monday.lst  0 Word list, current, signature 37\n"
                           "    readme.txt  is too short to be a saved list (5 bytes)\n");
}

// JSON gives one object per line in argument order. A file that fails becomes a {"file","error"}
// object in its place and is also reported on stderr, which makes the status 1.
TEST_F(InspectCommand, JsonIsOneObjectPerFile) {
    const std::string sections = Sections("book.sec");
    const std::string batch = Batch("week.zip");
    const std::string missing = Path("missing.lst");
    const auto run = Qm({"--format", "json", sections, missing, batch});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "qm: " + missing + " does not exist.\n");
    EXPECT_EQ(run.out,
              "{\"file\":\"" + sections +
                  "\",\"kind\":{\"row\":32,\"name\":\"Section List\"},"
                  "\"tool\":{\"row\":4,\"name\":\"Quillmark\"},\"era\":\"current\","
                  "\"signature\":37,"
                  "\"extension\":{\"found\":\".sec\",\"default\":\"\",\"agrees\":false},"
                  "\"block\":{\"screen_res\":0,\"save_height\":0,\"save_width\":0,"
                  "\"type_of_data\":\"Section List32\"},"
                  "\"sections\":[{\"start\":0,\"title\":\"Intro\"},"
                  "{\"start\":1234,\"title\":\"Chapter 1\"}]}\n"
                  "{\"file\":\"" +
                  missing + "\",\"error\":\"" + missing +
                  " does not exist.\"}\n"
                  "{\"file\":\"" +
                  batch +
                  "\",\"kind\":{\"row\":0,\"name\":\"Word list\"},"
                  "\"tool\":{\"row\":0,\"name\":\"Word Lister\"},\"era\":\"batch zip\","
                  "\"extension\":{\"found\":\".zip\",\"default\":\".zip\",\"agrees\":true},"
                  "\"comment\":\"Qmark Batch file .lst\",\"entries\":["
                  "{\"name\":\"monday.lst\",\"kind\":{\"row\":0,\"name\":\"Word list\"},"
                  "\"tool\":{\"row\":0,\"name\":\"Word Lister\"},\"era\":\"current\","
                  "\"signature\":37},"
                  "{\"name\":\"readme.txt\",\"error\":\"is too short to be a saved list (5 "
                  "bytes)\"}]}\n");
}

// Each bad file gets one stderr line, in argument order, while the good file still prints to
// stdout. "cut" keeps 80 bytes of a section file, so the block survives but the sections do not.
// "short" keeps 57 bytes, which is reported as too short to be a saved list.
TEST_F(InspectCommand, BadFilesAreNamedAndTheOthersStillShown) {
    const std::string good = SignedList("words.lst", tt_word_lister, lt_word_list);
    const std::string full = Sections("whole.sec");
    std::ifstream in(full, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const std::string cut = Bytes("cut.sec", bytes.substr(0, 80));
    const std::string short_list = Bytes("short.lst", bytes.substr(0, 57));
    // 64 bytes with no readable block or older head.
    const std::string no_kind = Bytes("other.lst", std::string(64, 'q'));
    const std::string newer = BlockWithNumber("newer.lst", 789, lt_word_list);
    const std::string folder = folder_.string();

    const auto run = Qm({cut, good, short_list, no_kind, newer, folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "qm: " + cut +
                           " is a section list whose sections are cut short or damaged.\n" +
                           "qm: " + short_list + " is too short to be a saved list (57 bytes).\n" +
                           "qm: " + no_kind +
                           " is not a saved list: no signature block or older head names a kind of "
                           "list.\n" +
                           "qm: " + newer +
                           " names the kind Word list but bears signature number 789, which Word "
                           "Lister does not write (it writes 37).\n" +
                           "qm: " + folder + " is a folder, not a file.\n");
    EXPECT_EQ(run.out, good + "\n"
                              "  kind          0 Word list\n"
                              "  tool          0 Word Lister\n"
                              "  era           current\n"
                              "  signature     37\n"
                              "  extension     .lst, agrees\n"
                              "  screen_res    0\n"
                              "  save_height   0\n"
                              "  save_width    0\n"
                              "  type_of_data  \"Word List32\"\n");
}

// No file at all and an unknown format both give status 2; only the latter's message is checked.
TEST_F(InspectCommand, UsageErrors) {
    EXPECT_EQ(Qm({}).status, 2);
    const auto run = Qm({"--format", "xml", Path("x.lst")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "qm: The option --format takes text or json, not \"xml\".\n");
}

// ---- one settings record ----

std::string Unhex(std::string_view hex) {
    // Reads two hex digits per byte, so "fe" gives char(254). The test i + 1 < size skips a lone
    // trailing digit, and std::stoi throws on a pair that is not hex.
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// The value shown for a field in the text form; empty when it is missing.
std::string Shown(const std::string& out, const std::string& field) {
    // The key needs the newline, the two-space indent and a trailing space, so it matches a whole
    // field name at the start of a line and not one that is only a prefix of another. Only the
    // first match counts.
    const std::string key = "\n  " + field + " ";
    const size_t at = out.find(key);
    if (at == std::string::npos)
        return "";
    // Skips the padding that aligns values. An empty value leaves start on the '\n', so the result
    // is "", the same as for a missing field.
    const size_t start = out.find_first_not_of(' ', at + key.size());
    return out.substr(start, out.find('\n', start) - start);
}

// A filled-in language record shared by several tests; the record tests below look for its lcid,
// font, colours and name in inspect's output.
fixed_lang_details_rec32 English() {
    fixed_lang_details_rec32 rec{};
    rec.allow_middles_at_right = 1;
    rec.is_32_version = 1;
    rec.lcid = 0x0409;
    rec.preference = lang_a_preferida;
    rec.win_codepage = 1252;
    rec.allowable_middle_letters = StringToTenWidechar(u"'-");
    rec.new_win_font.fontsize = 10;
    SetARecFontname(rec.new_win_font, u"Arial");
    rec.cores = {{0x000000, 0xFFFFFF, 0xFFFFFF, 0x660000}};
    StringToFixedWide(rec.nome, u"English");
    return rec;
}

// Saved writes the Line Finder concordance block and then whatever the callback writes, so the
// first record always starts at offset 57, as the expected output shows.
class InspectRecord : public InspectCommand {
protected:
    // A list saved by the tool: the block, then whatever the writer puts.
    template <class Write> std::string Saved(const std::string& name, Write write) {
        platform::TFileStream file(folder_ / name, platform::fmCreate);
        TCheckSignature sig;
        EXPECT_TRUE(DiskSignatureISOKForToolAndList(sig, tt_line_finder, lt_concordance_list, file,
                                                    writing));
        write(file);
        return Path(name);
    }
};

TEST_F(InspectRecord, TextSettingsFieldByField) {
    textsett_rec32 rec{};
    rec.language_info = English();
    rec.tag_treatment_computing = wltt_tags_as_suffix;
    // An enum value with no named row is shown as its raw number, and its readable sentence comes
    // out empty.
    rec.tag_treatment_displaying = TWordListTagTreatment(9); // no such row
    rec.must_use_Unicode = 1;
    // Booleans other than 0 or 1 are shown as the stored number, not as true.
    rec.numbers_included = 2; // a true that is not 1
    rec.ignore_tags = {{{u'<', u'['}, {u'>', u']'}}};
    StringToFixedWide(StandardMarker(rec, 14)->marker, u"<head>");
    StringToFixedWide(StandardMarker(rec, 15)->marker, u"auto");
    // In the readable form this marker's 0x1D shows as "*", and "\r\n" and "\t" show as <Enter>
    // and <Tab>.
    StringToFixedWide(StandardMarker(rec, 16)->marker, u"<s\x1D>\r\n\t");
    StandardMarker(rec, 15)->auto_process = 1;
    rec.max_texts = 500;
    rec.spare[1] = 0xAB;
    const std::string file = Saved("tides.cnc", [&](platform::TStream& s) {
        EXPECT_TRUE(WriteTextSettings(s, rec));
        // The trailing bytes check that inspect reads only the 3028 bytes of the record and
        // ignores what follows.
        s.WriteBuffer(std::string_view("what the tool writes next"));
    });

    const auto run = Qm({"--record", "textsett", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Only the header lines up to the first field are compared in full; the fields are checked one
    // by one below.
    EXPECT_EQ(run.out.substr(0, run.out.find("\n  language_info")),
              file + "\n"
                     "  record                                        textsett, read into "
                     "textsett_rec32\n"
                     "  offset                                        57\n"
                     "  file_version                                  6\n"
                     "  layout                                        current (textsett_rec32)\n"
                     "  bytes                                         3028");
    const std::pair<const char*, const char*> shown[] = {
        {"language_info.allow_middles_at_right", "true"},
        {"language_info.lcid", "1033 (0x0409)"},
        {"language_info.preference", "lang_a_preferida"},
        {"language_info.allowable_middle_letters", "\"'-\""},
        {"language_info.new_win_font.fontname", "\"Arial\""},
        {"language_info.cores[tct_selected_background]", "0x00660000"},
        {"language_info.nome", "\"English\""},
        {"tag_treatment_computing", "wltt_tags_as_suffix"},
        {"tag_treatment_displaying", "9"},
        {"must_use_Unicode", "true"},
        {"numbers_included", "2"},
        {"using_SGML", "false"},
        {"ignore_tags[tag_on]", "\"<[\""},
        {"ignore_tags[tag_off]", "\">]\""},
        {"ignore_tags_readable", "\"<*>,[*]\""},
        {"tag_treatment_computing_readable", "\"tag treatment = tags as suffix to words\""},
        {"tag_treatment_displaying_readable", ""}, // no such row: no sentence
        {"standard_markers[14].marker_readable", "\"<head>\""},
        {"standard_markers[16].marker_readable", "\"<s*><Enter><Tab>\""},
        {"standard_markers[14].marker", "\"<head>\""},
        {"standard_markers[15].auto_process", "true"},
        {"standard_markers[21].marker", "\"\""},
        {"max_texts", "500"},
        {"spare", "00ab"},
    };
    for (const auto& [field, value] : shown)
        EXPECT_EQ(Shown(run.out, field), value) << field;

    // JSON keeps the raw values beside the readable ones.
    const auto json = Qm({"--record", "textsett", "--format", "json", file});
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"ignore_tags[tag_on]\":\"<[\""), std::string::npos);
    EXPECT_NE(json.out.find("\"ignore_tags_readable\":\"<*>,[*]\""), std::string::npos);
    EXPECT_NE(json.out.find("\"tag_treatment_computing\":\"wltt_tags_as_suffix\""),
              std::string::npos);
}

TEST_F(InspectRecord, OlderLayoutsByFileVersion) {
    // A pre-32-bit language record after a 57-byte block, read as version 3.
    fixed_lang_details_rec_old old{};
    // The old strings hold their length in the first byte. The middle letters read back as "'-",
    // so the space between them is not shown.
    old.lcid = 0x0809;
    old.old_win_font.fontsize_old = 12;
    old.old_win_font.fontname_old = {5, 'A', 'r', 'i', 'a', 'l'};
    old.old_allowable_middle_letters = {3, '\'', ' ', '-'};
    old.nome = {7, 'E', 'n', 'g', 'l', 'i', 's', 'h'};
    const std::string file =
        Saved("old.cnc", [&](platform::TStream& s) { s.WriteBuffer(&old, sizeof old); });
    // File version 3 selects the 632-byte pre-32-bit layout. The colours the test never set come
    // out as 0 for text and 0x00FFFFFF for background.
    const auto run = Qm({"--record", "lang", "--file-version", "3", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Shown(run.out, "layout"), "pre-32-bit (fixed_lang_details_rec_old)");
    EXPECT_EQ(Shown(run.out, "bytes"), "632");
    EXPECT_EQ(Shown(run.out, "allowable_middle_letters"), "\"'-\"");
    EXPECT_EQ(Shown(run.out, "new_win_font.fontname"), "\"Arial\"");
    EXPECT_EQ(Shown(run.out, "nome"), "\"English\"");
    EXPECT_EQ(Shown(run.out, "cores[tct_text]"), "0x00000000");
    EXPECT_EQ(Shown(run.out, "cores[tct_background]"), "0x00FFFFFF");

    // The current language record read as version 5 takes the 1040-byte
    // older form.
    const std::string current = Saved("v5.cnc", [&](platform::TStream& s) {
        EXPECT_TRUE(Writefixed_lang_details_rec(s, English()));
    });
    // The version given on the command line, not how the record was written, chooses the layout: a
    // current record read as version 5 takes the 1040-byte form.
    const auto v5 = Qm({"--record", "lang", "--file-version", "5", current});
    EXPECT_EQ(v5.status, 0);
    EXPECT_EQ(Shown(v5.out, "layout"), "version 5 (fixed_lang_details_rec32old)");
    EXPECT_EQ(Shown(v5.out, "bytes"), "1040");
}

// A concordance record and a key-words record are written one after the other into the same file.
TEST_F(InspectRecord, ConcordanceAndKeyWordsRecords) {
    TConcSettingsRec32 conc{};
    conc.concordance_word = StringToSearch_word_type32(u"tide*");
    conc.colloc_horizons = {5, 4};
    conc.collocates_stop_at = coll_stop_sentence;
    conc.conc_display_setting = {conc_hide_words, conc_sentence_only};
    // Value 6 has no name in the display set, so it is listed as a bare number next to the named
    // members; likewise Treblesort value 40 shows as "40".
    conc.conc_display_setting.Include(TConc_display_possibilities(6));
    conc.Treblesort = {cs_right1, cs_filename, concordance_sort_type(40)};
    conc.spare_RelationshipsProc = MI_T_Score;
    QM_keywords_settings_type32 kw{};
    kw.settings_language = English();
    kw.min_LL_P_value = 0.000001f;
    kw.links_max_min.max_links = 7;
    kw.spare_keyness_proc = log_ratio_proc;
    kw.handle_amount = KW_each_word_in_both;
    StringToFixedWide(kw.ref_corpus_wordlist_filename, u"/ref/bnc.lst");
    const std::string file = Saved("both.kws", [&](platform::TStream& s) {
        EXPECT_TRUE(WriteConcSettRec(s, conc));
        EXPECT_TRUE(WriteKeywordsSettings(s, kw));
    });

    const auto c = Qm({"--record", "conc", file});
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(Shown(c.out, "concordance_word"), "\"tide*\"");
    EXPECT_EQ(Shown(c.out, "colloc_horizons.to_left"), "5");
    EXPECT_EQ(Shown(c.out, "colloc_horizons_readable"), "\"L5 \u2026 R4\"");
    EXPECT_EQ(Shown(c.out, "context_horizons_readable"), "\"Centre \u2026 Centre\"");
    EXPECT_EQ(Shown(c.out, "collocates_stop_at"), "coll_stop_sentence");
    EXPECT_EQ(Shown(c.out, "conc_display_setting"), "{conc_hide_words, conc_sentence_only, 6}");
    EXPECT_EQ(Shown(c.out, "Treblesort[main_sort]"), "cs_right1");
    EXPECT_EQ(Shown(c.out, "Treblesort[second_sort]"), "cs_filename");
    EXPECT_EQ(Shown(c.out, "Treblesort[third_sort]"), "40");
    EXPECT_EQ(Shown(c.out, "spare_RelationshipsProc"), "MI_T_Score");

    // The key-words record starts 2580 bytes after the block, where the concordance record written
    // before it ends.
    const auto k = Qm({"--record", "kw", "--at", std::to_string(57 + 2580), file});
    EXPECT_EQ(k.status, 0);
    EXPECT_EQ(Shown(k.out, "layout"), "current (QM_keywords_settings_type32)");
    // Fields a record does not use are left out of the text form entirely, so Shown returns "".
    EXPECT_EQ(Shown(k.out, "file_version"), ""); // not used by this record
    EXPECT_EQ(Shown(k.out, "settings_language.nome"), "\"English\"");
    EXPECT_EQ(Shown(k.out, "min_LL_P_value"), "1e-06");
    EXPECT_EQ(Shown(k.out, "links_max_min.max_links"), "7");
    EXPECT_EQ(Shown(k.out, "spare_keyness_proc"), "log_ratio_proc");
    EXPECT_EQ(Shown(k.out, "handle_amount"), "KW_each_word_in_both");
    EXPECT_EQ(Shown(k.out, "ref_corpus_wordlist_filename"), "\"/ref/bnc.lst\"");
}

// Older key-words records are shown converted to the current field names: v4's min_x2 appears as
// min_LL_P_value, and max_kw_links appears as links_max_min.max_links.
TEST_F(InspectRecord, OlderKeyWordsRecordsAreShownConverted) {
    QM4_keywords_settings_type v4{};
    v4.min_x2 = 6.63f;
    v4.max_kw_links = 9;
    // A length-prefixed byte string; 0xE9 comes out as é, so these single bytes are read as
    // Latin-1.
    v4.source_text_filename = {8, 'c', 'a', 'f', 0xE9, '.', 't', 'x', 't'};
    QM_keywords_settings_type_old v5{};
    v5.max_kw_links = 4;
    StringToFixedWide(v5.source_text_filename, u"/corpus/a.txt");
    const std::string file = Saved("old.kws", [&](platform::TStream& s) {
        s.WriteBuffer(&v4, sizeof v4);
        s.WriteBuffer(&v5, sizeof v5);
    });
    const auto four = Qm({"--record", "kw4", file});
    EXPECT_EQ(four.status, 0);
    EXPECT_EQ(Shown(four.out, "layout"), "pre-32-bit (QM4_keywords_settings_type)");
    EXPECT_EQ(Shown(four.out, "bytes"), "1212");
    EXPECT_EQ(Shown(four.out, "min_LL_P_value"), "6.63");
    EXPECT_EQ(Shown(four.out, "links_max_min.max_links"), "9");
    EXPECT_EQ(Shown(four.out, "source_text_filename"), "\"caf\u00e9.txt\"");

    // The version 5 record starts after the block and the 1212 bytes of the v4 record. After
    // conversion, min_cluster_freq shows 3 and max_span shows 5, though the test set neither.
    const auto five = Qm({"--record", "kw-old", "--at", std::to_string(57 + 1212), file});
    EXPECT_EQ(five.status, 0);
    EXPECT_EQ(Shown(five.out, "layout"), "version 5 (QM_keywords_settings_type_old)");
    EXPECT_EQ(Shown(five.out, "links_max_min.min_cluster_freq"), "3");
    EXPECT_EQ(Shown(five.out, "links_max_min.max_links"), "4");
    EXPECT_EQ(Shown(five.out, "links_max_min.max_span"), "5");
    EXPECT_EQ(Shown(five.out, "source_text_filename"), "\"/corpus/a.txt\"");
}

TEST_F(InspectRecord, RelationshipRecordAsJson) {
    TMutual_info_settings32 mi{};
    mi.spare_stop = coll_stop_sentence; // written as 6, coll_stop_text
    mi.stop_at = Tcollocates_stop_at_type(12);
    mi.two_way = 1;
    mi.MIStopListOption = mis_filter_both_words;
    mi.MI_span = 5;
    mi.MI_max_percent = 12.5f;
    mi.minima.fill(-999999.0f);
    mi.minima[MI_MI] = 3.0f;
    mi.MI_min_texts = 2;
    const std::string file = Saved("pairs.rel", [&](platform::TStream& s) {
        EXPECT_TRUE(TMutual_info_settings32ToStream(s, mi));
    });
    // The JSON form puts every field in order inside "fields". Out-of-range enums stay numbers,
    // zero spare bytes appear as "", and each minima entry is keyed by its index name.
    const auto run = Qm({"--record", "mi", "--format", "json", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"file\":\"" + file +
                  "\",\"record\":\"mi\",\"type\":\"TMutual_info_settings32\",\"offset\":57,"
                  "\"layout\":{\"era\":\"current\",\"record\":\"TMutual_info_settings32\"},"
                  "\"bytes\":180,\"fields\":{"
                  "\"spare_stop\":\"coll_stop_text\",\"stop_at\":12,"
                  "\"omit_left_right_matches\":false,\"omit_numbers\":false,"
                  "\"show_pairs_twice\":false,\"recompute_total_tokens\":false,"
                  "\"two_way\":true,\"MIStopListOption\":\"mis_filter_both_words\","
                  "\"use_OR_for_minima\":false,\"spareb\":\"\",\"MI_span\":5,"
                  "\"spare_MI_min_freq\":0,\"MI_max_percent\":12.5,"
                  "\"minima[MI_Dice]\":-999999,\"minima[MI_MI]\":3,\"minima[MI_MI3]\":-999999,"
                  "\"minima[MI_Z]\":-999999,\"minima[MI_log_likelihood]\":-999999,"
                  "\"minima[MI_T_Score]\":-999999,\"minima[MI_Log_Ratio]\":-999999,"
                  "\"spare_minima\":\"\",\"MI_min_texts\":2,\"spare\":\"\"}}\n");
}

// The file is cut to 57 + 3000 bytes, 28 short of the 3028-byte textsett record. That is status 1
// with only the message, naming the offset, the bytes needed and the bytes present.
TEST_F(InspectRecord, ARecordTheFileCannotHoldIsOnePlainError) {
    textsett_rec32 rec{};
    const std::string file =
        Saved("cut.cnc", [&](platform::TStream& s) { EXPECT_TRUE(WriteTextSettings(s, rec)); });
    std::filesystem::resize_file(file, 57 + 3000);
    const auto run = Qm({"--record", "textsett", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "qm: " + file +
                           ": the textsett record at offset 57 needs 3028 bytes, but the file "
                           "holds 3000 from there (28 missing).\n");

    // The same file still holds the 1368 bytes of a version 2 concordance record, so that read
    // succeeds.
    const auto old = Qm({"--record", "conc", "--file-version", "2", "--format", "json", file});
    EXPECT_EQ(old.status, 0); // 1368 bytes of a pre-32-bit record are there
    EXPECT_NE(old.out.find("\"era\":\"pre-32-bit\""), std::string::npos);

    // An offset past the end of the file counts as zero bytes present, not as a usage error.
    const auto beyond = Qm({"--record", "mi", "--at", "99999", file});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_EQ(beyond.err, "qm: " + file +
                              ": the mi record at offset 99999 needs 32 bytes, but the file "
                              "holds 0 from there (32 missing).\n");
}

TEST_F(InspectRecord, AnEarlierChosenFileShowsItsRealDate) {
    // '<ihdii3B24x' (3, -2, 36585.5, 123456, 789, 1, cf_wanted, {_UTF8})
    const std::string old = Unhex("03000000feff0000000030dde14040e201001503000001010200000000000000"
                                  "00000000000000000000000000000000000000");
    const std::string file =
        Saved("old.cnc", [&](platform::TStream& s) { s.WriteBuffer(std::string_view(old)); });
    // Date values are shown as a calendar date with the stored number in brackets. For
    // TextualDateAndTime, JSON splits these into "date" and "value".
    const auto run = Qm({"--record", "chosen", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Shown(run.out, "layout"), "old (TChosenFile_BaseRecOld)");
    EXPECT_EQ(Shown(run.out, "FolderData"), "3");
    EXPECT_EQ(Shown(run.out, "Date"), "2000-02-29 12:00:00 (36585.5)");
    EXPECT_EQ(Shown(run.out, "KindOfFile"), "{_UTF8}");
    EXPECT_EQ(Shown(run.out, "TextualDateAndTime"), "2000-02-29 (4095195.0)");

    const auto json = Qm({"--record", "chosen", "--format", "json", file});
    EXPECT_NE(json.out.find("\"TextualDateAndTime\":{\"date\":\"2000-02-29\",\"value\":4095195.0}"),
              std::string::npos);
}

TEST_F(InspectRecord, EarlierHeadingsInBothFormsAndTruncatedOnes) {
    // '<3BfBii4B2h8B2i' then '<5f' (10, 20, -1, 2.5, 0.25)
    const std::string old =
        Unhex("0305020000c03f02332211006655440001000101070078000301010401000109d204000037020000"
              "000020410000a041000080bf000020400000803e");
    const std::string file =
        Saved("head.cnc", [&](platform::TStream& s) { s.WriteBuffer(std::string_view(old)); });
    // Without --long, the record is read in its 40-byte short form.
    const auto shortform = Qm({"--record", "heading-old", file});
    EXPECT_EQ(shortform.status, 0);
    EXPECT_EQ(Shown(shortform.out, "bytes"), "40");
    EXPECT_EQ(Shown(shortform.out, "column_data[gc_total]"), "0");
    EXPECT_EQ(Shown(shortform.out, "span"), "span_R51");
    EXPECT_EQ(Shown(shortform.out, "typefaces"), "{tf_bold, tf_underline}");
    // --long selects the long form, which also reads the floats that follow; gc_sd is the last of
    // them here.
    const auto longform = Qm({"--record", "heading-old", "--long", file});
    EXPECT_EQ(Shown(longform.out, "layout"), "old (grid_head_type_old, long form)");
    EXPECT_EQ(Shown(longform.out, "column_data[gc_sd]"), "0.25");

    // One byte short of the 40-byte short form gives status 1, with 1 missing.
    std::filesystem::resize_file(file, 57 + 39);
    const auto cut = Qm({"--record", "heading-old", file});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(cut.err, "qm: " + file +
                           ": the heading-old record at offset 57 needs 40 bytes, but the file "
                           "holds 39 from there (1 missing).\n");
}

TEST_F(InspectRecord, CurrentStatisticsAndPairsFieldByField) {
    TOne_text_stats_rec stats;
    stats.base.text_info[sentence_stats].n = 12;
    const double date = 4058669.5; // 1900-02-28
    // The date is stored as the raw bytes of a double, so it is copied in byte for byte.
    std::memcpy(stats.base.TextualDateAndTimeArr.data(), &date, 8);
    stats.base.word_lengths[50] = 3;
    TMutualInfo_recFeb2016 pair;
    pair.joint = 9;
    pair.scores[MI_Log_Ratio] = 1.5f;
    const std::string file = Saved("stats.cnc", [&](platform::TStream& s) {
        EXPECT_TRUE(OneTextStatsRecToStream(s, stats));
        EXPECT_TRUE(TMutual_info_Rec32ToStream(s, pair));
    });
    const auto run = Qm({"--record", "textstats", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Shown(run.out, "text_info[sentence_stats].n"), "12");
    EXPECT_EQ(Shown(run.out, "TextualDateAndTimeArr"), "1900-02-28 (4058669.5)");
    EXPECT_EQ(Shown(run.out, "word_lengths[50]"), "3");
    // The pair record follows the 364 bytes the statistics record took after the block.
    const auto p = Qm({"--record", "pair", "--at", std::to_string(57 + 364), file});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(Shown(p.out, "joint"), "9");
    EXPECT_EQ(Shown(p.out, "scores[MI_Log_Ratio]"), "1.5");
}

TEST_F(InspectRecord, UsageErrors) {
    // The writer adds nothing, so the file holds the block alone; only the options are under test
    // here.
    const std::string file = Saved("x.cnc", [](platform::TStream&) {});
    const auto kind = Qm({"--record", "colours", file});
    EXPECT_EQ(kind.status, 2);
    // An unknown record name gives status 2 and a message listing every accepted name.
    EXPECT_EQ(kind.err, "qm: The option --record takes textsett, lang, conc, kw, kw-old, kw4, mi, "
                        "chosen, extrastats, heading, heading-old, pair, pair-old, textstats, "
                        "textstats-old, not \"colours\".\n");
    // With --record, a second file, a negative --at, and --at without --record all give usage
    // errors (status 2).
    EXPECT_EQ(Qm({"--record", "mi", file, file}).status, 2);
    EXPECT_EQ(Qm({"--record", "mi", "--at", "-1", file}).status, 2);
    EXPECT_EQ(Qm({"--at", "57", file}).status, 2); // only with --record
}

} // namespace
} // namespace qm7
