// Diagnostics of the state-vector list of a new orbit id.
#include "diagnostics/diagnostics_ids.h"
#include "interpol_support.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

namespace ad = kelvo::ko::analyze_diagnostics;
using ko_test::Orbit;

/* A list from UT1 day 6212.0 with the given spacings (s), all of orbit 1. */
std::vector<kd_osv_rec> spaced(const std::vector<double> &steps) {
    std::vector<kd_osv_rec> v = {ko_test::osv_at(6212.0, 1)};
    double t = 6212.0;
    for (double s : steps) {
        t += s / 86400.0;
        v.push_back(ko_test::osv_at(t, 1));
    }
    return v;
}

struct Analysis {
    long status;
    long count;
    std::vector<long> codes;
    std::vector<double> times;
};

Analysis analyse(long mode, long sat, std::vector<kd_osv_rec> list) {
    ko_orbit_id_rec r;
    KO_Orbit_id_reset(&r);
    KO_Copy_osv_list_in(&r, list.data(), static_cast<long>(list.size()));
    ko_err_struct err;
    const long ref = 2;
    Analysis a{KO_Analyze_orbit_diagnostics(&mode, &ref, sat, &r, &err), r.num_rec, {}, {}};
    for (long i = 0; i < err.count; ++i)
        a.codes.push_back(err.codes[i]);
    for (long i = 0; i < r.num_rec; ++i)
        a.times.push_back(r.osv[i].ut1);
    KO_Free_orbit_data(&r);
    return a;
}

TEST(OrbitDiagnostics, ListsAndWhatIsKeptOfThem) {
    const std::vector<kd_osv_rec> gap = spaced({10, 10, 10, 10, 331, 10});
    const std::vector<kd_osv_rec> repeat = spaced({10, 10, 0, 10, 10});
    const struct {
        const char *what;
        long mode, sat;
        std::vector<kd_osv_rec> list;
        long status, count;
        std::vector<long> codes;
    } cases[] = {
        {"five state vectors", 5, 200, spaced({10, 10, 10, 10}), 0, 5, {}},
        {"four are too few", 5, 200, spaced({10, 10, 10}), -1, 4, {ad::kTooFew}},
        {"331 s is a gap: cut before it", 5, 200, gap, 1, 5, {ad::kGaps}},
        {"330 s is no gap", 5, 200, spaced({10, 10, 10, 10, 330, 10}), 0, 7, {}},
        {"a sparse list is not cut", 4, 200, gap, 0, 7, {}},
        {"a repeated state vector is dropped", 5, 200, repeat, 1, 5, {ad::kBackOrRepeat}},
        {"SP3 lists allow 1800 s", 28, 200, spaced({900, 900, 900, 900, 1800}), 0, 6, {}},
        {"medium orbit, 10 min apart",
         4,
         400,
         spaced({600, 600, 600, 600}),
         1,
         5,
         {ad::kMeoSpacing}},
        {"another medium orbit id", 4, 401, spaced({600, 600, 600, 600}), 0, 5, {}},
        {"restituted medium orbit: 1000 s gaps",
         5,
         400,
         spaced({600, 600, 1000, 600}),
         1,
         5,
         {ad::kMeoSpacing}},
    };
    for (const auto &c : cases) {
        const Analysis a = analyse(c.mode, c.sat, c.list);
        EXPECT_EQ(a.status, c.status) << c.what;
        EXPECT_EQ(a.count, c.count) << c.what;
        EXPECT_EQ(a.codes, c.codes) << c.what;
    }
    // The repeated one is the fourth (same time as the third): the rest stay in order.
    const Analysis a = analyse(5, 200, repeat);
    ASSERT_EQ(a.times.size(), 5u);
    EXPECT_EQ(a.times[2], repeat[2].ut1);
    EXPECT_EQ(a.times[3], repeat[4].ut1);
}

/* Without an ANX list to count over, a broken orbit number cannot be
 * recomputed. */
