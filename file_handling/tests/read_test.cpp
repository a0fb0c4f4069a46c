// Reading values: single values, conversions, arrays and namespaces.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kf_test_support.h"
#include "kf_internal.h"

namespace {

// Checks how values in an XML document reach C outputs: by path, by element name, as arrays and as
// namespace lists. A test that needs a document opens it through Doc, passes the address of its
// descriptor to the kf_tree_ functions and compares both the status and what the outputs hold
// afterwards. Single reads by name search forward and move the document's current node, so the
// order of calls in a test is part of what it checks. Strings and array blocks that come back
// through raw pointers belong to the caller, and the tests free the texts first and their block
// afterwards.
class ReadTest : public KfTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the document is opened again every
    // time and a current node moved by one test cannot disturb the next.
    Doc doc{data_path("simple.xml")};
};

// Texts by path: value rules (single child, empty, not terminal).
struct TextCase {
    const char *what;
    const char *path;
    long status;
    // The empty text and no text at all are kept apart: "" is expected where a string was stored,
    // "<null>" where the read left none.
    const char *value;
};

class TextReadTest : public ReadTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TextReadTest, ReadsTheText) {
    Text value;
    long st = 0;
    // This reader frees a string left by an earlier call, so the pointer must be null or hold such
    // a string. Each case therefore reads into a Text of its own.
    kf_tree_path_read_string_element_value(&doc.fd, GetParam().path, &value.p, &st);
    EXPECT_EQ(st, GetParam().status) << GetParam().what;
    EXPECT_EQ(value.str(), GetParam().value) << GetParam().what;
}

// An empty element and an empty attribute both give the text "", but only the element reports an
// error status. A caller that looks at the text alone cannot tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextReadTest,
    testing::Values(TextCase{"plain text", "/Root/Values/Real", 0, "3.5"},
                    TextCase{"entity decoded", "/Root/Values/Amp", 0, "a & b"},
                    TextCase{"empty element: -31 and the empty text", "/Root/Values/Empty",
                             KF_ERR_NO_VALUE, ""},
                    TextCase{"element child and text: not terminal", "/Root/Values/Mixed",
                             KF_ERR_NOT_TERMINAL, "<null>"},
                    TextCase{"comment and text: not terminal", "/Root/Values/Commented",
                             KF_ERR_NOT_TERMINAL, "<null>"},
                    TextCase{"indented element: not terminal", "/Root/A", KF_ERR_NOT_TERMINAL,
                             "<null>"},
                    TextCase{"empty attribute value", "/Root/Values/EmptyAttr/@flag", 0, ""},
                    TextCase{"nothing at the path", "/Root/Nope", KF_ERR_NOT_FOUND, "<null>"}));

// Integers and reals by path, with the conversion rules.
struct NumberCase {
    // More than a label for failures: the test body searches it for the word "real" to choose the
    // function under test. The label of an integer case must not contain that word.
    const char *what;
    const char *path;
    long status;
    // The integer result is cast to double before the comparison, just as LONG_MAX is in its case.
    // With a 64-bit long both become 9223372036854775808.0, so the rounding is the same on both
    // sides.
    double value; // expected value (for integers too)
};

class NumberReadTest : public ReadTest, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberReadTest, IntegerAndRealConversions) {
    const NumberCase &c = GetParam();
    long st = 0;
    // "real attribute" goes to the double reader and "integer attribute" to the long reader. The
    // search is case-sensitive.
    if (std::strstr(c.what, "real") != nullptr) {
        // -99 shows whether the output was written. A failed conversion of "xyz" still stores 0,
        // while an element without a value leaves the -99 in place.
        double v = -99;
        kf_tree_path_read_real_node_value(&doc.fd, c.path, &v, &st);
        EXPECT_EQ(st, c.status) << c.what;
        EXPECT_EQ(v, c.value) << c.what;
    } else {
        long v = -99;
        kf_tree_path_read_integer_node_value(&doc.fd, c.path, &v, &st);
        EXPECT_EQ(st, c.status) << c.what;
        EXPECT_EQ(static_cast<double>(v), c.value) << c.what;
    }
}

