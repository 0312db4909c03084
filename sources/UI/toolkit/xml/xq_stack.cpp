#include "UI/toolkit/xml/xq_stack.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

xq_result xq_stack_create(xq_stack** stack)
{
    if (!stack)
        return XQ_INVALID_ARG;
    xq_stack* s = static_cast<xq_stack*>(malloc(sizeof(xq_stack)));
    if (!s)
        return XQ_NO_MEMORY;
    s->items = nullptr;
    s->count = 0;
    s->size = 0;
    *stack = s;
    return XQ_OK;
}

xq_result xq_stack_destroy(xq_stack** stack)
{
    if (!stack || !*stack)
        return XQ_INVALID_ARG;
    free((*stack)->items);
    free(*stack);
    *stack = nullptr;
    return XQ_OK;
}

xq_result xq_stack_empty(xq_stack* stack)
{
    if (!stack)
        return XQ_INVALID_ARG;
    free(stack->items);
    stack->items = nullptr;
    stack->count = 0;
    stack->size = 0;
    return XQ_OK;
}

xq_result xq_stack_grow(xq_stack* stack, uint32_t wanted)
{
    if (!stack)
        return XQ_INVALID_ARG;
    if (stack->size >= wanted)
        return XQ_OK;
    void** items = static_cast<void**>(malloc(sizeof(void*) * static_cast<size_t>(wanted)));
    if (!items)
        return XQ_NO_MEMORY;
    if (stack->size)
        memcpy(items, stack->items, sizeof(void*) * stack->size);
    for (uint32_t i = stack->size; i < wanted; ++i)
        items[i] = nullptr;
    free(stack->items);
    stack->items = items;
    stack->size = wanted;
    return XQ_OK;
}

static xq_result xq_stack_make_room(xq_stack* stack)
{
    if (stack->count < stack->size)
        return XQ_OK;
    if (stack->size >= 0x80000000u)
        return XQ_NO_MEMORY;
    return xq_stack_grow(stack, stack->size ? stack->size * 2 : 1);
}

xq_result xq_stack_append(xq_stack* stack, void* element)
{
    if (!stack)
        return XQ_INVALID_ARG;
    xq_result r = xq_stack_make_room(stack);
    if (xq_failed(r))
        return r;
    stack->items[stack->count++] = element;
    return XQ_OK;
}

xq_result xq_stack_prepend(xq_stack* stack, void* element)
{
    if (!stack)
        return XQ_INVALID_ARG;
    xq_result r = xq_stack_make_room(stack);
    if (xq_failed(r))
        return r;
    memmove(stack->items + 1, stack->items, sizeof(void*) * stack->count);
    stack->items[0] = element;
    ++stack->count;
    return XQ_OK;
}

xq_result xq_stack_get_at(xq_stack* stack, uint32_t index, void** element)
{
    if (!stack || !stack->items || !element)
        return XQ_INVALID_ARG;
    *element = nullptr;
    if (index >= stack->count)
        return XQ_NOT_FOUND;
    *element = stack->items[index];
    return XQ_OK;
}

xq_result xq_stack_set_at(xq_stack* stack, uint32_t index, void* element)
{
    if (!stack || !stack->items || !element)
        return XQ_INVALID_ARG;
    if (index >= stack->count)
        return XQ_NOT_FOUND;
    stack->items[index] = element;
    return XQ_OK;
}

xq_result xq_stack_remove(xq_stack* stack, uint32_t index, void** element)
{
    if (!stack || !stack->items)
        return XQ_INVALID_ARG;
    if (index >= stack->count)
        return XQ_NOT_FOUND;
    if (element)
        *element = stack->items[index];
    memmove(stack->items + index, stack->items + index + 1, sizeof(void*) * (stack->count - index - 1));
    --stack->count;
    stack->items[stack->count] = nullptr;
    return XQ_OK;
}

