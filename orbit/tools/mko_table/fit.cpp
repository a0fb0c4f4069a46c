/*
 * Least-squares fit of the correction table. The model of a residual of a
 * record at node longitude lambda is, per component,
 *     sum over n and row of T[n][row] h_row(lambda) g_n(x),
 * h the harmonics of the table's rows and g_n = U_n(x) - U_n(x0) (anchored:
 * the record's own x0, where the library moves the order-0 term) or U_n(x).
 * The basis is a product, so the normal matrix is summed record by record
 * from the 25 x 25 Gram matrix of g and the outer product of h, and solved
 * by Cholesky factorisation.
 */
#include "mko_table.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace mko_table {

const GivenRow kGivenRows[5] = {
    {0,
     0,
     {"0.00168745", "0.0106363", "-0.00537253", "-1.11883e-05", "6.08682e-07", "3.63335e-07"}},
    {0, 1, {"0.00758385", "0.0582003", "0.021979", "-5.74198e-05", "-5.99866e-06", "1.43434e-06"}},
    {0,
     2,
     {"0.0386211", "0.00977964", "-0.00210573", "-1.11511e-05", "-1.97402e-05", "-2.70424e-06"}},
    {1,
     0,
     {"-0.000290898", "-0.0474748", "-0.000352604", "4.92971e-05", "9.87791e-08", "6.33823e-07"}},
    {24,
     50,
     {"-6.56147e-05", "-0.000559741", "-1.11149e-05", "6.14479e-07", "3.08183e-08",
      "-7.92317e-08"}},
};

double given_value(const GivenRow &g, int j) {
    return std::strtod(g.text[j], nullptr);
}

namespace {

constexpr int kOrders = KO_MKO_NUM_ORDER;
constexpr int kRows = KO_MKO_NUM_ROWS;
constexpr int kComp = KO_MKO_NUM_COMP;
constexpr double kDeg = 3.14159265358979323846 / 180.0;

void harmonics(double lambda, double h[kRows]) {
    h[0] = 1.0;
    for (int m = 0; m < (kRows - 1) / 2; ++m) {
        h[2 * m + 1] = std::sin((m + 1) * lambda * kDeg);
        h[2 * m + 2] = std::cos((m + 1) * lambda * kDeg);
    }
}

void chebyshev_u(double x, double u[kOrders]) {
    u[0] = 1.0;
    u[1] = 2.0 * x;
    for (int n = 2; n < kOrders; ++n)
        u[n] = 2.0 * x * u[n - 1] - u[n - 2];
}

struct Held {
    int n, row;
    double v[kComp];
};

/* Orders first..24 fitted to the records of `only` (every kind when
 * kNumKinds), with the held entries moved to the right-hand side. */
Table fit(const std::vector<Record> &records, int first, bool anchored,
          const double weight[kNumKinds], const std::vector<Held> &held) {
    const int orders = kOrders - first, cols = orders * kRows;
    auto col = [&](int n, int row) { return (n - first) * kRows + row; };
    std::vector<double> nm(static_cast<size_t>(cols) * cols, 0.0), rhs(cols * kComp, 0.0);
    for (const Record &r : records) {
        const double w = weight[r.kind];
        if (w == 0.0) continue;
        double h[kRows], u0[kOrders];
        harmonics(r.lambda, h);
        chebyshev_u(r.x0, u0);
        std::vector<double> gram(orders * orders, 0.0), b(orders * kComp, 0.0);
        for (const Sample &s : r.samples) {
            double u[kOrders], g[kOrders];
            chebyshev_u(s.x, u);
            for (int n = first; n < kOrders; ++n)
                g[n - first] = anchored ? u[n] - u0[n] : u[n];
            for (int p = 0; p < orders; ++p) {
                for (int q = 0; q < orders; ++q)
                    gram[p * orders + q] += w * g[p] * g[q];
                for (int j = 0; j < kComp; ++j)
                    b[p * kComp + j] += w * g[p] * s.r[j];
            }
        }
        for (int p = 0; p < orders; ++p)
            for (int i = 0; i < kRows; ++i) {
                const int ci = p * kRows + i;
                for (int j = 0; j < kComp; ++j)
                    rhs[ci * kComp + j] += h[i] * b[p * kComp + j];
                double *row = &nm[static_cast<size_t>(ci) * cols];
                for (int q = 0; q < orders; ++q) {
                    const double gpq = gram[p * orders + q] * h[i];
                    for (int k = 0; k < kRows; ++k)
                        row[q * kRows + k] += gpq * h[k];
                }
            }
    }
    std::vector<int> is_held(cols, -1), free;
    for (size_t k = 0; k < held.size(); ++k)
        is_held[col(held[k].n, held[k].row)] = static_cast<int>(k);
    for (int c = 0; c < cols; ++c)
        if (is_held[c] < 0) free.push_back(c);
    const int nf = static_cast<int>(free.size());
    std::vector<double> a(static_cast<size_t>(nf) * nf), x(nf * kComp);
    for (int p = 0; p < nf; ++p) {
        const double *row = &nm[static_cast<size_t>(free[p]) * cols];
        for (int q = 0; q < nf; ++q)
            a[static_cast<size_t>(p) * nf + q] = row[free[q]];
        for (int j = 0; j < kComp; ++j) {
            double v = rhs[free[p] * kComp + j];
            for (const Held &hd : held)
                v -= row[col(hd.n, hd.row)] * hd.v[j];
            x[p * kComp + j] = v;
        }
    }
    cholesky_solve(a, nf, x, kComp);
    Table t;
    for (int p = 0; p < nf; ++p) {
        const int n = free[p] / kRows + first, row = free[p] % kRows;
        for (int j = 0; j < kComp; ++j)
            t.at(n, row, j) = x[p * kComp + j];
    }
    for (const Held &hd : held)
        for (int j = 0; j < kComp; ++j)
            t.at(hd.n, hd.row, j) = hd.v[j];
    return t;
}

} // namespace

