// The spherical-harmonic gravity field: loading and indexing a coefficient
// file, and its acceleration against GeographicLib's SphericalHarmonic (an
// independent Clenshaw summation of the fully normalised series), in the
// Roraz-fixed frame and through the Cowell force model's frame changes.
#include "kelvo_lib_coords.h"
#include "ko_cowell.h"
#include "ko_gravity.h"
#include "orbit_support.h"
#include "temp_file_support.h"

#include <GeographicLib/SphericalHarmonic.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kGm = 398600.4480734459; // km^3/s^2, the Cowell constants' Roraz
constexpr double kRadius = 6378.136;      // km

const std::string kEgm96 = ko_test::data("egm96.grv");

/* A model released at scope end. */
struct Model {
    ko_gravity_model g{};
    Model() = default;
    Model(const std::string &path, long n, long m) { load(path, n, m); }
    long load(const std::string &path, long n, long m) {
        return KO_GRA_fastGInit(path.c_str(), n, m, &g);
    }
    ~Model() { KO_Free_gravity_model(&g); }
    Model(const Model &) = delete;
    Model &operator=(const Model &) = delete;
};

bool empty(const ko_gravity_model &g) {
    return !g.coef && !g.index && !g.pnm && !g.legendre && g.n_rows == 0 && g.n_index == 0 &&
           g.degree == 0;
}

struct TempFile : ko_test::TempFile {
    explicit TempFile(const std::string &text) : ko_test::TempFile(text, ".grv") {}
};

/* The coefficients of a fully normalised, tide-corrected model as
 * GeographicLib stores them (column-major, C00 and the degree-1 terms zero),
 * with the degree-N terms cut at order M. */
struct Oracle {
    std::vector<double> c, s;
    GeographicLib::SphericalHarmonic sh;
    static long k(long n, long m, long N) { return m * N - m * (m - 1) / 2 + n; }
    Oracle(const ko_gravity_model &g, long N, long M)
        : c((N + 1) * (N + 2) / 2, 0.0), s(N * (N + 1) / 2, 0.0), sh(fill(g, N, M)) {}
    GeographicLib::SphericalHarmonic fill(const ko_gravity_model &g, long N, long M) {
        for (long r = 0; r < g.n_rows; ++r) {
            const long n = static_cast<long>(g.coef[r][0]), m = static_cast<long>(g.coef[r][1]);
            if (n < 2 || n > N || (n == N && m > M)) continue;
            c[k(n, m, N)] = g.coef[r][2];
            if (m > 0) s[k(n, m, N) - (N + 1)] = g.coef[r][3];
        }
        return GeographicLib::SphericalHarmonic(c, s, static_cast<int>(N), kRadius);
    }
    /* m/s^2: GM/a times the gradient of the dimensionless sum of (a/r)^(n+1) terms. */
    void acceleration(const double p[3], double a[3]) const {
        double gx, gy, gz;
        sh(p[0], p[1], p[2], gx, gy, gz);
        const double k = kGm / kRadius * 1000.0;
        a[0] = k * gx;
        a[1] = k * gy;
        a[2] = k * gz;
    }
};

