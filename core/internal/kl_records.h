/*
 * State and rotation records shared by the frame engine, the geodetic
 * conversions, the satellite frames and the line-of-sight functions.
 *
 * Vectors are 1-based: elements 1 to 3 of a caller-provided array are used and
 * element 0 is never read or written. A 3x3 matrix is an array of row pointers
 * whose rows 1 to 3 each hold elements 1 to 3. The records point at their
 * creator's storage; copies copy element values, never pointers. Units are the
 * producer's: m, m/s, m/s^2 for every state of the system.
 */
#ifndef KL_RECORDS_H
#define KL_RECORDS_H

#include "kelvo_lib_frames.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Derivative order and the three vectors of a state. */
typedef struct {
    int order; /* 0 position, 1 with velocity, 2 with acceleration */
    double *pos;
    double *vel;
    double *acc;
} kl_cs_vectors;

/* A state labelled with its frame (kl_cs_enum). */
typedef struct {
    int frame;
    kl_cs_vectors vec;
} kl_cs_state;

/* The same content held by value, 0-based. */
typedef struct {
    int frame;
    int order;
    double pos[3];
    double vel[3];
    double acc[3];
} kl_cs_flat_state;

/* Definition of the to-frame in the from-frame: the origin of the to-frame in
 * from-frame coordinates and the rotation R whose rows are the to-frame axes
 * in the from-frame (to = R from), with first (per s) and second (per s^2)
 * time derivatives. */
typedef struct {
    int axis_flag; /* 1 when axis[] applies */
    int axis[3];   /* 0..5: -X, +X, -Y, +Y, -Z, +Z */
    int from_frame;
    int to_frame;
    int status; /* written 0 by every producer */
    int order;  /* highest derivative filled in */
    double *pos;
    double *vel;
    double *acc;
    double **rot;
    double **rot_rate;
    double **rot_acc;
} kl_cs_rot_record;

/* One scalar with its time derivatives. */
typedef struct {
    int order;
    double value;
    double rate;
    double acc;
} kl_scalar_state;

/* Clears both flags, the origin vectors and the three matrices; frames, axis
 * codes and order are kept. */
void KL_Init_rot_record(kl_cs_rot_record *rec);
/* Flags, axis codes, frames, order, then the values of vectors and matrices. */
void KL_Copy_rot_record(const kl_cs_rot_record *src, kl_cs_rot_record *dst);
/* 1-based matrix element (i, j) <-> 0-based array [i-1][j-1]. */
void KL_Rot_matrix_to_array(double **m, double a[3][3]);
void KL_Rot_array_to_matrix(const double a[3][3], double **m);
/* Three new 1-based vectors of 3 (KL_double_vector); 0, or -1 when one could
 * not be obtained (those obtained stay allocated, the others are NULL). */
int KL_Alloc_cs_vectors(kl_cs_vectors *vec);
/* Releases the three vectors; the pointers are not reset. */
void KL_Free_cs_vectors(kl_cs_vectors *vec);
/* Frame, order and all nine elements, whatever the order. */
void KL_Cs_state_to_flat(const kl_cs_state *in, kl_cs_flat_state *out);
void KL_Flat_to_cs_state(const kl_cs_flat_state *in, kl_cs_state *out);
/* Frame 0, order 0, the three vectors 0. */
void KL_Init_cs_state(kl_cs_state *st);
/* Stores frame and order and copies the 0-based arrays into elements 1 to 3. */
void KL_Set_cs_state(int frame, int order, const double pos[3], const double vel[3],
                     const double acc[3], kl_cs_state *out);
/* Frame, order and all three vectors; src and dst may be the same record. */
void KL_Copy_cs_state(const kl_cs_state *src, kl_cs_state *dst);
/* dst = factor src up to src's order; dst vectors above the order are kept. */
void KL_Scale_cs_state(const kl_cs_state *src, double factor, kl_cs_state *dst);

#ifdef __cplusplus
}

namespace kelvo {

/* A state with its own storage; copying copies values and keeps the pointers
 * on the copy's own arrays. */
struct CsState {
    double p[4] = {0, 0, 0, 0};
    double v[4] = {0, 0, 0, 0};
    double a[4] = {0, 0, 0, 0};
    kl_cs_state s;
    CsState() : s{0, {0, p, v, a}} {}
    CsState(int frame, int order) : s{frame, {order, p, v, a}} {}
    CsState(const CsState &o) : s{o.s.frame, {o.s.vec.order, p, v, a}} { copy_values(o); }
    CsState &operator=(const CsState &o) {
        s.frame = o.s.frame;
        s.vec.order = o.s.vec.order;
        copy_values(o);
        return *this;
    }
    kl_cs_state *get() { return &s; }
    const kl_cs_state *get() const { return &s; }

private:
    void copy_values(const CsState &o) {
        for (int i = 0; i < 4; ++i) {
            p[i] = o.p[i];
            v[i] = o.v[i];
            a[i] = o.a[i];
        }
    }
};

} // namespace kelvo
#endif

#endif
