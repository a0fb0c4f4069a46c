// Simulated node states of an orbital change: the mean orbit fitted to the
// repeat cycle, its node at the change's longitude and local time, and the
// state of a later orbit reached by the drift arithmetic.
#include "genstate/genstate_ids.h"
#include "kl_model.h"
#include "ko_genstate.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace ms = kelvo::ko::sim_mlst;
namespace mi = kelvo::ko::sim_incl;

/* A change of R days and L orbits, ANX on 2016-12-28 06:00 UT1 (inside the
 * time id's rows) at longitude 10 deg, MLST 22:00, no drift. */
ko_osf_cycle_data change(long r, long l) {
    return {KL_SCALE_UT1, KL_CS_MJD2000, 6206.25, r, l, 10.0, 22.0, 1000, 0.0, nullptr};
}

/* MLST (h) of a node at true-of-date right ascension raan at UT1 day t, from
 * the mean Sun's right ascension 280.46592 + 0.9856473 (t - 0.5) deg. */
double mlst_of(double raan, double t) {
    const double sun = 280.46592 + 0.9856473 * (t - 0.5);
    return std::fmod(std::fmod(raan - sun + 180.0, 360.0) + 360.0, 360.0) / 15.0;
}

double wrap180(double a) {
    return std::remainder(a, 360.0);
}

/* Node longitude of the state, its right ascension in the simplified frame
 * (sidereal angle c0 + c1 t of the model's Roraz block) and its MLST. */
struct NodeCheck {
    double lon, mlst;
};
NodeCheck node_of(const ko_mko_rec &rec) {
    kelvo::LocalModel model(nullptr);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    const double t = rec.anx_time.time;
    const double lon = std::atan2(rec.anx_state.pos[1], rec.anx_state.pos[0]) * 180.0 / M_PI;
    const double theta = roraz->c[KL_RORAZ_SIM_GMST0] + roraz->c[KL_RORAZ_SIM_GMST1] * t;
    return {lon, mlst_of(theta + lon, t)};
}

TEST(GenstateSim, SunSynchronousRepeatNodeAtTheChangesLongitudeAndMlst) {
    // 16 days, 231 orbits: every node keeps MLST 22:00; the change's own orbit
    // crosses the equator northward at 10 deg, and each later orbit 360 x 16 /
    // 231 deg further west (the node turns with the mean Sun, the Roraz 360
    // deg/day under it). Tolerances: z within 30 m and the longitude within
    // 1e-5 deg allow for the time id's polar motion (below 0.5 arcsec).
    ko_test::Time time;
    kl_model_id none{nullptr};
    const ko_osf_cycle_data cycle = change(16, 231);
    for (long orbit : {1000L, 1010L}) {
        SCOPED_TRACE(orbit);
        long sat = 200;
        ko_mko_rec rec{};
        ko_err_struct err;
        ASSERT_EQ(KO_Genstate_sim_mlst(&sat, &none, &time.time.id, &cycle, orbit, &rec, &err), 0);
        EXPECT_EQ(none.id, nullptr);
        EXPECT_EQ(rec.near_node, 1);
        EXPECT_EQ(rec.anx_time.scale, KL_SCALE_UT1);
        EXPECT_EQ(rec.anx_state.frame, RORAZ_FIXED);
        EXPECT_DOUBLE_EQ(rec.nodal_period, 16.0 * 86400.0 / 231.0);
        EXPECT_NEAR(rec.anx_state.pos[2], 0.0, 30.0);
        EXPECT_GT(rec.anx_state.vel[2], 7000.0);
        const double shift = -360.0 * 16.0 / 231.0 * static_cast<double>(orbit - 1000);
        const NodeCheck n = node_of(rec);
        EXPECT_NEAR(wrap180(n.lon - 10.0 - shift), 0.0, 1e-5);
        EXPECT_NEAR(wrap180(rec.anx_longitude - 10.0 - shift), 0.0, 1e-5);
        EXPECT_NEAR(n.mlst, 22.0, 1e-6);
        EXPECT_DOUBLE_EQ(rec.mlst, 22.0);
        EXPECT_EQ(rec.mlst_drift, 0.0);
        // The first node lies at or after the change's ANX time, within one
        // node-Sun period (one day with these constants).
        const double first = rec.anx_time.time - (orbit - 1000) * rec.nodal_period / 86400.0;
        EXPECT_GE(first, cycle.anx_time - 1e-9);
        EXPECT_LT(first, cycle.anx_time + 1.0);
        EXPECT_NEAR(rec.mean.a, 7118602.0, 30.0);
        EXPECT_NEAR(rec.mean.i, 98.354, 0.04);
    }
}

