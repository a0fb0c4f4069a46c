// ko_osv_compute, its osculating-element extras and the orbit of element-set
// orbit ids give, on a fixed sample, the results they gave before the state
// step was shortened: data/tle_osv_sample.txt holds them as hexadecimal
// doubles, written by this test with the element-set step as it stood then
// (two public frame changes through true of date, the elements taken at
// every state), over the frame engine of the day. Run with
// KELVO_WRITE_TLE_OSV_SAMPLE=<file> to write it again.
// Every output is equal to the bit (the state step changed its road: one pass
// from TEME to Roraz-fixed, elements taken when asked, the model's
// initialisation kept), but for the rounding of the frame engine's own
// changes, below.
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "ko_tle.h"
#include "tle_orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long kUtc = 1;
constexpr long kExtras = KO_EXTRA_OSC;
constexpr int kOsc = 31;    // first osculating element in the extra results
constexpr int kValues = 19; // pos, vel, acc, orbit and seconds, 6 elements, 2 words

/* Daily rows with a moving pole (deg, about 0.1 to 0.3 arcsec) and UT1-UTC,
 * so that every factor of the Roraz-fixed change is exercised. */
struct PoleTime {
    std::vector<kl_time_correlation> corr;
    std::vector<kl_pole_record> pole;
    kl_time_id_data data{};
    kt::TimeId time;
    PoleTime(double first, int days, double tai_utc) {
        for (int k = 0; k < days; ++k) {
            const double d = std::floor(first) + k, ut1_utc = -0.2 + 0.0007 * k;
            corr.push_back(kt::correlation({d, tai_utc, ut1_utc}));
            pole.push_back({(0.1 + 0.2 * std::sin(0.05 * k)) / 3600.0,
                            (0.3 - 0.1 * std::cos(0.03 * k)) / 3600.0});
        }
        data.iers_source = -1;
        data.hold = 1;
        data.num_rec = static_cast<long>(corr.size());
        data.time_corr = corr.data();
        data.pole = pole.data();
        time.init(KL_TIME_MODEL_BULLETIN_B, &data);
    }
};

struct Sample {
    long status, word, extra_status, extra_word;
    double v[kValues - 2];
};

Sample sample_at(ko_orbit_id *orbit, double t) {
    Sample s{};
    long mode = 0, ref = kUtc, ierr[1] = {0};
    s.status = ko_osv_compute(orbit, &mode, &ref, &t, s.v, s.v + 3, s.v + 6, ierr);
    s.word = ierr[0];
    if (s.status < 0) return s;
    long mask = kExtras, eerr[1] = {0};
    double model[KO_EXTRA_NUM_MODEL], extra[KO_EXTRA_NUM_EXTRA];
    s.extra_status = ko_osv_compute_extra(orbit, &mask, model, extra, eerr);
    s.extra_word = eerr[0];
    long orbit_no = 0, sec = 0, usec = 0, terr[1] = {0};
    ko_time_to_orbit(orbit, &ref, &t, &orbit_no, &sec, &usec, terr);
    s.v[9] = static_cast<double>(orbit_no);
    s.v[10] = sec + 1e-6 * usec;
    for (int k = 0; k < 6; ++k)
        s.v[11 + k] = extra[kOsc + k];
    return s;
}

/* The times of a sample: a day of seconds' steps amid the sets (as the
 * benchmark asks them), spread times over the span and a day past it, times
 * either side of epochs, and times outside the validity. */
std::vector<double> times_of(const ko_test::TleOrbit &o) {
    std::vector<double> t;
    const double first = o.set(0).epoch, last = o.set(o.last()).epoch;
    for (int k = 0; k < 40; ++k)
        t.push_back(880.0 + k / 86400.0);
    unsigned long x = 12345;
    for (int k = 0; k < 300; ++k) {
        x = (x * 1103515245UL + 12345UL) % 2147483648UL;
        t.push_back(first + (last + 1.0 - first) * static_cast<double>(x) / 2147483648.0);
    }
    for (long k = 0; k <= o.last(); k += 25)
        for (double d : {-1e-5, 0.0, 1e-5})
            t.push_back(o.set(k).epoch + d);
    t.push_back(first - 0.5);
    t.push_back(last + 3.0);
    return t;
}

struct Case {
    const char *name;
    const char *file;
    long mode;
    double first_day;
    int days;
    double tai_utc;
};

