// Orbit ids from data in memory: the mode detection and refusals in their
// order, each kind of data (an orbit scenario and element sets read by the
// readers, dense and sparse lists of a closed-form circular orbit whose nodes
// are known exactly, DORIS, SP3, OEM and user items), and the record that a
// failure leaves behind (none, with the time id free to close).
#include "id_init/id_init_ids.h"
#include "interpol_support.h"
#include "kelvo_data_handling.h"
#include "kl_sat.h"
#include "ko_global_osf.h"
#include "ko_interpol.h"
#include "ko_orbit_id_init.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace ii = kelvo::ko::orbit_id_init;
using ko_test::Orbit;

constexpr double kDay = 86400.0;

/* Whether the two-word vector of ko_orbit_id_init holds a code: codes 0 to 26
 * at their own bit of the first word, 27 to 33 at bits 0 to 6 of the second. */
bool has_code(const long ierr[2], long code) {
    const long word = code < 27 ? 0 : 1, bit = code < 27 ? code : code - 27;
    return (static_cast<unsigned long>(ierr[word]) >> bit) & 1UL;
}

/* Every code set in the vector, for messages. */
std::string codes(const long ierr[2]) {
    std::string s;
    for (long c = 0; c < ii::kCount; ++c)
        if (has_code(ierr, c)) s += std::to_string(c) + " ";
    return s;
}

kd_input_data orbit_file_item(std::vector<kd_osv_rec> &osv) {
    kd_input_data d{};
    d.type = KD_ORBIT_FILE_TYPE;
    d.data.orbit_file.num_osv = static_cast<long>(osv.size());
    d.data.orbit_file.osv = osv.data();
    return d;
}

kd_input_data user_item(std::vector<kd_osv_rec> &osv) {
    kd_input_data d{};
    d.type = KD_USER_OSV_LIST_TYPE;
    d.data.user.num_osv = static_cast<long>(osv.size());
    d.data.user.osv = osv.data();
    return d;
}

/* family: 0 a text-header product, 1 or 2 a packet stream. */
kd_input_data doris_item(std::vector<kd_osv_rec> &osv, long family) {
    kd_input_data d{};
    d.type = KD_DORIS_TYPE;
    d.data.doris.doris_type = family;
    d.data.doris.num_osv = static_cast<long>(osv.size());
    d.data.doris.osv = osv.data();
    return d;
}

kd_input_data oem_item(std::vector<kd_osv_rec> &osv) {
    kd_input_data d{};
    d.type = KD_OEM_TYPE;
    d.data.oem.num_osv = static_cast<int>(osv.size());
    d.data.oem.osv = osv.data();
    return d;
}

/* Orbit 100 starts at the circle's node t_anx; state vectors numbered so. */
std::vector<kd_osv_rec> numbered(const ko_test::Circle &c, double t0, double step, long n) {
    std::vector<kd_osv_rec> list = c.list(t0, step, n);
    for (kd_osv_rec &s : list)
        s.abs_orbit = 100 + static_cast<long>(std::floor((s.ut1 - c.t_anx) * kDay / c.period()));
    return list;
}

/* One call of ko_orbit_id_init with the arguments a test changes. */
struct Call {
    long sat_id = 200;
    long mode = 0;
    long init_mode = KO_SEL_FILE;
    long time_ref = 2;
    double time0 = 0.0, time1 = 0.0;
    long orbit0 = 0, orbit1 = 0;
    double val0 = 0.0, val1 = 0.0;
    long ierr[2] = {0, 0};
    kl_model_id model{nullptr};

    long run(kl_time_id *time_id, std::vector<kd_input_data> &items, ko_orbit_id *orbit_id,
             ko_orbit_id_change_data *change = nullptr) {
        ko_orbit_id_init_data data{};
        data.num_items = static_cast<long>(items.size());
        data.items = items.data();
        if (change) data.change = *change;
        return ko_orbit_id_init(&sat_id, &model, time_id, &mode, &data, &init_mode, &time_ref,
                                &time0, &time1, &orbit0, &orbit1, &val0, &val1, orbit_id, ierr);
    }
};

struct IdInit : testing::Test {
    ko_test::Time t;
    ko_test::Circle c;
    double P = c.period() / kDay;
};

