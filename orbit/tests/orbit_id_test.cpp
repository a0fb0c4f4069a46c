// The orbit id: building one from an orbit scenario fixture, its accessors,
// closing in the right order with its time id and sub-id, the deep copy and
// the setters that replace its data.
#include "interpol_support.h"
#include "kelvo_orbit_osv.h"
#include "orbit_support.h"
#include "ko_osf.h"
#include "ko_time_corr.h"
#include "kelvo_data_handling.h"
#include "orbit_id/orbit_id_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using ko_test::Orbit;
namespace oc = kelvo::ko::orbit_close;

constexpr double kDay = 86400.0;
constexpr double kAnx1Ut1 = 6212.0 + 0.592 / kDay; /* first change of osf_sun_sync.xml */

long close_code(ko_orbit_id *id) {
    long ierr[1] = {0}, index = KO_ORBIT_CLOSE_ID, n = 0, codes[KO_MAX_COD];
    const long status = ko_orbit_close(id, ierr);
    if (status == 0) return -1;
    ko_get_code(&index, ierr, &n, codes);
    return n == 1 ? codes[0] : -2;
}

void free_changes(ko_osf_change_rec *c, long n) {
    for (long i = 0; i < n; ++i)
        std::free(c[i].drift.nonlinear_drift.harmonics);
    kd_free_array(&c);
}

struct OrbitId : testing::Test {
    ko_test::Time t;
    Orbit orbit;
    void SetUp() override {
        ASSERT_EQ(ko_test::osf_orbit("osf_sun_sync.xml", &t.time.id, &orbit.id), 0);
    }
};

TEST_F(OrbitId, FromAnOrbitScenarioFile) {
    EXPECT_EQ(ko_orbit_init_status(&orbit.id), 1);
    EXPECT_EQ(ko_orbit_get_sat_id(&orbit.id), 200);
    EXPECT_EQ(ko_orbit_get_mode(&orbit.id), KO_ORBIT_INIT_OSF_MODE);
    EXPECT_EQ(ko_orbit_get_time_id(&orbit.id).id, t.time.id.id);
    EXPECT_EQ(ko_orbit_get_model_id(&orbit.id).id, nullptr);
    ko_val_time v{};
    ASSERT_EQ(KO_Get_orbit_validity(&orbit.id, &v), 0);
    EXPECT_EQ(v.time_ref, 2);
    EXPECT_NEAR(v.start, kAnx1Ut1, 1e-11);
    EXPECT_EQ(v.stop, 36524.0);
    // No sub-id yet: no sub-id validity nor model.
    EXPECT_EQ(ko_orbit_get_val_time(&orbit.id, &v), -1);
    EXPECT_EQ(ko_orbit_get_propag_model(&orbit.id), -1);
    EXPECT_EQ(ko_orbit_get_interpol_model(&orbit.id), -1);
    // Orbit scenario data hold no state vectors and no ANX list of their own.
    long n = 0;
    kd_osv_rec *osv = nullptr;
    ko_anx_list_rec *anx = nullptr;
    EXPECT_EQ(ko_orbit_get_osv_list(&orbit.id, &n, &osv), -1);
    EXPECT_EQ(ko_orbit_get_anx_list(&orbit.id, &n, &anx), -1);
    double lon = 0, lat = 0, alt = 0;
    EXPECT_EQ(ko_orbit_get_geo_position(&orbit.id, &lon, &lat, &alt), -1);
    // The file's ANX times agree with the time id they were written for.
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    kd_osf osf{r->num_rec, r->osf};
    EXPECT_EQ(KO_Osf_time_corr_match(&t.time.id, &osf), 1);
}