const Case kCases[] = {
    {"spot-5", "spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 70, 32.0},
    {"synchronous", "resonant.tle", KO_TLE_MODE_SDP4, 2365.0, 10, 33.0},
};

/* Runs every case, handing each sample with its orbit id to `each`; written
 * as a line "case t status word estatus
 * eword v0..v16" (hexadecimal doubles). */
template <class Fn> void run(Fn &&each) {
    for (const Case &c : kCases) {
        PoleTime time(c.first_day, c.days, c.tai_utc);
        ko_test::TleOrbit o(c.file, c.mode, c.first_day, 1, c.tai_utc, c.mode == KO_TLE_MODE_SDP4,
                            &time.time.id);
        ASSERT_TRUE(o.orbit.id.id);
        ASSERT_GE(o.propag(12, o.set(0).epoch), 0);
        std::vector<double> ts = times_of(o);
        if (c.mode == KO_TLE_MODE_SDP4) {
            ts.clear();
            for (int k = 0; k < 60; ++k)
                ts.push_back(o.set(0).epoch - 0.3 + 0.021 * k);
        }
        for (double t : ts)
            each(c.name, t, sample_at(&o.orbit.id, t), &o.orbit.id);
    }
}

std::string hex(double x) {
    char b[40];
    std::snprintf(b, sizeof b, "%a", x);
    return b;
}

void write_sample(const char *path) {
    std::ofstream out(path);
    run([&](const char *name, double t, const Sample &s, ko_orbit_id *) {
        out << name << ' ' << hex(t) << ' ' << s.status << ' ' << s.word << ' ' << s.extra_status
            << ' ' << s.extra_word;
        for (double x : s.v)
            out << ' ' << hex(x);
        out << '\n';
    });
}

/* The frame change now takes the sines and cosines of the nutation's arguments
 * and of the sidereal angle from a reduction and series of the library's own
 * (within an ulp of the C library's), so a state may move by an ulp or two of
 * the terms it is made of: 1e-15 of the position's length, of the speed plus
 * the Roraz's turn of the position (w r: a synchronous orbit's Roraz-fixed
 * velocity is a small difference of them) and of the acceleration plus its
 * Coriolis and centrifugal scales. The osculating elements follow the state
 * and amplify its rounding by up to 1/e (the eccentricity and the angles of a
 * near-circular orbit): 1e-14 of their value. The rest is equal to the bit. */
constexpr double kRorazRate = 7.292115e-5; /* rad/s */

double length(const double *x) {
    return std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
}

void expect_state(const Sample &s, const Sample &want, const std::string &where) {
    const double r = length(want.v), v = length(want.v + 3), a = length(want.v + 6);
    const double w = kRorazRate;
    const double scale[3] = {r, v + w * r, a + 2.0 * w * v + w * w * r};
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(s.v[k], want.v[k], 1e-15 * scale[k / 3]) << where << " state " << k;
}

TEST(TleOsvSample, SameResultsAsBeforeTheShortPath) {
    if (const char *path = std::getenv("KELVO_WRITE_TLE_OSV_SAMPLE")) write_sample(path);
    std::ifstream in(ko_test::data("tle_osv_sample.txt"));
    ASSERT_TRUE(in.good());
    long rows = 0, refused = 0;
    run([&](const char *name, double t, const Sample &s, ko_orbit_id *orbit) {
        std::string line, word;
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream row(line);
        Sample want{};
        double wt = 0.0;
        row >> word;
        EXPECT_EQ(word, name);
        row >> word;
        wt = std::strtod(word.c_str(), nullptr);
        ASSERT_EQ(wt, t) << line;
        row >> want.status >> want.word >> want.extra_status >> want.extra_word;
        for (double &x : want.v) {
            row >> word;
            x = std::strtod(word.c_str(), nullptr);
        }
        EXPECT_EQ(s.status, want.status) << name << " day " << t;
        EXPECT_EQ(s.word, want.word) << name << " day " << t;
        if (want.status < 0) {
            ++refused;
            return;
        }
        const std::string where = std::string(name) + " day " + std::to_string(t);
        expect_state(s, want, where);
        EXPECT_EQ(s.extra_status, want.extra_status) << name << " day " << t;
        EXPECT_EQ(s.extra_word, want.extra_word) << name << " day " << t;
        for (int k = 9; k < 11; ++k)
            EXPECT_EQ(s.v[k], want.v[k]) << where << " orbit " << k;
        for (int k = 11; k < kValues - 2; ++k)
            EXPECT_NEAR(s.v[k], want.v[k], 1e-14 * std::fabs(want.v[k]))
                << where << " element " << k;
        // The propagation data carry the elements of the extras, and the state.
        ko_propag_data data{};
        ASSERT_EQ(ko_orbit_get_propag_data(orbit, &data), 0);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(data.osc_elements[k], s.v[11 + k]) << where;
        EXPECT_EQ(data.pos[0], s.v[0]);
        ++rows;
    });
    EXPECT_EQ(rows, 432);
    EXPECT_EQ(refused, 0); // half a day before the first set is numbered too
}

} // namespace
