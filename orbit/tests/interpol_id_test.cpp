// The interpolation id over a list of state vectors of a closed-form circular
// orbit: its creation, states at times inside, at the edges of and beyond the
// list, its refusals, its copy and close, and how the orbit id carries it; the
// SP3 and OEM samples are too short to interpolate.
#include "interpol/interpol_ids.h"
#include "interpol_support.h"
#include "kelvo_data_handling.h"
#include "kl_time_conv.h"
#include "ko_interpol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace ii = kelvo::ko::interpol_init;
namespace ip = kelvo::ko::interpol;
namespace ic = kelvo::ko::interpol_close;

constexpr double kDay = 86400.0;
constexpr long kFirstOrbit = 1000;

/* An interpolated orbit id (mode 5 unless said) over a list, with its ANX list
 * and its interpolation id as the orbit initialisation makes them. */
struct Interpolated : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    std::vector<kd_osv_rec> list;
    ko_orbit_id_rec *r = nullptr;
    double val_start = 0.0, val_stop = 0.0;

    long make(const std::vector<kd_osv_rec> &l, long mode = 5) {
        list = l;
        if (ko_test::osv_orbit(mode, list, &t.time.id, &orbit.id) != 0) return -2;
        r = KO_Orbit_id_record(&orbit.id);
        if (KO_Build_anx_list(&orbit.id, list.data(), static_cast<long>(list.size())) != 0)
            return -3;
        long model = 0, ref = 1;
        kelvo_err_struct err;
        return KO_Interpol_init(&orbit.id, &model, &ref, &val_start, &val_stop, &r->interpol, &err);
    }
    // 40 state vectors 10 s apart from 200 s before a node.
    long make_default() { return make(c.list(c.t_anx - 200.0 / kDay, 10.0, 40, kFirstOrbit)); }
    double utc_of(double ut1) {
        double out = 0.0;
        kl_err_struct err;
        KL_Get_time_in_ref(&t.time.id, 2, 1, ut1, &out, &err);
        return out;
    }
    ko_interpol_data data() const {
        ko_interpol_data d{};
        KO_Interpol_get_data(&r->interpol, &d);
        return d;
    }
};

TEST_F(Interpolated, CreationStoresTheFirstStateVector) {
    ASSERT_EQ(make_default(), 0);
    EXPECT_EQ(KO_Interpol_init_status(&r->interpol), 1);
    EXPECT_EQ(KO_Interpol_get_sat_id(&r->interpol), 200);
    EXPECT_EQ(KO_Interpol_get_model(&r->interpol), 0);
    EXPECT_EQ(KO_Interpol_get_orbit_id(&r->interpol).id, orbit.id.id);
    EXPECT_EQ(val_start, utc_of(list.front().ut1));
    EXPECT_EQ(val_stop, utc_of(list.back().ut1));
    const ko_interpol_data d = data();
    EXPECT_EQ(d.time_ref, 2);
    EXPECT_EQ(d.time, list[0].ut1);
    EXPECT_EQ(d.pos[2], list[0].pos[2]);
    EXPECT_EQ(d.validity.time_ref, 1);
    EXPECT_EQ(d.validity.stop, val_stop);
    // The list starts 200 s before the node of orbit 1001, in orbit 1000.
    EXPECT_EQ(d.abs_orbit, kFirstOrbit);
    EXPECT_NEAR(d.sec_anx, c.period() - 200.0, 30.0);
    // Osculating elements of the circle and its two-body (plus J2) acceleration.
    EXPECT_NEAR(d.osc_elements[0], c.radius, 1.0);
    EXPECT_NEAR(d.osc_elements[2], 98.2, 1e-6);
    // Roraz-fixed acceleration: -GM r / r^3 with the Coriolis and centrifugal
    // terms of the frame's rotation; the J2 term, at most 3/2 J2 (R/r)^2 g times
    // 3 (0.032 m/s2 here), is what the 0.04 m/s2 allows for.
    double expected[3];
    ko_test::turning_two_body(list[0].pos, list[0].vel, c.gm, c.turn, expected);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(d.acc[i], expected[i], 0.04) << i;
    // The orbit id hands the sub-id's validity and state out.
    ko_val_time val{};
    ASSERT_EQ(ko_orbit_get_val_time(&orbit.id, &val), 0);
    EXPECT_EQ(val.start, val_start);
    ko_interpol_data got{};
    ASSERT_EQ(ko_orbit_get_interpol_data(&orbit.id, &got), 0);
    EXPECT_EQ(got.abs_orbit, d.abs_orbit);
    EXPECT_EQ(ko_orbit_get_interpol_model(&orbit.id), 0);
}

