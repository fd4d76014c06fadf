// Sorts, shuffled numbers, bits and pair arrays. Large positions were worked
// out with Python's integers.
#include "runtime2/statistics/maths_routines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace qm7 {
namespace {

// The largest item count, used to push pair positions well past 32 bits.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Each sort works in place, and true asks for descending order. The long double sort must keep 1 +
// 1e-15 apart from 1, and empty or one-item vectors come back unchanged.
TEST(Sorts, AscendingAndDescending) {
    std::vector<float> singles = {2.0f, 1.7f, 1.9f};
    SortAnArrayOfSingles(singles, false);
    EXPECT_EQ(singles, (std::vector<float>{1.7f, 1.9f, 2.0f}));
    SortAnArrayOfSingles(singles, true);
    EXPECT_EQ(singles, (std::vector<float>{2.0f, 1.9f, 1.7f}));

    std::vector<int32_t> ints = {2000000000, -2000000000, 0};
    SortAnArrayOfIntegers(ints, false);
    EXPECT_EQ(ints, (std::vector<int32_t>{-2000000000, 0, 2000000000}));
    SortAnArrayOfIntegers(ints, true);
    EXPECT_EQ(ints, (std::vector<int32_t>{2000000000, 0, -2000000000}));

    std::vector<long double> wide = {1.5L, 1.25L, 1.0L + 1e-15L, 1.0L};
    SortAnArrayOfExtendeds(wide, false);
    EXPECT_EQ(wide, (std::vector<long double>{1.0L, 1.0L + 1e-15L, 1.25L, 1.5L}));

    std::vector<float> none, one = {3.0f};
    SortAnArrayOfSingles(none, true);
    SortAnArrayOfSingles(one, true);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<float>{3.0f});
}

TEST(Sorts, NaNsGoLast) {
    // A comparison that is not a strict order lets std::sort run off the
    // array; enough elements to take its quicksort path.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const bool descending : {false, true}) {
        std::vector<float> v;
        std::vector<long double> w;
        for (int i = 0; i < 200; ++i) {
            // i % 3 == 0 makes 67 of the 200 values NaN, so 133 numbers, each in -50 to 50, must
            // come first in either direction.
            const float x = i % 3 == 0 ? nan : float((i * 37) % 101) - 50;
            v.push_back(x);
            w.push_back(x);
        }
        SortAnArrayOfSingles(v, descending);
        SortAnArrayOfExtendeds(w, descending);
        const auto first_nan =
            std::find_if(v.begin(), v.end(), [](float x) { return std::isnan(x); });
        EXPECT_EQ(first_nan - v.begin(), 133);
        EXPECT_TRUE(std::all_of(first_nan, v.end(), [](float x) { return std::isnan(x); }));
        EXPECT_TRUE(std::is_sorted(v.begin(), first_nan,
                                   [&](float a, float b) { return descending ? b < a : a < b; }));
        EXPECT_TRUE(
            std::all_of(w.begin() + 133, w.end(), [](long double x) { return std::isnan(x); }));
        TIntSingleComparer c;
        c.descending = descending;
        // NaN ranks above every number whatever the direction, which is what sends NaNs to the end
        // of both ascending and descending sorts; two NaNs compare equal.
        EXPECT_EQ(c.Compare(nan, 1.0f), 1);
        EXPECT_EQ(c.Compare(1.0f, nan), -1);
        EXPECT_EQ(c.Compare(nan, nan), 0);
        EXPECT_EQ(c.Compare(1.0f, 2.0f), descending ? 1 : -1);
    }
}

