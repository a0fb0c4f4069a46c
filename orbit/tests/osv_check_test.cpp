// Plausibility check of Roraz-fixed state vectors against a satellite's
// catalogue limits.
#include "kelvo_orbit_osv.h"
#include "orbit_support.h"
#include "osv/osv_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

namespace oc = kelvo::ko::osv_check;

constexpr double kGm = 3.9860044e14;
constexpr double kOmega = 7.292115146706979e-5; /* rad/s, Roraz rotation */
constexpr double kDeg = 3.141592653589793 / 180.0;

/* A circular orbit of radius r (m) and inclination i (deg) at its node, made
 * Roraz-fixed by removing the frame's rotation (the sidereal angle turns about
 * z only, which leaves a, e and i as they are). */
void circular(double r, double i, double *pos, double *vel) {
    const double v = std::sqrt(kGm / r);
    pos[0] = r;
    pos[1] = 0.0;
    pos[2] = 0.0;
    vel[0] = 0.0;
    vel[1] = v * std::cos(i * kDeg) - kOmega * r;
    vel[2] = v * std::sin(i * kDeg);
}

std::vector<long> codes_of(long ierr[1]) {
    long index = KO_OSV_CHECK_ID, n = 0, codes[KO_MAX_COD];
    ko_get_code(&index, ierr, &n, codes);
    return std::vector<long>(codes, codes + n);
}

struct OsvCheck : testing::Test {
    ko_test::Time t;
    kl_model_id model{nullptr};
    long check(long sat, long ref, double time, double *pos, double *vel,
               std::vector<long> *codes) {
        long ierr[1] = {-1};
        const long status = ko_osv_check(&model, sat, &t.time.id, ref, time, pos, vel, ierr);
        *codes = codes_of(ierr);
        return status;
    }
};

TEST_F(OsvCheck, OrbitsAgainstTheirSatellitesLimits) {
    const struct {
        const char *what;
        long sat;
        double r, i;
        long status;
        std::vector<long> codes;
    } cases[] = {
        {"7000 km, 98 deg, generic satellite", 200, 7.0e6, 98.0, 0, {}},
        {"equatorial geostationary", 300, 42.164e6, 0.0, 0, {}},
        {"equatorial generic: warning, then below 60 deg",
         200,
         7.0e6,
         0.0,
         -1,
         {oc::kEquatorial, oc::kLooseTolerance}},
        {"retrograde equatorial", 200, 7.0e6, 180.0, -1, {oc::kEquatorial, oc::kLooseTolerance}},
        {"mission orbit above its tight axis", 11, 7.6e6, 98.0, 1, {oc::kTightTolerance}},
        {"mission orbit at 95 deg", 11, 7.1e6, 95.0, 1, {oc::kTightTolerance}},
        {"medium orbit", 400, 2.6e7, 55.0, 0, {}},
        {"above 10000 km for a generic satellite", 200, 1.2e7, 98.0, -1, {oc::kLooseTolerance}},
        {"not a satellite id", 13, 7.0e6, 98.0, -1, {oc::kSatInfo}},
    };
    for (const auto &c : cases) {
        double pos[3], vel[3];
        circular(c.r, c.i, pos, vel);
        std::vector<long> codes;
        EXPECT_EQ(check(c.sat, 1, 6212.3, pos, vel, &codes), c.status) << c.what;
        EXPECT_EQ(codes, c.codes) << c.what;
    }
    EXPECT_EQ(model.id, nullptr); // the default model was the call's own
}

TEST_F(OsvCheck, StatesWithoutAnOrbit) {
    // On the polar axis the frame's rotation adds no velocity, so a state at
    // rest stays at rest in true of date.
    const struct {
        const char *what;
        double pos[3], vel[3];
        long code;
    } cases[] = {
        {"at the centre", {0.0, 0.0, 0.0}, {0.0, 7.5e3, 0.0}, oc::kZeroRadius},
        {"at rest", {0.0, 0.0, 7.0e6}, {0.0, 0.0, 0.0}, oc::kZeroVelocity},
        // r v^2 / GM = 2e-16 (1 mm/s at a hundredth of a Roraz radius).
        {"a crawl near the centre", {0.0, 0.0, 63781.37}, {1e-3, 0.0, 0.0}, oc::kSmaUndefined},
    };
    for (const auto &c : cases) {
        double pos[3] = {c.pos[0], c.pos[1], c.pos[2]}, vel[3] = {c.vel[0], c.vel[1], c.vel[2]};
        std::vector<long> codes;
        EXPECT_EQ(check(200, 1, 6212.3, pos, vel, &codes), -1) << c.what;
        EXPECT_EQ(codes, std::vector<long>{c.code}) << c.what;
    }
}

TEST_F(OsvCheck, EpochsTheFrameChangeRefuses) {
    double pos[3], vel[3];
    circular(7.0e6, 98.0, pos, vel);
    std::vector<long> codes;
    // GPS epochs are not taken by the frame engine; a time id is needed for UT1.
    EXPECT_EQ(check(200, 3, 6212.3, pos, vel, &codes), -1);
    EXPECT_EQ(codes, std::vector<long>{oc::kTodTransform});
    long ierr[1];
    kl_time_id none{nullptr};
    EXPECT_EQ(ko_osv_check(&model, 200, &none, 1, 6212.3, pos, vel, ierr), -1);
    EXPECT_EQ(codes_of(ierr), std::vector<long>{oc::kTodTransform});
}

} // namespace
