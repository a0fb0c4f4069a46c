/* Function IDs and error codes of the zone preparation. */
#ifndef KV_ZONE_IDS_H
#define KV_ZONE_IDS_H

namespace kelvo::kv {

namespace zone_rec_conversion { // KV_Zone_rec_conversion
inline constexpr long kId = 12;
enum Code : long { kNoPoints = 0, kMemory = 1, kCount };
} // namespace zone_rec_conversion

} // namespace kelvo::kv

#endif
