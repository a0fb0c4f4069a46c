/* Function IDs and error codes of the right ascension and declination conversions. */
#ifndef KL_RADEC_IDS_H
#define KL_RADEC_IDS_H

namespace kelvo::kl {

namespace cart_to_radec { // kl_cart_to_radec
inline constexpr long kId = 154;
enum Code : long { kGalacticRates, kWrongMode, kWrongFrame, kAtOrigin, kCount };
} // namespace cart_to_radec

namespace radec_to_cart { // kl_radec_to_cart
inline constexpr long kId = 155;
enum Code : long { kGalacticRates, kWrongMode, kWrongFrame, kZeroParallax, kCount };
} // namespace radec_to_cart

} // namespace kelvo::kl

#endif
