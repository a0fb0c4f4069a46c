/* The satellite catalogue's rows, shared by the catalogue functions. */
#ifndef KL_SAT_CATALOGUE_H
#define KL_SAT_CATALOGUE_H

#include "kl_sat.h"

#include <array>

namespace kelvo::kl::sat {

/* Satellite id of each catalogue index, the one table from which both the
 * catalogue rows and the id-to-index look-up are derived; indices 0 to 9 are
 * the default slots, 400 stands for the medium-orbit range. */
inline constexpr long kSatIds[KL_SAT_NUM] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   11,  12,  21,  31,  32,  33,
    41,  51,  61,  71,  81,  91,  101, 102, 103, 110, 111, 112, 113, 120, 125, 126,
    127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142,
    143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 200, 300, 301, 400,
};
/* The index of the medium-orbit range, whose ids are found by their range. */
inline constexpr int kMeoIndex = KL_SAT_NUM - 1;

/* One catalogue index. */
struct Row {
    long sat_id;      /* the id that maps to this index (the first of a range) */
    char mission[30]; /* mission name; for default slots the configured name */
    char sp3[4];      /* SP3 code, "A00" when none */
    kl_sat_tolerance loose;
    kl_sat_tolerance tight;
    kl_sat_nominal nominal;
};

/* One orbit-catalogue row (rows 0 to 64, 64 standing for a refused id). */
struct NoradRow {
    long number;
    char name[25];
    char designator[9];
};

constexpr int kNoradRows = KL_SAT_NUM + 1;

/* The live columns: initialised from the constant table, changed by the
 * configuration of default satellites and the setters. */
extern std::array<Row, KL_SAT_NUM> rows;
extern std::array<NoradRow, kNoradRows> norad;

} // namespace kelvo::kl::sat

#endif
