/* Message texts of the satellite-relative frames of the KELVO_LIB module. */
#include "error/kl_err_tables.h"
#include "satframes/satframes_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// KL_Sr_Cs stores kParallelVectors when |r x v| is below 1e-15 or NaN, so a zero vector gets this
// text too: r = (7000, 0, 0) with v = (7, 0, 0) gives 0.
constexpr MsgEntry sr_cs_texts[] = {
    {-1, kNone, KL_E("KL_Sr_Cs") "position and velocity vectors are parallels",
     sr_cs::kParallelVectors},
    {-1, kNone, KL_E("KL_Sr_Cs") "Could not lock other threads", sr_cs::kLockFailed},
};
// A code added before kCount makes it 3 against two rows and stops the build; only counts are
// compared, so a repeated code would pass.
static_assert(std::size(sr_cs_texts) == sr_cs::kCount);

constexpr MsgEntry aocs_texts[] = {
    {-1, kNone, KL_E("KL_AOCS_kelvo") "True latitude cannot be determined", aocs::kNoTrueLatitude},
};
static_assert(std::size(aocs_texts) == aocs::kCount);

constexpr MsgEntry cs_rotation_texts[] = {
    {-1, kNone, KL_E("KL_CS_Rotation") "Ambiguity in angles determination",
     cs_rotation::kAmbiguousAngles},
};
static_assert(std::size(cs_rotation_texts) == cs_rotation::kCount);

// kNoFrame covers a failure of KL_Sr_Cs or of KL_AOCS_kelvo, so this text does not prove the
// vectors parallel.
constexpr MsgEntry sr_cs_aocs_texts[] = {
    {-1, kNone, KL_E("KL_Sr_Cs") "position and velocity vectors are parallels",
     sr_cs_aocs::kNoFrame},
    {-1, kNone, KL_E("KL_Sr_Cs") "Could not lock other threads", sr_cs_aocs::kLockFailed},
};
static_assert(std::size(sr_cs_aocs_texts) == sr_cs_aocs::kCount);

// The last row alone has 1 and KL_W: kl_srar_cs stores it once out is already filled, when only
// the total angles failed.
constexpr MsgEntry srar_cs_texts[] = {
    {-1, kNone,
     KL_E("kl_srar_cs") "SRAR coordinate system cannot be defined (position and velocity "
                        "vectors are zero or parallel)",
     srar_cs::kNoFrame},
    {-1, kNone, KL_E("kl_srar_cs") "Internal computation error # 1", srar_cs::kInternalError},
    {-1, kNone, KL_E("kl_srar_cs") "Could not lock other threads", srar_cs::kLockFailed},
    {1, kNone, KL_W("kl_srar_cs") "Roll and Yaw angles cannot be determined (ambiguous)",
     srar_cs::kAmbiguousAngles},
};
static_assert(std::size(srar_cs_texts) == srar_cs::kCount);

} // namespace

// New tables go above the closing row, which has no texts.
const err::FuncTexts kl_texts_satframes[] = {
    texts(sr_cs::kId, sr_cs_texts),
    texts(aocs::kId, aocs_texts),
    texts(cs_rotation::kId, cs_rotation_texts),
    texts(sr_cs_aocs::kId, sr_cs_aocs_texts),
    texts(srar_cs::kId, srar_cs_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