TEST(ShuffledNumbers, SmallCounts) {
    // The constructor already fills temp_int with a shuffle of 0 to n-1; for two items the only
    // swap partner is 0, so the order is always {1, 0}.
    EXPECT_TRUE(TShuffledNumbers(0).temp_int.empty());
    EXPECT_EQ(TShuffledNumbers(1).temp_int, std::vector<int32_t>{0});
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(TShuffledNumbers(2).temp_int, (std::vector<int32_t>{1, 0}));
    // Element i changes places with one of 0 .. n-2: for three, two orders.
    std::set<std::vector<int32_t>> seen;
    TShuffledNumbers three(3);
    // Two hundred reshuffles make it all but certain that both orders show up, and the set
    // comparison fails on any third order.
    for (int k = 0; k < 200; ++k) {
        three.ComputeShuffledNonRepeatedNumbers();
        seen.insert(three.temp_int);
    }
    EXPECT_EQ(seen, (std::set<std::vector<int32_t>>{{2, 1, 0}, {0, 2, 1}}));
    EXPECT_THROW(TShuffledNumbers(-1), std::length_error);
}

TEST(ShuffledNumbers, APermutation) {
    TShuffledNumbers numbers(1000);
    EXPECT_EQ(numbers.upper_limit, 1000);
    std::vector<int32_t> sorted = numbers.temp_int;
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(sorted[size_t(i)], i);
    // GetANumber reads temp_int at an index and gives -1 for any index outside 0 to upper_limit-1.
    EXPECT_EQ(numbers.GetANumber(5), numbers.temp_int[5]);
    EXPECT_EQ(numbers.GetANumber(-1), -1);
    EXPECT_EQ(numbers.GetANumber(1000), -1);
}

TEST(Bits, TablesTestsAndSets) {
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(bit_array32[size_t(i)], uint32_t(1) << i);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bit_array16[size_t(i)], uint16_t(1u << i));
    // Both the tests and the setters take the bit index first and the value second.
    EXPECT_TRUE(IsBitSet32(31, 0x80000000u));
    EXPECT_FALSE(IsBitSet32(30, 0x80000000u));
    EXPECT_TRUE(IsBitSet16(15, 0x8000));
    uint16_t v16 = 0x8000;
    SetBit16(0, v16);
    EXPECT_EQ(v16, 0x8001);
    uint32_t v32 = 0;
    SetBit32(31, v32);
    EXPECT_EQ(v32, 0x80000000u);
    // Indexes outside the tables: false, nothing set.
    for (const int32_t bad : {-1, 32, kMax, std::numeric_limits<int32_t>::min()}) {
        EXPECT_FALSE(IsBitSet32(bad, 0xFFFFFFFFu));
        uint32_t x = 0;
        SetBit32(bad, x);
        EXPECT_EQ(x, 0u);
    }
    EXPECT_FALSE(IsBitSet16(16, 0xFFFF));
    uint16_t y = 0;
    SetBit16(16, y);
    EXPECT_EQ(y, 0);

    T2_longint_rec pair{3, -4};
    SwapAround(pair);
    EXPECT_EQ(pair.long0, -4);
    EXPECT_EQ(pair.long1, 3);
}

