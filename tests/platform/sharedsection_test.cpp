/*
 * Tests TSharedSection, a named block of POSIX shared memory. The tests cover how a section name
 * becomes an object name and the difference between creating and opening. A fill callback runs
 * only for the creator. Holders share the same bytes, and the name is removed when the last holder
 * goes. A section owned by another user is refused, and so are a size of zero and a bad name.
 */
#include "platform/sharedsection.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

std::string UniqueName(const std::string& what) {
    // The process id keeps test runs at the same time apart in the shared-memory namespace, and
    // the leading slash is the form shm_open expects.
    return "/qm7_section_test_" + what + "_" + std::to_string(::getpid());
}

TEST(SharedSectionTest, ObjectNamesEncodeSlashPercentAndZero) {
    // /, % and NUL are written as % and two hex digits, so the encoding cannot be misread and the
    // name never gets a second slash.
    EXPECT_EQ(SharedSectionObjectName("pool_", u"a/b%c"), "/pool_a%2Fb%25c");
    EXPECT_EQ(SharedSectionObjectName("", std::u16string(u"x\0y", 3)), "/x%00y");
    EXPECT_EQ(SharedSectionObjectName("p", u"\u00e9"), "/p\xc3\xa9"); // UTF-8
    EXPECT_TRUE(SharedSectionObjectName("", std::u16string(255, u'n')).has_value());
    // The limit counts the encoded bytes after the leading slash: 255 are allowed and 256 are not.
    EXPECT_FALSE(SharedSectionObjectName("", std::u16string(256, u'n')).has_value());
    // Encoding makes a name longer: 85 slashes are 255 bytes, 86 too many.
    EXPECT_TRUE(SharedSectionObjectName("", std::u16string(85, u'/')).has_value());
    EXPECT_FALSE(SharedSectionObjectName("", std::u16string(86, u'/')).has_value());
}

TEST(SharedSectionTest, SecondHolderSeesTheCreatorsBytesAndTheLastCloseRemovesTheName) {
    const std::string name = UniqueName("share");
    int filled = 0;
    // The creator's callback gets the new bytes, already zeroed, and sets up the content.
    auto first = TSharedSection::OpenOrCreate(name, 16, [&](std::span<uint8_t> bytes) {
        ++filled;
        EXPECT_EQ(bytes.size(), 16u);
        EXPECT_EQ(bytes[15], 0); // zeroed
        std::memcpy(bytes.data(), "abcd", 4);
    });
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Created());
    EXPECT_EQ(filled, 1);

    // Opening an existing section ignores the requested 999 bytes and takes the creator's 16.
    auto second = TSharedSection::OpenOrCreate(name, 999, [&](std::span<uint8_t>) { ++filled; });
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Created());
    EXPECT_EQ(filled, 1); // only a creator fills
    EXPECT_EQ(second->Size(), 16u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(second->Data()), 4), "abcd");
    second->Data()[5] = 'z';
    // Both holders map the same memory, so a write through one is seen through the other.
    EXPECT_EQ(first->Data()[5], 'z');

    first.reset();
    EXPECT_TRUE(TSharedSection::Exists(name)); // the second still holds it
    second.reset();
    // Dropping the last holder removes the name.
    EXPECT_FALSE(TSharedSection::Exists(name));

    // With no fill callback, the new section holds plain zeros.
    auto again = TSharedSection::OpenOrCreate(name, 8);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Created());
    EXPECT_EQ(again->Data()[0], 0);
}

TEST(SharedSectionTest, AnotherUsersSectionIsNotOpened) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a section to another user";
    const std::string name = UniqueName("foreign");
    const int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 8), 0);
    // Giving the object to another user id needs root, which is why the test skips for other
    // users.
    ASSERT_EQ(::fchown(fd, 4242, 4242), 0);
    errno = 0;
    EXPECT_EQ(TSharedSection::OpenOrCreate(name, 8), nullptr);
    // The refusal shows as a null result with errno set to EACCES.
    EXPECT_EQ(errno, EACCES);
    ::close(fd);
    ::shm_unlink(name.c_str());
}

TEST(SharedSectionTest, NoSectionOfNoBytesOrABadName) {
    EXPECT_EQ(TSharedSection::OpenOrCreate(UniqueName("empty"), 0), nullptr);
    // A size of zero is refused, and so is a name with a second slash.
    EXPECT_EQ(TSharedSection::OpenOrCreate("/a/b", 8), nullptr);
}

} // namespace
} // namespace qm7::platform
