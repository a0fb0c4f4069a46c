// Closed-form real roots of polynomials, their classification codes and the
// polishers, for both solver families.
#include "kl_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Ascending one-based coefficients of lead * prod (x - r) * extra, with extra a
// factor given in ascending powers (e.g. {1, 0, 1} for x^2 + 1). All fixtures
// below have small integer roots, so the coefficients are exact.
std::vector<double> poly(std::vector<double> roots, std::vector<double> extra = {1.0},
                         double lead = 1.0) {
    std::vector<double> c = extra;
    for (double r : roots) {
        std::vector<double> next(c.size() + 1, 0.0);
        for (std::size_t k = 0; k < c.size(); ++k) {
            next[k + 1] += c[k];
            next[k] -= r * c[k];
        }
        c = next;
    }
    std::vector<double> one_based{0.0};
    for (double v : c)
        one_based.push_back(lead * v);
    return one_based;
}

struct Result {
    long status;
    int32_t n;
    std::vector<double> roots; // the n counted roots, in the order returned
    std::vector<long> codes;
};

Result collect(long status, int32_t n, const double *sol, const kl_err_struct &e) {
    Result r{status, n, {}, {}};
    for (int32_t i = 1; i <= n && i <= 4; ++i)
        r.roots.push_back(sol[i]);
    for (int32_t i = 0; i < e.count; ++i)
        r.codes.push_back(e.codes[i]);
    return r;
}

using Dispatcher = long (*)(const kl_function_rec *, int32_t *, double *, kl_err_struct *, double,
                            int32_t);

Result solve(Dispatcher f, std::vector<double> coef, int32_t polish = 0, double tol = 1e-12) {
    kl_function_rec rec{2, static_cast<long>(coef.size() - 1), coef.data()};
    kl_err_struct e;
    int32_t n = -7;
    double sol[5] = {0, 0, 0, 0, 0};
    const long st = f(&rec, &n, sol, &e, tol, polish);
    return collect(st, n, sol, e);
}

// Compares the counted roots with the distinct expected ones, in any order.
void expect_roots(const Result &r, std::vector<double> want, double tol, const char *what) {
    ASSERT_EQ(r.roots.size(), want.size()) << what;
    std::vector<double> got = r.roots;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << what << ", root " << i;
}

struct Case {
    const char *what;
    std::vector<double> coef;
    std::vector<double> roots; // distinct real roots
    long status;
    std::vector<long> codes; // of the dispatcher
    double tol;
};

