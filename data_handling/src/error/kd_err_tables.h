/* The tables of the KELVO_DATA_HANDLING error module, and its module descriptor. */
#ifndef KD_ERR_TABLES_H
#define KD_ERR_TABLES_H

#include "kelvo_err_engine.h"

namespace kelvo::kd {

constexpr int kd_n_records = 166;
constexpr int kd_n_publics = 45;
extern const err::MsgRecord Err_msg_vec[kd_n_records];
extern const err::PublicSpec Err_matrix_vec[kd_n_publics];

/* Texts of one family of functions each, ending with an entry of ID -1. */
extern const err::FuncTexts kd_texts_common[];
extern const err::FuncTexts kd_texts_osf[];
extern const err::FuncTexts kd_texts_sat[];
extern const err::FuncTexts kd_texts_orbit_file[];
extern const err::FuncTexts kd_texts_doris[];
extern const err::FuncTexts kd_texts_bulletin[];
extern const err::FuncTexts kd_texts_tle[];
extern const err::FuncTexts kd_texts_sp3[];
extern const err::FuncTexts kd_texts_oem[];
extern const err::FuncTexts kd_texts_detect[];
extern const err::FuncTexts kd_texts_fhr[];
extern const err::FuncTexts kd_texts_xml_utils[];
extern const err::FuncTexts kd_texts_attitude[];
extern const err::FuncTexts kd_texts_decimate[];
extern const err::FuncTexts kd_texts_doris_header[];
extern const err::FuncTexts kd_texts_diagnostics[];

extern const err::Module module;

} // namespace kelvo::kd

#endif
