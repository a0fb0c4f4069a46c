/* Message texts of the math functions of the KELVO_LIB module: the polynomial
 * real-root solvers, their polishers and their dispatchers. */
#include "error/kl_err_tables.h"

namespace kelvo::kl {

using err::MsgEntry;
using err::texts;

namespace {

#define KL_E(fn) "KELVO_LIB >>> ERROR in " fn ": "
#define KL_W(fn) "KELVO_LIB >>> WARNING in " fn ": "

constexpr MsgEntry poly1_range[] = {
    {-1, 0, KL_E("KL_Poly1_Real_Root_Range") "No solutions"},
};

constexpr MsgEntry poly2[] = {
    {1, 0, KL_W("KL_Poly2_Real_Root") "Double root. Result in sol[1]"},
    {1, 0, KL_W("KL_Poly2_Real_Root") "No real roots"},
    {1, 0, KL_W("KL_Poly2_Real_Root") "First order equation"},
};

constexpr MsgEntry poly2_range[] = {
    {1, 0, KL_W("KL_Poly2_Real_Root_Range") "Double root. Result in sol[1]"},
    {1, 0, KL_W("KL_Poly2_Real_Root_Range") "No real roots"},
    {1, 0, KL_W("KL_Poly2_Real_Root_Range") "First order equation"},
    {-1, 0, KL_E("KL_Poly2_Real_Root_Range") "Error calling KL_Poly1_Real_Root"},
};

/* IDs 28 and 29 share the record name KL_Poly3_Real_Root_Range. */
constexpr MsgEntry poly3[] = {
    {-1, 0, KL_E("KL_Poly3_Real_Root_Range") "Square root of a negative number"},
    {-1, 0, KL_E("KL_Poly3_Real_Root_Range") "Arc-cosine out of limits"},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One single root sol[1] and one double root sol[2]"},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One single root and two complex roots"},
};

constexpr MsgEntry poly3_range[] = {
    {-1, 0, KL_E("KL_Poly3_Real_Root_Range") "Square root of a negative number"},
    {-1, 0, KL_E("KL_Poly3_Real_Root_Range") "Arc-cosine out of limits"},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One single root sol[1] and one double root sol[2]"},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One single root and two complex roots"},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One triple root"},
};

constexpr MsgEntry poly3_polished[] = {
    {1, 2, KL_W("KL_Poly3_Polished") "No convergence of root 1. Equation value=(%f)"},
    {1, 2, KL_W("KL_Poly3_Polished") "No convergence of root 2. Equation value=(%f)"},
    {1, 2, KL_W("KL_Poly3_Polished") "No convergence of root 3. Equation value=(%f)"},
    {1, 0, KL_W("KL_Poly3_Polished") "No solutions"},
};

constexpr MsgEntry poly3_polished_range[] = {
    {1, 2, KL_W("KL_Poly3_Polished_Range") "No convergence of root 1. Equation value=(%f)"},
    {1, 2, KL_W("KL_Poly3_Polished_Range") "No convergence of root 2. Equation value=(%f)"},
    {1, 2, KL_W("KL_Poly3_Polished_Range") "No convergence of root 3. Equation value=(%f)"},
    {1, 0, KL_W("KL_Poly3_Polished_Range") "No solutions"},
};

#define P4(fn)                                                                                     \
    {-1, 0, KL_E(fn) "Square root of a negative number"}, {1, 0, KL_W(fn) "Only one double root"}, \
        {1, 0, KL_W(fn) "Only two single roots"},                                                  \
        {1, 0, KL_W(fn) "One double root sol[1] and two single rootssol[2] and sol[3]"},           \
        {1, 0, KL_W(fn) "One triple root sol[1] and one single root sol[2]"},                      \
        {1, 0, KL_W(fn) "One quartic root"},                                                       \
        {1, 0, KL_W(fn) "Two single roots sol[1] and sol[2] and one double root sol[3]"},          \
        {1, 0,                                                                                     \
         KL_W(fn) "One single root sol[1], one double root sol[2] and one single root sol[3]"},    \
        {1, 0, KL_W(fn) "Two double roots"}, {-1, 0, KL_E(fn) "Error calling KL_Poly2_Real_Root"}, \
        {-1, 0, KL_E(fn) "Error calling KL_Poly3_Real_Root"}, {                                    \
        1, 0, KL_W(fn) "One single root sol[1] and one triple root sol[2]"                         \
    }

