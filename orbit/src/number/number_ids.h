/* Function IDs and error codes of the orbit numbering. */
#ifndef KO_NUMBER_IDS_H
#define KO_NUMBER_IDS_H

namespace kelvo::ko {

namespace orbit_rel_from_abs { // ko_orbit_rel_from_abs
inline constexpr long kId = 68;
enum Code : long {
    kNotInit = 0, // no initialised orbit id
    kWrongMode,   // not orbit scenario data, or a cycle below 1 orbit or 1 day
    kWrongOrbit,  // negative, or before the first orbital change
    kCount
};
} // namespace orbit_rel_from_abs

namespace orbit_abs_from_rel { // ko_orbit_abs_from_rel
inline constexpr long kId = 69;
enum Code : long {
    kNotInit = 0, // no initialised orbit id
    kWrongMode,   // not orbit scenario data
    kWrongInput,  // negative, or before the first orbital change
    kCount
};
} // namespace orbit_abs_from_rel

namespace orbit_abs_from_phase { // ko_orbit_abs_from_phase
inline constexpr long kId = 70;
enum Code : long {
    kNotInit = 0, // no initialised orbit id
    kWrongMode,   // not orbit scenario data
    kWrongPhase,  // below 1, before the first change, or carried by no change
    kCount
};
} // namespace orbit_abs_from_phase

} // namespace kelvo::ko

#endif