// Errors differ in what they leave in the output: text that is not a number stores 0, a value
// beyond the range stores the limit (LONG_MAX or HUGE_VAL), and a missing value stores nothing.
// The status has to be checked before the number is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberReadTest,
    testing::Values(NumberCase{"integer 12", "/Root/A[2]/C", 0, 12},
                    NumberCase{"integer with blank and trailing text", "/Root/Values/Int", 0, 12},
                    NumberCase{"integer xyz: nothing converted, value as converted",
                               "/Root/Values/Bad", KF_ERR_TO_LONG, 0},
                    NumberCase{"integer at LONG_MAX is out of range", "/Root/Values/Max",
                               KF_ERR_OUT_OF_RANGE, static_cast<double>(LONG_MAX)},
                    NumberCase{"integer of an empty element: not written", "/Root/Values/Empty",
                               KF_ERR_NO_VALUE, -99},
                    NumberCase{"integer attribute", "/Root/A[2]/@count", 0, 7},
                    NumberCase{"real 3.5", "/Root/Values/Real", 0, 3.5},
                    NumberCase{"real 0", "/Root/Values/Zero", 0, 0},
                    NumberCase{"real 1e999 overflows", "/Root/Values/Huge", KF_ERR_OUT_OF_RANGE,
                               HUGE_VAL},
                    NumberCase{"real xyz", "/Root/Values/Bad", KF_ERR_TO_DOUBLE, 0},
                    NumberCase{"real attribute", "/Root/@scale", 0, 2.5}));

TEST(Conversions, DirectlyFromText) {
    long st = 0;
    // Leading blanks are skipped and the conversion ends at the first character that is not a
    // digit, so " 12xyz" gives 12 with status 0. Trailing text is no error.
    EXPECT_EQ(kf_string_to_integer(" 12xyz", &st), 12);
    EXPECT_EQ(st, 0);
    // With a 64-bit long this is exactly LONG_MIN. It could be represented, yet the limit itself
    // counts as out of range, as LONG_MAX does in the table above.
    kf_string_to_integer("-9223372036854775808", &st);
    EXPECT_EQ(st, KF_ERR_OUT_OF_RANGE);
    // A null text is reported as a failed conversion, not as a bad argument.
    kf_string_to_integer(nullptr, &st);
    EXPECT_EQ(st, KF_ERR_TO_LONG);
    EXPECT_EQ(kf_string_to_real("-2.5e3", &st), -2500.0);
    EXPECT_EQ(st, 0);
}

