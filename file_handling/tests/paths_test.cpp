// Paths and navigation.
#include <cstring>
#include <string>

#include "kf_test_support.h"

namespace {

// The document is opened after the base constructor has emptied the table and closed before its
// destructor does so again. Each test gets a newly parsed document, so a current node or search
// name left by one test cannot reach the next.
class PathsTest : public KfTest {
protected:
    Doc doc{data_path("simple.xml")};

    std::string current_path() {
        char path[KF_PATH_BUFFER_SIZE];
        // The helper has its own status and checks it here, so calling it between two steps does
        // not overwrite the status that a test is about to examine.
        long st = 0;
        kf_tree_get_path(&doc.fd, path, sizeof path, &st);
        EXPECT_EQ(st, 0);
        return path;
    }
    // A relative path starts at the current node, so the result can depend on where the test went
    // before.
    std::string read(const char *path, long *st) {
        Text value;
        kf_tree_path_read_string_element_value(&doc.fd, path, &value.p, st);
        return value.str();
    }
};

// Reads by absolute and relative paths: each case says what it checks.
struct PathCase {
    const char *what;
    const char *start; // path made current first, nullptr: the root
    const char *path;
    long status;
    const char *value;
};

// PathsTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class PathReadTest : public PathsTest, public testing::WithParamInterface<PathCase> {};

TEST_P(PathReadTest, ReadsTheValueAtThePath) {
    const PathCase &c = GetParam();
    long st = 0;
    if (c.start != nullptr) {
        kf_tree_go_to_path_node(&doc.fd, c.start, &st);
        // The test stops here if the start node is not reached, since a relative path would
        // otherwise be read from the wrong place.
        ASSERT_EQ(st, 0) << c.what;
    }
    // The value is compared before the status because this call is what sets st. The value matters
    // with a warning too: the case that goes up past the root still delivers one.
    EXPECT_EQ(read(c.path, &st), c.value) << c.what;
    EXPECT_EQ(st, c.status) << c.what;
}

// Occurrences count from 1, and a name without a number means the first. Empty components are
// skipped, so /Root//A[2]/C/ reads as Root, A[2], C. In ../../@version from /Root/A the first step
// up reaches the root, the second stays there with a warning, and the attribute is then read from
// the root. Malformed paths give KF_ERR_ARGUMENT, well-formed ones without a match
// KF_ERR_NOT_FOUND.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathReadTest,
    testing::Values(
        PathCase{"first of a name", nullptr, "/Root/A/B", 0, "first"},
        PathCase{"second occurrence", nullptr, "/Root/A[2]/B", 0, "second"},
        PathCase{"third occurrence", nullptr, "/Root/A[3]/B", 0, "third"},
        PathCase{"no fourth occurrence", nullptr, "/Root/A[4]/B", KF_ERR_NOT_FOUND, "<null>"},
        PathCase{"empty components vanish", nullptr, "/Root//A[2]/C/", 0, "12"},
        PathCase{"attribute at the end", nullptr, "/Root/A[2]/@id", 0, "a2"},
        PathCase{"missing attribute", nullptr, "/Root/A[2]/@nope", KF_ERR_NOT_FOUND, "<null>"},
        PathCase{"relative from a child", "/Root/A[2]", "C", 0, "12"},
        PathCase{"relative with ./", "/Root/A[2]", "./B", 0, "second"},
        PathCase{"relative attribute alone", "/Root/A[3]", "@id", 0, "a3"},
        PathCase{"relative attribute after ./", "/Root/A[3]", "./@id", 0, "a3"},
        PathCase{"up and down", "/Root/A[2]/B", "../C", 0, "12"},
        PathCase{"up past the root warns", "/Root/A", "../../@version", KF_WARN_ROOT_REACHED, "1"},
        PathCase{"wrong root name", nullptr, "/Other/A", KF_ERR_ARGUMENT, "<null>"},
        PathCase{"refused . start", nullptr, ".A", KF_ERR_ARGUMENT, "<null>"},
        PathCase{"array component refused", nullptr, "/Root/A[*]/B", KF_ERR_ARGUMENT, "<null>"},
        PathCase{"occurrence 0 refused", nullptr, "/Root/A[0]/B", KF_ERR_ARGUMENT, "<null>"},
        PathCase{"empty path refused", nullptr, "", KF_ERR_ARGUMENT, "<null>"},
        PathCase{"only a slash refused", nullptr, "/", KF_ERR_ARGUMENT, "<null>"},
        PathCase{"prefixed names never match", nullptr, "/Root/x:A", KF_ERR_NOT_FOUND, "<null>"}));

