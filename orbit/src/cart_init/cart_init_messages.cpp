/* Message texts of the orbit id from one state vector. */
#include "cart_init/cart_init_ids.h"
#include "error/ko_err_tables.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

#define KO_CI "KELVO_ORBIT >>> ERROR in ko_orbit_cart_init: "
namespace ci = orbit_cart_init;
constexpr MsgEntry cart_init_texts[] = {
    {-1, kNone, KO_CI "Wrong Satellite Id.", ci::kWrongSatId},
    {-1, kNone, KO_CI "Geostationary satellite currently not supported for this function.",
     ci::kGeoSatellite},
    {-1, kNone, KO_CI "Wrong input flag.", ci::kWrongTimeRef},
    {-1, kNone, KO_CI "Input Time Id. is not initialized.", ci::kTimeIdNotInit},
    {-1, kNone, KO_CI "Orbit Id is already initialized.", ci::kOrbitIdInit},
    {-1, kNone, KO_CI "Time conversion error.", ci::kTimeConversion},
    {-1, kNone, KO_CI "Time out of limits.", ci::kTimeRange},
    {-1, kNone, KO_CI "Memory allocation error.", ci::kMemory},
    {-1, kNone, KO_CI "Propagation cannot be initialised", ci::kPropagation},
};
static_assert(std::size(cart_init_texts) == ci::kCount);
#undef KO_CI

#define KO_CO "KELVO_ORBIT >>> ERROR in KO_Orbit_cart_init_common_output: "
namespace co = cart_common_output;
constexpr MsgEntry common_output_texts[] = {
    {-1, kNone, KO_CO "Time conversion error.", co::kTimeConversion},
    {-1, kNone, KO_CO "Memory allocation error.", co::kMemory},
    {-1, kNone, KO_CO "Propagation cannot be initialised", co::kPropagation},
};
static_assert(std::size(common_output_texts) == co::kCount);
#undef KO_CO

} // namespace

const err::FuncTexts ko_texts_cart_init[] = {
    texts(orbit_cart_init::kId, cart_init_texts),
    texts(cart_common_output::kId, common_output_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
