/*
 * The precise side of the table's fit: a Cowell integration of the reference
 * orbit (gravity field alone) around one ascending node, the mean-Keplerian
 * records made from its states by the library, and their residuals against
 * the uncorrected prediction.
 */
#include "mko_table.h"

#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "kelvo_lib_time_init.h"
#include "kl_change_cs.h"
#include "kl_kepl.h"
#include "kl_math.h"
#include "kl_time_conv.h"
#include "ko_cowell_propag.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace mko_table {

namespace {

// Days are the unit of every epoch below and seconds that of every step or span, so crossings
// between the two go through this constant.
constexpr double kDay = 86400.0;
// The three codes follow the order of the t array that Env hands to kl_time_ref_init: TAI, UTC,
// UT1. The fourth entry there, GPS time, has no code because nothing here converts to it.
constexpr long kTai = 0;
constexpr long kUtc = 1;
constexpr long kUt1 = 2;
/* Argument of latitude of every start state: the third node after it is the
 * records' node, with 1/12 of a period of integration before its window. */
constexpr double kStartLatitude = -30.0;
constexpr int kStartNode = 2; /* 0-based among the nodes after the start */
/* The Cowell node lies on the grid longitude to this (deg). */
constexpr double kGridTolerance = 1e-3;
// Each pass integrates a whole new orbit with the node moved; the last one may not ask for another
// and fails if the node is still off the longitude.
constexpr int kMaxPasses = 5;

[[noreturn]] void fail(const std::string &what) {
    throw std::runtime_error(what);
}

} // namespace

// Indexed by RecordKind. The order must match the times listed in records_at_longitude, which
// casts its loop index to the kind.
const char *const kKindName[kNumKinds] = {"at the node", "90 deg past the node",
                                          "90 deg before the node"};

Env::Env(const Setup &s) : setup(s) {
    const double utc = s.epoch_utc;
    // All four scales at the same instant, in days. GPS time runs a constant 19 s behind TAI: with
    // tai_utc = 32 s, TAI is UTC + 32 s and GPS time UTC + 13 s.
    double t[4] = {utc + s.tai_utc / kDay, utc, utc + s.ut1_utc / kDay,
                   utc + (s.tai_utc - 19.0) / kDay};
    long orbit = 0, ierr[1] = {0};
    double sec = 0.0, dur = 0.0;
    if (kl_time_ref_init(t, &orbit, &sec, &dur, &time, ierr) < 0) fail("time id");
    if (KO_GRA_fastGInit(s.gravity_path.c_str(), s.degree, s.order, &gravity) != 0) {
        // A constructor that throws never gets its destructor run, so the time id opened just
        // above has to be closed here by hand.
        long e[1];
        kl_time_ref_close(&time, e);
        fail("gravity field " + s.gravity_path);
    }
}

Env::~Env() {
    long ierr[1];
    KO_GRA_fastGFree(setup.degree, setup.order, &gravity);
    if (time.id) kl_time_ref_close(&time, ierr);
}

double Env::tai_of_ut1(double ut1) {
    double out = 0.0;
    kl_err_struct e;
    if (KL_Get_time_in_ref(&time, kUt1, kTai, ut1, &out, &e) != 0) fail("UT1 to TAI");
    return out;
}

double Env::ut1_of_tai(double tai) {
    double out = 0.0;
    kl_err_struct e;
    if (KL_Get_time_in_ref(&time, kTai, kUt1, tai, &out, &e) != 0) fail("TAI to UT1");
    return out;
}

// Works in m and m/s at a TAI time, so callers holding km states scale them first. The inputs are
// copied into locals because the library takes them through non-const pointers; no acceleration is
// converted.
void Env::change(int from, int to, double t_tai, const double in[6], double out[6]) {
    long mode = 2, cs_in = from, cs_out = to, ref = kTai;
    double p[3] = {in[0], in[1], in[2]}, v[3] = {in[3], in[4], in[5]}, t = t_tai;
    if (kl_change_cart_cs(&model, &time, &mode, &cs_in, &cs_out, &ref, &t, p, v, nullptr, out,
                          out + 3, nullptr) < 0)
        fail("frame change");
}

// Snapshot k is the state, in km and km/s, at t0 + k kSnapshot, and the start state is snapshot 0.
// The Env is held by reference and must outlive the trajectory.
Trajectory::Trajectory(Env &env, double t0_tai, const double s0[6])
    : env_(env), t0_(t0_tai), input_(new ko_cowell_input()) {
    std::array<double, 6> s;
    std::memcpy(s.data(), s0, sizeof(double) * 6);
    snaps_.push_back(s);
}

