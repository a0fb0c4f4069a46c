// The named-item XML reader and the XML and text probes.
#include "kd_common.h"
#include "kelvo_data_handling.h"
#include "kelvo_file_handling.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using kdtest::TempFile;

// A appears twice with a nested group between, so a search that restarted at the top would return
// 12 both times.
const char *kItemsXml = R"(<?xml version="1.0"?>
<Root>
  <A>12</A>
  <Group><B>2.5</B><C>text</C></Group>
  <A>13</A>
  <Opt>here</Opt>
</Root>
)";

struct XmlDoc {
    TempFile file;
    kf_file_descriptor fd;
    explicit XmlDoc(const std::string &content) : file(content) {
        long st = 0;
        fd = kf_tree_init_parser(file.path(), &st);
        // A non-fatal check, because the fatal kind returns from the function and cannot be used
        // in a constructor.
        EXPECT_EQ(st, 0);
    }
    // The parser is cleaned up in the destructor body, before the file member it was opened from
    // is destroyed.
    ~XmlDoc() {
        long st = 0;
        kf_tree_cleanup_parser(&fd, &st);
    }
};

kd_read_file_item item(const char *name, long type, void *value, long mandatory) {
    kd_read_file_item it{};
    std::strcpy(it.name, name);
    it.type = type;
    // For numbers this is the address the reader writes to. For text it starts as null and the
    // reader replaces it with a string it has allocated.
    it.value = value;
    it.mandatory = mandatory;
    return it;
}

TEST(ReadFile, ReadsItemsInDocumentOrderWithOptionalLookAhead) {
    XmlDoc doc(kItemsXml);
    long a1 = 0, a2 = 0;
    double b = 0.0;
    kd_read_file_item items[] = {
        item("A", 0, &a1, 1), item("Missing", 2, nullptr, 0), // not the next element
        item("B", 1, &b, 1),  item("C", 2, nullptr, 1),
        item("A", 0, &a2, 1), item("Opt", 2, nullptr, 0), // the next element
    };
    kd_err_struct err;
    ASSERT_EQ(KD_Read_file(&doc.fd, 6, items, &err), 0);
    EXPECT_EQ(a1, 12);
    // An optional item is taken only if it is the next element. Here B comes next, so Missing is
    // passed over, its pointer stays null and the position does not move.
    EXPECT_EQ(items[1].value, nullptr);
    // B lies inside Group, which the item list does not mention, so the reader goes down into
    // nested elements by itself.
    EXPECT_EQ(b, 2.5);
    EXPECT_STREQ(static_cast<char *>(items[3].value), "text");
    EXPECT_EQ(a2, 13);
    EXPECT_STREQ(static_cast<char *>(items[5].value), "here");
    // Text values belong to the caller, so the two that were found are released here.
    kd_free_array(&items[3].value);
    kd_free_array(&items[5].value);
}

TEST(ReadFile, ReportsBadTypeAndMissingMandatoryItem) {
    XmlDoc doc(kItemsXml);
    long v;
    // Types 0, 1 and 2 are integer, real and text. Type 3 is refused with code 0 although the
    // element A exists.
    kd_read_file_item bad_type[] = {item("A", 3, &v, 1)};
    kd_err_struct err;
    EXPECT_EQ(KD_Read_file(&doc.fd, 1, bad_type, &err), -1);
    EXPECT_EQ(err.codes[0], 0);

    kd_read_file_item missing[] = {item("Nothing", 0, &v, 1)};
    EXPECT_EQ(KD_Read_file(&doc.fd, 1, missing, &err), -1);
    EXPECT_EQ(err.codes[0], 1);
    EXPECT_STREQ(err.params[0].s, "Nothing");
}

TEST(Probes, FormatVersionXmlTestAndFileKind) {
    {
        // The root element alone tells the two formats apart here; the content is the same in both
        // documents.
        XmlDoc v3("<Roraz_Observation_File><X/></Roraz_Observation_File>");
        EXPECT_EQ(KD_Detect_format_version(&v3.fd), 3);
        XmlDoc v0("<Roraz_Kelvo_File><X/></Roraz_Kelvo_File>");
        EXPECT_EQ(KD_Detect_format_version(&v0.fd), 0);
    }
    TempFile aem("<aem><x/></aem>");
    TempFile other("<Roraz_Kelvo_File/>");
    TempFile product("PRODUCT=\"X\"\n");
    TempFile ccsds("CCSDS_OEM_VERS = 2.0\n");
    EXPECT_EQ(KD_Is_xml_file(other.path()), 1);
    EXPECT_EQ(KD_Is_xml_file(product.path()), 0);
    EXPECT_EQ(KD_Probe_file_kind(aem.path()), 35);
    EXPECT_EQ(KD_Probe_file_kind(other.path()), 15);
    EXPECT_EQ(KD_Probe_file_kind(product.path()), 23);
    // An AEM in XML and a CCSDS text file both give 35, so the kind does not say which syntax the
    // file uses.
    EXPECT_EQ(KD_Probe_file_kind(ccsds.path()), 35);
    EXPECT_EQ(KD_Probe_file_kind("/nonexistent/file"), -1);
}

TEST(Probes, SwathFileType) {
    TempFile list("<R><Data><List_of_Line_Swaths/></Data></R>");
    TempFile swath("<R><Swath/></R>");
    TempFile neither("<R><Other/></R>");
    long type = 0;
    kd_err_struct err;
    EXPECT_EQ(KD_Detect_swath_file_type(list.path(), &type, &err), 0);
    EXPECT_EQ(type, 12);
    EXPECT_EQ(KD_Detect_swath_file_type(swath.path(), &type, &err), 0);
    EXPECT_EQ(type, 21);
    EXPECT_EQ(KD_Detect_swath_file_type(neither.path(), &type, &err), -1);
    // On failure the type is overwritten with -1, so the 21 from the call before cannot be
    // mistaken for a result.
    EXPECT_EQ(type, -1);
    EXPECT_STREQ(err.params[0].s, neither.path());
}

} // namespace
