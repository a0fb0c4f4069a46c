// The generic list: links in both directions stay consistent through every operation.
#include "kd_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns nonzero on a match, the opposite of a strcmp-style comparison. The list element comes
// first and the key second.
long int_eq(const void *element, const void *key) {
    return *static_cast<const int *>(element) == *static_cast<const int *>(key);
}

// Walks the list both ways and checks that the two walks agree.
std::vector<int> contents(const kd_list &l) {
    std::vector<int> fwd, back;
    for (kd_list_node *n = KD_List_first(&l); n; n = KD_List_next(n))
        fwd.push_back(*static_cast<int *>(KD_List_data(n)));
    // Inserting at the front turns the tail-to-head walk into head-to-tail order, so a wrong prev
    // link shows up as a difference from fwd.
    for (kd_list_node *n = l.tail; n; n = KD_List_prev(n))
        back.insert(back.begin(), *static_cast<int *>(KD_List_data(n)));
    EXPECT_EQ(fwd, back);
    EXPECT_EQ(static_cast<int>(fwd.size()), KD_List_count(&l));
    EXPECT_EQ(l.head == nullptr, l.count == 0);
    EXPECT_EQ(l.tail == nullptr, l.count == 0);
    return fwd;
}

// Starts each test from 1, 2, 3, 2, 5. The value 2 occurs twice so that a removal by key can show
// which of the two it took.
struct List : ::testing::Test {
    kd_list l;
    void SetUp() override {
        KD_List_init(&l, sizeof(int));
        for (int v : {1, 2, 3, 2, 5})
            ASSERT_EQ(KD_List_append(&l, &v), 1);
    }
    void TearDown() override { KD_List_clear(&l); }
};

TEST_F(List, RemovalAtHeadMiddleAndTail) {
    KD_List_remove_node(&l, KD_List_first(&l));
    EXPECT_EQ(contents(l), (std::vector<int>{2, 3, 2, 5}));
    // The second node of {2, 3, 2, 5} holds 3, so this removal has to join two neighbours.
    KD_List_remove_node(&l, KD_List_next(KD_List_first(&l)));
    EXPECT_EQ(contents(l), (std::vector<int>{2, 2, 5}));
    KD_List_remove_last(&l);
    EXPECT_EQ(contents(l), (std::vector<int>{2, 2}));
    // A null node is accepted and changes nothing.
    KD_List_remove_node(&l, nullptr);
    EXPECT_EQ(contents(l), (std::vector<int>{2, 2}));
}

TEST_F(List, RemoveByKeyTakesOnlyTheFirstMatch) {
    int key = 2;
    KD_List_remove(&l, &key, int_eq);
    EXPECT_EQ(contents(l), (std::vector<int>{1, 3, 2, 5}));
    // No element equals 9, so the removal leaves the list as it was and the search returns null.
    key = 9;
    KD_List_remove(&l, &key, int_eq);
    EXPECT_EQ(contents(l), (std::vector<int>{1, 3, 2, 5}));
    EXPECT_EQ(KD_List_find_data(&l, &key, int_eq), nullptr);
    key = 5;
    EXPECT_EQ(KD_List_find(&l, &key, int_eq), l.tail);
}

TEST_F(List, ElementsAreCopiedAtAppend) {
    int v = 7;
    KD_List_append(&l, &v);
    v = 8;
    EXPECT_EQ(contents(l).back(), 7);
}

TEST_F(List, CopyAndClear) {
    // Left uninitialised on purpose: KD_List_copy sets up the destination itself. The same holds
    // for dest below, where copying an empty list returns 0 yet still leaves a valid empty list.
    kd_list c;
    EXPECT_EQ(KD_List_copy(&l, &c), 1);
    EXPECT_EQ(contents(c), contents(l));
    KD_List_clear(&c);
    EXPECT_EQ(contents(c), std::vector<int>{});
    KD_List_clear(&c); // on an empty list: nothing, element size kept
    EXPECT_EQ(c.elem_size, static_cast<int>(sizeof(int)));

    kd_list empty, dest;
    KD_List_init(&empty, sizeof(int));
    EXPECT_EQ(KD_List_copy(&empty, &dest), 0);
    EXPECT_EQ(contents(dest), std::vector<int>{});

    // Removing the only element empties the list.
    kd_list one;
    KD_List_init(&one, sizeof(int));
    int v = 4;
    KD_List_append(&one, &v);
    // A single node is head and tail at once, so removing it must reset both; contents() checks
    // that.
    EXPECT_EQ(one.head, one.tail);
    KD_List_remove_last(&one);
    EXPECT_EQ(contents(one), std::vector<int>{});
}

} // namespace
