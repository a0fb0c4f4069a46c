/* SGP4 and SDP4 states against published and independently generated values. */
#include "tle_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ko_test::distance;
using ko_test::read_sets;

/* The sample outputs of Spacetrack Report No. 3 (Section 13), km and km/s, for
 * its SGP4 set 88888 and SDP4 set 11801. They came from a single-precision run,
 * which a double evaluation reproduces to 11.1 m and 12.9 mm/s: hence 15 m and
 * 15 mm/s. */
struct Sample {
    int set; /* 0 SGP4, 1 SDP4 */
    double t;
    double r[3];
    double v[3];
};

constexpr Sample kSamples[] = {
    {0, 0, {2328.97048951, -5995.22076416, 1719.97067261}, {2.91207230, -0.98341546, -7.09081703}},
    {0,
     360,
     {2456.10705566, -6071.93853760, 1222.89727783},
     {2.67938992, -0.44829041, -7.22879231}},
    {0, 720, {2567.56195068, -6112.50384522, 713.96397400}, {2.44024599, 0.09810869, -7.31995916}},
    {0, 1080, {2663.09078980, -6115.48229980, 196.39640427}, {2.19611958, 0.65241995, -7.36282432}},
    {0,
     1440,
     {2742.55133057, -6079.67144775, -326.38095856},
     {1.94850229, 1.21106251, -7.35619372}},
    {1, 0, {7473.37066650, 428.95261765, 5828.74786377}, {5.10715413, 6.44468284, -0.18613096}},
    {1,
     360,
     {-3305.22537232, 32410.86328125, -24697.17675781},
     {-1.30113538, -1.15131518, -0.28333528}},
    {1,
     720,
     {14271.28759766, 24110.46411133, -4725.76837158},
     {-0.32050445, 2.67984074, -2.08405289}},
    {1,
     1080,
     {-9990.05883789, 22717.35522461, -23616.89062501},
     {-1.01667246, -2.29026759, 0.72892364}},
    {1,
     1440,
     {9787.86975097, 33753.34667969, -15030.81176758},
     {-1.09425066, 0.92358845, -1.52230928}},
};

TEST(TleModels, ReportSampleOutputs) {
    const auto sets = read_sets("report_samples.tle");
    ASSERT_EQ(sets.size(), 2u);
    for (const Sample &s : kSamples) {
        double r[3];
        double v[3];
        if (s.set == 0) {
            KO_Sgp4(s.t, &sets[0], r, v);
        } else {
            ASSERT_EQ(KO_Sdp4(s.t, &sets[1], r, v), 0);
        }
        double rr[3];
        double vv[3];
        for (int k = 0; k < 3; ++k) {
            rr[k] = s.r[k] * 1000.0;
            vv[k] = s.v[k] * 1000.0;
        }
        EXPECT_LT(distance(r, rr), 15.0) << "set " << s.set << " t " << s.t;
        EXPECT_LT(distance(v, vv), 0.015) << "set " << s.set << " t " << s.t;
    }
}

} // namespace

namespace {

/* States of python3-sgp4 with the revision's departures from the report
 * switched back (tests/data/make_tle_states.py), on near-Roraz, deep-space
 * (synchronous, 12-hour, lunar-solar only), Lyddane-form and folded
 * near-equatorial cases and spot-5 sets: what remains is rounding and the order
 * of operations (largest here 1.2e-5 m for SGP4, 2.9e-7 m for SDP4). Bounds:
 * 0.15 mm for SGP4 and 1 mm for SDP4, whose epoch enters through the sidereal
 * angle and the lunar-solar terms and is rounded differently by the two TLE
 * readers; 0.15 and 1 um/s. A day count half a day late moves the deep-space
 * states by kilometres, k2 = 5.413080e-4 the states by decimetres: both fail. */
TEST(TleModels, AgreeWithTheRevisionSwitchedToTheReport) {
    const auto sets = ko_test::read_named_sets("tle_states.tle");
    ASSERT_EQ(sets.size(), 31u);
    std::ifstream in(std::string(KELVO_TEST_DATA) + "/tle_states.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int compared = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string name;
        std::string model;
        double t;
        double r_km[3];
        double v_km[3];
        row >> name >> model >> t >> r_km[0] >> r_km[1] >> r_km[2] >> v_km[0] >> v_km[1] >> v_km[2];
        ASSERT_FALSE(row.fail()) << line;
        const ko_tle_elements *el = nullptr;
        for (const auto &s : sets)
            if (s.name == name) el = &s.el;
        ASSERT_NE(el, nullptr) << name;
        const bool deep = model == "sdp4";
        double r[3];
        double v[3];
        if (deep) {
            ASSERT_EQ(KO_Sdp4(t, el, r, v), 0);
        } else {
            KO_Sgp4(t, el, r, v);
        }
        double rr[3];
        double vv[3];
        for (int k = 0; k < 3; ++k) {
            rr[k] = r_km[k] * 1000.0;
            vv[k] = v_km[k] * 1000.0;
        }
        const double tol = deep ? 1e-3 : 1.5e-4;
        EXPECT_LT(distance(r, rr), tol) << name << " at " << t << " min";
        EXPECT_LT(distance(v, vv), tol * 1e-3) << name << " at " << t << " min";
        ++compared;
    }
    EXPECT_EQ(compared, 517);
}

} // namespace

