// Zone visibility over one repeat cycle (orbits 2001 to 2501 of
// core/tests/data/osf_leap_2016.xml: 35 days, 501 orbits) for a polygon at
// 60 deg north, gnomonic, beside a brute-force scan at 1 s steps on the orbit
// id's own states: the swath's points under the satellite each second, tested
// against the polygon on the sphere. Swaths: the ground track (one point per
// line) and a cross-track line of five points 4 deg either side, both every
// 10 s of orbit 2001 relative to its node. Prints the interval counts and the
// ratio (scan time / ours).
#include "bench_osf_orbit.h"
#include "kelvo_data_handling.h"
#include "kelvo_lib_time_init.h"
#include "kelvo_orbit.h"
#include "kv_lists.h"
#include "kv_zone.h"
#include "kv_zone_vis.h"
#include "../visibility/tests/sub_satellite.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr double kStep = 10.0;
constexpr double kHalfWidth = 4.0; // deg, of the cross-track swath

using Pt = std::array<double, 2>;

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::vector<Pt> swath_at(ko_orbit_id *id, double t, long w) {
    return kv_test::swath_points(id, t, w, kHalfWidth);
}

/* The polygon in the gnomonic plane about its centre, where its great-circle
 * sides and the swath's great-circle arcs are straight. */
struct Polygon {
    Pt centre;
    std::vector<Pt> ring;
    bool plane(const Pt &p, Pt &xy) const {
        const double dl = (p[0] - centre[0]) * kDeg, s0 = std::sin(centre[1] * kDeg),
                     c0 = std::cos(centre[1] * kDeg);
        const double s = std::sin(p[1] * kDeg), cp = std::cos(p[1] * kDeg);
        const double cc = s0 * s + c0 * cp * std::cos(dl);
        if (cc <= 0.0) return false;
        xy = {cp * std::sin(dl) / cc, (c0 * s - s0 * cp * std::cos(dl)) / cc};
        return true;
    }
    bool inside(const Pt &xy) const {
        bool in = false;
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Pt &a = ring[i], &b = ring[j];
            if ((a[1] > xy[1]) != (b[1] > xy[1]) &&
                xy[0] < (b[0] - a[0]) * (xy[1] - a[1]) / (b[1] - a[1]) + a[0])
                in = !in;
        }
        return in;
    }
    static double cross(const Pt &o, const Pt &a, const Pt &b) {
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
    }
    bool crosses(const Pt &p, const Pt &q) const {
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            if (cross(p, q, ring[i]) * cross(p, q, ring[j]) < 0.0 &&
                cross(ring[i], ring[j], p) * cross(ring[i], ring[j], q) < 0.0)
                return true;
        return false;
    }
    /* Whether the swath meets the polygon: a point inside, or a piece of the
     * cross-track line crossing a side. */
    bool seen(const std::vector<Pt> &swath) const {
        std::vector<Pt> xy(swath.size());
        for (size_t k = 0; k < swath.size(); ++k)
            if (!plane(swath[k], xy[k])) return false;
        for (size_t k = 0; k < xy.size(); ++k)
            if (inside(xy[k]) || (k > 0 && crosses(xy[k - 1], xy[k]))) return true;
        return false;
    }
};

/* Intervals of the scan every second from the node of orbit o0 to that of o1. */
long scan(ko_orbit_id *id, const Polygon &z, double t0, double t1, long w) {
    long n = 0;
    bool was = false;
    const long steps = static_cast<long>((t1 - t0) * 86400.0);
    for (long k = 0; k < steps; ++k) {
        const bool now = z.seen(swath_at(id, t0 + static_cast<double>(k) / 86400.0, w));
        if (now && !was) ++n;
        was = now;
    }
    return n;
}

} // namespace

int main() {
    kl_time_id time{nullptr};
    ko_orbit_id orbit{nullptr};
    if (!kelvo_bench::open_osf_leap_2016(&time, &orbit)) return 1;
    long ierr[2] = {0, 0};
    const long start = 2001, stop = 2501;
    long zero = 0, utc_ref = 1, after = stop + 1, ref_orbit = start;
    double first = 0, last = 0, info[KO_ORBIT_INFO_NUM_RESULTS];
    ko_orbit_to_time(&orbit, &ref_orbit, &zero, &zero, &utc_ref, &first, ierr);
    ko_orbit_to_time(&orbit, &after, &zero, &zero, &utc_ref, &last, ierr);
    ko_orbit_info(&orbit, &ref_orbit, info, ierr);
    const double period = 35.0 * 86400.0 / 501.0;
    const long lines = static_cast<long>(std::ceil(period / kStep));

    const std::vector<Pt> pentagon = {{0, 55}, {40, 55}, {40, 65}, {20, 59}, {0, 65}};
    Polygon z{{20.0, 60.0}, {}};
    for (const Pt &p : pentagon) {
        Pt xy;
        z.plane(p, xy);
        z.ring.push_back(xy);
    }
    for (long w : {1L, 5L}) {
        // The template, its lines relative to the node of orbit 2001.
        std::vector<std::vector<Pt>> pts;
        for (long i = 0; i < lines; ++i) {
            std::vector<Pt> line = swath_at(&orbit, first + kStep * i / 86400.0, w);
            for (Pt &p : line)
                p[0] -= info[4];
            pts.push_back(line);
        }
        std::vector<kd_stf_line> stf_lines;
        for (auto &l : pts)
            stf_lines.push_back({w, reinterpret_cast<double(*)[2]>(l.data())});
        kd_stf_rec stf{};
        stf.num_lines = lines;
        stf.step = kStep;
        stf.points_per_line = w;
        stf.repeat_cycle = 35;
        stf.cycle_length = 501;
        stf.line = stf_lines.data();

        std::vector<double> lon, lat;
        for (const Pt &p : pentagon) {
            lon.push_back(p[0]);
            lat.push_back(p[1]);
        }
        long projection = 1, np = static_cast<long>(pentagon.size());
        double diameter = 0.0;
        kd_zone_rec zone{};
        kv_zone_side sides[8];
        kv_zone_bounds bounds{};
        kv_err_struct err{};
        KV_Zone_rec_conversion(&projection, &np, lon.data(), lat.data(), &diameter, &zone, &err);
        KV_Zone_computations(&orbit, &stf, &zone, KV_CIRCLE_POINTS, sides, &bounds, &err);

        kv_interval_list out{};
        long a = start, b = stop;
        auto c0 = std::chrono::steady_clock::now();
        const long st = KV_Zone_vis_time(&orbit, &a, &b, &stf, &zone, sides, &bounds, &out, &err);
        const double ours = seconds_since(c0);
        c0 = std::chrono::steady_clock::now();
        const long brute = scan(&orbit, z, first, last, w);
        const double theirs = seconds_since(c0);

        std::printf("KV_Zone_vis_time, %ld point(s) a line: status %ld, %ld intervals in %.4f s\n",
                    w, st, out.count, ours);
        std::printf("1 s scan: %ld intervals in %.3f s\n", brute, theirs);
        std::printf("ratio (scan time / KV_Zone_vis_time time): %.1f (at least 20 wanted)\n",
                    theirs / ours);
        KV_Free_intervals(&out);
        kd_free_zone(&zone);
    }
    ko_orbit_close(&orbit, ierr);
    kl_time_ref_close(&time, ierr);
    return 0;
}
