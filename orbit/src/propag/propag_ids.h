/* Function IDs and error codes of the propagation id, KELVO_ORBIT module. */
#ifndef KO_PROPAG_IDS_H
#define KO_PROPAG_IDS_H

namespace kelvo::ko {

namespace check_propag_model { // KO_Check_propag_model
inline constexpr long kId = 2;
enum Code : long {
    kWrongModel = 0, // not one of the model codes
    kCount
};
} // namespace check_propag_model

namespace check_time_ref { // KO_Check_time_ref
inline constexpr long kId = 3;
enum Code : long {
    kWrongRef = 0, // not -1 to 3
    kCount
};
} // namespace check_time_ref

namespace propag_init { // KO_propag_init
inline constexpr long kId = 19;
enum Code : long {
    kWrongInput = 0,     // model code, selector, time reference or orbit mode
    kIncompatible = 1,   // auto/double model for this kind of orbit data
    kNoOrbitId = 2,      // the orbit id is not initialised
    kUnused3 = 3,        // no function of the system stores it
    kMemory = 4,         // allocation failed
    kInitialise = 5,     // the model data could not be built
    kReferenceState = 6, // the reference search failed
    kUnused7 = 7,        // no function of the system stores it
    kTimeConversion = 8, // the returned validity could not be converted
    kOutsideFile = 9,    // warning: the reference cannot be bracketed
    kCount
};
} // namespace propag_init

namespace propag_data { // KO_Propag_data
inline constexpr long kId = 20;
enum Code : long {
    kCartInit = 0, // KO_Propag_cart_init_MKO failed
    kCount
};
} // namespace propag_data

namespace cart_init_mko { // KO_Propag_cart_init_MKO
inline constexpr long kId = 21;
enum Code : long {
    kTimeTransformation = 0, // to UT1
    kTimeRange = 1,          // outside [-18262, 36524)
    kInitialise = 2,         // the mean-Keplerian initialisation failed
    kCount
};
} // namespace cart_init_mko

namespace reinit_propag { // KO_Reinit_propag
inline constexpr long kId = 138;
enum Code : long {
    kReinit = 0,        // the new reference failed or does not cover the time
    kWarnings = 1,      // warning: the new reference came with warnings
    kOutOfValidity = 2, // the time is outside and the model cannot move
    kCount
};
} // namespace reinit_propag

namespace propag_close { // KO_propag_close
inline constexpr long kId = 41;
enum Code : long {
    kWrongId = 0, // not initialised or in use
    kCount
};
} // namespace propag_close

} // namespace kelvo::ko

#endif
