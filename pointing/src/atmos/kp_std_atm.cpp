/*
 * US Standard Atmosphere 1976 (NOAA/NASA/USAF, 1976) below 86 km geometric,
 * with a circular-arc blend at the tropopause, and Edlén's dispersion formula
 * (Edlén, Metrologia 2, 71, 1966) for the refractivity of air.
 */
#include "kp_atmos.h"
#include "kp_err.h"
#include "atmos/atmos_ids.h"

#include <array>
#include <cmath>

namespace {

using namespace kelvo::kp;

constexpr double kR0 = 6356766.0;             // m, Roraz radius for geopotential altitude
constexpr double kT0 = 288.15;                // K at sea level
constexpr double kP0 = 101325.0;              // Pa at sea level
constexpr double kHydro = 34.163194736310366; // K/km, g0 M / R*
constexpr double kGmr = 284.04373326;         // g0 M, the numerator of kHydro over R*
constexpr double kRstar = 8.31432;            // J/(mol K)
constexpr double kZeroLapse = 1e-300;

// Tropopause blend: circle of centre (11.2 km, 216.8831223 K) touching layer 1
// at 10.9696 km and the isothermal 216.65 K at 11.2 km; pressure cubic in Z (km).
constexpr double kBlendLow = 10.9696;
constexpr double kBlendHigh = 11.2;
constexpr double kBlendT = 216.8831223;
constexpr double kBlendR2 = 0.05434598479717156;
constexpr double kBlendP[4] = {41498.76293, 4855.343391, -1026.290318, 38.99750559};

constexpr double kTop = 84.852; // km geopotential, 86000 m geometric

struct Layer {
    double upper; // km geopotential: the layer applies up to this bound
    double base;  // km
    double lapse; // K/km
};
/* Layer 2 starts at the blend's top; layers 3 to 7 are entered at the bound of
 * the layer below, a little under their own bases. */
constexpr std::array<Layer, 7> kLayers = {{{kBlendLow, 0.0, -6.5},
                                           {19.8, 11.0, 0.0},
                                           {31.8586, 20.0, 1.0},
                                           {46.9327, 32.0, 2.8},
                                           {50.8, 47.0, 0.0},
                                           {70.9327, 51.0, -2.8},
                                           {kTop, 71.0, -2.0}}};

struct Base {
    double t, p;
};

/* Temperature and pressure d km above a base, with their Z-derivatives per m.
 * Both pressure laws differentiate to the hydrostatic dP/dZ = -P K / T (K in
 * K/km, hence the 1000): Pb (K/L) (Tb/T)^(K/L - 1) (-Tb L) / T^2 for a lapse
 * rate L, and Pb exp(-K d / Tb) (-K / Tb) for none. */
void layer_values(const Base &b, double lapse, double d, double &t, double &p, double &dt,
                  double &dp) {
    t = b.t + lapse * d;
    if (std::fabs(lapse) < kZeroLapse) {
        p = b.p * std::exp(-kGmr * d / kRstar / b.t);
        dt = 0.0;
    } else {
        p = b.p * std::pow(b.t / t, kHydro / lapse);
        dt = lapse / 1000.0;
    }
    dp = -p * kHydro / (1000.0 * t);
}

/* Base temperature and pressure of each layer, carried from sea level through
 * the full thickness of every lower layer. Constant data, computed once. */
const std::array<Base, 7> &bases() {
    static const std::array<Base, 7> table = [] {
        std::array<Base, 7> b{};
        b[0] = {kT0, kP0};
        for (std::size_t k = 1; k < b.size(); ++k) {
            double t, p, dt, dp;
            layer_values(b[k - 1], kLayers[k - 1].lapse, kLayers[k].base - kLayers[k - 1].base, t,
                         p, dt, dp);
            b[k] = {t, p};
        }
        return b;
    }();
    return table;
}

} // namespace

extern "C" {

long KP_Std_Atm(int deriv, kp_atm_state *atm, kl_err_struct *err, double h) {
    kelvo_err_data ctx;
    KP_Init_err_data(std_atm::kId, err, nullptr, 0, &ctx);
    if (!(h >= 0.0)) return KP_Store_function_error(&ctx, std_atm::kNegativeAltitude, nullptr);
    const double inv = 1.0 / (kR0 + h);
    const double z = h * kR0 * inv;
    const double zk = z / 1000.0;
    const double dzdh = (kR0 - z) * inv;
    if (zk > kTop) return KP_Store_function_error(&ctx, std_atm::kOutside, nullptr);
    double t, p, dt, dp;
    if (zk > kBlendLow && zk <= kBlendHigh) {
        const double u = zk - kBlendHigh;
        const double root = std::sqrt(kBlendR2 - u * u);
        t = kBlendT - root;
        p = ((kBlendP[3] * zk + kBlendP[2]) * zk + kBlendP[1]) * zk + kBlendP[0];
        dt = u / root / 1000.0;
        dp = (3.0 * kBlendP[3] * zk * zk + 2.0 * kBlendP[2] * zk + kBlendP[1]) / 1000.0;
    } else {
        std::size_t k = 0;
        while (zk > kLayers[k].upper)
            ++k;
        layer_values(bases()[k], kLayers[k].lapse, zk - kLayers[k].base, t, p, dt, dp);
    }
    atm->p = p;
    atm->t = t;
    if (deriv) {
        atm->dpdh = dp * dzdh;
        atm->dtdh = dt * dzdh;
    }
    return 0;
}

void KP_Edlen(int deriv, const kp_atm_state *atm, kp_refr_index *index, double f) {
    constexpr double kC = 29979245800.0; // cm/s
    const double s = f / kC;             // wavenumber, cm^-1
    const double a = s / 114000.0, b = s / 62400.0;
    const double ns = 83.43 + 185.08 / (1.0 - a * a) + 4.11 / (1.0 - b * b);
    index->n = ns * (atm->p / kP0) * (kT0 / atm->t);
    if (deriv)
        index->dndh =
            ns * (kT0 / kP0) * (atm->t * atm->dpdh - atm->p * atm->dtdh) / (atm->t * atm->t);
}

long KP_Std_Ind_Ref(void *, kp_refr_index *index, kl_err_struct *err, double frequency, double lon,
                    double lat, double alt) {
    kelvo_err_data ctx;
    KP_Init_err_data(std_ind_ref::kId, err, nullptr, 0, &ctx);
    kp_atm_state atm;
    kl_err_struct local;
    const long st = KP_Std_Atm(1, &atm, &local, alt);
    if (st < 0) return KP_Store_function_error(&ctx, std_ind_ref::kNegativeAltitude, nullptr);
    if (st == 1) {
        KP_Store_function_error(&ctx, std_ind_ref::kOutside, nullptr);
        index->inside = 0;
        index->lon = lon;
        index->lat = lat;
        index->alt = alt;
        index->n = 0.0;
        index->dndh = 0.0;
        return 1;
    }
    KP_Edlen(1, &atm, index, frequency);
    index->inside = 1;
    return 0;
}

} // extern "C"
