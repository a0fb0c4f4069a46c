/*
 * Message-table records and public-function table of the KELVO_ORBIT module.
 * The texts of each function stand in its family's message file.
 */
#include "ko_err_tables.h"

namespace kelvo::ko {

using err::BitMove;
using err::MsgRecord;
using err::PublicSpec;

/* Indexed by internal function ID: name, code count, starred (no function of the
 * system reports under the ID). */
const MsgRecord KO_Err_msg_vec[] = {
    /*   0 */ {"KO_Nodal_Period", 1, false},
    /*   1 */ {"KO_Var_X_Long", 5, false},
    /*   2 */ {"KO_Check_propag_model", 1, false},
    /*   3 */ {"KO_Check_time_ref", 1, false},
    /*   4 */ {"KO_Check_Precise_propag_inputs", 12, false},
    /*   5 */ {"ko_orbit_init_def", 9, true},
    /*   6 */ {"KO_Genstate_mlst", 9, true},
    /*   7 */ {"KO_Genstate_incl", 9, true},
    /*   8 */ {"ko_orbit_cart_init", 9, false},
    /*   9 */ {"ko_orbit_cart_init_precise", 10, true},
    /*  10 */ {"ko_orbit_id_init", 34, false},
    /*  11 */ {"ko_orbit_init_file", 35, false},
    /*  12 */ {"ko_orbit_init_file_precise", 5, true},
    /*  13 */ {"ko_orbit_init_geo", 8, true},
    /*  14 */ {"KO_Doris_init", 13, false},
    /*  15 */ {"KO_Orbit_Init_File", 10, false},
    /*  16 */ {"KO_KELVO_Init_MKO", 7, false},
    /*  17 */ {"KO_KELVO_Predict_MKO", 2, false},
    /*  18 */ {"ko_orbit_close", 1, false},
    /*  19 */ {"KO_propag_init", 10, false},
    /*  20 */ {"KO_Propag_data", 1, false},
    /*  21 */ {"KO_Propag_cart_init_MKO", 3, false},
    /*  22 */ {"KO_Get_state_vector", 9, false},
    /*  23 */ {"KO_Init_ANX", 4, false},
    /*  24 */ {"ko_osv_compute", 9, false},
    /*  25 */ {"ko_osv_compute_extra", 4, false},
    /*  26 */ {"ko_propag_config", 1, false},
    /*  27 */ {"ko_osv_check", 8, false},
    /*  28 */ {"ko_propag", 7, false},
    /*  29 */ {"KO_propag_MKO", 6, false},
    /*  30 */ {"KO_Propag_TLE", 8, false},
    /*  31 */ {"KO_propag_extra", 5, false},
    /*  32 */ {"KO_Propag_precise", 8, false},
    /*  33 */ {"KO_Propag_Precise_get_anx", 5, false},
    /*  34 */ {"KO_Propag_Precise_get_anxs", 4, false},
    /*  35 */ {"KO_Orbit_EXTRA_Choice", 1, false},
    /*  36 */ {"KO_EXTRA_Geo", 1, false},
    /*  37 */ {"KO_EXTRA_Roraz_fixed", 1, false},
    /*  38 */ {"KO_EXTRA_Sun", 2, false},
    /*  39 */ {"KO_EXTRA_Moon", 1, false},
    /*  40 */ {"KO_EXTRA_Inertial_aux", 1, false},
    /*  41 */ {"KO_propag_close", 1, false},
    /*  42 */ {"KO_Interpol_init", 6, false},
    /*  43 */ {"ko_interpol", 10, false},
    /*  44 */ {"ko_interpol_acceleration", 5, false},
    /*  45 */ {"ko_interpol_extra", 4, false},
    /*  46 */ {"KO_Interpol_EXTRA_mko", 2, false},
    /*  47 */ {"KO_Interpol_close", 1, false},
    /*  48 */ {"KO_Interpol", 1, false},
    /*  49 */ {"KO_Interpol_Init_ANX", 12, false},
    /*  50 */ {"KO_Interpol_calc_orbit", 1, false},
    /*  51 */ {"ko_orbit_to_time", 11, false},
    /*  52 */ {"KO_Orbit_to_time_OSF", 5, false},
    /*  53 */ {"KO_Orbit_to_time_POF", 3, false},
    /*  54 */ {"KO_Orbit_to_time_ROF", 3, false},
    /*  55 */ {"KO_Orbit_to_time_TLE", 2, false},
    /*  56 */ {"KO_Orbit_to_time_Propag_Precise", 4, false},
    /*  57 */ {"ko_time_to_orbit", 12, false},
    /*  58 */ {"KO_Time_to_orbit_OSF", 4, false},
    /*  59 */ {"KO_Time_to_orbit_POF", 5, false},
    /*  60 */ {"KO_Time_to_orbit_ROF", 2, false},
    /*  61 */ {"KO_Time_to_orbit_TLE", 4, false},
    /*  62 */ {"KO_Time_to_orbit_Propag_Precise", 4, false},
    /*  63 */ {"KO_Load_global_osf", 6, false},
    /*  64 */ {"KO_Orbit_info", 1, false},
    /*  65 */ {"KO_Genstate_sim_mlst", 10, false},
    /*  66 */ {"KO_Genstate_sim_incl", 9, false},
    /*  67 */ {"KO_genstate_sim", 5, true},
    /*  68 */ {"ko_orbit_rel_from_abs", 3, false},
    /*  69 */ {"ko_orbit_abs_from_rel", 3, false},
    /*  70 */ {"ko_orbit_abs_from_phase", 3, false},
    /*  71 */ {"ko_orbit_info", 7, false},
    /*  72 */ {"KO_Orbit_info_results", 3, false},
    /*  73 */ {"KO_Orbit_info_results_from_sv", 5, false},
    /*  74 */ {"KO_Orbit_info_results_from_rof_sv", 6, false},
    /*  75 */ {"KO_Orbit_info_results_from_tle", 5, false},
    /*  76 */ {"KO_Orbit_info_results_from_sv_precise", 7, false},
    /*  77 */ {"ko_orbit_info_configure", 3, false},
    /*  78 */ {"ko_osv_to_tle", 7, true},
    /*  79 */ {"KO_Mean_to_osc_tle", 4, true},
    /*  80 */ {"KO_Osc_to_mean_tle", 5, true},
    /*  81 */ {"KO_Fit_tle_data", 8, true},
    /*  82 */ {"KO_Tle_least_square", 4, true},
    /*  83 */ {"ko_run_init", 3, true},
    /*  84 */ {"ko_gen_oef", 9, true},
    /*  85 */ {"ko_gen_osf_create", 12, true},
    /*  86 */ {"ko_gen_osf_append_orbit_change", 14, true},
    /*  87 */ {"ko_gen_osf_change_repeat_cycle", 14, true},
    /*  88 */ {"ko_gen_osf_add_drift_cycle", 13, true},
    /*  89 */ {"KO_Calculate_mlst_drift", 1, true},
    /*  90 */ {"KO_Calculate_inclination", 1, true},
    /*  91 */ {"KO_Calculate_utc", 1, true},
    /*  92 */ {"KO_Calculate_orbits_per_day", 1, true},
    /*  93 */ {"KO_Calculate_repeat_cycle", 1, true},
    /*  94 */ {"KO_Get_fixed_header", 3, true},
    /*  95 */ {"KO_Check_gen_osf_create_inputs", 7, true},
    /*  96 */ {"KO_Check_gen_osf_append_inputs", 3, true},
    /*  97 */ {"KO_Check_gen_osf_change_inputs", 2, true},
    /*  98 */ {"KO_Check_gen_osf_drift_inputs", 4, true},
    /*  99 */ {"KO_Check_gen_osf_sat_id", 2, true},
    /* 100 */ {"ko_gen_pof", 18, true},
    /* 101 */ {"ko_gen_rof", 21, true},
    /* 102 */ {"ko_gen_rof_prototype", 12, true},
    /* 103 */ {"ko_gen_dnf", 19, true},
    /* 104 */ {"KO_Correct_state_vector", 2, true},
    /* 105 */ {"KO_Compute_header_data", 6, true},
    /* 106 */ {"ko_gen_tle", 14, true},
    /* 107 */ {"ko_check_osf", 11, true},
    /* 108 */ {"ko_check_oef", 9, true},
    /* 109 */ {"KO_Compute_ANX_time", 1, false},
    /* 110 */ {"ko_position_on_orbit_to_time", 7, true},
    /* 111 */ {"ko_orbit_data_filter", 7, true},
    /* 112 */ {"ko_orbit_id_init_data_close", 1, true},
    /* 113 */ {"ko_orbit_id_change", 9, false},
    /* 114 */ {"KO_SZA_calc", 11, false},
    /* 115 */ {"KO_Get_SZA_90", 3, false},
    /* 116 */ {"KO_Get_SZA_90", 4, false},
    /* 117 */ {"KO_Orbit_data_filter_outliers", 5, true},
    /* 118 */ {"KO_Create_ext_of", 2, true},
    /* 119 */ {"KO_OSV_outlier_detection", 1, true},
    /* 120 */ {"KO_gen_ext_of", 2, true},
    /* 121 */ {"KO_gen_ext_of", 4, true},
    /* 122 */ {"KO_Generic_propag", 4, true},
    /* 123 */ {"KO_Analyze_orbit_diagnostics", 7, false},
    /* 124 */ {"ko_orbit_id_check", 7, true},
    /* 125 */ {"KO_Check_inputs", 5, false},
    /* 126 */ {"KO_Check_orbit_file_mode", 1, false},
    /* 127 */ {"KO_Check_times", 2, true},
    /* 128 */ {"KO_Change_to_EF", 1, false},
    /* 129 */ {"KO_Compute_avg_std", 2, false},
    /* 130 */ {"KO_EXTRA_Add_Geo", 1, false},
    /* 131 */ {"KO_EXTRA_Add_Roraz_fixed", 1, false},
    /* 132 */ {"KO_EXTRA_Add_Sun", 1, false},
    /* 133 */ {"KO_EXTRA_Add_Moon", 1, false},
    /* 134 */ {"KO_EXTRA_Add_Inertial_aux", 1, false},
    /* 135 */ {"KO_EXTRA_Add_ANX_timing", 2, false},
    /* 136 */ {"KO_EXTRA_Add_MKE", 2, false},
    /* 137 */ {"KO_find_ANXs_in_interval", 3, false},
    /* 138 */ {"KO_Reinit_propag", 3, false},
    /* 139 */ {"KO_Double_propagation", 1, false},
    /* 140 */ {"KO_gen_TLE_data_structure", 2, true},
    /* 141 */ {"KO_gen_TLE_data_structure_tstep", 5, true},
    /* 142 */ {"KO_gen_dnf_init_orbit", 2, true},
    /* 143 */ {"KO_gen_dnf_check_inputs", 3, true},
    /* 144 */ {"KO_gen_dnf_store_data_in_doris_struct", 2, true},
    /* 145 */ {"KO_Genstate_sim_mlst_Regula_Falsi", 4, false},
    /* 146 */ {"KO_Genstate_sim_Second_it", 3, false},
    /* 147 */ {"KO_Genstate_sim_mlst_propag", 4, false},
    /* 148 */ {"KO_Genstate_sim_incl_Regula_Falsi", 4, false},
    /* 149 */ {"KO_Genstate_sim_incl_propag", 4, false},
    /* 150 */ {"KO_Genstate_Third_it", 1, true},
    /* 151 */ {"KO_Genstate_mlst_propag", 4, true},
    /* 152 */ {"KO_Genstate_incl_propag", 4, true},
    /* 153 */ {"KO_Orbit_cart_init_common_output", 3, false},
    /* 154 */ {"KO_Fill_data_transition_orbit", 3, true},
    /* 155 */ {"KO_Init_rof_orbit_id", 2, true},
    /* 156 */ {"KO_Init_rof_time_id", 3, true},
    /* 157 */ {"KO_Genstate_drift_mode", 2, true},
    /* 158 */ {"KO_Check_discontinuity", 2, false},
    /* 159 */ {"KO_orbit_id_init_check_params", 5, false},
    /* 160 */ {"KO_get_anx_data", 2, false},
    /* 161 */ {"KO_get_osf_data", 3, false},
    /* 162 */ {"KO_get_tle_data", 3, false},
    /* 163 */ {"KO_get_pof_rof_doris_osv_data", 18, false},
    /* 164 */ {"KO_set_info_from_Genstate", 2, false},
    /* 165 */ {"KO_get_anx_for_orbit", 2, false},
};

namespace {
// Each pair holds a code and the bit that reports it; a code with no pair stays on the bit of its
// own number. The digit in the array's name is the public index, not the internal ID: this one
// serves public index 3, ID 10. Codes 27 to 33 go up by 5, so code 27 lands on bit 32 and code 33,
// the last of 34, on bit 38. Codes 0 to 26 stay, and bits 27 to 31 carry no code. The row's 7 is
// written by hand and must match the number of pairs here.
constexpr BitMove moves_3[] = {{27, 32}, {28, 33}, {29, 34}, {30, 35}, {31, 36}, {32, 37}, {33, 38}};
// Two separate moves for public index 4, ID 11. Codes 12 to 25 rotate within their own range: 12
// to 24 go up by one and 25 drops to bit 12, so code 24 reports on bit 25. Codes 28 to 34 go up by
// 4, so code 28 lands on bit 32 and code 34 on bit 38. Codes 0 to 11, 26 and 27 keep their own
// bits. No two codes share a bit, and an edit must keep it so, or two errors could not be told
// apart in the vector. The 14 and 7 pairs make the 21 in the row.
constexpr BitMove moves_4[] = {{12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, 19}, {19, 20}, {20, 21}, {21, 22}, {22, 23}, {23, 24}, {24, 25}, {25, 12}, {28, 32}, {29, 33}, {30, 34}, {31, 35}, {32, 36}, {33, 37}, {34, 38}};
// For public index 12, ID 57. A target of -1 is not a bit position, so code 11 has no place in the
// vector. The counts show the same split: the message record has 12 codes, 0 to 11, while the
// public row counts 11, and codes 0 to 10 keep their own bits. The two counts differ on purpose of
// this pair, so changing the pair or either count means checking the other two. A further code 12
// would take bit 12 unless it got a pair of its own, leaving bit 11 empty.
constexpr BitMove moves_12[] = {{11, -1}};
// For public index 27, ID 103, with the same use of -1: code 18, the last of the record's 19, gets
// no bit, and the public row counts the other 18, codes 0 to 17, on their own bits. Where every
// code has a bit, as with public indexes 3 and 4, the row and the record give the same count, 34
// and 35. The rows hold plain pointers to these arrays, which stay valid because arrays at
// namespace scope live as long as the program.
constexpr BitMove moves_27[] = {{18, -1}};
} // namespace

/* Public functions in table order (the first match wins): internal ID, public
 * index, code count, vector words, codes moved from their own bit. */
const PublicSpec Err_matrix_vec[] = {
    {5, 0, 9, 1, nullptr, 0}, /* ko_orbit_init_def */
    {8, 1, 9, 1, nullptr, 0}, /* ko_orbit_cart_init */
    {9, 2, 10, 1, nullptr, 0}, /* ko_orbit_cart_init_precise */
    {10, 3, 34, 2, moves_3, 7}, /* ko_orbit_id_init */
    {11, 4, 35, 2, moves_4, 21}, /* ko_orbit_init_file */
    {12, 5, 5, 1, nullptr, 0}, /* ko_orbit_init_file_precise */
    {13, 6, 8, 1, nullptr, 0}, /* ko_orbit_init_geo */
    {18, 7, 1, 1, nullptr, 0}, /* ko_orbit_close */
    {24, 8, 9, 1, nullptr, 0}, /* ko_osv_compute */
    {25, 9, 4, 1, nullptr, 0}, /* ko_osv_compute_extra */
    {26, 10, 1, 1, nullptr, 0}, /* ko_propag_config */
    {51, 11, 11, 1, nullptr, 0}, /* ko_orbit_to_time */
    {57, 12, 11, 1, moves_12, 1}, /* ko_time_to_orbit */
    {69, 13, 3, 1, nullptr, 0}, /* ko_orbit_abs_from_rel */
    {68, 14, 3, 1, nullptr, 0}, /* ko_orbit_rel_from_abs */
    {70, 15, 3, 1, nullptr, 0}, /* ko_orbit_abs_from_phase */
    {71, 16, 7, 1, nullptr, 0}, /* ko_orbit_info */
    {78, 17, 7, 1, nullptr, 0}, /* ko_osv_to_tle */
    {83, 18, 3, 1, nullptr, 0}, /* ko_run_init */
    {84, 19, 9, 1, nullptr, 0}, /* ko_gen_oef */
    {85, 20, 12, 1, nullptr, 0}, /* ko_gen_osf_create */
    {86, 21, 14, 1, nullptr, 0}, /* ko_gen_osf_append_orbit_change */
    {87, 22, 14, 1, nullptr, 0}, /* ko_gen_osf_change_repeat_cycle */
    {88, 23, 13, 1, nullptr, 0}, /* ko_gen_osf_add_drift_cycle */
    {100, 24, 18, 1, nullptr, 0}, /* ko_gen_pof */
    {101, 25, 21, 1, nullptr, 0}, /* ko_gen_rof */
    {102, 26, 12, 1, nullptr, 0}, /* ko_gen_rof_prototype */
    {103, 27, 18, 1, moves_27, 1}, /* ko_gen_dnf */
    {106, 28, 14, 1, nullptr, 0}, /* ko_gen_tle */
    {107, 29, 11, 1, nullptr, 0}, /* ko_check_osf */
    {108, 30, 9, 1, nullptr, 0}, /* ko_check_oef */
    {110, 31, 7, 1, nullptr, 0}, /* ko_position_on_orbit_to_time */
    {111, 32, 7, 1, nullptr, 0}, /* ko_orbit_data_filter */
    {112, 33, 1, 1, nullptr, 0}, /* ko_orbit_id_init_data_close */
    {113, 34, 9, 1, nullptr, 0}, /* ko_orbit_id_change */
    {77, 35, 3, 1, nullptr, 0}, /* ko_orbit_info_configure */
    {27, 36, 8, 1, nullptr, 0}, /* ko_osv_check */
    {124, 37, 7, 1, nullptr, 0}, /* ko_orbit_id_check */
};

} // namespace kelvo::ko
