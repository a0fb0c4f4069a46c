// Checks of transport, processing and ASCII times, and beginning/end-of-mission
// texts.
#include "time_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using kt::kLeap2016;
using kt::Mirror;
using kt::TimeId;

/* The one code a failed check stored, with its long parameter; -1 when none. */
struct Stored {
    long status;
    long code;
    long param;
};

// Reduces an error store to its first entry, so a check that stored several codes is judged by the
// first. The parameter is read as a long, which suits the codes that carry a day, a format or a
// count; an empty store gives code -1 and parameter 0, as the accepted rows expect.
Stored result(long status, const kl_err_struct &e) {
    if (e.count == 0) return {status, -1, 0};
    return {status, e.codes[0], e.params[0].l};
}

// Runs the same correlation rows through two time ids, one told of the leap second and one not, so
// that second 86400 of day 6209 is accepted by the first and refused by the second. In
// milliseconds the leap-second day holds 86401 s, so 86400999 is its last value and 86401000 the
// first refused.
TEST(TimeChecks, TransportInputs) {
    Mirror m(kt::leap_2016_rows(), 1, kLeap2016);
    TimeId leap(KL_TIME_MODEL_BULLETIN_B, &m.data);
    Mirror plain_m(kt::leap_2016_rows());
    TimeId plain(KL_TIME_MODEL_BULLETIN_B, &plain_m.data);
    struct Case {
        const char *what;
        kl_time_id *id;
        long format, ref;
        // The meaning of each element depends on the format: format 0 reads day, second and
        // microsecond, format 22 day, milliseconds of the day and microseconds, and format 42 week
        // and second of the week. Elements a format does not use stay 0.
        long t[4];
        long code, param; /* -1: accepted */
    } cases[] = {
        {"plain day", &leap.id, 0, 1, {6209, 86399, 999999, 0}, -1, 0},
        {"unknown format", &leap.id, 12, 1, {0, 0, 0, 0}, 0, 12},
        {"bad reference", &leap.id, 0, 4, {0, 0, 0, 0}, 1, 4},
        {"day before 1950", &leap.id, 11, 0, {-18263, 0, 0, 0}, 2, -18263},
        {"second 86400 on the leap-second day", &leap.id, 0, 1, {6209, 86400, 0, 0}, -1, 0},
        {"second 86400 on another day", &leap.id, 0, 1, {6210, 86400, 0, 0}, 3, 86400},
        {"second 86400 without a leap second", &plain.id, 0, 1, {6209, 86400, 0, 0}, 3, 86400},
        {"microseconds", &leap.id, 21, 1, {0, 0, 1000000, 0}, 5, 1000000},
        {"milliseconds of the leap second", &leap.id, 22, 1, {6209, 86400999, 999, 0}, -1, 0},
        {"milliseconds beyond it", &leap.id, 22, 1, {6209, 86401000, 0, 0}, 4, 86401000},
        {"microseconds within the millisecond", &leap.id, 23, 1, {0, 0, 1000, 0}, 5, 1000},
        {"most ticks", &leap.id, 23, 1, {0, 0, 0, 1745454545}, -1, 0},
        {"too many ticks", &leap.id, 23, 1, {0, 0, 0, 1745454546}, 6, 1745454546},
        {"week format takes any seconds", &leap.id, 31, 0, {0, -5, 900000, 0}, -1, 0},
        {"week before the range", &leap.id, 31, 0, {-1567, 0, 0, 0}, 2, -1567},
        {"GPS seconds in UTC", &leap.id, 41, 1, {0, 0, 0, 0}, 7, 0},
        {"negative GPS seconds", &leap.id, 41, 3, {-1, 0, 0, 0}, 3, -1},
        {"GPS week 6261", &leap.id, 42, 3, {6261, 0, 0, 0}, 8, 6261},
        {"seconds of the GPS week", &leap.id, 42, 3, {10, 604800, 0, 0}, 3, 604800},
    };
    for (const Case &c : cases) {
        kl_err_struct e;
        const Stored s = result(KL_Time_check_transport_inputs(c.id, c.format, c.ref, c.t, &e), e);
        EXPECT_EQ(s.code, c.code) << c.what;
        EXPECT_EQ(s.status, c.code < 0 ? 0 : -1) << c.what;
        // The row with code 7 has 0 in its param column merely to fill it, so the parameter is not
        // compared there.
        if (c.code >= 0 && c.code != 7) {
            EXPECT_EQ(s.param, c.param) << c.what;
        }
    }
}

TEST(TimeChecks, OutputsOfEveryFormat) {
    // One store serves all the calls below. The expected first codes change from 2 to 0 to 1,
    // which holds only if every check starts the store afresh instead of appending to it.
    kl_err_struct e;
    EXPECT_EQ(KL_Time_check_transport_outputs(42, 3, &e), 0);
    EXPECT_EQ(KL_Time_check_transport_outputs(42, 0, &e), -1);
    EXPECT_EQ(e.codes[0], 2);
    EXPECT_EQ(KL_Time_check_transport_outputs(1, 0, &e), -1);
    EXPECT_EQ(e.codes[0], 0);
    EXPECT_EQ(KL_Time_check_processing_outputs(0, 3, &e), 0);
    // Reference -1 is refused here, whereas the ASCII input check takes it as "use the prefix of
    // the text".
    EXPECT_EQ(KL_Time_check_processing_outputs(0, -1, &e), -1);
    EXPECT_EQ(e.codes[0], 1);
    EXPECT_EQ(KL_Time_check_ascii_outputs(54, 2, &e), 0);
    EXPECT_EQ(KL_Time_check_ascii_outputs(55, 2, &e), -1);
    EXPECT_EQ(e.codes[0], 0);
}

