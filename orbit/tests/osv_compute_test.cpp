// State vectors of orbit ids: an orbit scenario propagated over a day against
// a zonal (J2 to J4) integration and against the orbit numbers the file
// defines, the node and period edges of the mean-Keplerian propagation, the
// blend of two nodes, and the codes of ko_osv_compute and its run twin.
#include "interpol/interpol_ids.h"
#include "interpol_support.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_time_conv.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "kl_run.h"
#include "ko_osf.h"
#include "ko_osv.h"
#include "ko_refstate.h"
#include "osv/osv_ids.h"
#include "tle_orbit_support.h"
#include "zonal_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

namespace oc = kelvo::ko::osv_compute;
namespace pr = kelvo::ko::propag;
namespace pm = kelvo::ko::propag_mko;

constexpr double kDay = 86400.0;
/* The one change of osf_on_node.xml: orbit 1 at 2017-01-03 09:40:01.272398
 * UT1, 16 days in 231 orbits, no drift. */
constexpr double kChangeUt1 = 6212.0 + (9 * 3600 + 40 * 60 + 1.272398) / kDay;
constexpr double kNominalPeriod = 16.0 * kDay / 231.0; /* s */

/* The zonal field of the default model, J2 to J4. */
constexpr ko_zonal_constants kZonal = {6378136.0, 3.9860044e14, 0.001082626, -2.536e-6, -1.623e-6};

double distance(const double *a, const double *b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

struct OsfOrbit : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_orbit_id_rec *r = nullptr;

    /* The orbit id of osf_on_node.xml with a propagation sub-id of the model
     * code, made as the orbit initialisation makes it (from the start of the
     * data, in UT1). */
    long make(long model) {
        if (ko_test::osf_orbit_loaded("osf_on_node.xml", &t.time.id, &orbit.id) != 0) return -2;
        r = KO_Orbit_id_record(&orbit.id);
        if (model != 0) return KO_Init_propag_or_interpol(model, &orbit.id);
        // Model 0 there names an interpolation id: made here directly.
        const long selector = KO_REF_FROM_START, ut1 = 2, orbit_no = 0;
        const double time = 0.0;
        double start = 0.0, stop = 0.0;
        ko_err_struct err;
        r->propag_flag = 1;
        return KO_propag_init(&orbit.id, &model, &selector, &ut1, &time, &orbit_no, &start, &stop,
                              &r->propag, &err);
    }
    ko_propag_rec *propag() const { return static_cast<ko_propag_rec *>(r->propag.id); }
    ko_propag_data data() const {
        ko_propag_data d{};
        KO_Propag_get_data(&r->propag, &d);
        return d;
    }
    /* ko_osv_compute at a UT1 time: status, Roraz-fixed state into y (m, m/s).
     * The propagation-mode argument asks for the precise model: it is not
     * read, the sub-id's own model answers. */
    long at(double ut1, double y[6], long ierr[1], double acc[3] = nullptr) {
        long mode = 3, ref = 2;
        double a[3];
        return ko_osv_compute(&orbit.id, &mode, &ref, &ut1, y, y + 3, acc ? acc : a, ierr);
    }
    /* A Roraz-fixed state at a UT1 time in true of date, through the frame engine. */
    void to_tod(double ut1, double y[6], double out[6]) {
        long mode = 2, from = RORAZ_FIXED, to = TRUE_DATE, ref = 2;
        double zero[3] = {0, 0, 0}, acc[3];
        kl_model_id none{nullptr};
        ASSERT_GE(kl_change_cart_cs(&none, &t.time.id, &mode, &from, &to, &ref, &ut1, y, y + 3,
                                    zero, out, out + 3, acc),
                  0);
    }
    /* The osculating elements kept with the state at a UT1 time describe it
     * in true of date: two-body a, i, RAAN and argument of latitude from the
     * state itself (GM of the default model). */
    void expect_elements_of_state(double when) {
        SCOPED_TRACE(when);
        double y[6], tod[6];
        long ierr[1];
        ASSERT_EQ(at(when, y, ierr), 0);
        to_tod(when, y, tod);
        const double *p = tod, *v = tod + 3;
        const double h[3] = {p[1] * v[2] - p[2] * v[1], p[2] * v[0] - p[0] * v[2],
                             p[0] * v[1] - p[1] * v[0]};
        const double rn = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const double v2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        const double hn = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
        const double deg = 180.0 / M_PI;
        const double a = 1.0 / (2.0 / rn - v2 / kZonal.gm);
        const double inc = std::acos(h[2] / hn);
        const double raan = std::atan2(h[0], -h[1]);
        // Argument of latitude: the position's angle from the node line.
        const double cu = (p[0] * std::cos(raan) + p[1] * std::sin(raan)) / rn;
        const double u = std::atan2(p[2] / (rn * std::sin(inc)), cu) * deg;
        const double *el = propag()->osc_elements;
        EXPECT_NEAR(el[0], a, 1.0); // m
        EXPECT_NEAR(el[2], inc * deg, 1e-6);
        EXPECT_NEAR(std::remainder(el[3] - raan * deg, 360.0), 0.0, 1e-6);
        // w + true anomaly is u; near-circular, mean and true anomaly differ
        // by 2e sin M at most.
        EXPECT_NEAR(std::remainder(el[4] + el[5] - u, 360.0), 0.0, 2.5 * el[1] * deg);
    }
    /* ANX time (UT1) of an absolute orbit by the change's own arithmetic. */
    double anx_of(long orbit_no) {
        ko_osf_cycle_data cycle{};
        KO_Get_osf_cycle_data(&cycle, &r->osf[0]);
        const long ut1 = 2;
        double anx = 0.0;
        kl_err_struct err;
        EXPECT_EQ(KO_Compute_ANX_time(&t.time.id, &cycle, &orbit_no, &ut1, &anx, &err), 0);
        return anx;
    }
};

