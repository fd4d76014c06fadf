// Names of the association measures, the threshold test of a word pair's
// scores, the stored sizes of spans and text statistics, and the unsigned
// and boundary helpers.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime1/definitions/Wdef.h"

namespace qm7 {
namespace {

TEST(MutualInfoChoices, DisplayNames) {
    const char16_t* names[] = {u"Dice coefficient",
                               u"Specific Mutual Information",
                               u"MI3",
                               u"Z Score",
                               u"Log likelihood",
                               u"T Score",
                               u"Log ratio"};
    for (int m = 0; m < kMutualInfoStatsCount; ++m)
        EXPECT_EQ(MutualInfoChoices(TMutualInfoStats(m)), names[m]) << m;
    EXPECT_EQ(MutualInfoChoices(TMutualInfoStats(7)), u"");
    EXPECT_EQ(MutualInfoChoices(TMutualInfoStats(255)), u"");
}

// Thresholds: MI (index 1) at 3, T (index 5) at 2. Scores: MI passes or
// not, T passes or not.
struct TThresholdCase {
    bool all_procedures, all_words;
    bool mi_on, t_on;
    float mi, t;
    bool passes;
};

TEST(PassesRelationshipThresholdTests, BothModes) {
    const TThresholdCase cases[] = {
        // Nothing switched on: false in every mode.
        {false, false, false, false, 9, 9, false},
        {false, true, false, false, 9, 9, false},
        {true, false, false, false, 9, 9, false},
        // All must pass.
        {true, false, true, true, 3, 2, true}, // a score equal to its threshold passes
        {true, false, true, true, 5, 1, false},
        {true, false, true, true, 1, 5, false},
        {true, false, false, true, 0, 5, true}, // MI off: only T counts
        // One will do; a failure stops the test unless all words are tried.
        {false, false, true, true, 5, 0, true},
        {false, false, true, true, 1, 5, false},
        {false, true, true, true, 1, 5, true},
        {false, true, true, true, 1, 1, false},
        {false, false, false, true, 1, 5, true},
    };
    for (const TThresholdCase& c : cases) {
        TConcgramMutualChecks checks;
        checks.test_all_procedures = c.all_procedures;
        checks.test_all_words = c.all_words;
        checks.proc_settings[MI_MI] = {c.mi_on, 3.0f};
        checks.proc_settings[MI_T_Score] = {c.t_on, 2.0f};
        TRelationshipArray scores{};
        scores.fill(-100); // measures switched off never count
        scores[MI_MI] = c.mi;
        scores[MI_T_Score] = c.t;
        EXPECT_EQ(PassesRelationshipThresholdTests(checks, scores), c.passes)
            << c.all_procedures << c.all_words << c.mi_on << c.t_on << " " << c.mi << " " << c.t;
    }
}

TEST(StoredSizes, SpansAndTextStatistics) {
    static_assert(sizeof(Tdouble_smallint_type) == 4);
    static_assert(sizeof(text_stats_rec) == 12);
    static_assert(sizeof(TMutualInfoStats) == 1 && sizeof(keyness_procedure_type) == 1 &&
                  sizeof(keyword_sort_system) == 1);
    EXPECT_EQ(int(keywords_rel_entropy), 16);
    EXPECT_EQ(int(MI_Log_Ratio), 6);
    EXPECT_EQ(int(percent_diff_proc), 3);
}

TEST(UnsignedHelpers, MaxMinAndDivision) {
    EXPECT_EQ(MaxCardinal(0xFFFFFFFFu, 1), 0xFFFFFFFFu);
    EXPECT_EQ(MinCardinal(0xFFFFFFFFu, 1), 1u);
    const std::vector<int64_t> bounds = {50, 100, 150};
    EXPECT_EQ(CorrectDivision(100, bounds), 2);
    EXPECT_EQ(CorrectDivision(200, bounds), -1);
    EXPECT_EQ(CorrectDivision(-1, bounds), 0);
    EXPECT_EQ(CorrectDivision(150, bounds), -1);
    EXPECT_EQ(CorrectDivision(0, {}), -1);
    EXPECT_EQ(CorrectDivision(std::numeric_limits<int64_t>::min(),
                              {std::numeric_limits<int64_t>::min(), 0}),
              1); // signed comparison
}

} // namespace
} // namespace qm7