TEST_F(Interpolated, CreationRefusals) {
    ko_interpol_id none{nullptr};
    long model = 0, ref = 1;
    double a = 0.0, b = 0.0;
    kelvo_err_struct err;
    // No orbit id.
    EXPECT_EQ(KO_Interpol_init(&orbit.id, &model, &ref, &a, &b, &none, &err), -1);
    EXPECT_EQ(KO_Err_stored(ii::kId, ii::kOrbitNotInit, &err), 1);
    // A propagated list is not for interpolation.
    ASSERT_EQ(make(c.list(c.t_anx, 10.0, 40), KO_ORBIT_INIT_POF_MODE), -1);
    EXPECT_EQ(KO_Interpol_init(&orbit.id, &model, &ref, &a, &b, &none, &err), -1);
    EXPECT_EQ(KO_Err_stored(ii::kId, ii::kWrongOrbit, &err), 1);
    EXPECT_EQ(none.id, nullptr);
}

TEST_F(Interpolated, AlreadyInitialisedIsRefused) {
    ASSERT_EQ(make_default(), 0);
    long model = 0, ref = 1;
    double a = 0.0, b = 0.0;
    kelvo_err_struct err;
    ko_interpol_id held = r->interpol;
    EXPECT_EQ(KO_Interpol_init(&orbit.id, &model, &ref, &a, &b, &r->interpol, &err), -1);
    EXPECT_EQ(KO_Err_stored(ii::kId, ii::kAlreadyInit, &err), 1);
    EXPECT_EQ(r->interpol.id, held.id);
}

TEST_F(Interpolated, StatesAtTimes) {
    ASSERT_EQ(make_default(), 0);
    const double first = list.front().ut1, last = list.back().ut1;
    struct Case {
        const char *what;
        long ref;
        double ut1; // the request, given in ref
        long status, warning;
    } cases[] = {
        {"0.5 us after the first state vector: that state vector", 2, first + 0.5e-6 / kDay, 1,
         ip::kFewOnOneSide},
        {"inside, in UTC", 1, first + 195.0 / kDay, 0, 0},
        {"100 s after the node", 2, c.t_anx + 100.0 / kDay, 0, 0},
        {"30 s after the last: extrapolated", 2, last + 30.0 / kDay, 1, ip::kExtrapolated},
        {"59 s before the first: extrapolated", 2, first - 59.0 / kDay, 1, ip::kExtrapolated},
    };
    for (const Case &k : cases) {
        const double ut1 = k.ut1, given = k.ref == 1 ? utc_of(ut1) : ut1;
        double pos[3], vel[3], acc[3];
        kelvo_err_struct err;
        EXPECT_EQ(ko_interpol(&orbit.id, &k.ref, &given, pos, vel, acc, &err), k.status) << k.what;
        if (k.warning) {
            EXPECT_EQ(KO_Err_stored(ip::kId, k.warning, &err), 1) << k.what;
        }
        const ko_interpol_data d = data();
        EXPECT_EQ(d.time_ref, 1) << k.what;
        EXPECT_NEAR(d.time, utc_of(ut1), 1e-14) << k.what << ": the caller's time in UTC";
        EXPECT_EQ(d.pos[0], pos[0]) << k.what;
        EXPECT_EQ(d.acc[2], acc[2]) << k.what;
        // Rounding of day counts (0.3 mm per ulp at 7.5 km/s) amplified by the
        // weights; the remainder of 10 s steps is far below it, that of 4 steps
        // of extrapolation over 8 nodes some tenths of a millimetre.
        double ref_p[3], ref_v[3];
        c.state(ut1, ref_p, ref_v);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pos[i], ref_p[i], 0.02) << k.what;
            EXPECT_NEAR(vel[i], ref_v[i], 2e-5) << k.what;
        }
    }
    // The first state vector itself comes back to the last bit.
    double pos[3], vel[3], acc[3];
    kelvo_err_struct err;
    const long ut1_ref = 2;
    const double near_first = first + 0.5e-6 / kDay;
    ko_interpol(&orbit.id, &ut1_ref, &near_first, pos, vel, acc, &err);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pos[i], list[0].pos[i]);
        EXPECT_EQ(vel[i], list[0].vel[i]);
    }
    // 100 s after the node: orbit 1001.
    const double after_node = c.t_anx + 100.0 / kDay;
    ASSERT_GE(ko_interpol(&orbit.id, &ut1_ref, &after_node, pos, vel, acc, &err), 0);
    EXPECT_EQ(data().abs_orbit, kFirstOrbit + 1);
    EXPECT_NEAR(data().sec_anx, 100.0, 1e-6);
}

