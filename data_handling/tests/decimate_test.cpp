// Orbit-file decimation: the kept state vectors and the header that matches them.
#include "kelvo_data_handling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// ierr[0] is a bit vector: code n sits at bit n, so code 1 alone gives the value 2 and several
// codes can be set at once.
bool has_code(const long *ierr, int code) {
    return (ierr[0] >> code) & 1L;
}

// State vectors at the given TAI seconds after 2005-01-01 00:00, UTC 32 s earlier.
kd_orbit_file orbit_at(const std::vector<double> &seconds) {
    // The array comes from calloc because ownership passes through the returned struct to the
    // Orbit that holds it, which releases it with kd_free_orbit_file.
    kd_orbit_file o{};
    o.num_osv = static_cast<long>(seconds.size());
    o.osv = static_cast<kd_osv_rec *>(calloc(seconds.size(), sizeof(kd_osv_rec)));
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        // Times are days counted from 2000-01-01, so 60 s becomes 1827 + 60/86400.
        o.osv[i].tai = 1827.0 + seconds[i] / 86400.0;
        o.osv[i].utc = o.osv[i].tai - 32.0 / 86400.0;
        o.osv[i].ut1 = o.osv[i].utc;
        // The orbit number carries the input index, which later shows which state vectors
        // survived.
        o.osv[i].abs_orbit = static_cast<long>(i);
    }
    return o;
}

struct Orbit {
    // The release runs in the destructor, so it also happens when an ASSERT leaves the test early.
    kd_orbit_file o{};
    ~Orbit() { kd_free_orbit_file(&o); }
};

// A spacing of more than twice the step between kept vectors gives status 1 and code 1. In the
// fifth row 300 s exceeds 200 s; with a step of zero any positive spacing exceeds the limit.
TEST(OrbitDecimate, DecimationTable) {
    struct Case {
        std::vector<double> in;
        double step;
        std::vector<long> kept; // input indices
        bool gap_warning;
    } cases[] = {
        {{0, 60, 120}, 100, {0, 2}, false},                      // the last one once, not twice
        {{0, 10, 20, 30}, 15, {0, 1, 3}, false},                 // a tie goes to the earlier one
        {{0, 1, 2, 3, 100}, 30, {0, 3, 4}, true},                // 97 s apart > 2 x 30 s
        {{0, 60, 120, 180, 240, 300}, 120, {0, 2, 4, 5}, false}, // 300 is nearest to 360
        {{0, 300, 310}, 100, {0, 1, 2}, true},
        {{5}, 60, {0}, false},
        {{0, 60, 120}, 0, {0, 1, 2}, true}, // a step of zero thins nothing out
    };
    for (const Case &c : cases) {
        Orbit in, out;
        in.o = orbit_at(c.in);
        kd_fhr fin, fout;
        std::memset(&fin, 0, sizeof fin);
        std::memset(&fout, 0, sizeof fout);
        std::strcpy(fin.file_type, "AUX_ORBRES");
        std::strcpy(fin.roffs_version, "3.0");
        // The check on the output looks at the prefix alone; the exact times are the subject of
        // the next test.
        std::strcpy(fin.validity_start, "UTC=1999-01-01T00:00:00");
        fin.version = 3;
        long ierr[1] = {0};
        EXPECT_EQ(kd_orbit_file_decimate(&fin, &in.o, c.step, &fout, &out.o, ierr),
                  c.gap_warning ? 1 : 0);
        EXPECT_EQ(has_code(ierr, 1), c.gap_warning);
        std::vector<long> kept;
        for (long i = 0; i < out.o.num_osv; ++i)
            kept.push_back(out.o.osv[i].abs_orbit);
        EXPECT_EQ(kept, c.kept);
        EXPECT_STREQ(fout.file_type, "AUX_ORBRES");
        EXPECT_EQ(fout.version, 3);
        EXPECT_STREQ(fout.roffs_version, ""); // not copied
        EXPECT_EQ(std::string(fout.validity_start).substr(0, 4), "UTC=");
    }
}

TEST(OrbitDecimate, ValidityIsTheUtcOfTheKeptEnds) {
    Orbit in, out;
    in.o = orbit_at({0, 60, 120, 180});
    kd_fhr fin, fout;
    std::memset(&fin, 0, sizeof fin);
    long ierr[1];
    ASSERT_EQ(kd_orbit_file_decimate(&fin, &in.o, 120, &fout, &out.o, ierr), 0);
    // After 120 the next target is 240, beyond the data, so the last vector at 180 is taken.
    ASSERT_EQ(out.o.num_osv, 3); // 0, 120, 180
    // 00:00:00 TAI less 32 s is 23:59:28 of the day before; the last kept one, 00:03:00 TAI,
    // becomes 00:02:28.
    EXPECT_STREQ(fout.validity_start, "UTC=2004-12-31T23:59:28.000000");
    EXPECT_STREQ(fout.validity_stop, "UTC=2005-01-01T00:02:28.000000");
}

TEST(OrbitDecimate, EmptyInputIsRefused) {
    // Plain structs do here: the refused call must leave out without an array, so there is nothing
    // to release.
    kd_orbit_file in{}, out{};
    kd_fhr fin, fout;
    std::memset(&fin, 0, sizeof fin);
    long ierr[1] = {0};
    EXPECT_EQ(kd_orbit_file_decimate(&fin, &in, 60, &fout, &out, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 2));
    EXPECT_EQ(out.osv, nullptr);
    EXPECT_EQ(out.num_osv, 0);
}

} // namespace