TEST_F(OsfOrbit, ADayAgainstAZonalIntegration) {
    // Automatic double model, as orbit scenario files get it: the reference
    // moves from node to node through the day, each node simulated from the
    // file. From the state at the change's node, integrated under two-body
    // + J2 to J4 in true of date (RK4, 2 s steps: its own error is far below a
    // millimetre), against ko_osv_compute every 10 minutes.
    ASSERT_EQ(make(110), 0);
    double y0[6], yt[6];
    long ierr[1];
    ASSERT_EQ(at(kChangeUt1, y0, ierr), 0);
    to_tod(kChangeUt1, y0, yt);
    const double h = 2.0;
    double worst_radial = 0, worst_cross = 0, worst_orbit = 0, worst_day = 0;
    for (int step = 1; step <= 43200; ++step) {
        ko_test::rk4(kZonal, yt, h);
        if (step % 300 != 0) continue;
        const double when = kChangeUt1 + step * h / kDay;
        double fixed[6], pred[6];
        ASSERT_EQ(at(when, fixed, ierr), 0) << step;
        to_tod(when, fixed, pred);
        double radial = 0.0, cross = 0.0;
        ko_test::radial_cross(pred, yt, &radial, &cross);
        worst_radial = std::max(worst_radial, std::fabs(radial));
        worst_cross = std::max(worst_cross, std::fabs(cross));
        const double d = distance(pred, yt);
        if (step * h <= kNominalPeriod) worst_orbit = std::max(worst_orbit, d);
        worst_day = std::max(worst_day, d);
    }
    // The first-order theory leaves the J2^2 short-period terms out: radial
    // and cross-track errors of tens of metres (here up to 43 m and 13 m).
    // Along the track the error grows by some 55 m an orbit (840 m in the
    // day): the nodes simulated from the file sit on the repeat cycle's
    // nominal period, which the free orbit of the first node's state misses
    // by some 10 ms.
    EXPECT_LT(worst_radial, 60.0);
    EXPECT_LT(worst_cross, 20.0);
    EXPECT_LT(worst_orbit, 120.0);
    EXPECT_LT(worst_day, 1200.0);
}

TEST_F(OsfOrbit, OrbitNumbersAreThoseOfTheFile) {
    // Over the day, each orbit's ANX time from the change's own arithmetic:
    // the state there lies on the node (true of date z = 0, rising), and
    // times after it count that orbit with the seconds since its ANX, as
    // ko_time_to_orbit counts them.
    ASSERT_EQ(make(110), 0);
    for (long n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        const double anx = anx_of(n);
        double y[6], tod[6];
        long ierr[1];
        ASSERT_EQ(at(anx, y, ierr), 0);
        to_tod(anx, y, tod);
        // The loaded nodes sit on whole microseconds, 0.4 us from the
        // arithmetic's ANX time here: 3 mm at 7.4 km/s.
        EXPECT_NEAR(tod[2], 0.0, 1e-2); // m
        EXPECT_GT(tod[5], 7000.0);
        EXPECT_EQ(data().orbit, n);
        EXPECT_EQ(data().sec_anx, 0.0);
        for (double sec : {0.5, 1000.0, 3000.5, 5983.0}) {
            ASSERT_EQ(at(anx + sec / kDay, y, ierr), 0);
            const ko_propag_data d = data();
            EXPECT_EQ(d.orbit, n) << sec;
            // Day counts near 6212 hold 1e-7 s.
            EXPECT_NEAR(d.sec_anx, sec, 1e-6) << sec;
            EXPECT_EQ(d.state_time_ref, 2);
            EXPECT_EQ(d.time, anx + sec / kDay);
            // The orbit numbering of the orbit id says the same. Its seconds
            // differ by up to 0.5 ms: it takes the first node from the file's
            // UTC through the time id, whose UT1-UTC (0.5917 s) is not the
            // file's (0.592 s), and it counts SI seconds where the
            // propagation counts UT1 ones (the length of day, 1 ms a day).
            long ref = 2, abs = 0, whole = 0, micro = 0;
            double when = anx + sec / kDay;
            ASSERT_EQ(ko_time_to_orbit(&orbit.id, &ref, &when, &abs, &whole, &micro, ierr), 0);
            EXPECT_EQ(abs, n) << sec;
            EXPECT_NEAR(whole + micro * 1e-6, d.sec_anx, 5e-4) << sec;
        }
    }
}

