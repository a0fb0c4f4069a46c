/* Message texts of the simulated-orbit iterations. */
#include "error/ko_err_tables.h"
#include "genstate/genstate_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Holds the message tables of seven simulated-orbit functions and joins them into
// ko_texts_genstate, which pairs each function ID with its table. An entry carries a severity, -1
// for an error and 1 for a warning, the full text and the code it belongs to. Entries stand in the
// order of their enum, and a static_assert after each table ties its length to kCount. A new code
// therefore needs both an enumerator before kCount and an entry here.
#define KO_E "KELVO_ORBIT >>> ERROR in KO_Genstate_sim_mlst: "
#define KO_W "KELVO_ORBIT >>> WARNING in KO_Genstate_sim_mlst: "
// The prefix macros work by joining adjacent string literals, so they must stay literals. The sign
// in the first field has to agree with the prefix: -1 with KO_E, 1 with KO_W.
constexpr MsgEntry sim_mlst_texts[] = {
    {-1, kNone, KO_E "Could not calculate satellite array enum", sim_mlst::kSatArray},
    {1, kNone, KO_W "Internal computation warning # 1", sim_mlst::kFitMaxSteps},
    {1, kNone, KO_W "Internal computation warning # 2", sim_mlst::kNodeMaxSteps},
    {1, kNone, KO_W "Internal computation warning # 3", sim_mlst::kUnused},
    {1, kNone, KO_W "Internal computation warning # 4", sim_mlst::kSmallDeterminant},
    {1, kNone, KO_W "Internal computation warning # 5", sim_mlst::kRoutineWarning},
    {-1, kNone, KO_E "Internal computation error # 1", sim_mlst::kRoutineFailure},
    {-1, kNone, KO_E "ANX state vector does not satisfy loose Roraz_Kelvo tolerance requirements",
     sim_mlst::kLooseTolerance},
    {1, kNone, KO_W "ANX state vector does not satisfy tight Roraz_Kelvo tolerance requirements",
     sim_mlst::kTightTolerance},
    {-1, kNone, KO_E "Repeat Cycle and Cycle Length have common denominator",
     sim_mlst::kCommonFactor},
};
#undef KO_E
#undef KO_W
// kCount comes last in the enum, so it equals the number of codes, here 10. The check catches a
// missing or extra entry but not two entries in the wrong order.
static_assert(std::size(sim_mlst_texts) == sim_mlst::kCount);

// The same two macro names are defined again with another function name, which is why they are
// undefined after each table.
#define KO_E "KELVO_ORBIT >>> ERROR in KO_Genstate_sim_incl: "
#define KO_W "KELVO_ORBIT >>> WARNING in KO_Genstate_sim_incl: "
// There is no entry for a refused satellite id, as there is in the table above; that case is
// reported as kRoutineFailure. All codes are thus one lower than their namesakes in sim_mlst, for
// example kLooseTolerance is 6 instead of 7.
constexpr MsgEntry sim_incl_texts[] = {
    {1, kNone, KO_W "Internal computation warning # 1", sim_incl::kFitMaxSteps},
    {1, kNone, KO_W "Internal computation warning # 2", sim_incl::kNodeMaxSteps},
    {1, kNone, KO_W "Internal computation warning # 3", sim_incl::kUnused},
    {1, kNone, KO_W "Internal computation warning # 4", sim_incl::kSmallSlope},
    {1, kNone, KO_W "A warning ocurred in an internal routine", sim_incl::kRoutineWarning},
    {-1, kNone, KO_E "An error ocurred in an internal routine", sim_incl::kRoutineFailure},
    {-1, kNone, KO_E "ANX state vector does not satisfy loose Roraz_Kelvo tolerance requirements",
     sim_incl::kLooseTolerance},
    {1, kNone, KO_W "ANX state vector does not satisfy tight Roraz_Kelvo tolerance requirements",
     sim_incl::kTightTolerance},
    {-1, kNone, KO_E "Repeat Cycle and Cycle Length have common denominator",
     sim_incl::kCommonFactor},
};
#undef KO_E
#undef KO_W
static_assert(std::size(sim_incl_texts) == sim_incl::kCount);

#define KO_W_RF "KELVO_ORBIT >>> WARNING in KO_Genstate_sim_mlst_Regula_Falsi: "
// The number in a text is not the code. It follows the numbering of the sim_mlst texts, so # 4 is
// the small determinant, here code 0, and # 1 the step limit, here code 1.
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

// Here too the numbers are those of sim_mlst: # 2 stands for the limit on node crossing
// repetitions and # 5 for a warning of an inner routine.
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
// Matches the mlst_rf_texts table entry by entry, with the small slope in place of the small
// determinant.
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

/* The two propagation steps share their texts: only the function name differs. */
#define KO_PROPAG_TEXTS(name, ns)                                                                  \
    constexpr MsgEntry ns##_texts[] = {                                                            \
        {-1, kNone, "KELVO_ORBIT >>> ERROR in " name ": Internal computation error # 1",           \
         ns::kRoutineFailure},                                                                     \
        {-1, kNone,                                                                                \
         "KELVO_ORBIT >>> ERROR in " name ": ANX state vector does not satisfy loose Roraz_Kelvo " \
         "tolerance requirements",                                                                 \
         ns::kLooseTolerance},                                                                     \
        {1, kNone, "KELVO_ORBIT >>> WARNING in " name ": Internal computation warning # 5",        \
         ns::kRoutineWarning},                                                                     \
        {1, kNone,                                                                                 \
         "KELVO_ORBIT >>> WARNING in " name ": ANX state vector does not satisfy tight "           \
         "Roraz_Kelvo tolerance requirements",                                                     \
         ns::kTightTolerance},                                                                     \
    };                                                                                             \
    static_assert(std::size(ns##_texts) == ns::kCount);
// The second argument serves both as the namespace of the codes and as the start of the array
// name, so mlst_propag yields mlst_propag_texts. The first must be a string literal, as it is
// joined to the text around it. The macro ends in its own semicolon, so none follows here.
KO_PROPAG_TEXTS("KO_Genstate_sim_mlst_propag", mlst_propag)
KO_PROPAG_TEXTS("KO_Genstate_sim_incl_propag", incl_propag)
#undef KO_PROPAG_TEXTS

} // namespace

// The rows run in ascending order of ID, from 65 to 149, and the last one, with ID -1 and a null
// table, marks the end. New functions go before that row. The tables are constexpr at namespace
// scope and so last for the whole run, which keeps references to them valid.
const err::FuncTexts ko_texts_genstate[] = {
    texts(sim_mlst::kId, sim_mlst_texts),         texts(sim_incl::kId, sim_incl_texts),
    texts(mlst_regula_falsi::kId, mlst_rf_texts), texts(second_it::kId, second_it_texts),
    texts(mlst_propag::kId, mlst_propag_texts),   texts(incl_regula_falsi::kId, incl_rf_texts),
    texts(incl_propag::kId, incl_propag_texts),   {-1, nullptr, 0},
};

} // namespace kelvo::ko
