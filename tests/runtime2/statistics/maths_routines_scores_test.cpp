// Keyness and association scores. Expected values were worked out with
// Python's math module, rounded to 32-bit floats through struct where the
// score is one.
#include "runtime2/statistics/maths_routines.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace qm7 {
namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The allowed error scales with the expected value, so an expected 0 demands an exact match.
void ExpectRelative(double expected, double actual, double tolerance) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << "expected " << expected;
}

TEST(TinyValues, AreSubnormalAndNotFlushed) {
    // Flushing subnormals to zero (-ffast-math and the like) breaks the
    // zero guards.
    volatile double tiny64 = kTiny64;
    volatile float tiny32 = kTiny32;
    // Reading through volatile makes the multiplications happen at run time, under the
    // floating-point mode the build really uses.
    EXPECT_GT(tiny64 * 1.0, 0.0);
    EXPECT_GT(tiny32 * 1.0f, 0.0f);
    // kTiny64 and kTiny32 must be the smallest positive subnormal double and float.
    EXPECT_EQ(kTiny64, 4.9406564584124654e-324);
    EXPECT_EQ(double(kTiny32), 1.401298464324817e-45);
}

// o1 and o2 are a word's counts in the text and in the reference corpus, and T1 and T2 are their
// sizes; p = -1 skips the probability check.
struct TKeynessCase {
    int32_t o1, o2, T1, T2;
    float ll;
    double p;
    float bic, log_ratio;
    bool negative;
};

// Worked from the first row: rates 10/1000 and 20/10000 give a log ratio of log2(0.01 / 0.002) =
// log2 5 = 2.3219, and BIC is |LL| − ln(T1 + T2) = 13.5795 − ln 11000 = 4.2738. The last row's
// ln(2 · kMax) needs the total in more than 32 bits.
TEST(KWStatsCalculated, ScoresKeyWords) {
    const TKeynessCase cases[] = {
        {10, 20, 1000, 10000, 13.579463005065918f, 0.00022867364426858023, 4.2738118171691895f,
         2.321928024291992f, false},
        // p beyond 35: 0.8 / (t 1e9) / t / t, t = |LL| - 34.
        {5, 100, 1000, 1000, -105.35765075683594f, 2.201751778535817e-15, 97.75675201416016f,
         -4.321928024291992f, true},
        // A word absent from the text: its 0 adds nothing, the log ratio
        // divides the smallest float.
        {0, 10, 1000, 1000, -13.862943649291992f, 0.00019663765161617846, 6.262041091918945f,
         -142.35614013671875f, true},
        // T1 (o1 + o2) and T1 + T2 pass 32 bits.
        {100, 50, 22000000, 22000000, 16.989904403686523f, -1, -0.6097965240478516f, 1.0f, false},
        {50, 100, 22000000, 22000000, -16.989904403686523f, -1, -0.6097965240478516f, -1.0f, true},
        {10, 20, kMax, kMax, -3.3979806900024414f, -1, -18.78272819519043f, -1.0f, true},
    };
    for (const TKeynessCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.o1 << " " << c.o2 << " " << c.T1 << " " << c.T2);
        TKeyword_entry_rec entry;
        // Setting the word, together with the fields checked below, shows that KWStatsCalculated
        // resets the whole entry: w is emptied, n_texts is 0 and lemma_words is allocated but
        // empty.
        entry.w = u"left over";
        KWStatsCalculated({c.o1, c.o2}, {c.T1, c.T2}, entry);
        EXPECT_FLOAT_EQ(entry.LL, c.ll);
        EXPECT_FLOAT_EQ(entry.BIC_Score, c.bic);
        EXPECT_FLOAT_EQ(entry.LogRatio, c.log_ratio);
        // negative_score is set in exactly the rows where the text's rate is below the
        // reference's, matching a negative LL.
        EXPECT_EQ(entry.negative_score, c.negative);
        EXPECT_EQ(entry.f[little_text], c.o1);
        EXPECT_EQ(entry.f[reference_corpus], c.o2);
        EXPECT_EQ(entry.n_texts, 0);
        ASSERT_NE(entry.lemma_words, nullptr);
        EXPECT_EQ(entry.lemma_words->Count(), 0);
        EXPECT_TRUE(entry.w.empty());
        if (c.p >= 0)
            ExpectRelative(c.p, ChiSquareTailProbability(std::fabs(entry.LL)), 1e-6);
    }
}

