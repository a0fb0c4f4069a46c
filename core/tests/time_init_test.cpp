// Time ids built from the public IERS Bulletin A and B samples, from bulletins
// and state vectors handed over in memory, from an orbit scenario file and an
// XML orbit file written by hand, and from one set of values. Expected values
// are the bulletins' own numbers (UT1-UTC at a row date, TAI-UTC 34 s in 2010,
// 35 s in 2013) and the IERS leap second at the end of 2016-12-31 (TAI-UTC 36 s,
// then 37 s from 2017-01-01 00:00:00 UTC, day 6210).
#include "kelvo_lib.h"
#include "kelvo_data_handling.h"
#include "alloc_failure.h"
#include "kl_time_init.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kData = KELVO_TEST_DATA;
constexpr double kSec = 1.0 / 86400.0;

std::vector<long> codes_of(long index, long *ierr) {
    long n = 0, codes[KL_MAX_COD];
    EXPECT_EQ(kl_get_code(&index, ierr, &n, codes), 0);
    return std::vector<long>(codes, codes + n);
}

/* A time id closed at the end of the test. */
struct Tid {
    kl_time_id id{nullptr};
    double start = 0.0, stop = 0.0;
    long ierr[1] = {0};
    ~Tid() {
        long e[1];
        if (id.id) kl_time_ref_close(&id, e);
    }
    kl_time_id_rec *rec() const { return static_cast<kl_time_id_rec *>(id.id); }

    long from_files(long model, std::vector<std::string> names, long mode = 0, long ref = 1,
                    double t0 = 0.0, double t1 = 0.0, long o0 = 0, long o1 = 0) {
        std::vector<char *> files;
        for (std::string &s : names)
            files.push_back(&s[0]);
        long n = static_cast<long>(files.size());
        return kl_time_ref_init_file(&model, &n, files.data(), &mode, &ref, &t0, &t1, &o0, &o1,
                                     &start, &stop, &id, ierr);
    }
    long from_items(long model, std::vector<kd_input_data> &items, long mode = 0, long ref = 1,
                    double t0 = 0.0, double t1 = 0.0, long o0 = 0, long o1 = 0) {
        kl_time_id_init_data in{};
        in.type = KL_FILE_DATA;
        in.data.file_data.num_items = static_cast<long>(items.size());
        in.data.file_data.items = items.data();
        return kl_time_id_init(&model, &in, &mode, &ref, &t0, &t1, &o0, &o1, &start, &stop, &id,
                               ierr);
    }
    /* A time moved between references through this id. */
    double conv(long in_ref, double t, long out_ref) const {
        long fmt = 0, e[1];
        double out = NAN;
        kl_time_id h = id;
        EXPECT_GE(kl_time_processing_to_processing(&h, &fmt, &in_ref, &t, &fmt, &out_ref, &out, e),
                  0);
        return out;
    }
};

std::string file(const char *name) {
    return kData + "/" + name;
}

/* Daily Bulletin B rows at 0h UTC, 2016-12-25 to 2017-01-07 (MJD 57747 to
 * 57760), around the leap second: UT1-UTC drifts by -1 ms a day and jumps by
 * +1 s with UTC; UT1-TAI = UT1-UTC - TAI-UTC. */
struct LeapBulletins {
    std::vector<kd_bulletin_row> b_rows, a_rows;
    kd_input_data b{}, a{};
    LeapBulletins() {
        for (long mjd = 57747; mjd <= 57760; ++mjd) {
            const bool after = mjd >= 57754;
            const double u = (after ? 0.600 : -0.400) - 0.001 * static_cast<double>(mjd - 57747);
            b_rows.push_back({static_cast<double>(mjd), u, u - (after ? 37.0 : 36.0), 1e-5, 2e-5});
        }
        for (long mjd = 57758; mjd <= 57770; ++mjd) {
            const double u = 0.600 - 0.001 * static_cast<double>(mjd - 57747);
            a_rows.push_back({static_cast<double>(mjd), u, u - 37.0, 3e-5, 4e-5});
        }
        b.type = KD_BULLETIN_TYPE;
        b.data.bulletin.kind = 1;
        b.data.bulletin.num_final = 7;
        b.data.bulletin.final_rows = b_rows.data();
        b.data.bulletin.num_prelim = 7;
        b.data.bulletin.prelim_rows = b_rows.data() + 7;
        a.type = KD_BULLETIN_TYPE;
        a.data.bulletin.kind = 0;
        a.data.bulletin.num_final = static_cast<long>(a_rows.size());
        a.data.bulletin.final_rows = a_rows.data();
        a.data.bulletin.formula.ut1_utc_const = 0.577;
        a.data.bulletin.formula.ut1_utc_rate = -0.001;
        a.data.bulletin.formula.ut1_utc_ref_mjd = 57770.0;
        a.data.bulletin.formula.a_epoch = 57760.0;
        a.data.bulletin.formula.c_epoch = 57761.0;
    }
};

