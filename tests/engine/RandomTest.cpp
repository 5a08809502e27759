/*
 * Checks seeded random streams: one seed repeats its numbers, integer, real and sphere draws keep
 * their bounds, and cosmetic draws in a World leave its rules draws alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "engine/World.h"

namespace gv {
namespace {

TEST(RandomStreams, ASeedReplaysTheSameNumbers) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Two seeds may agree on single draws, so one difference in 100 is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomStreams, IntegerRangeExcludesMaxAndRealRangeIncludesBothEnds) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = r.Range(0.5f, 0.8f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.8f);
        Vector3 p = r.InsideUnitSphere();
        ASSERT_LE(p.Magnitude(), 1.0001f);
    }
    // The range -2 to 3 holds five integers, -2 to 2, and 2000 draws are ample to meet each one.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(4, 4), 4) << "an empty range yields its minimum";
}

TEST(RandomStreams, CosmeticDrawsNeverShiftTheRulesStream) {
    World quiet(9), busy(9);
    // If both kinds of draw shared a generator, these 50 extra draws would shift the 20 rules
    // numbers compared next.
    for (int i = 0; i < 50; ++i) busy.CosmeticRandom().Value();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(quiet.RulesRandom().Range(0, 100), busy.RulesRandom().Range(0, 100));
}

}  // namespace
}  // namespace gv