// One less than the count, as snapshot 0 lies at t0: a new trajectory ends where it starts.
double Trajectory::end() const {
    return t0_ + static_cast<double>(snaps_.size() - 1) * kSnapshot / kDay;
}

/* 10 x 10 field alone: the Cowell input of the precise driver with the
 * third bodies, drag and radiation switched off. */
void Trajectory::propagate(const double from[6], double epoch, double span, double out[6]) {
    // One input block serves every call, so state, span and epoch are rewritten each time and each
    // call is an integration of its own from the given state.
    ko_cowell_input *in = input_.get();
    in->init_flag = 1;
    std::memcpy(in->state, from, sizeof in->state);
    in->solver = 1;
    in->span = span;
    in->step = env_.setup.step;
    in->gravity_flag = 1;
    in->epoch = epoch;
    in->central_body = KO_COW_RORAZ;
    in->body_count = 0;
    in->atmos_model = 1;
    std::snprintf(in->gravity_path, sizeof in->gravity_path, "%s", env_.setup.gravity_path.c_str());
    in->degree = env_.setup.degree;
    in->order = env_.setup.order;
    in->gravity = &env_.gravity;
    in->sga_flag = 0;
    std::snprintf(in->ap_path, sizeof in->ap_path, "%s", KO_COW_NO_FILE);
    std::snprintf(in->f107_path, sizeof in->f107_path, "%s", KO_COW_NO_FILE);
    // Gravity alone accelerates every mass alike, so this value does not shape the orbit.
    in->mass = 1000.0;
    double acc[3];
    long orbit = 0;
    const long tai = kTai;
    if (KO_cow_propag(&env_.model, &env_.time, &tai, in, out, acc, &orbit) != 0)
        fail("Cowell propagation");
}

// Adds whole snapshots, each integrated from the one before, so the end may pass t_tai by up to
// one snapshot. Earlier snapshots stay as they are, and a time already covered costs nothing.
void Trajectory::extend_to(double t_tai) {
    while (end() < t_tai) {
        const double epoch = end();
        std::array<double, 6> next;
        propagate(snaps_.back().data(), epoch, kSnapshot, next.data());
        snaps_.push_back(next);
    }
}

void Trajectory::state_at(double t_tai, double s[6]) {
    // The trajectory is not lengthened on demand: extend_to must have covered the time first.
    if (t_tai < t0_ || t_tai > end()) fail("time outside the trajectory");
    const double since = (t_tai - t0_) * kDay;
    size_t k = static_cast<size_t>(std::floor(since / kSnapshot));
    // At the very end of the trajectory, rounding of the day count must not push the index past
    // the last snapshot.
    if (k >= snaps_.size()) k = snaps_.size() - 1;
    const double tk = t0_ + static_cast<double>(k) * kSnapshot / kDay;
    const double span = (t_tai - tk) * kDay;
    // On a snapshot, or a rounding error before it, the stored state is the answer and no
    // integration is run.
    if (span <= 0.0) {
        std::memcpy(s, snaps_[k].data(), sizeof(double) * 6);
        return;
    }
    // Integrating from the snapshot before t keeps each query to about one snapshot at most,
    // however far t is from the start. The result is not stored.
    propagate(snaps_[k].data(), tk, span, s);
}

// Takes km and gives z in m and its rate in m/s. The pole of the fixed frame, not that of
// mean-of-2000, defines the node.
double Trajectory::fixed_z(double t_tai, const double s[6], double *zdot) {
    const double m[6] = {s[0] * 1e3, s[1] * 1e3, s[2] * 1e3, s[3] * 1e3, s[4] * 1e3, s[5] * 1e3};
    double f[6];
    env_.change(GEO_MEAN_2000, RORAZ_FIXED, t_tai, m, f);
    *zdot = f[5];
    return f[2];
}