TEST_F(OsfOrbit, EdgesOfTheNodeAndThePeriod) {
    // One reference (model 0): the node of orbit 1, P its nodal period.
    ASSERT_EQ(make(0), 0);
    const ko_propag_rec *rec = propag();
    const double a = rec->mko.anx_time.time, p = rec->mko.nodal_period;
    EXPECT_NEAR(a, kChangeUt1, 1e-11); // the file's microseconds
    // The theory's period misses the repeat cycle's by some microseconds.
    EXPECT_NEAR(p, kNominalPeriod, 1e-5);
    double node[6], y[6];
    long ierr[1];
    ASSERT_EQ(at(a, node, ierr), 0);
    // The node itself: the record's ANX state (its velocity via the frame's
    // own rounding).
    EXPECT_LT(distance(node, rec->mko.anx_state.pos), 1e-6);
    EXPECT_LT(distance(node + 3, rec->mko.anx_state.vel), 1e-9);
    const struct {
        const char *what;
        double offset; // s from the node
        long orbit;
        double sec_anx;
    } cases[] = {
        {"0.4 us after the node: the node", 4e-7, 1, 0.0},
        {"0.1 us before the node: the node", -1e-7, 1, 0.0},
        {"0.8 us before the node: still the node's orbit", -8e-7, 1, 0.0},
        {"one period and 0.5 us after: the next node", p + 5e-7, 2, 0.0},
        {"one period less 0.5 us: the next node", p - 5e-7, 2, 0.0},
        {"half a period before: the orbit before", -p / 2, 0, p / 2},
        {"1.9 periods after", 1.9 * p, 2, 0.9 * p},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(at(a + c.offset / kDay, y, ierr), 0);
        EXPECT_EQ(data().orbit, c.orbit);
        EXPECT_NEAR(data().sec_anx, c.sec_anx, 2e-7);
        if (std::fabs(c.offset) < 5e-7) {
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(y[k], node[k]) << k;
        }
    }
    // Two periods and more: a model without the double flag cannot move its
    // reference.
    ASSERT_EQ(at(a + 2.01 * p / kDay, y, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oc::kPropagation));
    ko_err_struct err;
    const long ut1 = 2;
    const double late = a + 2.01 * p / kDay;
    double acc[3];
    EXPECT_EQ(KO_propag_MKO(&r->propag, &ut1, &late, y, y + 3, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(pm::kId, pm::kOutOfValidity, &err), 1);
    EXPECT_EQ(ko_propag(&orbit.id, &ut1, &late, y, y + 3, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(pr::kId, pr::kMeanKepler, &err), 1);
    // A time reference outside -1..3, and one that no time converts.
    const long refs[] = {4, -1};
    for (long ref : refs) {
        EXPECT_EQ(ko_propag(&orbit.id, &ref, &a, y, y + 3, acc, &err), -1);
        EXPECT_EQ(KO_Err_stored(pr::kId, ref == 4 ? pr::kWrongInput : pr::kMeanKepler, &err), 1);
    }
}

TEST_F(OsfOrbit, TimesInEveryReferenceMeanTheSameInstant) {
    // The same instant given in TAI, UTC or GPS (converted by the time id)
    // gives the state of its UT1 time, and the id keeps the UT1 time. The
    // conversions round the day count to some 1e-12 days: millimetres.
    ASSERT_EQ(make(0), 0);
    double ut1 = propag()->mko.anx_time.time + 0.3 * kNominalPeriod / kDay, want[6], y[6];
    long ierr[1];
    ASSERT_EQ(at(ut1, want, ierr), 0);
    for (long ref : {0L, 1L, 3L}) {
        SCOPED_TRACE(ref);
        long fmt = 0, from = 2, mode = 0;
        double when = 0.0, acc[3];
        ASSERT_EQ(kl_time_processing_to_processing(&t.time.id, &fmt, &from, &ut1, &fmt, &ref, &when,
                                                   ierr),
                  0);
        ASSERT_GT(std::fabs(when - ut1) * kDay, 0.5); // UT1 and ref do differ here
        ASSERT_EQ(ko_osv_compute(&orbit.id, &mode, &ref, &when, y, y + 3, acc, ierr), 0);
        EXPECT_LT(distance(y, want), 5e-3);
        EXPECT_NEAR(data().time, ut1, 1e-10);
        EXPECT_EQ(data().state_time_ref, 2);
    }
}

TEST_F(OsfOrbit, StoredElementsAreThoseOfTheReturnedState) {
    // One reference (model 0) and the blend of two (model 110): away from the
    // nodes, the elements kept with the last state are that state's.
    ASSERT_EQ(make(0), 0);
    for (double frac : {0.3, 0.7})
        expect_elements_of_state(kChangeUt1 + frac * kNominalPeriod / kDay);
    ko_test::Time t2;
    ko_test::Orbit blended;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_on_node.xml", &t2.time.id, &blended.id), 0);
    ASSERT_EQ(KO_Init_propag_or_interpol(110, &blended.id), 0);
    std::swap(orbit.id, blended.id);
    r = KO_Orbit_id_record(&orbit.id);
    for (double frac : {0.3, 0.7})
        expect_elements_of_state(kChangeUt1 + frac * kNominalPeriod / kDay);
    ASSERT_EQ(propag()->double_state, 1);
    std::swap(orbit.id, blended.id);
}

TEST_F(OsfOrbit, FailuresOfTheMeanKeplerianPropagation) {
    // Ten days before the file's first node the automatic model cannot find
    // a reference that covers the time: the re-initialisation fails.
    ASSERT_EQ(make(110), 0);
    const long ut1 = 2;
    double y[6], acc[3];
    ko_err_struct err;
    const double early = kChangeUt1 - 10.0;
    EXPECT_EQ(KO_propag_MKO(&r->propag, &ut1, &early, y, y + 3, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(pm::kId, pm::kReinit, &err), 1);
    EXPECT_EQ(ko_propag(&orbit.id, &ut1, &early, y, y + 3, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(pr::kId, pr::kMeanKepler, &err), 1);
    // A reference node outside the days the library handles, [-18262, 36524).
    ko_test::Orbit other;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_on_node.xml", &t.time.id, &other.id), 0);
    ASSERT_EQ(KO_Init_propag_or_interpol(110, &other.id), 0);
    auto *rec = static_cast<ko_propag_rec *>(KO_Orbit_id_record(&other.id)->propag.id);
    for (double anx : {36524.0, -18262.5}) {
        SCOPED_TRACE(anx);
        rec->mko.anx_time.time = anx;
        const double when = 6212.5;
        EXPECT_EQ(
            KO_propag_MKO(&KO_Orbit_id_record(&other.id)->propag, &ut1, &when, y, y + 3, acc, &err),
            -1);
        EXPECT_EQ(KO_Err_stored(pm::kId, pm::kTimeRange, &err), 1);
    }
}

TEST_F(OsfOrbit, WarningsOfTheMeanKeplerianPropagationReachTheCaller) {
    // Half a period before the change's node the automatic model, moved into
    // the first orbit before, moves its reference back to the first node
    // alone, with the warning that it cannot be bracketed: the caller sees it
    // as a propagation warning.
    ASSERT_EQ(make(110), 0);
    const double p = propag()->mko.nodal_period;
    double y[6];
    long ierr[1];
    const long ut1 = 2;
    const double after = kChangeUt1 + 0.5 * p / kDay, before = kChangeUt1 - 0.5 * p / kDay;
    double acc[3];
    ko_err_struct err;
    ASSERT_EQ(ko_propag(&orbit.id, &ut1, &after, y, y + 3, acc, &err), 0);
    ASSERT_EQ(ko_propag(&orbit.id, &ut1, &before, y, y + 3, acc, &err), 1);
    EXPECT_EQ(KO_Err_stored(pr::kId, pr::kWarnings, &err), 1);
    EXPECT_EQ(data().orbit, 0);
    EXPECT_NEAR(data().sec_anx, 0.5 * p, 1e-6);
    // Through the public function: warning 4.
    ASSERT_EQ(at(after, y, ierr), 0);
    ASSERT_EQ(at(before, y, ierr), 1);
    EXPECT_EQ(ierr[0], static_cast<long>((1UL << 30) | (1UL << oc::kPropagWarning)));
}

TEST_F(OsfOrbit, DoublePropagationWeighsEachNodeAtItsOwnNode) {
    // Made from the start of the data, the id holds the first node alone; a
    // time inside the first orbit brings in the second.
    ASSERT_EQ(make(110), 0);
    double y[6];
    long ierr[1];
    ASSERT_EQ(at(kChangeUt1 + 0.3 * kNominalPeriod / kDay, y, ierr), 0);
    ko_propag_rec *rec = propag();
    ASSERT_NE(rec->mko2, nullptr);
    ASSERT_EQ(rec->double_state, 1);
    ko_mko_rec first_node = rec->mko, second_node = *rec->mko2;
    const double a1 = first_node.anx_time.time, a2 = second_node.anx_time.time;
    const double p = first_node.nodal_period;
    EXPECT_NEAR((a2 - a1) * kDay, p, 1e-5); // the theory's period, some us off
    kl_model_id none{nullptr};
    auto predict = [&](ko_mko_rec *m, double dt, kl_cs_flat_state *st) {
        kl_kepl_elements osc{};
        kl_cs_time when{};
        ko_err_struct e;
        ASSERT_EQ(KO_KELVO_Predict_MKO(&none, &t.time.id, 1, m, m->coef, dt, &osc, &when, st, &e),
                  0);
    };
    const struct {
        const char *what;
        double dt1;    // s after the first node
        double w1, w2; // expected weights
    } cases[] = {
        {"at the first node", 0.0, 1.0, 0.0},
        {"at the second node", (a2 - a1) * kDay, 0.0, 1.0},
        {"half way: equal weights", 0.5 * p, 0.5, 0.5},
        // cos^2(pi/8) and cos^2(3 pi/8), which sum to 1.
        {"a quarter period on", 0.25 * p, 0.85355339059327376, 0.14644660940672624},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const double t_ut1 = a1 + c.dt1 / kDay;
        kl_cs_flat_state s1{}, s2{};
        predict(&first_node, c.dt1, &s1);
        predict(&second_node, (t_ut1 - a2) * kDay, &s2);
        double pos[3], vel[3], acc[3];
        ko_err_struct err;
        ASSERT_EQ(KO_Double_propagation(&r->propag, &s1, c.dt1, t_ut1, pos, vel, acc, &err), 0);
        // The predictions lie up to some hundred metres apart; the weights
        // miss the ideal ones by 1e-9 at most (the theory's period against
        // the nodes' spacing): below a micrometre.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(pos[k], c.w1 * s1.pos[k] + c.w2 * s2.pos[k], 1e-6) << k;
            EXPECT_NEAR(vel[k], c.w1 * s1.vel[k] + c.w2 * s2.vel[k], 1e-9) << k;
            EXPECT_NEAR(acc[k], c.w1 * s1.acc[k] + c.w2 * s2.acc[k], 1e-12) << k;
            EXPECT_EQ(rec->pos[k], pos[k]);
        }
        // The stored elements are those of the blended state: a mean
        // anomaly on from the node by the time elapsed (near-circular orbit,
        // 360 deg a period; the short-period terms move it by hundredths).
        const double u = rec->osc_elements[4] + rec->osc_elements[5];
        EXPECT_NEAR(std::remainder(u - 360.0 * c.dt1 / p, 360.0), 0.0, 0.2);
    }
}

TEST_F(OsfOrbit, AFailedBlendLeavesTheLastStateWhole) {
    // The second node's elements made hyperbolic: its prediction fails, and
    // the state, its time, its osculating and its mean elements stay those
    // of the last call that succeeded, for the extra results to read.
    ASSERT_EQ(make(110), 0);
    double y[6];
    long ierr[1];
    const double good = kChangeUt1 + 0.3 * kNominalPeriod / kDay;
    ASSERT_EQ(at(good, y, ierr), 0);
    ko_propag_rec *rec = propag();
    ASSERT_NE(rec->mko2, nullptr);
    const ko_propag_data before = data();
    const kl_kepl_elements mean = rec->mko.last_mean;
    rec->mko2->mean.e = 1.5;
    ko_err_struct err;
    const long ut1 = 2;
    const double later = kChangeUt1 + 0.6 * kNominalPeriod / kDay;
    double acc[3];
    EXPECT_EQ(KO_propag_MKO(&r->propag, &ut1, &later, y, y + 3, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(pm::kId, pm::kPropagation, &err), 1);
    const ko_propag_data after = data();
    EXPECT_EQ(after.time, before.time);
    EXPECT_EQ(after.sec_anx, before.sec_anx);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(after.pos[k], before.pos[k]) << k;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(after.osc_elements[k], before.osc_elements[k]) << k;
    // The mean elements that the extra results give with the state.
    EXPECT_EQ(std::memcmp(&rec->mko.last_mean, &mean, sizeof mean), 0);
}

TEST_F(OsfOrbit, ModelsThatComputeNothingOrAreNotAvailable) {
    ASSERT_TRUE(ko_test::osf_orbit("osf_on_node.xml", &t.time.id, &orbit.id) == 0);
    ASSERT_EQ(ko_test::attach_propag(&orbit.id, 1), 0);
    double y[6] = {1, 2, 3, 4, 5, 6}, acc[3] = {7, 8, 9};
    long ierr[1] = {99};
    EXPECT_EQ(at(kChangeUt1, y, ierr, acc), 0);
    EXPECT_EQ(ierr[0], 0);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(y[k], k + 1.0);
    EXPECT_EQ(acc[2], 9.0);
    // A precise model on a sub-id with neither a precise reference nor a
    // configuration fails in the precise propagator.
    static_cast<ko_propag_rec *>(KO_Orbit_id_record(&orbit.id)->propag.id)->header.mode = 3;
    EXPECT_EQ(at(kChangeUt1, y, ierr, acc), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oc::kPropagation));
    ko_err_struct err;
    const long ut1 = 2;
    EXPECT_EQ(ko_propag(&orbit.id, &ut1, &kChangeUt1, y, y + 3, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(pr::kId, pr::kPrecise, &err), 1);
}

} // namespace

namespace {

TEST(OsvCompute, OrbitIdsWithoutAUsableSubId) {
    ko_test::Time t;
    double y[6] = {1, 2, 3, 4, 5, 6}, acc[3] = {7, 8, 9};
    long mode = 0, ref = 2, ierr[1] = {99};
    double when = 6212.3;
    // No orbit id.
    ko_orbit_id none{nullptr};
    EXPECT_EQ(ko_osv_compute(&none, &mode, &ref, &when, y, y + 3, acc, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oc::kNotInit));
    // A user list of state vectors has neither sub-id.
    ko_test::Orbit list;
    const std::vector<kd_osv_rec> osv = {ko_test::osv_at(6212.3, 5), ko_test::osv_at(6212.31, 5)};
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_USER_OSV_MODE, osv, &t.time.id, &list.id), 0);
    EXPECT_EQ(ko_osv_compute(&list.id, &mode, &ref, &when, y, y + 3, acc, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oc::kUserOsvList));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(y[k], k + 1.0);
    EXPECT_EQ(acc[0], 7.0);
}

TEST(OsvCompute, GeostationaryOrbitIdsStayPut) {
    ko_test::Time t;
    ko_test::Orbit geo;
    kd_osv_rec s = ko_test::osv_at(6212.3, 0);
    s.pos[0] = 42164e3 * std::cos(0.3);
    s.pos[1] = 42164e3 * std::sin(0.3);
    s.vel[1] = 0.0;
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_GEO_MODE, {s}, &t.time.id, &geo.id), 0);
    ASSERT_EQ(ko_test::attach_propag(&geo.id, KO_PROPAG_MODEL_FIXED), 0);
    for (double when : {6212.3, 6215.75, 8000.0}) {
        SCOPED_TRACE(when);
        double y[6], acc[3] = {1, 1, 1};
        long mode = 0, ref = 1, ierr[1];
        ASSERT_EQ(ko_osv_compute(&geo.id, &mode, &ref, &when, y, y + 3, acc, ierr), 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(y[k], s.pos[k]);
            EXPECT_EQ(y[k + 3], s.vel[k]);
            EXPECT_EQ(acc[k], 0.0);
        }
        ko_propag_data d{};
        ASSERT_EQ(ko_orbit_get_propag_data(&geo.id, &d), 0);
        EXPECT_EQ(d.orbit, 0);
        EXPECT_EQ(d.time, when);
    }
}

