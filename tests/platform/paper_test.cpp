/*
 * Tests paper-size lookup. DefaultPaper reads the PAPERSIZE environment variable, PaperNamed takes
 * a name, and both give sizes converted from points to whole millimetres. The fixture saves
 * PAPERSIZE before each test and restores or unsets it afterwards, so no test leaks the setting.
 */
#include "platform/paper.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

// Sets PAPERSIZE for one test and puts the old value back.
class PaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("PAPERSIZE"))
            old_ = old;
    }
    void TearDown() override {
        if (old_)
            ::setenv("PAPERSIZE", old_->c_str(), 1);
        else
            ::unsetenv("PAPERSIZE");
    }
    // Empty when PAPERSIZE was unset, so TearDown unsets it instead of setting an empty value.
    std::optional<std::string> old_;
};

TEST_F(PaperTest, TheChosenPaperInMillimetres) {
    ::setenv("PAPERSIZE", "a4", 1);
    std::optional<TPaper> paper = DefaultPaper();
    ASSERT_TRUE(paper.has_value());
    EXPECT_EQ(paper->name, "a4");
    EXPECT_EQ(paper->width_mm, 210); // 595.276 points
    EXPECT_EQ(paper->height_mm, 297);

    ::setenv("PAPERSIZE", "letter", 1);
    paper = DefaultPaper();
    ASSERT_TRUE(paper.has_value());
    EXPECT_EQ(paper->width_mm, 216);  // 612 points: 215.9
    EXPECT_EQ(paper->height_mm, 279); // 792 points: 279.4

    ::setenv("PAPERSIZE", "no such paper", 1);
    // An unknown name gives no paper at all, not a fallback size.
    EXPECT_FALSE(DefaultPaper().has_value());
}

TEST_F(PaperTest, NamedPapersAndPoints) {
    // The name A5 is accepted in upper case, while the environment test above uses lower-case a4.
    const std::optional<TPaper> a5 = PaperNamed("A5");
    ASSERT_TRUE(a5.has_value());
    EXPECT_EQ(a5->width_mm, 148);
    EXPECT_EQ(a5->height_mm, 210);
    EXPECT_FALSE(PaperNamed("").has_value());
    EXPECT_EQ(PointsToMillimetres(72), 25);               // 25.4
    EXPECT_EQ(PointsToMillimetres(72.0 * 2.5 / 25.4), 2); // 2.5: halves to even
}

} // namespace
} // namespace qm7::platform