// Dispatcher cases shared by both families: the root sets are the same, and
// where both report the same multiplicities the codes are the same too.
const std::vector<Case> &common_cases() {
    static const std::vector<Case> cases = {
        {"two single roots", poly({2, 1}), {1, 2}, 0, {}, 1e-15},
        {"a double root", poly({1, 1}), {1}, 1, {2}, 1e-15},
        {"no real root", poly({}, {1, 0, 1}), {}, 1, {3}, 0},
        {"scaled double root", poly({-3, -3}, {1}, 2.5), {-3}, 1, {2}, 1e-14},
        {"three single roots", poly({1, 2, 3}), {1, 2, 3}, 0, {}, 1e-14},
        {"x^3 - 1", poly({1}, {1, 1, 1}), {1}, 1, {7}, 1e-15},
        {"single and double", poly({1, 2, 2}), {1, 2}, 1, {6}, 1e-12},
        {"four single roots", poly({1, 2, 3, 4}), {1, 2, 3, 4}, 0, {}, 1e-12},
        {"(x^2 - 1)^2", poly({1, 1, -1, -1}), {-1, 1}, 1, {20}, 1e-12},
        {"(x - 1)^2 (x - 2)^2", poly({1, 1, 2, 2}), {1, 2}, 1, {20}, 1e-12},
        {"x^4 + 1", poly({}, {1, 0, 0, 0, 1}), {}, 0, {}, 0},
        // A repeated complex pair: the resolvent has a double root, and only
        // it gives real quadratic factors (x^2 + 1 twice, x^2 + 2x + 5 twice).
        {"(x^2 + 1)^2", poly({}, {1, 0, 2, 0, 1}), {}, 0, {}, 0},
        {"(x^2 + 2x + 5)^2", poly({}, {25, 20, 14, 4, 1}), {}, 0, {}, 0},
        {"(x^2 + 1)(x^2 + 4)", poly({}, {4, 0, 5, 0, 1}), {}, 0, {}, 0},
        {"two single roots and a complex pair", poly({1, 2}, {1, 0, 1}), {1, 2}, 1, {14}, 1e-12},
        // Real factor times complex factor with equal constant terms: the
        // quartic's b^2 - a0 is zero and comes out of the resolvent a rounding
        // below it. Roots 1.25 +- sqrt(1.3125) and 1.25 +- sqrt(1.0625).
        {"real and complex factors, (x^2 - 2.5x + 0.25)(x^2 + 0.5x + 0.25)",
         {0.0, 0.0625, -0.5, -0.75, -2.0, 1.0},
         {0.10435607626104004, 2.3956439237389597},
         1,
         {14},
         1e-12},
        {"real and complex factors, (x^2 - 2.5x + 0.5)(x^2 + 0.5)",
         {0.0, 0.25, -1.25, 1.0, -2.5, 1.0},
         {0.21922359359558485, 2.2807764064044151},
         1,
         {14},
         1e-12},
        {"a vanishing quartic term: the cubic",
         [] {
             std::vector<double> c = poly({1, 2, 3});
             c.push_back(0.0);
             return c;
         }(),
         {1, 2, 3},
         0,
         {},
         1e-14},
    };
    return cases;
}

TEST(MathPoly, DispatcherSolvesPolynomialsBuiltFromTheirRoots) {
    for (const Case &c : common_cases()) {
        const Result r = solve(KL_Poly_Real_Roots, c.coef);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.codes, c.codes) << c.what;
        expect_roots(r, c.roots, c.tol, c.what);
    }
}

TEST(MathPoly, RangeDispatcherSolvesTheSamePolynomials) {
    for (const Case &c : common_cases()) {
        const Result r = solve(KL_Poly_Real_Roots_Range, c.coef);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.codes, c.codes) << c.what;
        expect_roots(r, c.roots, c.tol, c.what);
    }
}

TEST(MathPoly, RoundingInTheResolventLosesNoRoot) {
    // Quartics whose resolvent root or factor terms come out a rounding off an
    // exact zero. The roots are known by construction; tolerance 1e-12, the
    // rounding of coefficients of size up to ~200. Codes: plain family, then
    // tolerance family (which lists the double root 0 of y^2 (y^2 - c) once).
    struct Round {
        const char *what;
        std::vector<double> coef;
        std::vector<double> roots;
        std::vector<long> codes, range_codes;
    };
    const Round cases[] = {
        // Resolvent root 0 computed as ~1e-16: dividing by its square root lost
        // the roots +-1 (they came out as +-1e-8).
        {"x^4 - x^2", {0.0, 0.0, 0.0, -1.0, 0.0, 1.0}, {-1, 0, 1}, {19}, {}},
        {"x^4 - 6.25 x^2", {0.0, 0.0, 0.0, -6.25, 0.0, 1.0}, {-2.5, 0, 2.5}, {15}, {}},
        // y^4 + 24 y^2 + 156.25 with y = x - 1: y^2 = -12 +- 3.5 i, no real
        // root; z^2 - r at z = 12.5 rounds to -1.4e-13, beyond the fixed 1e-14.
        {"x^4 - 4x^3 + 30x^2 - 52x + 181.25", {0.0, 181.25, -52.0, 30.0, -4.0, 1.0}, {}, {}, {}},
        // A repeated complex pair whose resolvent double root 6.25 rounds into
        // a complex pair: only the single root -6.25 is left.
        {"(x^2 + 6.25)^2", {0.0, 39.0625, 0.0, 12.5, 0.0, 1.0}, {}, {}, {}},
    };
    for (const Round &c : cases) {
        Result r = solve(KL_Poly_Real_Roots, c.coef);
        EXPECT_GE(r.status, 0) << c.what;
        EXPECT_EQ(r.codes, c.codes) << c.what;
        expect_roots(r, c.roots, 1e-12, c.what);
        r = solve(KL_Poly_Real_Roots_Range, c.coef);
        EXPECT_GE(r.status, 0) << c.what;
        EXPECT_EQ(r.codes, c.range_codes) << c.what;
        expect_roots(r, c.roots, 1e-12, c.what);
    }
    // Two double roots of size 2 and 3: the tolerance family refused them with
    // "Square root of a negative number" (z^2 - r rounded to -1.4e-14).
    const Result d = solve(KL_Poly_Real_Roots_Range, poly({-3, -3, 2, 2}));
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.codes, std::vector<long>{20});
    expect_roots(d, {-3, 2}, 1e-12, "(x + 3)^2 (x - 2)^2");
}

