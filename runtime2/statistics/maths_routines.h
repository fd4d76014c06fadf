// Keyness and word-association scores, and numeric helpers.
//
// Keyness compares a word's frequency in a text (o1 of T1 running words)
// with its frequency in a reference corpus (o2 of T2): log likelihood, log
// ratio, BIC and percentage difference. A word pair is scored from the node
// word's frequency f1, the other word's f2, their joint frequency j within
// the span, the running words N and the span's width S: Dice, mutual
// information and its variants, T and Z scores, log likelihood. Beside
// them: dispersion and relative entropy of a word's spread over texts, the
// chi-square tail that turns a log likelihood into p, and the merging of two
// text statistics.
//
// Counts are 32-bit; their sums and products are formed in 64 bits, the
// computation in doubles. A quantity about to be divided by or taken the
// logarithm of that would be zero or negative is replaced by kTiny64 or
// kTiny32, as each routine says. No routine returns NaN or an infinity: a
// result with no value is 0, one beyond the range of its type is the
// largest finite value of that type with its sign (±3.4028235e38 for the
// 32-bit scores). Whatever the inputs, nothing raises.
//
// The numeric helpers sort arrays of numbers in place, shuffle 0 .. n-1,
// test and set single bits through exported mask tables, and index a
// triangular array that keeps one value per unordered pair of n items: the
// pairs (0,1), (0,2) .. (0,n-1), (1,2) .. (n-2,n-1), in that order.
// Lengths and positions of those arrays are 64-bit; an index outside the
// items gives -1.
//
// The tiny values are subnormal: the library must not be built with
// -ffast-math, -Ofast or anything that flushes subnormals to zero.
//
// Ownership: the sorts work in place on the caller's array; the routines
// keep nothing. TShuffledNumbers owns its array.
//
// Threads: every routine is a pure function callable from any thread.
// Log_Gamma, ChiSquareTailProbability and the shuffle call the calling
// thread's yield hook (MyYieldProcess) once per round of their loops.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "platform/export.h"
#include "runtime1/core/basic_types.h"
#include "runtime1/definitions/Wdef.h"

