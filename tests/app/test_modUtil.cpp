#include <gtest/gtest.h>

#include "app/modUtil.h"

struct TokenCase {
    std::string text;
    int start;
    std::string delimiter;
    std::string token;
};

class GetTokenTable : public testing::TestWithParam<TokenCase>
{
};

TEST_P(GetTokenTable, Token)
{
    EXPECT_EQ(GetToken(GetParam().text, GetParam().start, GetParam().delimiter), GetParam().token);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetTokenTable,
                         testing::Values(TokenCase{"a;b", 3, ";", "b"},           // rest from the start
                                         TokenCase{" a ;b", 1, ";", "a"},         // trimmed before the delimiter
                                         TokenCase{"a; b ", 3, ";", " b "},       // the rest stays untrimmed
                                         TokenCase{"ab;;c", 4, ";", ""},          // delimiter right at the start
                                         TokenCase{"key=>value", 1, "=>", "key"}, // several characters
                                         TokenCase{"abc", 4, ";", ""},            // past the end
                                         TokenCase{"abc", 2, "", "bc"},           // empty delimiter: never found
                                         TokenCase{"", 1, ";", ""}));

struct CountCase {
    std::string text;
    std::string delimiter;
    int count;
};

class CountTokenTable : public testing::TestWithParam<CountCase>
{
};

TEST_P(CountTokenTable, Count)
{
    EXPECT_EQ(CountToken(GetParam().text, GetParam().delimiter), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountTokenTable,
                         testing::Values(CountCase{"aaaa", "aa", 2}, // non-overlapping
                                         CountCase{"aaa", "aa", 1}, CountCase{"a,b,,c,", ",", 4},
                                         CountCase{"abc", "", 0}, CountCase{"", ",", 0}));

struct SplitCase {
    std::string text;
    std::string delimiter;
    std::vector<std::string> items; // 1 … n
};

class SplitTokenTable : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitTokenTable, Items)
{
    std::vector<std::string> list = {"stale", "stale", "stale", "stale", "stale", "stale"};
    const int n = SplitToken(list, GetParam().text, GetParam().delimiter);
    ASSERT_EQ(n, static_cast<int>(GetParam().items.size()));
    ASSERT_EQ(list.size(), GetParam().items.size() + 1);
    EXPECT_EQ(std::vector<std::string>(list.begin() + 1, list.end()), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTokenTable,
                         testing::Values(SplitCase{"", ",", {""}}, SplitCase{"a,", ",", {"a", ""}},
                                         SplitCase{" a , b ", ",", {"a", " b "}},
                                         SplitCase{"x;;y", ";", {"x", "", "y"}},
                                         SplitCase{"1aa2aa3", "aa", {"1", "2", "3"}},
                                         SplitCase{"whole", "", {"whole"}}));

struct SortCase {
    std::string text;
    std::string delimiter;
    std::string sorted;
};

class SortDelimitedListTable : public testing::TestWithParam<SortCase>
{
};

TEST_P(SortDelimitedListTable, Sorted)
{
    EXPECT_EQ(SortDelimitedList(GetParam().text, GetParam().delimiter), GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortDelimitedListTable,
                         testing::Values(SortCase{"Text,DIB,Bitmap", ",", "Bitmap,DIB,Text"},
                                         SortCase{" Text ", ",", " Text "},         // one item: unchanged
                                         SortCase{"abc,Zorvex", ",", "Zorvex,abc"}, // by character code
                                         SortCase{"b;a;c", ";", "a,b,c"}, // joined with "," whatever the delimiter
                                         SortCase{"Rich Text Format,Text,Rich", ",", "Rich,Rich Text Format,Text"},
                                         SortCase{"\xc3\xa4,z", ",", "z,\xc3\xa4"}, // bytes compare unsigned
                                         SortCase{"b,a,", ",", ",a,b"}));

TEST(StripNull, UpToTheFirstZero)
{
    EXPECT_EQ(StripNull(std::string("Rich Text\0garbage\0", 18)), "Rich Text");
    EXPECT_EQ(StripNull("no zero"), "no zero");
    EXPECT_EQ(StripNull(std::string("\0x", 2)), "");
}

struct ValCase {
    std::string text;
    double value;
};

class ValTable : public testing::TestWithParam<ValCase>
{
};

TEST_P(ValTable, LeadingNumber)
{
    EXPECT_DOUBLE_EQ(Val(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValTable,
                         testing::Values(ValCase{"abc", 0}, ValCase{"1x", 1}, ValCase{" 2", 2}, ValCase{"", 0},
                                         ValCase{"-3", -3}, ValCase{"+4", 4}, ValCase{"1.5", 1.5}, ValCase{"2e3", 2000},
                                         ValCase{"2e", 2}, ValCase{"0x10", 0}, ValCase{"inf", 0}, ValCase{"-", 0},
                                         ValCase{".", 0}, ValCase{"1e-999", 0}));
