// The DORIS orbit fit on points of a known mean-Keplerian orbit: recovery of
// the orbit from noisy points with outliers and a poor start, the window
// about the node, the filter's limits and the choice of the reference state.
#include "doris/doris_ids.h"
#include "doris/fit_work.h"
#include "doris_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace df = kelvo::ko::doris_fit;
namespace kd = kelvo::ko::doris;
using ko_test::Fixed;
using ko_test::PointSet;

struct FitRun {
    long status = 0;
    ko_err_struct err{};
    double time[2] = {-1.0, -1.0};
    double pos[3] = {0, 0, 0};
    double vel[3] = {0, 0, 0};
    kd::FitWork work;
    kd::FitState state;
    bool stored(long code) const { return KO_Err_stored(df::kId, code, &err) == 1; }
};

struct DorisFit : testing::Test {
    ko_test::Time t;
    ko_test::Truth truth{&t.time.id};
    kl_model_id model{nullptr};
    double node = truth.node();
    double period = truth.period() / 86400.0; /* days */
    double pred_time[2] = {0.0, 0.0};
    double pred_pos[3] = {0.0, 0.0, 0.0};
    double pred_vel[3] = {0.0, 0.0, 0.0};

    /* The predicted state: the truth at its node, 500 m off along x. */
    void SetUp() override {
        const Fixed f = truth.at(node);
        pred_time[0] = node;
        for (int k = 0; k < 3; ++k) {
            pred_pos[k] = f.pos[k] + (k == 0 ? 500.0 : 0.0);
            pred_vel[k] = f.vel[k];
        }
    }

    /* The fit's passes over work arrays kept for inspection. */
    void fit(const std::vector<ko_doris_point> &pts, const double window[2], FitRun &r) {
        ASSERT_EQ(kd::KO_Fit_alloc_work(r.work), 0);
        kd::KO_Fit_clear_work(r.work);
        r.state.model = &model;
        r.state.time = &t.time.id;
        ko_err_data ctx;
        KO_Init_err_data(df::kId, &r.err, nullptr, 0, &ctx);
        r.status =
            kd::KO_Fit_passes(window, pts.data(), static_cast<int>(pts.size()), pred_time, pred_pos,
                              pred_vel, r.work, r.state, &ctx, r.time, r.pos, r.vel);
    }

    /* Largest distance (m) between the truth and a model started from the
     * fitted state, over the points' times from index from on (of orbit, by
     * default the fixture's truth). */
    double worst_miss(const FitRun &r, const PointSet &set, size_t from = 0,
                      ko_test::Truth *orbit = nullptr) {
        ko_test::Truth &tr = orbit ? *orbit : truth;
        double p[4] = {0, r.pos[0], r.pos[1], r.pos[2]}, v[4] = {0, r.vel[0], r.vel[1], r.vel[2]};
        double a[4] = {0, 0, 0, 0};
        const kl_cs_state st{RORAZ_FIXED, {1, p, v, a}};
        const kl_cs_time at{KL_SCALE_UT1, KL_CS_MJD2000, r.time[0] + r.time[1] / 86400.0};
        ko_mko_rec m{};
        kl_kepl_elements osc{};
        double acc[3];
        ko_err_struct e;
        if (KO_KELVO_Init_MKO(&model, &t.time.id, 2, &at, &st, &m, &osc, acc, m.coef, &e) < 0)
            return 1e99;
        double worst = 0.0;
        for (size_t i = from; i < set.points.size(); ++i)
            worst = std::max(
                worst, ko_test::distance3(tr.at(m, set.points[i].time).pos, set.clean[i].pos));
        return worst;
    }
};

/* The outliers of make_points (every 30th point, from the 15th) are exactly
 * the points the filter flags among those the window kept. */
void expect_outliers_flagged(const FitRun &r, int every, int first_in_window = 0) {
    for (int i = first_in_window; i < r.state.n; ++i) {
        const bool outlier = i % every == every / 2;
        EXPECT_EQ(r.work.flag[static_cast<size_t>(i)], outlier ? kd::kRejected : kd::kInUse) << i;
    }
}

