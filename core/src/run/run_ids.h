/* Function IDs and error codes of the run family of the KELVO_LIB module: the names
 * that its code stores and its message rows carry. */
#ifndef KL_RUN_IDS_H
#define KL_RUN_IDS_H

namespace kelvo::kl {

namespace run_init { // kl_run_init
inline constexpr long kId = 147;
enum Code : long {
    kTableFull = 0,       // Maximum number of initializations reached.
    kWrongSatId = 1,      // Satellite ID is not correct
    kTimeIdNotInit = 2,   // Time ID is not initialized
    kMemory = 3,          // Memory allocation error
    kInconsistentIds = 4, // Inconsistency between Ids within the run_id
    kLock = 5,            // Could not lock other execution threads
    kUnlock = 6,          // Could not unlock other execution threads
    kCount
};
} // namespace run_init

} // namespace kelvo::kl

#endif
