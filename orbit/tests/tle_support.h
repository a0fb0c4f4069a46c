/* Element sets of the test fixtures, read with the library's own TLE reader. */
#ifndef KO_TESTS_TLE_SUPPORT_H
#define KO_TESTS_TLE_SUPPORT_H

#include "kelvo_data_handling_tle.h"
#include "ko_tle.h"

#include <cmath>
#include <string>
#include <vector>

namespace ko_test {

struct NamedSet {
    std::string name;
    ko_tle_elements el;
};

/* The sets of a fixture file, with their name lines. */
inline std::vector<NamedSet> read_named_sets(const std::string &name) {
    std::string path = std::string(KELVO_TEST_DATA) + "/" + name;
    kd_tle tle{};
    long ierr[1] = {0};
    std::vector<NamedSet> out;
    if (kd_read_tle(path.data(), nullptr, &tle, ierr) < 0) return out;
    for (int k = 0; k < tle.num_rec; ++k) {
        NamedSet s;
        s.name = tle.tle_rec[k].sat_name;
        KO_Tle_to_elements(tle.tle_rec, k, &s.el);
        out.push_back(s);
    }
    kd_free_tle(&tle);
    return out;
}

inline std::vector<ko_tle_elements> read_sets(const std::string &name) {
    std::vector<ko_tle_elements> out;
    for (const NamedSet &s : read_named_sets(name))
        out.push_back(s.el);
    return out;
}

inline double distance(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace ko_test

#endif