double norm(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

/* Largest component difference relative to the oracle's magnitude. */
double relative_error(const double a[3], const double ref[3]) {
    double d = 0.0;
    for (int i = 0; i < 3; ++i)
        d = std::max(d, std::fabs(a[i] - ref[i]));
    return d / norm(ref);
}

struct Point {
    const char *what;
    double p[3]; // km, Roraz-fixed
};
const Point kPoints[] = {
    {"generic, northern", {4000.0, -3000.0, 4500.0}},
    {"generic, southern", {-6500.0, 1200.0, -800.0}},
    {"generic, far", {100.0, 27000.0, 3000.0}},
    {"north pole axis", {0.0, 0.0, 7000.0}},
    {"south pole axis", {0.0, 0.0, -6900.0}},
    {"below the radius", {3000.0, 2000.0, 4000.0}},
    {"equator", {6878.0, 0.0, 0.0}},
};

/* The field (N, M) of model at every point against GeographicLib's sum of the
 * normalised coefficients of reference; finite on the axis too. */
void expect_matches_oracle(ko_gravity_model &model, const ko_gravity_model &reference, long n,
                           long m) {
    const Oracle oracle(reference, n, m);
    for (const Point &pt : kPoints) {
        double a[3], ref[3];
        ASSERT_EQ(KO_GRA_acceleration(&model, n, m, pt.p, kRadius, kGm, a), 0);
        oracle.acceleration(pt.p, ref);
        EXPECT_LT(relative_error(a, ref), 1e-12) << n << "x" << m << " " << pt.what;
        for (double v : a)
            EXPECT_TRUE(std::isfinite(v)) << pt.what;
    }
}

// 1e-12 relative: both sums are accurate to a few units of 1e-16 at degree 10.
TEST(GravityField, AccelerationMatchesGeographicLib) {
    const struct { long n, m; } fields[] = {{10, 10}, {10, 5}, {2, 0}, {2, 2}, {21, 21}, {7, 3}};
    for (const auto &f : fields) {
        Model model(kEgm96, f.n, f.m);
        ASSERT_EQ(model.g.degree, f.n);
        ASSERT_EQ(model.g.normalised, 1);
        expect_matches_oracle(model.g, model.g, f.n, f.m);
    }
}

/* Fully normalised rows turned into the unnormalised ones:
 * C_nm = Cbar_nm sqrt((2 - d_m0)(2n + 1)(n - m)! / (n + m)!). */
std::string unnormalised_file(const ko_gravity_model &g) {
    std::string text = "normalized no\ntidefree no\n";
    char line[128];
    for (long r = 0; r < g.n_rows; ++r) {
        const long n = static_cast<long>(g.coef[r][0]), m = static_cast<long>(g.coef[r][1]);
        double f = (m == 0 ? 1.0 : 2.0) * (2 * n + 1);
        for (long i = n - m + 1; i <= n + m; ++i)
            f /= static_cast<double>(i);
        f = std::sqrt(f);
        std::snprintf(line, sizeof line, "%ld %ld %.17g %.17g\n", n, m, g.coef[r][2] * f,
                      g.coef[r][3] * f);
        text += line;
    }
    return text;
}

TEST(GravityField, UnnormalisedFieldAgrees) {
    Model norm_model(kEgm96, 12, 12);
    const TempFile file(unnormalised_file(norm_model.g));
    for (const auto &f : {std::pair<long, long>{10, 10}, {10, 5}, {12, 12}, {2, 0}}) {
        Model model(file.str(), f.first, f.second);
        ASSERT_EQ(model.g.degree, f.first);
        ASSERT_EQ(model.g.normalised, 0);
        expect_matches_oracle(model.g, norm_model.g, f.first, f.second);
    }
}

TEST(GravityField, DegreeBelowTwoGivesNoAcceleration) {
    for (long n : {0L, 1L}) {
        Model model(kEgm96, n, n);
        ASSERT_EQ(model.g.degree, n);
        EXPECT_EQ(model.g.n_index, 0);
        double a[3] = {1.0, 1.0, 1.0};
        ASSERT_EQ(KO_GRA_acceleration(&model.g, n, n, kPoints[0].p, kRadius, kGm, a), 0);
        EXPECT_EQ(a[0], 0.0);
        EXPECT_EQ(a[1], 0.0);
        EXPECT_EQ(a[2], 0.0);
    }
}

// A file from degree 0 (C00 = 1, degree 1 zero) is the same field: its
// degree-0 and 1 rows are not indexed and its permanent tide goes to C20.
TEST(GravityField, FileFromDegreeZero) {
    Model model(kEgm96, 6, 6);
    std::ifstream in(kEgm96);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t first = text.find("\n2 0 ");
    ASSERT_NE(first, std::string::npos);
    text.insert(first + 1, "0 0 1.0 0.0\n1 0 0.0 0.0\n1 1 0.0 0.0\n");
    const TempFile file(text);
    Model from0(file.str(), 6, 6);
    ASSERT_EQ(from0.g.n_rows, model.g.n_rows + 3);
    EXPECT_EQ(KO_GRA_getCnm(2, 0, from0.g.coef, from0.g.index),
              KO_GRA_getCnm(2, 0, model.g.coef, model.g.index));
    EXPECT_EQ(from0.g.coef[0][2], 1.0);
    double a[3], b[3];
    ASSERT_EQ(KO_GRA_acceleration(&model.g, 6, 6, kPoints[1].p, kRadius, kGm, a), 0);
    ASSERT_EQ(KO_GRA_acceleration(&from0.g, 6, 6, kPoints[1].p, kRadius, kGm, b), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a[i], b[i]);
}

/* A field of degree 3, every row, for the bad-file table. */
const char *const kDegree3 =
    "normalized yes\ntidefree no\n"
    "2 0 -0.484165371736e-03 0.0\n2 1 -0.186987635955e-09 0.119528012031e-08\n"
    "2 2 0.243914352398e-05 -0.140016683654e-05\n3 0 0.957254173792e-06 0.0\n"
    "3 1 0.202998882184e-05 0.248513158716e-06\n3 2 0.904627768605e-06 -0.619025944205e-06\n"
    "3 3 0.721072657057e-06 0.141435626958e-05\n";

std::string without(const std::string &text, const std::string &line) {
    std::string t = text;
    t.erase(t.find(line), line.size());
    return t;
}

TEST(GravityField, RefusedFilesAndFieldsLeaveTheModelEmpty) {
    const std::string full = kDegree3;
    const struct {
        const char *what;
        std::string text;
        long n, m;
        const char *line;
    } cases[] = {
        {"missing row", without(full, "3 1 0.202998882184e-05 0.248513158716e-06\n"), 3, 3,
         "Failed indexing"},
        {"missing row of degree N within M",
         without(full, "3 2 0.904627768605e-06 "
                       "-0.619025944205e-06\n"),
         3, 2, "Failed indexing"},
        {"missing row of a lower degree",
         without(full, "2 2 0.243914352398e-05 "
                       "-0.140016683654e-05\n"),
         3, 0, "Failed indexing"},
        {"order above the degree", full + "3 4 1e-7 1e-7\n", 3, 3, "Failed indexing"},
        {"order above the degree, row above N", full + "4 5 1e-7 1e-7\n", 3, 3, "Failed indexing"},
        {"negative degree in a row", full + "-4 0 1e-7 0.0\n", 3, 3, "Failed indexing"},
        {"negative order in a row", full + "3 -1 1e-7 0.0\n", 3, 3, "Failed indexing"},
        {"degree above the file's", full, 4, 4, "Failed indexing"},
        {"degree far above the file's", full, 1L << 40, 0, "Failed indexing"},
        {"negative degree asked", full, -1, 0, "Failed indexing"},
        {"negative order asked", full, 3, -1, "Failed indexing"},
        {"bad attribute", without(full, "tidefree no\n"), 3, 3, "Failed loading"},
    };
    for (const auto &c : cases) {
        const TempFile file(c.text);
        Model model(kEgm96, 4, 4); // a previous model is released by the load
        testing::internal::CaptureStdout();
        EXPECT_EQ(model.load(file.str(), c.n, c.m), -1) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(std::string("Function <KO_GRA_fastGInit>: ") + c.line),
                  std::string::npos)
            << c.what << ": " << out;
        EXPECT_TRUE(empty(model.g)) << c.what;
    }
    Model missing;
    testing::internal::CaptureStdout();
    EXPECT_EQ(missing.load("/nonexistent/egm96.grv", 3, 3), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Function <KO_GRA_fastGInit>: Failed loading of gravity model\n");
    EXPECT_TRUE(empty(missing.g));
}

// Rows that a field does not need may be absent: (3, 3) at order 2, degree 4
// of a degree-3 field. Asking the loaded model for more fails.
TEST(GravityField, RowsBeyondTheFieldMayBeAbsent) {
    const TempFile file(without(kDegree3, "3 3 0.721072657057e-06 0.141435626958e-05\n") +
                        "4 0 0.539873863789e-06 0.0\n");
    Model model(file.str(), 3, 2);
    ASSERT_EQ(model.g.degree, 3);
    EXPECT_EQ(model.g.n_index, KO_GRA_row_index(3, 3) + 1);
    EXPECT_EQ(model.g.index[KO_GRA_row_index(3, 3)], -1);
    double a[3];
    const double *p = kPoints[0].p;
    EXPECT_EQ(KO_GRA_acceleration(&model.g, 3, 2, p, kRadius, kGm, a), 0);
    EXPECT_EQ(KO_GRA_acceleration(&model.g, 3, 3, p, kRadius, kGm, a), -1); // row (3, 3) absent
    EXPECT_EQ(KO_GRA_acceleration(&model.g, 4, 0, p, kRadius, kGm, a), -1); // above the loaded N
    EXPECT_EQ(KO_GRA_acceleration(&model.g, 2, 3, p, kRadius, kGm, a), -1); // order above degree
    EXPECT_EQ(KO_GRA_acceleration(&model.g, 2, 2, p, kRadius, kGm, a), 0);
    const double centre[3] = {0.0, 0.0, 0.0}, nan[3] = {std::nan(""), 1.0, 1.0};
    EXPECT_EQ(KO_GRA_acceleration(&model.g, 3, 2, centre, kRadius, kGm, a), -1);
    EXPECT_EQ(KO_GRA_acceleration(&model.g, 3, 2, nan, kRadius, kGm, a), -1);
    ko_gravity_model none{};
    EXPECT_EQ(KO_GRA_acceleration(&none, 2, 0, p, kRadius, kGm, a), -1);
}

// Every allocation of the load failing in turn: each load fails with the
// model empty (the sanitizer run checks that nothing leaks), until one
// succeeds with the whole model.
TEST(GravityField, AllocationFailuresAreRefusedWithoutLeaks) {
    long made_after = -1;
    for (long n = 0; n < 100 && made_after < 0; ++n) {
        Model model;
        long status;
        testing::internal::CaptureStdout();
        KO_GRA_fail_allocations_after(n);
        status = model.load(kEgm96, 10, 10);
        KO_GRA_fail_allocations_after(-1);
        const std::string out = testing::internal::GetCapturedStdout();
        if (status == 0) {
            made_after = n;
            EXPECT_TRUE(model.g.coef && model.g.index && model.g.pnm && model.g.legendre);
        } else {
            EXPECT_EQ(status, -1) << n;
            EXPECT_TRUE(empty(model.g)) << n;
            EXPECT_FALSE(out.empty()) << n;
        }
    }
    EXPECT_GT(made_after, 5);
}

// Through the Cowell force model: the position is taken to the Roraz-fixed
// frame, the field evaluated there and the acceleration taken back; the
// oracle is evaluated at the position that kl_change_cart_cs gives.
TEST(GravityField, CowellGravityInTheIntegrationFrame) {
    ko_test::Time time;
    kl_model_id model_id{nullptr};
    Model model(kEgm96, 10, 10);
    const Oracle oracle(model.g, 10, 10);
    const double t = 6210.3; // UTC
    for (const Point &pt : kPoints) {
        double p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = pt.p[i];
        double acc[3];
        ASSERT_EQ(
            KO_cow_gravity(&model_id, &time.time.id, 1, t, 10, 10, &model.g, p, kRadius, kGm, acc),
            0)
            << pt.what;
        long mode = 1, from = 3, to = 7, ref = 1;
        double tt = t, pm[3] = {p[0] * 1000, p[1] * 1000, p[2] * 1000}, fixed[3];
        ASSERT_GE(kl_change_cart_cs(&model_id, &time.time.id, &mode, &from, &to, &ref, &tt, pm,
                                    nullptr, nullptr, fixed, nullptr, nullptr),
                  0);
        double fixed_km[3] = {fixed[0] / 1000, fixed[1] / 1000, fixed[2] / 1000}, ref_fixed[3],
               ref_inertial[3];
        oracle.acceleration(fixed_km, ref_fixed);
        ASSERT_GE(kl_change_cart_cs(&model_id, &time.time.id, &mode, &to, &from, &ref, &tt,
                                    ref_fixed, nullptr, nullptr, ref_inertial, nullptr, nullptr),
                  0);
        double mine_m[3] = {acc[0] * 1000, acc[1] * 1000, acc[2] * 1000};
        EXPECT_LT(relative_error(mine_m, ref_inertial), 1e-12) << pt.what;
    }
    // Empty model, degree above the loaded one, order above the degree.
    double acc[3];
    double p[3] = {7000.0, 0.0, 0.0};
    ko_gravity_model none{};
    EXPECT_EQ(KO_cow_gravity(&model_id, &time.time.id, 1, t, 10, 10, &none, p, kRadius, kGm, acc),
              -1);
    EXPECT_EQ(
        KO_cow_gravity(&model_id, &time.time.id, 1, t, 11, 10, &model.g, p, kRadius, kGm, acc), -1);
    EXPECT_EQ(KO_cow_gravity(&model_id, &time.time.id, 1, t, 9, 10, &model.g, p, kRadius, kGm, acc),
              -1);
    // A time reference that the frame change refuses.
    EXPECT_EQ(
        KO_cow_gravity(&model_id, &time.time.id, 7, t, 10, 10, &model.g, p, kRadius, kGm, acc), -1);
}

} // namespace
