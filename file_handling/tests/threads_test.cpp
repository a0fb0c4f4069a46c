// Parses from several threads at once: the table mutex serialises opening and
// releasing; each thread then reads its own documents.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kf_test_support.h"

namespace {

// Eight workers each open, read and close their own documents for 40 rounds, adding mismatches to
// one shared atomic counter that the test thread checks after joining them.
class ThreadsTest : public KfTest {};

TEST_F(ThreadsTest, ParsesFromSeveralThreadsAtOnce) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 40;
    const std::string simple = data_path("simple.xml");
    const std::string arrays = data_path("arrays.xml");
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop goes on changing it while the worker runs; the counter and
        // paths, captured by reference, outlive the workers joined below.
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                long st = 0;
                kf_file_descriptor a = kf_tree_init_parser(simple.c_str(), &st);
                if (st != 0) ++failures;
                kf_file_descriptor b = kf_tree_init_parser(arrays.c_str(), &st);
                if (st != 0) ++failures;
                long value = 0;
                kf_tree_path_read_integer_node_value(&a, "/Root/A[2]/C", &value, &st);
                if (st != 0 || value != 12) ++failures;
                double *reals = nullptr;
                long count = 0;
                kf_tree_path_read_real_node_array(&b, "/R/L/E[*]/V", &reals, &count, &st);
                // Status and count are tested before reals[2], so a failed or short read never
                // indexes the array.
                if (st != 0 || count != 3 || reals[2] != 3.5) ++failures;
                free(reals);
                // Neighbouring threads alternate: thread 0 builds a document in even rounds,
                // thread 1 in odd ones, 20 of 40 each.
                if ((t + r) % 2 == 0) {
                    kf_file_descriptor c = kf_tree_create(&st);
                    kf_tree_create_root(&c, "R", &st);
                    kf_tree_add_child(&c, "/R", "A", &st);
                    if (st != 0) ++failures;
                    kf_tree_cleanup_parser(&c, &st);
                }
                kf_tree_cleanup_parser(&a, &st);
                kf_tree_cleanup_parser(&b, &st);
                if (st != 0) ++failures;
            }
        });
    }
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    Doc after; // everything was released
    // Expects descriptor 0 again, so this has to follow the joins.
    EXPECT_EQ(after.fd, 0);
}

} // namespace
