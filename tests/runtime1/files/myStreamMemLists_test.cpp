/*
 * Tests TByteItemsMemList, an item list that copies its items to and from a named shared section
 * through TFlexibleSizeMap. The payload starts with a 4-byte total that counts itself and equals
 * FSize, followed by each item as a 4-byte length and its bytes. The section is 4 bytes larger
 * than the payload. A second list opened under the same name adopts the existing section and takes
 * the first payload word as its size. Names carry the process id, and the fork and pipe tests show
 * that the section lasts while any process still holds a list over it.
 */
#include "runtime1/files/myStreamMemLists.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "runtime1/files/byte_items_memlist.h"

namespace qm7 {
namespace {

using testing::TByteItemsMemList;

// A list name no other test program uses at the same time.
std::u16string UniqueName(const std::string& what) {
    // The process id keeps names apart when several test programs run at the same time.
    return platform::Utf8ToUtf16("test_" + what + "_" + std::to_string(::getpid()));
}

bool SectionExists(std::u16string_view list_name) {
    // Builds the object name from kMemmapNamePrefix and the list name, then asks whether a section
    // by that name still exists.
    return platform::TSharedSection::Exists(*platform::SharedSectionObjectName(
        "", std::u16string(kMemmapNamePrefix) + std::u16string(list_name)));
}

std::vector<std::string> ItemsOf(const TByteItemsMemList& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Item(i));
    return items;
}

TEST(MyStreamMemListsTest, AFreshNameMakesAnEightByteSectionHoldingFour) {
    TByteItemsMemList list(UniqueName("fresh"));
    ASSERT_NE(list.memmap->FMapHandle(), nullptr);
    // A new list has a payload of only the 4-byte total, which holds 4, in an 8-byte section.
    EXPECT_EQ(list.memmap->FMapHandle()->Size(), 8u);
    EXPECT_EQ(list.memmap->FSize(), 4);
    EXPECT_EQ(list.memmap->GetMemL(0), 4);
    EXPECT_EQ(list.memmap->fBase(), list.memmap->FOffset());
    EXPECT_EQ(list.memmap->fMapname(), u"lexpool_compartilhar" + UniqueName("fresh"));
}

TEST(MyStreamMemListsTest, ItemsOfTenTwentyAndThirtyBytesMakeASixtyEightByteSection) {
    TByteItemsMemList list(UniqueName("layout"));
    list.AddItem(std::string(6, 'a'));
    list.AddItem(std::string(16, 'b'));
    // Each item takes 4 bytes of length plus its bytes, so 10 + 20 + 30 = 60, plus 4 for the
    // total, gives 64. The lengths sit at offsets 4, 14 and 34, and the 'c' bytes run from 38 to
    // 63.
    list.AddItem(std::string(26, 'c'));
    ASSERT_TRUE(list.CopyToMemmap());
    const TFlexibleSizeMap& map = *list.memmap;
    EXPECT_EQ(map.FMapHandle()->Size(), 68u);
    EXPECT_EQ(map.FSize(), 64);
    EXPECT_EQ(map.GetMemL(0), 64);
    EXPECT_EQ(map.GetMemL(4), 6);
    EXPECT_EQ(map.GetMemL(14), 16);
    EXPECT_EQ(map.GetMemL(34), 26);
    EXPECT_EQ(map.FPosition, 64);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(map.ConvertPointer(38)), 26),
              std::string(26, 'c'));
    // Bytes 64 to 67 are the section's spare 4 bytes, which lie past the payload.
    EXPECT_EQ(map.ConvertPointer(64)[3], 0); // the spare bytes after the payload

    ASSERT_TRUE(list.LoadFromMemmap());
    EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{std::string(6, 'a'), std::string(16, 'b'),
                                                       std::string(26, 'c')}));
}

