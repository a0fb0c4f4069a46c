/*
 * The public cartesian-geodetic conversions and the ellipsoid distance: the
 * inputs checked and put into the geodesy kernels' records, the kernels'
 * codes mapped to the public functions' own.
 */
#include "kelvo_lib_coords.h"

#include "coords/coords_ids.h"
#include "geodesy/geod_kernels.h"
#include "geodesy/geodesy_ids.h"
#include "kl_args.h"
#include "kl_coords.h"
#include "kl_run.h"

#include <cmath>
#include <iterator>

namespace kelvo::kl {
namespace {

/* A callee's code and the code it becomes. */
struct CodeMap {
    long callee;
    long own;
};

/* Stores the own code of every callee code of the map that the callee's
 * structure holds; whether one was stored. */
template <std::size_t N>
bool map_codes(long callee_id, const kl_err_struct &callee, const CodeMap (&map)[N],
               kl_err_data *ctx) {
    bool any = false;
    for (const CodeMap &m : map)
        if (KL_Err_stored(callee_id, m.callee, &callee) == 1) {
            KL_Store_function_error(ctx, m.own, nullptr);
            any = true;
        }
    return any;
}

namespace cgc = cart_to_geod_compute;

constexpr CodeMap kCarGeoErrors[] = {{car_geo::kWrongFrame, cgc::kInternalError1},
                                     {car_geo::kOutOfRange, cgc::kOutOfRange}};
constexpr CodeMap kCarGeoWarnings[] = {{car_geo::kLongitudeAmbiguous, cgc::kLongitudeAmbiguous},
                                       {car_geo::kInternalWarning, cgc::kInternalWarning1},
                                       {car_geo::kInternalWarning2, cgc::kInternalWarning2},
                                       {car_geo::kGdGcDefault, cgc::kInternalWarning3}};
constexpr CodeMap kDirectErrors[] = {{car_geo_direct::kWrongFrame, cgc::kInternalError1},
                                     {car_geo_direct::kOutOfRange, cgc::kOutOfRange}};
constexpr CodeMap kDirectWarnings[] = {
    {car_geo_direct::kLongitudeAmbiguous, cgc::kLongitudeAmbiguous}};

namespace gd = geod_distance;
constexpr CodeMap kDistanceErrors[] = {
    {elli_distance::kDifferentAltitudes, gd::kDifferentAltitudes},
    {elli_distance::kGeoCarFailed, gd::kGeoCarFailed},
    {elli_distance::kPtDirRangeFailed, gd::kPtDirRangeFailed},
    {elli_distance::kSectionFailed, gd::kNoDirPointing}};
constexpr CodeMap kDistanceWarnings[] = {{elli_distance::kAntipodal, gd::kAntipodal},
                                         {elli_distance::kDefaultAzimuths, gd::kDefaultAzimuths}};

/* The iterative method as the public conversion needs it, which reads the
 * longitude, latitude and altitude, and their rates only with a velocity:
 * KL_Cart_to_geod_compute's call of KL_Car_Geo at the order of the rates kept
 * (its rates of a zero velocity are discarded) and without the geocentric
 * latitude and elliptical altitude, which the public function does not give.
 * The values are those of the full computation; -1 exactly when it fails (no
 * model to be had, a position inside the ellipsoid's centre region or not a
 * number), else 0 (its warnings do not reach the public word). */
int iterative_geodetic(const kl_model_id *model_id, bool rates, const double pos[3],
                       const double vel[3], kl_geod_state *out) {
    geod::Ellipsoid el;
    if (!geod::read_ellipsoid(model_id, &el)) return -1;
    /* A state of order 1, as the full computation builds it. */
    const geod::Cart s{1,
                       {pos[0], pos[1], pos[2]},
                       {rates ? vel[0] : 0.0, rates ? vel[1] : 0.0, rates ? vel[2] : 0.0},
                       {0.0, 0.0, 0.0}};
    kl_err_struct callee;
    kl_err_data ctx;
    KL_Init_err_data(car_geo::kId, &callee, nullptr, 0, &ctx);
    return geod::car_geo_kernel(el, rates ? 1 : 0, s, out, &ctx, false) < 0 ? -1 : 0;
}

} // namespace
} // namespace kelvo::kl

using namespace kelvo::kl;

