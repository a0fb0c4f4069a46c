// The orbit module's error tables and the points where its twins differ.
#include "error/ko_err_tables.h"
#include "ko_err.h"
#include "../../core/tests/err_csv_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KoErrTables, EveryTextBlockMatchesItsRecord) {
    EXPECT_EQ(kelvo::err::table_problems(kelvo::ko::module), std::vector<std::string>{});
}

TEST(KoErrTables, RecordsAndPublicFunctionsMatchTheRecordLists) {
    EXPECT_EQ(kelvo_test::csv_differences(kelvo::ko::module, kelvo_test::tables_dir()),
              std::vector<std::string>{});
}

TEST(KoErrTables, OrbitInitFileMovesItsCodes) {
    // ko_orbit_init_file (ID 11, public index 4, two words): codes 12..24 move up
    // one bit, code 25 takes bit 12, codes 28..34 go to the second word.
    ko_err_struct e;
    ko_err_data ctx;
    long vec[2];
    KO_Init_err_data(11, &e, vec, 2, &ctx);
    for (long c : {0L, 12L, 24L, 25L, 26L, 28L, 34L})
        KO_Store_function_error(&ctx, c, nullptr);
    long index = 4, n = 0, codes[KO_MAX_COD];
    ASSERT_EQ(ko_get_code(&index, vec, &n, codes), 0);
    EXPECT_EQ(std::vector<long>(codes, codes + n), (std::vector<long>{0, 12, 13, 25, 26, 32, 38}));
    kelvo_err_struct back;
    ASSERT_EQ(KO_Vector_Err(4, vec, &back), 0);
    EXPECT_EQ(std::vector<int>(back.codes, back.codes + back.count),
              (std::vector<int>{0, 25, 12, 24, 26, 28, 34}));
}

TEST(KoErrTables, TwinTextsAndResults) {
    kelvo_err_struct e;
    KO_Reset_Err(&e);
    long vec[1] = {1}, n = 0, codes[KO_MAX_COD], index = 38;
    testing::internal::CaptureStderr();
    EXPECT_EQ(KO_Put_Err(166, 0, nullptr, &e), -1);
    EXPECT_EQ(ko_get_code(&index, vec, &n, codes), -1);
    EXPECT_EQ(KO_Err_Vector(18, &e, vec), -1);
    EXPECT_EQ(KO_Print_Err_Msg("abc"), 4); // the orbit twin returns what was written
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR in KO_Put_Err: function ID does not exist\n"
              "ERROR in ko_get_code: function id does not have and equivalent KLS function\n"
              "ERROR in KO_Err_Vector: err structure does not correspond with function id\n"
              "abc\n");
}

} // namespace
