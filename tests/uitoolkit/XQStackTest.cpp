// The pointer stack and the byte string helpers under the XML library.
#include "UI/toolkit/xml/xq_stack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct StackHolder
{
    StackHolder() { EXPECT_EQ(XQ_OK, xq_stack_create(&s)); }
    ~StackHolder()
    {
        if (s)
            xq_stack_destroy(&s);
    }
    xq_stack* s = nullptr;
};

int P[5];

} // namespace

TEST(XQStackTest, CapacityDoublesFromOneWhileCountFollowsAppends)
{
    StackHolder h;
    EXPECT_EQ(0u, xq_stack_size(h.s));
    EXPECT_EQ(nullptr, h.s->items);
    ASSERT_EQ(XQ_OK, xq_stack_append(h.s, &P[0]));
    EXPECT_EQ(1u, xq_stack_size(h.s));
    xq_stack_append(h.s, &P[1]);
    xq_stack_append(h.s, &P[2]);
    EXPECT_EQ(4u, xq_stack_size(h.s));
    EXPECT_EQ(3u, xq_stack_count(h.s));
    EXPECT_EQ(nullptr, h.s->items[3]); // grown slots are cleared
    xq_stack_append(h.s, &P[3]);
    xq_stack_append(h.s, &P[4]);
    EXPECT_EQ(8u, xq_stack_size(h.s));
    EXPECT_EQ(5u, xq_stack_count(h.s));
    for (uint32_t i = 5; i < 8; ++i)
        EXPECT_EQ(nullptr, h.s->items[i]);

    EXPECT_EQ(XQ_OK, xq_stack_grow(h.s, 3)); // never shrinks
    EXPECT_EQ(8u, xq_stack_size(h.s));
    EXPECT_EQ(XQ_OK, xq_stack_grow(h.s, 20));
    EXPECT_EQ(20u, xq_stack_size(h.s));
    void* e = nullptr;
    EXPECT_EQ(XQ_OK, xq_stack_get_at(h.s, 4, &e));
    EXPECT_EQ(&P[4], e);
}

TEST(XQStackTest, GetSetRemoveAndPrependKeepOrder)
{
    StackHolder h;
    xq_stack_append(h.s, &P[1]);
    xq_stack_append(h.s, &P[2]);
    ASSERT_EQ(XQ_OK, xq_stack_prepend(h.s, &P[0])); // P, Q, R
    void* e = &P[4];
    EXPECT_EQ(XQ_NOT_FOUND, xq_stack_get_at(h.s, 3, &e));
    EXPECT_EQ(nullptr, e);
    EXPECT_EQ(XQ_NOT_FOUND, xq_stack_get_at(h.s, static_cast<uint32_t>(-1), &e));

    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_set_at(h.s, 1, nullptr));
    xq_stack_get_at(h.s, 1, &e);
    EXPECT_EQ(&P[1], e);
    EXPECT_EQ(XQ_NOT_FOUND, xq_stack_set_at(h.s, 3, &P[3]));

    void* removed = nullptr;
    ASSERT_EQ(XQ_OK, xq_stack_remove(h.s, 0, &removed));
    EXPECT_EQ(&P[0], removed);
    EXPECT_EQ(2u, xq_stack_count(h.s));
    EXPECT_EQ(&P[1], h.s->items[0]);
    EXPECT_EQ(&P[2], h.s->items[1]);
    EXPECT_EQ(nullptr, h.s->items[2]);

    ASSERT_EQ(XQ_OK, xq_stack_remove_last(h.s, &removed));
    EXPECT_EQ(&P[2], removed);
    ASSERT_EQ(XQ_OK, xq_stack_remove_last(h.s, nullptr));
    // Emptied one by one: the slot array is still there, so out of range.
    EXPECT_EQ(XQ_NOT_FOUND, xq_stack_remove_last(h.s, nullptr));
    EXPECT_EQ(XQ_NOT_FOUND, xq_stack_get_at(h.s, 0, &e));
    EXPECT_EQ(XQ_NOT_FOUND, xq_stack_remove(h.s, 0));
}

TEST(XQStackTest, StackWithoutSlotArrayAnswersInvalidArgument)
{
    StackHolder fresh;
    StackHolder emptied;
    xq_stack_append(emptied.s, &P[0]);
    ASSERT_EQ(XQ_OK, xq_stack_empty(emptied.s));
    EXPECT_EQ(0u, xq_stack_size(emptied.s));
    for (xq_stack* s : {fresh.s, emptied.s}) {
        void* e = nullptr;
        EXPECT_EQ(XQ_INVALID_ARG, xq_stack_get_at(s, 0, &e));
        EXPECT_EQ(XQ_INVALID_ARG, xq_stack_set_at(s, 0, &P[0]));
        EXPECT_EQ(XQ_INVALID_ARG, xq_stack_remove(s, 0));
        EXPECT_EQ(XQ_INVALID_ARG, xq_stack_remove_last(s));
    }
    // Absent stacks everywhere.
    void* e = nullptr;
    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_create(nullptr));
    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_append(nullptr, &P[0]));
    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_prepend(nullptr, &P[0]));
    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_get_at(nullptr, 0, &e));
    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_remove_last(nullptr));
    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_empty(nullptr));
    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_grow(nullptr, 4));
    EXPECT_EQ(-1, xq_stack_pointer_to_index(nullptr, &P[0]));
    EXPECT_EQ(0u, xq_stack_count(nullptr));
    EXPECT_EQ(0u, xq_stack_size(nullptr));
    xq_stack* none = nullptr;
    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_destroy(&none));
    EXPECT_EQ(XQ_INVALID_ARG, xq_stack_destroy(nullptr));
    EXPECT_TRUE(xq_failed(XQ_NO_MEMORY));
    EXPECT_FALSE(xq_failed(XQ_OK));
}

