// The orbit id from data in memory against the one from files: the files that
// ko_orbit_init_file reads (written by the tests, or the orbit scenario
// fixture), read by the readers and handed to ko_orbit_id_init, give the same
// mode, validity, data, ANX list and computed states, the renumbering of a
// scenario-led list included.
#include "../../core/tests/frames_oracle.h"
#include "../../data_handling/tests/doris_packets.h"
#include "id_init/id_init_ids.h"
#include "init_file/init_file_ids.h"
#include "init_file_support.h"
#include "kelvo_orbit_id_init.h"
#include "kelvo_orbit_osv.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using ko_test::Call;
using ko_test::CircularOrbit;
using ko_test::FileTime;
using ko_test::FixedTime;
constexpr long long kStartUs = 6219LL * 86400000000LL; /* 2017-01-10 00:00 UTC */
constexpr long kFirstOrbit = 1200;

/* Items read from files, released with the readers' release functions. */
struct Items {
    std::vector<kd_input_data> items;
    Items() = default;
    Items(const Items &) = delete;
    Items &operator=(const Items &) = delete;
    ~Items() {
        for (kd_input_data &d : items)
            KD_Free_input_data(&d);
    }
    bool orbit_file(const std::string &name) {
        kd_input_data d{};
        d.type = KD_ORBIT_FILE_TYPE;
        long interp = 1, window = 0, ref = 2, full = 1, ierr[1];
        double start = 0.0, stop = 0.0;
        const bool ok = kd_read_orbit_file(name.c_str(), &interp, &window, &ref, &start, &stop,
                                           &full, &d.data.orbit_file, ierr) >= 0;
        items.push_back(d);
        return ok;
    }
    bool osf(const std::string &name) {
        kd_input_data d{};
        d.type = KD_OSF_TYPE;
        long ierr[1];
        const bool ok = kd_read_osf(name.c_str(), &d.data.osf, ierr) >= 0;
        items.push_back(d);
        return ok;
    }
    bool tle(std::string name) {
        kd_input_data d{};
        d.type = KD_TLE_TYPE;
        long ierr[1];
        const bool ok = kd_read_tle(&name[0], nullptr, &d.data.tle, ierr) >= 0;
        items.push_back(d);
        return ok;
    }
    bool doris(const std::string &name) {
        kd_input_data d{};
        d.type = KD_DORIS_TYPE;
        long whole = 0, interp = 0, ierr[1];
        double start = 0.0, stop = 0.0;
        const bool ok =
            kd_read_doris(name.c_str(), &whole, &start, &stop, &interp, &d.data.doris, ierr) >= 0;
        items.push_back(d);
        return ok;
    }
    bool oem(std::string name) {
        kd_input_data d{};
        d.type = KD_OEM_TYPE;
        kd_osv_read_config all{0, 0, 0, 0.0, 0.0, 0, 0.0};
        long ierr[1];
        const bool ok = kd_read_oem(&name[0], &all, &d.data.oem, ierr) >= 0;
        items.push_back(d);
        return ok;
    }
};

/* A restituted day at a 60 s step in two files that overlap by ten minutes. */
struct RestitutedDay {
    CircularOrbit orbit;
    ko_test::TempDir dir;
    std::string rof1 =
        dir.write("rof1.xml", ko_test::orbit_file(orbit, kStartUs, 731, 60, kFirstOrbit));
    std::string rof2 = dir.write(
        "rof2.xml", ko_test::orbit_file(orbit, kStartUs + 43200000000LL, 721, 60, kFirstOrbit));
};

/* ko_orbit_id_init with the arguments of a ko_orbit_init_file call. */
long from_items(const Call &c, std::vector<kd_input_data> &items, kl_time_id *time_id,
                ko_orbit_id *orbit_id, ko_orbit_id_change_data *change, double val[2],
                long ierr[2]) {
    ko_orbit_id_init_data data{static_cast<long>(items.size()), items.data(), {}};
    if (change) data.change = *change;
    long sat = c.sat, mode = c.mode, tim = c.tim, ref = c.ref, o0 = c.o0, o1 = c.o1;
    double t0 = c.t0, t1 = c.t1;
    kl_model_id none{nullptr};
    return ko_orbit_id_init(&sat, &none, time_id, &mode, &data, &tim, &ref, &t0, &t1, &o0, &o1,
                            &val[0], &val[1], orbit_id, ierr);
}

/* The two orbit ids hold the same data and compute the same states at a few
 * times of their validity (the same numbers through the same code: equal to
 * the last bit). */