TEST_F(OrbitId, AnxTimesAndMlstOfItsChanges) {
    // Change 1 (orbit 1, 16 days / 231 orbits, no drift): orbit 232 is one
    // repeat cycle later, 16 days exactly, at 10:30 MLST; in TAI the held
    // TAI-UT1 of the last table day, 37 - 0.587 = 36.413 s.
    // Change 2 (orbit 463, D = 2 s/day, Q = 0.5 s/day^2, a 16-day sine of 3 s
    // referred to its node): orbit 694 is m = 16 days on, where the sine's
    // phase is 2 pi, so B = 2 m + 0.5 m^2 = 160 s, q = 16 + 160/86400 days,
    // r = 2 q + 0.5 q^2 + 3 sin(2 pi q / 16) = 160.0355167 s.
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    ko_err_struct err;
    const struct {
        long change, orbit, ref;
        double days, mlst, anx;
    } cases[] = {
        {0, 232, 2, 16.0, 10.5, kAnx1Ut1 + 16.0},
        {0, 232, 0, 16.0, 10.5, kAnx1Ut1 + 16.0 + 36.413 / kDay},
        {0, 1, 1, 0.0, 10.5, 6212.0},
        {1, 694, 2, 16.001851851851853, 10.54445431019705,
         6244.0 + 0.587 / kDay + 16.001851851851853},
    };
    for (const auto &c : cases) {
        ko_osf_cycle_data cycle;
        KO_Get_osf_cycle_data(&cycle, &r->osf[c.change]);
        double mlst, rate, days, drift, anx = 0.0;
        KO_Compute_mlst_drift(&cycle, c.orbit, &mlst, &rate, &days, &drift);
        EXPECT_NEAR(days, c.days, 1e-12) << c.orbit;
        EXPECT_NEAR(mlst, c.mlst, 1e-11) << c.orbit;
        ASSERT_EQ(KO_Compute_ANX_time(&t.time.id, &cycle, &c.orbit, &c.ref, &anx, &err), 0);
        EXPECT_NEAR(anx, c.anx, 2e-11) << c.orbit << " " << c.ref; // microsecond steps
    }
}