TEST(XQStackTest, SearchByPointerTakesTheFirstSlot)
{
    StackHolder h;
    xq_stack_append(h.s, &P[0]);
    xq_stack_append(h.s, &P[1]);
    xq_stack_append(h.s, &P[0]);
    EXPECT_EQ(0, xq_stack_pointer_to_index(h.s, &P[0]));
    EXPECT_EQ(-1, xq_stack_pointer_to_index(h.s, &P[2]));
    ASSERT_EQ(XQ_OK, xq_stack_remove_element(h.s, &P[0]));
    ASSERT_EQ(2u, xq_stack_count(h.s));
    EXPECT_EQ(&P[1], h.s->items[0]);
    EXPECT_EQ(&P[0], h.s->items[1]);
    EXPECT_EQ(XQ_NOT_FOUND, xq_stack_remove_element(h.s, &P[3]));
}

TEST(XQStackTest, DestroyLeavesElementsAlone)
{
    xq_stack* s = nullptr;
    xq_stack_create(&s);
    char* owned = static_cast<char*>(malloc(4));
    strcpy(owned, "abc");
    xq_stack_append(s, owned);
    ASSERT_EQ(XQ_OK, xq_stack_destroy(&s));
    EXPECT_EQ(nullptr, s);
    EXPECT_STREQ("abc", owned); // still ours (ASan would flag a use after free)
    free(owned);
}

TEST(XQStringTest, CopyDuplicateAndConcat)
{
    char buffer[16];
    char* end = xq_string_pcopy(buffer, "ab");
    end = xq_string_pcopy(end, "cd");
    EXPECT_STREQ("abcd", buffer);
    EXPECT_EQ(buffer + 4, end);
    EXPECT_EQ(nullptr, xq_string_pcopy(nullptr, "x"));
    EXPECT_EQ(nullptr, xq_string_pcopy(buffer, nullptr));

    char* d = xq_string_duplicate("hello");
    EXPECT_STREQ("hello", d);
    free(d);
    EXPECT_EQ(nullptr, xq_string_duplicate(nullptr));

    char* w = xq_string_duplicate_with_len("abc", 5);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(0, memcmp(w, "abc\0\0\0", 6));
    free(w);
    w = xq_string_duplicate_with_len("abcdef", 2);
    EXPECT_STREQ("ab", w);
    free(w);
    EXPECT_EQ(nullptr, xq_string_duplicate_with_len(nullptr, 3));

    char* c = xq_string_concat("a", "b", "c", nullptr);
    EXPECT_STREQ("abc", c);
    free(c);
    c = xq_string_concat("only", nullptr);
    EXPECT_STREQ("only", c);
    free(c);
    EXPECT_EQ(nullptr, xq_string_concat(nullptr, "x", nullptr));
}

TEST(XQStringTest, ReplaceSearchAndNumbers)
{
    char text[] = "a.b.c";
    char* end = xq_string_replace_char(text, '.', '/');
    EXPECT_STREQ("a/b/c", text);
    EXPECT_EQ(text + 5, end);
    char empty[] = "";
    EXPECT_EQ(empty, xq_string_replace_char(empty, 'a', 'b'));
    EXPECT_EQ(nullptr, xq_string_replace_char(nullptr, 'a', 'b'));

    const char* hay = "xabxab";
    EXPECT_EQ(hay + 4, xq_string_strrstr(hay, "ab"));
    EXPECT_EQ(hay, xq_string_strrstr(hay, ""));
    EXPECT_EQ(nullptr, xq_string_strrstr("ab", "abc"));
    EXPECT_EQ(nullptr, xq_string_strrstr(hay, "zz"));
    EXPECT_EQ(hay, xq_string_strrstr(hay, "xabxab"));
    EXPECT_EQ(nullptr, xq_string_strrstr(nullptr, "a"));

    EXPECT_EQ(-17, xq_string_to_int("  -17abc"));
    EXPECT_EQ(0, xq_string_to_int("abc"));
    EXPECT_EQ(0, xq_string_to_int(nullptr));
    char number[25];
    for (int radix : {2, 10, 16})
        EXPECT_STREQ("-42", xq_string_from_int(-42, number, radix));
    EXPECT_STREQ("-2147483648", xq_string_from_int(INT32_MIN, number, 10));
    EXPECT_EQ(nullptr, xq_string_from_int(5, nullptr, 10));
}

TEST(XQStringTest, EqualityWithAndWithoutCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        int exact;
        int low;
    } cases[] = {
        {"Control", "Control", 1, 1}, {"Control", "control", 0, 1}, {"Control", "ControlList", 0, 0},
        {"", "", 1, 1},               {nullptr, "a", 0, 0},          {"a", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.exact, xq_string_is_equal(c.a, c.b)) << (c.a ? c.a : "null");
        EXPECT_EQ(c.low, xq_string_is_equal_low(c.a, c.b)) << (c.a ? c.a : "null");
    }
    EXPECT_EQ(1, xq_string_is_equal_low_with_len("ABCdef", "abcxyz", 3));
    EXPECT_EQ(0, xq_string_is_equal_low_with_len("ABCdef", "abcxyz", 4));
    EXPECT_EQ(-1, xq_string_is_equal_low_with_len(nullptr, "a", 1));
    EXPECT_EQ(-1, xq_string_is_equal_low_with_len("a", nullptr, 1));
}
