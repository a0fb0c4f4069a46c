/* Message texts of the propagation id. */
#include "error/ko_err_tables.h"
#include "propag/propag_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// In each row the first field is -1 for an error or 1 for a warning, and the last is the code the
// text belongs to.
constexpr MsgEntry check_propag_model_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Check_propag_model: The propagation model is not correct",
     check_propag_model::kWrongModel},
};
// Stops the build when a code is added without its text or the reverse. It compares counts only,
// so the order of the rows must be kept by hand.
static_assert(std::size(check_propag_model_texts) == check_propag_model::kCount);

constexpr MsgEntry check_time_ref_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Check_time_ref: The time reference is not correct",
     check_time_ref::kWrongRef},
};
static_assert(std::size(check_time_ref_texts) == check_time_ref::kCount);

// Joined to each error text by literal concatenation and undefined after the table. The warning
// row spells out its own prefix, since this one says ERROR.
#define KO_E_PI "KELVO_ORBIT >>> ERROR in KO_propag_init: "
// Codes 3 and 7 keep placeholder rows so that the ten rows stay in step with codes 0 to 9.
constexpr MsgEntry propag_init_texts[] = {
    {-1, kNone, KO_E_PI "Wrong input flag", propag_init::kWrongInput},
    {-1, kNone,
     KO_E_PI "Auto and/or double model for propagation are incompatible with the input Orbit Id. "
             "model",
     propag_init::kIncompatible},
    {-1, kNone, KO_E_PI "Orbit Id was not initialized", propag_init::kNoOrbitId},
    {-1, kNone, KO_E_PI "Error code 3", propag_init::kUnused3},
    {-1, kNone, KO_E_PI "Memory allocation error.", propag_init::kMemory},
    {-1, kNone, KO_E_PI "Could not initialise.", propag_init::kInitialise},
    {-1, kNone, KO_E_PI "Error computing reference state vector.", propag_init::kReferenceState},
    {-1, kNone, KO_E_PI "Error code 7", propag_init::kUnused7},
    {-1, kNone, KO_E_PI "Error making a time transformation.", propag_init::kTimeConversion},
    {1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_propag_init: Requested propagation time outside file "
     "boundaries: double mode not allowed",
     propag_init::kOutsideFile},
};
#undef KO_E_PI
static_assert(std::size(propag_init_texts) == propag_init::kCount);

// One text stands for every failure of the inner call: KO_Propag_data receives the detailed error
// in a local structure and stores only this code.
constexpr MsgEntry propag_data_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Propag_data: Error calling KO_Propag_cart_init_MKO.",
     propag_data::kCartInit},
};
static_assert(std::size(propag_data_texts) == propag_data::kCount);

// The rows follow the order of the steps: conversion to UT1, range test, then initialisation. The
// first failure returns, so one call stores at most one of them.
constexpr MsgEntry cart_init_mko_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Propag_cart_init_MKO: Error making a time transformation",
     cart_init_mko::kTimeTransformation},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Propag_cart_init_MKO: Time out of range",
     cart_init_mko::kTimeRange},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Propag_cart_init_MKO: Could not initialize propagation",
     cart_init_mko::kInitialise},
};
static_assert(std::size(cart_init_mko_texts) == cart_init_mko::kCount);

// move_reference looks for kOutOfValidity in the stored errors to tell a model that cannot move
// from a new reference that failed, so these two codes must stay distinct.
constexpr MsgEntry reinit_propag_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Reinit_propag: Could not re-initialize propagation.",
     reinit_propag::kReinit},
    {1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_Reinit_propag: Warnings have been raised while "
     "re-initializing the propagation",
     reinit_propag::kWarnings},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Reinit_propag: Propagation out of validity times.",
     reinit_propag::kOutOfValidity},
};
static_assert(std::size(reinit_propag_texts) == reinit_propag::kCount);

constexpr MsgEntry propag_close_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_propag_close: Wrong Propag Id. It was not initialized or it is "
     "in use.",
     propag_close::kWrongId},
};
static_assert(std::size(propag_close_texts) == propag_close::kCount);

} // namespace

// Ties each function id to its table; a new table needs a row here as well. The rows are not
// sorted by id (138 stands before 41), and the row with id -1 and no texts closes the list, so it
// must stay last.
const err::FuncTexts ko_texts_propag[] = {
    texts(check_propag_model::kId, check_propag_model_texts),
    texts(check_time_ref::kId, check_time_ref_texts),
    texts(propag_init::kId, propag_init_texts),
    texts(propag_data::kId, propag_data_texts),
    texts(cart_init_mko::kId, cart_init_mko_texts),
    texts(reinit_propag::kId, reinit_propag_texts),
    texts(propag_close::kId, propag_close_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
