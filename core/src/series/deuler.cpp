/*
 * Rotation matrix of up to three successive frame rotations about named axes,
 * each about an axis of the frame as already rotated (Euler angles).
 */
#include "kl_series.h"

#include <cmath>

namespace {

/* Elementary frame rotation by a (rad) about the axis named by c (X, Y, Z in
 * either case or 1, 2, 3): anticlockwise seen from the axis' positive end.
 * Returns false, leaving q the identity, for any other character. */
bool elementary(char c, double a, double q[3][3]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            q[i][j] = i == j ? 1.0 : 0.0;
    int axis;
    switch (c) {
    case 'X':
    case 'x':
    case '1':
        axis = 0;
        break;
    case 'Y':
    case 'y':
    case '2':
        axis = 1;
        break;
    case 'Z':
    case 'z':
    case '3':
        axis = 2;
        break;
    default:
        return false;
    }
    const double s = std::sin(a);
    const double co = std::cos(a);
    const int u = (axis + 1) % 3; /* the two axes turned, in cyclic order */
    const int v = (axis + 2) % 3;
    q[u][u] = co;
    q[u][v] = s;
    q[v][u] = -s;
    q[v][v] = co;
    return true;
}

} // namespace

extern "C" long KL_SlaDeuler(const char *order, double phi, double theta, double psi,
                             double rmat[3][3]) {
    double r[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    const double angles[3] = {phi, theta, psi};
    for (int n = 0; order && n < 3 && order[n] != '\0'; ++n) {
        double q[3][3];
        const bool axis = elementary(order[n], angles[n], q);
        double w[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                w[i][j] = (q[i][0] * r[0][j] + q[i][1] * r[1][j]) + q[i][2] * r[2][j];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r[i][j] = w[i][j];
        if (!axis) break;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rmat[i][j] = r[i][j];
    return 0;
}