TEST(OsvCompute, ElementSetsPropagatedFarFromTheirEpoch) {
    // spot-5 sets, model 12: a time more than a day after the last set moves
    // the id to that set with the one-day warning; within the sets, none.
    ko_test::TleOrbit o("spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0);
    ASSERT_EQ(o.propag(12, o.set(0).epoch), 0);
    const struct {
        double when; // UTC
        long status, word;
    } cases[] = {
        {o.set(100).epoch + 0.01, 0, 0},
        {o.set(o.last()).epoch + 1.5, 1,
         static_cast<long>((1UL << 30) | (1UL << oc::kTleOverOneDay))},
    };
    for (const auto &c : cases) {
        double y[6], acc[3];
        long mode = 0, ref = 1, ierr[1];
        double when = c.when;
        EXPECT_EQ(ko_osv_compute(&o.orbit.id, &mode, &ref, &when, y, y + 3, acc, ierr), c.status);
        EXPECT_EQ(ierr[0], c.word);
        // A low orbit, whatever the warning.
        EXPECT_NEAR(std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]), 7.2e6, 1e5);
    }
    ko_err_struct err;
    const long utc = 1;
    const double far = o.set(o.last()).epoch + 1.5;
    double y[6], acc[3];
    EXPECT_EQ(ko_propag(&o.orbit.id, &utc, &far, y, y + 3, acc, &err), 1);
    EXPECT_EQ(KO_Err_stored(pr::kId, pr::kTleOverOneDay, &err), 1);
}