TEST(OrbitDiagnostics, BrokenOrbitNumbersWithoutAnAnxListAreRefused) {
    std::vector<kd_osv_rec> list = spaced({10, 10, 10, 10, 10});
    list[3].abs_orbit = 3; // more than one above the previous
    const Analysis a = analyse(5, 200, list);
    EXPECT_EQ(a.status, -1);
    EXPECT_EQ(a.codes, (std::vector<long>{ad::kOrbitNumbers, ad::kOrbitNumber}));
}

/* A restituted list of a circular orbit 60 s apart from 200 s before a node
 * of orbit 1001 over two nodes, numbered right (1000, 1001, 1002 by the
 * closed-form nodes), then broken: a jump up, a drop, missing numbers. The
 * list's own ANX crossings give every number back, also inside a run of
 * missing numbers and after a jump the list carries on from (where only the
 * first state vector breaks from the one before it). A gap cuts the list before
 * a broken number, which is then not looked at. A repeated state vector
 * before a broken one is dropped after the recount, which works on the
 * positions of the list as it was. */
TEST(OrbitDiagnostics, BrokenOrbitNumbersRecountedOverTheAnxList) {
    ko_test::Time t;
    const ko_test::Circle c;
    std::vector<kd_osv_rec> list = c.list(c.t_anx - 200.0 / 86400.0, 60.0, 110, 1000);
    for (kd_osv_rec &s : list)
        s.abs_orbit = 1000 + (s.ut1 > c.t_anx) + (s.ut1 > c.t_anx + c.period() / 86400.0);
    ASSERT_EQ(list.back().abs_orbit, 1002);
    std::vector<long> right;
    for (const kd_osv_rec &s : list)
        right.push_back(s.abs_orbit);
    struct Case {
        const char *what;
        std::vector<std::pair<long, long>> broken; /* position, number */
        bool gap;                                  /* 400 s before position 50 */
        std::vector<long> codes;
        long repeat = -1;     /* position made a copy of the one before it */
        long shift_from = -1; /* numbers 3 too high from this position on */
    };
    const Case cases[] = {
        {"a jump up", {{10, 1005}}, false, {ad::kOrbitNumbers}},
        {"a drop after the node", {{60, 999}}, false, {ad::kOrbitNumbers}},
        {"numbers missing", {{20, 0}, {104, 0}}, false, {ad::kOrbitNumbers}},
        {"a run missing", {{20, 0}, {21, 0}, {22, 0}, {23, 0}}, false, {ad::kOrbitNumbers}},
        {"past a gap", {{80, 1}}, true, {ad::kGaps, ad::kOrbitNumbers}},
        {"a jump carried on", {}, false, {ad::kOrbitNumbers}, -1, 40},
        {"after a repeat", {{60, 999}}, false, {ad::kOrbitNumbers, ad::kBackOrRepeat}, 30},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<kd_osv_rec> l = list;
        if (k.gap)
            for (size_t i = 50; i < l.size(); ++i)
                l[i].ut1 += 400.0 / 86400.0;
        Orbit o;
        ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_ROF_MODE, l, &t.time.id, &o.id), 0);
        ASSERT_EQ(KO_Build_anx_list(&o.id, l.data(), static_cast<long>(l.size())), 0);
        ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        for (const auto &b : k.broken)
            r->osv[b.first].abs_orbit = b.second;
        for (long i = k.shift_from; i > 0 && i < r->num_rec; ++i)
            r->osv[i].abs_orbit += 3;
        std::vector<long> want = right;
        if (k.repeat > 0) {
            r->osv[k.repeat] = r->osv[k.repeat - 1];
            want.erase(want.begin() + k.repeat);
        }
        const long mode = KO_ORBIT_INIT_ROF_MODE, ref = 2;
        ko_err_struct err;
        EXPECT_EQ(KO_Analyze_orbit_diagnostics(&mode, &ref, 200, r, &err), 1);
        EXPECT_EQ(std::vector<long>(err.codes, err.codes + err.count), k.codes);
        ASSERT_EQ(r->num_rec, k.gap ? 50 : static_cast<long>(want.size()));
        for (long i = 0; i < r->num_rec; ++i)
            EXPECT_EQ(r->osv[i].abs_orbit, want[static_cast<size_t>(i)]) << i;
    }
}

} // namespace