TEST_F(PathsTest, FiftyComponentsAtMost) {
    std::string path;
    // This makes 51 components. The first is not the name of the root, which alone would give
    // KF_ERR_ARGUMENT, so the status also shows that the count is judged before the names.
    for (int i = 0; i < 51; ++i)
        path += "/A";
    long st = 0;
    kf_tree_go_to_path_node(&doc.fd, path.c_str(), &st);
    EXPECT_EQ(st, KF_ERR_PATH_TOO_LONG);
    path = "/Root";
    // Root and 49 dots make exactly 50 components. A dot stays on the same node, so the path can
    // reach the limit without a document of that depth.
    for (int i = 0; i < 49; ++i)
        path += "/.";
    kf_tree_go_to_path_node(&doc.fd, path.c_str(), &st);
    EXPECT_EQ(st, 0); // 50 components are fine
}

TEST_F(PathsTest, DotDotFromAChildReachesTheRootWithoutWarning) {
    long st = 0;
    kf_tree_go_to_path_node(&doc.fd, "/Root/A", &st);
    kf_tree_go_to_path_node(&doc.fd, "..", &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(current_path(), "/Root");
    kf_tree_go_to_path_node(&doc.fd, "/Root/A", &st);
    // The first step up reaches the root and the second has nowhere to go. This is only a warning:
    // the current node becomes the root and is not put back to A.
    kf_tree_go_to_path_node(&doc.fd, "../..", &st);
    EXPECT_EQ(st, KF_WARN_ROOT_REACHED);
    EXPECT_EQ(current_path(), "/Root");
}

TEST_F(PathsTest, GoToPathLeavesTheAttributeToTheCaller) {
    long st = 0;
    kf_tree_go_to_path_node(&doc.fd, "/Root/A[2]", &st);
    // The attribute does not exist, yet the status is 0: this call moves to the element and does
    // not look the attribute up. Whoever needs it has to read it and check that status.
    kf_tree_go_to_path_node(&doc.fd, "./C/@nothing", &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(current_path(), "/Root/A[2]/C");
    // The search name became C: a search with no name continues with it.
    kf_tree_go_to_element_node(&doc.fd, nullptr, &st);
    // With no remembered name the status would be KF_ERR_NO_ELEMENT_REQUESTED. KF_ERR_NOT_FOUND
    // shows that a search for C took place and met no further one.
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
}

TEST_F(PathsTest, ElementSearchVisitsDocumentOrder) {
    long st = 0;
    kf_tree_go_to_element_node(&doc.fd, "B", &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(current_path(), "/Root/A[1]/B");
    // A null name repeats the last one searched for. The search goes on after the current node and
    // crosses from one A to the next, so it is not limited to the children or siblings of that
    // node.
    kf_tree_go_to_element_node(&doc.fd, nullptr, &st);
    EXPECT_EQ(current_path(), "/Root/A[2]/B");
    kf_tree_go_to_element_node(&doc.fd, "B", &st);
    EXPECT_EQ(current_path(), "/Root/A[3]/B");
    kf_tree_go_to_element_node(&doc.fd, nullptr, &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    EXPECT_EQ(current_path(), "/Root/A[3]/B"); // a failed search keeps the current node
}

TEST_F(PathsTest, SearchWithoutAnyNameGivesMinus8) {
    long st = 0;
    // Nothing has been searched for or visited in this new document, so there is no name to
    // repeat.
    kf_tree_go_to_element_node(&doc.fd, nullptr, &st);
    EXPECT_EQ(st, KF_ERR_NO_ELEMENT_REQUESTED);
}

TEST_F(PathsTest, NextElementOfAnyNameAndRewind) {
    long st = 0;
    // The order is that of the start tags: down to the first child, and on to the next element
    // outside once there are no more children. From the root this gives A[1], its B, then A[2].
    kf_tree_go_to_next_element_node(&doc.fd, &st);
    EXPECT_EQ(current_path(), "/Root/A[1]");
    kf_tree_go_to_next_element_node(&doc.fd, &st);
    EXPECT_EQ(current_path(), "/Root/A[1]/B");
    kf_tree_go_to_next_element_node(&doc.fd, &st);
    EXPECT_EQ(current_path(), "/Root/A[2]");
    // This is the last element of the document, so the next step fails. The rewind that follows
    // makes the root current again.
    kf_tree_go_to_path_node(&doc.fd, "/Root/Values/EmptyAttr", &st);
    kf_tree_go_to_next_element_node(&doc.fd, &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    kf_tree_rewind(&doc.fd, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(current_path(), "/Root");
}

TEST_F(PathsTest, PrintedPathsBracketOnlySharedNames) {
    long st = 0;
    kf_tree_go_to_path_node(&doc.fd, "/Root/Values/Real", &st);
    EXPECT_EQ(current_path(), "/Root/Values/Real");
    // A is not the only child of that name, so the printed path has an index even for the first
    // one, although the path given had none. Real has no namesake beside it and gets none.
    kf_tree_go_to_path_node(&doc.fd, "/Root/A", &st);
    EXPECT_EQ(current_path(), "/Root/A[1]");
    // The printed path leads back to the same node.
    kf_tree_go_to_path_node(&doc.fd, "/Root/A[2]/C", &st);
    const std::string p = current_path();
    kf_tree_rewind(&doc.fd, &st);
    kf_tree_go_to_path_node(&doc.fd, p.c_str(), &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(current_path(), p);
}

TEST_F(PathsTest, GetPathReportsABufferThatIsTooSmall) {
    long st = 0;
    kf_tree_go_to_path_node(&doc.fd, "/Root/A[2]/C", &st);
    char small[8];
    // Filling the array leaves it without a terminator, so the empty string found below must have
    // been written by the call. A path that does not fit is not cut short, since a shortened path
    // could lead to another node.
    std::memset(small, 'z', sizeof small);
    kf_tree_get_path(&doc.fd, small, sizeof small, &st);
    EXPECT_EQ(st, KF_ERR_PATH_TOO_LONG);
    EXPECT_STREQ(small, "");
    // The path has 12 characters, so 13 with the terminator are just enough.
    char exact[std::strlen("/Root/A[2]/C") + 1];
    kf_tree_get_path(&doc.fd, exact, sizeof exact, &st);
    EXPECT_EQ(st, 0);
    EXPECT_STREQ(exact, "/Root/A[2]/C");
    kf_tree_get_path(&doc.fd, nullptr, 10, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
}

TEST(StringSplit, TokensBetweenDelimiters) {
    char buffer[16];
    char *tokens[4];
    long count = 0, st = 0;
    // Each character of the second argument is a delimiter by itself. The two slashes in a row and
    // the space at the end produce no empty tokens, which leaves a and b.
    kf_string_split("a//b ", "/ ", buffer, sizeof buffer, tokens, 4, &count, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(tokens[0], "a");
    EXPECT_STREQ(tokens[1], "b");
    kf_string_split("", "/", buffer, sizeof buffer, tokens, 4, &count, &st);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(st, 0);
}

TEST(StringSplit, RefusesDataThatDoesNotFit) {
    char buffer[8];
    char *tokens[2];
    // The count starts at 9 so that the 0 after the refusal is known to be set by the call. Ten
    // characters do not fit the buffer of 8.
    long count = 9, st = 0;
    kf_string_split("0123456789", " ", buffer, sizeof buffer, tokens, 2, &count, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    EXPECT_EQ(count, 0);
    // These 5 characters fit the buffer, so it is the third token, with room for only two, that
    // causes the refusal. The count goes to 0 and does not stay at the two tokens that would have
    // fitted.
    kf_string_split("a b c", " ", buffer, sizeof buffer, tokens, 2, &count, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    EXPECT_EQ(count, 0);
    kf_string_split("a b", " ", buffer, sizeof buffer, tokens, 2, &count, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(count, 2);
}

} // namespace
