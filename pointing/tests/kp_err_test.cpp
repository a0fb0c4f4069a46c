// The pointing module's error tables and the points where it differs from the
// other modules' error machinery.
#include "error/kp_err_tables.h"
#include "kp_err.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kelvo::kp::module;

// Reads the set bits of a public function's vector through kp_get_code. The check is an EXPECT
// because gtest's ASSERT macros return from the enclosing function without a value, which a
// function returning a vector cannot do.
std::vector<long> codes_of(long index, long *vec) {
    long n = -1, codes[KP_MAX_COD];
    EXPECT_EQ(kp_get_code(&index, vec, &n, codes), 0);
    return std::vector<long>(codes, codes + n);
}

// The static buffer is overwritten by each call, so the texts are copied into strings before
// returning and earlier results stay valid.
std::vector<std::string> messages_of(long index, long *vec) {
    static char msg[KP_MAX_COD][KP_MAX_STR];
    long n = -1;
    EXPECT_EQ(kp_get_msg(&index, vec, &n, msg), 0);
    return std::vector<std::string>(msg, msg + n);
}

TEST(KpErrTables, EveryTextBlockMatchesItsRecord) {
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(kelvo::err::table_problems(module), std::vector<std::string>{});
    int codes = 0;
    for (const auto &r : kelvo::kp::KP_Err_msg_vec)
        codes += r.count;
    // A fixed total catches a code added or removed consistently in both text and record, so it
    // must change along with the tables.
    EXPECT_EQ(codes, 983);
    // The public records sit at their own index and name IDs 51-115, then 124,
    // 125, 126, 131 to 134 and 139.
    for (int i = 0; i < kelvo::kp::kp_n_publics; ++i) {
        const auto &p = kelvo::kp::Err_matrix_vec[i];
        EXPECT_EQ(p.public_index, i);
        EXPECT_EQ(KP_Find_low_function_index(p.internal_id), i);
        EXPECT_EQ(KP_Find_high_function_index(i), i);
    }
    // The first 65 records are consecutive, so index 64 is 51 + 64 = 115; eight scattered IDs
    // follow at indices 65 to 72, the last being 139.
    EXPECT_EQ(kelvo::kp::Err_matrix_vec[64].internal_id, 115);
    EXPECT_EQ(kelvo::kp::Err_matrix_vec[72].internal_id, 139);
    // ID 2 is a valid internal function without a public record, while 73 is one past the last
    // public index. Both lookups answer with the same marker.
    EXPECT_EQ(KP_Find_low_function_index(2), KP_NO_PUBLIC_RECORD);
    EXPECT_EQ(KP_Find_high_function_index(73), KP_NO_PUBLIC_RECORD);
    EXPECT_EQ(KP_Check_if_public_function(2), 0);
    EXPECT_EQ(KP_Check_if_public_function(139), 1);
}

TEST(KpErrTables, GivenTextsAndFallbacks) {
    kelvo_err_struct e;
    long n = 0;
    static char msg[KP_MAX_COD][KP_MAX_STR];
    // A structure belongs to one function ID once something is stored in it, so it is reset here,
    // and again below before ID 70 can use it.
    KP_Reset_Err(&e);
    const double left = 3.5;
    ASSERT_EQ(KP_Put_Err(14, 6, &left, &e), 0);
    ASSERT_EQ(KP_Put_Err(14, 8, &left, &e), 0); // a real whose text shows no number
    ASSERT_EQ(KP_Err_Msg(&e, &n, msg), 0);
    ASSERT_EQ(n, 2);
    EXPECT_STREQ(msg[0], "KELVO_POINTING >>> ERROR in KP_Altitude_Ref: Maximun number of "
                         "iterations encountered (Precission reached = 3.500000 meters).");
    EXPECT_STREQ(msg[1],
                 "KELVO_POINTING >>> ERROR in KP_Altitude_Ref: Attitude id not initialized");
    // A record outside the ray tracer gets the engine's text in the message form.
    KP_Reset_Err(&e);
    ASSERT_EQ(KP_Put_Err(70, 24, nullptr, &e), 0);
    ASSERT_EQ(KP_Err_Msg(&e, &n, msg), 0);
    EXPECT_STREQ(msg[0], "KELVO_POINTING >>> ERROR in kp_attitude_compute: Error code 24");
    // Severity is the status of a store; the driver's warnings are warnings.
    kelvo_err_data ctx;
    // With a null vector of length 0 the context records into the structure alone, which suits an
    // internal function such as ID 2.
    KP_Init_err_data(2, &e, nullptr, 0, &ctx);
    EXPECT_EQ(KP_Store_function_error(&ctx, 9, nullptr), 1);
    EXPECT_EQ(KP_Store_function_error(&ctx, 5, nullptr), -1);
}