TEST_F(OrbitId, OrbitalChangesCopiedOutAndBack) {
    long n = 0;
    ko_osf_change_rec *c = nullptr;
    ASSERT_EQ(ko_orbit_get_osf_data(&orbit.id, &n, &c), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(c[1].abs_orbit, 463);
    EXPECT_EQ(c[1].cycle_number, 3);
    EXPECT_EQ(c[1].phase_number, 2);
    EXPECT_EQ(c[1].drift.repeat_cycle, 16);
    EXPECT_EQ(c[1].drift.mlst_drift, 2.0);
    EXPECT_NEAR(c[0].anx_tai, 6212.0 + 37.0 / kDay, 1e-11);
    EXPECT_EQ(c[0].time_ref, 2.0);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    ASSERT_EQ(c[1].drift.nonlinear_drift.num_harmonics, 1);
    EXPECT_NE(c[1].drift.nonlinear_drift.harmonics, r->osf[1].nonlinear_drift.harmonics);
    EXPECT_EQ(c[1].drift.nonlinear_drift.harmonics[0].amplitude_sin, 3.0);

    // Back in, changed: the orbit id now holds copies of the new records.
    c[0].drift.mlst = 22.25;
    c[1].drift.nonlinear_drift.harmonics[0].amplitude_sin = 4.0;
    c[1].anx.nodal_period = 5984.4;
    ASSERT_EQ(ko_orbit_set_osf_data(&orbit.id, &n, c), 0);
    c[1].drift.nonlinear_drift.harmonics[0].amplitude_sin = 5.0; // the caller's, not the id's
    EXPECT_EQ(r->osf[0].mlst, 22.25);
    EXPECT_EQ(r->osf[1].nonlinear_drift.harmonics[0].amplitude_sin, 4.0);
    EXPECT_EQ(r->osf[1].rec_mode, 2);
    EXPECT_EQ(r->osf_anx[1].nodal_period, 5984.4);
    free_changes(c, n);

    long zero = 0;
    EXPECT_EQ(ko_orbit_set_osf_data(&orbit.id, &zero, c), -1);
    EXPECT_EQ(ko_orbit_set_osf_data(&orbit.id, &n, nullptr), -1);
    EXPECT_EQ(r->num_rec, 2);
}

TEST_F(OrbitId, ClosesBeforeItsTimeIdAndOnlyOnce) {
    long ierr[1];
    EXPECT_EQ(kl_time_ref_close(&t.time.id, ierr), -1); // still used by the orbit id
    EXPECT_EQ(close_code(&orbit.id), -1);               // closed
    EXPECT_EQ(orbit.id.id, nullptr);
    EXPECT_EQ(close_code(&orbit.id), oc::kNotClosed); // already closed
    ko_orbit_id none{nullptr};
    EXPECT_EQ(close_code(&none), oc::kNotClosed);
    EXPECT_EQ(close_code(nullptr), oc::kNotClosed);
    // A time id handle is not an orbit id.
    ko_orbit_id other{t.time.id.id};
    EXPECT_EQ(close_code(&other), oc::kNotClosed);
    EXPECT_EQ(kl_time_ref_init_status(&t.time.id), 1);
}

TEST_F(OrbitId, ARefusedCloseLeavesTheSubIdInPlace) {
    ASSERT_EQ(ko_test::attach_propag(&orbit.id, 110), 0);
    ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    EXPECT_EQ(ko_orbit_get_propag_model(&orbit.id), 110);
    // Another user of the orbit id (as a visibility run would be).
    kl_id_header user{};
    const long sat = -1;
    KL_Id_init(&sat, KL_ID_TYPE_RUN, &user);
    ASSERT_EQ(KL_Link_ids(r, &user), 0);
    EXPECT_EQ(close_code(&orbit.id), oc::kNotClosed);
    EXPECT_EQ(KO_Propag_init_status(&r->propag), 1); // whole, sub-id included
    EXPECT_EQ(ko_orbit_get_propag_model(&orbit.id), 110);
    // Without the other user the orbit id closes with its sub-id.
    kl_id_handle user_handle{&user};
    ASSERT_EQ(KL_Id_close(&user_handle), 0);
    EXPECT_EQ(close_code(&orbit.id), -1);
    long ierr[1];
    EXPECT_EQ(kl_time_ref_close(&t.time.id, ierr), 0);
}

TEST_F(OrbitId, CloneIsIndependentOfItsSource) {
    ASSERT_EQ(ko_test::attach_propag(&orbit.id, 110), 0);
    Orbit clone;
    ASSERT_EQ(KO_Clone_orbit_id(&orbit.id, &clone.id), 0);
    EXPECT_EQ(KO_Clone_orbit_id(&orbit.id, &clone.id), -1); // target must be none
    ko_orbit_id_rec *s = KO_Orbit_id_record(&orbit.id), *c = KO_Orbit_id_record(&clone.id);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->header.mutex, s->header.mutex);
    EXPECT_NE(c->osf, s->osf);
    EXPECT_NE(c->osf[1].nonlinear_drift.harmonics, s->osf[1].nonlinear_drift.harmonics);
    EXPECT_NE(c->propag.id, s->propag.id);
    EXPECT_EQ(KO_Propag_get_orbit_id(&c->propag), c); // its own sub-id uses it
    EXPECT_EQ(KO_Propag_get_orbit_id(&s->propag), s);
    EXPECT_EQ(ko_orbit_get_time_id(&clone.id).id, t.time.id.id);
    ko_propag_data d{};
    ASSERT_EQ(ko_orbit_get_propag_data(&clone.id, &d), 0);
    EXPECT_EQ(d.orbit, 7);
    EXPECT_EQ(d.pos[0], 7.0e6);
    ko_val_time v{};
    ASSERT_EQ(ko_orbit_get_val_time(&clone.id, &v), 0);
    EXPECT_NEAR(v.start, kAnx1Ut1, 1e-11);

    // Closing the source first leaves the clone usable; the time id waits for both.
    long ierr[1];
    ASSERT_EQ(ko_orbit_close(&orbit.id, ierr), 0);
    EXPECT_EQ(kl_time_ref_close(&t.time.id, ierr), -1);
    long n = 0;
    ko_osf_change_rec *changes = nullptr;
    ASSERT_EQ(ko_orbit_get_osf_data(&clone.id, &n, &changes), 0);
    EXPECT_EQ(changes[1].drift.nonlinear_drift.harmonics[0].period, 16.0);
    free_changes(changes, n);
    ASSERT_EQ(ko_orbit_close(&clone.id, ierr), 0);
    EXPECT_EQ(kl_time_ref_close(&t.time.id, ierr), 0);
}

