// The core module's error tables and its twins of the error functions.
#include "error/kl_err_tables.h"
#include "kl_err.h"
#include "err_csv_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr unsigned long kTop = 1UL << (sizeof(long) * 8 - 1);

TEST(KlErrTables, EveryTextBlockMatchesItsRecord) {
    EXPECT_EQ(kelvo::err::table_problems(kelvo::kl::module), std::vector<std::string>{});
}

TEST(KlErrTables, RecordsAndPublicFunctionsMatchTheRecordLists) {
    // KL_Poly3_Polished and _Range (IDs 30, 31) carry a fourth code, "No solutions".
    EXPECT_EQ(kelvo_test::csv_differences(kelvo::kl::module, kelvo_test::tables_dir(),
                                          {{30, 4}, {31, 4}}),
              std::vector<std::string>{});
}

std::vector<long> codes_of(long index, const long *vec) {
    long n = 0;
    long codes[KL_MAX_COD];
    EXPECT_EQ(kl_get_code(&index, const_cast<long *>(vec), &n, codes), 0);
    return std::vector<long>(codes, codes + n);
}

// Writes the given codes of a public function through its own error context,
// as the function itself would, and returns its vector.
std::vector<long> report(long id, long words, std::vector<long> codes) {
    kl_err_struct e;
    kl_err_data ctx;
    std::vector<long> vec(static_cast<std::size_t>(words), -1);
    KL_Init_err_data(id, &e, vec.data(), words, &ctx);
    long zero = 0;
    for (long c : codes)
        KL_Store_function_error(&ctx, c, &zero);
    return vec;
}

TEST(KlErrTables, PublicMapsPlaceCodesAtTheirBits) {
    // kl_time_ascii_to_ascii (ID 107, public index 6) keeps codes 27 and 28 in its
    // second word; the others stay at their own bit.
    std::vector<long> v = report(107, 2, {3, 27, 28});
    EXPECT_EQ(static_cast<unsigned long>(v[0]) & 0x3fffffffUL, 1UL << 3);
    EXPECT_EQ(static_cast<unsigned long>(v[1]) & 0x3fffffffUL, (1UL << 0) | (1UL << 1));
    EXPECT_EQ(codes_of(6, v.data()), (std::vector<long>{3, 32, 33}));

    // kl_time_transport_to_ascii (ID 101, index 0): code 25 never reaches the vector.
    v = report(101, 1, {25});
    EXPECT_EQ(codes_of(0, v.data()), std::vector<long>{});
}

TEST(KlErrTables, IdZeroCountsAsPublicAndIndexZeroIsTheFirstRecord) {
    EXPECT_EQ(KL_Check_if_public_function(0), 1);
    EXPECT_EQ(KL_Check_if_public_function(9), 0);
    long vec[1] = {1L << 2};
    kl_err_struct e;
    ASSERT_EQ(KL_Vector_Err(0, vec, &e), 0);
    EXPECT_EQ(e.func_id, 101);
}

TEST(KlErrTables, ErrorFlagIsTheTopBitOfALong) {
    // kl_run_init (ID 147) code 0 is an error without parameter: the word holds the
    // top bit and bit 0 only, whatever the width of a long.
    long vec[1] = {0};
    kl_err_struct e;
    KL_Reset_Err(&e);
    ASSERT_EQ(KL_Put_Err(147, 0, nullptr, &e), 0);
    ASSERT_EQ(KL_Err_Vector(147, &e, vec), 0);
    EXPECT_EQ(static_cast<unsigned long>(vec[0]), kTop | 1UL);
    EXPECT_EQ(KL_Check_Bit(vec[0], 30), 0);
    for (long b = 31; b < static_cast<long>(sizeof(long) * 8) - 1; ++b)
        EXPECT_EQ(KL_Check_Bit(vec[0], b), 0) << b;
    long status = 0;
    ASSERT_EQ(KL_Check_Extended_Error_Code(29, vec, &status), 0);
    EXPECT_EQ(status, -1);
    static char slots[KL_MAX_COD][KL_MAX_STR];
    long n = 0, index = 29;
    ASSERT_EQ(kl_get_msg(&index, vec, &n, slots), 0);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(slots[0],
                 "KELVO_LIB >>> ERROR in kl_run_init: Maximum number of initializations reached.");
}

TEST(KlErrTables, LimitsOfTheCoreTables) {
    kl_err_struct e;
    KL_Reset_Err(&e);
    testing::internal::CaptureStderr();
    EXPECT_EQ(KL_Put_Err(175, 0, nullptr, &e), -1);
    long index = 48;
    long vec[1] = {1}, n = 0, codes[KL_MAX_COD];
    EXPECT_EQ(kl_get_code(&index, vec, &n, codes), -1);
    KL_Reset_Err(&e);
    EXPECT_EQ(KL_Err_Vector(106, &e, vec), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in KL_Put_Err: function ID does not exist\n"
              "ERROR in kl_get_code: function id does not have an equivalent KLS function\n"
              "ERROR in KL_Err_Vector: err structure does not corrspond with function id\n");
    // Every record, starred ones included, takes its codes.
    KL_Reset_Err(&e);
    EXPECT_EQ(KL_Put_Err(153, 6, nullptr, &e), 0); // kl_star_catalog, 7 codes
    // The cubic polishers keep a fourth code.
    KL_Reset_Err(&e);
    EXPECT_EQ(KL_Put_Err(30, 3, nullptr, &e), 0);
}

TEST(KlErrTables, FreeArrayReleasesAndClears) {
    double *p = static_cast<double *>(std::malloc(8 * sizeof(double)));
    kl_free_array(&p);
    EXPECT_EQ(p, nullptr);
    kl_free_array(&p);
    EXPECT_EQ(p, nullptr);
}

} // namespace
