// Ascending nodes of state-vector lists: crossings found inside a list of a
// closed-form circular orbit (nodes known exactly), the crossings added at its
// ends, lists that start or end at a node or hold none; orbit numbers of times
// over an ANX list and of state vectors without one.
#include "interpol/interpol_ids.h"
#include "interpol_support.h"
#include "ko_interpol.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace an = kelvo::ko::init_anx;
namespace co = kelvo::ko::calc_orbit;

constexpr double kDay = 86400.0;
constexpr double kFound = 1e-6; // s: a crossing found inside or just outside the list
// s: a crossing one nodal period from a found one. The nodal period of the
// mean J2 orbit of the Keplerian circle differs from its Keplerian period by
// about 3/2 J2 (R/a)^2 of it, some seconds; 30 s bounds that with room.
constexpr double kAdded = 30.0;

struct Result {
    long status = 0;
    long count = 0;
    std::vector<double> times, durations;
    kelvo_err_struct err{};
};

struct Anx : testing::Test {
    ko_test::Time t;
    kl_model_id model{nullptr};
    ko_test::Circle c;
    double P = c.period() / kDay;

    Result run(const std::vector<kd_osv_rec> &list, long capacity = 20) {
        Result r;
        r.times.assign(static_cast<size_t>(capacity) + 1, -1.0);
        r.durations.assign(static_cast<size_t>(capacity) + 1, -1.0);
        r.status =
            KO_Interpol_Init_ANX(&model, &t.time.id, list.data(), static_cast<long>(list.size()),
                                 capacity, r.times.data(), r.durations.data(), &r.count, &r.err);
        return r;
    }
    // A list of step seconds whose last state vector lies at UT1 day last.
    std::vector<kd_osv_rec> ending_at(double last, double step, long n) const {
        return c.list(last - (n - 1) * step / kDay, step, n);
    }
};

TEST_F(Anx, CrossingsInsideAndAtTheEndsOfLists) {
    const double a = c.t_anx;
    std::vector<kd_osv_rec> at_start = c.list(a, 30.0, 100);
    ASSERT_EQ(at_start[0].pos[2], 0.0); // u = 0 exactly
    std::vector<kd_osv_rec> at_end = ending_at(a + P, 30.0, 100);
    at_end.back().pos[2] = 0.0; // on the node to the last bit
    struct Expected {
        double t, tol;
    };
    struct Case {
        const char *what;
        std::vector<kd_osv_rec> list;
        std::vector<Expected> crossings;
    } cases[] = {
        {"from 10 min before a node over two orbits: one added at each end",
         c.list(a - 600.0 / kDay, 30.0, 2 * static_cast<long>(c.period() / 30.0)),
         {{a - P, kAdded}, {a, kFound}, {a + P, kFound}, {a + 2 * P, kAdded}}},
        {"just after a node: that node extrapolated, none added before it",
         c.list(a + 5.0 / kDay, 30.0, 300),
         {{a, kFound}, {a + P, kFound}, {a + 2 * P, kAdded}}},
        {"just before a node: that node extrapolated, none added after it",
         ending_at(a + P - 5.0 / kDay, 30.0, 250),
         {{a - P, kAdded}, {a, kFound}, {a + P, kFound}}},
        {"starting exactly on a node", at_start, {{a - P, kAdded}, {a, kFound}, {a + P, kAdded}}},
        {"ending exactly on a node", at_end, {{a, kAdded}, {a + P, kFound}}},
    };
    for (const Case &k : cases) {
        const Result r = run(k.list);
        EXPECT_EQ(r.status, 0) << k.what;
        ASSERT_EQ(r.count, static_cast<long>(k.crossings.size())) << k.what;
        for (size_t i = 0; i < k.crossings.size(); ++i)
            EXPECT_NEAR(r.times[i], k.crossings[i].t, k.crossings[i].tol / kDay)
                << k.what << ", crossing " << i;
        for (long i = 0; i + 1 < r.count; ++i)
            EXPECT_DOUBLE_EQ(r.durations[i], (r.times[i + 1] - r.times[i]) * kDay) << k.what;
        EXPECT_EQ(r.durations[r.count - 1], 0.0) << k.what;
        EXPECT_EQ(r.times[r.count], -1.0) << k.what << ": wrote past the count";
    }
}

TEST_F(Anx, ListWithoutNodeGetsTwoFromTheMeanOrbit) {
    // From a quarter past one node to a quarter before the next, over the
    // descending node, which lies exactly on state vector 40 (z = 0 on the way
    // down is no ascending node).
    std::vector<kd_osv_rec> list = c.list(c.t_anx + 0.5 * P - 1200.0 / kDay, 30.0, 81);
    list[40].pos[2] = 0.0;
    ASSERT_GT(list[39].pos[2], 0.0);
    ASSERT_LT(list[41].pos[2], 0.0);
    const Result r = run(list);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(KO_Err_stored(an::kId, an::kNoAnx, &r.err), 1);
    ASSERT_EQ(r.count, 2);
    EXPECT_NEAR(r.times[0], c.t_anx, kAdded / kDay);
    EXPECT_NEAR(r.times[1], c.t_anx + P, kAdded / kDay);
    EXPECT_DOUBLE_EQ(r.durations[0], (r.times[1] - r.times[0]) * kDay);
}

