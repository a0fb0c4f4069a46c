/*
 * Message-table records and public-function table of the KELVO_POINTING module.
 * The texts of each function stand in its family's message file; records of
 * functions outside this library's ray tracer carry the engine's fallback texts.
 */
#include "error/kp_err_tables.h"

#include <iterator>

namespace kelvo::kp {

using err::BitMove;
using err::MsgRecord;
using err::PublicSpec;

/* Indexed by internal function ID: name, code count, starred (no function of the
 * system reports under the ID). IDs 33 and 34 carry the same name. */
const MsgRecord KP_Err_msg_vec[] = {
    /*   0 */ {"kp_silent", 0, false},
    /*   1 */ {"kp_verbose", 0, false},
    /*   2 */ {"KP_Raytrace_Ref", 19, false},
    /*   3 */ {"KP_Plane_Calculation", 1, false},
    /*   4 */ {"KP_Geodetic_Coord_Calculation", 3, false},
    /*   5 */ {"KP_Std_Ind_Ref", 2, false},
    /*   6 */ {"KP_Std_Atm", 2, false},
    /*   7 */ {"KP_Rkqs", 3, false},
    /*   8 */ {"KP_Rkck", 2, false},
    /*   9 */ {"KP_Derivs", 2, false},
    /*  10 */ {"KP_3D_To_Plane", 1, false},
    /*  11 */ {"KP_Atmosphere_Intersection", 1, false},
    /*  12 */ {"KP_Cross_Roraz", 1, false},
    /*  13 */ {"KP_Star_Ref", 6, true},
    /*  14 */ {"KP_Altitude_Ref", 10, false},
    /*  15 */ {"KP_Range", 2, true},
    /*  16 */ {"KP_Range_Rate", 1, true},
    /*  17 */ {"KP_Range_Rate_old", 8, true},
    /*  18 */ {"KP_Pt_Len_Ellipse_Taylor", 1, true},
    /*  19 */ {"KP_Inc_Angle", 5, true},
    /*  20 */ {"KP_Gr_Range_Taylor", 3, true},
    /*  21 */ {"KP_Sta_Vis", 13, true},
    /*  22 */ {"KP_User_Ind_Ref", 3, true},
    /*  23 */ {"KP_Tan_Pred_Ref", 4, true},
    /*  24 */ {"KP_Alt_Pred_Ref", 6, true},
    /*  25 */ {"KP_Star_Pred_Ref", 6, true},
    /*  26 */ {"KP_Tan_Correct", 1, true},
    /*  27 */ {"KP_Star_Correct", 1, true},
    /*  28 */ {"KP_Reset_target_data", 0, true},
    /*  29 */ {"KP_Allocate_target_data_memory", 0, true},
    /*  30 */ {"KP_Body_tangent_pt", 5, true},
    /*  31 */ {"KP_Read_att_gen_files", 8, true},
    /*  32 */ {"KP_Get_att_rotation", 4, true},
    /*  33 */ {"KP_Star_tracker_to_j2000", 5, true},
    /*  34 */ {"KP_Star_tracker_to_j2000", 3, true},
    /*  35 */ {"KP_Find_vec", 12, true},
    /*  36 */ {"KP_Create_base", 4, true},
    /*  37 */ {"KP_Aberration_correction", 2, true},
    /*  38 */ {"KP_DEM_inter", 8, true},
    /*  39 */ {"KP_LOS_surface_inter", 11, true},
    /*  40 */ {"KP_Change_ef_to_top", 1, true},
    /*  41 */ {"KP_Change_top_to_ef", 1, true},
    /*  42 */ {"KP_Select_ray", 3, true},
    /*  43 */ {"KP_filter_los", 4, true},
    /*  44 */ {"KP_Longitude_Intersection_algo", 3, true},
    /*  45 */ {"KP_Latitude_Intersection_algo", 4, true},
    /*  46 */ {"KP_Check_ray_max_alt", 4, true},
    /*  47 */ {"KP_Dem_compute_degraded_solution", 3, true},
    /*  48 */ {"KP_Get_dem_cell", 5, true},
    /*  49 */ {"KP_Get_dem_cell_no_cache", 2, true},
    /*  50 */ {"KP_Get_cell_points", 1, true},
    /*  51 */ {"kp_sat_nominal_att_init", 1, true},
    /*  52 */ {"kp_sat_nominal_att_init_model", 1, true},
    /*  53 */ {"kp_sat_nominal_att_init_harmonic", 2, true},
    /*  54 */ {"kp_sat_nominal_att_init_file", 7, true},
    /*  55 */ {"kp_sat_nominal_att_close", 1, true},
    /*  56 */ {"kp_sat_att_angle_init", 1, true},
    /*  57 */ {"kp_sat_att_matrix_init", 2, true},
    /*  58 */ {"kp_sat_att_init_harmonic", 2, true},
    /*  59 */ {"kp_sat_att_init_file", 11, true},
    /*  60 */ {"kp_sat_att_quat_plus_matrix_init", 3, true},
    /*  61 */ {"kp_sat_att_quat_plus_angle_init", 3, true},
    /*  62 */ {"kp_sat_att_close", 1, true},
    /*  63 */ {"kp_instr_att_angle_init", 1, true},
    /*  64 */ {"kp_instr_att_matrix_init", 2, true},
    /*  65 */ {"kp_instr_att_init_harmonic", 2, true},
    /*  66 */ {"kp_instr_att_init_file", 7, true},
    /*  67 */ {"kp_instr_att_close", 1, true},
    /*  68 */ {"kp_change_frame", 6, true},
    /*  69 */ {"kp_attitude_init", 1, true},
    /*  70 */ {"kp_attitude_compute", 25, true},
    /*  71 */ {"kp_attitude_user_set", 7, true},
    /*  72 */ {"kp_attitude_close", 1, true},
    /*  73 */ {"kp_set_az_el_definition", 4, true},
    /*  74 */ {"kp_atmos_init", 5, true},
    /*  75 */ {"kp_atmos_close", 1, true},
    /*  76 */ {"kp_dem_init", 16, true},
    /*  77 */ {"kp_dem_compute", 3, true},
    /*  78 */ {"kp_dem_close", 1, true},
    /*  79 */ {"kp_dem_get_info", 6, true},
    /*  80 */ {"kp_dem_id_configure", 9, true},
    /*  81 */ {"kp_dem_get_cell_value", 7, true},
    /*  82 */ {"kp_dem_get_cell_geod", 1, true},
    /*  83 */ {"kp_target_inter", 19, true},
    /*  84 */ {"kp_target_travel_time", 16, true},
    /*  85 */ {"kp_target_ground_range", 12, true},
    /*  86 */ {"kp_target_incidence_angle", 10, true},
    /*  87 */ {"kp_target_range", 11, true},
    /*  88 */ {"kp_target_range_rate", 11, true},
    /*  89 */ {"kp_target_tangent", 18, true},
    /*  90 */ {"kp_target_altitude", 17, true},
    /*  91 */ {"kp_target_star", 18, true},
    /*  92 */ {"kp_target_station", 8, true},
    /*  93 */ {"kp_target_generic", 5, true},
    /*  94 */ {"kp_target_reflected", 28, true},
    /*  95 */ {"kp_target_sc", 5, true},
    /*  96 */ {"kp_multi_target_inter", 19, true},
    /*  97 */ {"kp_multi_target_travel_time", 16, true},
    /*  98 */ {"kp_target_list_inter", 19, true},
    /*  99 */ {"kp_target_extra_vector", 14, true},
    /* 100 */ {"kp_target_extra_main", 16, true},
    /* 101 */ {"kp_target_extra_aux", 22, true},
    /* 102 */ {"kp_target_extra_ef_target", 20, true},
    /* 103 */ {"kp_target_extra_target_to_sun", 22, true},
    /* 104 */ {"kp_target_extra_target_to_moon", 22, true},
    /* 105 */ {"kp_target_extra_specular_reflection", 16, true},
    /* 106 */ {"kp_target_list_extra_vector", 13, true},
    /* 107 */ {"kp_target_list_extra_main", 15, true},
    /* 108 */ {"kp_target_list_extra_aux", 21, true},
    /* 109 */ {"kp_target_list_extra_ef_target", 19, true},
    /* 110 */ {"kp_target_list_extra_specular_reflection", 15, true},
    /* 111 */ {"kp_target_list_extra_target_to_sun", 21, true},
    /* 112 */ {"kp_target_list_extra_target_to_moon", 21, true},
    /* 113 */ {"kp_target_tangent_sun", 13, true},
    /* 114 */ {"kp_target_tangent_moon", 12, true},
    /* 115 */ {"kp_target_close", 1, true},
    /* 116 */ {"KP_Init_tile_db", 2, true},
    /* 117 */ {"KP_Get_dem_cell_cache", 2, true},
    /* 118 */ {"KP_elev_compute", 4, true},
    /* 119 */ {"KP_load_tile", 3, true},
    /* 120 */ {"KP_open_tile", 5, true},
    /* 121 */ {"KP_get_map", 5, true},
    /* 122 */ {"KP_construct_LOS", 3, true},
    /* 123 */ {"KP_get_max_alt", 2, true},
    /* 124 */ {"kp_gen_dem_max_altitude_file", 9, true},
    /* 125 */ {"kp_gen_dem_altitudes_from_ellipsoid", 11, true},
    /* 126 */ {"kp_attitude_define", 3, true},
    /* 127 */ {"KP_attitude_define_sat_nom_trans", 1, true},
    /* 128 */ {"KP_attitude_define_sat_trans", 1, true},
    /* 129 */ {"KP_attitude_define_instr_trans", 1, true},
    /* 130 */ {"KP_attdef_file_mode", 5, true},
    /* 131 */ {"kp_attitude_transform", 6, true},
    /* 132 */ {"kp_get_attitude_data", 12, true},
    /* 133 */ {"kp_gen_attitude_data", 19, true},
    /* 134 */ {"kp_gen_attitude_file", 5, true},
    /* 135 */ {"KP_Sun", 3, true},
    /* 136 */ {"KP_EF_to_EF", 2, false},
    /* 137 */ {"KP_Rotate_with_light_travel_time", 4, false},
    /* 138 */ {"KP_Get_light_propagation_model", 1, false},
    /* 139 */ {"kp_run_init", 3, true},
    /* 140 */ {"KP_light_propagation", 2, true},
    /* 141 */ {"KP_target_inter_init_check", 10, true},
    /* 142 */ {"KP_multi_target_inter_atmo", 3, true},
};

namespace {
/* Codes reported away from their own bit (-1: never in the vector). Where two
 * codes share a bit (IDs 111 and 139), the bit reads as the higher code. */
constexpr BitMove moves_59[] = {{9, -1}};
// Code 8 is the last of the nine codes (0 to 8) that record 80 holds, and -1 keeps it out of the
// vector, so the public row for ID 80 counts 8 codes where the record counts 9. The same
// arithmetic holds wherever -1 appears: public count equals record count less the codes without a
// bit. Change both when adding such a pair; the pair count itself follows through std::size in the
// row.
constexpr BitMove moves_80[] = {{8, -1}};
// Each pair is {code, bit}. Codes 0 to 2 have no pair and stay on their own bits, while 3 to 18
// each sit one higher, which leaves bit 3 without a code. Code 3 therefore sets bit 4, and the
// last of the 19 codes, 18, sets bit 19. A raw vector word of ID 83 must not be read as if bit
// number and code were equal from bit 4 upwards.
constexpr BitMove moves_83[] = {{3, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 8},   {8, 9},
                                {9, 10},  {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15},
                                {15, 16}, {16, 17}, {17, 18}, {18, 19}};
// The gap lies at bit 8 here: codes 0 to 7 keep their bits and 8 to 15 move up by one, so the 16
// codes of ID 100 end on bit 16. The pairs have to run through to the last code, because a code
// left out falls back to its own bit, which the code below it already uses; without {15, 16},
// codes 14 and 15 would both land on bit 15.
constexpr BitMove moves_100[] = {{8, 9},   {9, 10},  {10, 11}, {11, 12},
                                 {12, 13}, {13, 14}, {14, 15}, {15, 16}};
// Same gap at bit 8 as for ID 100, carried on through code 21 because ID 101 has 22 codes. The top
// bit is 22, which still fits the single vector word of its row, as a long has at least 32 bits.
constexpr BitMove moves_101[] = {{8, 9},   {9, 10},  {10, 11}, {11, 12}, {12, 13},
                                 {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18},
                                 {18, 19}, {19, 20}, {20, 21}, {21, 22}};
// One table serves two rows, IDs 103 and 104, so an edit here changes the vector layout of both
// functions. Codes 0 to 13 stay in place, bit 14 has no code, and 14 to 21 take bits 15 to 22. If
// only one of the two functions needs a different layout, it needs a table of its own.
constexpr BitMove moves_103_104[] = {{14, 15}, {15, 16}, {16, 17}, {17, 18},
                                     {18, 19}, {19, 20}, {20, 21}, {21, 22}};
// These pairs equal those of ID 100, and both functions have 16 codes, yet each row points to its
// own table. A change to one layout therefore leaves the other as it is, unlike the shared table
// for IDs 103 and 104.
constexpr BitMove moves_105[] = {{8, 9},   {9, 10},  {10, 11}, {11, 12},
                                 {12, 13}, {13, 14}, {14, 15}, {15, 16}};
// ID 107 has 15 codes and its gap is at bit 3, not at bit 8 as in ID 100, so the tables of the two
// functions can't be exchanged. For example, code 5 sets bit 6 here but bit 5 for ID 100, and the
// last code, 14, sets bit 15.
constexpr BitMove moves_107[] = {{3, 4},  {4, 5},   {5, 6},   {6, 7},   {7, 8},   {8, 9},
                                 {9, 10}, {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}};
// Bit 6 is the one left without a code: 0 to 5 keep their places and 6 to 20 shift to bits 7 to
// 21. With 21 codes and no -1 entry, the record and the public row of ID 108 carry the same count.
constexpr BitMove moves_108[] = {{6, 7},   {7, 8},   {8, 9},   {9, 10},  {10, 11},
                                 {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16},
                                 {16, 17}, {17, 18}, {18, 19}, {19, 20}, {20, 21}};
// Record 109 has 19 codes, 0 to 18, and two of them get no bit, hence the 17 in its public row.
// Code 18 has no pair and so stays on bit 18, above the two empty places. The count of 17 is thus
// a number of codes and not a limit on the bit number: a loop over bits 0 to 16 would miss code
// 18.
constexpr BitMove moves_109[] = {{16, -1}, {17, -1}};
// The gap is at bit 6 as for ID 108, but the table stops at code 14, since ID 110 has 15 codes.
// The tables differ in length, so a code added to ID 110 needs its own pair here: code 15 would go
// to bit 16, as bit 15 already belongs to code 14.
constexpr BitMove moves_110[] = {{6, 7},   {7, 8},   {8, 9},   {9, 10}, {10, 11},
                                 {11, 12}, {12, 13}, {13, 14}, {14, 15}};
// The shift is not constant here. Code 0 stays, 1 to 11 move up by two, 12 to 17 by three, 18 has
// no bit, and 19 and 20 move up by one; bits 1, 2 and 14 stay without a code. Codes 17 and 19 both
// land on bit 20, which reads as 19, so a stored code 17 comes back from the vector as 19. With 18
// left out, 20 of the 21 codes in the record are counted in the public row.
constexpr BitMove moves_111[] = {{1, 3},   {2, 4},   {3, 5},   {4, 6},   {5, 7},
                                 {6, 8},   {7, 9},   {8, 10},  {9, 11},  {10, 12},
                                 {11, 13}, {12, 15}, {13, 16}, {14, 17}, {15, 18},
                                 {16, 19}, {17, 20}, {18, -1}, {19, 20}, {20, 21}};
// Unlike the pair of IDs 103 and 104, IDs 111 and 112 can't share a table. In this one a single
// gap at bit 12 moves codes 12 to 20 up by one, and codes 0 to 11 keep their bits: code 11 sets
// bit 11 here but bit 13 for ID 111.
constexpr BitMove moves_112[] = {{12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17},
                                 {17, 18}, {18, 19}, {19, 20}, {20, 21}};
// Code 2 has no pair and keeps bit 2, so all three codes of ID 139 meet on that bit, and bits 0
// and 1 stay clear. Whichever was stored, the vector gives back code 2; only the error structure
// can still tell them apart.
constexpr BitMove moves_139[] = {{0, 2}, {1, 2}};
} // namespace

/* Public functions in table order, position = public index: internal ID, public
 * index, code count, vector words, codes moved from their own bit. */
const PublicSpec Err_matrix_vec[] = {
    {51, 0, 1, 1, nullptr, 0}, /* kp_sat_nominal_att_init */
    {52, 1, 1, 1, nullptr, 0}, /* kp_sat_nominal_att_init_model */
    {53, 2, 2, 1, nullptr, 0}, /* kp_sat_nominal_att_init_harmonic */
    {54, 3, 7, 1, nullptr, 0}, /* kp_sat_nominal_att_init_file */
    {55, 4, 1, 1, nullptr, 0}, /* kp_sat_nominal_att_close */
    {56, 5, 1, 1, nullptr, 0}, /* kp_sat_att_angle_init */
    {57, 6, 2, 1, nullptr, 0}, /* kp_sat_att_matrix_init */
    {58, 7, 2, 1, nullptr, 0}, /* kp_sat_att_init_harmonic */
    {59, 8, 10, 1, moves_59, static_cast<int>(std::size(moves_59))}, /* kp_sat_att_init_file */
    {60, 9, 3, 1, nullptr, 0},   /* kp_sat_att_quat_plus_matrix_init */
    {61, 10, 3, 1, nullptr, 0},  /* kp_sat_att_quat_plus_angle_init */
    {62, 11, 1, 1, nullptr, 0},  /* kp_sat_att_close */
    {63, 12, 1, 1, nullptr, 0},  /* kp_instr_att_angle_init */
    {64, 13, 2, 1, nullptr, 0},  /* kp_instr_att_matrix_init */
    {65, 14, 2, 1, nullptr, 0},  /* kp_instr_att_init_harmonic */
    {66, 15, 7, 1, nullptr, 0},  /* kp_instr_att_init_file */
    {67, 16, 1, 1, nullptr, 0},  /* kp_instr_att_close */
    {68, 17, 6, 1, nullptr, 0},  /* kp_change_frame */
    {69, 18, 1, 1, nullptr, 0},  /* kp_attitude_init */
    {70, 19, 25, 1, nullptr, 0}, /* kp_attitude_compute */
    {71, 20, 7, 1, nullptr, 0},  /* kp_attitude_user_set */
    {72, 21, 1, 1, nullptr, 0},  /* kp_attitude_close */
    {73, 22, 4, 1, nullptr, 0},  /* kp_set_az_el_definition */
    {74, 23, 5, 1, nullptr, 0},  /* kp_atmos_init */
    {75, 24, 1, 1, nullptr, 0},  /* kp_atmos_close */
    {76, 25, 16, 1, nullptr, 0}, /* kp_dem_init */
    {77, 26, 3, 1, nullptr, 0},  /* kp_dem_compute */
    {78, 27, 1, 1, nullptr, 0},  /* kp_dem_close */
    {79, 28, 6, 1, nullptr, 0},  /* kp_dem_get_info */
    {80, 29, 8, 1, moves_80, static_cast<int>(std::size(moves_80))},  /* kp_dem_id_configure */
    {81, 30, 7, 1, nullptr, 0},                                       /* kp_dem_get_cell_value */
    {82, 31, 1, 1, nullptr, 0},                                       /* kp_dem_get_cell_geod */
    {83, 32, 19, 1, moves_83, static_cast<int>(std::size(moves_83))}, /* kp_target_inter */
    {84, 33, 16, 1, nullptr, 0},                                      /* kp_target_travel_time */
    {85, 34, 12, 1, nullptr, 0},                                      /* kp_target_ground_range */
    {86, 35, 10, 1, nullptr, 0}, /* kp_target_incidence_angle */
    {87, 36, 11, 1, nullptr, 0}, /* kp_target_range */
    {88, 37, 11, 1, nullptr, 0}, /* kp_target_range_rate */
    {89, 38, 18, 1, nullptr, 0}, /* kp_target_tangent */
    {90, 39, 17, 1, nullptr, 0}, /* kp_target_altitude */
    {91, 40, 18, 1, nullptr, 0}, /* kp_target_star */
    {92, 41, 8, 1, nullptr, 0},  /* kp_target_station */
    {93, 42, 5, 1, nullptr, 0},  /* kp_target_generic */
    {94, 43, 28, 2, nullptr, 0}, /* kp_target_reflected */
    {95, 44, 5, 1, nullptr, 0},  /* kp_target_sc */
    {96, 45, 19, 1, nullptr, 0}, /* kp_multi_target_inter */
    {97, 46, 16, 1, nullptr, 0}, /* kp_multi_target_travel_time */
    {98, 47, 19, 1, nullptr, 0}, /* kp_target_list_inter */
    {99, 48, 14, 1, nullptr, 0}, /* kp_target_extra_vector */
    {100, 49, 16, 1, moves_100, static_cast<int>(std::size(moves_100))}, /* kp_target_extra_main */
    {101, 50, 22, 1, moves_101, static_cast<int>(std::size(moves_101))}, /* kp_target_extra_aux */
    {102, 51, 20, 1, nullptr, 0}, /* kp_target_extra_ef_target */
    {103, 52, 22, 1, moves_103_104,
     static_cast<int>(std::size(moves_103_104))}, /* kp_target_extra_target_to_sun */
    {104, 53, 22, 1, moves_103_104,
     static_cast<int>(std::size(moves_103_104))}, /* kp_target_extra_target_to_moon */
    {105, 54, 16, 1, moves_105,
     static_cast<int>(std::size(moves_105))}, /* kp_target_extra_specular_reflection */
    {106, 55, 13, 1, nullptr, 0},             /* kp_target_list_extra_vector */
    {107, 56, 15, 1, moves_107,
     static_cast<int>(std::size(moves_107))}, /* kp_target_list_extra_main */
    {108, 57, 21, 1, moves_108,
     static_cast<int>(std::size(moves_108))}, /* kp_target_list_extra_aux */
    {109, 58, 17, 1, moves_109,
     static_cast<int>(std::size(moves_109))}, /* kp_target_list_extra_ef_target */
    {110, 59, 15, 1, moves_110,
     static_cast<int>(std::size(moves_110))}, /* kp_target_list_extra_specular_reflection */
    {111, 60, 20, 1, moves_111,
     static_cast<int>(std::size(moves_111))}, /* kp_target_list_extra_target_to_sun */
    {112, 61, 21, 1, moves_112,
     static_cast<int>(std::size(moves_112))}, /* kp_target_list_extra_target_to_moon */
    {113, 62, 13, 1, nullptr, 0},             /* kp_target_tangent_sun */
    {114, 63, 12, 1, nullptr, 0},             /* kp_target_tangent_moon */
    {115, 64, 1, 1, nullptr, 0},              /* kp_target_close */
    {124, 65, 9, 1, nullptr, 0},              /* kp_gen_dem_max_altitude_file */
    {125, 66, 11, 1, nullptr, 0},             /* kp_gen_dem_altitudes_from_ellipsoid */
    {126, 67, 3, 1, nullptr, 0},              /* kp_attitude_define */
    {131, 68, 6, 1, nullptr, 0},              /* kp_attitude_transform */
    {132, 69, 12, 1, nullptr, 0},             /* kp_get_attitude_data */
    {133, 70, 19, 1, nullptr, 0},             /* kp_gen_attitude_data */
    {134, 71, 5, 1, nullptr, 0},              /* kp_gen_attitude_file */
    {139, 72, 3, 1, moves_139, static_cast<int>(std::size(moves_139))}, /* kp_run_init */
};

// The message table is indexed by internal ID, so its 143 records must cover IDs 0 to 142 without
// a gap. The check compares lengths only: two swapped records pass it and would give each function
// the other's name. Add a new record at the end and raise kp_n_records with it, as the module
// descriptor hands that constant on as the table's length.
static_assert(std::size(KP_Err_msg_vec) == kp_n_records);
// kp_n_publics also bounds the linear searches in KP_Find_low_function_index and
// KP_Find_high_function_index, which return the row position. The order of rows is not checked
// here: position and public index must agree, although internal IDs jump, as from 115 in row 64 to
// 124 in row 65. The count must not exceed KP_NO_PUBLIC_RECORD either, because
// KP_Check_if_public_function takes any position below that value as a match.
static_assert(std::size(Err_matrix_vec) == kp_n_publics);

} // namespace kelvo::kp