/* The spacing rule of orbit files, by its edges. */
TEST_F(IdInit, DetectionOfOrbitFiles) {
    const struct {
        double spacing; /* s */
        long n;
        long mode;
    } cases[] = {{1799.0, 2, 5}, {1800.0, 2, 4}, {60.0, 1, 4}, {1799.999, 5, 5}};
    for (const auto &k : cases) {
        std::vector<kd_osv_rec> osv = c.list(6212.01, k.spacing, k.n);
        std::vector<kd_input_data> items{orbit_file_item(osv)};
        ko_orbit_id_init_data data{1, items.data(), {}};
        long mode = -1;
        EXPECT_EQ(KO_Detect_orbit_mode(&data, KO_DENSE_LIST_SPACING, &mode), 1);
        EXPECT_EQ(mode, k.mode) << k.spacing << " s, " << k.n << " state vectors";
    }
}

/* Refusals, each with the one code, the handle none and no link left on the
 * time id; empty data is refused before anything else is looked at. */
TEST_F(IdInit, RefusalsInTheirOrder) {
    std::vector<kd_osv_rec> dense = numbered(c, 6212.01, 30.0, 400);
    std::vector<kd_osv_rec> other = numbered(c, 6212.01, 30.0, 20);
    std::vector<kd_osv_rec> single = numbered(c, 6212.01, 30.0, 1);
    kd_input_data bulletin{};
    bulletin.type = KD_BULLETIN_TYPE;
    std::vector<kd_tle_rec> sets(2);
    sets[0].mean_motion = sets[1].mean_motion = 6.5; /* about 221.5 min */
    sets[0].epoch = sets[1].epoch = 6212.0;
    kd_input_data tle{};
    tle.type = KD_TLE_TYPE;
    tle.data.tle.num_rec = 2;
    tle.data.tle.tle_rec = sets.data();
    kd_input_data no_sets{};
    no_sets.type = KD_TLE_TYPE;
    kd_osf_rec blank{}; /* no cycle, no period */
    kd_input_data bad_osf{};
    bad_osf.type = KD_OSF_TYPE;
    bad_osf.data.osf.num_rec = 1;
    bad_osf.data.osf.osf_rec = &blank;
    kl_time_id no_time{nullptr};
    Orbit taken;
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, dense, &t.time.id, &taken.id), 0);

    struct Case {
        const char *what;
        std::vector<kd_input_data> items;
        long mode;
        long code;
        long sat_id = 200;
        long time_ref = 2;
        bool no_time_id = false;
        bool taken_handle = false;
        long init_mode = KO_SEL_FILE;
        double time0 = 0.0, time1 = 0.0;
    };
    std::vector<Case> cases = {
        {"no item, nothing else valid either", {}, 99, ii::kNoData, -7, 9, true},
        {"bulletin item, mode detection", {bulletin}, 0, ii::kNoDetection},
        {"geostationary satellite with mode 4",
         {orbit_file_item(dense)},
         4,
         ii::kGeoSatellite,
         300},
        {"satellite id not in the catalogue", {orbit_file_item(dense)}, 5, ii::kWrongSatId, -7},
        {"time reference 7", {orbit_file_item(dense)}, 5, ii::kWrongMode, 200, 7},
        {"time id not initialised", {orbit_file_item(dense)}, 5, ii::kTimeIdNotInit, 200, 2, true},
        {"orbit id already initialised",
         {orbit_file_item(dense)},
         5,
         ii::kOrbitIdInit,
         200,
         2,
         false,
         true},
        {"mode 10 names no orbit data", {orbit_file_item(dense)}, 10, ii::kWrongMode},
        {"geostationary satellite passes with mode 32, then the kind is wrong",
         {orbit_file_item(dense)},
         32,
         ii::kWrongKind,
         300},
        {"orbit scenario mode with an orbit file", {orbit_file_item(dense)}, 3, ii::kWrongKind},
        {"user list mode with element sets first", {tle}, 42, ii::kWrongKind},
        {"an orbit file then a DORIS item",
         {orbit_file_item(dense), doris_item(other, 0)},
         5,
         ii::kMixedKinds},
        {"two element-set items", {tle, tle}, 11, ii::kOneTle},
        {"an element-set item without sets", {no_sets}, 11, ii::kLoading},
        {"element sets of a 221.5 min period", {tle}, 11, ii::kTlePeriod},
        {"inverted window",
         {orbit_file_item(dense)},
         5,
         ii::kWrongTime,
         200,
         2,
         false,
         false,
         KO_SEL_TIME,
         6212.2,
         6212.1},
        {"window past the last day",
         {orbit_file_item(dense)},
         5,
         ii::kWrongTime,
         200,
         2,
         false,
         false,
         KO_SEL_TIME,
         6212.1,
         36525.0},
        {"time-initialisation mode 3",
         {orbit_file_item(dense)},
         5,
         ii::kWrongTime,
         200,
         2,
         false,
         false,
         3},
        {"one state vector in an interpolated list", {orbit_file_item(single)}, 5, ii::kTooFewOsv},
        {"an orbit scenario that cannot be loaded", {bad_osf}, 3, ii::kLoading},
        /* Two faults each: the first in the order of the checks is reported. */
        {"geostationary with mode 4 and time reference 7",
         {orbit_file_item(dense)},
         4,
         ii::kGeoSatellite,
         300,
         7},
        {"unknown satellite and time reference 7",
         {orbit_file_item(dense)},
         5,
         ii::kWrongSatId,
         -7,
         7},
        {"time reference 7 and no time id",
         {orbit_file_item(dense)},
         5,
         ii::kWrongMode,
         200,
         7,
         true},
        {"no time id and a taken handle",
         {orbit_file_item(dense)},
         5,
         ii::kTimeIdNotInit,
         200,
         2,
         true,
         true},
        {"a taken handle and mode 10",
         {orbit_file_item(dense)},
         10,
         ii::kOrbitIdInit,
         200,
         2,
         false,
         true},
        {"a bulletin to detect and an unknown satellite", {bulletin}, 0, ii::kNoDetection, -7},
    };
    for (Case &k : cases) {
        SCOPED_TRACE(k.what);
        Call call;
        call.sat_id = k.sat_id;
        call.mode = k.mode;
        call.time_ref = k.time_ref;
        call.init_mode = k.init_mode;
        call.time0 = k.time0;
        call.time1 = k.time1;
        Orbit fresh;
        ko_orbit_id *handle = k.taken_handle ? &taken.id : &fresh.id;
        void *before = handle->id;
        EXPECT_EQ(call.run(k.no_time_id ? &no_time : &t.time.id, k.items, handle), -1);
        EXPECT_TRUE(has_code(call.ierr, k.code)) << "codes: " << codes(call.ierr);
        EXPECT_EQ(codes(call.ierr), std::to_string(k.code) + " ");
        EXPECT_EQ(handle->id, before);
        EXPECT_EQ(KL_Is_used(&t.time.id), 1) << "only the taken orbit id uses the time id";
    }
}

