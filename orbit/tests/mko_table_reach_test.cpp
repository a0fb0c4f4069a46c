// What the correction table reaches on the orbit it was fitted to, through
// the public path: mean-Keplerian orbit ids made from precise states at node
// longitudes between the fit's grid, against the precise id (10 x 10 field
// alone) that gave the states, both by ko_osv_compute. Differences are taken
// in true of date on the radial, along-track and cross-track axes of the
// precise state.
#include "init_file_support.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "kelvo_lib_kepl.h"
#include "kelvo_orbit_cart_init.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_propag_config.h"
#include "ko_orbit_id.h"
#include "ko_orbit_info.h"
#include "ko_precise_anx.h"
#include "ko_propag.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kDay = 86400.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kT0 = 9600.25;    // UTC days: the precise id's reference
constexpr double kPeriod = 6030.3; // s, the reference orbit's nodal period
constexpr double kGridStep = 360.0 / 64.0;
const std::string kDataDir = KELVO_TEST_DATA;

/* Largest difference on R, A, C (m), then on their rates (m/s). */
struct Reach {
    double v[6] = {0, 0, 0, 0, 0, 0};
};

void axes(const double p[3], const double v[3], double r[3], double a[3], double c[3]) {
    const double rn = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    for (int k = 0; k < 3; ++k)
        r[k] = p[k] / rn;
    c[0] = p[1] * v[2] - p[2] * v[1];
    c[1] = p[2] * v[0] - p[0] * v[2];
    c[2] = p[0] * v[1] - p[1] * v[0];
    const double cn = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    for (int k = 0; k < 3; ++k)
        c[k] /= cn;
    a[0] = c[1] * r[2] - c[2] * r[1];
    a[1] = c[2] * r[0] - c[0] * r[2];
    a[2] = c[0] * r[1] - c[1] * r[0];
}

/* A precise node: UTC day, absolute orbit, Roraz-fixed state. */
struct Node {
    double time = 0.0;
    long orbit = 0;
    double pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0};
};

/* One node longitude: the precise id from the reference orbit's mean
 * elements (a 7155 km, e 0.00115, i 98.52 deg, perigee 90 deg, true of date)
 * 40 deg of argument of latitude before a node, and its nodes 2 to 4 (the
 * third, A, has two periods of integration before it). */
struct Case {
    ko_test::FixedTime time{37.0, 0.3};
    kl_model_id model{nullptr};
    ko_orbit_id precise{nullptr};
    double start_pos[3] = {0, 0, 0}, start_vel[3] = {0, 0, 0};
    Node nodes[3];
    double anx = 0.0; // UTC days
    double anx_pos[3] = {0, 0, 0}, anx_vel[3] = {0, 0, 0};
    long anx_orbit = 0;
    std::vector<double> times;                 // UTC days, increasing
    std::vector<std::vector<double>> expected; // true of date, m and m/s

    explicit Case(double raan) {
        double kepl[6] = {7155.0e3, 0.00115, 98.52, raan, 90.0, 230.0}, p[3], v[3], pos[3], vel[3];
        long mean = 1, ierr[1];
        EXPECT_GE(kl_kepl_to_cart(&model, &mean, kepl, p, v, ierr), 0);
        change(TRUE_DATE, RORAZ_FIXED, kT0, p, v, pos, vel);
        std::copy(pos, pos + 3, start_pos);
        std::copy(vel, vel + 3, start_vel);
        long sat = 200, ref = 1, abs_orbit = 1000;
        double t = kT0, v0 = 0.0, v1 = 0.0;
        EXPECT_EQ(ko_orbit_cart_init(&sat, &model, &time.id, &ref, &t, pos, vel, &abs_orbit, &v0,
                                     &v1, &precise, ierr),
                  0);
        ko_precise_config c;
        std::memset(&c, 0, sizeof c);
        c.user_flag = 1;
        std::strcpy(c.model_dir, kDataDir.c_str());
        c.gravity_flag = 1;
        c.step = 10.0;
        std::strcpy(c.gravity_file, "egm96.grv");
        c.degree = c.order = 10;
        c.mass = 1000.0;
        long model3 = 3, selector = 1;
        EXPECT_GE(ko_propag_config(&precise, &model3, &selector, &ref, &t, &abs_orbit, &c, &v0, &v1,
                                   ierr),
                  0);
        for (int k = 0; k < 3; ++k)
            nodes[k] = node_before(kT0 + (k + 1.3) * kPeriod / kDay);
        anx = nodes[1].time;
        anx_orbit = nodes[1].orbit;
        std::copy(nodes[1].pos, nodes[1].pos + 3, anx_pos);
        std::copy(nodes[1].vel, nodes[1].vel + 3, anx_vel);
    }
    ~Case() {
        long ierr[1];
        if (precise.id) ko_orbit_close(&precise, ierr);
    }
    Case(const Case &) = delete;
    Case &operator=(const Case &) = delete;