TEST(MyStreamMemListsTest, ReadsAndWritesStayInsideThePayload) {
    TByteItemsMemList list(UniqueName("bounds"));
    TFlexibleSizeMap& map = *list.memmap;
    // Sets the payload to 10 bytes, so the section view is 14 bytes.
    map.Checksize(10);
    ASSERT_EQ(map.FSize(), 10);
    const char ten[] = "0123456789";
    ASSERT_TRUE(map.WriteToMemmap(ten, 0, 10));
    EXPECT_EQ(map.FPosition, 10);

    char buffer[16] = {};
    struct TCase {
        int64_t index;
        int32_t count;
        int32_t copied;
    };
    // A read is clamped to the payload: from 6, a request for 16 bytes copies 4. Reading at or
    // past 10, or with a negative index or count, copies nothing.
    for (const TCase c : {TCase{6, 16, 4}, TCase{10, 1, 0}, TCase{12, 1, 0}, TCase{2, -1, 0},
                          TCase{-1, 4, 0}, TCase{0, 0, 0}}) {
        EXPECT_EQ(map.ReadFromMemmap(buffer, c.index, c.count), c.copied) << c.index;
        // FPosition ends at index plus copied count even when nothing is copied, so the read at -1
        // leaves it at -1.
        EXPECT_EQ(map.FPosition, c.index + c.copied) << c.index;
    }
    EXPECT_EQ(std::string(buffer, 4), "6789");

    // A write that would pass byte 10, or that has a negative index or count, is refused whole,
    // and bytes 10 to 13 stay zero.
    EXPECT_FALSE(map.WriteToMemmap(ten, 5, 6));
    EXPECT_FALSE(map.WriteToMemmap(ten, -1, 2));
    EXPECT_FALSE(map.WriteToMemmap(ten, 2, -1));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(map.ConvertPointer(0)), 14),
              std::string("0123456789\0\0\0\0", 14)); // nothing written past 10

    // GetMemL(7) would read bytes 7 to 10, one byte past the payload. Offset 6 reads bytes 6 to 9
    // and is allowed.
    EXPECT_THROW(map.GetMemL(7), std::out_of_range);
    EXPECT_THROW(map.SetMemL(-1, 0), std::out_of_range);
    map.SetMemL(6, 0x01020304);
    EXPECT_EQ(map.GetMemL(6), 0x01020304);

    // A range counts only when it lies inside the 14-byte view: 13 plus 1 fits, 13 plus 2 does
    // not, and a stack buffer is outside.
    EXPECT_TRUE(map.HandleException(map.ConvertPointer(0), 14));
    EXPECT_TRUE(map.HandleException(map.ConvertPointer(13), 1));
    EXPECT_FALSE(map.HandleException(map.ConvertPointer(13), 2));
    EXPECT_FALSE(map.HandleException(buffer, 1));
}

TEST(MyStreamMemListsTest, MoveEmptiesTheListAndLoadingFillsItAgain) {
    const std::u16string name = UniqueName("move");
    TByteItemsMemList writer(name);
    writer.AddItem("one");
    writer.AddItem("two");
    // Moving leaves the list empty and marks it as having its data only in the section.
    ASSERT_TRUE(writer.MoveToMemmap());
    EXPECT_EQ(writer.Count(), 0);
    EXPECT_TRUE(writer.data_only_in_memmap);

    TByteItemsMemList reader(name); // adopts the writer's section and size
    // 4 + (4 + 3) * 2 = 18 for "one" and "two".
    EXPECT_EQ(reader.memmap->FSize(), 18);
    reader.data_only_in_memmap = true;
    ASSERT_TRUE(reader.LoadFromMemmap());
    EXPECT_FALSE(reader.data_only_in_memmap);
    EXPECT_EQ(ItemsOf(reader), (std::vector<std::string>{"one", "two"}));

    TByteItemsMemList empty(UniqueName("move_empty"));
    ASSERT_TRUE(empty.CopyToMemmap());
    // A total of 4 holds no items, so the load succeeds with an empty list.
    EXPECT_TRUE(empty.LoadFromMemmap()); // total 4: an empty list
    EXPECT_EQ(empty.Count(), 0);
}

