/* Function IDs and error codes of the nodal period and secular-rate family,
 * KELVO_ORBIT module. */
#ifndef KO_NODAL_IDS_H
#define KO_NODAL_IDS_H

namespace kelvo::ko {

namespace nodal_period { // KO_Nodal_Period
inline constexpr long kId = 0;
enum Code : long {
    kInfinite = 0, // argument-of-latitude rate below 1e-15 deg/s
    kCount
};
} // namespace nodal_period

namespace var_x_long { // KO_Var_X_Long
inline constexpr long kId = 1;
enum Code : long {
    kZeroAxis = 0,        // a < 1e-15 m
    kNotEccentric = 1,    // e < 1e-15
    kNotElliptic = 2,     // 1 - e < 1e-15
    kEquatorial = 3,      // i < 1e-15 deg
    kRetroEquatorial = 4, // 180 - i < 1e-15 deg
    kCount
};
} // namespace var_x_long

} // namespace kelvo::ko

#endif