// Inputs with no defined result leave LL and LogRatio at 1, BIC at 0 and no negative flag, while f
// still records the counts, the first as its absolute value.
TEST(KWStatsCalculated, ValuesWithoutAResultGiveOne) {
    // E = 0/0 in (3, 4, 0, 0); ln of a negative total; a negative rate.
    const std::array<std::array<int32_t, 4>, 3> cases = {
        {{3, 4, 0, 0}, {3, 4, -10, 5}, {-5, 4, 1000, 1000}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2] << " " << c[3]);
        TKeyword_entry_rec entry;
        KWStatsCalculated({c[0], c[1]}, {c[2], c[3]}, entry);
        EXPECT_EQ(entry.LL, 1.0f);
        EXPECT_EQ(entry.LogRatio, 1.0f);
        EXPECT_EQ(entry.BIC_Score, 0.0f);
        EXPECT_FALSE(entry.negative_score);
        EXPECT_EQ(entry.f[0], std::abs(c[0]));
        EXPECT_EQ(entry.f[1], c[1]);
    }
    TKeyword_entry_rec entry;
    KWStatsCalculated({kMin, kMin}, {kMax, kMax}, entry);
    EXPECT_EQ(entry.f[0], kMax); // |INT32_MIN| kept within 32 bits
}

TEST(KeynessLogLikelihood, ZeroesAndBalance) {
    // With o1 = 0, o2 = 10 and equal sizes, both expected counts are 5, so LL = 2 · 10 · ln(10/5)
    // = 20 ln 2 = 13.8629; swapping the sides gives the same value.
    EXPECT_FLOAT_EQ(Log_Likelihood_Lancaster(0, 10, 1000, 1000), 13.862943649291992f);
    EXPECT_FLOAT_EQ(Log_Likelihood_Lancaster(10, 0, 1000, 1000), 13.862943649291992f);
    // Equal rates score exactly 0, and so do two zero counts.
    EXPECT_EQ(Log_Likelihood_Lancaster(7, 7, 5000, 5000), 0.0f);
    EXPECT_EQ(Log_Likelihood_Lancaster(0, 0, 1000, 1000), 0.0f);
}

TEST(PercentDiff, RatesAre32Bit) {
    // Rates 0.01 and 0.002 differ by 400 %, but as 32-bit floats the result is 399.99997; a zero
    // reference rate with a nonzero text rate gives FLT_MAX.
    EXPECT_FLOAT_EQ(PercentDiff({10, 20}, {1000, 10000}), 399.9999694824219f);
    EXPECT_FLOAT_EQ(PercentDiff({5, 100}, {1000, 1000}), -95.0f);
    EXPECT_EQ(PercentDiff({0, 0}, {1000, 1000}), 0.0f);         // 0/0
    EXPECT_EQ(PercentDiff({1000, 0}, {1000, 1000}), kFloatMax); // past the range
}

