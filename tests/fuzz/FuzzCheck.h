// The one way a fuzz target states that a property broke: the condition
// and where it stands go to standard error, then the process aborts, which
// libFuzzer and the replay both report as a crash on that input.
#pragma once

#include <cstdio>
#include <cstdlib>

#define KX_FUZZ_CHECK(condition)                                                                         \
    do {                                                                                                 \
        if (!(condition)) {                                                                              \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);       \
            std::abort();                                                                                \
        }                                                                                                \
    } while (0)
