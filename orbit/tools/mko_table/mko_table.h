/*
 * Generator of the mean-Keplerian correction table: the precise propagation
 * of a reference orbit (Cowell, gravity field alone) against the library's
 * uncorrected mean-Keplerian prediction, and a least-squares fit of the
 * table to their differences.
 *
 * Units: the integration in km, km/s and TAI days since 2000 (the Cowell
 * code's own); states handed to the mean-Keplerian model in m, m/s and UT1
 * days; residuals in km and km/s, the table's units.
 */
#ifndef MKO_TABLE_H
#define MKO_TABLE_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "ko_cowell.h"
#include "ko_gravity.h"
#include "ko_mko.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace mko_table {

/* The orbit the table is fitted to: mean elements in the true-of-date frame,
 * m and degrees. Sun-synchronous (98.52 deg at 7155 km) and frozen (e and the
 * perigee at 90 deg balance the odd zonal terms). */
struct ReferenceOrbit {
    double a = 7155.0e3;
    double e = 0.00115;
    double i = 98.52;
    double w = 90.0;
};

struct Setup {
    std::string gravity_path;
    std::string gravity_name = "egm96.grv";
    int degree = 10;
    int order = 10;
    int longitudes = 64;       /* node longitudes of the uniform grid */
    int times = 121;           /* residual times per record over [-2P, 2P] */
    double step = 10.0;        /* s, integration step */
    double epoch_utc = 9497.0; /* 2026-01-01 00:00 UTC: start of every integration */
    double tai_utc = 37.0;     /* s */
    double ut1_utc = 0.0;      /* s */
    /* Weight of the records 90 deg either side of the node in the fit, those
     * at the node weighing 1: a residual that drifts from where its record
     * was made is no function of the node longitude and dt alone, and
     * fitting it spoils the fit at the node. */
    double off_node_weight = 0.0;
    ReferenceOrbit orbit;
};

/* The model id, a time id of fixed offsets and the gravity field. */
class Env {
public:
    explicit Env(const Setup &setup); /* throws std::runtime_error */
    ~Env();
    Env(const Env &) = delete;
    Env &operator=(const Env &) = delete;

    double tai_of_ut1(double ut1);
    double ut1_of_tai(double tai);
    /* A state (m, m/s) between two frames at TAI day t. */
    void change(int from, int to, double t_tai, const double in[6], double out[6]);

    kl_model_id model{nullptr};
    kl_time_id time{nullptr};
    ko_gravity_model gravity{};
    const Setup &setup;
};

/* A Cowell trajectory kept as snapshots every kSnapshot seconds; a state at
 * any time is integrated from the snapshot before it. Mean of 2000, km. */
class Trajectory {
public:
    static constexpr double kSnapshot = 60.0;
    Trajectory(Env &env, double t0_tai, const double s0[6]);
    void extend_to(double t_tai);
    void state_at(double t_tai, double s[6]);
    double start() const { return t0_; }
    double end() const;
    /* Ascending nodes (Roraz-fixed z from below to above 0) between the
     * snapshots held, refined to 1e-7 m of the equator; TAI days. */
    std::vector<double> nodes();
    /* Time (TAI) at which the osculating true-of-date argument of latitude
     * is u_deg, searched from the guess t. */
    double at_latitude_argument(double u_deg, double t_guess, double period_s);

private:
    void propagate(const double from[6], double epoch, double span, double out[6]);
    double fixed_z(double t_tai, const double s[6], double *zdot);
    Env &env_;
    double t0_;
    std::unique_ptr<ko_cowell_input> input_; /* three paths long: off the stack */
    std::vector<std::array<double, 6>> snaps_;
};

enum RecordKind { kAtNode = 0, kAfterNode = 1, kBeforeNode = 2, kNumKinds = 3 };
extern const char *const kKindName[kNumKinds];

/* Cowell minus the uncorrected prediction at x = dt / (2P), on the radial,
 * along-track and cross-track axes of the prediction (km, then km/s). */
struct Sample {
    double x;
    double r[KO_MKO_NUM_COMP];
};

/* A mean-Keplerian record made from a Cowell state, and its residuals. */
struct Record {
    RecordKind kind;
    double lambda;  /* ANX longitude of the record, deg */
    double anx_ut1; /* UT1 days */
    double period;  /* nodal period, s */
    double x0;      /* where the record's state lies: -dt / (2P), dt state to node */
    std::vector<Sample> samples;
};

/* The three records of one node longitude (the Cowell node placed there to
 * better than 1e-3 deg). */
std::vector<Record> records_at_longitude(Env &env, double lambda_deg);

/* T[n][row][j] flat. */
struct Table {
    std::vector<double> t =
        std::vector<double>(KO_MKO_NUM_ORDER * KO_MKO_NUM_ROWS * KO_MKO_NUM_COMP);
    double &at(int n, int row, int j) {
        return t[(n * KO_MKO_NUM_ROWS + row) * KO_MKO_NUM_COMP + j];
    }
    double at(int n, int row, int j) const {
        return t[(n * KO_MKO_NUM_ROWS + row) * KO_MKO_NUM_COMP + j];
    }
};

/* The rows known beforehand: order 0 rows 0 to 2, (1, 0) and (24, 50). */
struct GivenRow {
    int n, row;
    const char *text[KO_MKO_NUM_COMP]; /* as published, written back unchanged */
};
extern const GivenRow kGivenRows[5];
double given_value(const GivenRow &g, int j);

/* Fit of orders 1-24 in the anchored basis U_n(x) - U_n(x0), the records at
 * the node weighing 1 and the others off_node_weight, with rows (1, 0) and
 * (24, 50) held at their given values. */
Table anchored_fit(const std::vector<Record> &records, double off_node_weight);
/* Fit of orders 0-24 in U_n(x) to the records at the node, nothing held. */
Table check_fit(const std::vector<Record> &records);

/* Correction c_j of a table at a sample of a record, anchored or not. */
void correction(const Table &t, const Record &r, double x, bool anchored,
                double c[KO_MKO_NUM_COMP]);

/* Solves the symmetric positive-definite system A x = b for nrhs right-hand
 * sides (b n x nrhs, row-major, overwritten by x) by Cholesky factorisation
 * after a diagonal scaling; A (n x n, row-major) is overwritten. Throws when
 * A is not positive definite. */
void cholesky_solve(std::vector<double> &a, int n, std::vector<double> &b, int nrhs);

void write_table(const std::string &path, const Table &t, const Setup &setup,
                 const std::vector<double> &lambdas);

} // namespace mko_table

#endif