namespace {

bool finite3(const double a[3]) {
    return std::isfinite(a[0]) && std::isfinite(a[1]) && std::isfinite(a[2]);
}

/* The resonance integration restarts at the epoch and may take 100 steps of
 * 720 min: 72719 min needs 100 steps, 72721 min a 101st, as does -72721. */
TEST(TleModels, ResonanceIntegrationGivesUpAfter100Steps) {
    const auto sets = ko_test::read_named_sets("resonant.tle");
    ASSERT_EQ(sets.size(), 2u);
    struct Case {
        double t;
        long status;
    };
    constexpr Case cases[] = {{72719.0, 0}, {-72719.0, 0}, {72721.0, -1}, {-72721.0, -1}};
    for (const auto &s : sets) {
        for (const Case &c : cases) {
            double r[3];
            double v[3];
            EXPECT_EQ(KO_Sdp4(c.t, &s.el, r, v), c.status) << s.name << " at " << c.t;
            EXPECT_EQ(finite3(r) && finite3(v), c.status == 0) << s.name << " at " << c.t;
            double a[3];
            EXPECT_EQ(KO_Sdp4_acceleration(c.t, &s.el, a), c.status) << s.name << " at " << c.t;
            EXPECT_EQ(finite3(a), c.status == 0) << s.name << " at " << c.t;
        }
        /* Still a plausible state 50 days out: a geosynchronous radius for the
         * synchronous set, between perigee and apogee for the 12-hour one. */
        double r[3];
        double v[3];
        ASSERT_EQ(KO_Sdp4(72719.0, &s.el, r, v), 0);
        const double radius = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
        EXPECT_GT(radius, 6.5e6) << s.name;
        EXPECT_LT(radius, 4.5e7) << s.name;
    }
}

/* SDP4 keeps nothing between calls: the same set and time give the same bits
 * whatever ran between, in one thread or several at once. */
TEST(TleModels, Sdp4IsRepeatableAndReentrant) {
    auto sets = ko_test::read_named_sets("resonant.tle");
    for (const auto &s : ko_test::read_named_sets("tle_states.tle"))
        if (s.name == "11801" || s.name == "28129") sets.push_back(s);
    ASSERT_EQ(sets.size(), 4u);
    constexpr double times[] = {-1440.0, 0.0, 719.5, 5000.0};
    std::vector<std::array<double, 6>> first;
    for (const auto &s : sets)
        for (double t : times) {
            std::array<double, 6> x;
            ASSERT_EQ(KO_Sdp4(t, &s.el, x.data(), x.data() + 3), 0);
            first.push_back(x);
        }
    /* Again in reverse order, each set after the others. */
    for (std::size_t k = sets.size(); k-- > 0;)
        for (std::size_t j = std::size(times); j-- > 0;) {
            std::array<double, 6> x;
            ASSERT_EQ(KO_Sdp4(times[j], &sets[k].el, x.data(), x.data() + 3), 0);
            EXPECT_EQ(std::memcmp(x.data(), first[k * std::size(times) + j].data(), sizeof x), 0)
                << sets[k].name << " at " << times[j];
        }
    /* Four threads, one set each, many evaluations interleaved. */
    std::vector<int> mismatches(sets.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < sets.size(); ++k)
        threads.emplace_back([&, k] {
            for (int round = 0; round < 200; ++round)
                for (std::size_t j = 0; j < std::size(times); ++j) {
                    std::array<double, 6> x;
                    KO_Sdp4(times[j], &sets[k].el, x.data(), x.data() + 3);
                    if (std::memcmp(x.data(), first[k * std::size(times) + j].data(), sizeof x))
                        ++mismatches[k];
                }
        });
    for (auto &th : threads)
        th.join();
    for (std::size_t k = 0; k < sets.size(); ++k)
        EXPECT_EQ(mismatches[k], 0) << sets[k].name;
}

} // namespace