// Both ends of the range, -18262 and 36524 days, are accepted. NaN compares false with everything,
// so a plain "below or above" test would let it through; the check has to refuse it explicitly or
// ask whether the value lies inside.
TEST(TimeChecks, ProcessingInputsRefuseWhatIsNoTimeOfTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double days;
        // The parameter is the day count cut towards zero and held to the limits of long: -18262.5
        // is reported as -18262, NaN as 0 and infinity as the largest long. A bare cast of the
        // last three rows would be undefined behaviour.
        long code, param;
    } cases[] = {
        {36524.0, -1, 0},
        {-18262.0, -1, 0},
        {36524.000001, 2, 36524},
        {-18262.5, 2, -18262},
        {nan, 2, 0},
        {inf, 2, std::numeric_limits<long>::max()},
        {-1e300, 2, std::numeric_limits<long>::min()},
    };
    for (const Case &c : cases) {
        kl_err_struct e;
        const Stored s = result(KL_Time_check_processing_inputs(0, 1, &c.days, &e), e);
        EXPECT_EQ(s.code, c.code) << c.days;
        if (c.code >= 0) {
            EXPECT_EQ(s.param, c.param) << c.days;
        }
    }
    kl_err_struct e;
    const double d = 0.0;
    EXPECT_EQ(KL_Time_check_processing_inputs(1, 1, &d, &e), -1);
    EXPECT_EQ(e.codes[0], 0);
}

// Reference -1 asks for the reference to be read from the prefix, so it fails with code 1 for
// format 11, which has none. A given reference conflicts only with a prefix that is recognised and
// differs: "UTC=" against 0 is code 3, "ABC=" passes.
TEST(TimeChecks, AsciiInputs) {
    struct Case {
        const char *what;
        long format, ref;
        const char *text;
        long code; /* -1: accepted */
    } cases[] = {
        {"fields of fewer digits", 11, 1, "2020-1-2_3:4:5", -1},
        {"trailing characters ignored", 11, 1, "2020-01-02_03:04:05 and more", -1},
        {"short text", 11, 1, "2020-01-02_03:04", 2},
        {"empty text", 11, 1, "", 2},
        {"microseconds missing", 13, 1, "2020-01-02_03:04:05", 2},
        {"prefix against the reference", 12, 0, "UTC=2020-01-02_03:04:05", 3},
        {"prefix names the reference", 12, -1, "UTC=2020-01-02_03:04:05", -1},
        {"unknown prefix is no conflict", 12, 0, "ABC=2020-01-02_03:04:05", -1},
        {"reference from prefix needs a prefix code", 11, -1, "2020-01-02_03:04:05", 1},
        {"unknown format", 15, 1, "2020-01-02_03:04:05", 0},
        {"month layout", 34, 2, "UT1=02-JAN-2020 03:04:05.000006", -1},
    };
    for (const Case &c : cases) {
        kl_err_struct e;
        const Stored s = result(KL_Time_check_ascii_inputs(c.format, c.ref, c.text, &e), e);
        EXPECT_EQ(s.code, c.code) << c.what;
    }
    kl_err_struct e;
    // The 7 agrees with six fields from year to second plus the fraction, and one fraction digit
    // is enough. Called directly, a missing fraction is code 0; through the input check above the
    // same text gives code 2.
    EXPECT_EQ(KL_Time_check_ascii_format(13, "2020-01-02_03:04:05.5", &e), 7);
    EXPECT_EQ(KL_Time_check_ascii_format(13, "2020-01-02_03:04:05", &e), -1);
    EXPECT_EQ(e.codes[0], 0);
}

// A text that is no mission limit is not an error: the flag is 0, the status 0 and the output
// "XXX". A bad output reference ends the same way.
TEST(TimeChecks, BeginningAndEndOfMission) {
    struct Case {
        const char *what;
        long in_format;
        const char *in;
        long out_format, out_ref;
        const char *out;
        int flag;
        long status;
    } cases[] = {
        {"mission end form, with prefix", 12, "UTC=9999-12-31_23:59:59", 42, 0,
         "TAI=9999-12-31T23:59:59", 1, 1},
        {"standard end form", 21, "99999999_999999", 13, 1, "9999-99-99_99:99:99.999999", 1, 0},
        {"beginning", 31, "00-000-0000 00:00:00", 54, 3, "GPS=00000000T000000000000", 1, 0},
        {"month layout end", 33, "31-DEC-2078 23:59:59.999999", 11, 1, "9999-99-99_99:99:99", 1, 0},
        {"wrong variant: no microseconds", 13, "0000-00-00_00:00:00", 11, 1, "XXX", 0, 0},
        {"an ordinary date", 11, "2020-01-02_03:04:05", 11, 1, "XXX", 0, 0},
        {"bad output reference", 11, "0000-00-00_00:00:00", 11, 7, "XXX", 0, 0},
    };
    for (const Case &c : cases) {
        kl_err_struct e;
        // Left unset on purpose of the comparison: "XXX" must be written by the call. The longest
        // text expected has 26 characters and its terminator.
        char out[32];
        int flag = -1;
        const long st =
            KL_Time_check_ascii_bom_eom(c.in_format, c.in, c.out_format, c.out_ref, out, &flag, &e);
        EXPECT_STREQ(out, c.out) << c.what;
        EXPECT_EQ(flag, c.flag) << c.what;
        EXPECT_EQ(st, c.status) << c.what;
    }
    int bom = 0, eom = 0;
    // Beginning and end are reported separately, and the end value is not a plain 0 or 1, so
    // callers should test it against zero.
    KL_Time_detect_bom_eom(43, "9999-12-31T23:59:59.999999", &bom, &eom);
    EXPECT_EQ(bom, 0);
    EXPECT_EQ(eom, 511);
}

} // namespace