/* A geostationary satellite is refused every orbit mode but those of
 * element sets, scenario-led OEM and OEM data. */
TEST_F(IdInit, GeostationaryModes) {
    Orbit none;
    for (long mode : {11L, 40L, 41L, 46L, 32L, 4L, 5L, 6L, 3L, 28L, 42L, 44L}) {
        ko_err_struct err;
        const bool allowed = mode == 11 || mode == 41 || mode == 46 || mode == 32;
        EXPECT_EQ(KO_orbit_id_init_check_params(300, mode, 2, &t.time.id, &none.id, &err),
                  allowed ? 0 : -1)
            << mode;
    }
}

/* The scenario-led lists are read as their base lists, with the item kind,
 * sub-id model and discontinuity tolerance (m) of those. */
TEST_F(IdInit, ScenarioLedModesTakeTheirBaseMode) {
    const struct {
        long mode, base, item_kind, model;
        double tolerance;
    } cases[] = {
        {43, 4, KD_ORBIT_FILE_TYPE, 110, 10.0},
        {44, 5, KD_ORBIT_FILE_TYPE, 0, 1.0},
        {45, 6, KD_DORIS_TYPE, 0, 1.0},
        {46, 32, KD_OEM_TYPE, 0, 5.0},
    };
    for (const auto &k : cases) {
        long list = 0, base = 0, file_kind = 0, item_kind = 0, model = 0;
        double tolerance = 0.0;
        KO_Split_osf_list_mode(k.mode, &list, &base);
        EXPECT_EQ(list, k.mode);
        EXPECT_EQ(base, k.base) << k.mode;
        ASSERT_EQ(KO_Get_init_data_kind(base, KO_DENSE_LIST_SPACING, nullptr, &file_kind,
                                        &item_kind, &model, &tolerance),
                  1);
        EXPECT_EQ(file_kind, k.base) << k.mode;
        EXPECT_EQ(item_kind, k.item_kind) << k.mode;
        EXPECT_EQ(model, k.model) << k.mode;
        EXPECT_EQ(tolerance, k.tolerance) << k.mode;
    }
}