    void change(long from, long to, double t, const double p[3], const double v[3], double pos[3],
                double vel[3]) {
        long mode = 2, cs_in = from, cs_out = to, ref = 1;
        double pi[3] = {p[0], p[1], p[2]}, vi[3] = {v[0], v[1], v[2]};
        ASSERT_GE(kl_change_cart_cs(&model, &time.id, &mode, &cs_in, &cs_out, &ref, &t, pi, vi,
                                    nullptr, pos, vel, nullptr),
                  0);
    }

    /* The last node before UTC day end (the search refines only that one). */
    Node node_before(double end) {
        long count = 0, stop = -1, ref = 1, orbit = 1000;
        double *nt = nullptr, **np = nullptr, **nv = nullptr, t = kT0;
        long *no = nullptr;
        ko_err_struct err;
        Node n;
        EXPECT_EQ(KO_Propag_Precise_get_anxs(&precise, &ref, &end, &t, &orbit, start_pos, start_vel,
                                             &stop, &count, &nt, &no, &np, &nv, &err),
                  0);
        if (count > 0) {
            n.time = nt[count - 1];
            n.orbit = no[count - 1];
            std::copy(np[count - 1], np[count - 1] + 3, n.pos);
            std::copy(nv[count - 1], nv[count - 1] + 3, n.vel);
        }
        KO_Free_anx_arrays(count, &nt, &no, &np, &nv);
        return n;
    }

    static long state(ko_orbit_id *id, double t, double pos[3], double vel[3]) {
        long mode = 0, ref = 1, ierr[1];
        double acc[3];
        return ko_osv_compute(id, &mode, &ref, &t, pos, vel, acc, ierr);
    }

    /* Geodetic longitude of the node, deg. */
    double anx_longitude() const {
        return std::fmod(std::atan2(anx_pos[1], anx_pos[0]) * 180.0 / kPi + 360.0, 360.0);
    }

    /* The precise states at 97 times over [A - 2P, A + 2P], each end 60 s
     * inside, where every mean-Keplerian id made near A is valid. */
    void sample() {
        for (int i = 0; i <= 96; ++i) {
            const double dt = -2.0 * kPeriod + 60.0 + (4.0 * kPeriod - 120.0) * i / 96.0;
            times.push_back(anx + dt / kDay);
            double pos[3], vel[3], p[3], v[3];
            ASSERT_EQ(state(&precise, times.back(), pos, vel), 0);
            change(RORAZ_FIXED, TRUE_DATE, times.back(), pos, vel, p, v);
            expected.push_back({p[0], p[1], p[2], v[0], v[1], v[2]});
        }
    }

    /* The reach of an orbit id over the samples within `half` s of A. */
    Reach reach(ko_orbit_id *id, double half) {
        Reach out;
        for (size_t i = 0; i < times.size(); ++i) {
            if (std::fabs(times[i] - anx) * kDay > half) continue;
            SCOPED_TRACE((times[i] - anx) * kDay);
            double pos[3], vel[3], p[3], v[3], r[3], a[3], c[3];
            EXPECT_EQ(state(id, times[i], pos, vel), 0) << i;
            change(RORAZ_FIXED, TRUE_DATE, times[i], pos, vel, p, v);
            const std::vector<double> &e = expected[i];
            axes(e.data(), e.data() + 3, r, a, c);
            const double *ax[3] = {r, a, c};
            for (int j = 0; j < 3; ++j) {
                double dp = 0.0, dv = 0.0;
                for (int k = 0; k < 3; ++k) {
                    dp += (p[k] - e[k]) * ax[j][k];
                    dv += (v[k] - e[3 + k]) * ax[j][k];
                }
                out.v[j] = std::max(out.v[j], std::fabs(dp));
                out.v[3 + j] = std::max(out.v[3 + j], std::fabs(dv));
            }
        }
        return out;
    }
};

/* A mean-Keplerian orbit id (orbit mode 2) from one state at UTC day t. */
struct CartId {
    ko_orbit_id id{nullptr};
    double t;
    double pos[3], vel[3];
    CartId(Case &k, double at, const double p[3], const double v[3], long orbit) : t(at) {
        std::copy(p, p + 3, pos);
        std::copy(v, v + 3, vel);
        long sat = 200, ref = 1, ierr[1];
        double v0 = 0.0, v1 = 0.0;
        EXPECT_EQ(ko_orbit_cart_init(&sat, &k.model, &k.time.id, &ref, &t, pos, vel, &orbit, &v0,
                                     &v1, &id, ierr),
                  0);
    }
    ~CartId() {
        long ierr[1];
        if (id.id) ko_orbit_close(&id, ierr);
    }
    CartId(const CartId &) = delete;
    CartId &operator=(const CartId &) = delete;