// One trip through the bit maps: codes stored, bits they set, codes read back. The lists differ
// where a code has no bit or shares one. The ID and index must name the same function, for example
// 59 and 59 - 51 = 8.
struct VectorCase {
    const char *what;
    long id;
    long index;
    std::vector<long> stored;
    std::vector<long> bits;    // kp_get_code
    std::vector<long> rebuilt; // codes that kp_get_msg names, in bit order
};

class KpVectorCases : public testing::TestWithParam<VectorCase> {};

TEST_P(KpVectorCases, CodesMoveToTheirBitsAndBack) {
    const VectorCase &c = GetParam();
    kelvo_err_struct e;
    kelvo_err_data ctx;
    // Starting with all bits set makes the clearing done by KP_Init_err_data visible.
    long vec[2] = {-1, -1};
    KP_Init_err_data(c.id, &e, vec, 2, &ctx);
    EXPECT_EQ(vec[0], 0);
    for (long code : c.stored)
        KP_Store_function_error(&ctx, code, nullptr);
    EXPECT_EQ(codes_of(c.index, vec), c.bits) << c.what;
    // The expected lines use the ERROR tag and the fallback text, so a new case needs codes that
    // are errors and have no text of their own. Records are looked up by internal ID, the vector
    // by public index.
    std::vector<std::string> expected;
    for (long code : c.rebuilt)
        expected.push_back(std::string("KELVO_POINTING >>> ERROR in ") + module.records[c.id].name +
                           ": Error code " + std::to_string(code));
    EXPECT_EQ(messages_of(c.index, vec), expected) << c.what;
}

// For ID 111 the six stored codes give five bits: 1 to 3, 11 to 13, 12 to 15, 17 to 20 and 20 to
// 21, with 18 setting none. Reading back, bit 20 yields 19, so a code that was not stored appears
// in place of 17.
INSTANTIATE_TEST_SUITE_P(
    MovedMaps, KpVectorCases,
    testing::Values(VectorCase{"identity map", 51, 0, {0}, {0}, {0}},
                    VectorCase{"ID 59: code 9 never reaches the vector, code 10 keeps bit 10",
                               59,
                               8,
                               {8, 9, 10},
                               {8, 10},
                               {8, 10}},
                    VectorCase{
                        "ID 83: codes 3-18 one bit up", 83, 32, {2, 3, 18}, {2, 4, 19}, {2, 3, 18}},
                    VectorCase{"ID 111: 17 and 19 share bit 20, read as 19; 18 dropped",
                               111,
                               60,
                               {1, 11, 12, 17, 18, 20},
                               {3, 13, 15, 20, 21},
                               {1, 11, 12, 19, 20}},
                    VectorCase{"ID 139: every code on bit 2", 139, 72, {0, 1}, {2}, {2}}));