TEST(BulletinA, RowsOfThePublicSampleAndItsFormulas) {
    // Vol. XXVI No. 036: predictions from MJD 56541 (2013-09-06, day 4997),
    // UT1-UTC 0.03517 s, then 0.03420 s; TAI-UTC 35 s.
    for (long model : {9L, 10L}) {
        Tid t;
        ASSERT_EQ(t.from_files(model, {file("bulletina-xxvi-036.txt")}), 0) << model;
        EXPECT_EQ(kl_time_ref_get_mode(&t.id), model);
        EXPECT_DOUBLE_EQ(t.start, 4997.0);
        EXPECT_EQ(t.rec()->iers_source, 1);
        EXPECT_NEAR(t.conv(1, 4997.0, 2), 4997.0 + 0.03517 * kSec, 1e-6 * kSec);
        EXPECT_NEAR(t.conv(1, 4997.5, 2), 4997.5 + 0.5 * (0.03517 + 0.03420) * kSec, 1e-6 * kSec);
        EXPECT_NEAR(t.conv(1, 4998.0, 0), 4998.0 + 35.0 * kSec, 1e-6 * kSec);
        EXPECT_NEAR(t.rec()->pole[0].x, 0.1638 / 3600.0, 1e-12);
        // After the table: model 9 holds the last row's UT1-UTC, model 10 follows
        // the bulletin's formula, less the seasonal term UT2-UT1.
        const kl_time_id_rec *r = t.rec();
        const double last = r->time_corr[r->num_rec - 1].utc, after = last + 100.0;
        const double held =
            (r->time_corr[r->num_rec - 1].tai_utc - r->time_corr[r->num_rec - 1].tai_ut1);
        const double formula =
            -0.0052 - 0.00104 * (after + 51544.0 - 56548.0) - KL_UT2_minus_UT1(after);
        if (model == 9) {
            EXPECT_EQ(r->hold, 1);
            EXPECT_DOUBLE_EQ(t.stop, last);
            EXPECT_NEAR((t.conv(1, after, 2) - after) / kSec, held, 1e-6);
        } else {
            EXPECT_EQ(r->hold, 0);
            EXPECT_EQ(t.stop, 36524.0);
            EXPECT_NEAR((t.conv(1, after, 2) - after) / kSec, formula, 1e-6);
        }
        // UT1-UTC = -0.0052 - 0.00104 (MJD - 56548); A, C epochs MJD 56540.
        EXPECT_DOUBLE_EQ(t.rec()->ut1_utc_coef[0], -0.0052);
        EXPECT_DOUBLE_EQ(t.rec()->ut1_utc_coef[1], -0.00104);
        EXPECT_DOUBLE_EQ(t.rec()->ut1_utc_coef[2], 56548.0 - 51544.0);
        EXPECT_DOUBLE_EQ(t.rec()->pole_coef[10], 56540.0 - 51544.0);
        EXPECT_DOUBLE_EQ(t.rec()->pole_coef[13], 435.0);
    }
}

TEST(BulletinB, RowsOfThePublicSamples) {
    // Bulletin B 270: first final row MJD 55349 (2010-06-02, day 3805),
    // UT1-UTC -52.1635 ms; TAI-UTC 34 s; last preliminary row MJD 55409.
    Tid t;
    ASSERT_EQ(t.from_files(2, {file("bulletinb.270")}, 0, KL_REF_UTC), 0);
    EXPECT_EQ(t.rec()->iers_source, 0);
    EXPECT_DOUBLE_EQ(t.start, 3805.0);
    EXPECT_DOUBLE_EQ(t.stop, 55409.0 - 51544.0);
    EXPECT_NEAR(t.conv(1, 3805.0, 2), 3805.0 - 0.0521635 * kSec, 1e-6 * kSec);
    EXPECT_NEAR(t.conv(1, 3805.25, 2), 3805.25 - (0.0521635 + 0.25 * 0.0006794) * kSec,
                1e-6 * kSec);
    EXPECT_NEAR(t.conv(1, 3840.0, 0), 3840.0 + 34.0 * kSec, 1e-6 * kSec);

    // The older layout of Bulletin B 220 (5-day rows, UT1R-UTC); 102 drops the pole.
    Tid old;
    ASSERT_EQ(old.from_files(102, {file("bulletinb_IAU1980-220.txt")}), 0);
    EXPECT_EQ(kl_time_ref_get_mode(&old.id), 2);
    EXPECT_EQ(old.rec()->hold, 1);
    for (long i = 0; i < old.rec()->num_rec; ++i) {
        EXPECT_EQ(old.rec()->pole[i].x, 0.0);
        EXPECT_EQ(old.rec()->pole[i].y, 0.0);
    }
    for (double c : old.rec()->pole_coef)
        EXPECT_EQ(c, 0.0);
    EXPECT_NEAR(old.rec()->time_corr[0].tai_utc, 33.0, 1e-9); // 2006: TAI-UTC 33 s
}

TEST(Bulletins, ModelChosenFromTheFiles) {
    struct Case {
        std::vector<std::string> files;
        long model;
    } cases[] = {
        {{file("bulletinb.270")}, 2},
        {{file("bulletinb_IAU1980-220.txt")}, 2},
        {{file("bulletina-xxvi-036.txt")}, 10},
        {{file("bulletina-xxvi-036.txt"), file("bulletina-xxvi-036.txt")}, 10},
    };
    for (const Case &k : cases) {
        Tid t;
        EXPECT_EQ(t.from_files(KL_TIME_MODEL_AUTO, k.files), 0) << k.files[0];
        EXPECT_EQ(kl_time_ref_get_mode(&t.id), k.model) << k.files[0];
    }
    // A Bulletin A before a Bulletin B is not a combination of the detection.
    Tid t;
    EXPECT_EQ(
        t.from_files(KL_TIME_MODEL_AUTO, {file("bulletina-xxvi-036.txt"), file("bulletinb.270")}),
        -1);
    EXPECT_EQ(codes_of(KL_TIME_REF_INIT_FILE_ID, t.ierr), std::vector<long>{18});
}