extern "C" {

int KL_Cart_to_geod_compute(kl_model_id *model_id, int vel_flag, const kl_cs_state *in,
                            kl_geod_state *out, int mode, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(cgc::kId, err, nullptr, 0, &ctx);
    kl_err_struct callee;
    const bool iterative = mode == 4 || mode == 5;
    const long id = iterative ? car_geo::kId : car_geo_direct::kId;
    const int st = iterative ? KL_Car_Geo(model_id, 1, in, out, &callee)
                             : KL_Car_Geo_Direct(model_id, vel_flag, in, out, &callee);
    if (st < 0) {
        if (iterative)
            map_codes(id, callee, kCarGeoErrors, &ctx);
        else
            map_codes(id, callee, kDirectErrors, &ctx);
        return -1;
    }
    if (st == 0) return 0;
    const bool warned = iterative ? map_codes(id, callee, kCarGeoWarnings, &ctx)
                                  : map_codes(id, callee, kDirectWarnings, &ctx);
    return warned ? 1 : 0;
}

long kl_cart_to_geod(kl_model_id *model_id, long *mode, double pos[3], double vel[3], double *lon,
                     double *lat, double *alt, double *lon_rate, double *lat_rate,
                     double *alt_rate) {
    namespace c2g = cart_to_geod;
    long word[1];
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(c2g::kId, &err, word, 1, &ctx);
    if (KL_Any_null({mode, pos, lon, lat, alt})) {
        KL_Store_function_error(&ctx, c2g::kComputation, nullptr);
        return word[0];
    }
    long m = *mode == 1 ? 4 : *mode == 2 ? 5 : *mode;
    if (m < 4 || m > 7) {
        KL_Store_function_error(&ctx, c2g::kWrongMode, nullptr);
        m = 6;
    }
    const bool rates = m == 5 || m == 7;
    if (rates && !vel) {
        KL_Store_function_error(&ctx, c2g::kComputation, nullptr);
        return word[0];
    }
    if (!KL_All_finite(pos, 3) || (rates && !KL_All_finite(vel, 3))) {
        KL_Store_function_error(&ctx, c2g::kOutOfRange, nullptr);
        return word[0];
    }
    kl_geod_state g; /* the method writes what is read below */
    int st = 0;
    if (m == 4 || m == 5) {
        st = iterative_geodetic(model_id, rates, pos, vel, &g);
    } else {
        g = kl_geod_state{};
        kelvo::CsState s(RORAZ_FIXED, 1);
        for (int i = 0; i < 3; ++i) {
            s.p[i + 1] = pos[i];
            s.v[i + 1] = rates ? vel[i] : 0.0;
        }
        kl_err_struct compute; /* its codes stay here, off the word */
        st = KL_Cart_to_geod_compute(model_id, rates ? 1 : 0, s.get(), &g, static_cast<int>(m),
                                     &compute);
    }
    if (st < 0) {
        KL_Store_function_error(&ctx, c2g::kComputation, nullptr);
        return word[0];
    }
    *lon = g.lon;
    *lat = g.lat;
    *alt = g.alt;
    /* Without rates the rate outputs that are given are set to 0; a rate output
     * not given is skipped. */
    double *const out_rates[3] = {lon_rate, lat_rate, alt_rate};
    const double values[3] = {g.lon_rate, g.lat_rate, g.alt_rate};
    for (int i = 0; i < 3; ++i)
        if (out_rates[i]) *out_rates[i] = rates ? values[i] : 0.0;
    return word[0];
}

long kl_geod_to_cart(kl_model_id *model_id, long *mode, double *lon, double *lat, double *alt,
                     double *lon_rate, double *lat_rate, double *alt_rate, double pos[3],
                     double vel[3]) {
    namespace g2c = geod_to_cart;
    long word[1];
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(g2c::kId, &err, word, 1, &ctx);
    if (KL_Any_null({mode, lon, lat, alt, pos})) {
        KL_Store_function_error(&ctx, g2c::kLatitudeOutOfRange, nullptr);
        return word[0];
    }
    long m = *mode;
    if (m != 1 && m != 2) {
        KL_Store_function_error(&ctx, g2c::kWrongMode, nullptr);
        m = 1;
    }
    /* The one input error is the latitude's: it also stands for a missing or
     * non-finite input. */
    if (!KL_All_finite({lon, lat, alt}) ||
        (m == 2 && (KL_Any_null({lon_rate, lat_rate, alt_rate}) ||
                    !KL_All_finite({lon_rate, lat_rate, alt_rate})))) {
        KL_Store_function_error(&ctx, g2c::kLatitudeOutOfRange, nullptr);
        return word[0];
    }
    kl_geod_state g{};
    g.order = 1;
    g.lon = *lon;
    g.lat = *lat;
    g.alt = *alt;
    if (m == 2) {
        g.lon_rate = *lon_rate;
        g.lat_rate = *lat_rate;
        g.alt_rate = *alt_rate;
    }
    kelvo::CsState out(RORAZ_FIXED, 1);
    kl_err_struct callee;
    if (KL_Geo_Car(model_id, 1, &g, out.get(), &callee) < 0) {
        /* Its one error is the latitude; it is also the answer when no model
         * could be had, the only other way it fails. */
        KL_Store_function_error(&ctx, g2c::kLatitudeOutOfRange, nullptr);
        return word[0];
    }
    for (int i = 0; i < 3; ++i) {
        pos[i] = out.p[i + 1];
        if (vel) vel[i] = m == 2 ? out.v[i + 1] : 0.0;
    }
    return word[0];
}

long kl_geod_distance(kl_model_id *model_id, double *lon1, double *lat1, double *lon2, double *lat2,
                      double *alt, double *distance, double *az12, double *az21) {
    long word[1];
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(gd::kId, &err, word, 1, &ctx);
    if (KL_Any_null({lon1, lat1, lon2, lat2, alt, distance, az12, az21}) ||
        !KL_All_finite({lon1, lat1, lon2, lat2, alt})) {
        KL_Store_function_error(&ctx, gd::kGeoCarFailed, nullptr);
        return word[0];
    }
    kl_geod_state p1{}, p2{};
    p1.lon = *lon1;
    p1.lat = *lat1;
    p2.lon = *lon2;
    p2.lat = *lat2;
    p1.alt = p1.ell_alt = p2.alt = p2.ell_alt = *alt;
    kl_scalar_state d{}, a12{}, a21{};
    kl_err_struct callee;
    const int st = KL_Elli_Distance(model_id, 0, &p1, &p2, &d, &a12, &a21, &callee);
    if (st < 0) {
        if (!map_codes(elli_distance::kId, callee, kDistanceErrors, &ctx))
            KL_Store_function_error(&ctx, gd::kGeoCarFailed, nullptr);
        return word[0];
    }
    if (st > 0) map_codes(elli_distance::kId, callee, kDistanceWarnings, &ctx);
    *distance = std::fabs(d.value);
    *az12 = a12.value;
    *az21 = a21.value;
    return word[0];
}

long kl_cart_to_geod_run(long *run_id, long *mode, double pos[3], double vel[3], double *lon,
                         double *lat, double *alt, double *lon_rate, double *lat_rate,
                         double *alt_rate) {
    if (!run_id || kl_run_init_status(run_id) != 1) return -1;
    kl_model_id model{kl_run_id_array[*run_id]->model_id};
    return kl_cart_to_geod(&model, mode, pos, vel, lon, lat, alt, lon_rate, lat_rate, alt_rate);
}

long kl_geod_to_cart_run(long *run_id, long *mode, double *lon, double *lat, double *alt,
                         double *lon_rate, double *lat_rate, double *alt_rate, double pos[3],
                         double vel[3]) {
    if (!run_id || kl_run_init_status(run_id) != 1) return -1;
    kl_model_id model{kl_run_id_array[*run_id]->model_id};
    return kl_geod_to_cart(&model, mode, lon, lat, alt, lon_rate, lat_rate, alt_rate, pos, vel);
}

long kl_geod_distance_run(long *run_id, double *lon1, double *lat1, double *lon2, double *lat2,
                          double *alt, double *distance, double *az12, double *az21) {
    if (!run_id || kl_run_init_status(run_id) != 1) return -1;
    kl_model_id model{kl_run_id_array[*run_id]->model_id};
    return kl_geod_distance(&model, lon1, lat1, lon2, lat2, alt, distance, az12, az21);
}

} // extern "C"