/* An orbit scenario read by the reader: the changes and their ANX data as the
 * global loader gives them, valid from the first node to the last day; a
 * second scenario item is not read. */
TEST_F(IdInit, OrbitScenarioItem) {
    const std::string file = ko_test::data("osf_sun_sync.xml");
    std::vector<kd_input_data> items(2);
    long rerr[1];
    for (kd_input_data &d : items) {
        d.type = KD_OSF_TYPE;
        ASSERT_GE(kd_read_osf(file.c_str(), &d.data.osf, rerr), 0);
    }
    items[1].data.osf.osf_rec[0].cycle_length = 0; /* would be refused if it were read */

    kd_osf expected{0, nullptr};
    ko_osf_anx_rec *anx = nullptr;
    long sat = 200;
    kl_model_id model{nullptr};
    ko_err_struct err;
    ASSERT_GE(KO_Load_global_osf(&sat, &model, &t.time.id, 1, nullptr, &items[0].data.osf,
                                 &expected, &anx, &err),
              0);

    Orbit o;
    Call call;
    EXPECT_EQ(call.run(&t.time.id, items, &o.id), 0) << codes(call.ierr);
    EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_OSF_MODE);
    EXPECT_EQ(ko_orbit_get_propag_model(&o.id), 110);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->num_rec, expected.num_rec);
    for (long i = 0; i < r->num_rec; ++i) {
        EXPECT_EQ(r->osf[i].anx_ut1, expected.osf_rec[i].anx_ut1);
        EXPECT_EQ(r->osf_anx[i].nodal_period, anx[i].nodal_period);
    }
    EXPECT_EQ(call.val0, expected.osf_rec[0].anx_ut1);
    EXPECT_EQ(call.val1, 36524.0);
    EXPECT_EQ(r->window_start, KO_NO_WINDOW_START);
    kd_free_osf(&expected);
    std::free(anx);
    for (kd_input_data &d : items)
        KD_Free_input_data(&d);
}

/* Scenario times that the time id does not share: the public warning 20. */
TEST_F(IdInit, OrbitScenarioWithOtherTimeCorrelations) {
    ko_test::RowsTime other(6204.0, 60, 30.0); /* TAI-UTC 30 s against the file's 37 s */
    std::vector<kd_input_data> items(1);
    items[0].type = KD_OSF_TYPE;
    long rerr[1];
    const std::string file = ko_test::data("osf_sun_sync.xml");
    ASSERT_GE(kd_read_osf(file.c_str(), &items[0].data.osf, rerr), 0);
    Orbit o;
    Call call;
    call.mode = KO_ORBIT_INIT_OSF_MODE;
    EXPECT_EQ(call.run(&other.time.id, items, &o.id), 1);
    EXPECT_EQ(codes(call.ierr), std::to_string(ii::kTimeCorr) + " ");
    EXPECT_EQ(ko_orbit_init_status(&o.id), 1);
    KD_Free_input_data(&items[0]);
}

/* Element sets read by the reader: the period picks SGP4 or SDP4 in mode 11
 * and a given 40 or 41 stays; validity from the first epoch to a day after
 * the last, in UTC. */
TEST_F(IdInit, ElementSetItems) {
    std::string file = ko_test::data("spot-5.tle");
    kd_tle all{0, nullptr};
    long rerr[1];
    ASSERT_GE(kd_read_tle(file.data(), nullptr, &all, rerr), 0);
    ASSERT_GE(all.num_rec, 3);
    std::vector<kd_tle_rec> first3(all.tle_rec, all.tle_rec + 3);
    kd_free_tle(&all);
    ko_test::RowsTime rows(first3[0].epoch - 1.0, 6, 32.0);
    const struct {
        long mode;
        double mean_motion; /* rev/day; 0: as read (14.26) */
        long expected;
    } cases[] = {
        {11, 0.0, 40}, {11, 5.0, 41}, {40, 5.0, 40}, {41, 0.0, 41}, {11, 7.2, 40} /* 200 min */,
        {11, 5.76, 41} /* 250 min */};
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << ", " << k.mean_motion);
        std::vector<kd_tle_rec> sets = first3;
        if (k.mean_motion > 0.0)
            for (kd_tle_rec &s : sets)
                s.mean_motion = k.mean_motion;
        std::vector<kd_input_data> items(1);
        items[0].type = KD_TLE_TYPE;
        items[0].data.tle.num_rec = 3;
        items[0].data.tle.tle_rec = sets.data();
        Orbit o;
        Call call;
        call.mode = k.mode;
        call.time_ref = 1;
        EXPECT_EQ(call.run(&rows.time.id, items, &o.id), 0) << codes(call.ierr);
        EXPECT_EQ(ko_orbit_get_mode(&o.id), k.expected);
        EXPECT_EQ(ko_orbit_get_propag_model(&o.id), 12);
        EXPECT_EQ(call.val0, sets[0].epoch);
        EXPECT_EQ(call.val1, sets[2].epoch + 1.0);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->num_rec, 3);
        EXPECT_NE(r->tle, sets.data()) << "the record holds its own copy";
        EXPECT_EQ(r->tle[2].rev_number, sets[2].rev_number);
    }
}