TEST(BulletinB, WindowEndsAreInterpolatedRows) {
    // A window inside the bulletin whose ends fall between days.
    Tid t;
    ASSERT_EQ(t.from_files(2, {file("bulletinb.270")}, 1, KL_REF_UTC, 3810.25, 3820.75), 0);
    EXPECT_DOUBLE_EQ(t.start, 3810.25);
    EXPECT_DOUBLE_EQ(t.stop, 3820.75);
    const kl_time_id_rec *r = t.rec();
    ASSERT_EQ(r->num_rec, 12); // days 3811..3820 and the two ends
    EXPECT_NEAR(r->time_corr[0].utc, 3810.25, 1e-9);
    EXPECT_NEAR(r->time_corr[r->num_rec - 1].utc, 3820.75, 1e-9);
    EXPECT_NEAR(r->time_corr[1].utc, 3811.0, 1e-9);

    // A TAI window starting at a row's TAI instant keeps that row as it is.
    Tid tai;
    const double row_tai = 3810.0 + 34.0 * kSec;
    ASSERT_EQ(tai.from_files(2, {file("bulletinb.270")}, 1, KL_REF_TAI, row_tai, 3815.0), 0);
    EXPECT_NEAR(tai.rec()->time_corr[0].utc, 3810.0, 1e-11);
    EXPECT_NEAR(tai.rec()->time_corr[1].utc, 3811.0, 1e-11);

    // A window outside the bulletin.
    Tid out;
    EXPECT_EQ(out.from_files(2, {file("bulletinb.270")}, 1, KL_REF_UTC, 5000.0, 5001.0), -1);
    EXPECT_EQ(codes_of(KL_TIME_REF_INIT_FILE_ID, out.ierr), std::vector<long>{26});
    EXPECT_EQ(out.id.id, nullptr);
}

TEST(Bulletins, GpsIdsAgreeWithOrbitData) {
    // GPS = TAI - 19 s: the validity start of a bulletin time id in GPS is the
    // first row's UTC + TAI-UTC - 19 s, the same as for state vectors at that
    // instant.
    LeapBulletins lb;
    std::vector<kd_input_data> items{lb.b};
    Tid gps;
    ASSERT_EQ(gps.from_items(2, items, 0, KL_REF_GPS), 0);
    const double first_utc = 57747.0 - 51544.0;
    EXPECT_NEAR(gps.start, first_utc + 17.0 * kSec, 1e-11);

    kd_osv_rec osv[2] = {};
    osv[0].utc = first_utc;
    osv[0].tai = first_utc + 36.0 * kSec;
    osv[0].ut1 = first_utc - 0.4 * kSec;
    osv[1].utc = first_utc + 1.0;
    osv[1].tai = osv[1].utc + 36.0 * kSec;
    osv[1].ut1 = osv[1].utc - 0.401 * kSec;
    std::vector<kd_input_data> orbit(1);
    orbit[0].type = KD_ORBIT_FILE_TYPE;
    orbit[0].data.orbit_file.num_osv = 2;
    orbit[0].data.orbit_file.osv = osv;
    Tid from_osv;
    ASSERT_EQ(from_osv.from_items(3, orbit, 0, KL_REF_GPS), 0);
    EXPECT_NEAR(from_osv.start, gps.start, 1e-11);

    // A GPS window that starts at the row's GPS instant keeps the row itself.
    Tid w;
    ASSERT_EQ(w.from_items(2, items, 1, KL_REF_GPS, gps.start, gps.start + 3.0), 0);
    EXPECT_NEAR(w.rec()->time_corr[0].utc, first_utc, 1e-11);
    EXPECT_NEAR(w.rec()->time_corr[1].utc, first_utc + 1.0, 1e-11);
}

TEST(Bulletins, LeapSecondInEveryReference) {
    LeapBulletins lb;
    std::vector<kd_input_data> items{lb.b};
    for (long ref = 0; ref <= 3; ++ref) {
        Tid t;
        ASSERT_EQ(t.from_items(2, items, 0, ref), 0) << ref;
        EXPECT_EQ(t.rec()->leap_sign, 1) << ref;
        EXPECT_DOUBLE_EQ(t.rec()->leap_utc, 6210.0) << ref;
        EXPECT_NEAR((t.conv(1, 6209.5, 0) - 6209.5) / kSec, 36.0, 1e-6) << ref;
        EXPECT_NEAR((t.conv(1, 6210.5, 0) - 6210.5) / kSec, 37.0, 1e-6) << ref;
        EXPECT_NEAR((t.conv(0, 6210.5, 3) - 6210.5) / kSec, -19.0, 1e-6) << ref;
        EXPECT_NEAR((t.conv(1, 6210.0, 2) - 6210.0) / kSec, 0.593, 1e-6) << ref;
        // Windowed in the id's own reference, the step stays where it is.
        const double t0 = t.conv(1, 6207.5, ref), t1 = t.conv(1, 6212.5, ref);
        Tid w;
        ASSERT_EQ(w.from_items(2, items, 1, ref, t0, t1), 0) << ref;
        EXPECT_NEAR(w.start, t0, 1e-9) << ref;
        EXPECT_NEAR(w.stop, t1, 1e-9) << ref;
        EXPECT_NEAR((w.conv(1, 6209.5, 0) - 6209.5) / kSec, 36.0, 1e-6) << ref;
        EXPECT_NEAR((w.conv(1, 6210.5, 0) - 6210.5) / kSec, 37.0, 1e-6) << ref;
    }
}

TEST(Bulletins, AWindowEndNextToTheLeapIsNotSmeared) {
    // 2016-12-31 12:00 UTC lies between the rows of 2016-12-31 (UT1-UTC -0.406 s,
    // TAI-UTC 36 s) and 2017-01-01 (+0.593 s, 37 s): the end row keeps TAI-UTC
    // 36 s and UT1-TAI halfway, -36.4065 s, so UT1-UTC is -0.4065 s.
    LeapBulletins lb;
    std::vector<kd_input_data> items{lb.b};
    Tid t;
    ASSERT_EQ(t.from_items(2, items, 1, KL_REF_UTC, 6205.0, 6209.5), 0);
    const kl_time_correlation &end = t.rec()->time_corr[t.rec()->num_rec - 1];
    EXPECT_NEAR(end.utc, 6209.5, 1e-11);
    EXPECT_NEAR(end.tai_utc, 36.0, 1e-9);
    EXPECT_NEAR(end.tai_ut1, 36.4065, 1e-9);
    EXPECT_EQ(t.rec()->leap_sign, 0);
}

