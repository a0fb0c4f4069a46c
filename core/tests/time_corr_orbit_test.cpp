// The orbit-file loaders that the orbit initialisation shares with the time
// correlation: SP3 and OEM samples of their published format descriptions,
// read whole or through a window converted into the file's time system.
#include "kelvo_data_handling.h"
#include "kelvo_lib.h"
#include "kl_sat.h"
#include "kl_time_init.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kData = KELVO_TEST_DATA;
constexpr double kSec = 1.0 / 86400.0;
constexpr long kGeneric = 200;

/* Gives the generic satellite an SP3 identifier for one test. */
struct Sp3Code {
    char old[8] = {0};
    explicit Sp3Code(const char *code) {
        KL_Get_sat_sp3_code(kGeneric, old);
        KL_Set_sat_sp3_code(kGeneric, code);
    }
    ~Sp3Code() { KL_Set_sat_sp3_code(kGeneric, old); }
};

/* A time id of 2001 (TAI-UTC 32 s) and one of 1996 (30 s). */
struct Values {
    kl_time_id id{nullptr};
    explicit Values(double tai_utc) {
        double t[4] = {500.0, 500.0 - tai_utc * kSec, 500.0 - tai_utc * kSec, 500.0 - 19.0 * kSec};
        long o = 0, e[1];
        double d = 0.0;
        kl_time_ref_init(t, &o, &d, &d, &id, e);
    }
    ~Values() {
        long e[1];
        kl_time_ref_close(&id, e);
    }
};

struct Loaded {
    long count = 0;
    kd_osv_rec *list = nullptr;
    kl_err_struct err;
    ~Loaded() { kd_free_array(&list); }
    long load(kl_time_id *tid, long kind, long mode, long ref, double t0, double t1,
              std::vector<std::string> names) {
        std::vector<char *> files;
        for (std::string &s : names)
            files.push_back(&s[0]);
        long o = 0, sum = 0;
        kd_free_array(&list);
        return KL_Load_orbit_file_list(0, kGeneric, tid, kind, mode, ref, &t0, &t1, &o, &o,
                                       static_cast<long>(files.size()), files.data(), &count, &list,
                                       nullptr, &sum, &err);
    }
};

TEST(Sp3Loader, SatelliteEpochsAndRefusals) {
    const std::string sp3 = kData + "/example-c-1.sp3";
    Values v(32.0);
    Sp3Code g01("G01");
    Loaded whole;
    ASSERT_GE(whole.load(&v.id, KD_INPUT_SP3, 0, 0, 0, 0, {sp3}), 0);
    ASSERT_EQ(whole.count, 2);
    // 2001-08-08 00:00:00 GPS is TAI 00:00:19 (day 585).
    EXPECT_NEAR(whole.list[0].tai, 585.0 + 19.0 * kSec, 1e-9);

    // The same file twice: the second replaces the first.
    Loaded twice;
    ASSERT_GE(twice.load(&v.id, KD_INPUT_SP3, 0, 0, 0, 0, {sp3, sp3}), 0);
    EXPECT_EQ(twice.count, 2);

    // A UTC window is converted into GPS time (UTC + 13 s in 2001) before the
    // file is read (the conversion itself is checked in TimeSystems).
    Loaded window;
    ASSERT_GE(window.load(&v.id, KD_INPUT_SP3, 1, KL_REF_UTC, 585.0 - 14.0 * kSec,
                          585.0 - 12.0 * kSec, {sp3}),
              0);
    ASSERT_GE(window.count, 1);
    EXPECT_NEAR(window.list[0].tai, 585.0 + 19.0 * kSec, 1e-9);

    Sp3Code other("X99");
    Loaded missing;
    EXPECT_EQ(missing.load(&v.id, KD_INPUT_SP3, 0, 0, 0, 0, {sp3}), -1);
    EXPECT_EQ(missing.count, 0);
    EXPECT_EQ(missing.list, nullptr);
    EXPECT_EQ(missing.err.codes[0], 3); // "Error loading SP3 Files"

    kl_err_struct e;
    char *names[1] = {const_cast<char *>(sp3.c_str())};
    long count = 0;
    kd_osv_rec *list = nullptr;
    EXPECT_EQ(KL_Load_sp3_orbit_file_list(0, &v.id, kGeneric, 0, 0, 0, 0, 1, names, 0, &count,
                                          &list, nullptr, &e),
              -1);
    EXPECT_EQ(e.codes[0], 5);
    EXPECT_EQ(e.params[0].l, 26) << "satellites of the file";
}

TEST(Sp3Loader, TimeSystems) {
    Values v(32.0);
    kl_err_struct e;
    struct Case {
        long system;
        long file_ref;
        double shift_s; // expected change of a UTC window start, s
    } cases[] = {
        {0, KL_REF_GPS, 13.0}, {2, KL_REF_GPS, 13.0},
        {5, KL_REF_GPS, 13.0}, {1, KL_REF_UTC, 10800.0}, // GLONASS time: UTC + 3 h
        {3, KL_REF_TAI, 32.0}, {4, KL_REF_UTC, 0.0},
    };
    for (const Case &k : cases) {
        long ref = -1;
        double a = 585.0, b = 586.0;
        ASSERT_EQ(KL_SP3_time_conv(&v.id, KL_REF_UTC, k.system, &ref, &a, &b, &e), 0) << k.system;
        EXPECT_EQ(ref, k.file_ref);
        EXPECT_NEAR((a - 585.0) / kSec, k.shift_s, 1e-6) << k.system;
        EXPECT_NEAR((b - 586.0) / kSec, k.shift_s, 1e-6) << k.system;
    }
    long ref = 0;
    double a = 0, b = 0;
    EXPECT_EQ(KL_SP3_time_conv(&v.id, KL_REF_UTC, 6, &ref, &a, &b, &e), -1);
    EXPECT_EQ(e.codes[0], 1);
    EXPECT_EQ(KL_SP3_time_conv(&v.id, 4, 0, &ref, &a, &b, &e), -1);
    EXPECT_EQ(e.codes[0], 0);
    EXPECT_EQ(KL_OEM_time_conv(&v.id, KL_REF_TAI, "UTC", &ref, &a, &b, &e), 0);
    EXPECT_EQ(ref, KL_REF_UTC);
    EXPECT_EQ(KL_OEM_time_conv(&v.id, KL_REF_TAI, "TT", &ref, &a, &b, &e), -1);
    EXPECT_EQ(e.codes[0], 1);
}

TEST(OemLoader, WholeAndWindowed) {
    const std::string oem = kData + "/OEMExample1.txt";
    Values v(30.0);
    Loaded whole;
    ASSERT_GE(whole.load(&v.id, KD_INPUT_OEM, 0, 0, 0, 0, {oem}), 0);
    ASSERT_GT(whole.count, 1);
    // 1996-12-18 12:00:00.331 UTC is day -1108.5 and 0.331 s.
    EXPECT_NEAR(whole.list[0].utc, -1109.0 + 0.5 + 0.331 * kSec, 1e-9);

    // A TAI window, converted to the file's UTC, that holds no epoch.
    Loaded none;
    EXPECT_EQ(none.load(&v.id, KD_INPUT_OEM, 1, KL_REF_TAI, -4000.0, -3999.0, {oem}), -1);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.list, nullptr);
    EXPECT_EQ(none.err.codes[0], 4); // "Error loading OEM Files"
}

} // namespace
