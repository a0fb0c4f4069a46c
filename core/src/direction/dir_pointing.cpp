/*
 * Pointing angles of a unit direction d(t) in the frame of a rotation record:
 * with x, y, z its components on the frame's axes, the elevation-like angle is
 * asin z and the azimuth-like angle atan2(x, y), with their exact rates and
 * accelerations. Along the third axis the azimuth is taken from the direction
 * of motion through the pole (first, else second derivative).
 */
#include "direction/direction_ids.h"
#include "direction/pointing_axes.h"
#include "geodesy/geod_kernels.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::dir {

using namespace kelvo::kl;

namespace {

constexpr double kTiny = 1e-15;

/* Components of the direction on the axes, with derivatives up to order. */
struct Comp {
    double x, y, z, dx, dy, dz, ddx, ddy, ddz;
};

Comp components(const Axes &ax, int order, const kl_cs_state *dir) {
    const double *d = dir->vec.pos + 1;
    Comp c{KL_dot_vv(d, 3, ax.r[0]),
           KL_dot_vv(d, 3, ax.r[1]),
           KL_dot_vv(d, 3, ax.r[2]),
           0,
           0,
           0,
           0,
           0,
           0};
    if (order >= 1) {
        const double *dd = dir->vec.vel + 1;
        c.dx = KL_dot_vv(dd, 3, ax.r[0]) + KL_dot_vv(d, 3, ax.dr[0]);
        c.dy = KL_dot_vv(dd, 3, ax.r[1]) + KL_dot_vv(d, 3, ax.dr[1]);
        c.dz = KL_dot_vv(dd, 3, ax.r[2]) + KL_dot_vv(d, 3, ax.dr[2]);
        if (order == 2) {
            const double *ddd = dir->vec.acc + 1;
            c.ddx = KL_dot_vv(ddd, 3, ax.r[0]) + 2.0 * KL_dot_vv(dd, 3, ax.dr[0]) +
                    KL_dot_vv(d, 3, ax.ddr[0]);
            c.ddy = KL_dot_vv(ddd, 3, ax.r[1]) + 2.0 * KL_dot_vv(dd, 3, ax.dr[1]) +
                    KL_dot_vv(d, 3, ax.ddr[1]);
            c.ddz = KL_dot_vv(ddd, 3, ax.r[2]) + 2.0 * KL_dot_vv(dd, 3, ax.dr[2]) +
                    KL_dot_vv(d, 3, ax.ddr[2]);
        }
    }
    return c;
}

/* The angles in radians and which of them the pole case left undefined. */
struct Angles {
    double a = 0.0, e = 0.0, da = 0.0, de = 0.0, dda = 0.0, dde = 0.0;
    bool az_defined = true;
    bool el_rate_kept = true;
    bool el_acc_kept = true;
    bool az_acc_kept = true;
    bool pole = false;
};

bool significant(double u, double v) {
    return std::fabs(u) > kTiny || std::fabs(v) > kTiny;
}

/* Pole case of the angles: the azimuth of the motion through the pole. */
void pole_azimuth(int order, const Comp &c, Angles &g, long &status, kl_err_data *ctx) {
    g.a = 0.0;
    if (order >= 1 && significant(c.dy, c.dx)) {
        g.a = std::atan2(c.dx, c.dy);
    } else if (order == 2 && significant(c.ddy, c.ddx)) {
        g.a = std::atan2(c.ddx, c.ddy);
    } else {
        g.az_defined = false;
        status = KL_Store_function_error(ctx, dir_pointing::kNoTaylorExpansion, nullptr);
    }
}

/* Rates at the pole: with order 2 from the second derivatives (Taylor
 * expansion of the motion through the pole), with order 1 none. Leaving the
 * pole along x = x' t + x'' t^2 / 2 (y likewise) the azimuth atan2(x, y) moves
 * at (x'' y' - y'' x') / (2 (x'^2 + y'^2)) at t = 0+: cos^2(a) / y'^2 and
 * sin^2(a) / x'^2 of the azimuth atan2(x', y') are both 1 / (x'^2 + y'^2), a
 * form that keeps its digits whichever component is small. */
void pole_rates(int order, const Comp &c, Angles &g, long &status, kl_err_data *ctx) {
    if (order == 2) {
        g.de = std::sqrt(std::fabs(c.ddz));
        if (g.e > 0.0) g.de = -g.de;
        if (significant(c.dy, c.dx)) {
            g.da = 0.5 * (c.ddx * c.dy - c.ddy * c.dx) / (c.dx * c.dx + c.dy * c.dy);
        } else {
            g.da = 0.0;
            g.az_defined = false;
            status = KL_Store_function_error(ctx, dir_pointing::kNoTaylorExpansion, nullptr);
        }
    } else {
        g.de = g.da = 0.0;
        g.az_defined = false;
        g.el_rate_kept = false;
        status = KL_Store_function_error(ctx, dir_pointing::kNoTaylorExpansion, nullptr);
    }
}

/* The angles and their derivatives in the axes' own convention. */
long angles(int order, Comp c, Angles &g, kl_err_data *ctx) {
    constexpr double kOver = 1.000000000001, kUnder = 0.999999999999999;
    if (c.z > kOver || c.z < -kOver || std::isnan(c.z))
        return KL_Store_function_error(ctx, dir_pointing::kOutOfRange, nullptr);
    if ((c.z > 1.0 && c.z < kOver) || (c.z > kUnder && c.z < 1.0)) c.z = 1.0;
    if ((c.z < -1.0 && c.z > -kOver) || (c.z < -kUnder && c.z > -1.0)) c.z = -1.0;
    long status = 0;
    g.e = std::asin(c.z);
    const double ce = std::cos(g.e), se = std::sin(g.e);
    if (std::fabs(g.e) < KL_PI / 2.0 - 1e-15) {
        g.a = (c.x == 0.0 && c.y == 0.0) ? 0.0 : std::atan2(c.x, c.y);
    } else {
        g.pole = true;
        g.e = g.e < 0.0 ? -KL_PI / 2.0 : KL_PI / 2.0;
        pole_azimuth(order, c, g, status, ctx);
    }
    if (order != 1 && order != 2) return status;
    if (!g.pole) {
        g.de = c.dz / ce;
        g.da = (c.dx * c.y - c.x * c.dy) / (ce * ce);
    } else {
        pole_rates(order, c, g, status, ctx);
    }
    if (order != 2) return status;
    if (!g.pole) {
        g.dde = (c.ddz + se * g.de * g.de) / ce;
        g.dda = (c.ddx * c.y - c.x * c.ddy + 2.0 * se * ce * g.de * g.da) / (ce * ce);
    } else {
        g.dde = g.dda = 0.0;
        g.el_acc_kept = false;
        g.az_acc_kept = false;
        status = KL_Store_function_error(ctx, dir_pointing::kNoTaylorExpansion, nullptr);
    }
    return status;
}

/* The convention of the frame pair, applied to the angles. */
void apply_convention(Convention conv, Angles &g) {
    if (conv == Convention::kSameFrame) {
        if (g.az_defined) g.a = KL_PI / 2.0 - g.a;
        g.da = -g.da;
        if (g.az_acc_kept) g.dda = -g.dda;
    } else if (conv == Convention::kSatellite) {
        if (g.az_defined) g.a += KL_PI;
        g.e = -g.e;
        if (g.el_rate_kept) g.de = -g.de;
        if (g.el_acc_kept) g.dde = -g.dde;
    }
}

} // namespace

} // namespace kelvo::dir

