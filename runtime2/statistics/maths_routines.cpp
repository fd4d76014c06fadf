/*
 * Computes keyness and word-pair association scores from 32-bit counts. Sums and products are
 * widened to 64 bits and the arithmetic is done in doubles; the scores then pass through Score or
 * Finite, so NaN becomes 0 and an overflow becomes the type's limit. The anonymous helpers carry
 * the shared work: SameCorpusLL and LancasterLL build log likelihoods from XLnX terms, Guarded and
 * ContingencyCells replace non-positive quantities with kTiny64, and RelativeRate rounds rates to
 * float before LogRatio divides them. Alongside sit dispersion, relative entropy, log-gamma, a
 * chi-square tail, in-place sorts with NaN-last comparers, a clock-seeded shuffle, bit masks, and
 * index arithmetic for a triangular array of unordered pairs.
 */
#include "runtime2/statistics/maths_routines.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "runtime1/core/myKpSmall.h"

namespace qm7 {

namespace {

constexpr double kSingleMax = std::numeric_limits<float>::max();
constexpr double kDoubleMax = std::numeric_limits<double>::max();
// ln sqrt(pi): what a half-integer's sum of logs lacks.
constexpr double kLnSqrtPi = 0.5723649429247001;

// A 32-bit score: NaN is 0, a value beyond the range of a float its limit.
float Score(double v) {
    if (std::isnan(v))
        return 0;
    return float(std::clamp(v, -kSingleMax, kSingleMax));
}

// A 64-bit result: NaN is 0, an infinity the largest double.
double Finite(double v) {
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -kDoubleMax, kDoubleMax);
}

// A value held as a 32-bit float, as the formulas that say so do; beyond
// the range it is the range's limit.
double AsSingle(double v) {
    if (std::isnan(v))
        return v;
    return double(float(std::clamp(v, -kSingleMax, kSingleMax)));
}

// Clamps a 64-bit value into the int32 range, so two counts of 2000000000 merge to 2147483647
// instead of wrapping negative.
int32_t Saturated(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// `v > 0` is false for NaN as well as for zero and negatives, so all three come back as kTiny64.
double Guarded(double v) {
    return v > 0 ? v : kTiny64;
}

// The unnormalised entropy of a split: XLnX of the whole less XLnX of each part. Because XLnX(0)
// is 0, an empty part adds nothing.
double EntropyOf2(double a, double b) {
    return XLnX(a + b) - XLnX(a) - XLnX(b);
}

double EntropyOf4(double a, double b, double c, double d) {
    return XLnX(a + b + c + d) - XLnX(a) - XLnX(b) - XLnX(c) - XLnX(d);
}

// The pair's 2 x 2 table, each cell at or below 0 taken as kTiny64.
struct TCells {
    double k11, k12, k21, k22;
    double Sum() const { return k11 + k12 + k21 + k22; }
};

// k11 is the joint count, k12 = f1 - j, k21 = f2 - j, and k22 the rest of N. Guarding keeps every
// cell positive, so the logs and square roots taken over it in MI3, T_Score and MI_Oakes171 stay
// finite.
TCells ContingencyCells(int64_t f1, int64_t f2, int64_t j, int64_t N) {
    return {Guarded(double(j)), Guarded(double(f1 - j)), Guarded(double(f2 - j)),
            Guarded(double(N - f1 - f2 + j))};
}

// 2 (row + col - mat), unclamped.
double SameCorpusLL(int64_t f1, int64_t f2, int64_t j, int64_t N) {
    // A table whose j equals f1 f2 / N, such as f1 = f2 = 10, j = 1, N = 100, scores 0 up to
    // rounding.
    const double row = EntropyOf2(double(f1), double(N - f1));
    const double col = EntropyOf2(double(f2), double(N - f2));
    const double mat =
        EntropyOf4(double(j), double(f1 - j), double(f2 - j), double(N - f1 - f2 + j));
    return 2 * (row + col - mat);
}

double LancasterLL(int64_t o1, int64_t o2, int64_t T1, int64_t T2) {
    const double a = Guarded(double(o1)), b = Guarded(double(o2));
    const double t1 = Guarded(double(T1)), t2 = Guarded(double(T2));
    // The guarded totals keep t1 + t2 above 0, so E1 and E2 are finite even when a total is 0 or
    // negative.
    const double E1 = Guarded((a + b) * t1 / (t1 + t2));
    const double E2 = Guarded((a + b) * t2 / (t1 + t2));
    // o ln(o/E) as o (ln o - ln E): o/E of a tiny o would underflow to 0.
    const auto term = [](int64_t o, double E) {
        return o > 0 ? double(o) * (std::log(double(o)) - std::log(E)) : 0.0;
    };
    return 2 * (term(o1, E1) + term(o2, E2));
}

double RelativeRate(int64_t a, int64_t t) {
    // Rounding to float matches the 32-bit formulas. A count of 0 gives a rate of 0, which is
    // replaced by kTiny32 so the log2 in LogRatio stays finite: with a1 = 0, the result is about
    // -149 plus log2 of 1 / r2.
    const double r = t > 0 ? AsSingle(double(a) / double(t)) : kTiny32;
    return r == 0 ? kTiny32 : r;
}

double LogRatio(int64_t a1, int64_t a2, int64_t t1, int64_t t2) {
    return std::log2(RelativeRate(a1, t1) / RelativeRate(a2, t2));
}

// H(v) = sum of p ln p, p = v_i / sum v, terms with p at or below 0 left out.
template <typename Values> double PLogP(const Values& v) {
    double total = 0;
    for (double x : v)
        total += x;
    double h = 0;
    for (double x : v) {
        // With a total of 0, every p is 0/0 = NaN, which fails p > 0, so an all-zero input gives
        // 0.
        const double p = x / total;
        if (p > 0)
            h += p * std::log(p);
    }
    return h;
}

template <typename T> double Dispersion(std::span<const T> X) {
    const size_t n = X.size();
    // Example: {2, 4, 6} has mean 4, squares 8, and sd sqrt(8/2) = 2, giving 1 - 0.5/sqrt(3) ≈
    // 0.711.
    if (n <= 2)
        return 0;
    double sum = 0;
    for (T x : X)
        sum += double(x);
    const double mean = sum / double(n);
    if (mean == 0)
        return 0;
    double squares = 0;
    for (T x : X)
        squares += (double(x) - mean) * (double(x) - mean);
    const double sd = std::sqrt(squares / double(n - 1));
    return Finite(1 - (sd / mean) / std::sqrt(double(n)));
}

} // namespace

// ---- log likelihood ----

double XLnX(double x) {
    // The negated test also sends NaN to 0.
    if (!(x > 0))
        return 0;
    return Finite(x * std::log(x));
}

float Log_likelihood_from_Java(int32_t f1, int32_t f2, int32_t j, int32_t N) {
    const double ll = SameCorpusLL(f1, f2, j, N);
    // A value just below 0, which rounding can leave on an independent table, is floored to 0
    // here. The Dunning variant keeps its sign.
    return ll >= 0 ? Score(ll) : 0;
}

float Log_Likelihood_SameCorpus_Dunning(int32_t f1, int32_t f2, int32_t j, int32_t N) {
    return Score(SameCorpusLL(f1, f2, j, N));
}

double LogLikelihoodRatio(std::span<const TVector2Doubles> k) {
    std::vector<double> cells, rows;
    TVector2Doubles columns{};
    for (const TVector2Doubles& row : k) {
        // Flattens the cells and accumulates row and column totals in the same pass, so the three
        // PLogP calls see the same numbers.
        cells.insert(cells.end(), row.begin(), row.end());
        rows.push_back(row[0] + row[1]);
        columns[0] += row[0];
        columns[1] += row[1];
    }
    double total = 0;
    for (double c : cells)
        total += c;
    // Example: rows (5, 0) and (0, 5) give T = 10. PLogP(cells), PLogP(rows) and PLogP(columns)
    // are each ln 0.5, so the result is 2 · 10 · ln 2 ≈ 13.86.
    return Finite(2 * total * (PLogP(cells) - PLogP(rows) - PLogP(columns)));
}

float Log_Likelihood_SameCorpus_Everts(int32_t f1, int32_t f2, int32_t j, int32_t N, int32_t S) {
    // Widening first lets f1 · S and the sums be formed in 64 bits before they become doubles.
    const int64_t wide_f1 = f1, wide_f2 = f2, wide_j = j, wide_N = N;
    const std::array<TVector2Doubles, 2> table = {
        TVector2Doubles{double(wide_j), double(wide_f2 - wide_j)},
        TVector2Doubles{double(wide_f1 * S - wide_j), double(wide_N - wide_f1 - wide_f2 + wide_j)}};
    return Score(LogLikelihoodRatio(table));
}

float Log_Likelihood_Lancaster(int32_t o1, int32_t o2, int32_t T1, int32_t T2) {
    return Score(LancasterLL(o1, o2, T1, T2));
}

// ---- keyness ----

void KWStatsCalculated(const std::array<int32_t, 2>& frequencies,
                       const std::array<int32_t, 2>& totals, TKeyword_entry_rec& entry) {
    // Resetting the whole record first means a fallback return leaves the other fields at their
    // defaults.
    entry = TKeyword_entry_rec{};
    entry.lemma_words = std::make_unique<TMyStreamableStringlist>();
    entry.f = {Saturated(std::abs(int64_t(frequencies[0]))),
               Saturated(std::abs(int64_t(frequencies[1])))};
    const int64_t T1 = totals[0], T2 = totals[1];
    const double log_ratio = LogRatio(frequencies[0], frequencies[1], T1, T2);
    const double expected =
        double(T1) * double(int64_t(frequencies[0]) + frequencies[1]) / double(T1 + T2);
    // Log likelihood is taken over the saturated absolute counts, while the log ratio and the
    // expected frequency use the raw ones.
    const double ll = LancasterLL(entry.f[0], entry.f[1], T1, T2);
    const double bic = ll - std::log(double(T1 + T2));
    if (!std::isfinite(log_ratio) || !std::isfinite(expected) || !std::isfinite(ll) ||
        !std::isfinite(bic)) {
        entry.LL = 1.0f;
        entry.LogRatio = 1.0f;
        return;
    }
    entry.LogRatio = Score(log_ratio);
    entry.BIC_Score = Score(bic);
    // The sign of LL shows direction: an o1 below its expected frequency marks the word as
    // under-used, and LL is negated.
    entry.negative_score = entry.f[0] < expected;
    entry.LL = Score(entry.negative_score ? -ll : ll);
}

float PercentDiff(const std::array<int32_t, 2>& frequencies, const std::array<int32_t, 2>& totals) {
    const auto rate = [](int64_t o, int64_t n) {
        return n > 0 ? AsSingle(double(o) / double(n)) : double(kTiny32);
    };
    const double r1 = rate(frequencies[0], totals[0]), r2 = rate(frequencies[1], totals[1]);
    // When o2 is 0, r2 is 0: a positive r1 gives +infinity, which Score clamps to the float
    // maximum, and r1 = 0 gives NaN, which becomes 0.
    return Score(100 * (r1 - r2) / r2);
}

float RelativeFrequencyLogRatio(const std::array<int32_t, 2>& frequencies,
                                const std::array<int32_t, 2>& totals) {
    return Score(LogRatio(frequencies[0], frequencies[1], totals[0], totals[1]));
}

// ---- association of a word pair ----

float RelationshipComputation(TMutualInfoStats measure, int32_t j, int32_t f1, int32_t f2,
                              int32_t N, Tdouble_smallint_type span) {
    // Summed in 32 bits from the span's two sides; it is the window width that the Z score and the
    // Everts table multiply f1 by.
    const int32_t S = int32_t(span.to_left) + int32_t(span.to_right);
    switch (measure) {
    case MI_Dice:
        return Dice_Coefficient(j, f1, f2);
    case MI_MI:
        return SpecificMutualInformation(f1, f2, j, N);
    case MI_MI3:
        return MI3(f1, f2, j, N);
    case MI_Z:
        return Z_Score(f1, f2, j, N, S);
    case MI_log_likelihood:
        return Log_Likelihood_SameCorpus_Everts(f1, f2, j, N, S);
    case MI_T_Score:
        return T_Score(f1, f2, j, N);
    case MI_Log_Ratio:
        // With N passed as both totals, this is log2 of f1/N over f2/N, each rounded to float.
        return Score(LogRatio(f1, f2, N, N));
    }
    return 0;
}

float Dice_Coefficient(int32_t j, int32_t f1, int32_t f2) {
    const int64_t sum = int64_t(f1) + f2;
    return sum == 0 ? 0 : Score(2.0 * j / double(sum));
}

float Overlap_Coefficient(int32_t j, int32_t f1, int32_t f2) {
    const int32_t least = std::min(f1, f2);
    return least == 0 ? 0 : Score(double(j) / least);
}

float Dice_Coefficient(std::span<const uint32_t> A, std::span<const uint32_t> B) {
    if (A.empty() || B.empty())
        return 0;
    std::vector<bool> taken(B.size());
    int64_t matches = 0;
    // Greedy one-to-one matching: each element of A claims the first equal, unclaimed element of
    // B. Example: A = {5, 5, 7}, B = {5, 9} gives 1 match, so 2 · 1 / 5 = 0.4.
    for (uint32_t a : A)
        for (size_t k = 0; k < B.size(); ++k)
            if (!taken[k] && B[k] == a) {
                taken[k] = true;
                ++matches;
                break;
            }
    return Score(2.0 * double(matches) / double(A.size() + B.size()));
}

float Overlap_Coefficient(std::span<const uint32_t> A, std::span<const uint32_t> B) {
    if (A.empty() || B.empty())
        return 0;
    std::vector<bool> used_a(A.size()), used_b(B.size());
    size_t longest = 0;
    for (size_t i = 0; i < A.size(); ++i) {
        if (used_a[i])
            continue;
        size_t k = 0;
        // Looks for the first unused element of B equal to A[i]; when there is none, A[i] starts
        // no run.
        while (k < B.size() && (used_b[k] || B[k] != A[i]))
            ++k;
        if (k == B.size())
            continue;
        size_t run = 1;
        // Extends the run while the following elements agree, marking them used so later starts
        // skip them. Example: A = {1, 2, 3}, B = {2, 3} gives a run of 2, and 2 / min(3, 2) = 1.
        while (i + run < A.size() && k + run < B.size() && A[i + run] == B[k + run]) {
            used_a[i + run] = used_b[k + run] = true;
            ++run;
        }
        used_a[i] = used_b[k] = true;
        longest = std::max(longest, run);
    }
    return Score(double(longest) / double(std::min(A.size(), B.size())));
}

float SpecificMutualInformation(int32_t f1, int32_t f2, int32_t j, int32_t N) {
    const double n = N;
    // A j of 0 gives log2(0) = -infinity, clamped to the float minimum; an N of 0 gives NaN, so 0.
    return Score(std::log2((j / n) / ((f1 / n) * (f2 / n))));
}

float MI3(int32_t f1, int32_t f2, int32_t j, int32_t N) {
    const TCells k = ContingencyCells(f1, f2, j, N);
    // When the cells are positive, k11 + k12 is f1, k11 + k21 is f2, and Sum() is N. Cubing k11
    // weights the joint count over MI_Oakes171's form.
    return Score(std::log2(k.k11 * k.k11 * k.k11 * k.Sum() / ((k.k11 + k.k12) * (k.k11 + k.k21))));
}

float T_Score(int32_t f1, int32_t f2, int32_t j, int32_t N) {
    const TCells k = ContingencyCells(f1, f2, j, N);
    // k11 is guarded, so the square root is never of 0. A j of 0 divides about -f1 f2 / N by
    // sqrt(kTiny64), and Score clamps the result to the float minimum.
    return Score((k.k11 - double(int64_t(f1) * f2) / N) / std::sqrt(k.k11));
}

float MI_Oakes171(int32_t f1, int32_t f2, int32_t j, int32_t N) {
    const TCells k = ContingencyCells(f1, f2, j, N);
    return Score(std::log2(k.k11 * k.Sum() / ((k.k11 + k.k12) * (k.k11 + k.k21))));
}

float MI_Durrant(int32_t f1, int32_t f2, int32_t j, int32_t N) {
    // The quotient is rounded to float before log2 is taken.
    return Score(std::log2(AsSingle(j / (double(int64_t(f1) * f2) / N))));
}

float Z_Score(int32_t f1, int32_t f2, int32_t j, int32_t N, int32_t S) {
    double p = f2 / double(int64_t(N) - f1);
    // p is 0 only when f2 is 0. Replacing it keeps the expected frequency and the square root's
    // argument above 0 when f1 and S are positive.
    if (p == 0)
        p = kTiny64;
    const double expected = f1 * p * S;
    return Score((j - expected) / std::sqrt(expected * (1 - p)));
}

// ---- spread, tails and statistics ----

double DispersionValue(std::span<const double> X) {
    return Dispersion(X);
}

double DispersionValue(std::span<const int32_t> X) {
    return Dispersion(X);
}

double RelativeEntropy(std::span<const int32_t> X) {
    int64_t total = 0;
    for (int32_t x : X)
        total += x;
    // The size check covers the empty span; the total check avoids dividing by 0 below.
    if (X.empty() || total == 0)
        return 0;
    double h = 0;
    for (int32_t x : X)
        if (x != 0) {
            const double p = double(x) / double(total);
            h += p * std::log2(p);
        }
    h = std::fabs(h);
    // Zero counts add no term but still count toward the number of slots. Example: {1, 1, 2, 0}
    // gives h = 1.5 over log2 4 = 2, which is 0.75. A single element gives most = 0, so 0.
    const double most = std::log2(double(X.size()));
    return h == 0 || most == 0 ? 0 : Finite(h / most);
}

double Log_Gamma(double x) {
    double y = x - 1;
    // Once subtracting 1 no longer changes y, which happens above 2^53, the countdown below could
    // not end, so such an x gives 0.
    if (!std::isfinite(x) || y - 1 == y)
        return 0;
    double sum = 0;
    // Sums ln(x-1) + ln(x-2) + ... down to 1 or 1/2, one step per unit of x. Example: x = 2 gives
    // ln 1 = 0, the log of Gamma(2) = 1.
    while (y > 0) {
        MyYieldProcess();
        sum += std::log(y);
        y -= 1;
    }
    // The countdown from a half-integer passes 1/2 and ends at -1/2, so it adds the missing ln
    // sqrt(pi). Example: x = 1.5 gives ln 0.5 + ln sqrt(pi), the log of Gamma(1.5).
    if (y < 0)
        sum += kLnSqrtPi;
    return Finite(sum);
}

double ChiSquareTailProbability(float x) {
    const double v = std::fabs(double(x));
    if (std::isnan(v))
        return 0.99;
    // Above 35 a closed-form decay is used instead of the series.
    if (v > 35) {
        const double t = v - 34;
        return Finite(0.8 / (t * 1e9) / t / t);
    }
    if (v < 1)
        return 0.99;
    const double z = v / 2;
    // The series prefactor z^(1/2) e^(-z) / Gamma(3/2) of the lower regularized incomplete gamma
    // with a = 1/2. Multiplied by the sum below, it gives the lower tail, and 1 minus it gives the
    // upper tail.
    const double w = std::exp(0.5 * std::log(z) - Log_Gamma(1.5) - z);
    if (w == 0)
        return 0;
    double term = 1, sum = 1, k = 0.5;
    do {
        MyYieldProcess();
        k += 1;
        term *= z / k;
        sum += term;
    } while (term / sum > 0);
    return Finite(1 - w * sum);
}

double FloatCorrectedIfBelowZero(bool negate, double x) {
    return negate ? -x : x;
}

void MergedTextStats(const text_stats_rec& A, const text_stats_rec& B, text_stats_rec& R) {
    R = text_stats_rec{};
    const int64_t n = int64_t(A.n) + B.n;
    R.n = Saturated(n);
    if (n > 0)
        R.mean = Score((double(A.n) * A.mean + double(B.n) * B.mean) / double(n));
    // The deviations are combined as a sum of squares; a non-positive sum leaves std_dev at its
    // reset default.
    const double variance = double(A.std_dev) * A.std_dev + double(B.std_dev) * B.std_dev;
    if (variance > 0)
        R.std_dev = Score(std::sqrt(variance));
}

// ---- sorts ----

namespace {

template <typename F> int CompareFloats(F a, F b, bool descending) {
    const bool a_nan = std::isnan(a), b_nan = std::isnan(b);
    // NaN handling happens before the descending flip, so NaN sorts last in both directions, and
    // two NaNs compare equal.
    if (a_nan || b_nan)
        return a_nan == b_nan ? 0 : (a_nan ? 1 : -1);
    const int c = a < b ? -1 : (b < a ? 1 : 0);
    return descending ? -c : c;
}

} // namespace

int TIntSingleComparer::Compare(float a, float b) const {
    return CompareFloats(a, b, descending);
}

int TIntExtendedComparer::Compare(long double a, long double b) const {
    return CompareFloats(a, b, descending);
}

void SortAnArrayOfSingles(std::vector<float>& values, bool descending) {
    if (values.size() < 2)
        return;
    TIntSingleComparer comparer;
    comparer.descending = descending;
    // Turns the three-way compare into the strict less-than that std::sort needs. With NaN placed
    // consistently, the ordering stays strict and weak.
    std::sort(values.begin(), values.end(),
              [&](float a, float b) { return comparer.Compare(a, b) < 0; });
}

void SortAnArrayOfExtendeds(std::vector<long double>& values, bool descending) {
    if (values.size() < 2)
        return;
    TIntExtendedComparer comparer;
    comparer.descending = descending;
    std::sort(values.begin(), values.end(),
              [&](long double a, long double b) { return comparer.Compare(a, b) < 0; });
}

void SortAnArrayOfIntegers(std::vector<int32_t>& values, bool descending) {
    if (values.size() < 2)
        return;
    // No NaN is possible here, so a plain comparison suffices.
    std::sort(values.begin(), values.end(),
              [descending](int32_t a, int32_t b) { return descending ? b < a : a < b; });
}

// ---- shuffled numbers ----

TShuffledNumbers::TShuffledNumbers(int32_t an_upper_limit)
    : upper_limit(an_upper_limit),
      generator_(uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {
    // The negative check comes after the members are built, but before any array is sized from the
    // count.
    if (an_upper_limit < 0)
        throw std::length_error("TShuffledNumbers: a negative count of numbers (" +
                                std::to_string(an_upper_limit) + ")");
    ComputeShuffledNonRepeatedNumbers();
}

void TShuffledNumbers::ComputeShuffledNonRepeatedNumbers() {
    const int32_t n = upper_limit;
    temp_int.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        temp_int[size_t(i)] = i;
    if (n < 2)
        return; // nothing to draw from
    // Partners are drawn from 0 .. n-2. A draw equal to i is redrawn only when n > 2, so with n =
    // 2 every draw is 0 and the order always ends 1, 0.
    std::uniform_int_distribution<int32_t> partner(0, n - 2);
    for (int32_t i = 0; i < n; ++i) {
        MyYieldProcess();
        int32_t r = partner(generator_);
        while (r == i && n > 2)
            r = partner(generator_);
        std::swap(temp_int[size_t(i)], temp_int[size_t(r)]);
    }
}

int32_t TShuffledNumbers::GetANumber(int32_t index) const {
    return index >= 0 && size_t(index) < temp_int.size() ? temp_int[size_t(index)] : -1;
}

// ---- bits ----

namespace {

// The inner cast matters for uint16_t: the shift promotes to int, and the result is narrowed back
// to T. The tables are built at compile time.
template <typename T, size_t N> constexpr std::array<T, N> Masks() {
    std::array<T, N> masks{};
    for (size_t i = 0; i < N; ++i)
        masks[i] = T(T(1) << i);
    return masks;
}

} // namespace

const std::array<uint32_t, 32> bit_array32 = Masks<uint32_t, 32>();
const std::array<uint16_t, 16> bit_array16 = Masks<uint16_t, 16>();

bool IsBitSet32(int32_t bit, uint32_t value) {
    // The range check comes before the table index, so an out-of-range bit reads nothing and
    // returns false.
    return bit >= 0 && bit < 32 && (value & bit_array32[size_t(bit)]) == bit_array32[size_t(bit)];
}

bool IsBitSet16(int32_t bit, uint16_t value) {
    return bit >= 0 && bit < 16 && (value & bit_array16[size_t(bit)]) == bit_array16[size_t(bit)];
}

void SetBit32(int32_t bit, uint32_t& value) {
    if (bit >= 0 && bit < 32)
        value |= bit_array32[size_t(bit)];
}

void SetBit16(int32_t bit, uint16_t& value) {
    if (bit >= 0 && bit < 16)
        value = uint16_t(value | bit_array16[size_t(bit)]);
}

void SwapAround(T2_longint_rec& pair) {
    std::swap(pair.long0, pair.long1);
}

// ---- pair arrays ----

namespace {

int64_t PairCount(int64_t n) {
    return n * (n - 1) / 2;
}

// The position of the first pair of row y (the pairs whose smaller index is y).
int64_t RowStart(int64_t y, int64_t n) {
    // Example: n = 4 gives row starts 0, 3 and 5, for the pairs (0,1), (1,2) and (2,3).
    return y * (2 * n - y - 1) / 2;
}

} // namespace

int64_t SingleArrayLengthForXInterRelationships(int32_t n) {
    return n < 0 ? 0 : int64_t(n) * (int64_t(n) + 1) / 2;
}

int64_t SingleArrayPosForXYValue(int32_t x, int32_t y, int32_t n) {
    if (x == y || x < 0 || y < 0 || x >= n || y >= n)
        return -1;
    const int64_t X = int64_t(std::max(x, y)) + 1, Y = int64_t(std::min(x, y)) + 1;
    // Uses the 1-based X and Y. Example: n = 4, x = 1, y = 3 gives X = 4, Y = 2, and 8 + 4 - 4 - 3
    // - 1 = 4, the position of (1,3).
    const int64_t pos = Y * n + X - n - Y * (Y + 1) / 2 - 1;
    return pos < PairCount(n) ? pos : -1;
}

int64_t SingleArrayPosForXYValue1Based(int32_t x, int32_t y, int32_t n) {
    if (x == y || x <= 0 || y <= 0 || x > n || y > n)
        return -1;
    const int64_t X = std::max(x, y), Y = std::min(x, y);
    // Example: n = 4, x = 2, y = 4 gives 8 + 4 - 4 - 3 = 5, the fifth pair counting from 1.
    const int64_t pos = Y * n + X - n - Y * (Y + 1) / 2;
    return pos <= PairCount(n) ? pos : -1;
}

TPairPoint XYFromSingleArrayPosPos(int64_t pos, int32_t n) {
    if (pos <= 0)
        return {1, 0};
    const int64_t max = std::numeric_limits<int64_t>::max();
    // With n at or below 1 there are no real pairs, so each position is treated as its own row.
    // The guard keeps X from overflowing at the int64 maximum.
    if (n <= 1) // every step starts a new row
        return {pos == max ? max : pos + 1, pos};
    const int64_t pairs = PairCount(n);
    if (pos >= pairs - 1) { // the last pair, or past it: a row per step
        // Example: n = 4 has 6 pairs; pos 5 gives y = 2, which is (3, 2), and pos 6 gives (4, 3).
        const int64_t y = pos - pairs + n - 1;
        return {y == max ? max : y + 1, y};
    }
    // The row: the greatest y whose start is at or before pos.
    const long double m = 2.0L * n - 1;
    // Solves RowStart(y) = pos as a quadratic in y for an estimate. Rounding in the long double
    // square root can leave it a row off, which the loops below correct.
    int64_t y = int64_t((m - std::sqrt(m * m - 8.0L * (long double)pos)) / 2);
    y = std::clamp<int64_t>(y, 0, int64_t(n) - 2);
    // These two walks settle on the greatest y whose RowStart does not exceed pos, within 0 ..
    // n-2.
    while (y > 0 && RowStart(y, n) > pos)
        --y;
    while (y + 1 <= int64_t(n) - 2 && RowStart(y + 1, n) <= pos)
        ++y;
    // Example: n = 4, pos 4 gives an estimate of 1, and RowStart(1) = 3 ≤ 4 < 5, so the pair is (4
    // - 3 + 2, 1) = (3, 1).
    return {pos - RowStart(y, n) + y + 1, y};
}

} // namespace qm7
