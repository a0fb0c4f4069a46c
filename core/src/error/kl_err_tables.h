/* The tables of the KELVO_LIB error module, and its module descriptor. */
#ifndef KL_ERR_TABLES_H
#define KL_ERR_TABLES_H

#include "kelvo_err_engine.h"

/* Prefixes of the module's message texts, for the family message tables. */
#define KL_E(fn) "KELVO_LIB >>> ERROR in " fn ": "
#define KL_W(fn) "KELVO_LIB >>> WARNING in " fn ": "

namespace kelvo::kl {

constexpr int kl_n_records = 175;
constexpr int kl_n_publics = 48;
extern const err::MsgRecord Err_msg_vec[kl_n_records];
extern const err::PublicSpec Err_matrix_vec[kl_n_publics];

/* Texts of one family of functions each, ending with an entry of ID -1. */
extern const err::FuncTexts kl_texts_math[];
extern const err::FuncTexts kl_texts_time[];
extern const err::FuncTexts kl_texts_time_public[];
extern const err::FuncTexts kl_texts_sat[];
extern const err::FuncTexts kl_texts_run[];
extern const err::FuncTexts kl_texts_time_init[];
extern const err::FuncTexts kl_texts_model[];
extern const err::FuncTexts kl_texts_frames[];
extern const err::FuncTexts kl_texts_kepl[];
extern const err::FuncTexts kl_texts_series[];
extern const err::FuncTexts kl_texts_radec[];
extern const err::FuncTexts kl_texts_geodesy[];
extern const err::FuncTexts kl_texts_direction[];
extern const err::FuncTexts kl_texts_coords[];
extern const err::FuncTexts kl_texts_sim_frames[];
extern const err::FuncTexts kl_texts_celestial[];
extern const err::FuncTexts kl_texts_satframes[];
extern const err::FuncTexts kl_texts_los[];

extern const err::Module module;

} // namespace kelvo::kl

#endif
