#pragma once

#include <cstdio>
#include <cstdlib>

namespace mirava::fuzz {

// Stops the run when a property of the decoder does not hold, so libFuzzer
// keeps the input like any crash.
inline void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "Fuzz property broken: %s\n", property);
        std::abort();
    }
}

} // namespace mirava::fuzz
