// Orbit numbering of element sets through the public functions: a scan of
// spot-5.tle at one-minute steps (no time refused, states against
// python3-sgp4 with the 1980 report's switches, tle_scan.txt from
// make_tle_scan.py), nodes increasing with exact round trips, a set whose
// epoch lies on its node, and the node table kept in the propagation id:
// answers independent of what was asked before, alike in copies and threads.
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "kelvo_orbit_to_time.h"
#include "ko_orbit_id.h"
#include "ko_tle_orbit.h"
#include "osv/osv_ids.h"
#include "tle_orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

namespace oc = kelvo::ko::osv_compute;

constexpr double kDay = 86400.0;
constexpr long kUtc = 1;

struct State {
    long status = 0, word = 0;
    double pos[3] = {0, 0, 0};
};

State state_at(ko_orbit_id *orbit, double t) {
    State s;
    long mode = 0, ref = kUtc, ierr[1] = {0};
    double vel[3], acc[3];
    s.status = ko_osv_compute(orbit, &mode, &ref, &t, s.pos, vel, acc, ierr);
    s.word = ierr[0];
    return s;
}

struct Position {
    long status = 0, orbit = 0, sec = 0, usec = 0;
};

Position orbit_at(ko_orbit_id *orbit, double t) {
    Position p;
    long ref = kUtc, ierr[1] = {0};
    p.status = ko_time_to_orbit(orbit, &ref, &t, &p.orbit, &p.sec, &p.usec, ierr);
    return p;
}

long time_of(ko_orbit_id *orbit, long n, long sec, long usec, double *t) {
    long ref = kUtc, ierr[1] = {0};
    return ko_orbit_to_time(orbit, &n, &sec, &usec, &ref, t, ierr);
}

double distance(const double a[3], const double b[3]) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

/* spot-5, 250 sets from day 854.49 to 905.76, model 12 as the initialisation
 * makes it; a time id with UT1-UTC 0.1 s and no polar motion. */
