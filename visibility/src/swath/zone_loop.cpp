/* Passes of a point swath (the ground track) through ground zones, orbit by
 * orbit: a swath point is inside a zone when it lies inside the zone's
 * polygon in the gnomonic projection about the zone's centre, where great
 * circles are straight lines. */
#include "kelvo_orbit_osv.h"
#include "kl_geodesy.h"
#include "kl_model.h"
#include "kv_segments.h"
#include "kv_swath.h"
#include "zone_vis/zone_vis_ids.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kelvo::kv {
namespace {

constexpr double kDeg = M_PI / 180.0;

void unit(double lon, double lat, double u[3]) {
    u[0] = std::cos(lat * kDeg) * std::cos(lon * kDeg);
    u[1] = std::cos(lat * kDeg) * std::sin(lon * kDeg);
    u[2] = std::sin(lat * kDeg);
}

/* A zone in the tangent plane at its centre. */
class Zone {
public:
    explicit Zone(const kd_zone_rec &z) {
        const long n = z.num_points;
        double c[3] = {0, 0, 0};
        std::vector<std::array<double, 3>> u(static_cast<size_t>(n > 0 ? n : 0));
        for (long i = 0; i < n; ++i) {
            unit(z.point[i][0], z.point[i][1], u[i].data());
            for (int k = 0; k < 3; ++k)
                c[k] += u[i][k];
        }
        const double norm = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        if (n < 3 || norm == 0.0) return;
        for (int k = 0; k < 3; ++k)
            c_[k] = c[k] / norm;
        // East and north axes of the tangent plane (any pair at a pole).
        e_[0] = -c_[1];
        e_[1] = c_[0];
        e_[2] = 0.0;
        double ne = std::hypot(e_[0], e_[1]);
        if (ne < 1e-12) e_[0] = 1.0, e_[1] = 0.0, ne = 1.0;
        e_[0] /= ne;
        e_[1] /= ne;
        n_[0] = c_[1] * e_[2] - c_[2] * e_[1];
        n_[1] = c_[2] * e_[0] - c_[0] * e_[2];
        n_[2] = c_[0] * e_[1] - c_[1] * e_[0];
        for (long i = 0; i < n; ++i) {
            double x, y;
            if (!project(u[i].data(), &x, &y)) return;
            x_.push_back(x);
            y_.push_back(y);
        }
        valid_ = true;
    }
    bool valid() const { return valid_; }

    /* Crossing-number test in the plane. */
    bool inside(double lon, double lat) const {
        double u[3], x, y;
        unit(lon, lat, u);
        if (!project(u, &x, &y)) return false;
        bool in = false;
        const size_t n = x_.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++)
            if ((y_[i] > y) != (y_[j] > y) &&
                x < (x_[j] - x_[i]) * (y - y_[i]) / (y_[j] - y_[i]) + x_[i])
                in = !in;
        return in;
    }

private:
    bool project(const double u[3], double *x, double *y) const {
        const double d = u[0] * c_[0] + u[1] * c_[1] + u[2] * c_[2];
        if (d <= 1e-9) return false; // a quarter turn or more from the centre
        *x = (u[0] * e_[0] + u[1] * e_[1] + u[2] * e_[2]) / d;
        *y = (u[0] * n_[0] + u[1] * n_[1] + u[2] * n_[2]) / d;
        return true;
    }
    double c_[3] = {0, 0, 1}, e_[3] = {1, 0, 0}, n_[3] = {0, 1, 0};
    std::vector<double> x_, y_;
    bool valid_ = false;
};

/* One orbit's point swath: time since the ANX (s), longitude from the ANX
 * longitude and latitude (deg). */
struct Track {
    std::vector<double> t, lon, lat;
};

Track from_template(const kd_stf_rec &stf) {
    Track tr;
    for (long i = 0; i < stf.num_lines; ++i) {
        tr.t.push_back(static_cast<double>(i) * stf.step);
        tr.lon.push_back(stf.line[i].point[0][0]);
        tr.lat.push_back(stf.line[i].point[0][1]);
    }
    return tr;
}

/* The ground track of one orbit at the definition's step, from its states. */
bool from_orbit(ko_orbit_id *orbit_id, long orbit, double anx_lon_deg, double period, double step,
                Track &tr) {
    long zero = 0, utc = 1, mode = 0, ierr[1];
    double anx = 0.0;
    if (ko_orbit_to_time(orbit_id, &orbit, &zero, &zero, &utc, &anx, ierr) < 0) return false;
    const kl_model_id caller = ko_orbit_get_model_id(orbit_id);
    LocalModel model(&caller);
    for (double s = 0.0; s < period; s += step) {
        double t = anx + s / 86400.0, pos[3], vel[3], acc[3];
        if (ko_osv_compute(orbit_id, &mode, &utc, &t, pos, vel, acc, ierr) < 0) return false;
        CsState st(RORAZ_FIXED, 0);
        KL_Set_cs_state(RORAZ_FIXED, 0, pos, vel, acc, st.get());
        kl_geod_state g{};
        kl_err_struct e;
        if (KL_Car_Geo(model.handle(), 0, st.get(), &g, &e) < 0) return false;
        tr.t.push_back(s);
        tr.lon.push_back(g.lon - anx_lon_deg);
        tr.lat.push_back(g.lat);
    }
    return true;
}

