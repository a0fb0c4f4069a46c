// Orbit ids from DORIS navigator products: packet streams of a circular
// orbit, with and without orbit-number packets, interpolated; and the check
// that the products state orbit numbers as the satellite's products do.
#include "../../data_handling/tests/doris_packets.h"
#include "init_file_support.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace oi = kelvo::ko::orbit_init_file;
using ko_test::Call;
using ko_test::has;
constexpr double kDay = 86400.0;

/* A DORIS product of the orbit: n epochs step seconds apart from UTC day
 * `day`, both frame families carrying the Roraz-fixed state (cm, 1e-5 m/s),
 * TAI-UTC 37 s, UT1-UTC ut1_utc (s, to 1e-4 s); with an orbit-number packet
 * first when orbit > 0. */
std::string doris_product(const ko_test::CircularOrbit &o, double day, long n, long step,
                          long first_seq, long orbit, double ut1_utc = 0.3) {
    kdtest::Bytes stream;
    if (orbit > 0) kdtest::append(stream, kdtest::orbit_packet(first_seq, orbit));
    for (long k = 0; k < n; ++k) {
        kdtest::Sv s;
        s.seq = first_seq + k;
        s.utc_s = (day - kdtest::kDay2004) * kDay + static_cast<double>(k * step);
        s.tai_utc = 37;
        s.ut1_utc = std::lround(ut1_utc * 1e4);
        s.quality = 0;
        double p[3], v[3];
        o.state(day + (static_cast<double>(k * step) + ut1_utc) / kDay, p, v);
        for (int i = 0; i < 3; ++i) {
            s.pos_cm[i] = std::lround(p[i] * 100.0);
            s.vel[i] = std::lround(v[i] * 1e5);
        }
        kdtest::append(stream, kdtest::sv_packet(0x96, s));
        kdtest::append(stream, kdtest::sv_packet(0x9D, s));
    }
    return std::string(stream.begin(), stream.end());
}

/* Products of satellites 129 to 131 state no orbit numbers, those of other
 * satellites do; a product without numbers counts from orbit 1 at its first
 * state vector. Cases of one product of twelve hours, and of two of six
 * hours overlapping by ten minutes, the second numbered where the first's
 * count leaves off or counting from 1 again (its orbits are then recounted
 * over the ANX list, with their own warning). */
