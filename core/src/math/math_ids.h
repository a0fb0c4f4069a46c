/* Function IDs and error codes of the polynomial root solvers of the KELVO_LIB
 * module: the names that their code stores and their message rows carry. */
#ifndef KL_MATH_IDS_H
#define KL_MATH_IDS_H

namespace kelvo::kl {

namespace poly1_range { // KL_Poly1_Real_Root_Range
inline constexpr long kId = 25;
enum Code : long {
    kNoSolutions = 0, // No solutions
    kCount
};
} // namespace poly1_range

namespace poly2 { // KL_Poly2_Real_Root
inline constexpr long kId = 26;
enum Code : long {
    kDoubleRoot = 0,  // Double root. Result in sol[1]
    kNoRealRoots = 1, // No real roots
    kFirstOrder = 2,  // First order equation
    kCount
};
} // namespace poly2

namespace poly2_range { // KL_Poly2_Real_Root_Range
inline constexpr long kId = 27;
enum Code : long {
    kDoubleRoot = 0,  // Double root. Result in sol[1]
    kNoRealRoots = 1, // No real roots
    kFirstOrder = 2,  // First order equation
    kPoly1Failed = 3, // Error calling KL_Poly1_Real_Root
    kCount
};
} // namespace poly2_range

namespace poly3 { // KL_Poly3_Real_Root_Range
inline constexpr long kId = 28;
enum Code : long {
    kNegativeSquareRoot = 0,       // Square root of a negative number
    kArcCosineOutOfLimits = 1,     // Arc-cosine out of limits
    kSingleAndDoubleRoot = 2,      // One single root sol[1] and one double root sol[2]
    kSingleAndTwoComplexRoots = 3, // One single root and two complex roots
    kCount
};
} // namespace poly3

namespace poly3_range { // KL_Poly3_Real_Root_Range
inline constexpr long kId = 29;
enum Code : long {
    kNegativeSquareRoot = 0,       // Square root of a negative number
    kArcCosineOutOfLimits = 1,     // Arc-cosine out of limits
    kSingleAndDoubleRoot = 2,      // One single root sol[1] and one double root sol[2]
    kSingleAndTwoComplexRoots = 3, // One single root and two complex roots
    kTripleRoot = 4,               // One triple root
    kCount
};
} // namespace poly3_range

namespace poly3_polished { // KL_Poly3_Polished
inline constexpr long kId = 30;
enum Code : long {
    kNoConvergenceRoot1 = 0, // No convergence of root 1. Equation value=(%f)
    kNoConvergenceRoot2 = 1, // No convergence of root 2. Equation value=(%f)
    kNoConvergenceRoot3 = 2, // No convergence of root 3. Equation value=(%f)
    kNoSolutions = 3,        // No solutions
    kCount
};
} // namespace poly3_polished

namespace poly3_polished_range { // KL_Poly3_Polished_Range
inline constexpr long kId = 31;
enum Code : long {
    kNoConvergenceRoot1 = 0, // No convergence of root 1. Equation value=(%f)
    kNoConvergenceRoot2 = 1, // No convergence of root 2. Equation value=(%f)
    kNoConvergenceRoot3 = 2, // No convergence of root 3. Equation value=(%f)
    kNoSolutions = 3,        // No solutions
    kCount
};
} // namespace poly3_polished_range

namespace poly4 { // KL_Poly4_Real_Root
inline constexpr long kId = 32;
enum Code : long {
    kNegativeSquareRoot = 0,      // Square root of a negative number
    kDoubleRoot = 1,              // Only one double root
    kTwoSingleRoots = 2,          // Only two single roots
    kDoubleAndTwoSingleRoots = 3, // One double root sol[1] and two single rootssol[2] and sol[3]
    kTripleAndSingleRoot = 4,     // One triple root sol[1] and one single root sol[2]
    kQuarticRoot = 5,             // One quartic root
    kTwoSingleThenDoubleRoot = 6, // Two single roots sol[1] and sol[2] and one double root sol[3]
    kSingleDoubleSingleRoot =
        7, // One single root sol[1], one double root sol[2] and one single root sol[3]
    kTwoDoubleRoots = 8,       // Two double roots
    kPoly2Failed = 9,          // Error calling KL_Poly2_Real_Root
    kPoly3Failed = 10,         // Error calling KL_Poly3_Real_Root
    kSingleAndTripleRoot = 11, // One single root sol[1] and one triple root sol[2]
    kCount
};
} // namespace poly4

/* KL_Poly4_Real_Root_Range reports the codes of poly4. */
namespace poly4_range {
inline constexpr long kId = 33;
using namespace poly4;
} // namespace poly4_range

namespace poly4_polished { // KL_Poly4_Polished
inline constexpr long kId = 34;
enum Code : long {
    kNoConvergenceRoot1 = 0, // No convergence of root 1. Equation value=(%f)
    kNoConvergenceRoot2 = 1, // No convergence of root 2. Equation value=(%f)
    kNoConvergenceRoot3 = 2, // No convergence of root 3. Equation value=(%f)
    kNoConvergenceRoot4 = 3, // No convergence of root 4. Equation value=(%f)
    kNoSolutions = 4,        // No solutions
    kCount
};
} // namespace poly4_polished

namespace roots { // KL_Poly_Real_Roots
inline constexpr long kId = 35;
enum Code : long {
    kNotPolynomial = 0,            // No polynomial type function
    kDegreeAbove4 = 1,             // Polynomial degree greater than 4th
    kDoubleRoot = 2,               // Only one double root(sol[1])
    kNoRealRoots = 3,              // No real roots
    kFirstOrder = 4,               // First order equation
    kPoly1Failed = 5,              // Error calling KL_Poly1_Real_Root
    kSingleAndDoubleRoot = 6,      // One single root (sol[1]) and one double root (sol[2])
    kSingleRoot = 7,               // Only one single root (sol[1])
    kCubicNoConvergenceRoot1 = 8,  // No convergence of root1.Equation value:(%f)
    kCubicNoConvergenceRoot2 = 9,  // No convergence of root2.Equation value:(%f)
    kCubicNoConvergenceRoot3 = 10, // No convergence of root3.Equation value:(%f)
    kCubicNothingToPolish = 11,    // There are not roots to polish
    kTripleRoot = 12,              // One triple root
    kQuarticDoubleRoot = 13,       // Only one double root (sol[1])
    kTwoSingleRoots = 14,          // Only two single roots (sol[1]&sol[2])
    kDoubleAndTwoSingleRoots = 15, // One double root sol[1] and two single roots (sol[2]&sol[3])
    kTripleAndSingleRoot = 16,     // One triple root sol[1] and one  single root (sol[2])
    kQuarticRoot = 17,             // One quartic root sol[1]
    kTwoSingleThenDoubleRoot = 18, // Two single roots (sol[1]&sol[2]) and one double root (sol[3])
    kSingleDoubleSingleRoot = 19,  // Two single roots (sol[1]&sol[3]) and one double root (sol[2])
    kTwoDoubleRoots = 20,          // Two double roots (sol[1]&sol[2])
    kQuarticNoConvergenceRoot1 = 21, // No convergence of root1. Equation value:(%f)
    kQuarticNoConvergenceRoot2 = 22, // No convergence of root2. Equation value:(%f)
    kQuarticNoConvergenceRoot3 = 23, // No convergence of root3. Equation value:(%f)
    kQuarticNoConvergenceRoot4 = 24, // No convergence of root4. Equation value:(%f)
    kQuarticNothingToPolish = 25,    // There are not roots to polish
    kPoly2Failed = 26,               // Error calling KL_Poly2_Real_Roots
    kPoly3Failed = 27,               // Error calling KL_Poly3_Real_Roots
    kSingleAndTripleRoot = 28,       // One single root sol[1] and one triple root sol[2]
    kCount
};
} // namespace roots

/* KL_Poly_Real_Roots_Range reports the codes of roots. */
namespace roots_range {
inline constexpr long kId = 36;
using namespace roots;
} // namespace roots_range

} // namespace kelvo::kl

#endif
