// Fixed Header.
#include <string>

#include "kf_test_support.h"

namespace {

// The base constructor empties the document table before doc is created, and doc is released
// before the base destructor empties the table again. Each test therefore begins with one new
// document, to which it adds its own root or header.
class HeaderTest : public KfTest {
protected:
    Doc doc; // created
    // The status goes to the caller, and the string is freed when value leaves the scope. When no
    // string was delivered, the result is the text "<null>", which keeps that case apart from an
    // empty string.
    std::string read(const char *path, long *st) {
        Text value;
        kf_tree_path_read_string_element_value(&doc.fd, path, &value.p, st);
        return value.str();
    }
    // The next element in document order after a node is its first child if it has one, so this
    // step goes down and not sideways. The helper moves the current node and keeps its status to
    // itself: a failed step shows only as an unexpected name.
    std::string first_child_name(const char *path) {
        long st = 0;
        kf_tree_go_to_path_node(&doc.fd, path, &st);
        kf_tree_go_to_next_element_node(&doc.fd, &st);
        Text name;
        kf_tree_get_current_element_name(&doc.fd, &name.p, &st);
        return name.str();
    }
};

TEST_F(HeaderTest, ObservationLayoutOfVersion3) {
    // The number carries two things: the tens are the header version and the units the file kind.
    // Here 30 is version 3 of kind 0, and the call writes the bare kind 0 back.
    long kind = 30, st = 0;
    kf_tree_create_header(&doc.fd, &kind, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(kind, 0);
    const std::string fixed = "/Roraz_Observation_File/Roraz_Observation_Header/Fixed_Header/";
    for (const char *item :
         {"File_Name", "File_Description", "Notes", "Mission", "File_Class", "File_Type",
          "Validity_Period/Validity_Start", "Validity_Period/Validity_Stop", "File_Version",
          "ROFFS_Version", "Source/System", "Source/Creator", "Source/Creator_Version",
          "Source/Creation_Date"}) {
        // An element that exists without content gives KF_ERR_NO_VALUE, while a missing one would
        // give KF_ERR_NOT_FOUND. The status thus proves that the item was created.
        read((fixed + item).c_str(), &st);
        EXPECT_EQ(st, KF_ERR_NO_VALUE) << item; // present and empty
    }
    read("/Roraz_Observation_File/Roraz_Observation_Header/Variable_Header", &st);
    EXPECT_EQ(st, KF_ERR_NO_VALUE);
    // Items in their order: the printed path of the element after Validity_Period.
    kf_tree_go_to_path_node(&doc.fd, (fixed + "Validity_Period").c_str(), &st);
    // The search runs forward from Validity_Period, past its two children. File_Version has no
    // child elements, so the next element after it is the item that follows in the header.
    kf_tree_go_to_element_node(&doc.fd, "File_Version", &st);
    kf_tree_go_to_next_element_node(&doc.fd, &st);
    Text name;
    kf_tree_get_current_element_name(&doc.fd, &name.p, &st);
    EXPECT_EQ(name.str(), "ROFFS_Version");
}

TEST_F(HeaderTest, WrittenSkeletonOfAKelvoEkfFile) {
    long kind = 0, st = 0;
    kf_tree_create_header(&doc.fd, &kind, &st);
    ASSERT_EQ(st, 0);
    TempDir dir;
    kf_tree_write(&doc.fd, dir.file("h.xml").c_str(), &st);
    ASSERT_EQ(st, 0);
    // The comparison is byte for byte, so indentation, line ends and the order of elements count
    // as well. A change to the writer or to the skeleton needs a matching change in the expected
    // file.
    EXPECT_EQ(read_file(dir.file("h.xml")), read_file(data_path("header_expected.xml")));
}

TEST_F(HeaderTest, HeaderGoesBeforeTheDataBlock) {
    long st = 0;
    kf_tree_create_root(&doc.fd, "Roraz_Kelvo_File", &st);
    // The data block is put in before the header exists. A header that was simply appended would
    // come second, and the check of the first child would fail.
    kf_tree_add_child(&doc.fd, "/Roraz_Kelvo_File", "Data_Block", &st);
    long kind = 4;
    kf_tree_create_header(&doc.fd, &kind, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(first_child_name("/Roraz_Kelvo_File"), "Roraz_Kelvo_Header");
    // The block is still found, only without a value, so inserting the header did not replace it.
    read("/Roraz_Kelvo_File/Data_Block", &st);
    EXPECT_EQ(st, KF_ERR_NO_VALUE);
    read("/Roraz_Kelvo_File/Roraz_Kelvo_Header/Fixed_Header/ROFFS_Version", &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND); // version 0 has none
}

TEST_F(HeaderTest, HdrKindMakesTheHeaderTheRoot) {
    // Kind 1 has no file element around the header: the paths below start at Roraz_Kelvo_Header
    // itself.
    long kind = 1, st = 0;
    kf_tree_create_header(&doc.fd, &kind, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(first_child_name("/Roraz_Kelvo_Header"), "Fixed_Header");
    read("/Roraz_Kelvo_Header/Variable_Header", &st);
    EXPECT_EQ(st, KF_ERR_NO_VALUE);
}

TEST_F(HeaderTest, HdrRootWithOtherElementsIsRefused) {
    long st = 0;
    kf_tree_create_root(&doc.fd, "Roraz_Kelvo_Header", &st);
    // A root with the right name is not enough for kind 1. The foreign child makes the call refuse
    // the document.
    kf_tree_add_child(&doc.fd, "/Roraz_Kelvo_Header", "Other", &st);
    long kind = 1;
    kf_tree_create_header(&doc.fd, &kind, &st);
    EXPECT_EQ(st, KF_ERR_UNWANTED_TAGS);
}

TEST_F(HeaderTest, SecondHeaderWarnsAndDblHasNone) {
    long kind = 0, st = 0;
    kf_tree_create_header(&doc.fd, &kind, &st);
    // The call writes to kind, so it is set anew before each call instead of relying on what the
    // last one left.
    kind = 0;
    kf_tree_create_header(&doc.fd, &kind, &st);
    EXPECT_EQ(st, KF_WARN_HEADER_EXISTS);
    kind = 2;
    kf_tree_create_header(&doc.fd, &kind, &st);
    EXPECT_EQ(st, KF_ERR_NO_HEADER_KIND);
    // 12 is version 1 of kind 2, and kind 2 has no header in either version tried here. The kind
    // is reduced to 2 even though the call fails.
    kind = 12;
    kf_tree_create_header(&doc.fd, &kind, &st);
    EXPECT_EQ(st, KF_ERR_NO_HEADER_KIND);
    EXPECT_EQ(kind, 2);
}

TEST_F(HeaderTest, ItemsAreWrittenWithTheirFormats) {
    long kind = 0, st = 0;
    kf_tree_create_header(&doc.fd, &kind, &st);
    // The type is padded on the left to 10 characters, so the 5 of AUX_X come after 5 spaces. The
    // version is padded with zeros to 4 digits, so 3 is stored as 0003.
    kf_tree_set_fixed_header_item(&doc.fd, "File_Type", "AUX_X", &st);
    EXPECT_EQ(st, 0);
    kf_tree_set_fixed_header_item(&doc.fd, "File_Version", "3", &st);
    EXPECT_EQ(st, 0);
    // Items are addressed by their bare name, even when they lie deeper in the header: this one
    // ends up inside Validity_Period.
    kf_tree_set_fixed_header_item(&doc.fd, "Validity_Start", "UTC=2018-01-01T00:00:00", &st);
    const std::string fixed = "/Roraz_Kelvo_File/Roraz_Kelvo_Header/Fixed_Header/";
    EXPECT_EQ(read((fixed + "File_Type").c_str(), &st), "     AUX_X");
    EXPECT_EQ(read((fixed + "File_Version").c_str(), &st), "0003");
    EXPECT_EQ(read((fixed + "Validity_Period/Validity_Start").c_str(), &st),
              "UTC=2018-01-01T00:00:00");
    // File_Version goes as decimal text into the caller's own buffer.
    char version[KF_FILE_VERSION_TEXT_SIZE] = "unchanged";
    char *buffer = version;
    kf_tree_get_fixed_header_item(&doc.fd, "File_Version", &buffer, &st);
    EXPECT_EQ(st, 0);
    // The pointer must still lead to the caller's array, since this item is copied into it and not
    // allocated. The stored 0003 comes back as the number 3 without its zeros.
    EXPECT_EQ(buffer, version);
    EXPECT_STREQ(version, "3");
    // Since the version needs a buffer supplied by the caller, a null pointer is an error here,
    // although the string items below accept one.
    char *none = nullptr;
    kf_tree_get_fixed_header_item(&doc.fd, "File_Version", &none, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    // The other items are new strings; the pointer's earlier content is not freed.
    char own[4] = "abc";
    char *text = own;
    kf_tree_get_fixed_header_item(&doc.fd, "File_Type", &text, &st);
    EXPECT_STREQ(text, "     AUX_X");
    EXPECT_STREQ(own, "abc");
    // The new string belongs to the caller. It is freed by hand because text is a plain pointer
    // and not a Text.
    std::free(text);
    Text value;
    kf_tree_get_fixed_header_item(&doc.fd, "Notes", &value.p, &st);
    EXPECT_EQ(st, KF_ERR_NO_VALUE);
    Text other;
    kf_tree_get_fixed_header_item(&doc.fd, "Data_Block", &other.p, &st);
    EXPECT_EQ(st, KF_ERR_NOT_HEADER_ITEM);
    kf_tree_set_fixed_header_item(&doc.fd, "Not_An_Item", "x", &st);
    EXPECT_EQ(st, KF_ERR_NOT_HEADER_ITEM);
    kf_tree_set_fixed_header_item(&doc.fd, "File_Version", "three", &st);
    EXPECT_EQ(st, KF_ERR_FORMAT);
    // The widest version that a long holds fits the documented buffer.
    kf_tree_set_fixed_header_item(&doc.fd, "File_Version", "-9223372036854775807", &st);
    ASSERT_EQ(st, 0);
    kf_tree_get_fixed_header_item(&doc.fd, "File_Version", &buffer, &st);
    EXPECT_EQ(st, 0);
    EXPECT_STREQ(version, "-9223372036854775807");
}

TEST_F(HeaderTest, AllItemsAtOnceRoundTrip) {
    long kind = 30, st = 0;
    kf_tree_create_header(&doc.fd, &kind, &st);
    long version = 12;
    kf_tree_set_fixed_header_items(&doc.fd, "NAME", "Description", "", "Mission", "TEST",
                                   "AUX_ORBRES", "UTC=2018-01-01T00:00:00",
                                   "UTC=2018-01-02T00:00:00", &version, "KLS", "kelvo", "4.23",
                                   "UTC=2018-01-03T00:00:00", &st);
    EXPECT_EQ(st, 0);
    // There are 12 texts for 13 items, because the version travels as a number between t[7] and
    // t[8]. From there on an index is one lower than the item's place in the list.
    Text t[12];
    long back = 0;
    kf_tree_get_fixed_header_items(&doc.fd, &t[0].p, &t[1].p, &t[2].p, &t[3].p, &t[4].p, &t[5].p,
                                   &t[6].p, &t[7].p, &back, &t[8].p, &t[9].p, &t[10].p, &t[11].p,
                                   &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(t[0].str(), "NAME");
    // The call for all items accepts an empty Notes and returns an empty string with status 0,
    // where the call for a single item gives KF_ERR_NO_VALUE.
    EXPECT_EQ(t[2].str(), ""); // empty Notes
    EXPECT_EQ(t[5].str(), "AUX_ORBRES");
    EXPECT_EQ(back, 12);
    EXPECT_EQ(t[11].str(), "UTC=2018-01-03T00:00:00");
}

TEST_F(KfTest, ItemsOfAFileWithoutNotes) {
    Doc doc(data_path("header_no_notes.xml"));
    ASSERT_EQ(doc.status, 0);
    Text t[12];
    long version = -1, st = 0;
    // The missing item becomes a new empty string; the caller's pointer held its own
    // buffer, which is not freed.
    char own[4] = "own";
    // Text frees its pointer at the end of the scope, and own is an array on the stack. The test
    // therefore relies on the call putting a newly allocated string in its place.
    t[2].p = own;
    kf_tree_get_fixed_header_items(&doc.fd, &t[0].p, &t[1].p, &t[2].p, &t[3].p, &t[4].p, &t[5].p,
                                   &t[6].p, &t[7].p, &version, &t[8].p, &t[9].p, &t[10].p, &t[11].p,
                                   &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(t[0].str(), "XXX_XXXX_AUX_ORBRES_0001");
    ASSERT_NE(t[2].p, own);
    EXPECT_STREQ(own, "own");
    EXPECT_EQ(t[2].str(), "");
    EXPECT_EQ(t[3].str(), "Roraz_Sat_41");
    EXPECT_EQ(t[7].str(), "UTC=2018-01-02T00:00:00");
    EXPECT_EQ(version, 3);
    EXPECT_EQ(t[8].str(), "KLS");
    EXPECT_EQ(t[11].str(), "UTC=2018-01-03T00:00:00");
    Text roffs;
    kf_tree_get_fixed_header_item(&doc.fd, "ROFFS_Version", &roffs.p, &st);
    // The name is known as a header item, otherwise the status would be KF_ERR_NOT_HEADER_ITEM. It
    // just cannot be read from this document.
    EXPECT_EQ(st, KF_ERR_READ_ITEM);
}

} // namespace
