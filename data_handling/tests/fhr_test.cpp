// Fixed Header record: written into a new document, saved, and read back.
#include "kd_fhr.h"

#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "test_files.h"
#include "fhr/fhr_ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A Fixed Header record is filled, written into a new XML document, saved and read back, to see
// which values survive and which the writer changes. sample supplies the record, write_header
// takes it through creation, writing, saving and cleanup, and TempPath provides the file name and
// removes the file. Writer and reader return 0 on success and -1 on failure; the reader reports
// codes as bits of ierr, the writer through a kd_err_struct.
kd_fhr sample(const char *file_name) {
    kd_fhr h;
    // Leaves roffs_version, which is not set below, as an empty string.
    std::memset(&h, 0, sizeof h);
    std::strcpy(h.file_name, file_name);
    std::strcpy(h.schema, KD_FHR_NO_SCHEMA);
    std::strcpy(h.description, "Restituted orbit");
    std::strcpy(h.mission, "Tovane-1");
    std::strcpy(h.file_class, "TEST");
    std::strcpy(h.file_type, "AUX_ORBRES");
    // Version of the file itself, not the format version that write_header receives.
    h.version = 7;
    std::strcpy(h.validity_start, "UTC=2005-01-01T00:00:00");
    std::strcpy(h.validity_stop, "UTC=2005-01-02T00:00:00");
    std::strcpy(h.system, "PDS");
    std::strcpy(h.creator, "unit test");
    std::strcpy(h.creator_version, "1.0");
    std::strcpy(h.creation_date, "UTC=2005-01-03T12:00:00");
    return h;
}

// Writes h with KD_Write_fhr into a new EKF document and saves it to path.
long write_header(kd_fhr *h, int version, const std::string &path) {
    long st = 0;
    kf_file_descriptor fd = kf_tree_create(&st);
    EXPECT_EQ(st, 0);
    kd_err_struct err;
    const long status = KD_Write_fhr(&fd, KF_EKF_FILE, version, h, &err);
    // Saved only if the header could be written, while the cleanup below runs in both cases.
    if (status == 0) kf_tree_write(&fd, path.c_str(), &st);
    kf_tree_cleanup_parser(&fd, &st);
    return status;
}

// Borrows the name of a short-lived TempFile and adds .xml. The destructor removes that path even
// when an ASSERT ends the test early.
struct TempPath {
    std::string path;
    TempPath() {
        kdtest::TempFile f("");
        path = std::string(f.path()) + ".xml";
    }
    ~TempPath() { std::remove(path.c_str()); }
};

TEST(Fhr, WriteAndReadBackEveryItem) {
    struct Case {
        const char *file_name;
        int version;
        const char *name_read;
        const char *roffs;
    } cases[] = {
        {"a.b.xml", 0, "a.b", ""},     // cut at the last dot only
        {"plain", 2, "plain", ""},     // no dot: written whole
        {".hidden", 1, ".hidden", ""}, // a leading dot is not an extension
        {"v3.EKF", 3, "v3", "3.0"},    // version 3 adds ROFFS_Version
    };
    for (const Case &c : cases) {
        TempPath out;
        kd_fhr in = sample(c.file_name);
        ASSERT_EQ(write_header(&in, c.version, out.path), 0) << c.file_name;
        kd_fhr back;
        // The pattern exposes any item the reader leaves untouched, such as roffs_version for
        // versions below 3. ierr starts at -1, with its bits set, for the same reason.
        std::memset(&back, 0x55, sizeof back);
        long ierr[1] = {-1};
        ASSERT_EQ(kd_read_fhr(out.path.c_str(), &back, ierr), 0) << c.file_name;
        EXPECT_EQ(ierr[0], 0);
        EXPECT_STREQ(back.file_name, c.name_read);
        EXPECT_STREQ(back.roffs_version, c.roffs);
        EXPECT_STREQ(back.schema, KD_FHR_NO_SCHEMA);
        EXPECT_STREQ(back.description, in.description);
        EXPECT_STREQ(back.mission, in.mission);
        EXPECT_STREQ(back.file_class, in.file_class);
        EXPECT_STREQ(back.file_type, in.file_type);
        EXPECT_EQ(back.version, 7);
        EXPECT_STREQ(back.validity_start, in.validity_start);
        EXPECT_STREQ(back.validity_stop, in.validity_stop);
        EXPECT_STREQ(back.system, in.system);
        EXPECT_STREQ(back.creator, in.creator);
        EXPECT_STREQ(back.creator_version, in.creator_version);
        EXPECT_STREQ(back.creation_date, in.creation_date);
        // Version 3 also changes the header element, so the saved text is searched for its name.
        if (c.version == 3) {
            EXPECT_NE(kdtest::slurp(out.path).find("Roraz_Observation_Header"), std::string::npos);
        }
    }
}

TEST(Fhr, EmptyCreatorVersionIsFilledInTheRecordAndTheFile) {
    TempPath out;
    kd_fhr in = sample("x.xml");
    in.creator_version[0] = '\0';
    ASSERT_EQ(write_header(&in, 0, out.path), 0);
    // The writer fills in the caller's own record, which is why write_header takes a pointer that
    // is not const.
    EXPECT_STREQ(in.creator_version, "KELVOKIT Library version: 4.23");
    kd_fhr back;
    long ierr[1];
    ASSERT_EQ(kd_read_fhr(out.path.c_str(), &back, ierr), 0);
    EXPECT_STREQ(back.creator_version, "KELVOKIT Library version: 4.23");
}

TEST(Fhr, Failures) {
    long ierr[1] = {0};
    kd_fhr back;
    EXPECT_EQ(kd_read_fhr("/nonexistent/file.xml", &back, ierr), -1);
    EXPECT_EQ(ierr[0] & 1L, 1L); // code 0: could not open

    kdtest::TempFile not_xml("just text\n");
    EXPECT_EQ(kd_read_fhr(not_xml.path(), &back, ierr), -1);
    EXPECT_EQ(ierr[0] & 1L, 1L);

    // A header kind outside EKF, HDR and ROF cannot be created: code 0.
    long st = 0;
    kf_file_descriptor fd = kf_tree_create(&st);
    kd_err_struct err;
    kd_fhr h = sample("y.xml");
    EXPECT_EQ(KD_Write_fhr(&fd, KF_DBL_FILE, 0, &h, &err), -1);
    int32_t found = 0;
    // The error is looked up by the writer's id and the code; found becomes 1 if it was recorded.
    KD_Check_Err(kelvo::kd::write_fhr::kId, kelvo::kd::write_fhr::kCreate, &err, &found);
    EXPECT_EQ(found, 1);
    kf_tree_cleanup_parser(&fd, &st);
}

} // namespace