TEST(KpErrVector, WarningAndErrorFlagsShareAWord) {
    kelvo_err_struct e;
    kelvo_err_data ctx;
    long vec[1];
    KP_Init_err_data(59, &e, vec, 1, &ctx);
    // Code 9 has no bit: the vector stays clear, flags included, the status says error.
    EXPECT_EQ(KP_Store_function_error(&ctx, 9, nullptr), -1);
    EXPECT_EQ(vec[0], 0);
    KP_Store_function_error(&ctx, 0, nullptr);
    // The error flag is the top bit of the word. The cast to unsigned makes the shift bring in
    // zeros; a negative long would normally shift to -1 instead of 1. The codes_of check then
    // shows that the flag is not reported as a code.
    EXPECT_EQ(static_cast<unsigned long>(vec[0]) >> (sizeof(long) * 8 - 1), 1UL);
    EXPECT_EQ(KP_Check_Bit(vec[0], 0), 1);
    EXPECT_EQ(codes_of(8, vec), std::vector<long>{0});
    long w = 0;
    // The first write finds bit 30 clear and returns 0, the second finds it set and returns 1.
    // Ending at 0 shows that no other bit was left set.
    EXPECT_EQ(KP_Write_Bit(&w, 30, 1), 0);
    EXPECT_EQ(KP_Write_Bit(&w, 30, 0), 1);
    EXPECT_EQ(w, 0);
}