constexpr MsgEntry poly4[] = {P4("KL_Poly4_Real_Root")};
constexpr MsgEntry poly4_range[] = {P4("KL_Poly4_Real_Root_Range")};
#undef P4

constexpr MsgEntry poly4_polished[] = {
    {1, 2, KL_W("KL_Poly4_Polished") "No convergence of root 1. Equation value=(%f)"},
    {1, 2, KL_W("KL_Poly4_Polished") "No convergence of root 2. Equation value=(%f)"},
    {1, 2, KL_W("KL_Poly4_Polished") "No convergence of root 3. Equation value=(%f)"},
    {1, 2, KL_W("KL_Poly4_Polished") "No convergence of root 4. Equation value=(%f)"},
    {1, 0, KL_W("KL_Poly4_Polished") "No solutions"},
};

#define PR(fn)                                                                                     \
    {-1, 0, KL_E(fn) "No polynomial type function"},                                               \
        {-1, 0, KL_E(fn) "Polynomial degree greater than 4th"},                                    \
        {1, 0, KL_W(fn) "Only one double root(sol[1])"}, {1, 0, KL_W(fn) "No real roots"},         \
        {1, 0, KL_W(fn) "First order equation"},                                                   \
        {-1, 0, KL_E(fn) "Error calling KL_Poly1_Real_Root"},                                      \
        {1, 0, KL_W(fn) "One single root (sol[1]) and one double root (sol[2])"},                  \
        {1, 0, KL_W(fn) "Only one single root (sol[1])"},                                          \
        {1, 2, KL_W(fn) "No convergence of root1.Equation value:(%f)"},                            \
        {1, 2, KL_W(fn) "No convergence of root2.Equation value:(%f)"},                            \
        {1, 2, KL_W(fn) "No convergence of root3.Equation value:(%f)"},                            \
        {1, 0, KL_W(fn) "There are not roots to polish"}, {1, 0, KL_W(fn) "One triple root"},      \
        {1, 0, KL_W(fn) "Only one double root (sol[1])"},                                          \
        {1, 0, KL_W(fn) "Only two single roots (sol[1]&sol[2])"},                                  \
        {1, 0, KL_W(fn) "One double root sol[1] and two single roots (sol[2]&sol[3])"},            \
        {1, 0, KL_W(fn) "One triple root sol[1] and one  single root (sol[2])"},                   \
        {1, 0, KL_W(fn) "One quartic root sol[1]"},                                                \
        {1, 0, KL_W(fn) "Two single roots (sol[1]&sol[2]) and one double root (sol[3])"},          \
        {1, 0, KL_W(fn) "Two single roots (sol[1]&sol[3]) and one double root (sol[2])"},          \
        {1, 0, KL_W(fn) "Two double roots (sol[1]&sol[2])"},                                       \
        {1, 2, KL_W(fn) "No convergence of root1. Equation value:(%f)"},                           \
        {1, 2, KL_W(fn) "No convergence of root2. Equation value:(%f)"},                           \
        {1, 2, KL_W(fn) "No convergence of root3. Equation value:(%f)"},                           \
        {1, 2, KL_W(fn) "No convergence of root4. Equation value:(%f)"},                           \
        {1, 0, KL_W(fn) "There are not roots to polish"},                                          \
        {-1, 0, KL_E(fn) "Error calling KL_Poly2_Real_Roots"},                                     \
        {-1, 0, KL_E(fn) "Error calling KL_Poly3_Real_Roots"}, {                                   \
        1, 0, KL_W(fn) "One single root sol[1] and one triple root sol[2]"                         \
    }

constexpr MsgEntry roots[] = {PR("KL_Poly_Real_Roots")};
constexpr MsgEntry roots_range[] = {PR("KL_Poly_Real_Roots_Range")};
#undef PR

#undef KL_E
#undef KL_W

} // namespace

const err::FuncTexts kl_texts_math[] = {
    texts(25, poly1_range),
    texts(26, poly2),
    texts(27, poly2_range),
    texts(28, poly3),
    texts(29, poly3_range),
    texts(30, poly3_polished),
    texts(31, poly3_polished_range),
    texts(32, poly4),
    texts(33, poly4_range),
    texts(34, poly4_polished),
    texts(35, roots),
    texts(36, roots_range),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
