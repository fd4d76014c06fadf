// The holders a heading list owns are freed by Delete, Clear and the
// destructor: the sanitizer's leak check fails a test that loses one.
#include "runtime2/headings/headings_info_UNit.h"

#include <gtest/gtest.h>

#include "platform/stringlist.h"

namespace qm7 {
namespace {

void ExpectInfo(const THeaderInfoRec& info, bool numerical, int32_t column) {
    EXPECT_EQ(info.is_numerical, numerical);
    EXPECT_EQ(info.original_Col_num, column);
}

TEST(HeaderInfoList, AddGetAndOutOfRange) {
    THeaderInfoList list;
    EXPECT_EQ(list.AddOne(u"N", {true, 0}), 0);
    EXPECT_EQ(list.AddOne(u"Word", {false, 1}), 1);
    EXPECT_EQ(list.AddOne(u"Freq.", {true, 2}), 2);
    EXPECT_EQ(list.Strings(1), u"Word");
    ExpectInfo(list.GetAHeaderInfo(2), true, 2);
    ExpectInfo(list.GetAHeaderInfo(1), false, 1);
    ExpectInfo(list.GetAHeaderInfo(-1), false, 0);
    ExpectInfo(list.GetAHeaderInfo(list.Count()), false, 0);
    // The record attached is a copy.
    THeaderInfoRec info{true, 7};
    list.AddOne(u"%", info);
    info.original_Col_num = 8;
    ExpectInfo(list.GetAHeaderInfo(3), true, 7);
    list.Delete(0);
    ExpectInfo(list.GetAHeaderInfo(0), false, 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    ExpectInfo(list.GetAHeaderInfo(0), false, 0);
    list.AddOne(u"Set", {false, 8}); // freed by the destructor
}

TEST(HeaderInfoList, RefusedDuplicateFreesItsHolder) {
    THeaderInfoList list;
    list.SetSorted(true);
    EXPECT_EQ(list.AddOne(u"Freq.", {true, 2}), 0);
    EXPECT_EQ(list.AddOne(u"Freq.", {true, 4}), 0); // ignored: the first stays
    EXPECT_EQ(list.Count(), 1);
    ExpectInfo(list.GetAHeaderInfo(0), true, 2);
    list.SetDuplicates(platform::dupError);
    EXPECT_THROW(list.AddOne(u"Freq.", {true, 4}), platform::EStringListError);
    EXPECT_EQ(list.Count(), 1);
}

} // namespace
} // namespace qm7