Table anchored_fit(const std::vector<Record> &records, double off_node_weight) {
    std::vector<Held> held;
    for (const GivenRow &g : kGivenRows) {
        if (g.n == 0) continue; /* order 0 is not in the anchored basis */
        Held h{g.n, g.row, {}};
        for (int j = 0; j < kComp; ++j)
            h.v[j] = given_value(g, j);
        held.push_back(h);
    }
    const double weight[kNumKinds] = {1.0, off_node_weight, off_node_weight};
    return fit(records, 1, true, weight, held);
}

Table check_fit(const std::vector<Record> &records) {
    const double weight[kNumKinds] = {1.0, 0.0, 0.0};
    return fit(records, 0, false, weight, {});
}

void correction(const Table &t, const Record &r, double x, bool anchored, double c[kComp]) {
    double h[kRows], u[kOrders], u0[kOrders];
    harmonics(r.lambda, h);
    chebyshev_u(x, u);
    chebyshev_u(r.x0, u0);
    for (int j = 0; j < kComp; ++j) {
        c[j] = 0.0;
        for (int n = anchored ? 1 : 0; n < kOrders; ++n) {
            double coef = 0.0;
            for (int i = 0; i < kRows; ++i)
                coef += t.at(n, i, j) * h[i];
            c[j] += coef * (anchored ? u[n] - u0[n] : u[n]);
        }
    }
}

/* Jacobi scaling first: the columns differ by the growth of U_n (U_n(1) =
 * n + 1) and the constant row's weight, and the scaled matrix has a unit
 * diagonal. */
void cholesky_solve(std::vector<double> &a, int n, std::vector<double> &b, int nrhs) {
    std::vector<double> d(n);
    for (int i = 0; i < n; ++i) {
        const double aii = a[static_cast<size_t>(i) * n + i];
        if (!(aii > 0.0)) throw std::runtime_error("normal matrix singular");
        d[i] = 1.0 / std::sqrt(aii);
    }
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k)
            a[static_cast<size_t>(i) * n + k] *= d[i] * d[k];
        for (int j = 0; j < nrhs; ++j)
            b[i * nrhs + j] *= d[i];
    }
    /* A = L L^T, L in the lower triangle. */
    for (int k = 0; k < n; ++k) {
        double *rk = &a[static_cast<size_t>(k) * n];
        double s = rk[k];
        for (int p = 0; p < k; ++p)
            s -= rk[p] * rk[p];
        if (!(s > 0.0)) throw std::runtime_error("normal matrix not positive definite");
        rk[k] = std::sqrt(s);
        for (int i = k + 1; i < n; ++i) {
            double *ri = &a[static_cast<size_t>(i) * n];
            double v = ri[k];
            for (int p = 0; p < k; ++p)
                v -= ri[p] * rk[p];
            ri[k] = v / rk[k];
        }
    }
    for (int j = 0; j < nrhs; ++j) {
        for (int i = 0; i < n; ++i) { /* L y = b */
            const double *ri = &a[static_cast<size_t>(i) * n];
            double v = b[i * nrhs + j];
            for (int p = 0; p < i; ++p)
                v -= ri[p] * b[p * nrhs + j];
            b[i * nrhs + j] = v / ri[i];
        }
        for (int i = n - 1; i >= 0; --i) { /* L^T x = y */
            double v = b[i * nrhs + j];
            for (int p = i + 1; p < n; ++p)
                v -= a[static_cast<size_t>(p) * n + i] * b[p * nrhs + j];
            b[i * nrhs + j] = v / a[static_cast<size_t>(i) * n + i];
        }
        for (int i = 0; i < n; ++i)
            b[i * nrhs + j] *= d[i];
    }
}

} // namespace mko_table