TEST_F(Anx, FullListsAndUnusableWindows) {
    const std::vector<kd_osv_rec> two_orbits =
        c.list(c.t_anx - 600.0 / kDay, 30.0, 2 * static_cast<long>(c.period() / 30.0));
    // Room for the first crossing and its predecessor, then the second: the
    // crossing after it finds the lists full.
    Result r = run(two_orbits, 3);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(KO_Err_stored(an::kId, an::kNoConvergence, &r.err), 1);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.times[3], -1.0);
    // Room for one: the first crossing comes with its predecessor.
    r = run(two_orbits, 1);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.times[0], -1.0);
    // A repeated state vector beside the node: the window cannot be interpolated.
    std::vector<kd_osv_rec> repeated = c.list(c.t_anx - 600.0 / kDay, 30.0, 60);
    repeated[21] = repeated[20];
    r = run(repeated);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(KO_Err_stored(an::kId, an::kInterpolation, &r.err), 1);
}

// An ANX list by hand: crossings at T0, T0 + 6000 s, T0 + 12010 s.
struct AnxList : testing::Test {
    static constexpr double T0 = 6212.25;
    double times[3] = {T0, T0 + 6000.0 / kDay, T0 + 12010.0 / kDay};
    double durations[3] = {6000.0, 6010.0, 0.0};
    long orbits[3] = {100, 101, 102};
    ko_orbit_id_rec rec{};
    void SetUp() override {
        rec.num_anx = 3;
        rec.anx_time = times;
        rec.anx_duration = durations;
        rec.anx_orbit = orbits;
    }
    static double at(double base, double seconds) { return base + seconds / kDay; }
};

TEST_F(AnxList, OrbitOfATime) {
    struct Case {
        const char *what;
        double ref;
        long ref_orbit, mode;
        double time;
        long status, orbit;
        double seconds;
    } cases[] = {
        {"inside the first orbit", T0, 100, 5, at(T0, 10.0), 0, 100, 10.0},
        {"1e-7 s short of the next crossing", T0, 100, 5, at(times[1], -1e-7), 0, 101, 0.0},
        {"exactly on the second crossing", T0, 100, 5, times[1], 0, 101, 0.0},
        {"after the last crossing, counted from it", T0, 100, 5, at(times[2], 9000.0), 0, 102,
         9000.0},
        {"reference 0.05 s before the first crossing", at(T0, -0.05), 100, 5, at(times[1], 5.0), 0,
         101, 5.0},
        {"reference 0.2 s before the first crossing", at(T0, -0.2), 100, 5, at(T0, 5.0), -1, 0,
         0.0},
        {"time 0.05 s before the first crossing", T0, 100, 5, at(T0, -0.05), 0, 100, -0.05},
        {"time 0.2 s before the first crossing", T0, 100, 5, at(T0, -0.2), -1, 0, 0.0},
        {"reference in the second orbit", at(times[1], 30.0), 101, 5, at(T0, 1.0), 0, 100, 1.0},
        {"reference on the last crossing", times[2], 102, 5, at(times[2], 1.0), 0, 102, 1.0},
        {"reference after the last crossing", at(times[2], 1.0), 102, 5, at(times[2], 2.0), -1, 0,
         0.0},
        {"orbit 0 stays 0 for restituted files", T0, 0, 5, at(times[1], 1.0), 0, 1, 1.0},
        {"orbit 0 counts as 1 otherwise", T0, 0, 28, at(times[1], 1.0), 0, 2, 1.0},
    };
    for (const Case &k : cases) {
        long orbit = 0;
        double seconds = 0.0;
        kelvo_err_struct err;
        EXPECT_EQ(KO_Interpol_calc_orbit(&rec, k.mode, &k.ref, &k.ref_orbit, &k.time, &orbit,
                                         &seconds, &err),
                  k.status)
            << k.what;
        if (k.status < 0) {
            EXPECT_EQ(KO_Err_stored(co::kId, co::kOutOfRange, &err), 1) << k.what;
            continue;
        }
        EXPECT_EQ(orbit, k.orbit) << k.what;
        EXPECT_NEAR(seconds, k.seconds, 1e-6) << k.what;
    }
    // Without an ANX list nothing can be counted.
    ko_orbit_id_rec empty{};
    long orbit = 0;
    double seconds = 0.0;
    kelvo_err_struct err;
    const long ref_orbit = 1;
    EXPECT_EQ(
        KO_Interpol_calc_orbit(&empty, 5, &times[0], &ref_orbit, &times[0], &orbit, &seconds, &err),
        -1);
}

TEST_F(AnxList, NumbersOfStateVectorsWithoutOne) {
    ko_test::Circle c;
    std::vector<kd_osv_rec> list = {c.osv(at(T0, -10.0)), c.osv(T0), c.osv(at(T0, 10.0)),
                                    c.osv(times[1]), c.osv(at(times[2], 1.0))};
    rec.osv = list.data();
    rec.num_rec = static_cast<long>(list.size());
    KO_Interpol_fill_orbit_numbers(&rec);
    const long expected[] = {99, 99, 100, 100, 102};
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].abs_orbit, expected[i]) << "state vector " << i;
    // A list that came with orbit numbers keeps them.
    for (kd_osv_rec &s : list)
        s.abs_orbit = 7;
    KO_Interpol_fill_orbit_numbers(&rec);
    for (const kd_osv_rec &s : list)
        EXPECT_EQ(s.abs_orbit, 7);
}

} // namespace
