/* The tables of the KELVO_ORBIT error module, and its module descriptor. */
#ifndef KO_ERR_TABLES_H
#define KO_ERR_TABLES_H

#include "kelvo_err_engine.h"

namespace kelvo::ko {

// Internal IDs run from 0 to 165. A new record must raise this number, as the definition takes its
// size from its rows and would then clash with the declared bound.
constexpr int ko_n_records = 166;
// Public indexes run from 0 to 37, one row each.
constexpr int ko_n_publics = 38;
extern const err::MsgRecord KO_Err_msg_vec[ko_n_records];
// Rows are not sorted by internal ID, so an ID cannot serve as an index here: ID 69 stands before
// 68.
extern const err::PublicSpec Err_matrix_vec[ko_n_publics];

/* Texts of one family of functions each, ending with an entry of ID -1. */
extern const err::FuncTexts ko_texts_osf[];
extern const err::FuncTexts ko_texts_nodal[];
extern const err::FuncTexts ko_texts_tle[];
extern const err::FuncTexts ko_texts_propag[];
extern const err::FuncTexts ko_texts_orbit_id[];
extern const err::FuncTexts ko_texts_osv[];
extern const err::FuncTexts ko_texts_mko[];
extern const err::FuncTexts ko_texts_genstate[];
extern const err::FuncTexts ko_texts_interpol[];
extern const err::FuncTexts ko_texts_refstate[];
extern const err::FuncTexts ko_texts_number[];
extern const err::FuncTexts ko_texts_orbit_time[];
extern const err::FuncTexts ko_texts_time_to_orbit[];
extern const err::FuncTexts ko_texts_global_osf[];
extern const err::FuncTexts ko_texts_cart_init[];
extern const err::FuncTexts ko_texts_diagnostics[];
extern const err::FuncTexts ko_texts_sza[];
extern const err::FuncTexts ko_texts_orbit_info[];
extern const err::FuncTexts ko_texts_init_file[];
extern const err::FuncTexts ko_texts_extra[];
extern const err::FuncTexts ko_texts_doris[];
extern const err::FuncTexts ko_texts_id_init[];
extern const err::FuncTexts ko_texts_orbit_change[];
extern const err::FuncTexts ko_texts_precise[];
// A new family needs a declaration here and an entry in text_blocks ahead of its closing nullptr;
// the order of these declarations has no effect.
extern const err::FuncTexts ko_texts_precise_propag[];

// Without this extern declaration the const definition would be local to its own source file.
extern const err::Module module;

} // namespace kelvo::ko

#endif