void expect_same(ko_orbit_id *a, ko_orbit_id *b) {
    const ko_orbit_id_rec *ra = KO_Orbit_id_record(a), *rb = KO_Orbit_id_record(b);
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(ra->header.mode, rb->header.mode);
    EXPECT_EQ(ra->val_start, rb->val_start);
    EXPECT_EQ(ra->val_stop, rb->val_stop);
    ASSERT_EQ(ra->num_rec, rb->num_rec);
    for (long i = 0; ra->osv && i < ra->num_rec; ++i) {
        ASSERT_NE(rb->osv, nullptr);
        EXPECT_EQ(ra->osv[i].ut1, rb->osv[i].ut1) << i;
        EXPECT_EQ(ra->osv[i].abs_orbit, rb->osv[i].abs_orbit) << i;
        EXPECT_EQ(ra->osv[i].pos[0], rb->osv[i].pos[0]) << i;
        EXPECT_EQ(ra->osv[i].frame, rb->osv[i].frame) << i;
    }
    for (long i = 0; ra->osf && i < ra->num_rec; ++i) {
        ASSERT_NE(rb->osf, nullptr);
        EXPECT_EQ(ra->osf[i].anx_ut1, rb->osf[i].anx_ut1) << i;
        EXPECT_EQ(ra->osf_anx[i].nodal_period, rb->osf_anx[i].nodal_period) << i;
    }
    for (long i = 0; ra->tle && i < ra->num_rec; ++i) {
        ASSERT_NE(rb->tle, nullptr);
        EXPECT_EQ(ra->tle[i].epoch, rb->tle[i].epoch) << i;
    }
    ASSERT_EQ(ra->num_anx, rb->num_anx);
    for (long i = 0; i < ra->num_anx; ++i) {
        EXPECT_EQ(ra->anx_orbit[i], rb->anx_orbit[i]) << i;
        EXPECT_EQ(ra->anx_time[i], rb->anx_time[i]) << i;
    }
    EXPECT_EQ(ko_orbit_get_propag_model(a), ko_orbit_get_propag_model(b));
    EXPECT_EQ(ko_orbit_get_interpol_model(a), ko_orbit_get_interpol_model(b));
    const double start = ra->val_start;
    const double stop = ra->val_stop < start + 1.0 ? ra->val_stop : start + 1.0;
    for (double f : {0.1, 0.5, 0.9}) {
        long mode = 0, ut1 = 2, ea[1], eb[1];
        double t = start + f * (stop - start);
        double pa[3], va[3], aa[3], pb[3], vb[3], ab[3];
        const long sa = ko_osv_compute(a, &mode, &ut1, &t, pa, va, aa, ea);
        EXPECT_EQ(ko_osv_compute(b, &mode, &ut1, &t, pb, vb, ab, eb), sa) << f;
        if (sa < 0) continue;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(pa[k], pb[k]) << f;
            EXPECT_EQ(va[k], vb[k]) << f;
        }
    }
}

/* A restituted day in two overlapping files, the same day predicted at a 1 h
 * step, the orbit scenario fixture, two element sets and an OEM of the mean
 * frame of 2000: each file kind against its item kind, by the mode asked for
 * and by detection. */
TEST(IdInitFromFiles, SameOrbitIdAsFromTheFiles) {
    RestitutedDay day;
    const std::string &rof1 = day.rof1, &rof2 = day.rof2;
    ko_test::TempDir &dir = day.dir;
    CircularOrbit &orbit = day.orbit;
    const std::string pof =
        dir.write("pof.xml", ko_test::orbit_file(orbit, kStartUs, 25, 3600, kFirstOrbit));
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    const std::string tle = dir.write(
        "spot.tle",
        ko_test::tle_set(
            "GENERIC", "1 27421U 02021A   02124.48976499 -.00021470  00000-0 -89879-2 0    20",
            "2 27421  98.7490 199.5121 0001333 133.9522 226.1918 14.26113993    62", 14.26113993) +
            ko_test::tle_set(
                "GENERIC", "1 27421U 02021A   02124.77040167 -.00012463  00000-0 -52031-2 0    40",
                "2 27421  98.7488 199.7850 0001398 132.6843 227.4462 14.26114001    66",
                14.26114001));
    CircularOrbit inertial;
    inertial.omega = 0.0;
    inertial.t0 = 6001.0 + 0.3 / 86400.0;
    const std::string oem = dir.write(
        "orbit.oem", ko_test::oem_file(inertial, "EME2000", 6001LL * 86400000000LL, 361, 60, 0.3));

    FileTime rof_time(KL_TIME_MODEL_ORBIT_RESTITUTED, {rof1, rof2});
    FileTime pof_time(KL_TIME_MODEL_ORBIT_PREDICTED, {pof});
    ko_test::Time osf_time;
    FixedTime tle_time(32.0, -0.2);
    kf::Times oem_time;
    const struct {
        const char *what;
        long mode;
        std::vector<std::string> files;
        kl_time_id *time_id;
        char kind; /* r orbit files, s scenario, t element sets, o OEM */
    } cases[] = {
        {"restituted, mode 5", 5, {rof1, rof2}, &rof_time.id, 'r'},
        {"restituted, detected", 0, {rof1, rof2}, &rof_time.id, 'r'},
        {"predicted, mode 4", 4, {pof}, &pof_time.id, 'r'},
        {"predicted, detected", 0, {pof}, &pof_time.id, 'r'},
        {"orbit scenario, mode 3", 3, {osf}, &osf_time.time.id, 's'},
        {"element sets, mode 11", 11, {tle}, &tle_time.id, 't'},
        {"OEM, mode 32", 32, {oem}, &oem_time.time.id, 'o'},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Items items;
        for (const std::string &f : k.files) {
            const bool read = k.kind == 'r'   ? items.orbit_file(f)
                              : k.kind == 's' ? items.osf(f)
                              : k.kind == 't' ? items.tle(f)
                                              : items.oem(f);
            ASSERT_TRUE(read) << f;
        }
        ko_test::Orbit by_files, by_items;
        Call c;
        c.mode = k.mode;
        c.files = k.files;
        const long sf = c.run(k.time_id, &by_files.id);
        ASSERT_GE(sf, 0) << c.ierr[0] << " " << c.ierr[1];
        double val[2];
        long ierr[2];
        EXPECT_EQ(from_items(c, items.items, k.time_id, &by_items.id, nullptr, val, ierr), sf)
            << ierr[0] << " " << ierr[1];
        EXPECT_EQ(val[0], c.v0);
        EXPECT_EQ(val[1], c.v1);
        expect_same(&by_files.id, &by_items.id);
    }
}