TEST(KpErrStructure, ARepeatIsStoredTwiceAndPrintedTwice) {
    kelvo_err_struct e;
    kelvo_err_data ctx;
    KP_Init_err_data(2, &e, nullptr, 0, &ctx);
    // Verbose mode prints at the moment of storing, so it is switched on and stderr captured
    // before the first store. It outlasts this structure and must be switched off again, since
    // later tests compare stderr exactly.
    kp_verbose();
    testing::internal::CaptureStderr();
    KP_Store_function_error(&ctx, 9, nullptr);
    KP_Store_function_error(&ctx, 9, nullptr);
    const std::string printed = testing::internal::GetCapturedStderr();
    kp_silent();
    const std::string line =
        "KELVO_POINTING >>> WARNING in KP_Raytrace_Ref: Altitudes are not in descendent order\n";
    EXPECT_EQ(printed, line + line);
    ASSERT_EQ(e.count, 2);
    long n = 0;
    static char msg[KP_MAX_COD][KP_MAX_STR];
    KP_Err_Msg(&e, &n, msg);
    EXPECT_EQ(n, 2);
    EXPECT_STREQ(msg[0], msg[1]);
    int32_t found = 0;
    // KP_Check_Err returns a status and delivers its answer through the pointer, whereas
    // KP_Err_stored returns the answer itself.
    EXPECT_EQ(KP_Check_Err(2, 9, &e, &found), 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(KP_Err_stored(2, 10, &e), 0);
}

TEST(KpErrStructure, OverflowAndRefusals) {
    kelvo_err_struct e;
    kelvo_err_data ctx;
    KP_Init_err_data(2, &e, nullptr, 0, &ctx);
    // Fills the structure to its 256 entries before the capture starts. The two further stores
    // below still return their usual results, but together print the overflow notice only once and
    // leave the count at 256.
    for (int i = 0; i < 256; ++i)
        KP_Store_function_error(&ctx, 3, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(KP_Put_Err(2, 3, nullptr, &e), 0);
    EXPECT_EQ(KP_Store_function_error(&ctx, 5, nullptr), -1); // still its severity
    // The structure already belongs to ID 2, so the mismatch is reported before the question
    // whether ID 143 exists. The checks on ID and code range therefore need a fresh structure.
    EXPECT_EQ(KP_Put_Err(143, 0, nullptr, &e), -1);
    kelvo_err_struct fresh;
    KP_Reset_Err(&fresh);
    EXPECT_EQ(KP_Put_Err(-1, 0, nullptr, &fresh), -1);
    EXPECT_EQ(KP_Put_Err(2, 19, nullptr, &fresh), -1);
    // The value 7 is neither possible answer, so the later check shows that both refused calls,
    // KP_Check_Err and KP_Check_Error_Code, left it alone.
    int32_t found = 7;
    EXPECT_EQ(KP_Check_Err(3, 0, &e, &found), -1);
    long vec[1] = {0};
    EXPECT_EQ(KP_Err_Vector(51, &e, vec), -1);
    long bad = 73;
    EXPECT_EQ(KP_Check_Error_Code(bad, 0, vec, &found), -1);
    EXPECT_EQ(found, 7); // untouched when kp_get_code refuses
    long n = 0, codes[KP_MAX_COD];
    EXPECT_EQ(kp_get_code(&bad, vec, &n, codes), -1);
    static char msg[KP_MAX_COD][KP_MAX_STR];
    EXPECT_EQ(kp_get_msg(&bad, vec, &n, msg), -1);
    // The text must match in call order. The kp_get_code line appears twice because
    // KP_Check_Error_Code goes through that function, and kp_get_msg accounts for the last two
    // lines, the first coming from KP_Err_Vector.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in KP_Put_Err: too many errors/warnings returned\n"
              "ERROR in KP_Put_Err: error structure and function ID do not match\n"
              "ERROR in KP_Put_Err: function ID does not exist\n"
              "ERROR in KP_Put_Err: error code ID does not exist\n"
              "ERROR in KP_Check_Err: error structure and function ID do not match\n"
              "ERROR in KP_Err_Vector: err structure does not corrspond with function id\n"
              "ERROR in kp_get_code: function id does not have and equivalent KLS function\n"
              "ERROR in kp_get_code: function id does not have and equivalent KLS function\n"
              "ERROR in KP_Err_Vector: function id does not have and equivalent KLS function\n"
              "ERROR in kp_get_msg: Could not create and err structure\n");
    EXPECT_EQ(e.count, 256);
    EXPECT_EQ(e.overflow, 1);
    long index = 0;
    // Bit 0 alone, without the error flag, is enough for code 0 to be found under the identity map
    // of index 0.
    vec[0] = 1;
    EXPECT_EQ(KP_Check_Error_Code(index, 0, vec, &found), 0);
    EXPECT_EQ(found, 1);
}

TEST(KpErrPrint, PrintsUpToTheLimit) {
    // The extra row keeps the buffer large enough for the count of 257 that must be refused.
    static char msg[KP_MAX_COD + 1][KP_MAX_STR];
    for (auto &m : msg)
        std::snprintf(m, KP_MAX_STR, "line");
    long n = 256;
    testing::internal::CaptureStderr();
    EXPECT_EQ(kp_print_msg(&n, msg), 0);
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 256);
    n = 257;
    testing::internal::CaptureStderr();
    EXPECT_EQ(kp_print_msg(&n, msg), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in kp_print_msg: number of messages higher than allowed\n");
    n = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(kp_print_msg(&n, msg), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A clear vector is no failure: kp_get_msg succeeds and sets the count to 0, replacing the
    // helper's initial -1.
    long vec[1] = {0};
    long index = 3;
    EXPECT_EQ(messages_of(index, vec), std::vector<std::string>{});
}

TEST(KpErrFormat, BufferOfOneMessage) {
    // Sixteen bytes hold the 15 characters of "KELVO_POINTING " and the terminating null, so the
    // message is cut there and stays terminated.
    char small[16];
    const double v = 1.25;
    KP_Add_param_to_err_msg(14, 6, sizeof small, &v, small);
    EXPECT_STREQ(small, "KELVO_POINTING ");
    char buf[KP_MAX_STR];
    KP_Add_param_to_err_msg(14, 6, sizeof buf, &v, buf);
    EXPECT_STREQ(buf, "KELVO_POINTING >>> ERROR in KP_Altitude_Ref: Maximun number of iterations "
                      "encountered (Precission reached = 1.250000 meters).");
    // This text takes no number, so the parameter may be null. The WARNING tag comes from the
    // code's severity in the tables.
    KP_Add_param_to_err_msg(3, 0, sizeof buf, nullptr, buf);
    EXPECT_STREQ(buf, "KELVO_POINTING >>> WARNING in KP_Plane_Calculation: Division by zero "
                      "(Infinity assigned to derivative).");
}

} // namespace