TEST(MathPoly, HigherMultiplicities) {
    // Triple and quadruple roots on exact coefficients: the solvers find them
    // to about the cube (fourth) root of the rounding, 1e-5 (1e-4).
    struct Multi {
        const char *what;
        std::vector<double> coef;
        std::vector<double> roots;
        std::vector<long> codes;
        std::vector<long> range_codes;
    };
    const Multi cases[] = {
        // The plain cubic reports its triple root as single + double of one value.
        {"(x - 1)^3", poly({1, 1, 1}), {1, 1}, {6}, {12}},
        {"(x + 2)^3", poly({-2, -2, -2}), {-2, -2}, {6}, {12}},
    };
    for (const Multi &c : cases) {
        Result r = solve(KL_Poly_Real_Roots, c.coef);
        EXPECT_EQ(r.codes, c.codes) << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
        expect_roots(r, c.roots, 1e-5, c.what);
        r = solve(KL_Poly_Real_Roots_Range, c.coef);
        EXPECT_EQ(r.codes, c.range_codes) << c.what;
        ASSERT_EQ(r.n, 1) << c.what;
        EXPECT_NEAR(r.roots[0], c.roots[0], 1e-5) << c.what;
    }
    // Quartics with a triple root, a double and two singles, or a quadruple
    // root: whatever factor pairing the resolvent picks, each distinct root is
    // listed once and the code names a matching pattern.
    struct Quartic {
        const char *what;
        std::vector<double> coef;
        std::vector<double> roots;
        std::vector<long> allowed; // dispatcher codes for this pattern
        double tol;
    };
    const Quartic quartics[] = {
        {"(x - 1)^3 (x - 2)", poly({1, 1, 1, 2}), {1, 2}, {16, 28}, 1e-4},
        {"(x - 1)^2 (x - 2) (x - 3)", poly({1, 1, 2, 3}), {1, 2, 3}, {15, 18, 19}, 1e-6},
        {"(x - 2)^4", poly({2, 2, 2, 2}), {2}, {17}, 1e-3},
    };
    for (Dispatcher f : {KL_Poly_Real_Roots, KL_Poly_Real_Roots_Range})
        for (const Quartic &q : quartics) {
            const Result r = solve(f, q.coef);
            if (f == KL_Poly_Real_Roots_Range && q.roots.size() == 1) {
                // The depressed form is y^4 = 0: only the appended root 0, unclassified.
                EXPECT_EQ(r.codes, std::vector<long>{}) << q.what;
                EXPECT_EQ(r.status, 0) << q.what;
                expect_roots(r, q.roots, 1e-15, q.what);
                continue;
            }
            ASSERT_EQ(r.codes.size(), 1u) << q.what;
            EXPECT_NE(std::find(q.allowed.begin(), q.allowed.end(), r.codes[0]), q.allowed.end())
                << q.what << " code " << r.codes[0];
            EXPECT_EQ(r.status, 1) << q.what;
            expect_roots(r, q.roots, q.tol, q.what);
        }
}