namespace qm7 {

// The smallest positive doubles and floats: zero guards.
inline constexpr double kTiny64 = std::numeric_limits<double>::denorm_min();
inline constexpr float kTiny32 = std::numeric_limits<float>::denorm_min();

// ---- 2 x 2 tables ----

using TVector2Doubles = std::array<double, 2>;
// A 2 x 2 table by rows.
using TMatrix2Vector2Doubles = std::array<TVector2Doubles, 2>;

// The four cells of a 2 x 2 table, row by row.
struct T2by2XTabs_rec {
    double a = 0, b = 0, c = 0, d = 0;
};

// ---- log likelihood ----

// x ln x; 0 for x = 0 (and for x below 0, which has none).
QM7_EXPORT double XLnX(double x);
// 2 (row + col - mat) over the pair's 2 x 2 table of entropies, never
// below 0.
QM7_EXPORT float Log_likelihood_from_Java(int32_t f1, int32_t f2, int32_t j, int32_t N);
// The same without the floor at 0.
QM7_EXPORT float Log_Likelihood_SameCorpus_Dunning(int32_t f1, int32_t f2, int32_t j, int32_t N);
// 2 T (H(cells) - H(row sums) - H(column sums)) of a table of rows of two
// cells, T the sum of the cells; cells at or below 0 are left out of H.
QM7_EXPORT double LogLikelihoodRatio(std::span<const TVector2Doubles> k);
// LogLikelihoodRatio of the rows (j, f2 - j) and (f1 S - j, N - f1 - f2 + j).
QM7_EXPORT float Log_Likelihood_SameCorpus_Everts(int32_t f1, int32_t f2, int32_t j, int32_t N,
                                                  int32_t S);
// Keyness log likelihood: 2 (o1 ln(o1/E1) + o2 ln(o2/E2)), E the
// frequencies expected from the totals. A count at or below 0 adds nothing.
QM7_EXPORT float Log_Likelihood_Lancaster(int32_t o1, int32_t o2, int32_t T1, int32_t T2);

// ---- keyness ----

// Fills entry afresh (a new lemma_words, empty texts): f = (|o1|, |o2|),
// LogRatio, LL (negated, with negative_score set, when o1 is below the
// frequency expected), BIC_Score = |LL| - ln(T1 + T2). When a value has no
// finite result (totals of 0, say) LL and LogRatio are 1, BIC_Score 0 and
// negative_score false.
QM7_EXPORT void KWStatsCalculated(const std::array<int32_t, 2>& frequencies,
                                  const std::array<int32_t, 2>& totals, TKeyword_entry_rec& entry);
// 100 (r1 - r2) / r2 with r = o / T as 32-bit floats (kTiny32 for a total
// at or below 0).
QM7_EXPORT float PercentDiff(const std::array<int32_t, 2>& frequencies,
                             const std::array<int32_t, 2>& totals);
// log2 of the ratio of the relative frequencies o1/T1 and o2/T2, each a
// 32-bit float, a zero (or a total at or below 0) taken as kTiny32.
QM7_EXPORT float RelativeFrequencyLogRatio(const std::array<int32_t, 2>& frequencies,
                                           const std::array<int32_t, 2>& totals);

// ---- association of a word pair ----

// The measure's score of a pair, S = span.to_left + span.to_right; 0 for a
// measure beyond the seven.
QM7_EXPORT float RelationshipComputation(TMutualInfoStats measure, int32_t j, int32_t f1,
                                         int32_t f2, int32_t N, Tdouble_smallint_type span);
// 2j / (f1 + f2); 0 when f1 + f2 is 0.
QM7_EXPORT float Dice_Coefficient(int32_t j, int32_t f1, int32_t f2);
// j / min(f1, f2); 0 when the minimum is 0.
QM7_EXPORT float Overlap_Coefficient(int32_t j, int32_t f1, int32_t f2);
// Over two sequences of word-type numbers: Dice of the elements matched one
// to one (each element of A with the first unmatched equal one of B), and
// the overlap of the longest run the two share. 0 when either is empty.
QM7_EXPORT float Dice_Coefficient(std::span<const uint32_t> A, std::span<const uint32_t> B);
QM7_EXPORT float Overlap_Coefficient(std::span<const uint32_t> A, std::span<const uint32_t> B);
// log2((j/N) / ((f1/N)(f2/N))).
QM7_EXPORT float SpecificMutualInformation(int32_t f1, int32_t f2, int32_t j, int32_t N);
// log2(k11^3 N' / ((k11 + k12)(k11 + k21))) over the guarded 2 x 2 table,
// N' the sum of its cells.
QM7_EXPORT float MI3(int32_t f1, int32_t f2, int32_t j, int32_t N);
// (k11 - f1 f2 / N) / sqrt(k11), k11 = j guarded.
QM7_EXPORT float T_Score(int32_t f1, int32_t f2, int32_t j, int32_t N);
// log2(k11 N' / ((k11 + k12)(k11 + k21))) over the guarded table.
QM7_EXPORT float MI_Oakes171(int32_t f1, int32_t f2, int32_t j, int32_t N);
// log2(j / (f1 f2 / N)), the logarithm taken of a 32-bit float.
QM7_EXPORT float MI_Durrant(int32_t f1, int32_t f2, int32_t j, int32_t N);
// (j - E) / sqrt(E (1 - p)), p = f2 / (N - f1), E = f1 p S.
QM7_EXPORT float Z_Score(int32_t f1, int32_t f2, int32_t j, int32_t N, int32_t S);

// ---- spread, tails and statistics ----

// 1 - (s/m)/sqrt(n) of n values (mean m, sample standard deviation s); 0
// for fewer than 3 values or a mean of 0.
QM7_EXPORT double DispersionValue(std::span<const double> X);
QM7_EXPORT double DispersionValue(std::span<const int32_t> X);
// The entropy of the counts' shares over log2 of their number: 1 for an
// even spread, 0 when all is in one (or nothing is counted).
QM7_EXPORT double RelativeEntropy(std::span<const int32_t> X);
// ln Gamma(x) for positive integers and half-integers, by summing logs;
// 0 for a non-finite x or one too large to count down from.
QM7_EXPORT double Log_Gamma(double x);
// The upper-tail probability of chi-square with one degree of freedom: 0.99
// below 1 (and for NaN), an approximation above 35, the series between.
QM7_EXPORT double ChiSquareTailProbability(float x);
// -x when negate, else x.
QM7_EXPORT double FloatCorrectedIfBelowZero(bool negate, double x);
// R.n = A.n + B.n (kept within 32 bits); R.mean the weighted mean when R.n
// is above 0; R.std_dev = sqrt(A.std_dev^2 + B.std_dev^2).
QM7_EXPORT void MergedTextStats(const text_stats_rec& A, const text_stats_rec& B,
                                text_stats_rec& R);

// ---- sorts ----

// The comparisons of the sorts: -1, 0 or 1 by exact value (reversed when
// descending); a NaN comes after every number either way.
class QM7_EXPORT TIntSingleComparer {
public:
    int Compare(float a, float b) const;
    bool descending = false;
};

class QM7_EXPORT TIntExtendedComparer {
public:
    int Compare(long double a, long double b) const;
    bool descending = false;
};

// In place, ascending or descending; not stable.
QM7_EXPORT void SortAnArrayOfSingles(std::vector<float>& values, bool descending);
QM7_EXPORT void SortAnArrayOfExtendeds(std::vector<long double>& values, bool descending);
QM7_EXPORT void SortAnArrayOfIntegers(std::vector<int32_t>& values, bool descending);

// ---- shuffled numbers ----

// The numbers 0 .. n-1 in an order drawn from a generator seeded from the
// clock. Not a uniform shuffle: element i is exchanged with one of the
// elements 0 .. n-2.
class QM7_EXPORT TShuffledNumbers {
public:
    // std::length_error for a negative n.
    explicit TShuffledNumbers(int32_t an_upper_limit);