    ko_propag_rec *propag() {
        return static_cast<ko_propag_rec *>(KO_Orbit_id_record(&id)->propag.id);
    }
    /* Distance (m) from the state given at initialisation to the id's own at
     * that time. */
    double state_back() {
        double p[3], v[3];
        EXPECT_EQ(Case::state(&id, t, p, v), 0);
        return std::sqrt((p[0] - pos[0]) * (p[0] - pos[0]) + (p[1] - pos[1]) * (p[1] - pos[1]) +
                         (p[2] - pos[2]) * (p[2] - pos[2]));
    }
};

void expect_within(const Reach &r, double pos, double vel, const char *what) {
    const char *names[6] = {"radial",      "along-track",      "cross-track",
                            "radial rate", "along-track rate", "cross-track rate"};
    for (int j = 0; j < 6; ++j)
        EXPECT_LT(r.v[j], j < 3 ? pos : vel) << what << ": " << names[j];
}

// Three node longitudes off the fit's grid of 64. At the node the table
// reaches 50 m on each axis and 0.1 m/s (the fit itself 20 m and 0.05 m/s
// on the grid); without it the along-track error passes 1 km, so a table
// on the wrong axes, harmonics or signs could not meet the bound. An id made
// 90 deg past the node still gives its own state back, but the table, a
// function of the node longitude and the time since the node alone, cannot
// follow how its error drifts from where it was made.
TEST(MkoTableReach, SunSynchronousOrbitOffTheGrid) {
    for (double raan : {23.0, 151.7, 287.4}) {
        SCOPED_TRACE(raan);
        Case k(raan);
        ASSERT_GT(k.anx, kT0 + 2.0 * kPeriod / kDay);
        const double lambda = k.anx_longitude();
        const double off_grid = std::fabs(std::remainder(lambda, kGridStep));
        ASSERT_GT(off_grid, 0.5) << lambda;
        k.sample();
        double p90[3], v90[3];
        const double t90 = k.anx + 0.25 * kPeriod / kDay;
        CartId node(k, k.anx, k.anx_pos, k.anx_vel, k.anx_orbit);
        ASSERT_EQ(Case::state(&k.precise, t90, p90, v90), 0);
        CartId past(k, t90, p90, v90, k.anx_orbit);
        ASSERT_NE(node.id.id, nullptr);
        ASSERT_NE(past.id.id, nullptr);

        EXPECT_LT(node.state_back(), 0.1);
        EXPECT_LT(past.state_back(), 0.1);
        expect_within(k.reach(&node.id, 2.0 * kPeriod), 50.0, 0.1, "node, 2P");
        // Off the node: bounded, not corrected (about 4.5 km along-track at
        // the window's ends on the fit's grid, 2.5 km without the table).
        const Reach off = k.reach(&past.id, 2.0 * kPeriod);
        EXPECT_LT(off.v[0], 500.0);
        EXPECT_LT(off.v[1], 5000.0);
        EXPECT_LT(off.v[2], 500.0);

        node.propag()->mko.correction_mode = 1;
        EXPECT_GT(k.reach(&node.id, 2.0 * kPeriod).v[1], 1000.0);
        node.propag()->mko.correction_mode = 2;

        // A list of the three precise node states: with double propagation
        // each node serves half a period either side, automatically the two
        // nodes around a time are blended.
        std::vector<kd_osv_rec> list;
        for (const Node &n : k.nodes) {
            kd_osv_rec r{};
            r.utc = n.time;
            r.ut1 = n.time + 0.3 / kDay;
            r.tai = n.time + 37.0 / kDay;
            r.abs_orbit = n.orbit;
            r.frame = RORAZ_FIXED;
            r.time_ref = 2;
            std::copy(n.pos, n.pos + 3, r.pos);
            std::copy(n.vel, n.vel + 3, r.vel);
            list.push_back(r);
        }
        for (const auto &m : {std::pair<long, double>{10, 0.5}, {110, 1.0}}) {
            SCOPED_TRACE(m.first);
            ko_test::Orbit listed;
            ASSERT_EQ(ko_test::osv_orbit(4, list, &k.time.id, &listed.id), 0);
            ASSERT_EQ(KO_Init_propag_or_interpol(m.first, &listed.id), 0);
            expect_within(k.reach(&listed.id, m.second * kPeriod - 60.0), 50.0, 0.1, "list");
        }
    }
}

} // namespace
