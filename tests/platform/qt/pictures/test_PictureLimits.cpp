#include <gtest/gtest.h>

#include <cstdint>

#include "platform/qt/pictures/PictureLimits.h"
#include "support/PictureLimitGuard.h"

using namespace platform;

namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

TEST(PictureLimitTest, AQuarterOfTheMemoryBetweenOneAndFourGigabytes)
{
    struct Case {
        std::uint64_t memory;
        int megabytes;
    };
    for (const Case& c : {Case{0, 1024}, Case{2 * kGiB, 1024}, Case{8 * kGiB, 2048}, Case{12 * kGiB, 3072},
                          Case{64 * kGiB, 4096}})
        EXPECT_EQ(PictureLimitMegabytes(c.memory), c.megabytes) << c.memory / kGiB << " GiB";
}

TEST(PictureLimitTest, TheSmallestLimitHolds16000By16000PixelsAndNoGigabyteMore)
{
    testing_support::PictureLimitGuard limit(PictureLimitMegabytes(0));
    EXPECT_TRUE(PictureFits(16000, 16000));
    EXPECT_TRUE(PictureFits(16384, 16384)); // exactly 1024 MB
    EXPECT_FALSE(PictureFits(16384, 16385));
    EXPECT_FALSE(PictureFits(std::int64_t{1} << 40, 1)) << "no overflow";
    EXPECT_FALSE(PictureFits(0, 10));
}

} // namespace
