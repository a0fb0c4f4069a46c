// Release string and compatibility check.
#include "kd_version.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks the release string, the list of compatible releases and the text printed by the version
// check. Standard output is captured around each check and compared in full, so a change of
// release number or wording must be made here too.
TEST(Version, StringAndCompatibilityList) {
    char v[KD_VERSION_STRING_SIZE];
    kd_copy_version_string(v);
    EXPECT_STREQ(v, "KD_VERS_4.23");
    long major = 0;
    // The conversion to long stops at the dot, so "KD_VERS_4.23" yields 4.
    ASSERT_EQ(std::sscanf(v, "KD_VERS_%ld", &major), 1);
    EXPECT_EQ(major, 4);

    kd_list list;
    // The row size is set before loading, and the list is cleared at the end to release its rows.
    KD_List_init(&list, KD_COMPAT_ROW_SIZE);
    kd_load_compat_list(&list);
    ASSERT_EQ(KD_List_count(&list), 1);
    EXPECT_STREQ(static_cast<char *>(KD_List_data(KD_List_first(&list))), "KD_KF_COMPAT_4.23");
    KD_List_clear(&list);
}

TEST(Version, CompatibleReleasePrintsBannerAndPasses) {
    testing::internal::CaptureStdout();
    const long r = kd_check_version_compatibility();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, 0);
    EXPECT_EQ(out, "\nCurrent Roraz Kelvo KLS libraries:\n"
                   "------------------------------------ \n"
                   "kelvo_file_handling version = 4.23\n"
                   "kelvo_data_handling version = 4.23\n");
}

TEST(Version, OtherReleaseListsTheAcceptedOnes) {
    testing::internal::CaptureStdout();
    const long r = KD_Check_version_against("KF_VERS_4.22");
    const std::string out = testing::internal::GetCapturedStdout();
    // The banner is printed even on a mismatch; the accepted versions follow it and the result is
    // -1.
    EXPECT_EQ(r, -1);
    EXPECT_EQ(out, "\nCurrent Roraz Kelvo KLS libraries:\n"
                   "------------------------------------ \n"
                   "kelvo_file_handling version = 4.22\n"
                   "kelvo_data_handling version = 4.23\n"
                   "Current version of kelvo_data_handling is not compatible with "
                   "kelvo_file_handling (It should be one of the following versions: 4.23) \n");
}

} // namespace
