/* Passes of a point swath (the ground track) through ground zones: per orbit
 * group, the zone-visibility driver on the group's zone, prepared afresh, with
 * a fresh copy of the template for every call, since the driver changes the
 * template in place. With a swath definition the template is the orbit's own
 * ground track, made anew every KV_Compute_OSF_SDF_step orbits. */
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_to_time.h"
#include "kl_geodesy.h"
#include "kl_model.h"
#include "kv_lists.h"
#include "kv_segments.h"
#include "kv_swath.h"
#include "kv_zone.h"
#include "kv_zone_vis.h"
#include "zone_vis/zone_vis_ids.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace kelvo::kv {
namespace {

constexpr double kDeg = M_PI / 180.0;

/* A swath template over lines of its own (degrees from the node longitude). */
struct OwnTemplate {
    kd_stf_rec stf{};
    std::vector<kd_stf_line> lines;
    std::vector<double> points; // two doubles a point

    /* The lines' point arrays, n_points points each, laid into points. */
    void lay_out(long n_points) {
        lines.assign(static_cast<size_t>(stf.num_lines), kd_stf_line{});
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i] = {n_points, reinterpret_cast<double(*)[2]>(points.data() + 2 * n_points * i)};
        stf.line = lines.empty() ? nullptr : lines.data();
    }
    void copy_of(const kd_stf_rec &src) {
        stf = src;
        const long w = src.points_per_line;
        points.assign(static_cast<size_t>(2 * w * src.num_lines), 0.0);
        lay_out(w);
        for (long i = 0; i < src.num_lines; ++i)
            for (long j = 0; j < w && j < src.line[i].num_points; ++j) {
                stf.line[i].point[j][0] = src.line[i].point[j][0];
                stf.line[i].point[j][1] = src.line[i].point[j][1];
            }
    }
};

/* Node longitude of an orbit, degrees. */
bool anx_longitude(ko_orbit_id *orbit_id, long orbit, long orbit_class, double *deg) {
    kl_model_id model = ko_orbit_get_model_id(orbit_id);
    kl_time_id time = ko_orbit_get_time_id(orbit_id);
    long repeat = 0, length = 0;
    double rad = 0.0;
    if (KV_OrbitInfo_Aux(orbit_id, &model, &time, orbit, 1, orbit_class, &repeat, &length, &rad) <
        0)
        return false;
    *deg = rad / kDeg;
    return true;
}

/* The ground track of one orbit as a point-swath template: a line every step
 * seconds from the node to the first one at or past the nodal period, so the
 * last piece reaches the end of the orbit. For orbit scenarios the repeat cycle
 * is that of the orbit's change, which the driver's orbit groups follow. */
bool track_template(ko_orbit_id *orbit_id, long orbit, long orbit_class, double step,
                    OwnTemplate &out) {
    kv_orbit_info_rec info{};
    kv_err_struct err{};
    double anx_lon = 0.0, anx = 0.0;
    long zero = 0, utc = 1, ierr[1];
    if (KV_Compute_orbit_information(orbit_id, orbit, orbit_class, &info, &err) < 0 ||
        !anx_longitude(orbit_id, orbit, orbit_class, &anx_lon) ||
        ko_orbit_to_time(orbit_id, &orbit, &zero, &zero, &utc, &anx, ierr) < 0)
        return false;
    const double period = info.nodal_period;
    if (!std::isfinite(period) || period <= 0.0) return false;
    kd_stf_rec &s = out.stf;
    s = kd_stf_rec{};
    s.first_orbit = orbit;
    s.last_orbit = orbit;
    s.num_lines = static_cast<long>(std::ceil(period / step)) + 1;
    s.step = step;
    s.points_per_line = 1;
    s.compatible = 1;
    const ko_orbit_id_rec *rec = KO_Orbit_id_record(orbit_id);
    const long k = KV_Find_Orbital_Change(orbit, rec);
    if (orbit_class == KV_ORBIT_CLASS_OSF && k >= 0) {
        s.repeat_cycle = rec->osf[k].repeat_cycle;
        s.cycle_length = rec->osf[k].cycle_length;
        s.mlst_drift = rec->osf[k].mlst_drift;
    }
    out.points.assign(static_cast<size_t>(2 * s.num_lines), 0.0);
    out.lay_out(1);
    const kl_model_id caller = ko_orbit_get_model_id(orbit_id);
    LocalModel model(&caller);
    for (long i = 0; i < s.num_lines; ++i) {
        long mode = 0;
        double t = anx + static_cast<double>(i) * step / 86400.0, pos[3], vel[3], acc[3];
        if (ko_osv_compute(orbit_id, &mode, &utc, &t, pos, vel, acc, ierr) < 0) return false;
        CsState st(RORAZ_FIXED, 0);
        KL_Set_cs_state(RORAZ_FIXED, 0, pos, vel, acc, st.get());
        kl_geod_state g{};
        kl_err_struct e;
        if (KL_Car_Geo(model.handle(), 0, st.get(), &g, &e) < 0) return false;
        s.line[i].point[0][0] = g.lon - anx_lon;
        s.line[i].point[0][1] = g.lat;
    }
    return true;
}