TEST_F(Interpolated, ExtrapolationUsesTheLastEightStateVectors) {
    ASSERT_EQ(make_default(), 0);
    const long ut1 = 2;
    const double t = list.back().ut1 + 30.0 / kDay;
    double pos[3], vel[3], acc[3];
    kelvo_err_struct err;
    ASSERT_EQ(ko_interpol(&orbit.id, &ut1, &t, pos, vel, acc, &err), 1);
    double times[8], p[8][3], v[8][3], ep[3], ev[3];
    for (int k = 0; k < 8; ++k) {
        const kd_osv_rec &s = list[32 + k];
        times[k] = s.ut1;
        for (int i = 0; i < 3; ++i) {
            p[k][i] = s.pos[i];
            v[k][i] = s.vel[i];
        }
    }
    ASSERT_EQ(KO_Interpol(times, p, v, 8, t, 1, ep, ev, &err), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pos[i], ep[i]);
        EXPECT_EQ(vel[i], ev[i]);
    }
}

TEST_F(Interpolated, RefusedRequests) {
    ASSERT_EQ(make_default(), 0);
    const double last = list.back().ut1;
    struct Case {
        const char *what;
        long ref;
        double t;
        long code;
    } cases[] = {
        {"61 s after the last state vector of a 10 s list", 2, last + 61.0 / kDay, ip::kOutOfList},
        {"61 s before the first", 2, list.front().ut1 - 61.0 / kDay, ip::kOutOfList},
        {"time reference 4", 4, last, ip::kWrongFlag},
        {"beyond the orbit library's range", 2, 36525.0, ip::kTimeOutOfRange},
        {"before the range", 2, -18262.5, ip::kTimeOutOfRange},
    };
    for (const Case &k : cases) {
        const ko_interpol_data before = data();
        double pos[3], vel[3], acc[3];
        kelvo_err_struct err;
        EXPECT_EQ(ko_interpol(&orbit.id, &k.ref, &k.t, pos, vel, acc, &err), -1) << k.what;
        EXPECT_EQ(KO_Err_stored(ip::kId, k.code, &err), 1) << k.what;
        EXPECT_EQ(data().time, before.time) << k.what;
    }
}

