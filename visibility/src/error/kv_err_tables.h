/* The tables of the KELVO_VISIBILITY error module, and its module descriptor. */
#ifndef KV_ERR_TABLES_H
#define KV_ERR_TABLES_H

#include "kelvo_err_engine.h"

namespace kelvo::kv {

constexpr int kv_n_records = 93;
constexpr int kv_n_publics = 33;
extern const err::MsgRecord KV_Err_msg_vec[kv_n_records];
extern const err::PublicSpec Err_matrix_vec[kv_n_publics];

/* Texts of one family of functions each, ending with an entry of ID -1. */
extern const err::FuncTexts kv_texts_zone_vis[];
extern const err::FuncTexts kv_texts_geometry[];
extern const err::FuncTexts kv_texts_zone[];
extern const err::FuncTexts kv_texts_station[];
extern const err::FuncTexts kv_texts_segments[];

extern const err::Module module;

} // namespace kelvo::kv

#endif
