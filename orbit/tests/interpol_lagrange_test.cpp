// Lagrange interpolation over state vectors: the kernel against a circular
// orbit in closed form (error within the interpolation remainder plus
// rounding), its refusals, the choice of 8 or 10 nodes in a list and the
// margin by which a list may be left.
#include "interpol/interpol_ids.h"
#include "interpol_support.h"
#include "ko_interpol.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

namespace lg = kelvo::ko::lagrange;
namespace ip = kelvo::ko::interpol;

// Node and request times are UT1 days while steps, rates and velocities use seconds, so each time
// difference passes through this factor before it meets a rate.
constexpr double kDay = 86400.0;

// Positions and velocities sit in contiguous arrays of three, which lets pos() and vel() hand them
// to the kernel as rows of double[3]. The pointers hold only while the vectors live and are not
// resized.
struct Nodes {
    std::vector<double> t;
    std::vector<std::array<double, 3>> p, v;
    const double (*pos() const)[3] { return reinterpret_cast<const double(*)[3]>(p.data()); }
    const double (*vel() const)[3] { return reinterpret_cast<const double(*)[3]>(v.data()); }
};

Nodes sample(const ko_test::Circle &c, double t0, double step, long n) {
    Nodes out;
    for (const kd_osv_rec &r : c.list(t0, step, n)) {
        out.t.push_back(r.ut1);
        out.p.push_back({r.pos[0], r.pos[1], r.pos[2]});
        out.v.push_back({r.vel[0], r.vel[1], r.vel[2]});
    }
    return out;
}

TEST(Lagrange, CircularOrbitWithinRemainderPlusRounding) {
    // Each component of a circular orbit is r (a cos u + b sin u), a^2 + b^2 <= 1:
    // its k-th derivative is at most r n^k, so the remainder of N nodes is at most
    // r n^N / N! |prod (t - t_j)| (velocity: one power of n more). Rounding: the
    // node and request times carry half an ulp of a day count each (4e-8 s near
    // day 6212, 0.3 mm at 7.5 km/s), weighted by the sum of |weights|.
    ko_test::Circle c;
    // With the frame at rest, a component has amplitude r and rate n. In the turning frame the
    // bounds below would need amplitude() and fastest() instead.
    c.turn = 0.0;
    const double n = c.rate(), r = c.radius, v = r * n;
    const double t0 = c.t_anx - 0.013;
    // The gap from t0 to the next larger double is one ulp, 2^-40 day here; half of it is turned
    // into seconds.
    const double half_ulp = 0.5 * (std::nextafter(t0, 1e9) - t0) * kDay;
    // The outermost requests lie as far out as KO_Interpol_time_margin allows: -6.0 at step 10 is
    // 60 s before the first node, and 13.0 at step 60 is 240 s after the tenth.
    struct Case {
        double step;
        long nodes;
        double at; // in steps from the first node
    } cases[] = {
        {10, 8, 0.5},   {10, 8, 3.5},   {10, 10, 4.5},  {10, 10, 8.7},
        {10, 10, -6.0}, {10, 10, 15.0}, {30, 8, 3.5},   {30, 10, 0.3},
        {30, 10, 4.5},  {30, 10, -4.0}, {30, 8, 11.0},  {60, 8, 3.5},
        {60, 10, 4.5},  {60, 10, 0.25}, {60, 10, 13.0}, {60, 8, -1.0},
    };
    for (const Case &k : cases) {
        const Nodes nd = sample(c, t0, k.step, k.nodes);
        const double t = t0 + k.at * k.step / kDay;
        double pos[3], vel[3], ref_p[3], ref_v[3];
        kelvo_err_struct err;
        ASSERT_EQ(KO_Interpol(nd.t.data(), nd.pos(), nd.vel(), k.nodes, t, 1, pos, vel, &err), 0);
        c.state(t, ref_p, ref_v);
        double prod = 1.0, lebesgue = 0.0;
        for (long j = 0; j < k.nodes; ++j)
            prod *= std::fabs((t - nd.t[j]) * kDay);
        // The weights add up to 1, but outside the nodes they alternate in sign and grow. For 8
        // nodes at 11.0 their sizes add up to 23297, so 0.3 mm of time rounding may become about 7
        // m.
        for (long m = 0; m < k.nodes; ++m) {
            double w = 1.0;
            for (long j = 0; j < k.nodes; ++j)
                if (j != m) w *= (t - nd.t[j]) / (nd.t[m] - nd.t[j]);
            lebesgue += std::fabs(w);
        }
        // tgamma(N + 1) is N!, 40320 for 8 nodes.
        const double fact = std::tgamma(static_cast<double>(k.nodes) + 1.0);
        const double rem_p = r * std::pow(n, k.nodes) / fact * prod;
        const double rem_v = r * std::pow(n, k.nodes + 1) / fact * prod;
        // A time error moves the position by speed times error. The added 1 stands for the request
        // time, which enters once and unweighted; the DBL_EPSILON term covers rounding in the
        // states themselves.
        const double round_p = (lebesgue + 1.0) * (v * half_ulp + 8 * DBL_EPSILON * r);
        // The same bound one derivative up: v * n is the acceleration of the circle.
        const double round_v = (lebesgue + 1.0) * (v * n * half_ulp + 8 * DBL_EPSILON * v);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(std::fabs(pos[i] - ref_p[i]), rem_p + round_p)
                << "step " << k.step << " nodes " << k.nodes << " at " << k.at << " axis " << i;
            EXPECT_LE(std::fabs(vel[i] - ref_v[i]), rem_v + round_v)
                << "step " << k.step << " nodes " << k.nodes << " at " << k.at << " axis " << i;
        }
    }
}