TEST(OrbitIdClose, ClosesBeforeItsModelId) {
    // An interpolated list on a model id of its own, with a clone: the model
    // id is refused while either orbit id uses it, and closes after both.
    ko_test::Time t;
    kl_model_id model{nullptr};
    long mode = 0, ierr[1];
    ASSERT_EQ(kl_model_init(&mode, nullptr, &model, ierr), 0);
    Orbit orbit, clone;
    ko_test::Circle c;
    const std::vector<kd_osv_rec> list = c.list(c.t_anx - 200.0 / kDay, 10.0, 40, 1000);
    ko_orbit_id_rec *r = nullptr;
    ASSERT_EQ(KO_Orbit_id_alloc(&r), 0);
    ASSERT_EQ(KO_Copy_osv_list_in(r, list.data(), static_cast<long>(list.size())), 0);
    r->val_start = list.front().ut1;
    r->val_stop = list.back().ut1;
    ASSERT_EQ(KO_Orbit_id_publish(r, 200, KO_ORBIT_INIT_ROF_MODE, &t.time.id, &model, &orbit.id),
              0);
    ASSERT_EQ(KO_Build_anx_list(&orbit.id, list.data(), static_cast<long>(list.size())), 0);
    ASSERT_EQ(KO_Init_propag_or_interpol(0, &orbit.id), 0);
    EXPECT_EQ(ko_orbit_get_model_id(&orbit.id).id, model.id);
    ASSERT_EQ(KO_Clone_orbit_id(&orbit.id, &clone.id), 0);
    EXPECT_EQ(ko_orbit_get_model_id(&clone.id).id, model.id);

    EXPECT_EQ(kl_model_close(&model, ierr), -1);
    EXPECT_EQ(model.id, ko_orbit_get_model_id(&orbit.id).id); // left as it was
    ASSERT_EQ(ko_orbit_close(&orbit.id, ierr), 0);
    EXPECT_EQ(kl_model_close(&model, ierr), -1); // the clone still uses it
    // The clone still computes its states with it.
    long prop = 0, ut1 = 2;
    double when = c.t_anx, pos[3], vel[3], acc[3];
    EXPECT_EQ(ko_osv_compute(&clone.id, &prop, &ut1, &when, pos, vel, acc, ierr), 0);
    ASSERT_EQ(ko_orbit_close(&clone.id, ierr), 0);
    EXPECT_EQ(kl_model_close(&model, ierr), 0);
    EXPECT_EQ(model.id, nullptr);
    EXPECT_EQ(kl_time_ref_close(&t.time.id, ierr), 0);
}

