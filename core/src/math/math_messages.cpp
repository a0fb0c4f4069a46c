/* Message texts of the math functions of the KELVO_LIB module: the polynomial
 * real-root solvers, their polishers and their dispatchers. */
#include "math_ids.h"
#include "error/kl_err_tables.h"

#include <iterator>

namespace kelvo::kl {

using err::MsgEntry;
using err::texts;

namespace {

// Builds constant tables that tie each error code of the polynomial solvers to a severity and a
// message text, then gathers them under their function IDs in one list. Every row names its code
// explicitly, and the codes come from the enums in math_ids.h. A compile-time count check follows
// each table, so an enum and its table have to grow together. Where two functions report the same
// set of codes, a macro writes the rows once and is expanded for each function name.
#define KL_E(fn) "KELVO_LIB >>> ERROR in " fn ": "
// Both prefixes rely on the joining of adjacent string literals, so fn must be a literal and not a
// variable. KL_W("KL_Poly2_Real_Root") followed by "No real roots" becomes one string: "KELVO_LIB
// >>> WARNING in KL_Poly2_Real_Root: No real roots". Throughout the tables, KL_E goes with a first
// field of -1 and KL_W with 1; keep the pair in step when changing a severity.
#define KL_W(fn) "KELVO_LIB >>> WARNING in " fn ": "

// The second field is 0 for a fixed text and 2 for a text that contains a %f placeholder, a
// pattern that holds in all the tables below.
constexpr MsgEntry poly1_range_texts[] = {
    {-1, 0, KL_E("KL_Poly1_Real_Root_Range") "No solutions", poly1_range::kNoSolutions},
};
// kCount closes the enum and so equals the number of codes, here 1. Adding a code before it makes
// the count 2 and stops the build until a row is added. Only the number is compared: a repeated
// row standing in for a forgotten code would still pass, so check the code in each new row.
static_assert(std::size(poly1_range_texts) == poly1_range::kCount);

// All three outcomes are warnings, so an equation without real roots is reported with 1 here,
// whereas the "No solutions" row of the first-order range solver above carries -1.
constexpr MsgEntry poly2_texts[] = {
    {1, 0, KL_W("KL_Poly2_Real_Root") "Double root. Result in sol[1]", poly2::kDoubleRoot},
    {1, 0, KL_W("KL_Poly2_Real_Root") "No real roots", poly2::kNoRealRoots},
    {1, 0, KL_W("KL_Poly2_Real_Root") "First order equation", poly2::kFirstOrder},
};
static_assert(std::size(poly2_texts) == poly2::kCount);

// Repeats the three codes of poly2 with the same values and adds code 3, the single error of this
// table, for a failed first-order solve.
constexpr MsgEntry poly2_range_texts[] = {
    {1, 0, KL_W("KL_Poly2_Real_Root_Range") "Double root. Result in sol[1]",
     poly2_range::kDoubleRoot},
    {1, 0, KL_W("KL_Poly2_Real_Root_Range") "No real roots", poly2_range::kNoRealRoots},
    {1, 0, KL_W("KL_Poly2_Real_Root_Range") "First order equation", poly2_range::kFirstOrder},
    {-1, 0, KL_E("KL_Poly2_Real_Root_Range") "Error calling KL_Poly1_Real_Root",
     poly2_range::kPoly1Failed},
};
static_assert(std::size(poly2_range_texts) == poly2_range::kCount);

/* IDs 28 and 29 share the record name KL_Poly3_Real_Root_Range. */
constexpr MsgEntry poly3_texts[] = {
    {-1, 0, KL_E("KL_Poly3_Real_Root_Range") "Square root of a negative number",
     poly3::kNegativeSquareRoot},
    {-1, 0, KL_E("KL_Poly3_Real_Root_Range") "Arc-cosine out of limits",
     poly3::kArcCosineOutOfLimits},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One single root sol[1] and one double root sol[2]",
     poly3::kSingleAndDoubleRoot},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One single root and two complex roots",
     poly3::kSingleAndTwoComplexRoots},
};
static_assert(std::size(poly3_texts) == poly3::kCount);

