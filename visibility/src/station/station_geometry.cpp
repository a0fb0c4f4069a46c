/* Station geometry of the passes: the satellite's azimuth and elevation seen
 * from a station, the refinement of AOS and LOS to the mask, the zero-Doppler
 * instant, the mask as a ground outline and the check of the inputs. */
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "kelvo_orbit_to_time.h"
#include "kl_geodesy.h"
#include "kl_model.h"
#include "kl_satframes.h"
#include "kv_station.h"
#include "station/station_ids.h"

#include <cmath>

namespace kelvo::kv {
namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr double kDay = 86400.0;
constexpr double kAccuracyDeg = 0.001; // elevation accuracy of a refined transition
constexpr double kSearchStep = 5.0;    // s, bracketing step of the refinement
constexpr double kSearchSpan = 600.0;  // s, farthest the refinement looks
constexpr double kTimeTol = 1e-6;      // s, bisection end

/* The station's Roraz-fixed position and the rows of its east-north-up axes. */
struct StationFrame {
    double pos[3];
    double enu[3][3];
};

bool station_frame(ko_orbit_id *orbit_id, const kd_station_rec &st, StationFrame &out) {
    const kl_model_id caller = ko_orbit_get_model_id(orbit_id);
    LocalModel model(&caller);
    kl_geod_state geo{};
    geo.lon = st.lon;
    geo.lat = st.lat;
    geo.alt = st.alt;
    CsState p(RORAZ_FIXED, 0);
    kl_err_struct e;
    if (KL_Geo_Car(model.handle(), 0, &geo, p.get(), &e) < 0) return false;
    RotRecord topo;
    KL_Topo_Rotation(0, &geo, topo.get());
    for (int i = 0; i < 3; ++i) {
        out.pos[i] = p.p[i + 1];
        for (int j = 0; j < 3; ++j)
            out.enu[i][j] = topo.rec.rot[i + 1][j + 1];
    }
    return true;
}

/* Elevation mask at an azimuth: linear between mask points, across north
 * between the last and the first. */
double mask_elevation(const kd_station_rec &st, double az) {
    const long n = st.num_mask;
    if (n <= 0) return -90.0;
    if (n == 1) return st.mask_el[0];
    const double *a = st.mask_az, *e = st.mask_el;
    for (long i = 0; i + 1 < n; ++i)
        if (az >= a[i] && az <= a[i + 1])
            return a[i + 1] > a[i] ? e[i] + (e[i + 1] - e[i]) * (az - a[i]) / (a[i + 1] - a[i])
                                   : e[i];
    // Between the last point and the first one a turn later.
    double lo = a[n - 1], hi = a[0] + 360.0;
    if (az < a[0]) az += 360.0;
    return hi > lo ? e[n - 1] + (e[0] - e[n - 1]) * (az - lo) / (hi - lo) : e[0];
}

/* The satellite seen from a station over one pass, times in seconds from the
 * ANX of a reference orbit. */
class Sky {
public:
    Sky(ko_orbit_id *orbit_id, const StationFrame &frame) : id_(orbit_id), frame_(frame) {}

    bool set_orbit(long orbit) {
        long zero = 0, utc = 1, ierr[1];
        orbit_ = orbit;
        return ko_orbit_to_time(id_, &orbit, &zero, &zero, &utc, &anx_, ierr) >= 0;
    }
    double time(double s) const { return anx_ + s / kDay; }
    long orbit() const { return orbit_; }

    /* Topocentric range vector (ENU, m) and its rate. */
    bool look(double s, double enu[3], double *range_rate) const {
        long mode = 0, utc = 1, ierr[1];
        double t = time(s), pos[3], vel[3], acc[3];
        if (ko_osv_compute(id_, &mode, &utc, &t, pos, vel, acc, ierr) < 0) return false;
        double rel[3], r2 = 0.0, rr = 0.0;
        for (int k = 0; k < 3; ++k) {
            rel[k] = pos[k] - frame_.pos[k];
            r2 += rel[k] * rel[k];
            rr += rel[k] * vel[k];
        }
        for (int i = 0; i < 3; ++i)
            enu[i] =
                frame_.enu[i][0] * rel[0] + frame_.enu[i][1] * rel[1] + frame_.enu[i][2] * rel[2];
        if (range_rate) *range_rate = rr / std::sqrt(r2);
        return true;
    }

    /* Elevation above the mask at second s (deg). */
    bool above_mask(const kd_station_rec &st, double s, double *f) const {
        double enu[3];
        if (!look(s, enu, nullptr)) return false;
        const double el = std::atan2(enu[2], std::hypot(enu[0], enu[1])) / kDeg;
        double az = std::atan2(enu[0], enu[1]) / kDeg;
        if (az < 0.0) az += 360.0;
        *f = el - mask_elevation(st, az);
        return true;
    }

