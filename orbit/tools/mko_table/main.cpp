/*
 * kelvo_mko_table: fits the mean-Keplerian correction table to the precise
 * propagation of the reference orbit and writes it as the library's source.
 *
 *   kelvo_mko_table --gravity FILE --out FILE [--longitudes N] [--times N]
 *                   [--step S] [--records FILE]
 *
 * Prints, for the records at the node and 90 deg either side of it, the
 * largest residual without the table and with it, and how the unanchored
 * check fit at the node meets the published rows. --records writes every
 * record (kind, node longitude, node time, nodal period, x0) with its
 * residuals.
 */
#include "mko_table.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

using namespace mko_table;

namespace {

constexpr int kComp = KO_MKO_NUM_COMP;
// Same order as Sample::r: indices 0 to 2 are position and 3 to 5 velocity, which is what the j <
// 3 test in print_row relies on to pick the unit.
const char *const kAxis[kComp] = {"R", "A", "C", "vR", "vA", "vC"};

void usage() {
    std::fprintf(stderr, "usage: kelvo_mko_table --gravity FILE --out FILE [--longitudes N >= 64]"
                         " [--times N >= 97] [--step S] [--off-node-weight W] [--records FILE]\n");
    std::exit(2);
}

std::string base_name(const std::string &path) {
    const size_t k = path.find_last_of('/');
    return k == std::string::npos ? path : path.substr(k + 1);
}

struct Args {
    Setup setup;
    std::string out, records;
};

// Options come in name and value pairs, a repeated one overriding the earlier. Text that is not a
// number turns into 0 in atoi and atof, so for the longitudes, times and step it fails the bounds
// test below; the negated comparisons there also turn away a NaN, which a plain "<= 0.0" would let
// through.
Args parse(int argc, char **argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        // Tested before the name is looked at, so that argv[++i] stays within the arguments; a
        // lone trailing word of any kind ends in the usage text.
        if (i + 1 >= argc) usage();
        const char *v = argv[++i];
        if (k == "--gravity")
            a.setup.gravity_path = v;
        else if (k == "--out")
            a.out = v;
        else if (k == "--records")
            a.records = v;
        else if (k == "--longitudes")
            a.setup.longitudes = std::atoi(v);
        else if (k == "--times")
            a.setup.times = std::atoi(v);
        else if (k == "--step")
            a.setup.step = std::atof(v);
        else if (k == "--off-node-weight")
            a.setup.off_node_weight = std::atof(v);
        else
            usage();
    }
    /* 51 harmonic rows need more longitudes than that; 97 times resolve
     * order 24 over four revolutions. */
    if (a.setup.gravity_path.empty() || a.out.empty() || a.setup.longitudes < 64 ||
        a.setup.times < 97 || !(a.setup.step > 0.0) || !(a.setup.off_node_weight >= 0.0))
        usage();
    // The name without its directory goes into the generated file's comment, which therefore does
    // not depend on where the field file lies.
    a.setup.gravity_name = base_name(a.setup.gravity_path);
    return a;
}

/* Largest residual per component over the records of one kind, m and m/s,
 * after subtracting the table's correction (none when t is null). */
void largest(const std::vector<Record> &recs, RecordKind kind, const Table *t, bool anchored,
             double half_width, double out[kComp]) {
    std::fill(out, out + kComp, 0.0);
    for (const Record &r : recs) {
        if (r.kind != kind) continue;
        for (const Sample &s : r.samples) {
            // half_width is in units of x = dt / (2P): 1.0 covers two periods either side of the
            // node, and 0.25 gives dt = 0.25 * 2P = P/2.
            if (std::fabs(s.x) > half_width) continue;
            double c[kComp] = {0, 0, 0, 0, 0, 0};
            // With a null table c stays zero and the raw residual is measured.
            if (t) correction(*t, r, s.x, anchored, c);
            for (int j = 0; j < kComp; ++j)
                out[j] = std::max(out[j], 1e3 * std::fabs(s.r[j] - c[j]));
        }
    }
}

void print_row(const char *what, const double v[kComp]) {
    std::printf("  %-28s", what);
    for (int j = 0; j < kComp; ++j)
        std::printf(" %s %9.3f%s", kAxis[j], v[j], j < 3 ? " m   " : " m/s");
    std::printf("\n");
}