// Ascending nodes in order of time, over the snapshots taken so far. A crossing shows only as a
// change of sign between neighbours, so snapshots must lie closer than half a revolution.
std::vector<double> Trajectory::nodes() {
    std::vector<double> out;
    double zdot = 0.0, z0 = fixed_z(t0_, snaps_[0].data(), &zdot);
    for (size_t k = 1; k < snaps_.size(); ++k) {
        const double tk = t0_ + static_cast<double>(k) * kSnapshot / kDay;
        const double z1 = fixed_z(tk, snaps_[k].data(), &zdot);
        // The test is half open so that a z of exactly 0 on a snapshot counts once: it closes this
        // interval but cannot open the next.
        if (z0 < 0.0 && z1 >= 0.0) {
            /* Newton on z(t) from the linear guess. */
            double t = tk - kSnapshot / kDay * z1 / (z1 - z0), s[6];
            for (int it = 0; it < 20; ++it) {
                state_at(t, s);
                const double z = fixed_z(t, s, &zdot);
                if (std::fabs(z) < 1e-7) break;
                // Metres over metres per second give seconds, which are then turned into days.
                t -= z / zdot / kDay;
            }
            out.push_back(t);
        }
        z0 = z1;
    }
    return out;
}

// Newton's method with a fixed slope, the mean rate, from the guess t. With a period of 6000 s the
// rate is 0.06 deg/s, so an error of 3 deg moves t back by 50 s. The trajectory must cover the
// times tried.
double Trajectory::at_latitude_argument(double u_deg, double t, double period_s) {
    const double rate = 360.0 / period_s; /* deg/s, about */
    for (int it = 0; it < 30; ++it) {
        double s[6], m[6], tod[6];
        state_at(t, s);
        for (int k = 0; k < 6; ++k)
            m[k] = s[k] * 1e3;
        env_.change(GEO_MEAN_2000, TRUE_DATE, t, m, tod);
        // The library's vectors count from 1, so element 0 is a filler.
        double p[4] = {0, tod[0], tod[1], tod[2]}, v[4] = {0, tod[3], tod[4], tod[5]},
               a[4] = {0, 0, 0, 0};
        const kl_cs_state st{TRUE_DATE, {1, p, v, a}};
        kl_kepl_elements osc{};
        kl_err_struct e;
        double nu = 0.0, ea = 0.0;
        if (KL_Car_Kep(&env_.model, &st, &osc, &e) < 0 || KL_Kepler(osc.m, osc.e, &nu, &ea, &e) < 0)
            fail("osculating elements");
        // The wrap lets targets such as -90 work: an argument of latitude of 271 deg differs from
        // it by 361, which becomes 1 deg.
        const double d = KL_to_180(osc.w + nu - u_deg);
        if (std::fabs(d) < 1e-6) return t; /* 17 us: the resolution of days */
        t -= d / rate / kDay;
    }
    fail("argument of latitude not reached");
}

namespace {

/* Mean elements of the reference orbit at argument of latitude u (deg) and
 * node raan (deg), true of date, to a mean-of-2000 state in km at TAI t. */
void start_state(Env &env, double raan, double u, double t_tai, double s[6]) {
    const ReferenceOrbit &o = env.setup.orbit;
    // The mean anomaly is u - w, so u is the mean argument of latitude here, not the true one that
    // at_latitude_argument solves for.
    kl_kepl_elements mean{0, TRUE_DATE, o.a, o.e, o.i, raan, o.w, u - o.w}, corr{}, osc{};
    // The difference u - w can be negative: u = -30 with w = 90 gives -120, which is 240 deg.
    KL_Wrap_kepl_angles(&mean);
    kl_err_struct e;
    double p[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0}, a[4] = {0, 0, 0, 0};
    kl_cs_state st{TRUE_DATE, {2, p, v, a}};
    if (KL_Mean_to_osc(&env.model, &mean, &corr, &osc, &e) < 0 ||
        KL_Kep_Car(&env.model, &osc, &st, &e) < 0)
        fail("start state");
    const double tod[6] = {p[1], p[2], p[3], v[1], v[2], v[3]};
    double m2000[6];
    env.change(TRUE_DATE, GEO_MEAN_2000, t_tai, tod, m2000);
    for (int k = 0; k < 6; ++k)
        s[k] = m2000[k] / 1e3;
}

/* The mean-Keplerian record of a Roraz-fixed state (m, m/s) at UT1 day t. */
void make_mko(Env &env, double t_ut1, const double fixed[6], ko_mko_rec *mko,
              double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER]) {
    double p[4] = {0, fixed[0], fixed[1], fixed[2]}, v[4] = {0, fixed[3], fixed[4], fixed[5]},
           a[4] = {0, 0, 0, 0};
    const kl_cs_state in{RORAZ_FIXED, {1, p, v, a}};
    // The record is dated in UT1, so callers holding a TAI time convert it with ut1_of_tai first.
    const kl_cs_time at{KL_SCALE_UT1, KL_CS_MJD2000, t_ut1};
    kl_kepl_elements osc{};
    double acc[3];
    ko_err_struct err;
    if (KO_KELVO_Init_MKO(&env.model, &env.time, 0, &at, &in, mko, &osc, acc, coef, &err) != 0)
        fail("mean-Keplerian record");
}