TEST_F(ReadTest, ElementValuesByNameInDocumentOrder) {
    Text value, next;
    long st = 0;
    // The search starts at the current node, which is the root after opening, and the B it finds
    // becomes the current node.
    kf_tree_read_string_element_value(&doc.fd, "B", &value.p, &st);
    EXPECT_EQ(value.str(), "first");
    // A null name is accepted here. The read moves on from the B just read and gives "second", not
    // "first" again.
    kf_tree_read_string_element_value(&doc.fd, nullptr, &next.p, &st);
    EXPECT_EQ(next.str(), "second");
    long n = 0;
    // C and Real both lie further on in the document, so these reads need no rewind. Each one
    // moves the current node past the B elements, which the failing read below depends on.
    kf_tree_read_integer_element_value(&doc.fd, "C", &n, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(n, 12);
    double r = 0;
    kf_tree_read_real_element_value(&doc.fd, "Real", &r, &st);
    EXPECT_EQ(r, 3.5);
    Text missing;
    // The search does not wrap round to the start of the document. A caller who wants an earlier
    // element has to rewind first.
    kf_tree_read_string_element_value(&doc.fd, "B", &missing.p, &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND); // the B elements lie before the current node
    EXPECT_EQ(missing.p, nullptr);
    // Unlike a null name, a null output pointer is refused.
    kf_tree_read_string_element_value(&doc.fd, "B", nullptr, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
}

TEST_F(ReadTest, CurrentElementNameReplacesTheEarlierOne) {
    Text name;
    long st = 0;
    kf_tree_get_current_element_name(&doc.fd, &name.p, &st);
    EXPECT_EQ(name.str(), "Root");
    kf_tree_go_to_next_element_node(&doc.fd, &st);
    // The same pointer is passed again without a free: the function releases "Root" before it
    // stores "A". The pointer must therefore be null or hold a string of an earlier call, never a
    // caller's own buffer.
    kf_tree_get_current_element_name(&doc.fd, &name.p, &st);
    EXPECT_EQ(name.str(), "A");
}

// The text outputs as a C caller uses them. Most only store a new string: the
// caller's pointer may be uninitialised, point to its own buffer or hold a string
// of an earlier call, and none of these is freed (freeing the stack buffer would
// abort, under the sanitizers at once). The current element name and the string
// path reader free a string of an earlier call first (no leak under LeakSanitizer).
TEST_F(ReadTest, TextOutputsAndWhatTheCallersPointerHeld) {
    using Read = void (*)(kf_file_descriptor *, char **, long *);
    // Every reader here runs twice on one document. Those that use the document first rewind or go
    // to a fixed path; without that, the second search for B would start at the first B and give
    // "second". The status of that first step is overwritten, so only the read itself is checked.
    const struct {
        const char *what;
        Read read;
        const char *value;
    } keep[] = {
        {"element value by name",
         [](kf_file_descriptor *fd, char **v, long *st) {
             kf_tree_rewind(fd, st);
             kf_tree_read_string_element_value(fd, "B", v, st);
         },
         "first"},
        {"attribute",
         [](kf_file_descriptor *fd, char **v, long *st) {
             kf_tree_rewind(fd, st);
             kf_tree_read_string_attribute(fd, "A", "id", v, st);
         },
         "a1"},
        {"current element value",
         [](kf_file_descriptor *fd, char **v, long *st) {
             kf_tree_go_to_path_node(fd, "/Root/Values/Real", st);
             kf_tree_get_current_element_value(fd, v, st);
         },
         "3.5"},
        {"copy", [](kf_file_descriptor *, char **v, long *st) { kf_strncpy(v, "copied", st); },
         "copied"},
    };
    for (const auto &c : keep) {
        // The buffer is on the stack and p points to it before the first call. A reader that freed
        // the old pointer would pass stack memory to free.
        char own[8] = "mine";
        char *p = own; // the caller's own storage, or any value it happens to hold
        long st = 0;
        c.read(&doc.fd, &p, &st);
        ASSERT_EQ(st, 0) << c.what;
        // This has to be an assertion that ends the test: if p still pointed to own, the frees at
        // the end of the loop would release the stack buffer.
        ASSERT_NE(p, own) << c.what;
        EXPECT_STREQ(p, c.value) << c.what;
        EXPECT_STREQ(own, "mine") << c.what;
        // The second call overwrites p, so the first string is kept here. Both are separate
        // allocations and each is freed once.
        char *earlier = p;
        c.read(&doc.fd, &p, &st);
        EXPECT_STREQ(earlier, c.value) << c.what << ": the earlier string is still the caller's";
        EXPECT_STREQ(p, c.value) << c.what;
        std::free(earlier);
        std::free(p);
    }

    long st = 0;
    // From here on the functions free what the pointer holds, so it has to start as null.
    char *name = nullptr;
    // The name is "Real": the third reader above went to /Root/Values/Real and the copy after it
    // does not touch the document.
    kf_tree_get_current_element_name(&doc.fd, &name, &st);
    kf_tree_go_to_path_node(&doc.fd, "/Root/Values", &st);
    kf_tree_get_current_element_name(&doc.fd, &name, &st); // frees "Real"
    EXPECT_STREQ(name, "Values");
    char *value = nullptr;
    kf_tree_path_read_string_element_value(&doc.fd, "/Root/Values/Real", &value, &st);
    // "3.5" from the call before is released here, so the same pointer can be passed again and
    // again without a free in between.
    kf_tree_path_read_string_element_value(&doc.fd, "/Root/Values/Amp", &value, &st);
    EXPECT_STREQ(value, "a & b");
    kf_tree_path_read_string_element_value(&doc.fd, "/Root/Nothing", &value, &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    EXPECT_EQ(value, nullptr); // freed and emptied before the failed read
    // Only the name is left to free, because the failed read above has already released the value
    // and set its pointer to null.
    std::free(name);
}

TEST_F(ReadTest, AttributesOfTheCurrentOrTheNextElement) {
    Text value;
    long st = 0;
    // The current node is the root, not an A, so the search goes on to the next A and makes it
    // current.
    kf_tree_read_string_attribute(&doc.fd, "A", "id", &value.p, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(value.str(), "a1");
    // The current node is an A now: it is read again.
    Text again;
    kf_tree_read_string_attribute(&doc.fd, nullptr, "id", &again.p, &st);
    EXPECT_EQ(again.str(), "a1");
    long count = 0;
    // A current element that already has the requested name is the one examined. The read does not
    // go on to A[2], although that one has a count.
    kf_tree_read_integer_attribute(&doc.fd, "A", "count", &count, &st);
    EXPECT_EQ(st, KF_ERR_NO_ATTRIBUTES); // A[1] has no count
    // An explicit move always leaves the current A for the next one. That is how a caller steps
    // through elements of the same name while reading their attributes.
    kf_tree_go_to_element_node(&doc.fd, "A", &st);
    kf_tree_read_integer_attribute(&doc.fd, "A", "count", &count, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(count, 7);
    kf_tree_read_string_attribute(&doc.fd, "Missing", "id", &value.p, &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    kf_tree_read_string_attribute(&doc.fd, "A", nullptr, &value.p, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    double scale = 0;
    // Searches only go forward and the current node is past the root, so the root's attribute
    // needs a rewind first.
    kf_tree_rewind(&doc.fd, &st);
    kf_tree_read_real_attribute(&doc.fd, "Root", "scale", &scale, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(scale, 2.5);
}

// ---------------------------------------------------------------- arrays

class ArrayTest : public KfTest {
protected:
    // Opened anew for each test, so an array read in one test cannot leave its current node to
    // another.
    Doc doc{data_path("arrays.xml")};
};

TEST_F(ArrayTest, StringAndRealArraysByName) {
    char **texts = nullptr;
    long count = 0, st = 0;
    kf_tree_read_string_element_array(&doc.fd, "V", &texts, &count, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 5);
    EXPECT_STREQ(texts[0], "1.5");
    EXPECT_STREQ(texts[4], "30");
    // Only the texts are released here. The block of pointers that held them is a separate
    // allocation and is freed at the end of the test.
    for (long i = 0; i < count; ++i)
        std::free(texts[i]);
    // The same block is handed back and resized in place.
    double *reals = nullptr;
    // The pointer is null on entry, so the numbers get a block of their own, apart from the one in
    // texts. All five V elements are found again although the read before ended at the last one:
    // an array by name does not start at the current node.
    kf_tree_read_real_element_array(&doc.fd, "V", &reals, &count, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(reals[1], 2.5);
    EXPECT_EQ(reals[3], 10.0);
    std::free(reals);
    std::free(texts);
}

TEST_F(ArrayTest, NothingFoundGivesMinus11AndNoBlock) {
    char **texts = nullptr;
    // The 7 shows that the count is reset to 0 even when nothing is found, so a loop over the
    // count is harmless after a failure.
    long count = 7, st = 0;
    kf_tree_read_string_element_array(&doc.fd, "Nope", &texts, &count, &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(texts, nullptr);
    // A single read accepts a null name, but an array read refuses it with a status of its own.
    kf_tree_read_string_element_array(&doc.fd, nullptr, &texts, &count, &st);
    EXPECT_EQ(st, KF_ERR_NO_ELEMENT_REQUESTED);
}

TEST_F(ArrayTest, IntegerArrayStopsAtTheFirstBadTextWithNoUninitialisedEntry) {
    long *values = nullptr;
    long count = 0, st = 0;
    kf_tree_read_integer_element_array(&doc.fd, "I", &values, &count, &st);
    EXPECT_EQ(st, KF_ERR_TO_LONG);
    // Four texts were read; the third fails: 1, 2 and the failed one (stored as
    // converted, 0) are counted, the fourth is not.
    ASSERT_EQ(count, 3);
    // With a conversion error the last counted entry is the failed one, so only count - 1 entries,
    // here 1 and 2, are good numbers.
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(values[2], 0);
    std::free(values);
}

TEST_F(ArrayTest, PathArraysOfElementsAndAttributes) {
    double *reals = nullptr;
    long count = 0, st = 0;
    // [*] marks the component to run through. The rest of the path, here /V, is followed from each
    // E in turn and gives one entry per E.
    kf_tree_path_read_real_node_array(&doc.fd, "/R/L/E[*]/V", &reals, &count, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(reals[0], 1.5);
    EXPECT_EQ(reals[2], 3.5);
    std::free(reals);
    long *ns = nullptr;
    kf_tree_path_read_integer_node_array(&doc.fd, "/R/L/E[*]/@n", &ns, &count, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(ns[2], 3);
    std::free(ns);
    char **texts = nullptr;
    kf_tree_path_read_string_node_array(&doc.fd, "/R/I[*]", &texts, &count, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 4);
    EXPECT_STREQ(texts[2], "xyz");
    for (long i = 0; i < count; ++i)
        std::free(texts[i]);
    std::free(texts);
}

TEST_F(ArrayTest, PathArrayStopsWhereTheRestOfThePathIsMissing) {
    char **texts = nullptr;
    long count = 0, st = 0;
    // The first E gives "10" and the next one has no V, which ends the read. The entries collected
    // so far are handed out together with the error, so the caller has to free them even though
    // the status is not 0.
    kf_tree_path_read_string_node_array(&doc.fd, "/R/M/E[*]/V", &texts, &count, &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(texts[0], "10");
    std::free(texts[0]);
    std::free(texts);
}

TEST_F(ArrayTest, PathArrayNeedsOneArrayComponent) {
    char **texts = nullptr;
    long count = 0, st = 0;
    // Exactly one component may carry [*]: this path has none and the next one has two, and both
    // are refused as arguments. The third has one but names an element that does not exist, which
    // is a different error.
    kf_tree_path_read_string_node_array(&doc.fd, "/R/L/E/V", &texts, &count, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    kf_tree_path_read_string_node_array(&doc.fd, "/R/L[*]/E[*]/V", &texts, &count, &st);
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
    kf_tree_path_read_string_node_array(&doc.fd, "/R/X[*]/V", &texts, &count, &st);
    EXPECT_EQ(st, KF_ERR_NOT_FOUND);
    EXPECT_EQ(texts, nullptr);
}

TEST_F(KfTest, ArraysGrowByDoublingAndShrinkToTheCount) {
    TempDir dir;
    std::string xml = "<?xml version=\"1.0\"?>\n<R>";
    // Each element holds its own index, so an entry lost, repeated or moved while the block grows
    // shows up at its place in the comparison below.
    for (int i = 0; i < 250; ++i)
        xml += "<X>" + std::to_string(i) + "</X>";
    xml += "</R>\n";
    write_file(dir.file("many.xml"), xml);
    Doc doc(dir.file("many.xml"));
    ASSERT_EQ(doc.status, 0);
    long *values = nullptr;
    long count = 0, st = 0;
    kf_tree_read_integer_element_array(&doc.fd, "X", &values, &count, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 250);
    for (long i = 0; i < count; ++i)
        EXPECT_EQ(values[i], i);
    std::free(values);
}

// By name, every element of the document counts wherever it stands; reading stops at
// one without a single value, the values before it kept; the last element read stays
// current.
TEST_F(KfTest, ElementArrayStopsAtAnElementWithoutASingleValue) {
    TempDir dir;
    write_file(dir.file("stop.xml"), "<?xml version=\"1.0\"?>\n"
                                     "<R><X>1</X><Y><X>2</X></Y><X/><X>4</X></R>\n");
    Doc doc(dir.file("stop.xml"));
    ASSERT_EQ(doc.status, 0);
    char **texts = nullptr;
    long count = 0, st = 0;
    // In document order the read takes 1, then the nested 2, and stops at the empty X, so 4 is
    // never reached. The element that stops it is not counted, in contrast to a failed conversion.
    kf_tree_read_string_element_array(&doc.fd, "X", &texts, &count, &st);
    EXPECT_EQ(st, KF_ERR_NO_VALUE);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(texts[0], "1");
    EXPECT_STREQ(texts[1], "2");
    for (long i = 0; i < count; ++i)
        std::free(texts[i]);
    std::free(texts);
    // The pointer is cleared so that the next read does not receive a block that has already been
    // freed.
    texts = nullptr;
    // An element whose only child is an element has the empty text as value.
    kf_tree_read_string_element_array(&doc.fd, "Y", &texts, &count, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(texts[0], "");
    std::free(texts[0]);
    std::free(texts);
    long *values = nullptr;
    // This document has no empty X, so the read runs to its end. The last X is nested and followed
    // by Z, which makes the position afterwards easy to recognise.
    write_file(dir.file("all.xml"),
               "<?xml version=\"1.0\"?>\n<R><X>1</X><Y><X>5</X></Y><Z/></R>\n");
    Doc all(dir.file("all.xml"));
    kf_tree_read_integer_element_array(&all.fd, "X", &values, &count, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(values[1], 5);
    std::free(values);
    char path[KF_PATH_BUFFER_SIZE];
    kf_tree_get_path(&all.fd, path, sizeof path, &st);
    // The current node is the X with the value 5, neither the root nor the Z that follows.
    EXPECT_STREQ(path, "/R/Y/X");
}

TEST(ReallocArray, AFailedResizeKeepsTheOldBlock) {
    void *block = std::malloc(16);
    void *const before = block;
    long st = 0;
    // With a 64-bit long this asks for (2^62 - 1) * 8 = 2^65 - 8 bytes, more than a size_t can
    // hold. The block pointer must stay as it was, or the caller would lose the only way to free
    // it.
    kf_realloc_array(LONG_MAX / 2, 8, &block, "test", &st); // the size overflows
    EXPECT_EQ(st, KF_ERR_MEMORY);
    EXPECT_EQ(block, before);
    // A successful resize to 4 * 8 = 32 bytes may move the block. It is passed by address for that
    // reason, and afterwards only block may be freed, not before.
    kf_realloc_array(4, 8, &block, "test", &st);
    EXPECT_EQ(st, 0);
    std::free(block);
}

// ---------------------------------------------------------------- namespaces

TEST_F(KfTest, NamespacesInScopeOfTheRootAndOfAChild) {
    Doc doc(data_path("namespaces.xml"));
    ASSERT_EQ(doc.status, 0);
    char **prefixes = nullptr, **uris = nullptr;
    long count = 0, st = 0;
    // The empty name asks for the root element; a name such as "Item" below selects another
    // element.
    kf_tree_get_namespace(&doc.fd, "", &count, &prefixes, &uris, &st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(count, 2);
    int empty = 0;
    // Exactly one of the two entries is the default namespace. Its prefix is stored as an empty
    // string and not as null, so its first character can be read without a check.
    for (long i = 0; i < count; ++i)
        empty += prefixes[i][0] == '\0';
    EXPECT_EQ(empty, 1);
    // The count has to be the one returned with these arrays. Both pointers are null afterwards,
    // so the next call starts without old blocks.
    kf_free_namespace_arrays(count, &prefixes, &uris);
    EXPECT_EQ(prefixes, nullptr);
    EXPECT_EQ(uris, nullptr);
    kf_tree_get_namespace(&doc.fd, "Item", &count, &prefixes, &uris, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(count, 2);
    kf_free_namespace_arrays(count, &prefixes, &uris);
    kf_tree_get_namespace(&doc.fd, "Nothing", &count, &prefixes, &uris, &st);
    EXPECT_EQ(st, KF_ERR_VALUE_NOT_FOUND);
    kf_file_descriptor bad = -4;
    // A descriptor out of range gives the same status as an unknown element here, whereas
    // functions such as kf_tree_rewind report KF_ERR_DESCRIPTOR.
    kf_tree_get_namespace(&bad, "Item", &count, &prefixes, &uris, &st);
    EXPECT_EQ(st, KF_ERR_VALUE_NOT_FOUND);
}

TEST_F(KfTest, NoNamespaceGivesMinus36) {
    Doc doc(data_path("simple.xml"));
    char **prefixes = nullptr, **uris = nullptr;
    long count = 0, st = 0;
    // Having no namespace in scope is reported as an error, not as status 0 with an empty list.
    kf_tree_get_namespace(&doc.fd, "", &count, &prefixes, &uris, &st);
    EXPECT_EQ(st, KF_ERR_VALUE_NOT_FOUND);
    EXPECT_EQ(count, 0);
}

} // namespace