// Writes raw bytes as the payload of a list's section; a second list over
// the same name reads them (it adopts the section and its size).
class LoadFromBytesTest : public ::testing::Test {
protected:
    // Each call reuses one name. The section is freshly sized to the words, then read through a
    // second list that adopts it. Both lists are destroyed on return, so the next call starts
    // over.
    bool Load(const std::vector<int32_t>& words) {
        const std::u16string name = UniqueName("raw");
        TByteItemsMemList holder(name);
        holder.memmap->Checksize(int32_t(words.size() * 4));
        holder.memmap->WriteToMemmap(words.data(), 0, int32_t(words.size() * 4));
        TByteItemsMemList reader(name);
        const bool result = reader.LoadFromMemmap();
        items_ = ItemsOf(reader);
        return result;
    }
    std::vector<std::string> items_;
};

TEST_F(LoadFromBytesTest, BadTotalsAndItemsEndTheLoad) {
    const int32_t abcd = 0x64636261;
    // 12 = 4 for the total + 4 for the length + 4 for "abcd".
    EXPECT_TRUE(Load({12, 4, abcd, 0}));
    EXPECT_EQ(items_, std::vector<std::string>{"abcd"});
    EXPECT_TRUE(Load({16, 4, abcd, 0})); // a zero marker ends the list
    EXPECT_EQ(items_, std::vector<std::string>{"abcd"});
    // After the item, a marker word of zero or below ends the list with what was read so far.
    EXPECT_TRUE(Load({16, 4, abcd, -7}));
    EXPECT_EQ(items_.size(), 1u);
    EXPECT_FALSE(Load({3, 4, abcd}));             // total below 4
    EXPECT_FALSE(Load({40, 4, abcd}));            // total beyond the section
    EXPECT_FALSE(Load({12, 9, abcd}));            // an item longer than the section
    EXPECT_FALSE(Load({}));                       // no payload
    // A total of 14 leaves only 2 bytes after the item, so the large marker word is not read as an
    // item and the load stops with one item.
    EXPECT_TRUE(Load({14, 4, abcd, 0x7F7F7F7F})); // a marker that would pass the total
    EXPECT_EQ(items_.size(), 1u);
}

TEST(MyStreamMemListsTest, APayloadShorterThanItsSizeFieldIsAdoptedAsWhatItRecords) {
    // Two zero bytes written over the start of a 2-byte payload leave 0 as
    // the recorded size: an opener adopts 0 and loads nothing.
    const std::u16string name = UniqueName("two_bytes");
    TByteItemsMemList holder(name);
    // The holder's payload is only 2 bytes. Its section is still 6 bytes, and the zeros cover the
    // start of the recorded size.
    holder.memmap->Checksize(2);
    const char zeros[2] = {0, 0};
    ASSERT_TRUE(holder.memmap->WriteToMemmap(zeros, 0, 2));
    TByteItemsMemList reader(name);
    EXPECT_EQ(reader.memmap->FSize(), 0);
    EXPECT_FALSE(reader.LoadFromMemmap());
    EXPECT_EQ(reader.memmap->FMapHandle()->Size(), 6u);
}

TEST(MyStreamMemListsTest, ASmallerSectionHeldElsewhereIsNotWrittenInto) {
    const std::u16string name = UniqueName("held");
    // The holder keeps the section open at a 4-byte payload, so the writer cannot grow it. The
    // copy fails and both lists still see 4.
    TByteItemsMemList holder(name); // keeps the 4-byte payload alive
    TByteItemsMemList writer(name);
    writer.AddItem("too big for four bytes");
    EXPECT_FALSE(writer.CopyToMemmap());
    EXPECT_EQ(writer.memmap->FSize(), 4);
    EXPECT_EQ(holder.memmap->GetMemL(0), 4);
}

// Claims sizes without bytes behind them.
class THugeItems : public TByteItemsMemList {
public:
    using TByteItemsMemList::TByteItemsMemList;
    // Every item claims 2^30 bytes, so two items push the total past what a 32-bit size can hold.
    int32_t SizeofHolderData(int) override { return claimed; }
    int32_t claimed = 1 << 30;
};

