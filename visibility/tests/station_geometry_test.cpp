// Ground stations: the database reader, the input check, the mask outline, and
// the AOS/LOS refinement and zero-Doppler search checked against a brute-force
// elevation scan at 1 s steps on the orbit id's own states (orbit scenario
// osf_leap_2016.xml, orbits near 2016-12-27).
#include "../../orbit/tests/orbit_support.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_to_time.h"
#include "kl_geodesy.h"
#include "ko_orbit_id.h"
#include "kv_station.h"
#include "station/station_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Multiply by it to get radians from degrees, divide by it to get degrees back; both uses occur
// below.
constexpr double kDeg = M_PI / 180.0;

std::string data(const char *name) {
    return ko_test::data(name);
}

std::string temp_file(const std::string &body) {
    // mkstemp overwrites the six X's in place, so the name must sit in a writable array. The file
    // stays on disk after the return, and the caller removes it.
    char name[] = "/tmp/kv_station_XXXXXX";
    const int fd = mkstemp(name);
    FILE *f = fdopen(fd, "w");
    std::fputs(body.c_str(), f);
    std::fclose(f);
    return name;
}

TEST(StationReader, ReadsTheStationBlock) {
    kd_station_rec st;
    // The -9 is a marker no success leaves behind: the check for 0 below passes only if the reader
    // itself writes the status.
    long ierr[1] = {-9};
    ASSERT_EQ(kd_read_station(data("stations.txt").c_str(), "SHAPED", &st, ierr), 0);
    EXPECT_EQ(ierr[0], 0);
    EXPECT_STREQ(st.station_id, "SHAPED");
    EXPECT_EQ(st.num_mask, 4);
    EXPECT_DOUBLE_EQ(st.mask_az[1], 90.0);
    EXPECT_DOUBLE_EQ(st.mask_el[3], 8.0);
    EXPECT_DOUBLE_EQ(st.lat, 70.0);
    EXPECT_DOUBLE_EQ(st.alt, 300.0);
    // Reading leaves the outline empty. KV_Azel2lonlat fills it later, because it also needs the
    // orbit period.
    EXPECT_EQ(st.num_outline, 0);
    ASSERT_EQ(st.num_sats, 1);
    EXPECT_STREQ(st.sat_mask_type[0], "SIDEWAYS");
}

TEST(StationReader, RefusesBadDatabases) {
    std::string many_points = "STATION S\nPOSITION 0 0 0\n";
    // The azimuths run from 0 to 999 * 0.3 = 299.7, increasing and below 360, so the number of
    // points is what the reader has to refuse, not their order or range.
    for (int i = 0; i < 1000; ++i)
        many_points += "MASK_POINT " + std::to_string(i * 0.3) + " 1.0\n";
    many_points += "END\n";
    // The block has a valid position and a mask point, so the satellite count is its one defect
    // and the expected status cannot come from a missing mask.
    std::string many_sats = "STATION S\nPOSITION 0 0 0\nMASK_POINT 0 1\n";
    for (int i = 0; i < 21; ++i)
        many_sats += "SATELLITE SAT" + std::to_string(i) + " 1 1 AOS_LOS\n";
    many_sats += "END\n";
    const struct {
        const char *what;
        std::string body; // empty: the fixture
        const char *id;
        long status;
    } cases[] = {
        {"no such station", "", "NOWHERE", KD_STATION_NOT_FOUND},
        {"block without END", "", "NOEND", KD_STATION_INCOMPLETE},
        {"1000 mask points", many_points, "S", KD_STATION_TOO_MANY},
        {"21 satellites", many_sats, "S", KD_STATION_TOO_MANY},
        {"azimuths not increasing",
         "STATION S\nPOSITION 0 0 0\nMASK_POINT 10 1\nMASK_POINT 5 1\nEND\n", "S",
         KD_STATION_RANGE},
        {"latitude beyond the pole", "STATION S\nPOSITION 0 91 0\nMASK_POINT 0 1\nEND\n", "S",
         KD_STATION_RANGE},
        {"missing number", "STATION S\nPOSITION 0 0\nMASK_POINT 0 1\nEND\n", "S",
         KD_STATION_SYNTAX},
        {"unknown keyword", "STATION S\nPOSITION 0 0 0\nHEIGHT 3\nEND\n", "S", KD_STATION_SYNTAX},
        {"no mask", "STATION S\nPOSITION 0 0 0\nEND\n", "S", KD_STATION_INCOMPLETE},
    };
    for (const auto &c : cases) {
        const std::string file = c.body.empty() ? data("stations.txt") : temp_file(c.body);
        kd_station_rec st;
        long ierr[1] = {0};
        EXPECT_EQ(kd_read_station(file.c_str(), c.id, &st, ierr), -1) << c.what;
        EXPECT_EQ(ierr[0], c.status) << c.what;
        // Rows with an empty body read the shared fixture, which must stay; just the files written
        // for a row are deleted.
        if (!c.body.empty()) std::remove(file.c_str());
    }
    kd_station_rec st;
    long ierr[1] = {0};
    EXPECT_EQ(kd_read_station("/nonexistent/stations.txt", "S", &st, ierr), -1);
    EXPECT_EQ(ierr[0], KD_STATION_OPEN);
    EXPECT_EQ(kd_read_station(nullptr, "S", &st, ierr), -1);
    EXPECT_EQ(ierr[0], KD_STATION_ARGUMENT);
}