extern "C" int KL_Dir_Pointing(int order, const kl_cs_rot_record *rec, const kl_cs_state *dir,
                               kl_pointing_angles *out, kl_err_struct *err) {
    using namespace kelvo::dir;
    using namespace kelvo::kl;
    kl_err_data ctx;
    KL_Init_err_data(dir_pointing::kId, err, nullptr, 0, &ctx);
    out->frame = rec->to_frame;
    out->order = 0;
    if (order != 1 && order != 2) order = 0;
    Axes ax;
    if (!read_axes(rec, order, &ax))
        return KL_Store_function_error(&ctx, dir_pointing::kOutOfRange, nullptr);
    Angles g;
    const long status = angles(order, components(ax, order, dir), g, &ctx);
    if (status < 0) return status;
    apply_convention(convention(ax.from, ax.to), g);
    out->az = kelvo::geod::deg_360(g.a);
    out->el = KL_to_pi(g.e) * KL_RAD2DEG;
    if (order >= 1) {
        out->order = 1;
        out->az_rate = g.da * KL_RAD2DEG;
        out->el_rate = g.de * KL_RAD2DEG;
    }
    if (order == 2) {
        out->order = 2;
        out->az_acc = g.dda * KL_RAD2DEG;
        out->el_acc = g.dde * KL_RAD2DEG;
    }
    return status;
}