// A failure after the kernel step (here the orbit position: the ANX list is
// gone) leaves the id's last state whole, the new position and velocity
// included.
TEST_F(Interpolated, FailureAfterTheKernelKeepsTheLastStateWhole) {
    ASSERT_EQ(make_default(), 0);
    const long ref = 2;
    const double t0 = list[10].ut1 + 3.0 / kDay, t1 = list[20].ut1 + 7.0 / kDay;
    double pos[3], vel[3], acc[3];
    kelvo_err_struct err;
    ASSERT_GE(ko_interpol(&orbit.id, &ref, &t0, pos, vel, acc, &err), 0);
    const ko_interpol_data before = data();
    std::free(r->anx_time);
    r->anx_time = nullptr;
    EXPECT_EQ(ko_interpol(&orbit.id, &ref, &t1, pos, vel, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(ip::kId, ip::kKernelError, &err), 1);
    const ko_interpol_data after = data();
    EXPECT_EQ(after.time, before.time);
    EXPECT_EQ(after.abs_orbit, before.abs_orbit);
    EXPECT_EQ(after.sec_anx, before.sec_anx);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after.pos[i], before.pos[i]);
        EXPECT_EQ(after.vel[i], before.vel[i]);
        EXPECT_EQ(after.acc[i], before.acc[i]);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(after.osc_elements[i], before.osc_elements[i]);
}

TEST_F(Interpolated, NineStateVectorsAreTooFew) {
    ASSERT_EQ(make(c.list(c.t_anx - 40.0 / kDay, 10.0, 9, kFirstOrbit)), 0);
    for (double dt : {0.0, 45.0, 80.0}) {
        const long ut1 = 2;
        const double t = list.front().ut1 + dt / kDay;
        double pos[3], vel[3], acc[3];
        kelvo_err_struct err;
        EXPECT_EQ(ko_interpol(&orbit.id, &ut1, &t, pos, vel, acc, &err), -1) << dt;
        EXPECT_EQ(KO_Err_stored(ip::kId, ip::kNotInit, &err), 1) << dt;
    }
}

TEST_F(Interpolated, CopyCloseAndTheOrbitIdClone) {
    ASSERT_EQ(make_default(), 0);
    // Into a handle that holds an id: refused, nothing changed.
    ko_interpol_id held = r->interpol;
    EXPECT_EQ(KO_Copy_interpol_id(&r->interpol, &r->interpol), -1);
    EXPECT_EQ(r->interpol.id, held.id);
    // The clone of the orbit id carries its own copy, linked to the clone.
    {
        ko_test::Orbit clone;
        ASSERT_EQ(KO_Clone_orbit_id(&orbit.id, &clone.id), 0);
        ko_orbit_id_rec *cr = KO_Orbit_id_record(&clone.id);
        ASSERT_NE(cr->interpol.id, r->interpol.id);
        EXPECT_EQ(KO_Interpol_get_orbit_id(&cr->interpol).id, clone.id.id);
        ko_interpol_data a{}, b{};
        ASSERT_EQ(KO_Interpol_get_data(&cr->interpol, &a), 0);
        b = data();
        EXPECT_EQ(a.sec_anx, b.sec_anx);
        EXPECT_EQ(a.validity.start, b.validity.start);
        long ierr[1];
        ASSERT_EQ(ko_orbit_close(&clone.id, ierr), 0);
    }
    EXPECT_EQ(KO_Interpol_init_status(&r->interpol), 1);
    // An id in use is not closed.
    KL_Add_instance(&r->interpol);
    kelvo_err_struct err;
    EXPECT_EQ(KO_Interpol_close(&r->interpol, &err), -1);
    EXPECT_EQ(KO_Err_stored(ic::kId, ic::kNotClosed, &err), 1);
    KL_Delete_instance(&r->interpol);
    // The orbit id closes its sub-id with it (the fixture's guard closes it).
    long ierr[1];
    EXPECT_EQ(ko_orbit_close(&orbit.id, ierr), 0);
    EXPECT_EQ(orbit.id.id, nullptr);
}

