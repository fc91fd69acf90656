#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"
#include "tree/ProfileClipRules.h"

namespace {

using testing_support::TempDir;

struct EqualFilesCase {
    std::string a, b;
    bool equal;
};

class ClipFilesEqualTest : public ::testing::TestWithParam<EqualFilesCase> {};

TEST_P(ClipFilesEqualTest, ComparesEveryByte)
{
    TempDir temp;
    std::ofstream(temp.str() + "a", std::ios::binary) << GetParam().a;
    std::ofstream(temp.str() + "b", std::ios::binary) << GetParam().b;
    EXPECT_EQ(ClipFilesEqual(temp.str() + "a", temp.str() + "b"), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipFilesEqualTest,
                         ::testing::Values(EqualFilesCase{"abc", "abc", true}, EqualFilesCase{"", "", true},
                                           EqualFilesCase{"abc", "abd", false}, EqualFilesCase{"abc", "abcd", false},
                                           EqualFilesCase{std::string(70000, 'x') + "1", std::string(70000, 'x') + "2",
                                                          false},
                                           EqualFilesCase{std::string(70000, 'x'), std::string(70000, 'x'), true}));

TEST(ClipFilesEqual, AMissingFileIsNeverEqual)
{
    TempDir temp;
    std::ofstream(temp.str() + "a") << "";
    EXPECT_FALSE(ClipFilesEqual(temp.str() + "a", temp.str() + "fehlt"));
    EXPECT_FALSE(ClipFilesEqual(temp.str() + "fehlt", temp.str() + "fehlt"));
}

} // namespace