// Worked: Dice = 2j/(f1+f2) = 40/150; MI = log2(j·N/(f1·f2)) = log2 40 = 5.3219; MI3 cubes j,
// giving log2(8000·10000/5000) = log2 16000; T = (j − f1·f2/N)/√j = 19.5/√20 = 4.3603.
TEST(PairMeasures, ScoreAPair) {
    // f1 100, f2 50, j 20, N 10000, span 4 + 4.
    const Tdouble_smallint_type span{4, 4};
    const float expected[kMutualInfoStatsCount] = {0.2666666805744171f,
                                                   5.321928024291992f,
                                                   13.965784072875977f,
                                                   7.959925174713135f,
                                                   41.45807647705078f,
                                                   4.360332489013672f,
                                                   1.0f};
    for (int m = 0; m < kMutualInfoStatsCount; ++m)
        EXPECT_FLOAT_EQ(RelationshipComputation(TMutualInfoStats(m), 20, 100, 50, 10000, span),
                        expected[m])
            << "measure " << m;
    // Enum values past the last measure, such as 7 and 255, score 0.
    EXPECT_EQ(RelationshipComputation(TMutualInfoStats(7), 20, 100, 50, 10000, span), 0.0f);
    EXPECT_EQ(RelationshipComputation(TMutualInfoStats(255), 20, 100, 50, 10000, span), 0.0f);

    EXPECT_FLOAT_EQ(Dice_Coefficient(20, 100, 50), 0.2666666805744171f);
    EXPECT_FLOAT_EQ(SpecificMutualInformation(100, 50, 20, 10000), 5.321928024291992f);
    EXPECT_FLOAT_EQ(MI3(100, 50, 20, 10000), 13.965784072875977f);
    EXPECT_FLOAT_EQ(Z_Score(100, 50, 20, 10000, 8), 7.959925174713135f);
    EXPECT_FLOAT_EQ(Log_Likelihood_SameCorpus_Everts(100, 50, 20, 10000, 8), 41.45807647705078f);
    EXPECT_FLOAT_EQ(T_Score(100, 50, 20, 10000), 4.360332489013672f);
    // The Java and Dunning forms of the same-corpus log-likelihood agree here, and both MI
    // variants match plain MI.
    EXPECT_FLOAT_EQ(Log_likelihood_from_Java(100, 50, 20, 10000), 121.64627838134766f);
    EXPECT_FLOAT_EQ(Log_Likelihood_SameCorpus_Dunning(100, 50, 20, 10000), 121.64627838134766f);
    EXPECT_FLOAT_EQ(MI_Oakes171(100, 50, 20, 10000), 5.321928024291992f);
    EXPECT_FLOAT_EQ(MI_Durrant(100, 50, 20, 10000), 5.321928024291992f);
    // Overlap divides j by the smaller frequency: 20/50 = 0.4; zeros give 0 rather than dividing
    // by zero.
    EXPECT_FLOAT_EQ(Overlap_Coefficient(20, 100, 50), 0.4000000059604645f);
    EXPECT_EQ(Overlap_Coefficient(0, 0, 50), 0.0f);
    EXPECT_EQ(Dice_Coefficient(0, 0, 0), 0.0f);
}

TEST(PairMeasures, SumsAndProductsAre64Bit) {
    // 2·kMax / (kMax + kMax) reaches 1 only if the sum is taken in 64 bits.
    EXPECT_FLOAT_EQ(Dice_Coefficient(kMax, kMax, kMax), 1.0f);
    // f1·f2 = 10^10 exceeds 32 bits: 50000 − 10^10/10^9 = 49990, divided by √50000, is 223.562.
    EXPECT_FLOAT_EQ(T_Score(100000, 100000, 50000, 1000000000), 223.56207275390625f);
    EXPECT_FLOAT_EQ(Log_Likelihood_SameCorpus_Everts(300000000, 1000, 500, 2000000000, 10),
                    79.59013366699219f);
    EXPECT_FLOAT_EQ(Log_likelihood_from_Java(300000000, 1000, 500, 2000000000), 673.3450317382812f);
    EXPECT_FLOAT_EQ(SpecificMutualInformation(300000000, 1000, 500, 2000000000),
                    1.736965537071228f);
}