/* Two OEM files of the mean frame of 2000 that overlap and agree: the states
 * the second replaced are compared with the orbit at the list's rewritten
 * times and in the Roraz-fixed frame, so neither road warns of a
 * discontinuity (compared as read, they lie thousands of km off). */
TEST(IdInitFromFiles, AgreeingOverlapOfInertialFilesIsNoDiscontinuity) {
    ko_test::TempDir dir;
    CircularOrbit inertial;
    inertial.omega = 0.0;
    inertial.t0 = 6001.0 + 0.3 / 86400.0;
    const long long start = 6001LL * 86400000000LL, half = start + 10800000000LL;
    const std::string first =
        dir.write("first.oem", ko_test::oem_file(inertial, "EME2000", start, 241, 60, 0.3));
    const std::string second =
        dir.write("second.oem", ko_test::oem_file(inertial, "EME2000", half, 241, 60, 0.3));
    kf::Times time;
    Items items;
    ASSERT_TRUE(items.oem(first));
    ASSERT_TRUE(items.oem(second));
    ko_test::Orbit by_files, by_items;
    Call c;
    c.mode = 32;
    c.files = {first, second};
    ASSERT_GE(c.run(&time.time.id, &by_files.id), 0);
    EXPECT_FALSE(ko_test::has(c.ierr, kelvo::ko::orbit_init_file::kDiscontinuity));
    double val[2];
    long ierr[2];
    ASSERT_GE(from_items(c, items.items, &time.time.id, &by_items.id, nullptr, val, ierr), 0);
    const long bit = kelvo::ko::orbit_id_init::kDiscontinuity;
    EXPECT_EQ((static_cast<unsigned long>(ierr[bit < 27 ? 0 : 1]) >> (bit % 27)) & 1UL, 0UL);
    expect_same(&by_files.id, &by_items.id);
}

/* The scenario-led restituted list (mode 44): the lists renumbered by the
 * scenario alike, the orbit id then of mode 5. */
TEST(IdInitFromFiles, ScenarioLedListRenumberedAlike) {
    RestitutedDay day;
    const std::string &rof1 = day.rof1, &rof2 = day.rof2;
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    FileTime t(KL_TIME_MODEL_SCENARIO, {osf});
    Items items, scenario;
    ASSERT_TRUE(items.orbit_file(rof1));
    ASSERT_TRUE(items.orbit_file(rof2));
    ASSERT_TRUE(scenario.osf(osf));
    ko_orbit_id_change_data change{};
    change.change_mode = KO_CHANGE_BY_OSF;
    change.osf_data = scenario.items[0];
    {
        ko_test::Orbit by_files, by_items;
        Call c;
        c.mode = KO_ORBIT_INIT_OSF_ROF_MODE;
        c.files = {osf, rof1, rof2};
        const long sf = c.run(&t.id, &by_files.id);
        ASSERT_GE(sf, 0) << c.ierr[0] << " " << c.ierr[1];
        double val[2];
        long ierr[2];
        EXPECT_EQ(from_items(c, items.items, &t.id, &by_items.id, &change, val, ierr), sf)
            << ierr[0] << " " << ierr[1];
        EXPECT_EQ(ko_orbit_get_mode(&by_items.id), KO_ORBIT_INIT_ROF_MODE);
        expect_same(&by_files.id, &by_items.id);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&by_items.id);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->osv[0].abs_orbit, kFirstOrbit) << "renumbered by the scenario";
    }
    EXPECT_EQ(t.close(), 0);
}

