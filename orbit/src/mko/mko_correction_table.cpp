/*
 * Correction table of the mean-Keplerian model, T[n][row][j]: Chebyshev order
 * n 0..24, row 0 the constant term and rows 2m+1, 2m+2 the coefficients of
 * sin((m+1) lambda) and cos((m+1) lambda), component j 0..5 (radial,
 * along-track, cross-track position in km, then velocity in km/s).
 *
 * Only the rows below are known so far; every other entry is 0 until the
 * table is fitted against the precise propagator.
 */
#include "ko_mko.h"

namespace {

struct GivenRow {
    int n;
    int row;
    double v[KO_MKO_NUM_COMP];
};

constexpr GivenRow kGivenRows[] = {
    // n  row  radial        along-track   cross-track   radial rate   along rate    cross rate
    {0, 0, {0.00168745, 0.0106363, -0.00537253, -1.11883e-05, 6.08682e-07, 3.63335e-07}},
    {0, 1, {0.00758385, 0.0582003, 0.021979, -5.74198e-05, -5.99866e-06, 1.43434e-06}},
    {0, 2, {0.0386211, 0.00977964, -0.00210573, -1.11511e-05, -1.97402e-05, -2.70424e-06}},
    {1, 0, {-0.000290898, -0.0474748, -0.000352604, 4.92971e-05, 9.87791e-08, 6.33823e-07}},
    {24, 50, {-6.56147e-05, -0.000559741, -1.11149e-05, 6.14479e-07, 3.08183e-08, -7.92317e-08}},
};

struct Table {
    double t[KO_MKO_NUM_ORDER][KO_MKO_NUM_ROWS][KO_MKO_NUM_COMP];
};

constexpr Table build() {
    Table tb{};
    for (const GivenRow &r : kGivenRows)
        for (int j = 0; j < KO_MKO_NUM_COMP; ++j)
            tb.t[r.n][r.row][j] = r.v[j];
    return tb;
}

constexpr Table kTable = build();

} // namespace

extern "C" double KO_Mko_table_entry(int n, int row, int j) {
    if (n < 0 || n >= KO_MKO_NUM_ORDER || row < 0 || row >= KO_MKO_NUM_ROWS || j < 0 ||
        j >= KO_MKO_NUM_COMP)
        return 0.0;
    return kTable.t[n][row][j];
}