/* A dense orbit file: mode 5 detected, the ANX list at the circle's nodes
 * numbered from the first state vector's orbit, an interpolation sub-id, the
 * validity over the list and the window stored. Lagrange interpolation over
 * 30 s steps finds nodes of a circle to far below 1 ms. */
TEST_F(IdInit, DenseOrbitFileItem) {
    std::vector<kd_osv_rec> list = numbered(c, c.t_anx - 600.0 / kDay, 30.0, 500);
    std::vector<kd_input_data> items{orbit_file_item(list)};
    Orbit o;
    Call call;
    EXPECT_EQ(call.run(&t.time.id, items, &o.id), 0) << codes(call.ierr);
    EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_ROF_MODE);
    EXPECT_EQ(ko_orbit_get_interpol_model(&o.id), 0);
    EXPECT_EQ(call.val0, list.front().ut1);
    EXPECT_EQ(call.val1, list.back().ut1);
    long n = 0;
    ko_anx_list_rec *anx = nullptr;
    ASSERT_EQ(ko_orbit_get_anx_list(&o.id, &n, &anx), 0);
    ASSERT_EQ(n, 5) << "one node before the list, three inside, one after";
    for (long k = 1; k <= 3; ++k)
        EXPECT_NEAR(anx[k].anx_time, c.t_anx + (k - 1) * P, 1e-3 / kDay) << k;
    for (long k = 0; k < n; ++k)
        EXPECT_EQ(anx[k].abs_orbit, 99 + k);
    kd_free_array(&anx);
}

/* A time window keeps the loader's margin of state vectors beyond each end;
 * the window is stored in the caller's reference. A window in GPS time is
 * read on the TAI times (GPS = TAI - 19 s). */
TEST_F(IdInit, DenseListInATimeWindow) {
    std::vector<kd_osv_rec> list = numbered(c, 6212.01, 30.0, 800);
    constexpr double kGps = 19.0 / kDay;
    for (const long ref : {2L, 3L}) {
        SCOPED_TRACE(ref);
        const auto in_ref = [&](const kd_osv_rec &s) { return ref == 3 ? s.tai - kGps : s.ut1; };
        std::vector<kd_input_data> items{orbit_file_item(list)};
        Orbit o;
        Call call;
        call.mode = KO_ORBIT_INIT_ROF_MODE;
        call.init_mode = KO_SEL_TIME;
        call.time_ref = ref;
        call.time0 = in_ref(list[100]);
        call.time1 = in_ref(list[600]);
        EXPECT_EQ(call.run(&t.time.id, items, &o.id), 0) << codes(call.ierr);
        /* The validity comes from UT1 through the time id's conversions,
         * which need not share the list's own TAI to below a millisecond. */
        EXPECT_NEAR(call.val0, in_ref(list[96]), 1e-3 / kDay);
        EXPECT_NEAR(call.val1, in_ref(list[605]), 1e-3 / kDay);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->num_rec, 510);
        EXPECT_EQ(r->osv[0].ut1, list[96].ut1);
        EXPECT_EQ(r->time_init_mode, KO_SEL_TIME);
        EXPECT_EQ(r->window_start, call.time0);
        EXPECT_EQ(r->window_stop, call.time1);
        EXPECT_EQ(r->window_ref, ref);
    }
}

/* A window by orbits keeps the state vectors of those orbits (and the
 * loader's margin) and is stored as two doubles. */