TEST(StationInputs, ChecksEachInput) {
    const double nan = std::nan("");
    // In the second valid row the stop orbit 2 is below the start orbit 10, yet the range runs
    // forward because the cycles are 3 and 4. The two rows with NaN elevations differ in mode: the
    // value is refused in mode 1 and accepted in mode 3.
    const struct {
        const char *what;
        long mode;
        double aos, los;
        long type, start_cycle, stop_cycle, start, stop;
        double min_duration;
        long status;
    } cases[] = {
        {"valid", 0, 5, 5, 0, 0, 0, 10, 20, 0, 0},
        {"valid relative", 1, 5, 7, 1, 3, 4, 10, 2, 60, 0},
        {"mode 3 ignores the elevations", 3, nan, nan, 0, 0, 0, 0, 0, 0, 0},
        {"mode 4", 4, 5, 5, 0, 0, 0, 0, 0, 0, -1},
        {"AOS elevation above 90", 0, 91, 5, 0, 0, 0, 0, 0, 0, -1},
        {"LOS elevation not finite", 1, 5, nan, 0, 0, 0, 0, 0, 0, -1},
        {"orbit type 2", 0, 5, 5, 2, 0, 0, 0, 0, 0, -1},
        {"negative cycle", 0, 5, 5, 1, -1, 0, 1, 1, 0, -1},
        {"negative orbit", 0, 5, 5, 0, 0, 0, -1, 0, 0, -1},
        {"negative duration", 0, 5, 5, 0, 0, 0, 0, 0, -1, -1},
        {"duration not finite", 0, 5, 5, 0, 0, 0, 0, 0, nan, -1},
    };
    for (const auto &c : cases) {
        kv_err_struct err;
        EXPECT_EQ(KV_Sta_inputs_check(c.mode, c.aos, c.los, c.type, c.start_cycle, c.stop_cycle,
                                      c.start, c.stop, c.min_duration, &err),
                  c.status)
            << c.what;
    }
}

// Central angle between two geodetic points on the sphere (rad).
double central_angle(double lon1, double lat1, double lon2, double lat2) {
    const double c = std::sin(lat1 * kDeg) * std::sin(lat2 * kDeg) +
                     std::cos(lat1 * kDeg) * std::cos(lat2 * kDeg) * std::cos((lon2 - lon1) * kDeg);
    // Rounding can push the cosine of two nearly equal points just above 1, where acos would
    // return NaN; the cap gives an angle of 0 instead.
    return std::acos(std::fmin(1.0, c));
}