// The first four rows match poly3_texts word for word, including the function name, so a printed
// message cannot show which of the two IDs raised it; the ID has to be consulted. Only the triple
// root, code 4, is particular to this table.
constexpr MsgEntry poly3_range_texts[] = {
    {-1, 0, KL_E("KL_Poly3_Real_Root_Range") "Square root of a negative number",
     poly3_range::kNegativeSquareRoot},
    {-1, 0, KL_E("KL_Poly3_Real_Root_Range") "Arc-cosine out of limits",
     poly3_range::kArcCosineOutOfLimits},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One single root sol[1] and one double root sol[2]",
     poly3_range::kSingleAndDoubleRoot},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One single root and two complex roots",
     poly3_range::kSingleAndTwoComplexRoots},
    {1, 0, KL_W("KL_Poly3_Real_Root_Range") "One triple root", poly3_range::kTripleRoot},
};
// Five codes here against four in poly3, because of the added triple root.
static_assert(std::size(poly3_range_texts) == poly3_range::kCount);

// The code is the root number less one, so root 3 has code 2. The three convergence texts need one
// floating-point argument for %f, the value of the equation, and "No solutions" takes none.
constexpr MsgEntry poly3_polished_texts[] = {
    {1, 2, KL_W("KL_Poly3_Polished") "No convergence of root 1. Equation value=(%f)",
     poly3_polished::kNoConvergenceRoot1},
    {1, 2, KL_W("KL_Poly3_Polished") "No convergence of root 2. Equation value=(%f)",
     poly3_polished::kNoConvergenceRoot2},
    {1, 2, KL_W("KL_Poly3_Polished") "No convergence of root 3. Equation value=(%f)",
     poly3_polished::kNoConvergenceRoot3},
    {1, 0, KL_W("KL_Poly3_Polished") "No solutions", poly3_polished::kNoSolutions},
};
static_assert(std::size(poly3_polished_texts) == poly3_polished::kCount);

// Same codes, values and wording as poly3_polished_texts; only the function name in the prefix
// differs. A change to one table normally has to be made in the other, since no macro links them.
constexpr MsgEntry poly3_polished_range_texts[] = {
    {1, 2, KL_W("KL_Poly3_Polished_Range") "No convergence of root 1. Equation value=(%f)",
     poly3_polished_range::kNoConvergenceRoot1},
    {1, 2, KL_W("KL_Poly3_Polished_Range") "No convergence of root 2. Equation value=(%f)",
     poly3_polished_range::kNoConvergenceRoot2},
    {1, 2, KL_W("KL_Poly3_Polished_Range") "No convergence of root 3. Equation value=(%f)",
     poly3_polished_range::kNoConvergenceRoot3},
    {1, 0, KL_W("KL_Poly3_Polished_Range") "No solutions", poly3_polished_range::kNoSolutions},
};
static_assert(std::size(poly3_polished_range_texts) == poly3_polished_range::kCount);

// Expands to the twelve rows in code order, without the outer braces or a trailing comma, which
// the array definitions supply or omit. fn must be a string literal and ns a namespace that
// provides the poly4 codes. Each line but the last needs its closing backslash, and a double-slash
// comment inside would swallow the rows after it, because lines are joined before comments are
// removed.
#define P4(fn, ns)                                                                                 \
    {-1, 0, KL_E(fn) "Square root of a negative number", ns::kNegativeSquareRoot},                 \
        {1, 0, KL_W(fn) "Only one double root", ns::kDoubleRoot},                                  \
        {1, 0, KL_W(fn) "Only two single roots", ns::kTwoSingleRoots},                             \
        {1, 0, KL_W(fn) "One double root sol[1] and two single rootssol[2] and sol[3]",            \
         ns::kDoubleAndTwoSingleRoots},                                                            \
        {1, 0, KL_W(fn) "One triple root sol[1] and one single root sol[2]",                       \
         ns::kTripleAndSingleRoot},                                                                \
        {1, 0, KL_W(fn) "One quartic root", ns::kQuarticRoot},                                     \
        {1, 0, KL_W(fn) "Two single roots sol[1] and sol[2] and one double root sol[3]",           \
         ns::kTwoSingleThenDoubleRoot},                                                            \
        {1, 0,                                                                                     \
         KL_W(fn) "One single root sol[1], one double root sol[2] and one single root sol[3]",     \
         ns::kSingleDoubleSingleRoot},                                                             \
        {1, 0, KL_W(fn) "Two double roots", ns::kTwoDoubleRoots},                                  \
        {-1, 0, KL_E(fn) "Error calling KL_Poly2_Real_Root", ns::kPoly2Failed},                    \
        {-1, 0, KL_E(fn) "Error calling KL_Poly3_Real_Root", ns::kPoly3Failed}, {                  \
        1, 0, KL_W(fn) "One single root sol[1] and one triple root sol[2]",                        \
            ns::kSingleAndTripleRoot                                                               \
    }

