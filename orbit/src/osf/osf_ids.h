/* Function IDs and error codes of the orbital-change arithmetic. */
#ifndef KO_OSF_IDS_H
#define KO_OSF_IDS_H

namespace kelvo::ko {

namespace compute_anx_time { // KO_Compute_ANX_time
inline constexpr long kId = 109;
enum Code : long { kTimeRefChange = 0, kCount };
} // namespace compute_anx_time

} // namespace kelvo::ko

#endif
