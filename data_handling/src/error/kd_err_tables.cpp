/*
 * Message-table records and public-function table of the KELVO_DATA_HANDLING module.
 * The texts of each function stand in its family's message file.
 */
#include "kd_err_tables.h"

namespace kelvo::kd {

using err::BitMove;
using err::MsgRecord;
using err::PublicSpec;

/* Indexed by internal function ID: name, code count, starred (no function of the
 * system reports under the ID). */
const MsgRecord Err_msg_vec[] = {
    /*   0 */ {"KD_Init_Err", 0, false},
    /*   1 */ {"KD_Print_Err_Msg", 0, false},
    /*   2 */ {"kd_silent", 0, false},
    /*   3 */ {"kd_verbose", 0, false},
    /*   4 */ {"KD_Put_Err", 0, false},
    /*   5 */ {"KD_Check_Err", 0, false},
    /*   6 */ {"KD_Err_Msg", 0, false},
    /*   7 */ {"KD_Check_Error_Code", 0, false},
    /*   8 */ {"KD_Find_kw", 2, false},
    /*   9 */ {"KD_Decode_line", 2, false},
    /*  10 */ {"KD_Read_quotes", 3, false},
    /*  11 */ {"KD_Get_proc_time", 1, false},
    /*  12 */ {"KD_Read_file", 2, false},
    /*  13 */ {"KD_Detect_input_files", 2, false},
    /*  14 */ {"KD_Get_relative_path", 1, false},
    /*  15 */ {"KD_Detect_swath_file_type", 1, false},
    /*  16 */ {"KD_Kw_exists_in_file", 1, false},
    /*  17 */ {"kd_read_fhr", 4, false},
    /*  18 */ {"kd_read_bulletin", 4, false},
    /*  19 */ {"kd_read_orbit_file", 14, false},
    /*  20 */ {"kd_orbit_file_decimate", 3, false},
    /*  21 */ {"KD_Get_limits_fpo_osv", 5, false},
    /*  22 */ {"KD_Get_orbit_limits_fpo_osv", 3, false},
    /*  23 */ {"KD_Get_time_limits_fpo_osv", 5, false},
    /*  24 */ {"KD_Read_osv", 8, false},
    /*  25 */ {"kd_read_doris", 28, false},
    /*  26 */ {"kd_read_doris_header", 4, false},
    /*  27 */ {"kd_read_doris_control_file", 5, false},
    /*  28 */ {"kd_read_osf", 10, false},
    /*  29 */ {"KD_Read_xml_osf_rec", 4, false},
    /*  30 */ {"KD_Read_sat_init_file", 2, false},
    /*  31 */ {"kd_read_sdf", 4, true},
    /*  32 */ {"KD_Sdf_rec_read", 9, true},
    /*  33 */ {"KD_Geom_read", 4, true},
    /*  34 */ {"KD_Read_instrument_file", 2, true},
    /*  35 */ {"KD_Sdf_prev_check", 2, true},
    /*  36 */ {"KD_Attitude_read", 6, true},
    /*  37 */ {"kd_read_stf", 13, true},
    /*  38 */ {"kd_read_stf_vhr", 17, true},
    /*  39 */ {"kd_read_att", 17, false},
    /*  40 */ {"kd_attitude_file_decimate", 4, false},
    /*  41 */ {"kd_read_star_tracker", 6, true},
    /*  42 */ {"kd_read_star_tracker_conf_file", 4, true},
    /*  43 */ {"kd_read_dem_config_file", 9, true},
    /*  44 */ {"KD_Read_ace_conf", 6, true},
    /*  45 */ {"KD_Read_dem_conf", 22, true},
    /*  46 */ {"kd_read_dem", 7, true},
    /*  47 */ {"KD_Cof_read", 14, true},
    /*  48 */ {"KD_Coefs_read", 2, true},
    /*  49 */ {"KD_Init_user_ref", 1, true},
    /*  50 */ {"kd_read_star", 2, true},
    /*  51 */ {"kd_read_star_file", 3, true},
    /*  52 */ {"kd_read_star_id", 3, true},
    /*  53 */ {"kd_read_station", 11, true},
    /*  54 */ {"kd_read_station_file", 9, true},
    /*  55 */ {"kd_read_station_id", 7, true},
    /*  56 */ {"KD_Read_station_rec", 12, true},
    /*  57 */ {"kd_read_zone", 5, true},
    /*  58 */ {"kd_read_zone_file", 3, true},
    /*  59 */ {"kd_read_zone_id", 3, true},
    /*  60 */ {"KD_Read_zone_record", 5, true},
    /*  61 */ {"kd_write_orbit_file", 7, true},
    /*  62 */ {"KD_write_orbit_file_vhr", 3, true},
    /*  63 */ {"KD_write_orbit_file_dbl", 3, true},
    /*  64 */ {"kd_write_doris", 3, true},
    /*  65 */ {"KD_Write_Doris_header_file", 9, true},
    /*  66 */ {"KD_write_doris_writing_mph", 2, true},
    /*  67 */ {"KD_write_doris_writing_sph", 2, true},
    /*  68 */ {"KD_write_doris_orbit_information", 2, true},
    /*  69 */ {"KD_Write_doris_product_location", 2, true},
    /*  70 */ {"KD_write_doris_product_confidence_data", 2, true},
    /*  71 */ {"KD_Code_bulletin", 1, true},
    /*  72 */ {"KD_Write_doris_ascii_data", 0, false},
    /*  73 */ {"kd_write_osf", 7, true},
    /*  74 */ {"KD_write_osf_vhr", 2, true},
    /*  75 */ {"KD_write_osf_dbl", 3, true},
    /*  76 */ {"KD_write_scf", 7, true},
    /*  77 */ {"KD_write_scf_vhr", 3, true},
    /*  78 */ {"KD_write_scf_dbl", 2, true},
    /*  79 */ {"kd_write_stf", 7, true},
    /*  80 */ {"KD_write_stf_vhr", 2, true},
    /*  81 */ {"KD_write_stf_dbl", 3, true},
    /*  82 */ {"kd_swath_rec_write", 2, true},
    /*  83 */ {"kd_write_att", 10, true},
    /*  84 */ {"kd_xml_validate", 15, true},
    /*  85 */ {"kd_read_tle", 9, false},
    /*  86 */ {"kd_write_tle", 2, true},
    /*  87 */ {"KD_Write_fhr", 3, false},
    /*  88 */ {"KD_Copy_file", 1, false},
    /*  89 */ {"KD_Get_schema_version", 3, true},
    /*  90 */ {"KD_Copy_stf", 1, true},
    /*  91 */ {"kd_read_precise_propag_file", 4, true},
    /*  92 */ {"kd_write_precise_propag_file", 6, true},
    /*  93 */ {"KD_write_precise_propag_file_dbl", 1, true},
    /*  94 */ {"kd_read_att_def", 4, true},
    /*  95 */ {"KD_att_model_rec_read", 1, true},
    /*  96 */ {"KD_Attitude_model_read", 6, true},
    /*  97 */ {"KD_Attitude_model_read_file", 5, true},
    /*  98 */ {"KD_Sdf_model_read_file", 5, true},
    /*  99 */ {"KD_Point_variable_type", 2, true},
    /* 100 */ {"KD_Read_ascii_header", 2, false},
    /* 101 */ {"KD_Read_sc_constraints", 3, true},
    /* 102 */ {"KD_Read_celestial_body_constraints", 3, true},
    /* 103 */ {"KD_Reak_mask", 3, true},
    /* 104 */ {"KD_Read_packet_header", 3, true},
    /* 105 */ {"KD_Osv_get_time", 2, false},
    /* 106 */ {"KD_Read_state_vector", 1, false},
    /* 107 */ {"KD_Read_xml_osf_orbit", 1, false},
    /* 108 */ {"KD_Read_xml_osf_cycle", 1, false},
    /* 109 */ {"KD_Read_mlst_nonlinear_drift", 2, false},
    /* 110 */ {"KD_Read_osf_time", 1, false},
    /* 111 */ {"KD_Read_precise_propag_flags", 1, true},
    /* 112 */ {"KD_Read_gravity_model_data", 1, true},
    /* 113 */ {"KD_Read_SGA_data", 1, true},
    /* 114 */ {"KD_Read_satellite_data", 1, true},
    /* 115 */ {"kd_write_att_def", 10, true},
    /* 116 */ {"KD_write_att_def_quat_angle", 4, true},
    /* 117 */ {"KD_write_att_def_quat_matrix", 4, true},
    /* 118 */ {"KD_write_att_def_angle", 4, true},
    /* 119 */ {"KD_write_att_def_matrix", 4, true},
    /* 120 */ {"KD_write_att_def_file", 3, true},
    /* 121 */ {"KD_write_att_def_harmonic", 4, true},
    /* 122 */ {"KD_write_att_def_parameter", 3, true},
    /* 123 */ {"KD_write_att_def_offset", 3, true},
    /* 124 */ {"kd_read_sp3", 18, false},
    /* 125 */ {"KD_gdem_read", 2, true},
    /* 126 */ {"KD_gdem_write", 1, true},
    /* 127 */ {"kd_xslt_add", 5, false},
    /* 128 */ {"kd_read_oem", 12, false},
    /* 129 */ {"KD_Compute_Diagnostics", 3, false},
    /* 130 */ {"KD_get_records_for_diagnostics", 6, false},
    /* 131 */ {"kd_orbit_file_diagnostics", 5, false},
    /* 132 */ {"KD_Short_Array", 6, false},
    /* 133 */ {"KD_Check_OSV_read_config", 5, false},
    /* 134 */ {"kd_read_fov_constraints_file", 5, true},
    /* 135 */ {"kd_set_file_format_standard_version", 1, true},
    /* 136 */ {"KD_detect_roffs_version_from_file", 1, true},
    /* 137 */ {"KD_Read_zone_data_init", 6, true},
    /* 138 */ {"KD_Set_satellite_identifiers", 1, false},
    /* 139 */ {"KD_Read_sp3_metadata_line1", 4, false},
    /* 140 */ {"KD_Read_sp3_metadata_line2", 1, false},
    /* 141 */ {"KD_Read_sp3_metadata_extrasatids", 2, false},
    /* 142 */ {"KD_Read_sp3_metadata_satacc", 3, false},
    /* 143 */ {"KD_Read_sp3_metadata_fdtd", 4, false},
    /* 144 */ {"KD_Read_sp3_metadata_comments", 2, false},
    /* 145 */ {"KD_Read_sp3_metadata_get_trefcorr", 1, false},
    /* 146 */ {"KD_Read_sp3_epochs", 5, false},
    /* 147 */ {"KD_Read_star_tracker_file_from_list", 4, true},
    /* 148 */ {"KD_Read_station_init", 6, true},
    /* 149 */ {"KD_Read_station_spacecrafts", 5, true},
    /* 150 */ {"KD_Read_station_mask", 4, true},
    /* 151 */ {"KD_Read_stf_swath", 2, true},
    /* 152 */ {"KD_Read_stf_check_latlon", 2, true},
    /* 153 */ {"KD_Read_stf_vhr_new_swath_type", 2, true},
    /* 154 */ {"KD_Read_stf_vhr_new_swath_point_type", 2, true},
    /* 155 */ {"KD_Read_stf_vhr_orbgeomsv", 3, true},
    /* 156 */ {"KD_Read_stf_vhr_tstep_alt_refr", 2, true},
    /* 157 */ {"KD_Read_zone_points", 2, true},
    /* 158 */ {"KD_Read_zone_points_num", 2, true},
    /* 159 */ {"KD_Write_att_create_data_block", 2, true},
    /* 160 */ {"KD_Write_att_create_list", 2, true},
    /* 161 */ {"KD_Write_att_def_data", 4, true},
    /* 162 */ {"KD_Set_schema", 1, false},
    /* 163 */ {"KD_copy_doris_osvs", 3, false},
    /* 164 */ {"kd_read_aem", 6, true},
    /* 165 */ {"KD_AEM_to_ATT", 8, true},
};

namespace {
// Two constant tables describe the module's functions to the shared error engine. In Err_msg_vec
// the row number is the internal ID, so a row inserted or removed midway would shift the ID of
// each later function. Err_matrix_vec instead names the internal ID in its first field, and may
// point to one of the short lists here when codes do not keep the bit of their own number. A pair
// gives the code, then its bit. For kd_read_fhr, code 2, the roffs failure, gets -1, which is no
// bit position, so the public row counts 3 codes against 4 in the message record.
constexpr BitMove moves_0[] = {{2, -1}};
// Used by kd_read_doris_header, whose four codes are all raised by 4: a missing file name, code 0,
// goes to bit 4, a failed open to bit 5, a keyword not found to bit 6 and an unreadable value to
// bit 7. The code itself stays 0 to 3 in the reader and in its message rows; only the public
// vector differs. The number in the list's name is the public index, here 4, and not the internal
// ID, which is 26. The row also states the length of the list, 4, because a plain pointer carries
// none; a pair added here needs that number raised too.
constexpr BitMove moves_4[] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Used by kd_read_zone, internal ID 57 and public index 20. Codes 3 and 4 both go to bit 3, while
// codes 0, 1 and 2 keep their own bits, so five codes take up four bits. The first pair names the
// bit that code 3 has by its own number and sets it beside the code that joins it. Because the two
// share a bit, a set bit 3 alone does not tell which of them was stored. The row still counts five
// codes, the same as the message record, since sharing a bit removes no code.
constexpr BitMove moves_20[] = {{3, 3}, {4, 3}};
// Used by kd_write_orbit_file, internal ID 61 and public index 23. Code 3 is given -1 in place of
// a bit, as code 2 of kd_read_fhr is. These two functions are also the only ones whose public row
// counts fewer codes than their message record, here 6 against 7. When a code is withdrawn from
// the public vector or given back to it, the move list, its length in the row and the row's code
// count therefore need to be looked at together. The record in Err_msg_vec keeps the full count in
// either case.
constexpr BitMove moves_23[] = {{3, -1}};
// Used by KD_detect_roffs_version_from_file, internal ID 136 and public index 43. Its single code
// 0 goes to bit 1, so the code count in a row is not the highest bit plus one. The vector length
// is a separate field as well: kd_read_stf has 13 codes and two words, while kd_read_doris has 28
// codes and one. In the table below, public indices run from 0 to 44 in row order, though the
// internal IDs do not ascend throughout. A further public function takes index 45 at the end, and
// kd_n_publics has to grow with it, as a table longer than its declared size does not compile.
constexpr BitMove moves_43[] = {{0, 1}};
} // namespace

/* Public functions in table order (the first match wins): internal ID, public
 * index, code count, vector words, codes moved from their own bit. */
const PublicSpec Err_matrix_vec[] = {
    {17, 0, 3, 1, moves_0, 1}, /* kd_read_fhr */
    {18, 1, 4, 1, nullptr, 0}, /* kd_read_bulletin */
    {19, 2, 14, 1, nullptr, 0}, /* kd_read_orbit_file */
    {25, 3, 28, 1, nullptr, 0}, /* kd_read_doris */
    {26, 4, 4, 1, moves_4, 4}, /* kd_read_doris_header */
    {28, 5, 10, 1, nullptr, 0}, /* kd_read_osf */
    {31, 6, 4, 1, nullptr, 0}, /* kd_read_sdf */
    {37, 7, 13, 2, nullptr, 0}, /* kd_read_stf */
    {38, 8, 17, 1, nullptr, 0}, /* kd_read_stf_vhr */
    {39, 9, 17, 1, nullptr, 0}, /* kd_read_att */
    {41, 10, 6, 1, nullptr, 0}, /* kd_read_star_tracker */
    {42, 11, 4, 1, nullptr, 0}, /* kd_read_star_tracker_conf_file */
    {43, 12, 9, 1, nullptr, 0}, /* kd_read_dem_config_file */
    {46, 13, 7, 1, nullptr, 0}, /* kd_read_dem */
    {50, 14, 2, 1, nullptr, 0}, /* kd_read_star */
    {51, 15, 3, 1, nullptr, 0}, /* kd_read_star_file */
    {52, 16, 3, 1, nullptr, 0}, /* kd_read_star_id */
    {53, 17, 11, 1, nullptr, 0}, /* kd_read_station */
    {54, 18, 9, 1, nullptr, 0}, /* kd_read_station_file */
    {55, 19, 7, 1, nullptr, 0}, /* kd_read_station_id */
    {57, 20, 5, 1, moves_20, 2}, /* kd_read_zone */
    {58, 21, 3, 1, nullptr, 0}, /* kd_read_zone_file */
    {59, 22, 3, 1, nullptr, 0}, /* kd_read_zone_id */
    {61, 23, 6, 1, moves_23, 1}, /* kd_write_orbit_file */
    {64, 24, 3, 1, nullptr, 0}, /* kd_write_doris */
    {73, 25, 7, 1, nullptr, 0}, /* kd_write_osf */
    {79, 26, 7, 1, nullptr, 0}, /* kd_write_stf */
    {83, 27, 10, 1, nullptr, 0}, /* kd_write_att */
    {84, 28, 15, 1, nullptr, 0}, /* kd_xml_validate */
    {85, 29, 9, 1, nullptr, 0}, /* kd_read_tle */
    {86, 30, 2, 1, nullptr, 0}, /* kd_write_tle */
    {91, 31, 4, 1, nullptr, 0}, /* kd_read_precise_propag_file */
    {92, 32, 6, 1, nullptr, 0}, /* kd_write_precise_propag_file */
    {20, 33, 3, 1, nullptr, 0}, /* kd_orbit_file_decimate */
    {40, 34, 4, 1, nullptr, 0}, /* kd_attitude_file_decimate */
    {94, 35, 4, 1, nullptr, 0}, /* kd_read_att_def */
    {115, 36, 10, 1, nullptr, 0}, /* kd_write_att_def */
    {124, 37, 18, 1, nullptr, 0}, /* kd_read_sp3 */
    {127, 38, 5, 1, nullptr, 0}, /* kd_xslt_add */
    {128, 39, 12, 1, nullptr, 0}, /* kd_read_oem */
    {131, 40, 5, 1, nullptr, 0}, /* kd_orbit_file_diagnostics */
    {134, 41, 5, 1, nullptr, 0}, /* kd_read_fov_constraints_file */
    {135, 42, 1, 1, nullptr, 0}, /* kd_set_file_format_standard_version */
    {136, 43, 1, 1, moves_43, 1}, /* KD_detect_roffs_version_from_file */
    {164, 44, 6, 1, nullptr, 0}, /* kd_read_aem */
};

} // namespace kelvo::kd