namespace {

/* SGP4 state from a thread of its own, whose per-thread initialisation cache
 * is empty. */
std::array<double, 6> sgp4_fresh(const ko_tle_elements &el, double t) {
    std::array<double, 6> x{};
    std::thread([&] { KO_Sgp4(t, &el, x.data(), x.data() + 3); }).join();
    return x;
}

/* SGP4 may reuse the initialisation of the block it saw last: a block that
 * differs in any field the model reads, right after the original, still gets
 * the state a fresh initialisation gives, bit for bit; and the original again
 * after it. */
TEST(TleModels, Sgp4ReusesAnInitialisationOnlyForTheSameBlock) {
    const auto sets = ko_test::read_sets("spot-5.tle");
    ASSERT_FALSE(sets.empty());
    const ko_tle_elements base = sets[0];
    double ko_tle_elements::*fields[] = {
        &ko_tle_elements::bstar,       &ko_tle_elements::mean_motion,
        &ko_tle_elements::inclination, &ko_tle_elements::eccentricity,
        &ko_tle_elements::arg_perigee, &ko_tle_elements::mean_anomaly,
        &ko_tle_elements::ra_asc_node};
    const double t = 1234.5;
    const auto base_state = sgp4_fresh(base, t);
    for (auto field : fields) {
        ko_tle_elements other = base;
        other.*field *= 1.0 + 1e-9;
        std::array<double, 6> x;
        KO_Sgp4(t, &base, x.data(), x.data() + 3);
        EXPECT_EQ(std::memcmp(x.data(), base_state.data(), sizeof x), 0);
        KO_Sgp4(t, &other, x.data(), x.data() + 3);
        const auto fresh = sgp4_fresh(other, t);
        EXPECT_EQ(std::memcmp(x.data(), fresh.data(), sizeof x), 0);
        EXPECT_NE(std::memcmp(x.data(), base_state.data(), sizeof x), 0);
    }
}

} // namespace

namespace {

/* The models check nothing: sets that make them divide by zero give NaN
 * states, never a finite wrong one. A circular orbit is fine when its drag is
 * simplified (perigee below 220 km: no C3 and M_cof terms). */
TEST(TleModels, DegenerateSetsGiveNaN) {
    const auto spot = ko_test::read_sets("spot-5.tle");
    const auto report = ko_test::read_sets("report_samples.tle");
    ASSERT_FALSE(spot.empty());
    ASSERT_EQ(report.size(), 2u);
    ko_tle_elements circular = spot[0];
    circular.eccentricity = 0.0;
    ko_tle_elements low_circular = circular;
    low_circular.mean_motion = 16.4 * 2.0 * M_PI / 1440.0; /* about 190 km */
    ko_tle_elements equatorial = report[1];
    equatorial.inclination = 0.0;
    ko_tle_elements hyperbolic = report[1];
    hyperbolic.mean_motion = 1e-5 * 2.0 * M_PI / 1440.0;
    struct Case {
        const char *what;
        const ko_tle_elements *el;
        bool deep;
        bool finite;
    };
    const Case cases[] = {
        {"e = 0, 820 km", &circular, false, false},
        {"e = 0, 190 km", &low_circular, false, true},
        {"i = 0, deep space", &equatorial, true, false},
        {"1e-5 rev/day", &hyperbolic, true, false},
    };
    for (const Case &c : cases) {
        double r[3];
        double v[3];
        if (c.deep) {
            KO_Sdp4(60.0, c.el, r, v);
        } else {
            KO_Sgp4(60.0, c.el, r, v);
        }
        EXPECT_EQ(finite3(r) && finite3(v), c.finite) << c.what;
        if (!c.finite) {
            EXPECT_TRUE(std::isnan(r[0]) || std::isnan(r[1]) || std::isnan(r[2])) << c.what;
        }
    }
}

} // namespace
