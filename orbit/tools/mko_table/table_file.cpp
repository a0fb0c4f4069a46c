/*
 * Writes the correction table as the library's source file: the given rows
 * as published, every other entry to 17 significant digits, so that the
 * library holds exactly the doubles of the fit.
 */
#include "mko_table.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace mko_table {

namespace {

// A null result means the row is not a given one and its value comes from the table.
const GivenRow *given(int n, int row) {
    for (const GivenRow &g : kGivenRows)
        if (g.n == n && g.row == row) return &g;
    return nullptr;
}

std::string entry(const Table &t, int n, int row, int j) {
    // For a given row the published text wins and the value held in t is ignored. Printing the
    // double instead would alter the digits: 0.1, for example, would come out as
    // 0.10000000000000001.
    if (const GivenRow *g = given(n, row)) return g->text[j];
    char buf[40];
    // Seventeen significant digits are enough for a double to be read back bit for bit. The
    // longest such text, with sign, point and a three-digit exponent, takes 24 characters, well
    // within the buffer.
    std::snprintf(buf, sizeof buf, "%.17g", t.at(n, row, j));
    return buf;
}

// The arguments at the end must keep the order and types of the conversions in the text. The date,
// the argument-of-latitude offsets and the held rows are literal text there, so a change to the
// epoch or to the given rows needs the wording changed as well.
void header(FILE *f, const Setup &s, const std::vector<double> &lambdas) {
    const ReferenceOrbit &o = s.orbit;
    // Derived from the count, taking the longitudes as uniform over the full circle: 64 of them
    // give 5.625 deg. The list must not be empty; main's minimum of 64 sees to that.
    const double spacing = 360.0 / static_cast<double>(lambdas.size());
    std::fprintf(f,
                 "/*\n"
                 " * Correction table of the mean-Keplerian model, T[n][row][j]: Chebyshev order\n"
                 " * n 0..24, row 0 the constant term and rows 2m+1, 2m+2 the coefficients of\n"
                 " * sin((m+1) lambda) and cos((m+1) lambda), component j 0..5 (radial,\n"
                 " * along-track, cross-track position in km, then velocity in km/s).\n"
                 " *\n"
                 " * Written by the generator in orbit/tools/mko_table (make mko-table); edit the\n"
                 " * generator, not this file.\n"
                 " * Orbit: sun-synchronous, frozen; mean elements (true of date) a = %.3f km,\n"
                 " *   e = %g, i = %g deg, argument of perigee %g deg.\n"
                 " * Grid: %zu node longitudes from 0 deg every %.6g deg; three records a\n"
                 " *   longitude, made by KO_KELVO_Init_MKO from the Cowell state at the\n"
                 " *   ascending node and at argument of latitude +90 and -90 deg; residuals\n"
                 " *   at %d times over [-2P, 2P] from the record's node, P its nodal period.\n"
                 " * Field: %s, degree %d, order %d, alone (no third body, drag or\n"
                 " *   radiation pressure); eighth-order Runge-Kutta, %g s step.\n"
                 " * Epoch: every integration starts at %.1f UTC days since 2000 (2026-01-01),\n"
                 " *   TAI-UTC %g s, UT1-UTC %g s.\n"
                 " * Basis: orders 1-24 fitted in U_n(x) - U_n(x0), x = dt / 2P and x0 where\n"
                 " *   the record's state lies, the terms that reach a prediction once the\n"
                 " *   order-0 term is moved to anchor the record's state; rows (1, 0) and\n"
                 " *   (24, 50) held at their published values; the records off the node\n"
                 " *   weigh %g against 1 at the node. Order 0 never reaches a prediction:\n"
                 " *   it is the unanchored fit in U_n(x) of the records at the node, its\n"
                 " *   rows 0 to 2 the published ones.\n"
                 " */\n"
                 "#include \"ko_mko.h\"\n\n"
                 "namespace {\n\n",
                 o.a / 1e3, o.e, o.i, o.w, lambdas.size(), spacing, s.times, s.gravity_name.c_str(),
                 s.degree, s.order, s.step, s.epoch_utc, s.tai_utc, s.ut1_utc, s.off_node_weight);
}

} // namespace

void write_table(const std::string &path, const Table &t, const Setup &setup,
                 const std::vector<double> &lambdas) {
    // Mode "w" empties an existing file at once, so the call belongs after all the computing.
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    header(f, setup, lambdas);
    std::fprintf(f, "// clang-format off\n"
                    "constexpr double kTable[KO_MKO_NUM_ORDER][KO_MKO_NUM_ROWS]"
                    "[KO_MKO_NUM_COMP] = {\n");
    // The loops nest in the order of kTable's dimensions, so each brace group printed is one n and
    // each inner one a row of six components.
    for (int n = 0; n < KO_MKO_NUM_ORDER; ++n) {
        std::fprintf(f, "    { // n = %d\n", n);
        for (int row = 0; row < KO_MKO_NUM_ROWS; ++row) {
            // The strings returned by entry are temporaries that live until the whole fprintf call
            // ends, which keeps their c_str pointers valid while it prints.
            std::fprintf(f, "        {%s, %s, %s,\n", entry(t, n, row, 0).c_str(),
                         entry(t, n, row, 1).c_str(), entry(t, n, row, 2).c_str());
            std::fprintf(f, "         %s, %s, %s}, // row %d\n", entry(t, n, row, 3).c_str(),
                         entry(t, n, row, 4).c_str(), entry(t, n, row, 5).c_str(), row);
        }
        std::fprintf(f, "    },\n");
    }
    // The emitted table sits in an unnamed namespace and is reached through KO_Mko_table_entry,
    // which answers 0.0 for an index out of range instead of reading past the array.
    std::fprintf(f, "};\n"
                    "// clang-format on\n\n"
                    "} // namespace\n\n"
                    "extern \"C\" double KO_Mko_table_entry(int n, int row, int j) {\n"
                    "    if (n < 0 || n >= KO_MKO_NUM_ORDER || row < 0 || row >= "
                    "KO_MKO_NUM_ROWS || j < 0 ||\n"
                    "        j >= KO_MKO_NUM_COMP)\n"
                    "        return 0.0;\n"
                    "    return kTable[n][row][j];\n"
                    "}\n");
    // Output is buffered, so a full disk may not show until this final flush. Throwing here makes
    // main return 1 without printing its "wrote" line.
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

} // namespace mko_table
