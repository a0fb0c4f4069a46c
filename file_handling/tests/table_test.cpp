// Document table, handles and status codes.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "kf_private.h"
#include "kf_test_support.h"

using testing::HasSubstr;

namespace {

// Checks how documents take and give back slots of a fixed table, and how a status becomes a text
// and a printed report. A descriptor is the index of the lowest free slot, so the tests predict
// exact numbers; this works only if the table is empty when a test starts. Failures come back
// through the status pointer, while reports go to stderr only once kf_verbose has been called.
// Tests that expect output therefore switch it on before the call that fails, and capture stderr
// around that call.
class TableTest : public KfTest {};

TEST_F(TableTest, OpensAFileAtTheLowestFreeSlotWithTheRootCurrent) {
    Doc doc(data_path("simple.xml"));
    EXPECT_EQ(doc.status, 0);
    EXPECT_EQ(doc.fd, 0);
    Text name;
    // Starts at 1 so that the 0 expected below must have been written by the call.
    long st = 1;
    kf_tree_get_current_element_name(&doc.fd, &name.p, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(name.str(), "Root");
    // The name is kept exactly as it was passed to the open. This function takes the descriptor by
    // value, unlike the others here, which take its address.
    EXPECT_STREQ(kf_tree_get_file_name(doc.fd), data_path("simple.xml").c_str());
}

// Each failed open: its status, the result -1 (never another document's index) and
// no slot left in use.
struct OpenFailure {
    const char *what;
    const char *file; // nullptr: a NULL name
    long status;
};

class OpenFailureTest : public KfTest, public testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailureTest, ReturnsMinusOneAndLeavesNoSlot) {
    Doc other(data_path("simple.xml")); // slot 0 is in use
    ASSERT_EQ(other.fd, 0);
    // The string is a local variable so that the pointer from c_str() stays valid during the open.
    // In the null case it is empty and not used.
    const std::string path = GetParam().file != nullptr ? data_path(GetParam().file) : "";
    long st = 0;
    const kf_file_descriptor fd =
        kf_tree_init_parser(GetParam().file != nullptr ? path.c_str() : nullptr, &st);
    EXPECT_EQ(st, GetParam().status) << GetParam().what;
    EXPECT_EQ(fd, -1) << GetParam().what;
    // A Doc without a path creates an empty document, which takes the lowest free slot. With slot
    // 0 in use it gets 1 only if the failed open gave its slot back; otherwise it would get 2.
    Doc next; // the failed open left slot 1 free
    EXPECT_EQ(next.fd, 1);
}

// A missing file and a malformed one share the same status, so a caller cannot tell them apart by
// the number. Only the null name is reported as a bad argument.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailureTest,
    testing::Values(OpenFailure{"missing file", "no_such_file.xml", KF_ERR_PARSE},
                    OpenFailure{"not well-formed XML", "malformed.xml", KF_ERR_PARSE},
                    OpenFailure{"null file name", nullptr, KF_ERR_ARGUMENT}));

// "-" is refused rather than read as libxml2's standard input: here a pipe that holds
// a well-formed document.
TEST_F(TableTest, DashIsNotTheStandardInput) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const std::string xml = "<?xml version=\"1.0\"?><R/>";
    // The few bytes fit into the pipe's buffer, so the write returns although nobody is reading
    // yet.
    ASSERT_EQ(write(pipe_fds[1], xml.data(), xml.size()), static_cast<ssize_t>(xml.size()));
    // With the writing end closed, a parser that did read standard input would reach the end of
    // the document and succeed instead of waiting for more. The test would then fail rather than
    // hang.
    close(pipe_fds[1]);
    // Keeps a second descriptor for the real standard input, which the dup2 below replaces in
    // descriptor 0.
    const int saved_stdin = dup(0);
    ASSERT_GE(saved_stdin, 0);
    dup2(pipe_fds[0], 0);
    close(pipe_fds[0]);
    long st = 0;
    const kf_file_descriptor fd = kf_tree_init_parser("-", &st);
    // Standard input is put back before the results are checked, so a failed check cannot leave
    // the pipe in place for later tests.
    dup2(saved_stdin, 0);
    close(saved_stdin);
    EXPECT_EQ(st, KF_ERR_PARSE);
    EXPECT_EQ(fd, -1);
}