TEST(PairMeasures, LogLikelihoodFormsAtIndependence) {
    // f1 f2 / N = j: no association.
    EXPECT_NEAR(Log_likelihood_from_Java(10, 10, 1, 100), 0.0f, 1e-5);
    EXPECT_GE(Log_likelihood_from_Java(10, 10, 1, 100), 0.0f);
    EXPECT_NEAR(Log_Likelihood_SameCorpus_Dunning(10, 10, 1, 100), 0.0f, 1e-5);
    // With j = 10 instead of the expected 1, the association is strong: 65.0166.
    EXPECT_FLOAT_EQ(Log_likelihood_from_Java(10, 10, 10, 100), 65.01659467828972f);
    // Rounding may take Dunning's form a hair below 0 there, never Java's.
    for (const auto& [f1, f2, j, N] :
         {std::array{20, 50, 10, 100}, std::array{1000, 1000, 100, 10000},
          std::array{70, 300, 21, 1000}, std::array{30, 70, 21, 100}}) {
        // Every row keeps f1·f2/N = j (for example 70 · 300 / 1000 = 21), so both forms sit at
        // their zero point, and Java's must not dip below it.
        EXPECT_GE(Log_likelihood_from_Java(f1, f2, j, N), 0.0f);
        EXPECT_NEAR(Log_Likelihood_SameCorpus_Dunning(f1, f2, j, N), 0.0f, 1e-4);
    }
}

TEST(PairMeasures, ValuesWithoutAFiniteScore) {
    // j = 0 sends the log and t measures toward minus infinity, so they report −FLT_MAX; Z with f1
    // = 0 but j > 0 reports +FLT_MAX, yet with j = 0 as well it is 0.
    EXPECT_EQ(T_Score(100, 50, 0, 10000), -kFloatMax);
    EXPECT_EQ(Z_Score(0, 50, 5, 10000, 8), kFloatMax);
    EXPECT_EQ(Z_Score(0, 50, 0, 10000, 8), 0.0f);
    EXPECT_EQ(SpecificMutualInformation(100, 50, 0, 10000), -kFloatMax);
    EXPECT_EQ(SpecificMutualInformation(0, 0, 0, 0), 0.0f);
    EXPECT_EQ(MI3(100, 50, 0, 10000), -kFloatMax);
    // NaN gives the same 0.99 as small values do, and infinity gives a tail of 0.
    EXPECT_EQ(ChiSquareTailProbability(std::numeric_limits<float>::quiet_NaN()), 0.99);
    EXPECT_EQ(ChiSquareTailProbability(std::numeric_limits<float>::infinity()), 0.0);
}