struct Spot5Scan : testing::Test {
    ko_test::TleOrbit o{"spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0};
    void SetUp() override { ASSERT_GE(o.propag(12, o.set(0).epoch), 0); }
};

TEST_F(Spot5Scan, EveryMinuteOfTheSpanIsNumbered) {
    const double first = o.set(0).epoch, last = o.set(o.last()).epoch + 1.0;
    const long warned = static_cast<long>((1UL << 30) | (1UL << oc::kTleOverOneDay));
    long previous = 0, refused = 0;
    for (double t = first; t <= last; t += 60.0 / kDay) {
        const State s = state_at(&o.orbit.id, t);
        const Position p = orbit_at(&o.orbit.id, t);
        // Within a day of a set nothing is said; the file has no gap of two days.
        if (s.status != 0 || s.word != 0 || p.status != 0) ++refused;
        EXPECT_EQ(s.word, s.status == 1 ? warned : 0) << t;
        EXPECT_GE(p.orbit, previous) << t;
        EXPECT_GE(p.sec, 0) << t;
        EXPECT_LT(p.sec, 6090) << t; // 101.46 min at most
        previous = p.orbit;
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(state_at(&o.orbit.id, last + 0.5).word, warned);
}

/* Within 1 m of python3-sgp4 (the report's model there too; the gap is the
 * double rounding of two implementations, far below a metre in low orbit),
 * at every 30 minutes and half a second either side of every epoch: the set
 * of each time is the last whose epoch is before it. */
TEST_F(Spot5Scan, StatesAgainstPythonSgp4) {
    std::ifstream in(ko_test::data("tle_scan.txt"));
    ASSERT_TRUE(in.good());
    std::string line;
    long rows = 0;
    double worst = 0.0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        double t = 0.0, want[3];
        long set = 0;
        row >> t >> set >> want[0] >> want[1] >> want[2];
        const State s = state_at(&o.orbit.id, t);
        ASSERT_GE(s.status, 0) << t;
        worst = std::max(worst, distance(s.pos, want));
        EXPECT_LT(distance(s.pos, want), 1.0) << "day " << t << ", set " << set;
        ++rows;
    }
    EXPECT_EQ(rows, 3009);
    EXPECT_GT(worst, 0.0);
}

/* Node times strictly increase over the file, and at every node the two
 * conversions are exact inverses; a microsecond before it lies the end of
 * the previous orbit. */
TEST_F(Spot5Scan, NodesIncreaseAndRoundTripExactly) {
    const long first = orbit_at(&o.orbit.id, o.set(0).epoch).orbit;
    const long last = orbit_at(&o.orbit.id, o.set(o.last()).epoch + 1.0).orbit;
    ASSERT_GT(last - first, 700);
    double before = -1e9;
    for (long n = first; n <= last; ++n) {
        double node = 0.0;
        ASSERT_EQ(time_of(&o.orbit.id, n, 0, 0, &node), 0) << n;
        EXPECT_GT(node, before) << n;
        if (n > first) {
            EXPECT_NEAR((node - before) * kDay, 6072.0, 25.0) << n; // an orbit apart
        } else {
            EXPECT_LT(node, o.set(0).epoch + 1e-3 / kDay);
        }
        const Position at = orbit_at(&o.orbit.id, node);
        EXPECT_EQ(at.status, 0) << n;
        EXPECT_EQ(at.orbit, n);
        EXPECT_EQ(at.sec, 0) << n;
        EXPECT_EQ(at.usec, 0) << n;
        const Position end = orbit_at(&o.orbit.id, node - 2e-6 / kDay);
        EXPECT_EQ(end.orbit, n - 1) << n;
        double back = 0.0;
        ASSERT_EQ(time_of(&o.orbit.id, at.orbit, at.sec, at.usec, &back), 0);
        EXPECT_EQ(back, node) << n;
        before = node;
    }
}

/* One set of spot-5 (set 40) with its mean anomaly moved until the model's
 * node lies at the epoch plus `offset` seconds. */
struct OnNode {
    ko_test::TleOrbit o{"spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0, 1};
    double node = 0.0, period = 0.0;
    explicit OnNode(double offset) {
        kd_tle_rec &set = o.rec()->tle[0];
        set = o.tle.tle_rec[40];
        o.tle.tle_rec[0] = set;
        for (int k = 0; k < 6; ++k) {
            ko_tle_elements el{};
            KO_Tle_to_elements(&set, 0, &el);
            double anx = 0.0, duration = 0.0;
            KO_Tle_find_anx(&el, KO_TLE_MODE_SGP4, &anx, &duration);
            // The node nearest the epoch, moved to epoch + offset by advancing
            // the mean anomaly by the mean motion over the difference.
            double near = anx;
            if ((anx + duration / kDay - el.epoch) * kDay < duration / 2.0) near += duration / kDay;
            const double late = (near - el.epoch) * kDay - offset;
            set.mean_anomaly += late * set.mean_motion * 360.0 / kDay;
            node = el.epoch + offset / kDay;
            period = duration;
        }
        o.tle.tle_rec[0] = set;
        o.rec()->val_start = set.epoch;
        o.rec()->val_stop = set.epoch + 1.0;
    }
};

TEST(TleOnNode, EpochOnItsNodeAndAMillisecondEitherSide) {
    for (double offset : {0.0, 1e-3, -1e-3}) {
        SCOPED_TRACE(offset);
        OnNode s(offset);
        ASSERT_GE(s.o.propag(12, s.o.set(0).epoch), 0);
        ko_orbit_id *id = &s.o.orbit.id;
        const double epoch = s.o.set(0).epoch;
        const long rev = s.o.set(0).rev_number;
        // The set's own revolution starts at its node, found again to 5 us;
        // 2 us either side of it lie the two orbits.
        double node = 0.0;
        ASSERT_EQ(time_of(id, rev, 0, 0, &node), 0);
        EXPECT_NEAR((node - s.node) * kDay, 0.0, 5e-6);
        EXPECT_EQ(orbit_at(id, node + 2e-6 / kDay).orbit, rev);
        EXPECT_EQ(orbit_at(id, node - 2e-6 / kDay).orbit, rev - 1);
        // The state at the epoch is the model's at 0 minutes.
        const State at = state_at(id, epoch);
        EXPECT_EQ(at.status, 0);
        EXPECT_EQ(at.word, 0);
        ko_tle_elements el{};
        KO_Tle_to_elements(s.o.rec()->tle, 0, &el);
        double p[3], v[3];
        KO_Sgp4(0.0, &el, p, v);
        EXPECT_NEAR(std::hypot(at.pos[0], at.pos[1], at.pos[2]), std::hypot(p[0], p[1], p[2]),
                    1e-3);
        EXPECT_NEAR(at.pos[2], p[2], 1e-3);
        // The epoch's orbit: the set's revolution from its node on, the end of
        // the one before when the node is a millisecond after the epoch.
        const Position e = orbit_at(id, epoch);
        EXPECT_EQ(e.status, 0);
        const double since = e.sec + e.usec * 1e-6;
        if (offset > 0.0) {
            EXPECT_EQ(e.orbit, rev - 1);
            EXPECT_NEAR(since, s.period - offset, 0.05);
        } else if (offset < 0.0) {
            EXPECT_EQ(e.orbit, rev);
            EXPECT_NEAR(since, -offset, 5e-6);
        }
        double back = 0.0;
        ASSERT_EQ(time_of(id, e.orbit, e.sec, e.usec, &back), 0);
        EXPECT_NEAR((back - epoch) * kDay, 0.0, 1e-6);
        // The next node, an orbit later, and the times around it.
        double next = 0.0;
        ASSERT_EQ(time_of(id, rev + 1, 0, 0, &next), 0);
        EXPECT_NEAR((next - node) * kDay, s.period, 0.05);
        EXPECT_EQ(orbit_at(id, next).orbit, rev + 1);
        EXPECT_EQ(orbit_at(id, next - 2e-6 / kDay).orbit, rev);
        for (double dt : {-2e-3, -1e-3, 1e-3, 2e-3}) {
            const State around = state_at(id, epoch + dt / kDay);
            EXPECT_EQ(around.status, 0) << dt;
            EXPECT_EQ(orbit_at(id, epoch + dt / kDay).status, 0) << dt;
        }
    }
}

/* Times spread over the file and past its end, in an order that jumps. */
std::vector<double> sample(const ko_test::TleOrbit &o) {
    std::vector<double> t;
    const double first = o.set(0).epoch - 0.9, span = o.set(o.last()).epoch + 3.0 - first;
    for (long k = 0; k < 160; ++k)
        t.push_back(first + span * std::fmod(k * 0.618033988749895, 1.0));
    return t;
}

struct Answer {
    long orbit = 0;
    double sec = 0.0, node = 0.0;
    State state;
    bool operator==(const Answer &a) const {
        return orbit == a.orbit && sec == a.sec && node == a.node &&
               state.status == a.state.status && state.pos[0] == a.state.pos[0] &&
               state.pos[1] == a.state.pos[1] && state.pos[2] == a.state.pos[2];
    }
};

Answer answer(ko_orbit_id *id, double t) {
    Answer a;
    const long utc = kUtc;
    ko_err_struct err;
    KO_Time_to_orbit_TLE(id, &utc, &t, &a.orbit, &a.sec, &err);
    long ref = 0;
    double p[3], v[3];
    KO_Orbit_to_time_TLE(id, a.orbit + 1, 0, 0, &ref, &a.node, p, v, &err);
    a.state = state_at(id, t);
    return a;
}

TEST(TleNodeTable, CachedAnswersAreTheUncachedOnes) {
    // Without a propagation id every call finds its nodes afresh.
    ko_test::TleOrbit bare("spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0);
    ko_test::TleOrbit kept("spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0);
    ASSERT_GE(kept.propag(12, kept.set(0).epoch), 0);
    const std::vector<double> times = sample(kept);
    std::vector<Answer> first, again;
    for (double t : times) {
        Answer fresh;
        const long utc = kUtc;
        ko_err_struct err;
        ASSERT_GE(KO_Time_to_orbit_TLE(&bare.orbit.id, &utc, &t, &fresh.orbit, &fresh.sec, &err),
                  0);
        const Answer a = answer(&kept.orbit.id, t);
        EXPECT_EQ(a.orbit, fresh.orbit) << t;
        EXPECT_EQ(a.sec, fresh.sec) << t;
        first.push_back(a);
    }
    // Asked again in reverse order, and after the times the issue met (a
    // state at day 854.99924 asked after one at 855.20), the same bits.
    for (size_t k = times.size(); k-- > 0;)
        EXPECT_TRUE(answer(&kept.orbit.id, times[k]) == first[k]) << times[k];
    ko_test::TleOrbit other("spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0);
    ASSERT_GE(other.propag(12, other.set(0).epoch), 0);
    const Answer direct = answer(&other.orbit.id, 854.99924);
    answer(&kept.orbit.id, 855.20);
    EXPECT_TRUE(answer(&kept.orbit.id, 854.99924) == direct);
}

TEST(TleNodeTable, CopiesCarryTheirOwnTable) {
    ko_test::TleOrbit o("spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0);
    ASSERT_GE(o.propag(12, o.set(0).epoch), 0);
    const std::vector<double> times = sample(o);
    std::vector<Answer> want;
    for (double t : times)
        want.push_back(answer(&o.orbit.id, t));
    // A copy taken with a full table answers alike once its source is closed.
    ko_test::Orbit copy;
    ASSERT_EQ(KO_Clone_orbit_id(&o.orbit.id, &copy.id), 0);
    long ierr[1];
    ASSERT_EQ(ko_orbit_close(&o.orbit.id, ierr), 0);
    for (size_t k = 0; k < times.size(); ++k)
        EXPECT_TRUE(answer(&copy.id, times[k]) == want[k]) << times[k];
    // Copies in parallel threads give the same: each thread works on the copy
    // of an orbit id of its own time id (time ids are not shared between
    // threads), the copy made after its source answered part of the sample.
    constexpr int kThreads = 4;
    std::vector<std::unique_ptr<ko_test::TleOrbit>> sources;
    std::vector<ko_test::Orbit> clones(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        sources.push_back(
            std::make_unique<ko_test::TleOrbit>("spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0));
        ko_test::TleOrbit &src = *sources.back();
        ASSERT_GE(src.propag(12, src.set(0).epoch), 0);
        for (size_t k = 0; k < times.size(); k += i + 2)
            answer(&src.orbit.id, times[k]);
        ASSERT_EQ(KO_Clone_orbit_id(&src.orbit.id, &clones[i].id), 0);
        ASSERT_EQ(ko_orbit_close(&src.orbit.id, ierr), 0);
    }
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            for (size_t k = 0; k < times.size(); ++k) {
                const size_t j = (k * (i + 1) * 37) % times.size();
                if (!(answer(&clones[i].id, times[j]) == want[j])) ++mismatches[i];
            }
        });
    for (auto &t : threads)
        t.join();
    for (int i = 0; i < kThreads; ++i)
        EXPECT_EQ(mismatches[i], 0) << i;
}

} // namespace