TEST(Lagrange, NodeGivesItsOwnStateExactly) {
    const ko_test::Circle c;
    const Nodes nd = sample(c, c.t_anx, 30.0, 10);
    for (long k = 0; k < 10; ++k) {
        double pos[3], vel[3];
        kelvo_err_struct err;
        // Extrapolation is off, so the first and last nodes must themselves count as inside the
        // range.
        ASSERT_EQ(KO_Interpol(nd.t.data(), nd.pos(), nd.vel(), 10, nd.t[k], 0, pos, vel, &err), 0);
        for (int i = 0; i < 3; ++i) {
            // Compared without tolerance: at a node the stored state has to come back bit for bit.
            EXPECT_EQ(pos[i], nd.p[k][i]);
            EXPECT_EQ(vel[i], nd.v[k][i]);
        }
    }
}

TEST(Lagrange, RefusedTimesAndNodeSets) {
    const ko_test::Circle c;
    Nodes nd = sample(c, c.t_anx, 30.0, 10);
    // Nodes copies its vectors, so spoiling one set leaves nd intact for the other cases.
    Nodes twice = nd;
    twice.t[5] = twice.t[4]; // equal node times: the weights would divide by zero
    Nodes back = nd;
    std::swap(back.t[2], back.t[3]);
    // One second past node 4 is well inside the list, so those cases can be refused only for their
    // nodes or count.
    const double inside = nd.t[4] + 1.0 / kDay;
    // 1e-9 day is 86 microseconds, far above the time resolution. In the case of 11 nodes the
    // arrays hold just 10, so the count must be refused before the nodes are read.
    struct Case {
        const char *what;
        const Nodes *nodes;
        long n;
        double t;
        long extrapolate;
    } cases[] = {
        {"before the nodes, no extrapolation", &nd, 10, nd.t[0] - 1e-9, 0},
        {"after the nodes, no extrapolation", &nd, 10, nd.t[9] + 1e-9, 0},
        {"two equal node times", &twice, 10, inside, 1},
        {"node times out of order", &back, 10, inside, 1},
        {"no node", &nd, 0, inside, 1},
        {"more than 10 nodes", &nd, 11, inside, 1},
        {"time not a number", &nd, 10, std::nan(""), 1},
    };
    for (const Case &k : cases) {
        // Starting from 1 shows that a refusal writes zeros rather than leaving the outputs alone.
        double pos[3] = {1, 1, 1}, vel[3] = {1, 1, 1};
        kelvo_err_struct err;
        EXPECT_EQ(KO_Interpol(k.nodes->t.data(), k.nodes->pos(), k.nodes->vel(), k.n, k.t,
                              k.extrapolate, pos, vel, &err),
                  -1)
            << k.what;
        EXPECT_EQ(KO_Err_stored(lg::kId, lg::kWrongTime, &err), 1) << k.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pos[i], 0.0) << k.what;
            EXPECT_EQ(vel[i], 0.0) << k.what;
        }
    }
}

