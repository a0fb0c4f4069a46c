/* Message texts of the orbit scenario orbit ids. */
#include "error/ko_err_tables.h"
#include "global_osf/global_osf_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry orbit_info_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Orbit_info: Absolute orbit out of OSF ranges",
     orbit_info_osf::kOutOfRange},
};
static_assert(std::size(orbit_info_texts) == orbit_info_osf::kCount);

} // namespace

const err::FuncTexts ko_texts_global_osf[] = {
    texts(orbit_info_osf::kId, orbit_info_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