    /* Orbit position of second s. */
    bool position(double s, long *orbit, double *seconds) const {
        long utc = 1, sec = 0, us = 0, ierr[1];
        double t = time(s);
        if (ko_time_to_orbit(id_, &utc, &t, orbit, &sec, &us, ierr) < 0) return false;
        *seconds = static_cast<double>(sec) + static_cast<double>(us) * 1e-6;
        return true;
    }

private:
    ko_orbit_id *id_;
    const StationFrame &frame_;
    long orbit_ = 0;
    double anx_ = 0.0;
};

/* Brackets, within the search span of s0 and to one search step, the crossing
 * of the mask that the transition makes (into view for an AOS, out of view for
 * a LOS): *vis is the end with the satellite above the mask, *inv the other. */
enum class Bracket { kFound, kNone, kFailed };

Bracket bracket(const Sky &sky, const kd_station_rec &st, bool aos, double s0, double *vis,
                double *inv) {
    double f0 = 0.0;
    if (!sky.above_mask(st, s0, &f0)) return Bracket::kFailed;
    // Visible at s0: the crossing lies before it for an AOS, after it for a LOS.
    const double dir = (f0 >= 0.0) == aos ? -1.0 : 1.0;
    for (double d = kSearchStep; d <= kSearchSpan + 1e-9; d += kSearchStep) {
        const double s = s0 + dir * d;
        double f = 0.0;
        if (!sky.above_mask(st, s, &f)) return Bracket::kFailed;
        if ((f >= 0.0) != (f0 >= 0.0)) {
            const double prev = s - dir * kSearchStep;
            *vis = f >= 0.0 ? s : prev;
            *inv = f >= 0.0 ? prev : s;
            return Bracket::kFound;
        }
    }
    return Bracket::kNone;
}

} // namespace
} // namespace kelvo::kv

using namespace kelvo::kv;

extern "C" long KV_Call_stavis(ko_orbit_id *orbit_id, kv_stavis_transition *tr,
                               const kd_station_rec *station, kv_err_struct *err) {
    namespace ids = call_stavis;
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    if (!orbit_id || !tr || !station || ko_orbit_init_status(orbit_id) != 1 ||
        !std::isfinite(tr->seconds))
        return KV_Store_function_error(&ctx, ids::kOrbitId, nullptr);
    StationFrame frame{};
    if (!station_frame(orbit_id, *station, frame))
        return KV_Store_function_error(&ctx, ids::kStateVector, nullptr);
    Sky sky(orbit_id, frame);
    if (!sky.set_orbit(tr->orbit)) return KV_Store_function_error(&ctx, ids::kOrbitInfo, nullptr);

    const bool aos = tr->kind == 1;
    double vis = tr->seconds, inv = tr->seconds, f = 0.0;
    const Bracket b = bracket(sky, *station, aos, tr->seconds, &vis, &inv);
    if (b == Bracket::kFailed) return KV_Store_function_error(&ctx, ids::kOsv, nullptr);
    bool accurate = false;
    if (b == Bracket::kFound) {
        while (std::fabs(vis - inv) > kTimeTol) {
            const double mid = 0.5 * (vis + inv);
            if (!sky.above_mask(*station, mid, &f))
                return KV_Store_function_error(&ctx, ids::kOsv, nullptr);
            (f >= 0.0 ? vis : inv) = mid;
        }
        if (!sky.above_mask(*station, vis, &f))
            return KV_Store_function_error(&ctx, ids::kOsv, nullptr);
        accurate = std::fabs(f) <= kAccuracyDeg;
    }
    long orbit = 0;
    double seconds = 0.0;
    if (!sky.position(vis, &orbit, &seconds))
        return KV_Store_function_error(&ctx, ids::kRefine, nullptr);
    tr->orbit = orbit;
    tr->seconds = seconds;
    if (!accurate) return KV_Store_function_error(&ctx, ids::kAccuracy, &tr->orbit);
    return 0;
}

extern "C" long KV_Zero_doppler(ko_orbit_id *orbit_id, kv_zero_doppler_rec *pass,
                                const kd_station_rec *station, kv_err_struct * /*err*/) {
    if (!orbit_id || !pass || !station || ko_orbit_init_status(orbit_id) != 1) return -1;
    pass->zdop_orbit = 0;
    pass->zdop_seconds = 0.0;
    StationFrame frame{};
    if (!station_frame(orbit_id, *station, frame)) return -1;
    Sky sky(orbit_id, frame);
    if (!sky.set_orbit(pass->aos_orbit)) return -1;
    double los_anx = 0.0;
    {
        Sky los(orbit_id, frame);
        if (!los.set_orbit(pass->los_orbit)) return -1;
        los_anx = los.time(0.0);
    }
    double lo = pass->aos_seconds;
    double hi = (los_anx - sky.time(0.0)) * kDay + pass->los_seconds;
    double enu[3], rate_lo = 0.0, rate_hi = 0.0;
    if (!sky.look(lo, enu, &rate_lo) || !sky.look(hi, enu, &rate_hi)) return -1;
    // No closest approach inside the pass: closing or opening throughout.
    if (!(rate_lo < 0.0 && rate_hi >= 0.0)) return 0;
    while (hi - lo > kTimeTol) {
        const double mid = 0.5 * (lo + hi);
        double rate = 0.0;
        if (!sky.look(mid, enu, &rate)) return -1;
        (rate < 0.0 ? lo : hi) = mid;
    }
    long orbit = 0;
    double seconds = 0.0;
    if (!sky.position(0.5 * (lo + hi), &orbit, &seconds)) return -1;
    // An instant exactly at a node reads as none: nudge it into the orbit.
    pass->zdop_orbit = orbit;
    pass->zdop_seconds = seconds > 0.0 ? seconds : 1e-6;
    return 0;
}

