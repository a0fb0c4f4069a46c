/* The satellite catalogue's rows, shared by the catalogue functions. */
#ifndef KL_SAT_CATALOGUE_H
#define KL_SAT_CATALOGUE_H

#include "kl_sat.h"

#include <array>

namespace kelvo::kl::sat {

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
