/* The DORIS point table of orbit mode 7: the points nearest the middle of the
 * window when the data hold more than the fit takes, and the shift across a
 * leap second inside the data. */
#ifndef KO_DORIS_POINTS_H
#define KO_DORIS_POINTS_H

#include "ko_doris.h"

#include <cstddef>
#include <vector>

namespace kelvo::ko::doris {

/* Keeps the `keep` points (a run, times in increasing order) whose times lie
 * nearest t_mid; a table no longer than that is left whole. */
void KO_Doris_keep_nearest(std::vector<ko_doris_point> &points, double t_mid, size_t keep);

/* Whether a leap second (UTC days, sign +1 inserted, -1 removed) lies
 * strictly between the first and the last point. */
bool KO_Doris_leap_inside(const std::vector<ko_doris_point> &points, double leap_time,
                          long leap_sign);

/* With a leap second (UTC days, sign +1 inserted, -1 removed) strictly
 * between the first and the last point, the points at or after it (+1) or
 * after it (-1) move 1 s later or earlier, so that the times run on without
 * the step. Returns whether it did. */
bool KO_Doris_shift_over_leap(std::vector<ko_doris_point> &points, double leap_time,
                              long leap_sign);

} // namespace kelvo::ko::doris

#endif
