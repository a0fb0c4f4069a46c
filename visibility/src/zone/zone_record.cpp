/*
 * Zone records from point arrays, their release, and the longitude offset of a
 * zone across the 0/360 meridian.
 */
#include "kv_zone.h"

#include "kelvo_data_handling.h"
#include "kl_math.h"
#include "zone/zone_ids.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

namespace ids = kelvo::kv::zone_rec_conversion;

// Fills the text fields with fixed words. Each write is bounded by sizeof, which works only while
// these members are arrays inside the record and not pointers.
void set_texts(kd_zone_rec *zone) {
    std::snprintf(zone->zone_id, sizeof zone->zone_id, "%s", "ZONEID");
    std::snprintf(zone->description, sizeof zone->description, "%s", "DESCRIPTION");
    std::snprintf(zone->surface, sizeof zone->surface, "%s", "SURFACE");
    std::snprintf(zone->creator, sizeof zone->creator, "%s", "CREATOR");
}

} // namespace

extern "C" {

long KV_Zone_rec_conversion(long *projection, long *num_points, double longitudes[],
                            double latitudes[], double *diameter, kd_zone_rec *zone,
                            kv_err_struct *err) {
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    if (num_points == nullptr || zone == nullptr || *num_points == 0) {
        KV_Store_function_error(&ctx, ids::kNoPoints, nullptr);
        return -1;
    }
    const long n = *num_points;
    // A negative count is accepted before the arrays are checked, so they may be null here. Only
    // num_points, set to -1, and the texts are written; the other fields keep what they held.
    if (n < 0) {
        zone->num_points = -1;
        set_texts(zone);
        return 0;
    }
    if (projection == nullptr || longitudes == nullptr || latitudes == nullptr ||
        diameter == nullptr) {
        KV_Store_function_error(&ctx, ids::kNoPoints, nullptr);
        return -1;
    }
    zone->diameter = 0.0;
    zone->projection = *projection;
    zone->num_points = n;
    // The old pointer is overwritten, not released, so a record that already owns points must go
    // through kd_free_zone first.
    zone->point = nullptr;
    // From three points up one spare slot is allocated but not counted: with n = 4 there are five
    // slots, the fifth stays zero from calloc and num_points stays 4.
    const size_t room = static_cast<size_t>(n >= 3 ? n + 1 : n);
    auto *pts = static_cast<double(*)[2]>(std::calloc(room, sizeof(double[2])));
    if (pts == nullptr) {
        zone->num_points = 0;
        KV_Store_function_error(&ctx, ids::kMemory, nullptr);
        return -1;
    }
    for (long i = 0; i < n; ++i) {
        pts[i][0] = longitudes[i];
        pts[i][1] = latitudes[i];
    }
    zone->point = pts;
    zone->diameter = *diameter;
    // The type follows from the count alone, except that a single point with a positive diameter
    // becomes a circle.
    if (n == 1)
        zone->zone_type = zone->diameter > 0.0 ? KD_ZONE_CIRCLE : KD_ZONE_POINT;
    else
        zone->zone_type = n == 2 ? KD_ZONE_LINE : KD_ZONE_POLYGON;
    set_texts(zone);
    return 0;
}

void kd_free_zone(kd_zone_rec *zone) {
    if (zone == nullptr) return;
    kd_free_array(&zone->point);
    // The count is reset along with the array so that loops over the points find none.
    zone->num_points = 0;
}

/* The westmost point of a set across the meridian is the one east of 180 that
 * lies farthest west; shifting by 360 minus its longitude brings it to 0. */
double KV_Get_min_lon_rec(const kd_zone_rec *zone) {
    if (zone == nullptr || zone->point == nullptr || zone->num_points < 2) return 0.0;
    const long n = zone->num_points;
    bool crosses = false;
    // Only consecutive points are compared; the pair from last to first is not, unlike in
    // KV_Get_min_lon.
    for (long i = 0; i + 1 < n && !crosses; ++i)
        crosses = std::fabs(zone->point[i][0] - zone->point[i + 1][0]) > 180.0;
    if (!crosses) return 0.0;
    // For 350, 340 and 10 the jump from 340 to 10 counts as a crossing, the candidates are 10 and
    // 20, and 20 is returned.
    double offset = 0.0;
    for (long i = 0; i < n; ++i) {
        const double lon = zone->point[i][0];
        if (lon > 180.0 && 360.0 - lon > offset) offset = 360.0 - lon;
    }
    return offset;
}

// Works on a bare array taken as a ring, with h as half a turn in degrees or radians. From the
// larger longitude of the first crossing pair, m moves down to smaller values less than h below
// it. In degrees, 350, 340 and 10 start m at 340, 10 is too far away, and the result is 20.
double KV_Get_min_lon(long n, const double longitudes[], long deg) {
    if (n <= 0 || longitudes == nullptr) return 0.0;
    const double h = deg != 0 ? 180.0 : KL_PI;
    long first = -1;
    for (long i = 0; i < n && first < 0; ++i)
        if (std::fabs(longitudes[i] - longitudes[(i + 1) % n]) > h) first = i;
    if (first < 0) return 0.0;
    double m = std::fmax(longitudes[first], longitudes[(first + 1) % n]);
    for (long i = 0; i < n; ++i)
        if (longitudes[i] < m && m - longitudes[i] < h) m = longitudes[i];
    return 2.0 * h - m;
}

} // extern "C"