/* Longitude (deg) the mean-Keplerian model gives the node kStartNode nodes
 * after a start state: a guess of the node's placing before any integration. */
double predicted_node_longitude(Env &env, double raan, double t0_tai) {
    double s[6], m[6], fixed[6];
    start_state(env, raan, kStartLatitude, t0_tai, s);
    for (int k = 0; k < 6; ++k)
        m[k] = s[k] * 1e3;
    env.change(GEO_MEAN_2000, RORAZ_FIXED, t0_tai, m, fixed);
    ko_mko_rec mko{};
    double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER];
    make_mko(env, env.ut1_of_tai(t0_tai), fixed, &mko, coef);
    kl_kepl_elements osc{};
    kl_cs_time at{};
    kl_cs_flat_state out{};
    ko_err_struct err;
    // The offset counts from the record's own node, so a whole number of nodal periods lands on a
    // node again, where the longitude is read.
    if (KO_KELVO_Predict_MKO(&env.model, &env.time, 1, &mko, coef, kStartNode * mko.nodal_period,
                             &osc, &at, &out, &err) != 0)
        fail("mean-Keplerian prediction");
    return std::atan2(out.pos[1], out.pos[0]) * 180.0 / 3.14159265358979323846;
}

double fixed_longitude(Env &env, Trajectory &tr, double t_tai) {
    double s[6], m[6], f[6];
    tr.state_at(t_tai, s);
    for (int k = 0; k < 6; ++k)
        m[k] = s[k] * 1e3;
    env.change(GEO_MEAN_2000, RORAZ_FIXED, t_tai, m, f);
    return std::atan2(f[1], f[0]) * 180.0 / 3.14159265358979323846;
}

/* Residuals of a record at its sample times; the prediction is brought back
 * to true of date, where the correction is added. */
void residuals(Env &env, Trajectory &tr, ko_mko_rec &mko,
               const double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], Record &rec) {
    const int n = env.setup.times;
    for (int i = 0; i < n; ++i) {
        // Evenly spaced over two nodal periods on each side of the node, both ends included, so at
        // least two times are needed. Five times with a period of 6000 s give dt = -12000, -6000,
        // 0, 6000 and 12000 s.
        const double x = -1.0 + 2.0 * i / (n - 1);
        const double dt = 2.0 * mko.nodal_period * x;
        kl_kepl_elements osc{};
        kl_cs_time at{};
        kl_cs_flat_state out{};
        ko_err_struct err;
        if (KO_KELVO_Predict_MKO(&env.model, &env.time, 1, &mko, coef, dt, &osc, &at, &out, &err) !=
            0)
            fail("mean-Keplerian prediction");
        double fp[4] = {0, out.pos[0], out.pos[1], out.pos[2]},
               fv[4] = {0, out.vel[0], out.vel[1], out.vel[2]}, fa[4] = {0, 0, 0, 0};
        double tp[4], tv[4], ta[4];
        const kl_cs_state fixed{RORAZ_FIXED, {1, fp, fv, fa}};
        kl_cs_state tod{TRUE_DATE, {1, tp, tv, ta}};
        kl_err_struct e;
        if (KL_Change_CoordinateSystem(&env.model, &env.time, 1, &at, &fixed, TRUE_DATE, &tod, &e) <
            0)
            fail("frame change of the prediction");
        // The Cowell state is taken at the time the prediction reports, so both states belong to
        // the same instant.
        const double t_tai = env.tai_of_ut1(at.time);
        double s[6], m[6], cow[6];
        tr.state_at(t_tai, s);
        for (int k = 0; k < 6; ++k)
            m[k] = s[k] * 1e3;
        env.change(GEO_MEAN_2000, TRUE_DATE, t_tai, m, cow);
        /* The axes of the correction, of the uncorrected prediction. */
        const double pos[3] = {tp[1], tp[2], tp[3]}, vel[3] = {tv[1], tv[2], tv[3]};
        double r[3], c[3], a[3];
        KO_Mko_correction_axes(pos, vel, r, a, c);
        const double *axes[3] = {r, a, c};
        Sample smp;
        smp.x = 0.5 * dt / mko.nodal_period;
        for (int j = 0; j < 3; ++j) {
            double dp = 0.0, dv = 0.0;
            for (int k = 0; k < 3; ++k) {
                // Cowell minus prediction: a correction fitted to these is to be added to the
                // prediction.
                dp += (cow[k] - pos[k]) * axes[j][k];
                dv += (cow[3 + k] - vel[k]) * axes[j][k];
            }
            // Position parts in km fill the first three places and velocity parts in km/s the last
            // three, in the order of the axes.
            smp.r[j] = dp / 1e3;
            smp.r[3 + j] = dv / 1e3;
        }
        rec.samples.push_back(smp);
    }
}

} // namespace