TEST_F(IdInit, DenseListInAnOrbitWindow) {
    std::vector<kd_osv_rec> list = numbered(c, c.t_anx - 600.0 / kDay, 30.0, 800);
    std::vector<kd_input_data> items{orbit_file_item(list)};
    Orbit o;
    Call call;
    call.init_mode = KO_SEL_ORBIT;
    call.orbit0 = 101;
    call.orbit1 = 101;
    EXPECT_EQ(call.run(&t.time.id, items, &o.id), 0) << codes(call.ierr);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->window_start, 101.0);
    EXPECT_EQ(r->window_stop, 101.0);
    EXPECT_EQ(r->time_init_mode, KO_SEL_ORBIT);
    EXPECT_LT(r->osv[0].ut1, c.t_anx + P) << "from before orbit 101's node";
    EXPECT_GT(r->osv[r->num_rec - 1].ut1, c.t_anx + 2 * P) << "to after orbit 102's";
    EXPECT_LT(r->num_rec, 300);
}

/* Two overlapping items: the later one's state vectors replace the earlier's
 * where they meet, and the list stays in time order. */
TEST_F(IdInit, OverlappingItemsAreMerged) {
    std::vector<kd_osv_rec> a = numbered(c, 6212.01, 30.0, 300);
    std::vector<kd_osv_rec> b = numbered(c, a[200].ut1, 30.0, 300);
    for (kd_osv_rec &s : b)
        s.quality = 2.0;
    std::vector<kd_input_data> items{orbit_file_item(a), orbit_file_item(b)};
    Orbit o;
    Call call;
    call.mode = KO_ORBIT_INIT_ROF_MODE;
    EXPECT_GE(call.run(&t.time.id, items, &o.id), 0) << codes(call.ierr);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->num_rec, 500);
    EXPECT_EQ(r->osv[199].quality, 0.0);
    EXPECT_EQ(r->osv[200].quality, 2.0);
    for (long i = 1; i < r->num_rec; ++i)
        ASSERT_GT(r->osv[i].ut1, r->osv[i - 1].ut1) << i;
}

/* Sparse lists are propagated; a user list gets no sub-id, no ANX list and
 * no diagnostics (two state vectors would be too few for them). */
TEST_F(IdInit, SparseAndUserLists) {
    std::vector<kd_osv_rec> sparse = numbered(c, 6212.01, 3600.0, 4);
    std::vector<kd_osv_rec> user = numbered(c, 6212.01, 30.0, 2);
    const struct {
        const char *what;
        kd_input_data item;
        long mode, propag_model, interpol_model;
        const std::vector<kd_osv_rec> *list;
    } cases[] = {
        {"sparse orbit file", orbit_file_item(sparse), 4, 110, -1, &sparse},
        {"user list", user_item(user), 42, -1, -1, &user},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<kd_input_data> items{k.item};
        Orbit o;
        Call call;
        EXPECT_EQ(call.run(&t.time.id, items, &o.id), 0) << codes(call.ierr);
        EXPECT_EQ(ko_orbit_get_mode(&o.id), k.mode);
        EXPECT_EQ(ko_orbit_get_propag_model(&o.id), k.propag_model);
        EXPECT_EQ(ko_orbit_get_interpol_model(&o.id), k.interpol_model);
        EXPECT_EQ(call.val0, k.list->front().ut1);
        EXPECT_EQ(call.val1, k.list->back().ut1);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->num_anx, 0);
    }
}

/* A user list takes items of any kind after its first; the list spans them
 * all and gets no sub-id. */
TEST_F(IdInit, UserListOfMixedItems) {
    std::vector<kd_osv_rec> a = numbered(c, 6212.01, 30.0, 3);
    std::vector<kd_osv_rec> b = numbered(c, 6212.02, 30.0, 3);
    std::vector<kd_osv_rec> d = numbered(c, 6212.03, 30.0, 3);
    std::vector<kd_input_data> items{user_item(a), orbit_file_item(b), doris_item(d, 0)};
    Orbit o;
    Call call;
    call.mode = KO_ORBIT_INIT_USER_OSV_MODE;
    EXPECT_EQ(call.run(&t.time.id, items, &o.id), 0) << codes(call.ierr);
    EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_USER_OSV_MODE);
    EXPECT_EQ(ko_orbit_get_propag_model(&o.id), -1);
    EXPECT_EQ(ko_orbit_get_interpol_model(&o.id), -1);
    EXPECT_EQ(call.val0, a.front().ut1);
    EXPECT_EQ(call.val1, d.back().ut1);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->num_rec, 9);
}