TEST(OsvCompute, ElementSetOutsideItsValidity) {
    // Model 2 keeps its one set: three days after its epoch the propagator
    // refuses the time, which the dispatch and the public function report.
    ko_test::TleOrbit o("spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0);
    ASSERT_EQ(o.propag(2, o.set(0).epoch), 0);
    const long utc = 1;
    double late = o.set(0).epoch + 3.0, y[6] = {1, 2, 3, 4, 5, 6}, acc[3];
    ko_err_struct err;
    EXPECT_EQ(ko_propag(&o.orbit.id, &utc, &late, y, y + 3, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(pr::kId, pr::kTle, &err), 1);
    long mode = 0, ref = 1, ierr[1];
    EXPECT_EQ(ko_osv_compute(&o.orbit.id, &mode, &ref, &late, y, y + 3, acc, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oc::kPropagation));
}

TEST(OsvCompute, InterpolatedOrbitIds) {
    // 40 state vectors 10 s apart over a circular orbit: inside, the
    // interpolated state; 30 s after the last, extrapolated with warning 5.
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    const std::vector<kd_osv_rec> list = c.list(c.t_anx - 200.0 / kDay, 10.0, 40, 1000);
    ASSERT_EQ(ko_test::interpolated_orbit(list, &t.time.id, &orbit.id), 0);
    const struct {
        double when; // UT1
        long status, word;
    } cases[] = {
        {c.t_anx + 100.0 / kDay, 0, 0},
        {list.back().ut1 + 30.0 / kDay, 1,
         static_cast<long>((1UL << 30) | (1UL << oc::kInterpolWarning))},
        {list.back().ut1 + 1.0, -1, ko_test::error_word(oc::kInterpolation)},
    };
    for (const auto &k : cases) {
        double y[6], acc[3], want[6];
        long mode = 3, ref = 2, ierr[1];
        double when = k.when;
        EXPECT_EQ(ko_osv_compute(&orbit.id, &mode, &ref, &when, y, y + 3, acc, ierr), k.status);
        EXPECT_EQ(ierr[0], k.word);
        if (k.status < 0) continue;
        c.state(k.when, want, want + 3);
        EXPECT_LT(distance(y, want), 0.05); // m: the interpolation's own error
    }
    // The same list moved onto a straight line at 12 km/s, faster than escape
    // at 7000 km: the state interpolates, but it is no ellipse, so it has no
    // acceleration of the model (warning 8).
    ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    for (long k = 0; k < r->num_rec; ++k) {
        const double s = (r->osv[k].ut1 - c.t_anx) * kDay;
        const double line[6] = {7.0e6, 0.0, 12000.0 * s, 0.0, 0.0, 12000.0};
        std::copy(line, line + 3, r->osv[k].pos);
        std::copy(line + 3, line + 6, r->osv[k].vel);
    }
    double y[6], acc[3];
    long mode = 0, ref = 2, ierr[1];
    double when = c.t_anx + 15.0 / kDay;
    EXPECT_EQ(ko_osv_compute(&orbit.id, &mode, &ref, &when, y, y + 3, acc, ierr), 1);
    EXPECT_EQ(ierr[0], static_cast<long>((1UL << 30) | (1UL << oc::kAcceleration)));
    EXPECT_NEAR(y[2], 12000.0 * 15.0, 1e-3);
}

TEST(OsvCompute, RunTwinUsesTheRunsOrbitId) {
    ko_test::Time t;
    ko_test::Orbit geo;
    const kd_osv_rec s = ko_test::osv_at(6212.3, 0);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_GEO_MODE, {s}, &t.time.id, &geo.id), 0);
    ASSERT_EQ(ko_test::attach_propag(&geo.id, KO_PROPAG_MODEL_FIXED), 0);
    kl_model_id none{nullptr};
    long sat = 300, run = -1, ierr[1];
    ASSERT_EQ(kl_run_init(&sat, &t.time.id, &none, &run, ierr), 0);
    long mode = 0, ref = 2;
    double when = 6212.4, y[6], acc[3];
    // A run without an orbit id answers as a handle without one.
    EXPECT_EQ(ko_osv_compute_run(&run, &mode, &ref, &when, y, y + 3, acc, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oc::kNotInit));
    kl_run_id_array[run]->orbit_id = geo.id.id;
    EXPECT_EQ(ko_osv_compute_run(&run, &mode, &ref, &when, y, y + 3, acc, ierr), 0);
    EXPECT_EQ(y[0], s.pos[0]);
    kl_run_id_array[run]->orbit_id = nullptr;
    long bad_runs[] = {-1, KL_MAX_RUN_IDS, (run + 1) % KL_MAX_RUN_IDS};
    for (long bad : bad_runs) {
        if (kl_run_init_status(&bad) == 1) continue;
        long untouched[1] = {12345};
        double p[6] = {5, 5, 5, 5, 5, 5};
        EXPECT_EQ(ko_osv_compute_run(&bad, &mode, &ref, &when, p, p + 3, acc, untouched), -1);
        EXPECT_EQ(untouched[0], 12345);
        EXPECT_EQ(p[0], 5.0);
    }
    KL_Run_close(&run);
}

} // namespace

