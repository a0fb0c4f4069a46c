/*
 * Message-table records and public-function table of the KELVO_LIB module.
 * The texts of each function stand in its family's message file.
 */
#include "kl_err_tables.h"

namespace kelvo::kl {

using err::BitMove;
using err::MsgRecord;
using err::PublicSpec;

/* Indexed by internal function ID: name, code count, starred (no function of the
 * system reports under the ID). */
const MsgRecord Err_msg_vec[] = {
    /*   0 */ {"KL_Init_Err", 0, false},
    /*   1 */ {"KL_Print_Err_Msg", 0, false},
    /*   2 */ {"kl_silent", 0, false},
    /*   3 */ {"kl_verbose", 0, false},
    /*   4 */ {"KL_Put_Err", 0, false},
    /*   5 */ {"KL_Check_Err", 0, false},
    /*   6 */ {"KL_Err_Msg", 0, false},
    /*   7 */ {"KL_Check_Error_Code", 0, false},
    /*   8 */ {"KL_Check_Extended_Error_Code", 0, false},
    /*   9 */ {"KL_Car_Geo", 7, false},
    /*  10 */ {"KL_Car_Geo_Direct", 3, false},
    /*  11 */ {"KL_Geo_Car", 1, false},
    /*  12 */ {"KL_Gd_Gc", 3, false},
    /*  13 */ {"KL_Sr_Cs", 2, false},
    /*  14 */ {"KL_True_Lat", 2, false},
    /*  15 */ {"KL_AOCS_kelvo", 1, false},
    /*  16 */ {"KL_Rotate_CS", 0, false},
    /*  17 */ {"KL_CS_Rotation", 1, false},
    /*  18 */ {"KL_Sr_Cs", 2, false},
    /*  19 */ {"kl_srar_cs", 4, false},
    /*  20 */ {"KL_Pt_Dir_Range", 1, false},
    /*  21 */ {"KL_Dir_Range_Pt", 1, false},
    /*  22 */ {"KL_Tangent_Point", 4, false},
    /*  23 */ {"KL_Inter_Point", 5, false},
    /*  24 */ {"KL_Compute_tangent_point", 3, false},
    /*  25 */ {"KL_Poly1_Real_Root_Range", 1, false},
    /*  26 */ {"KL_Poly2_Real_Root", 3, false},
    /*  27 */ {"KL_Poly2_Real_Root_Range", 4, false},
    /*  28 */ {"KL_Poly3_Real_Root_Range", 4, false},
    /*  29 */ {"KL_Poly3_Real_Root_Range", 5, false},
    /*  30 */ {"KL_Poly3_Polished", 4, false}, /* the fourth code: "No solutions" */
    /*  31 */ {"KL_Poly3_Polished_Range", 4, false}, /* the fourth code: "No solutions" */
    /*  32 */ {"KL_Poly4_Real_Root", 12, false},
    /*  33 */ {"KL_Poly4_Real_Root_Range", 12, false},
    /*  34 */ {"KL_Poly4_Polished", 5, false},
    /*  35 */ {"KL_Poly_Real_Roots", 29, false},
    /*  36 */ {"KL_Poly_Real_Roots_Range", 29, false},
    /*  37 */ {"KL_Altitude_Point", 8, false},
    /*  38 */ {"KL_Eclipse", 4, false},
    /*  39 */ {"KL_Coticchia_Surace", 1, true},
    /*  40 */ {"kl_geo_distance", 3, true},
    /*  41 */ {"KL_Dir_Pointing", 2, false},
    /*  42 */ {"KL_Roraz", 4, false},
    /*  43 */ {"KL_Sun_PosVel", 5, false},
    /*  44 */ {"KL_Moon_PosVel", 3, false},
    /*  45 */ {"KL_Planets", 7, false},
    /*  46 */ {"KL_Aberration", 0, false},
    /*  47 */ {"KL_Change_CoordinateSystem", 12, false},
    /*  48 */ {"KL_Sun_Mean", 0, false},
    /*  49 */ {"KL_Star", 6, false},
    /*  50 */ {"KL_SlaEvp", 1, false},
    /*  51 */ {"KL_SlaDmoon", 0, false},
    /*  52 */ {"KL_SlaPlanet", 1, false},
    /*  53 */ {"KL_SlaPrec", 0, false},
    /*  54 */ {"KL_SlaDeuler", 0, false},
    /*  55 */ {"KL_Star_Dir", 0, false},
    /*  56 */ {"KL_MJD_Calendar", 1, true},
    /*  57 */ {"KL_Calendar_MJD", 1, true},
    /*  58 */ {"KL_Calendar", 8, true},
    /*  59 */ {"KL_Distance_Track", 7, true},
    /*  60 */ {"KL_Plane_Intersection", 1, true},
    /*  61 */ {"KL_Kepler", 3, false},
    /*  62 */ {"KL_J2_Acc", 1, false},
    /*  63 */ {"KL_Kep_Car", 6, false},
    /*  64 */ {"KL_Car_Kep", 7, false},
    /*  65 */ {"KL_Mean_to_osc", 7, false},
    /*  66 */ {"KL_Osc_to_mean", 9, false},
    /*  67 */ {"KL_Kep_Equi", 0, false},
    /*  68 */ {"KL_Equi_Kep", 0, false},
    /*  69 */ {"KL_Elli_Distance", 6, false},
    /*  70 */ {"PP_Ellipsoid_Plane", 3, false},
    /*  71 */ {"KL_Change_CoordinateSystem_Sim", 6, false},
    /*  72 */ {"KL_EF_to_QEF", 2, false},
    /*  73 */ {"KL_Time_ref_init_check_inputs", 8, false},
    /*  74 */ {"KL_Time_ref_init_file_check_inputs", 12, false},
    /*  75 */ {"KL_Time_ref_init_file_deltas", 4, false},
    /*  76 */ {"KL_Sat_id_to_array", 2, false},
    /*  77 */ {"KL_Leap_second_utc_time", 4, false},
    /*  78 */ {"KL_Time_check_leap_second", 2, false},
    /*  79 */ {"KL_Get_min_period", 2, false},
    /*  80 */ {"KL_Get_max_period", 2, false},
    /*  81 */ {"KL_Check_sat_id", 1, false},
    /*  82 */ {"KL_Check_sat_id", 1, false},
    /*  83 */ {"KL_Check_time_ref", 1, false},
    /*  84 */ {"KL_Geoid_undu", 1, true},
    /*  85 */ {"KL_Dhccorr", 2, true},
    /*  86 */ {"KL_Dhcsin", 1, true},
    /*  87 */ {"KL_Legfdn", 1, true},
    /*  88 */ {"KL_Load_orbit_file_list", 7, false},
    /*  89 */ {"KL_Load_doris_orbit_file_list", 4, false},
    /*  90 */ {"KL_Load_sp3_orbit_file_list", 7, false},
    /*  91 */ {"KL_Load_oem_orbit_file_list", 4, false},
    /*  92 */ {"KL_Load_default_orbit_file_list", 3, false},
    /*  93 */ {"KL_Overlapping_Files", 1, false},
    /*  94 */ {"KL_bulb_create_a", 3, false},
    /*  95 */ {"KL_bulb_create_b", 1, false},
    /*  96 */ {"KL_bulb_create_b_old", 1, false},
    /*  97 */ {"KL_Load_iers_list", 11, false},
    /*  98 */ {"KL_SP3_time_conv", 3, false},
    /*  99 */ {"KL_OEM_time_conv", 3, false},
    /* 100 */ {"KL_Get_time_in_ref", 1, false},
    /* 101 */ {"kl_time_transport_to_ascii", 26, false},
    /* 102 */ {"kl_time_transport_to_transport", 18, false},
    /* 103 */ {"kl_time_transport_to_processing", 17, false},
    /* 104 */ {"kl_time_processing_to_ascii", 19, false},
    /* 105 */ {"kl_time_processing_to_transport", 13, false},
    /* 106 */ {"kl_time_processing_to_processing", 11, false},
    /* 107 */ {"kl_time_ascii_to_ascii", 29, false},
    /* 108 */ {"kl_time_ascii_to_transport", 21, false},
    /* 109 */ {"kl_time_ascii_to_processing", 19, false},
    /* 110 */ {"KL_Time_check_transport_inputs", 9, false},
    /* 111 */ {"KL_Time_check_transport_outputs", 3, false},
    /* 112 */ {"KL_Time_check_processing_inputs", 3, false},
    /* 113 */ {"KL_Time_check_processing_outputs", 2, false},
    /* 114 */ {"KL_Time_check_ascii_inputs", 4, false},
    /* 115 */ {"KL_Time_check_ascii_outputs", 2, false},
    /* 116 */ {"KL_Time_check_ascii_format", 1, false},
    /* 117 */ {"KL_Time_check_ascii_bom_eom", 1, false},
    /* 118 */ {"KL_Time_t2t_ref_to_tai", 4, false},
    /* 119 */ {"KL_Time_t2t_ref_from_tai", 3, false},
    /* 120 */ {"KL_Time_t2t_format_to_std", 1, false},
    /* 121 */ {"KL_Time_p2t_format_to_std", 1, false},
    /* 122 */ {"KL_Time_a2t_format_to_std", 9, false},
    /* 123 */ {"KL_Time_t2a_format_from_std", 8, false},
    /* 124 */ {"kl_time_add", 4, false},
    /* 125 */ {"kl_time_diff", 4, false},
    /* 126 */ {"kl_time_obt_to_time", 8, false},
    /* 127 */ {"kl_time_time_to_obt", 8, false},
    /* 128 */ {"kl_time_get_leap_second_info", 4, false},
    /* 129 */ {"kl_time_ref_init_file", 27, false},
    /* 130 */ {"kl_time_ref_init", 10, false},
    /* 131 */ {"kl_time_ref_close", 1, false},
    /* 132 */ {"kl_time_id_init", 22, false},
    /* 133 */ {"KL_Load_init_list", 6, false},
    /* 134 */ {"KL_Time_corr_init", 2, false},
    /* 135 */ {"kl_change_cart_cs", 12, false},
    /* 136 */ {"kl_geod_to_cart", 2, false},
    /* 137 */ {"kl_cart_to_geod", 8, false},
    /* 138 */ {"kl_kepl_to_cart", 7, false},
    /* 139 */ {"kl_cart_to_kepl", 10, false},
    /* 140 */ {"kl_sun", 7, false},
    /* 141 */ {"kl_moon", 7, false},
    /* 142 */ {"kl_planet", 8, false},
    /* 143 */ {"kl_star_radec", 7, false},
    /* 144 */ {"kl_geod_distance", 6, false},
    /* 145 */ {"kl_time_current_time", 4, true},
    /* 146 */ {"KL_Default_sat_init", 4, false},
    /* 147 */ {"kl_run_init", 7, false},
    /* 148 */ {"kl_get_rotation_angles", 2, true},
    /* 149 */ {"kl_get_rotated_vectors", 2, true},
    /* 150 */ {"kl_position_on_orbit", 5, false},
    /* 151 */ {"kl_quaternions_to_vectors", 1, true},
    /* 152 */ {"kl_vectors_to_quaternions", 2, true},
    /* 153 */ {"kl_star_catalog", 7, true},
    /* 154 */ {"kl_cart_to_radec", 4, false},
    /* 155 */ {"kl_radec_to_cart", 4, false},
    /* 156 */ {"kl_topocentric_to_ef", 4, true},
    /* 157 */ {"kl_ef_to_topocentric", 4, true},
    /* 158 */ {"kl_euler_to_matrix", 0, false},
    /* 159 */ {"kl_matrix_to_euler", 3, true},
    /* 160 */ {"kl_model_init", 3, false},
    /* 161 */ {"kl_model_close", 1, false},
    /* 162 */ {"KL_Get_rotation_matrix", 1, true},
    /* 163 */ {"kl_geoid_calc", 4, true},
    /* 164 */ {"kl_quaternions_interpol", 2, true},
    /* 165 */ {"KL_Sun_PosVel_Sun_Travel_Time", 3, false},
    /* 166 */ {"KL_Sun_travel_time", 7, false},
    /* 167 */ {"kl_time_cuc_to_processing", 3, false},
    /* 168 */ {"kl_time_processing_to_cuc", 4, false},
    /* 169 */ {"KL_Get_CUC_processing_epoch", 1, false},
    /* 170 */ {"KL_Cuc_check_inputs", 5, false},
    /* 171 */ {"KL_Cuc_get_data_from_P_field", 1, false},
    /* 172 */ {"KL_Cuc_compute_P_field", 1, false},
    /* 173 */ {"KL_Cart_to_geod_compute", 6, false},
    /* 174 */ {"KL_Polar_Motion_Rotation", 2, false},
};

namespace {
// Each pair gives a code and the position it takes in place of its own number. The suffix of the
// array name is the public index, here 0, and not the internal ID, which is 101. That function has
// 26 codes, numbered 0 to 25, so the pair concerns the last one. Bit positions start at 0, so -1
// is not a position in the vector. The row in Err_matrix_vec gives the length of this array as a
// separate number, 1, which must be raised by hand when a pair is added.
constexpr BitMove moves_0[] = {{25, -1}};
// Public index 6 is internal ID 107, with 29 codes numbered 0 to 28. Codes 0 to 26 have no pair
// and keep their own bit, while the last two go to 32 and 33. Counting 32 bits to a word, 29 codes
// would fit in one, but position 32 is bit 0 of the second word and 33 is bit 1 of it. That is why
// this row of Err_matrix_vec asks for two vector words where the other functions have one.
// Changing these targets means checking that word count, and the pair count of 2 as well.
constexpr BitMove moves_6[] = {{27, 32}, {28, 33}};
// Public index 20 is internal ID 138; internal ID 20 belongs to a different function, so the two
// numberings must not be mixed. The function has seven codes, 0 to 6, and the pair takes out one
// from the middle. Codes 3 to 6 have no pair of their own, so they do not close up over the gap:
// code 3 still belongs to bit 3. The pair count in the row of Err_matrix_vec is 1 and has to match
// this array.
constexpr BitMove moves_20[] = {{2, -1}};
} // namespace

/* Public functions in table order (the first match wins): internal ID, public
 * index, code count, vector words, codes moved from their own bit. */
const PublicSpec Err_matrix_vec[] = {
    {101, 0, 26, 1, moves_0, 1}, /* kl_time_transport_to_ascii */
    {102, 1, 18, 1, nullptr, 0}, /* kl_time_transport_to_transport */
    {103, 2, 17, 1, nullptr, 0}, /* kl_time_transport_to_processing */
    {104, 3, 19, 1, nullptr, 0}, /* kl_time_processing_to_ascii */
    {105, 4, 13, 1, nullptr, 0}, /* kl_time_processing_to_transport */
    {106, 5, 11, 1, nullptr, 0}, /* kl_time_processing_to_processing */
    {107, 6, 29, 2, moves_6, 2}, /* kl_time_ascii_to_ascii */
    {108, 7, 21, 1, nullptr, 0}, /* kl_time_ascii_to_transport */
    {109, 8, 19, 1, nullptr, 0}, /* kl_time_ascii_to_processing */
    {124, 9, 4, 1, nullptr, 0}, /* kl_time_add */
    {125, 10, 4, 1, nullptr, 0}, /* kl_time_diff */
    {126, 11, 8, 1, nullptr, 0}, /* kl_time_obt_to_time */
    {127, 12, 8, 1, nullptr, 0}, /* kl_time_time_to_obt */
    {129, 13, 27, 1, nullptr, 0}, /* kl_time_ref_init_file */
    {130, 14, 10, 1, nullptr, 0}, /* kl_time_ref_init */
    {132, 15, 22, 1, nullptr, 0}, /* kl_time_id_init */
    {131, 16, 1, 1, nullptr, 0}, /* kl_time_ref_close */
    {135, 17, 12, 1, nullptr, 0}, /* kl_change_cart_cs */
    {136, 18, 2, 1, nullptr, 0}, /* kl_geod_to_cart */
    {137, 19, 8, 1, nullptr, 0}, /* kl_cart_to_geod */
    {138, 20, 7, 1, moves_20, 1}, /* kl_kepl_to_cart */
    {139, 21, 10, 1, nullptr, 0}, /* kl_cart_to_kepl */
    {140, 22, 7, 1, nullptr, 0}, /* kl_sun */
    {141, 23, 7, 1, nullptr, 0}, /* kl_moon */
    {142, 24, 8, 1, nullptr, 0}, /* kl_planet */
    {143, 25, 7, 1, nullptr, 0}, /* kl_star_radec */
    {144, 26, 6, 1, nullptr, 0}, /* kl_geod_distance */
    {128, 27, 4, 1, nullptr, 0}, /* kl_time_get_leap_second_info */
    {146, 28, 4, 1, nullptr, 0}, /* KL_Default_sat_init */
    {147, 29, 7, 1, nullptr, 0}, /* kl_run_init */
    {148, 30, 2, 1, nullptr, 0}, /* kl_get_rotation_angles */
    {149, 31, 2, 1, nullptr, 0}, /* kl_get_rotated_vectors */
    {150, 32, 5, 1, nullptr, 0}, /* kl_position_on_orbit */
    {151, 33, 1, 1, nullptr, 0}, /* kl_quaternions_to_vectors */
    {152, 34, 2, 1, nullptr, 0}, /* kl_vectors_to_quaternions */
    {153, 35, 7, 1, nullptr, 0}, /* kl_star_catalog */
    {154, 36, 4, 1, nullptr, 0}, /* kl_cart_to_radec */
    {155, 37, 4, 1, nullptr, 0}, /* kl_radec_to_cart */
    {38, 38, 4, 1, nullptr, 0}, /* KL_Eclipse */
    {39, 39, 4, 1, nullptr, 0}, /* KL_Coticchia_Surace */
    {0, 0, 0, 0, nullptr, 0}, /* empty record */
    {159, 41, 3, 1, nullptr, 0}, /* kl_matrix_to_euler */
    {160, 42, 3, 1, nullptr, 0}, /* kl_model_init */
    {161, 43, 1, 1, nullptr, 0}, /* kl_model_close */
    {163, 44, 4, 1, nullptr, 0}, /* kl_geoid_calc */
    {164, 45, 2, 1, nullptr, 0}, /* kl_quaternions_interpol */
    {167, 46, 3, 1, nullptr, 0}, /* kl_time_cuc_to_processing */
    {168, 47, 4, 1, nullptr, 0}, /* kl_time_processing_to_cuc */
};

} // namespace kelvo::kl