TEST(OrbitInitFileDoris, OrbitNumbersOfTheProductsAgainstTheSatellite) {
    ko_test::CircularOrbit orbit;
    orbit.t0 = 6219.0 + 0.3 / kDay;
    ko_test::TempDir dir;
    const std::string bare = dir.write("bare.N1", doris_product(orbit, 6219.0, 721, 60, 100, 0));
    const std::string numbered =
        dir.write("numbered.N1", doris_product(orbit, 6219.0, 721, 60, 100, 1200));
    const std::string bare_half =
        dir.write("bare_half.N1", doris_product(orbit, 6219.0, 371, 60, 100, 0));
    const std::string bare_second =
        dir.write("bare_second.N1", doris_product(orbit, 6219.25, 361, 60, 471, 0));
    const long go_on = orbit.orbit(6219.25 + 0.3 / kDay, 1);
    const std::string numbered_half =
        dir.write("numbered_half.N1", doris_product(orbit, 6219.25, 361, 60, 471, go_on));
    struct Case {
        const char *what;
        long sat;
        std::vector<std::string> files;
        bool sat_warning, no_orbit_warning, recounted;
        long first_orbit;
    } cases[] = {
        {"satellite 129, no numbers", 129, {bare}, false, true, false, 1},
        {"satellite 200, no numbers", 200, {bare}, true, true, false, 1},
        {"satellite 200, numbered", 200, {numbered}, false, false, false, 1200},
        {"satellite 129, numbered", 129, {numbered}, true, false, false, 1200},
        {"satellite 200, one of two without",
         200,
         {bare_half, numbered_half},
         false,
         true,
         false,
         1},
        {"satellite 129, two without", 129, {bare_half, bare_second}, false, true, true, 1},
        {"satellite 200, two without", 200, {bare_half, bare_second}, true, true, true, 1},
    };
    ko_test::FixedTime t(37.0, 0.3);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        for (long mode : {6L, 0L}) {
            SCOPED_TRACE(mode);
            ko_test::Orbit o;
            Call c;
            c.sat = k.sat;
            c.mode = mode;
            c.files = k.files;
            ASSERT_GE(c.run(&t.id, &o.id), 0) << c.ierr[0] << " " << c.ierr[1];
            EXPECT_EQ(has(c.ierr, oi::kDorisSatId), k.sat_warning);
            EXPECT_EQ(has(c.ierr, oi::kDorisNoOrbit), k.no_orbit_warning);
            EXPECT_EQ(has(c.ierr, oi::kOrbitNumbers), k.recounted);
            EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_DORIS_MODE);
            EXPECT_EQ(ko_orbit_get_interpol_model(&o.id), 0);
            EXPECT_NEAR(c.v0, orbit.t0, 1e-6 / kDay);
            EXPECT_NEAR(c.v1, orbit.t0 + 0.5, 1e-6 / kDay);
            const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->num_rec, 721);
            ASSERT_GT(r->num_anx, 1);
            /* The first node inside the data opens the orbit after the first
             * state vector's. */
            long i = 0;
            while (i < r->num_anx && r->anx_time[i] < orbit.t0)
                ++i;
            ASSERT_LT(i, r->num_anx);
            EXPECT_NEAR((r->anx_time[i] - orbit.node(0)) * kDay, 0.0, 1e-3);
            EXPECT_EQ(r->anx_orbit[i], k.first_orbit + 1);
            /* So does every later node of the data, across the products. */
            for (long j = 0; i + j < r->num_anx && r->anx_time[i + j] <= orbit.t0 + 0.5; ++j)
                EXPECT_EQ(r->anx_orbit[i + j], k.first_orbit + 1 + j) << j;
        }
    }
}

/* An orbit scenario file then a DORIS product without orbit numbers (mode
 * 45, or detected): loaded and interpolated as DORIS data (stored as 6), then
 * numbered by the scenario, which replaces the count from orbit 1. */
TEST(OrbitInitFileDoris, ScenarioLedProductIsRenumbered) {
    ko_test::CircularOrbit orbit;
    orbit.t0 = 6219.0 + 0.3 / kDay;
    ko_test::TempDir dir;
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    const std::string bare = dir.write("bare.N1", doris_product(orbit, 6219.0, 721, 60, 100, 0));
    ko_test::FixedTime t(37.0, 0.3);
    long scenario_orbit = 0;
    {
        ko_test::Orbit s;
        Call c;
        c.mode = KO_ORBIT_INIT_OSF_MODE;
        c.files = {osf};
        ASSERT_GE(c.run(&t.id, &s.id), 0);
        long ref = 2, sec = 0, us = 0, ierr[1];
        double time = orbit.t0;
        ASSERT_GE(ko_time_to_orbit(&s.id, &ref, &time, &scenario_orbit, &sec, &us, ierr), 0);
    }
    for (long mode : {static_cast<long>(KO_ORBIT_INIT_OSF_DORIS_MODE), 0L}) {
        SCOPED_TRACE(mode);
        ko_test::Orbit o;
        Call c;
        c.sat = 129;
        c.mode = mode;
        c.files = {osf, bare};
        ASSERT_GE(c.run(&t.id, &o.id), 0) << c.ierr[0] << " " << c.ierr[1];
        EXPECT_TRUE(has(c.ierr, oi::kDorisNoOrbit));
        EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_DORIS_MODE);
        EXPECT_EQ(ko_orbit_get_interpol_model(&o.id), 0);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->osv[0].abs_orbit, scenario_orbit);
        EXPECT_EQ(r->num_files, 2);
    }
}

/* Predicted files then a DORIS product (mode 7): the orbit id is the one the
 * DORIS step builds, propagated from one state near the middle of the DORIS
 * window. That window comes from the predicted list in modes 0 and 2 (its
 * span, or its first states of orbit0 and orbit1) and from the caller's
 * window in mode 1; the predicted state nearest its middle gives the orbit
 * number of the orbit id, and the validity is given in the caller's
 * reference like that of every other mode. Predicted states lie on the nodes of orbits 1200 to
 * 1216; the product covers them all at a 60 s step. */
