/* Codes of the two-line element propagation and orbit numbering: severities and texts. */
#include "ko_err.h"
#include "tle/tle_ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace pt = kelvo::ko::propag_tle;
namespace ot = kelvo::ko::orbit_to_time_tle;
namespace to = kelvo::ko::time_to_orbit_tle;

// Each row stores one code and reads it back as text, so a change in either the returned severity
// or a single character of the message fails the row.
TEST(TleMessages, CodesCarryTheirSeverityAndText) {
    struct Case {
        // A code has meaning only together with its id: kOverOneDay exists for both propagation
        // and time-to-orbit, with different texts.
        long id;
        long code;
        long severity;
        const char *text;
    };
    const Case cases[] = {
        {pt::kId, pt::kTimeTransformation, -1,
         "KELVO_ORBIT >>> ERROR in KO_Propag_TLE: Could not perform a time transformation"},
        {pt::kId, pt::kOutOfValidity, -1,
         "KELVO_ORBIT >>> ERROR in KO_Propag_TLE: Propagation out of validity times"},
        {pt::kId, pt::kTimeToOrbit, -1,
         "KELVO_ORBIT >>> ERROR in KO_Propag_TLE: Could not change from time to orbit number"},
        {pt::kId, pt::kOverOneDay, +1,
         "KELVO_ORBIT >>> WARNING in KO_Propag_TLE: Warnings during TLE propagated for more "
         "than one day."},
        {ot::kId, ot::kAnxTime, -1,
         "KELVO_ORBIT >>> ERROR in KO_Orbit_to_time_TLE: Could not compute the ANX time for the "
         "requested orbit"},
        {to::kId, to::kOverOneDay, +1,
         "KELVO_ORBIT >>> WARNING in KO_Time_to_orbit_TLE: The gap beteween the requested "
         "time/orbit and the nearest TLE differs more than one day"},
        {to::kId, to::kAnxFromTle, -1,
         "KELVO_ORBIT >>> ERROR in KO_Time_to_orbit_TLE: Error computing ANX from TLE"},
    };
    for (const Case &c : cases) {
        ko_err_struct e;
        ko_err_data ctx;
        // Ties ctx to this row's own e: the store below is given only ctx, yet the message is read
        // from e. A fresh pair per row keeps the count at 1.
        KO_Init_err_data(c.id, &e, nullptr, 0, &ctx);
        EXPECT_EQ(KO_Store_function_error(&ctx, c.code, nullptr), c.severity) << c.code;
        long n = 0;
        char msg[KO_MAX_COD][KO_MAX_STR];
        // Fatal checks, since msg is uninitialised until filled; a failure here also ends the
        // remaining rows.
        ASSERT_EQ(KO_Err_Msg(&e, &n, msg), 0);
        ASSERT_EQ(n, 1);
        // The std::string makes this compare characters rather than pointers.
        EXPECT_EQ(std::string(msg[0]), c.text);
    }
}

} // namespace