// Every routine over every mix of 0, -1, 1, INT32_MAX and INT32_MIN gives a
// finite result without a sanitizer report.
TEST(ExtremeInputs, EveryScoreStaysFinite) {
    // Seven is an ordinary positive value beside the edge cases; six values in four places give
    // the 1296 mixes counted at the end.
    const int32_t values[] = {0, -1, 1, 7, kMax, kMin};
    // The int16 extremes test span sums: S is summed in 32 bits, so 32767 + 32767 fits, and the
    // right side also repeats the left one.
    const int16_t spans[] = {0, -1, 5, std::numeric_limits<int16_t>::max(),
                             std::numeric_limits<int16_t>::min()};
    const auto finite = [](double v) { return std::isfinite(v); };
    int checked = 0;
    for (int32_t a : values)
        for (int32_t b : values)
            for (int32_t c : values)
                for (int32_t d : values) {
                    SCOPED_TRACE(testing::Message() << a << " " << b << " " << c << " " << d);
                    ASSERT_TRUE(finite(Log_likelihood_from_Java(a, b, c, d)));
                    ASSERT_TRUE(finite(Log_Likelihood_SameCorpus_Dunning(a, b, c, d)));
                    ASSERT_TRUE(finite(Log_Likelihood_Lancaster(a, b, c, d)));
                    ASSERT_TRUE(finite(PercentDiff({a, b}, {c, d})));
                    ASSERT_TRUE(finite(RelativeFrequencyLogRatio({a, b}, {c, d})));
                    ASSERT_TRUE(finite(SpecificMutualInformation(a, b, c, d)));
                    ASSERT_TRUE(finite(MI3(a, b, c, d)));
                    ASSERT_TRUE(finite(T_Score(a, b, c, d)));
                    ASSERT_TRUE(finite(MI_Oakes171(a, b, c, d)));
                    ASSERT_TRUE(finite(MI_Durrant(a, b, c, d)));
                    ASSERT_TRUE(finite(Dice_Coefficient(a, b, c)));
                    ASSERT_TRUE(finite(Overlap_Coefficient(a, b, c)));
                    TKeyword_entry_rec entry;
                    KWStatsCalculated({a, b}, {c, d}, entry);
                    ASSERT_TRUE(finite(entry.LL) && finite(entry.BIC_Score) &&
                                finite(entry.LogRatio));
                    ASSERT_GE(entry.f[0], 0);
                    ASSERT_GE(entry.f[1], 0);
                    for (int16_t left : spans)
                        for (int16_t right : {int16_t(0), int16_t(4), left}) {
                            const int32_t S = int32_t(left) + right;
                            ASSERT_TRUE(finite(Z_Score(a, b, c, d, S)));
                            ASSERT_TRUE(finite(Log_Likelihood_SameCorpus_Everts(a, b, c, d, S)));
                            for (int m = 0; m < kMutualInfoStatsCount; ++m)
                                ASSERT_TRUE(finite(RelationshipComputation(
                                    TMutualInfoStats(m), a, b, c, d, {left, right})));
                        }
                    // The stats records mix the same extremes into their count, mean and
                    // deviation.
                    const text_stats_rec A{a, float(b), float(c)}, B{d, float(c), float(a)};
                    text_stats_rec R;
                    MergedTextStats(A, B, R);
                    ASSERT_TRUE(finite(R.mean) && finite(R.std_dev));
                    const std::vector<int32_t> counts = {a, b, c, d};
                    ASSERT_TRUE(finite(DispersionValue(std::span<const int32_t>(counts))));
                    ASSERT_TRUE(finite(RelativeEntropy(counts)));
                    ++checked;
                }
    EXPECT_EQ(checked, 6 * 6 * 6 * 6);

    const double odd[] = {0,
                          -1,
                          1e308,
                          -1e308,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          kTiny64};
    for (double x : odd) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(finite(XLnX(x)));
        EXPECT_TRUE(finite(Log_Gamma(x)));
        // Clamping keeps finite values inside float's range, since converting a larger finite
        // double to float is undefined in C++; NaN passes through the clamp unchanged.
        EXPECT_TRUE(finite(ChiSquareTailProbability(float(std::clamp(x, -1e38, 1e38)))));
        const std::vector<double> values = {x, 1, 2, x};
        EXPECT_TRUE(finite(DispersionValue(std::span<const double>(values))));
        const std::array<TVector2Doubles, 2> table = {TVector2Doubles{x, 1}, TVector2Doubles{2, x}};
        EXPECT_TRUE(finite(LogLikelihoodRatio(table)));
    }
}

TEST(ChiSquareTail, MatchesTheNormalTail) {
    // With one degree of freedom the tail is erfc(√(x/2)), so 3.84 gives about 0.05, and a
    // negative x is read as its absolute value.
    ExpectRelative(0.05004352381048407, ChiSquareTailProbability(3.84f), 1e-6);
    ExpectRelative(1.0000662196759852e-06, ChiSquareTailProbability(23.928f), 1e-6);
    ExpectRelative(9.215887201256211e-09, ChiSquareTailProbability(33.0f), 1e-6);
    ExpectRelative(3.297053268997285e-09, ChiSquareTailProbability(35.0f), 1e-6);
    // Beyond 35, t = 36 − 34 = 2, which gives 0.8 / (2·10^9) / 2 / 2 = 10^-10.
    ExpectRelative(1e-10, ChiSquareTailProbability(36.0f), 1e-12); // beyond 35: the approximation
    ExpectRelative(0.05004352381048407, ChiSquareTailProbability(-3.84f), 1e-6);
    // Small statistics such as 0.5 return a fixed 0.99.
    EXPECT_EQ(ChiSquareTailProbability(0.5f), 0.99);
    // The series against erfc(sqrt(x/2)) over the whole range it serves.
    for (float x = 1; x <= 35; x += 0.125f)
        ExpectRelative(std::erfc(std::sqrt(double(x) / 2)), ChiSquareTailProbability(x), 1e-6);
}