struct Passes {
    std::vector<kv_interval> list;
    bool open = false;
    kv_orbit_instant last{};
    void sample(bool in, long orbit, double t) {
        kv_orbit_instant at{orbit, static_cast<long>(std::floor(t)), 0};
        at.microseconds = static_cast<long>((t - static_cast<double>(at.seconds)) * 1e6);
        if (in && !open) list.push_back({at, at});
        if (!in && open) list.back().stop = last;
        open = in;
        last = at;
    }
    void close() {
        if (open) list.back().stop = last;
        open = false;
    }
};

long anx_longitude(ko_orbit_id *orbit_id, long orbit, long orbit_class, double *deg) {
    kl_model_id model = ko_orbit_get_model_id(orbit_id);
    kl_time_id time = ko_orbit_get_time_id(orbit_id);
    long repeat = 0, length = 0;
    double rad = 0.0;
    if (KV_OrbitInfo_Aux(orbit_id, &model, &time, orbit, 1, orbit_class, &repeat, &length, &rad) <
        0)
        return -1;
    *deg = rad / kDeg;
    return 0;
}

/* The passes of one group of orbits through its zone. */
long group_passes(ko_orbit_id *orbit_id, long orbit_class, long first, long last, long swath_flag,
                  const kd_sdf_rec *sdf, const kd_stf_rec *stf, const Zone &zone, Passes &out,
                  bool *validity_warning) {
    Track track;
    long track_until = first - 1;
    for (long o = first; o <= last; ++o) {
        double anx_lon = 0.0;
        if (anx_longitude(orbit_id, o, orbit_class, &anx_lon) < 0) return -1;
        if (swath_flag == 0 && o == first) track = from_template(*stf);
        if (swath_flag > 0 && o > track_until) {
            long n = 0;
            kv_err_struct err;
            const long st = KV_Compute_OSF_SDF_step(orbit_id, &o, &last, &swath_flag, &n, &err);
            if (st < 0) return -1;
            if (st > 0) *validity_warning = true;
            kv_orbit_info_rec info{};
            if (KV_Compute_orbit_information(orbit_id, o, orbit_class, &info, &err) < 0) return -1;
            track = Track{};
            if (!from_orbit(orbit_id, o, anx_lon, info.nodal_period, sdf->step, track)) return -1;
            track_until = o + (n > 0 ? n : 1) - 1;
        }
        for (size_t i = 0; i < track.t.size(); ++i)
            out.sample(zone.inside(track.lon[i] + anx_lon, track.lat[i]), o, track.t[i]);
    }
    out.close();
    return 0;
}

long *copy_field(const std::vector<kv_interval> &v, long kv_interval::*, long kv_orbit_instant::*f,
                 bool start) {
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
        (swath_flag > 0 && (!sdf || sdf->step <= 0.0)) || swath_flag < 0)
        return KV_Store_function_error(&ctx, ids::kOrbitId, nullptr);
    Passes passes;
    bool warned = false;
    for (long g = 0; g < num_groups; ++g) {
        const long first = g == 0 ? start : group_orbit[g];
        const long last = g + 1 < num_groups ? group_orbit[g + 1] - 1 : stop;
        const Zone zone(zones[g]);
        if (!zone.valid()) return KV_Store_function_error(&ctx, ids::kNoZone, nullptr);
        if (first > last) continue;
        if (group_passes(orbit_id, orbit_class, first, last, swath_flag, sdf, stf, zone, passes,
                         &warned) < 0)
            return KV_Store_function_error(&ctx, ids::kOrbitInfo, nullptr);
    }
    const auto &v = passes.list;
    long *a[6] = {copy_field(v, nullptr, &kv_orbit_instant::orbit, true),
                  copy_field(v, nullptr, &kv_orbit_instant::seconds, true),
                  copy_field(v, nullptr, &kv_orbit_instant::microseconds, true),
                  copy_field(v, nullptr, &kv_orbit_instant::orbit, false),
                  copy_field(v, nullptr, &kv_orbit_instant::seconds, false),
                  copy_field(v, nullptr, &kv_orbit_instant::microseconds, false)};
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
}