TEST(StationOutline, MaskOnTheGroundAtTheOrbitAltitude) {
    kd_station_rec st;
    long ierr[1];
    ASSERT_EQ(kd_read_station(data("stations.txt").c_str(), "SHAPED", &st, ierr), 0);
    const double period = 6035.928143712575; // 35 days / 501 orbits
    kv_err_struct err;
    kl_model_id model{nullptr};
    ASSERT_EQ(KV_Azel2lonlat(period, &model, &st, &err), 0);
    ASSERT_EQ(st.num_outline, 72); // four 90 deg gaps sampled every 5 deg
    // Hand calculation: a = (GM (P / 2 pi)^2)^(1/3) = 7,171,128 m; each point
    // lies where the line of sight at the mask elevation of its azimuth
    // (linear between 0:2, 90:12, 180:4, 270:8 and 360:2) meets radius a.
    const double a = std::cbrt(3.986004415e14 * std::pow(period / (2 * M_PI), 2));
    const double mask_el[] = {2, 12, 4, 8, 2};
    for (long i = 0; i < st.num_outline; ++i) {
        const double lat1 = st.lat * kDeg, lat2 = st.outline_lat[i] * kDeg;
        const double dlon = (st.outline_lon[i] - st.lon) * kDeg;
        // This is the great-circle bearing from the station to the outline point, from -180 to 180
        // degrees, clockwise from north.
        double az = std::atan2(std::sin(dlon) * std::cos(lat2),
                               std::cos(lat1) * std::sin(lat2) -
                                   std::sin(lat1) * std::cos(lat2) * std::cos(dlon)) /
                    kDeg;
        // Western bearings move up to 180..360. The small margin keeps point 0, due north, near 0
        // when rounding makes it slightly negative; without it the bearing would become 360 and
        // miss the expected 0.
        if (az < -1e-9) az += 360.0;
        EXPECT_NEAR(az, 5.0 * i, 1e-9) << i;
        // There are 18 outline points per 90 degree gap, so the quotient picks the gap and the
        // remainder the place in it. Point 27 is at azimuth 135: q = 1, remainder 9, halfway from
        // 12 to 4, giving 8 degrees.
        const int q = static_cast<int>(i / 18);
        const double e = (mask_el[q] + (mask_el[q + 1] - mask_el[q]) * (i % 18) / 18.0) * kDeg;
        // Geocentric radius of the ellipsoid at 70 deg, plus the 300 m altitude.
        const double r = 6359272.455642 + 300.0;
        // In the triangle of Earth centre, station and satellite, r cos(e) = a cos(e + psi),
        // solved here for the central angle psi. For e = 2 degrees the ratio is about 0.8863, its
        // arc cosine 27.6 degrees, and psi about 25.6 degrees.
        const double psi = std::acos(r * std::cos(e) / a) - e;
        EXPECT_NEAR(central_angle(st.lon, st.lat, st.outline_lon[i], st.outline_lat[i]), psi, 1e-9)
            << i;
    }
    EXPECT_EQ(KV_Azel2lonlat(-1.0, &model, &st, &err), -1);
    // A period of 1000 s gives a radius of about 2,161 km, so no line of sight from the station
    // can meet it.
    EXPECT_EQ(KV_Azel2lonlat(1000.0, &model, &st, &err), -1); // below the surface
    // 999 mask points 0.3 deg apart with a 60 deg gap across north: more than
    // 999 outline points.
    for (long i = 0; i < KD_STATION_MAX_POINTS; ++i) {
        st.mask_az[i] = 0.3 * i;
        st.mask_el[i] = 5.0;
    }
    st.num_mask = KD_STATION_MAX_POINTS;
    // The mask count is still at its limit here; it is the extra samples in the northern gap that
    // overflow the outline. The next call puts the mask count itself over the limit.
    EXPECT_EQ(KV_Azel2lonlat(period, &model, &st, &err), -1);
    st.num_mask = KD_STATION_MAX_POINTS + 1;
    EXPECT_EQ(KV_Azel2lonlat(period, &model, &st, &err), -1);
}

// The brute force: elevation (deg) and range (m) from the station, with the
// station by KL_Geo_Car and the east-north-up axes written out here.
struct Oracle {
    // Borrowed, not owned: the orbit id must outlive this object, since at() uses it for each
    // state.
    ko_orbit_id *id;
    double sta[3], e[3], n[3], u[3];
    Oracle(ko_orbit_id *orbit_id, double lon, double lat, double alt) : id(orbit_id) {
        kl_model_id none{nullptr};
        kl_geod_state g{};
        g.lon = lon;
        g.lat = lat;
        g.alt = alt;
        // The vectors passed to KL_Geo_Car are used from index 1, hence four elements and the p[k
        // + 1] when the position is copied out.
        double p[4] = {}, v[4] = {}, a[4] = {};
        kl_cs_state out{7, {0, p, v, a}};
        kl_err_struct err;
        KL_Geo_Car(&none, 0, &g, &out, &err);
        // The axes are built from the geodetic latitude, so up is the normal of the ellipsoid and
        // not the direction from the Earth's centre. At longitude 0 and latitude 0 they are east
        // (0, 1, 0), north (0, 0, 1) and up (1, 0, 0).
        const double cl = std::cos(lat * kDeg), sl = std::sin(lat * kDeg);
        const double co = std::cos(lon * kDeg), so = std::sin(lon * kDeg);
        const double ee[3] = {-so, co, 0}, nn[3] = {-sl * co, -sl * so, cl},
                     uu[3] = {cl * co, cl * so, sl};
        for (int k = 0; k < 3; ++k) {
            sta[k] = p[k + 1];
            e[k] = ee[k];
            n[k] = nn[k];
            u[k] = uu[k];
        }
    }
    // Takes the satellite's position at t, subtracts the station's and projects the difference on
    // the three axes. The azimuth is wrapped to 0..360 for the mask functions: -90 becomes 270.
    void at(double t, double *el, double *az, double *range) const {
        long mode = 0, utc = 1, ierr[1];
        double pos[3], vel[3], acc[3];
        ko_osv_compute(id, &mode, &utc, &t, pos, vel, acc, ierr);
        double r[3], de = 0, dn = 0, du = 0;
        for (int k = 0; k < 3; ++k) {
            r[k] = pos[k] - sta[k];
            de += r[k] * e[k];
            dn += r[k] * n[k];
            du += r[k] * u[k];
        }
        *el = std::atan2(du, std::hypot(de, dn)) / kDeg;
        *az = std::fmod(std::atan2(de, dn) / kDeg + 360.0, 360.0);
        *range = std::sqrt(de * de + dn * dn + du * du);
    }
};