xq_result xq_stack_remove_last(xq_stack* stack, void** element)
{
    if (!stack)
        return XQ_INVALID_ARG;
    // With no elements the index wraps to the largest value: out of range.
    return xq_stack_remove(stack, stack->count - 1, element);
}

xq_result xq_stack_remove_element(xq_stack* stack, void* element)
{
    int index = xq_stack_pointer_to_index(stack, element);
    if (index < 0)
        return stack ? XQ_NOT_FOUND : XQ_INVALID_ARG;
    return xq_stack_remove(stack, static_cast<uint32_t>(index), nullptr);
}

int xq_stack_pointer_to_index(xq_stack* stack, void* element)
{
    if (!stack)
        return -1;
    for (uint32_t i = 0; i < stack->count; ++i)
        if (stack->items[i] == element)
            return static_cast<int>(i);
    return -1;
}

uint32_t xq_stack_count(xq_stack* stack) { return stack ? stack->count : 0; }

uint32_t xq_stack_size(xq_stack* stack) { return stack ? stack->size : 0; }

char* xq_string_pcopy(char* destination, const char* source)
{
    if (!destination || !source)
        return nullptr;
    size_t n = strlen(source);
    memcpy(destination, source, n + 1);
    return destination + n;
}

char* xq_string_duplicate(const char* s)
{
    if (!s)
        return nullptr;
    size_t n = strlen(s);
    char* copy = static_cast<char*>(malloc(n + 1));
    if (copy)
        memcpy(copy, s, n + 1);
    return copy;
}

char* xq_string_duplicate_with_len(const char* s, uint32_t n)
{
    if (!s)
        return nullptr;
    char* copy = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
    if (!copy)
        return nullptr;
    strncpy(copy, s, n); // stops at the terminator and zero-fills the rest
    copy[n] = '\0';
    return copy;
}

char* xq_string_concat(const char* first, ...)
{
    if (!first)
        return nullptr;
    size_t total = strlen(first);
    va_list args;
    va_start(args, first);
    for (const char* s = va_arg(args, const char*); s; s = va_arg(args, const char*))
        total += strlen(s);
    va_end(args);

    char* out = static_cast<char*>(malloc(total + 1));
    if (!out)
        return nullptr;
    char* p = xq_string_pcopy(out, first);
    va_start(args, first);
    for (const char* s = va_arg(args, const char*); s; s = va_arg(args, const char*))
        p = xq_string_pcopy(p, s);
    va_end(args);
    return out;
}

char* xq_string_replace_char(char* s, char from, char to)
{
    if (!s || !*s)
        return s;
    for (; *s; ++s)
        if (*s == from)
            *s = to;
    return s;
}

const char* xq_string_strrstr(const char* haystack, const char* needle)
{
    if (!haystack || !needle)
        return nullptr;
    size_t h = strlen(haystack);
    size_t n = strlen(needle);
    if (n == 0)
        return haystack;
    if (n > h)
        return nullptr;
    for (size_t start = h - n + 1; start-- > 0;)
        if (memcmp(haystack + start, needle, n) == 0)
            return haystack + start;
    return nullptr;
}

int xq_string_to_int(const char* s)
{
    if (!s)
        return 0;
    return static_cast<int>(strtol(s, nullptr, 10));
}

char* xq_string_from_int(int value, char* buffer, int radix)
{
    if (buffer)
        snprintf(buffer, 12, "%d", value); // 12 bytes hold any int
    return buffer;
}

int xq_string_is_equal(const char* a, const char* b)
{
    if (!a || !b)
        return 0;
    return strcmp(a, b) == 0 ? 1 : 0;
}

int xq_string_is_equal_low(const char* a, const char* b)
{
    if (!a || !b)
        return 0;
    return strcasecmp(a, b) == 0 ? 1 : 0;
}

int xq_string_is_equal_low_with_len(const char* a, const char* b, uint32_t n)
{
    if (!a || !b)
        return -1;
    return strncasecmp(a, b, n) == 0 ? 1 : 0;
}