void expect_deviations(const FitRun &r, double pos_noise, double vel_noise) {
    // Several hundred points: the sample deviation is within 10 % of the noise.
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(r.state.std[j], pos_noise, 0.1 * pos_noise) << j;
        EXPECT_NEAR(r.state.std[j + 3], vel_noise, 0.1 * vel_noise) << j;
    }
}

TEST_F(DorisFit, RecoversTheOrbitFromNoisyPointsWithOutliers) {
    // One period about the node, every 10 s, 1 m and 1 mm/s noise and 20
    // outliers of 100 m; quality 12 makes the predicted state, 500 m off, the
    // start.
    const PointSet set = ko_test::make_points(truth, node - 0.5 * period, node + 0.5 * period, 10.0,
                                              12.0, 1.0, 1e-3, 30, 100.0);
    ASSERT_EQ(set.outliers, 20);
    const double window[2] = {node - 0.5 * period, node + 0.5 * period};
    FitRun r;
    fit(set.points, window, r);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.state.rejected, 20);
    expect_outliers_flagged(r, 30);
    expect_deviations(r, 1.0, 1e-3);
    EXPECT_LT(worst_miss(r, set), 1.0);
    // The result is the state at the fitted node, dated with 0 seconds.
    EXPECT_EQ(r.time[1], 0.0);
    EXPECT_NEAR((r.time[0] - node) * 86400.0, 0.0, 0.01);
    EXPECT_NEAR(r.pos[2], 0.0, 30.0); // near the equator (osculating vs mean node)

    // The public entry gives the same state and releases its work arrays.
    const int count = static_cast<int>(set.points.size());
    double time[2] = {0, 0}, pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0};
    ko_err_struct err;
    EXPECT_EQ(KO_Orbit_Init_File(&model, &t.time.id, window, set.points.data(), &count, pred_time,
                                 pred_pos, pred_vel, time, pos, vel, &err),
              0);
    EXPECT_EQ(err.count, 0);
    EXPECT_EQ(time[0], r.time[0]);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pos[k], r.pos[k]);
        EXPECT_EQ(vel[k], r.vel[k]);
    }
}

TEST_F(DorisFit, BothEccentricityParametersAtAGenericPerigee) {
    // With the perigee at 90 deg e cos w vanishes and half of the e sin w and
    // e cos w perturbations are zero; at 35 deg both move e, w and M. A start
    // 500 m off is corrected onto noise-free points of that orbit.
    ko_test::Truth tilted(&t.time.id, 6212.3, 35.0);
    const double n0 = tilted.node(), p = tilted.period() / 86400.0;
    const Fixed f = tilted.at(n0);
    pred_time[0] = n0;
    for (int k = 0; k < 3; ++k) {
        pred_pos[k] = f.pos[k] + (k == 0 ? 500.0 : 0.0);
        pred_vel[k] = f.vel[k];
    }
    const PointSet set =
        ko_test::make_points(tilted, n0 - 0.5 * p, n0 + 0.5 * p, 20.0, 12.0, 0.0, 0.0);
    const double window[2] = {n0 - 0.5 * p, n0 + 0.5 * p};
    FitRun r;
    fit(set.points, window, r);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.state.rejected, 0);
    // A model started from the fitted state against the truth. The two
    // records are made at different states, so their along-orbit
    // corrections, each vanishing at its own state, differ by the table's
    // change between the two (about a metre): no state of the fit removes
    // that, while a wrong partial leaves some metres.
    EXPECT_LT(worst_miss(r, set, 0, &tilted), 1.5);
    // The e sin w and e cos w steps move w and M oppositely, keeping the
    // argument of latitude: their along-track partials stay at the metre
    // that 1e-7 of eccentricity makes, where a step of w + M would move the
    // point some 20 m.
    double along[2] = {0.0, 0.0};
    for (int i = 0; i < r.state.n; ++i)
        for (int k = 1; k <= 2; ++k)
            along[k - 1] =
                std::max(along[k - 1], std::fabs(r.work.a.rows[6 * static_cast<size_t>(i) + 1][k]));
    EXPECT_LT(along[0], 2.0);
    EXPECT_LT(along[1], 2.0);
}

