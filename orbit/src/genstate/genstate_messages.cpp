/* Message texts of the simulated-orbit iterations. */
#include "error/ko_err_tables.h"
#include "genstate/genstate_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

#define KO_W_RF "KELVO_ORBIT >>> WARNING in KO_Genstate_sim_mlst_Regula_Falsi: "
constexpr MsgEntry mlst_rf_texts[] = {
    {1, kNone, KO_W_RF "Internal computation warning # 4", mlst_regula_falsi::kSmallDeterminant},
    {1, kNone, KO_W_RF "Internal computation warning # 1", mlst_regula_falsi::kMaxSteps},
    {1, kNone, KO_W_RF "Internal computation warning # 5", mlst_regula_falsi::kRoutineWarning},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Genstate_sim_mlst_Regula_Falsi: Internal computation error # 1",
     mlst_regula_falsi::kRoutineFailure},
};
#undef KO_W_RF
static_assert(std::size(mlst_rf_texts) == mlst_regula_falsi::kCount);

constexpr MsgEntry second_it_texts[] = {
    {1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_Genstate_sim_Second_it: Internal computation warning # 2",
     second_it::kMaxSteps},
    {1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_Genstate_sim_Second_it: Internal computation warning # 5",
     second_it::kRoutineWarning},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Genstate_sim_Second_it: Internal computation error # 1",
     second_it::kRoutineFailure},
};
static_assert(std::size(second_it_texts) == second_it::kCount);

#define KO_W_RF "KELVO_ORBIT >>> WARNING in KO_Genstate_sim_incl_Regula_Falsi: "
constexpr MsgEntry incl_rf_texts[] = {
    {1, kNone, KO_W_RF "Internal computation warning # 4", incl_regula_falsi::kSmallSlope},
    {1, kNone, KO_W_RF "Internal computation warning # 1", incl_regula_falsi::kMaxSteps},
    {1, kNone, KO_W_RF "Internal computation warning # 5", incl_regula_falsi::kRoutineWarning},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Genstate_sim_incl_Regula_Falsi: Internal computation error # 1",
     incl_regula_falsi::kRoutineFailure},
};
#undef KO_W_RF
static_assert(std::size(incl_rf_texts) == incl_regula_falsi::kCount);

} // namespace

const err::FuncTexts ko_texts_genstate[] = {
    texts(mlst_regula_falsi::kId, mlst_rf_texts),
    texts(second_it::kId, second_it_texts),
    texts(incl_regula_falsi::kId, incl_rf_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
