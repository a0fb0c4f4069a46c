/*
 * Message-table records and public-function table of the KELVO_VISIBILITY module.
 * The texts of each function stand in its family's message file; the records
 * without texts (functions of the library outside this system) get the engine's
 * fallback texts. Their code counts: those a public record's map spells out, 30
 * (all the codes one vector word carries) for a public record whose map is the
 * identity, and none for the other records.
 */
#include "kv_err_tables.h"

namespace kelvo::kv {

using err::BitMove;
using err::MsgRecord;
using err::PublicSpec;

/* Indexed by internal function ID: name, code count, starred (no function of the
 * system reports under the ID). */
const MsgRecord KV_Err_msg_vec[] = {
    /*  0 */ {"KV_Init_Err", 0, false},
    /*  1 */ {"KV_Print_Err_Msg", 0, false},
    /*  2 */ {"KV_Silent", 0, false},
    /*  3 */ {"KV_Verbose", 0, false},
    /*  4 */ {"KV_Put_Err", 0, false},
    /*  5 */ {"KV_Check_Err", 0, false},
    /*  6 */ {"KV_Err_Msg", 0, false},
    /*  7 */ {"kv_zone_vis_time", 66, false},
    /*  8 */ {"KV_Check_Visibility_Segments", 6, false},
    /*  9 */ {"KV_Gnom2Rect", 1, false},
    /* 10 */ {"KV_Point_Interm", 1, false},
    /* 11 */ {"KV_Compute_OSF_SDF_step", 2, false},
    /* 12 */ {"KV_Zone_rec_conversion", 2, false},
    /* 13 */ {"kv_station_vis_time", 38, false},
    /* 14 */ {"kv_sta_inputs_check", 0, true},
    /* 15 */ {"kv_azel2lonlat", 0, true},
    /* 16 */ {"kv_call_stavis", 8, false},
    /* 17 */ {"kv_zero_doppler", 0, true},
    /* 18 */ {"kv_sc_vis_time", 30, true},
    /* 19 */ {"KV_Sc_vis_check", 0, true},
    /* 20 */ {"KV_Sc_inputs_check", 0, true},
    /* 21 */ {"KV_Roraz_check", 0, true},
    /* 22 */ {"kv_set_sc_vis_time_step", 30, true},
    /* 23 */ {"kv_celestial_body_vis_time", 30, true},
    /* 24 */ {"KV_Celestial_body_vis_check", 0, true},
    /* 25 */ {"kv_swath_pos", 21, true},
    /* 26 */ {"kv_star_vis_time", 32, true},
    /* 27 */ {"kv_star_main", 0, true},
    /* 28 */ {"kv_single_fov", 0, true},
    /* 29 */ {"kv_star_inputs_check", 0, true},
    /* 30 */ {"kv_multizones_vis_time", 8, true},
    /* 31 */ {"KV_Overlap_multizones", 0, true},
    /* 32 */ {"kv_multistations_vis_time", 8, true},
    /* 33 */ {"KV_Overlap_multistations", 0, true},
    /* 34 */ {"kv_time_segments_not", 30, true},
    /* 35 */ {"kv_time_segments_or", 30, true},
    /* 36 */ {"kv_time_segments_and", 30, true},
    /* 37 */ {"kv_time_segments_sort", 30, true},
    /* 38 */ {"kv_time_segments_merge", 30, true},
    /* 39 */ {"kv_time_segments_delta", 30, true},
    /* 40 */ {"kv_time_segments_mapping", 30, true},
    /* 41 */ {"KV_Get_reference_latitude", 0, true},
    /* 42 */ {"KV_Get_swath_width", 0, true},
    /* 43 */ {"KV_Get_sort_by_anx_long", 0, true},
    /* 44 */ {"KV_Check_extremes", 0, true},
    /* 45 */ {"KV_Rel_to_abs_orbit_vector", 0, true},
    /* 46 */ {"KV_Abs_to_rel_orbit_vector", 0, true},
    /* 47 */ {"kv_orbit_extra", 30, true},
    /* 48 */ {"kv_eclipse", 0, true},
    /* 49 */ {"KV_Sun_zenit_angle", 0, true},
    /* 50 */ {"kv_sza_calc", 0, true},
    /* 51 */ {"kv_sza_der_calc", 0, true},
    /* 52 */ {"kv_sza_min", 0, true},
    /* 53 */ {"kv_sza_newt", 0, true},
    /* 54 */ {"kv_sun_occ_by_moon", 0, true},
    /* 55 */ {"KV_Get_eclipse_duration", 0, true},
    /* 56 */ {"kv_gen_scf", 30, true},
    /* 57 */ {"kv_gen_swath", 30, true},
    /* 58 */ {"KV_Gen_stf_data", 0, true},
    /* 59 */ {"KV_Swath_algor", 0, true},
    /* 60 */ {"KV_Att_frames_init", 0, true},
    /* 61 */ {"KV_Polygon_inner_point", 3, false},
    /* 62 */ {"kv_swath_id_init", 30, true},
    /* 63 */ {"kv_swath_id_close", 30, true},
    /* 64 */ {"kv_zonevistime_compute", 41, true},
    /* 65 */ {"KV_Zonevistime_segments_adjust", 2, false},
    /* 66 */ {"kv_stationvistime_compute", 30, true},
    /* 67 */ {"KV_Stv_compute_check_stations_and_times", 0, true},
    /* 68 */ {"kv_station_compute", 0, true},
    /* 69 */ {"kv_swathpos_compute", 26, true},
    /* 70 */ {"kv_timesegments_compute_not", 30, true},
    /* 71 */ {"kv_timesegments_compute_or", 30, true},
    /* 72 */ {"kv_timesegments_compute_and", 30, true},
    /* 73 */ {"kv_timesegments_compute_sort", 30, true},
    /* 74 */ {"kv_timesegments_compute_merge", 30, true},
    /* 75 */ {"kv_timesegments_compute_delta", 30, true},
    /* 76 */ {"kv_timesegments_compute_mapping", 30, true},
    /* 77 */ {"kv_zonevistime_coverage", 30, true},
    /* 78 */ {"KV_Create_coverage_db", 0, true},
    /* 79 */ {"KV_Copy_segments_to_output_list", 0, true},
    /* 80 */ {"KV_Swath_compute_data", 0, true},
    /* 81 */ {"KV_Stv_compute_check_inputs", 0, true},
    /* 82 */ {"KV_Compute_effective_orbit_range", 0, true},
    /* 83 */ {"KV_Check_orbit_interval_with_STF", 0, true},
    /* 84 */ {"KV_Abs_to_rel_orbit_segment_list", 0, true},
    /* 85 */ {"KV_Stv_zonevistime_call", 0, true},
    /* 86 */ {"KV_get_Aos_los_zones", 0, true},
    /* 87 */ {"KV_Stv_refine_transitions", 0, true},
    /* 88 */ {"KV_Compute_previous_ANX_for_ROF", 6, false},
    /* 89 */ {"KV_Compute_orbit_information", 2, false},
    /* 90 */ {"kv_compute_aoi", 30, true},
    /* 91 */ {"KV_check_aoi_inputs", 0, true},
    /* 92 */ {"KV_transform_to_UTC", 0, true},
};

namespace {
// Each pair is a code and the vector bit that reports it; codes not listed, here 0 to 27, keep the
// bit of their own number. Codes 28 to 55 move up by 4 and codes 56 to 65 by 8, so bits 28 to 31
// and 60 to 63 stay empty: code 55 goes to bit 59, code 56 to bit 64. Counted 32 bits to a word,
// bit 73 of the last code is bit 9 of a third word, hence the 3 words in its Err_matrix_vec row.
// The 38 there is this array's length and must change with it.
constexpr BitMove moves_7[] = {{28, 32}, {29, 33}, {30, 34}, {31, 35}, {32, 36}, {33, 37}, {34, 38},
                               {35, 39}, {36, 40}, {37, 41}, {38, 42}, {39, 43}, {40, 44}, {41, 45},
                               {42, 46}, {43, 47}, {44, 48}, {45, 49}, {46, 50}, {47, 51}, {48, 52},
                               {49, 53}, {50, 54}, {51, 55}, {52, 56}, {53, 57}, {54, 58}, {55, 59},
                               {56, 64}, {57, 65}, {58, 66}, {59, 67}, {60, 68}, {61, 69}, {62, 70},
                               {63, 71}, {64, 72}, {65, 73}};
// Codes 16 and 17 trade bits, and both pairs are needed: with {16, 17} alone, code 17 would keep
// its own bit 17 and share it with code 16, while bit 16 would report nothing. From code 28 on,
// the shift by 4 leaves bits 28 to 31 empty, so the last of the 38 codes, 37, lands on bit 41,
// which is bit 9 of the second 32-bit word.
constexpr BitMove moves_13[] = {{16, 17}, {17, 16}, {28, 32}, {29, 33}, {30, 34}, {31, 35},
                                {32, 36}, {33, 37}, {34, 38}, {35, 39}, {36, 40}, {37, 41}};
// The -1 stands where a bit number would, so code 15 has no position in the vector. Codes 0 to 14
// keep their own bits, and codes 16 to 20 move up by 18, to bits 34 to 38; no code of this
// function uses bits 15 to 33. That jump is why 21 codes, which would fit in one word, take 2
// words in the public table.
constexpr BitMove moves_25[] = {{15, -1}, {16, 34}, {17, 35}, {18, 36}, {19, 37}, {20, 38}};
// Codes 28 to 31 would still fit in a first word of 32 bits, but they go to bits 32 to 35, the
// start of the second, as the same codes do in the maps of IDs 7, 13 and 64. The row therefore
// needs 2 words for its 32 codes.
constexpr BitMove moves_26[] = {{28, 32}, {29, 33}, {30, 34}, {31, 35}};
// Code 1 is not listed and keeps bit 1, so codes 1 and 2 share that bit and bit 2 stays empty: the
// 8 codes take up 7 bits, 0, 1 and 3 to 7. Bit 1 alone cannot tell which of the two codes was
// raised.
constexpr BitMove moves_30[] = {{2, 1}};
// Codes 1 and 2 share bit 1 here as well. The array is separate from moves_30, so a change to one
// function's map leaves the other's alone.
constexpr BitMove moves_32[] = {{2, 1}};
// The shift has to run on through the last code: without {32, 36}, code 32 would keep bit 32,
// which code 28 already holds. Following the pattern, a further code 41 would need {41, 45}, a
// length of 14 instead of 13, and a code count of 42 both in KV_Err_msg_vec and in Err_matrix_vec.
constexpr BitMove moves_64[] = {{28, 32}, {29, 33}, {30, 34}, {31, 35}, {32, 36},
                                {33, 37}, {34, 38}, {35, 39}, {36, 40}, {37, 41},
                                {38, 42}, {39, 43}, {40, 44}};
// Code 15 has no bit, as in moves_25, but here the later codes do not move: 16 to 25 keep their
// own bits, bit 15 stays empty, and the 26 codes fit in one word.
constexpr BitMove moves_69[] = {{15, -1}};
} // namespace

/* Public functions by public index: internal ID, public index, code count,
 * vector words, codes moved from their own bit. */
const PublicSpec Err_matrix_vec[] = {
    {7, 0, 66, 3, moves_7, 38},    /* kv_zone_vis_time */
    {13, 1, 38, 2, moves_13, 12},  /* kv_station_vis_time */
    {18, 2, 30, 1, nullptr, 0},    /* kv_sc_vis_time */
    {25, 3, 21, 2, moves_25, 6},   /* kv_swath_pos */
    {26, 4, 32, 2, moves_26, 4},   /* kv_star_vis_time */
    {30, 5, 8, 1, moves_30, 1},    /* kv_multizones_vis_time */
    {32, 6, 8, 1, moves_32, 1},    /* kv_multistations_vis_time */
    {34, 7, 30, 1, nullptr, 0},    /* kv_time_segments_not */
    {35, 8, 30, 1, nullptr, 0},    /* kv_time_segments_or */
    {36, 9, 30, 1, nullptr, 0},    /* kv_time_segments_and */
    {37, 10, 30, 1, nullptr, 0},   /* kv_time_segments_sort */
    {38, 11, 30, 1, nullptr, 0},   /* kv_time_segments_merge */
    {39, 12, 30, 1, nullptr, 0},   /* kv_time_segments_delta */
    {40, 13, 30, 1, nullptr, 0},   /* kv_time_segments_mapping */
    {47, 14, 30, 1, nullptr, 0},   /* kv_orbit_extra */
    {56, 15, 30, 1, nullptr, 0},   /* kv_gen_scf */
    {57, 16, 30, 1, nullptr, 0},   /* kv_gen_swath */
    {62, 17, 30, 1, nullptr, 0},   /* kv_swath_id_init */
    {63, 18, 30, 1, nullptr, 0},   /* kv_swath_id_close */
    {64, 19, 41, 2, moves_64, 13}, /* kv_zonevistime_compute */
    {66, 20, 30, 2, nullptr, 0},   /* kv_stationvistime_compute */
    {69, 21, 26, 1, moves_69, 1},  /* kv_swathpos_compute */
    {70, 22, 30, 1, nullptr, 0},   /* kv_timesegments_compute_not */
    {71, 23, 30, 1, nullptr, 0},   /* kv_timesegments_compute_or */
    {72, 24, 30, 1, nullptr, 0},   /* kv_timesegments_compute_and */
    {73, 25, 30, 1, nullptr, 0},   /* kv_timesegments_compute_sort */
    {74, 26, 30, 1, nullptr, 0},   /* kv_timesegments_compute_merge */
    {75, 27, 30, 1, nullptr, 0},   /* kv_timesegments_compute_delta */
    {76, 28, 30, 1, nullptr, 0},   /* kv_timesegments_compute_mapping */
    {77, 29, 30, 1, nullptr, 0},   /* kv_zonevistime_coverage */
    {22, 30, 30, 1, nullptr, 0},   /* kv_set_sc_vis_time_step */
    {23, 31, 30, 1, nullptr, 0},   /* kv_celestial_body_vis_time */
    {90, 32, 30, 1, nullptr, 0},   /* kv_compute_aoi */
};

} // namespace kelvo::kv