TEST(Bulletins, BulletinBThenA) {
    LeapBulletins lb;
    std::vector<kd_input_data> items{lb.b, lb.a};
    Tid t;
    ASSERT_EQ(t.from_items(KL_TIME_MODEL_AUTO, items), 0);
    EXPECT_EQ(kl_time_ref_get_mode(&t.id), 11);
    EXPECT_EQ(t.rec()->iers_source, 2);
    // All 14 Bulletin B rows, then the Bulletin A rows after MJD 57760.
    EXPECT_EQ(t.rec()->first_a_record, 14);
    EXPECT_EQ(t.rec()->num_rec, 24);
    EXPECT_DOUBLE_EQ(t.rec()->time_corr[14].utc, 57761.0 - 51544.0);
    EXPECT_DOUBLE_EQ(t.rec()->pole[14].x, 3e-5);
    EXPECT_DOUBLE_EQ(t.stop, 57770.0 - 51544.0);

    // A window from inside the Bulletin B to inside the Bulletin A: B rows from
    // an interpolated 6210.5 to its last day 6216 (7 records), then A rows from
    // day 6217 to an interpolated 6220.5 (5 records).
    Tid win;
    ASSERT_EQ(win.from_items(11, items, 1, KL_REF_UTC, 6210.5, 6220.5), 0);
    EXPECT_DOUBLE_EQ(win.start, 6210.5);
    EXPECT_DOUBLE_EQ(win.stop, 6220.5);
    ASSERT_EQ(win.rec()->num_rec, 12);
    EXPECT_EQ(win.rec()->first_a_record, 7);
    EXPECT_NEAR(win.rec()->time_corr[7].utc, 6217.0, 1e-11);
    EXPECT_NEAR(win.rec()->time_corr[11].utc, 6220.5, 1e-11);
    // Bulletin A rows of MJD 57762 and 57763: UT1-UTC 0.585 s and 0.584 s.
    EXPECT_NEAR((win.conv(1, 6218.25, 2) - 6218.25) / kSec, 0.58475, 1e-6);
    // The window starts after the leap second: TAI-UTC is 37 s throughout.
    EXPECT_EQ(win.rec()->leap_sign, 0);
    for (long i = 0; i < win.rec()->num_rec; ++i)
        EXPECT_NEAR(win.rec()->time_corr[i].tai_utc, 37.0, 1e-9) << i;

    // A then B is refused, and so is a month's gap.
    std::vector<kd_input_data> swapped{lb.a, lb.b};
    Tid bad;
    EXPECT_EQ(bad.from_items(11, swapped), -1);
    EXPECT_EQ(bad.id.id, nullptr);
    for (kd_bulletin_row &r : lb.a_rows)
        r.mjd += 45.0;
    std::vector<kd_input_data> gap{lb.b, lb.a};
    Tid far;
    EXPECT_EQ(far.from_items(11, gap), -1);
    EXPECT_EQ(codes_of(KL_TIME_ID_INIT_ID, far.ierr), std::vector<long>{21});

    // The public samples: Bulletin B 2010 then Bulletin A 2013, by detection.
    Tid files;
    EXPECT_EQ(files.from_files(KL_TIME_MODEL_AUTO,
                               {file("bulletinb.270"), file("bulletina-xxvi-036.txt")}),
              -1);
    EXPECT_EQ(codes_of(KL_TIME_REF_INIT_FILE_ID, files.ierr), std::vector<long>{26});
}

TEST(Bulletins, AWindowMeetingTheTableAtOneInstantIsRefused) {
    // The rows run from day 6203 (MJD 57747) to day 6216 (MJD 57760). A window
    // that only touches the first or the last row leaves no interval to serve.
    LeapBulletins lb;
    std::vector<kd_input_data> items{lb.b};
    const struct { double t0, t1; } touching[] = {{6216.0, 6220.0}, {6190.0, 6203.0}};
    for (const auto &w : touching) {
        Tid t;
        EXPECT_EQ(t.from_items(2, items, 1, KL_REF_UTC, w.t0, w.t1), -1) << w.t0;
        EXPECT_EQ(codes_of(KL_TIME_ID_INIT_ID, t.ierr), std::vector<long>{21}) << w.t0;
        EXPECT_EQ(t.id.id, nullptr) << w.t0;

        kl_time_id_rec *rec = nullptr;
        ASSERT_EQ(KL_Time_id_alloc(&rec), 0);
        kl_err_struct e;
        double out[3];
        const kd_bulletin *one = &lb.b.data.bulletin;
        EXPECT_EQ(
            KL_Load_iers_bulletins(2, 1, KL_REF_UTC, w.t0, w.t1, 1, nullptr, &one, rec, out, &e),
            -1);
        ASSERT_EQ(e.count, 1);
        EXPECT_EQ(e.codes[0], 3) << "Time range from file is outside input range";
        KL_Time_id_free(rec);
    }
    // One second inside the table is a usable interval.
    Tid t;
    ASSERT_EQ(t.from_items(2, items, 1, KL_REF_UTC, 6216.0 - kSec, 6220.0), 0);
    EXPECT_EQ(t.rec()->num_rec, 2);
    EXPECT_NEAR((t.conv(1, 6216.0 - 0.5 * kSec, 2) - (6216.0 - 0.5 * kSec)) / kSec, 0.587, 1e-3);
}