TEST(MathPoly, RootOrderOfTheSolvers) {
    // The order is part of the interface: callers take sol[1] as the root they
    // need. Quadratic: larger root first; cubic: largest, smallest, middle;
    // tolerance cubic: largest, middle, smallest; quartic: first factor's roots,
    // then the second's.
    kl_err_struct e;
    int32_t n = 0;
    double sol[5];
    std::vector<double> q = poly({1, 2});
    kl_function_rec rq{2, 3, q.data()};
    EXPECT_EQ(KL_Poly2_Real_Root(&rq, &n, sol, &e), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(sol[1], 2.0);
    EXPECT_EQ(sol[2], 1.0);

    std::vector<double> c = poly({1, 2, 3});
    kl_function_rec rc{2, 4, c.data()};
    EXPECT_EQ(KL_Poly3_Real_Root(&rc, &n, sol, &e), 0);
    ASSERT_EQ(n, 3);
    EXPECT_NEAR(sol[1], 3.0, 1e-14);
    EXPECT_NEAR(sol[2], 1.0, 1e-14);
    EXPECT_NEAR(sol[3], 2.0, 1e-14);
    EXPECT_EQ(KL_Poly3_Real_Root_Range(c.data(), &n, sol, &e), 0);
    ASSERT_EQ(n, 3);
    EXPECT_NEAR(sol[1], 3.0, 1e-14);
    EXPECT_NEAR(sol[2], 2.0, 1e-14);
    EXPECT_NEAR(sol[3], 1.0, 1e-14);

    // Single root first, double root second.
    std::vector<double> d = poly({1, 2, 2});
    EXPECT_EQ(KL_Poly3_Real_Root_Range(d.data(), &n, sol, &e), 1);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(sol[1], 1.0, 1e-7);
    EXPECT_NEAR(sol[2], 2.0, 1e-7);

    // (x^2 - 3x + 2)(x^2 - 7x + 12): 2, 1, then 4, 3.
    std::vector<double> f = poly({1, 2, 3, 4});
    kl_function_rec rf{2, 5, f.data()};
    EXPECT_EQ(KL_Poly4_Real_Root(&rf, &n, sol, &e), 0);
    ASSERT_EQ(n, 4);
    const double want[4] = {2, 1, 4, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(sol[i + 1], want[i], 1e-12) << i;
    // (x^2 - 1)^2: the factors x^2 - 2x + 1 and x^2 + 2x + 1; the copy of the
    // second double root stands in sol[3].
    std::vector<double> g = poly({1, 1, -1, -1});
    kl_function_rec rg{2, 5, g.data()};
    EXPECT_EQ(KL_Poly4_Real_Root(&rg, &n, sol, &e), 1);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(sol[1], 1.0, 1e-12);
    EXPECT_NEAR(sol[2], -1.0, 1e-12);
    EXPECT_NEAR(sol[3], -1.0, 1e-12);
    ASSERT_EQ(e.count, 1);
    EXPECT_EQ(e.codes[0], 8);
}

TEST(MathPoly, QuadraticWithoutItsLeadingTerm) {
    struct Lin {
        const char *what;
        std::vector<double> coef;
        int32_t n;
        double root;
        std::vector<long> codes;
    };
    // 0 x^2 + 2 x - 4: the linear root 2, reported as a first-order equation;
    // 0 x^2 + 0 x + 1: no root at all.
    const Lin cases[] = {
        {"linear", {0.0, -4.0, 2.0, 0.0}, 1, 2.0, {4}},
        {"constant", {0.0, 1.0, 0.0, 0.0}, 0, 0.0, {3}},
    };
    for (const Lin &c : cases) {
        for (Dispatcher f : {KL_Poly_Real_Roots, KL_Poly_Real_Roots_Range}) {
            if (c.n == 0 && f == KL_Poly_Real_Roots_Range) continue; // an error there, below
            const Result r = solve(f, c.coef);
            EXPECT_EQ(r.n, c.n) << c.what;
            EXPECT_EQ(r.status, 1) << c.what;
            if (c.n == 1) {
                EXPECT_EQ(r.roots[0], c.root) << c.what;
            }
            if (f == KL_Poly_Real_Roots) {
                EXPECT_EQ(r.codes, c.codes) << c.what;
            }
        }
    }
    // The tolerance quadratic also takes 1e-15 as no quadratic term.
    const Result r = solve(KL_Poly_Real_Roots_Range, {0.0, -4.0, 2.0, 1e-15});
    EXPECT_EQ(r.codes, std::vector<long>{4});
    ASSERT_EQ(r.n, 1);
    EXPECT_EQ(r.roots[0], 2.0);
    // A zero constant term for the tolerance family's linear equation, too.
    const Result z = solve(KL_Poly_Real_Roots_Range, {0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(z.n, 0);
    EXPECT_EQ(z.codes, std::vector<long>{4});
    const Result bad = solve(KL_Poly_Real_Roots_Range, {0.0, 1.0, 1e-15, 0.0});
    EXPECT_EQ(bad.status, -1) << "a constant that is not zero has no solution";
    EXPECT_EQ(bad.n, 0);
    EXPECT_EQ(bad.codes, (std::vector<long>{4, 5}));
}

TEST(MathPoly, DispatcherRefusesWhatIsNotASolvablePolynomial) {
    std::vector<double> c = poly({1, 2});
    struct Bad {
        const char *what;
        int32_t type;
        long n_coef;
        long code;
    };
    const Bad cases[] = {
        {"type 1", 1, 3, 0},           {"type 3", 3, 3, 0},          {"six coefficients", 2, 6, 1},
        {"two coefficients", 2, 2, 0}, {"no coefficients", 2, 0, 0}, {"negative count", 2, -1, 0},
    };
    std::vector<double> six(7, 1.0);
    for (Dispatcher f : {KL_Poly_Real_Roots, KL_Poly_Real_Roots_Range})
        for (const Bad &b : cases) {
            kl_function_rec rec{b.type, b.n_coef, b.n_coef > 3 ? six.data() : c.data()};
            kl_err_struct e;
            int32_t n = 99;
            double sol[5];
            EXPECT_EQ(f(&rec, &n, sol, &e, 0.0, 0), -1) << b.what;
            EXPECT_EQ(n, 0) << b.what << ": the root count is written";
            ASSERT_EQ(e.count, 1) << b.what;
            EXPECT_EQ(e.codes[0], b.code) << b.what;
        }
    // The solvers of one degree called directly on a vanishing leading
    // coefficient return no root rather than non-finite ones.
    std::vector<double> c3 = {0.0, 1.0, 2.0, 3.0, 0.0, 0.0};
    kl_function_rec r3{2, 4, c3.data()}, r4{2, 5, c3.data()};
    kl_err_struct e;
    int32_t n = 5;
    double sol[5];
    EXPECT_EQ(KL_Poly3_Real_Root(&r3, &n, sol, &e), -1);
    EXPECT_EQ(n, 0);
    n = 5;
    EXPECT_EQ(KL_Poly4_Real_Root(&r4, &n, sol, &e), -1);
    EXPECT_EQ(n, 0);
    n = 5;
    EXPECT_EQ(KL_Poly3_Real_Root_Range(c3.data(), &n, sol, &e), -1);
    EXPECT_EQ(n, 0);
    n = 5;
    EXPECT_EQ(KL_Poly4_Real_Root_Range(c3.data(), &n, sol, &e), -1);
    EXPECT_EQ(n, 0);
    // Non-finite coefficients have no roots to return.
    for (double bad : {std::nan(""), HUGE_VAL}) {
        const Result r = solve(KL_Poly_Real_Roots, {0.0, 1.0, bad, 1.0, 1.0});
        EXPECT_EQ(r.status, -1);
        EXPECT_EQ(r.n, 0);
        EXPECT_EQ(r.codes, std::vector<long>{0});
    }
}

TEST(MathPoly, PolishingKeepsRootsAndReportsNothingToPolish) {
    // Polishing roots that are already right leaves them within tolerance.
    for (Dispatcher f : {KL_Poly_Real_Roots, KL_Poly_Real_Roots_Range}) {
        for (const std::vector<double> &c : {poly({1, 2, 3}), poly({-1, 2, 3, 5})}) {
            const Result r = solve(f, c, 1, 1e-13);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.codes, std::vector<long>{});
            std::vector<double> want =
                c.size() == 5 ? std::vector<double>{1, 2, 3} : std::vector<double>{-1, 2, 3, 5};
            expect_roots(r, want, 1e-12, "polished");
        }
        // No real roots: the polisher has nothing to do and says so.
        const Result cubic = solve(f, {0.0, 1.0, 0.0, 0.0, 0.0, 1.0}, 1);
        EXPECT_EQ(cubic.n, 0);
        EXPECT_EQ(cubic.codes, std::vector<long>{25});
    }
    // A rough estimate converges to the root nearest to it.
    std::vector<double> c = poly({1, 2, 3});
    kl_function_rec rec{2, 4, c.data()};
    kl_err_struct e;
    double sol[5] = {0.0, 2.9, 1.2, 1.9, 0.0};
    EXPECT_EQ(KL_Poly3_Polished(&rec, 3, sol, &e, 1e-14), 0);
    EXPECT_NEAR(sol[1], 3.0, 1e-13);
    EXPECT_NEAR(sol[2], 1.0, 1e-13);
    EXPECT_NEAR(sol[3], 2.0, 1e-13);
    double sol_r[5] = {0.0, 2.9, 1.2, 1.9, 0.0};
    EXPECT_EQ(KL_Poly3_Polished_Range(&rec, 3, sol_r, &e, 1e-14), 0);
    EXPECT_NEAR(sol_r[2], 1.0, 1e-13);
    std::vector<double> q = poly({-1, 2, 3, 5});
    kl_function_rec rq{2, 5, q.data()};
    // Newton stops once |p| is within tol = 1e-9; the last quadratic step leaves
    // the roots far closer than that.
    double s4[5] = {0.0, -1.1, 2.2, 2.9, 5.3};
    EXPECT_EQ(KL_Poly4_Polished(&rq, 4, s4, &e, 1e-9), 0);
    const double want[4] = {-1, 2, 3, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(s4[i + 1], want[i], 1e-12) << i;
    // With tol 0 the rounding of p near the roots (~1e-13) never reaches the
    // fixed 1e-15: after 100 steps each such root is reported with its value.
    double s4z[5] = {0.0, -1.1, 2.2, 2.9, 5.3};
    EXPECT_EQ(KL_Poly4_Polished(&rq, 4, s4z, &e, 0.0), 1);
    ASSERT_GE(e.count, 1);
    for (int32_t i = 0; i < e.count; ++i) {
        EXPECT_GE(e.codes[i], 0);
        EXPECT_LE(e.codes[i], 3);
        EXPECT_LT(std::fabs(e.params[i].d), 1e-10) << "the equation value is stored";
        EXPECT_NEAR(s4z[e.codes[i] + 1], want[e.codes[i]], 1e-12);
    }
    double s4b[5] = {0.0, -1.1, 2.2, 2.9, 5.3};
    EXPECT_EQ(KL_Poly4_Polished_2(&rq, 4, s4b, &e, 1e-14), 0);
    EXPECT_NEAR(s4b[1], -1.0, 1e-12);
}

TEST(MathPoly, PolisherCodesAndMessages) {
    std::vector<double> c = poly({1, 2, 3});
    kl_function_rec rec{2, 4, c.data()};
    kl_err_struct e;
    double sol[5] = {0, 0, 0, 0, 0};
    struct NoRoots {
        long (*f)(const kl_function_rec *, int32_t, double *, kl_err_struct *, double);
        long code;
        const char *text;
    };
    const NoRoots cases[] = {
        {KL_Poly3_Polished, 3, "KELVO_LIB >>> WARNING in KL_Poly3_Polished: No solutions"},
        {KL_Poly3_Polished_Range, 3,
         "KELVO_LIB >>> WARNING in KL_Poly3_Polished_Range: No solutions"},
        {KL_Poly4_Polished, 4, "KELVO_LIB >>> WARNING in KL_Poly4_Polished: No solutions"},
    };
    for (const NoRoots &k : cases) {
        EXPECT_EQ(k.f(&rec, 0, sol, &e, 0.0), 1);
        ASSERT_EQ(e.count, 1);
        EXPECT_EQ(e.codes[0], k.code);
        long n = 0;
        char msg[KELVO_MAX_COD][KELVO_MAX_STR];
        ASSERT_EQ(KL_Err_Msg(&e, &n, msg), 0);
        ASSERT_EQ(n, 1);
        EXPECT_STREQ(msg[0], k.text);
    }
    // A dispatcher code, with its record's name.
    const Result r = solve(KL_Poly_Real_Roots, poly({1, 1, 2, 2}));
    kl_function_rec rr{2, 5, nullptr};
    std::vector<double> f = poly({1, 1, 2, 2});
    rr.coef = f.data();
    int32_t n = 0;
    ASSERT_EQ(KL_Poly_Real_Roots(&rr, &n, sol, &e, 0.0, 0), 1);
    long count = 0;
    char msg[KELVO_MAX_COD][KELVO_MAX_STR];
    ASSERT_EQ(KL_Err_Msg(&e, &count, msg), 0);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(msg[0], "KELVO_LIB >>> WARNING in KL_Poly_Real_Roots: Two double roots "
                         "(sol[1]&sol[2])");
    EXPECT_EQ(r.codes, std::vector<long>{20});
}

TEST(MathPoly, MessageTextsKeepTheirOwnSpelling) {
    // Texts whose spacing, spelling or record name is easy to "correct" by
    // mistake, with their severities (+1 warning, -1 error) and, for the
    // equation values, the %f form of the parameter.
    struct Text {
        long id, code, severity;
        const char *text;
    };
    const Text cases[] = {
        {32, 3, 1,
         "KELVO_LIB >>> WARNING in KL_Poly4_Real_Root: One double root sol[1] and two single "
         "rootssol[2] and sol[3]"},
        {33, 9, -1,
         "KELVO_LIB >>> ERROR in KL_Poly4_Real_Root_Range: Error calling KL_Poly2_Real_Root"},
        {35, 16, 1,
         "KELVO_LIB >>> WARNING in KL_Poly_Real_Roots: One triple root sol[1] and one  single root "
         "(sol[2])"},
        {35, 2, 1, "KELVO_LIB >>> WARNING in KL_Poly_Real_Roots: Only one double root(sol[1])"},
        {35, 8, 1,
         "KELVO_LIB >>> WARNING in KL_Poly_Real_Roots: No convergence of root1.Equation "
         "value:(0.250000)"},
        {36, 22, 1,
         "KELVO_LIB >>> WARNING in KL_Poly_Real_Roots_Range: No convergence of root2. Equation "
         "value:(0.250000)"},
        {36, 27, -1,
         "KELVO_LIB >>> ERROR in KL_Poly_Real_Roots_Range: Error calling KL_Poly3_Real_Roots"},
        // The plain cubic reports under the record name of the tolerance cubic.
        {28, 1, -1, "KELVO_LIB >>> ERROR in KL_Poly3_Real_Root_Range: Arc-cosine out of limits"},
        {30, 2, 1,
         "KELVO_LIB >>> WARNING in KL_Poly3_Polished: No convergence of root 3. Equation "
         "value=(0.250000)"},
        {25, 0, -1, "KELVO_LIB >>> ERROR in KL_Poly1_Real_Root_Range: No solutions"},
        {27, 3, -1,
         "KELVO_LIB >>> ERROR in KL_Poly2_Real_Root_Range: Error calling KL_Poly1_Real_Root"},
    };
    for (const Text &t : cases) {
        kl_err_struct e;
        kl_err_data ctx;
        KL_Init_err_data(t.id, &e, nullptr, 0, &ctx);
        const double value = 0.25;
        EXPECT_EQ(KL_Store_function_error(&ctx, t.code, &value), t.severity) << t.text;
        long n = 0;
        char msg[KELVO_MAX_COD][KELVO_MAX_STR];
        ASSERT_EQ(KL_Err_Msg(&e, &n, msg), 0);
        ASSERT_EQ(n, 1);
        EXPECT_STREQ(msg[0], t.text);
    }
}

TEST(MathPoly, ToleranceFamilySpecifics) {
    kl_err_struct e;
    int32_t n = 0;
    double sol[5];
    // (x - 1)^3: one triple root.
    std::vector<double> t = poly({1, 1, 1});
    EXPECT_EQ(KL_Poly3_Real_Root_Range(t.data(), &n, sol, &e), 1);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(sol[1], 1.0, 1e-15);
    EXPECT_EQ(e.codes[0], 4);

    // x^4 - x^2: the vanishing constant term gives the root 0 once, after
    // those of x^2 - 1; no classification code.
    std::vector<double> q = {0.0, 0.0, 0.0, -1.0, 0.0, 1.0};
    EXPECT_EQ(KL_Poly4_Real_Root_Range(q.data(), &n, sol, &e), 0);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(e.count, 0);
    std::vector<double> got(sol + 1, sol + 4);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<double>{-1.0, 0.0, 1.0}));
    // x (x - 1)(x - 2)(x - 3), shifted: the root 0 is appended after the cubic's.
    std::vector<double> z = poly({0, 1, 2, 3});
    EXPECT_EQ(KL_Poly4_Real_Root_Range(z.data(), &n, sol, &e), 0);
    ASSERT_EQ(n, 4);

    // Warnings stay in the structure while the status is 0.
    std::vector<double> d = poly({1, 1, -1, -1});
    EXPECT_EQ(KL_Poly4_Real_Root_Range(d.data(), &n, sol, &e), 0);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(e.count, 1);
    EXPECT_EQ(e.codes[0], 8);

    // Linear equation: both coefficients below 1e-14 is no equation at all.
    const double lin_none[3] = {0.0, 1e-15, -1e-15};
    EXPECT_EQ(KL_Poly1_Real_Root_Range(lin_none, &n, sol, &e), 0);
    EXPECT_EQ(n, 0);
    const double lin_bad[3] = {0.0, 1.0, 1e-15};
    EXPECT_EQ(KL_Poly1_Real_Root_Range(lin_bad, &n, sol, &e), -1);
    EXPECT_EQ(n, 0);
    const double zero_tests[] = {1e-14, -1e-14, 9.9e-15, 0.0, 1e-12, 9e-13};
    const int32_t want_zero[] = {0, 0, 1, 1, 0, 0};
    const int32_t want_disc[] = {1, 1, 1, 1, 0, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(KL_Poly_Is_Zero(&zero_tests[i]), want_zero[i]) << zero_tests[i];
        EXPECT_EQ(KL_Poly_Is_Zero_Disc(&zero_tests[i]), want_disc[i]) << zero_tests[i];
    }
    // The depressed-quartic discriminants of y^4 + 2 y^2 + ... at a = 2, b = 3, c = 1.
    EXPECT_EQ(KL_Poly4_Disc_R(2.0, 3.0, 1.0), -4.0);
    EXPECT_EQ(KL_Poly4_Disc_S(2.0, 3.0), 1.0);
}

} // namespace
