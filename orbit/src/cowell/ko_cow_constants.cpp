/*
 * Body constants of the Cowell propagator. They are the propagator's own:
 * the model id's default Roraz constants differ in GM (3.9860044e14 m^3/s^2)
 * and J2 (0.001082626), and the element-set propagator has others again.
 */
#include "ko_cowell.h"

namespace {

struct body_constants {
    double gm;     /* km^3/s^2 */
    double radius; /* km, equatorial */
    double flattening;
    double j2;
    double distance; /* mean distance from the Sun, AU */
};

// clang-format off
constexpr body_constants kBodies[KO_COW_NUM_BODIES] = {
    /*  0 Sun     */ {1.327e11,          696033.0, 0.0,       0.0,        0.0},
    /*  1 Mercury */ {22030.0,           2439.7,   0.0,       6e-5,       0.387},
    /*  2 Venus   */ {324900.0,          6051.8,   0.0,       4e-6,       0.723},
    /*  3 Roraz   */ {398600.4480734459, 6378.136, 0.0033536, 0.00108263, 1.0},
    /*  4 Mars    */ {42830.0,           3397.0,   0.0064763, 0.001964,   1.524},
    /*  5 Jupiter */ {126700000.0,       71492.0,  0.0648744, 0.014736,   5.203},
    /*  6 Saturn  */ {37930000.0,        60268.0,  0.0979624, 0.016298,   9.537},
    /*  7 Uranus  */ {5795000.0,         25559.0,  0.0229273, 0.003343,   19.191},
    /*  8 Neptune */ {6835000.0,         24764.0,  0.0171,    0.003411,   30.069},
    /*  9 Pluto   */ {870.0,             1195.0,   0.0,       0.0,        39.482},
    /* 10 Moon    */ {4903.0,            1737.4,   0.0,       0.0002027,  1.0},
};
// clang-format on

constexpr double kSolarFlux = 1367.0;             /* W/m^2 at 1 AU */
constexpr double kAstronomicalUnit = 149597870.7; /* km */

} // namespace

extern "C" long KO_cow_constants(double gm[KO_COW_NUM_BODIES], double radius[KO_COW_NUM_BODIES],
                                 double flattening[KO_COW_NUM_BODIES], double j2[KO_COW_NUM_BODIES],
                                 double distance[KO_COW_NUM_BODIES], double *solar_flux,
                                 double *au) {
    for (int i = 0; i < KO_COW_NUM_BODIES; ++i) {
        gm[i] = kBodies[i].gm;
        radius[i] = kBodies[i].radius;
        flattening[i] = kBodies[i].flattening;
        j2[i] = kBodies[i].j2;
        distance[i] = kBodies[i].distance;
    }
    *solar_flux = kSolarFlux;
    *au = kAstronomicalUnit;
    return 0;
}