TEST_F(OrbitId, PreciseConfigurationOfAPreciseSubIdOnly) {
    ko_precise_config cfg{};
    EXPECT_EQ(ko_orbit_get_precise_config(&orbit.id, &cfg), -1); // no sub-id
    ASSERT_EQ(ko_test::attach_propag(&orbit.id, 13), 0);
    // Defaults, whatever the record held.
    std::strcpy(cfg.gravity_file, "");
    cfg.degree = 70;
    cfg.fixed_ap = 15.0;
    ASSERT_EQ(ko_orbit_set_precise_config(&orbit.id, &cfg), 0);
    ko_precise_config got{};
    ASSERT_EQ(ko_orbit_get_precise_config(&orbit.id, &got), 0);
    EXPECT_STREQ(got.gravity_file, "egm96.grv");
    EXPECT_STREQ(got.ap_file, "ap_ozu_ecss_jan2000_mean.sga");
    EXPECT_STREQ(got.f107_file, "f107_ozu_ecss_jan2000_mean.sga");
    EXPECT_EQ(got.degree, 10);
    EXPECT_EQ(got.order, 10);
    EXPECT_EQ(got.step, 10.0);
    EXPECT_EQ(got.sga_flag, KD_SGA_READ_VALUES_FROM_FILE);
    EXPECT_EQ(got.gravity_flag + got.third_body_flag + got.drag_flag + got.radiation_flag, 4);
    EXPECT_EQ(got.fixed_ap, 0.0);

    // A user configuration: fixed activity clears the index files; names that
    // fill their arrays are cut at the last byte; a wrong sga_flag is refused.
    cfg.user_flag = 1;
    cfg.sga_flag = 0;
    std::strcpy(cfg.ap_file, "ap.sga");
    std::memset(cfg.gravity_file, 'g', sizeof cfg.gravity_file);
    ASSERT_EQ(ko_orbit_set_precise_config(&orbit.id, &cfg), 0);
    ASSERT_EQ(ko_orbit_get_precise_config(&orbit.id, &got), 0);
    EXPECT_STREQ(got.ap_file, "");
    EXPECT_EQ(got.fixed_ap, 15.0);
    EXPECT_EQ(std::strlen(got.gravity_file), sizeof got.gravity_file - 1);
    cfg.sga_flag = 2;
    EXPECT_EQ(ko_orbit_set_precise_config(&orbit.id, &cfg), -1);
    ASSERT_EQ(ko_orbit_get_precise_config(&orbit.id, &got), 0);
    EXPECT_EQ(got.sga_flag, 0);
}

TEST_F(OrbitId, ValidityInAnyReference) {
    double a = 0, b = 0;
    ASSERT_EQ(KO_Get_orbit_validity_tref(&orbit.id, 2, &a, &b), 0);
    EXPECT_NEAR(a, kAnx1Ut1, 1e-11);
    // UTC: the start 0.592 s earlier (UT1-UTC of day 6212).
    ASSERT_EQ(KO_Get_orbit_validity_tref(&orbit.id, 1, &a, &b), 0);
    EXPECT_NEAR(a, 6212.0, 2e-11);
    // Set in UTC, kept in UT1: UT1-UTC interpolated between the daily rows
    // (-1 ms a day), 0.5915 s at noon of day 6212 and 0.5885 s of day 6215.
    ko_val_time v{1, 6212.5, 6215.5};
    ASSERT_EQ(ko_orbit_set_validity(&orbit.id, &v), 0);
    ASSERT_EQ(KO_Get_orbit_validity_tref(&orbit.id, 1, &a, &b), 0);
    EXPECT_NEAR(a, 6212.5, 2e-11);
    EXPECT_NEAR(b, 6215.5, 2e-11);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    EXPECT_NEAR(r->val_start, 6212.5 + 0.5915 / kDay, 2e-11);
    ko_val_time bad{1, 6213.5, 40000.0};
    EXPECT_EQ(ko_orbit_set_validity(&orbit.id, &bad), -1);
    EXPECT_NEAR(r->val_start, 6212.5 + 0.5915 / kDay, 2e-11); // unchanged
    EXPECT_NEAR(r->val_stop, 6215.5 + 0.5885 / kDay, 2e-11);
}

/* Orbit ids over state-vector lists. */
struct OsvOrbit : testing::Test {
    ko_test::Time t;
    Orbit orbit;
};