TEST(PairArrays, Positions) {
    // Worked: 10001 items give 10001 · 10002 / 2 = 50015001, and kMax gives kMax · 2^31 / 2, which
    // needs 64 bits; counts of zero or below give 0.
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(10001), 50015001);
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(65536), 2147516416);
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(kMax), 2305843008139952128);
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(0), 0);
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(-5), 0);

    // Positions count the pairs with y < x row by row of the smaller index, so for n = 4 they run
    // (1,0)=0, (2,0)=1, (3,0)=2, (2,1)=3, (3,1)=4, (3,2)=5; argument order does not matter, and x
    // == y is no pair.
    EXPECT_EQ(SingleArrayPosForXYValue(2, 0, 4), 1);
    EXPECT_EQ(SingleArrayPosForXYValue(0, 2, 4), 1);
    EXPECT_EQ(SingleArrayPosForXYValue(1, 1, 4), -1);
    // The 1-based form maps (3, 4) to 0-based (2, 3), which is position 5, and adds one.
    EXPECT_EQ(SingleArrayPosForXYValue1Based(3, 4, 4), 6);
    // The last pair of n items sits at n(n-1)/2 - 1: 100000 · 99999 / 2 - 1 = 4999949999.
    EXPECT_EQ(SingleArrayPosForXYValue(99998, 99999, 100000), 4999949999);
    EXPECT_EQ(SingleArrayPosForXYValue(kMax - 2, kMax - 1, kMax), 2305843005992468480); // the last
    // Row order of the smaller index.
    int64_t expected = 0;
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = y + 1; x < 6; ++x, ++expected) {
            EXPECT_EQ(SingleArrayPosForXYValue(x, y, 6), expected);
            EXPECT_EQ(SingleArrayPosForXYValue1Based(x + 1, y + 1, 6), expected + 1);
        }
    // An index outside the items is no pair, not another pair's slot.
    const int32_t outside[][3] = {{0, 4, 4}, {4, 0, 4}, {-1, 2, 4},
                                  {5, 1, 4}, {0, 1, 0}, {0, 1, -3}};
    for (const auto& c : outside)
        EXPECT_EQ(SingleArrayPosForXYValue(c[0], c[1], c[2]), -1) << c[0] << " " << c[1];
    const int32_t outside1[][3] = {{0, 1, 4}, {1, 5, 4}, {5, 1, 4},
                                   {2, 2, 4}, {1, 2, 1}, {-1, 1, 4}};
    for (const auto& c : outside1)
        EXPECT_EQ(SingleArrayPosForXYValue1Based(c[0], c[1], c[2]), -1) << c[0] << " " << c[1];
}

// The pair at a position as a walk from (1, 0) finds it.
TPairPoint Walk(int64_t pos, int32_t n) {
    // The walk starts at the first pair and never moves for a negative position, so it also gives
    // the answer expected outside the range.
    TPairPoint p{1, 0};
    for (int64_t k = 0; k < pos; ++k) {
        ++p.X;
        // Past the last index, the walk moves to the next row, whose first pair is (Y+1, Y).
        if (p.X > n - 1) {
            ++p.Y;
            p.X = p.Y + 1;
        }
    }
    return p;
}

TEST(PairArrays, PointsOfPositions) {
    // Position 3 of four items is (2, 1) and position 5 is (3, 2), in the order shown for
    // SingleArrayPosForXYValue.
    EXPECT_EQ(XYFromSingleArrayPosPos(3, 4).X, 2);
    EXPECT_EQ(XYFromSingleArrayPosPos(3, 4).Y, 1);
    EXPECT_EQ(XYFromSingleArrayPosPos(5, 4).X, 3);
    EXPECT_EQ(XYFromSingleArrayPosPos(5, 4).Y, 2);
    // Sizes from -2 and positions from -3 up past n²/2 + 6 include out-of-range input, where
    // XYFromSingleArrayPosPos must land exactly where the walk does.
    for (int32_t n = -2; n <= 14; ++n)
        for (int64_t pos = -3; pos <= int64_t(n) * n / 2 + 6; ++pos) {
            const TPairPoint walked = Walk(pos, n), got = XYFromSingleArrayPosPos(pos, n);
            ASSERT_EQ(got.X, walked.X) << pos << " of " << n;
            ASSERT_EQ(got.Y, walked.Y) << pos << " of " << n;
        }
    // The inverse of the position at sizes no walk would finish.
    for (const int32_t n : {65536, 100000, kMax})
        for (const auto& [x, y] : {std::pair{n - 1, n - 2}, std::pair{n - 1, 0}, std::pair{1, 0},
                                   std::pair{n / 2 + 1, n / 2}, std::pair{n - 7, 12345}}) {
            // These cases round-trip through the position instead, since a walk to the last pair
            // of kMax items would take about 2.3·10^18 steps.
            const TPairPoint p = XYFromSingleArrayPosPos(SingleArrayPosForXYValue(x, y, n), n);
            EXPECT_EQ(p.X, x) << n;
            EXPECT_EQ(p.Y, y) << n;
        }
}

} // namespace
} // namespace qm7