    // Draws a new order.
    void ComputeShuffledNonRepeatedNumbers();
    // Element index; -1 for an index outside 0 .. n-1.
    int32_t GetANumber(int32_t index) const;

    int32_t upper_limit = 0;
    std::vector<int32_t> temp_int;

private:
    std::mt19937 generator_;
};

// ---- bits ----

extern QM7_EXPORT const std::array<uint32_t, 32> bit_array32;
extern QM7_EXPORT const std::array<uint16_t, 16> bit_array16;

// False, and nothing set, for a bit index outside the table.
QM7_EXPORT bool IsBitSet32(int32_t bit, uint32_t value);
QM7_EXPORT bool IsBitSet16(int32_t bit, uint16_t value);
QM7_EXPORT void SetBit32(int32_t bit, uint32_t& value);
QM7_EXPORT void SetBit16(int32_t bit, uint16_t& value);

// Exchanges long0 and long1.
QM7_EXPORT void SwapAround(T2_longint_rec& pair);

// ---- pair arrays ----

// A point of a pair array: X the larger index, Y the smaller.
struct TPairPoint {
    int64_t X = 0, Y = 0;
};

// n(n+1)/2; 0 for n below 0.
QM7_EXPORT int64_t SingleArrayLengthForXInterRelationships(int32_t n);
// The position (from 0) of the pair {x, y} of 0-based indexes; -1 when
// x = y or either lies outside 0 .. n-1.
QM7_EXPORT int64_t SingleArrayPosForXYValue(int32_t x, int32_t y, int32_t n);
// The position (from 1) of the pair {x, y} of 1-based indexes; -1 when
// x = y or either lies outside 1 .. n.
QM7_EXPORT int64_t SingleArrayPosForXYValue1Based(int32_t x, int32_t y, int32_t n);
// The pair at a 0-based position: (1, 0) at or below 0. Beyond the last
// pair each further position gives (Y + 1, Y) with Y one greater.
QM7_EXPORT TPairPoint XYFromSingleArrayPosPos(int64_t pos, int32_t n);

} // namespace qm7