TEST(Bulletins, MemoryExhaustionIsReportedNotThrown) {
    // The loader builds its tables in containers; when they cannot grow, the
    // memory code is stored and -1 returned, with no exception leaving the call.
    LeapBulletins lb;
    kl_time_id_rec *rec = nullptr;
    ASSERT_EQ(KL_Time_id_alloc(&rec), 0);
    kl_err_struct e;
    double out[3];
    const kd_bulletin *one = &lb.b.data.bulletin;
    long st = 0;
    {
        kt::FailingAllocations no_memory;
        st = KL_Load_iers_bulletins(2, 0, KL_REF_UTC, 0.0, 0.0, 1, nullptr, &one, rec, out, &e);
    }
    EXPECT_EQ(st, -1);
    ASSERT_EQ(e.count, 1);
    EXPECT_EQ(e.codes[0], 4) << "Memory allocation error";
    KL_Time_id_free(rec);

    // The list form allocates its table of bulletins first.
    ASSERT_EQ(KL_Time_id_alloc(&rec), 0);
    {
        kt::FailingAllocations no_memory;
        st = KL_Load_iers_list(2, 0, KL_REF_UTC, 0.0, 0.0, 1, nullptr, &lb.b, rec, out, &e);
    }
    EXPECT_EQ(st, -1);
    ASSERT_EQ(e.count, 1);
    EXPECT_EQ(e.codes[0], 4);
    KL_Time_id_free(rec);
}

TEST(Bulletins, TablesThatCannotBeInterpolatedAreRefused) {
    LeapBulletins lb;
    struct Case {
        const char *what;
        long num_final, num_prelim;
        bool same_day;
    } cases[] = {
        {"one row", 1, 0, false},
        {"no row", 0, 0, false},
        {"two rows of one day", 2, 0, true},
    };
    for (const Case &k : cases) {
        std::vector<kd_bulletin_row> rows(lb.b_rows.begin(), lb.b_rows.begin() + 2);
        if (k.same_day) rows[1].mjd = rows[0].mjd;
        kd_input_data b = lb.b;
        b.data.bulletin.final_rows = rows.data();
        b.data.bulletin.num_final = k.num_final;
        b.data.bulletin.num_prelim = k.num_prelim;
        b.data.bulletin.prelim_rows = nullptr;
        std::vector<kd_input_data> items{b};
        Tid t;
        EXPECT_EQ(t.from_items(2, items, 0, KL_REF_UTC), -1) << k.what;
        EXPECT_EQ(codes_of(KL_TIME_ID_INIT_ID, t.ierr), std::vector<long>{21}) << k.what;
        EXPECT_EQ(t.id.id, nullptr) << k.what;
        // The internal loader names no file for items in memory.
        kl_time_id_rec *rec = nullptr;
        ASSERT_EQ(KL_Time_id_alloc(&rec), 0);
        kl_err_struct e;
        double out[3];
        const kd_bulletin *one = &b.data.bulletin;
        EXPECT_EQ(KL_Load_iers_bulletins(2, 0, 1, 0.0, 0.0, 1, nullptr, &one, rec, out, &e), -1);
        EXPECT_EQ(e.codes[0], 2) << k.what;
        EXPECT_NE(e.params[0].s, nullptr);
        KL_Time_id_free(rec);
    }
}

TEST(OrbitData, ScenarioAndOrbitFilesAcrossTheLeapSecond) {
    // Orbit scenario file, chosen automatically: model 8, validity to 36524.
    Tid osf;
    ASSERT_EQ(osf.from_files(KL_TIME_MODEL_AUTO, {file("osf_leap_2016.xml")}), 0);
    EXPECT_EQ(kl_time_ref_get_mode(&osf.id), 8);
    EXPECT_DOUBLE_EQ(osf.start, 5996.0); // 2016-06-01
    EXPECT_EQ(osf.stop, 36524.0);
    // XML orbit file of sparse state vectors: model 3 by detection.
    Tid orb;
    ASSERT_EQ(orb.from_files(KL_TIME_MODEL_AUTO, {file("orbit_leap_2016.xml")}, 0, KL_REF_TAI), 0);
    EXPECT_EQ(kl_time_ref_get_mode(&orb.id), 3);
    EXPECT_NEAR(orb.start, 6209.0 + 36.0 * kSec, 1e-9);
    EXPECT_NEAR(orb.stop, 6210.5 + 37.0 * kSec, 1e-9);
    for (const Tid *t : {&osf, &orb}) {
        EXPECT_EQ(t->rec()->leap_sign, 1);
        EXPECT_DOUBLE_EQ(t->rec()->leap_utc, 6210.0);
        EXPECT_NEAR(t->rec()->leap_tai, 6210.0 + 36.0 * kSec, 1e-12);
        EXPECT_NEAR((t->conv(1, 6209.9, 0) - 6209.9) / kSec, 36.0, 1e-6);
        EXPECT_NEAR((t->conv(1, 6210.1, 0) - 6210.1) / kSec, 37.0, 1e-6);
        EXPECT_NEAR((t->conv(0, 6210.1, 3) - 6210.1) / kSec, -19.0, 1e-6);
        for (long i = 0; i < t->rec()->num_rec; ++i)
            EXPECT_EQ(t->rec()->time_corr[i].tai_utc, std::round(t->rec()->time_corr[i].tai_utc));
    }
    // A window before the file's state vectors.
    Tid none;
    EXPECT_EQ(none.from_files(3, {file("orbit_leap_2016.xml")}, 1, KL_REF_UTC, 6000.0, 6001.0), -1);
    EXPECT_EQ(codes_of(KL_TIME_REF_INIT_FILE_ID, none.ierr), std::vector<long>{13});
}

