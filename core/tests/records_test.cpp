// State and rotation records: which fields each helper copies, clears or keeps,
// and that element 0 of the 1-based vectors and rows is never written.
#include "kl_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Exercises the helpers that copy, scale, flatten, clear and allocate state and rotation records.
// The records only point at their vectors and matrices, so small owner types supply the storage
// and fill it with a mark before each test. A helper's reach is then read from the storage:
// elements 1 to 3 change as expected, while the mark must survive in element 0 and in whatever the
// helper should leave alone.
constexpr double kMark = -777.0; // element 0 and untouched values keep this

// Storage for one 1-based vector: elements 1 to 3 carry values and element 0 only shows stray
// writes.
struct Vec {
    double e[4] = {kMark, kMark, kMark, kMark};
};

// Storage for a 1-based 3 by 3 matrix reached through row pointers. The pointers refer to this
// object's own array, so a copied Mat would still point into the original.
struct Mat {
    double e[4][4];
    double *row[4];
    Mat() {
        for (int i = 0; i < 4; ++i) {
            row[i] = e[i];
            for (int j = 0; j < 4; ++j)
                e[i][j] = kMark;
        }
    }
};

// A state whose three pointers lead into its own vectors. Pass it by reference, because a copy
// would keep writing to the first object's storage.
struct State {
    Vec p, v, a;
    kl_cs_state s{0, {0, p.e, v.e, a.e}};
};

// Gives each component its own value whatever the order: base 100 makes positions 101 to 103,
// velocities 111 to 113 and accelerations 121 to 123. A mixed-up vector or index therefore shows.
void fill(kl_cs_state &s, int frame, int order, double base) {
    s.frame = frame;
    s.vec.order = order;
    for (int i = 1; i <= 3; ++i) {
        s.vec.pos[i] = base + i;
        s.vec.vel[i] = base + 10 + i;
        s.vec.acc[i] = base + 20 + i;
    }
}

// Ties a rotation record to three marked vectors and three marked matrices; its remaining fields
// start at zero.
struct RotRecord {
    Vec p, v, a;
    Mat r, dr, d2r;
    kl_cs_rot_record rec{};
    RotRecord() {
        rec.pos = p.e;
        rec.vel = v.e;
        rec.acc = a.e;
        rec.rot = r.row;
        rec.rot_rate = dr.row;
        rec.rot_acc = d2r.row;
    }
};

TEST(CsState, CopyTakesAllThreeVectorsWhateverTheOrder) {
    State src, dst;
    // Order 0 would suggest a position alone, yet the velocity and acceleration are expected in
    // the copy too.
    fill(src.s, RORAZ_FIXED, 0, 100.0);
    KL_Copy_cs_state(&src.s, &dst.s);
    EXPECT_EQ(dst.s.frame, RORAZ_FIXED);
    EXPECT_EQ(dst.s.vec.order, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(dst.p.e[i], 100.0 + i);
        EXPECT_EQ(dst.v.e[i], 110.0 + i);
        EXPECT_EQ(dst.a.e[i], 120.0 + i);
    }
    EXPECT_EQ(dst.p.e[0], kMark);
    EXPECT_EQ(dst.v.e[0], kMark);
    EXPECT_EQ(dst.a.e[0], kMark);
    EXPECT_NE(dst.s.vec.pos, src.s.vec.pos); // values copied, not pointers

    KL_Copy_cs_state(&dst.s, &dst.s); // onto itself: unchanged
    EXPECT_EQ(dst.v.e[2], 112.0);
}

TEST(CsState, ScaleStopsAtTheSourceOrder) {
    struct Case {
        int order;
        bool vel_scaled, acc_scaled;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const Case &c : cases) {
        State src, dst;
        fill(src.s, TRUE_DATE, c.order, 1.0);
        // The source order limits what is written. At order 1 the first velocity component becomes
        // -2 * 12 = -24, while the acceleration keeps its mark instead of being zeroed.
        KL_Scale_cs_state(&src.s, -2.0, &dst.s);
        EXPECT_EQ(dst.s.frame, TRUE_DATE);
        EXPECT_EQ(dst.s.vec.order, c.order);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(dst.p.e[i], -2.0 * (1.0 + i)) << c.order;
            EXPECT_EQ(dst.v.e[i], c.vel_scaled ? -2.0 * (11.0 + i) : kMark) << c.order;
            EXPECT_EQ(dst.a.e[i], c.acc_scaled ? -2.0 * (21.0 + i) : kMark) << c.order;
        }
        EXPECT_EQ(dst.p.e[0], kMark);
    }
}

TEST(CsState, FlatRoundTripAndSetKeepElementZero) {
    State src, back;
    fill(src.s, GEO_MEAN_2000, 1, 5.0);
    kl_cs_flat_state flat;
    KL_Cs_state_to_flat(&src.s, &flat);
    EXPECT_EQ(flat.frame, GEO_MEAN_2000);
    EXPECT_EQ(flat.order, 1);
    // The flat record counts from 0, so its first element is the vector's element 1: 5 + 1 = 6.
    EXPECT_EQ(flat.pos[0], 6.0);
    EXPECT_EQ(flat.acc[2], 28.0); // above the order, still copied
    KL_Flat_to_cs_state(&flat, &back.s);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(back.p.e[i], src.p.e[i]);
        EXPECT_EQ(back.v.e[i], src.v.e[i]);
        EXPECT_EQ(back.a.e[i], src.a.e[i]);
    }
    EXPECT_EQ(back.p.e[0], kMark);

    // Clearing goes through the record's pointers, so the numbers vanish from the owner's arrays
    // while the pointers stay in place.
    KL_Init_cs_state(&back.s);
    EXPECT_EQ(back.s.frame, 0);
    EXPECT_EQ(back.s.vec.order, 0);
    EXPECT_EQ(back.a.e[3], 0.0);
    EXPECT_EQ(back.a.e[0], kMark);
}

