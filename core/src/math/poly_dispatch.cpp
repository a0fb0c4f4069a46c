/* The polynomial dispatcher shared by KL_Poly_Real_Roots and its range twin:
 * which solver a polynomial record needs, and the polishing of its roots. */
#include "poly_util.h"

namespace kelvo::kl::poly {

long dispatch(const Dispatcher &d, kl_err_data *ctx, const kl_function_rec *fun, int32_t *n,
              double *sol, double tol, int32_t polish) {
    long status = 0;
    if (n != nullptr) *n = 0;
    kl_function_rec rec;
    const long refused = dispatch_input(fun, n, sol, &rec);
    if (refused >= 0) return store(ctx, refused, &status);
    const Stage &s = rec.n_coef == 5 ? d.quartic : rec.n_coef == 4 ? d.cubic : d.quadratic;

    kl_err_struct local;
    status = s.solve(&rec, n, sol, &local);
    if (map_codes(ctx, s.solve_id, &local, s.solve_map, s.n_solve_map, &status) < 0) return -1;
    if (!s.polish) return status;
    if (status < 0) {
        *n = 0;
        return status;
    }
    if (polish == 1 && s.polish(&rec, *n, sol, &local, tol) == 1) {
        status = 1;
        map_codes(ctx, s.polish_id, &local, s.polish_map, s.n_polish_map, &status);
    }
    return status;
}

} // namespace kelvo::kl::poly
