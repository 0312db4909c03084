// The pointer stack and NUL-terminated byte string helpers under the XML
// library. Plain functions over plain structures; malloc/free; results are
// numeric codes whose bit XQ_FAILURE_BIT marks a failure. No state, no locks.
#pragma once

#include "toolkit/core/Export.h"

#include <cstdint>

typedef uint32_t xq_result;

// Result codes of the whole XML library.
const xq_result XQ_OK = 0;
const xq_result XQ_NOT_FOUND = 0x10000001;   // out of range, not found, cannot be done
const xq_result XQ_INVALID_ARG = 0x10000002; // absent stack, node or argument
const xq_result XQ_NO_MEMORY = 0x10000003;
const xq_result XQ_FAILURE_BIT = 0x10000000;

inline bool xq_failed(xq_result r) { return (r & XQ_FAILURE_BIT) != 0; }

// A growable array of untyped pointers; it never owns its elements.
// Slots from `count` up to `size` hold null.
struct KX_EXPORT xq_stack
{
    void** items;  // none until the first growth
    uint32_t count; // slots in use
    uint32_t size;  // slots allocated
};

KX_EXPORT xq_result xq_stack_create(xq_stack** stack);
KX_EXPORT xq_result xq_stack_destroy(xq_stack** stack);
KX_EXPORT xq_result xq_stack_empty(xq_stack* stack);
KX_EXPORT xq_result xq_stack_grow(xq_stack* stack, uint32_t wanted);
KX_EXPORT xq_result xq_stack_append(xq_stack* stack, void* element);
KX_EXPORT xq_result xq_stack_prepend(xq_stack* stack, void* element);
KX_EXPORT xq_result xq_stack_get_at(xq_stack* stack, uint32_t index, void** element);
KX_EXPORT xq_result xq_stack_set_at(xq_stack* stack, uint32_t index, void* element);
KX_EXPORT xq_result xq_stack_remove(xq_stack* stack, uint32_t index, void** element = nullptr);
KX_EXPORT xq_result xq_stack_remove_last(xq_stack* stack, void** element = nullptr);
KX_EXPORT xq_result xq_stack_remove_element(xq_stack* stack, void* element);
KX_EXPORT int xq_stack_pointer_to_index(xq_stack* stack, void* element);
KX_EXPORT uint32_t xq_stack_count(xq_stack* stack);
KX_EXPORT uint32_t xq_stack_size(xq_stack* stack);

// String helpers; a null pointer stands for an absent string.
KX_EXPORT char* xq_string_pcopy(char* destination, const char* source);
KX_EXPORT char* xq_string_duplicate(const char* s);
KX_EXPORT char* xq_string_duplicate_with_len(const char* s, uint32_t n);
// The list ends with a null pointer.
KX_EXPORT char* xq_string_concat(const char* first, ...);
KX_EXPORT char* xq_string_replace_char(char* s, char from, char to);
KX_EXPORT const char* xq_string_strrstr(const char* haystack, const char* needle);
KX_EXPORT int xq_string_to_int(const char* s);
// Always decimal: the radix is accepted for the callers' sake only.
KX_EXPORT char* xq_string_from_int(int value, char* buffer, int radix);
KX_EXPORT int xq_string_is_equal(const char* a, const char* b);
KX_EXPORT int xq_string_is_equal_low(const char* a, const char* b);
// -1, not 0, when either string is absent.
KX_EXPORT int xq_string_is_equal_low_with_len(const char* a, const char* b, uint32_t n);