TEST(OrbitData, OverlappingListsAndWindowSelection) {
    auto osv = [](double t) {
        kd_osv_rec r{};
        r.tai = r.utc = r.ut1 = t;
        r.time_ref = 1;
        r.abs_orbit = static_cast<long>(t);
        return r;
    };
    const kd_osv_rec first[] = {osv(1.0), osv(2.0), osv(3.0), osv(4.0)};
    const kd_osv_rec second[] = {osv(3.0 - 1e-11), osv(5.0)};
    long count = 0;
    kd_osv_rec *list = nullptr;
    kd_list overlap;
    KD_List_init(&overlap, sizeof(kl_overlap_osv));
    kl_err_struct e;
    ASSERT_EQ(KL_Overlapping_Files(1, 4, 0, first, &count, &list, &overlap, &e), 0);
    ASSERT_EQ(KL_Overlapping_Files(1, 2, 1, second, &count, &list, &overlap, &e), 0);
    // Within 1e-10 day the later file's record replaces the earlier one's.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(list[1].utc, 2.0);
    EXPECT_EQ(list[2].utc, 3.0 - 1e-11);
    EXPECT_EQ(list[3].utc, 5.0);
    ASSERT_EQ(KD_List_count(&overlap), 2);
    auto *o = static_cast<kl_overlap_osv *>(KD_List_data(KD_List_first(&overlap)));
    EXPECT_EQ(o->osv.utc, 3.0);
    EXPECT_EQ(o->file_index, 1);
    EXPECT_EQ(o->position, 3);
    KD_List_clear(&overlap);
    kd_free_array(&list);

    // Margin 0 keeps the records at the start and the first after the stop.
    const kd_osv_rec s[] = {osv(1.0), osv(2.0), osv(3.0), osv(4.0), osv(5.0)};
    long n = 0;
    const kd_osv_rec *f = nullptr;
    KL_Select_osv_window(1, 1, 0, 2.0, 3.5, 5, s, &n, &f);
    EXPECT_EQ(f, s + 1);
    EXPECT_EQ(n, 3);
    KL_Select_osv_window(1, 1, 4, 2.0, 3.5, 5, s, &n, &f);
    EXPECT_EQ(f, s);
    EXPECT_EQ(n, 5);
    KL_Select_osv_window(1, 1, 0, 6.0, 7.0, 5, s, &n, &f);
    EXPECT_EQ(n, 0);
    KL_Select_osv_window(1, 2, 0, 2.0, 3.0, 5, s, &n, &f); // orbits 2 to 3
    EXPECT_EQ(f, s + 1);
    EXPECT_EQ(n, 3);
}

TEST(TimeRefInitFile, Refusals) {
    const std::string bul = file("bulletina-xxvi-036.txt"), osf = file("osf_leap_2016.xml");
    struct Case {
        const char *what;
        long model;
        std::vector<std::string> files;
        long mode, ref;
        double t0, t1;
        long o0, o1;
        long status;
        std::vector<long> codes;
    } cases[] = {
        {"model 12", 12, {bul}, 0, 1, 0, 0, 0, 0, -1, {0}},
        {"orbit window with a bulletin", 9, {bul}, 2, 1, 0, 0, 1, 2, -1, {3}},
        {"orbit window with DORIS", 7, {bul}, 2, 1, 0, 0, 1, 2, -1, {3}},
        {"init mode 3", 3, {bul}, 3, 1, 0, 0, 0, 0, -1, {3}},
        {"reference 4", 9, {bul}, 0, 4, 0, 0, 0, 0, -1, {4}},
        {"start after 2099", 1, {bul}, 1, 1, 36524.5, 36525.0, 0, 0, -1, {5}},
        {"stop before 1950", 9, {bul}, 1, 1, 0.0, -18263.0, 0, 0, -1, {6}},
        {"empty window", 9, {bul}, 1, 1, 5000.0, 5000.0, 0, 0, -1, {7}},
        {"negative orbit", 3, {osf}, 2, 1, 0, 0, -1, 5, -1, {8}},
        {"reversed orbits", 3, {osf}, 2, 1, 0, 0, 9, 5, -1, {10}},
        {"missing bulletin", 9, {file("none.txt")}, 0, 1, 0, 0, 0, 0, -1, {26}},
        {"not a bulletin", 9, {osf}, 0, 1, 0, 0, 0, 0, -1, {26}},
        {"Bulletin A with model 2", 2, {bul}, 0, 1, 0, 0, 0, 0, -1, {26}},
        {"missing scenario file", 8, {file("none.xml")}, 0, 1, 0, 0, 0, 0, -1, {16}},
        {"undetectable", KL_TIME_MODEL_AUTO, {file("none.xml")}, 0, 1, 0, 0, 0, 0, -1, {18}},
        {"two scenario files", 8, {osf, osf}, 0, 1, 0, 0, 0, 0, 1, {22}},
        {"a window for a scenario file", 8, {osf}, 1, 1, 6000.0, 6001.0, 0, 0, 1, {23}},
        {"and one out of range", 8, {osf}, 1, 1, 40000.0, 40001.0, 0, 0, -1, {5, 23}},
    };
    for (const Case &k : cases) {
        Tid t;
        EXPECT_EQ(t.from_files(k.model, k.files, k.mode, k.ref, k.t0, k.t1, k.o0, k.o1), k.status)
            << k.what;
        EXPECT_EQ(codes_of(KL_TIME_REF_INIT_FILE_ID, t.ierr), k.codes) << k.what;
        EXPECT_EQ(t.id.id != nullptr, k.status >= 0) << k.what;
    }
    // No files at all, and a name missing from the list.
    long model = 9, n = 0, mode = 0, ref = 1, ierr[1];
    double vs, ve;
    kl_time_id id{nullptr};
    char *names[2] = {nullptr, nullptr};
    EXPECT_EQ(kl_time_ref_init_file(&model, &n, names, &mode, &ref, nullptr, nullptr, nullptr,
                                    nullptr, &vs, &ve, &id, ierr),
              -1);
    EXPECT_EQ(codes_of(KL_TIME_REF_INIT_FILE_ID, ierr), std::vector<long>{1});
    n = 1;
    model = KL_TIME_MODEL_AUTO;
    EXPECT_EQ(kl_time_ref_init_file(&model, &n, names, &mode, &ref, nullptr, nullptr, nullptr,
                                    nullptr, &vs, &ve, &id, ierr),
              -1);
    EXPECT_EQ(codes_of(KL_TIME_REF_INIT_FILE_ID, ierr), std::vector<long>{2});

    // A second initialisation leaves the first time id as it was.
    Tid t;
    ASSERT_EQ(t.from_files(9, {bul}), 0);
    void *before = t.id.id;
    EXPECT_EQ(t.from_files(9, {bul}), -1);
    EXPECT_EQ(codes_of(KL_TIME_REF_INIT_FILE_ID, t.ierr), std::vector<long>{17});
    EXPECT_EQ(t.id.id, before);
    EXPECT_EQ(kl_time_ref_init_status(&t.id), 1);
}

