// List kinds, extensions, the signature block and the recognition of saved
// files. Expected bytes were worked out with Python's struct module.
#include "runtime1/definitions/Wdef.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/stream.h"
#include "platform/zipfile.h"

namespace qm7 {
namespace {

// Lower-case hex, two digits per byte, high nibble first.
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reads pairs of hex digits; a trailing odd digit is ignored.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// A saved-list file as a tool writes it: the block, then a payload.
std::string SignedBytes(tool_type tool, list_type kind, std::string_view payload = "payload") {
    // The block is written in writing mode and the payload goes right after it; the EXPECT_TRUE
    // records a refused write without stopping the caller.
    platform::TMemoryStream s;
    TCheckSignature sig;
    EXPECT_TRUE(DiskSignatureISOKForToolAndList(sig, tool, kind, s, writing));
    s.WriteBuffer(payload);
    return std::string(s.Bytes());
}

// A block with any number and any length byte and text.
std::string RawBlock(int32_t number, uint8_t length, std::string_view text) {
    // Fifty-seven bytes as in '<4iB40s'. The number goes little-endian at 0 to 3, bytes 4 to 15
    // stay zero, the length byte sits at 16 and up to 40 text bytes start at 17. Longer text is
    // cut, and any length byte can be given, even one that does not match the text.
    std::string b(57, '\0');
    for (int k = 0; k < 4; ++k)
        b[size_t(k)] = char(uint32_t(number) >> (8 * k));
    b[16] = char(length);
    b.replace(17, std::min<size_t>(text.size(), 40), text.substr(0, 40));
    return b;
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep each test's folder apart from other runs and other tests.
        folder_ = std::filesystem::temp_directory_path() /
                  ("wdef_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // Tests change the global current_tool_var, so it is saved here and put back in TearDown.
        saved_tool_ = current_tool_var;
    }
    void TearDown() override {
        current_tool_var = saved_tool_;
        std::filesystem::remove_all(folder_);
    }

    // Writes the bytes as a file in the test's folder and returns a record naming it.
    TQMStored_File_rec Write(const std::string& name, const std::string& bytes) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return TQMStored_File_rec{path.u16string()};
    }

