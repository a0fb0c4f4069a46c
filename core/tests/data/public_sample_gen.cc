// Writes public_sample.txt: the results of kl_change_cart_cs and kl_cart_to_geod
// on a fixed sample, as hexadecimal doubles, with the library as it stood
// before their short paths (commit 94e765f; the lines of chains through the
// origin shifts and the catalogue steps rewritten at f9612ac, when the shifts
// stopped converting to TDB and the catalogue steps began to refuse fast
// states, still before the short paths). Built by hand against that
// library and run from core/tests/data (a .cc, so that the test binary does not
// take it in); the test public_sample_test.cpp reads the
// file and asks the current library for the same results.
#include "kelvo_lib_coords.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time_init.h"

#include <cstdio>
#include <initializer_list>

int main() {
    kl_time_id tid{nullptr};
    long model = KL_TIME_MODEL_BULLETIN_B, n = 1, mode = 0, ref = 1, ierr[1];
    char path[] = "bulletinb.270";
    char *files[] = {path};
    double t0 = 0, t1 = 0;
    if (kl_time_ref_init_file(&model, &n, files, &mode, &ref, nullptr, nullptr, nullptr, nullptr,
                              &t0, &t1, &tid, ierr) != 0)
        return 1;
    kl_model_id mid{nullptr};
    long mmode = 0;
    if (kl_model_init(&mmode, nullptr, &mid, ierr) != 0) return 1;
    std::FILE *out = std::fopen("public_sample.txt", "w");
    const long pairs[][2] = {{3, 7},  {7, 3}, {1, 7}, {7, 2},  {5, 11},
                             {10, 7}, {4, 6}, {9, 3}, {1, 10}, {2, 5}};
    double p[3] = {4.2e6, -5.1e6, 2.3e6}, v[3] = {-1.2e3, 6.5e3, 3.3e3}, a[3] = {-7.1, -1.0, 2.0};
    for (const auto &pr : pairs)
        for (long m = 1; m <= 3; ++m)
            for (long r = 0; r <= 3; ++r)
                for (int k = 0; k < 3; ++k) {
                    double t = t0 + 0.3 + (t1 - t0 - 0.6) * (0.137 + 0.351 * k) + 0.01 * r;
                    long in = pr[0], o = pr[1], mm = m, rr = r;
                    double po[3], vo[3], ao[3];
                    const long w =
                        kl_change_cart_cs(&mid, &tid, &mm, &in, &o, &rr, &t, p, v, a, po, vo, ao);
                    std::fprintf(out, "C %ld %ld %ld %ld %a %ld", m, in, o, r, t, w);
                    for (double x : {po[0], po[1], po[2], vo[0], vo[1], vo[2], ao[0], ao[1], ao[2]})
                        std::fprintf(out, " %a", x);
                    std::fputc('\n', out);
                }
    /* Points from the centre's neighbourhood to beyond the geostationary ring,
     * on and off the axis, with a velocity. */
    const double pts[][6] = {{6378137.0, 0, 0, 0, 7.5e3, 0},
                             {4.2e6, -5.1e6, 2.3e6, -1.2e3, 6.5e3, 3.3e3},
                             {-1.1e6, 2.0e5, -6.3e6, 7.0e3, 1.0e2, -1.1e3},
                             {0, 0, 6356752.3, 10.0, -20.0, 5.0},
                             {0, 0, -7.0e6, 0, 0, 100.0},
                             {3.0e7, 2.9e7, 1.0e6, -2.1e3, 2.2e3, 0.0},
                             {1.0e4, -2.0e4, 3.0e4, 1, 2, 3},
                             {-6.0e6, -1.5e6, 1.0e6, 0, 0, 0}};
    for (const auto &q : pts)
        for (long m = 0; m <= 8; ++m) {
            double pos[3] = {q[0], q[1], q[2]}, vel[3] = {q[3], q[4], q[5]}, g[6];
            long mm = m;
            const long w =
                kl_cart_to_geod(&mid, &mm, pos, vel, &g[0], &g[1], &g[2], &g[3], &g[4], &g[5]);
            std::fprintf(out, "G %ld %a %a %a %a %a %a %ld", m, q[0], q[1], q[2], q[3], q[4], q[5],
                         w);
            for (double x : g)
                std::fprintf(out, " %a", x);
            std::fputc('\n', out);
        }
    std::fclose(out);
    kl_model_close(&mid, ierr);
    kl_time_ref_close(&tid, ierr);
    return 0;
}
