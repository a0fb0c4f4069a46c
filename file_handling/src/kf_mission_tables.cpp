// The mission codes of file names and the two tables of satellite names.
// These are the suite's own codes and names for the catalogue's satellite ids, one
// row per id.
#include "kf_mission_tables.h"

namespace kf_tables {

// Codes written by kf_create_filename: ids 41, 51, 61, 71, 91, 101 to 103 (one code
// for the three), 110 to 113, 120 and 125 to 146. Codes are 3 or 4 characters ending
// with "_".
constexpr MissionCode kWriterCodes[] = {
    {41, "N41_"},  {51, "N51_"},  {61, "N61_"},  {71, "N71_"},  {91, "N91_"},  {101, "P01_"},
    {102, "P01_"}, {103, "P01_"}, {110, "P10_"}, {111, "P11_"}, {112, "P12_"}, {113, "P13_"},
    {120, "P20_"}, {125, "Q25_"}, {126, "Q26_"}, {127, "Q27_"}, {128, "Q28_"}, {129, "Q29_"},
    {130, "Q30_"}, {131, "Q31_"}, {132, "Q32_"}, {133, "Q33_"}, {134, "Q34_"}, {135, "Q35_"},
    {136, "Q36_"}, {137, "Q37_"}, {138, "Q38_"}, {139, "Q39_"}, {140, "Q40_"}, {141, "Q41_"},
    {142, "Q42_"}, {143, "Q43_"}, {144, "Q44_"}, {145, "Q45_"}, {146, "Q46_"},
};

// Codes that only the splitting reader knows: ids 147 to 154.
constexpr MissionCode kReaderOnlyCodes[] = {
    {147, "Q47_"}, {148, "Q48_"}, {149, "Q49_"}, {150, "Q50_"},
    {151, "Q51_"}, {152, "Q52_"}, {153, "Q53_"}, {154, "Q54_"},
};

// It has the same four-character shape as the codes above but stays outside both tables, so no
// satellite id is paired with it.
constexpr const char *kUnknownCode = "XXX_";

// 55 rows each; the last row is {0, "UNDEFINED"}.
constexpr SatelliteName kNames[] = {
    {11, "Roraz_Sat_11"},   {12, "Roraz_Sat_12"},   {21, "Roraz_Sat_21"},   {31, "Roraz_Sat_31"},
    {32, "Roraz_Sat_32"},   {33, "Roraz_Sat_33"},   {41, "Roraz_Sat_41"},   {51, "Roraz_Sat_51"},
    {61, "Roraz_Sat_61"},   {71, "Roraz_Sat_71"},   {81, "Roraz_Sat_81"},   {91, "Roraz_Sat_91"},
    {101, "Roraz_Sat_101"}, {102, "Roraz_Sat_102"}, {103, "Roraz_Sat_103"}, {110, "Roraz_Sat_110"},
    {111, "Roraz_Sat_111"}, {112, "Roraz_Sat_112"}, {113, "Roraz_Sat_113"}, {120, "Roraz_Sat_120"},
    {125, "Roraz_Sat_125"}, {126, "Roraz_Sat_126"}, {127, "Roraz_Sat_127"}, {128, "Roraz_Sat_128"},
    {129, "Roraz_Sat_129"}, {130, "Roraz_Sat_130"}, {131, "Roraz_Sat_131"}, {132, "Roraz_Sat_132"},
    {133, "Roraz_Sat_133"}, {134, "Roraz_Sat_134"}, {135, "Roraz_Sat_135"}, {136, "Roraz_Sat_136"},
    {137, "Roraz_Sat_137"}, {138, "Roraz_Sat_138"}, {139, "Roraz_Sat_139"}, {140, "Roraz_Sat_140"},
    {141, "Roraz_Sat_141"}, {142, "Roraz_Sat_142"}, {143, "Roraz_Sat_143"}, {144, "Roraz_Sat_144"},
    {145, "Roraz_Sat_145"}, {146, "Roraz_Sat_146"}, {147, "Roraz_Sat_147"}, {148, "Roraz_Sat_148"},
    {149, "Roraz_Sat_149"}, {150, "Roraz_Sat_150"}, {151, "Roraz_Sat_151"}, {152, "Roraz_Sat_152"},
    {153, "Roraz_Sat_153"}, {154, "Roraz_Sat_154"}, {200, "Generic"},       {300, "Generic_Geo"},
    {301, "Geo_Sat_301"},   {400, "Generic_Meo"},   {0, "UNDEFINED"},
};

// Same ids in the same order as kNames, so row i of both tables is one satellite, and each name is
// the upper-case form of the one there. A row added, moved or renamed in one table has to change
// in the other too.
constexpr SatelliteName kUpperNames[] = {
    {11, "RORAZ_SAT_11"},   {12, "RORAZ_SAT_12"},   {21, "RORAZ_SAT_21"},   {31, "RORAZ_SAT_31"},
    {32, "RORAZ_SAT_32"},   {33, "RORAZ_SAT_33"},   {41, "RORAZ_SAT_41"},   {51, "RORAZ_SAT_51"},
    {61, "RORAZ_SAT_61"},   {71, "RORAZ_SAT_71"},   {81, "RORAZ_SAT_81"},   {91, "RORAZ_SAT_91"},
    {101, "RORAZ_SAT_101"}, {102, "RORAZ_SAT_102"}, {103, "RORAZ_SAT_103"}, {110, "RORAZ_SAT_110"},
    {111, "RORAZ_SAT_111"}, {112, "RORAZ_SAT_112"}, {113, "RORAZ_SAT_113"}, {120, "RORAZ_SAT_120"},
    {125, "RORAZ_SAT_125"}, {126, "RORAZ_SAT_126"}, {127, "RORAZ_SAT_127"}, {128, "RORAZ_SAT_128"},
    {129, "RORAZ_SAT_129"}, {130, "RORAZ_SAT_130"}, {131, "RORAZ_SAT_131"}, {132, "RORAZ_SAT_132"},
    {133, "RORAZ_SAT_133"}, {134, "RORAZ_SAT_134"}, {135, "RORAZ_SAT_135"}, {136, "RORAZ_SAT_136"},
    {137, "RORAZ_SAT_137"}, {138, "RORAZ_SAT_138"}, {139, "RORAZ_SAT_139"}, {140, "RORAZ_SAT_140"},
    {141, "RORAZ_SAT_141"}, {142, "RORAZ_SAT_142"}, {143, "RORAZ_SAT_143"}, {144, "RORAZ_SAT_144"},
    {145, "RORAZ_SAT_145"}, {146, "RORAZ_SAT_146"}, {147, "RORAZ_SAT_147"}, {148, "RORAZ_SAT_148"},
    {149, "RORAZ_SAT_149"}, {150, "RORAZ_SAT_150"}, {151, "RORAZ_SAT_151"}, {152, "RORAZ_SAT_152"},
    {153, "RORAZ_SAT_153"}, {154, "RORAZ_SAT_154"}, {200, "GENERIC"},       {300, "GENERIC_GEO"},
    {301, "GEO_SAT_301"},   {400, "GENERIC_MEO"},   {0, "UNDEFINED"},
};

// These two checks fix only the row counts, with the closing UNDEFINED row included (54 satellites
// and 1). They do not notice ids that differ between the tables, and adding a satellite means
// raising both numbers.
static_assert(sizeof kNames / sizeof kNames[0] == 55, "55 rows of mixed-case names");
static_assert(sizeof kUpperNames / sizeof kUpperNames[0] == 55, "55 rows of upper-case names");

// Ids for which kf_check_satellite_id returns 0.
constexpr long kCheckedIds[] = {11, 12, 21, 31, 32, 33, 41, 51, 61, 71, 81, 101, 102, 103, 120};

// The size comes from the array type, so it follows the table when rows are added. The span points
// straight at constant storage: nothing is copied or freed, and it stays valid for the whole run.
Span<MissionCode> writer_codes() {
    return {kWriterCodes, sizeof kWriterCodes / sizeof *kWriterCodes};
}
// None of these 8 ids occurs among the writer codes, so a lookup that must know every code has to
// search both spans.
Span<MissionCode> reader_only_codes() {
    return {kReaderOnlyCodes, sizeof kReaderOnlyCodes / sizeof *kReaderOnlyCodes};
}
// Returns a pointer to a string literal, which the caller must neither free nor modify.
const char *unknown_code() {
    return kUnknownCode;
}
// The span includes the last row, so a loop over it also visits id 0 and finds "UNDEFINED". An id
// without a row, such as 99, matches nothing, and the caller has to handle that case.
Span<SatelliteName> names() {
    return {kNames, sizeof kNames / sizeof *kNames};
}
// An index found in names() is valid here as well and gives the same satellite.
Span<SatelliteName> upper_names() {
    return {kUpperNames, sizeof kUpperNames / sizeof *kUpperNames};
}
// Bare ids without names, 15 in all. The list is narrower than the name tables: 91 and 110 to 113,
// for example, have names but are absent here.
Span<long> checked_ids() {
    return {kCheckedIds, sizeof kCheckedIds / sizeof *kCheckedIds};
}

} // namespace kf_tables