    std::filesystem::path folder_;
    tool_type saved_tool_ = tt_no_tool;
};

TEST(ListTypes, ExtensionsGiveKindsAndTools) {
    const struct {
        std::u16string_view ext;
        list_type kind;
    } kinds[] = {
        {u".lst", lt_word_list},
        {u".LST", lt_word_list},
        {u".stats", lt_wordlist_index_list},
        {u".s", lt_wordlist_index_list},
        {u".types", lt_wordlist_index_list},
        {u".base_index", lt_concgram_list},
        {u".dcl", lt_detailed_consistency_list},
        {u".srt", lt_aligner_plaintext_list},
        {u".txt", lt_aligner_plaintext_list},
        {u".Cnc", lt_concordance_list},
        {u"", spare10},
        {u".doc", spare10},
    };
    // Lookup ignores case, as ".lst" and ".LST" show, and an empty or unknown extension gives
    // spare10.
    for (const auto& c : kinds)
        EXPECT_EQ(ListTypeFromFileExt(c.ext), c.kind) << std::string(c.ext.begin(), c.ext.end());

    // Tool lookup also ignores case, and an empty extension falls back to tt_word_buffer.
    EXPECT_EQ(ToolTypeFromFileExt(u".base_index"), tt_word_buffer);
    EXPECT_EQ(ToolTypeFromFileExt(u".BASE_INDEX_CG"), tt_concgram_finder);
    EXPECT_EQ(ToolTypeFromFileExt(u".kdb"), tt_key_finder);
    EXPECT_EQ(ToolTypeFromFileExt(u""), tt_word_buffer);

    EXPECT_EQ(DefaultExtFromListType(lt_statistics_list), u".lst");
    EXPECT_EQ(DefaultExtFromListType(lt_kw_cluster_list), u"");
    EXPECT_EQ(DotlessDefaultExtFromListType(lt_concordance_list), u"cnc");
    EXPECT_EQ(CorrectedDefaultExt(u"."), u".");
    EXPECT_EQ(CorrectedDefaultExt(u"txt"), u"txt");
    EXPECT_EQ(DefaultExtFromToolType(tt_concgram_finder), u".base_pairs");
    // An explicit save format decides the extension, while as_default_for_list takes the list's
    // own.
    EXPECT_EQ(DefaultExtFromSaveASFormat(as_Excel_spreadsheet, lt_word_list), u".xls");
    EXPECT_EQ(DefaultExtFromSaveASFormat(as_default_for_list, lt_chargram_list), u".cgr");
    EXPECT_EQ(QMFileExtensions(), u".lst;.kws;.kdb;.cnc;.ali;.tokens;.mut;.vwr;.base_pairs;.cgr;"
                                  u".types;.base_index_cg");
}

TEST(ListTypes, NamesSignaturesAndOwners) {
    // The aligner's signature keeps a leading space that its display name lacks, and the 32-bit
    // table adds "32" to the old text.
    EXPECT_EQ(ListSignature(lt_notes), u"Notes");
    EXPECT_EQ(ListSignature(lt_word_list), u"Word List");
    EXPECT_EQ(ListSignature(lt_aligner_plaintext_list), u" Text List");
    EXPECT_EQ(std::string(list_signature32[lt_aligner_plaintext_list]), " Text List32");
    EXPECT_EQ(std::string(list_old_signature[lt_aligner_plaintext_list]), " Text List");
    EXPECT_EQ(list_type_as_string[lt_aligner_plaintext_list], u"Text List");
    EXPECT_EQ(list_type_as_string[lt_sorting], u"Sort");
    EXPECT_EQ(list_type_as_string[lt_none_in_use], u"");
    EXPECT_EQ(list_type_as_string[lt_concgram_list], u"QMConcgram List");

    // For notes the owner follows current_tool_var, so the global is set and then put back.
    const tool_type saved = current_tool_var;
    current_tool_var = tt_text_viewer;
    EXPECT_EQ(ToolTypeFromListType(lt_notes), tt_text_viewer);
    current_tool_var = saved;
    EXPECT_EQ(ToolTypeFromListType(lt_concgram_list), tt_concgram_finder);
    EXPECT_EQ(ListTypeFromGridAlternatives(grid_freq_order), lt_word_list);
    EXPECT_EQ(ListTypeFromGridAlternatives(grid_kw_Clusters), lt_none_in_use);
    EXPECT_EQ(ListTypeToFileDataType(lt_KW_plot_list), graphic_data);
    EXPECT_TRUE(IsOrIsLikeWordList(lt_word_list));
    EXPECT_TRUE(IsLikeWordList(lt_wordlist_index_list));
    EXPECT_FALSE(IsLikeWordList(lt_word_list));
}

TEST(ListTypes, BytesBeyondTheTablesGiveEmptyAnswers) {
    // A value of 200 lies past every table: each lookup gives its empty or default answer, and the
    // writer refuses a bad tool or list without writing anything, as the zero size shows.
    const auto kind = list_type(200);
    const auto tool = tool_type(200);
    EXPECT_EQ(DefaultExtFromListType(kind), u"");
    EXPECT_EQ(ListSignature(kind), u"");
    EXPECT_EQ(ToolTypeFromListType(kind), tt_controller);
    EXPECT_EQ(ListTypeToFileDataType(kind), qmark_only_data);
    EXPECT_EQ(ListTypeFromGridAlternatives(grid_alternatives(200)), lt_none_in_use);
    EXPECT_EQ(DefaultExtFromToolType(tool), u"");
    EXPECT_EQ(SignatureOfTool(tool), 0);
    EXPECT_FALSE(LemmatisableListTypes.Contains(kind));
    platform::TMemoryStream s;
    TCheckSignature sig;
    EXPECT_FALSE(DiskSignatureISOKForToolAndList(sig, tool, lt_word_list, s, writing));
    EXPECT_FALSE(DiskSignatureISOKForToolAndList(sig, tt_word_lister, kind, s, writing));
    EXPECT_EQ(s.Size(), 0);
}

TEST(ListTypes, SetsAreSixStoredBytes) {
    // int.to_bytes(sum(1 << row), 6, "little") over the member rows.
    const auto hex = [](const TListTypeSet& set) {
        // Six bytes hold one bit per list-type row, little-endian, so the hex pins each set's
        // membership.
        return Hex(std::string_view(reinterpret_cast<const char*>(set.Bytes().data()), 6));
    };
    EXPECT_EQ(hex(LemmatisableListTypes), "33b881010200");
    EXPECT_EQ(hex(SaveableListTypes), "1704e8700200");
    EXPECT_TRUE(SaveableListTypes.Contains(lt_aligner_plaintext_list));
    EXPECT_FALSE(SaveableListTypes.Contains(lt_collocate_list));
}

TEST(SignatureBlock, WrittenAndChecked) {
    platform::TMemoryStream s;
    TCheckSignature sig;
    // Number 37 goes first and the length 11 with "Word List32" follows, with the rest of the 57
    // bytes zero.
    ASSERT_TRUE(DiskSignatureISOKForToolAndList(sig, tt_word_lister, lt_word_list, s, writing));
    // struct.pack('<4iB40s', 37, 0, 0, 0, 11, b'Word List32')
    EXPECT_EQ(Hex(s.Bytes()), "25000000000000000000000000000000"
                              "0b576f7264204c6973743332" +
                                  std::string(58, '0'));

    // Each check reads the same block again from position 0 in reading mode.
    const auto check = [&](tool_type tool, list_type kind) {
        s.SetPosition(0);
        TCheckSignature back;
        return DiskSignatureISOKForToolAndList(back, tool, kind, s, reading);
    };
    EXPECT_TRUE(check(tt_word_lister, lt_word_list));
    EXPECT_TRUE(check(tt_key_finder, lt_word_list)); // the same number, 37
    // Reading fails when the tool's number differs, as tt_line_finder's 36 below does, or when the
    // text names another list.
    EXPECT_FALSE(check(tt_line_finder, lt_word_list));
    EXPECT_FALSE(check(tt_word_lister, lt_keyword_list));

    // Caller fields go out as set; the text is cut to 40 bytes.
    sig.screen_res = 96;
    sig.save_width = -5;
    // screen_res and save_width go out as the caller set them, while the writer fills in the
    // number and the list text.
    platform::TMemoryStream t;
    ASSERT_TRUE(
        DiskSignatureISOKForToolAndList(sig, tt_line_finder, lt_concordance_list, t, writing));
    t.SetPosition(0);
    TCheckSignature back;
    ASSERT_TRUE(ReadCheckSignature(t, back));
    EXPECT_EQ(back.signature, 36);
    EXPECT_EQ(back.screen_res, 96);
    EXPECT_EQ(back.save_width, -5);
    EXPECT_EQ(back.type_of_data.Text(), "Concordance32");

    platform::TMemoryStream short_stream;
    // Fifty-six bytes are one short of the block, so reading fails.
    short_stream.WriteBuffer(std::string(56, 'x'));
    short_stream.SetPosition(0);
    EXPECT_FALSE(
        DiskSignatureISOKForToolAndList(back, tt_word_lister, lt_word_list, short_stream, reading));
}

TEST(SignatureBlock, TheKindATextNames) {
    // DiskFileType needs the length byte to equal the text's length and the text to match a 32-bit
    // name exactly, case included. A length of 10 or 200 therefore finds nothing, and a zero
    // length with no text names no kind.
    const auto kind = [](uint8_t length, std::string_view text) {
        platform::TMemoryStream s;
        s.WriteBuffer(RawBlock(37, length, text));
        s.SetPosition(0);
        TCheckSignature sig;
        EXPECT_TRUE(ReadCheckSignature(s, sig));
        return DiskFileType(sig);
    };
    EXPECT_EQ(kind(11, "Word List32"), lt_word_list);
    EXPECT_EQ(kind(26, "KeyWords Database (v. 2)32"), lt_KW_database_list);
    EXPECT_EQ(kind(7, "lt_bol8"), lt_none_in_use); // row 42 is never named
    EXPECT_EQ(kind(11, "word list32"), lt_none_in_use);
    EXPECT_EQ(kind(200, "Word List32"), lt_none_in_use); // read as 40 bytes
    EXPECT_EQ(kind(10, "Word List32"), lt_none_in_use);
    EXPECT_EQ(kind(0, ""), lt_none_in_use);

    current_QTL_data_list_type text;
    // Text() stops at 40 bytes however large the length byte is. Assign sets the length and zeroes
    // every byte after the text.
    text.length = 255;
    text.chars.fill('a');
    EXPECT_EQ(text.Text(), std::string(40, 'a'));
    text.Assign("short");
    EXPECT_EQ(text.length, 5);
    EXPECT_EQ(text.chars[5], '\0');
    EXPECT_EQ(text.chars[39], '\0');
}

TEST_F(FileTest, CurrentSignatures) {
    // The tool comes from the block's number and ListType from its text. Asking for the wrong tool
    // answers false and resets ListType to lt_none_in_use.
    auto concordance = Write("a.cnc", SignedBytes(tt_line_finder, lt_concordance_list));
    EXPECT_EQ(WhichToolsQuillmark32BitFile(concordance), tt_line_finder);
    EXPECT_EQ(concordance.ListType, lt_concordance_list);
    EXPECT_TRUE(IsAQuillmark32BitFileForTool(concordance, tt_line_finder));
    EXPECT_FALSE(IsAQuillmark32BitFileForTool(concordance, tt_key_finder));
    EXPECT_EQ(concordance.ListType, lt_none_in_use);

    auto keywords = Write("a.kws", SignedBytes(tt_key_finder, lt_keyword_list));
    // The key finder writes number 37 too, so its file is reported as the word lister's.
    EXPECT_EQ(WhichToolsQuillmark32BitFile(keywords), tt_word_lister);
    EXPECT_EQ(keywords.ListType, lt_keyword_list);
    auto viewer = Write("a.vwr", SignedBytes(tt_text_aligner, lt_viewer_list));
    EXPECT_EQ(WhichToolsQuillmark32BitFile(viewer), tt_text_aligner);

    current_tool_var = tt_key_finder;
    // IsAQuillmark32BitFile checks against current_tool_var.
    EXPECT_TRUE(IsAQuillmark32BitFile(keywords));

    // The file must be larger than the block.
    auto exact = Write("exact.lst", SignedBytes(tt_word_lister, lt_word_list, ""));
    // A block with no payload is exactly 57 bytes and is rejected; one more byte is enough.
    EXPECT_FALSE(IsAQuillmark32BitFileForTool(exact, tt_word_lister));
    EXPECT_EQ(WhichToolsQuillmark32BitFile(exact), tt_no_tool);
    auto one_more = Write("more.lst", SignedBytes(tt_word_lister, lt_word_list, "x"));
    EXPECT_TRUE(IsAQuillmark32BitFileForTool(one_more, tt_word_lister));

    auto unknown = Write("u.lst", RawBlock(37, 5, "Other") + "x");
    // The known number still finds the tool, but the unknown text gives no list type.
    EXPECT_EQ(WhichToolsQuillmark32BitFile(unknown), tt_word_lister);
    EXPECT_EQ(unknown.ListType, lt_none_in_use);

    TQMStored_File_rec missing{(folder_ / "missing.lst").u16string()};
    // A missing file, or a folder in place of a file, gives no tool and no match.
    EXPECT_EQ(WhichToolsQuillmark32BitFile(missing), tt_no_tool);
    EXPECT_FALSE(IsAQuillmark32BitFileForTool(missing, tt_word_lister));
    TQMStored_File_rec folder{folder_.u16string()};
    EXPECT_FALSE(IsAnOldQuillmarkFile(folder));
    EXPECT_FALSE(WasAQuillmark32BitFile(folder));
}

TEST_F(FileTest, EarlierSignatures) {
    // For the word lister, whose current number is 37, the earlier numbers are 35 and 36, while 34
    // and 38 are not its numbers. 37 is not earlier, yet its list type is still read, and each
    // case overwrites the same w.lst.
    current_tool_var = tt_word_lister; // writes 37
    const struct {
        int32_t number;
        bool earlier;
        list_type kind;
    } cases[] = {
        {34, false, lt_none_in_use}, {35, true, lt_word_list},    {36, true, lt_word_list},
        {37, false, lt_word_list},   {38, false, lt_none_in_use},
    };
    for (const auto& c : cases) {
        auto file = Write("w.lst", RawBlock(c.number, 11, "Word List32") + "x");
        EXPECT_EQ(WasAQuillmark32BitFile(file), c.earlier) << c.number;
        EXPECT_EQ(file.ListType, c.kind) << c.number;
    }
}

TEST_F(FileTest, PreThirtyTwoBitHeads) {
    // Pads or cuts the bytes to the given file size.
    const auto head = [](std::string bytes, size_t size) {
        bytes.resize(size, '\0');
        return bytes;
    };
    // An old head is a length byte followed by text, with a zero second byte skipped. A length of
    // 4 cuts the text to "Word", which names nothing, and row 20's old text still maps to the
    // timeline list. A leading zero names nothing, the file must be longer than 41 bytes, and text
    // running to the head's end names nothing.
    const struct {
        const char* name;
        std::string bytes;
        list_type kind;
    } cases[] = {
        {"plain", head("\x0bWord Lister", 42), lt_word_list},
        {"byte 1 zero", head(std::string("\x0b\0Word Lister", 13), 42), lt_word_list},
        {"cut to L", head("\x04Word Lister", 42), lt_none_in_use},
        {"old text of row 20", head("\x10Ratio Stats List", 50), lt_timeline_list},
        {"leading zero", head(std::string("\0\0", 2), 42), lt_none_in_use},
        {"exactly 41 bytes", head("\x0bWord Lister", 41), lt_none_in_use},
        {"text to the block's end", head(std::string(1, '\xff') + std::string(40, 'a') + "b", 60),
         lt_none_in_use},
    };
    for (const auto& c : cases) {
        auto file = Write("old.lst", c.bytes);
        EXPECT_EQ(IsAnOldQuillmarkFile(file), c.kind != lt_none_in_use) << c.name;
        EXPECT_EQ(file.ListType, c.kind) << c.name;
    }
    // The text runs to the end of the 41-byte head and no further.
    const std::string block = std::string(1, '\xff') + std::string(40, 'a');
    // A length of 0xff is held to the 40 bytes the head has; 40 bytes of input are shorter than
    // the head and give empty text.
    EXPECT_EQ(OldSignatureText(block + "beyond"), std::string(40, 'a'));
    EXPECT_EQ(OldSignatureText(std::string("\x04\0Word Lister", 13) + std::string(28, '\0')),
              "Word");
    EXPECT_EQ(OldSignatureText(block.substr(0, 40)), "");
    EXPECT_EQ(OldSignatureListType(block.substr(0, 40)), lt_none_in_use);
}

TEST_F(FileTest, BatchZips) {
    const std::vector<platform::TZipNewEntry> two{{"a.lst", "one"}, {"b.lst", "two"}};
    // The record is preset to 99 and lt_notes so the checks show both fields rewritten.
    const auto zip = [&](const std::string& name, const std::vector<platform::TZipNewEntry>& e,
                         const std::string& comment) {
        const auto path = folder_ / name;
        platform::WriteZipFile(path, e, comment);
        TQMStored_File_rec rec{path.u16string()};
        rec.Number_within_Zipfile = 99;
        rec.ListType = lt_notes;
        return rec;
    };
    // The comment "Qmark Batch file " plus an extension marks a batch zip: the extension gives the
    // list type and the entry count goes to Number_within_Zipfile. An unknown extension still
    // counts as a batch but gives no type and a count of 0.
    auto lists = zip("lists.zip", two, "Qmark Batch file .lst");
    EXPECT_TRUE(IsABatchZipFileForListType(lists));
    EXPECT_EQ(lists.ListType, lt_word_list);
    EXPECT_EQ(lists.Number_within_Zipfile, 2);

    auto odd = zip("odd.zip", two, "Qmark Batch file .xyz");
    EXPECT_TRUE(IsABatchZipFileForListType(odd));
    EXPECT_EQ(odd.ListType, lt_none_in_use);
    EXPECT_EQ(odd.Number_within_Zipfile, 0);

    // No extension, no entries, no comment, bytes that are not a whole zip, or no file at all make
    // the zip no batch.
    auto bare = zip("bare.zip", two, "Qmark Batch file ");
    EXPECT_FALSE(IsABatchZipFileForListType(bare));
    auto empty = zip("empty.zip", {}, "Qmark Batch file .lst");
    EXPECT_FALSE(IsABatchZipFileForListType(empty));
    auto plain = zip("plain.zip", two, "");
    EXPECT_FALSE(IsABatchZipFileForListType(plain));
    auto random = Write("random.zip", FromHex("504b0506deadbeef00112233"));
    EXPECT_FALSE(IsABatchZipFileForListType(random));
    EXPECT_EQ(random.ListType, lt_none_in_use);
    TQMStored_File_rec missing{(folder_ / "none.zip").u16string()};
    EXPECT_FALSE(IsABatchZipFileForListType(missing));
}

TEST_F(FileTest, IndexFilesBackedUpAndDeleted) {
    Write("corpus.types", "T");
    Write("corpus.stats", "S");
    Write("corpus.stats_bak", "old");
    const std::u16string name = (folder_ / "corpus.tokens").u16string();
    // From the tokens name, the types and stats files beside it are copied to _bak copies,
    // overwriting an existing stats_bak, while the absent tokens file gets no backup.
    TryToBackupIndexFiles(name);
    const auto read = [&](const char* file) {
        std::ifstream in(folder_ / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read("corpus.types_bak"), "T");
    EXPECT_EQ(read("corpus.stats_bak"), "S");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "corpus.tokens_bak"));

    // Deleting removes the index files and leaves their backups.
    TryToDeleteIndexFiles(name);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "corpus.types"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "corpus.stats"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "corpus.types_bak"));
}

} // namespace
} // namespace qm7
