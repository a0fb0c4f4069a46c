// The public frame change and cartesian to geodetic conversion give, on a fixed
// sample, the results they gave before their short paths were written: the
// words and every output, read from data/public_sample.txt (written by
// data/public_sample_gen.cc with the library as it stood then). The sample runs
// its calls in the file's order on a fresh time id, so the validity warnings
// that depend on the previous call come out the same too.
#include "kelvo_lib_coords.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time_init.h"

#include "bulletin_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

double hex(const std::string &s) {
    return std::strtod(s.c_str(), nullptr);
}

using Ids = kt::BulletinIds;

/* A frame on the true equator of date (true of date, pseudo-Roraz-fixed,
 * Roraz-fixed, LIF, TEME): a change to, from or between them evaluates the
 * nutation series. */
bool true_equator(long frame) {
    return (frame >= 5 && frame <= 8) || frame == 11;
}

/* The nutation's fundamental arguments now take their sines and cosines from
 * a reduction by pi/2 and a series of the library's own instead of a reduction
 * to [0, 2 pi) and the C library's sin and cos: the nutation angles move by
 * about 1e-20 rad, and an output of a change that evaluates them may move by
 * an ulp or two, so those outputs agree to 1e-15 of their vector's length.
 * Every other output stays equal to the bit. */
void expect_vector(const double *got, const double *want, bool nutation, const std::string &line,
                   int first) {
    const double length = std::sqrt(want[0] * want[0] + want[1] * want[1] + want[2] * want[2]);
    for (int i = 0; i < 3; ++i) {
        if (nutation)
            EXPECT_NEAR(got[i], want[i], 1e-15 * length)
                << "output " << first + i << " of " << line;
        else
            EXPECT_EQ(got[i], want[i]) << "output " << first + i << " of " << line;
    }
}

/* Every output equal to the bit (EXPECT_EQ on doubles: -0.0 and 0.0 would pass,
 * no sample output is a signed zero that matters to a caller), but for the
 * rounding of the nutation above. */
TEST(CoordsPublicSample, SameResultsAsBeforeTheShortPaths) {
    std::ifstream in(KELVO_TEST_DATA "/public_sample.txt");
    ASSERT_TRUE(in.good());
    Ids ids;
    std::string line;
    int changes = 0, geodetic = 0;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind, f[16];
        s >> kind;
        if (kind == "C") {
            long mode, cs_in, cs_out, ref, word;
            std::string t;
            s >> mode >> cs_in >> cs_out >> ref >> t >> word;
            double time = hex(t), pos[3] = {4.2e6, -5.1e6, 2.3e6}, vel[3] = {-1.2e3, 6.5e3, 3.3e3},
                   acc[3] = {-7.1, -1.0, 2.0}, out[9];
            const long got = kl_change_cart_cs(&ids.model, &ids.time, &mode, &cs_in, &cs_out, &ref,
                                               &time, pos, vel, acc, out, out + 3, out + 6);
            EXPECT_EQ(got, word) << line;
            double want[9];
            for (int i = 0; i < 9; ++i) {
                s >> f[i];
                want[i] = hex(f[i]);
            }
            const bool nutation = true_equator(cs_in) || true_equator(cs_out);
            for (int v = 0; v < 3; ++v)
                expect_vector(out + 3 * v, want + 3 * v, nutation, line, 3 * v);
            ++changes;
        } else if (kind == "G") {
            long mode, word;
            double pv[6], g[6];
            s >> mode;
            for (double &x : pv) {
                s >> f[0];
                x = hex(f[0]);
            }
            s >> word;
            const long got = kl_cart_to_geod(&ids.model, &mode, pv, pv + 3, &g[0], &g[1], &g[2],
                                             &g[3], &g[4], &g[5]);
            EXPECT_EQ(got, word) << line;
            for (int i = 0; i < 6; ++i) {
                s >> f[i];
                EXPECT_EQ(g[i], hex(f[i])) << "output " << i << " of " << line;
            }
            ++geodetic;
        }
    }
    EXPECT_EQ(changes, 360);
    EXPECT_EQ(geodetic, 72);
}

} // namespace
