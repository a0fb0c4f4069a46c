// Orbit mode 7 from DORIS packet streams written here as the data-handling
// reader tests write them: the state vector built from the fitted node, the
// point table's limit, a leap second inside the data, the predicted state
// chosen, the fall-back on it and the check of the fitted state against it.
#include "doris/doris_ids.h"
#include "doris/doris_points.h"
#include "doris_support.h"
#include "init_file_support.h"
#include "kl_time_conv.h"
#include "../../data_handling/tests/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace di = kelvo::ko::doris_init;
namespace kd = kelvo::ko::doris;
using ko_test::Fixed;
using Bytes = std::vector<unsigned char>;

// ------------------------------------------------------------ DORIS packets

void put_be(Bytes &b, size_t at, unsigned long value, int size) {
    for (int k = 0; k < size; ++k)
        b[at + static_cast<size_t>(k)] = static_cast<unsigned char>(value >> (8 * (size - 1 - k)));
}

/* CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF) of bytes 0 to 61. */
void finish_packet(Bytes &p) {
    unsigned crc = 0xFFFF;
    for (int k = 0; k < 62; ++k) {
        crc ^= static_cast<unsigned>(p[static_cast<size_t>(k)]) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    put_be(p, 62, crc, 2);
}

/* One epoch of a DORIS stream: UTC whole seconds since 2000, TAI-UTC (s),
 * UT1-UTC (units of 1e-4 s), the Roraz-fixed state and its quality. */
struct Epoch {
    long utc_s;
    long tai_utc;
    long ut1_utc;
    Fixed state;
    unsigned long quality;
};

long round_to(double x) {
    return static_cast<long>(std::llround(x));
}

/* Both packets of an epoch (Roraz-fixed, then mean of 2000 with the same
 * numbers: the mode-7 code reads only the first). */
void append_epoch(Bytes &stream, long seq, const Epoch &e) {
    for (unsigned char id2 : {0x96, 0x9D}) {
        Bytes p(64, 0);
        p[0] = 0x0E;
        p[1] = id2;
        put_be(p, 2, 0xC000UL | static_cast<unsigned long>(seq & 0x3FFF), 2);
        put_be(p, 4, 57, 2);
        p[17] = static_cast<unsigned char>(e.tai_utc);
        const long tai_s = e.utc_s + e.tai_utc;
        put_be(p, 18, static_cast<unsigned long>(tai_s / 86400), 2);
        put_be(p, 20, static_cast<unsigned long>((tai_s % 86400) * 1000), 4);
        for (int k = 0; k < 3; ++k) {
            put_be(p, 28 + 4 * static_cast<size_t>(k),
                   static_cast<unsigned long>(round_to(e.state.vel[k] * 1e5)), 4);
            put_be(p, 40 + 4 * static_cast<size_t>(k),
                   static_cast<unsigned long>(round_to(e.state.pos[k] * 100.0)), 4);
        }
        put_be(p, 52, e.quality, 4);
        put_be(p, 56, static_cast<unsigned long>(e.ut1_utc), 2);
        finish_packet(p);
        stream.insert(stream.end(), p.begin(), p.end());
    }
}

/* A product with a text header: the header (sensing interval, a leap second
 * of sign +1 at the start of 1 Jan 2017, UT1-UTC in seconds), then one 82-byte
 * record an epoch, its time in TAI. */
Bytes text_product(const std::vector<Epoch> &eps, const char *delta_ut1) {
    const std::string header = std::string("PRODUCT=\"DOR_NAV_0P_TEST\"\n"
                                           "SENSING_START=\"31-DEC-2016 22:00:00.000000\"\n"
                                           "SENSING_STOP=\"01-JAN-2017 02:00:00.000000\"\n"
                                           "REL_ORBIT=+00001\n"
                                           "ABS_ORBIT=+00003\n"
                                           "DELTA_UT1=") +
                               delta_ut1 +
                               "\n"
                               "LEAP_UTC=\"01-JAN-2017 00:00:00.000000\"\n"
                               "LEAP_SIGN=+001\n"
                               "LEAP_ERR=1\n"
                               "NUM_DSD=+0001\n"
                               "DS_OFFSET=+0000512\n"
                               "NUM_DSR=+0000001\n";
    Bytes b(header.begin(), header.end());
    for (size_t i = 0; i < eps.size(); ++i) {
        const Epoch &e = eps[i];
        Bytes r(82, 0);
        r[0] = 0x0D;
        r[1] = 0x2C;
        put_be(r, 2, static_cast<unsigned long>(i & 0xFFFF), 2);
        put_be(r, 4, 75, 2);
        r[6] = 16;
        r[17] = static_cast<unsigned char>(e.tai_utc);
        const long tai_s = e.utc_s + e.tai_utc;
        put_be(r, 18, static_cast<unsigned long>(tai_s / 86400), 2);
        put_be(r, 20, static_cast<unsigned long>((tai_s % 86400) * 1000), 4);
        for (int k = 0; k < 3; ++k) {
            const size_t o = 4 * static_cast<size_t>(k);
            put_be(r, 28 + o, static_cast<unsigned long>(round_to(e.state.vel[k] * 1e5)), 4);
            put_be(r, 40 + o, static_cast<unsigned long>(round_to(e.state.pos[k] * 100.0)), 4);
            put_be(r, 52 + o, static_cast<unsigned long>(round_to(e.state.vel[k] * 1e5)), 4);
            put_be(r, 64 + o, static_cast<unsigned long>(round_to(e.state.pos[k] * 100.0)), 4);
        }
        put_be(r, 76, e.quality, 4);
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

// ------------------------------------------------------------------ fixture

/* The rows of the test time id: TAI-UTC 36 s, then 37 s from day 6210, and
 * UT1-UTC of the row in force (s). */
double row_ut1_utc(long day) {
    return (day >= 6210 ? 0.600 : -0.400) - 0.001 * static_cast<double>(day - 6204);
}

struct DorisInit : testing::Test {
    ko_test::Time t;
    kl_model_id model{nullptr};

    /* The epochs of the truth every step seconds over [first, last] (UTC
     * days, rounded to whole seconds), with the state of the instant (its UT1
     * from the time id) and correlations that agree with the time id. */
    std::vector<Epoch> epochs(ko_test::Truth &truth, double first, double last, long step,
                              unsigned long quality = 1) {
        std::vector<Epoch> out;
        const long s0 = round_to(first * 86400.0 / static_cast<double>(step)) * step;
        for (long s = s0; static_cast<double>(s) <= last * 86400.0; s += step) {
            const double utc = static_cast<double>(s) / 86400.0;
            double ut1 = 0.0;
            EXPECT_EQ(KL_Time_change_ref(&t.time.id, 1, utc, 2, &ut1), KL_TIME_CHANGE_OK);
            const long day = s / 86400;
            out.push_back({s, day >= 6210 ? 37 : 36, round_to(row_ut1_utc(day) * 1e4),
                           truth.at(ut1), quality});
        }
        return out;
    }

    static Bytes stream(const std::vector<Epoch> &eps) {
        Bytes b;
        for (size_t i = 0; i < eps.size(); ++i)
            append_epoch(b, static_cast<long>(i), eps[i]);
        return b;
    }

    /* A predicted list (not an id) of truth states at the given UT1 times,
     * numbered from first_orbit, each moved by offset (m, Roraz-fixed). */
    static ko_orbit_id predicted(ko_test::Truth &truth, const std::vector<double> &ut1,
                                 long first_orbit, const double offset[3] = nullptr) {
        ko_orbit_id_rec *r = nullptr;
        EXPECT_EQ(KO_Orbit_id_alloc(&r), 0);
        r->num_rec = static_cast<long>(ut1.size());
        r->osv = static_cast<kd_osv_rec *>(std::calloc(ut1.size(), sizeof(kd_osv_rec)));
        for (size_t i = 0; i < ut1.size(); ++i) {
            kd_osv_rec &s = r->osv[i];
            const Fixed f = truth.at(ut1[i]);
            s.ut1 = ut1[i];
            s.abs_orbit = first_orbit + static_cast<long>(i);
            s.frame = RORAZ_FIXED;
            s.time_ref = 2;
            for (int k = 0; k < 3; ++k) {
                s.pos[k] = f.pos[k] + (offset ? offset[k] : 0.0);
                s.vel[k] = f.vel[k];
            }
        }
        return ko_orbit_id{r};
    }

    struct Result {
        long status = 0;
        ko_err_struct err{};
        double val[2] = {0.0, 0.0};
        kd_osv_rec osv{};
        double miss = 1e99; /* m: largest distance from the truth over a period */
        bool stored(long code) const { return KO_Err_stored(di::kId, code, &err) == 1; }
    };

    /* KO_Doris_init on a stream; the orbit's one state vector, how far its
     * propagation strays from the truth over half a period either side of it,
     * and the orbit id closed again. */
    Result init(ko_test::Truth &truth, const Bytes &content, ko_orbit_id list, long mode, long ref,
                double start, double stop, const char *file = nullptr) {
        kdtest::TempFile f(std::string(content.begin(), content.end()));
        Result r;
        ko_test::Orbit orbit;
        orbit.id = list;
        r.status = KO_Doris_init(200, &model, &t.time.id, file ? file : f.path(), mode, ref, &start,
                                 &stop, &r.val[0], &r.val[1], &orbit.id, &r.err);
        if (r.status < 0) {
            EXPECT_EQ(orbit.id.id, nullptr);
            return r;
        }
        EXPECT_EQ(ko_orbit_get_mode(&orbit.id), KO_ORBIT_INIT_POF_DORIS_MODE);
        long n = 0;
        kd_osv_rec *osv = nullptr;
        EXPECT_EQ(ko_orbit_get_osv_list(&orbit.id, &n, &osv), 0);
        EXPECT_EQ(n, 1);
        if (osv) r.osv = osv[0];
        std::free(osv);
        r.miss = ko_test::propagation_miss(truth, &orbit.id, r.osv.ut1);
        return r;
    }
};

TEST_F(DorisInit, BuildsOneStateAtTheFittedNode) {
    // A window about the node, in UT1, centred exactly halfway between two
    // predicted state vectors (1/128 day apart): the later one is chosen (its
    // orbit number goes to the orbit id); the DORIS points, good enough to
    // start the fit, give the node state.
    ko_test::Truth truth(&t.time.id);
    const double node = truth.node(), p = truth.period() / 86400.0;
    const double s0 = std::floor(node * 128.0) / 128.0;
    ko_orbit_id list = predicted(truth, {s0 - 1.0 / 128.0, s0, s0 + 1.0 / 128.0}, 500);
    const double c = s0 + 1.0 / 256.0;
    const Bytes data = stream(epochs(truth, node - 0.55 * p, node + 0.55 * p, 10));
    Result r = init(truth, data, list, KO_SEL_TIME, 2, c - 1.0 / 32.0, c + 1.0 / 32.0);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err.count, 0);
    EXPECT_EQ(r.osv.abs_orbit, 502);
    EXPECT_LT(r.miss, 1.0);
    // The fitted node, dated in UT1.
    EXPECT_NEAR((r.osv.ut1 - node) * 86400.0, 0.0, 0.01);
    EXPECT_LE(r.val[0], r.osv.ut1);
    EXPECT_GT(r.val[1], r.osv.ut1);
}

TEST_F(DorisInit, PointTableLimit) {
    // Whole files of 10 s data centred on the node: 2000 points or more give
    // warning 4; of 2500 the fit takes the 2000 nearest the middle of the
    // window (within 1.7 periods of the node: no point is rejected as too far
    // from it, as the first 2000 would be, or the 2000 nearest the window's
    // start, 0.05 day before the node).
    ko_test::Truth truth(&t.time.id);
    const double node = truth.node();
    const struct {
        long points;
        bool warned;
    } cases[] = {{1999, false}, {2000, true}, {2500, true}};
    for (const auto &c : cases) {
        const double half = static_cast<double>(c.points - 1) * 5.0 / 86400.0;
        std::vector<Epoch> eps = epochs(truth, node - half, node + half, 10);
        eps.resize(static_cast<size_t>(c.points));
        ASSERT_EQ(eps.size(), static_cast<size_t>(c.points));
        ko_orbit_id list = predicted(truth, {node}, 7);
        Result r = init(truth, stream(eps), list, KO_SEL_FILE, 1, node - 0.05, node + 0.05);
        EXPECT_EQ(r.status, c.warned ? 1 : 0) << c.points;
        EXPECT_EQ(r.stored(di::kPointCount), c.warned) << c.points;
        EXPECT_FALSE(r.stored(di::kFitWindow)) << c.points;
        EXPECT_LT(r.miss, 1.0) << c.points;
    }
}

TEST_F(DorisInit, LeapSecondInsideTheData) {
    // The data run over the leap second at the start of day 6210 (TAI-UTC 36
    // then 37 s); the node lies after it. The points after the step and the
    // fitted time come back onto one scale: without that the fit would see a
    // jump of 7 km along the track. The reader of text-header products moves
    // the records after the leap itself, TAI included, so that their times
    // no longer agree with the time id's (warnings 10 and 11): those points
    // are on one scale already, moving them again would be the same jump.
    ko_test::Truth truth(&t.time.id, 6210.01);
    const double node = truth.node(), p = truth.period() / 86400.0;
    ASSERT_GT(node, kt::kLeap2016);
    ASSERT_LT(node - 0.5 * p, kt::kLeap2016);
    const std::vector<Epoch> eps = epochs(truth, node - 0.5 * p, node + 0.5 * p, 10);
    const struct {
        const char *what;
        Bytes content;
        std::vector<long> codes;
    } cases[] = {{"packet stream", stream(eps), {}},
                 {"text-header product",
                  text_product(eps, "+.594000"),
                  {di::kTimeCorrMismatch, di::kTimeCorrOverride}}};
    for (const auto &c : cases) {
        ko_orbit_id list = predicted(truth, {node}, 3);
        Result r = init(truth, c.content, list, KO_SEL_FILE, 1, node - 0.5 * p, node + 0.5 * p);
        EXPECT_EQ(r.status, c.codes.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(std::vector<int>(r.err.codes, r.err.codes + r.err.count),
                  std::vector<int>(c.codes.begin(), c.codes.end()))
            << c.what;
        EXPECT_LT(r.miss, 1.0) << c.what;
    }
}

TEST_F(DorisInit, KeepsThePointsNearestTheMiddle) {
    // 2500 points one second apart; 2000 are kept, a run about the middle of
    // the window, or from one end when the middle lies near the other.
    std::vector<ko_doris_point> all;
    for (int i = 0; i < 2500; ++i)
        all.push_back({6212.0 + i / 86400.0, {0, 0, 0}, {0, 0, 0}, 1.0});
    const struct {
        const char *what;
        double t_mid; /* seconds after the first point */
        double first; /* seconds of the first point kept */
    } cases[] = {
        {"middle of the data", 1249.5, 250.0},
        {"between two points, nearer the later", 1200.7, 201.0},
        {"before the data", -100.0, 0.0},
        {"near the end", 2400.0, 500.0},
    };
    for (const auto &c : cases) {
        std::vector<ko_doris_point> pts = all;
        kd::KO_Doris_keep_nearest(pts, 6212.0 + c.t_mid / 86400.0, KO_DORIS_MAX_POINTS);
        ASSERT_EQ(pts.size(), static_cast<size_t>(KO_DORIS_MAX_POINTS)) << c.what;
        EXPECT_NEAR((pts.front().time - 6212.0) * 86400.0, c.first, 1e-4) << c.what;
        EXPECT_NEAR((pts.back().time - 6212.0) * 86400.0, c.first + 1999.0, 1e-4) << c.what;
    }
}

TEST_F(DorisInit, ShiftOverALeapSecond) {
    const double leap = 6210.0, s = 1.0 / 86400.0;
    auto table = [](std::vector<double> times) {
        std::vector<ko_doris_point> pts;
        for (double x : times)
            pts.push_back({x, {0, 0, 0}, {0, 0, 0}, 1.0});
        return pts;
    };
    const struct {
        const char *what;
        long sign;
        std::vector<double> in, out;
        bool shifted;
    } cases[] = {
        {"inserted: the point at the leap and later ones move on",
         1,
         {leap - 2 * s, leap, leap + 2 * s},
         {leap - 2 * s, leap + s, leap + 3 * s},
         true},
        {"removed: the points after the leap move back",
         -1,
         {leap - 2 * s, leap, leap + 2 * s},
         {leap - 2 * s, leap, leap + s},
         true},
        {"a leap at the first point is not inside", 1, {leap, leap + s}, {leap, leap + s}, false},
        {"no leap", 0, {leap - s, leap + s}, {leap - s, leap + s}, false},
    };
    for (const auto &c : cases) {
        std::vector<ko_doris_point> pts = table(c.in);
        EXPECT_EQ(kd::KO_Doris_shift_over_leap(pts, leap, c.sign), c.shifted) << c.what;
        for (size_t i = 0; i < pts.size(); ++i)
            EXPECT_NEAR((pts[i].time - c.out[i]) * 86400.0, 0.0, 1e-6) << c.what << " " << i;
    }
}

TEST_F(DorisInit, NearestPredictedStateVector) {
    ko_test::Truth truth(&t.time.id);
    ko_orbit_id three = predicted(truth, {6212.0, 6212.25, 6212.5}, 10);
    ko_orbit_id one = predicted(truth, {6212.25}, 20);
    auto *r3 = static_cast<ko_orbit_id_rec *>(three.id);
    auto *r1 = static_cast<ko_orbit_id_rec *>(one.id);
    const struct {
        const ko_orbit_id_rec *list;
        double time;
        long orbit;
    } cases[] = {
        {r3, 6211.0, 10},   // before the list: the first
        {r3, 6212.1, 10},   // nearer the first
        {r3, 6212.125, 11}, // halfway: the later
        {r3, 6212.4, 12},   // nearer the last
        {r3, 6212.5, 12},   // at the last
        {r3, 6213.0, 12},   // after the list: the last
        {r1, 6200.0, 20},   // the only one
    };
    for (const auto &c : cases) {
        double pos[3], vel[3], pair[2] = {-1, -1};
        long orbit = 0;
        ASSERT_EQ(KO_Nearest_osv(pos, vel, pair, c.time, &orbit, c.list), 0) << c.time;
        EXPECT_EQ(orbit, c.orbit) << c.time;
        const kd_osv_rec &s = c.list->osv[c.orbit - c.list->osv[0].abs_orbit];
        EXPECT_EQ(pair[0], s.ut1) << c.time;
        EXPECT_EQ(pair[1], 0.0) << c.time;
        EXPECT_EQ(pos[1], s.pos[1]) << c.time;
        EXPECT_EQ(vel[2], s.vel[2]) << c.time;
    }
    ko_orbit_id_rec empty{};
    empty.num_rec = 0;
    double pos[3] = {7, 7, 7}, vel[3], pair[2];
    long orbit = 0;
    EXPECT_EQ(KO_Nearest_osv(pos, vel, pair, 6212.0, &orbit, &empty), -1);
    EXPECT_EQ(pos[0], 7.0);
    for (ko_orbit_id_rec *r : {r3, r1}) {
        KO_Free_orbit_data(r);
        std::free(r);
    }
}

/* The truth state at UT1 day t moved by offsets in its satellite frame
 * (radial, along-track, cross-track; m and m/s), Roraz-fixed. */
Fixed moved(ko_test::Truth &truth, kl_time_id *time, double t, const double dp[3],
            const double dv[3]) {
    const Fixed f = truth.at(t);
    kl_model_id model{nullptr};
    const kl_cs_time at{KL_SCALE_UT1, KL_CS_MJD2000, t};
    double p[4] = {0, f.pos[0], f.pos[1], f.pos[2]}, v[4] = {0, f.vel[0], f.vel[1], f.vel[2]};
    double a[4] = {0, 0, 0, 0}, po[4], vo[4], ao[4];
    kl_cs_state in{RORAZ_FIXED, {1, p, v, a}}, tod{TRUE_DATE, {1, po, vo, ao}};
    kl_err_struct e;
    KL_Change_CoordinateSystem(&model, time, 1, &at, &in, TRUE_DATE, &tod, &e);
    double u[3] = {po[1], po[2], po[3]};
    double h[3] = {po[2] * vo[3] - po[3] * vo[2], po[3] * vo[1] - po[1] * vo[3],
                   po[1] * vo[2] - po[2] * vo[1]};
    for (double *x : {u, h}) {
        const double n = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        for (int k = 0; k < 3; ++k)
            x[k] /= n;
    }
    const double al[3] = {h[1] * u[2] - h[2] * u[1], h[2] * u[0] - h[0] * u[2],
                          h[0] * u[1] - h[1] * u[0]};
    for (int k = 0; k < 3; ++k) {
        po[k + 1] += dp[0] * u[k] + dp[1] * al[k] + dp[2] * h[k];
        vo[k + 1] += dv[0] * u[k] + dv[1] * al[k] + dv[2] * h[k];
    }
    double fp[4], fv[4], fa[4];
    kl_cs_state out{RORAZ_FIXED, {1, fp, fv, fa}};
    KL_Change_CoordinateSystem(&model, time, 1, &at, &tod, RORAZ_FIXED, &out, &e);
    return Fixed{{fp[1], fp[2], fp[3]}, {fv[1], fv[2], fv[3]}};
}

TEST_F(DorisInit, CheckOfTheFittedState) {
    // The fitted node state (its time in UTC) against a predicted state 1/16
    // day later moved in its satellite frame: 50 m radial and cross-track,
    // 1000 m along-track, 1 m/s radial and 0.05 m/s otherwise are allowed.
    ko_test::Truth truth(&t.time.id);
    const double node = truth.node(), later = node + 1.0 / 16.0;
    double node_utc = 0.0;
    ASSERT_EQ(KL_Time_change_ref(&t.time.id, 2, node, 1, &node_utc), KL_TIME_CHANGE_OK);
    // The fit's result: the model's node state, without its along-orbit
    // correction.
    const kl_cs_flat_state &ns = truth.mko.anx_state;
    const Fixed fitted{{ns.pos[0], ns.pos[1], ns.pos[2]}, {ns.vel[0], ns.vel[1], ns.vel[2]}};
    const struct {
        const char *what;
        double dp[3], dv[3];
        long status;
    } cases[] = {
        {"no offset", {0, 0, 0}, {0, 0, 0}, 0},
        {"60 m radial", {60, 0, 0}, {0, 0, 0}, 1},
        {"999 m along-track", {0, 999, 0}, {0, 0, 0}, 0},
        {"1001 m along-track", {0, -1001, 0}, {0, 0, 0}, 1},
        {"60 m cross-track", {0, 0, 60}, {0, 0, 0}, 1},
        {"0.9 m/s radial", {0, 0, 0}, {0.9, 0, 0}, 0},
        {"1.1 m/s radial", {0, 0, 0}, {-1.1, 0, 0}, 1},
        {"0.06 m/s along-track", {0, 0, 0}, {0, 0.06, 0}, 1},
        {"0.06 m/s cross-track", {0, 0, 0}, {0, 0, -0.06}, 1},
    };
    kd_doris none{};
    for (const auto &c : cases) {
        const Fixed pred = moved(truth, &t.time.id, later, c.dp, c.dv);
        double fit_time[2] = {node_utc, 0.0};
        const double pred_time[2] = {later, 0.0};
        long n = 0, codes[2] = {-1, -1};
        EXPECT_EQ(KO_Check_doris_state(fit_time, pred_time, fitted.pos, pred.pos, fitted.vel,
                                       pred.vel, 0.0, &none, 0, &model, &t.time.id, &n, codes),
                  c.status)
            << c.what;
        EXPECT_EQ(n, c.status) << c.what;
        if (c.status == 1) {
            EXPECT_EQ(codes[0], di::kFarFromPredicted) << c.what;
        }
        EXPECT_NEAR((fit_time[0] - node) * 86400.0, 0.0, 1e-5) << c.what; // now in UT1
    }

    // A fitted time past a leap second of the data comes back by it before it
    // goes to UT1.
    kd_doris leap{};
    leap.leap_time = node_utc - 0.001;
    leap.leap_sign = 1;
    double fit_time[2] = {node_utc + 1.0 / 86400.0, 0.0};
    const double pred_time[2] = {later, 0.0};
    const Fixed pred = truth.at(later);
    long n = 0, codes[2];
    EXPECT_EQ(KO_Check_doris_state(fit_time, pred_time, fitted.pos, pred.pos, fitted.vel, pred.vel,
                                   0.0, &leap, 1, &model, &t.time.id, &n, codes),
              0);
    EXPECT_NEAR((fit_time[0] - node) * 86400.0, 0.0, 1e-5);

    // Without a time id the fitted time cannot go to UT1.
    kl_time_id no_time{nullptr};
    double fit2[2] = {node_utc, 0.0};
    EXPECT_EQ(KO_Check_doris_state(fit2, pred_time, fitted.pos, pred.pos, fitted.vel, pred.vel, 0.0,
                                   &none, 0, &model, &no_time, &n, codes),
              -1);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(codes[0], di::kTimeConversion);
}

TEST_F(DorisInit, FallsBackOnThePredictedState) {
    // The fit fails (every point of quality 0), or gives up with its warning 5
    // (99 outliers of 150 m among 1187 points): the orbit starts from the
    // predicted state at its own time, with warning 5 and no check.
    ko_test::Truth truth(&t.time.id);
    const double node = truth.node(), p = truth.period() / 86400.0;
    const double offset[3] = {300.0, 0.0, 0.0};
    std::vector<Epoch> null_quality = epochs(truth, node - 0.5 * p, node + 0.5 * p, 10, 0);
    std::vector<Epoch> outliers = epochs(truth, node - 0.5 * p, node + 0.5 * p, 5, 12);
    int count = 0;
    for (size_t i = 6; i < outliers.size(); i += 12, ++count) {
        Fixed &s = outliers[i].state;
        const double r = std::sqrt(s.pos[0] * s.pos[0] + s.pos[1] * s.pos[1] + s.pos[2] * s.pos[2]);
        const double d = count % 2 == 0 ? 150.0 : -150.0;
        for (int k = 0; k < 3; ++k)
            s.pos[k] += d * s.pos[k] / r;
    }
    ASSERT_EQ(count, 99);
    const struct {
        const char *what;
        const std::vector<Epoch> &data;
        bool filtered;
    } cases[] = {{"the fit fails", null_quality, false}, {"the fit gives up", outliers, true}};
    for (const auto &c : cases) {
        ko_orbit_id list = predicted(truth, {node - 0.01, node + 0.01}, 40, offset);
        const Fixed pred = truth.at(node + 0.01);
        Result r = init(truth, stream(c.data), list, KO_SEL_FILE, 1, node, node + 0.02);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(r.stored(di::kNotImproved)) << c.what;
        EXPECT_EQ(r.stored(di::kFitFiltered), c.filtered) << c.what;
        EXPECT_FALSE(r.stored(di::kFarFromPredicted)) << c.what;
        EXPECT_EQ(r.osv.ut1, node + 0.01) << c.what;
        EXPECT_EQ(r.osv.abs_orbit, 41) << c.what;
        EXPECT_NEAR(r.osv.pos[0], pred.pos[0] + 300.0, 1e-6) << c.what;
    }
}

TEST_F(DorisInit, WarningsOfTheCheckModeTwoAndTimeCorrelations) {
    ko_test::Truth truth(&t.time.id);
    const double node = truth.node(), p = truth.period() / 86400.0;
    const std::vector<Epoch> good = epochs(truth, node - 0.5 * p, node + 0.5 * p, 10);
    std::vector<Epoch> other_ut1 = good;
    for (Epoch &e : other_ut1)
        e.ut1_utc += 1000;           // 0.1 s off the time id
    std::vector<Epoch> noisy = good; // 15 m on each axis, alternately up and down
    for (size_t i = 0; i < noisy.size(); ++i)
        for (double &x : noisy[i].state.pos)
            x += i % 2 ? 15.0 : -15.0;
    const struct {
        const char *what;
        const std::vector<Epoch> &data;
        long mode;
        double offset_m; /* predicted state moved radially */
        std::vector<long> codes;
    } cases[] = {
        {"predicted state 60 m off radially", good, KO_SEL_FILE, 60.0, {di::kFarFromPredicted}},
        {"orbit window: the whole file", good, KO_SEL_ORBIT, 0.0, {di::kWholeFile}},
        {"other time correlations",
         other_ut1,
         KO_SEL_FILE,
         0.0,
         {di::kTimeCorrMismatch, di::kTimeCorrOverride}},
        {"noisy data", noisy, KO_SEL_FILE, 0.0, {di::kFitNoise}},
    };
    for (const auto &c : cases) {
        const Fixed f = truth.at(node);
        const double r = std::sqrt(f.pos[0] * f.pos[0] + f.pos[1] * f.pos[1] + f.pos[2] * f.pos[2]);
        double off[3];
        for (int k = 0; k < 3; ++k)
            off[k] = c.offset_m * f.pos[k] / r;
        ko_orbit_id list = predicted(truth, {node}, 9, off);
        // The orbit window is one a caller would give in orbits; the file
        // reaches beyond it on both sides.
        Result r2 = init(truth, stream(c.data), list, c.mode, 1, node - 0.2 * p, node + 0.2 * p);
        EXPECT_EQ(r2.status, 1) << c.what;
        EXPECT_EQ(std::vector<int>(r2.err.codes, r2.err.codes + r2.err.count),
                  std::vector<int>(c.codes.begin(), c.codes.end()))
            << c.what;
        // The fitted state all the same, within the metre by which the
        // corrections of records made at two states differ.
        EXPECT_LT(r2.miss, 1.5) << c.what;
    }
}

TEST_F(DorisInit, UnreadableFileReleasesThePredictedList) {
    ko_test::Truth truth(&t.time.id);
    ko_orbit_id list = predicted(truth, {truth.node()}, 1);
    const char *missing = "/nonexistent/doris.bin";
    Result r = init(truth, Bytes{}, list, KO_SEL_FILE, 1, 6212.0, 6212.5, missing);
    EXPECT_EQ(r.status, -1);
    ASSERT_EQ(r.err.count, 1);
    EXPECT_EQ(r.err.codes[0], di::kReadFailed);
    EXPECT_STREQ(r.err.params[0].s, missing);
}

/* The truth as the orbit-file writer of the initialisation tests takes an
 * orbit: states at UT1 days, orbits counted from its node. */
struct TruthOrbit {
    ko_test::Truth *truth;
    void state(double t, double pos[3], double vel[3]) const {
        const Fixed f = truth->at(t);
        for (int k = 0; k < 3; ++k) {
            pos[k] = f.pos[k];
            vel[k] = f.vel[k];
        }
    }
    long orbit(double t, long first_orbit) const {
        return first_orbit +
               static_cast<long>(std::floor((t - truth->node()) * 86400.0 / truth->period()));
    }
};

TEST(DorisInitFromFiles, OrbitInitFileModeSeven) {
    // A predicted orbit file and a DORIS stream of the same orbit, with the
    // fixed offsets of the orbit-file writer (TAI-UTC 37 s, UT1-UTC 0.592 s):
    // the orbit id of mode 7 propagates the fitted state, which follows the
    // orbit within the DORIS data's centimetres.
    ko_test::FixedTime time(37.0, 0.592);
    ko_test::Truth truth(&time.id, 6219.3);
    const double node = truth.node(), p = truth.period() / 86400.0;
    const long long start_us =
        static_cast<long long>(std::llround((node - 0.05) * 86400.0)) * 1000000LL;
    ko_test::TempDir dir;
    const std::string pof =
        dir.write("pof.xml", ko_test::orbit_file(TruthOrbit{&truth}, start_us, 13, 720, 1000));
    std::vector<Epoch> eps;
    const long s0 = std::llround((node - 0.5 * p) * 8640.0) * 10;
    for (long s = s0; static_cast<double>(s) <= (node + 0.5 * p) * 86400.0; s += 10)
        eps.push_back(
            {s, 37, 5920, truth.at(static_cast<double>(s) / 86400.0 + 0.592 / 86400.0), 1});
    Bytes b;
    for (size_t i = 0; i < eps.size(); ++i)
        append_epoch(b, static_cast<long>(i), eps[i]);
    const std::string doris = dir.write("doris.bin", std::string(b.begin(), b.end()));
    ko_test::Orbit o;
    ko_test::Call c;
    c.mode = KO_ORBIT_INIT_POF_DORIS_MODE;
    c.files = {pof, doris};
    ASSERT_GE(c.run(&time.id, &o.id), 0) << c.ierr[0] << " " << c.ierr[1];
    EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_POF_DORIS_MODE);
    EXPECT_LT(ko_test::propagation_miss(truth, &o.id, node), 1.5);
    long n = 0;
    kd_osv_rec *osv = nullptr;
    ASSERT_EQ(ko_orbit_get_osv_list(&o.id, &n, &osv), 0);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR((osv[0].ut1 - node) * 86400.0, 0.0, 0.01);
    EXPECT_EQ(osv[0].abs_orbit, 1000); // the middle state vector lies in the node's orbit
    std::free(osv);
}

} // namespace