TEST(RotRecord, InitClearsFlagsAndNumbersOnly) {
    RotRecord r;
    // Every field gets a non-zero value first, so that a cleared field and a kept one cannot look
    // alike.
    r.rec.axis_flag = 1;
    r.rec.axis[0] = 5, r.rec.axis[1] = 3, r.rec.axis[2] = 1;
    r.rec.from_frame = RORAZ_FIXED;
    r.rec.to_frame = TOPOCENTRIC;
    r.rec.status = 9;
    r.rec.order = 2;
    KL_Init_rot_record(&r.rec);
    EXPECT_EQ(r.rec.axis_flag, 0);
    EXPECT_EQ(r.rec.status, 0);
    // Axes, frames and order survive the initialisation, so a caller that reuses a record must set
    // them itself.
    EXPECT_EQ(r.rec.axis[0], 5);
    EXPECT_EQ(r.rec.axis[2], 1);
    EXPECT_EQ(r.rec.from_frame, RORAZ_FIXED);
    EXPECT_EQ(r.rec.to_frame, TOPOCENTRIC);
    EXPECT_EQ(r.rec.order, 2);
    for (int i = 0; i <= 3; ++i) {
        const double want = i == 0 ? kMark : 0.0;
        EXPECT_EQ(r.p.e[i], want);
        EXPECT_EQ(r.a.e[i], want);
        for (int j = 0; j <= 3; ++j) {
            // Row 0 and column 0 both lie outside the 1-based matrix and must keep the mark.
            const double m = (i == 0 || j == 0) ? kMark : 0.0;
            EXPECT_EQ(r.r.e[i][j], m);
            EXPECT_EQ(r.d2r.e[i][j], m);
        }
    }
}

TEST(RotRecord, CopyCopiesEveryFieldIntoOwnStorage) {
    RotRecord a, b;
    a.rec.axis_flag = 1;
    a.rec.axis[0] = 0, a.rec.axis[1] = 2, a.rec.axis[2] = 4;
    a.rec.from_frame = 7, a.rec.to_frame = 15, a.rec.status = 0, a.rec.order = 1;
    // The values encode row and column, so element (1,3) is 13 and (3,1) is 31, and a transposed
    // copy would fail.
    for (int i = 1; i <= 3; ++i) {
        a.p.e[i] = i, a.v.e[i] = 10 + i, a.a.e[i] = 20 + i;
        for (int j = 1; j <= 3; ++j)
            a.r.e[i][j] = 10 * i + j, a.dr.e[i][j] = -(10 * i + j), a.d2r.e[i][j] = 0.5 * i * j;
    }
    KL_Copy_rot_record(&a.rec, &b.rec);
    EXPECT_EQ(b.rec.axis_flag, 1);
    EXPECT_EQ(b.rec.axis[2], 4);
    EXPECT_EQ(b.rec.from_frame, 7);
    EXPECT_EQ(b.rec.to_frame, 15);
    EXPECT_EQ(b.rec.order, 1);
    // The target must still point at its own vector; sharing the source's storage would tie the
    // two records together.
    EXPECT_EQ(b.rec.pos, b.p.e);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(b.v.e[i], 10.0 + i);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(b.r.e[i][j], 10.0 * i + j);
            EXPECT_EQ(b.dr.e[i][j], -(10.0 * i + j));
            EXPECT_EQ(b.d2r.e[i][j], 0.5 * i * j);
        }
    }
    EXPECT_EQ(b.r.e[0][0], kMark);
    EXPECT_EQ(b.r.e[2][0], kMark);

    double arr[3][3];
    // Both indexes drop by one on the way to the plain array: element (1,3) lands in [0][2]. The
    // conversion back must undo this and leave row 0 and column 0 alone.
    KL_Rot_matrix_to_array(a.r.row, arr);
    EXPECT_EQ(arr[0][2], 13.0);
    EXPECT_EQ(arr[2][0], 31.0);
    Mat back;
    KL_Rot_array_to_matrix(arr, back.row);
    EXPECT_EQ(back.e[1][3], 13.0);
    EXPECT_EQ(back.e[3][1], 31.0);
    EXPECT_EQ(back.e[0][1], kMark);
    EXPECT_EQ(back.e[1][0], kMark);
}

TEST(CsVectors, AllocGivesThreeUsableVectors) {
    kl_cs_vectors v{};
    ASSERT_EQ(KL_Alloc_cs_vectors(&v), 0);
    ASSERT_NE(v.pos, nullptr);
    ASSERT_NE(v.vel, nullptr);
    ASSERT_NE(v.acc, nullptr);
    v.pos[3] = v.vel[3] = v.acc[3] = 1.0; // elements 1..3 are the caller's
    // The three vectors are released together through the record that received them.
    KL_Free_cs_vectors(&v);
}

} // namespace