TEST_F(OsvOrbit, StateVectorListsAndTheirModes) {
    const double t0 = 6212.25;
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE,
                                 {ko_test::osv_at(t0, 10), ko_test::osv_at(t0 + 0.5, 17)},
                                 &t.time.id, &orbit.id),
              0);
    long n = 0;
    kd_osv_rec *got = nullptr;
    ASSERT_EQ(ko_orbit_get_osv_list(&orbit.id, &n, &got), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(got[1].abs_orbit, 17);
    EXPECT_EQ(ko_orbit_get_osv_list(&orbit.id, &n, &got), -1); // output must be none
    kd_free_array(&got);
    long m = 0;
    ko_osf_change_rec *c = nullptr;
    EXPECT_EQ(ko_orbit_get_osf_data(&orbit.id, &m, &c), -1);

    const ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    const struct {
        const char *what;
        std::vector<kd_osv_rec> list;
        long status, mode;
        double start, stop;
    } cases[] = {
        {"1800.001 s apart: sparse",
         {ko_test::osv_at(t0, 1), ko_test::osv_at(t0 + 1800.001 / kDay, 1)},
         0,
         4,
         t0,
         t0 + 1800.001 / kDay},
        {"1800 s apart: dense, but an equatorial list has no node to number it",
         {ko_test::osv_at(t0, 1), ko_test::osv_at(t0 + 1800.0 / kDay, 1)},
         -1,
         4,
         t0,
         t0 + 1800.001 / kDay},
        {"one state vector", {ko_test::osv_at(t0, 3)}, 0, 2, -18262.0, 36524.0},
        {"back to two",
         {ko_test::osv_at(t0, 1), ko_test::osv_at(t0 + 1.0, 16)},
         0,
         4,
         t0,
         t0 + 1.0},
    };
    for (const auto &k : cases) {
        std::vector<kd_osv_rec> list = k.list;
        long count = static_cast<long>(list.size());
        EXPECT_EQ(ko_orbit_set_osv_list(&orbit.id, &count, list.data()), k.status) << k.what;
        EXPECT_EQ(ko_orbit_get_mode(&orbit.id), k.mode) << k.what;
        EXPECT_NEAR(r->val_start, k.start, 1e-11) << k.what;
        EXPECT_NEAR(r->val_stop, k.stop, 1e-11) << k.what;
    }
    // With a sub-id made for the sparse list the modes change alike, and the
    // sub-id stays: sparse to one state vector (mode 2) and back.
    ASSERT_EQ(ko_test::attach_propag(&orbit.id, 110), 0);
    const void *sub = r->propag.id;
    kd_osv_rec one = ko_test::osv_at(t0, 3);
    long count = 1;
    EXPECT_EQ(ko_orbit_set_osv_list(&orbit.id, &count, &one), 0);
    EXPECT_EQ(ko_orbit_get_mode(&orbit.id), 2);
    EXPECT_EQ(r->num_rec, 1);
    EXPECT_EQ(r->val_start, -18262.0);
    std::vector<kd_osv_rec> two = {ko_test::osv_at(t0, 1), ko_test::osv_at(t0 + 1.0, 16)};
    count = 2;
    EXPECT_EQ(ko_orbit_set_osv_list(&orbit.id, &count, two.data()), 0);
    EXPECT_EQ(ko_orbit_get_mode(&orbit.id), 4);
    EXPECT_EQ(r->propag.id, sub);
    EXPECT_EQ(ko_orbit_get_propag_model(&orbit.id), 110);
    count = 0;
    EXPECT_EQ(ko_orbit_set_osv_list(&orbit.id, &count, &one), -1);
    EXPECT_EQ(r->num_rec, 2);
}