TEST(OrbitInitFileDoris, PredictedListImprovedByDorisProduct) {
    ko_test::CircularOrbit orbit;
    const double period = 5925.0;
    const double n = 2.0 * ko_test::CircularOrbit::kPi / period;
    orbit.a = std::cbrt(ko_test::CircularOrbit::kMu / (n * n));
    orbit.u0 = 0.0;
    orbit.t0 = 6219.0 + 0.592 / kDay;
    ko_test::TempDir dir;
    const std::string pof =
        dir.write("pof.xml", ko_test::orbit_file(orbit, 6219LL * 86400000000LL, 17, 5925, 1200));
    const std::string product =
        dir.write("doris.N1", doris_product(orbit, 6219.0, 1581, 60, 100, 1200, 0.592));
    auto node = [&](long k) { return orbit.t0 + static_cast<double>(k) * period / kDay; };
    struct Case {
        const char *what;
        long tim, ref;
        double t0, t1;
        long o0, o1;
        long orbit; /* of the predicted state nearest the window's middle */
    } cases[] = {
        {"the predicted list's span, validity in TAI", KO_SEL_FILE, 0, 0, 0, 0, 0, 1208},
        {"orbits 1204 to 1208", KO_SEL_ORBIT, 2, 0, 0, 1204, 1208, 1206},
        {"orbit 1210 to one the list lacks: on to its last state", KO_SEL_ORBIT, 2, 0, 0, 1210,
         1300, 1213},
        {"a UTC window about the node of orbit 1204", KO_SEL_TIME, 1, node(2) - 0.592 / kDay,
         node(6) - 0.592 / kDay + 0.01, 0, 0, 1204},
    };
    ko_test::FixedTime t(37.0, 0.592);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        {
            ko_test::Orbit o;
            Call c;
            c.mode = KO_ORBIT_INIT_POF_DORIS_MODE;
            c.files = {pof, product};
            c.tim = k.tim;
            c.ref = k.ref;
            c.t0 = k.t0;
            c.t1 = k.t1;
            c.o0 = k.o0;
            c.o1 = k.o1;
            const long st = c.run(&t.id, &o.id);
            ASSERT_GE(st, 0) << c.ierr[0] << " " << c.ierr[1];
            /* The DORIS step's own warnings (an orbit window, the fit of a
             * two-body orbit with a J2 model) come back as one warning; the
             * correlations agree. */
            EXPECT_EQ(has(c.ierr, oi::kDorisWarnings), st == 1);
            EXPECT_FALSE(has(c.ierr, oi::kTimeCorrDiffer));
            if (k.tim == KO_SEL_ORBIT) {
                EXPECT_EQ(st, 1);
            }
            ASSERT_EQ(ko_orbit_init_status(&o.id), 1);
            EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_POF_DORIS_MODE);
            const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
            ASSERT_NE(r, nullptr);
            ASSERT_EQ(r->num_rec, 1);
            EXPECT_EQ(r->osv[0].abs_orbit, k.orbit);
            EXPECT_EQ(r->num_files, 0) << "no file name is stored";
            /* The validity comes back in the caller's reference (the orbit id
             * keeps it in UT1): TAI = UT1 + 37 - 0.592 s, UTC = UT1 - 0.592 s. */
            ko_val_time held;
            ASSERT_EQ(ko_orbit_get_val_time(&o.id, &held), 0);
            EXPECT_EQ(held.time_ref, 2);
            const double to_ref[] = {37.0 - 0.592, -0.592, 0.0};
            EXPECT_NEAR((c.v0 - held.start) * kDay, to_ref[k.ref], 1e-6);
            EXPECT_NEAR((c.v1 - held.stop) * kDay, to_ref[k.ref], 1e-6);
            long terr[1];
            EXPECT_EQ(kl_time_ref_close(&t.id, terr), -1) << "used by the orbit id";
        }
    }
}

} // namespace