// The shipped table is judged with anchored = true, the basis its orders 1-24 were fitted in, and
// the check table with false. Swapping the flags would evaluate either table in a basis it was not
// fitted for.
void report(const std::vector<Record> &recs, const Table &shipped, const Table &check) {
    for (int k = 0; k < kNumKinds; ++k) {
        const auto kind = static_cast<RecordKind>(k);
        double v[kComp];
        std::printf("records %s, largest residual:\n", kKindName[k]);
        largest(recs, kind, nullptr, true, 1.0, v);
        print_row("without the table, +-2P", v);
        largest(recs, kind, &shipped, true, 1.0, v);
        print_row("with the table, +-2P", v);
        largest(recs, kind, nullptr, true, 0.25, v);
        print_row("without the table, +-P/2", v);
        largest(recs, kind, &shipped, true, 0.25, v);
        print_row("with the table, +-P/2", v);
    }
    double at_node[kComp];
    largest(recs, kAtNode, &check, false, 1.0, at_node);
    std::printf("unanchored check fit at the node, largest residual:\n");
    print_row("", at_node);
    double worst = 0.0;
    for (const GivenRow &g : kGivenRows) {
        std::printf("  row (%2d, %2d) check fit - published:", g.n, g.row);
        // Positions alone are compared, since worst is printed in metres; the factor 1e3 takes the
        // table's km to m.
        for (int j = 0; j < 3; ++j) {
            const double d = 1e3 * (check.at(g.n, g.row, j) - given_value(g, j));
            worst = std::max(worst, std::fabs(d));
            std::printf(" %9.3f m", d);
        }
        std::printf("\n");
    }
    // These maxima run over positions and velocities together and stay in the table's own km and
    // km/s, unlike the residuals above.
    double largest_value = 0.0;
    for (double v : check.t)
        largest_value = std::max(largest_value, std::fabs(v));
    double largest_shipped = 0.0;
    for (double v : shipped.t)
        largest_shipped = std::max(largest_shipped, std::fabs(v));
    std::printf("  published rows' positions met within %.3f m; largest check-fit value %.4f,"
                " largest table value %.4f\n",
                worst, largest_value, largest_shipped);
}

void write_records(const std::string &path, const std::vector<Record> &recs) {
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fprintf(f, "# kind lambda_deg anx_ut1_days period_s x0, then x and residuals R A C (km)"
                    " vR vA vC (km/s)\n");
    for (const Record &r : recs) {
        // The word "record" marks where a new record begins; the purely numeric lines after it are
        // its samples, up to the next such word.
        std::fprintf(f, "record %d %.12f %.12f %.9f %.12f\n", r.kind, r.lambda, r.anx_ut1, r.period,
                     r.x0);
        for (const Sample &s : r.samples)
            std::fprintf(f, "%.9f %.9e %.9e %.9e %.9e %.9e %.9e\n", s.x, s.r[0], s.r[1], s.r[2],
                         s.r[3], s.r[4], s.r[5]);
    }
    std::fclose(f);
}

} // namespace

int main(int argc, char **argv) {
    // Parsed outside the try block because Env's setup member is a reference: args has to outlive
    // env.
    const Args args = parse(argc, argv);
    try {
        const auto start = std::chrono::steady_clock::now();
        Env env(args.setup);
        std::vector<Record> recs;
        std::vector<double> lambdas;
        const int nl = args.setup.longitudes;
        for (int k = 0; k < nl; ++k) {
            // For 64 longitudes the grid runs 0, 5.625, ... 354.375 deg; 360 is left out because
            // it would repeat the node at 0 and count it twice in the fit.
            const double lambda = 360.0 * k / nl;
            // One call yields the three records of this longitude, the first three of which are
            // read by index for the progress line before they are moved into recs.
            std::vector<Record> r = records_at_longitude(env, lambda);
            std::printf("node longitude %8.4f: P %.3f s, x0 %+.6f %+.6f %+.6f\n", r[0].lambda,
                        r[0].period, r[0].x0, r[1].x0, r[2].x0);
            // Stdout is fully buffered when sent to a file or pipe, so without the flush the
            // progress lines would appear late.
            std::fflush(stdout);
            lambdas.push_back(lambda);
            for (Record &x : r)
                recs.push_back(std::move(x));
        }
        // The anchored fit covers orders 1-24, so order 0 has to come from elsewhere: the loop
        // below copies it from the unanchored check fit.
        Table shipped = anchored_fit(recs, args.setup.off_node_weight);
        const Table check = check_fit(recs);
        for (int row = 0; row < KO_MKO_NUM_ROWS; ++row)
            for (int j = 0; j < kComp; ++j)
                shipped.at(0, row, j) = check.at(0, row, j);
        // This has to follow the order-0 copy. Rows 0 to 2 of order 0 are among the given rows,
        // and in the reverse order the check fit would overwrite their published values.
        for (const GivenRow &g : kGivenRows)
            for (int j = 0; j < kComp; ++j)
                shipped.at(g.n, g.row, j) = given_value(g, j);
        // Called once the table is complete, so the printed residuals belong to the values that
        // are written out.
        report(recs, shipped, check);
        if (!args.records.empty()) write_records(args.records, recs);
        // Last of the steps that can throw: if an integration, a fit or the records file fails,
        // the existing output file has not been opened yet.
        write_table(args.out, shipped, args.setup, lambdas);
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("wrote %s (%.0f s)\n", args.out.c_str(), secs);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kelvo_mko_table: %s\n", e.what());
        return 1;
    }
    return 0;
}