/* The mask's outline on the ground: the satellite, on a circular orbit of the
 * nodal period (Kepler's third law with the model's GM), is seen at the mask
 * elevation e from Roraz central angle psi = acos(R cos e / (R + h)) - e on a
 * sphere of the station's geocentric radius R (on the WGS84 ellipsoid, with
 * its altitude), the best sphere near the station; the outline point lies psi along the mask
 * azimuth (direct geodesic problem on the sphere). Between mask points, and
 * across north from the last to the first, the mask is sampled at most 5 deg
 * of azimuth apart so that a mask of few points still bounds an area. */
extern "C" long KV_Azel2lonlat(double nodal_period, kl_model_id * /*model_id*/, kd_station_rec *st,
                               kv_err_struct * /*err*/) {
    constexpr double kGm = 3.986004415e14;                // m^3/s^2
    constexpr double kA = 6378137.0, kB = 6356752.314245; // WGS84 semi-axes, m
    constexpr double kMaxGap = 5.0;                       // deg of azimuth between outline points
    if (!st || !std::isfinite(nodal_period) || nodal_period <= 0.0) return -1;
    const long n_mask = st->num_mask;
    if (n_mask <= 0 || n_mask > KD_STATION_MAX_POINTS) return -1;
    const double n = 2.0 * M_PI / nodal_period;
    const double a = std::cbrt(kGm / (n * n));
    const double lat0 = st->lat * kDeg, lon0 = st->lon * kDeg;
    const double ca = kA * std::cos(lat0), sb = kB * std::sin(lat0);
    const double radius = // m
        std::sqrt((kA * ca * kA * ca + kB * sb * kB * sb) / (ca * ca + sb * sb)) + st->alt;
    if (!std::isfinite(radius) || a <= radius) return -1;
    long count = 0;
    auto add = [&](double az_deg, double el_deg) {
        if (count >= KD_STATION_MAX_POINTS) return false;
        const double el = el_deg * kDeg, az = az_deg * kDeg;
        const double psi = std::acos(radius * std::cos(el) / a) - el;
        const double lat = std::asin(std::sin(lat0) * std::cos(psi) +
                                     std::cos(lat0) * std::sin(psi) * std::cos(az));
        const double lon = lon0 + std::atan2(std::sin(az) * std::sin(psi) * std::cos(lat0),
                                             std::cos(psi) - std::sin(lat0) * std::sin(lat));
        double lon_deg = std::fmod(lon / kDeg, 360.0);
        if (lon_deg < 0.0) lon_deg += 360.0;
        st->outline_lon[count] = lon_deg;
        st->outline_lat[count] = lat / kDeg;
        ++count;
        return true;
    };
    for (long i = 0; i < n_mask; ++i) {
        const double el = st->mask_el[i], az = st->mask_az[i];
        if (!std::isfinite(el) || !std::isfinite(az) || el < -90.0 || el >= 90.0) return -1;
        const bool last = i + 1 == n_mask;
        const double az1 = last ? st->mask_az[0] + 360.0 : st->mask_az[i + 1];
        const double el1 = last ? st->mask_el[0] : st->mask_el[i + 1];
        const double gap = az1 - az;
        const long steps = gap > kMaxGap ? static_cast<long>(std::ceil(gap / kMaxGap)) : 1;
        if (gap < 1e-9 && last) {
            if (!add(az, el)) return -1;
            continue;
        }
        for (long k = 0; k < steps; ++k) {
            const double f = static_cast<double>(k) / static_cast<double>(steps);
            if (!add(az + f * gap, el + f * (el1 - el))) return -1;
        }
    }
    st->num_outline = count;
    return 0;
}

extern "C" long KV_Sta_inputs_check(long mask_mode, double aos, double los, long orbit_type,
                                    long start_cycle, long stop_cycle, long start_orbit,
                                    long stop_orbit, double min_duration, kv_err_struct * /*err*/) {
    const auto elevation_ok = [](double e) { return std::isfinite(e) && e >= -90.0 && e <= 90.0; };
    if (mask_mode < 0 || mask_mode > 3) return -1;
    if (mask_mode != 3 && (!elevation_ok(aos) || !elevation_ok(los))) return -1;
    if (orbit_type != 0 && orbit_type != 1) return -1;
    if (orbit_type == 1 && (start_cycle < 0 || stop_cycle < 0)) return -1;
    if (start_orbit < 0 || stop_orbit < 0) return -1;
    if (!std::isfinite(min_duration) || min_duration < 0.0) return -1;
    return 0;
}
