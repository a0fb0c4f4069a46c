// Calls of the station visibility as a C caller makes them, and the files it
// reads written in a temporary folder: swath templates made from an orbit
// id's own ground track, swath definitions and station databases.
#ifndef KV_TESTS_STATION_SUPPORT_H
#define KV_TESTS_STATION_SUPPORT_H

#include "../../orbit/tests/orbit_support.h"
#include "kelvo_data_handling.h"
#include "kelvo_orbit_info.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_to_time.h"
#include "kelvo_visibility.h"
#include "kl_geodesy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace kv_test {

/* The output arrays of one call, released at the end. */
struct Result {
    long n = -1;
    long *a[12]; // AOS orbit, s, us, cycle; LOS the same; zero-Doppler the same
    long ierr[2] = {0, 0};
    Result() {
        for (long *&p : a)
            p = reinterpret_cast<long *>(0x1); // as a C caller's uninitialised pointers
    }
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
    ~Result() {
        for (long *&p : a)
            if (p != reinterpret_cast<long *>(0x1)) kd_free_array(&p);
    }
    /* Whether the vector holds the code of kv_station_vis_time (the bits of
     * codes 16 and 17 are exchanged, codes from 28 on lie four bits up). */
    bool has(long code) const {
        long func = KV_STATION_VIS_TIME_ID, n_codes = 0, codes[KV_MAX_COD];
        kv_get_code(&func, const_cast<long *>(ierr), &n_codes, codes);
        const long bit = code == 16 ? 17 : code == 17 ? 16 : code < 28 ? code : code + 4;
        for (long i = 0; i < n_codes; ++i)
            if (codes[i] == bit) return true;
        return false;
    }
};

/* The arguments of one call. */
struct Args {
    long type = 0, start = 2030, start_cycle = 0, stop = 2045, stop_cycle = 0, flag = 0;
    std::string swath, station = "NORTH70", db = ko_test::data("stations.txt");
    long mode = 1;
    double aos = 5.0, los = 5.0, min_duration = 0.0;
};

inline long call(ko_orbit_id *id, Args &g, Result &r) {
    return kv_station_vis_time(id, &g.type, &g.start, &g.start_cycle, &g.stop, &g.stop_cycle,
                               &g.flag, g.swath.data(), g.station.data(), g.db.data(), &g.mode,
                               &g.aos, &g.los, &g.min_duration, &r.n, &r.a[0], &r.a[1], &r.a[2],
                               &r.a[3], &r.a[4], &r.a[5], &r.a[6], &r.a[7], &r.a[8], &r.a[9],
                               &r.a[10], &r.a[11], r.ierr);
}

/* A temporary file of that text, removed at the end. */
struct TempFile {
    std::string name;
    explicit TempFile(const std::string &body) {
        char path[] = "/tmp/kv_stavis_XXXXXX";
        const int fd = mkstemp(path);
        FILE *f = fdopen(fd, "w");
        std::fputs(body.c_str(), f);
        std::fclose(f);
        name = path;
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    ~TempFile() { std::remove(name.c_str()); }
};

/* UTC day of an orbit position, by the orbit id's own conversion: seconds
 * since the node are elapsed seconds, so across a leap second the UTC day is
 * not the node's plus seconds / 86400. */
inline double time_of(ko_orbit_id *id, long orbit, double seconds) {
    long sec = static_cast<long>(std::floor(seconds));
    long us = std::lround((seconds - static_cast<double>(sec)) * 1e6);
    if (us == 1000000) ++sec, us = 0;
    long utc = 1, ierr[1];
    double t = 0.0;
    ko_orbit_to_time(id, &orbit, &sec, &us, &utc, &t, ierr);
    return t;
}

/* A swath template of the ground track of one orbit every 10 s, longitudes
 * from its node longitude, for a repeat cycle of days and orbits. */
inline std::string template_text(ko_orbit_id *id, long orbit, long days, long orbits,
                                 long first_valid = 1, long last_valid = 9999) {
    long o = orbit, ierr[1];
    double info[KO_ORBIT_INFO_NUM_RESULTS];
    ko_orbit_info(id, &o, info, ierr);
    const double period = static_cast<double>(days) * 86400.0 / static_cast<double>(orbits);
    const long lines = static_cast<long>(std::ceil(period / 10.0));
    std::string body = "SWATH_TEMPLATE\nVALIDITY " + std::to_string(first_valid) + " " +
                       std::to_string(last_valid) + "\nTYPE 0\nCLOSED 0\nSTEP 10\nREPEAT_CYCLE " +
                       std::to_string(days) + " " + std::to_string(orbits) +
                       "\nMLST_DRIFT 0\nCOMPATIBLE 1\nLINES " + std::to_string(lines) + " 1\n";
    kl_model_id none{nullptr};
    for (long i = 0; i < lines; ++i) {
        long mode = 0, utc = 1;
        double tt = time_of(id, o, 10.0 * static_cast<double>(i)), p[3], v[3], a[3];
        ko_osv_compute(id, &mode, &utc, &tt, p, v, a, ierr);
        double pp[4] = {0, p[0], p[1], p[2]}, vv[4] = {}, aa[4] = {};
        kl_cs_state st{7, {0, pp, vv, aa}};
        kl_geod_state g{};
        kl_err_struct e;
        KL_Car_Geo(&none, 0, &st, &g, &e);
        char line[80];
        std::snprintf(line, sizeof line, "%.9f %.9f\n", g.lon - info[4], g.lat);
        body += line;
    }
    return body + "END\n";
}

constexpr const char *kGroundTrack = "SWATH_DEFINITION\nSWATH 0 10.0\nEND\n";

} // namespace kv_test

#endif