TEST(Lagrange, NodeChoiceInAListOfTwenty) {
    const ko_test::Circle c;
    std::vector<kd_osv_rec> list = c.list(c.t_anx, 10.0, 20);
    ko_orbit_id_rec rec{};
    rec.num_rec = 20;
    // The record borrows the list's storage, so the list must not grow or go away while rec is in
    // use.
    rec.osv = list.data();
    const auto at = [&](double k) { return list[0].ut1 + k * 10.0 / kDay; };
    // Expected choice for interval i: 10 nodes from i - 4 when five lie on each side (i = 4 to
    // 14), 8 from i - 3 when only four do (3 and 15), otherwise the 8 at the nearer end with a
    // warning. The cases at a node use the list's own time, so rounding in at() cannot move them
    // into the neighbouring interval.
    struct Case {
        const char *what;
        double t;
        long extrapolate;
        long first, count, warning; // warning 0: none
    } cases[] = {
        {"between 2 and 3", at(2.5), 1, 0, 8, ip::kFewOnOneSide},
        {"between 3 and 4", at(3.5), 1, 0, 8, 0},
        {"between 9 and 10", at(9.5), 1, 5, 10, 0},
        {"between 14 and 15", at(14.5), 1, 10, 10, 0},
        {"between 15 and 16", at(15.5), 1, 12, 8, 0},
        {"between 16 and 17", at(16.5), 1, 12, 8, ip::kFewOnOneSide},
        {"exactly at 4 takes the interval from 4", list[4].ut1, 1, 0, 10, 0},
        {"exactly at 5 takes the interval from 5", list[5].ut1, 1, 1, 10, 0},
        {"exactly at the last: interval n-2", list[19].ut1, 1, 12, 8, ip::kFewOnOneSide},
        {"before the list, extrapolating", at(-1.0), 1, 0, 8, ip::kExtrapolated},
        {"after the list, extrapolating", at(20.0), 1, 12, 8, ip::kExtrapolated},
        {"before the list, no extrapolation", at(-1.0), 0, 12, 8, ip::kFewOnOneSide},
    };
    for (const Case &k : cases) {
        double t[10], p[10][3], v[10][3];
        long n = 0, warning = 0;
        const long status =
            KO_Interpol_choose_nodes(k.extrapolate, &n, k.t, t, p, v, &rec, &warning);
        // A warning gives status 1, yet the nodes are still filled in and checked below.
        EXPECT_EQ(status, k.warning ? 1 : 0) << k.what;
        EXPECT_EQ(warning, k.warning) << k.what;
        // Stops here on a wrong count, since n - 1 indexes the arrays next.
        ASSERT_EQ(n, k.count) << k.what;
        EXPECT_EQ(t[0], list[k.first].ut1) << k.what;
        EXPECT_EQ(t[n - 1], list[k.first + n - 1].ut1) << k.what;
        EXPECT_EQ(p[n - 1][2], list[k.first + n - 1].pos[2]) << k.what;
        EXPECT_EQ(v[0][1], list[k.first].vel[1]) << k.what;
    }
}

TEST(Lagrange, MarginIsFourStepsOrAMinute) {
    // The larger of the two wins: step 10 gives 40 s, raised to 60; step 15 meets the minute
    // exactly; step 30 gives 120. The function returns days.
    const struct {
        double step, seconds;
    } cases[] = {{10.0, 60.0}, {15.0, 60.0}, {30.0, 120.0}, {60.0, 240.0}, {1.0, 60.0}};
    for (const auto &k : cases)
        EXPECT_DOUBLE_EQ(KO_Interpol_time_margin(k.step) * kDay, k.seconds) << k.step;
}

} // namespace
