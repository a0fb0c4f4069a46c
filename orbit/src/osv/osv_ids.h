/* Function IDs and error codes of the state-vector entry points, KELVO_ORBIT
 * module. */
#ifndef KO_OSV_IDS_H
#define KO_OSV_IDS_H

namespace kelvo::ko {

namespace osv_check { // ko_osv_check
inline constexpr long kId = 27;
enum Code : long {
    kTodTransform = 0,   // change to true of date failed
    kZeroRadius = 1,     // |r| < 1e-15 Roraz radii
    kZeroVelocity = 2,   // |v| < 1e-15 Roraz radii per second
    kSmaUndefined = 3,   // r v^2 / GM < 1e-15
    kEquatorial = 4,     // inclination 0 or 180 deg (warning; not for 300, 301)
    kSatInfo = 5,        // catalogue index refused
    kLooseTolerance = 6, // outside the loose limits
    kTightTolerance = 7, // outside the tight limits (warning)
    kCount
};
} // namespace osv_check

} // namespace kelvo::ko

#endif
