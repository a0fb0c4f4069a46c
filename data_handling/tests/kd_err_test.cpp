// The data-handling module's error tables and the points where its twins differ.
#include "error/kd_err_tables.h"
#include "kd_err.h"
#include "../../core/tests/err_csv_check.h"
#include "kelvo_data_handling.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(KdErrTables, EveryTextBlockMatchesItsRecord) {
    // Both sides are lists of problem texts, so a failure prints the texts themselves and not just
    // a count.
    EXPECT_EQ(kelvo::err::table_problems(kelvo::kd::module), std::vector<std::string>{});
}

TEST(KdErrTables, RecordsAndPublicFunctionsMatchTheRecordLists) {
    EXPECT_EQ(kelvo_test::csv_differences(kelvo::kd::module, kelvo_test::tables_dir()),
              std::vector<std::string>{});
}

// Stores the codes for function id, then reads the resulting error vector back through kd_get_code
// and returns the bit numbers it lists. The function goes by two numbers: id when the report is
// made, index when the vector is read. For kd_read_doris_header these are 26 and 4, and codes {0,
// 3} come back as {4, 7}.
std::vector<long> report_and_list(long id, long index, long words, std::vector<long> codes) {
    kd_err_struct e;
    kd_err_data ctx;
    std::vector<long> vec(static_cast<std::size_t>(words));
    KD_Init_err_data(id, &e, vec.data(), words, &ctx);
    for (long c : codes)
        KD_Store_function_error(&ctx, c, nullptr);
    long n = 0, list[KD_MAX_COD];
    EXPECT_EQ(kd_get_code(&index, vec.data(), &n, list), 0);
    return std::vector<long>(list, list + n);
}

TEST(KdErrTables, MapsThatAreNotTheIdentity) {
    struct Case {
        const char *what;
        long id, index, words;
        std::vector<long> codes, bits;
    } cases[] = {
        {"kd_read_doris_header codes 0..3 at bits 4..7", 26, 4, 1, {0, 3}, {4, 7}},
        {"kd_read_zone codes 3 and 4 share bit 3", 57, 20, 1, {3, 4}, {3}},
        {"kd_read_fhr code 2 never in the vector", 17, 0, 1, {1, 2, 3}, {1, 3}},
        {"kd_write_orbit_file code 3 never in the vector", 61, 23, 1, {3, 6}, {6}},
        {"KD_detect_roffs_version_from_file code 0 at bit 1", 136, 43, 1, {0}, {1}},
    };
    // Two codes that share a bit come back as one entry, and a code with no bit leaves no entry,
    // so bits can be shorter than codes.
    for (const Case &c : cases)
        EXPECT_EQ(report_and_list(c.id, c.index, c.words, c.codes), c.bits) << c.what;

    // Reading bit 3 of kd_read_zone back gives code 4 for either code.
    long vec[1] = {1L << 3};
    kd_err_struct back;
    ASSERT_EQ(KD_Vector_Err(20, vec, &back), 0);
    ASSERT_EQ(back.count, 1);
    EXPECT_EQ(back.codes[0], 4);
}

TEST(KdErrTables, TwinTexts) {
    kd_err_struct e;
    KD_Reset_Err(&e);
    long vec[1] = {1}, n = 0, codes[KD_MAX_COD], index = 45;
    // The capture spans the four calls below, and their messages are compared as one exact string,
    // so reordering the calls breaks the test.
    testing::internal::CaptureStderr();
    EXPECT_EQ(KD_Put_Err(166, 0, nullptr, &e), -1);
    EXPECT_EQ(kd_get_code(&index, vec, &n, codes), -1);
    // No successful KD_Put_Err has filled e, so it does not belong to function 17.
    EXPECT_EQ(KD_Err_Vector(17, &e, vec), -1);
    EXPECT_EQ(KD_Print_Err_Msg("abc"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in KD_Put_Err: function ID does not exist\n"
              "ERROR in kd_get_code: function id does not have an equivalent KLS function\n"
              "ERROR in KD_Err_Vector: err structure does not corrspond with function id\n"
              "abc\n");
}

TEST(KdFreeArray, ReleasesOnceAndClears) {
    char *p = static_cast<char *>(std::malloc(16));
    // The function takes the address of the pointer so that it can set the caller's copy to NULL,
    // which is what makes the second call harmless.
    kd_free_array(&p);
    EXPECT_EQ(p, nullptr);
    kd_free_array(&p); // harmless on NULL
    EXPECT_EQ(p, nullptr);
}

} // namespace