constexpr MsgEntry poly4_texts[] = {P4("KL_Poly4_Real_Root", poly4)};
// Twelve codes, 0 to 11, must be matched by twelve rows of the macro.
static_assert(std::size(poly4_texts) == poly4::kCount);
// poly4_range declares no codes of its own: its using-directive lets poly4_range::kDoubleRoot
// resolve to the enumerator of poly4. Both tables therefore hold the same code values and differ
// only in the function name in their texts.
constexpr MsgEntry poly4_range_texts[] = {P4("KL_Poly4_Real_Root_Range", poly4_range)};
static_assert(std::size(poly4_range_texts) == poly4_range::kCount);
#undef P4

// Follows the numbering of the cubic polishers, but the fourth root takes code 3 and moves "No
// solutions" to 4. That code therefore means something different here than in poly3_polished and
// must be read together with the function ID.
constexpr MsgEntry poly4_polished_texts[] = {
    {1, 2, KL_W("KL_Poly4_Polished") "No convergence of root 1. Equation value=(%f)",
     poly4_polished::kNoConvergenceRoot1},
    {1, 2, KL_W("KL_Poly4_Polished") "No convergence of root 2. Equation value=(%f)",
     poly4_polished::kNoConvergenceRoot2},
    {1, 2, KL_W("KL_Poly4_Polished") "No convergence of root 3. Equation value=(%f)",
     poly4_polished::kNoConvergenceRoot3},
    {1, 2, KL_W("KL_Poly4_Polished") "No convergence of root 4. Equation value=(%f)",
     poly4_polished::kNoConvergenceRoot4},
    {1, 0, KL_W("KL_Poly4_Polished") "No solutions", poly4_polished::kNoSolutions},
};
static_assert(std::size(poly4_polished_texts) == poly4_polished::kCount);