TEST(GenstateSim, InclinationVariantDriftStepsNodesByTheFittedPeriod) {
    // 66 deg, 10 days, 127 orbits: the node regresses, rho < 0. The drift
    // written into the change is the one whose nodal time is the fitted
    // period, so ten orbits later the node comes 10 periods later (a drift of
    // 86400 rho would put it 10 rho^2 T0, about 5 s, off). 1 ms: rounding of
    // days in the time arithmetic.
    ko_test::Time time;
    kl_model_id none{nullptr};
    ko_mko_rec first{}, later{};
    ko_err_struct err;
    long sat = 200;
    ko_osf_cycle_data cycle = change(10, 127);
    ASSERT_EQ(KO_Genstate_sim_incl(&sat, &none, &time.time.id, &cycle, 1000, 66.0, &first, &err),
              0);
    ASSERT_EQ(KO_Genstate_sim_incl(&sat, &none, &time.time.id, &cycle, 1010, 66.0, &later, &err),
              0);
    EXPECT_LT(cycle.mlst_drift, -100.0);
    EXPECT_EQ(first.mlst_drift, cycle.mlst_drift);
    EXPECT_NEAR(KO_nodal_time_from_mlst_drift(10, 127, cycle.mlst_drift), first.nodal_period, 1e-6);
    EXPECT_NEAR((later.anx_time.time - first.anx_time.time) * 86400.0, 10.0 * first.nodal_period,
                1e-3);
    EXPECT_DOUBLE_EQ(first.mean.i, 66.0);
    EXPECT_NEAR(wrap180(node_of(first).lon - 10.0), 0.0, 1e-5);
    EXPECT_NEAR(node_of(first).mlst, 22.0, 1e-6);
    // The MLST of a later node moves by the derived drift.
    EXPECT_NEAR(node_of(later).mlst, later.mlst, 1e-6);
    EXPECT_NEAR((later.mlst - 22.0) * 3600.0,
                cycle.mlst_drift * (later.anx_time.time - first.anx_time.time), 1e-3);
}

TEST(GenstateSim, RefusedInputs) {
    // Repeat cycles sharing a factor with their length, and a satellite id
    // outside the catalogue.
    struct Case {
        const char *what;
        long sat, r, l;
        long mlst_code, incl_code; // -1: accepted
    } cases[] = {
        {"4 days, 58 orbits: factor 2", 200, 4, 58, ms::kCommonFactor, mi::kCommonFactor},
        {"3 days, 42 orbits: R divides L", 200, 3, 42, ms::kCommonFactor, mi::kCommonFactor},
        {"1 day, 14 orbits", 200, 1, 14, -1, -1},
        {"no such satellite", -7, 16, 231, ms::kSatArray, mi::kRoutineFailure},
        {"no orbits", 200, 16, 0, ms::kRoutineFailure, mi::kRoutineFailure},
    };
    ko_test::Time time;
    kl_model_id none{nullptr};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ko_osf_cycle_data cycle = change(c.r, c.l);
        ko_mko_rec rec{};
        ko_err_struct err;
        long sat = c.sat;
        const long sm = KO_Genstate_sim_mlst(&sat, &none, &time.time.id, &cycle, 1000, &rec, &err);
        if (c.mlst_code < 0) {
            EXPECT_GE(sm, 0);
        } else {
            EXPECT_EQ(sm, -1);
            EXPECT_EQ(KO_Err_stored(ms::kId, c.mlst_code, &err), 1);
        }
        const long si =
            KO_Genstate_sim_incl(&sat, &none, &time.time.id, &cycle, 1000, 98.5, &rec, &err);
        if (c.incl_code < 0) {
            EXPECT_GE(si, 0);
        } else {
            EXPECT_EQ(si, -1);
            EXPECT_EQ(KO_Err_stored(mi::kId, c.incl_code, &err), 1);
        }
        EXPECT_EQ(none.id, nullptr);
    }
}

} // namespace