TEST(TimeIdInit, ChoicesAndRefusals) {
    LeapBulletins lb;
    std::vector<kd_input_data> aa{lb.a, lb.a};
    Tid two_a;
    ASSERT_EQ(two_a.from_items(KL_TIME_MODEL_AUTO, aa), 0);
    EXPECT_EQ(kl_time_ref_get_mode(&two_a.id), 10);

    kd_osv_rec one[1] = {};
    one[0].utc = 6000.0;
    one[0].tai = 6000.0 + 36.0 * kSec;
    one[0].ut1 = 6000.0;
    std::vector<kd_input_data> orbit(1);
    orbit[0].type = KD_ORBIT_FILE_TYPE;
    orbit[0].data.orbit_file.num_osv = 1;
    orbit[0].data.orbit_file.osv = one;
    Tid single;
    ASSERT_EQ(single.from_items(KL_TIME_MODEL_AUTO, orbit), 0);
    EXPECT_EQ(kl_time_ref_get_mode(&single.id), 3);

    // DORIS state vectors: model 7, and a time window only in UTC.
    kd_osv_rec dv[3] = {};
    for (int i = 0; i < 3; ++i) {
        dv[i].utc = 6000.0 + i * 10.0 * kSec;
        dv[i].tai = dv[i].utc + 36.0 * kSec;
        dv[i].ut1 = dv[i].utc;
    }
    std::vector<kd_input_data> doris(1);
    doris[0].type = KD_DORIS_TYPE;
    doris[0].data.doris.num_osv = 3;
    doris[0].data.doris.osv = dv;
    Tid dor;
    ASSERT_EQ(dor.from_items(KL_TIME_MODEL_AUTO, doris, 1, KL_REF_UTC, 5999.0, 6001.0), 0);
    EXPECT_EQ(kl_time_ref_get_mode(&dor.id), 7);
    EXPECT_DOUBLE_EQ(dor.start, 6000.0);
    Tid dor_tai;
    EXPECT_EQ(dor_tai.from_items(7, doris, 1, KL_REF_TAI, 5999.0, 6001.0), -1);
    EXPECT_EQ(codes_of(KL_TIME_ID_INIT_ID, dor_tai.ierr), std::vector<long>{15});

    struct Case {
        const char *what;
        long model;
        std::vector<kd_input_data> items;
        long mode;
        double t0, t1;
        std::vector<long> codes;
    } cases[] = {
        {"no item", 2, {}, 0, 0, 0, {10}},
        {"bulletin with an orbit model", 3, {lb.b}, 0, 0, 0, {16}},
        {"mixed kinds", 3, {orbit[0], lb.b}, 0, 0, 0, {11}},
        {"B then A needs two", 11, {lb.b}, 0, 0, 0, {16}},
        {"orbit window with a bulletin, no time window", 2, {lb.b}, 2, 0.0, 0.0, {6}},
        {"orbit window with a bulletin, window out of range", 2, {lb.b}, 2, 40000.0, 40001.0, {4}},
        {"window outside the bulletin", 2, {lb.b}, 1, 100.0, 200.0, {21}},
        {"automatic model for an A and two B",
         KL_TIME_MODEL_AUTO,
         {lb.a, lb.b, lb.b},
         0,
         0,
         0,
         {20}},
        {"window before the state vectors", 3, {orbit[0]}, 1, 100.0, 200.0, {13}},
    };
    for (Case &k : cases) {
        Tid t;
        EXPECT_EQ(t.from_items(k.model, k.items, k.mode, 1, k.t0, k.t1, 1, 2), -1) << k.what;
        EXPECT_EQ(codes_of(KL_TIME_ID_INIT_ID, t.ierr), k.codes) << k.what;
        EXPECT_EQ(t.id.id, nullptr) << k.what;
    }
    // An orbit window with a bulletin and a sound time window cuts to it.
    std::vector<kd_input_data> b{lb.b};
    Tid win;
    ASSERT_EQ(win.from_items(2, b, 2, KL_REF_UTC, 6205.5, 6208.5, 1, 2), 0);
    EXPECT_DOUBLE_EQ(win.start, 6205.5);
    EXPECT_DOUBLE_EQ(win.stop, 6208.5);
}

