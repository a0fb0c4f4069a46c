/* The DORIS point table of orbit mode 7. */
#include "doris/doris_points.h"

#include <algorithm>

namespace kelvo::ko::doris {

namespace {
constexpr double kLeapDays = 1.0 / 86400.0;
}

/* The nearest points of a time-ordered table form one run: grown from the
 * first point at or after t_mid towards whichever neighbour is nearer. */
void KO_Doris_keep_nearest(std::vector<ko_doris_point> &points, double t_mid, size_t keep) {
    const size_t n = points.size();
    // Past this point n > keep, which the loop below relies on: lo == 0 and hi == n cannot both
    // hold while fewer than keep points are taken.
    if (n <= keep) return;
    auto first_after =
        std::lower_bound(points.begin(), points.end(), t_mid,
                         [](const ko_doris_point &p, double t) { return p.time < t; });
    size_t lo = static_cast<size_t>(first_after - points.begin()), hi = lo;
    // The run is [lo, hi), and a tie takes the earlier point. With times 1, 2, 4, 7, t_mid 3 and
    // keep 2, it starts empty at index 2, takes 2 on the tie, then 4.
    while (hi - lo < keep) {
        if (lo == 0)
            ++hi;
        else if (hi == n)
            --lo;
        else if (t_mid - points[lo - 1].time <= points[hi].time - t_mid)
            --lo;
        else
            ++hi;
    }
    // The tail goes first, because erasing the front would shift the position hi refers to.
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(hi), points.end());
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(lo));
}

bool KO_Doris_leap_inside(const std::vector<ko_doris_point> &points, double leap_time,
                          long leap_sign) {
    // The empty test must come first, as front() and back() need a point.
    if (points.empty() || (leap_sign != 1 && leap_sign != -1)) return false;
    return leap_time > points.front().time && leap_time < points.back().time;
}

bool KO_Doris_shift_over_leap(std::vector<ko_doris_point> &points, double leap_time,
                              long leap_sign) {
    if (!KO_Doris_leap_inside(points, leap_time, leap_sign)) return false;
    for (ko_doris_point &p : points) {
        // A point exactly at leap_time moves for an inserted second but stays for a removed one.
        if (leap_sign == 1 && p.time >= leap_time) p.time += kLeapDays;
        if (leap_sign == -1 && p.time > leap_time) p.time -= kLeapDays;
    }
    return true;
}

} // namespace kelvo::ko::doris
