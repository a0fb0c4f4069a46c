// The orbit id of the visibility benchmarks: the orbit scenario
// core/tests/data/osf_leap_2016.xml (orbits from 2001: 35 days, 501 orbits)
// over a time id of fixed offsets.
#ifndef KELVO_BENCH_OSF_ORBIT_H
#define KELVO_BENCH_OSF_ORBIT_H

#include "kelvo_lib_time_init.h"
#include "kelvo_orbit.h"

#include <cstdio>
#include <string>

namespace kelvo_bench {

/* Opens the time id and the orbit id; false (with a message) when either is
 * refused. Fixed offsets of 2016-12-25: TAI-UTC 36 s, UT1-UTC -0.4 s. */
inline bool open_osf_leap_2016(kl_time_id *time, ko_orbit_id *orbit) {
    const double utc = 6203.0;
    double times[4] = {utc + 36.0 / 86400.0, utc, utc - 0.4 / 86400.0, utc + 17.0 / 86400.0};
    long o = 0, ierr[2] = {0, 0};
    double s = 0, d = 0;
    if (kl_time_ref_init(times, &o, &s, &d, time, ierr) < 0) return false;
    std::string file = std::string(KELVO_BENCH_DATA) + "/osf_leap_2016.xml";
    char *names[] = {&file[0]};
    long sat = 200, mode = KO_ORBIT_INIT_OSF_MODE, n = 1, tim = KO_SEL_FILE, ref = 1, o0 = 0,
         o1 = 0;
    double t0 = 0, t1 = 0, v0 = 0, v1 = 0;
    kl_model_id none{nullptr};
    if (ko_orbit_init_file(&sat, &none, time, &mode, &n, names, &tim, &ref, &t0, &t1, &o0, &o1, &v0,
                           &v1, orbit, ierr) < 0) {
        std::fprintf(stderr, "osf_leap_2016.xml: no orbit id\n");
        return false;
    }
    return true;
}

} // namespace kelvo_bench

#endif
