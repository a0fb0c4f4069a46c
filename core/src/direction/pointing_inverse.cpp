/*
 * Inverse of the pointing angles: the unit direction (cos e sin a, cos e cos a,
 * sin e) in the to-frame and the horizontal unit vector (cos a, -sin a, 0)
 * perpendicular to it, with their derivatives, turned back into the from-frame
 * with the transpose of the record's axes.
 */
#include "direction/pointing_axes.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::dir {

namespace {

/* A vector with its first and second derivatives, 0-based. */
struct Vec3d {
    double v[3] = {0, 0, 0};
    double dv[3] = {0, 0, 0};
    double ddv[3] = {0, 0, 0};
};

/* The angles in radians in the axes' own convention (undoing the frame pair's). */
struct Internal {
    double a, e, da, de, dda, dde;
};

Internal internal_angles(Convention conv, const kl_pointing_angles *ang) {
    Internal g{ang->az * KL_DEG2RAD,      ang->el * KL_DEG2RAD,     ang->az_rate * KL_DEG2RAD,
               ang->el_rate * KL_DEG2RAD, ang->az_acc * KL_DEG2RAD, ang->el_acc * KL_DEG2RAD};
    if (conv == Convention::kSameFrame) {
        g.a = KL_PI / 2.0 - g.a;
        g.da = -g.da;
        g.dda = -g.dda;
    } else if (conv == Convention::kSatellite) {
        g.a -= KL_PI;
        g.e = -g.e;
        g.de = -g.de;
        g.dde = -g.dde;
    }
    return g;
}

/* Direction and perpendicular in the to-frame; true along the third axis. */
bool to_frame_vectors(int order, const Internal &g, Vec3d &d, Vec3d &p) {
    const double sa = std::sin(g.a), ca = std::cos(g.a), se = std::sin(g.e), ce = std::cos(g.e);
    d.v[0] = ce * sa;
    d.v[1] = ce * ca;
    d.v[2] = se;
    const bool pole = std::fabs(std::fabs(g.e) - KL_PI / 2.0) < 1e-15;
    if (pole) {
        d.v[0] = d.v[1] = 0.0;
        d.v[2] = g.e < 0.0 ? -1.0 : 1.0;
        p.v[0] = 1.0;
    } else {
        p.v[0] = ca;
        p.v[1] = -sa;
    }
    if (order >= 1) {
        d.dv[0] = -se * sa * g.de + ce * ca * g.da;
        d.dv[1] = -se * ca * g.de - ce * sa * g.da;
        d.dv[2] = ce * g.de;
        if (!pole) {
            p.dv[0] = -sa * g.da;
            p.dv[1] = -ca * g.da;
        }
    }
    if (order == 2) {
        const double sq = g.de * g.de + g.da * g.da;
        d.ddv[0] = -ce * sa * sq - 2.0 * se * ca * g.de * g.da - se * sa * g.dde + ce * ca * g.dda;
        d.ddv[1] = -ce * ca * sq + 2.0 * se * sa * g.de * g.da - se * ca * g.dde - ce * sa * g.dda;
        d.ddv[2] = -se * g.de * g.de + ce * g.dde;
        if (!pole) {
            p.ddv[0] = -ca * g.da * g.da - sa * g.dda;
            p.ddv[1] = sa * g.da * g.da - ca * g.dda;
        }
    }
    return pole;
}

/* x_from = R^T x_to, with (R^T x)' = R'^T x + R^T x' and so on. */
Vec3d back(const Axes &ax, int order, const Vec3d &t) {
    Vec3d f;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            f.v[j] += ax.r[i][j] * t.v[i];
            if (order >= 1) f.dv[j] += ax.dr[i][j] * t.v[i] + ax.r[i][j] * t.dv[i];
            if (order == 2)
                f.ddv[j] +=
                    ax.ddr[i][j] * t.v[i] + 2.0 * ax.dr[i][j] * t.dv[i] + ax.r[i][j] * t.ddv[i];
        }
    return f;
}

int normal_order(int order) {
    return order == 1 || order == 2 ? order : 0;
}

/* Both outputs in the from-frame; 1 along the third axis. */
int invert(int order, const Axes &ax, const kl_pointing_angles *ang, Vec3d &d, Vec3d &p) {
    Vec3d dt, pt;
    const bool pole =
        to_frame_vectors(order, internal_angles(convention(ax.from, ax.to), ang), dt, pt);
    d = back(ax, order, dt);
    p = back(ax, order, pt);
    return pole ? 1 : 0;
}

void store(const Vec3d &v, int frame, int order, kl_cs_state *s) {
    s->frame = frame;
    s->vec.order = order;
    for (int i = 0; i < 3; ++i) {
        s->vec.pos[i + 1] = v.v[i];
        if (order >= 1) s->vec.vel[i + 1] = v.dv[i];
        if (order == 2) s->vec.acc[i + 1] = v.ddv[i];
    }
}

void store(const Vec3d &v, int frame, int order, kl_cs_flat_state *s) {
    s->frame = frame;
    s->order = order;
    for (int i = 0; i < 3; ++i) {
        s->pos[i] = v.v[i];
        if (order >= 1) s->vel[i] = v.dv[i];
        if (order == 2) s->acc[i] = v.ddv[i];
    }
}

template <class Rec, class State>
int pointing_dir(int order, const Rec *rec, const kl_pointing_angles *ang, State *dir,
                 State *perp) {
    order = normal_order(order);
    Axes ax;
    if (!read_axes(rec, order, &ax)) return -1;
    Vec3d d, p;
    const int pole = invert(order, ax, ang, d, p);
    store(d, rec->from_frame, order, dir);
    store(p, rec->from_frame, order, perp);
    return pole;
}

} // namespace

} // namespace kelvo::dir

extern "C" int KL_Pointing_Dir(int order, const kl_cs_rot_record *rec,
                               const kl_pointing_angles *ang, kl_cs_state *dir, kl_cs_state *perp) {
    return kelvo::dir::pointing_dir(order, rec, ang, dir, perp);
}

extern "C" int KL_Pointing_Dir_flat(int order, const kl_cs_rot_flat_record *rec,
                                    const kl_pointing_angles *ang, kl_cs_flat_state *dir,
                                    kl_cs_flat_state *perp) {
    return kelvo::dir::pointing_dir(order, rec, ang, dir, perp);
}
