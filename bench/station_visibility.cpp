// Station visibility over one repeat cycle (orbits 2001 to 2501 of
// core/tests/data/osf_leap_2016.xml: 35 days, 501 orbits) for a station at
// 70 deg north with a flat 5 deg mask, beside a brute-force scan of the
// elevation at 1 s steps on the orbit id's own states (the station by
// KL_Geo_Car). The swath definition renews the ground track every 25 orbits.
// Prints the pass counts and the ratio (scan time / ours).
#include "bench_osf_orbit.h"
#include "kelvo_data_handling.h"
#include "kelvo_lib_time_init.h"
#include "kelvo_orbit.h"
#include "kelvo_visibility.h"
#include "kl_geodesy.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Times one kv_station_vis_time call against a scan that steps through the same orbits second by
// second, then prints both pass counts and the time ratio. main opens the time and orbit ids,
// writes the swath and station files the call reads by name, and turns the orbit range into UTC
// limits for scan(). The station position and the 5 deg limit appear both in scan() and in main,
// and must agree for the counts to be comparable.
constexpr double kDeg = M_PI / 180.0;

// Returns the name of a new file holding body, or an empty string if none could be created. The
// caller removes the file.
std::string write_temp(const char *body) {
    char name[] = "/tmp/kv_bench_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return "";
    FILE *f = fdopen(fd, "w");
    std::fputs(body, f);
    std::fclose(f);
    return name;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

/* Passes above 5 deg sampled every second from t0 to t1 (UTC days). */
long scan(ko_orbit_id *id, double t0, double t1) {
    kl_model_id none{nullptr};
    kl_geod_state g{};
    g.lon = 20.0;
    g.lat = 70.0;
    g.alt = 300.0;
    double sp[4] = {}, sv[4] = {}, sa[4] = {};
    kl_cs_state sta{7, {0, sp, sv, sa}};
    kl_err_struct err;
    KL_Geo_Car(&none, 0, &g, &sta, &err);
    // Unit normal of the ellipsoid at the station, from its geodetic latitude and longitude;
    // elevation is measured from the plane at right angles to it.
    const double up[3] = {std::cos(70 * kDeg) * std::cos(20 * kDeg),
                          std::cos(70 * kDeg) * std::sin(20 * kDeg), std::sin(70 * kDeg)};
    long passes = 0;
    bool in = false;
    const long n = static_cast<long>((t1 - t0) * 86400.0);
    for (long k = 0; k <= n; ++k) {
        long mode = 0, utc = 1, ierr[1];
        double t = t0 + static_cast<double>(k) / 86400.0, pos[3], vel[3], acc[3];
        ko_osv_compute(id, &mode, &utc, &t, pos, vel, acc, ierr);
        double du = 0, r2 = 0;
        for (int i = 0; i < 3; ++i) {
            // The station vector counts from index 1, the orbit position from 0.
            const double r = pos[i] - sp[i + 1];
            du += r * up[i];
            r2 += r * r;
        }
        // du / sqrt(r2) is the sine of the elevation: 100 km up at 1000 km range gives asin(0.1),
        // about 5.7 deg, which is visible.
        const bool vis = std::asin(du / std::sqrt(r2)) / kDeg >= 5.0;
        // Counts rising edges only. A pass already under way at t0 counts too, since in starts
        // false.
        if (vis && !in) ++passes;
        in = vis;
    }
    return passes;
}

} // namespace

int main() {
    kl_time_id time{nullptr};
    ko_orbit_id orbit{nullptr};
    if (!kelvo_bench::open_osf_leap_2016(&time, &orbit)) return 1;
    long ierr[2] = {0, 0};
    std::string sdf = write_temp("SWATH_DEFINITION\nSWATH 0 10.0\nEND\n");
    std::string db = write_temp("STATION B70\nPOSITION 20.0 70.0 300.0\nMASK_POINT 0 5\n"
                                "MASK_POINT 360 5\nEND\n");
    char station[] = "B70";
    long type = 0, start = 2001, start_cycle = 0, stop = 2501, stop_cycle = 0, flag = 25;
    long mask_mode = 1, passes = 0, *a[12], verr[2];
    double aos = 5.0, los = 5.0, min_duration = 0.0;

    auto c0 = std::chrono::steady_clock::now();
    const long st = kv_station_vis_time(&orbit, &type, &start, &start_cycle, &stop, &stop_cycle,
                                        &flag, &sdf[0], station, &db[0], &mask_mode, &aos, &los,
                                        &min_duration, &passes, &a[0], &a[1], &a[2], &a[3], &a[4],
                                        &a[5], &a[6], &a[7], &a[8], &a[9], &a[10], &a[11], verr);
    const double ours = seconds_since(c0);
    double first = 0, last = 0;
    // The scan ends where orbit 2502 begins, so that orbit 2501 is covered in full.
    long zero = 0, utc_ref = 1, last_orbit = stop + 1;
    ko_orbit_to_time(&orbit, &start, &zero, &zero, &utc_ref, &first, ierr);
    ko_orbit_to_time(&orbit, &last_orbit, &zero, &zero, &utc_ref, &last, ierr);
    // The clock restarts here, which keeps the two orbit-to-time conversions out of both timings.
    c0 = std::chrono::steady_clock::now();
    const long brute = scan(&orbit, first, last);
    const double theirs = seconds_since(c0);

    std::printf("kv_station_vis_time: status %ld, %ld passes in %.3f s\n", st, passes, ours);
    std::printf("1 s elevation scan: %ld passes in %.3f s\n", brute, theirs);
    std::printf("ratio (scan time / kv_station_vis_time time): %.1f (at least 20 wanted)\n",
                theirs / ours);
    // The pointers in a start uninitialised, so they are freed only after a positive status.
    if (st > 0)
        for (long *&p : a)
            kd_free_array(&p);
    std::remove(sdf.c_str());
    std::remove(db.c_str());
    ko_orbit_close(&orbit, ierr);
    kl_time_ref_close(&time, ierr);
    return 0;
}