TEST_F(Interpolated, DenseListReplacesTheAnxList) {
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_ROF_MODE,
                                 {ko_test::osv_at(6212.0, 1), ko_test::osv_at(6212.01, 1)},
                                 &t.time.id, &orbit.id),
              0);
    std::vector<kd_osv_rec> dense =
        c.list(c.t_anx - 600.0 / kDay, 30.0, 2 * static_cast<long>(c.period() / 30.0), kFirstOrbit);
    long n = static_cast<long>(dense.size());
    ASSERT_EQ(ko_orbit_set_osv_list(&orbit.id, &n, dense.data()), 0);
    EXPECT_EQ(ko_orbit_get_mode(&orbit.id), KO_ORBIT_INIT_ROF_MODE);
    long count = 0;
    ko_anx_list_rec *anx = nullptr;
    ASSERT_EQ(ko_orbit_get_anx_list(&orbit.id, &count, &anx), 0);
    ASSERT_EQ(count, 4);
    const long orbits[] = {kFirstOrbit, kFirstOrbit + 1, kFirstOrbit + 2, kFirstOrbit + 3};
    for (long k = 0; k < count; ++k)
        EXPECT_EQ(anx[k].abs_orbit, orbits[k]) << k;
    EXPECT_NEAR(anx[1].anx_time, c.t_anx, 1e-6 / kDay);
    EXPECT_NEAR(anx[1].duration, c.period(), 1e-6);
    kd_free_array(&anx);
    // The orbit initialisation's sub-id step then makes its interpolation id.
    ASSERT_EQ(KO_Init_propag_or_interpol(0, &orbit.id), 0);
    EXPECT_EQ(ko_orbit_get_interpol_model(&orbit.id), 0);
    ko_val_time v{};
    ASSERT_EQ(ko_orbit_get_val_time(&orbit.id, &v), 0);
    EXPECT_EQ(v.time_ref, 2);
    EXPECT_EQ(v.start, dense.front().ut1);
    EXPECT_EQ(v.stop, dense.back().ut1);
}

long short_list_code(const std::vector<kd_osv_rec> &osv, long mode, kl_time_id *time_id) {
    ko_test::Orbit o;
    if (ko_test::osv_orbit(mode, osv, time_id, &o.id) != 0) return -10;
    ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    // One crossing at the first state vector numbers the list.
    ko_anx_list_rec anx{1, osv.front().ut1, 0.0};
    long one = 1, model = 0, ref = 2;
    if (ko_orbit_set_anx_list(&o.id, &one, &anx) != 0) return -11;
    double a = 0.0, b = 0.0;
    kelvo_err_struct err;
    if (KO_Interpol_init(&o.id, &model, &ref, &a, &b, &r->interpol, &err) != 0) return -12;
    const double t = osv.front().ut1;
    double pos[3], vel[3], acc[3];
    if (ko_interpol(&o.id, &ref, &t, pos, vel, acc, &err) != -1) return -13;
    return KO_Err_stored(ip::kId, ip::kNotInit, &err) == 1 ? static_cast<long>(ip::kNotInit) : -14;
}

TEST(InterpolSamples, Sp3AndOemListsAreTooShort) {
    kd_osv_read_config all{0, 0, 0, 0.0, 0.0, 0, 0.0};
    {
        std::string name = ko_test::data("example-c-1.sp3");
        kd_sp3 sp3{};
        long ierr[4] = {0};
        ASSERT_GE(kd_read_sp3(name.data(), &all, &sp3, ierr), 0);
        ASSERT_GT(sp3.num_sats, 0);
        std::vector<kd_osv_rec> osv(sp3.sats[0].osv, sp3.sats[0].osv + sp3.sats[0].num_osv);
        kd_free_sp3(&sp3);
        EXPECT_EQ(osv.size(), 2u);
        ko_test::RowsTime st(osv.front().ut1 - 3.0, 18, 32.0);
        EXPECT_EQ(short_list_code(osv, KO_ORBIT_INIT_SP3_MODE, &st.time.id), ip::kNotInit);
    }
    {
        std::string name = ko_test::data("OEMExample1.txt");
        kd_oem oem{};
        long ierr[4] = {0};
        ASSERT_GE(kd_read_oem(name.data(), &all, &oem, ierr), 0);
        std::vector<kd_osv_rec> osv(oem.osv, oem.osv + oem.num_osv);
        kd_free_oem(&oem);
        EXPECT_EQ(osv.size(), 4u);
        ko_test::RowsTime st(osv.front().ut1 - 3.0, 18, 30.0);
        EXPECT_EQ(short_list_code(osv, KO_ORBIT_INIT_OEM_MODE, &st.time.id), ip::kNotInit);
    }
}

} // namespace