/* Overlapping dense items that disagree by more than 1 m give the
 * discontinuity warning; within it, none. */
TEST_F(IdInit, DiscontinuityBetweenOverlappingItems) {
    for (const double shift : {5.0, 0.5}) { /* m */
        SCOPED_TRACE(shift);
        std::vector<kd_osv_rec> a = numbered(c, c.t_anx - 600.0 / kDay, 30.0, 300);
        std::vector<kd_osv_rec> b = numbered(c, a[200].ut1, 30.0, 300);
        for (kd_osv_rec &s : b)
            for (double &x : s.pos)
                x += shift / std::sqrt(3.0);
        std::vector<kd_input_data> items{orbit_file_item(a), orbit_file_item(b)};
        Orbit o;
        Call call;
        call.mode = KO_ORBIT_INIT_ROF_MODE;
        const bool warned = shift > 1.0;
        EXPECT_EQ(call.run(&t.time.id, items, &o.id), warned ? 1 : 0) << codes(call.ierr);
        EXPECT_EQ(codes(call.ierr), warned ? std::to_string(ii::kDiscontinuity) + " " : "");
    }
}

/* The model id is optional: a NULL one is taken as none. */
TEST_F(IdInit, WithoutModelIdHandle) {
    std::vector<kd_osv_rec> list = numbered(c, 6212.01, 3600.0, 4);
    ko_orbit_id_init_data data{1, nullptr, {}};
    kd_input_data item = orbit_file_item(list);
    data.items = &item;
    long sat = 200, mode = 0, tim = 0, ref = 2, o0 = 0, o1 = 0, ierr[2];
    double t0 = 0.0, t1 = 0.0, v0 = 0.0, v1 = 0.0;
    Orbit o;
    EXPECT_EQ(ko_orbit_id_init(&sat, nullptr, &t.time.id, &mode, &data, &tim, &ref, &t0, &t1, &o0,
                               &o1, &v0, &v1, &o.id, ierr),
              0);
    EXPECT_EQ(ko_orbit_get_model_id(&o.id).id, nullptr);
}

/* Ephemerides of SP3 (the satellite's entry) and OEM items, interpolated. */
TEST_F(IdInit, Sp3AndOemItems) {
    std::vector<kd_osv_rec> list = numbered(c, c.t_anx - 600.0 / kDay, 30.0, 400);
    kd_sp3_sat sats[2]{};
    std::vector<kd_osv_rec> decoy = numbered(c, 6212.01, 30.0, 3);
    std::snprintf(sats[0].id, sizeof sats[0].id, "X99");
    sats[0].num_osv = 3;
    sats[0].osv = decoy.data();
    KL_Get_sat_sp3_code(200, sats[1].id);
    sats[1].num_osv = static_cast<int>(list.size());
    sats[1].osv = list.data();
    kd_input_data sp3{};
    sp3.type = KD_SP3_TYPE;
    sp3.data.sp3.num_sats = 2;
    sp3.data.sp3.sats = sats;
    const struct {
        kd_input_data item;
        long mode;
    } cases[] = {{sp3, KO_ORBIT_INIT_SP3_MODE}, {oem_item(list), KO_ORBIT_INIT_OEM_MODE}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.mode);
        std::vector<kd_input_data> items{k.item};
        Orbit o;
        Call call;
        EXPECT_EQ(call.run(&t.time.id, items, &o.id), 0) << codes(call.ierr);
        EXPECT_EQ(ko_orbit_get_mode(&o.id), k.mode);
        EXPECT_EQ(ko_orbit_get_interpol_model(&o.id), 0);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->num_rec, 400);
        EXPECT_EQ(r->num_anx, 4) << "two nodes inside the list, one added at each end";
    }
}

/* DORIS items as the reader leaves them: a packet stream without orbit
 * packets has its orbits counted from 1 at its first state vector; one with
 * them, and every text-header product, carries the mission's numbers.
 * Products of satellites 129 to 131 carry none. */