struct Pass {
    double aos, los, closest; // UTC days
};

// Passes above a mask (deg of azimuth -> deg) sampled every second.
template <class Mask> std::vector<Pass> scan(const Oracle &o, double t0, double t1, Mask mask) {
    // The window should start with the satellite below the mask: a pass already under way at t0
    // would get t0 as its AOS, which is no crossing. A pass still open at t1 is not returned.
    std::vector<Pass> passes;
    bool in = false;
    double best = 1e30;
    Pass p{};
    // The time is rebuilt from the sample count at each step, so rounding errors do not add up
    // over the hundreds of thousands of additions a summed time would need.
    for (double k = 0; t0 + k / 86400.0 <= t1; k += 1.0) {
        const double t = t0 + k / 86400.0;
        double el, az, range;
        o.at(t, &el, &az, &range);
        const bool up = el >= mask(az);
        if (up && !in) {
            // The LOS of 0 is a placeholder until the pass ends, and the first sample is the
            // closest one so far.
            p = {t, 0, t};
            best = range;
        }
        if (up && range < best) {
            best = range;
            p.closest = t;
        }
        if (!up && in) {
            // The current sample is already below the mask, so the LOS is the one before it, the
            // last sample above.
            p.los = t - 1.0 / 86400.0;
            passes.push_back(p);
        }
        in = up;
    }
    return passes;
}

struct StationPasses : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    kd_station_rec flat{}, shaped{};
    // A failed ASSERT here keeps the test body from running, so the tests can rely on a loaded
    // orbit and both stations. The orbit must be loaded before its propagation is initialised.
    void SetUp() override {
        ASSERT_EQ(ko_test::osf_orbit_loaded("osf_leap_2016.xml", &t.time.id, &orbit.id), 0);
        ASSERT_EQ(KO_Init_propag_or_interpol(110, &orbit.id), 0); // mean Keplerian
        long ierr[1];
        ASSERT_EQ(kd_read_station(data("stations.txt").c_str(), "NORTH70", &flat, ierr), 0);
        ASSERT_EQ(kd_read_station(data("stations.txt").c_str(), "SHAPED", &shaped, ierr), 0);
    }
    double time_of(long orbit_no, double seconds) {
        long zero = 0, utc = 1, ierr[1];
        double anx = 0;
        ko_orbit_to_time(&orbit.id, &orbit_no, &zero, &zero, &utc, &anx, ierr);
        return anx + seconds / 86400.0;
    }
    // Orbit and seconds of a time.
    void position(double time, long *orbit_no, double *seconds) {
        long utc = 1, s, us, ierr[1];
        // The time comes back as whole seconds and microseconds since the node, joined again below
        // into one number.
        ko_time_to_orbit(&orbit.id, &utc, &time, orbit_no, &s, &us, ierr);
        *seconds = s + us * 1e-6;
    }
    void refine_each(const kd_station_rec &st, const std::vector<Pass> &passes, const Oracle &o,
                     const std::function<double(double)> &mask) {
        for (const Pass &p : passes) {
            // Kind 1 is the AOS and kind 0 the LOS, as the choice of the true time below shows.
            for (long kind : {1L, 0L}) {
                const double truth = kind == 1 ? p.aos : p.los;
                kv_stavis_transition tr{};
                tr.kind = kind;
                // The search starts 20 s inside the pass, later than the AOS or earlier than the
                // LOS, so it has to find the crossing and cannot just return its starting point.
                position(truth + 20.0 / 86400.0 * (kind == 1 ? 1 : -1), &tr.orbit, &tr.seconds);
                kv_err_struct err;
                ASSERT_EQ(KV_Call_stavis(&orbit.id, &tr, &st, &err), 0);
                const double got = time_of(tr.orbit, tr.seconds);
                // The scan's instant is the first (last) sample above the mask.
                const double lag = (kind == 1 ? truth - got : got - truth) * 86400.0;
                // The crossing lies between two samples, so the scan is 0 to 1 s inside it. With a
                // crossing at 10.4 s, a rising pass is first seen at 11 s, a lag of 0.6; a setting
                // one is last seen at 10 s, a lag of 0.4. The extra millisecond allows for
                // rounding.
                EXPECT_GE(lag, -1e-3) << kind;
                EXPECT_LE(lag, 1.0 + 1e-3) << kind;
                // At the refined instant the satellite is on the mask to 0.001 deg.
                double el, az, range;
                o.at(got, &el, &az, &range);
                EXPECT_NEAR(el, mask(az), 0.001) << kind << " at azimuth " << az;
            }
            kv_zero_doppler_rec zd{};
            position(p.aos, &zd.aos_orbit, &zd.aos_seconds);
            position(p.los, &zd.los_orbit, &zd.los_seconds);
            kv_err_struct err;
            ASSERT_EQ(KV_Zero_doppler(&orbit.id, &zd, &st, &err), 0);
            // A positive value means that a zero-Doppler point was found; the last test shows the
            // opposite case.
            ASSERT_GT(zd.zdop_seconds, 0.0);
            // The range rate is zero where the range is smallest, so the result must agree with
            // the scan's closest sample, within its 1 s step.
            EXPECT_NEAR(time_of(zd.zdop_orbit, zd.zdop_seconds), p.closest, 1.0 / 86400.0);
        }
    }
};