TEST(LogGamma, IntegersAndHalfIntegers) {
    // Γ(1.5) = √π / 2, whose log is −0.1208; Γ(1) = Γ(2) = 1, so both give exactly 0.
    EXPECT_NEAR(Log_Gamma(1.5), -0.12078223763524543, 1e-15);
    EXPECT_EQ(Log_Gamma(1), 0.0);
    EXPECT_EQ(Log_Gamma(2), 0.0);
    for (double x : {3.0, 10.0, 0.5, 7.5, 100.5})
        EXPECT_NEAR(Log_Gamma(x), std::lgamma(x), 1e-9 * std::fabs(std::lgamma(x)) + 1e-12) << x;
    // Infinity and NaN have no usable result and give 0.
    EXPECT_EQ(Log_Gamma(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(Log_Gamma(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(Log_Gamma(1e300), 0.0); // y - 1 = y: would count down for ever
}

TEST(XLnX, Values) {
    // 0 · ln 0 is taken as its limit, 0.
    EXPECT_EQ(XLnX(0), 0.0);
    EXPECT_EQ(XLnX(1), 0.0);
    EXPECT_NEAR(XLnX(std::exp(1.0)), std::exp(1.0), 1e-15);
    EXPECT_NEAR(XLnX(0.5), 0.5 * std::log(0.5), 1e-15);
}

TEST(LogLikelihoodRatio, TableOfAnyRows) {
    const std::array<TVector2Doubles, 2> table = {TVector2Doubles{20, 30},
                                                  TVector2Doubles{780, 9870}};
    // This is the same figure as Everts's form gives for f1 100, f2 50, j 20 and N 10000 above,
    // here from a 2 × 2 table; a uniform table gives 0, and so does an empty one.
    EXPECT_FLOAT_EQ(float(LogLikelihoodRatio(table)), 41.45807647705078f);
    const std::array<TVector2Doubles, 2> even = {TVector2Doubles{10, 10}, TVector2Doubles{10, 10}};
    EXPECT_NEAR(LogLikelihoodRatio(even), 0.0, 1e-12);
    EXPECT_EQ(LogLikelihoodRatio({}), 0.0);
}

TEST(ArrayCoefficients, MatchAndRun) {
    const std::vector<uint32_t> a = {1, 2, 2, 3}, b = {2, 3, 3};
    // a has four items and b three, and two matches are counted: 2·2/(4+3) = 4/7.
    EXPECT_FLOAT_EQ(Dice_Coefficient(a, b), 4.0f / 7.0f);
    const std::vector<uint32_t> c = {5, 6, 7, 9}, d = {1, 5, 6, 7};
    // Overlap takes the longest run the two lists share over their length (equal for both lists
    // here): 5, 6, 7 is three of four, 0.75; for e and f, the run 7, 8, 9 beats 1, 2, giving 3/5.
    EXPECT_FLOAT_EQ(Overlap_Coefficient(c, d), 0.75f);
    // The longest of several runs counts.
    const std::vector<uint32_t> e = {1, 2, 7, 8, 9}, f = {7, 8, 9, 1, 2};
    EXPECT_FLOAT_EQ(Overlap_Coefficient(e, f), 0.6f);
    // An empty side, or no shared item, gives 0.
    EXPECT_EQ(Dice_Coefficient(a, {}), 0.0f);
    EXPECT_EQ(Overlap_Coefficient({}, b), 0.0f);
    EXPECT_EQ(Dice_Coefficient(std::vector<uint32_t>{1}, std::vector<uint32_t>{2}), 0.0f);
}

TEST(Spread, DispersionAndRelativeEntropy) {
    const std::vector<int32_t> one_two_three = {1, 2, 3};
    const std::vector<double> one_two_three_d = {1, 2, 3};
    // 0.7113 is 1 − (s/mean)/√(n−1) with the population deviation: s = √(2/3) = 0.8165 and the
    // mean is 2, so the result is 1 − 0.4082/√2.
    EXPECT_NEAR(DispersionValue(std::span<const int32_t>(one_two_three)), 0.7113248654051871,
                1e-12);
    EXPECT_NEAR(DispersionValue(std::span<const double>(one_two_three_d)), 0.7113248654051871,
                1e-12);
    const std::vector<int32_t> two = {5, 9}, same = {2, 2, 2}, zero_mean = {-1, 0, 1};
    // Two items give 0 and equal items give 1; a mean of 0 gives 0 rather than dividing by it.
    EXPECT_EQ(DispersionValue(std::span<const int32_t>(two)), 0.0);
    EXPECT_EQ(DispersionValue(std::span<const int32_t>(same)), 1.0);
    EXPECT_EQ(DispersionValue(std::span<const int32_t>(zero_mean)), 0.0);

    // Shares of 1/4, 1/4 and 1/2 carry 1.5 bits of entropy, and 1.5 / log2 3 = 0.9464; equal
    // counts give 1, and a single nonzero count gives 0.
    EXPECT_NEAR(RelativeEntropy(std::vector<int32_t>{1, 1, 2}), 0.9463946303571862, 1e-12);
    EXPECT_NEAR(RelativeEntropy(std::vector<int32_t>{5, 5, 5, 5}), 1.0, 1e-12);
    EXPECT_EQ(RelativeEntropy(std::vector<int32_t>{10, 0, 0}), 0.0);
    // Empty or all-zero counts give 0; two kMax counts still give 1, although their total exceeds
    // 32 bits.
    EXPECT_EQ(RelativeEntropy(std::vector<int32_t>{}), 0.0);
    EXPECT_EQ(RelativeEntropy(std::vector<int32_t>{0, 0}), 0.0);
    EXPECT_EQ(RelativeEntropy(std::vector<int32_t>{kMax, kMax}), 1.0);
}

TEST(MergedTextStats, WeightsTheMeans) {
    text_stats_rec r;
    // n adds the counts, and the mean is weighted by them: (10·4 + 30·8)/40 = 7.
    MergedTextStats({10, 4, 3}, {30, 8, 4}, r);
    EXPECT_EQ(r.n, 40);
    EXPECT_FLOAT_EQ(r.mean, 7.0f);
    EXPECT_FLOAT_EQ(r.std_dev, 5.0f);
    // An empty first side still gives the mean of the second.
    MergedTextStats({0, 0, 0}, {30, 8, 4}, r);
    EXPECT_EQ(r.n, 30);
    EXPECT_FLOAT_EQ(r.mean, 8.0f);
    EXPECT_FLOAT_EQ(r.std_dev, 4.0f);
    MergedTextStats({0, 0, 0}, {0, 0, 0}, r);
    EXPECT_EQ(r.n, 0);
    EXPECT_EQ(r.mean, 0.0f);
    EXPECT_EQ(r.std_dev, 0.0f);
    // The count is summed in 64 bits and kept within 32.
    MergedTextStats({kMax, 2, 0}, {kMax, 4, 0}, r);
    EXPECT_EQ(r.n, kMax);
    EXPECT_FLOAT_EQ(r.mean, 3.0f);
    // The flag negates the value; without it, the value passes through unchanged.
    EXPECT_EQ(FloatCorrectedIfBelowZero(true, 2.5), -2.5);
    EXPECT_EQ(FloatCorrectedIfBelowZero(false, 2.5), 2.5);
}

} // namespace
} // namespace qm7
