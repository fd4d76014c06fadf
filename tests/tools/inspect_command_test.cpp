// qm inspect, run as a program over files made with the libraries' own
// writers.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/stream.h"
#include "platform/zipfile.h"
#include "runtime1/definitions/Wdef.h"
#include "tools/qm_runner.h"

namespace qm7 {
namespace {

class InspectCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_inspect_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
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
        EXPECT_TRUE(DiskSignatureISOKForToolAndList(sig, tool, kind, file, writing));
        file.WriteBuffer(std::string_view("the list itself"));
        return Path(name);
    }

    // A block written by hand with any number (an earlier version's).
    std::string BlockWithNumber(const std::string& name, int32_t number, list_type kind) {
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
        current_tool_var = tt_controller;
        TSectionStartsList list;
        list.AddSection(0, u"Intro");
        list.AddSection(1234, u"Chapter 1");
        EXPECT_TRUE(list.SaveToFile(folder_ / name));
        return Path(name);
    }

    std::string Batch(const std::string& name) {
        const std::string words = SignedList("inner.lst", tt_word_lister, lt_word_list);
        std::ifstream in(words, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        platform::WriteZipFile(folder_ / name,
                               {{"monday.lst", bytes}, {"notes/", ""}, {"readme.txt", "hello"}},
                               "Qmark Batch file .lst");
        return Path(name);
    }

    qm7::testing::TQmRun Qm(std::vector<std::string> args) {
        args.insert(args.begin(), "inspect");
        return qm7::testing::RunQm(args);
    }

    std::filesystem::path folder_;
    tool_type saved_tool_ = tt_no_tool;
};

TEST_F(InspectCommand, OneFileOfEachEra) {
    TCheckSignature caller_fields;
    caller_fields.screen_res = 96;
    caller_fields.save_height = 600;
    caller_fields.save_width = 800;
    const std::string current =
        SignedList("tides.cnc", tt_line_finder, lt_concordance_list, caller_fields);
    const std::string earlier = BlockWithNumber("old.kws", 35, lt_keyword_list);
    const std::string old =
        Bytes("older.dat", std::string("\x0b\0Word Lister", 13) + std::string(40, '\0'));
    const std::string sections = Sections("book.sec");
    const std::string batch = Batch("week.zip");

    const auto run = Qm({current, earlier, old, sections, batch});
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

TEST_F(InspectCommand, BadFilesAreNamedAndTheOthersStillShown) {
    const std::string good = SignedList("words.lst", tt_word_lister, lt_word_list);
    const std::string full = Sections("whole.sec");
    std::ifstream in(full, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    const std::string cut = Bytes("cut.sec", bytes.substr(0, 80));
    const std::string short_list = Bytes("short.lst", bytes.substr(0, 57));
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

TEST_F(InspectCommand, UsageErrors) {
    EXPECT_EQ(Qm({}).status, 2);
    const auto run = Qm({"--format", "xml", Path("x.lst")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "qm: The option --format takes text or json, not \"xml\".\n");
}

} // namespace
} // namespace qm7
