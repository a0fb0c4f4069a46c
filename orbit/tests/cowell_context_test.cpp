// The Cowell propagator's body constants and the completion of its force-model
// context from the driver's input record.
#include "ko_cowell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The comparisons are exact, so a constant that is rounded or passed through a unit conversion on
// its way out fails here. Distances are relative to the Roraz, whose row is 1.0.
TEST(CowellConstants, TableOfTheCowellCode) {
    double gm[11], radius[11], flat[11], j2[11], dist[11], flux = 0, au = 0;
    ASSERT_EQ(KO_cow_constants(gm, radius, flat, j2, dist, &flux, &au), 0);
    // Rows of the Sun, the Roraz and the Moon, the ones the driver uses.
    EXPECT_EQ(gm[KO_COW_SUN], 1.327e11);
    EXPECT_EQ(radius[KO_COW_SUN], 696033.0);
    EXPECT_EQ(gm[KO_COW_RORAZ], 398600.4480734459);
    EXPECT_EQ(radius[KO_COW_RORAZ], 6378.136);
    EXPECT_EQ(flat[KO_COW_RORAZ], 0.0033536);
    EXPECT_EQ(j2[KO_COW_RORAZ], 0.00108263);
    EXPECT_EQ(dist[KO_COW_RORAZ], 1.0);
    EXPECT_EQ(gm[KO_COW_MOON], 4903.0);
    EXPECT_EQ(j2[KO_COW_MOON], 0.0002027);
    EXPECT_EQ(gm[5], 126700000.0);
    EXPECT_EQ(dist[9], 39.482);
    EXPECT_EQ(flux, 1367.0);
    EXPECT_EQ(au, 149597870.7);
}

// Context and input as the driver fills them for the default configuration:
// Roraz-centred, Sun and Moon, every force on, activity from the tables.
struct CowellSetup {
    // These arrays belong to the setup and are lent to the input by address, so the setup must
    // outlive each use of the context. Their counts, 3 and 2, differ so that mixed-up tables show.
    double f107[3] = {150.0, 160.0, 170.0};
    double ap[2] = {12.0, 14.0};
    ko_gravity_model gravity{};
    std::unique_ptr<ko_cowell_input> in{new ko_cowell_input{}};
    std::unique_ptr<ko_cowell_context> ctx{new ko_cowell_context{}};
    // The input keeps pointers to members of this object. Build a setup in place, as the tests do:
    // one moved elsewhere would still point at the old arrays and gravity model.
    CowellSetup() {
        in->gravity = &gravity;
        in->f107_values = f107;
        in->f107_begin = 10.0;
        in->f107_default = 140.0;
        in->f107_count = 3;
        in->ap_values = ap;
        in->ap_begin = 20.0;
        in->ap_default = 15.0;
        in->ap_count = 2;
        // With drag and radiation on, init needs a usable mass, hence the 1000.0 below; cases that
        // spoil the mass depend on these flags.
        ctx->gravity_flag = ctx->third_body_flag = ctx->drag_flag = ctx->radiation_flag = 1;
        ctx->central_body = KO_COW_RORAZ;
        ctx->body_count = 2;
        ctx->body_index[0] = KO_COW_SUN;
        ctx->body_index[1] = KO_COW_MOON;
        // Any path other than the exact word none makes init take the activity tables from the
        // input.
        std::strcpy(ctx->ap_path, "/data/ap.sga");
        std::strcpy(ctx->f107_path, "/data/f107.sga");
        ctx->mass = 1000.0;
    }
};

TEST(CowellContext, InitTakesConstantsModelAndTables) {
    CowellSetup s;
    ASSERT_EQ(KO_cow_propag_init(s.in.get(), s.ctx.get()), 0);
    EXPECT_EQ(s.ctx->central_gm, 398600.4480734459);
    EXPECT_EQ(s.ctx->central_radius, 6378.136);
    EXPECT_EQ(s.ctx->central_flattening, 0.0033536);
    EXPECT_EQ(s.ctx->central_j2, 0.00108263);
    // The GM values are stored by position in body_index, not by table row: slot 0 holds the Sun's
    // and slot 1 the Moon's.
    EXPECT_EQ(s.ctx->body_gm[0], 1.327e11);
    EXPECT_EQ(s.ctx->body_gm[1], 4903.0);
    // Comparing addresses here and for the two value tables shows that the context borrows the
    // caller's data and does not copy it.
    EXPECT_EQ(s.ctx->gravity, &s.gravity);
    EXPECT_EQ(s.ctx->f107.values, s.f107);
    EXPECT_EQ(s.ctx->f107.count, 3);
    EXPECT_EQ(s.ctx->f107.begin, 10.0);
    EXPECT_EQ(s.ctx->f107.default_value, 140.0);
    EXPECT_EQ(s.ctx->ap.values, s.ap);
    EXPECT_EQ(s.ctx->ap.count, 2);
    EXPECT_EQ(s.ctx->ap.begin, 20.0);
    EXPECT_EQ(s.ctx->ap.default_value, 15.0);
}