// Covers degrees up to four in one code set, so some outcomes appear twice: a lone double root is
// code 2 or, for a quartic, 13, and a failure to converge on root 1 is 8 for a cubic and 21 for a
// quartic. The two "roots to polish" texts, codes 11 and 25, are identical, which leaves the code
// as the only way to tell them apart. The layout rules of P4 apply here too.
#define PR(fn, ns)                                                                                 \
    {-1, 0, KL_E(fn) "No polynomial type function", ns::kNotPolynomial},                           \
        {-1, 0, KL_E(fn) "Polynomial degree greater than 4th", ns::kDegreeAbove4},                 \
        {1, 0, KL_W(fn) "Only one double root(sol[1])", ns::kDoubleRoot},                          \
        {1, 0, KL_W(fn) "No real roots", ns::kNoRealRoots},                                        \
        {1, 0, KL_W(fn) "First order equation", ns::kFirstOrder},                                  \
        {-1, 0, KL_E(fn) "Error calling KL_Poly1_Real_Root", ns::kPoly1Failed},                    \
        {1, 0, KL_W(fn) "One single root (sol[1]) and one double root (sol[2])",                   \
         ns::kSingleAndDoubleRoot},                                                                \
        {1, 0, KL_W(fn) "Only one single root (sol[1])", ns::kSingleRoot},                         \
        {1, 2, KL_W(fn) "No convergence of root1.Equation value:(%f)",                             \
         ns::kCubicNoConvergenceRoot1},                                                            \
        {1, 2, KL_W(fn) "No convergence of root2.Equation value:(%f)",                             \
         ns::kCubicNoConvergenceRoot2},                                                            \
        {1, 2, KL_W(fn) "No convergence of root3.Equation value:(%f)",                             \
         ns::kCubicNoConvergenceRoot3},                                                            \
        {1, 0, KL_W(fn) "There are not roots to polish", ns::kCubicNothingToPolish},               \
        {1, 0, KL_W(fn) "One triple root", ns::kTripleRoot},                                       \
        {1, 0, KL_W(fn) "Only one double root (sol[1])", ns::kQuarticDoubleRoot},                  \
        {1, 0, KL_W(fn) "Only two single roots (sol[1]&sol[2])", ns::kTwoSingleRoots},             \
        {1, 0, KL_W(fn) "One double root sol[1] and two single roots (sol[2]&sol[3])",             \
         ns::kDoubleAndTwoSingleRoots},                                                            \
        {1, 0, KL_W(fn) "One triple root sol[1] and one  single root (sol[2])",                    \
         ns::kTripleAndSingleRoot},                                                                \
        {1, 0, KL_W(fn) "One quartic root sol[1]", ns::kQuarticRoot},                              \
        {1, 0, KL_W(fn) "Two single roots (sol[1]&sol[2]) and one double root (sol[3])",           \
         ns::kTwoSingleThenDoubleRoot},                                                            \
        {1, 0, KL_W(fn) "Two single roots (sol[1]&sol[3]) and one double root (sol[2])",           \
         ns::kSingleDoubleSingleRoot},                                                             \
        {1, 0, KL_W(fn) "Two double roots (sol[1]&sol[2])", ns::kTwoDoubleRoots},                  \
        {1, 2, KL_W(fn) "No convergence of root1. Equation value:(%f)",                            \
         ns::kQuarticNoConvergenceRoot1},                                                          \
        {1, 2, KL_W(fn) "No convergence of root2. Equation value:(%f)",                            \
         ns::kQuarticNoConvergenceRoot2},                                                          \
        {1, 2, KL_W(fn) "No convergence of root3. Equation value:(%f)",                            \
         ns::kQuarticNoConvergenceRoot3},                                                          \
        {1, 2, KL_W(fn) "No convergence of root4. Equation value:(%f)",                            \
         ns::kQuarticNoConvergenceRoot4},                                                          \
        {1, 0, KL_W(fn) "There are not roots to polish", ns::kQuarticNothingToPolish},             \
        {-1, 0, KL_E(fn) "Error calling KL_Poly2_Real_Roots", ns::kPoly2Failed},                   \
        {-1, 0, KL_E(fn) "Error calling KL_Poly3_Real_Roots", ns::kPoly3Failed}, {                 \
        1, 0, KL_W(fn) "One single root sol[1] and one triple root sol[2]",                        \
            ns::kSingleAndTripleRoot                                                               \
    }

constexpr MsgEntry roots_texts[] = {PR("KL_Poly_Real_Roots", roots)};
// Codes 0 to 28 make 29 rows; a code added to roots needs one new row in PR, which then reaches
// both dispatcher tables.
static_assert(std::size(roots_texts) == roots::kCount);
// The codes come from roots through a using-directive, as with poly4_range. The kId declared
// directly in roots_range hides the one in roots, so the list below still gets 36 and not 35.
constexpr MsgEntry roots_range_texts[] = {PR("KL_Poly_Real_Roots_Range", roots_range)};
static_assert(std::size(roots_range_texts) == roots_range::kCount);
#undef PR

#undef KL_E
#undef KL_W

} // namespace

// Pairs each table with its function ID, 25 to 36 in ascending order. The count checks above do
// not cover this list, so a new table must also be entered here by hand, before the last row. That
// row has no texts and the ID -1, which matches none of the functions listed and marks the end.
// Take care that the ID and the table in a row belong together: swapping the two cubic IDs, for
// example, would still compile.
const err::FuncTexts kl_texts_math[] = {
    texts(poly1_range::kId, poly1_range_texts),
    texts(poly2::kId, poly2_texts),
    texts(poly2_range::kId, poly2_range_texts),
    texts(poly3::kId, poly3_texts),
    texts(poly3_range::kId, poly3_range_texts),
    texts(poly3_polished::kId, poly3_polished_texts),
    texts(poly3_polished_range::kId, poly3_polished_range_texts),
    texts(poly4::kId, poly4_texts),
    texts(poly4_range::kId, poly4_range_texts),
    texts(poly4_polished::kId, poly4_polished_texts),
    texts(roots::kId, roots_texts),
    texts(roots_range::kId, roots_range_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