TEST(MyStreamMemListsTest, TotalsThatCannotBeSectionsAreRefused) {
    THugeItems list(UniqueName("huge"));
    list.AddItem("x");
    list.AddItem("y");
    EXPECT_FALSE(list.CopyToMemmap()); // 4 + 2^31 bytes
    EXPECT_EQ(list.memmap->FSize(), 4);
    list.claimed = 3;
    EXPECT_FALSE(list.CopyToMemmap()); // no room for its marker
    EXPECT_EQ(list.memmap->FSize(), 4);
}

TEST(MyStreamMemListsTest, ANameTooLongForTheSystemGivesNoSection) {
    // A 300-character name gives no section. The size is zero and the pointers are null, and every
    // later operation fails or copies nothing instead of crashing.
    TByteItemsMemList list(std::u16string(300, u'n'));
    EXPECT_EQ(list.memmap->FMapHandle(), nullptr);
    EXPECT_EQ(list.memmap->FSize(), 0);
    EXPECT_EQ(list.memmap->ConvertPointer(0), nullptr);
    list.AddItem("a");
    EXPECT_FALSE(list.CopyToMemmap());
    EXPECT_FALSE(list.LoadFromMemmap());
    EXPECT_EQ(list.memmap->ReadFromMemmap(nullptr, 0, 4), 0);
}

TEST(MyStreamMemListsTest, AChildProcessLoadsWhatTheParentCopied) {
    const std::u16string name = UniqueName("fork");
    // The items include a 1000-byte one and a two-byte UTF-8 one, so lengths other than ASCII
    // words are checked.
    const std::vector<std::string> items{"alpha", std::string(1000, 'b'), "\xce\xb3"};
    {
        TByteItemsMemList parent(name);
        for (const std::string& item : items)
            parent.AddItem(item);
        ASSERT_TRUE(parent.CopyToMemmap());

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child reports through its exit code: 1 if the load failed, 2 if the items differ. It
        // leaves with _exit so that no gtest teardown or static destructor runs in the child.
        if (child == 0) {
            int code = 0;
            {
                TByteItemsMemList reader(name);
                if (!reader.LoadFromMemmap())
                    code = 1;
                else if (ItemsOf(reader) != items)
                    code = 2;
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);

        // The child's close left the parent's section; a third finds it.
        EXPECT_TRUE(SectionExists(name));
        TByteItemsMemList third(name);
        EXPECT_EQ(third.memmap->FSize(), parent.memmap->FSize());
        ASSERT_TRUE(third.LoadFromMemmap());
        EXPECT_EQ(ItemsOf(third), items);
    }
    // Once the parent's and the third list's scopes end, the section is gone.
    EXPECT_FALSE(SectionExists(name));
}

TEST(MyStreamMemListsTest, TheSectionLivesWhileAChildStillHoldsIt) {
    const std::u16string name = UniqueName("child_holds");
    int to_child[2], from_child[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(from_child), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The pipes order the steps. The child copies its item and reports 'y', then blocks until the
    // parent has loaded the item and sends 'g'.
    if (child == 0) {
        char c = 0;
        {
            TByteItemsMemList list(name);
            list.AddItem("kept");
            const char ok = list.CopyToMemmap() ? 'y' : 'n';
            (void)!::write(from_child[1], &ok, 1);
            (void)!::read(to_child[0], &c, 1); // hold until the parent has read
        }
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(from_child[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    {
        TByteItemsMemList reader(name);
        ASSERT_TRUE(reader.LoadFromMemmap());
        EXPECT_EQ(ItemsOf(reader), std::vector<std::string>{"kept"});
        const char go = 'g';
        ASSERT_EQ(::write(to_child[1], &go, 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child has exited, but the reader still holds the section, so it exists until the
        // reader's scope ends.
        EXPECT_TRUE(SectionExists(name)); // the reader holds it now
    }
    EXPECT_FALSE(SectionExists(name));
    for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]})
        ::close(fd);
}

} // namespace
} // namespace qm7
