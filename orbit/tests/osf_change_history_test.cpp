// The automatic double mean-Keplerian propagation (model 110) of an orbit
// scenario across its orbital changes: the state at a time must not depend on
// the calls made before it, on one orbit id or another. osf_leap_2016.xml
// numbers its changes apart from its own orbit counts (orbit 2001 opens the
// second change 207 days after orbit 1, while the first change's period puts
// its orbit 2964 345 s before that node), so a change's last orbit is short
// and the two changes' numbers overlap: the references there must follow the
// changes by time.
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_to_time.h"
#include "ko_orbit_id_init.h"
#include "ko_propag.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double kDay = 86400.0;
constexpr double kPeriod = 35.0 * kDay / 501.0; /* s: every change's cycle */

/* A state of ko_osv_compute with the orbit and seconds since the node that
 * the propagation keeps with it. */
struct Sample {
    long status = 0;
    std::array<double, 9> y{};
    long orbit = 0;
    double sec = 0.0;
};

struct OsfChangeHistory : testing::Test {
    ko_test::Time t;

    /* A new orbit id of the file, propagated as the orbit initialisation sets
     * it up (from the start of the data). */
    std::unique_ptr<ko_test::Orbit> fresh() {
        auto o = std::make_unique<ko_test::Orbit>();
        EXPECT_EQ(ko_test::osf_orbit_loaded("osf_leap_2016.xml", &t.time.id, &o->id), 0);
        EXPECT_EQ(KO_Init_propag_or_interpol(110, &o->id), 0);
        return o;
    }
    /* UTC time of an orbit position, as a caller gets it. */
    static double utc_of(ko_orbit_id *o, long orbit, long sec) {
        long us = 0, utc = 1, ierr[1];
        double time = 0.0;
        EXPECT_EQ(ko_orbit_to_time(o, &orbit, &sec, &us, &utc, &time, ierr), 0);
        return time;
    }
    static Sample at(ko_orbit_id *o, long ref, double time) {
        Sample s;
        long mode = 0, ierr[1];
        s.status =
            ko_osv_compute(o, &mode, &ref, &time, s.y.data(), s.y.data() + 3, s.y.data() + 6, ierr);
        ko_propag_data d{};
        KO_Propag_get_data(&KO_Orbit_id_record(o)->propag, &d);
        s.orbit = d.orbit;
        s.sec = d.sec_anx;
        return s;
    }
};

void expect_same(const Sample &got, const Sample &want, const char *order, double utc) {
    SCOPED_TRACE(testing::Message() << order << " at UTC " << std::setprecision(15) << utc);
    EXPECT_EQ(got.status, want.status);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(got.y[k], want.y[k]) << "component " << k; // bit for bit
    EXPECT_EQ(got.orbit, want.orbit);
    EXPECT_EQ(got.sec, want.sec);
}

TEST_F(OsfChangeHistory, StatesAtChangesDoNotDependOnCallOrder) {
    // Around each change's first node (UTC, as the file gives it): the
    // previous change's last orbit, the node, the first orbits after it. Each
    // time asked of an orbit id of its own is the expected state; asked in
    // increasing, decreasing and shuffled order, from a new orbit id and
    // from one reused across the orders, it must come out the same bit for
    // bit, with the same orbit and seconds since its node.
    auto base = fresh();
    ko_orbit_id *b = &base->id;
    const std::vector<double> offsets = {-kPeriod - 700.0,
                                         -700.0,
                                         -344.0,
                                         -1.0,
                                         0.0,
                                         1.0,
                                         700.0,
                                         3000.0,
                                         kPeriod,
                                         kPeriod + 700.0,
                                         2.0 * kPeriod + 3000.0};
    // Before the first node there is one reference only, the orbit id's
    // first or one found by time: the times there are left out.
    struct Boundary {
        const char *what;
        long orbit;  /* the change's first orbit */
        double from; /* s from the node: the first offset asked */
    } const boundaries[] = {
        {"first change", 1, 1.0}, {"second change", 2001, -1e9}, {"third change", 4001, -1e9}};
    auto reused = fresh();
    std::mt19937 shuffle_rng(20161225);
    for (const Boundary &c : boundaries) {
        SCOPED_TRACE(c.what);
        const double node = utc_of(b, c.orbit, 0);
        std::vector<double> times;
        for (double s : offsets)
            if (s >= c.from) times.push_back(node + s / kDay);
        if (c.orbit > 1) // the previous orbit by number: 67 days earlier in this file
            for (long s : {0L, 3000L})
                times.push_back(utc_of(b, c.orbit - 1, s));
        std::sort(times.begin(), times.end());
        std::vector<Sample> want;
        for (double u : times)
            want.push_back(at(&fresh()->id, 1, u));

        std::vector<size_t> up(times.size());
        for (size_t i = 0; i < up.size(); ++i)
            up[i] = i;
        std::vector<size_t> down(up.rbegin(), up.rend()), mixed = up;
        std::shuffle(mixed.begin(), mixed.end(), shuffle_rng);
        const struct {
            const char *name;
            const std::vector<size_t> &order;
        } orders[] = {{"increasing", up}, {"decreasing", down}, {"shuffled", mixed}};
        for (const auto &o : orders) {
            auto own = fresh();
            for (size_t i : o.order) {
                expect_same(at(&own->id, 1, times[i]), want[i], o.name, times[i]);
                expect_same(at(&reused->id, 1, times[i]), want[i], o.name, times[i]);
            }
        }
    }
}

TEST_F(OsfChangeHistory, ChangeNodesAfterLaterOrbits) {
    // The first node of a change, asked after states in later orbits, is on
    // the equator and in the change's first orbit; 700 s on, the state is
    // that orbit's (z about 4717 km on the second change here), not one
    // counted from the previous change's last node 345 s earlier (z 6270 km).
    auto o = fresh();
    ko_orbit_id *id = &o->id;
    const ko_orbit_id_rec *r = KO_Orbit_id_record(id);
    for (long k : {1L, 2L}) {
        const long first = r->osf[k].abs_orbit;
        SCOPED_TRACE(first);
        const double later = utc_of(id, first + 2, 3000);
        for (const auto &[ref, node] :
             {std::pair{1L, r->osf[k].anx_utc}, {2L, r->osf[k].anx_ut1}}) {
            SCOPED_TRACE(ref);
            ASSERT_EQ(at(id, 1, later).status, 0);
            const Sample n = at(id, ref, node);
            ASSERT_EQ(n.status, 0);
            // On the node within the 0.09 s that UT1 - UTC of the time model
            // and of the file differ by on the third change (7.4 km/s).
            EXPECT_NEAR(n.y[2], 0.0, ref == 2 ? 1e-3 : 700.0);
            EXPECT_EQ(n.orbit, first);
            const Sample s = at(id, ref, node + 700.0 / kDay);
            EXPECT_EQ(s.orbit, first);
            EXPECT_NEAR(s.sec, 700.0, ref == 2 ? 1e-6 : 0.1);
            if (k == 1) {
                EXPECT_NEAR(s.y[2], 4717.3e3, 1e3);
            }
            expect_same(s, at(&fresh()->id, ref, node + 700.0 / kDay), "after the node", node);
        }
    }
}

} // namespace
