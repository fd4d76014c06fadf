// Language names with their holders attached: the list frees them (the leak
// checker of the test build would report any it did not).
#include "runtime1/languages/my_lang_rec_holder.h"

#include <gtest/gtest.h>

namespace qm7 {
namespace {

TEST(MyLangRecHolder, TheNamesListOwnsItsHolders) {
    TListOfAllNamesStringlist names;
    names.AddObject(u"English", new TMyLangRecHolder({u"English", 0x0409, true}));
    names.AddObject(u"Deutsch", new TMyLangRecHolder({u"Deutsch", 0x0407, false}));
    names.AddObject(u"Cymraeg", new TMyLangRecHolder({u"Cymraeg", 0x0452, true}));
    const auto* german = static_cast<const TMyLangRecHolder*>(names.Objects(1));
    EXPECT_EQ(german->data.LangName, u"Deutsch");
    EXPECT_EQ(german->data.FLCID, 0x0407u);
    EXPECT_FALSE(german->data.IsInstalled);
    names.Delete(0);
    EXPECT_EQ(names.Count(), 2);
}

} // namespace
} // namespace qm7