TEST(CowellContext, FixedActivityOnlyForTheExactNone) {
    EXPECT_EQ(KO_cow_fixed_activity("none"), 1);
    // A directory whose name starts with "none" holds index files.
    EXPECT_EQ(KO_cow_fixed_activity("none/ap.sga"), 0);
    // Longer, shorter and empty strings all give 0, so neither a prefix test nor a comparison
    // limited to the length of the argument would do.
    EXPECT_EQ(KO_cow_fixed_activity("nonexistent.sga"), 0);
    EXPECT_EQ(KO_cow_fixed_activity("non"), 0);
    EXPECT_EQ(KO_cow_fixed_activity(""), 0);

    CowellSetup fixed;
    // Only the ap path is changed. The f107 path still names a file, yet its count must come out
    // as 0 below, so the ap path alone decides for both tables.
    std::strcpy(fixed.ctx->ap_path, "none");
    ASSERT_EQ(KO_cow_propag_init(fixed.in.get(), fixed.ctx.get()), 0);
    EXPECT_EQ(fixed.ctx->ap.values, nullptr); // no table borrowed
    EXPECT_EQ(fixed.ctx->f107.count, 0);

    CowellSetup files;
    std::strcpy(files.ctx->ap_path, "none_dir/ap.sga");
    ASSERT_EQ(KO_cow_propag_init(files.in.get(), files.ctx.get()), 0);
    EXPECT_EQ(files.ctx->ap.values, files.ap);
}

// Each case spoils one thing in an otherwise valid setup, so the refusal can be put down to that
// thing. The index limits are tried just outside both ends of the 11 table rows, at -1 and 11.
TEST(CowellContext, InitRefusesWhatTheForcesCannotUse) {
    const struct {
        const char *what;
        void (*spoil)(CowellSetup &);
    } cases[] = {
        {"central body outside the table", [](CowellSetup &s) { s.ctx->central_body = 11; }},
        {"negative central body", [](CowellSetup &s) { s.ctx->central_body = -1; }},
        {"11 bodies", [](CowellSetup &s) { s.ctx->body_count = 11; }},
        {"negative body count", [](CowellSetup &s) { s.ctx->body_count = -1; }},
        {"body index 11", [](CowellSetup &s) { s.ctx->body_index[1] = 11; }},
        {"body index -1", [](CowellSetup &s) { s.ctx->body_index[0] = -1; }},
        {"drag with zero mass",
         [](CowellSetup &s) {
             // Radiation is switched off so that drag alone has to ask for the mass; the next case
             // does the reverse.
             s.ctx->radiation_flag = 0;
             s.ctx->mass = 0.0;
         }},
        {"radiation with NaN mass",
         [](CowellSetup &s) {
             s.ctx->drag_flag = 0;
             // NaN compares false with everything, so a check written only as mass <= 0 would let
             // it through.
             s.ctx->mass = std::nan("");
         }},
        {"radiation with negative mass", [](CowellSetup &s) { s.ctx->mass = -1.0; }},
        {"table over 300 values", [](CowellSetup &s) { s.in->ap_count = KO_INDEX_TABLE_SIZE + 1; }},
        {"negative table count", [](CowellSetup &s) { s.in->f107_count = -1; }},
    };
    for (const auto &c : cases) {
        // A fresh setup for every case keeps one spoiled field from reaching the next.
        CowellSetup s;
        c.spoil(s);
        EXPECT_EQ(KO_cow_propag_init(s.in.get(), s.ctx.get()), -1) << c.what;
    }
    // Without drag and radiation the mass is not read: an empty record is fine.
    CowellSetup s;
    // Both flags must be off, since either force alone makes init check the mass.
    s.ctx->drag_flag = s.ctx->radiation_flag = 0;
    s.ctx->mass = 0.0;
    // A full body list is the largest count accepted. Slot i takes row i, except that slot 3 takes
    // row 10, which tries the highest valid index as well.
    s.ctx->body_count = KO_COW_MAX_BODIES;
    for (int i = 0; i < KO_COW_MAX_BODIES; ++i)
        s.ctx->body_index[i] = i == 3 ? 10 : i;
    ASSERT_EQ(KO_cow_propag_init(s.in.get(), s.ctx.get()), 0);
    // Slot 3 must hold the GM of row 10, and slot 9, the last one, that of row 9.
    EXPECT_EQ(s.ctx->body_gm[3], 4903.0);
    EXPECT_EQ(s.ctx->body_gm[9], 870.0);
}

} // namespace