// An http:// name is refused without a connection: a server on the loopback interface
// that would serve a well-formed document sees nobody.
TEST_F(TableTest, NetworkNamesAreNotFetched) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still 0, so the system picks a free one on bind. getsockname then writes
    // the chosen port into addr, from where the URL takes it.
    socklen_t length = sizeof addr;
    if (server < 0 || bind(server, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        listen(server, 4) != 0) {
        if (server >= 0) close(server);
        GTEST_SKIP() << "no loopback interface to listen on";
    }
    // This assertion has to come before the thread starts: leaving the test with a thread that has
    // not been joined would end the whole program.
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr *>(&addr), &length), 0);
    // Both flags are shared between the test and the server thread, hence atomic.
    std::atomic<bool> stop{false}, connected{false};
    std::thread serve([&] {
        while (!stop) {
            pollfd p{server, POLLIN, 0};
            // The wait ends after 20 milliseconds at most, so the loop sees the stop flag soon. A
            // plain accept would block for ever when nobody connects, which is the expected
            // outcome, and the join would never return.
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept(server, nullptr, nullptr);
            if (client < 0) continue;
            // Set as soon as a connection is accepted, before the request is read, so even a
            // client that sends nothing is noticed.
            connected = true;
            char request[2048];
            const ssize_t got = read(client, request, sizeof request);
            const std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n"
                                      "<?xml version=\"1.0\"?><R/>";
            const ssize_t sent = got >= 0 ? write(client, reply.data(), reply.size()) : 0;
            (void)sent;
            close(client);
        }
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/doc.xml";
    long st = 0;
    const kf_file_descriptor fd = kf_tree_init_parser(url.c_str(), &st);
    // The order matters: the flag ends the loop, the join waits for the thread, and only then is
    // the socket closed that the thread was polling. After the join the value of connected is
    // final.
    stop = true;
    serve.join();
    close(server);
    EXPECT_EQ(st, KF_ERR_PARSE);
    EXPECT_EQ(fd, -1);
    EXPECT_FALSE(connected);
}

TEST_F(TableTest, CreatedDocumentHasNoFileNameAndNoRoot) {
    Doc doc;
    ASSERT_EQ(doc.status, 0);
    EXPECT_EQ(kf_tree_get_file_name(doc.fd), nullptr);
    Text value;
    long st = 0;
    // The missing root is reported before the path is looked at, so the status is not
    // KF_ERR_NOT_FOUND.
    kf_tree_path_read_string_element_value(&doc.fd, "/R", &value.p, &st);
    EXPECT_EQ(st, KF_ERR_ROOT_NULL);
    kf_tree_rewind(&doc.fd, &st);
    EXPECT_EQ(st, KF_ERR_ROOT_NULL);
}

TEST_F(TableTest, FileNameOfABadDescriptorIsNull) {
    EXPECT_EQ(kf_tree_get_file_name(-1), nullptr);
    // Valid indexes run from 0 to KF_MAX_OPEN_FILES - 1, so this is the first one past the table.
    EXPECT_EQ(kf_tree_get_file_name(KF_MAX_OPEN_FILES), nullptr);
    EXPECT_EQ(kf_tree_get_file_name(7), nullptr); // never used
}

TEST_F(TableTest, TableFullAt512ThenTheFreedIndexIsReused) {
    std::vector<kf_file_descriptor> fds;
    for (long i = 0; i < KF_MAX_OPEN_FILES; ++i) {
        long st = 0;
        // Slots are handed out in ascending order, so the i-th document gets index i. The
        // assertion stops at the first gap, where the indexes used below would no longer be right.
        fds.push_back(kf_tree_create(&st));
        ASSERT_EQ(st, 0);
        ASSERT_EQ(fds.back(), i);
    }
    long st = 0;
    EXPECT_EQ(kf_tree_create(&st), -1);
    EXPECT_EQ(st, KF_ERR_TOO_MANY_FILES);
    const std::string simple = data_path("simple.xml");
    // Opening a file that exists and parses fails as well, so the full table is what stops it.
    EXPECT_EQ(kf_tree_init_parser(simple.c_str(), &st), -1);
    EXPECT_EQ(st, KF_ERR_TOO_MANY_FILES);

    // Slot 100 is now the only free one, so the next open must get exactly that index.
    kf_tree_cleanup_parser(&fds[100], &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(kf_tree_init_parser(simple.c_str(), &st), 100);
    EXPECT_EQ(st, 0);
}

TEST_F(TableTest, CleanupOfUnusedAndOutOfRangeSlots) {
    kf_file_descriptor unused = 42;
    long st = 5;
    kf_tree_cleanup_parser(&unused, &st);
    // Cleaning up a slot that was never used counts as success, and the old 5 in the status is
    // overwritten.
    EXPECT_EQ(st, 0);
    // The two values lie directly outside the table, whose indexes run from 0 to 511.
    for (kf_file_descriptor bad : {-1L, 512L}) {
        kf_tree_cleanup_parser(&bad, &st);
        EXPECT_EQ(st, KF_ERR_DESCRIPTOR);
    }
    Doc doc; // the lock is free again
    EXPECT_EQ(doc.status, 0);
}

TEST_F(TableTest, FunctionsOnABadOrEmptySlotValidateInOrder) {
    long st = 0;
    // 600 is outside the table, while 3 is a valid index that holds no document. The range is
    // checked first, so each gets its own status.
    kf_file_descriptor bad = 600, empty = 3;
    kf_tree_rewind(&bad, &st);
    EXPECT_EQ(st, KF_ERR_DESCRIPTOR);
    kf_tree_rewind(&empty, &st);
    EXPECT_EQ(st, KF_ERR_NO_DOCUMENT);
    Doc doc;
    // Two things are wrong at once, a document without a root and a null path. The status shows
    // which check comes first.
    kf_tree_go_to_path_node(&doc.fd, nullptr, &st);
    EXPECT_EQ(st, KF_ERR_ROOT_NULL); // -10 comes before the argument check
}

// ---------------------------------------------------------------- reporting

// Every row of the status table, transcribed on its own: the texts are the system's
// messages and must stay exactly as they are.
TEST_F(TableTest, StatusTextsOfTheTable) {
    const struct {
        // Written as plain numbers instead of the KF_ERR_ names, so a constant that changes its
        // number does not change this table with it. The rows for -39 and 5 lie just outside the
        // known codes and must fall back to the text of -1.
        long code;
        const char *text;
    } rows[] = {
        {0, "KF: Everything is OK"},
        {-1, "KF: Unknown error code"},
        {-2, "KF: Generic error"},
        {-3, "KF: Argument passed is NULL or out of range"},
        {-4, "KF: Error while parsing a file"},
        {-5, "KF: Error when trying to get the root element"},
        {-6, "KF: Error when asking for memory"},
        {-7, "KF: No XML document has been parsed or created"},
        {-8, "KF: No element requested"},
        {-9, "KF: Current node is not an element"},
        {-10, "KF: The root node is NULL"},
        {-11, "KF: No element found"},
        {-12, "KF: Unable to convert to long type"},
        {-13, "KF: Unable to convert to double type"},
        {-14, "KF: The value returned is out of range"},
        {-15, "KF: The element requested does not have attributes"},
        {-16, "KF: The element requested is not a terminal node"},
        {-17, "KF: Path length exceeds the maximum allowed"},
        {-18, "KF: Path node name exceeds the maximum allowed"},
        {-19,
         "KF: The maximum number of files has been reached. It is not possible to open more files"},
        {-20, "KF: The current node is NULL"},
        {-21, "KF: File descriptor out of range"},
        {-22, "KF: Error when creating a new XML document"},
        {-23, "KF: Root element already exists"},
        {-24, "KF: Unable to create an element node"},
        {-25, "KF: Unable to add a sibling node"},
        {-26, "KF: Unable to remove an element node"},
        {-27, "KF: Printing format provided is not valid"},
        {-28, "KF: Unable to read an item. Invalid file format"},
        {-29, "KF: Unable to save XML document into disk"},
        {-30, "KF: The given path is not for an array"},
        {-31, "KF: The element has no value"},
        {-32, "KF: The header file contains unwanted tags"},
        {-33, "KF: The file is not EKF or HDR type and must not contain any Header"},
        {-34, "KF: The element is not a Header element and cannot be added"},
        {-35, "KF: The filename is too long"},
        {-36, "KF: The requested value has not been found"},
        {-37, "KF: Could not lock other running threads"},
        {-38, "KF: Could not unlock other blocked threads"},
        {1, "KF: The path goes up too much. Root already reached"},
        {2, "KF: Element or value length exceeds the maximum allowed"},
        {3, "KF: Generic warning"},
        {4, "KF: Header already exists"},
        {-39, "KF: Unknown error code"},
        {5, "KF: Unknown error code"},
    };
    for (const auto &row : rows)
        EXPECT_STREQ(kf_status_text(row.code), row.text) << row.code;
}

TEST_F(TableTest, UnknownCodeTakesTheTextOfMinusOneButIsReturned) {
    kf_error err;
    // err is an uninitialised local, so it is cleared before a text is put in.
    kf_error_clear(&err);
    kf_error_text(&err, -77);
    EXPECT_EQ(err.code, -1);
    EXPECT_STREQ(err.text, "KF: Unknown error code");
    kf_verbose();
    testing::internal::CaptureStderr();
    long st = 0;
    // The caller keeps the code it passed, -77, in both the result and the status. Only the stored
    // code and the printed text fall back to -1. The report ends with a newline that is not part
    // of the format.
    EXPECT_EQ(kf_error_set(&st, -77, true, "\n\tFunction: %s", "f"), -77);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "KF: Unknown error code\n\tFunction: f\n");
    EXPECT_EQ(st, -77);
}

TEST_F(TableTest, DetailThatDoesNotFitIsDropped) {
    kf_error err;
    kf_error_clear(&err);
    kf_error_text(&err, KF_ERR_PARSE);
    // 600 characters are more than the error text has room for after the message already in it.
    const std::string big(600, 'x');
    kf_error_append(&err, "%s", big.c_str());
    // The detail is left out as a whole, not cut to what would fit.
    EXPECT_STREQ(err.text, "KF: Error while parsing a file");
    // A detail that was dropped leaves text and length as they were, so a shorter one can still be
    // added right behind the message.
    kf_error_append(&err, "%s", "\n\tFunction: g");
    EXPECT_STREQ(err.text, "KF: Error while parsing a file\n\tFunction: g");
    // The length counts the characters without the terminating zero and has to follow every
    // append.
    EXPECT_EQ(err.length, static_cast<long>(std::strlen(err.text)));
}

TEST_F(TableTest, VerboseModePrintsTheReportAndTheLibxml2Messages) {
    const std::string bad = data_path("malformed.xml");
    long st = 0;
    kf_verbose();
    testing::internal::CaptureStderr();
    kf_tree_init_parser(bad.c_str(), &st);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(st, KF_ERR_PARSE);
    // A substring is looked for because libxml2 writes its own messages to the same stream, next
    // to the report.
    EXPECT_THAT(printed, HasSubstr("KF: Error while parsing a file\n\tFunction: "
                                   "kf_tree_init_parser. File: " +
                                   bad + "\n"));
    EXPECT_THAT(printed, HasSubstr("malformed.xml:")); // libxml2's own message
}

TEST_F(TableTest, SilentByDefaultWhateverFails) {
    const std::string bad = data_path("malformed.xml");
    long st = 0;
    testing::internal::CaptureStderr();
    kf_tree_init_parser(bad.c_str(), &st);
    kf_file_descriptor out = 999;
    kf_tree_rewind(&out, &st);
    // Covers two sources of output: the parser's own messages for the malformed file and the
    // report for a descriptor outside the table.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(TableTest, PassedOnStatusPrintsOneLinePerCaller) {
    Doc doc(data_path("simple.xml"));
    long st = 0;
    kf_verbose();
    testing::internal::CaptureStderr();
    // The root of this document is Root, so the path fails at its first component, inside a
    // function that kf_tree_go_to_path_node calls.
    kf_tree_go_to_path_node(&doc.fd, "/Other/A", &st);
    // The function that finds the error prints the message, its name and the detail; the caller
    // that passes the status on adds only its own name. Each report ends with a newline and the
    // caller's line begins with one, which gives the empty line between them.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "KF: Argument passed is NULL or out of range\n\tFunction: kf_tree_go_to_stack_node. "
              "Bad root element: Other\n\n\tFunction: kf_tree_go_to_path_node\n");
    EXPECT_EQ(st, KF_ERR_ARGUMENT);
}

TEST_F(TableTest, GenericErrorPrinterIsBoundedAndSilentByDefault) {
    const std::string big(3000, 'y');
    testing::internal::CaptureStderr();
    kf_generic_error_printer(nullptr, "%s", big.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    kf_verbose();
    testing::internal::CaptureStderr();
    kf_generic_error_printer(nullptr, "%s", big.c_str());
    // Of the 3000 characters the first 1023 are printed. A long message is cut here, while
    // kf_error_append drops a detail that does not fit, and no newline is added at the end.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(1023, 'y'));
}

} // namespace