TEST_F(StationPasses, RefinementAndZeroDopplerMatchTheScanFlatMask) {
    const Oracle o(&orbit.id, flat.lon, flat.lat, flat.alt);
    const std::vector<Pass> passes =
        scan(o, time_of(2030, 0), time_of(2040, 0), [](double) { return 5.0; });
    // A minimum number of passes keeps the test from succeeding on an empty list, where
    // refine_each would check nothing.
    ASSERT_GE(passes.size(), 5u);
    refine_each(flat, passes, o, [](double) { return 5.0; });
}

TEST_F(StationPasses, RefinementFollowsAShapedMask) {
    const Oracle o(&orbit.id, shaped.lon, shaped.lat, shaped.alt);
    auto mask = [](double az) {
        // 2 at 0, 12 at 90, 4 at 180, 8 at 270, back to 2 at 360.
        const double a[] = {0, 90, 180, 270, 360}, e[] = {2, 12, 4, 8, 2};
        // Takes the first segment whose end is not below the azimuth and interpolates in it. At
        // 135 that is 90 to 180: 12 + (4 - 12) * 45 / 90 = 8.
        for (int i = 0; i < 4; ++i)
            if (az <= a[i + 1]) return e[i] + (e[i + 1] - e[i]) * (az - a[i]) / 90.0;
        return 2.0;
    };
    const std::vector<Pass> passes = scan(o, time_of(2030, 0), time_of(2036, 0), mask);
    ASSERT_GE(passes.size(), 3u);
    refine_each(shaped, passes, o, mask);
}

TEST_F(StationPasses, NoCrossingNearbyIsTheAccuracyWarning) {
    // Over the node of orbit 2030 the satellite is far below the horizon.
    kv_stavis_transition tr{1, 0.0, {0, 0, 0, 0}, 2030};
    kv_err_struct err;
    // The return value 1 is a warning, distinct from the -1 that the empty orbit id gives further
    // down.
    EXPECT_EQ(KV_Call_stavis(&orbit.id, &tr, &flat, &err), 1);
    int32_t found = 0;
    KV_Check_Err(kelvo::kv::call_stavis::kId, kelvo::kv::call_stavis::kAccuracy, &err, &found);
    EXPECT_EQ(found, 1);
    ko_orbit_id none{nullptr};
    EXPECT_EQ(KV_Call_stavis(&none, &tr, &flat, &err), -1);
    // The interval is the first 100 s of orbit 2030, with no closest approach to the station in
    // it. That is not an error: the call returns 0 and the seconds, not above zero, tell the
    // caller that nothing was found.
    kv_zero_doppler_rec zd{2030, 0.0, 2030, 100.0, 0, 0};
    EXPECT_EQ(KV_Zero_doppler(&orbit.id, &zd, &flat, &err), 0);
    EXPECT_LE(zd.zdop_seconds, 0.0);
}

} // namespace