TEST_F(OsvOrbit, AnxListOfAnInterpolatedList) {
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_ROF_MODE,
                                 {ko_test::osv_at(6212.0, 1), ko_test::osv_at(6212.01, 1)},
                                 &t.time.id, &orbit.id),
              0);
    long n = 0;
    ko_anx_list_rec *anx = nullptr;
    ASSERT_EQ(ko_orbit_get_anx_list(&orbit.id, &n, &anx), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(anx, nullptr);
    ko_anx_list_rec in[3] = {{1, 6212.0, 5984.4}, {2, 6212.07, 5984.5}, {3, 6212.14, 5984.6}};
    n = 3;
    ASSERT_EQ(ko_orbit_set_anx_list(&orbit.id, &n, in), 0);
    in[1].abs_orbit = 99;
    ASSERT_EQ(ko_orbit_get_anx_list(&orbit.id, &n, &anx), 0);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(anx[1].abs_orbit, 2);
    EXPECT_EQ(anx[2].duration, 5984.6);
    kd_free_array(&anx);
    // Orbital changes are not for interpolated lists.
    long m = 0;
    ko_osf_change_rec *c = nullptr;
    EXPECT_EQ(ko_orbit_get_osf_data(&orbit.id, &m, &c), -1);
    EXPECT_EQ(ko_orbit_set_anx_list(&orbit.id, &n, nullptr), -1);
}

} // namespace

namespace {

TEST(OrbitValidity, ByKindOfOrbitData) {
    ko_test::Time t;
    ko_orbit_id_rec r;
    KO_Orbit_id_reset(&r);
    kd_osf_rec changes[1] = {};
    changes[0].anx_ut1 = 6212.0 + 0.592 / 86400.0;
    kd_osv_rec osv[2] = {ko_test::osv_at(6212.25, 1), ko_test::osv_at(6213.25, 16)};
    kd_tle_rec tle[2] = {};
    tle[0].epoch = 6212.5;
    tle[1].epoch = 6214.0;
    const double utc_tai = 37.0 / 86400.0;
    const struct {
        const char *what;
        long mode, ref;
        double start, stop, stored_start, stored_stop;
    } cases[] = {
        // The orbit scenario ends at 36524 whatever the reference.
        {"scenario in UT1", 3, 2, changes[0].anx_ut1, 36524.0, changes[0].anx_ut1, 36524.0},
        {"scenario in TAI", 3, 0, 6212.0 + utc_tai, 36524.0, changes[0].anx_ut1, 36524.0},
        // UT1-UTC interpolated: 0.59175 s and 0.59075 s at those times.
        {"state vectors in UTC", 5, 1, 6212.25 - 0.59175 / 86400.0, 6213.25 - 0.59075 / 86400.0,
         6212.25, 6213.25},
        // Element sets: UTC epochs, the stop one day after the last, never converted.
        {"element sets in UTC", 40, 1, 6212.5, 6215.0, 6212.5 + 0.5915 / 86400.0, 6215.0},
        {"element sets in TAI", 41, 0, 6212.5 + utc_tai, 6215.0, 6212.5 + 0.5915 / 86400.0, 6215.0},
    };
    for (const auto &c : cases) {
        r.num_rec = (c.mode == 3) ? 1 : 2;
        r.osf = c.mode == 3 ? changes : nullptr;
        r.osv = c.mode == 5 ? osv : nullptr;
        r.tle = c.mode >= 40 ? tle : nullptr;
        double a = 0, b = 0;
        ASSERT_EQ(KO_Set_orbit_validity(c.mode, &t.time.id, c.ref, &r, &a, &b), 0) << c.what;
        EXPECT_NEAR(a, c.start, 2e-11) << c.what;
        EXPECT_NEAR(b, c.stop, 2e-11) << c.what;
        EXPECT_NEAR(r.val_start, c.stored_start, 2e-11) << c.what;
        EXPECT_NEAR(r.val_stop, c.stored_stop, 2e-11) << c.what;
    }
    // A state-vector list past the days the library converts.
    kd_osv_rec far[2] = {ko_test::osv_at(6212.25, 1), ko_test::osv_at(40000.0, 2)};
    r.osv = far;
    r.osf = nullptr;
    r.tle = nullptr;
    double a = 0, b = 0;
    EXPECT_EQ(KO_Set_orbit_validity(5, &t.time.id, 1, &r, &a, &b), -1);
}

} // namespace
