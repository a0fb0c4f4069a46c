// Station visibility on an orbit id of element sets (spot-5.tle, orbits 100
// to 130, 9 to 11 May 2002) against station_tle_scan.txt: python3-sgp4 with
// the 1980 report's switches, made Roraz-fixed by GMST82, elevation scanned
// every second and its crossings of the mask bisected (make_station_tle_scan.py).
#include "../../orbit/tests/tle_orbit_support.h"
#include "kelvo_data_handling.h"
#include "kelvo_orbit_to_time.h"
#include "kelvo_visibility.h"
#include "ko_tle.h"
#include "station_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Truth {
    double aos, los, zd; // UTC days
};

std::vector<Truth> scan_of(const std::string &station) {
    std::ifstream in(ko_test::data("station_tle_scan.txt"));
    std::vector<Truth> out;
    std::string line, name;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        Truth t{};
        row >> name >> t.aos >> t.los >> t.zd;
        if (name == station) out.push_back(t);
    }
    return out;
}

/* The 70 deg north station with its flat 5 deg mask (mode 1, 5 deg) and with
 * its shaped mask alone (mode 2), the ground track renewed every orbit. The
 * refinement stops within 0.001 deg of the mask: at elevation rates of 0.07
 * deg/s or more near the mask that is 0.015 s; the two implementations' states
 * agree within a metre (tle_nodes_test), a few tenths of a millisecond here. */
TEST(StationVisElementSets, PassesMatchPythonSgp4Scan) {
    ko_test::TleOrbit o{"spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0};
    ASSERT_GE(o.propag(12, o.set(0).epoch), 0);
    kv_test::TempFile sdf(kv_test::kGroundTrack);
    constexpr double kTol = 0.015; // s
    const struct {
        const char *station;
        long mode;
    } cases[] = {{"NORTH70", 1}, {"SHAPED", 2}};
    for (const auto &c : cases) {
        long type = 0, start = 100, start_cycle = 0, stop = 130, stop_cycle = 0, flag = 1;
        long mode = c.mode, n = 0, *a[12], ierr[2];
        double aos = 5.0, los = 5.0, min_duration = 0.0;
        std::string station = c.station, db = ko_test::data("stations.txt");
        ASSERT_EQ(kv_station_vis_time(&o.orbit.id, &type, &start, &start_cycle, &stop, &stop_cycle,
                                      &flag, sdf.name.data(), station.data(), db.data(), &mode,
                                      &aos, &los, &min_duration, &n, &a[0], &a[1], &a[2], &a[3],
                                      &a[4], &a[5], &a[6], &a[7], &a[8], &a[9], &a[10], &a[11],
                                      ierr),
                  1)
            << c.station;
        long zero = 0, utc = 1, e[1];
        double from = 0.0, to = 0.0;
        long next = stop + 1;
        ko_orbit_to_time(&o.orbit.id, &start, &zero, &zero, &utc, &from, e);
        ko_orbit_to_time(&o.orbit.id, &next, &zero, &zero, &utc, &to, e);
        std::vector<Truth> truth = scan_of(c.station);
        truth.erase(std::remove_if(truth.begin(), truth.end(),
                                   [&](const Truth &t) { return t.aos < from || t.los > to; }),
                    truth.end());
        ASSERT_GE(truth.size(), 20u) << c.station;
        ASSERT_EQ(n, static_cast<long>(truth.size())) << c.station;
        double worst = 0.0;
        for (long k = 0; k < n; ++k) {
            double t[3];
            for (int j = 0; j < 3; ++j)
                ASSERT_EQ(ko_orbit_to_time(&o.orbit.id, &a[4 * j][k], &a[4 * j + 1][k],
                                           &a[4 * j + 2][k], &utc, &t[j], e),
                          0);
            const double got[3] = {t[0], t[1], t[2]};
            const double want[3] = {truth[k].aos, truth[k].los, truth[k].zd};
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR((got[j] - want[j]) * 86400.0, 0.0, kTol)
                    << c.station << " pass " << k << " end " << j;
                worst = std::max(worst, std::fabs(got[j] - want[j]) * 86400.0);
            }
        }
        EXPECT_GT(worst, 0.0); // two implementations, not one
        for (long *&p : a)
            if (p) kd_free_array(&p);
    }
}

} // namespace