/* A DORIS packet stream of the orbit, n epochs a minute apart from UTC day
 * 6219.0 (TAI-UTC 37 s, UT1-UTC 0.3 s), led by an orbit packet when orbit >
 * 0; in packet family 1 or 2 (the same layout under other identifiers). */
std::string doris_stream(const CircularOrbit &o, long n, long orbit, int family) {
    kdtest::Bytes stream;
    if (orbit > 0) kdtest::append(stream, kdtest::orbit_packet(100, orbit));
    for (long k = 0; k < n; ++k) {
        kdtest::Sv s;
        s.seq = 100 + k;
        s.utc_s = (6219.0 - kdtest::kDay2004) * 86400.0 + 60.0 * static_cast<double>(k);
        s.tai_utc = 37;
        s.ut1_utc = 3000;
        double p[3], v[3];
        o.state(6219.0 + (60.0 * static_cast<double>(k) + 0.3) / 86400.0, p, v);
        for (int i = 0; i < 3; ++i) {
            s.pos_cm[i] = std::lround(p[i] * 100.0);
            s.vel[i] = std::lround(v[i] * 1e5);
        }
        kdtest::append(stream, kdtest::sv_packet(0x96, s));
        kdtest::append(stream, kdtest::sv_packet(0x9D, s));
    }
    if (family == 2)
        for (size_t at = 0; at + 64 <= stream.size(); at += 64) {
            kdtest::Bytes p(stream.begin() + static_cast<long>(at),
                            stream.begin() + static_cast<long>(at) + 64);
            p[0] = 0x0D;
            p[1] = p[1] == 0x96 ? 0x06 : p[1] == 0x9D ? 0x0D : 0x0E;
            kdtest::finish_packet(p);
            std::copy(p.begin(), p.end(), stream.begin() + static_cast<long>(at));
        }
    return std::string(stream.begin(), stream.end());
}

/* DORIS products read by the reader warn about their orbit numbers as the
 * same files do: a stream without orbit packets states none, whatever its
 * packet family, and one with them states its numbers. */
TEST(IdInitFromFiles, DorisOrbitNumbersWarnedAsFromTheFiles) {
    namespace ii = kelvo::ko::orbit_id_init;
    namespace oi = kelvo::ko::orbit_init_file;
    CircularOrbit orbit;
    orbit.t0 = 6219.0 + 0.3 / 86400.0;
    ko_test::TempDir dir;
    FixedTime t(37.0, 0.3);
    const struct {
        int family;
        long orbit, sat;
        bool no_orbit_warning, sat_warning;
    } cases[] = {
        {1, 0, 129, true, false},     {2, 0, 129, true, false},     {2, 0, 200, true, true},
        {1, 1200, 200, false, false}, {2, 1200, 200, false, false}, {1, 1200, 130, false, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << "family " << k.family << ", orbit packet " << k.orbit
                                        << ", satellite " << k.sat);
        const std::string file = dir.write("doris.N1", doris_stream(orbit, 361, k.orbit, k.family));
        Items items;
        ASSERT_TRUE(items.doris(file));
        ASSERT_EQ(items.items[0].data.doris.doris_type, k.family);
        ko_test::Orbit by_files, by_items;
        Call c;
        c.sat = k.sat;
        c.mode = KO_ORBIT_INIT_DORIS_MODE;
        c.files = {file};
        ASSERT_GE(c.run(&t.id, &by_files.id), 0) << c.ierr[0] << " " << c.ierr[1];
        EXPECT_EQ(ko_test::has(c.ierr, oi::kDorisNoOrbit), k.no_orbit_warning);
        EXPECT_EQ(ko_test::has(c.ierr, oi::kDorisSatId), k.sat_warning);
        double val[2];
        long ierr[2];
        ASSERT_GE(from_items(c, items.items, &t.id, &by_items.id, nullptr, val, ierr), 0)
            << ierr[0] << " " << ierr[1];
        EXPECT_EQ(((ierr[0] >> ii::kDorisNoOrbit) & 1) == 1, k.no_orbit_warning);
        EXPECT_EQ(((ierr[0] >> ii::kDorisSatellite) & 1) == 1, k.sat_warning);
        expect_same(&by_files.id, &by_items.id);
    }
}

} // namespace