TEST_F(OsfOrbit, NonLinearDriftEndsTheReferenceAtTheSecondNode) {
    // With a linear drift the two-node reference runs one nodal period; with
    // a non-linear one it ends at the second node, whose spacing becomes the
    // period the blend weighs by.
    for (long drift : {10L, 12L}) {
        SCOPED_TRACE(drift);
        ko_test::Time tt;
        ko_test::Orbit o;
        ASSERT_EQ(ko_test::osf_orbit_loaded("osf_on_node.xml", &tt.time.id, &o.id), 0);
        ko_orbit_id_rec *rec = KO_Orbit_id_record(&o.id);
        rec->osf[0].drift_mode = drift;
        ASSERT_EQ(KO_Init_propag_or_interpol(110, &o.id), 0);
        // A state within the first orbit moves the reference onto its two nodes.
        long mode = 0, ref = 2, ierr[1];
        double t = kChangeUt1 + 0.3 * kNominalPeriod / kDay, y[6], acc[3];
        ASSERT_GE(ko_osv_compute(&o.id, &mode, &ref, &t, y, y + 3, acc, ierr), 0);
        const auto *p = static_cast<const ko_propag_rec *>(rec->propag.id);
        ASSERT_EQ(p->double_state, 1);
        ASSERT_NE(p->mko2, nullptr);
        const double a = p->mko.anx_time.time, second = p->mko2->anx_time.time;
        if (drift == 12) {
            EXPECT_DOUBLE_EQ(p->ref_validity.stop, second);
            EXPECT_NEAR(p->mko.nodal_period, (second - a) * kDay, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(p->ref_validity.stop, a + p->mko.nodal_period / kDay);
        }
    }
}

TEST(OsfScenario, NonLinearDriftOfALaterChangeEndsTheReferenceAtTheSecondNode) {
    // osf_sun_sync.xml: a linear first change and, from orbit 463, a change
    // with a non-linear MLST drift. Its harmonic term is raised to 300 s so
    // that successive nodes stray by about 0.1 s from the nodal period, more
    // than the 5e-8 day re-initialisation tolerance. A pair of nodes in the
    // second change must end at its second node: a pair ending one nodal
    // period after its first node leaves instants before the second node that
    // no pair covers.
    ko_test::Time tt;
    ko_test::Orbit o;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_sun_sync.xml", &tt.time.id, &o.id), 0);
    ko_orbit_id_rec *rec = KO_Orbit_id_record(&o.id);
    ASSERT_EQ(rec->num_rec, 2);
    ASSERT_EQ(rec->osf[1].nonlinear_drift.num_harmonics, 1);
    rec->osf[1].nonlinear_drift.harmonics[0].amplitude_sin = 300.0;
    ASSERT_EQ(KO_Init_propag_or_interpol(110, &o.id), 0);
    const double change = rec->osf[1].anx_ut1;
    for (double days : {10.0, 30.0}) {
        SCOPED_TRACE(days);
        long mode = 0, ref = 2, ierr[1];
        double t = change + days, y[6], acc[3];
        ASSERT_GE(ko_osv_compute(&o.id, &mode, &ref, &t, y, y + 3, acc, ierr), 0);
        const auto *p = static_cast<const ko_propag_rec *>(rec->propag.id);
        ASSERT_NE(p->mko2, nullptr);
        const double a = p->mko.anx_time.time, second = p->mko2->anx_time.time;
        const long first_orbit = p->mko.ref_orbit;
        EXPECT_DOUBLE_EQ(p->ref_validity.stop, second);
        EXPECT_NEAR(p->mko.nodal_period, (second - a) * kDay, 1e-9);

        // A millisecond before the second node: still the first node's orbit.
        double just_before = second - 1e-3 / kDay;
        ASSERT_GE(ko_osv_compute(&o.id, &mode, &ref, &just_before, y, y + 3, acc, ierr), 0);
        ko_propag_data d{};
        ASSERT_EQ(KO_Propag_get_data(&rec->propag, &d), 0);
        EXPECT_EQ(d.orbit, first_orbit);
        EXPECT_NEAR(d.sec_anx, (second - a) * kDay - 1e-3, 1e-5);
    }
}

TEST_F(OsfOrbit, ScenarioDoubleModelStaysValidFromTheFirstNode) {
    // Moving the two-node reference to later orbits must not narrow the
    // validity the sub-id reports: it runs from the first node (less two
    // periods) to the end of the days the library handles.
    ASSERT_EQ(make(110), 0);
    const double first = r->osf[0].anx_ut1;
    for (double orbits : {0.3, 3.5, 40.2}) {
        SCOPED_TRACE(orbits);
        double y[6];
        long ierr[1];
        ASSERT_GE(at(kChangeUt1 + orbits * kNominalPeriod / kDay, y, ierr), 0);
        const ko_propag_rec *p = propag();
        const double d = p->mko.nodal_period / kDay;
        EXPECT_NEAR(p->validity.start, first - 2 * d, 1e-6);
        EXPECT_EQ(p->validity.stop, 36524.0);
    }
}