TEST_F(IdInit, DorisOrbitNumberFlags) {
    const struct {
        long family, first_orbit, sat_id;
        std::vector<long> warnings;
    } cases[] = {
        {1, 1, 129, {ii::kDorisNoOrbit}},
        {2, 1, 131, {ii::kDorisNoOrbit}},
        {2, 1, 200, {ii::kDorisNoOrbit, ii::kDorisSatellite}},
        {1, 99, 200, {}},
        {2, 99, 130, {ii::kDorisSatellite}},
        {0, 99, 200, {}},
        {0, 1, 200, {}}, /* a header that states orbit 1 states it */
        {0, 99, 129, {ii::kDorisSatellite}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << "family " << k.family << ", first orbit "
                                        << k.first_orbit << ", satellite " << k.sat_id);
        std::vector<kd_osv_rec> list = numbered(c, c.t_anx - 600.0 / kDay, 30.0, 400);
        for (kd_osv_rec &s : list)
            s.abs_orbit += k.first_orbit - 99;
        std::vector<kd_input_data> items{doris_item(list, k.family)};
        Orbit o;
        Call call;
        call.sat_id = k.sat_id;
        std::string expected;
        for (long w : k.warnings)
            expected += std::to_string(w) + " ";
        EXPECT_EQ(call.run(&t.time.id, items, &o.id), k.warnings.empty() ? 0 : 1);
        EXPECT_EQ(codes(call.ierr), expected);
        EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_DORIS_MODE);
    }
}

/* State vectors whose UTC lies a second off the time id's: warnings 20 and
 * 21, and the times rewritten from the reference of the first state vector. */
TEST_F(IdInit, StateVectorTimesRewrittenFromTheTimeId) {
    std::vector<kd_osv_rec> list = numbered(c, 6212.01, 3600.0, 4);
    for (kd_osv_rec &s : list)
        s.utc -= 1.0 / kDay;
    std::vector<kd_input_data> items{orbit_file_item(list)};
    Orbit o;
    Call call;
    EXPECT_EQ(call.run(&t.time.id, items, &o.id), 1);
    EXPECT_EQ(codes(call.ierr),
              std::to_string(ii::kTimeCorr) + " " + std::to_string(ii::kTimeCorrOverride) + " ");
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    ASSERT_NE(r, nullptr);
    for (long i = 0; i < r->num_rec; ++i)
        EXPECT_NEAR((r->osv[i].tai - r->osv[i].utc) * kDay, 37.0, 1e-6);
    EXPECT_EQ(list[0].utc, c.osv(6212.01).utc - 1.0 / kDay) << "the caller's data stay as given";
}

/* A state vector of the mean frame of 2000 is turned Roraz-fixed: its radius
 * is kept and the frame code becomes 7. */
TEST_F(IdInit, StateVectorsTurnedRorazFixed) {
    std::vector<kd_osv_rec> list = numbered(c, 6212.01, 3600.0, 3);
    for (kd_osv_rec &s : list)
        s.frame = 3;
    std::vector<kd_input_data> items{orbit_file_item(list)};
    Orbit o;
    Call call;
    EXPECT_EQ(call.run(&t.time.id, items, &o.id), 0) << codes(call.ierr);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    ASSERT_NE(r, nullptr);
    for (long i = 0; i < r->num_rec; ++i) {
        EXPECT_EQ(r->osv[i].frame, 7);
        EXPECT_NE(r->osv[i].pos[0], list[i].pos[0]);
        EXPECT_NEAR(std::hypot(r->osv[i].pos[0], r->osv[i].pos[1], r->osv[i].pos[2]), c.radius,
                    1e-3);
    }
}

/* A renumbering that fails closes the orbit id just built: the handle is
 * none and the time id can be closed at once. */
TEST_F(IdInit, FailedRenumberingLeavesNothing) {
    ko_test::Time own;
    std::vector<kd_osv_rec> list = numbered(c, c.t_anx - 600.0 / kDay, 30.0, 400);
    std::vector<kd_input_data> items{orbit_file_item(list)};
    ko_orbit_id_change_data change{};
    change.change_mode = KO_CHANGE_BY_OSF;
    change.osf_data.type = KD_ORBIT_FILE_TYPE; /* not orbit scenario data */
    Orbit o;
    Call call;
    call.mode = KO_ORBIT_INIT_OSF_ROF_MODE;
    EXPECT_EQ(call.run(&own.time.id, items, &o.id, &change), -1);
    EXPECT_EQ(codes(call.ierr), std::to_string(ii::kChange) + " ");
    EXPECT_EQ(o.id.id, nullptr);
    long ierr[1];
    EXPECT_EQ(kl_time_ref_close(&own.time.id, ierr), 0);
}

} // namespace