TEST_F(DorisFit, QualityFactorsWeighTheData) {
    // Every other point is 6 m high, below the outlier thresholds, and has a
    // quality factor of 100 (a weight 1e-4 of the others): the fit follows
    // the good points, where equal weights would split the difference.
    PointSet set =
        ko_test::make_points(truth, node - 0.5 * period, node + 0.5 * period, 20.0, 1.0, 0.0, 0.0);
    for (size_t i = 1; i < set.points.size(); i += 2) {
        ko_doris_point &p = set.points[i];
        const double r = std::sqrt(p.pos[0] * p.pos[0] + p.pos[1] * p.pos[1] + p.pos[2] * p.pos[2]);
        for (double &x : p.pos)
            x += 6.0 * x / r;
        p.quality = 100.0;
    }
    const double window[2] = {node - 0.5 * period, node + 0.5 * period};
    FitRun r;
    fit(set.points, window, r);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.state.rejected, 0);
    // The good points within the metre that the two records' corrections
    // differ by (see above); splitting the difference would leave 3 m.
    EXPECT_LT(worst_miss(r, set), 1.5);
}

TEST_F(DorisFit, PointsTwoPeriodsBeforeTheNodeLeaveTheDeviations) {
    // A third of the points lie more than two periods before the node: the
    // window flags them (warning 3), and the deviations over the points in use
    // still equal the noise (dividing by all the points would shrink them by
    // a factor sqrt(2/3)).
    const PointSet set = ko_test::make_points(truth, node - 3.5 * period, node + period, 30.0, 12.0,
                                              1.0, 1e-3, 30, 100.0);
    const double window[2] = {node - 0.5 * period, node + 0.5 * period};
    FitRun r;
    fit(set.points, window, r);
    ASSERT_EQ(r.status, 1);
    EXPECT_TRUE(r.stored(df::kFarFromNode));
    int before = 0;
    while (set.points[static_cast<size_t>(before)].time - node <= -2.0 * period)
        ++before;
    EXPECT_NEAR(static_cast<double>(before) / static_cast<double>(set.points.size()), 1.0 / 3.0,
                0.01);
    EXPECT_EQ(r.state.c, static_cast<int>(set.points.size()) - before);
    for (int i = 0; i < before; ++i)
        EXPECT_EQ(r.work.flag[static_cast<size_t>(i)], kd::kRejected) << i;
    const int outliers_after = set.outliers - (before + 15) / 30;
    EXPECT_EQ(r.state.rejected, outliers_after);
    expect_deviations(r, 1.0, 1e-3);
    // The truth's own along-orbit correction is meant for two periods about
    // its node; the comparison stays there.
    EXPECT_LT(worst_miss(r, set, static_cast<size_t>(before)), 1.0);
}

TEST_F(DorisFit, FilterLimits) {
    // 15 m or 0.04 m/s noise converges with warning 6 and a state; more than 90 outliers
    // give warning 5 and no state; 61 to 90 of them stop the passes with the
    // state of that pass, whose deviations (taken before the filter flags
    // them) then carry the outliers and warning 6.
    struct Case {
        const char *what;
        double half_span; /* periods */
        double noise;
        double vel_noise;
        int every;
        double outlier;
        long warning;
        double miss; /* m: the fitted orbit against the truth */
    } cases[] = {
        {"15 m noise", 0.5, 15.0, 1e-3, 0, 0.0, df::kTooMuchNoise, 15.0},
        {"0.04 m/s noise", 0.5, 1.0, 0.04, 0, 0.0, df::kTooMuchNoise, 3.0},
        {"95 outliers", 0.48, 1.0, 1e-3, 12, 150.0, df::kTooMuchFiltered, 0.0},
        {"79 outliers", 0.5, 1.0, 1e-3, 15, 150.0, df::kTooMuchNoise, 1.5},
    };
    for (const Case &c : cases) {
        const double first = node - c.half_span * period, last = node + c.half_span * period;
        const PointSet set = ko_test::make_points(truth, first, last, 5.0, 12.0, c.noise,
                                                  c.vel_noise, c.every, c.outlier);
        const double window[2] = {first, last};
        FitRun r;
        fit(set.points, window, r);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(r.stored(c.warning)) << c.what;
        EXPECT_EQ(r.err.count, 1) << c.what;
        if (c.every > 0) {
            EXPECT_EQ(r.state.rejected, set.outliers) << c.what;
            expect_outliers_flagged(r, c.every);
        }
        if (c.warning == df::kTooMuchFiltered) {
            EXPECT_EQ(set.outliers, 95);
            EXPECT_EQ(r.time[0], -1.0) << c.what; // outputs as the caller left them
            EXPECT_EQ(r.pos[0], 0.0) << c.what;
        } else {
            EXPECT_EQ(r.time[1], 0.0) << c.what;
            EXPECT_LT(worst_miss(r, set), c.miss) << c.what;
        }
    }
}