TEST(TimeIdInit, StateVectorsOutOfTimeOrderAreRefused) {
    // Three state vectors 10 s apart with UT1-UTC 0.1 s; the table that serves
    // the conversions is searched by time, so an item whose records go back in
    // time (or repeat one) is refused instead of giving a reversed validity.
    struct Case {
        const char *what;
        int order[3];
        long status;
    } cases[] = {
        {"in time order", {0, 1, 2}, 0},
        {"backwards", {2, 1, 0}, -1},
        {"one record repeated", {0, 1, 1}, -1},
    };
    for (const Case &k : cases) {
        kd_osv_rec sv[3] = {};
        for (int i = 0; i < 3; ++i) {
            sv[i].utc = 6000.0 + k.order[i] * 10.0 * kSec;
            sv[i].tai = sv[i].utc + 36.0 * kSec;
            sv[i].ut1 = sv[i].utc + 0.1 * kSec;
        }
        std::vector<kd_input_data> item(1);
        item[0].type = KD_ORBIT_FILE_TYPE;
        item[0].data.orbit_file.num_osv = 3;
        item[0].data.orbit_file.osv = sv;
        Tid t;
        EXPECT_EQ(t.from_items(4, item, 0, KL_REF_UTC), k.status) << k.what;
        if (k.status == 0) {
            EXPECT_DOUBLE_EQ(t.start, 6000.0) << k.what;
            EXPECT_DOUBLE_EQ(t.stop, 6000.0 + 20.0 * kSec) << k.what;
        } else {
            EXPECT_EQ(codes_of(KL_TIME_ID_INIT_ID, t.ierr), std::vector<long>{15}) << k.what;
            EXPECT_EQ(t.id.id, nullptr) << k.what;
        }
    }
}

TEST(TimeIdInit, FromCorrelations) {
    LeapBulletins lb;
    std::vector<kd_input_data> items{lb.b};
    Tid src;
    ASSERT_EQ(src.from_items(2, items), 0);
    kl_time_id_data d{};
    ASSERT_EQ(kl_time_get_id_data(&src.id, &d), 0);

    kl_time_id_init_data in{};
    in.type = KL_TIME_CORRELATIONS_DATA;
    in.data.time_data = d;
    long mode = 0, ref = KL_REF_UTC, o = 0;
    double t0 = 0, t1 = 0;
    for (long model : {3L, 10L}) {
        Tid t;
        long st = kl_time_id_init(&model, &in, &mode, &ref, &t0, &t1, &o, &o, &t.start, &t.stop,
                                  &t.id, t.ierr);
        if (model == 3) {
            EXPECT_EQ(st, -1);
            EXPECT_EQ(codes_of(KL_TIME_ID_INIT_ID, t.ierr), std::vector<long>{16});
            continue;
        }
        ASSERT_EQ(st, 0);
        EXPECT_DOUBLE_EQ(t.start, 6203.0);
        EXPECT_EQ(t.stop, 36524.0);
        EXPECT_EQ(t.rec()->leap_sign, 1);
        EXPECT_NEAR(t.rec()->leap_tai, src.rec()->leap_tai, 1e-12);
        EXPECT_NEAR((t.conv(0, 6210.5, 1) - 6210.5) / kSec, -37.0, 1e-6);
    }
    in.type = 2;
    long model = 2;
    Tid bad;
    EXPECT_EQ(kl_time_id_init(&model, &in, &mode, &ref, &t0, &t1, &o, &o, &bad.start, &bad.stop,
                              &bad.id, bad.ierr),
              -1);
    EXPECT_EQ(codes_of(KL_TIME_ID_INIT_ID, bad.ierr), std::vector<long>{17});
    kl_time_free_id_data(&d);
}

TEST(TimeRefInit, OneInstantInFourReferences) {
    // UTC 37.0000004 s before TAI: TAI-UTC is 37 s exactly; TAI-GPS is the
    // rounded difference of the given times, not a fixed 19 s.
    double times[4] = {6300.0, 6300.0 - 37.0000004 * kSec, 6300.0 - 36.6 * kSec,
                       6300.0 - 18.6 * kSec};
    long orbit = 0;
    double anx = 0.0, dur = 0.0;
    Tid t;
    ASSERT_EQ(kl_time_ref_init(times, &orbit, &anx, &dur, &t.id, t.ierr), 0);
    EXPECT_EQ(kl_time_ref_get_mode(&t.id), -1);
    EXPECT_EQ(t.rec()->time_corr[0].tai_utc, 37.0);
    EXPECT_EQ(t.rec()->time_corr[0].tai_gps, 19.0);
    EXPECT_NEAR(t.rec()->time_corr[0].tai_ut1, 36.6, 1e-6);
    EXPECT_NEAR((t.conv(1, 9000.0, 0) - 9000.0) / kSec, 37.0, 1e-6);
    EXPECT_EQ(kl_time_ref_init(times, &orbit, &anx, &dur, &t.id, t.ierr), -1);
    EXPECT_EQ(codes_of(KL_TIME_REF_INIT_ID, t.ierr), std::vector<long>{9});

    for (long i = 0; i < 4; ++i) {
        double bad[4] = {6300.0, 6300.0, 6300.0, 6300.0};
        bad[i] = 36525.0;
        Tid u;
        EXPECT_EQ(kl_time_ref_init(bad, &orbit, &anx, &dur, &u.id, u.ierr), -1);
        EXPECT_EQ(codes_of(KL_TIME_REF_INIT_ID, u.ierr), std::vector<long>{i});
        EXPECT_EQ(u.id.id, nullptr);
    }
}

} // namespace
