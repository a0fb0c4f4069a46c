/*
 * Clearing, copying, converting and scaling the state and rotation records.
 * Only elements 1 to 3 of the 1-based vectors and matrix rows are touched.
 */
#include "kl_records.h"

#include "kl_math.h"

namespace {

// Converts between records whose vectors are reached through pointers and indexed from 1, and flat
// arrays indexed from 0. Apart from KL_Alloc_cs_vectors nothing here allocates, so the vectors and
// matrix rows of a destination must exist before it is cleared, set, copied to or scaled into.
// Copies move the elements and leave each record with its own storage.
void zero3(double *v) {
    v[1] = v[2] = v[3] = 0.0;
}

void zero33(double **m) {
    for (int i = 1; i <= 3; ++i)
        zero3(m[i]);
}

void to_1based(const double *src, double *dst) {
    for (int i = 0; i < 3; ++i)
        dst[i + 1] = src[i];
}

void from_1based(const double *src, double *dst) {
    for (int i = 0; i < 3; ++i)
        dst[i] = src[i + 1];
}

} // namespace

extern "C" {

// The fields axis, from_frame, to_frame and order are not cleared and keep what they held before
// the call.
void KL_Init_rot_record(kl_cs_rot_record *rec) {
    rec->axis_flag = 0;
    rec->status = 0;
    zero3(rec->pos);
    zero3(rec->vel);
    zero3(rec->acc);
    zero33(rec->rot);
    zero33(rec->rot_rate);
    zero33(rec->rot_acc);
}

void KL_Copy_rot_record(const kl_cs_rot_record *src, kl_cs_rot_record *dst) {
    dst->axis_flag = src->axis_flag;
    for (int i = 0; i < 3; ++i)
        dst->axis[i] = src->axis[i];
    dst->from_frame = src->from_frame;
    dst->to_frame = src->to_frame;
    dst->order = src->order;
    dst->status = src->status;
    KL_dvcopy(src->pos, 3, dst->pos);
    KL_dvcopy(src->vel, 3, dst->vel);
    KL_dvcopy(src->acc, 3, dst->acc);
    KL_dmcopy(src->rot, 3, 3, dst->rot);
    KL_dmcopy(src->rot_rate, 3, 3, dst->rot_rate);
    KL_dmcopy(src->rot_acc, 3, 3, dst->rot_acc);
}

void KL_Rot_matrix_to_array(double **m, double a[3][3]) {
    // Row and column both shift by one, so a[0][2] is read from m[1][3].
    for (int i = 0; i < 3; ++i)
        from_1based(m[i + 1], a[i]);
}

void KL_Rot_array_to_matrix(const double a[3][3], double **m) {
    for (int i = 0; i < 3; ++i)
        to_1based(a[i], m[i + 1]);
}

int KL_Alloc_cs_vectors(kl_cs_vectors *vec) {
    vec->pos = vec->vel = vec->acc = nullptr;
    vec->pos = KL_double_vector(3);
    vec->vel = KL_double_vector(3);
    vec->acc = KL_double_vector(3);
    // On -1 the vectors that were obtained remain in vec; they are not released here.
    return (vec->pos && vec->vel && vec->acc) ? 0 : -1;
}

// The pointers are not reset, so vec must not be used or freed again until KL_Alloc_cs_vectors has
// refilled it.
void KL_Free_cs_vectors(kl_cs_vectors *vec) {
    KL_free_double_vector(vec->pos);
    KL_free_double_vector(vec->vel);
    KL_free_double_vector(vec->acc);
}

// All three vectors are copied whatever the order says, so the source needs storage for each of
// them.
void KL_Cs_state_to_flat(const kl_cs_state *in, kl_cs_flat_state *out) {
    out->frame = in->frame;
    out->order = in->vec.order;
    from_1based(in->vec.pos, out->pos);
    from_1based(in->vec.vel, out->vel);
    from_1based(in->vec.acc, out->acc);
}

void KL_Flat_to_cs_state(const kl_cs_flat_state *in, kl_cs_state *out) {
    KL_Set_cs_state(in->frame, in->order, in->pos, in->vel, in->acc, out);
}

void KL_Init_cs_state(kl_cs_state *st) {
    st->frame = 0;
    st->vec.order = 0;
    zero3(st->vec.pos);
    zero3(st->vec.vel);
    zero3(st->vec.acc);
}

// Three elements are read from each input even when order is 0, so vel and acc may not be null.
void KL_Set_cs_state(int frame, int order, const double pos[3], const double vel[3],
                     const double acc[3], kl_cs_state *out) {
    out->frame = frame;
    out->vec.order = order;
    to_1based(pos, out->vec.pos);
    to_1based(vel, out->vec.vel);
    to_1based(acc, out->vec.acc);
}

void KL_Copy_cs_state(const kl_cs_state *src, kl_cs_state *dst) {
    if (src == dst) return;
    dst->frame = src->frame;
    dst->vec.order = src->vec.order;
    KL_dvcopy(src->vec.pos, 3, dst->vec.pos);
    KL_dvcopy(src->vec.vel, 3, dst->vec.vel);
    KL_dvcopy(src->vec.acc, 3, dst->vec.acc);
}

void KL_Scale_cs_state(const kl_cs_state *src, double factor, kl_cs_state *dst) {
    dst->frame = src->frame;
    const int order = src->vec.order;
    dst->vec.order = order;
    KL_dvsmy(src->vec.pos, 3, factor, dst->vec.pos);
    // Derivatives above the order are not written. With order 1 and factor 0.001, a position
    // element of 7000000 becomes 7000 and the velocity is scaled too, while the acceleration in
    // dst keeps its old content.
    if (order == 1 || order == 2) KL_dvsmy(src->vec.vel, 3, factor, dst->vec.vel);
    if (order == 2) KL_dvsmy(src->vec.acc, 3, factor, dst->vec.acc);
}

} // extern "C"