std::vector<Record> records_at_longitude(Env &env, double lambda) {
    double t0 = 0.0;
    kl_err_struct e;
    if (KL_Get_time_in_ref(&env.time, kUtc, kTai, env.setup.epoch_utc, &t0, &e) != 0) fail("epoch");
    /* The node's place first by the mean-Keplerian model, then by Cowell. */
    double raan = lambda;
    // Turning the node by d turns the orbit about the pole and moves the longitude by nearly d, so
    // few rounds are needed. Not converging is no error here, as the Cowell passes correct what is
    // left.
    for (int it = 0; it < 8; ++it) {
        const double d = KL_to_180(lambda - predicted_node_longitude(env, raan, t0));
        raan += d;
        if (std::fabs(d) < 1e-9) break;
    }
    /* Keplerian period: only how far to integrate before the node search. */
    const double p_guess =
        2.0 * 3.14159265358979323846 * std::sqrt(std::pow(env.setup.orbit.a, 3) / 3.986004415e14);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        double s0[6];
        start_state(env, raan, kStartLatitude, t0, s0);
        Trajectory tr(env, t0, s0);
        // The wanted node comes about 2.08 periods after the start, so 2.35 leaves a margin for
        // the nodal period differing from the Keplerian guess.
        tr.extend_to(t0 + (kStartNode + 0.35) * p_guess / kDay);
        const std::vector<double> nodes = tr.nodes();
        if (nodes.size() <= kStartNode) fail("node not found");
        const double anx = nodes[kStartNode];
        const double d = KL_to_180(lambda - fixed_longitude(env, tr, anx));
        if (std::fabs(d) > kGridTolerance && pass + 1 < kMaxPasses) {
            // A new node changes the whole orbit, so the next pass starts a fresh trajectory.
            raan += d;
            continue;
        }
        if (std::fabs(d) > kGridTolerance) fail("node not placed on its longitude");
        const double period = (nodes[kStartNode] - nodes[kStartNode - 1]) * kDay;
        // The windows reach two periods past the node; the extra 0.15 covers records whose own
        // period or node time differs slightly from the Cowell values.
        tr.extend_to(anx + 2.15 * period / kDay);
        const double when[kNumKinds] = {
            anx, tr.at_latitude_argument(90.0, anx + 0.25 * period / kDay, period),
            tr.at_latitude_argument(-90.0, anx - 0.25 * period / kDay, period)};
        std::vector<Record> out;
        for (int k = 0; k < kNumKinds; ++k) {
            double s[6], m[6], fixed[6];
            tr.state_at(when[k], s);
            for (int q = 0; q < 6; ++q)
                m[q] = s[q] * 1e3;
            env.change(GEO_MEAN_2000, RORAZ_FIXED, when[k], m, fixed);
            const double t_ut1 = env.ut1_of_tai(when[k]);
            ko_mko_rec mko{};
            double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER];
            make_mko(env, t_ut1, fixed, &mko, coef);
            Record rec;
            rec.kind = static_cast<RecordKind>(k);
            rec.lambda = mko.anx_longitude;
            rec.anx_ut1 = mko.anx_time.time;
            rec.period = mko.nodal_period;
            const double dt = (mko.anx_time.time - t_ut1) * kDay;
            // The record's own time on the scale of the samples, (t - node) / (2 periods): 0 at
            // the node, 0.125 a quarter of a period after it and -0.125 a quarter before.
            rec.x0 = -0.5 * dt / mko.nodal_period;
            const double lo = env.tai_of_ut1(rec.anx_ut1) - 2.0 * rec.period / kDay;
            const double hi = env.tai_of_ut1(rec.anx_ut1) + 2.0 * rec.period / kDay;
            // Checked before sampling, so a window that is too long is reported as such and not as
            // a single time out of range.
            if (lo < tr.start() || hi > tr.end()) fail("record window outside the integration");
            residuals(env, tr, mko, coef, rec);
            out.push_back(std::move(rec));
        }
        return out;
    }
    fail("node not placed on its longitude");
}

} // namespace mko_table
