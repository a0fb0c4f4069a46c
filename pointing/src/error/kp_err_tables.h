/* The tables of the KELVO_POINTING error module, and its module descriptor. */
#ifndef KP_ERR_TABLES_H
#define KP_ERR_TABLES_H

#include "kelvo_err_engine.h"

namespace kelvo::kp {

constexpr int kp_n_records = 143;
constexpr int kp_n_publics = 73;
extern const err::MsgRecord KP_Err_msg_vec[kp_n_records];
extern const err::PublicSpec Err_matrix_vec[kp_n_publics];

/* Texts of one family of functions each, ending with an entry of ID -1. */
extern const err::FuncTexts kp_texts_raytrace[];
extern const err::FuncTexts kp_texts_plane[];
extern const err::FuncTexts kp_texts_atmos[];
extern const err::FuncTexts kp_texts_ray_step[];
extern const err::FuncTexts kp_texts_straight[];
extern const err::FuncTexts kp_texts_services[];

extern const err::Module module;

} // namespace kelvo::kp

#endif
