/* Function IDs and error codes of the extra results of a state vector,
 * KELVO_ORBIT module. */
#ifndef KO_EXTRA_IDS_H
#define KO_EXTRA_IDS_H

namespace kelvo::ko {

namespace osv_extra { // ko_osv_compute_extra
inline constexpr long kId = 25;
enum Code : long {
    kUnused0 = 0,       // no function of the system stores it
    kNotInit = 1,       // the orbit id is not initialised
    kPropagation = 2,   // the propagation side failed
    kInterpolation = 3, // the interpolation side failed
    kCount
};
} // namespace osv_extra

namespace propag_extra { // KO_propag_extra
inline constexpr long kId = 31;
enum Code : long {
    kNotInit = 0,   // the propagation id is not initialised
    kExtra = 1,     // the mask or a group failed
    kUnused2 = 2,   // no function of the system stores it
    kChangeCs = 3,  // mean elements: change to true of date failed
    kKeplerian = 4, // mean elements: conversion failed
    kCount
};
} // namespace propag_extra

namespace extra_choice { // KO_Orbit_EXTRA_Choice
inline constexpr long kId = 35;
enum Code : long {
    kWrongMask = 0, // outside 0..4095
    kCount
};
} // namespace extra_choice

namespace extra_geo { // KO_EXTRA_Geo
inline constexpr long kId = 36;
enum Code : long {
    kGeolocation = 0, // the geodetic conversion failed
    kCount
};
} // namespace extra_geo

namespace extra_fixed { // KO_EXTRA_Roraz_fixed
inline constexpr long kId = 37;
enum Code : long {
    kGroundTrack = 0, // the sub-satellite point or its velocity failed
    kCount
};
} // namespace extra_fixed

namespace extra_sun { // KO_EXTRA_Sun
inline constexpr long kId = 38;
enum Code : long {
    kSun = 0,          // a frame change, time conversion or the Sun model failed
    kTangentPoint = 1, // the satellite-Sun line has no usable tangent point
    kCount
};
} // namespace extra_sun

namespace extra_moon { // KO_EXTRA_Moon
inline constexpr long kId = 39;
enum Code : long {
    kMoon = 0, // a frame change or the Moon model failed
    kCount
};
} // namespace extra_moon

namespace extra_inertial { // KO_EXTRA_Inertial_aux
inline constexpr long kId = 40;
enum Code : long {
    kInertial = 0, // frame change, satellite frame, angles or position on orbit failed
    kCount
};
} // namespace extra_inertial

namespace interpol_extra { // ko_interpol_extra
inline constexpr long kId = 45;
enum Code : long {
    kNotInit = 0, // the interpolation id is not initialised
    kWrongId = 1, // no orbit id or time id behind it
    kTime = 2,    // the state's time could not be had in UT1
    kExtra = 3,   // the mask or a group failed
    kCount
};
} // namespace interpol_extra

namespace interpol_extra_mko { // KO_Interpol_EXTRA_mko
inline constexpr long kId = 46;
enum Code : long {
    kNoAnx = 0, // the state's orbit is not in the ANX list
    kToUtc = 1, // UT1 to UTC failed
    kCount
};
} // namespace interpol_extra_mko

/* The slot fillers of the propagation side: one code each for the failing
 * worker, and two for the node timing and the mean elements. */
namespace add_geo { // KO_EXTRA_Add_Geo
inline constexpr long kId = 130;
enum Code : long { kWorker = 0, kCount };
} // namespace add_geo

namespace add_fixed { // KO_EXTRA_Add_Roraz_fixed
inline constexpr long kId = 131;
enum Code : long { kWorker = 0, kCount };
} // namespace add_fixed

namespace add_sun { // KO_EXTRA_Add_Sun
inline constexpr long kId = 132;
enum Code : long { kWorker = 0, kCount };
} // namespace add_sun

namespace add_moon { // KO_EXTRA_Add_Moon
inline constexpr long kId = 133;
enum Code : long { kWorker = 0, kCount };
} // namespace add_moon

namespace add_inertial { // KO_EXTRA_Add_Inertial_aux
inline constexpr long kId = 134;
enum Code : long { kWorker = 0, kCount };
} // namespace add_inertial

namespace add_anx_timing { // KO_EXTRA_Add_ANX_timing
inline constexpr long kId = 135;
enum Code : long {
    kOrbitInfo = 0, // orbit information of the state's orbit failed
    kTime = 1,      // a time conversion to UTC failed
    kCount
};
} // namespace add_anx_timing

namespace add_mke { // KO_EXTRA_Add_MKE
inline constexpr long kId = 136;
enum Code : long {
    kChangeCs = 0,  // change to true of date failed
    kKeplerian = 1, // mean elements failed
    kCount
};
} // namespace add_mke

} // namespace kelvo::ko

#endif