/* A zone of the caller's (degrees, as converted) prepared for the driver in a
 * record of its own, the caller's left as it was. */
struct PreparedZone {
    kd_zone_rec rec{};
    std::vector<kv_zone_side> sides;
    kv_zone_bounds bounds{};
    PreparedZone() = default;
    PreparedZone(const PreparedZone &) = delete;
    PreparedZone &operator=(const PreparedZone &) = delete;
    ~PreparedZone() { kd_free_zone(&rec); }

    bool make(ko_orbit_id *orbit_id, const kd_stf_rec &stf, const kd_zone_rec &zone) {
        long n = zone.num_points, projection = zone.projection;
        double diameter = zone.diameter;
        if (n < 1 || !zone.point) return false;
        std::vector<double> lon(static_cast<size_t>(n)), lat(static_cast<size_t>(n));
        for (long i = 0; i < n; ++i) {
            lon[i] = zone.point[i][0];
            lat[i] = zone.point[i][1];
        }
        kv_err_struct err{};
        if (KV_Zone_rec_conversion(&projection, &n, lon.data(), lat.data(), &diameter, &rec, &err) <
            0)
            return false;
        sides.assign(static_cast<size_t>(n + KV_CIRCLE_POINTS), kv_zone_side{});
        return KV_Zone_computations(orbit_id, &stf, &rec, KV_CIRCLE_POINTS, sides.data(), &bounds,
                                    &err) >= 0;
    }
};

/* The passes of the loop, in time order, with the nodal periods of their
 * orbits for the orbit-end instants. */
class Passes {
public:
    Passes(ko_orbit_id *orbit_id, long orbit_class) : id_(orbit_id), class_(orbit_class) {}

    /* Appends the driver's intervals, joining one that resumes at the instant
     * where the previous one ended (a pass across a node or the boundary of
     * two driver calls). */
    bool add(const kv_interval_list &list) {
        for (long q = 0; q < list.count; ++q) {
            kv_interval v = list.interval[q];
            if (!normalise(v.start, false) || !normalise(v.stop, true)) return false;
            if (!list_.empty() && continues(list_.back().stop, v.start)) {
                list_.back().stop = v.stop;
                continue;
            }
            list_.push_back(v);
        }
        return true;
    }
    const std::vector<kv_interval> &list() const { return list_; }

private:
    /* Seconds 99999 are the end of the orbit: a start there is the next
     * orbit's node, a stop keeps its orbit at the nodal period (rounded up to
     * the microsecond, so that it reads as the end). */
    bool normalise(kv_orbit_instant &i, bool stop) {
        if (i.seconds != 99999) return true;
        if (!stop) {
            i = {i.orbit + 1, 0, 0};
            return true;
        }
        double p = 0.0;
        if (!period(i.orbit, &p)) return false;
        i.seconds = static_cast<long>(std::floor(p));
        i.microseconds = static_cast<long>(std::ceil((p - std::floor(p)) * 1e6));
        if (i.microseconds >= 1000000) ++i.seconds, i.microseconds = 0;
        return true;
    }
    bool continues(const kv_orbit_instant &end, const kv_orbit_instant &next) {
        const double a = static_cast<double>(end.seconds) + 1e-6 * end.microseconds;
        const double b = static_cast<double>(next.seconds) + 1e-6 * next.microseconds;
        if (end.orbit == next.orbit) return b - a <= kJoin;
        double p = 0.0;
        return next.orbit == end.orbit + 1 && b <= kJoin && period(end.orbit, &p) && a >= p - kJoin;
    }
    bool period(long orbit, double *p) {
        kv_orbit_info_rec info{};
        kv_err_struct err{};
        if (KV_Compute_orbit_information(id_, orbit, class_, &info, &err) < 0) return false;
        *p = info.nodal_period;
        return true;
    }
    static constexpr double kJoin = 1e-3; // s: instants this close are one
    ko_orbit_id *id_;
    long class_;
    std::vector<kv_interval> list_;
};

/* One driver call over orbits first to last; false when it fails. */
bool drive(ko_orbit_id *orbit_id, long first, long last, const kd_stf_rec &stf, PreparedZone &zone,
           Passes &out) {
    OwnTemplate copy;
    copy.copy_of(stf);
    kv_interval_list list;
    KV_Interval_init(&list);
    kv_err_struct err{};
    const long st = KV_Zone_vis_time(orbit_id, &first, &last, &copy.stf, &zone.rec,
                                     zone.sides.data(), &zone.bounds, &list, &err);
    const bool ok = st >= 0 && out.add(list);
    KV_Free_intervals(&list);
    return ok;
}