/* Points of the truth at the given times, quality q, no noise. */
std::vector<ko_doris_point> points_at(ko_test::Truth &truth, const std::vector<double> &times,
                                      double q) {
    std::vector<ko_doris_point> pts;
    for (double t : times) {
        const Fixed f = truth.at(t);
        ko_doris_point p{t, {f.pos[0], f.pos[1], f.pos[2]}, {f.vel[0], f.vel[1], f.vel[2]}, q};
        pts.push_back(p);
    }
    return pts;
}

std::vector<double> grid(double first, double last, double step_days) {
    std::vector<double> times;
    for (double t = first; t <= last; t += step_days)
        times.push_back(t);
    return times;
}

TEST_F(DorisFit, ReferenceQualityAndWindowCases) {
    const double step = 30.0 / 86400.0, p = period;
    const std::vector<double> orbit = grid(node - 0.5 * p, node + 0.5 * p, step);
    auto with = [&](std::vector<double> before, std::vector<double> after) {
        before.insert(before.end(), orbit.begin(), orbit.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    struct Case {
        const char *what;
        std::vector<ko_doris_point> points;
        bool predicted_at_origin;
        long status;
        long code;
        int n, c; /* points taken and in the window afterwards; -1 not checked */
    };
    std::vector<ko_doris_point> zero_in_use = points_at(truth, orbit, 1.0);
    zero_in_use[10].quality = 0.0;
    std::vector<ko_doris_point> zero_before = points_at(truth, with({node - 2.05 * p}, {}), 12.0);
    zero_before[0].quality = 0.0;
    const int no = static_cast<int>(orbit.size());
    const Case cases[] = {
        {"a poor reference point and no predicted state", points_at(truth, orbit, 12.0), true, -1,
         df::kNoReference, -1, -1},
        {"quality 0 on a point in use", zero_in_use, false, -1, df::kNullQuality, -1, -1},
        {"quality 0 on a point before the window", zero_before, false, 1, df::kFarFromNode, no + 1,
         no},
        {"points two periods after the node",
         points_at(truth, with({}, {node + 2.05 * p, node + 2.1 * p}), 12.0), false, 1,
         df::kFarFromNode, no, no},
        {"no point left in the window",
         points_at(truth, grid(node + 2.05 * p, node + 2.4 * p, step), 12.0), false, -1,
         df::kNoReference, -1, -1},
    };
    for (const Case &c : cases) {
        if (c.predicted_at_origin)
            for (double &x : pred_pos)
                x = 0.0;
        else
            SetUp();
        const double window[2] = {node - 0.5 * p, node + 0.5 * p};
        FitRun r;
        fit(c.points, window, r);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_TRUE(r.stored(c.code)) << c.what;
        if (c.status < 0) {
            EXPECT_EQ(r.time[0], -1.0) << c.what;
            continue;
        }
        EXPECT_EQ(r.state.n, c.n) << c.what;
        EXPECT_EQ(r.state.c, c.c) << c.what;
        EXPECT_EQ(r.time[1], 0.0) << c.what;
        EXPECT_NEAR((r.time[0] - node) * 86400.0, 0.0, 0.01) << c.what;
    }
}

TEST_F(DorisFit, ReferenceCrossingNearestTheMiddle) {
    // Two northward crossings; points on a grid of 1/1024 day so that a window
    // centre exactly halfway between the two crossing points is exact. Good
    // points (quality 1) start the fit at the crossing point, whose node the
    // passes keep. (From the second node the truth's along-orbit correction,
    // which belongs to the first node's longitude, leaves a radial bias of
    // some 12 m that the filter rejects: the node of the last pass tells the
    // choice.)
    const double step = 1.0 / 1024.0;
    const double first = std::floor((node - 0.3 * period) * 1024.0) / 1024.0;
    const std::vector<ko_doris_point> pts =
        points_at(truth, grid(first, node + 1.3 * period, step), 1.0);
    std::vector<size_t> up;
    for (size_t i = 1; i < pts.size(); ++i)
        if (pts[i - 1].pos[2] <= 0.0 && pts[i].pos[2] >= 0.0) up.push_back(i);
    ASSERT_EQ(up.size(), 2u);
    const double a = pts[up[0]].time, b = pts[up[1]].time;
    const struct {
        const char *what;
        double window[2];
        double expected_node;
    } cases[] = {
        {"a tie keeps the earlier crossing", {a, b}, node},
        {"the later crossing is nearer", {a, b + step}, node + period},
        {"the earlier crossing is nearer", {a - step, b}, node},
    };
    for (const auto &c : cases) {
        FitRun r;
        fit(pts, c.window, r);
        EXPECT_NEAR((r.state.mko.anx_time.time - c.expected_node) * 86400.0, 0.0, 0.5) << c.what;
    }
}

TEST_F(DorisFit, ReferenceWithoutANorthwardCrossing) {
    // Arcs of 0.4 period without a northward crossing: the reference is the
    // end farther from the southward crossing, or without any crossing the
    // start when it lies north, the end when south. The point chosen is given
    // a quality factor of 12 and the predicted state is (0, 0, 0), so the
    // choice shows as code 0; with the other end poor instead the fit starts
    // from the good point chosen. A quality factor of exactly 10 still starts
    // the fit.
    struct Case {
        const char *what;
        double from; /* periods after the node */
        bool first;  /* the start of the arc is the reference */
    } cases[] = {
        {"southward crossing nearer the start", 0.35, true},
        {"southward crossing nearer the end", 0.15, false},
        {"all north", 0.05, true},
        {"all south", 0.55, false},
    };
    const double window[2] = {node - 0.5 * period, node + 0.5 * period};
    for (const Case &c : cases) {
        std::vector<ko_doris_point> pts = points_at(
            truth, grid(node + c.from * period, node + (c.from + 0.4) * period, 60.0 / 86400.0),
            1.0);
        ko_doris_point &chosen = c.first ? pts.front() : pts.back();
        ko_doris_point &other = c.first ? pts.back() : pts.front();
        for (double &x : pred_pos)
            x = 0.0;
        for (double q : {12.0, 10.0}) {
            chosen.quality = q;
            FitRun r;
            fit(pts, window, r);
            EXPECT_EQ(r.status, q > 10.0 ? -1 : 0) << c.what << " " << q;
            EXPECT_EQ(r.stored(df::kNoReference), q > 10.0) << c.what << " " << q;
        }
        chosen.quality = 1.0;
        other.quality = 12.0;
        FitRun r;
        fit(pts, window, r);
        // The good point starts the fit. An arc all south has it half an
        // orbit from the node, where the record made from it cannot follow
        // the truth's (made at the node) within the deviation limits: a
        // warning, not a refusal.
        EXPECT_GE(r.status, 0) << c.what;
        EXPECT_FALSE(r.stored(df::kNoReference)) << c.what;
        if (c.from < 0.5) {
            EXPECT_EQ(r.status, 0) << c.what;
        }
    }
}

TEST_F(DorisFit, CountsOutsideTheTableAreRefused) {
    std::vector<ko_doris_point> pts(KO_DORIS_MAX_POINTS + 1);
    const double window[2] = {node, node};
    double time[2] = {-1, -1}, pos[3], vel[3];
    ko_err_struct err;
    for (int count : {0, KO_DORIS_MAX_POINTS + 1}) {
        EXPECT_EQ(KO_Orbit_Init_File(&model, &t.time.id, window, pts.data(), &count, pred_time,
                                     pred_pos, pred_vel, time, pos, vel, &err),
                  -1)
            << count;
        EXPECT_EQ(KO_Err_stored(df::kId, df::kNoReference, &err), 1) << count;
    }
    EXPECT_EQ(KO_Orbit_Init_File(&model, &t.time.id, window, pts.data(), nullptr, pred_time,
                                 pred_pos, pred_vel, time, pos, vel, &err),
              -1);
    EXPECT_EQ(time[0], -1.0);
}

TEST(DorisFitAlgebra, NormalMatrixThatCannotBeInvertedFails) {
    // A parameter that no residual depends on (a zero column) leaves the
    // normal matrix singular: the solution is refused, not made of infinities.
    kd::FitWork w;
    ASSERT_EQ(kd::KO_Fit_alloc_work(w), 0);
    kd::KO_Fit_clear_work(w);
    kd::FitState s;
    for (int r = 0; r < 12; ++r) {
        w.weight[static_cast<size_t>(r)] = 1.0;
        w.resid[static_cast<size_t>(r)] = 1.0 + r;
        for (int k = 0; k < 5; ++k)
            w.a.rows[static_cast<size_t>(r)][k] = (r + 1.0) * (k + 1.0) + (r == k ? 3.0 : 0.0);
    }
    EXPECT_EQ(kd::KO_Fit_least_squares(s, w), -1);
    for (int r = 0; r < 12; ++r)
        w.a.rows[static_cast<size_t>(r)][5] = r % 3 == 0 ? 1.0 : 0.5 * r;
    EXPECT_EQ(kd::KO_Fit_least_squares(s, w), 0);
}

TEST(DorisFitAlgebra, FilterThresholdsAndRejectionLimits) {
    // The outlier test is |A dx - r| against three times the larger of the
    // component's deviation and its floor (3 m, 0.01 m/s); the passes stop
    // beyond 20 % of the window's points or 60 of them, and the fit gives up
    // beyond 30 % or 90.
    kd::FitWork w;
    ASSERT_EQ(kd::KO_Fit_alloc_work(w), 0);
    using O = kd::FilterOutcome;
    struct Case {
        const char *what;
        int c;            /* points in the window, all in use */
        int before;       /* rejected in earlier passes */
        int row;          /* component of the offending rows */
        double q;         /* |A dx - r| of the offending points */
        double deviation; /* of that component */
        int offending;    /* points carrying q */
        int flagged;      /* expected newly flagged */
        O outcome;
    } cases[] = {
        {"nothing above the floor", 100, 0, 0, 8.99, 1.0, 5, 0, O::kConverged},
        {"radial above three floors", 100, 0, 0, 9.01, 1.0, 5, 5, O::kNextPass},
        {"cross-track above three deviations", 100, 0, 2, 15.01, 5.0, 5, 5, O::kNextPass},
        {"cross-track within three deviations", 100, 0, 2, 14.99, 5.0, 5, 0, O::kConverged},
        {"velocity within three floors", 100, 0, 4, 0.0299, 0.001, 5, 0, O::kConverged},
        {"velocity above three floors", 100, 0, 4, 0.0301, 0.001, 5, 5, O::kNextPass},
        {"velocity above three deviations", 100, 0, 5, 0.0601, 0.02, 5, 5, O::kNextPass},
        {"20 % of the window", 100, 15, 1, 50.0, 1.0, 5, 5, O::kNextPass},
        {"21 % stops", 100, 15, 1, 50.0, 1.0, 6, 6, O::kStopped},
        {"30 % stops", 100, 0, 1, 50.0, 1.0, 30, 30, O::kStopped},
        {"31 % gives up", 100, 0, 1, 50.0, 1.0, 31, 31, O::kGiveUp},
        {"60 points", 1000, 30, 3, 1.0, 0.001, 30, 30, O::kNextPass},
        {"61 points stop", 1000, 30, 3, 1.0, 0.001, 31, 31, O::kStopped},
        {"90 points stop", 1000, 0, 3, 1.0, 0.001, 90, 90, O::kStopped},
        {"91 points give up", 1000, 0, 3, 1.0, 0.001, 91, 91, O::kGiveUp},
    };
    for (const Case &c : cases) {
        kd::KO_Fit_clear_work(w);
        kd::FitState s;
        s.n = s.c = c.c;
        s.rejected = c.before;
        for (int j = 0; j < kd::kComponents; ++j)
            s.std[j] = j < 3 ? 1.0 : 0.001;
        s.std[c.row] = c.deviation;
        for (int i = 0; i < c.c; ++i)
            w.flag[static_cast<size_t>(i)] = kd::kInUse;
        for (int i = 0; i < c.offending; ++i) // every third point
            w.q[static_cast<size_t>(kd::kComponents * 3 * i + c.row)] = i % 2 ? c.q : -c.q;
        EXPECT_EQ(static_cast<int>(kd::KO_Fit_filter(s, w)), static_cast<int>(c.outcome)) << c.what;
        EXPECT_EQ(s.rejected, c.before + c.flagged) << c.what;
        int flagged = 0;
        for (int i = 0; i < c.c; ++i)
            flagged += w.flag[static_cast<size_t>(i)] == kd::kRejected;
        EXPECT_EQ(flagged, c.flagged) << c.what;
    }
}

TEST(DorisFitAlgebra, DifferenceInTheSatelliteFrame) {
    // Two true-of-date states whose difference is known in radial, along-track
    // and cross-track terms (from r and r x v of the base), moved to the
    // Roraz-fixed frame: the difference comes back in that order.
    ko_test::Time t;
    kl_model_id model{nullptr};
    const double day = 6212.3;
    const double r[3] = {4.0e6, 5.0e6, 2.5e6}, v[3] = {-5.0e3, 3.0e3, 2.0e3};
    double h[3] = {r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2], r[0] * v[1] - r[1] * v[0]};
    double u[3] = {r[0], r[1], r[2]};
    auto unit = [](double *x) {
        const double n = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        for (int k = 0; k < 3; ++k)
            x[k] /= n;
    };
    unit(h);
    unit(u);
    const double al[3] = {h[1] * u[2] - h[2] * u[1], h[2] * u[0] - h[0] * u[2],
                          h[0] * u[1] - h[1] * u[0]};
    const double dp[3] = {12.0, -34.0, 56.0}, dv[3] = {0.7, -0.08, 0.009};
    double r2[3], v2[3];
    for (int k = 0; k < 3; ++k) {
        r2[k] = r[k] + dp[0] * u[k] + dp[1] * al[k] + dp[2] * h[k];
        v2[k] = v[k] + dv[0] * u[k] + dv[1] * al[k] + dv[2] * h[k];
    }
    auto to_fixed = [&](const double *p, const double *w, double *fp, double *fv) {
        double p4[4] = {0, p[0], p[1], p[2]}, v4[4] = {0, w[0], w[1], w[2]}, a4[4] = {0, 0, 0, 0};
        double po[4], vo[4], ao[4];
        kl_cs_state in{TRUE_DATE, {1, p4, v4, a4}}, out{RORAZ_FIXED, {1, po, vo, ao}};
        const kl_cs_time at{KL_SCALE_UT1, KL_CS_MJD2000, day};
        kl_err_struct e;
        ASSERT_EQ(
            KL_Change_CoordinateSystem(&model, &t.time.id, 1, &at, &in, RORAZ_FIXED, &out, &e), 0);
        for (int k = 0; k < 3; ++k) {
            fp[k] = po[k + 1];
            fv[k] = vo[k + 1];
        }
    };
    double bp[3], bv[3], op[3], ov[3];
    to_fixed(r, v, bp, bv);
    to_fixed(r2, v2, op, ov);
    // The day split between the two members of the pair.
    const double at[2] = {day - 0.25, 0.25 * 86400.0};
    double rp[3], rv[3];
    ASSERT_EQ(KO_Diff_in_sat_frame(&model, &t.time.id, at, bp, bv, op, ov, rp, rv), 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(rp[k], dp[k], 1e-6) << k; // round trip through the frame change
        EXPECT_NEAR(rv[k], dv[k], 1e-9) << k;
    }
    // A base state on the axis of the Roraz (r x v = 0) has no satellite frame.
    const double polar[3] = {0.0, 0.0, 7.0e6}, up[3] = {0.0, 0.0, 1.0};
    rp[0] = 99.0;
    EXPECT_EQ(KO_Diff_in_sat_frame(&model, &t.time.id, at, polar, up, op, ov, rp, rv), -1);
    EXPECT_EQ(rp[0], 99.0);
}

} // namespace
