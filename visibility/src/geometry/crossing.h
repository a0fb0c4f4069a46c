/*
 * Helpers shared by the geometry sources: the crossing rule of the polygon
 * parity tests and the horizon-cut projection of one side.
 */
#ifndef KV_GEOMETRY_CROSSING_H
#define KV_GEOMETRY_CROSSING_H

namespace kelvo::vis {

/* Whether side CD counts as crossed by the test segment AB in a parity count:
 * C and D lie on different sides of the line AB, an end on the line counted on
 * its left (non-negative) side, so that a segment through a vertex counts it
 * once and a segment grazing it zero or two times; and the crossing lies on AB
 * (0 <= t < 1, open towards A or B when that end was cut at a horizon). */
bool side_crossed(const double A[2], const double B[2], const double C[2], const double D[2],
                  bool open_a = false, bool open_b = false);

/* Projects the side AB about C, replacing an end beyond the horizon by the cut
 * point of KV_Test_GnomIntermPoint. 0 with both ends in pa, pb (cut_a, cut_b
 * telling which was cut; hidden when the whole side lies beyond the horizon),
 * or -1 when a point cannot be projected. */
long gnom_project_side(const double C[2], const double A[2], const double B[2], double pa[2],
                       double pb[2], bool *cut_a, bool *cut_b, bool *hidden);

} // namespace kelvo::vis

#endif