/* The passes of one group of orbits through its zone. */
long group_passes(ko_orbit_id *orbit_id, long orbit_class, long first, long last, long swath_flag,
                  const kd_sdf_rec *sdf, const kd_stf_rec *stf, const kd_zone_rec &zone,
                  Passes &out, bool *validity_warning) {
    namespace ids = zone_vis_time;
    if (swath_flag == 0) {
        PreparedZone prepared;
        if (!prepared.make(orbit_id, *stf, zone)) return ids::kZoneConversion;
        if (!drive(orbit_id, first, last, *stf, prepared, out)) return ids::kPoint;
        return 0;
    }
    for (long o = first; o <= last;) {
        long n = 0;
        kv_err_struct err{};
        const long st = KV_Compute_OSF_SDF_step(orbit_id, &o, &last, &swath_flag, &n, &err);
        if (st < 0) return ids::kOrbitInfo;
        if (st > 0) *validity_warning = true;
        if (n < 1) n = 1;
        OwnTemplate track;
        if (!track_template(orbit_id, o, orbit_class, sdf->step, track)) return ids::kSwathPos;
        PreparedZone prepared;
        if (!prepared.make(orbit_id, track.stf, zone)) return ids::kZoneConversion;
        if (!drive(orbit_id, o, o + n - 1, track.stf, prepared, out)) return ids::kPoint;
        o += n;
    }
    return 0;
}

long *copy_field(const std::vector<kv_interval> &v, long kv_orbit_instant::*f, bool start) {
    long *a = static_cast<long *>(std::malloc((v.empty() ? 1 : v.size()) * sizeof(long)));
    if (!a) return nullptr;
    for (size_t i = 0; i < v.size(); ++i)
        a[i] = (start ? v[i].start : v[i].stop).*f;
    return a;
}

} // namespace
} // namespace kelvo::kv

using namespace kelvo::kv;

extern "C" long KV_Zone_vis_time_loop_old(ko_orbit_id *orbit_id, long orbit_class, long start,
                                          long stop, long swath_flag, const kd_sdf_rec *sdf,
                                          kd_stf_rec *stf, long /*flag1*/, long /*flag2*/,
                                          long num_groups, const long *group_orbit,
                                          kd_zone_rec *zones, long *num_passes, long **start_orbit,
                                          long **start_seconds, long **start_us, long **stop_orbit,
                                          long **stop_seconds, long **stop_us, long **aux,
                                          long ierr[3]) {
    namespace ids = zone_vis_time;
    kv_err_struct err;
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, &err, ierr, ids::kWords, &ctx);
    if (!orbit_id || !num_passes || !start_orbit || !start_seconds || !start_us || !stop_orbit ||
        !stop_seconds || !stop_us || !aux || !zones || !group_orbit || num_groups < 1 ||
        stop < start || (swath_flag == 0 && (!stf || !stf->line)) ||
        (swath_flag > 0 && (!sdf || !(sdf->step > 0.0))) || swath_flag < 0)
        return KV_Store_function_error(&ctx, ids::kOrbitId, nullptr);
    try {
        Passes passes(orbit_id, orbit_class);
        bool warned = false;
        for (long g = 0; g < num_groups; ++g) {
            const long first = g == 0 ? start : group_orbit[g];
            const long last = g + 1 < num_groups ? group_orbit[g + 1] - 1 : stop;
            if (first > last) continue;
            const long code = group_passes(orbit_id, orbit_class, first, last, swath_flag, sdf, stf,
                                           zones[g], passes, &warned);
            if (code != 0) return KV_Store_function_error(&ctx, code, nullptr);
        }
        const auto &v = passes.list();
        long *a[6] = {copy_field(v, &kv_orbit_instant::orbit, true),
                      copy_field(v, &kv_orbit_instant::seconds, true),
                      copy_field(v, &kv_orbit_instant::microseconds, true),
                      copy_field(v, &kv_orbit_instant::orbit, false),
                      copy_field(v, &kv_orbit_instant::seconds, false),
                      copy_field(v, &kv_orbit_instant::microseconds, false)};
        for (long *p : a)
            if (!p) {
                for (long *q : a)
                    std::free(q);
                return KV_Store_function_error(&ctx, ids::kSegmentsMemory, nullptr);
            }
        *start_orbit = a[0];
        *start_seconds = a[1];
        *start_us = a[2];
        *stop_orbit = a[3];
        *stop_seconds = a[4];
        *stop_us = a[5];
        *aux = nullptr;
        *num_passes = static_cast<long>(v.size());
        if (warned) return KV_Store_function_error(&ctx, ids::kMlstValidity, nullptr);
        return 0;
    } catch (const std::bad_alloc &) {
        return KV_Store_function_error(&ctx, ids::kMemory, nullptr);
    }
}
